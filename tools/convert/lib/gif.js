// A GIF's first frame, read by our own small LZW reader: the picture an animated GIF shows
// first, on its logical screen (transparent where the frame does not cover it).
import { MAX_PICTURE_PIXELS } from '../../album/lib/pictures.js';

export class GifError extends Error {}

// { width, height, rgba } of the first frame, top row first; its transparent colour, if its
// graphic control gives one, has alpha 0.
export function decodeGif(bytes) {
  let p = 0;
  const need = (n) => { if (p + n > bytes.length) throw new GifError('it is cut short'); };
  const u16 = () => { need(2); const v = bytes[p] | (bytes[p + 1] << 8); p += 2; return v; };
  need(13);
  if (bytes[0] !== 0x47 || bytes[1] !== 0x49 || bytes[2] !== 0x46) throw new GifError('it is not a GIF picture');
  p = 6;
  const width = u16(), height = u16();
  const flags = bytes[p]; p += 3;
  if (!width || !height) throw new GifError('it gives no size');
  let global = null;
  if (flags & 0x80) { const n = 3 << ((flags & 7) + 1); need(n); global = bytes.subarray(p, p + n); p += n; }
  let transparent = -1;
  for (;;) {
    need(1);
    const block = bytes[p++];
    if (block === 0x3b) throw new GifError('it holds no picture');
    if (block === 0x21) {
      need(1);
      const label = bytes[p++];
      for (;;) {
        need(1);
        const n = bytes[p++];
        if (!n) break;
        need(n);
        if (label === 0xf9 && n >= 4) transparent = bytes[p] & 1 ? bytes[p + 3] : -1;
        p += n;
      }
      continue;
    }
    if (block !== 0x2c) throw new GifError('it holds a block of no kind GIF has');
    const left = u16(), top = u16(), w = u16(), h = u16();
    if (w * h > MAX_PICTURE_PIXELS || width * height > MAX_PICTURE_PIXELS) throw new GifError(`its picture is ${w}x${h} pixels, more than a picture may have`);
    need(1);
    const f = bytes[p++];
    let table = global;
    if (f & 0x80) { const n = 3 << ((f & 7) + 1); need(n); table = bytes.subarray(p, p + n); p += n; }
    if (!table) throw new GifError('it has no colour table');
    need(1);
    const minCode = bytes[p++];
    if (minCode < 1 || minCode > 11) throw new GifError('its picture data are damaged');
    // The sub-blocks joined.
    const parts = [];
    let total = 0;
    for (;;) {
      need(1);
      const n = bytes[p++];
      if (!n) break;
      need(n);
      parts.push(bytes.subarray(p, p + n)); total += n; p += n;
    }
    const data = new Uint8Array(total);
    let o = 0;
    for (const part of parts) { data.set(part, o); o += part.length; }
    const indices = lzw(data, minCode, w * h);
    const rgba = new Uint8Array(width * height * 4);
    const rows = interlacedRows(h, (f & 0x40) !== 0);
    const colours = table.length / 3;
    for (let i = 0; i < h; i++) {
      const y = top + rows[i];
      if (y >= height) continue;
      for (let x = 0; x < w; x++) {
        const sx = left + x;
        if (sx >= width) continue;
        const index = indices[i * w + x];
        if (index === transparent || index >= colours) continue;
        const d = (y * width + sx) * 4;
        rgba[d] = table[3 * index]; rgba[d + 1] = table[3 * index + 1]; rgba[d + 2] = table[3 * index + 2]; rgba[d + 3] = 255;
      }
    }
    return { width, height, rgba };
  }
}

// Which row of the picture each stored row is.
function interlacedRows(h, interlaced) {
  const rows = [];
  if (!interlaced) { for (let y = 0; y < h; y++) rows.push(y); return rows; }
  for (const [start, step] of [[0, 8], [4, 8], [2, 4], [1, 2]]) for (let y = start; y < h; y += step) rows.push(y);
  return rows;
}

// GIF's variable-width LZW: `count` colour indices (a short stream leaves the rest 0).
function lzw(data, minCode, count) {
  const out = new Uint8Array(count);
  const clear = 1 << minCode, end = clear + 1;
  const prefix = new Int16Array(4096), suffix = new Uint8Array(4096), first = new Uint8Array(4096), length = new Uint16Array(4096);
  for (let i = 0; i < clear; i++) { prefix[i] = -1; suffix[i] = i; first[i] = i; length[i] = 1; }
  let size = minCode + 1, next = end + 1, previous = -1, n = 0;
  let bits = 0, buffer = 0, at = 0;
  while (n < count) {
    while (bits < size && at < data.length) { buffer |= data[at++] << bits; bits += 8; }
    if (bits < size) break;
    const code = buffer & ((1 << size) - 1);
    buffer >>>= size; bits -= size;
    if (code === clear) { size = minCode + 1; next = end + 1; previous = -1; continue; }
    if (code === end) break;
    let entry = code;
    if (code >= next) {
      // The code being defined: the previous string and its own first index.
      if (previous < 0 || code > next) throw new GifError('its picture data are damaged');
      entry = previous;
    }
    if (code < next || previous >= 0) {
      // Write the string backwards into place.
      const len = length[entry];
      let k = entry, w = n + len - 1;
      for (let i = 0; i < len; i++) { if (w < count) out[w] = suffix[k]; w--; k = prefix[k]; }
      n += len;
      if (code >= next) { if (n < count) out[n] = first[previous]; n++; }
    }
    if (previous >= 0 && next < 4096) {
      prefix[next] = previous;
      suffix[next] = first[code < next ? code : previous];
      first[next] = first[previous];
      length[next] = length[previous] + 1;
      next++;
      if (next === 1 << size && size < 12) size++;
    }
    previous = code;
  }
  return out;
}
