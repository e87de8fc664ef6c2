import { test } from 'node:test';
import assert from 'node:assert/strict';
import { encodeBmp24, isPlayerBmp, paletteBmp } from '../lib/bmp.js';

const rgba = (width, height, pixel) => {
  const out = new Uint8ClampedArray(width * height * 4);
  for (let y = 0; y < height; y++) for (let x = 0; x < width; x++) out.set(pixel(x, y), (y * width + x) * 4);
  return out;
};

test('a BMP of the player\'s kind: classic header, 24 bits, bottom-up, rows padded', () => {
  // 3x2: top row red, green, grey; bottom row blue.
  const bmp = encodeBmp24(rgba(3, 2, (x, y) => y === 1 ? [0, 0, 255, 255] : [[255, 0, 0, 255], [0, 255, 0, 255], [128, 128, 128, 255]][x]), 3, 2);
  const view = new DataView(bmp.buffer);
  assert.equal(String.fromCharCode(bmp[0], bmp[1]), 'BM');
  assert.equal(view.getUint32(2, true), bmp.length);
  assert.equal(bmp.length, 54 + 2 * 12);  // 9 bytes a row, padded to 12
  assert.deepEqual([view.getUint32(14, true), view.getInt32(18, true), view.getInt32(22, true), view.getUint16(28, true), view.getUint32(30, true)],
    [40, 3, 2, 24, 0]);
  assert.deepEqual([...bmp.subarray(54, 57)], [255, 0, 0], 'the first row stored is the bottom one, in BGR');
  assert.deepEqual([...bmp.subarray(66, 75)], [0, 0, 255, 0, 255, 0, 128, 128, 128]);
  assert.equal(isPlayerBmp(bmp, 3, 2), true);
  assert.equal(isPlayerBmp(bmp, 2, 3), false);
});

test('a BMP that is not the player\'s kind is not taken as it is', () => {
  const bmp = encodeBmp24(rgba(4, 4, () => [1, 2, 3, 255]), 4, 4);
  const thirtyTwo = bmp.slice(); thirtyTwo[28] = 32;
  const compressed = bmp.slice(); compressed[30] = 1;
  const v5 = bmp.slice(); v5[14] = 124;
  for (const b of [thirtyTwo, compressed, v5, bmp.subarray(0, 40)]) assert.equal(isPlayerBmp(b, 4, 4), false);
});

// The colour (0xRRGGBB) of pixel x, y (top row 0) of a bottom-up BMP of 24 or 8 bits.
function colourAt(bmp, x, y) {
  const view = new DataView(bmp.buffer, bmp.byteOffset, bmp.byteLength);
  const width = view.getInt32(18, true), height = view.getInt32(22, true), bits = view.getUint16(28, true);
  const row = view.getUint32(10, true) + (height - 1 - y) * ((width * bits / 8 + 3) & ~3);
  const o = bits === 8 ? 54 + 4 * bmp[row + x] : row + 3 * x;
  return (bmp[o + 2] << 16) | (bmp[o + 1] << 8) | bmp[o];
}

test('a tall page of no more than 256 colours is written in 8 bits a pixel, every pixel its own colour', () => {
  const cases = [
    ['a grey ramp of 256 levels, 5 wide (rows padded)', 5, 300, (x, y) => [y % 256, y % 256, y % 256, 255]],
    ['two colours', 4, 3, (x, y) => ((x + y) % 2 ? [255, 0, 0, 255] : [0, 0, 255, 255])],
  ];
  for (const [what, width, height, pixel] of cases) {
    const bmp24 = encodeBmp24(rgba(width, height, pixel), width, height);
    const bmp8 = paletteBmp(bmp24);
    const view = new DataView(bmp8.buffer);
    assert.deepEqual([view.getUint32(14, true), view.getInt32(18, true), view.getInt32(22, true), view.getUint16(28, true), view.getUint32(30, true)],
      [40, width, height, 8, 0], what);
    assert.equal(view.getUint32(2, true), bmp8.length, what);
    assert.ok(bmp8.length < bmp24.length, what);
    for (let y = 0; y < height; y++) for (let x = 0; x < width; x++) assert.equal(colourAt(bmp8, x, y), colourAt(bmp24, x, y), `${what}: ${x},${y}`);
  }
});

test('a page of more than 256 colours stays in 24 bits', () => {
  const bmp24 = encodeBmp24(rgba(257, 1, (x) => [x % 256, x >> 8, 0, 255]), 257, 1);
  assert.equal(paletteBmp(bmp24), bmp24);
});
