'use strict';
// The analysis board in Chromium with a phone's screen, by touch: moves on its board, a FEN typed
// into the page's input that stands over the game's text field (a wrong one first, mended with
// the arrows and Backspace), and the position shared through the phone's share sheet, stubbed to
// keep what it was given; without a share sheet the same button copies, and the window's Paste
// reads the browser's clipboard.
//   node --test analysis.test.js   (SITE: the site folder)
const test = require('node:test');
const assert = require('node:assert');
const path = require('path');
const { chromium } = require('playwright-core');
const { start } = require('./serve.js');
const { PHONE, CSS, url, open, waitForLine, dump, until, settled, tapNode } = require('./page.js');

const SITE = process.env.SITE || path.join(__dirname, '../../build-web/site');
const SCREEN = 'Canvas/AnalysisScreen';
const CARD = SCREEN + '/LoadPanel/Card';

let browser, server;
test.before(async () => {
  server = await start(SITE, 0, true);
  browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] });
});
test.after(async () => {
  await browser.close();
  server.close();
});

// The analysis board opened from the home screen.
async function analysisBoard(context) {
  const page = await open(context, url(server, { script: 'wait 0\n' }));
  await waitForLine(page, /scene "GameScene" loaded/);
  await tapNode(page, 'AnalysisBtn');
  await settled(page, 'AnalysisScreen/ReplayBoard');
  return page;
}
// A square's centre in CSS pixels, from the board's rectangle (White at the bottom).
async function square(page, name) {
  const line = (await dump(page, SCREEN + '/ReplayBoard')).find((l) => /\/ReplayBoard active=1 /.test(l));
  const [x, y, w, h] = /rect=([-\d.]+),([-\d.]+),([-\d.]+),([-\d.]+)/.exec(line).slice(1).map((v) => Number(v) * CSS);
  return { x: x + (name.charCodeAt(0) - 97 + 0.5) * w / 8, y: y + (8 - Number(name[1]) + 0.5) * h / 8 };
}
async function play(page, from, to) {
  for (const s of [from, to]) {
    const p = await square(page, s);
    await page.touchscreen.tap(p.x, p.y);
  }
}
const text = async (page, node) => {
  const line = (await dump(page, node)).find((l) => l.startsWith(node + ' '));
  const m = line && /text="([^"]*)"/.exec(line);
  return m ? m[1] : null;
};

test('analysis board: moves by touch, a FEN typed and mended, then shared', async () => {
  const context = await browser.newContext(PHONE);
  await context.addInitScript(() => {
    window.shared = [];
    Object.defineProperty(Navigator.prototype, 'share', {
      configurable: true,
      value: (data) => { window.shared.push(data); return Promise.resolve(); },
    });
  });
  const page = await analysisBoard(context);
  await play(page, 'e2', 'e4');
  assert.ok(await until(page, `expect-text ${SCREEN}/MoveList "[e4] "`, 8000), 'e2-e4 was not played');
  await play(page, 'e7', 'e5');
  assert.ok(await until(page, `expect-text ${SCREEN}/MoveList "e4 [e5] "`, 8000), 'e7-e5 was not played');

  await tapNode(page, 'LoadBtn');
  const box = page.locator('textarea.chess-text-box');
  await box.waitFor();
  const place = await box.boundingBox();
  await page.touchscreen.tap(place.x + place.width / 2, place.y + place.height / 2);
  const wrong = '4k3/8/8/8/8/8/8/4K2RR w K - 0 1';
  await page.keyboard.type(wrong);
  await tapNode(page, 'LoadPanel/Card/OpenBtn');
  for (const end = Date.now() + 8000; Date.now() < end && !(await text(page, CARD + '/Message')); )
    await page.waitForTimeout(200);
  assert.match(await text(page, CARD + '/Message'), /^Not a legal position: /);
  assert.strictEqual(await box.inputValue(), wrong, 'the typed text stays to be mended');

  await page.touchscreen.tap(place.x + place.width / 2, place.y + place.height / 2);
  await page.keyboard.press('End');
  for (let i = 0; i < 11; ++i) await page.keyboard.press('ArrowLeft');
  await page.keyboard.press('Backspace');
  const fen = '4k3/8/8/8/8/8/8/4K2R w K - 0 1';
  assert.strictEqual(await box.inputValue(), fen, 'the arrows and Backspace reach the page\'s input');
  await tapNode(page, 'LoadPanel/Card/OpenBtn');
  await box.waitFor({ state: 'detached', timeout: 8000 });
  assert.ok(await until(page, `expect-text ${SCREEN}/MoveList ""`, 8000), 'the typed position was not opened');

  assert.ok(await until(page, `expect-text ${SCREEN}/CopyFenBtn/Caption "Share FEN"`, 8000), 'no Share button');
  await tapNode(page, 'CopyFenBtn');
  await page.waitForFunction(() => window.shared.length > 0, null, { timeout: 8000 });
  const [sent] = await page.evaluate(() => window.shared);
  assert.strictEqual(sent.text, fen);
  await context.close();
});

test('analysis board without a share sheet: the button copies the FEN and says so; Paste reads the clipboard', async () => {
  const context = await browser.newContext(PHONE);
  await context.grantPermissions(['clipboard-read', 'clipboard-write']);
  await context.addInitScript(() => { delete Navigator.prototype.share; });
  const page = await analysisBoard(context);
  assert.ok(await until(page, `expect-text ${SCREEN}/CopyFenBtn/Caption "Copy FEN"`, 8000), 'no Copy button');
  await tapNode(page, 'CopyFenBtn');
  assert.ok(await until(page, `expect-text ${SCREEN}/CopyFenBtn/Caption "Copied"`, 8000), 'no "Copied"');
  const start = 'rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1';
  assert.strictEqual(await page.evaluate(() => navigator.clipboard.readText()), start);

  // The window's Paste reads the browser's clipboard into the page's input.
  await page.evaluate(() => navigator.clipboard.writeText('1. d4 d5 *'));
  await tapNode(page, 'LoadBtn');
  const box = page.locator('textarea.chess-text-box');
  await box.waitFor();
  await tapNode(page, 'LoadPanel/Card/PasteBtn');
  for (const end = Date.now() + 8000; Date.now() < end && (await box.inputValue()) === ''; )
    await page.waitForTimeout(200);
  assert.strictEqual(await box.inputValue(), '1. d4 d5 *');
  await tapNode(page, 'LoadPanel/Card/OpenBtn');
  assert.ok(await until(page, `expect-text ${SCREEN}/MoveList "d4 [d5] "`, 8000), 'the pasted game was not opened');
  await context.close();
});
