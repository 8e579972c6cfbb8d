'use strict';
// The browser's Stockfish: fetched on the strongest level's first move, kept by the service
// worker, still there for an offline start.
//   node --test engine.test.js   (SITE: the site folder, SHOTS: where screenshots go)
const test = require('node:test');
const assert = require('node:assert');
const path = require('path');
const { chromium } = require('playwright-core');
const { start } = require('./serve.js');
const { keepGame, reviewOf, PHONE, url, open, waitForLine, command, dump, until, tapNode } = require('./page.js');

const SITE = process.env.SITE || path.join(__dirname, '../../build-web/site');
const SHOTS = process.env.SHOTS || path.join(__dirname, '../../build-web/screens');
const START = 'rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1';

let browser, server, plain;
test.before(async () => {
  server = await start(SITE, 0, true);
  plain = await start(SITE, 0, false);
  browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] });
});
test.after(async () => {
  await browser.close();
  server.close();
  plain.close();
});

const FALLBACK = /playing as Expert|did not start|could not be loaded|no legal move/;

// The strongest level with the player as Black: the computer moves first. The page once White has
// moved (the safety nets are wide: the figures come from measure.js). The position is read only
// once the computer's turn is over: the own search (Expert, standing in) plays its lines out on
// the board while it thinks.
async function whiteMoved(page) {
  for (const end = Date.now() + 120000; Date.now() < end; await page.waitForTimeout(250)) {
    if ((await dump(page, 'Canvas/GamePage')).some((l) => /\/ThinkingIndicator active=1/.test(l))) continue;
    const fen = (await command(page, 'print-fen')).lines.find((l) => l.startsWith('fen ')).slice(4);
    if (fen !== START) return assert.match(fen, / b /, 'the computer did not leave the move to Black:\n' + page.lines.slice(-30).join('\n'));
  }
  throw new Error('the computer never moved; last lines:\n' + page.lines.slice(-20).join('\n'));
}
const strongest = (context, host) => open(context, url(host, { args: '--pve 10 black', script: 'wait 600\n' }));
async function firstMove(context, host) {
  const page = await strongest(context, host);
  await waitForLine(page, /Stockfish started: engine\/worker\.js/, 120000);
  await whiteMoved(page);
  assert.ok(!page.lines.some((l) => FALLBACK.test(l)), 'the move was not the engine\'s:\n' + page.lines.slice(-20).join('\n'));
  return page;
}
// Offline for good: the browser's emulation, and the host gone too (the emulation may not reach
// the service worker's own requests).
async function offline(context, host) {
  await context.setOffline(true);
  const address = host.address();
  host.address = () => address;  // the pages keep their origin
  host.close();
  host.closeAllConnections();
}
// A visit that leaves the site, not the engine, in the service worker's keeping.
async function siteKept(context, host) {
  const page = await open(context, url(host, { script: 'wait 0\n' }));
  await waitForLine(page, /scene "GameScene" loaded/);
  await page.evaluate(() => navigator.serviceWorker.ready);
  return page;
}

test('the strongest level\'s first move: fetched, then from the cache, then offline', async () => {
  const host = await start(SITE, 0, true);
  const context = await browser.newContext(PHONE);
  const fetched = [];
  context.on('request', (r) => { if (/\/engine\//.test(r.url())) fetched.push(r.url()); });

  let page = await firstMove(context, host);
  assert.ok(fetched.some((u) => /stockfish\.wasm$/.test(u)), 'the engine did not come over the network');
  await page.screenshot({ path: path.join(SHOTS, 'engine-first-move.png') });
  await page.close();

  page = await firstMove(context, host);
  await page.close();

  await offline(context, host);
  page = await firstMove(context, host);
  await page.close();
  await context.close();
});

test('the first visit leaves the engine out', async () => {
  const context = await browser.newContext(PHONE);
  const fetched = [];
  context.on('request', (r) => fetched.push(r.url()));
  const page = await siteKept(context, server);
  assert.deepStrictEqual(fetched.filter((u) => /\/engine\//.test(u)), []);
  const kept = await page.evaluate(async () => (await caches.keys()).filter((k) => k.startsWith('chess-engine-')));
  assert.deepStrictEqual(kept, []);
  await context.close();
});

test('offline before the engine was ever fetched: the strongest level plays as Expert and says so', async () => {
  const host = await start(SITE, 0, true);
  const context = await browser.newContext(PHONE);
  await (await siteKept(context, host)).close();
  await offline(context, host);
  const page = await strongest(context, host);
  await waitForLine(page, /engine: the engine could not be loaded/);
  await whiteMoved(page);
  let told = false;
  for (const end = Date.now() + 10000; !told && Date.now() < end; await page.waitForTimeout(250))
    told = (await dump(page, 'Canvas/Panels/AlertPanel')).some((l) => /Desc active=1 .*could not be loaded/.test(l));
  assert.ok(told, 'the player was not told');
  await page.screenshot({ path: path.join(SHOTS, 'engine-not-loaded.png') });
  await context.close();
});

test('a finished game is reviewed by the browser\'s Stockfish', async () => {
  const context = await browser.newContext(PHONE);
  const game = 'game-20270102-100000.pgn';
  const page0 = await siteKept(context, server);
  await keepGame(page0, game, '[Event "Casual game"]\n[Result "*"]\n\n1. e4 e5 2. Nf3 Nc6 3. Bc4 Nd4 4. Nxe5 Qg5 5. Nxf7 Qxg2 *\n');
  await page0.close();
  const page = await open(context, url(server, { script: 'wait 600\n' }));
  await waitForLine(page, /scene "GameScene" loaded/);
  await tapNode(page, 'GamesBtn');
  await tapNode(page, 'Row0');
  assert.match(await reviewOf(page, game), /^review stockfish-/);
  assert.ok((await dump(page, 'Canvas')).some((l) => /ReviewAbout.* active=1 .*Reviewed by Stockfish/.test(l)),
    'the replay does not say Stockfish reviewed the game');
  await context.close();
});

// Leaving stops the search and waits for it on the page's main thread: the engine's answer to
// "stop" must reach the game without that thread. From a host without the isolation headers:
// the service worker's copies of the engine's files carry them.
test('the analysis board\'s lines come from the browser\'s Stockfish and stop when it is left', async () => {
  const context = await browser.newContext(PHONE);
  const page = await siteKept(context, plain);
  await tapNode(page, 'AnalysisBtn');
  let line = '';
  for (const end = Date.now() + 60000; !/^[+-]?\d+\.\d\d /.test(line) && Date.now() < end; await page.waitForTimeout(250)) {
    const found = (await dump(page, 'Canvas')).find((l) => /AnalysisScreen\/Line1 active=1/.test(l));
    line = found ? (/text="([^"]*)"/.exec(found) || [])[1] || '' : '';
  }
  assert.match(line, /^[+-]?\d+\.\d\d /, 'no scored line from the engine');
  await tapNode(page, 'AnalysisScreen/Header/BackBtn');
  assert.ok(await until(page, 'expect-active Canvas/AnalysisScreen false', 10000), 'the board was not left');
  await context.close();
});
