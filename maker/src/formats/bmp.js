// Pictures in the player's own format: 24-bit uncompressed bottom-up BMPs with the classic
// 40-byte header, what the player's resources and `make player` carry; and, for a lyrics page
// taller than the window, the same in 8 bits a pixel where it has no more than 256 colours.

// RGBA pixels (as a canvas gives them) flattened onto black, as a BMP file.
export function encodeBmp24(rgba, width, height) {
  const stride = (width * 3 + 3) & ~3;
  const dataSize = stride * height;
  const out = new Uint8Array(54 + dataSize);
  const view = new DataView(out.buffer);
  out[0] = 0x42; out[1] = 0x4d;  // "BM"
  view.setUint32(2, out.length, true);
  view.setUint32(10, 54, true);
  view.setUint32(14, 40, true);
  view.setInt32(18, width, true);
  view.setInt32(22, height, true);
  view.setUint16(26, 1, true);
  view.setUint16(28, 24, true);
  view.setUint32(34, dataSize, true);
  view.setInt32(38, 2835, true);  // 72 dpi
  view.setInt32(42, 2835, true);
  for (let y = 0; y < height; y++) {
    let o = 54 + (height - 1 - y) * stride;
    for (let x = 0; x < width; x++) {
      const i = (y * width + x) * 4;
      const a = rgba[i + 3];
      out[o++] = Math.round(rgba[i + 2] * a / 255);
      out[o++] = Math.round(rgba[i + 1] * a / 255);
      out[o++] = Math.round(rgba[i] * a / 255);
    }
  }
  return out;
}

// Whether the bytes already are a BMP the player takes as it is, of exactly this size.
export function isPlayerBmp(bytes, width, height) {
  if (bytes.length < 54 || bytes[0] !== 0x42 || bytes[1] !== 0x4d) return false;
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  return view.getUint32(14, true) === 40 && view.getInt32(18, true) === width &&
    view.getInt32(22, true) === height && view.getUint16(28, true) === 24 && view.getUint32(30, true) === 0;
}

// The 24-bit BMP `bmp` (encodeBmp24's) in 8 bits a pixel, its palette the colours in the order
// the stored rows first show them, where it has no more than 256; else `bmp` itself.
export function paletteBmp(bmp) {
  const view = new DataView(bmp.buffer, bmp.byteOffset, bmp.byteLength);
  const width = view.getInt32(18, true), height = view.getInt32(22, true);
  const stride = (width * 3 + 3) & ~3, stride8 = (width + 3) & ~3;
  const index = new Map();
  const indices = new Uint8Array(stride8 * height);
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) {
      const o = 54 + y * stride + x * 3;
      const colour = bmp[o] | (bmp[o + 1] << 8) | (bmp[o + 2] << 16);
      let i = index.get(colour);
      if (i === undefined) {
        if (index.size === 256) return bmp;
        i = index.size;
        index.set(colour, i);
      }
      indices[y * stride8 + x] = i;
    }
  }
  const offset = 54 + 4 * index.size;
  const out = new Uint8Array(offset + indices.length);
  const outView = new DataView(out.buffer);
  out.set(bmp.subarray(0, 54));
  outView.setUint32(2, out.length, true);
  outView.setUint32(10, offset, true);
  outView.setUint16(28, 8, true);
  outView.setUint32(34, indices.length, true);
  outView.setUint32(46, index.size, true);  // colours used
  for (const [colour, i] of index) {
    out[54 + 4 * i] = colour & 0xff;
    out[55 + 4 * i] = (colour >> 8) & 0xff;
    out[56 + 4 * i] = colour >> 16;
  }
  out.set(indices, offset);
  return out;
}
