import { test } from 'node:test';
import assert from 'node:assert/strict';
import { encodeIco } from '../lib/ico.js';
import { ICON_SIZES } from '../../album/lib/parts.js';

const rgba = (width, height, pixel) => {
  const out = new Uint8ClampedArray(width * height * 4);
  for (let y = 0; y < height; y++) for (let x = 0; x < width; x++) out.set(pixel(x, y), (y * width + x) * 4);
  return out;
};

test('the icon holds six sizes, each a 32-bit DIB with its mask', () => {
  const images = ICON_SIZES.map((size) => ({ size, rgba: rgba(size, size, (x) => x < size / 2 ? [255, 0, 0, 255] : [0, 0, 0, 0]) }));
  const ico = encodeIco(images);
  const view = new DataView(ico.buffer);
  assert.deepEqual([view.getUint16(0, true), view.getUint16(2, true), view.getUint16(4, true)], [0, 1, 6]);
  let end = 6 + 16 * 6;
  ICON_SIZES.forEach((size, i) => {
    const at = 6 + 16 * i, bytes = view.getUint32(at + 8, true), offset = view.getUint32(at + 12, true);
    assert.equal(ico[at], size === 256 ? 0 : size);
    assert.equal(view.getUint16(at + 6, true), 32);
    assert.equal(offset, end, 'entries follow one another');
    const maskStride = Math.ceil(size / 32) * 4;
    assert.equal(bytes, 40 + size * size * 4 + maskStride * size);
    assert.deepEqual([view.getInt32(offset + 4, true), view.getInt32(offset + 8, true), view.getUint16(offset + 14, true)], [size, size * 2, 32]);
    // Left half opaque red (BGRA), right half transparent and masked.
    assert.deepEqual([...ico.subarray(offset + 40, offset + 44)], [0, 0, 255, 255]);
    const mask = offset + 40 + size * size * 4;
    assert.equal(ico[mask] & 0x80, 0, 'the opaque left edge is not masked');
    assert.notEqual(ico[mask + ((size - 1) >> 3)] & (0x80 >> ((size - 1) & 7)), 0, 'the transparent right edge is');
    end = offset + bytes;
  });
  assert.equal(end, ico.length);
});
