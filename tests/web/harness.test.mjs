// The harness itself, against a small page of its own: the served folder,
// Chromium's WebGL without a GPU, fingers that land where they are aimed at
// any window size, and the picture checks that the game's tests rely on.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchChromium, openTab } from './lib/browser.mjs';
import { keep, openPage, shot, waitRunning, workDir } from './lib/page.mjs';
import { colourShare } from './lib/png.mjs';
import { serveFolder } from './lib/server.mjs';
import { Fingers, frames } from './lib/touch.mjs';

const fixture = join(dirname(fileURLToPath(import.meta.url)), 'fixture');
const square = [0xe8, 0xa0, 0x20];
const mark = [0x40, 0xc0, 0x60];
let server, browser, dir;

before(async () => {
  dir = workDir('harness');
  server = await serveFolder(fixture, { gzip: true });
  browser = await launchChromium();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

test('the server answers with the types a page needs and nothing outside its folder', async () => {
  const get = (p, headers = {}) => fetch(server.url + p, { headers });
  const page = await get('index.html');
  assert.equal(page.status, 200);
  assert.match(page.headers.get('content-type'), /^text\/html/);
  assert.match(await page.text(), /window\.akkuwerk/);
  const escape = await fetch(`${server.url}..%2f..%2fpackage.json`);
  assert.equal(escape.status, 404);
  assert.equal((await get('missing.wasm')).status, 404);
});

test('Chromium offers WebGL without a GPU', async () => {
  const page = await openTab(browser);
  await openPage(page, server.url);
  const gl = await page.evaluate(() => {
    const c = document.createElement('canvas').getContext('webgl2') || document.createElement('canvas').getContext('webgl');
    if (!c) return null;
    const info = c.getExtension('WEBGL_debug_renderer_info');
    return info ? c.getParameter(info.UNMASKED_RENDERER_WEBGL) : 'unnamed';
  });
  assert.ok(gl, 'no WebGL context');
  assert.match(gl, /SwiftShader/i);
  await page.close();
});

// A phone-sized window letterboxes the canvas differently from a wide one;
// the fingers land on the same canvas points in both.
const screens = [
  { name: 'full HD', width: 1920, height: 1080, scale: 1 },
  { name: 'tablet, twice the pixels', width: 1280, height: 800, scale: 2 },
  { name: 'tall window', width: 900, height: 1200, scale: 1 },
];
describe('fingers through Input.dispatchTouchEvent', () => {
  for (const screen of screens) {
    test(`a tap lands once, where it was aimed (${screen.name})`, async () => {
      const page = await openTab(browser, screen);
      await openPage(page, server.url);
      await waitRunning(page);
      const fingers = await Fingers.on(page);
      await fingers.tap(300, 200);
      await frames(page, 2);
      const s = await page.evaluate(() => window.fixture);
      assert.equal(s.taps.length, 1);
      assert.ok(Math.abs(s.taps[0].x - 300) < 1.5 && Math.abs(s.taps[0].y - 200) < 1.5, JSON.stringify(s.taps[0]));
      assert.equal(s.touchstarts, 1);
      assert.equal(s.touchends, 1);
      const img = await shot(page);
      keep(dir, `tap-${screen.width}x${screen.height}.png`, img);
      assert.ok(colourShare(img, mark, [292, 192, 308, 208]) > 90, 'the mark is not drawn at the tap');
      assert.equal(colourShare(img, mark, [1600, 800, 1700, 900]), 0);
      await page.close();
    });
  }

  test('two fingers spread zoom the square, one finger moves it', async () => {
    const page = await openTab(browser, { width: 1280, height: 800, scale: 2 });
    await openPage(page, server.url);
    await waitRunning(page);
    const fingers = await Fingers.on(page);
    const before = await shot(page);
    // The band between 110 and 190 points right of the middle: outside the
    // square of 200, inside the one zoomed to 400.
    const band = [1070, 500, 1150, 580];
    assert.equal(colourShare(before, square, band), 0);
    assert.ok(colourShare(before, square, [900, 480, 1020, 600]) > 95);

    await fingers.pinch(960, 540, 200, 400, 20);
    await frames(page, 2);
    const scale = await page.evaluate(() => window.fixture.scale);
    assert.ok(Math.abs(scale - 2) < 0.02, `scale ${scale}`);
    const zoomed = await shot(page);
    keep(dir, 'pinched.png', zoomed);
    assert.ok(colourShare(zoomed, square, band) > 95, 'the square did not grow');

    await fingers.drag(1000, 540, 700, 340, 10);
    await frames(page, 2);
    const s = await page.evaluate(() => window.fixture);
    assert.equal(s.taps.length, 0, 'a pinch or a pan counted as a tap');
    assert.ok(Math.abs(s.panX + 300) < 1.5 && Math.abs(s.panY + 200) < 1.5, `pan ${s.panX} ${s.panY}`);
    const moved = await shot(page);
    keep(dir, 'panned.png', moved);
    // The square, 400 wide, now centred on (660, 340).
    assert.ok(colourShare(moved, square, [500, 180, 820, 500]) > 95, 'the square did not move');
    assert.equal(colourShare(moved, square, band), 0);
    await page.close();
  });
});
