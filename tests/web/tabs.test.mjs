// One tab at a time on the save where the browser has no Web Locks (older
// browsers): the tabs ask each other over a BroadcastChannel. A tab opened
// after a running one is refused, and of two tabs opened at the same moment
// exactly one plays.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { launchChromium, openTab } from './lib/browser.mjs';
import { openPage, waitRunning } from './lib/page.mjs';
import { serveFolder } from './lib/server.mjs';
import { siteDir } from './lib/game.mjs';

let server, browser;

before(async () => {
  server = await serveFolder(siteDir());
  browser = await launchChromium();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

// A tab of a browser without navigator.locks.
async function tabWithoutLocks() {
  const page = await openTab(browser);
  await page.evaluateOnNewDocument(() => {
    Object.defineProperty(Navigator.prototype, 'locks', { get: () => undefined, configurable: true });
  });
  return page;
}

const refused = { status: 'error', error: 'Akkuwerk läuft bereits' };

test('without Web Locks a tab opened beside a running one is refused', async () => {
  const first = await tabWithoutLocks();
  assert.equal((await openPage(first, server.url)).status, 'running');
  assert.equal(await first.evaluate(() => navigator.locks), undefined);
  await waitRunning(first);
  const second = await tabWithoutLocks();
  assert.deepEqual(await openPage(second, server.url), refused);
  await second.close();
  await first.close();
});

test('without Web Locks, of tabs opened at nearly the same moment exactly one plays', async () => {
  // The second tab a little after the first (within the first one's asking), then both at once.
  for (const [round, delay] of [0, 0, 100, 200].entries()) {
    const tabs = [await tabWithoutLocks(), await tabWithoutLocks()];
    await Promise.all(tabs.map((t, i) => new Promise((r) => setTimeout(r, i * delay)).then(() => t.goto(server.url))));
    // A tab behind another draws no frame, so each comes to the front to say how it went.
    const states = [];
    for (const t of tabs) {
      await t.bringToFront();
      await t.waitForFunction(() => window.akkuwerk && window.akkuwerk.status !== 'loading', { polling: 50 });
      states.push(await t.evaluate(() => ({ status: window.akkuwerk.status, error: window.akkuwerk.error })));
    }
    const running = states.filter((s) => s.status === 'running').length;
    assert.equal(running, 1, `round ${round} (${delay} ms apart): ${JSON.stringify(states)}`);
    assert.deepEqual(states.find((s) => s.status !== 'running'), refused);
    await Promise.all(tabs.map((t) => t.close()));
  }
});
