'use strict';
// Figures of the site in Chromium: bytes a first visit downloads (as served, compressed), the
// time from navigation to the first frame (first visit and from the cache), and the CPU an idle
// home screen uses.   node measure.js SITE
const path = require('path');
const { chromium } = require('playwright-core');
const { start } = require('./serve.js');

(async () => {
  const site = process.argv[2] || path.join(__dirname, '../../build-web/site');
  const server = await start(site, 0, true);
  const address = `http://127.0.0.1:${server.address().port}/`;
  const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] });
  const context = await browser.newContext({ viewport: { width: 360, height: 800 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  const bytes = {};
  cdp.on('Network.loadingFinished', (e) => { bytes[e.requestId] = (bytes[e.requestId] || 0) + e.encodedDataLength; });
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  const firstFrame = async () => {
    await page.waitForFunction(() => document.title === 'ready', null, { polling: 'raf', timeout: 60000 });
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
  await browser.close();
  server.close();
})();
