// A smoke run in Firefox ESR headless, which has no WebGL here: the page
// starts with the software renderer, draws the menu, a tap on "Spielen" opens
// the factory and the game saves into the browser.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { launchFirefox } from './lib/browser.mjs';
import { keep, openPage, shot, waitForPicture, waitRunning, workDir } from './lib/page.mjs';
import { differShare, isBusy } from './lib/png.mjs';
import { serveFolder } from './lib/server.mjs';
import { at, readPageFile, settle, siteDir } from './lib/game.mjs';
import { canvasRect, toPage } from './lib/touch.mjs';

let server, browser, dir;
before(async () => {
  dir = workDir('firefox');
  server = await serveFolder(siteDir());
  browser = await launchFirefox();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

test('Firefox ESR plays the page with the software renderer', async () => {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 720 });
  const state = await openPage(page, server.url);
  assert.equal(state.status, 'running', JSON.stringify(state));
  await waitRunning(page);
  const gl = await page.evaluate(() => !!document.createElement('canvas').getContext('webgl'));
  assert.equal(gl, false, 'this Firefox has WebGL after all: the smoke run would not try the software renderer');
  assert.equal(await page.evaluate(() => window.akkuwerk.renderer), 'software');

  const menu = await settle(page);
  keep(dir, 'menu.png', menu);
  assert.ok(isBusy(menu), 'the menu is blank');
  // Firefox's WebDriver BiDi touches (puppeteer's touchscreen), not the DevTools protocol.
  const p = toPage(await canvasRect(page), ...at.play);
  await page.touchscreen.tap(p.x, p.y);
  const factory = await waitForPicture(page, (img) => differShare(menu, img) >= 40, { what: 'the factory after "Spielen"' });
  keep(dir, 'factory.png', factory);
  await page.waitForFunction(() => window.akkuwerk.readFile('player.acc') !== null, { polling: 100, timeout: 15000 });
  const save = await readPageFile(page);
  assert.ok(save && save.length > 100, 'no save in the browser');
  assert.ok(isBusy(await shot(page)));
  assert.deepEqual(page.problems, []);
});
