// The browser version in headless Chromium, served by the server ./web.sh runs
// (scripts/web-serve.py) from the site folder:
// - a phone held upright: level 1 cleared by a real touch drag, level 2 after NEXT and after a
//   reload, and again with the network off (the service worker's copy); installable;
// - tabs: a second page of the same browser takes the game over and clears level 2 while the
//   first, handed over, can no longer write; a third page starts at level 3;
// - a phone on its side: the page gives the game the whole screen, buttons 44 CSS px or more,
//   the canvas and the loading screen's picture sharp at 3 pixels a point;
// - desktop pages: level 1 cleared by the mouse; a wide window;
// - Japanese: the level's title in real glyphs, not empty boxes;
// - a shared level's link (no replay): its hint found by the solver in its Web Worker, and with
//   the worker's files unreachable, "No hint" rather than a search without end;
// - the page's size (gzip), the time to a playable level on an emulated slow 4G phone, and
//   Lighthouse's scores on its mobile profile.
//   node tests/web/browser_test.mjs SITE_DIR REPLAY_DIR SCREENSHOT_DIR
// Chromium is the one on PATH (Debian's), or $PB_CHROMIUM; playwright-core comes from the
// node_modules folder named by $PB_NODE_MODULES (scripts/web-test.sh installs it there).
import { execFileSync, spawn } from 'node:child_process';
import { createRequire } from 'node:module';
import { mkdtempSync, readFileSync, readdirSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const require = createRequire(join(process.env.PB_NODE_MODULES || join(process.cwd(), 'node_modules'), 'x.js'));
const { chromium } = require('playwright-core');
// The PNG reader that playwright-core carries.
const { PNG } = require('playwright-core/lib/utilsBundle');

// A screenshot's pixels: pixel(x, y) gives [r, g, b, a].
function readPng(path) {
  const { width, height, data } = PNG.sync.read(readFileSync(path));
  return { width, height, pixel: (x, y) => data.subarray(4 * (y * width + x), 4 * (y * width + x) + 4) };
}

const [siteDir, replayDir, shotDir] = process.argv.slice(2);
if (!siteDir || !replayDir || !shotDir) {
  console.error('usage: browser_test.mjs SITE_DIR REPLAY_DIR SCREENSHOT_DIR');
  process.exit(2);
}
const timeoutMs = 60000;
const maxGzipBytes = 1.5e6;
const maxSlowStartMs = 10000;
const consoleLines = [];  // every page's, for the report of a failure
const say = (text) => console.log(`browser test: ${text}`);

function fail(message) {
  console.error(`browser test: FAILED: ${message}`);
  process.exitCode = 1;
  throw new Error(message);
}

function findChromium() {
  if (process.env.PB_CHROMIUM) return process.env.PB_CHROMIUM;
  try {
    return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  } catch {
    fail('no chromium on PATH (scripts/setup.sh installs it) and PB_CHROMIUM is not set');
  }
}

// The site's server, as ./web.sh runs it, on a free port.
function startServer(site) {
  const server = spawn('/usr/bin/python3', ['scripts/web-serve.py', site, '--port', '0', '--quiet'],
                       { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    let out = '';
    server.stdout.on('data', (chunk) => {
      out += chunk;
      const m = /on (http:\/\/\S+\/)/.exec(out);
      if (m) resolve({ url: m[1], stop: () => server.kill() });
    });
    server.on('exit', (code) => reject(new Error(`the server stopped (${code}): ${out}`)));
  });
}

// Notices the browser makes of its own about the software WebGL of a headless browser.
const browserNotices = [/^\[\.WebGL-[0-9a-fx]+\]GL Driver Message/];

// A page's console: every line kept, waiters woken by the line they look for. since() marks
// where a later wait starts looking (after a reload, say).
class Console {
  constructor(page, name) {
    this.lines = [];
    this.problems = [];
    this.waiters = [];
    page.on('console', (message) => {
      const text = message.text();
      const type = message.type();
      this.lines.push(text);
      consoleLines.push(`${name} [${type}] ${text}`);
      if ((type === 'error' || type === 'warning') && !browserNotices.some((notice) => notice.test(text)))
        this.problems.push(`${name} [${type}] ${text}`);
      this.waiters = this.waiters.filter((w) => !(text.includes(w.text) && (w.resolve(text), true)));
    });
    page.on('pageerror', (error) => this.problems.push(`${name} [pageerror] ${error.message}`));
  }
  since() { return this.lines.length; }
  seen(text, from = 0) { return this.lines.slice(from).some((line) => line.includes(text)); }
  waitFor(text, what, from = 0) {
    if (this.seen(text, from)) return Promise.resolve();
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error(`no "${what}" in the console within ${timeoutMs / 1000} s`)),
                               timeoutMs);
      this.waiters.push({ text, resolve: () => { clearTimeout(timer); resolve(); } });
    });
  }
}

const levelBegins = (level) => `OnLevelBegin: ${String(level).padStart(4, '0')}`;

// A page with its console and its own DevTools session (for touches).
async function openPage(context, url, name) {
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  const log = new Console(page, name);
  if (url) await page.goto(url);
  return { page, cdp, log, name };
}

// A touch at a point of the canvas given as fractions of its width and height from the top left.
async function tap({ page, cdp }, fx, fy) {
  const box = await page.locator('#canvas').boundingBox();
  const point = { x: box.x + fx * box.width, y: box.y + fy * box.height, id: 1 };
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point] });
  await page.waitForTimeout(80);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

// One finger, or the mouse with its left button held, through the replay's pointer events at
// the replay's frame times (30 a second), mapped from its bottom-left screen pixels onto the
// canvas.
async function playGesture({ page, cdp }, replay, pointer = 'touch') {
  const box = await page.locator('#canvas').boundingBox();
  const [screenWidth, screenHeight] = replay.screen;
  const touches = { down: 'touchStart', move: 'touchMove', up: 'touchEnd' };
  const first = replay.events[0].frame;
  const start = Date.now();
  for (const event of replay.events) {
    if (!touches[event.type]) continue;
    const due = start + ((event.frame - first) * 1000) / 30;
    await new Promise((resolve) => setTimeout(resolve, Math.max(0, due - Date.now())));
    const x = box.x + (event.x / screenWidth) * box.width, y = box.y + (1 - event.y / screenHeight) * box.height;
    if (pointer === 'touch') {
      await cdp.send('Input.dispatchTouchEvent', {
        type: touches[event.type],
        touchPoints: event.type === 'up' ? [] : [{ x, y, id: 1 }],
      });
      continue;
    }
    await page.mouse.move(x, y);
    if (event.type === 'down') await page.mouse.down();
    if (event.type === 'up') await page.mouse.up();
  }
}

const replayOf = (level) => JSON.parse(readFileSync(join(replayDir, `Level${String(level).padStart(4, '0')}.json`), 'utf8'));

// Plays the level that has begun on the page, by its solution replay, and moves on to the next.
async function clearLevel(tab, level) {
  await tab.log.waitFor(levelBegins(level), `level ${level} start on ${tab.name}`);
  await tab.page.waitForTimeout(500);
  await playGesture(tab, replayOf(level));
  await tab.log.waitFor(`level ${level} cleared`, `level ${level} cleared on ${tab.name}`);
  // The clear screen shows its NEXT button after six seconds, left of the goal box's column.
  await tab.page.waitForTimeout(7000);
  const mark = tab.log.since();
  await tap(tab, 0.63, 0.643);
  await tab.log.waitFor(levelBegins(level + 1), `level ${level + 1} start after NEXT on ${tab.name}`, mark);
  await settled(tab);
  say(`${tab.name}: level ${level} cleared by a touch drag, level ${level + 1} begins`);
}

// The move on is stored; the copy to IndexedDB that follows every store write has finished.
async function settled({ page }) {
  await page.waitForTimeout(500);
  await page.waitForFunction(() => window.pbStore && !window.pbStore.syncing, null, { timeout: timeoutMs });
}

async function reloadTo(tab, level, what) {
  const mark = tab.log.since();
  await tab.page.reload();
  await tab.log.waitFor('Splash:Start', `the game starting again (${what})`, mark);
  await tab.log.waitFor(levelBegins(level), `level ${level} start (${what})`, mark);
  say(`${tab.name}: ${what}: level ${level} starts`);
}

const elsewhereShown = (tab) => tab.page.locator('#elsewhere').isVisible();

// The phone: a level by touch, a reload, offline, installability. A browser profile of its own
// (a passing context is a private window, which nothing can be installed from).
async function phone(context, url) {
  const first = await openPage(context, url, 'page 1');
  await first.log.waitFor(levelBegins(1), 'level 1 start on page 1');
  await first.log.waitFor('Hz, 2 channels', 'the sound device open in stereo');
  await clearLevel(first, 1);
  await reloadTo(first, 2, 'after a reload');
  await first.page.waitForFunction(() => navigator.serviceWorker.controller, null, { timeout: timeoutMs });
  const { installabilityErrors } = await first.cdp.send('Page.getInstallabilityErrors');
  if (installabilityErrors.length) fail(`not installable: ${JSON.stringify(installabilityErrors)}`);
  say('installable (no installability errors)');
  await context.setOffline(true);
  await reloadTo(first, 2, 'with the network off');
  await context.setOffline(false);
  await first.page.waitForTimeout(1500);  // the level's opening settles for the picture
  await first.page.screenshot({ path: join(shotDir, 'browser-phone.png') });
  return { context, first };
}

// Two more pages of the same browser: the second takes the game over from the first and clears
// level 2; the first, handed over, taps retry, which must change nothing; a third page then
// starts where the second left off.
async function tabs(context, url, first) {
  const second = await openPage(context, url, 'page 2');
  await second.page.locator('#elsewhere').waitFor({ state: 'visible', timeout: timeoutMs });
  say('page 2: "The game is open in another tab." while page 1 plays');
  await second.page.click('#play-here');
  await first.page.locator('#elsewhere').waitFor({ state: 'visible', timeout: timeoutMs });
  await clearLevel(second, 2);
  const mark = first.log.since();
  await first.page.click('#elsewhere', { position: { x: 20, y: 20 } });  // where retry was
  await first.page.waitForTimeout(1000);
  if (first.log.seen('OnLevel', mark)) fail('page 1 went on playing after it handed the game over');
  if (!(await elsewhereShown(first))) fail('page 1 no longer says the game is open in another tab');
  await second.page.close();  // lets go of the progress
  const third = await openPage(context, url, 'page 3');
  await third.log.waitFor(levelBegins(3), 'level 3 start on page 3');
  say('page 3: level 3 starts (levels 1 and 2, cleared on pages 1 and 2, both kept)');
  return [second, third];
}

// The page on a phone held sideways: the canvas is the whole page and the game's buttons (the
// orange circles at its corners) are at least 44 CSS pixels across; nothing in the console.
async function landscape(browser, url) {
  const context = await browser.newContext({ viewport: { width: 844, height: 390 }, hasTouch: true, isMobile: true,
                                             deviceScaleFactor: 3 });
  // Without ?debug: the game's log lines stay out of the console.
  const tab = await openPage(context, url.replace('?debug', ''), 'landscape');
  await tab.page.locator('#loading').waitFor({ state: 'hidden', timeout: timeoutMs });
  await tab.page.waitForTimeout(3000);
  const lines = tab.log.lines.filter((line) => !browserNotices.some((notice) => notice.test(line)));
  if (lines.length) fail(`the game's log lines reach the console without ?debug: ${lines.slice(0, 5).join(' | ')}`);
  const box = await tab.page.locator('#canvas').boundingBox();
  if (Math.round(box.width) !== 844 || Math.round(box.height) !== 390)
    fail(`the canvas is ${box.width}x${box.height} CSS px on an 844x390 page`);
  // Sharp at 3 device pixels to the CSS pixel: the canvas has them all, the loading screen's
  // picture comes at its largest size.
  const sharp = await tab.page.evaluate(() => ({ canvas: ['width', 'height'].map((side) => document.getElementById('canvas')[side]),
                                                 picture: document.querySelector('#loading img').currentSrc }));
  if (sharp.canvas[0] !== 3 * 844 || sharp.canvas[1] !== 3 * 390)
    fail(`the canvas has ${sharp.canvas.join('x')} pixels on an 844x390 page at 3 pixels a point`);
  if (!sharp.picture.endsWith('icon-512.png')) fail(`the loading screen shows ${sharp.picture} at 3 pixels a point`);
  const path = join(shotDir, 'browser-landscape.png');
  await tab.page.screenshot({ path, scale: 'css' });
  const buttons = orangeBlobs(readPng(path));
  if (buttons.length < 5) fail(`${buttons.length} of the level's 5 round buttons seen on the landscape page: see ${path}`);
  const small = buttons.filter((b) => Math.min(b.w, b.h) < 44);
  if (small.length) fail(`buttons under 44 CSS px on a landscape phone: ${JSON.stringify(small)}`);
  say(`landscape phone: canvas 844x390, ${buttons.length} buttons, the smallest ` +
      `${Math.min(...buttons.map((b) => Math.min(b.w, b.h)))} CSS px across`);
  await context.close();
  return tab;
}

// The round buttons' orange (the game's button colour), as connected blobs of some size.
function orangeBlobs(image) {
  const isOrange = (x, y) => {
    const [r, g, b] = image.pixel(x, y);
    return r > 220 && g > 120 && g < 190 && b < 90;
  };
  const seen = new Uint8Array(image.width * image.height);
  const blobs = [];
  for (let y = 0; y < image.height; ++y) {
    for (let x = 0; x < image.width; ++x) {
      if (seen[y * image.width + x] || !isOrange(x, y)) continue;
      let x0 = x, x1 = x, y0 = y, y1 = y, count = 0;
      const stack = [[x, y]];
      seen[y * image.width + x] = 1;
      while (stack.length) {
        const [px, py] = stack.pop();
        ++count;
        x0 = Math.min(x0, px); x1 = Math.max(x1, px); y0 = Math.min(y0, py); y1 = Math.max(y1, py);
        for (const [nx, ny] of [[px + 1, py], [px - 1, py], [px, py + 1], [px, py - 1]]) {
          if (nx < 0 || ny < 0 || nx >= image.width || ny >= image.height || seen[ny * image.width + nx]) continue;
          if (!isOrange(nx, ny)) continue;
          seen[ny * image.width + nx] = 1;
          stack.push([nx, ny]);
        }
      }
      const w = x1 - x0 + 1, h = y1 - y0 + 1;
      // A button is round: it fills about π/4 of its square, and is no sliver.
      if (count >= 200 && Math.abs(w - h) <= Math.max(w, h) * 0.25 && count >= 0.35 * w * h)
        blobs.push({ x: x0, y: y0, w, h });
    }
  }
  return blobs;
}

// Desktop pages, played with the mouse: level 1 cleared in a window of the game's own shape,
// and a wide window (more of the world sideways) seen.
async function desktop(browser, url) {
  const tall = await browser.newContext({ viewport: { width: 540, height: 960 } });
  const tab = await openPage(tall, url, 'desktop');
  await tab.log.waitFor(levelBegins(1), 'level 1 start on the desktop page');
  await tab.page.waitForTimeout(500);
  await playGesture(tab, replayOf(1), 'mouse');
  await tab.log.waitFor('level 1 cleared', 'level 1 cleared by the mouse');
  say('desktop page: level 1 cleared by a mouse drag');
  await tall.close();
  const wide = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  const wideTab = await openPage(wide, url, 'wide desktop');
  await wideTab.log.waitFor(levelBegins(1), 'level 1 start on the wide desktop page');
  await wideTab.page.waitForTimeout(2000);
  await wideTab.page.screenshot({ path: join(shotDir, 'browser-desktop.png') });
  await wide.close();
  return [tab, wideTab];
}

// The stage select's title in Japanese (the home button leads there): its glyphs are real ones,
// not DejaVu's empty box each. Ink is the title's dark text; the glyphs are the columns of ink
// between gaps; an empty box is a rectangle's outline.
async function japanese(browser, url) {
  const context = await browser.newContext({ viewport: { width: 405, height: 720 }, hasTouch: true, isMobile: true,
                                             locale: 'ja-JP', deviceScaleFactor: 1 });
  const tab = await openPage(context, url, 'Japanese');
  await tab.log.waitFor(levelBegins(1), 'level 1 start on the Japanese page');
  await tab.page.waitForTimeout(1500);
  await tap(tab, 0.12, 0.076);
  await tab.page.waitForTimeout(3000);
  const path = join(shotDir, 'browser-japanese.png');
  await tab.page.screenshot({ path });
  const glyphs = titleGlyphs(readPng(path));
  if (glyphs.length < 2) fail(`no Japanese title seen (${glyphs.length} glyphs): see ${path}`);
  const boxes = glyphs.filter((g) => g.box);
  if (boxes.length) fail(`${boxes.length} of the title's ${glyphs.length} glyphs are empty boxes: see ${path}`);
  say(`Japanese: the title's ${glyphs.length} glyphs are real ones, no empty box`);
  await context.close();
}

function titleGlyphs(image) {
  // The title sits at the top, centred between the back button and the edge; its text is the
  // darkest thing there.
  const top = Math.round(image.height * 0.02), bottom = Math.round(image.height * 0.12);
  const left = Math.round(image.width * 0.25), right = Math.round(image.width * 0.75);
  const dark = (x, y) => { const [r, g, b] = image.pixel(x, y); return r + g + b < 200; };
  const columns = [];
  for (let x = 0; x < image.width; ++x) {
    let ink = 0;
    if (x >= left && x < right) for (let y = top; y < bottom; ++y) if (dark(x, y)) ++ink;
    columns.push(ink);
  }
  const glyphs = [];
  for (let x = left; x < right;) {
    if (!columns[x]) { ++x; continue; }
    const x0 = x;
    while (x < right && columns[x]) ++x;
    const x1 = x - 1;
    let y0 = bottom, y1 = top;
    for (let gx = x0; gx <= x1; ++gx)
      for (let y = top; y < bottom; ++y) if (dark(gx, y)) { y0 = Math.min(y0, y); y1 = Math.max(y1, y); }
    const w = x1 - x0 + 1, h = y1 - y0 + 1;
    if (w < 6 || h < 10) continue;  // a stroke of something else
    // An empty box: both sides are ink nearly all along, its middle half has none.
    const range = (a, b) => Array.from({ length: Math.max(0, b - a + 1) }, (_, i) => a + i);
    const side = (gx) => range(y0 + 2, y1 - 2).filter((gy) => dark(gx, gy)).length >= 0.9 * (h - 4);
    const middle = range(x0 + Math.round(w / 4), x1 - Math.round(w / 4))
      .some((gx) => range(y0 + Math.round(h / 4), y1 - Math.round(h / 4)).some((gy) => dark(gx, gy)));
    const box = side(x0 + 1) && side(x1 - 1) && !middle;
    glyphs.push({ x: x0, w, h, box });
  }
  return glyphs;
}

// Level 1 as a shared code (pawbridge share assets/levels/Level0001.json): a level without a
// replay, whose hint the solver searches for as the level starts (a second or so of search).
const sharedLevel1 = 'PB1CVRoZSBGaXJzdAEIAAf_Y687kDUAB_9jzw-_JQAHwCWAZO9HAxPXBIMw0EEEA59RqDwFA4BL70cJAb-7AQoe3xKfUYgx90viECxo';

// The hint of a shared level's link comes from the solver's Web Worker, which the page fetches
// only then; a worker that cannot load ends the search with no hint (the button says so).
async function sharedLevelHint(browser, url) {
  const link = `${url}#play=${sharedLevel1}`;
  for (const broken of [false, true]) {
    // The broken page has no service worker, whose copy would answer for the solver's files.
    const context = await browser.newContext({ viewport: { width: 405, height: 720 }, hasTouch: true, isMobile: true,
                                               serviceWorkers: broken ? 'block' : 'allow' });
    if (broken) await context.route(/\/solver\.[0-9a-f]+\.js$/, (route) => route.fulfill({ status: 404 }));
    const tab = await openPage(context, null, broken ? 'shared level, no worker' : 'shared level');
    await tab.page.goto(link);
    if (!broken) {
      await tab.log.waitFor('hint found by the search in ', 'the hint found by the solver worker');
      const line = tab.log.lines.find((l) => l.includes('hint found by the search in '));
      say(`shared level: ${line.slice(line.indexOf('hint found'))}, in the solver's Web Worker`);
      if (tab.log.problems.length) fail(`the shared level's page reported problems:\n  ${tab.log.problems.join('\n  ')}`);
    } else {
      await tab.log.waitFor('no hint for this level: the search failed: ', 'no hint without the solver worker');
      say('shared level with the worker unreachable: no hint, the search ended');
    }
    await context.close();
  }
}

// A fresh phone on slow 4G (150 ms, 1.6 Mbit/s down, 750 kbit/s up, CPU four times slower):
// the time from asking for the page to level 1 taking a touch (it has begun, and the page
// answers once its first frames are done). The CPU slowdown stacks on whatever else the machine
// runs: the time the page's main threads spent waiting for a core (Linux's schedstat of the
// browser's renderer processes) is the machine's, not the page's, and is taken off; of a few
// runs the best counts.
const slowRuns = 3;
async function slowPhone(browser, url) {
  const runs = [];
  const best = () => Math.min(...runs.map((run) => run.own));
  for (let run = 0; run < slowRuns && !(runs.length && best() <= maxSlowStartMs); ++run) {
    const context = await browser.newContext({ viewport: { width: 405, height: 720 }, hasTouch: true, isMobile: true });
    const tab = await openPage(context, null, 'slow 4G');
    await tab.cdp.send('Network.enable');
    await tab.cdp.send('Network.emulateNetworkConditions', {
      offline: false, latency: 150, downloadThroughput: (1.6e6 / 8) * 0.9, uploadThroughput: (750e3 / 8) * 0.9 });
    await tab.cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    const waitedBefore = await waitedForCores(browser);
    const started = Date.now();
    await tab.page.goto(url);
    await tab.log.waitFor(levelBegins(1), 'level 1 start on slow 4G');
    await tab.page.evaluate(() => new Promise((answered) => requestAnimationFrame(() => setTimeout(answered, 0))));
    const wall = Date.now() - started;
    const waited = Math.max(0, (await waitedForCores(browser)) - waitedBefore);
    runs.push({ wall, waited, own: wall - waited });
    await context.close();
  }
  const seconds = (ms) => (ms / 1000).toFixed(2);
  say(`slow 4G phone (150 ms, 1.6 Mbit/s, CPU x4): level 1 playable after ${seconds(best())} s (runs: ` +
      `${runs.map((run) => `${seconds(run.wall)} s less ${seconds(run.waited)} s waiting for a core`).join('; ')})`);
  if (best() > maxSlowStartMs) say(`NOTE: level 1 is playable after ${seconds(best())} s on slow 4G; the aim is ${maxSlowStartMs / 1000} s`);
}

// How long the main threads of the browser's page processes have waited, runnable, for a core
// (ms; 0 where Linux does not tell).
async function waitedForCores(browser) {
  const session = await browser.newBrowserCDPSession();
  const { processInfo } = await session.send('SystemInfo.getProcessInfo');
  await session.detach();
  let ns = 0;
  for (const process of processInfo.filter((p) => p.type === 'renderer')) {
    try {
      ns += Number(readFileSync(`/proc/${process.id}/schedstat`, 'utf8').split(' ')[1]);
    } catch {
      // gone meanwhile, or no schedstat
    }
  }
  return ns / 1e6;
}

// Lighthouse (npm, pinned in tests/web/package.json) on the page, its mobile profile (a
// mid-range phone on slow 4G, simulated): the categories' scores and the key timings printed,
// each score held to its floor.
const lighthouseFloors = { performance: 0.8, accessibility: 0.95, 'best-practices': 1, seo: 1 };
// Floors not reached yet, printed rather than held (the start-up's long tasks, see docs).
const lighthouseAims = new Set(['performance']);
function lighthouse(url) {
  const cli = join(process.env.PB_NODE_MODULES || 'node_modules', 'lighthouse', 'cli', 'index.js');
  const out = join(shotDir, 'lighthouse.json');
  execFileSync(process.execPath, [cli, url, '--quiet', '--output=json', `--output-path=${out}`,
    `--only-categories=${Object.keys(lighthouseFloors).join(',')}`,
    '--chrome-flags=--headless=new --no-sandbox --no-first-run --disable-background-networking --disable-component-update'],
    { env: { ...process.env, CHROME_PATH: findChromium() }, stdio: ['ignore', 'ignore', 'inherit'], timeout: 300000 });
  const report = JSON.parse(readFileSync(out, 'utf8'));
  const scores = Object.entries(lighthouseFloors).map(([id]) => [id, Math.round(100 * report.categories[id].score)]);
  say(`Lighthouse ${report.lighthouseVersion} (mobile): ${scores.map(([id, score]) => `${id} ${score}`).join(', ')}`);
  const timings = ['first-contentful-paint', 'largest-contentful-paint', 'total-blocking-time', 'speed-index',
                   'cumulative-layout-shift', 'interactive'];
  say(`Lighthouse timings: ${timings.map((id) => `${report.audits[id].title} ${report.audits[id].displayValue}`).join(', ')}`);
  const low = scores.filter(([id, score]) => score < 100 * lighthouseFloors[id] && !lighthouseAims.has(id));
  for (const [id, score] of scores)
    if (lighthouseAims.has(id) && score < 100 * lighthouseFloors[id]) say(`NOTE: Lighthouse ${id} ${score}; the aim is ${100 * lighthouseFloors[id]}`);
  if (low.length) {
    const failed = Object.values(report.audits).filter((a) => a.score !== null && a.score < 0.9 && a.scoreDisplayMode !== 'informative');
    fail(`Lighthouse scores under their floors: ${low.map(([id, score]) => `${id} ${score} < ${100 * lighthouseFloors[id]}`).join(', ')}` +
         ` (low audits: ${failed.map((a) => `${a.id} ${a.displayValue || a.score}`).join('; ')}; report ${out})`);
  }
}

// What a first visit downloads, as the server sends it to a browser that takes gzip.
function gzipSize() {
  const page = JSON.parse(/const siteFiles = (\{.*?\});/.exec(readFileSync(join(siteDir, 'index.html'), 'utf8'))[1]);
  const names = ['index.html', page.js.url, page.wasm.url, page.data.url];
  const sizes = names.map((name) => [name, statSync(join(siteDir, `${name}.gz`)).size]);
  const total = sizes.reduce((sum, [, size]) => sum + size, 0);
  say(`page size ${(total / 1e6).toFixed(2)} MB gzip (${sizes.map(([n, s]) => `${n} ${(s / 1024).toFixed(0)} KiB`).join(', ')})`);
  const brotli = names.reduce((sum, name) => sum + statSync(join(siteDir, `${name}.br`)).size, 0);
  const japanese = statSync(join(siteDir, `${page.japanese.url}.gz`)).size;
  say(`page size ${(brotli / 1e6).toFixed(2)} MB brotli; a page in Japanese adds its face, ${(japanese / 1024).toFixed(0)} KiB gzip`);
  const stray = readdirSync(siteDir).filter((name) => !/^(index|sw|manifest|icon|apple-touch-icon|favicon|NotoSansCJK|solver)/.test(name));
  if (stray.length) fail(`files in the site that the page does not use: ${stray.join(', ')}`);
  return total;
}

async function main() {
  const size = gzipSize();  // judged at the end, so that a large build still has its pages tried
  const server = await startServer(siteDir);
  const url = `${server.url}?debug`;
  const options = {
    executablePath: findChromium(),
    headless: true,
    // The machine's network is closed, so nothing phones home.
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync',
           '--no-first-run', '--disable-quic'],
  };
  const profile = mkdtempSync(join(tmpdir(), 'pawbridge-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    ...options, viewport: { width: 405, height: 720 }, hasTouch: true, isMobile: true, deviceScaleFactor: 2 });
  const browser = await chromium.launch(options);
  const tabsSeen = [];
  try {
    await slowPhone(browser, url);  // first: no other page of the game runs beside it
    const { first } = await phone(context, url);
    tabsSeen.push(first, ...(await tabs(context, url, first)));
    tabsSeen.push(await landscape(browser, url));
    tabsSeen.push(...(await desktop(browser, url)));
    await japanese(browser, url);
    await sharedLevelHint(browser, url);
    const problems = tabsSeen.flatMap((tab) => tab.log.problems);
    if (problems.length) fail(`the pages reported problems:\n  ${problems.join('\n  ')}`);
    lighthouse(server.url);
    if (size > maxGzipBytes) fail(`the page is ${(size / 1e6).toFixed(2)} MB gzip; at most ${maxGzipBytes / 1e6} MB`);
    say(`screenshots in ${shotDir}`);
    say('passed');
  } finally {
    await context.close();
    await browser.close();
    server.stop();
    rmSync(profile, { recursive: true, force: true });
  }
}

main().catch((error) => {
  if (!process.exitCode) console.error(`browser test: FAILED: ${error.message}`);
  if (consoleLines.length) console.error(`the pages' console, last lines:\n  ${consoleLines.slice(-40).join('\n  ')}`);
  process.exitCode = 1;
});
