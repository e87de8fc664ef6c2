// Pictures in the player's own format: 24-bit uncompressed bottom-up BMPs with the classic
// 40-byte header, what the player's resources carry; for a lyrics page taller than the window,
// the same in 8 bits a pixel, its colours cut to 256 where it has more; and the BMPs a band gives,
// read to RGBA (decodeBmp, also the DIBs inside an icon).
import { MAX_PICTURE_PIXELS } from '../../album/lib/pictures.js';
import { quantize } from './quantize.js';

// RGBA pixels, top row first, as a BMP file: their colours only, so they are the composited
// (opaque) ones.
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
      out[o++] = rgba[i + 2];
      out[o++] = rgba[i + 1];
      out[o++] = rgba[i];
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

// The 24-bit BMP `bmp` (encodeBmp24's) in 8 bits a pixel: its palette the colours in the order
// the stored rows first show them, each kept exactly where it has no more than 256, else the 256
// that quantize.js finds nearest them, each pixel written as its nearest.
export function paletteBmp(bmp) {
  const view = new DataView(bmp.buffer, bmp.byteOffset, bmp.byteLength);
  const width = view.getInt32(18, true), height = view.getInt32(22, true);
  const stride = (width * 3 + 3) & ~3, stride8 = (width + 3) & ~3;
  const colours = new Uint32Array(width * height);
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) {
      const o = 54 + y * stride + x * 3;
      colours[y * width + x] = bmp[o] | (bmp[o + 1] << 8) | (bmp[o + 2] << 16);
    }
  }
  const { palette, indices } = quantize(colours);
  const offset = 54 + 4 * palette.length;
  const out = new Uint8Array(offset + stride8 * height);
  const outView = new DataView(out.buffer);
  out.set(bmp.subarray(0, 54));
  outView.setUint32(2, out.length, true);
  outView.setUint32(10, offset, true);
  outView.setUint16(28, 8, true);
  outView.setUint32(34, stride8 * height, true);
  outView.setUint32(46, palette.length, true);  // colours used
  palette.forEach((colour, i) => {
    out[54 + 4 * i] = colour & 0xff;
    out[55 + 4 * i] = (colour >> 8) & 0xff;
    out[56 + 4 * i] = colour >> 16;
  });
  for (let y = 0; y < height; y++) out.set(indices.subarray(y * width, (y + 1) * width), offset + y * stride8);
  return out;
}

// Why a BMP cannot be read, in plain words.
export class BmpError extends Error {}


const BI_RGB = 0, BI_RLE8 = 1, BI_RLE4 = 2, BI_BITFIELDS = 3, BI_ALPHABITFIELDS = 6;

// A mask's shift and width, so that a field is read as 0..255.
function field(mask) {
  if (!mask) return null;
  let shift = 0;
  while (!((mask >>> shift) & 1)) shift++;
  let bits = 0;
  while ((mask >>> (shift + bits)) & 1) bits++;
  const most = bits >= 32 ? 0xffffffff : (1 << bits) - 1 >>> 0;
  return (value) => Math.round((((value & mask) >>> shift) * 255) / most);
}

// The pixels of a BMP file ("BM", then the DIB), or of a DIB alone (an icon's image, whose
// height counts its AND mask too: dibInIcon): { width, height, rgba } top row first. Takes the
// usual kinds: 1, 4, 8, 16, 24 and 32 bits a pixel, bottom-up or top-down, uncompressed or with
// bit fields; an icon's image without an alpha channel takes its transparency from its mask.
export function decodeBmp(bytes, { dibInIcon = false } = {}) {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  const at = dibInIcon ? 0 : 14;
  if (!dibInIcon && (bytes.length < 26 || bytes[0] !== 0x42 || bytes[1] !== 0x4d)) throw new BmpError('it is not a BMP picture');
  if (bytes.length < at + 12) throw new BmpError('it is cut short');
  const headerSize = view.getUint32(at, true);
  let width, rawHeight, bits, compression = BI_RGB, colours = 0;
  if (headerSize === 12) {
    width = view.getUint16(at + 4, true); rawHeight = view.getInt16(at + 6, true); bits = view.getUint16(at + 10, true);
  } else if (headerSize >= 40 && bytes.length >= at + 40) {
    width = view.getInt32(at + 4, true); rawHeight = view.getInt32(at + 8, true); bits = view.getUint16(at + 14, true);
    compression = view.getUint32(at + 16, true); colours = view.getUint32(at + 32, true);
  } else {
    throw new BmpError('its header is of no kind the conversion knows');
  }
  if (compression === BI_RLE8 || compression === BI_RLE4) throw new BmpError('it is run-length compressed; save it again as an uncompressed BMP, or as PNG');
  if (![BI_RGB, BI_BITFIELDS, BI_ALPHABITFIELDS].includes(compression)) throw new BmpError('it is compressed in a way the conversion does not read; save it again as an uncompressed BMP, or as PNG');
  if (![1, 4, 8, 16, 24, 32].includes(bits)) throw new BmpError(`it has ${bits} bits a pixel; save it again in 24 bits, or as PNG`);
  const topDown = rawHeight < 0;
  let height = Math.abs(rawHeight);
  if (dibInIcon) height = height / 2;
  if (width <= 0 || !Number.isInteger(height) || height <= 0) throw new BmpError('it gives no size');
  if (width * height > MAX_PICTURE_PIXELS) throw new BmpError(`it is ${width}x${height} pixels, more than a picture may have`);
  // The masks: after a 40-byte header for bit fields, inside a larger one.
  let masks = null;
  if (compression !== BI_RGB) {
    const m = (i) => (bytes.length >= at + 44 + 4 * i ? view.getUint32(at + 40 + 4 * i, true) : 0);
    masks = [m(0), m(1), m(2), headerSize >= 56 || compression === BI_ALPHABITFIELDS ? m(3) : 0];
  } else if (bits === 16) {
    masks = [0x7c00, 0x03e0, 0x001f, 0];
  }
  const paletteAt = at + headerSize + (compression === BI_BITFIELDS && headerSize === 40 ? 12 : compression === BI_ALPHABITFIELDS && headerSize === 40 ? 16 : 0);
  const entry = headerSize === 12 ? 3 : 4;
  const palette = bits <= 8 ? (colours || 1 << bits) : 0;
  const pixelsAt = dibInIcon ? paletteAt + palette * entry : view.getUint32(10, true);
  const stride = ((width * bits + 31) >>> 5) * 4;
  const maskStride = ((width + 31) >>> 5) * 4;
  if (pixelsAt + stride * height > bytes.length) throw new BmpError('it is cut short: its pixels end before the file does');
  const hasMask = dibInIcon && pixelsAt + stride * height + maskStride * height <= bytes.length;
  const [r, g, b, a] = (masks ?? []).map(field);
  const rgba = new Uint8Array(width * height * 4);
  let anyAlpha = false;
  for (let y = 0; y < height; y++) {
    const row = pixelsAt + (topDown ? y : height - 1 - y) * stride;
    for (let x = 0; x < width; x++) {
      const o = (y * width + x) * 4;
      if (bits <= 8) {
        const index = (bytes[row + ((x * bits) >>> 3)] >>> (8 - bits - ((x * bits) & 7))) & ((1 << bits) - 1);
        const p = paletteAt + Math.min(index, Math.max(palette - 1, 0)) * entry;
        rgba[o] = bytes[p + 2]; rgba[o + 1] = bytes[p + 1]; rgba[o + 2] = bytes[p]; rgba[o + 3] = 255;
      } else if (masks) {
        const value = bits === 16 ? view.getUint16(row + 2 * x, true) : view.getUint32(row + 4 * x, true);
        rgba[o] = r ? r(value) : 0; rgba[o + 1] = g ? g(value) : 0; rgba[o + 2] = b ? b(value) : 0;
        rgba[o + 3] = a ? a(value) : 255;
        if (a) anyAlpha = true;
      } else {
        const p = row + x * (bits >>> 3);
        rgba[o] = bytes[p + 2]; rgba[o + 1] = bytes[p + 1]; rgba[o + 2] = bytes[p];
        // A 32-bit BMP's fourth byte is no alpha by the format; an icon's is.
        rgba[o + 3] = bits === 32 && dibInIcon ? bytes[p + 3] : 255;
        if (bits === 32 && dibInIcon && bytes[p + 3]) anyAlpha = true;
      }
    }
  }
  if (hasMask && !anyAlpha) {
    const maskAt = pixelsAt + stride * height;
    for (let y = 0; y < height; y++) {
      const row = maskAt + (topDown ? y : height - 1 - y) * maskStride;
      for (let x = 0; x < width; x++) if ((bytes[row + (x >>> 3)] >>> (7 - (x & 7))) & 1) rgba[(y * width + x) * 4 + 3] = 0;
    }
  }
  return { width, height, rgba };
}
