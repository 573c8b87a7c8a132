// Measures the page in headless Chromium (bench/web_bench.sh runs it):
//   node tests/web/bench.mjs SITE BUSY_SAVE IDLE_SAVE
// and prints one figure a line, "name: value unit (target)". Figures, not a
// test: nothing here fails on a missed target.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { launchChromium, openTab } from './lib/browser.mjs';
import { keep, openPage, shot, waitRunning, workDir } from './lib/page.mjs';
import { serveFolder } from './lib/server.mjs';
import { at, readPageFile, seedSave, settle, startGame, tapAndSee } from './lib/game.mjs';
import { frames } from './lib/touch.mjs';

const [site, busySave, idleSave] = process.argv.slice(2);
if (!site || !busySave || !idleSave) {
  console.error('usage: node bench.mjs SITE BUSY_SAVE IDLE_SAVE');
  process.exit(2);
}
const LOADS = Number(process.env.LOADS || 5);
const SECONDS = Number(process.env.MEASURE_SECONDS || 20);

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const line = (name, value, unit, target) => console.log(`${name}: ${value} ${unit}${target ? `  (target ${target})` : ''}`);

// The page's files as a server that compresses sends them (gzip at zlib's
// usual level), and what the smallest gzip (-9) makes of them.
async function transferred() {
  const server = await serveFolder(site, { gzip: true });
  const browser = await launchChromium();
  try {
    const page = await openTab(browser);
    await openPage(page, server.url);
    await waitRunning(page);
    const files = server.requests.filter((r) => /\.(wasm|js|data)$/.test(r.path));
    let sent = 0, raw = 0, best = 0;
    for (const r of files) {
      const body = readFileSync(join(site, r.path));
      sent += r.bytes;
      raw += body.length;
      best += gzipSync(body, { level: 9 }).length;
      line(`transfer_${r.path.replace(/^\//, '')}`, (r.bytes / 1e6).toFixed(3), `MB gzip (${(body.length / 1e6).toFixed(3)} MB as a file)`);
    }
    line('transfer_gzip_total', (sent / 1e6).toFixed(3), 'MB', '<= 3 MB');
    line('transfer_gzip9_total', (best / 1e6).toFixed(3), 'MB');
    line('transfer_uncompressed_total', (raw / 1e6).toFixed(3), 'MB');
  } finally {
    await browser.close();
    await server.close();
  }
}

// From navigation to the first presented frame of the menu, each time with a
// fresh profile (nothing cached), and once more on the same profile.
async function load() {
  const server = await serveFolder(site);
  const cold = [];
  let warm = null;
  try {
    for (let i = 0; i < LOADS; ++i) {
      const browser = await launchChromium();
      try {
        const page = await openTab(browser);
        await openPage(page, server.url);
        await waitRunning(page);
        cold.push(await page.evaluate(() => window.akkuwerk.firstFrameMs));
        if (i === 0) {
          await page.reload({ waitUntil: 'load' });
          await page.waitForFunction(() => window.akkuwerk.firstFrameMs != null, { polling: 20 });
          warm = await page.evaluate(() => window.akkuwerk.firstFrameMs);
        }
      } finally {
        await browser.close();
      }
    }
  } finally {
    await server.close();
  }
  line('load_to_first_menu_frame_median', median(cold).toFixed(0), 'ms', '<= 1500 ms');
  line('load_to_first_menu_frame_all', cold.map((x) => x.toFixed(0)).join(' '), 'ms');
  line('load_to_first_menu_frame_reload', warm.toFixed(0), 'ms');
}

// Plays a hall for SECONDS and reads the page's frame figures and, beside
// them, the browser's own main-thread task time (DevTools Performance metrics).
async function measure(page, client) {
  await page.evaluate(() => window.akkuwerk.resetStats());
  const m0 = await client.send('Performance.getMetrics');
  const t0 = Date.now();
  while (Date.now() - t0 < SECONDS * 1000) await frames(page, 30);
  const stats = await page.evaluate(() => window.akkuwerk.stats());
  const m1 = await client.send('Performance.getMetrics');
  const metric = (m, name) => m.metrics.find((x) => x.name === name)?.value ?? 0;
  stats.taskMsPerFrame = ((metric(m1, 'TaskDuration') - metric(m0, 'TaskDuration')) * 1000) / Math.max(1, stats.frames);
  return stats;
}

async function hall(kind, save) {
  const server = await serveFolder(site, { routes: { '/seed-blank.html': { body: '<!doctype html><title>-</title>' } } });
  const browser = await launchChromium();
  try {
    await seedSave(browser, server.url, save);
    const { page, fingers } = await startGame(browser, server.url);
    const got = await readPageFile(page);
    if (!got || !got.equals(readFileSync(save))) throw new Error('the page did not start from the late-game save');
    await settle(page);
    await tapAndSee(page, fingers, at.play, { min: 40 });
    // Measured from 10 s in, as the desktop's bench/gui_bench.sh does: the
    // hall's first walks are over by then.
    if (kind === 'busy') {
      // The running-contracts panel open, as the desktop's busy hall has it;
      // the notice of the first contract that finishes is put away.
      await frames(page, 90);
      await fingers.tap(432, 80);
      await frames(page, 200);
      await fingers.tap(...at.next);
      await frames(page, 310);
    } else {
      await frames(page, 600);
    }
    const client = await page.createCDPSession();
    await client.send('Performance.enable');
    const stats = await measure(page, client);
    keep(workDir('bench'), `${kind}-hall.png`, await shot(page));
    return stats;
  } finally {
    await browser.close();
    await server.close();
  }
}

await load();
await transferred();
const busy = await hall('busy', busySave);
line('busy_hall_frame_ms_median', busy.frameMsMedian.toFixed(2), 'ms', '<= 4 ms');
line('busy_hall_frame_ms_p99', busy.frameMsP99.toFixed(2), 'ms', '<= 12 ms');
line('busy_hall_main_thread_task_ms_per_frame_mean', busy.taskMsPerFrame.toFixed(2), 'ms');
line('busy_hall_frames', busy.frames, `(drawn ${busy.drawnFrames}, skipped ${busy.skippedFrames}, saves ${busy.saves}, syncs ${busy.syncs})`);
const idle = await hall('idle', idleSave);
line('idle_hall_frames_drawing_nothing', ((100 * idle.skippedFrames) / Math.max(1, idle.frames)).toFixed(1), '%', '>= 95 %');
line('idle_hall_frames', idle.frames, `(drawn ${idle.drawnFrames}, skipped ${idle.skippedFrames}, saves ${idle.saves}, syncs ${idle.syncs})`);
line('idle_hall_main_thread_task_ms_per_frame_mean', idle.taskMsPerFrame.toFixed(2), 'ms');
line('autosave_longest_frame_ms', Math.max(busy.longestSaveFrameMs, idle.longestSaveFrameMs).toFixed(2), 'ms', '<= 16 ms');
