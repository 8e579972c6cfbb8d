'use strict';
// The game through its accessible layer only: ARIA roles and names, the keyboard, the live
// region. No tap on the canvas.
const test = require('node:test');
const assert = require('node:assert');
const path = require('path');
const { chromium } = require('playwright-core');
const { start } = require('./serve.js');
const { PHONE, url, open } = require('./page.js');

const SITE = process.env.SITE || path.join(__dirname, '../../build-web/site');

let browser, server;
test.before(async () => {
  server = await start(SITE, 0, true);
  browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] });
});
test.after(async () => {
  await browser.close();
  server.close();
});

const log = (page) => page.getByRole('log');
// Activates a control with the keyboard, as a screen reader's user does.
async function press(locator) {
  await locator.focus();
  await locator.page().keyboard.press('Enter');
}
// Waits until the live region has said something matching.
async function said(page, pattern, timeout = 30000) {
  await page.waitForFunction(([source, flags]) => {
    const region = document.querySelector('[role=log]');
    return region && new RegExp(source, flags).test(region.textContent);
  }, [pattern.source, pattern.flags], { timeout });
}
// A move typed into the move box with the keyboard, answered in the live region.
async function type(page, move, answer) {
  const box = page.getByRole('textbox', { name: /Type a move/ });
  await box.focus();
  await page.keyboard.type(move);
  await page.keyboard.press('Enter');
  await said(page, answer);
}

test('a two-player fool\'s mate typed into the move box, the result read from the live region', async () => {
  const context = await browser.newContext(PHONE);
  const page = await open(context, url(server, { args: '--pvp' }));
  await page.getByRole('grid', { name: 'Board' }).waitFor({ timeout: 30000 });
  assert.strictEqual(await page.locator('canvas').getAttribute('aria-hidden'), 'true');
  // A wrong move is refused with a reason and changes nothing.
  await type(page, 'e5', /e5 is not a legal move here/);
  await type(page, 'hello', /"hello" is not a move/);
  await type(page, 'f3', /White: pawn f3/);
  await type(page, 'e7e5', /Black: pawn e5/);
  await type(page, 'g4', /White: pawn g4/);
  await type(page, 'Qh4', /Black: queen h4, checkmate/);
  await said(page, /Checkmate ! Player 2 Wins !/);
  // Each announcement once.
  const lines = await log(page).locator('p').allTextContents();
  assert.strictEqual(lines.filter((l) => /queen h4/.test(l)).length, 1, lines.join(' | '));
  await context.close();
});

test('home, then a game against the computer through the accessibility tree alone', async () => {
  const context = await browser.newContext(PHONE);
  const page = await open(context, url(server));
  const vsComputer = page.getByRole('button', { name: 'Play vs Computer' }).first();
  await vsComputer.waitFor({ timeout: 60000 });
  await press(vsComputer);
  // The window's title takes the focus; its controls follow it.
  await page.getByRole('heading', { name: 'Play vs Computer' }).waitFor();
  await page.waitForFunction(() => document.activeElement && document.activeElement.tagName === 'H1');
  // Escape closes it and the focus goes back to the button that opened it.
  await page.keyboard.press('Escape');
  await page.getByRole('heading', { name: 'Chess' }).waitFor();
  await page.waitForFunction(() => document.activeElement && document.activeElement.textContent === 'Play vs Computer');
  await page.keyboard.press('Enter');
  await page.getByRole('heading', { name: 'Play vs Computer' }).waitFor();
  const level = page.getByRole('group', { name: 'Computer level' });
  await press(level.getByRole('button', { name: 'Easy' }));
  await level.getByRole('button', { name: 'Easy', pressed: true }).waitFor();
  await press(page.getByRole('button', { name: 'Play', exact: true }));
  const grid = page.getByRole('grid', { name: 'Board' });
  await grid.waitFor({ timeout: 30000 });
  assert.strictEqual(await grid.getByRole('button').count(), 64);
  // From White's side: a8 first, h1 last.
  const names = await grid.getByRole('button').allTextContents();
  assert.strictEqual(names[0], 'a8, black rook');
  assert.strictEqual(names[63], 'h1, white rook');
  await press(grid.getByRole('button', { name: 'e2, white pawn' }));
  await said(page, /pawn e2 selected\. Moves: e3, e4/);
  await press(grid.getByRole('button', { name: 'e4, empty' }));
  await said(page, /White: pawn e4/);
  await said(page, /Black: /);
  await grid.getByRole('button', { name: 'e4, white pawn', exact: true }).waitFor();
  await grid.getByRole('button', { name: 'e2, empty', exact: true }).waitFor();
  const after = await grid.getByRole('button').allTextContents();
  assert.strictEqual(after.length, 64);
  assert.ok(after.every((n) => /^[a-h][1-8], /.test(n)), after.join(' | '));
  assert.strictEqual(after.filter((n) => !/empty$/.test(n)).length, 32);
  // Keys: jump to the next knight, read the last move and the material.
  await grid.getByRole('button', { name: 'e4, white pawn' }).focus();
  await page.keyboard.press('n');
  assert.match(await page.evaluate(() => document.activeElement.textContent), /knight$/);
  await page.keyboard.press('m');
  await said(page, /Material is even/);
  await page.keyboard.press('l');
  await said(page, /Last move: Black: /);
  await context.close();
});

test('a puzzle started and solved through the accessible layer', async () => {
  const context = await browser.newContext(PHONE);
  const page = await open(context, url(server));
  const puzzles = page.getByRole('button', { name: 'Puzzles' }).first();
  await puzzles.waitFor({ timeout: 60000 });
  await press(puzzles);
  await page.getByRole('heading', { name: 'Puzzles' }).waitFor();
  await press(page.getByRole('button', { name: '1', exact: true }));
  await page.getByRole('heading', { name: 'Level : 1' }).waitFor();
  await press(page.getByRole('button', { name: 'Play', exact: true }));
  await page.getByRole('grid', { name: 'Board' }).waitFor({ timeout: 30000 });
  await type(page, 'Qxg8', /White: queen takes rook on g8, checkmate/);
  await said(page, /Challenge Completed ! You solved/);
  await page.getByRole('heading', { name: 'Challenge Completed !' }).waitFor();
  await context.close();
});

test('the system\'s reduced motion shortens the animations', async () => {
  const context = await browser.newContext({ ...PHONE, reducedMotion: 'reduce' });
  const page = await open(context, url(server, { args: '--pvp' }));
  assert.ok(page.lines.some((l) => /App: reduced motion/.test(l)), page.lines.join('\n'));
  await context.close();
});
