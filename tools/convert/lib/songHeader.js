// What a song's headers say before it is decoded: its codec, rate, channels and length, read
// without the decoders (the page's thread reads them too, and the decoders are large). kind:
// contentKind's (tools/album/lib/content.js), one of the song rows of FORMATS.
import { wavData, isStreamed } from '../../album/lib/wav.js';
import { findFirstFrame } from '../../album/lib/mp3check.js';
import { aiffData } from './aiff.js';
import { flacStreamInfo } from './flacFrames.js';
import { ascii } from './bytes.js';

// Opus is always decoded at 48 kHz.
export const OPUS_RATE = 48000;

// A refusal of the song, in words after its file's name.
export class SongRefusal extends Error {}

const u32le = (bytes, at) => (bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16) + bytes[at + 3] * 0x1000000;

// The last Ogg page's granule position: the stream's length in samples (Opus: at 48 kHz, with
// its pre-skip).
function lastGranule(bytes) {
  for (let at = bytes.length - 27; at >= 0; at--) {
    if (ascii(bytes, at, 'OggS')) return u32le(bytes, at + 6) + u32le(bytes, at + 10) * 0x100000000;
  }
  return null;
}

function wavLayout(bytes) {
  const data = wavData(bytes);
  if (!data?.format) return null;
  const { code, channels, rate, blockAlign } = data.format;
  const width = channels ? blockAlign / channels : 0;
  const float = code === 3;
  if (!(code === 1 || code === 3) || !channels || !Number.isInteger(width) || width < 1 || width > (float ? 8 : 4) || (float && width < 4)) {
    return { unreadable: `a WAV of format ${code} (${data.format.bits} bits)` };
  }
  const streamed = isStreamed(data);
  return { channels, rate, width, float, littleEndian: true, unsigned8: width === 1, at: data.at,
    held: streamed ? bytes.length - data.at : data.held, frames: streamed ? null : Math.floor(data.size / blockAlign) };
}

function aiffLayout(bytes) {
  const data = aiffData(bytes);
  if (data?.unreadable) return { unreadable: `an AIFF-C compressed as '${data.unreadable}'` };
  return data;
}

// What the song's headers say before it is decoded: { codec, rate, channels, seconds, exact },
// seconds null where they do not tell; exact: whether the header gives the length to the
// sample (FLAC, WAV, AIFF), so that one decoded shorter is cut or damaged. Throws a SongRefusal
// when the header is one the decoder cannot read.
export function songHeader(kind, bytes) {
  switch (kind) {
    case 'WAV': case 'AIFF': {
      const layout = kind === 'WAV' ? wavLayout(bytes) : aiffLayout(bytes);
      if (!layout) throw new SongRefusal(`no tool can decode it: its ${kind} header is incomplete`);
      if (layout.unreadable) throw new SongRefusal(`is ${layout.unreadable}, which the conversion does not read; save it as a 16- or 24-bit ${kind}, or as FLAC`);
      const seconds = layout.frames !== null && layout.rate ? layout.frames / layout.rate : null;
      return { codec: kind.toLowerCase(), rate: layout.rate, channels: layout.channels, seconds, exact: seconds !== null, layout };
    }
    case 'FLAC': {
      const info = flacStreamInfo(bytes);
      if (!info) throw new SongRefusal('no tool can decode it: its FLAC header is incomplete');
      return { codec: 'flac', rate: info.rate, channels: info.channels, seconds: info.samples && info.rate ? info.samples / info.rate : null, exact: !!info.samples };
    }
    case 'Ogg': {
      const rate = u32le(bytes, 40), granule = lastGranule(bytes);
      return { codec: 'vorbis', rate, channels: bytes[39], seconds: rate && granule !== null ? granule / rate : null, exact: false };
    }
    case 'Opus': {
      const granule = lastGranule(bytes), preSkip = bytes[38] | bytes[39] << 8;
      return { codec: 'opus', rate: OPUS_RATE, channels: bytes[37], seconds: granule !== null ? Math.max(0, granule - preSkip) / OPUS_RATE : null, exact: false };
    }
    case 'MP3': {
      const frame = findFirstFrame(bytes);
      if (!frame) throw new SongRefusal('no tool can decode it: no MPEG audio frames found');
      // From the first frame's bit rate: exact for a constant rate, and enough to refuse a song
      // far too long before decoding it.
      const seconds = frame.bitrateKbps ? ((bytes.length - frame.offset) * 8) / (frame.bitrateKbps * 1000) : null;
      return { codec: 'mp3', rate: frame.sampleRate, channels: frame.channels, seconds, exact: false };
    }
    default: throw new Error(`no decoder for ${kind}`);
  }
}

