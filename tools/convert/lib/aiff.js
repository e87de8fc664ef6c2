// What an AIFF's or an AIFF-C's header says of its sound: its layout, its rate and length (COMM),
// and where its samples are (SSND). AIFF-C is read in its uncompressed kinds only.
import { ascii } from './bytes.js';
import { pow2 } from './pcm.js';

// AIFF-C's kinds of samples this reader takes: big-endian whole numbers (NONE, twos),
// little-endian ones (sowt), and big-endian floats of 32 and 64 bits.
const KINDS = {
  NONE: { littleEndian: false }, twos: { littleEndian: false }, sowt: { littleEndian: true },
  fl32: { float: true, width: 4 }, FL32: { float: true, width: 4 }, fl64: { float: true, width: 8 }, FL64: { float: true, width: 8 },
};

// An 80-bit extended float (the sample rate), exactly, from whole-number arithmetic.
function extended(view, at) {
  const exponent = (view.getUint16(at) & 0x7fff) - 16383;
  const hi = view.getUint32(at + 2), lo = view.getUint32(at + 6);
  return hi * pow2(exponent - 31) + lo * pow2(exponent - 63);
}

// { channels, rate, frames (COMM's count), width, float, littleEndian, kind, at, held } or
// { unreadable: kind } for a compressed AIFF-C; null when it is no AIFF (no COMM, no SSND).
// held: the bytes of sound the file holds, which a cut file holds fewer of than frames promise.
export function aiffData(bytes) {
  if (bytes.length < 12 || !ascii(bytes, 0, 'FORM') || !(ascii(bytes, 8, 'AIFF') || ascii(bytes, 8, 'AIFC'))) return null;
  const compressed = ascii(bytes, 8, 'AIFC');
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  let comm = null, sound = null;
  for (let at = 12; at + 8 <= bytes.length;) {
    const size = view.getUint32(at + 4);
    if (ascii(bytes, at, 'COMM') && at + 26 <= bytes.length) {
      const kind = compressed && at + 30 <= bytes.length ? String.fromCharCode(...bytes.subarray(at + 26, at + 30)) : 'NONE';
      comm = { channels: view.getUint16(at + 8), frames: view.getUint32(at + 10), bits: view.getUint16(at + 14), rate: extended(view, at + 16), kind };
    } else if (ascii(bytes, at, 'SSND') && at + 16 <= bytes.length) {
      const start = at + 16 + view.getUint32(at + 8);
      sound = { at: start, end: Math.min(bytes.length, at + 8 + size) };
    }
    at += 8 + size + (size & 1);
  }
  if (!comm || !sound) return null;
  const kind = KINDS[comm.kind];
  if (!kind) return { unreadable: comm.kind };
  const width = kind.width ?? Math.ceil(comm.bits / 8);
  return { ...comm, width, float: !!kind.float, littleEndian: kind.littleEndian ?? false, at: sound.at, held: Math.max(0, sound.end - sound.at) };
}
