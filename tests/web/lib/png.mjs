// Reads the PNG pictures the browser's screenshots and the window's "shot"
// command write (8 bits a channel, grey, RGB or RGBA, not interlaced) and
// compares them on the game's canvas: rectangles are in canvas points of the
// 1920 x 1080 layout with the origin at the bottom left, y up, and map onto a
// picture of the canvas at any size.
import { readFileSync } from 'node:fs';
import { inflateSync } from 'node:zlib';

export function decodePng(buf) {
  if (typeof buf === 'string') buf = readFileSync(buf);
  const sig = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a];
  if (buf.length < 8 || sig.some((b, i) => buf[i] !== b)) throw new Error('not a PNG picture');
  let pos = 8;
  let width = 0, height = 0, depth = 0, type = 0, interlace = 0;
  const idat = [];
  while (pos + 8 <= buf.length) {
    const len = buf.readUInt32BE(pos);
    const kind = buf.toString('latin1', pos + 4, pos + 8);
    const data = buf.subarray(pos + 8, pos + 8 + len);
    if (kind === 'IHDR') {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      depth = data[8];
      type = data[9];
      interlace = data[12];
    } else if (kind === 'IDAT') idat.push(data);
    else if (kind === 'IEND') break;
    pos += 12 + len;
  }
  const channels = { 0: 1, 2: 3, 4: 2, 6: 4 }[type];
  if (depth !== 8 || !channels || interlace !== 0) throw new Error(`PNG of depth ${depth}, type ${type} not read`);
  const raw = inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const px = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const out = px.subarray(y * stride, (y + 1) * stride);
    const prev = y > 0 ? px.subarray((y - 1) * stride, y * stride) : null;
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? out[i - channels] : 0;
      const b = prev ? prev[i] : 0;
      const c = prev && i >= channels ? prev[i - channels] : 0;
      let v = line[i];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      out[i] = v & 255;
    }
  }
  // Always RGB from here on.
  const rgb = Buffer.alloc(width * height * 3);
  for (let i = 0; i < width * height; ++i)
    for (let k = 0; k < 3; ++k) rgb[i * 3 + k] = px[i * channels + (channels < 3 ? 0 : k)];
  return { width, height, rgb };
}

// A canvas rectangle (x0, y0)-(x1, y1), y up, in pixels of a picture of the canvas.
function pixels(img, [x0, y0, x1, y1]) {
  const sx = img.width / 1920, sy = img.height / 1080;
  const clamp = (v, hi) => Math.max(0, Math.min(hi, Math.round(v)));
  return {
    px0: clamp(x0 * sx, img.width),
    px1: clamp(x1 * sx, img.width),
    py0: clamp((1080 - y1) * sy, img.height),
    py1: clamp((1080 - y0) * sy, img.height),
  };
}

export const WHOLE = [0, 0, 1920, 1080];

// Percentage of pixels in the rectangle whose colour differs between a and b
// by more than `step` in some channel. Pictures of different sizes are
// compared at the smaller one's pixels.
export function differShare(a, b, rect = WHOLE, step = 12) {
  const small = a.width * a.height <= b.width * b.height ? a : b;
  const { px0, px1, py0, py1 } = pixels(small, rect);
  let total = 0, changed = 0;
  for (let py = py0; py < py1; ++py)
    for (let px = px0; px < px1; ++px) {
      const ia = (Math.floor((py * a.height) / small.height) * a.width + Math.floor((px * a.width) / small.width)) * 3;
      const ib = (Math.floor((py * b.height) / small.height) * b.width + Math.floor((px * b.width) / small.width)) * 3;
      let d = 0;
      for (let k = 0; k < 3; ++k) d = Math.max(d, Math.abs(a.rgb[ia + k] - b.rgb[ib + k]));
      ++total;
      if (d > step) ++changed;
    }
  if (!total) throw new Error('the rectangle is empty');
  return (100 * changed) / total;
}

// The mean colour [r, g, b] of a rectangle.
export function meanColour(img, rect = WHOLE) {
  const { px0, px1, py0, py1 } = pixels(img, rect);
  const sum = [0, 0, 0];
  let n = 0;
  for (let py = py0; py < py1; ++py)
    for (let px = px0; px < px1; ++px, ++n)
      for (let k = 0; k < 3; ++k) sum[k] += img.rgb[(py * img.width + px) * 3 + k];
  return sum.map((s) => s / Math.max(1, n));
}

// Percentage of pixels in the rectangle within `near` of a colour in every channel.
export function colourShare(img, [r, g, b], rect = WHOLE, near = 24) {
  const { px0, px1, py0, py1 } = pixels(img, rect);
  let total = 0, hit = 0;
  for (let py = py0; py < py1; ++py)
    for (let px = px0; px < px1; ++px, ++total) {
      const i = (py * img.width + px) * 3;
      if (Math.abs(img.rgb[i] - r) <= near && Math.abs(img.rgb[i + 1] - g) <= near && Math.abs(img.rgb[i + 2] - b) <= near)
        ++hit;
    }
  return (100 * hit) / Math.max(1, total);
}

// A picture that is not blank: many coarse colours, none covering almost all of it.
export function isBusy(img, rect = WHOLE) {
  const { px0, px1, py0, py1 } = pixels(img, rect);
  const counts = new Map();
  let n = 0;
  for (let py = py0; py < py1; ++py)
    for (let px = px0; px < px1; ++px, ++n) {
      const i = (py * img.width + px) * 3;
      const key = ((img.rgb[i] >> 3) << 10) | ((img.rgb[i + 1] >> 3) << 5) | (img.rgb[i + 2] >> 3);
      counts.set(key, (counts.get(key) || 0) + 1);
    }
  const top = Math.max(0, ...counts.values());
  return counts.size >= 24 && top / Math.max(1, n) < 0.9;
}
