'use strict';
// What the page must withstand: a full browser store, a link from someone else, a new build over
// an old one on a host that sends no Cache-Control, and hundreds of saves in one visit.
//   node --test trust.test.js   (SITE: the site folder)
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { chromium } = require('playwright-core');
const { start } = require('./serve.js');
const { stored, PHONE, url, visit, open, waitForLine, command, dump, until, tapNode, play, pieces } = require('./page.js');

const SITE = process.env.SITE || path.join(__dirname, '../../build-web/site');
const CHROMIUM = { executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] };

let browser, isolated;
test.before(async () => {
  isolated = await start(SITE, 0, true);
  browser = await chromium.launch(CHROMIUM);
});
test.after(async () => {
  await browser.close();
  isolated.close();
});

// Waits until the stored preferences satisfy `holds` (30 s at most); whether they did.
async function storedUntil(page, holds) {
  for (const end = Date.now() + 30000; Date.now() < end; await page.waitForTimeout(250))
    if (holds(await stored(page, 'preferences.json'))) return true;
  return false;
}


// A page for two players whose moves are saved; it resolves once the first move is in IndexedDB.
async function firstMoveStored(context, server = isolated) {
  const page = await open(context, url(server, { args: '--pvp', script: 'wait 600\n' }));
  await page.waitForTimeout(1500);
  await play(page, 'e2', 'e4');
  assert.ok(await storedUntil(page, (t) => /CanRestore>true/.test(t)), 'the move never reached IndexedDB');
  return page;
}

// The stored game, resumed on a page of its own.
async function resumed(context, server = isolated) {
  const page = await open(context, url(server, { args: '--resume', script: 'wait 3\ndump\n' }));
  await waitForLine(page, /^script: done/);
  const at = pieces(page.lines);
  await page.close();
  return at;
}

// Chromium takes a quota override only for an origin whose storage is not open yet, and looks
// again once a write has failed: the store is full from the start, then freed.
test('a full store: the player is told once, and a move made once there is room again is kept', async () => {
  const context = await browser.newContext(PHONE);
  const blank = await context.newPage();
  await blank.goto(url(isolated).replace('/?', '/manifest.webmanifest'));
  const origin = new URL(blank.url()).origin;
  const cdp = await context.newCDPSession(blank);
  await cdp.send('Storage.overrideQuotaForOrigin', { origin, quotaSize: 1 });

  const page = await open(context, url(isolated, { args: '--pvp', script: 'wait 600\n' }));
  let told = false;
  for (const end = Date.now() + 30000; !told && Date.now() < end; await page.waitForTimeout(250))
    told = (await dump(page, 'Canvas/Panels/AlertPanel')).some((l) => /Desc active=1 .*cannot be saved on this device/.test(l));
  assert.ok(told, 'the player was not told');
  await tapNode(page, 'AlertPanel/Content/OkBtn');
  await play(page, 'e2', 'e4');
  await page.waitForTimeout(1000);
  assert.strictEqual(await stored(page, 'preferences.json'), '', 'a write got past the full store');
  assert.ok((await dump(page, 'Canvas/Panels/AlertPanel')).some((l) => /Desc active=0/.test(l)), 'told again');

  await cdp.send('Storage.overrideQuotaForOrigin', { origin });
  await play(page, 'e7', 'e5');
  assert.ok(await storedUntil(page, (t) => /CanRestore>true/.test(t)), 'saving stayed stuck after the store was freed');
  await page.close();
  const at = await resumed(context);
  assert.ok(at.e4 < 16 && at.e5 >= 16 && at.e2 === undefined && at.e7 === undefined,
    'the moves were lost: ' + JSON.stringify(at));
  await context.close();
});

// The same site under another name than the loopback address (as a link from someone else
// would open it), treated as a secure origin so that it runs at all.
test('a link from elsewhere neither runs its script nor keeps args that write over stored data', async () => {
  const name = `http://chess.test:${isolated.address().port}`;
  const elsewhere = await chromium.launch({
    ...CHROMIUM,
    args: [...CHROMIUM.args, '--host-resolver-rules=MAP chess.test 127.0.0.1',
      `--unsafely-treat-insecure-origin-as-secure=${name}`],
  });
  const context = await elsewhere.newContext(PHONE);
  const script = 'wait 4\ntap GamesBtn\nwait 1\ntap DeleteBtn\ntap YesBtn\n';
  const page = await open(context, name + '/?' + new URLSearchParams({ args: '--pvp --resume --pve 3 white', script }));
  await waitForLine(page, /scene "GameScene" loaded/);
  await page.waitForTimeout(5000);
  assert.ok(page.lines.some((l) => /^page: the link's script is ignored/.test(l)), 'no line about the script');
  assert.ok(page.lines.some((l) => l.includes('args "--pvp --pve 3 white" are ignored')), 'no line about the args');
  assert.ok(!page.lines.some((l) => /^script:|^script line/.test(l)), 'the script ran');
  assert.strictEqual(await page.evaluate(() => Module.ccall('chess_command', 'number', ['string'], ['dump'])), 0,
    'the page takes script commands');
  await elsewhere.close();
});

test('a script command cannot freeze the page: a drag of a million seconds is refused', async () => {
  const context = await browser.newContext(PHONE);
  const page = await open(context, url(isolated, { script: 'wait 1\ndrag 100 600 600 600 1000000\n' }));
  const answered = await Promise.race([
    waitForLine(page, /^script line 2: drag lasts 0 to 60 seconds/, 30000).then(() => true),
    new Promise((done) => setTimeout(() => done(false), 40000)),
  ]);
  assert.ok(answered, 'the drag was not refused');
  assert.ok((await command(page, 'expect-active Canvas true')).ok, 'the page does not answer');
  await context.close();
});

// A new build deployed over the old one on a host without Cache-Control: the browser's HTTP
// cache still holds the old files, which the service worker must not take for the new ones.
test('a new build reaches a returning player by the second visit, with the stored game kept', async () => {
  const site = fs.mkdtempSync(path.join(os.tmpdir(), 'chess-site-'));
  fs.cpSync(SITE, site, { recursive: true });
  const server = await start(site, 0, true, { stale: true });
  const context = await browser.newContext(PHONE);
  const cacheNames = (page) => page.evaluate(() => caches.keys());
  const first = await firstMoveStored(context, server);
  let names = [];
  for (const end = Date.now() + 60000; !names.length && Date.now() < end; await first.waitForTimeout(500))
    names = await cacheNames(first);
  assert.strictEqual(names.length, 1, 'the service worker kept no copy of the site');
  await first.close();

  // The new build: its page says so, and its service worker names a cache of its own.
  const page = path.join(site, 'index.html');
  fs.writeFileSync(page, fs.readFileSync(page, 'utf8').replace('<head>', '<head>\n<meta name="chess-build" content="new">'));
  const worker = path.join(site, 'sw.js');
  fs.writeFileSync(worker, fs.readFileSync(worker, 'utf8').replace(/const VERSION = '([^']*)'/, "const VERSION = '$1-new'"));

  const visit1 = await open(context, url(server, { script: 'wait 0\n' }));
  let updated = false;
  for (const end = Date.now() + 60000; !updated && Date.now() < end; await visit1.waitForTimeout(500)) {
    const now = await cacheNames(visit1);
    updated = now.length === 1 && now[0].endsWith('-new');
  }
  assert.ok(updated, 'the new service worker did not take over');
  await visit1.close();
  const visit2 = await visit(context, url(server, { script: 'wait 0\n' }));
  assert.strictEqual(await visit2.evaluate(() => document.querySelector('meta[name="chess-build"]')?.content), 'new',
    'the second visit still shows the old build');
  await visit2.close();
  const at = await resumed(context, server);
  assert.ok(at.e4 !== undefined && at.e4 < 16 && at.e2 === undefined, 'the stored game was lost: ' + JSON.stringify(at));
  await context.close();
  server.close();
  fs.rmSync(site, { recursive: true, force: true });
});

// The in-memory folder the stores live in before IndexedDB: its nodes, and the bytes they hold.
const fileSystem = (page) => page.evaluate(() => {
  let nodes = 0, bytes = 0;
  for (let node of FS.nameTable) {
    for (; node; node = node.name_next) {
      ++nodes;
      bytes += node.usedBytes || 0;
    }
  }
  return { nodes, bytes };
});

test('hundreds of saves leave the file system as big as it was', async () => {
  const context = await browser.newContext(PHONE);
  const page = await firstMoveStored(context);
  // Each pause saves the game and the preferences.
  const saves = async (n) => {
    for (let i = 0; i < n; ++i) {
      assert.ok((await command(page, 'pause')).ok);
      assert.ok((await command(page, 'resume')).ok);
    }
  };
  await saves(20);
  const after20 = await fileSystem(page);
  await saves(300);
  const after320 = await fileSystem(page);
  assert.ok(after320.nodes <= after20.nodes + 2 && after320.bytes <= after20.bytes + 65536,
    `the file system grew from ${JSON.stringify(after20)} to ${JSON.stringify(after320)}`);
  await context.close();
});
