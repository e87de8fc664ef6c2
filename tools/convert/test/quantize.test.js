// The tall pages' palette: a picture of no more than 256 colours keeps them exactly; one of more
// gets at most 256, each pixel its nearest, the rare but distant colours of a word's edge among
// them; the same output every run.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { quantize } from '../lib/quantize.js';

const distance = (a, b) => {
  const dr = (a >> 16) - (b >> 16), dg = ((a >> 8) & 0xff) - ((b >> 8) & 0xff), db = (a & 0xff) - (b & 0xff);
  return dr * dr + dg * dg + db * db;
};
const picture = (width, height, colour) => Uint32Array.from({ length: width * height }, (_, p) => colour(p % width, Math.floor(p / width)));
const firstShown = (colours) => [...new Set(colours)];

test('a picture of no more than 256 colours keeps each exactly, in the order the pixels first show them', () => {
  const cases = [
    ['one colour', picture(3, 2, () => 0x0f1a2c)],
    ['two colours in turn', picture(4, 3, (x, y) => ((x + y) % 2 ? 0xff0000 : 0x0000ff))],
    ['256 greys, shuffled', picture(16, 16, (x, y) => ((y * 16 + x) * 37 % 256) * 0x010101)],
    ['256 colours over 600 pixels, repeating', picture(20, 30, (x, y) => ((y * 20 + x) % 256) * 0x010203)],
  ];
  for (const [what, colours] of cases) {
    const { palette, indices } = quantize(colours);
    assert.deepEqual([...palette], firstShown(colours), what);
    assert.equal(indices.length, colours.length, what);
    for (let p = 0; p < colours.length; p++) assert.equal(palette[indices[p]], colours[p], `${what}: pixel ${p}`);
  }
});

// A smooth gradient of 4096 colours; the page's case: a dark gradient most pixels are of, and a
// few pixels of words in a light colour with their smoothed edges.
const gradient = picture(64, 64, (x, y) => (x * 4 << 16) | (y * 4 << 8) | (x + y) * 2);
const words = new Set([0xf2e6c9, 0xa9c0cc, 0x8c8a80, 0x555c60]);
const page = picture(200, 400, (x, y) => (y % 40 === 7 && x % 9 < 4 ? [...words][x % 9]
  : ((15 + (y >> 5)) << 16) | ((26 + (y >> 3) % 30) << 8) | (44 + (x >> 2) % 40)));

test('a picture of more colours: at most 256, every pixel its nearest, each entry used, close to it', () => {
  const cases = [
    // [what, colours, the most squared distance a pixel may be from its entry: 10 or 2 levels a channel]
    ['a gradient of 4096 colours, 16 an entry', gradient, 3 * 10 * 10],
    ['a page: a gradient of 2000 colours, and words of four colours on a few pixels', page, 3 * 2 * 2],
  ];
  for (const [what, colours, most] of cases) {
    assert.ok(new Set(colours).size > 256, what);
    const { palette, indices } = quantize(colours);
    assert.equal(palette.length, 256, what);
    assert.equal(new Set(palette).size, 256, `${what}: no entry twice`);
    assert.deepEqual([...palette], firstShown([...indices].map((i) => palette[i])), `${what}: entries in the order first used`);
    for (let p = 0; p < colours.length; p++) {
      const chosen = distance(colours[p], palette[indices[p]]);
      assert.ok(chosen <= most, `${what}: pixel ${p} is ${chosen} away`);
      for (const entry of palette) assert.ok(distance(colours[p], entry) >= chosen, `${what}: pixel ${p} has a nearer entry`);
    }
  }
  // The words' colours, on 0.4 % of the pixels, keep their own entries.
  const { palette } = quantize(page);
  for (const colour of words) assert.ok(palette.includes(colour), `#${colour.toString(16)} has its entry`);
});

test('the same colours give the same palette and indices every time, and fewer entries where asked', () => {
  const once = quantize(page), again = quantize(Uint32Array.from(page));
  assert.deepEqual([...again.palette], [...once.palette]);
  assert.deepEqual(again.indices, once.indices);
  const sixteen = quantize(gradient, 16);
  assert.equal(sixteen.palette.length, 16);
  assert.ok(Math.max(...sixteen.indices) === 15);
});
