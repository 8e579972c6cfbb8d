'use strict';
// The site in Debian's Chromium with a phone's screen and touch: real taps on the canvas.
//   node --test browser.test.js   (SITE: the site folder, SHOTS: where screenshots go)
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const { chromium } = require('playwright-core');
const { start } = require('./serve.js');
const { stored, shown, PHONE, CSS, url, visit, drawn, open, waitForLine, command, dump, until, settled, tapNode, tapUntil, play, pieces } = require('./page.js');

const SITE = process.env.SITE || path.join(__dirname, '../../build-web/site');
const SHOTS = process.env.SHOTS || path.join(__dirname, '../../build-web/screens');

let browser, isolated, plain;
test.before(async () => {
  fs.mkdirSync(SHOTS, { recursive: true });
  isolated = await start(SITE, 0, true);
  plain = await start(SITE, 0, false);
  browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] });
});
test.after(async () => {
  await browser.close();
  isolated.close();
  plain.close();
});

const black = (id) => id >= 16;
// The pieces once `holds` is true of them (the move's slide is over), null when it never is.
async function standing(page, holds, timeout = 5000) {
  for (const end = Date.now() + timeout; Date.now() < end; await page.waitForTimeout(250)) {
    const at = pieces(await dump(page, 'Canvas/GamePage/BoardGroup'));
    if (holds(at)) return at;
  }
  return null;
}
// White's king pawn stands on e4 (views are numbered afresh when a game is resumed).
const kingPawnOnE4 = (at) => at.e4 !== undefined && !black(at.e4) && at.e2 === undefined;

test('home screen at the phone\'s pixel ratio', async () => {
  const context = await browser.newContext(PHONE);
  const page = await open(context, url(isolated, { script: 'wait 0\n' }));
  await waitForLine(page, /scene "GameScene" loaded/);
  assert.ok(await until(page, 'expect-active Canvas/Loading false'), 'the loading cover stayed');
  await settled(page, 'FooterPuzzle');
  await page.screenshot({ path: path.join(SHOTS, 'home.png') });
  const size = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height, crossOriginIsolated]);
  assert.deepStrictEqual(size, [1080, 2400, true]);
  assert.strictEqual(await page.title(), 'Chess', 'the tab names the game');
  await context.close();
});

test('the first visit shows the game\'s name and the download\'s progress until the first frame', async () => {
  const context = await browser.newContext(PHONE);
  const page = await context.newPage();
  // A slow line, so that the page is seen while the files arrive.
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 40, downloadThroughput: 4e6 / 8, uploadThroughput: 1e6 / 8 });
  await page.goto(url(isolated));
  const cover = () => page.evaluate(() => {
    const c = document.getElementById('arriving');
    return { shown: getComputedStyle(c).display !== 'none', text: c.textContent, width: parseFloat(c.querySelector('.fill').style.width || '0') };
  });
  const first = await cover();
  assert.ok(first.shown && first.text === 'Chess', 'no name from the first paint');
  let part = first;
  for (const end = Date.now() + 30000; !(part.width > 5 && part.width < 95) && Date.now() < end; await page.waitForTimeout(100)) part = await cover();
  assert.ok(part.width > 5 && part.width < 95, `no progress between the ends: ${part.width}%`);
  await page.screenshot({ path: path.join(SHOTS, 'arriving.png') });
  await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  await drawn(page);
  const last = await cover();
  assert.ok(!last.shown, 'the cover stayed over the game');
  assert.strictEqual(last.width, 100);
  await context.close();
});

test('the phone turned mid-game: the design whole and centred, a move by touch, and back', async () => {
  const context = await browser.newContext(PHONE);
  const page = await open(context, url(isolated, { args: '--pvp', script: 'wait 600\n' }));
  await page.waitForTimeout(1500);
  await play(page, 'e2', 'e4');
  // The game reads a tap in its next frame: a turn before that would read it on the new layout.
  assert.ok(await standing(page, kingPawnOnE4), 'e2-e4 was not played');
  await page.setViewportSize({ width: 800, height: 360 });
  await page.waitForTimeout(1000);
  assert.ok(await standing(page, kingPawnOnE4), 'e4 is gone after the turn');
  const canvas = (await dump(page, 'Canvas/GamePage')).find((l) => /^Canvas\/GamePage active=1/.test(l));
  // Centred: as far from the left as the design's width leaves on either side.
  const [x, y, w, h] = /rect=([-\d.]+),([-\d.]+),([-\d.]+),([-\d.]+)/.exec(canvas).slice(1).map(Number);
  assert.deepStrictEqual([y, w, h], [0, 720, 1280], 'the page is not the whole design');
  assert.ok(Math.abs(x - (800 / (360 / 1280) - 720) / 2) < 1, `not centred: ${canvas}`);
  await page.screenshot({ path: path.join(SHOTS, 'turned.png') });
  await play(page, 'e7', 'e5');
  let at = await standing(page, (at) => at.e5 !== undefined && black(at.e5) && at.e7 === undefined);
  assert.ok(at, 'the tap did not play e7-e5');
  assert.ok(!(await until(page, 'expect-active Canvas/Panels/HistoryWindow true', 500)), 'a tap opened the moves');
  await page.setViewportSize(PHONE.viewport);
  await page.waitForTimeout(1000);
  await play(page, 'g1', 'f3');
  at = await standing(page, (at) => at.f3 !== undefined && !black(at.f3));
  assert.ok(at, 'upright again, the tap did not play Nf3');
  await context.close();
});

// The clipboard read back with the permission granted; a browser that refuses offers the text.
for (const refused of [false, true]) {
  test(`Copy PGN ${refused ? 'refused: says so and offers the text' : 'puts the game on the clipboard'}`, async () => {
    const context = await browser.newContext(PHONE);
    await context.grantPermissions(['clipboard-read', 'clipboard-write']);
    if (refused) await context.addInitScript(() => {
      navigator.clipboard.writeText = () => Promise.reject(new Error('refused'));
    });
    const page = await open(context, url(isolated, { args: '--pvp', script: 'wait 600\n' }));
    await page.waitForTimeout(1500);
    await play(page, 'e2', 'e4');
    await page.evaluate(() => navigator.clipboard.writeText('held before').catch(() => {}));
    assert.ok(await tapUntil(page, 'LogBtn', 'expect-active Canvas/Panels/HistoryWindow true'), 'no move log');
    await tapNode(page, 'CopyPgnBtn');
    const caption = refused ? 'Could not copy' : 'Copied';
    assert.ok(await until(page, `expect-text Canvas/Panels/HistoryWindow/Popup/CopyPgnBtn/Caption ${caption}`, 5000), `no "${caption}"`);
    const held = await page.evaluate(() => navigator.clipboard.readText());
    const offered = await page.evaluate(() => {
      const o = document.getElementById('offer');
      return getComputedStyle(o).display !== 'none' ? o.querySelector('textarea').value : '';
    });
    if (refused) {
      assert.match(offered, /1\. e4 \*/, 'the text is not offered');
    } else {
      assert.match(held, /\[Result "\*"\][^]*1\. e4 \*/, `the clipboard holds ${JSON.stringify(held)}`);
      assert.strictEqual(offered, '');
    }
    await context.close();
  });
}

// Pixels of a colour in a node's part of the screen, counted in the page from a screenshot.
async function pixelsNear(page, name, rgb) {
  const lines = await dump(page, '');
  const RECT = new RegExp(`^(\\S*/${name}) active=1 rect=([-\\d.]+),([-\\d.]+),([-\\d.]+),([-\\d.]+)`);
  const m = lines.map((l) => RECT.exec(l)).filter(Boolean).pop();
  const [x, y, w, h] = m.slice(2).map((v) => Number(v) * CSS);
  const shot = await page.screenshot({ clip: { x, y, width: w, height: h } });
  return page.evaluate(async ([png, rgb]) => {
    const image = await createImageBitmap(await (await fetch('data:image/png;base64,' + png)).blob());
    const canvas = new OffscreenCanvas(image.width, image.height);
    const g = canvas.getContext('2d');
    g.drawImage(image, 0, 0);
    const px = g.getImageData(0, 0, image.width, image.height).data;
    let n = 0;
    for (let i = 0; i < px.length; i += 4)
      if (Math.abs(px[i] - rgb[0]) + Math.abs(px[i + 1] - rgb[1]) + Math.abs(px[i + 2] - rgb[2]) < 60) ++n;
    return n;
  }, [shot.toString('base64'), rgb]);
}

test('a touched clock or increment option keeps its caption in the Two Players window', async () => {
  const context = await browser.newContext(PHONE);
  const page = await open(context, url(isolated, { script: 'wait 0\n' }));
  await waitForLine(page, /scene "GameScene" loaded/);
  assert.ok(await until(page, 'expect-active Canvas/Loading false'), 'the loading cover stayed');
  assert.ok(await tapUntil(page, 'PvPBtn', 'expect-active Canvas/Panels/VsPlayerWindow true'), 'no two-player window');
  const green = [51, 158, 56];  // the chosen option's caption
  for (const option of ['TimeRow/Timer3', 'AddTimeRow/AddTime3']) {
    await tapNode(page, option);
    await page.waitForTimeout(1000);  // the press and the marker's slide are over
    assert.ok(await pixelsNear(page, option + '/Text', green) > 50, `${option} lost its caption`);
  }
  await page.screenshot({ path: path.join(SHOTS, 'two-players-options.png') });
  await context.close();
});

test('the back gesture leaves the page at home and opens the game menu on the board', async () => {
  const context = await browser.newContext(PHONE);
  const page = await context.newPage();
  const before = `http://127.0.0.1:${isolated.address().port}/manifest.webmanifest`;
  await page.goto(before);
  page.lines = [];
  page.on('console', (m) => page.lines.push(m.text()));
  await page.goto(url(isolated, { script: 'wait 0\n' }));
  await drawn(page);
  await waitForLine(page, /scene "GameScene" loaded/);
  assert.ok(await until(page, 'expect-active Canvas/Loading false'), 'the loading cover stayed');
  assert.ok(await tapUntil(page, 'PvPBtn', 'expect-active Canvas/Panels/VsPlayerWindow true'), 'no two-player window');
  assert.ok(await tapUntil(page, 'PlayBtn', 'expect-active Canvas/GamePage true', 1), 'no game');
  assert.ok(await until(page, 'expect-active Canvas/Loading false'), 'the loading cover stayed');
  await page.goBack({ waitUntil: 'commit' }).catch(() => {});
  assert.ok(await until(page, 'expect-active Canvas/Panels/GameMenuPanel true', 5000), 'no game menu');
  assert.ok(page.url().startsWith(url(isolated).split('?')[0]), 'the board let the page go');
  assert.ok(await tapUntil(page, 'MenuHomeBtn', 'expect-active Canvas/GamePage false'), 'not home');
  await page.waitForTimeout(1500);
  await page.goBack({ waitUntil: 'commit' }).catch(() => {});
  await page.waitForURL(before, { timeout: 10000 });
  await context.close();
});

test('two players play to mate by touch', async () => {
  const context = await browser.newContext(PHONE);
  const page = await open(context, url(isolated, { args: '--pvp', script: 'wait 14\ndump\n' }));
  await page.waitForTimeout(1500);
  for (const [from, to] of [['f2', 'f3'], ['e7', 'e5'], ['g2', 'g4'], ['d8', 'h4']]) await play(page, from, to);
  await waitForLine(page, /^script: done/);
  await page.screenshot({ path: path.join(SHOTS, 'mate-window.png') });
  assert.ok(page.lines.some((l) => /text="(Checkmate !|Player 2 Wins !)"/.test(l)), 'no result text');
  await context.close();
});

// Against the computer, then a reload that resumes, then a visit with the network cut.
test('a move against the computer, its reply, a reload that resumes, an offline start', async () => {
  const context = await browser.newContext(PHONE);
  let page = await open(context, url(isolated, { args: '--pve 1 white', script: 'wait 10\ndump\n' }));
  await page.waitForTimeout(1500);
  await play(page, 'e2', 'e4');
  await waitForLine(page, /^script: done/);
  await page.screenshot({ path: path.join(SHOTS, 'game.png') });
  let at = pieces(page.lines);
  assert.ok(kingPawnOnE4(at), 'e2-e4 was not played');
  assert.ok(Object.entries(at).some(([s, id]) => black(id) && s[1] <= '6'), 'the computer did not reply');
  await page.close();

  page = await open(context, url(isolated, { args: '--resume', script: 'wait 3\ndump\n' }));
  await waitForLine(page, /^script: done/);
  at = pieces(page.lines);
  assert.ok(kingPawnOnE4(at), 'the reload did not resume the game');
  assert.ok(Object.entries(at).some(([s, id]) => black(id) && s[1] <= '6'), 'the reply was lost');
  await page.close();

  await context.setOffline(true);
  page = await open(context, url(isolated));
  await waitForLine(page, /scene "GameScene" loaded/);
  await context.close();
});

test('a second tab waits while the first holds the stores, then resumes its game', async () => {
  const context = await browser.newContext(PHONE);
  const first = await open(context, url(isolated, { args: '--pvp', script: 'wait 600\n' }));
  await first.waitForTimeout(1500);
  await play(first, 'e2', 'e4');
  let saved = false;
  for (const end = Date.now() + 30000; !saved && Date.now() < end; await first.waitForTimeout(250))
    saved = /CanRestore>true/.test(await stored(first, 'preferences.json'));
  assert.ok(saved, 'the move never reached IndexedDB');

  const second = await visit(context, url(isolated, { args: '--resume', script: 'wait 3\ndump\n' }));
  await second.waitForFunction(() => /open in another tab/.test(document.getElementById('note').textContent));
  assert.ok(!(await second.evaluate(shown)), 'the second tab started beside the first');

  await first.close();
  await drawn(second);
  assert.strictEqual(await second.evaluate(() => document.getElementById('note').style.display), 'none');
  await waitForLine(second, /^script: done/);
  assert.ok(kingPawnOnE4(pieces(second.lines)), 'the first tab\'s move was lost');
  await context.close();
});

test('a host without isolation headers: the service worker adds them, the computer replies', async () => {
  const context = await browser.newContext(PHONE);
  const page = await open(context, url(plain, { args: '--pve 1 white', script: 'wait 10\ndump\n' }));
  assert.strictEqual(await page.evaluate(() => crossOriginIsolated), true);
  await page.waitForTimeout(1500);
  await play(page, 'e2', 'e4');
  await waitForLine(page, /^script: done/);
  const at = pieces(page.lines);
  assert.ok(kingPawnOnE4(at));
  assert.ok(Object.entries(at).some(([s, id]) => black(id) && s[1] <= '6'), 'the computer did not reply');
  await context.close();
});

test('a puzzle solved by touch: the map, the first level, the mating move', async () => {
  const context = await browser.newContext(PHONE);
  const page = await open(context, url(isolated, { script: 'wait 0\n' }));
  await waitForLine(page, /scene "GameScene" loaded/);
  assert.ok(await tapUntil(page, 'FooterPuzzle', 'expect-active Canvas/Home/Pages/Puzzle true'), 'no puzzle map');
  await settled(page, 'MapLevel1');
  await page.screenshot({ path: path.join(SHOTS, 'puzzle-map.png') });
  assert.ok(await tapUntil(page, 'MapLevel1', 'expect-active Canvas/Panels/PlayWindow true'), 'no play window');
  assert.ok(await tapUntil(page, 'PuzzlePlayBtn', 'expect-active Canvas/Panels/PlayWindow false'), 'the play window stayed');
  // The board behind the map takes the puzzle's position under the loading cover.
  assert.ok(await until(page, 'expect-text Canvas/GamePage/Header/PvETransform/ComLevel Puzzle 1 · Mate in 1'),
    'the puzzle did not open');
  assert.ok(await until(page, 'expect-active Canvas/Loading false'), 'the loading cover stayed');
  // The first level: the queen takes the rook on g8, which the knight guards: mate.
  await play(page, 'e8', 'g8');
  let solved = false;
  for (const end = Date.now() + 30000; !solved && Date.now() < end; await page.waitForTimeout(250))
    solved = (await dump(page, 'Canvas/Panels/WinPanel')).some((l) => / active=1 .*text="Challenge Completed !"/.test(l));
  assert.ok(solved, 'the solved panel did not show');
  await page.waitForTimeout(1000);  // the panel's fade in
  await page.screenshot({ path: path.join(SHOTS, 'puzzle-solved.png') });
  await context.close();
});

// The Training screen's puzzle as the program reports it: id, solution, whether it waits.
async function training(page) {
  const { lines } = await command(page, 'print-training');
  const m = lines.map((l) => /^training (\S+) busy=(\d) flipped=(\d) ply=(\d+) moves=(\S+) status=(.*)$/.exec(l)).find(Boolean);
  return m && { id: m[1], busy: m[2] === '1', flipped: m[3] === '1', ply: Number(m[4]), moves: m[5].split(',').filter(Boolean), status: m[6] };
}

test('a training puzzle solved by touch: the opponent moves, then the solution by taps', async () => {
  const context = await browser.newContext(PHONE);
  const page = await open(context, url(isolated, { script: 'wait 0\n' }));
  await waitForLine(page, /scene "GameScene" loaded/);
  assert.ok(await until(page, 'expect-active Canvas/Loading false'), 'the loading cover stayed');
  assert.ok(await tapUntil(page, 'FooterPuzzle', 'expect-active Canvas/Home/Pages/Puzzle true'), 'no puzzle page');
  assert.ok(await tapUntil(page, 'TrainingBtn', 'expect-active Canvas/TrainingScreen true'), 'no Training screen');
  const board = await settled(page, 'TrainingScreen/ReplayBoard');
  const [x0, y0, w, h] = /rect=([-\d.]+),([-\d.]+),([-\d.]+),([-\d.]+)/.exec(
    (await dump(page, board.path)).find((l) => l.startsWith(board.path + ' '))).slice(1).map(Number);
  let puzzle;
  // A square's centre in CSS pixels, the board turned for Black.
  const at = (square) => {
    const file = square.charCodeAt(0) - 97, rank = Number(square[1]) - 1;
    const col = puzzle.flipped ? 7 - file : file, row = puzzle.flipped ? rank : 7 - rank;
    return [(x0 + (col + 0.5) * w / 8) * CSS, (y0 + (row + 0.5) * h / 8) * CSS];
  };
  const ready = async (ply) => {
    for (const end = Date.now() + 20000; Date.now() < end; await page.waitForTimeout(200)) {
      puzzle = await training(page);
      if (puzzle && !puzzle.busy && puzzle.ply === ply) return true;
    }
    return false;
  };
  assert.ok(await ready(1), 'the opponent\'s move was not played');
  await page.screenshot({ path: path.join(SHOTS, 'training.png') });
  for (let ply = 1; ply < puzzle.moves.length; ply += 2) {
    assert.ok(await ready(ply), `the reply before ply ${ply} did not come`);
    const move = puzzle.moves[ply];
    for (const square of [move.slice(0, 2), move.slice(2, 4)]) {
      await page.touchscreen.tap(...at(square));
      await page.waitForTimeout(150);
    }
    // A promotion asks what the pawn becomes.
    if (move.length === 5) await tapNode(page, 'Promote' + move[4].toUpperCase());
  }
  assert.ok(await ready(puzzle.moves.length), 'the last move was not taken');
  assert.match(puzzle.status, /Solved!/);
  await page.waitForTimeout(500);
  await page.screenshot({ path: path.join(SHOTS, 'training-solved.png') });
  let kept = false;
  for (const end = Date.now() + 30000; !kept && Date.now() < end; await page.waitForTimeout(250))
    kept = (await stored(page, 'training.json')).includes(`"${puzzle.id}": true`);
  assert.ok(kept, 'the solve never reached IndexedDB');
  // The other Training screens, for looking at: the themes, a streak, the day's puzzle.
  assert.ok(await tapUntil(page, 'ThemesBtn', 'expect-active Canvas/TrainingScreen/ThemePicker true'), 'no theme window');
  await settled(page, 'ThemeAll');
  await page.screenshot({ path: path.join(SHOTS, 'training-themes.png') });
  assert.ok(await tapUntil(page, 'ThemeAll', 'expect-active Canvas/TrainingScreen/ThemePicker false'), 'the theme window stayed');
  await tapNode(page, 'StreakBtn');
  assert.ok(await ready(1), 'no streak puzzle');
  await page.screenshot({ path: path.join(SHOTS, 'training-streak.png') });
  assert.ok(await tapUntil(page, 'TrainingBackBtn', 'expect-active Canvas/TrainingScreen false'), 'Training stayed open');
  assert.ok(await tapUntil(page, 'FooterMenu', 'expect-active Canvas/Home/Pages/Menu true'), 'no home page');
  assert.ok(await tapUntil(page, 'DailyCard', 'expect-active Canvas/TrainingScreen true'), 'the day\'s card did not open it');
  assert.ok(await ready(1), 'no puzzle of the day');
  await page.screenshot({ path: path.join(SHOTS, 'training-daily.png') });
  await context.close();
});
