// A band's picture made into the player's: decoded to RGBA by WebAssembly codecs and readers of
// our own, scaled by a filter of our own to cover the part and cropped to its centre, its
// transparent parts composited onto one background, and written as the player's BMP or icon. The same functions over the
// same bytes on the command line (prepare-album.js) and in the page's picture worker, so both
// roads give the same bytes in every browser.
import decodeJpegWasm, { init as initJpeg } from '@jsquash/jpeg/decode.js';
import decodePngWasm, { init as initPng } from '@jsquash/png/decode.js';
import decodeWebpWasm, { init as initWebp } from '@jsquash/webp/decode.js';
import decodeAvifWasm, { init as initAvif } from '@jsquash/avif/decode.js';
import { wasmModule } from './assets.js';
import { decodeBmp, encodeBmp24, isPlayerBmp, paletteBmp } from './bmp.js';
import { decodeGif } from './gif.js';
import { decodeIco, encodeIco, icoImages } from './ico.js';
import { renderSvg, svgSize } from './svg.js';
import { BACKGROUND, transparencyWarning } from './background.js';

// The codecs make ImageData, which a browser's worker has and Node has not.
globalThis.ImageData ??= class ImageData {
  constructor(data, width, height) { Object.assign(this, { data, width, height }); }
};

export { BACKGROUND, transparencyWarning };

// A picture that cannot be converted: `reason` says so in plain words, after its file's name.
export class PictureError extends Error {
  constructor(reason) { super(reason); this.reason = reason; }
}

// "a PNG picture", "an AVIF picture": the formats' names as they are said.
const aPicture = (kind) => `${/^[AIS]/.test(kind) ? 'an' : 'a'} ${kind} picture`;

const once = new Map();
const ready = (name, init) => {
  if (!once.has(name)) once.set(name, wasmModule(name).then((module) => init(module)));
  return once.get(name);
};

// An image: { width, height, rgba } with rgba straight (not premultiplied) alpha, row by row.
const image = (width, height, rgba) => ({ width, height, rgba });
const fromImageData = (d) => image(d.width, d.height, new Uint8Array(d.data.buffer, d.data.byteOffset, d.data.byteLength));

// resvg's premultiplied pixels with their colours made straight again.
function unpremultiplied({ width, height, rgba }) {
  const out = new Uint8Array(rgba.length);
  for (let i = 0; i < rgba.length; i += 4) {
    const a = rgba[i + 3];
    out[i + 3] = a;
    if (a === 255) { out[i] = rgba[i]; out[i + 1] = rgba[i + 1]; out[i + 2] = rgba[i + 2]; }
    else if (a) for (let c = 0; c < 3; c++) out[i + c] = Math.min(255, Math.round((rgba[i + c] * 255) / a));
  }
  return image(width, height, out);
}

// --- JPEG's orientation -------------------------------------------------------------------------
// The EXIF orientation (1 to 8) a JPEG's APP1 segment gives, or 1.
export function jpegOrientation(bytes) {
  let p = 2;
  while (p + 4 <= bytes.length && bytes[p] === 0xff) {
    const marker = bytes[p + 1], length = (bytes[p + 2] << 8) | bytes[p + 3];
    if (marker === 0xda || marker === 0xd9) break;
    const at = p + 4;
    if (marker === 0xe1 && length >= 16 && at + 6 <= bytes.length && String.fromCharCode(...bytes.subarray(at, at + 4)) === 'Exif') {
      const t = at + 6, end = Math.min(bytes.length, p + 2 + length);
      const little = bytes[t] === 0x49;
      const u16 = (o) => (o + 2 <= end ? (little ? bytes[o] | (bytes[o + 1] << 8) : (bytes[o] << 8) | bytes[o + 1]) : 0);
      const u32 = (o) => (o + 4 <= end ? (little ? u16(o) + u16(o + 2) * 65536 : u16(o) * 65536 + u16(o + 2)) : 0);
      const ifd = t + u32(t + 4);
      const count = u16(ifd);
      for (let i = 0; i < count; i++) {
        const e = ifd + 2 + 12 * i;
        if (e + 12 > end) break;
        if (u16(e) === 0x0112) { const v = u16(e + 8); return v >= 1 && v <= 8 ? v : 1; }
      }
      return 1;
    }
    p += 2 + length;
  }
  return 1;
}

// The picture turned as its orientation says it is seen.
export function oriented({ width, height, rgba }, orientation) {
  if (orientation === 1) return { width, height, rgba };
  const turned = orientation >= 5;
  const w = turned ? height : width, h = turned ? width : height;
  const out = new Uint8Array(rgba.length);
  for (let y = 0; y < h; y++) {
    for (let x = 0; x < w; x++) {
      const [sx, sy] = {
        2: [width - 1 - x, y], 3: [width - 1 - x, height - 1 - y], 4: [x, height - 1 - y],
        5: [y, x], 6: [y, height - 1 - x], 7: [width - 1 - y, height - 1 - x], 8: [width - 1 - y, x],
      }[orientation];
      const s = (sy * width + sx) * 4, d = (y * w + x) * 4;
      out[d] = rgba[s]; out[d + 1] = rgba[s + 1]; out[d + 2] = rgba[s + 2]; out[d + 3] = rgba[s + 3];
    }
  }
  return image(w, h, out);
}

// --- Decoding -----------------------------------------------------------------------------------
const wasmDecoders = {
  PNG: ['png', initPng, decodePngWasm],
  JPEG: ['jpeg', initJpeg, decodeJpegWasm],
  WEBP: ['webp', initWebp, decodeWebpWasm],
  AVIF: ['avif', initAvif, decodeAvifWasm],
};

async function decodeWasm(kind, bytes) {
  const [name, init, decode] = wasmDecoders[kind];
  await ready(name, init);
  let decoded;
  try {
    // A copy in a buffer of its own: a Node Buffer may be a view of a larger pool.
    decoded = await decode(new Uint8Array(bytes).buffer);
  } catch {
    decoded = null;
  }
  if (!decoded || !decoded.width || !decoded.height) throw new PictureError(`is not ${aPicture(kind)} that can be read: it does not decode; save it again`);
  const out = fromImageData(decoded);
  return kind === 'JPEG' ? oriented(out, jpegOrientation(bytes)) : out;
}

// An SVG drawn so that it covers width x height at the least (a square of that side for an
// icon): drawn at that size, never scaled up from a smaller raster.
async function drawSvg(bytes, cover) {
  let natural;
  try { natural = await svgSize(bytes); } catch (e) { throw new PictureError(`is not an SVG picture that can be drawn: ${e.message ?? e}`); }
  const { width, height } = cover;
  // The side that covers its part's side sets the zoom; the other then reaches past its own.
  const byWidth = width * natural.height >= height * natural.width;
  for (const fit of byWidth ? [{ width }, { height }] : [{ height }, { width }]) {
    let drawn;
    try { drawn = await renderSvg(bytes, fit); } catch (e) { throw new PictureError(`is not an SVG picture that can be drawn: ${e.message ?? e}`); }
    if (drawn.width >= width && drawn.height >= height) return unpremultiplied(drawn);
  }
  const zoom = Math.max(width / natural.width, height / natural.height) * 1.001;
  return unpremultiplied(await renderSvg(bytes, { zoom }));
}

// A picture of one of the formats this conversion decodes (a key of the album rules' FORMATS)
// as { width, height, rgba }, straight alpha. cover: the size it is to cover ({ width, height }),
// for an SVG, drawn at that size.
export async function decodePicture(bytes, kind, cover) {
  try {
    if (wasmDecoders[kind]) return await decodeWasm(kind, bytes);
    if (kind === 'BMP') { const d = decodeBmp(bytes); return image(d.width, d.height, d.rgba); }
    if (kind === 'GIF') { const d = decodeGif(bytes); return image(d.width, d.height, d.rgba); }
    if (kind === 'ICO') {
      const largest = decodeIco(bytes);
      return largest.png ? await decodeWasm('PNG', largest.png) : image(largest.width, largest.height, largest.rgba);
    }
    if (kind === 'SVG') return await drawSvg(bytes, cover);
  } catch (e) {
    if (e instanceof PictureError) throw e;
    throw new PictureError(`is not ${aPicture(kind)} that can be read: ${e.message ?? e}`);
  }
  throw new PictureError(`is ${aPicture(kind)}, which the conversion does not read`);
}

// --- Scaling ------------------------------------------------------------------------------------
// Catmull-Rom's cubic (as sharp as Lanczos 2, with less ringing at a drawing's hard edges): a
// polynomial, so the same in every engine.
function catmullRom(x) {
  const t = Math.abs(x);
  if (t < 1) return (1.5 * t - 2.5) * t * t + 1;
  if (t < 2) return ((-0.5 * t + 2.5) * t - 4) * t + 2;
  return 0;
}

// Each output pixel's source pixels along one axis and their weights, which sum to 1: the
// filter widened by the reduction, so that every source pixel counts (a 16 px icon of a 3000 px
// photograph is smooth in one step, not jagged).
function filterTaps(from, to) {
  const scale = from / to, widen = Math.max(scale, 1), reach = 2 * widen;
  const first = new Int32Array(to), count = new Int32Array(to), weights = [];
  for (let o = 0; o < to; o++) {
    const centre = (o + 0.5) * scale;
    const a = Math.max(0, Math.floor(centre - reach)), b = Math.min(from - 1, Math.ceil(centre + reach));
    let sum = 0;
    const w = [];
    for (let i = a; i <= b; i++) { const v = catmullRom((i + 0.5 - centre) / widen); w.push(v); sum += v; }
    first[o] = a; count[o] = w.length;
    for (const v of w) weights.push(v / sum);
  }
  return { first, count, weights: Float64Array.from(weights) };
}

// The picture scaled to exactly width x height: a separable Catmull-Rom filter of our own, its
// alpha premultiplied while it is scaled (so that no colour of a transparent pixel bleeds),
// rounded to the nearest level (so that a flat colour stays exactly itself), in plain
// arithmetic, the same bytes in every engine. (@jsquash/resize's filters truncate: a flat
// #402060 came out #40205f.)
export async function scaled(picture, width, height) {
  if (picture.width === width && picture.height === height) return picture;
  const { width: w, height: h, rgba } = picture;
  // Across: premultiplied levels into each row's width pixels.
  const across = filterTaps(w, width);
  const mid = new Float32Array(width * h * 4);
  for (let y = 0; y < h; y++) {
    const row = y * w * 4, out = y * width * 4;
    let k = 0;
    for (let x = 0; x < width; x++) {
      let r = 0, g = 0, b = 0, a = 0;
      for (let n = 0, i = row + across.first[x] * 4; n < across.count[x]; n++, i += 4) {
        const weight = across.weights[k++], alpha = rgba[i + 3] * weight;
        r += rgba[i] * alpha; g += rgba[i + 1] * alpha; b += rgba[i + 2] * alpha; a += alpha;
      }
      const o = out + x * 4;
      mid[o] = r; mid[o + 1] = g; mid[o + 2] = b; mid[o + 3] = a;
    }
  }
  // Down: each column's height pixels, their colours made straight again.
  const down = filterTaps(h, height);
  const out = new Uint8Array(width * height * 4);
  const level = (v) => (v <= 0 ? 0 : v >= 255 ? 255 : Math.round(v));
  let k = 0;
  for (let y = 0; y < height; y++) {
    const from = down.first[y], taps = down.count[y];
    for (let x = 0; x < width; x++) {
      let r = 0, g = 0, b = 0, a = 0;
      for (let n = 0; n < taps; n++) {
        const weight = down.weights[k + n], i = ((from + n) * width + x) * 4;
        r += mid[i] * weight; g += mid[i + 1] * weight; b += mid[i + 2] * weight; a += mid[i + 3] * weight;
      }
      const o = (y * width + x) * 4;
      const alpha = level(a);
      out[o + 3] = alpha;
      if (alpha) { out[o] = level(r / a); out[o + 1] = level(g / a); out[o + 2] = level(b / a); }
    }
    k += taps;
  }
  return image(width, height, out);
}

// The part of the picture in its own pixels that the centre of width x height takes:
// { x, y, w, h }, as wide or as tall as the picture.
export function centreCrop(fromWidth, fromHeight, width, height) {
  if (fromWidth * height > width * fromHeight) {
    const w = Math.max(1, Math.round((fromHeight * width) / height));
    return { x: Math.floor((fromWidth - w) / 2), y: 0, w, h: fromHeight };
  }
  const h = Math.max(1, Math.round((fromWidth * height) / width));
  return { x: 0, y: Math.floor((fromHeight - h) / 2), w: fromWidth, h };
}

const cropped = (picture, { x, y, w, h }) => {
  if (x === 0 && y === 0 && w === picture.width && h === picture.height) return picture;
  const out = new Uint8Array(w * h * 4);
  for (let row = 0; row < h; row++) {
    const from = ((y + row) * picture.width + x) * 4;
    out.set(picture.rgba.subarray(from, from + w * 4), row * w * 4);
  }
  return image(w, h, out);
};

// The picture scaled to cover width x height and cropped to its centre.
export const covered = (picture, width, height) => scaled(cropped(picture, centreCrop(picture.width, picture.height, width, height)), width, height);

// --- Transparency -------------------------------------------------------------------------------
// The picture on BACKGROUND: { rgba (opaque), transparent (whether any pixel was not) }.
export function composited({ rgba }) {
  const out = new Uint8Array(rgba.length);
  const [br, bg, bb] = BACKGROUND.rgb;
  let transparent = false;
  for (let i = 0; i < rgba.length; i += 4) {
    const a = rgba[i + 3];
    if (a === 255) { out[i] = rgba[i]; out[i + 1] = rgba[i + 1]; out[i + 2] = rgba[i + 2]; }
    else {
      transparent = true;
      out[i] = Math.round((rgba[i] * a + br * (255 - a)) / 255);
      out[i + 1] = Math.round((rgba[i + 1] * a + bg * (255 - a)) / 255);
      out[i + 2] = Math.round((rgba[i + 2] * a + bb * (255 - a)) / 255);
    }
    out[i + 3] = 255;
  }
  return { rgba: out, transparent };
}


// --- The parts ----------------------------------------------------------------------------------
// A picture part (a skin, a band page, a lyrics page given as a picture) from the band's file
// `name` of that kind: { bmp, natural: { width, height }, kept, transparent, warnings }. bmp is a 24-bit BMP
// of exactly width x height, or with small, in 8 bits a pixel (a tall
// lyrics page: paletteBmp); a BMP already the player's, of that size, is kept as it is.
export async function convertPicture(name, bytes, kind, { width, height, small = false }) {
  if (kind === 'BMP' && isPlayerBmp(bytes, width, height)) return { bmp: bytes, natural: { width, height }, kept: true, transparent: false, warnings: [] };
  const picture = await decodePicture(bytes, kind, { width, height });
  const { rgba, transparent } = composited(await covered(picture, width, height));
  const bmp = encodeBmp24(rgba, width, height);
  return { bmp: small ? paletteBmp(bmp) : bmp, natural: { width: picture.width, height: picture.height }, kept: false, transparent, warnings: transparent ? [transparencyWarning(name)] : [] };
}

// The player's icon from the band's file (or the skin's) of that kind: { ico, natural, kept,
// thumb: { width, height, rgba } (its 32 px image) }. An ICO is kept as it is once its images
// are found whole; any other picture's centre is cropped square and scaled to each of sizes,
// its transparency kept. A square SVG is drawn at each size.
export async function convertIcon(name, bytes, kind, sizes) {
  if (kind === 'ICO') {
    if (!icoImages(bytes)) throw new PictureError('is not an ICO icon: its images are not all within the file');
    // Its thumbnail only: an icon Windows shows is kept though its largest image is of a kind
    // read here by no one.
    const largest = await decodePicture(bytes, 'ICO').catch(() => null);
    return { ico: bytes, natural: largest && { width: largest.width, height: largest.height }, kept: true, thumb: largest && await scaled(largest, 32, 32) };
  }
  const most = Math.max(...sizes);
  let natural = null;
  let images;
  if (kind === 'SVG') {
    try { natural = await svgSize(bytes); } catch (e) { throw new PictureError(`is not an SVG picture that can be drawn: ${e.message ?? e}`); }
  }
  if (natural && natural.width === natural.height) {
    images = await Promise.all(sizes.map(async (size) => unpremultiplied(await renderSvg(bytes, { width: size }))));
  } else {
    const picture = await decodePicture(bytes, kind, { width: most, height: most });
    natural ??= { width: picture.width, height: picture.height };
    const square = cropped(picture, centreCrop(picture.width, picture.height, 1, 1));
    images = [];
    for (const size of sizes) images.push(await scaled(square, size, size));
  }
  const ico = encodeIco(images.map((im, i) => ({ size: sizes[i], rgba: im.rgba })));
  const thumb = images[sizes.indexOf(32)] ?? await scaled(images.at(-1), 32, 32);
  return { ico, natural, kept: false, thumb };
}
