// What a frame of the page drew, as the game's layout list (the desktop
// script's "boxes"): one entry per image, text and button with its box on the
// canvas (y up), its opacity down the tree, its object path and its text.
export function parseBoxes(text) {
  return text
    .split('\n')
    .filter((l) => l.trim())
    .map((line) => {
      const f = line.split('\t');
      const n = (i) => Number(f[i]);
      return {
        kind: f[0],
        id: f[1],
        ancestors: f[2] === '-' ? [] : f[2].split(','),
        box: [n(3), n(4), n(5), n(6)],
        rect: [n(7), n(8), n(9), n(10)],
        alpha: n(11),
        picture: f[12],
        path: f[13],
        text: (f[14] || '').replace(/\\n/g, '\n'),
      };
    });
}

// The layout list of the page's next frame.
export async function boxes(page) {
  const text = await page.evaluate(() => window.akkuwerk.boxes());
  if (typeof text !== 'string') throw new Error('the page gave no layout list');
  return parseBoxes(text);
}

// The texts the player can read in the next frame: drawn and not faded out.
// (What covers them is the pictures' business.)
export async function shownTexts(page) {
  return (await boxes(page)).filter((b) => b.kind === 'text' && b.alpha > 0.5 && b.text).map((b) => b.text);
}

// The middle of the button that holds a text, as a canvas point, or null.
export async function buttonWith(page, text) {
  const list = await boxes(page);
  const label = list.find((b) => b.kind === 'text' && b.text === text && b.alpha > 0.5);
  if (!label) return null;
  const ids = new Set(label.ancestors);
  const button = list.find((b) => b.kind === 'button' && (ids.has(b.id) || b.id === label.id));
  const [x0, y0, x1, y1] = (button || label).rect;
  return [(x0 + x1) / 2, (y0 + y1) / 2];
}
