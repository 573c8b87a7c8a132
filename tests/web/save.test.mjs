// The save kept in the browser: a game played up to its first machine comes
// back after a reload of the page and after the browser was closed and
// started again on the same profile; a second tab on the same save is
// refused while the first one plays, and plays once the first is gone.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { shownTexts } from './lib/boxes.mjs';
import { launchChromium, openTab } from './lib/browser.mjs';
import { keep, openPage, workDir } from './lib/page.mjs';
import { differShare } from './lib/png.mjs';
import { serveFolder } from './lib/server.mjs';
import {
  FIRST_PLACE, at, firstSteps, hasLine, readPageFile, settle, siteDir, startGame, tapAndSee, waitForSave,
} from './lib/game.mjs';
import { frames } from './lib/touch.mjs';

const MACHINE = '_UsableMachines[0] = (Maschine1 (0), Position(4, 3))';
let server, browser, dir, profile;
let played; // {save: bytes, placed: picture of the hall with the machine}

before(async () => {
  dir = workDir('save');
  server = await serveFolder(siteDir());
  browser = await launchChromium({ keep: true });
  profile = browser.profile;
});
after(async () => {
  await browser?.close();
  await server?.close();
});

// After a restart the menu comes first; "Spielen" leads into the saved hall.
async function backInTheHall(page, fingers, name) {
  await settle(page);
  const hall = await tapAndSee(page, fingers, at.play, { min: 40, what: 'the saved factory after "Spielen"' });
  keep(dir, `${name}.png`, hall);
  assert.ok(differShare(played.placed, hall, FIRST_PLACE) <= 3, 'the machine is not back in its place');
  assert.ok((await shownTexts(page)).includes('13000 VELK$'), 'the money shown is not what it was');
  const dump = await waitForSave(page, (d) => hasLine(d, MACHINE), { what: 'the machine in the save' });
  assert.ok(hasLine(dump, 'currentMoneyAmount = 13000'));
}

test('a game played up to its first machine is saved in the browser', async () => {
  const { page, fingers } = await startGame(browser, server.url);
  const pics = await firstSteps(page, fingers);
  keep(dir, 'placed.png', pics.placed);
  const dump = await waitForSave(page, (d) => hasLine(d, MACHINE), { what: 'the machine in the save' });
  assert.ok(hasLine(dump, 'currentMoneyAmount = 13000'));
  played = { save: await readPageFile(page), placed: pics.placed, page, fingers };
});

test('the save survives a reload of the page', async () => {
  const { page } = played;
  await page.reload({ waitUntil: 'load' });
  await page.waitForFunction(() => window.akkuwerk.status !== 'loading' && window.akkuwerk.firstFrameMs != null, { polling: 50 });
  assert.equal(await page.evaluate(() => window.akkuwerk.status), 'running');
  await backInTheHall(page, played.fingers, 'reloaded');
});

test('the save survives closing the browser and starting it again on the same profile', async () => {
  await browser.close();
  browser = await launchChromium({ profile });
  const { page, fingers } = await startGame(browser, server.url);
  await backInTheHall(page, fingers, 'restarted');
  played.page = page;
  played.fingers = fingers;
});

test('a second tab on the same save is refused while the first plays, and plays once it is closed', async () => {
  const first = played.page;
  const before = await readPageFile(first);
  const second = await openTab(browser);
  const state = await openPage(second, server.url);
  assert.deepEqual(state, { status: 'error', error: 'Akkuwerk läuft bereits' });
  // The message is on the page, for the player to read.
  const shown = await second.evaluate(() => document.body.innerText);
  assert.match(shown, /Akkuwerk läuft bereits/);
  // The first tab plays on with its save as it was (in front again: a tab
  // behind another draws no frames).
  await first.bringToFront();
  const f0 = await first.evaluate(() => window.akkuwerk.stats().frames);
  await frames(first, 30);
  assert.ok((await first.evaluate(() => window.akkuwerk.stats().frames)) > f0, 'the first tab stopped');
  assert.equal(await first.evaluate(() => window.akkuwerk.status), 'running');
  assert.ok(before.equals(await readPageFile(first)), 'the refused tab changed the save');

  // The browser lets go of a closed tab's lock a moment after the tab is gone.
  await first.close({ runBeforeUnload: true });
  await second.waitForFunction(async () => (await navigator.locks.query()).held.length === 0, { polling: 50, timeout: 10000 });
  await second.reload({ waitUntil: 'load' });
  await second.waitForFunction(() => window.akkuwerk.status !== 'loading' && (window.akkuwerk.status === 'error' || window.akkuwerk.firstFrameMs != null), { polling: 50 });
  assert.equal(await second.evaluate(() => window.akkuwerk.status), 'running', 'the save stayed locked after its tab closed');
  const dump = await waitForSave(second, (d) => hasLine(d, MACHINE), { what: 'the machine in the save' });
  assert.ok(hasLine(dump, 'currentMoneyAmount = 13000'));
});
