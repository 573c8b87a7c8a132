// Reads the PNG pictures the browser's screenshots and the window's "shot"
// command write (8 bits a channel, grey, RGB or RGBA, not interlaced) and
// compares them on the game's canvas: rectangles are in canvas points of the
// 1920 x 1080 layout with the origin at the bottom left, y up, and map onto a
// picture of the canvas at any size.
import { readFileSync } from 'node:fs';
import { deflateSync, inflateSync } from 'node:zlib';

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

// A PNG of an RGB picture (for the difference pictures kept beside a failed comparison).
export function encodePng({ width, height, rgb }) {
  const crcTable = Array.from({ length: 256 }, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
  });
  const crc = (buf) => {
    let c = 0xffffffff;
    for (const b of buf) c = crcTable[(c ^ b) & 255] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
  };
  const chunk = (kind, data) => {
    const head = Buffer.alloc(8);
    head.writeUInt32BE(data.length, 0);
    head.write(kind, 4, 'latin1');
    const tail = Buffer.alloc(4);
    tail.writeUInt32BE(crc(Buffer.concat([head.subarray(4), data])), 0);
    return Buffer.concat([head, data, tail]);
  };
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(width, 0);
  ihdr.writeUInt32BE(height, 4);
  ihdr[8] = 8;
  ihdr[9] = 2;
  const raw = Buffer.alloc((width * 3 + 1) * height);
  for (let y = 0; y < height; ++y) rgb.copy(raw, y * (width * 3 + 1) + 1, y * width * 3, (y + 1) * width * 3);
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', ihdr),
    chunk('IDAT', deflateSync(raw)),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}

// A picture of where two pictures of one size differ by more than `step`:
// the first picture faded, the differing pixels in red.
export function differencePicture(a, b, step = 12) {
  const rgb = Buffer.alloc(a.width * a.height * 3);
  for (let i = 0; i < a.width * a.height; ++i) {
    let d = 0;
    for (let k = 0; k < 3; ++k) d = Math.max(d, Math.abs(a.rgb[i * 3 + k] - b.rgb[i * 3 + k]));
    if (d > step) rgb.set([255, 0, 0], i * 3);
    else for (let k = 0; k < 3; ++k) rgb[i * 3 + k] = 128 + (a.rgb[i * 3 + k] >> 2);
  }
  return { width: a.width, height: a.height, rgb };
}

// Like differShare, but a pixel counts as different only when no pixel of the
// other picture within `radius` pixels around it has its colour (within
// `step`), both ways round: text and edges placed a pixel or two apart by
// another renderer match, a panel in another place or another text does not.
export function nearDifferShare(a, b, rect = WHOLE, step = 40, radius = 2) {
  if (a.width !== b.width || a.height !== b.height) throw new Error('the pictures differ in size');
  const { px0, px1, py0, py1 } = pixels(a, rect);
  const w = a.width, h = a.height;
  const unmatched = (p, q, x, y) => {
    const i = (y * w + x) * 3;
    for (let dy = -radius; dy <= radius; ++dy) {
      const yy = y + dy;
      if (yy < 0 || yy >= h) continue;
      for (let dx = -radius; dx <= radius; ++dx) {
        const xx = x + dx;
        if (xx < 0 || xx >= w) continue;
        const j = (yy * w + xx) * 3;
        if (Math.abs(p.rgb[i] - q.rgb[j]) <= step && Math.abs(p.rgb[i + 1] - q.rgb[j + 1]) <= step &&
            Math.abs(p.rgb[i + 2] - q.rgb[j + 2]) <= step)
          return false;
      }
    }
    return true;
  };
  let total = 0, changed = 0;
  for (let y = py0; y < py1; ++y)
    for (let x = px0; x < px1; ++x, ++total) if (unmatched(a, b, x, y) || unmatched(b, a, x, y)) ++changed;
  if (!total) throw new Error('the rectangle is empty');
  return (100 * changed) / total;
}
