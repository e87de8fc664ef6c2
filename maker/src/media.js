// What a file holds, told from its first bytes rather than its name, and how long a song lasts,
// read from its headers before anything is decoded (a long song decoded is hundreds of MB).

const ascii = (bytes, at, text) => [...text].every((c, i) => bytes[at + i] === c.charCodeAt(0));

// The kind of content: 'WAV', 'FLAC', 'Ogg', 'MP3', 'PNG', 'JPEG', 'BMP', 'SVG', 'ICO', 'GIF',
// 'text', or null when it is none of these.
export function contentKind(bytes) {
  if (ascii(bytes, 0, 'RIFF') && ascii(bytes, 8, 'WAVE')) return 'WAV';
  if (ascii(bytes, 0, 'fLaC')) return 'FLAC';
  if (ascii(bytes, 0, 'OggS')) return 'Ogg';
  if (ascii(bytes, 0, 'ID3') || firstFrame(bytes, 0, 4096) >= 0) return 'MP3';
  if (bytes[0] === 0x89 && ascii(bytes, 1, 'PNG')) return 'PNG';
  if (bytes[0] === 0xff && bytes[1] === 0xd8 && bytes[2] === 0xff) return 'JPEG';
  if (ascii(bytes, 0, 'BM') && bytes.length > 14) return 'BMP';
  if (ascii(bytes, 0, 'GIF8')) return 'GIF';
  if (bytes[0] === 0 && bytes[1] === 0 && bytes[2] === 1 && bytes[3] === 0) return 'ICO';
  const head = new TextDecoder('utf-8', { fatal: false }).decode(bytes.subarray(0, 4096));
  if (/<svg[\s>]/.test(head)) return 'SVG';
  if (!/[\u0000-\u0008\u000e-\u001f\ufffd]/.test(head)) return 'text';
  return null;
}

// Which content each extension promises.
export const EXTENSION_KIND = {
  wav: 'WAV', flac: 'FLAC', ogg: 'Ogg', oga: 'Ogg', mp3: 'MP3',
  png: 'PNG', jpg: 'JPEG', jpeg: 'JPEG', bmp: 'BMP', svg: 'SVG', ico: 'ICO', txt: 'text',
};

// --- MPEG audio frames --------------------------------------------------------------------------
const BITRATES = {  // kbit/s by [version 1 or 2][layer]
  1: { 1: [0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448],
       2: [0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384],
       3: [0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320] },
  2: { 1: [0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256],
       2: [0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160],
       3: [0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160] },
};
const RATES = { 3: [44100, 48000, 32000], 2: [22050, 24000, 16000], 0: [11025, 12000, 8000] };

// The frame header at `at`, or null.
export function frameHeader(bytes, at) {
  if (at + 4 > bytes.length || bytes[at] !== 0xff || (bytes[at + 1] & 0xe0) !== 0xe0) return null;
  const versionBits = (bytes[at + 1] >> 3) & 3, layerBits = (bytes[at + 1] >> 1) & 3;
  const bitrateIndex = bytes[at + 2] >> 4, rateIndex = (bytes[at + 2] >> 2) & 3;
  if (versionBits === 1 || layerBits === 0 || bitrateIndex === 0 || bitrateIndex === 15 || rateIndex === 3) return null;
  const layer = 4 - layerBits, v1 = versionBits === 3;
  const bitrate = BITRATES[v1 ? 1 : 2][layer][bitrateIndex] * 1000;
  const rate = RATES[versionBits][rateIndex], padding = (bytes[at + 2] >> 1) & 1;
  const samples = layer === 1 ? 384 : layer === 3 && !v1 ? 576 : 1152;
  const length = layer === 1 ? (Math.floor(12 * bitrate / rate) + padding) * 4
    : Math.floor(samples / 8 * bitrate / rate) + padding;
  const version = v1 ? 1 : versionBits === 2 ? 2 : 2.5;
  return { version, layer, bitrate, rate, channels: (bytes[at + 3] >> 6) === 3 ? 1 : 2, samples, length };
}

function id3Size(bytes) {
  if (!ascii(bytes, 0, 'ID3') || bytes.length < 10) return 0;
  return 10 + ((bytes[6] & 0x7f) << 21 | (bytes[7] & 0x7f) << 14 | (bytes[8] & 0x7f) << 7 | (bytes[9] & 0x7f));
}

// The offset of the first of two frames in a row, from `from`, looking `span` bytes; -1 when none.
function firstFrame(bytes, from, span = bytes.length) {
  const end = Math.min(bytes.length - 4, from + span);
  for (let at = from; at < end; at++) {
    const header = frameHeader(bytes, at);
    if (header && (at + header.length + 4 > bytes.length || frameHeader(bytes, at + header.length))) return at;
  }
  return -1;
}

// The first frame's format and the whole stream's duration, by walking the frames.
export function mp3Facts(bytes) {
  let at = firstFrame(bytes, id3Size(bytes));
  if (at < 0) return null;
  const first = frameHeader(bytes, at);
  let samples = 0;
  for (let header = first; header && header.length > 0; header = frameHeader(bytes, at)) {
    samples += header.samples;
    at += header.length;
  }
  return { ...first, seconds: samples / first.rate };
}

// --- Durations ----------------------------------------------------------------------------------
function wavSeconds(bytes) {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  let byteRate = 0;
  for (let at = 12; at + 8 <= bytes.length;) {
    const size = view.getUint32(at + 4, true);
    if (ascii(bytes, at, 'fmt ') && at + 16 <= bytes.length) byteRate = view.getUint32(at + 16, true);
    if (ascii(bytes, at, 'data')) {
      if (!byteRate) return null;
      return Math.min(size, bytes.length - at - 8) / byteRate;
    }
    at += 8 + size + (size & 1);
  }
  return null;
}

function flacSeconds(bytes) {
  if (bytes.length < 26) return null;
  const rate = bytes[18] << 12 | bytes[19] << 4 | bytes[20] >> 4;
  const total = (bytes[21] & 0x0f) * 2 ** 32 + ((bytes[22] << 24) >>> 0) + (bytes[23] << 16 | bytes[24] << 8 | bytes[25]);
  return rate ? total / rate : null;
}

function oggSeconds(bytes) {
  if (!ascii(bytes, 29, 'vorbis')) return null;
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  const rate = view.getUint32(40, true);
  for (let at = bytes.length - 27; at >= 0; at--) {
    if (ascii(bytes, at, 'OggS')) {
      const granule = view.getUint32(at + 6, true) + view.getUint32(at + 10, true) * 2 ** 32;
      return rate ? granule / rate : null;
    }
  }
  return null;
}

// Seconds of sound as the headers tell, or null when they do not.
export function songSeconds(kind, bytes) {
  switch (kind) {
    case 'WAV': return wavSeconds(bytes);
    case 'FLAC': return flacSeconds(bytes);
    case 'Ogg': return oggSeconds(bytes);
    case 'MP3': return mp3Facts(bytes)?.seconds ?? null;
    default: return null;
  }
}

export const isVorbis = (bytes) => ascii(bytes, 29, 'vorbis');

// Width and height from a picture's header, or null.
export function pictureSize(kind, bytes) {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  if (kind === 'PNG' && bytes.length >= 24) return { width: view.getUint32(16), height: view.getUint32(20) };
  if (kind === 'BMP' && bytes.length >= 26) return { width: view.getInt32(18, true), height: Math.abs(view.getInt32(22, true)) };
  if (kind === 'JPEG') {
    for (let at = 2; at + 9 < bytes.length;) {
      if (bytes[at] !== 0xff) return null;
      const marker = bytes[at + 1];
      if (marker >= 0xc0 && marker <= 0xcf && ![0xc4, 0xc8, 0xcc].includes(marker))
        return { width: view.getUint16(at + 7), height: view.getUint16(at + 5) };
      at += 2 + view.getUint16(at + 2);
    }
  }
  return null;
}
