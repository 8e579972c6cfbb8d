'use strict';
// Figures of the site in Chromium: bytes a first visit downloads (as served, compressed), the
// time from navigation to the first frame (first visit and from the cache), the CPU an idle
// home screen uses, Expert's searches in the page against the desktop's chess-uci on the
// same positions, with the longest frame while the computer thinks, and the browser's Stockfish:
// the bytes of its first fetch, the strongest level's first move on a cold start and once the
// engine is cached, a 40-move review, and the longest frames meanwhile.
//   node measure.js SITE [CHESS_UCI] [--engine]   (--engine: only the Stockfish figures)
const path = require('path');
const { spawn } = require('child_process');
const { chromium } = require('playwright-core');
const { start } = require('./serve.js');
const { keepGame, reviewOf, shown, PHONE, url, open, waitForLine, command, play, tapNode } = require('./page.js');

// The page plays White against Expert; these moves, each answered by the computer, make the
// positions it searches (the same each run: its search is deterministic).
const MOVES = [['e2', 'e4'], ['g1', 'f3'], ['b1', 'c3'], ['f1', 'e2'], ['e1', 'g1'], ['d2', 'd3']];
const SEARCH = /Computer: depth (\d+), (\d+) nodes in (\d+) ms/;

// Expert in the page: each search's line and the longest frame (ms) while it ran, and the
// position (FEN and the reply that followed it) for the desktop to search.
async function expertInPage(context, server) {
  const page = await open(context, url(server, { args: '--pve 5 white', script: 'wait 0\n' }));
  await timeFrames(page);
  await page.waitForTimeout(1500);  // the board's entrance over
  const searches = [];
  let position = 'startpos';
  for (const [a, b] of MOVES) {
    position += (position.includes(' moves ') ? ' ' : ' moves ') + a + b;
    const from = await page.evaluate(() => performance.now());
    await play(page, a, b);
    await waitForLine(page, SEARCH);
    const line = page.lines.splice(page.lines.findIndex((l) => SEARCH.test(l)), 1)[0];
    const to = await page.evaluate(() => performance.now());
    const longest = await longestFrame(page, from, to);
    const [, depth, nodes, ms] = SEARCH.exec(line).map(Number);
    await page.waitForTimeout(1500);  // the reply's slide over
    // The computer's reply joins the line the desktop replays.
    const fen = (await command(page, 'print-fen')).lines.find((l) => l.startsWith('fen ')).slice(4);
    searches.push({ position, depth, nodes, ms, longest });
    position = 'fen ' + fen;
  }
  await page.close();
  return searches;
}

// The same positions searched by the desktop's engine at the same level.
function expertNative(uci, positions) {
  return new Promise((resolve, reject) => {
    const engine = spawn(uci, [], { stdio: ['pipe', 'pipe', 'pipe'], env: { ...process.env, CHESS_LOG_QUIET: '0' } });
    const found = [];
    let err = '';
    engine.stderr.on('data', (d) => {
      err += d;
      let m;
      while ((m = SEARCH.exec(err))) {
        found.push({ depth: Number(m[1]), nodes: Number(m[2]), ms: Number(m[3]) });
        err = err.slice(m.index + m[0].length);
      }
    });
    let out = '', next = 0;
    const ask = () => engine.stdin.write(`position ${positions[next]}\ngo\n`);
    engine.stdout.on('data', (d) => {
      out += d;
      while (out.includes('bestmove')) {
        out = out.slice(out.indexOf('bestmove') + 8);
        if (++next < positions.length) ask();
        else engine.stdin.end('quit\n');
      }
    });
    engine.on('exit', () => (found.length === positions.length ? resolve(found) : reject(new Error('chess-uci: ' + err))));
    engine.stdin.write('uci\nsetoption name Level value 5\n');
    ask();
  });
}

// The frame function's runs are timed from here on: [start, duration] in window.frames_.
const timeFrames = (page) => page.evaluate(() => {
  window.frames_ = [];
  const run = Browser.mainLoop.runIter;
  Browser.mainLoop.runIter = function (f) {
    const t = performance.now();
    run.call(this, f);
    window.frames_.push([t, performance.now() - t]);
  };
});
const longestFrame = (page, from, to) => page.evaluate(([t0, t1]) =>
  Math.max(0, ...window.frames_.filter(([t]) => t >= t0 && t <= t1).map(([, d]) => d)), [from, to]);

// The review's 40 moves (the desktop's benchmark game: the own search's choices after a short
// opening).
const FORTY = '[Event "Casual game"]\n[White "Player 1"]\n[Black "Player 2"]\n[Result "*"]\n\n' +
  '1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. Bxc6 dxc6 5. Nxe5 Qd4 6. Nf3 Qxe4+ 7. Kf1 Qc4+ 8. d3 Qb4 ' +
  '9. Qe2+ Ne7 10. Qe4 Qxe4 11. dxe4 Be6 12. Nc3 Bc4+ 13. Kg1 Ng6 14. Nd2 Be6 15. Nf3 Bb4 ' +
  '16. a3 Bxc3 17. bxc3 O-O 18. Be3 Bg4 19. h3 Bxf3 20. gxf3 Ne5 21. Bf4 Nxf3+ 22. Kg2 f5 ' +
  '23. Kxf3 fxe4+ 24. Ke3 c5 25. Bxc7 Rf3+ 26. Ke2 Rxc3 27. Be5 Rxc2+ 28. Kf1 Re8 29. Bg3 e3 ' +
  '30. Re1 e2+ 31. Kg1 Ra2 32. Bd6 Rc8 33. Be5 Ra8 34. h4 Re8 35. Bc3 Rxa3 36. Bb2 Ra4 ' +
  '37. f3 Rf4 38. Rh3 Re3 39. Bxg7 Kxg7 40. Kf2 Rb3 *\n';
const GAME = 'game-20270101-100000.pgn';
const START = 'rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1';

// The strongest level with the player as Black, twice (the engine fetched, then cached): from the
// page's request for the engine's worker to White's move on the board, the bytes of the engine's
// files, the longest frame meanwhile; then a 40-move review.
async function engineFigures(browser, server) {
  // The engine's bytes as the host sends them (compressed): the worker's and the service worker's
  // requests do not show in the page's own network log.
  const sent = { bytes: 0 };
  server.prependListener('request', (req, res) => {
    if (!/^\/engine\//.test(req.url)) return;
    const end = res.end;
    res.end = function (body, ...rest) {
      if (body && typeof body !== 'function') sent.bytes += body.length;
      return end.call(this, body, ...rest);
    };
  });
  const context = await browser.newContext(PHONE);
  const firstMove = async () => {
    const page = await context.newPage();
    page.lines = [];
    page.on('console', (m) => page.lines.push(m.text()));
    const sentBefore = sent.bytes;
    await page.goto(url(server, { args: '--pve 10 black', script: 'wait 600\n' }));
    await page.waitForFunction(shown, null, { timeout: 60000 });
    await timeFrames(page);
    await waitForLine(page, /Stockfish started/, 120000);
    let fen = START;
    while (fen === START) {
      await page.waitForTimeout(50);
      fen = (await command(page, 'print-fen')).lines.find((l) => l.startsWith('fen ')).slice(4);
    }
    const moved = await page.evaluate(() => performance.now());
    const asked = await page.evaluate(() => {
      const worker = performance.getEntriesByType('resource').find((e) => /engine\/worker\.js/.test(e.name));
      return worker ? worker.startTime : NaN;
    });
    const longest = await longestFrame(page, asked, moved);
    await page.close();
    return { ms: moved - asked, bytes: sent.bytes - sentBefore, longest };
  };
  const cold = await firstMove();
  const cached = await firstMove();
  console.log(`Stockfish in the browser: first fetch ${(cold.bytes / 1e6).toFixed(2)} MB over the wire ` +
    `(${(cold.bytes * 8 / 4e6).toFixed(1)} s more on a 4 Mbit/s line)`);
  console.log(`  strongest level's first move (engine asked for -> move on the board, 800 ms of thought in it): ` +
    `${cold.ms.toFixed(0)} ms cold, ${cached.ms.toFixed(0)} ms once cached (${cached.bytes} bytes over the wire)`);
  console.log(`  longest frame meanwhile: ${cold.longest.toFixed(1)} ms cold, ${cached.longest.toFixed(1)} ms cached`);

  // A 40-move review: the game put in the games folder, opened from the list by touch.
  let page = await open(context, url(server, { script: 'wait 600\n' }));
  await keepGame(page, GAME, FORTY);
  await page.close();
  page = await open(context, url(server, { script: 'wait 600\n' }));
  await waitForLine(page, /scene "GameScene" loaded/);
  await timeFrames(page);
  await tapNode(page, 'GamesBtn');
  await tapNode(page, 'Row0');
  const from = await page.evaluate(() => performance.now());
  // The replay screen's entrance is over after a second: the frames from then on are the review's.
  const settledAt = from + 1000;
  const review = (await reviewOf(page, GAME)).split('\n')[0];
  const to = await page.evaluate(() => performance.now());
  console.log(`  40-move review (81 positions, "${review}"): ${((to - from) / 1000).toFixed(1)} s, ` +
    `longest frame after the screen's entrance ${(await longestFrame(page, settledAt, to)).toFixed(1)} ms`);
  await page.close();
  await context.close();
}

(async () => {
  const args = process.argv.slice(2).filter((a) => a !== '--engine');
  const engineOnly = process.argv.includes('--engine');
  const site = args[0] || path.join(__dirname, '../../build-web/site');
  const uci = args[1] || path.join(__dirname, '../../build/bin/chess-uci');
  const server = await start(site, 0, true);
  const address = `http://127.0.0.1:${server.address().port}/`;
  const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] });
  if (engineOnly) {
    await engineFigures(browser, server);
    await browser.close();
    server.close();
    return;
  }
  const context = await browser.newContext(PHONE);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  const bytes = {};
  cdp.on('Network.loadingFinished', (e) => { bytes[e.requestId] = (bytes[e.requestId] || 0) + e.encodedDataLength; });
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  const firstFrame = async () => {
    await page.waitForFunction(shown, null, { polling: 'raf', timeout: 60000 });
    return page.evaluate(() => performance.now());
  };
  // Where the time to the first frame went: the files' arrival, the page's marks, the program's
  // own count from its start.
  const phases = async () => {
    const at = await page.evaluate(() => {
      const out = {};
      for (const e of performance.getEntriesByType('resource')) {
        const name = e.name.split('/').pop();
        if (/^chess/.test(name)) out[name] = e.responseEnd;
      }
      for (const m of performance.getEntriesByType('mark')) out[m.name] = m.startTime;
      for (const p of performance.getEntriesByType('paint')) out[p.name] = p.startTime;
      return out;
    });
    const main = lines.filter((l) => /first frame after/.test(l)).pop();
    return Object.entries(at).map(([k, v]) => `${k} ${v.toFixed(0)}`).join(', ') + (main ? `; ${main}` : '');
  };
  await page.goto(address);
  const first = await firstFrame();
  const firstPhases = await phases();
  await page.waitForTimeout(6000);  // the service worker copies the site meanwhile
  const downloaded = Object.values(bytes).reduce((a, b) => a + b, 0);
  await page.goto(address);
  const cached = await firstFrame();
  const cachedPhases = await phases();
  // The splash over and the home screen still: the frame loop has gone to sleep.
  await page.waitForFunction(() => Browser.mainLoop.scheduler === null, null, { timeout: 30000 });
  await cdp.send('Performance.enable');
  const busy = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  // Runs of the frame function: none while the loop sleeps.
  const loops = () => page.evaluate(() => Browser.mainLoop.currentFrameNumber);
  const before = await busy(), loopsBefore = await loops();
  await page.waitForTimeout(5000);
  const idle = (await busy()) - before, idleLoops = (await loops()) - loopsBefore;
  console.log(`first visit downloads ${(downloaded / 1e6).toFixed(2)} MB (as served, with the service worker's copy)`);
  console.log(`navigation to first frame: ${first.toFixed(0)} ms first visit, ${cached.toFixed(0)} ms from the cache`);
  console.log(`  first visit (ms from navigation): ${firstPhases}`);
  console.log(`  from the cache: ${cachedPhases}`);
  console.log(`idle home screen: ${(idle * 1000 / 5).toFixed(1)} ms of main-thread work per second, ${(idleLoops / 5).toFixed(1)} runs of the frame function per second`);

  // One tab at a time owns the stores: the Expert page would wait for this one.
  await page.close();
  const inPage = await expertInPage(context, server);
  const native = await expertNative(uci, inPage.map((p) => p.position));
  console.log('Expert (depth, nodes, ms in the page / ms of chess-uci, longest frame while thinking):');
  inPage.forEach((p, i) => console.log(`  ${p.position}: depth ${p.depth}, ${p.nodes} nodes (desktop ${native[i].nodes}), ` +
    `${p.ms} / ${native[i].ms} ms = ${(p.ms / Math.max(1, native[i].ms)).toFixed(2)}x, longest frame ${p.longest.toFixed(1)} ms`));
  const sum = (list) => list.reduce((a, b) => a + b, 0);
  console.log(`  in all: ${sum(inPage.map((p) => p.ms))} / ${sum(native.map((p) => p.ms))} ms = ` +
    `${(sum(inPage.map((p) => p.ms)) / sum(native.map((p) => p.ms))).toFixed(2)}x; longest frame ${Math.max(...inPage.map((p) => p.longest)).toFixed(1)} ms`);
  await context.close();
  await engineFigures(browser, server);
  await browser.close();
  server.close();
})();
