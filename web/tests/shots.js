'use strict';
// Pictures of the analysis board's and the review's screens in the phone-sized browser, in each
// of the game's languages (the browser's locale), for looking at them:
//   node web/tests/shots.js [SITE [OUT]]     (defaults: build-web/site, build-web/shots)
// Writes OUT/<language>/<screen>.png. Navigation goes through the script's commands; what a
// page input shows (the text field) is typed on the page's keyboard.
const fs = require('fs');
const path = require('path');
const { chromium } = require('playwright-core');
const { start } = require('./serve.js');
const { PHONE, url, open, waitForLine, command, dump, settled } = require('./page.js');

const SITE = process.argv[2] || path.join(__dirname, '../../build-web/site');
const OUT = process.argv[3] || path.join(__dirname, '../../build-web/shots');
const LOCALES = { English: 'en-US', French: 'fr-FR', German: 'de-DE', Italian: 'it-IT',
  Portuguese: 'pt-PT', Russian: 'ru-RU', Spanish: 'es-ES' };

const pause = (page, ms) => page.waitForTimeout(ms);
async function run(page, line) {
  const { ok, lines } = await command(page, line);
  if (!ok) throw new Error(`"${line}" failed: ${lines.slice(-3).join(' | ')}`);
}
// Until a node of that name is active (a worker's result): its dump line.
async function shows(page, name, timeout = 60000) {
  for (const end = Date.now() + timeout; Date.now() < end; await pause(page, 500)) {
    const line = (await dump(page)).find((l) => l.includes('/' + name + ' active=1'));
    if (line) return line;
  }
  throw new Error('no node ' + name);
}

async function language(browser, server, name) {
  const out = path.join(OUT, name);
  fs.mkdirSync(out, { recursive: true });
  const context = await browser.newContext({ ...PHONE, locale: LOCALES[name] });
  const shot = (page, file) => page.screenshot({ path: path.join(out, file + '.png') });
  const home = async () => {
    const page = await open(context, url(server, { script: 'wait 0\n' }));
    await waitForLine(page, /scene "GameScene" loaded/);
    await settled(page, 'FooterPuzzle');
    return page;
  };

  let page = await home();
  await run(page, 'tap PvEBtn');
  await settled(page, 'PlayBtn');
  await shot(page, 'vs_computer');
  await run(page, 'key back');
  await pause(page, 1000);
  await run(page, 'tap StatisticsBtn');
  await pause(page, 1500);
  await shot(page, 'statistics');
  await run(page, 'key back');
  await pause(page, 1000);

  // A game to review: the fool's mate between two players.
  await run(page, 'tap PvPBtn');
  await settled(page, 'PlayBtn');
  await run(page, 'tap PlayBtn');
  await settled(page, 'FileE/e2');
  // A move tapped while the board still comes in goes unheard: tried again.
  for (const move of ['f2 f3', 'e7 e5', 'g2 g4', 'd8 h4']) {
    for (let tries = 8; !(await command(page, 'play ' + move)).ok; --tries) {
      if (!tries) throw new Error(move + ' was not played');
      await pause(page, 500);
    }
    await pause(page, 700);
  }
  await settled(page, 'AnalyseBtn');
  await shot(page, 'result');
  await run(page, 'tap AnalyseBtn');
  await settled(page, 'AnalysisScreen/ReplayBoard');
  await run(page, 'tap TakeBackBtn');
  await pause(page, 1000);
  await shot(page, 'analysis');
  await run(page, 'tap EditBtn');
  await pause(page, 800);
  await run(page, 'tap BoardEditor/ClearBtn');
  await run(page, 'tap BoardEditor/DoneBtn');
  await pause(page, 500);
  await shot(page, 'editor_fault');
  await run(page, 'key back');
  await pause(page, 800);
  await run(page, 'tap LoadBtn');
  const box = page.locator('textarea.chess-text-box');
  await box.waitFor();
  await shot(page, 'load_empty');
  const at = await box.boundingBox();
  await page.touchscreen.tap(at.x + at.width / 2, at.y + at.height / 2);
  await page.keyboard.type('4k3/8/8/8/8/8/8/4K2RR w K - 0 1');
  await run(page, 'tap LoadPanel/Card/OpenBtn');
  await pause(page, 800);
  await shot(page, 'load_fault');
  await page.close();

  // The game's review and its mistakes, from the games list of a fresh start.
  page = await home();
  await run(page, 'tap GamesBtn');
  await settled(page, 'Row0');
  await run(page, 'tap Row0');
  await shows(page, 'LearnBtn');
  await pause(page, 800);
  await shot(page, 'replay_review');
  await run(page, 'tap LearnBtn');
  await pause(page, 1500);
  await shot(page, 'learn');
  await context.close();
}

(async () => {
  const server = await start(SITE, 0, true);
  const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] });
  let failed = 0;
  const only = (process.env.LANGUAGES || Object.keys(LOCALES).join(' ')).split(/\s+/).filter(Boolean);
  for (const name of only) {
    try {
      await language(browser, server, name);
      console.log(name + ': ' + fs.readdirSync(path.join(OUT, name)).length + ' pictures');
    } catch (e) {
      failed = 1;
      console.log(name + ': stopped early: ' + e.message);
    }
  }
  await browser.close();
  server.close();
  process.exit(failed);
})();
