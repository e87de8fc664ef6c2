import { findFirstFrame } from '../../../tools/album/lib/mp3check.js';
import { FORMATS, PAGE_EXTENSIONS, formatOf } from '../../../tools/album/lib/parts.js';
import { wavData, wavCut } from '../../../tools/album/lib/wav.js';
import { ascii } from './bytes.js';
import { flacStreamInfo } from './flac.js';

// What a file holds, told from its first bytes rather than its name, and how long a song lasts,
// read from its headers before anything is decoded (a long song decoded is hundreds of MB).

// Whether the bytes at `at` are the text's or the numbers'.
const holds = (bytes, at, expected) => (typeof expected === 'string' ? ascii(bytes, at, expected)
  : expected.every((b, i) => bytes[at + i] === b));
// The formats told by their first bytes, as the table of the album's parts has them.
const SIGNED = Object.entries(FORMATS).filter(([, f]) => f.signatures);

// The kind of content: a format of the table of the album's parts ('WAV', 'PNG', 'AVIF', ...),
// 'MP3', 'SVG', 'text', or null when it is none of these.
export function contentKind(bytes) {
  for (const [kind, { signatures, least = 0 }] of SIGNED) {
    if (bytes.length >= least && signatures.some((all) => all.every(([at, expected]) => holds(bytes, at, expected)))) return kind;
  }
  if (ascii(bytes, 0, 'ID3') || firstFrameOf(bytes, 8192)?.offset === 0) return 'MP3';
  const head = new TextDecoder('utf-8', { fatal: false }).decode(bytes.subarray(0, 4096));
  if (/<svg[\s>]/.test(head)) return 'SVG';
  if (!/[\u0000-\u0008\u000e-\u001f\ufffd]/.test(head)) return 'text';
  return null;
}

// Which content each extension the page takes promises.
export const EXTENSION_KIND = Object.fromEntries([...new Set(Object.values(PAGE_EXTENSIONS).flat())].map((ext) => [ext, formatOf(ext)]));

// --- MPEG audio ---------------------------------------------------------------------------------
// The first frame, as the player's own song check finds it: { versionTimesTen, layer,
// sampleRate, channels, bitrateKbps, offset }, or null.
const firstFrameOf = (bytes, span = bytes.length) => findFirstFrame(bytes.subarray(0, Math.min(bytes.length, span)));

// An MP3's length from its first frame's bit rate: exact for a constant rate, and enough to
// refuse a song far too long before decoding it; the decoded length is checked again.
function mp3Seconds(bytes, frame) {
  return frame && frame.bitrateKbps ? ((bytes.length - frame.offset) * 8) / (frame.bitrateKbps * 1000) : null;
}

// --- Durations ----------------------------------------------------------------------------------
// A WAV's header rule is the album tools' own (a cut WAV is refused on both roads).
export { wavCut };

function wavSeconds(bytes) {
  const data = wavData(bytes);
  return data && data.held / data.byteRate;
}

function flacSeconds(bytes) {
  const info = flacStreamInfo(bytes);
  return info?.rate ? info.samples / info.rate : null;
}

function oggSeconds(bytes) {
  if (!isVorbis(bytes)) return null;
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

// Seconds of sound as the headers tell, or null when they do not. An MP3's first frame
// (findFirstFrame) is taken as given when the caller has found it already.
export function songSeconds(kind, bytes, mp3Frame) {
  switch (kind) {
    case 'WAV': return wavSeconds(bytes);
    case 'FLAC': return flacSeconds(bytes);
    case 'Ogg': return oggSeconds(bytes);
    case 'MP3': return mp3Seconds(bytes, mp3Frame === undefined ? findFirstFrame(bytes) : mp3Frame);
    default: return null;
  }
}

export const isVorbis = (bytes) => ascii(bytes, 29, 'vorbis');
