import { contentKind } from '../../../tools/album/lib/content.js';
import { findFirstFrame } from '../../../tools/album/lib/mp3check.js';
import { PAGE_EXTENSIONS, formatOf } from '../../../tools/album/lib/parts.js';
import { wavData, wavCut } from '../../../tools/album/lib/wav.js';
import { ascii } from './bytes.js';
import { flacStreamInfo } from './flac.js';

// What a file holds, told from its first bytes rather than its name, and how long a song lasts,
// read from its headers before anything is decoded (a long song decoded is hundreds of MB).

// The kind of content, as the album tools tell it.
export { contentKind };

// Which content each extension the page takes promises.
export const EXTENSION_KIND = Object.fromEntries([...new Set(Object.values(PAGE_EXTENSIONS).flat())].map((ext) => [ext, formatOf(ext)]));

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
