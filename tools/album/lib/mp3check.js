// Whether the player can play a song: the one song rule, which the writer, make player's
// keep-as-is step and the page's song slot ask, and the frame-header reading of
// audio/mpegFrameHeaderLogic (tests/album/songFaultLogic is held to the same table of cases). The
// player decodes every song as MPEG-1 Layer III, 44100 Hz, stereo, whatever the file says.

// One block of the player's decoder: less than this is no song a band would bring.
export const MIN_SONG_BYTES = 522;

// The longest song the album's rules allow (tools/convert/prepare-album.js, the Player Maker).
export const MAX_SONG_SECONDS = 30 * 60;
// The most bytes such a song can take: MPEG-1 Layer III's highest bitrate, 320 kbit/s, all along.
export const MAX_SONG_BYTES = (MAX_SONG_SECONDS * 320000) / 8;

// The player's media reader finds a song's format in its first frames, which must follow one
// another; a header there that claims a longer frame than it has makes it refuse the song.
export const FRAMES_IN_A_ROW = 5;

const BITRATES = [
  [ // MPEG-1: layer I, II, III
    [0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448],
    [0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384],
    [0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320],
  ],
  [ // MPEG-2 and 2.5: layer I, II, III
    [0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256],
    [0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160],
    [0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160],
  ],
];
const SAMPLE_RATES = [44100, 48000, 32000];

function parseHeader(bytes, at) {
  const [b0, b1, b2, b3] = [bytes[at], bytes[at + 1], bytes[at + 2], bytes[at + 3]];
  if (b0 !== 0xff || (b1 & 0xe0) !== 0xe0) return null;
  const versionBits = (b1 >> 3) & 3;
  const layerBits = (b1 >> 1) & 3;
  const bitrateIndex = b2 >> 4;
  const rateIndex = (b2 >> 2) & 3;
  if (versionBits === 1 || layerBits === 0 || bitrateIndex === 15 || rateIndex === 3) return null;

  const mpeg1 = versionBits === 3;
  const format = {
    versionTimesTen: mpeg1 ? 10 : versionBits === 2 ? 20 : 25,
    layer: 4 - layerBits,
    sampleRate: SAMPLE_RATES[rateIndex] / (mpeg1 ? 1 : versionBits === 2 ? 2 : 4),
    channels: b3 >> 6 === 3 ? 1 : 2,
    bitrateKbps: 0,
    offset: at,
  };
  format.bitrateKbps = BITRATES[mpeg1 ? 0 : 1][format.layer - 1][bitrateIndex];
  const padded = (b2 >> 1) & 1;
  const bitsPerSecond = format.bitrateKbps * 1000;
  let length;
  if (format.bitrateKbps === 0) length = 0; // free format: the header tells no length, padded or not
  else if (format.layer === 1) length = (Math.floor((12 * bitsPerSecond) / format.sampleRate) + padded) * 4;
  // MPEG-2 and 2.5 Layer III frames hold half the samples.
  else if (format.layer === 3 && !mpeg1) length = Math.floor((72 * bitsPerSecond) / format.sampleRate) + padded;
  else length = Math.floor((144 * bitsPerSecond) / format.sampleRate) + padded;
  return { format, length };
}

function sameStream(a, b) {
  return a.versionTimesTen === b.versionTimesTen && a.layer === b.layer && a.sampleRate === b.sampleRate;
}

// Size of the ID3v2 tag at the start (header, body and footer), 0 when there is none.
export function id3v2TagSize(bytes) {
  if (bytes.length < 10 || bytes[0] !== 0x49 || bytes[1] !== 0x44 || bytes[2] !== 0x33) return 0;
  for (let i = 6; i < 10; i++) if (bytes[i] & 0x80) return 0; // not synchsafe, so not a tag header
  const body = bytes[6] * 2 ** 21 + (bytes[7] << 14) + (bytes[8] << 7) + bytes[9];
  return 10 + body + (bytes[5] & 0x10 ? 10 : 0);
}

// The first frame header at or after `from`, or null. A candidate counts only when the frame after
// it, if it lies within the bytes, starts with a matching header.
function findFrameFrom(bytes, from) {
  for (let at = from; at + 4 <= bytes.length; at++) {
    const header = parseHeader(bytes, at);
    if (!header) continue;
    const next = at + header.length;
    if (header.length !== 0 && next + 4 <= bytes.length) {
      const following = parseHeader(bytes, next);
      if (!following || !sameStream(header.format, following.format)) continue;
    }
    return header.format;
  }
  return null;
}

// The first frame header after any ID3v2 tag, or null. A candidate counts only when the frame
// after it, if it lies within the bytes, starts with a matching header, so that sync-like bytes
// in garbage are not taken for audio.
export function findFirstFrame(bytes) {
  return findFrameFrom(bytes, id3v2TagSize(bytes));
}

// Whether the first FRAMES_IN_A_ROW frames from `first` hold what their headers claim: none of
// them claims more bytes than it has, so that the next frame of the stream begins inside it.
// Noise or a tag after a frame is no such claim; a free-format frame claims no length.
export function firstFramesHoldTheirLength(bytes, first) {
  let at = first.offset;
  for (let n = 0; n < FRAMES_IN_A_ROW; n++) {
    const header = parseHeader(bytes, at);
    if (!header || header.length === 0) return true;
    const end = at + header.length;
    if (end + 4 > bytes.length) return true;
    const next = parseHeader(bytes, end);
    if (!next || !sameStream(next.format, first)) {
      const inside = findFrameFrom(bytes, at + 1);
      return !(inside && inside.offset < end && sameStream(inside, first));
    }
    at = end;
  }
  return true;
}

export function isPlayableFormat(format) {
  return format.versionTimesTen === 10 && format.layer === 3 && format.sampleRate === 44100 && format.channels === 2;
}

// "MPEG-1 Layer III, 44100 Hz, stereo, 128 kbit/s"
export function describe(format) {
  const version = { 10: 'MPEG-1', 20: 'MPEG-2', 25: 'MPEG-2.5' }[format.versionTimesTen];
  const layer = ['', 'I', 'II', 'III'][format.layer];
  const bitrate = format.bitrateKbps ? `${format.bitrateKbps} kbit/s` : 'free format';
  return `${version} Layer ${layer}, ${format.sampleRate} Hz, ${format.channels === 2 ? 'stereo' : 'mono'}, ${bitrate}`;
}

// The first frame, from `first` to the end of the stream, that is not in the player's format (its
// rate, version, layer or channels change mid-song), or null. The frames are stepped through by
// their lengths; where none starts at the next step (a tag, noise), the walk goes on from the next
// frame findFirstFrame would take, as a decoder that lost sync does, and a free-format frame runs
// to the next header. A frame found so counts only when the next one of its own stream follows
// it, so that sync-like bytes in a tail of junk are not taken for a change.
export function formatChange(bytes, first) {
  let at = first.offset;
  while (at + 4 <= bytes.length) {
    const header = parseHeader(bytes, at);
    let frame;
    if (header && sameStream(header.format, first)) {
      if (!isPlayableFormat(header.format)) return header.format;
      if (header.length !== 0) {
        at += header.length;
        continue;
      }
      frame = findFrameFrom(bytes, at + 4);
    } else {
      frame = findFrameFrom(bytes, at);
    }
    if (!frame) return null;
    if (!isPlayableFormat(frame)) return isFollowed(bytes, frame) ? frame : null;
    at = frame.offset;
  }
  return null;
}

// Whether a frame ends within the bytes, before the header of the next (findFrameFrom checked it).
function isFollowed(bytes, frame) {
  const { length } = parseHeader(bytes, frame.offset);
  return length !== 0 && frame.offset + length + 4 <= bytes.length;
}

const PLAYABLE = 'MPEG-1 Layer III, 44100 Hz, stereo';

// What is wrong with a song for the player, from its whole stream: null when it plays as it is,
// else { fault, converts }. fault: why, in tests/album/mp3check's words; converts: whether the
// song is no MP3 in the player's format at all (another kind, or another format from its first
// frame), which the conversion makes one, rather than one that is and would play wrong.
export function checkSong(bytes) {
  const first = findFirstFrame(bytes);
  const converts = !first || !isPlayableFormat(first);
  const fault = (why) => ({ fault: why, converts });
  if (bytes.length < MIN_SONG_BYTES) return fault(`${bytes.length} bytes, too short to be a song`);
  if (bytes.length > MAX_SONG_BYTES)
    return fault(`${bytes.length} bytes, more than a song of ${MAX_SONG_SECONDS / 60} minutes at 320 kbit/s could be`);
  if (!first) return fault('no MPEG audio frames found; the player needs an MP3 file');
  if (!isPlayableFormat(first)) return fault(`${describe(first)}; the player needs ${PLAYABLE}`);
  if (!firstFramesHoldTheirLength(bytes, first))
    return fault(`a frame among its first ${FRAMES_IN_A_ROW} claims more bytes than it has; the player cannot open it`);
  const change = formatChange(bytes, first);
  if (change)
    return fault(`from byte ${change.offset} it is ${describe(change)}; the player needs ${PLAYABLE} all through`);
  return null;
}

// Why the player could not play these bytes, in tests/album/mp3check's words; null when it can.
export function songFault(bytes) {
  return checkSong(bytes)?.fault ?? null;
}
