// The browser build in headless Chromium, at a phone's size with a touch screen:
// - play: the page loads and starts, the built-in player plays for 30 s through touch events on the
//   canvas, the picture is a real frame with the HUD on it, Escape opens the pause panel (which saves),
//   a reload brings back the rucksack and the buildings, two fingers steer as one, the canvas follows a
//   turn to landscape;
// - saves: five reloads and tab closes in a row, each a second after play, keep the rucksack and the
//   buildings; a save exported from the page and imported into an empty one plays on from there, and a
//   broken file changes nothing;
// - tabs: a second tab covers itself with "open in another tab"; its button stops and saves the first,
//   which gives way, and the second plays on from the first's save;
// - storage: without IndexedDB, or with one that fails, the game plays and says once that progress
//   will not be kept;
// - graphics: a lost WebGL context pauses under a cover, and the restored one draws again;
// - install: the manifest and its icons, the service worker, a second start with the server gone, and a
//   new build taken on the start after the one that found it;
// - figures (printed, not checked against a time): the bytes sent and their encoding, first frame on
//   two emulated links, the loading bar's steps, frames per second at device pixel ratio 1 and 3; and
//   at ratio 3 with the scene scaled down to a third, the canvas keeps its pixels and the UI its edges;
// the page's console stays free of errors throughout; and a browser without WebGL2 is told so.
//
// node tests/web/page_test.mjs PAGE_FOLDER NODE_MODULES [SCREENSHOT_FOLDER]
// FROSTPICK_WEB_ONLY=saves,tabs runs only those parts; FROSTPICK_WEB_VERBOSE=1 prints the pages' console.
import {spawn, execFileSync} from 'node:child_process';
import {createRequire} from 'node:module';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {decodePng} from './png.mjs';

const [pageDir, nodeModules, shotDir] = process.argv.slice(2);
if (!pageDir || !nodeModules) {
  console.error('usage: page_test.mjs PAGE_FOLDER NODE_MODULES [SCREENSHOT_FOLDER]');
  process.exit(2);
}
const puppeteer = createRequire(path.join(nodeModules, 'index.js'))('puppeteer-core');
const here = path.dirname(fileURLToPath(import.meta.url));
const serveScript = path.join(here, '..', '..', 'scripts', 'web-serve.py');
const kPlaySeconds = Number(process.env.FROSTPICK_WEB_PLAY_SECONDS || 30);
const only = (process.env.FROSTPICK_WEB_ONLY || '').split(',').filter(Boolean);
const wanted = (part) => only.length === 0 || only.includes(part);
// Game frames per animation frame: the software renderer here draws far fewer frames than a phone,
// and the game's clock follows its frames, so the built-in player gets through a building in time.
const kSpeed = 6;
const kPhone = {width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true};
const chromium = execFileSync('sh', ['-c', 'command -v chromium'], {encoding: 'utf8'}).trim();
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

let passed = 0, failed = 0;
function check(name, ok, detail) {
  if (ok) passed++; else failed++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? ': ' + detail : ''}`);
}

function startServer(folder = pageDir, port = 0) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [serveScript, folder, String(port)], {stdio: ['ignore', 'pipe', 'inherit']});
    server.on('error', reject);
    server.stdout.on('data', (chunk) => {
      const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(String(chunk));
      if (m) resolve({server, port: Number(m[1]), base: `http://127.0.0.1:${m[1]}/frostpick.html`});
    });
    setTimeout(() => reject(new Error('the page server did not start')), 10000);
  });
}
const stopServer = (server) => new Promise((resolve) => {
  if (server.exitCode !== null) return resolve();
  server.once('exit', resolve);
  server.kill();
});

async function launch(extraArgs = []) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'frostpick-web-'));
  const args = ['--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                '--autoplay-policy=no-user-gesture-required', '--mute-audio', ...extraArgs];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // Chromium refuses root otherwise
  const browser = await puppeteer.launch({executablePath: chromium, headless: true, args, userDataDir: profile});
  const close = async () => {
    await browser.close();
    fs.rmSync(profile, {recursive: true, force: true});
  };
  return {browser, close};
}

// Every console error, failed request and uncaught exception of every page opened through here.
const consoleErrors = [];
async function newPage(browser, viewport = kPhone) {
  const page = await browser.newPage();
  page.on('console', (m) => {
    if (m.type() === 'error') consoleErrors.push(m.text());
    if (process.env.FROSTPICK_WEB_VERBOSE) console.log(`  console ${m.type()}: ${m.text()}`);
  });
  page.on('pageerror', (e) => consoleErrors.push(String(e)));
  page.on('requestfailed', (r) => {
    if (!page.frostpickOffline) consoleErrors.push(`request failed: ${r.url()}`);
  });
  await page.setViewport(viewport);
  return page;
}

async function waitFor(page, fn, timeoutMs, what, ...args) {
  try {
    return await page.waitForFunction(fn, {timeout: timeoutMs, polling: 100}, ...args);
  } catch (e) {
    throw new Error(`${what} within ${timeoutMs / 1000} s`);
  }
}
const attempt = async (fn) => { try { await fn(); return true; } catch (e) { return false; } };

const stats = (page) => page.evaluate(() => (typeof Module !== 'undefined' ? Module.frostpickStats : null));
const started = (page) => waitFor(page, () => window.frostpickFirstFrame !== undefined, 60000, 'the game did not start');
const inPlay = async (page) => {
  try {
    await page.waitForFunction(() => Module.frostpickStats && Module.frostpickStats.buildings_total > 0,
                               {timeout: 60000, polling: 100});
  } catch (e) {
    const seen = await page.evaluate(() => JSON.stringify({stats: typeof Module !== 'undefined' && Module.frostpickStats,
                                                           cover: document.getElementById('status').textContent}));
    throw new Error(`the game did not reach its play scene within 60 s (${seen})`);
  }
};
const coverText = (page) => page.evaluate(() => {
  const cover = document.getElementById('cover');
  return getComputedStyle(cover).display === 'none' ? '' : document.getElementById('status').textContent;
});

function colourCount(png) {
  const image = decodePng(png);
  const colours = new Set();
  for (let i = 0; i < image.pixels.length; i += 4 * 7) {
    colours.add((image.pixels[i] >> 3) << 10 | (image.pixels[i + 1] >> 3) << 5 | (image.pixels[i + 2] >> 3));
  }
  return {width: image.width, height: image.height, colours: colours.size};
}
async function screenshot(page, name) {
  const png = await page.screenshot({type: 'png'});
  if (shotDir) {
    fs.mkdirSync(shotDir, {recursive: true});
    fs.writeFileSync(path.join(shotDir, `${name}.png`), png);
  }
  return png;
}

// The built-in player's finger lifts; once the rucksack and the buildings stay as they are for a
// second, their figures are what the page must keep.
async function standStill(page) {
  await page.evaluate(() => { Module.frostpickTouchesHeld = true; });
  let last = null;
  for (let i = 0; i < 30; i++) {
    await sleep(1000);
    const s = await stats(page);
    if (last && s.ice === last.ice && s.buildings_completed === last.buildings_completed &&
        s.ice_in_buildings === last.ice_in_buildings) return s;
    last = s;
  }
  throw new Error('the game did not settle once the finger lifted');
}
const kept = (s) => `ice ${s.ice} (+${s.ice_in_buildings} built in), buildings ${s.buildings_completed}`;
// The rucksack, the ice paid into buildings and the completed buildings: a game that starts with the
// avatar in a site may move ice from the one to the other in its first frame, which loses nothing.
const sameProgress = (a, b) => a.ice + a.ice_in_buildings === b.ice + b.ice_in_buildings &&
                               a.buildings_completed === b.buildings_completed;

async function play(browser, base) {
  const page = await newPage(browser);
  // A first visit with an empty save, the built-in player steering through touch events.
  await page.goto(`${base}?autoplay&reset&stats&speed=${kSpeed}`, {waitUntil: 'load'});
  await started(page);
  const startMs = await page.evaluate(() => window.frostpickFirstFrame);
  console.log(`start to first frame: ${startMs.toFixed(0)} ms`);
  check('page starts, loading cover gone', (await coverText(page)) === '');

  await sleep(kPlaySeconds * 1000);
  const played = await stats(page);
  console.log(`after ${kPlaySeconds} s: ${JSON.stringify(played)}`);
  check(`autoplay through touch fills the rucksack in ${kPlaySeconds} s`,
        played && played.ice_picked_up > 0 && played.ice >= 0, played && `picked up ${played.ice_picked_up}`);
  check('the canvas follows the phone screen', played && played.width === 390 && played.height === 844,
        played && `${played.width}x${played.height}`);
  const shot = colourCount(await screenshot(page, 'play'));
  check('the screenshot is a drawn frame', shot.width === 390 && shot.height === 844 && shot.colours > 40,
        `${shot.width}x${shot.height}, ${shot.colours} colours`);
  check('the HUD is drawn', played && played.hud_texts > 0, played && `${played.hud_texts} texts`);

  // The reload below must have something to keep: on a slow machine the player may need longer for
  // its first building, and a building just paid for leaves the rucksack empty for a moment.
  await waitFor(page, () => Module.frostpickStats.buildings_completed >= 1 && Module.frostpickStats.ice > 0, 240000,
                'the built-in player completed no building with ice left over');
  // Escape opens the pause panel, which saves; once the browser holds that save, a reload resumes it.
  const copiesBefore = await page.evaluate(() => Module.frostpickSavesCopied || 0);
  await page.keyboard.press('Escape');
  const panel = await attempt(() => waitFor(page, () => Module.frostpickStats.pause_panel === 1, 5000, ''));
  check('Escape opens the pause panel', panel);
  await waitFor(page, (n) => (Module.frostpickSavesCopied || 0) > n && !Module.frostpickCopying, 10000,
                'the save did not reach IndexedDB', copiesBefore);
  const saved = await stats(page);
  await screenshot(page, 'pause');
  // The game opens on its menu; the built-in player taps through it (touches, as before) into the
  // play scene, whose first figures are the save's: it has had no time yet to mine or build.
  await page.goto(`${base}?stats&autoplay`, {waitUntil: 'load'});
  await inPlay(page);
  const resumed = await stats(page);
  console.log(`saved: ${kept(saved)}; after reload: ${kept(resumed)}`);
  check('a reload keeps the rucksack', resumed.ice === saved.ice && saved.ice > 0, `${resumed.ice} of ${saved.ice}`);
  check('a reload keeps the completed buildings',
        resumed.buildings_completed === saved.buildings_completed && saved.buildings_completed > 0,
        `${resumed.buildings_completed} of ${saved.buildings_completed}`);

  await page.goto(`${base}?stats`, {waitUntil: 'load'});  // no built-in player's touches now
  await waitFor(page, () => Module.frostpickStats && Module.frostpickStats.frames >= 10, 30000, 'the page did not run');
  await screenshot(page, 'menu');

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
  const steeredByFirst = await attempt(() => pointerAt(230, 520));
  await first.end();
  await second.move(140, 340);
  const lifted = await attempt(() => waitFor(page, () => Module.frostpickStats.pointer_down === 0, 5000, ''));
  await second.end();
  check('of two fingers the first steers, and lifting it lifts the pointer', steeredByFirst && lifted,
        `steered by the first: ${steeredByFirst}, lifted with it: ${lifted}`);

  // The phone turned on its side: the canvas takes the new screen.
  await page.setViewport({...kPhone, width: 844, height: 390});
  const turned = await attempt(() => waitFor(page, () => Module.frostpickStats.width === 844 &&
                                             Module.frostpickStats.height === 390, 5000, ''));
  const landscape = await stats(page);
  check('the canvas follows a rotation to landscape', turned, `${landscape.width}x${landscape.height}`);
  await page.close();
}

// Five times in a row: play a little, stand still, and a second later reload the page or close the
// tab; the next start shows what the rucksack and the buildings were.
async function reloads(browser, base) {
  let page = await newPage(browser);
  await page.goto(`${base}?reset&stats`, {waitUntil: 'load'});
  await started(page);
  const url = `${base}?autoplay&stats&speed=${kSpeed}`;
  await page.goto(url, {waitUntil: 'load'});
  await inPlay(page);
  await waitFor(page, () => Module.frostpickStats.ice > 0, 120000, 'the built-in player picked up no ice');
  const lost = [];
  for (let round = 1; round <= 5; round++) {
    // What to keep is taken in play: a level won meanwhile shows its end screen, whose figures are not
    // the rucksack's.
    await waitFor(page, () => Module.frostpickStats.state === 'GAME__PLAYING', 120000, 'the game did not go back to play');
    const before = await standStill(page);
    const how = round % 2 === 1 ? 'reload' : 'tab close';
    if (how === 'reload') {
      await page.reload({waitUntil: 'load'});
    } else {
      await page.close();
      page = await newPage(browser);
      await page.goto(url, {waitUntil: 'load'});
    }
    await inPlay(page);
    // The play scene is loaded a few frames before its level plays (a cover still up, the rucksack not
    // yet found), so the rucksack is read once the level plays, given a moment to show what was kept.
    await attempt(() => waitFor(page, (b) => {
      const s = Module.frostpickStats;
      return s.state === 'GAME__PLAYING' && s.scenes === b.scenes && s.ice + s.ice_in_buildings === b.ice + b.ice_in_buildings &&
             s.buildings_completed === b.buildings_completed;
    }, 15000, '', before));
    const after = await stats(page);
    console.log(`${how} ${round}: before ${kept(before)}; after ${kept(after)} (${after.state}, ${after.scenes})`);
    if (!sameProgress(before, after)) {
      lost.push(`${how} ${round}: ${kept(before)} -> ${kept(after)}`);
      console.log(`  before ${JSON.stringify(before)}\n  after ${JSON.stringify(after)}`);
    }
    // Play on until the rucksack changes, so the next round has something new to keep.
    if (round < 5) await waitFor(page, (ice) => Module.frostpickStats.ice !== ice, 120000, 'the rucksack did not change', after.ice);
  }
  check('five reloads and tab closes in a row, a second after play, keep the rucksack and the buildings',
        lost.length === 0, lost.join('; '));
  await page.close();
}

// Save out and in: the pause panel's export gives a file; a fresh profile takes it back.
async function transfer(browser, base) {
  const page = await newPage(browser);
  const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'frostpick-web-download-'));
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads});
  await page.goto(`${base}?autoplay&stats&speed=${kSpeed}`, {waitUntil: 'load'});
  await inPlay(page);
  const before = await standStill(page);
  // The pause panel (which saves) and its "Export save".
  await page.keyboard.press('Escape');
  await waitFor(page, () => Module.frostpickStats.pause_panel === 1, 5000, 'Escape did not open the pause panel');
  await page.evaluate(() => Module._frostpick_page_export());
  let file = '';
  for (let i = 0; i < 50 && !file; i++) {
    await sleep(100);
    file = fs.readdirSync(downloads).find((f) => f.endsWith('.json')) || '';
  }
  const text = file ? fs.readFileSync(path.join(downloads, file), 'utf8') : '';
  check('the export is a saves document', /"format": "frostpick-saves"/.test(text), file || 'no file');

  // An empty save, then a broken file (nothing changes, the player is told), then the export.
  await page.goto(`${base}?reset&stats`, {waitUntil: 'load'});
  await started(page);
  await page.goto(`${base}?stats`, {waitUntil: 'load'});
  await started(page);
  const choose = async (name, content) => {
    const chooser = page.waitForFileChooser({timeout: 5000});
    await page.evaluate(() => Module.frostpickChooseImport());
    const fileChooser = await chooser;
    const at = path.join(downloads, name);
    fs.writeFileSync(at, content);
    await fileChooser.accept([at]);
  };
  await choose('broken.json', text.replace('"kind": "int"', '"kind": "integer"'));
  const refused = await attempt(() => waitFor(page, () => /Nothing changed/.test(document.getElementById('notice').textContent) &&
                                              getComputedStyle(document.getElementById('notice')).display !== 'none', 5000, ''));
  const noticeText = await page.evaluate(() => document.getElementById('notice').textContent);
  check('a broken save file is refused whole, in words', refused, noticeText);
  const reloaded = page.waitForNavigation({waitUntil: 'load', timeout: 30000});
  await choose('good.json', text);
  await reloaded;
  await started(page);
  await page.goto(`${base}?autoplay&stats&speed=${kSpeed}`, {waitUntil: 'load'});
  await inPlay(page);
  const after = await stats(page);
  check('an imported save plays on from where the export was made', sameProgress(before, after),
        `exported ${kept(before)}; after import ${kept(after)}`);
  fs.rmSync(downloads, {recursive: true, force: true});
  await page.close();
}

// One game per browser: the second tab waits under a cover until asked to play, and the first then
// saves, stops and says where the game went.
async function tabs(browser, base) {
  const first = await newPage(browser);
  await first.goto(`${base}?autoplay&stats&speed=${kSpeed}`, {waitUntil: 'load'});
  await inPlay(first);
  await waitFor(first, () => Module.frostpickStats.ice > 0, 120000, 'the first tab picked up no ice');
  const second = await newPage(browser);
  await second.goto(`${base}?autoplay&stats&speed=${kSpeed}`, {waitUntil: 'load'});
  const covered = await attempt(() => waitFor(second, () => /open in another tab/.test(document.getElementById('status').textContent),
                                              10000, ''));
  await screenshot(second, 'two-tabs');
  const secondRuns = await second.evaluate(() => typeof Module !== 'undefined' && !!Module.frostpickStats);
  check('a second tab says the game is open in another tab, and does not run it', covered && !secondRuns,
        await coverText(second));
  const before = await standStill(first);
  await second.bringToFront();
  await second.click('#action');
  await started(second);
  await inPlay(second);
  const after = await stats(second);
  const firstCover = await coverText(first);
  const framesThen = (await stats(first)).frames;
  await sleep(1500);
  const framesLater = (await stats(first)).frames;
  check('"Play here" stops the first tab, which says so', /playing in another tab/.test(firstCover) && framesLater === framesThen,
        `${firstCover}; frames ${framesThen} -> ${framesLater}`);
  check('the second tab plays on from the first tab\'s save', sameProgress(before, after),
        `first ${kept(before)}; second ${kept(after)}`);
  await first.close();
  await second.close();
}

// Storage refused: the game plays and says so once, in words.
async function storage(base) {
  const cases = [
    ['without IndexedDB', () => { Object.defineProperty(window, 'indexedDB', {value: undefined}); }],
    ['with IndexedDB failing', () => {
      const open = () => { throw new DOMException('The user denied permission to access the database.', 'SecurityError'); };
      Object.defineProperty(window, 'indexedDB', {value: {open, deleteDatabase: open}});
    }],
  ];
  for (const [name, breakStorage] of cases) {
    const {browser, close} = await launch();
    try {
      const page = await newPage(browser);
      await page.evaluateOnNewDocument(breakStorage);
      await page.goto(`${base}?autoplay&stats&speed=${kSpeed}`, {waitUntil: 'load'});
      await started(page);
      const shown = await attempt(() => waitFor(page, () => getComputedStyle(document.getElementById('notice')).display !== 'none', 5000, ''));
      const text = await page.evaluate(() => document.getElementById('notice').textContent);
      if (name === cases[0][0]) await screenshot(page, 'storage-notice');
      await inPlay(page);
      check(`${name} the game plays and says progress will not be kept`, shown && /progress will be lost/.test(text), text);
      await page.close();
    } finally {
      await close();
    }
  }
}

// The WebGL context lost and given back.
async function graphics(browser, base) {
  const page = await newPage(browser);
  await page.goto(`${base}?autoplay&stats&speed=${kSpeed}`, {waitUntil: 'load'});
  await inPlay(page);
  await page.evaluate(() => {
    window.frostpickLoseContext = document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context');
    window.frostpickLoseContext.loseContext();
  });
  const paused = await attempt(() => waitFor(page, () => /graphics were reset/.test(document.getElementById('status').textContent) &&
                                             getComputedStyle(document.getElementById('cover')).display !== 'none', 5000, ''));
  const framesThen = (await stats(page)).frames;
  await sleep(1000);
  const framesLater = (await stats(page)).frames;
  check('a lost context pauses the game under "graphics were reset"', paused && framesLater === framesThen,
        `${await coverText(page)}; frames ${framesThen} -> ${framesLater}`);
  await page.evaluate(() => window.frostpickLoseContext.restoreContext());
  const resumed = await attempt(() => waitFor(page, (n) => Module.frostpickStats.frames > n + 20 &&
                                              getComputedStyle(document.getElementById('cover')).display === 'none', 10000, '', framesLater));
  const shot = colourCount(await screenshot(page, 'graphics-restored'));
  check('the restored context draws the game again', resumed && shot.colours > 40, `${shot.colours} colours`);
  await page.close();
}

// The installable page: manifest, icons, worker, a start without the server, an update.
async function install() {
  // A copy of the page to change for the update, served on a port that stays the same (one origin).
  const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'frostpick-web-page-'));
  for (const f of fs.readdirSync(pageDir)) if (fs.statSync(path.join(pageDir, f)).isFile()) fs.copyFileSync(path.join(pageDir, f), path.join(copy, f));
  let {server, port, base} = await startServer(copy);
  const {browser, close} = await launch();
  try {
    const page = await newPage(browser);
    await page.goto(`${base}?stats`, {waitUntil: 'load'});
    await started(page);
    const manifest = await page.evaluate(async () => {
      const link = document.querySelector('link[rel=manifest]');
      const m = await (await fetch(link.href)).json();
      const icons = await Promise.all(m.icons.map(async (i) => {
        const r = await fetch(new URL(i.src, link.href));
        const bitmap = await createImageBitmap(await r.blob());
        return `${i.sizes}=${bitmap.width}x${bitmap.height}`;
      }));
      return {...m, iconSizes: icons};
    });
    check('the manifest names the game, portrait, a theme colour and its icons',
          manifest.name === 'Frostpick' && manifest.orientation === 'portrait' && /^#/.test(manifest.theme_color) &&
          manifest.iconSizes.includes('192x192=192x192') && manifest.iconSizes.includes('512x512=512x512'),
          `${manifest.display}, ${manifest.orientation}, ${manifest.theme_color}, ${manifest.iconSizes.join(' ')}`);
    const cached = await attempt(() => waitFor(page, async () => {
      const reg = await navigator.serviceWorker.getRegistration();
      if (!reg || !reg.active) return false;
      const keys = await caches.keys();
      if (keys.length !== 1) return false;
      return (await (await caches.open(keys[0])).keys()).length >= 7;
    }, 30000, ''));
    check('the service worker keeps the build', cached);

    // Offline: the server is gone, and a second start still plays.
    await stopServer(server);
    page.frostpickOffline = true;
    await page.goto(`${base}?autoplay&stats&speed=${kSpeed}`, {waitUntil: 'load'});
    const offline = await attempt(() => inPlay(page));
    check('a second start plays without the network', offline);

    // A new build on the server: the start that finds it still plays the kept one, the next the new.
    const html = fs.readFileSync(path.join(copy, 'frostpick.html'), 'utf8').replace('<title>Frostpick</title>', '<title>Frostpick (new)</title>');
    fs.writeFileSync(path.join(copy, 'frostpick.html'), html);
    const worker = fs.readFileSync(path.join(copy, 'frostpick-sw.js'), 'utf8').replace(/const VERSION = "([^"]+)"/, 'const VERSION = "$1-new"');
    fs.writeFileSync(path.join(copy, 'frostpick-sw.js'), worker);
    for (const f of ['frostpick.html', 'frostpick-sw.js']) for (const z of ['.br', '.gz']) fs.rmSync(path.join(copy, f + z), {force: true});
    ({server} = await startServer(copy, port));
    page.frostpickOffline = false;
    await page.goto(`${base}?stats`, {waitUntil: 'load'});
    const titleThen = await page.title();
    await attempt(() => waitFor(page, async () => (await caches.keys()).some((k) => k.endsWith('-new')) &&
                                (await caches.keys()).length === 1, 30000, ''));
    await page.goto(`${base}?stats`, {waitUntil: 'load'});
    const titleNext = await page.title();
    check('an update is taken on the next start', titleThen === 'Frostpick' && titleNext === 'Frostpick (new)',
          `"${titleThen}" then "${titleNext}"`);
    await started(page);
    await page.close();
  } finally {
    await close();
    await stopServer(server);
    fs.rmSync(copy, {recursive: true, force: true});
  }
}

// Figures: the bytes, first frame on two emulated links, the bar, frames per second by density.
async function figures(base) {
  const links = [['1.6 Mbit/s, 150 ms', 1.6e6, 150], ['10 Mbit/s, 40 ms', 10e6, 40]];
  for (const [name, bits, latency] of links) {
    const {browser, close} = await launch();
    try {
      const page = await newPage(browser);
      const cdp = await page.createCDPSession();
      await cdp.send('Network.enable');
      await cdp.send('Network.emulateNetworkConditions', {offline: false, latency, downloadThroughput: bits / 8,
                                                          uploadThroughput: bits / 8});
      const sent = {};
      cdp.on('Network.responseReceived', (e) => {
        sent[e.requestId] = {url: e.response.url.split('/').pop(), encoding: e.response.headers['content-encoding'] ||
                             e.response.headers['Content-Encoding'] || 'none'};
      });
      cdp.on('Network.loadingFinished', (e) => { if (sent[e.requestId]) sent[e.requestId].bytes = e.encodedDataLength; });
      await page.evaluateOnNewDocument(() => {
        window.frostpickBar = [];
        const watch = () => {
          const fill = document.getElementById('fill');
          if (fill) {
            const w = parseInt(fill.style.width || '0', 10);
            if (window.frostpickBar[window.frostpickBar.length - 1] !== w) window.frostpickBar.push(w);
          }
          if (window.frostpickFirstFrame === undefined) setTimeout(watch, 50);
        };
        watch();
      });
      await page.goto(`${base}?stats`, {waitUntil: 'load', timeout: 120000});
      await started(page);
      const firstMs = await page.evaluate(() => window.frostpickFirstFrame);
      const bar = await page.evaluate(() => window.frostpickBar);
      const files = Object.values(sent).filter((f) => f.bytes !== undefined);
      const total = files.reduce((n, f) => n + f.bytes, 0);
      console.log(`first frame on ${name}: ${(firstMs / 1000).toFixed(1)} s; sent ${(total / 1000).toFixed(0)} kB: ` +
                  files.map((f) => `${f.url} ${(f.bytes / 1000).toFixed(1)} kB ${f.encoding}`).join(', '));
      if (bits < 2e6) {
        console.log(`loading bar: ${bar.join(' ')}`);
        check('the loading bar moves with every file\'s bytes', bar.filter((w) => w > 0 && w < 100).length >= 5,
              `${bar.length} steps`);
      }
      await page.close();
    } finally {
      await close();
    }
  }
  for (const dpr of [1, 3]) {
    const {browser, close} = await launch();
    try {
      const page = await newPage(browser, {...kPhone, deviceScaleFactor: dpr});
      await page.goto(`${base}?autoplay&stats`, {waitUntil: 'load'});
      await inPlay(page);
      await sleep(10000);  // past the start's own work and the render scale's steps
      const fps = await page.evaluate(() => new Promise((resolve) => {
        let frames = 0;
        const t0 = performance.now();
        const tick = () => { frames++; if (performance.now() - t0 < 5000) requestAnimationFrame(tick); else resolve(frames * 1000 / (performance.now() - t0)); };
        requestAnimationFrame(tick);
      }));
      const s = await stats(page);
      console.log(`frames per second at device pixel ratio ${dpr}: ${fps.toFixed(1)} (canvas ${s.width}x${s.height}, ` +
                  `${s.pixel_ratio} pixels per CSS pixel, the scene at ${s.scene_scale.toFixed(2)} of them, ` +
                  `${s.soft_shadows ? 'soft' : 'quick'} shadows; load average ${os.loadavg()[0].toFixed(1)})`);
      if (dpr === 3) await screenshot(page, 'play-dpr3');
      await page.close();
    } finally {
      await close();
    }
  }
  await sharpUiOverScaledScene(base);
}

// The ladder's last step at a phone's density: the 3D scene drawn with a third of the pixels on a side
// and stretched, the UI over it still at every pixel of the canvas. A stretched picture changes by at
// most about a third of its contrast from one pixel to the next; the HUD's lettering, drawn at full
// size, jumps from its dark panel to white within one.
async function sharpUiOverScaledScene(base) {
  const {browser, close} = await launch();
  try {
    const page = await newPage(browser, {...kPhone, deviceScaleFactor: 3});
    await page.goto(`${base}?autoplay&stats&quality=9`, {waitUntil: 'load'});
    await inPlay(page);
    await waitFor(page, () => Module.frostpickStats.hud_texts > 0, 30000, 'the HUD did not show');
    await sleep(1000);
    const s = await stats(page);
    check('a scaled-down scene leaves the canvas at the device\'s pixels',
          s.width === 390 * 3 && s.height === 844 * 3 && Math.abs(s.scene_scale - 1 / 3) < 1e-3 && !s.soft_shadows,
          `canvas ${s.width}x${s.height}, scene ${s.scene_scale}, soft shadows ${s.soft_shadows}`);
    const png = await screenshot(page, 'play-dpr3-scaled');
    const image = decodePng(png);
    const luma = (x, y) => {
      const i = (y * image.width + x) * 4;
      return 0.3 * image.pixels[i] + 0.59 * image.pixels[i + 1] + 0.11 * image.pixels[i + 2];
    };
    const band = (y0, y1) => {  // the largest step between horizontal neighbours in rows y0..y1
      let most = 0;
      for (let y = y0; y < y1; y++) {
        for (let x = 1; x < image.width; x++) most = Math.max(most, Math.abs(luma(x, y) - luma(x - 1, y)));
      }
      return most;
    };
    const hud = band(Math.round(image.height * 0.02), Math.round(image.height * 0.09));
    const field = band(Math.round(image.height * 0.45), Math.round(image.height * 0.55));
    check('the UI stays sharp over a scaled-down scene', colourCount(png).colours > 40 && hud >= 150,
          `largest step between neighbours: ${hud.toFixed(0)} in the HUD, ${field.toFixed(0)} mid-field`);
    await page.close();
  } finally {
    await close();
  }
}

// A browser without WebGL2 gets a plain sentence instead of a blank page.
async function withoutWebGl(base) {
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
  }
}

const {server, base} = await startServer();
const parts = [
  ['play', async () => { const b = await launch(); try { await play(b.browser, base); } finally { await b.close(); } }],
  ['saves', async () => {
    const b = await launch();
    try { await reloads(b.browser, base); await transfer(b.browser, base); } finally { await b.close(); }
  }],
  ['tabs', async () => { const b = await launch(); try { await tabs(b.browser, base); } finally { await b.close(); } }],
  ['storage', () => storage(base)],
  ['graphics', async () => { const b = await launch(); try { await graphics(b.browser, base); } finally { await b.close(); } }],
  ['install', () => install()],
  ['figures', () => figures(base)],
  ['webgl', () => withoutWebGl(base)],
];
for (const [name, run] of parts) {
  if (!wanted(name)) continue;
  try {
    await run();
  } catch (e) {
    check(`the ${name} part ran to its end`, false, e.message);
  }
}
await stopServer(server);
check('the console shows no error', consoleErrors.length === 0, consoleErrors.slice(0, 5).join(' | '));
console.log(`web: ${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
