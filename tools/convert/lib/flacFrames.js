// A FLAC file's frames checked against their own CRCs, as a decoder checks them: a file cut
// anywhere, or with damage in any frame, is found whatever its length, where a browser's decoder
// would play on over the loss without a word.
import { ascii } from './bytes.js';

const crcTable = (poly, shift) => Array.from({ length: 256 }, (_, n) => {
  let c = n << shift;
  for (let k = 0; k < 8; k++) c = c & (0x80 << shift) ? (c << 1) ^ poly : c << 1;
  return c & ((0x100 << shift) - 1);
});
const CRC8 = Uint8Array.from(crcTable(0x07, 0));
const CRC16 = Uint16Array.from(crcTable(0x8005, 8));

// The length of a valid frame header at `at` (its CRC-8 holds), or 0.
function headerLength(bytes, at) {
  if (bytes[at] !== 0xff || (bytes[at + 1] & 0xfe) !== 0xf8 || at + 6 > bytes.length) return 0;
  const blockCode = bytes[at + 2] >> 4, rateCode = bytes[at + 2] & 15, channels = bytes[at + 3] >> 4;
  if (blockCode === 0 || rateCode === 15 || channels >= 11 || (bytes[at + 3] & 1)) return 0;
  // The frame's or sample's number, UTF-8 coded.
  const first = bytes[at + 4];
  let more = first < 0x80 ? 0 : first >= 0xc0 && first < 0xfe ? Math.clz32(~(first << 24)) - 1 : first === 0xfe ? 6 : -1;
  if (more < 0) return 0;
  let end = at + 5;
  for (; more > 0; more--, end++) if ((bytes[end] & 0xc0) !== 0x80) return 0;
  end += blockCode === 6 ? 1 : blockCode === 7 ? 2 : 0;
  end += rateCode === 12 ? 1 : rateCode === 13 || rateCode === 14 ? 2 : 0;
  if (end >= bytes.length) return 0;
  let crc = 0;
  for (let i = at; i < end; i++) crc = CRC8[crc ^ bytes[i]];
  return crc === bytes[end] ? end + 1 - at : 0;
}

// Where the frames start: after "fLaC" and the metadata blocks; -1 when those do not hold.
function framesStart(bytes) {
  let at = 4;
  for (;;) {
    if (at + 4 > bytes.length) return -1;
    const last = bytes[at] & 0x80, length = bytes[at + 1] << 16 | bytes[at + 2] << 8 | bytes[at + 3];
    at += 4 + length;
    if (last) return at <= bytes.length ? at : -1;
  }
}

// Where the frames end: before the tags taggers add to any file's end, which are no part of the
// sound: an ID3v1 tag, and before it an APE tag (version 1 or 2, with or without its header). A
// footer whose tag does not fit between the frames' start and itself is no tag: the frames are
// then checked to the file's end, and found damaged.
function framesEnd(bytes, frame) {
  let end = bytes.length;
  if (end - frame >= 128 && ascii(bytes, end - 128, 'TAG')) end -= 128;
  if (end - frame >= 32 && ascii(bytes, end - 32, 'APETAGEX')) {
    const footer = new DataView(bytes.buffer, bytes.byteOffset + end - 32, 32);
    const version = footer.getUint32(8, true), size = footer.getUint32(12, true), flags = footer.getUint32(20, true);
    // size counts the items and the footer; a header, when the flags say there is one, is more.
    const header = flags & 0x80000000 ? 32 : 0;
    const start = end - size - header;
    if ((version === 1000 || version === 2000) && size >= 32 && start >= frame && (!header || ascii(bytes, start, 'APETAGEX'))) end = start;
  }
  return end;
}

// The first bytes of a FLAC's STREAMINFO: { rate, channels, bits, samples }, or null when the
// file is too short to hold them.
export function flacStreamInfo(bytes) {
  if (bytes.length < 26) return null;
  return {
    rate: bytes[18] << 12 | bytes[19] << 4 | bytes[20] >> 4,
    channels: ((bytes[20] >> 1) & 7) + 1,
    bits: ((bytes[20] & 1) << 4 | bytes[21] >> 4) + 1,
    samples: (bytes[21] & 0x0f) * 2 ** 32 + ((bytes[22] << 24) >>> 0) + (bytes[23] << 16 | bytes[24] << 8 | bytes[25]),
  };
}

// Checks the frames, a slice at a time so that the thread is never held long: resolves to null
// when every frame's CRC-16 holds up to the frames' end, or to { at } the offset of the first
// frame that does not (cut, or damaged). starts, when given, gets each frame's offset, and last
// the frames' end, for a decoder that takes a frame at a time.
export async function flacDamage(bytes, { slice = 1 << 22, pause = () => new Promise((r) => setTimeout(r)), starts } = {}) {
  let frame = framesStart(bytes);
  if (frame < 0) return { at: 4 };
  const end = framesEnd(bytes, frame);
  if (frame >= end || !headerLength(bytes, frame)) return { at: frame };
  starts?.push(frame);
  // The CRC-16 of the frame so far, and as it stood one and two bytes back: a frame ends where
  // the next valid header starts and its last two bytes are the CRC of what came before them.
  let crc = 0, back1 = 0, back2 = 0;
  for (let at = frame; at < end;) {
    const stop = Math.min(end, at + slice);
    for (; at < stop; at++) {
      if (at > frame + 2 && bytes[at] === 0xff && (bytes[at + 1] & 0xfe) === 0xf8
        && back2 === (bytes[at - 2] << 8 | bytes[at - 1]) && headerLength(bytes, at)) {
        frame = at;
        starts?.push(frame);
        crc = back1 = back2 = 0;
      }
      back2 = back1;
      back1 = crc;
      crc = ((crc << 8) & 0xffff) ^ CRC16[(crc >> 8) ^ bytes[at]];
    }
    if (at < end) await pause();
  }
  if (back2 !== (bytes[end - 2] << 8 | bytes[end - 1])) return { at: frame };
  starts?.push(end);
  return null;
}
