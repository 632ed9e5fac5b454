// The browser version in headless Chromium: loads the page, plays level 1 with a real touch
// drag (the gesture of its solution replay), sees it cleared, reloads and sees level 2 start,
// and saves a screenshot. Prints the page's compressed size and the time to a playable level.
//   node tests/web/browser_test.mjs BUILD_DIR REPLAY SCREENSHOT
// Chromium is the one on PATH (Debian's), or $PB_CHROMIUM; playwright-core comes from the
// node_modules folder named by $PB_NODE_MODULES (scripts/web-test.sh installs it there).
import { execFileSync } from 'node:child_process';
import { createRequire } from 'node:module';
import { createServer } from 'node:http';
import { mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { extname, join, normalize } from 'node:path';
import { gzipSync } from 'node:zlib';

const require = createRequire(join(process.env.PB_NODE_MODULES || join(process.cwd(), 'node_modules'), 'x.js'));
const { chromium } = require('playwright-core');

const [buildDir, replayPath, screenshotPath] = process.argv.slice(2);
if (!buildDir || !replayPath || !screenshotPath) {
  console.error('usage: browser_test.mjs BUILD_DIR REPLAY SCREENSHOT');
  process.exit(2);
}
const pageFiles = ['index.html', 'index.js', 'index.wasm', 'index.data'];
const timeoutMs = 60000;
const consoleLines = [];  // every page's, for the report of a failure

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

// The build folder over loopback, with the types the browser insists on (wasm streaming).
function serve(root) {
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                  '.data': 'application/octet-stream', '.png': 'image/png' };
  const server = createServer((request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname)).replace(/^(\.\.[/\\])+/, '');
    const file = join(root, path === '/' ? 'index.html' : path);
    try {
      const body = readFileSync(file);
      response.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream',
                                'Cache-Control': 'no-store' });
      response.end(body);
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// Notices the browser makes of its own about what SDL uses: its audio's ScriptProcessorNode
// (deprecated, not yet replaced in this SDL) and the software WebGL of a headless browser.
const browserNotices = [/^The ScriptProcessorNode is deprecated/, /^\[\.WebGL-[0-9a-fx]+\]GL Driver Message/];

// The page's console: every line kept, waiters woken by the line they look for. since() marks
// where a later wait starts looking (after a reload, say).
class Console {
  constructor(page) {
    this.lines = [];
    this.problems = [];
    this.waiters = [];
    page.on('console', (message) => {
      const text = message.text();
      const type = message.type();
      this.lines.push(text);
      consoleLines.push(`[${type}] ${text}`);
      if ((type === 'error' || type === 'warning') && !browserNotices.some((notice) => notice.test(text)))
        this.problems.push(`[${type}] ${text}`);
      this.waiters = this.waiters.filter((w) => !(text.includes(w.text) && (w.resolve(text), true)));
    });
    page.on('pageerror', (error) => this.problems.push(`[pageerror] ${error.message}`));
  }
  since() { return this.lines.length; }
  waitFor(text, what, from = 0) {
    if (this.lines.slice(from).some((line) => line.includes(text))) return Promise.resolve();
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error(`no "${what}" in the console within ${timeoutMs / 1000} s`)),
                               timeoutMs);
      this.waiters.push({ text, resolve: () => { clearTimeout(timer); resolve(); } });
    });
  }
}

const levelBegins = (level) => `OnLevelBegin: ${String(level).padStart(4, '0')}`;

// A touch at a point of the canvas given as fractions of its width and height from the top left.
async function tap(page, cdp, fx, fy) {
  const box = await page.locator('#canvas').boundingBox();
  const point = { x: box.x + fx * box.width, y: box.y + fy * box.height, id: 1 };
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point] });
  await page.waitForTimeout(80);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

// One finger through the replay's pointer events, at the replay's frame times (30 a second),
// mapped from its bottom-left screen pixels onto the canvas.
async function playTouchGesture(page, cdp, replay) {
  const box = await page.locator('#canvas').boundingBox();
  const [screenWidth, screenHeight] = replay.screen;
  const types = { down: 'touchStart', move: 'touchMove', up: 'touchEnd' };
  const first = replay.events[0].frame;
  const start = Date.now();
  for (const event of replay.events) {
    if (!types[event.type]) continue;
    const due = start + ((event.frame - first) * 1000) / 30;
    await new Promise((resolve) => setTimeout(resolve, Math.max(0, due - Date.now())));
    const point = { x: box.x + (event.x / screenWidth) * box.width,
                    y: box.y + (1 - event.y / screenHeight) * box.height, id: 1 };
    await cdp.send('Input.dispatchTouchEvent', {
      type: types[event.type],
      touchPoints: event.type === 'up' ? [] : [point],
    });
  }
}

function compressedSize() {
  let total = 0;
  const parts = pageFiles.map((name) => {
    const bytes = readFileSync(join(buildDir, name));
    const size = gzipSync(bytes, { level: 9 }).length;
    total += size;
    return `${name} ${(size / 1024).toFixed(0)} KiB`;
  });
  return `${(total / 1024 / 1024).toFixed(2)} MiB gzip (${parts.join(', ')})`;
}

async function main() {
  for (const name of pageFiles) statSync(join(buildDir, name));
  const replay = JSON.parse(readFileSync(replayPath, 'utf8'));
  const level = replay.level;
  const server = await serve(buildDir);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const profile = mkdtempSync(join(tmpdir(), 'pawbridge-chromium-'));
  const browser = await chromium.launchPersistentContext(profile, {
    executablePath: findChromium(),
    headless: true,
    // A phone held upright; the machine's network is closed, so nothing phones home.
    viewport: { width: 405, height: 720 },
    hasTouch: true,
    isMobile: true,
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync',
           '--no-first-run', '--disable-quic'],
  });
  try {
    const page = browser.pages()[0] || (await browser.newPage());
    const cdp = await browser.newCDPSession(page);
    const log = new Console(page);

    const started = Date.now();
    await page.goto(url);
    await log.waitFor(levelBegins(level), `level ${level} start`);
    const playable = Date.now() - started;
    await log.waitFor('Hz, 2 channels', 'the sound device open in stereo');

    await playTouchGesture(page, cdp, replay);
    await log.waitFor(`level ${level} cleared`, `level ${level} cleared`);
    console.log(`browser test: level ${level} cleared by a touch drag`);
    // The clear screen shows its NEXT button after six seconds, left of the goal box's column.
    await page.waitForTimeout(7000);
    let mark = log.since();
    await tap(page, cdp, 0.63, 0.643);
    await log.waitFor(levelBegins(level + 1), `level ${level + 1} start after NEXT`, mark);
    // The move on is stored; let the copy to IndexedDB that follows every store write finish.
    await page.waitForTimeout(500);
    await page.waitForFunction(() => !window.pbSyncing, null, { timeout: timeoutMs });

    mark = log.since();
    await page.reload();
    await log.waitFor('Splash:Start', 'the game starting again after a reload', mark);
    await log.waitFor(levelBegins(level + 1), `level ${level + 1} start after a reload`, mark);
    console.log(`browser test: after a reload level ${level + 1} starts`);
    await page.waitForTimeout(1500);  // let the level's opening settle for the picture
    await page.screenshot({ path: screenshotPath });

    const problems = log.problems;
    if (problems.length) fail(`the page reported problems:\n  ${problems.join('\n  ')}`);
    console.log(`browser test: page size ${compressedSize()}`);
    console.log(`browser test: playable level after ${(playable / 1000).toFixed(2)} s`);
    console.log(`browser test: screenshot ${screenshotPath}`);
    console.log('browser test: passed');
  } finally {
    await browser.close();
    server.close();
    rmSync(profile, { recursive: true, force: true });
  }
}

main().catch((error) => {
  if (!process.exitCode) console.error(`browser test: FAILED: ${error.message}`);
  if (consoleLines.length) console.error(`the page's console, last lines:\n  ${consoleLines.slice(-40).join('\n  ')}`);
  process.exitCode = 1;
});
