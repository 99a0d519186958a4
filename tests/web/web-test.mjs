// The web build in a real browser (Debian's Chromium driven by playwright-core): a phone-sized
// page with touch, the loading screen, the difficulty prompt tapped through, the joystick dragged
// and the hero seen moving, a setting kept across a reload, and the pilot's run in the page giving
// the same trace as the native headless game.
//
//   node tests/web/web-test.mjs BUILD_WEB_DIR NATIVE_GAME OUT_DIR
import { createServer } from 'node:http';
import { readFile, writeFile, mkdir } from 'node:fs/promises';
import { execFileSync } from 'node:child_process';
import { existsSync, rmSync } from 'node:fs';
import path from 'node:path';
import { createRequire } from 'node:module';

// playwright-core sits in the build cache (scripts/web-test installs it), found through NODE_PATH.
const require = createRequire(path.join(process.env.NODE_PATH || '.', 'index.js'));
const { chromium } = require('playwright-core');

const [webArg, nativeGame, outDir] = process.argv.slice(2);
if (!webArg || !nativeGame || !outDir) {
  console.error('usage: web-test.mjs BUILD_WEB_DIR NATIVE_GAME OUT_DIR');
  process.exit(2);
}
const webDir = path.resolve(webArg);
await mkdir(outDir, { recursive: true });

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.png': 'image/png' };
const server = createServer(async (req, res) => {
  const url = new URL(req.url, 'http://localhost');
  const file = path.join(webDir, url.pathname === '/' ? 'index.html' : path.normalize(url.pathname));
  if (!file.startsWith(webDir + path.sep)) { res.writeHead(403).end(); return; }
  try {
    const body = await readFile(file);
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    res.end(body);
  } catch {
    res.writeHead(404).end();
  }
});
await new Promise(r => server.listen(0, '127.0.0.1', r));
const base = `http://127.0.0.1:${server.address().port}/`;

function findChromium() {
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try { return execFileSync('which', [name]).toString().trim(); } catch {}
  }
  throw new Error('no chromium on PATH (apt-get install chromium)');
}
const browser = await chromium.launch({
  executablePath: process.env.FF_CHROMIUM || findChromium(),
  args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
         '--disable-quic', '--autoplay-policy=no-user-gesture-required'],
});

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures++;
}

// A phone held sideways, and upright.
const phone = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const context = await browser.newContext(phone);
const page = await context.newPage();
const logs = [];
page.on('console', m => logs.push(m.text()));
page.on('pageerror', e => logs.push('page error: ' + e.message));

const started = Date.now();
await page.goto(base + '?seed=5&lang=en');
const sawLoading = await page.locator('#loading').isVisible();
await page.waitForFunction(() => window.ffStarted === true, null, { timeout: 120000 });
const firstFrameMs = Date.now() - started;
await page.waitForTimeout(1500);
check(sawLoading, 'the loading screen shows while the content arrives');
console.log(`time to the first frame: ${firstFrameMs} ms`);
await page.screenshot({ path: path.join(outDir, 'landscape.png') });

// Where a point of the game's 1280x720 screen lies on the page (letterboxed).
function toPage(x, y) {
  const { width, height } = phone.viewport;
  const s = Math.min(width / 1280, height / 720);
  return { x: (width - 1280 * s) / 2 + x * s, y: (height - 720 * s) / 2 + y * s };
}
const cdp = await context.newCDPSession(page);
async function touch(type, points) {
  await cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points.map(p => ({ x: p.x, y: p.y, id: 1 })) });
}
async function drag(from, to, ms) {
  await touch('touchStart', [from]);
  const steps = 10;
  for (let i = 1; i <= steps; i++) {
    await touch('touchMove', [{ x: from.x + (to.x - from.x) * i / steps, y: from.y + (to.y - from.y) * i / steps }]);
    await page.waitForTimeout(30);
  }
  await page.waitForTimeout(ms);
  await touch('touchEnd', []);
}
const centre = { x: 1280 * 0.42, y: 720 * 0.34, width: 1280 * 0.16, height: 720 * 0.32 };
const clipOf = r => { const a = toPage(r.x, r.y), b = toPage(r.x + r.width, r.y + r.height);
                      return { x: a.x, y: a.y, width: b.x - a.x, height: b.y - a.y }; };
// The title comes first; on the very first launch an arrow points at its start button.
const arrow = { x: 430, y: 300, width: 60, height: 56 };
const arrowFirst = await page.screenshot({ clip: clipOf(arrow) });
await page.screenshot({ path: path.join(outDir, 'title.png') });
const start = toPage(640, 328);
await touch('touchStart', [start]);
await page.waitForTimeout(80);
await touch('touchEnd', []);
await page.waitForTimeout(800);
const before = await page.screenshot({ clip: clipOf(centre) });
// The floating joystick: a finger down in the lower left, dragged to the right, held.
await drag(toPage(250, 560), toPage(370, 560), 2500);
await page.waitForTimeout(300);
const after = await page.screenshot({ clip: clipOf(centre) });
check(!before.equals(after), 'dragging the joystick moves the hero (the picture round the hero changed)');
await page.screenshot({ path: path.join(outDir, 'after-walk.png') });

// The difficulty prompt comes at the first doorway: tap "Easy" (its button's place on the screen).
const easy = toPage(428, 465);
await touch('touchStart', [easy]);
await page.waitForTimeout(80);
await touch('touchEnd', []);
await page.waitForTimeout(800);
await page.screenshot({ path: path.join(outDir, 'after-prompt.png') });
// How often the page draws in a room: two seconds of display frames.
const stamps = await page.evaluate(() => new Promise(done => {
  const t = [];
  const step = now => { t.push(now); if (t.length < 121) requestAnimationFrame(step); else done(t); };
  requestAnimationFrame(step);
}));
const gaps = stamps.slice(1).map((v, i) => v - stamps[i]).sort((x, y) => x - y);
console.log(`display frames in a room: mean ${(gaps.reduce((x, y) => x + y, 0) / gaps.length).toFixed(1)} ms, ` +
            `95th percentile ${gaps[Math.floor(gaps.length * 0.95)].toFixed(1)} ms`);

// What the game stored is still there after a reload: the saves and settings live in IndexedDB.
// The launch count is one: the first-launch arrow must not show on the second launch.
const settingsFile = '/libsdl/FourFloors/FourFloors/settings.sqlite3';
const stored = await page.evaluate(f => { try { return Module.FS.readFile(f).length; } catch { return 0; } }, settingsFile);
check(stored > 0, 'the settings store was written to the data folder');
await page.waitForTimeout(500);
await page.reload();
await page.waitForFunction(() => window.ffStarted === true, null, { timeout: 120000 });
await page.waitForTimeout(1500);
const arrowSecond = await page.screenshot({ clip: clipOf(arrow) });
await page.screenshot({ path: path.join(outDir, 'title-after-reload.png') });
check(!arrowFirst.equals(arrowSecond), 'after a reload the stored launch count holds: no first-launch arrow');

// Upright, too (the page asks to turn the phone).
await page.setViewportSize({ width: 390, height: 844 });
await page.waitForTimeout(500);
await page.screenshot({ path: path.join(outDir, 'portrait.png') });
await page.close();

// The same seed, autoplayed in the page and natively: the same trace, line for line, for a few
// seeds and difficulties (FF_WEB_RUNS="seed:difficulty ..." to choose others).
const frames = process.env.FF_WEB_FRAMES || '3000';
const runs = (process.env.FF_WEB_RUNS || '7:0 3:1').trim().split(/\s+/).map(r => r.split(':'));
// A headless run in the page and natively: wall time for a number of frames, loading included.
// Each in a fresh browser profile, as each native run starts from an empty data folder (coins and
// talents of an earlier run would change the run).
async function pageRun(seed, difficulty, count) {
  const fresh = await browser.newContext(phone);
  const auto = await fresh.newPage();
  auto.on('console', m => logs.push(m.text()));
  const began = Date.now();
  await auto.goto(`${base}?autoplay&seed=${seed}&difficulty=${difficulty}&frames=${count}&lang=en`);
  await auto.waitForFunction(() => window.ffFinished === true || window.ffExitCode !== undefined, null, { timeout: 600000 });
  const ms = Date.now() - began;
  const trace = await auto.evaluate(() => new TextDecoder().decode(Module.FS.readFile('/trace.jsonl')));
  await fresh.close();
  return { ms, trace };
}
function nativeRun(seed, difficulty, count, tag) {
  const dataDir = path.join(outDir, `native-data-${tag}`);
  rmSync(dataDir, { recursive: true, force: true });
  const tracePath = path.join(outDir, `native-trace-${tag}.jsonl`);
  const began = Date.now();
  execFileSync(nativeGame, ['--headless', '--autoplay', '--seed', seed, '--difficulty', difficulty, '--frames', String(count),
                            '--lang', 'en', '--data-dir', dataDir, '--trace', tracePath],
               { env: { ...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy' }, stdio: 'ignore' });
  return { ms: Date.now() - began, tracePath };
}
// The cost of a simulated frame (rooms with enemies, no drawing): a long run less a short one.
{
  const [seed, difficulty] = runs[0];
  const shortPage = await pageRun(seed, difficulty, 600), longPage = await pageRun(seed, difficulty, 3600);
  const shortNative = nativeRun(seed, difficulty, 600, 'short'), longNative = nativeRun(seed, difficulty, 3600, 'long');
  const perFrame = (a, b) => ((b.ms - a.ms) / 3000).toFixed(3);
  console.log(`a simulated frame: ${perFrame(shortPage, longPage)} ms in the page, ${perFrame(shortNative, longNative)} ms natively`);
}
for (const [seed, difficulty] of runs) {
  const name = `seed ${seed}, difficulty ${difficulty}`;
  const tag = `s${seed}-d${difficulty}`;
  const { ms: pageMs, trace: webTrace } = await pageRun(seed, difficulty, frames);
  await writeFile(path.join(outDir, `web-trace-${tag}.jsonl`), webTrace);
  const { ms: nativeMs, tracePath: nativeTracePath } = nativeRun(seed, difficulty, frames, tag);
  console.log(`${name}: ${frames} frames in ${pageMs} ms in the page (with its loading), ${nativeMs} ms natively`);
  const nativeTrace = await readFile(nativeTracePath, 'utf8');
  const a = webTrace.trim().split('\n'), b = nativeTrace.trim().split('\n');
  let firstDiff = -1;
  for (let i = 0; i < Math.max(a.length, b.length); i++) if (a[i] !== b[i]) { firstDiff = i; break; }
  check(firstDiff < 0 && a.length > 40 && JSON.parse(a[a.length - 1]).event === 'quit',
        `${name}: the page's autoplay trace equals the native one (${a.length} lines, to its last)` +
        (firstDiff >= 0 ? `; first difference at line ${firstDiff + 1}:\n  web:    ${a[firstDiff]}\n  native: ${b[firstDiff]}` : ''));
}

await browser.close();
server.close();
await writeFile(path.join(outDir, 'console.log'), logs.join('\n'));
console.log(failures ? `${failures} failed` : 'all passed');
process.exit(failures ? 1 : 0);
