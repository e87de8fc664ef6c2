// The player's icon: one .ico holding the picture in six sizes, each a 32-bit DIB with its
// AND mask, as icotool -c -b 32 writes them.
export const ICON_SIZES = [16, 32, 48, 64, 128, 256];

// images: [{ size, rgba }] with rgba the size x size pixels, top row first.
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
