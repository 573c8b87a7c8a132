// The page draws what the desktop window draws: the same script played in the
// real window under Xvfb and in headless Chromium at 1920 x 1080 gives
// pictures of the menu, the welcome notice and the hall that match closely.
// The two renderers (SDL's software renderer there, WebGL here) blend and
// round a little differently, so single pixels may differ a little; a panel
// in another place, another size or another text would differ in many.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { launchChromium } from './lib/browser.mjs';
import { keep, workDir } from './lib/page.mjs';
import { decodePng, differShare, isBusy } from './lib/png.mjs';
import { serveFolder } from './lib/server.mjs';
import { at, desktopTool, settle, siteDir, startGame, tapAndSee } from './lib/game.mjs';

const here = dirname(fileURLToPath(import.meta.url));
let server, browser, dir, desk;

// Runs tests/web/desktop.txt in the desktop game under Xvfb, software renderer.
function playDesktop(work) {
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
const STEP = 40; // a pixel counts as different beyond this in some channel
const SHARE = 1.5; // percent of a region's pixels allowed to differ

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
      const d = differShare(desk[name], img, rect, STEP);
      console.log(`${name}, ${where}: ${d.toFixed(2)}% differ`);
      if (d > SHARE) faults.push(`${name}, ${where}: ${d.toFixed(2)}% of pixels differ (at most ${SHARE}%)`);
    }
  }
  assert.deepEqual(faults, []);
  // The comparison sees a real difference: the menu against the hall.
  assert.ok(differShare(desk.menu, web.hall, regions.whole, STEP) > 30);
  await page.close();
});
