'use strict';
// Driving the game's page in Chromium with a phone's screen: console lines, commands between the
// script's own, nodes found by name and tapped by touch. Shared by the tests and measure.js.

const PHONE = { viewport: { width: 360, height: 800 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
// Script coordinates (design units from the top left) to CSS pixels on the phone held upright:
// the design is 720 wide.
const CSS = 360 / 720;
// The same for the page as it stands (the 720 x 1280 design as large as fits); a dump's
// rectangles count from the page's top left, beside a centred design too.
async function view(page) {
  const [w, h] = await page.evaluate(() => [innerWidth, innerHeight]);
  return Math.min(w / 720, h / 1280);
}

const url = (server, query = {}) =>
  `http://127.0.0.1:${server.address().port}/?` + new URLSearchParams(query).toString();

// A page whose console lines are kept.
async function visit(context, address) {
  const page = await context.newPage();
  page.lines = [];
  page.on('console', (m) => page.lines.push(m.text()));
  page.on('pageerror', (e) => page.lines.push('pageerror: ' + e.message));
  await page.goto(address);
  return page;
}
// The program marks its first frame on the screen (the tab's title stays the game's name).
const shown = () => performance.getEntriesByName('chess:shown').length > 0;
const drawn = (page) => page.waitForFunction(shown, null, { timeout: 60000 });
// The same, resolved once the first frame is drawn.
async function open(context, address) {
  const page = await visit(context, address);
  await drawn(page);
  return page;
}

async function waitForLine(page, pattern, timeout = 60000) {
  const until = Date.now() + timeout;
  while (Date.now() < until) {
    if (page.lines.some((l) => pattern.test(l))) return page.lines;
    await page.waitForTimeout(200);
  }
  throw new Error(`no console line ${pattern}; last lines:\n${page.lines.slice(-20).join('\n')}`);
}

// A script command run now (the page needs a `script`): whether it held, and the lines it
// printed, which it takes out of page.lines so that later waits look at the program's own lines.
async function command(page, line) {
  const from = page.lines.length;
  const ok = await page.evaluate((l) => {
    const held = Module.ccall('chess_command', 'number', ['string'], [l]);
    console.log('page: command end');
    return held === 1;
  }, line);
  await waitForLine(page, /^page: command end$/);
  return { ok, lines: page.lines.splice(from).slice(0, -1) };
}
const dump = async (page, path = '') => (await command(page, ('dump ' + path).trim())).lines;

// Runs the command (an expect-...) until it holds; false when it never did.
async function until(page, line, timeout = 30000) {
  const end = Date.now() + timeout;
  while (Date.now() < end) {
    if ((await command(page, line)).ok) return true;
    await page.waitForTimeout(250);
  }
  return false;
}

const RECT = /^(\S+) active=1 rect=([-\d.]+),([-\d.]+),([-\d.]+),([-\d.]+)/;
// The topmost active node whose path ends with `name`: its path and centre (CSS pixels).
function find(lines, name, scale = CSS) {
  let found = null;
  for (const l of lines) {
    const m = RECT.exec(l);
    if (m && (m[1] === name || m[1].endsWith('/' + name)))
      found = { path: m[1], x: (Number(m[2]) + Number(m[4]) / 2) * scale, y: (Number(m[3]) + Number(m[5]) / 2) * scale };
  }
  return found;
}
// The node's centre once it stands still (windows slide in). The whole scene is dumped until
// the node shows, then only the node (a whole dump costs the page frames).
async function settled(page, name, timeout = 30000) {
  const end = Date.now() + timeout;
  let last = null;
  while (Date.now() < end) {
    const now = find(await dump(page, last ? last.path : ''), name, await view(page));
    if (now && last && now.x === last.x && now.y === last.y) return now;
    last = now;
    await page.waitForTimeout(250);
  }
  throw new Error(`no node ${name} standing still`);
}
async function tapNode(page, name) {
  const p = await settled(page, name);
  await page.touchscreen.tap(p.x, p.y);
}
// Taps the node until `check` (a command) holds: a tap on a screen that is still coming in may
// go unheard.
async function tapUntil(page, name, check, tries = 3) {
  for (let i = 0; i < tries; ++i) {
    await tapNode(page, name);
    if (await until(page, check, 8000)) return true;
  }
  return false;
}
// A move by two taps on the board's squares, wherever the board stands and whichever way up.
async function play(page, from, to) {
  for (const s of [from, to]) await tapNode(page, `File${s[0].toUpperCase()}/${s}`);
}

// A store file as IndexedDB holds it ('' when it does not).
const stored = (page, file) => page.evaluate((key) => new Promise((done) => {
  const open = indexedDB.open('/data', 21);
  open.onerror = () => done('');
  open.onsuccess = () => {
    const get = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').get(key);
    get.onerror = () => done('');
    get.onsuccess = () => {
      open.result.close();
      done(get.result ? new TextDecoder().decode(get.result.contents) : '');
    };
  };
}), '/data/' + file);

// A finished game put in the games folder as a PGN file, kept in IndexedDB for the next visit.
const keepGame = (page, file, pgn) => page.evaluate(([name, text]) => new Promise((done) => {
  FS.mkdirTree('/data/games');
  FS.writeFile('/data/games/' + name, text);
  FS.syncfs(false, done);
}), [file, pgn]);
// The review the replay screen kept for that game, once it is there.
async function reviewOf(page, file, timeout = 300000) {
  const review = '/data/games/' + file + '.review';
  await page.waitForFunction((f) => FS.analyzePath(f).exists, review, { timeout, polling: 100 });
  return page.evaluate((f) => FS.readFile(f, { encoding: 'utf8' }), review);
}

// Pieces by square from a dump: "…/FileE/e4/PieceView12 …" -> { e4: 12 } (Black's from 16).
function pieces(lines) {
  const at = {};
  for (const l of lines) {
    const m = /\/File[A-H]\/([a-h][1-8])\/PieceView(\d+) active=1/.exec(l);
    if (m) at[m[1]] = Number(m[2]);
  }
  return at;
}

module.exports = { pieces, keepGame, reviewOf, stored, shown, PHONE, CSS, url, visit, drawn, open, waitForLine, command, dump, until, find, settled, tapNode, tapUntil, play };
