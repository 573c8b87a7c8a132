// The page in headless Chromium played with real touch input: a new player's
// first steps by single-finger taps, a tap that acts exactly once, and two
// fingers that zoom the hall where one finger moves it. Each test is a new
// player in a browser of its own.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { shownTexts } from './lib/boxes.mjs';
import { keep } from './lib/page.mjs';
import { differShare, isBusy } from './lib/png.mjs';
import { serveFolder } from './lib/server.mjs';
import {
  FIRST_PLACE, HALL, at, firstSteps, hasLine, intoTheHall, settle, siteDir, tapAndSee, waitForSave, withGame,
} from './lib/game.mjs';

let server;
before(async () => {
  server = await serveFolder(siteDir());
});
after(async () => {
  await server?.close();
});

// On a tablet-sized screen with twice the pixels, so the fingers go through
// the page's letterboxing and pixel ratio.
test('a new player\'s first steps, by single-finger taps', () =>
  withGame(server, 'touch-steps', async ({ page, fingers }) => {
    assert.equal(await page.evaluate(() => window.akkuwerk.renderer), 'opengles2', 'Chromium draws without WebGL');
    const pics = await firstSteps(page, fingers);
    assert.ok(isBusy(pics.menu), 'the menu is blank');
    assert.ok(differShare(pics.menu, pics.welcome) >= 40, 'the factory did not replace the menu');
    assert.ok(differShare(pics.factory, pics.build, [560, 640, 1680, 900]) >= 30, 'build mode shows no tile floor');
    assert.ok(differShare(pics.factory, pics.placed, FIRST_PLACE) >= 30, 'the placed machine is not in its place');
    assert.ok(differShare(pics.factory, pics.placed, [410, 344, 640, 480]) <= 2, 'an empty place further down changed');
    assert.ok((await shownTexts(page)).includes('13000 VELK$'), 'the money shown is not 15000 less 2000');

    const dump = await waitForSave(page, (d) => hasLine(d, '_UsableMachines[0] = (Maschine1 (0), Position(4, 3))'), {
      what: 'the placed machine in the save',
    });
    assert.ok(hasLine(dump, 'currentMoneyAmount = 13000'), 'one machine was paid for, once');
    assert.ok(!/^_UsableMachines\[1\]/m.test(dump), 'a second machine was placed');
    assert.deepEqual(page.problems, []);
  }, { screen: { width: 1280, height: 800, scale: 2 } }));

// "Bauen" switches build mode on and off: a tap acting twice would leave it
// as it was, a tap acting not at all too.
test('a tap acts exactly once', () =>
  withGame(server, 'touch-once', async ({ page, fingers }) => {
    await intoTheHall(page, fingers);
    await tapAndSee(page, fingers, at.contracts, { rect: HALL, min: 20 });
    await tapAndSee(page, fingers, at.closePanel, { rect: HALL, min: 20 });
    const hall = await tapAndSee(page, fingers, at.next, { rect: HALL, min: 5 });
    // Build mode on: its notice comes, and the save says so.
    await tapAndSee(page, fingers, at.build, { rect: HALL, min: 20 });
    await waitForSave(page, (d) => hasLine(d, '_MaschineBuildActive = true'), { what: 'build mode in the save' });
    const floor = await tapAndSee(page, fingers, at.nextInBuildMode, { rect: HALL, min: 5 });
    // And off again with one more tap: the hall's empty places come back.
    const off = await tapAndSee(page, fingers, at.build, { rect: HALL, min: 20 });
    const place = [410, 344, 640, 480];
    assert.ok(differShare(hall, floor, place) >= 20, 'build mode shows no floor');
    assert.ok(differShare(hall, off, place) <= 2, 'the hall after build mode is not the hall before it');
    await waitForSave(page, (d) => hasLine(d, '_MaschineBuildActive = false'), { what: 'build mode off in the save' });
    assert.deepEqual(page.problems, []);
  }));

// Shifts a picture's canvas rectangle by (dx, dy) and compares it with the
// same rectangle of another: a hall moved by exactly that shows almost no difference.
function shiftedShare(a, b, [x0, y0, x1, y1], dx, dy, step = 24) {
  const s = a.width / 1920;
  let total = 0, changed = 0;
  for (let y = y0; y < y1; y += 2)
    for (let x = x0; x < x1; x += 2) {
      const ia = (Math.round((1080 - y) * s) * a.width + Math.round(x * s)) * 3;
      const ib = (Math.round((1080 - (y + dy)) * s) * b.width + Math.round((x + dx) * s)) * 3;
      let d = 0;
      for (let k = 0; k < 3; ++k) d = Math.max(d, Math.abs(a.rgb[ia + k] - b.rgb[ib + k]));
      ++total;
      if (d > step) ++changed;
    }
  return (100 * changed) / total;
}

test('two fingers spread zoom the hall, one finger moves it', () =>
  withGame(server, 'touch-zoom', async ({ page, fingers, dir }) => {
    const factory = await intoTheHall(page, fingers);
    await fingers.pinch(960, 540, 200, 600, 20);
    const zoomed = await settle(page);
    keep(dir, 'zoomed.png', zoomed);
    assert.ok(differShare(factory, zoomed, HALL) >= 30, 'the pinch did not enlarge the hall');
    // The bars keep their size.
    assert.ok(differShare(factory, zoomed, [0, 0, 1920, 120]) <= 1, 'the navigation bar changed');
    assert.ok(differShare(factory, zoomed, [0, 960, 1920, 1080]) <= 1, 'the top bar changed');

    // 200 to the left and 100 down, y up: what stood at p stands at p - (200, 100).
    await fingers.drag(1200, 600, 1000, 500, 10);
    const panned = await settle(page);
    keep(dir, 'panned.png', panned);
    assert.ok(differShare(zoomed, panned, HALL) >= 20, 'one finger did not move the hall');
    const moved = shiftedShare(panned, zoomed, [500, 350, 1400, 800], 200, 100);
    assert.ok(moved <= 3, `the hall did not move by (-200, -100): ${moved.toFixed(1)}% differ`);
    assert.deepEqual(page.problems, []);
  }));
