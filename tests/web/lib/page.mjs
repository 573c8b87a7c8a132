// What the tests do with a page: open it, wait for its state, take pictures of
// its canvas and wait for a picture that shows what they expect.
import { mkdirSync, mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { decodePng } from './png.mjs';
import { canvasRect, frames } from './touch.mjs';

// The folder for pictures and files a test leaves for a look afterwards:
// AKK_WEB_WORK (CTest gives each test its own) or a new temporary one.
export function workDir(name) {
  const base = process.env.AKK_WEB_WORK || mkdtempSync(join(tmpdir(), 'akk-web-'));
  const dir = join(base, name);
  mkdirSync(dir, { recursive: true });
  return dir;
}

// Opens the page and waits until it has left "loading" (running or an error).
// A page that threw or logged an error is noted in page.problems.
export async function openPage(page, url, { timeout = 60000 } = {}) {
  page.problems = [];
  page.on('pageerror', (e) => page.problems.push(`page error: ${e.message}`));
  // A missing file is named by its address (the browser's own icon request aside).
  page.on('console', (m) => {
    if (m.type() === 'error' && !/^Failed to load resource/.test(m.text())) page.problems.push(`console: ${m.text()}`);
  });
  page.on('response', (r) => {
    if (r.status() >= 400 && !r.url().endsWith('/favicon.ico')) page.problems.push(`${r.status()}: ${r.url()}`);
  });
  await page.goto(url, { waitUntil: 'load', timeout });
  await page.waitForFunction(() => window.akkuwerk && window.akkuwerk.status !== 'loading', { timeout, polling: 50 });
  return page.evaluate(() => ({ status: window.akkuwerk.status, error: window.akkuwerk.error }));
}

// Waits until the page runs and has presented its first frame.
export async function waitRunning(page, { timeout = 60000 } = {}) {
  await page.waitForFunction(
    () => window.akkuwerk && (window.akkuwerk.status === 'error' || window.akkuwerk.firstFrameMs != null),
    { timeout, polling: 50 },
  );
  const state = await page.evaluate(() => ({ status: window.akkuwerk.status, error: window.akkuwerk.error }));
  if (state.status !== 'running') throw new Error(`the page did not start: ${JSON.stringify(state)}`);
}

// A picture of the canvas (the 1920 x 1080 layout inside its letterbox), decoded;
// .png holds the file's bytes.
export async function shot(page) {
  const rect = await canvasRect(page);
  const png = await page.screenshot({ clip: rect, type: 'png', captureBeyondViewport: false });
  const img = decodePng(Buffer.from(png));
  img.png = Buffer.from(png);
  return img;
}

export function keep(dir, name, img) {
  writeFileSync(join(dir, name), img.png);
}

// A page given a trail folder keeps every picture a step waited for there,
// numbered in order, so a failed run shows how far it came.
export function setTrail(page, dir) {
  page.trail = { dir, n: 0 };
}
export function keepTrail(page, name, img) {
  const file = `${String(++page.trail.n).padStart(2, '0')}-${name}.png`;
  keep(page.trail.dir, file, img);
  return ` (picture: ${join(page.trail.dir, file)})`;
}

// Takes pictures, a frame or more apart, until test(picture) holds; returns
// that picture. On time-out it fails with what describe(picture) says of the
// last one.
export async function waitForPicture(page, test, { timeout = 20000, describe = () => '', what = 'the picture' } = {}) {
  const end = Date.now() + timeout;
  let img;
  for (;;) {
    img = await shot(page);
    if (test(img)) return img;
    if (Date.now() > end) {
      const kept = page.trail ? keepTrail(page, 'never-came', img) : '';
      throw new Error(`${what} never came: ${describe(img)}${kept}`);
    }
    await frames(page, 2);
  }
}

// Waits until two pictures in a row, `gap` frames apart, are the same in the
// rectangle: the animations there are over.
export async function waitForRest(page, differ, { rect, gap = 6, timeout = 20000 } = {}) {
  const end = Date.now() + timeout;
  let last = await shot(page);
  for (;;) {
    await frames(page, gap);
    const img = await shot(page);
    const d = differ(last, img, rect);
    if (d === 0) return img;
    if (Date.now() > end) throw new Error(`the picture never came to rest (${d.toFixed(2)}% still changing)`);
    last = img;
  }
}
