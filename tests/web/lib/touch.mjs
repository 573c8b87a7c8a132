// Fingers on the page through the DevTools protocol (Input.dispatchTouchEvent):
// the browser turns them into the touch events a tablet's screen would give.
// Points are on the game's 1920 x 1080 canvas with the origin at the bottom
// left and y growing upwards, as in the window's scripts; the page's own
// canvasRect() says where that canvas lies in the page.

// Waits until the page has drawn n more animation frames.
export function frames(page, n = 1) {
  return page.evaluate(
    (count) =>
      new Promise((resolve) => {
        let left = count;
        const step = () => (--left <= 0 ? resolve() : requestAnimationFrame(step));
        requestAnimationFrame(step);
      }),
    n,
  );
}

export async function canvasRect(page) {
  return page.evaluate(() => window.akkuwerk.canvasRect());
}

// Page coordinates (CSS pixels) of a canvas point.
export function toPage(rect, x, y) {
  return { x: rect.x + (x * rect.width) / 1920, y: rect.y + ((1080 - y) * rect.height) / 1080 };
}

export class Fingers {
  constructor(page, client, rect) {
    this.page = page;
    this.client = client;
    this.rect = rect;
  }

  static async on(page) {
    const client = await page.createCDPSession();
    return new Fingers(page, client, await canvasRect(page));
  }

  point(id, x, y) {
    const p = toPage(this.rect, x, y);
    return { x: p.x, y: p.y, id, radiusX: 8, radiusY: 8, force: 1 };
  }

  send(type, points) {
    return this.client.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  }

  // One finger down and up again at the same place, two frames apart.
  async tap(x, y) {
    await this.send('touchStart', [this.point(0, x, y)]);
    await frames(this.page, 2);
    await this.send('touchEnd', []);
    await frames(this.page, 1);
  }

  // One finger goes down at (x1, y1), moves to (x2, y2) over `steps` frames and lifts.
  async drag(x1, y1, x2, y2, steps = 10) {
    await this.send('touchStart', [this.point(0, x1, y1)]);
    await frames(this.page, 1);
    for (let i = 1; i <= steps; ++i) {
      const t = i / steps;
      await this.send('touchMove', [this.point(0, x1 + (x2 - x1) * t, y1 + (y2 - y1) * t)]);
      await frames(this.page, 1);
    }
    await this.send('touchEnd', []);
    await frames(this.page, 1);
  }

  // Two fingers centred on (x, y), side by side, move from `from` to `to`
  // canvas pixels apart over `steps` frames and lift together; spreading zooms in.
  async pinch(x, y, from, to, steps = 20) {
    const pair = (d) => [this.point(0, x - d / 2, y), this.point(1, x + d / 2, y)];
    await this.send('touchStart', [this.point(0, x - from / 2, y)]);
    await this.send('touchStart', pair(from));
    await frames(this.page, 1);
    for (let i = 1; i <= steps; ++i) {
      await this.send('touchMove', pair(from + ((to - from) * i) / steps));
      await frames(this.page, 1);
    }
    await this.send('touchEnd', []);
    await frames(this.page, 1);
  }
}
