'use strict';
// The browser's Stockfish: fetched on the strongest level's first move, kept by the service
// worker, still there for an offline start.
//   node --test engine.test.js   (SITE: the site folder, SHOTS: where screenshots go)
const test = require('node:test');
const assert = require('node:assert');
const path = require('path');
const { chromium } = require('playwright-core');
const { start } = require('./serve.js');
const { PHONE, url, open, waitForLine, command } = require('./page.js');

const SITE = process.env.SITE || path.join(__dirname, '../../build-web/site');
const SHOTS = process.env.SHOTS || path.join(__dirname, '../../build-web/screens');
const START = 'rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1';

let browser, server;
test.before(async () => {
  server = await start(SITE, 0, true);
  browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] });
});
test.after(async () => {
  await browser.close();
  server.close();
});

// The strongest level with the player as Black: the engine moves first. The page once White has
// moved (the safety net is wide: the figures come from measure.js).
async function firstMove(context) {
  const page = await open(context, url(server, { args: '--pve 10 black', script: 'wait 600\n' }));
  await waitForLine(page, /Stockfish started: engine\/worker\.js/, 120000);
  for (const end = Date.now() + 120000; Date.now() < end; await page.waitForTimeout(250)) {
    const fen = (await command(page, 'print-fen')).lines.find((l) => l.startsWith('fen ')).slice(4);
    if (fen !== START) {
      assert.match(fen, / b /, 'the engine did not leave the move to Black');
      assert.ok(!page.lines.some((l) => /playing as Expert|did not start|could not be loaded/.test(l)),
        'the move was not the engine\'s:\n' + page.lines.slice(-20).join('\n'));
      return page;
    }
  }
  throw new Error('the engine never moved; last lines:\n' + page.lines.slice(-20).join('\n'));
}

test('the strongest level\'s first move: fetched, then from the cache, then offline', async () => {
  const context = await browser.newContext(PHONE);
  const fetched = [];
  context.on('request', (r) => { if (/\/engine\//.test(r.url())) fetched.push(r.url()); });

  let page = await firstMove(context);
  assert.ok(fetched.some((u) => /stockfish\.wasm$/.test(u)), 'the engine did not come over the network');
  await page.screenshot({ path: path.join(SHOTS, 'engine-first-move.png') });
  await page.close();

  page = await firstMove(context);
  await page.close();

  await context.setOffline(true);
  page = await firstMove(context);
  await page.close();
  await context.close();
});

test('the first visit leaves the engine out', async () => {
  const context = await browser.newContext(PHONE);
  const fetched = [];
  context.on('request', (r) => fetched.push(r.url()));
  const page = await open(context, url(server, { script: 'wait 0\n' }));
  await waitForLine(page, /scene "GameScene" loaded/);
  await page.waitForTimeout(3000);  // the service worker's copy of the site
  assert.deepStrictEqual(fetched.filter((u) => /\/engine\//.test(u)), []);
  const kept = await page.evaluate(async () => (await caches.keys()).filter((k) => k.startsWith('chess-engine-')));
  assert.deepStrictEqual(kept, []);
  await context.close();
});
