import { test } from 'node:test';
import assert from 'node:assert/strict';
import { decodeBmp, encodeBmp24, isPlayerBmp, paletteBmp } from '../lib/bmp.js';
import { quantize } from '../lib/quantize.js';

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

test('a tall page of more than 256 colours is written in 8 bits a pixel, each pixel its palette entry\'s colour', () => {
  // 257 by 3 of 771 colours, rows padded: decoded by the BMP reader, each pixel is the colour
  // quantize gives it, near its own.
  const width = 257, height = 3;
  const pixels = rgba(width, height, (x, y) => [x % 256, (x >> 8) * 200 + y * 20, 255 - (x % 256), 255]);
  const bmp8 = paletteBmp(encodeBmp24(pixels, width, height));
  const view = new DataView(bmp8.buffer);
  assert.deepEqual([view.getUint16(28, true), view.getUint32(46, true), view.getUint32(10, true)], [8, 256, 54 + 4 * 256]);
  assert.equal(view.getUint32(2, true), bmp8.length);
  const stored = Uint32Array.from({ length: width * height }, (_, p) => {
    const i = ((height - 1 - Math.floor(p / width)) * width + p % width) * 4;  // the stored rows: bottom first
    return (pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2];
  });
  const { palette, indices } = quantize(stored);
  const decoded = decodeBmp(bmp8);
  assert.deepEqual([decoded.width, decoded.height], [width, height]);
  for (let p = 0; p < width * height; p++) {
    const x = p % width, y = height - 1 - Math.floor(p / width), o = (y * width + x) * 4;
    const colour = palette[indices[p]];
    assert.deepEqual([...decoded.rgba.subarray(o, o + 4)], [colour >> 16, (colour >> 8) & 0xff, colour & 0xff, 255], `${x},${y}`);
    for (let c = 0; c < 3; c++) assert.ok(Math.abs(decoded.rgba[o + c] - pixels[o + c]) <= 8, `${x},${y} is near its own colour`);
  }
  assert.deepEqual(paletteBmp(encodeBmp24(pixels, width, height)), bmp8, 'the same bytes again');
});
