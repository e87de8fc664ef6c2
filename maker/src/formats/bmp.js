// Pictures in the player's own format: 24-bit uncompressed bottom-up BMPs with the classic
// 40-byte header, what the player's resources and `make player` carry.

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
