// The player's icon: one .ico holding the picture in each of the album rules' ICON_SIZES, each a
// 32-bit DIB with its AND mask; and a band's .ico, checked (kept as it is) or read (its largest
// image, to make a skin or a page of).
import { decodeBmp } from './bmp.js';

// images: [{ size, rgba }] with rgba the size x size pixels, top row first, alpha kept.
export function encodeIco(images) {
  const entries = images.map(({ size, rgba }) => dib(size, rgba));
  const header = 6 + 16 * images.length;
  const total = header + entries.reduce((sum, e) => sum + e.length, 0);
  const out = new Uint8Array(total);
  const view = new DataView(out.buffer);
  view.setUint16(2, 1, true);
  view.setUint16(4, images.length, true);
  let offset = header;
  images.forEach(({ size }, i) => {
    const at = 6 + 16 * i;
    out[at] = size >= 256 ? 0 : size;  // 0 stands for 256
    out[at + 1] = size >= 256 ? 0 : size;
    view.setUint16(at + 4, 1, true);
    view.setUint16(at + 6, 32, true);
    view.setUint32(at + 8, entries[i].length, true);
    view.setUint32(at + 12, offset, true);
    out.set(entries[i], offset);
    offset += entries[i].length;
  });
  return out;
}

function dib(size, rgba) {
  const maskStride = ((size + 31) >> 5) * 4;
  const out = new Uint8Array(40 + size * size * 4 + maskStride * size);
  const view = new DataView(out.buffer);
  view.setUint32(0, 40, true);
  view.setInt32(4, size, true);
  view.setInt32(8, size * 2, true);  // colour and mask, one above the other
  view.setUint16(12, 1, true);
  view.setUint16(14, 32, true);
  view.setUint32(20, size * size * 4 + maskStride * size, true);
  const maskAt = 40 + size * size * 4;
  for (let y = 0; y < size; y++) {
    const row = size - 1 - y;  // bottom-up
    for (let x = 0; x < size; x++) {
      const i = (y * size + x) * 4, o = 40 + (row * size + x) * 4;
      out[o] = rgba[i + 2]; out[o + 1] = rgba[i + 1]; out[o + 2] = rgba[i]; out[o + 3] = rgba[i + 3];
      if (rgba[i + 3] === 0) out[maskAt + row * maskStride + (x >> 3)] |= 0x80 >> (x & 7);
    }
  }
  return out;
}

const PNG_SIGNATURE = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a];

// The images an ICO's directory lists: [{ width, height, bits, at, size, png }], or null when
// the bytes are no ICO whose every image lies within the file, as a PNG or a DIB.
export function icoImages(bytes) {
  if (bytes.length < 6) return null;
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  const count = view.getUint16(4, true);
  if (view.getUint16(0, true) !== 0 || view.getUint16(2, true) !== 1 || count === 0 || bytes.length < 6 + 16 * count) return null;
  const images = [];
  for (let i = 0; i < count; i++) {
    const e = 6 + 16 * i;
    const size = view.getUint32(e + 8, true), at = view.getUint32(e + 12, true);
    if (size < 12 || at < 6 + 16 * count || at + size > bytes.length) return null;
    const png = PNG_SIGNATURE.every((b, k) => bytes[at + k] === b);
    if (!png && view.getUint32(at, true) < 12) return null;
    images.push({ width: bytes[e] || 256, height: bytes[e + 1] || 256, bits: view.getUint16(e + 6, true), at, size, png });
  }
  return images;
}

// The largest of an ICO's images (the most pixels, then the most bits): { png } (the bytes of
// a PNG inside, for the PNG decoder), or { width, height, rgba }. Throws when it holds none.
export function decodeIco(bytes) {
  const images = icoImages(bytes);
  if (!images) throw new Error('it is not an ICO icon whose images are all within the file');
  const largest = images.reduce((a, b) => (b.width * b.height > a.width * a.height
    || (b.width * b.height === a.width * a.height && b.bits > a.bits) ? b : a));
  const image = bytes.subarray(largest.at, largest.at + largest.size);
  return largest.png ? { png: image } : decodeBmp(image, { dibInIcon: true });
}
