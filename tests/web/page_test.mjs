// The browser build in headless Chromium, at a phone's size with a touch screen: the page loads and
// starts, the built-in player plays for 30 s through touch events on the canvas, the picture is a
// real frame with the HUD on it, a reload brings back the rucksack and the buildings, two fingers
// steer as one, the canvas follows a turn to landscape, the page's console stays free of errors
// throughout; and a browser without WebGL2 is told so.
//
// node tests/web/page_test.mjs PAGE_FOLDER NODE_MODULES [SCREENSHOT.png]
import {spawn, execFileSync} from 'node:child_process';
import {createRequire} from 'node:module';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {decodePng} from './png.mjs';

const [pageDir, nodeModules, screenshotPath] = process.argv.slice(2);
if (!pageDir || !nodeModules) {
  console.error('usage: page_test.mjs PAGE_FOLDER NODE_MODULES [SCREENSHOT.png]');
  process.exit(2);
}
const puppeteer = createRequire(path.join(nodeModules, 'index.js'))('puppeteer-core');
const here = path.dirname(fileURLToPath(import.meta.url));
const serveScript = path.join(here, '..', '..', 'scripts', 'web-serve.py');
const kPlaySeconds = Number(process.env.FROSTPICK_WEB_PLAY_SECONDS || 30);
// Game frames per animation frame: the software renderer here draws far fewer frames than a phone,
// and the game's clock follows its frames, so the built-in player gets through a building in time.
const kSpeed = 6;

let passed = 0, failed = 0;
function check(name, ok, detail) {
  if (ok) passed++; else failed++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? ': ' + detail : ''}`);
}

function startServer() {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [serveScript, pageDir, '0'], {stdio: ['ignore', 'pipe', 'inherit']});
    server.on('error', reject);
    server.stdout.on('data', (chunk) => {
      const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(String(chunk));
      if (m) resolve({server, base: `http://127.0.0.1:${m[1]}/frostpick.html`});
    });
    setTimeout(() => reject(new Error('the page server did not start')), 10000);
  });
}

async function waitFor(page, fn, timeoutMs, what, ...args) {
  try {
    return await page.waitForFunction(fn, {timeout: timeoutMs, polling: 100}, ...args);
  } catch (e) {
    throw new Error(`${what} within ${timeoutMs / 1000} s`);
  }
}

const stats = (page) => page.evaluate(() => (typeof Module !== 'undefined' ? Module.frostpickStats : null));

async function main() {
  const chromium = execFileSync('sh', ['-c', 'command -v chromium'], {encoding: 'utf8'}).trim();
  const {server, base} = await startServer();
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'frostpick-web-'));
  const args = ['--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                '--autoplay-policy=no-user-gesture-required', '--mute-audio'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // Chromium refuses root otherwise
  const browser = await puppeteer.launch({executablePath: chromium, headless: true, args, userDataDir: profile});
  const consoleErrors = [];
  try {
    const page = await browser.newPage();
    page.on('console', (m) => { if (m.type() === 'error') consoleErrors.push(m.text()); });
    page.on('pageerror', (e) => consoleErrors.push(String(e)));
    page.on('requestfailed', (r) => consoleErrors.push(`request failed: ${r.url()}`));
    await page.setViewport({width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true});

    // A first visit with an empty save, the built-in player steering through touch events.
    await page.goto(`${base}?autoplay&reset&stats&speed=${kSpeed}`, {waitUntil: 'load'});
    await waitFor(page, () => window.frostpickFirstFrame !== undefined, 30000, 'the game did not start');
    const startMs = await page.evaluate(() => window.frostpickFirstFrame);
    console.log(`start to first frame: ${startMs.toFixed(0)} ms`);
    check('page starts, loading cover gone',
          await page.evaluate(() => getComputedStyle(document.getElementById('cover')).display === 'none'));

    await new Promise((r) => setTimeout(r, kPlaySeconds * 1000));
    const played = await stats(page);
    console.log(`after ${kPlaySeconds} s: ${JSON.stringify(played)}`);
    check(`autoplay through touch fills the rucksack in ${kPlaySeconds} s`,
          played && played.ice_picked_up > 0 && played.ice >= 0, played && `picked up ${played.ice_picked_up}`);
    check('the canvas follows the phone screen', played && played.width === 390 && played.height === 844,
          played && `${played.width}x${played.height}`);

    const png = await page.screenshot({type: 'png'});
    if (screenshotPath) fs.writeFileSync(screenshotPath, png);
    const image = decodePng(png);
    const colours = new Set();
    for (let i = 0; i < image.pixels.length; i += 4 * 7) {
      colours.add((image.pixels[i] >> 3) << 10 | (image.pixels[i + 1] >> 3) << 5 | (image.pixels[i + 2] >> 3));
    }
    check('the screenshot is a drawn frame', image.width === 390 && image.height === 844 && colours.size > 40,
          `${image.width}x${image.height}, ${colours.size} colours`);
    check('the HUD is drawn', played && played.hud_texts > 0, played && `${played.hud_texts} texts`);

    // The reload below must have something to keep: on a slow machine the player may need longer for
    // its first building, and a building just paid for leaves the rucksack empty for a moment.
    await waitFor(page, () => Module.frostpickStats.buildings_completed >= 1 && Module.frostpickStats.ice > 0, 240000,
                  'the built-in player completed no building with ice left over');
    // Escape pauses, which saves; once the browser holds that save, a plain reload resumes from it.
    const copiesBefore = await page.evaluate(() => Module.frostpickSavesCopied || 0);
    await page.keyboard.press('Escape');
    await waitFor(page, () => Module.frostpickStats && Module.frostpickStats.paused === 1, 5000, 'Escape did not pause');
    await waitFor(page, (n) => (Module.frostpickSavesCopied || 0) > n && !Module.frostpickCopying, 10000,
                  'the save did not reach IndexedDB', copiesBefore);
    const saved = await stats(page);
    // The game opens on its menu; the built-in player taps through it (touches, as before) into the
    // play scene, whose first figures are the save's: it has had no time yet to mine or build.
    await page.goto(`${base}?stats&autoplay`, {waitUntil: 'load'});
    await waitFor(page, () => Module.frostpickStats && Module.frostpickStats.buildings_total > 0, 60000,
                  'the reloaded game did not reach its play scene');
    const resumed = await stats(page);
    console.log(`saved: ice ${saved.ice}, buildings ${saved.buildings_completed}; ` +
                `after reload: ice ${resumed.ice}, buildings ${resumed.buildings_completed}`);
    check('a reload keeps the rucksack', resumed.ice === saved.ice && saved.ice > 0, `${resumed.ice} of ${saved.ice}`);
    check('a reload keeps the completed buildings',
          resumed.buildings_completed === saved.buildings_completed && saved.buildings_completed > 0,
          `${resumed.buildings_completed} of ${saved.buildings_completed}`);

    await page.goto(`${base}?stats`, {waitUntil: 'load'});  // no built-in player's touches now
    await waitFor(page, () => Module.frostpickStats && Module.frostpickStats.frames >= 10, 30000, 'the page did not run');

    // Two fingers, as the browser reports them: the first one down steers until it lifts, the second
    // is ignored. Positions come back in framebuffer pixels with y up.
    const pointerAt = (x, y) => waitFor(page, (px, py) => {
      const s = Module.frostpickStats;
      return s && s.pointer_down === 1 && Math.abs(s.pointer_x - px) < 2 && Math.abs(s.pointer_y - (844 - py)) < 2;
    }, 5000, `the pointer did not reach ${x},${y}`, x, y);
    const first = await page.touchscreen.touchStart(200, 500);
    await pointerAt(200, 500);
    const second = await page.touchscreen.touchStart(100, 300);
    await second.move(120, 320);
    await first.move(230, 520);
    let steeredByFirst = true;
    try { await pointerAt(230, 520); } catch (e) { steeredByFirst = false; }
    await first.end();
    await second.move(140, 340);
    let lifted = true;
    try {
      await waitFor(page, () => Module.frostpickStats.pointer_down === 0, 5000, 'the pointer did not lift');
    } catch (e) { lifted = false; }
    await second.end();
    check('of two fingers the first steers, and lifting it lifts the pointer', steeredByFirst && lifted,
          `steered by the first: ${steeredByFirst}, lifted with it: ${lifted}`);

    // The phone turned on its side: the canvas takes the new screen.
    await page.setViewport({width: 844, height: 390, deviceScaleFactor: 1, isMobile: true, hasTouch: true});
    let turned = true;
    try {
      await waitFor(page, () => Module.frostpickStats.width === 844 && Module.frostpickStats.height === 390, 5000, '');
    } catch (e) { turned = false; }
    const landscape = await stats(page);
    check('the canvas follows a rotation to landscape', turned, `${landscape.width}x${landscape.height}`);
  } finally {
    await browser.close();
    server.kill();
    fs.rmSync(profile, {recursive: true, force: true});
  }
  check('the console shows no error', consoleErrors.length === 0, consoleErrors.slice(0, 5).join(' | '));
}

// A browser without WebGL2 gets a plain sentence instead of a blank page.
async function withoutWebGl() {
  const chromium = execFileSync('sh', ['-c', 'command -v chromium'], {encoding: 'utf8'}).trim();
  const {server, base} = await startServer();
  const args = ['--disable-3d-apis'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath: chromium, headless: true, args});
  try {
    const page = await browser.newPage();
    await page.goto(base, {waitUntil: 'load'});
    const text = await page.evaluate(() => document.getElementById('status').textContent);
    const shown = await page.evaluate(() => getComputedStyle(document.getElementById('cover')).display !== 'none');
    check('without WebGL2 the page says so', shown && /needs WebGL2/.test(text), text);
  } finally {
    await browser.close();
    server.kill();
  }
}

try {
  await main();
  await withoutWebGl();
} catch (e) {
  check('the page test ran to its end', false, e.message);
}
console.log(`web: ${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
