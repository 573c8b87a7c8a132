// The game's page as the tests play it: where it is built, where its buttons
// are on the canvas, the steps of a new player's first minutes, and the save
// file read back from the page and printed by the desktop's save tool.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { buttonWith } from './boxes.mjs';
import { launchChromium, openTab } from './browser.mjs';
import { keepTrail, openPage, setTrail, shot, waitForPicture, waitRunning, workDir } from './page.mjs';
import { differShare } from './png.mjs';
import { Fingers, frames } from './touch.mjs';

export const repoRoot = resolve(dirname(fileURLToPath(import.meta.url)), '../../..');

// The built page: AKK_WEB_SITE, else build/web/site of this checkout.
export function siteDir() {
  const dir = process.env.AKK_WEB_SITE || join(repoRoot, 'build/web/site');
  if (!existsSync(join(dir, 'index.html')))
    throw new Error(`the page is not built (${dir}/index.html is missing): run scripts/web.sh`);
  return dir;
}

// A tool of the desktop build: the variable when set, else the first build folder that has it.
export function desktopTool(variable, rel) {
  if (process.env[variable]) return process.env[variable];
  for (const build of ['build/release', 'build/asan', 'build/debug']) {
    const p = join(repoRoot, build, rel);
    if (existsSync(p)) return p;
  }
  throw new Error(`${variable} is not set and no build folder has ${rel}`);
}

// Canvas points (origin bottom left, y up) of what the first steps tap, the
// same places the window's scripts tap.
export const at = {
  play: [960, 500], // "Spielen" in the main menu
  next: [1476, 558], // "Weiter" on the production manager's notice
  nextInBuildMode: [1214, 513], // "Weiter" on her notice in build mode, between the cards
  contracts: [168, 80], // "Aufträge" in the navigation bar
  closePanel: [1646, 836], // the close button of a panel
  build: [696, 80], // "Bauen"
  machineCard: [270, 800], // the card of the Montageanlage in build mode
  floorTile: [812, 704], // tile (4, 3) of the floor
  options: [1868, 1020], // the cog in the top bar
};
export const HALL = [300, 300, 1700, 900];
export const MONEY = [120, 990, 540, 1050];
// Where the first machine stands in the hall (the first place of column group 1).
export const FIRST_PLACE = [410, 632, 640, 768];

// Opens the game in a new tab and waits for its first frame; returns
// {page, fingers}. The screen defaults to a full-HD window.
export async function startGame(browser, url, screen = {}) {
  const page = await openTab(browser, screen);
  const state = await openPage(page, url);
  if (state.status !== 'running') throw new Error(`the page did not start: ${JSON.stringify(state)}`);
  await waitRunning(page);
  return { page, fingers: await Fingers.on(page) };
}

// Waits until the picture stops changing: two pictures `gap` frames apart
// that differ in less than `still` percent of their pixels (the menu's stars
// twinkle a little all the time).
export async function settle(page, { gap = 6, still = 0.5, timeout = 20000 } = {}) {
  const end = Date.now() + timeout;
  let last = await shot(page);
  for (;;) {
    await frames(page, gap);
    const img = await shot(page);
    const d = differShare(last, img);
    if (d < still) return img;
    if (Date.now() > end) {
      const kept = page.trail ? keepTrail(page, 'restless', img) : '';
      throw new Error(`the picture never came to rest (${d.toFixed(2)}% still changing)${kept}`);
    }
    last = img;
  }
}

// Taps a point and waits until at least `min` percent of the rectangle has
// changed and the picture has come to rest; returns that picture.
export async function tapAndSee(page, fingers, point, { rect = [0, 0, 1920, 1080], min = 1, what } = {}) {
  const before = await settle(page);
  await fingers.tap(...point);
  await waitForPicture(page, (img) => differShare(before, img, rect) >= min, {
    what: what || `a change of ${min}% in ${rect} after the tap at ${point}`,
    describe: (img) => `${differShare(before, img, rect).toFixed(1)}% changed`,
  });
  const img = await settle(page);
  if (page.trail) keepTrail(page, `tap-${point.join('-')}`, img);
  return img;
}

export const NOTICE = [720, 500, 1580, 950];

// A new game's way into the hall: "Spielen", and the welcome and the first
// contract's notice put away with "Weiter". Returns the picture of the hall.
export async function intoTheHall(page, fingers) {
  await settle(page);
  await tapAndSee(page, fingers, at.play, { min: 40, what: 'the factory after "Spielen"' });
  await tapAndSee(page, fingers, at.next, { rect: NOTICE, min: 2, what: 'the next notice after "Weiter"' });
  return tapAndSee(page, fingers, at.next, { rect: NOTICE, min: 20, what: 'the hall after the last "Weiter"' });
}

// A new player's first steps with single taps, as the window's play script:
// main menu, "Spielen", the welcome and the first contract's notice put away
// with "Weiter", the first board opened and closed, build mode, the
// Montageanlage put on tile (4, 3), back to the hall. Returns the pictures
// taken on the way.
export async function firstSteps(page, fingers) {
  const pics = {};
  pics.menu = await settle(page);
  pics.welcome = await tapAndSee(page, fingers, at.play, { min: 40, what: 'the factory after "Spielen"' });
  pics.notice = await tapAndSee(page, fingers, at.next, { rect: [720, 500, 1580, 950], min: 2, what: 'the next notice after "Weiter"' });
  pics.factory = await tapAndSee(page, fingers, at.next, { rect: [720, 500, 1580, 950], min: 20, what: 'the hall after the last "Weiter"' });
  pics.board = await tapAndSee(page, fingers, at.contracts, { rect: HALL, min: 20, what: 'the contract board' });
  pics.boardClosed = await tapAndSee(page, fingers, at.closePanel, { rect: HALL, min: 20, what: 'the board closing' });
  pics.hallAgain = await tapAndSee(page, fingers, at.next, { rect: HALL, min: 5, what: 'the notice on the machines going' });
  pics.buildNotice = await tapAndSee(page, fingers, at.build, { rect: HALL, min: 20, what: 'build mode' });
  pics.build = await tapAndSee(page, fingers, at.nextInBuildMode, { rect: HALL, min: 5, what: 'the notice on build mode going' });
  pics.carried = await tapAndSee(page, fingers, at.machineCard, { min: 0.2, what: 'the machine card taken' });
  pics.floor = await tapAndSee(page, fingers, at.floorTile, { rect: [700, 640, 940, 780], min: 20, what: 'the machine on the floor' });
  pics.hallNotice = await tapAndSee(page, fingers, at.build, { rect: HALL, min: 20, what: 'the hall after build mode' });
  pics.placed = await tapAndSee(page, fingers, at.next, { rect: HALL, min: 5, what: 'the notice on workers going' });
  return pics;
}

// The page's save file (or another file of its data folder) as bytes, or null.
export async function readPageFile(page, name = 'player.acc') {
  const bytes = await page.evaluate(async (n) => {
    await window.akkuwerk.syncDone();
    const b = window.akkuwerk.readFile(n);
    return b ? Array.from(b) : null;
  }, name);
  return bytes ? Buffer.from(bytes) : null;
}

// What the desktop's save tool prints of a save file's bytes (its whole record, a line per field).
export function dumpSave(bytes) {
  const dir = mkdtempSync(join(tmpdir(), 'akk-save-'));
  const file = join(dir, 'player.acc');
  writeFileSync(file, bytes);
  return execFileSync(desktopTool('AKK_SAVE_TOOL', 'tools/akkuwerk-save'), ['dump', file], { encoding: 'utf8' });
}

// Waits until the page's save, printed by the save tool, passes test(dump);
// returns the dump. The game saves every second, so a change shows soon.
export async function waitForSave(page, test, { timeout = 15000, what = 'the save' } = {}) {
  const end = Date.now() + timeout;
  let dump = '';
  for (;;) {
    const bytes = await readPageFile(page);
    dump = bytes ? dumpSave(bytes) : '';
    if (test(dump)) return dump;
    if (Date.now() > end) throw new Error(`${what} never came; the last save:\n${dump.slice(0, 2000)}`);
    await frames(page, 15);
  }
}

export const hasLine = (dump, line) => dump.split('\n').includes(line);

// The options panel: opened by the cog, its buttons found by their texts.
export async function openOptions(page, fingers) {
  return tapAndSee(page, fingers, at.options, { rect: [560, 200, 1360, 880], min: 20, what: 'the options panel' });
}

// "Spielstand herunterladen": the browser's download, caught in a folder;
// returns {name, bytes}.
export async function exportSave(page, fingers, folder) {
  const browser = page.browser();
  const client = await browser.target().createCDPSession();
  await client.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder, eventsEnabled: true });
  const within = (promise, what) =>
    Promise.race([promise, new Promise((_, reject) => setTimeout(() => reject(new Error(what)), 20000).unref())]);
  const begun = new Promise((resolve) => client.once('Browser.downloadWillBegin', resolve));
  const done = new Promise((resolve, reject) => {
    client.on('Browser.downloadProgress', (e) => {
      if (e.state === 'completed') resolve(e);
      if (e.state === 'canceled') reject(new Error('the download was cancelled'));
    });
  });
  await fingers.tap(...(await buttonWith(page, 'Spielstand herunterladen')));
  const { suggestedFilename } = await within(begun, '"Spielstand herunterladen" started no download');
  await within(done, 'the download never finished');
  await client.detach();
  return { name: suggestedFilename, bytes: readFileSync(join(folder, suggestedFilename)) };
}

// "Spielstand laden": the game opens the browser's file picker; the file
// given goes in through it as a player would pick it. Returns what the page
// says of the import ({ok, message}) once its save is stored.
export async function importFile(page, fingers, file) {
  const point = await buttonWith(page, 'Spielstand laden');
  if (!point) throw new Error('no "Spielstand laden" is shown');
  const [chooser] = await Promise.all([page.waitForFileChooser({ timeout: 10000 }), fingers.tap(...point)]);
  await page.evaluate(() => (window.akkuwerk.lastImport = null));
  await chooser.accept([file]);
  await page.waitForFunction(() => window.akkuwerk.lastImport, { polling: 50, timeout: 20000 });
  await page.evaluate(() => window.akkuwerk.syncDone());
  return page.evaluate(() => window.akkuwerk.lastImport);
}

// Runs body({page, fingers, browser, dir}) on the game in a browser of its own
// (a fresh profile: a new player), its pictures kept in the work folder `name`.
export async function withGame(server, name, body, { screen, launch = launchChromium } = {}) {
  const dir = workDir(name);
  const browser = await launch();
  try {
    const { page, fingers } = await startGame(browser, server.url, screen);
    setTrail(page, dir);
    return await body({ page, fingers, browser, dir });
  } finally {
    await browser.close();
  }
}

// Puts a save file into the page's store in the browser before the game
// starts (the store the page reads at start: IndexedDB "akkuwerk", object
// store "files", one entry {bytes} per file of the data folder), through a
// blank page of the same origin. For measurements that start from a given
// save; the tests load saves through the game's own "Spielstand laden".
export async function seedSave(browser, url, file) {
  const page = await browser.newPage();
  await page.goto(new URL('seed-blank.html', url).href);
  await page.evaluate(
    (bytes) =>
      new Promise((resolve, reject) => {
        const open = indexedDB.open('akkuwerk', 1);
        open.onupgradeneeded = () => open.result.createObjectStore('files');
        open.onerror = () => reject(open.error);
        open.onsuccess = () => {
          const tx = open.result.transaction('files', 'readwrite');
          tx.objectStore('files').put({ bytes: new Uint8Array(bytes) }, 'player.acc');
          tx.oncomplete = () => {
            open.result.close();
            resolve();
          };
          tx.onerror = () => reject(tx.error);
        };
      }),
    Array.from(readFileSync(file)),
  );
  await page.close();
}
