// Moving a game between devices through the options panel, with fingers on
// its buttons: the save downloaded and loaded again is the same file byte for
// byte, a save the desktop wrote loads in the page byte for byte and comes
// out with the same game,
// and a damaged file changes nothing and is told in German.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { buttonWith, shownTexts } from './lib/boxes.mjs';
import { keep } from './lib/page.mjs';
import { differShare } from './lib/png.mjs';
import { serveFolder } from './lib/server.mjs';
import {
  FIRST_PLACE, desktopTool, dumpSave, exportSave, importFile, intoTheHall, openOptions, readPageFile, settle, siteDir,
  startGame, tapAndSee, withGame,
} from './lib/game.mjs';

let server;
before(async () => {
  server = await serveFolder(siteDir());
});
after(async () => {
  await server?.close();
});

const folder = (dir, name) => {
  const d = join(dir, name);
  mkdirSync(d, { recursive: true });
  return d;
};

// The hall of a new game, with its first save in the page.
async function newGame(page, fingers) {
  const hall = await intoTheHall(page, fingers);
  await page.waitForFunction(() => window.akkuwerk.readFile('player.acc') !== null, { polling: 100, timeout: 15000 });
  return hall;
}

test('a save downloaded and loaded again is the same file, byte for byte', () =>
  withGame(server, 'transfer-roundtrip', async ({ page, fingers, dir }) => {
    await newGame(page, fingers);
    await openOptions(page, fingers);
    const saved = await readPageFile(page);
    const first = await exportSave(page, fingers, folder(dir, 'first'));
    assert.equal(first.name, 'player.acc');
    assert.ok(first.bytes.equals(saved), 'the download is not the save');

    const result = await importFile(page, fingers, join(dir, 'first', 'player.acc'));
    assert.deepEqual(result, { ok: true, message: null });
    assert.ok((await readPageFile(page)).equals(first.bytes), 'the loaded file is not the save now');
    assert.ok((await readPageFile(page, 'player.acc.before-import')).equals(saved), 'the save before is not kept');

    // The factory opened anew on the file; its download is that file again.
    await settle(page);
    const panel = (await buttonWith(page, 'Spielstand herunterladen')) ? null : await openOptions(page, fingers);
    if (panel) keep(dir, 'options-again.png', panel);
    const second = await exportSave(page, fingers, folder(dir, 'second'));
    assert.ok(second.bytes.equals(first.bytes), 'the save changed on its way out and in');
    assert.deepEqual(page.problems, []);
  }));

test('a save the desktop wrote loads in the page and comes out with the same game', () =>
  withGame(server, 'transfer-desktop', async ({ page, fingers, dir }) => {
    const empty = await newGame(page, fingers);
    // The late game: 16 machines and nothing running, as the desktop's benchmark starts it.
    execFileSync(desktopTool('AKK_LATE_SAVE', 'bench/akkuwerk-late-save'), ['idle', folder(dir, 'desktop')]);
    const file = join(dir, 'desktop', 'player.acc');
    const desktop = readFileSync(file);
    await openOptions(page, fingers);
    assert.deepEqual(await importFile(page, fingers, file), { ok: true, message: null });
    assert.ok((await readPageFile(page)).equals(desktop));
    const hall = await settle(page);
    keep(dir, 'late-hall.png', hall);
    assert.ok(differShare(empty, hall, FIRST_PLACE) >= 30, 'the hall shows no machine of the loaded game');

    // Downloaded again it is the page's save of the moment: the desktop's game
    // with the options panel open, which the record notes.
    await openOptions(page, fingers);
    const now = await readPageFile(page);
    const out = await exportSave(page, fingers, folder(dir, 'out'));
    assert.ok(out.bytes.equals(now), 'the download is not the save');
    const lines = (bytes) => dumpSave(bytes).split('\n').filter((l) => !l.startsWith('_OpenPanel = '));
    assert.deepEqual(lines(out.bytes), lines(desktop), 'the desktop game came out of the page changed');
    assert.deepEqual(page.problems, []);
  }));

// What a damaged file can look like; none of them may change the save.
const damaged = [
  ['cut off in the middle', (good) => good.subarray(0, good.length >> 1)],
  ['a wrong first byte', (good) => Buffer.concat([Buffer.from([0x7f]), good.subarray(1)])],
  ['no save at all', () => Buffer.from('Hallo, das ist eine Notiz und kein Spielstand.\n')],
  ['empty', () => Buffer.alloc(0)],
];

test('a damaged file changes nothing and is told in German', () =>
  withGame(server, 'transfer-damaged', async ({ page, fingers, dir, browser }) => {
    await newGame(page, fingers);
    await openOptions(page, fingers);
    const good = await readPageFile(page);
    for (const [what, make] of damaged) {
      const file = join(dir, `${what.replace(/\W+/g, '-')}.acc`);
      writeFileSync(file, make(good));
      if (!(await buttonWith(page, 'Spielstand laden'))) await openOptions(page, fingers);
      const result = await importFile(page, fingers, file);
      assert.equal(result.ok, false, `${what}: the file was taken`);
      assert.match(result.message, /Spielstand/, `${what}: no German message`);
      const shown = await settle(page);
      keep(dir, `${what.replace(/\W+/g, '-')}.png`, shown);
      assert.ok((await shownTexts(page)).includes(result.message), `${what}: the message is not on the screen`);
      assert.ok((await readPageFile(page)).equals(good), `${what}: the save changed`);
      assert.equal(await readPageFile(page, 'player.acc.before-import'), null, `${what}: a copy was put aside`);
      const ok = await buttonWith(page, 'OK');
      assert.ok(ok, `${what}: the message has no "OK"`);
      await tapAndSee(page, fingers, ok, { rect: [560, 300, 1360, 780], min: 10, what: `${what}: the message going` });
    }
    // And the store in the browser holds the save as it was: the game closed
    // and opened again starts from it.
    await page.close({ runBeforeUnload: true });
    const again = await startGame(browser, server.url);
    assert.ok((await readPageFile(again.page)).equals(good), 'the stored save changed');
  }));
