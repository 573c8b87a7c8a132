// The page draws what the desktop window draws: the same script played in the
// real window under Xvfb and in headless Chromium at 1920 x 1080 gives
// pictures of the menu, the welcome notice and the hall that match closely.
// The two renderers (SDL's software renderer there, WebGL here) round edges a
// little differently, and the window's text library places glyphs by its
// shaper where the page's uses the font's kerning, so a long line may end a
// pixel or two apart: a pixel counts as different only when nothing of its
// colour lies within two pixels of it in the other picture. A panel in
// another place, another size or another text differs in many more.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, rmSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { launchChromium } from './lib/browser.mjs';
import { keep, workDir } from './lib/page.mjs';
import { decodePng, differencePicture, encodePng, isBusy, nearDifferShare } from './lib/png.mjs';
import { serveFolder } from './lib/server.mjs';
import { at, desktopTool, settle, siteDir, startGame, tapAndSee } from './lib/game.mjs';

const here = dirname(fileURLToPath(import.meta.url));
let server, browser, dir, desk;

// Runs tests/web/desktop.txt in the desktop game under Xvfb, software renderer.
// A new player: the data folder starts empty.
function playDesktop(work) {
  rmSync(work, { recursive: true, force: true });
  mkdirSync(join(work, 'data'), { recursive: true });
  execFileSync('xvfb-run', ['-a', '-s', '-screen 0 1920x1080x24', desktopTool('AKK_GAME', 'app/akkuwerk'),
    '--data-dir', join(work, 'data'), '--script', join(here, 'desktop.txt')],
  { cwd: work, env: { ...process.env, SDL_RENDER_DRIVER: 'software' }, stdio: ['ignore', 'ignore', 'pipe'], timeout: 120000 });
  return Object.fromEntries(['menu', 'welcome', 'hall'].map((n) => [n, decodePng(join(work, `${n}.png`))]));
}

before(async () => {
  dir = workDir('desktop');
  desk = playDesktop(join(dir, 'window'));
  server = await serveFolder(siteDir());
  browser = await launchChromium();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

// Regions of the layout, each compared on its own so that a fault names its place.
const regions = {
  whole: [0, 0, 1920, 1080],
  'top bar': [0, 960, 1920, 1080],
  'navigation bar': [0, 0, 1920, 120],
  hall: [0, 120, 1920, 960],
  'notice card': [720, 500, 1580, 950],
  'menu buttons': [720, 270, 1200, 570],
};
const STEP = 40; // a colour this close in every channel is the same colour
// Percent of pixels allowed to differ: in the whole picture, and in one region.
const WHOLE_SHARE = 0.75;
const REGION_SHARE = 2.5;

test('the menu, the welcome notice and the hall match the desktop window\'s', async () => {
  const { page, fingers } = await startGame(browser, server.url, { width: 1920, height: 1080, scale: 1 });
  const web = {};
  web.menu = await settle(page);
  web.welcome = await tapAndSee(page, fingers, at.play, { min: 40 });
  await tapAndSee(page, fingers, at.next, { rect: regions['notice card'], min: 2 });
  web.hall = await tapAndSee(page, fingers, at.next, { rect: regions['notice card'], min: 20 });
  const faults = [];
  for (const [name, img] of Object.entries(web)) {
    keep(dir, `web-${name}.png`, img);
    assert.equal(img.width, 1920);
    assert.ok(isBusy(desk[name]), `the window's ${name} picture is blank`);
    for (const [where, rect] of Object.entries(regions)) {
      if (where === 'notice card' && name !== 'welcome') continue;
      if (where === 'menu buttons' && name !== 'menu') continue;
      const d = nearDifferShare(desk[name], img, rect, STEP);
      const most = where === 'whole' ? WHOLE_SHARE : REGION_SHARE;
      console.log(`${name}, ${where}: ${d.toFixed(2)}% differ`);
      if (d > most) {
        faults.push(`${name}, ${where}: ${d.toFixed(2)}% of pixels differ (at most ${most}%)`);
        writeFileSync(join(dir, `difference-${name}.png`), encodePng(differencePicture(desk[name], img, STEP)));
      }
    }
  }
  assert.deepEqual(faults, []);
  // The comparison tells pictures apart: the welcome notice against the hall without it.
  assert.ok(nearDifferShare(desk.welcome, web.hall, regions['notice card'], STEP) > 30);
  await page.close();
});
