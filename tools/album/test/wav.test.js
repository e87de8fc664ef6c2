import { test } from 'node:test';
import assert from 'node:assert/strict';
import { wavCut, wavData, wavTail } from '../lib/wav.js';

const bytes = (...parts) => {
  const arrays = parts.map((p) => typeof p === 'string' ? new TextEncoder().encode(p) : p instanceof Uint8Array ? p : new Uint8Array(p));
  const out = new Uint8Array(arrays.reduce((n, a) => n + a.length, 0));
  let o = 0;
  for (const a of arrays) { out.set(a, o); o += a.length; }
  return out;
};
const u32 = (n) => [n & 255, (n >> 8) & 255, (n >> 16) & 255, (n >>> 24) & 255];
const u16 = (n) => [n & 255, (n >> 8) & 255];

// A WAV of `seconds` at 8000 Hz mono 16-bit, its data chunk only as long as given, after an
// optional LIST chunk of `list` bytes (padded to an even length, as RIFF asks).
const wav = (seconds, dataBytes = seconds * 16000, list = 0) => bytes('RIFF', u32(36 + dataBytes), 'WAVE', 'fmt ', u32(16), u16(1), u16(1),
  u32(8000), u32(16000), u16(2), u16(16), ...(list ? ['LIST', u32(list), new Uint8Array(list + (list & 1))] : []),
  'data', u32(seconds * 16000), new Uint8Array(dataBytes));
const streamed = (size) => { const w = wav(1); new DataView(w.buffer).setUint32(40, size, true); return w; };

test('a WAV that holds less sound than its header promises is cut; a streamed one promises nothing', () => {
  const cases = [
    ['whole', wav(3), null],
    ['cut to a third', wav(3, 16000), { seconds: 1, header: 3 }],
    ['cut inside its last sample', wav(1, 15999), { seconds: 15999 / 16000, header: 1 }],
    ['cut, its data after another chunk', wav(2, 8000, 101), { seconds: 0.5, header: 2 }],
    ['streamed, its size not known (0xFFFFFFFF)', streamed(0xffffffff), null],
    ['streamed, its size left 0', streamed(0), null],
    ['no data chunk', bytes('RIFF', u32(4), 'WAVE'), null],
    ['a data chunk before any format', bytes('RIFF', u32(12), 'WAVE', 'data', u32(4), [0, 0, 0, 0]), null],
  ];
  for (const [name, data, expected] of cases) assert.deepEqual(wavCut(data), expected, name);
});

test('the header and the file\'s size tell as much as the whole file', () => {
  const whole = wav(3, 16000);
  assert.deepEqual(wavData(whole.subarray(0, 64), whole.length), wavData(whole));
  assert.deepEqual(wavCut(whole.subarray(0, 64), whole.length), { seconds: 1, header: 3 });
});

test('the data chunk tells where the sound starts and how its samples are laid out', () => {
  // An extensible format (0xFFFE) of 24 bits in two channels: its sub-format's code is what it holds.
  const extensible = bytes('RIFF', u32(68 + 12), 'WAVE', 'fmt ', u32(40), u16(0xfffe), u16(2), u32(44100), u32(264600), u16(6), u16(24),
    u16(22), u16(24), u32(3), u16(1), new Uint8Array(14), 'data', u32(12), new Uint8Array(12));
  const cases = [
    ['16-bit mono', wav(1), { at: 44, format: { code: 1, channels: 1, rate: 8000, bits: 16, blockAlign: 2 } }],
    ['its data after another chunk', wav(1, 16000, 101), { at: 44 + 8 + 102, format: { code: 1, channels: 1, rate: 8000, bits: 16, blockAlign: 2 } }],
    ['an extensible format', extensible, { at: 68, format: { code: 1, channels: 2, rate: 44100, bits: 24, blockAlign: 6 } }],
  ];
  for (const [name, data, expected] of cases) {
    const { at, format } = wavData(data);
    assert.deepEqual({ at, format }, expected, name);
  }
});

test('the bytes after a WAV\'s last chunk: none where its chunks reach its end', () => {
  const chunk = (id, size) => bytes(id, u32(size), new Uint8Array(size + (size & 1)));
  const many = Array.from({ length: 65 }, () => chunk('junk', 0));
  // name, the file, the bytes no chunk tells
  const cases = [
    ['the sound alone', wav(1), 0],
    ['a LIST and an id3 chunk after the sound, one of odd size', bytes(wav(1), chunk('LIST', 25), chunk('id3 ', 100)), 0],
    ['a tail of zeros', bytes(wav(1), new Uint8Array(4096)), 4096],
    ['a chunk after the sound, then zeros', bytes(wav(1), chunk('LIST', 10), new Uint8Array(300)), 300],
    ['a chunk that claims more than the file holds', bytes(wav(1), 'LIST', u32(5000), new Uint8Array(10)), 18],
    ['more chunks than a WAV has', bytes(wav(1), ...many), 8],
    ['a stray byte or few at the end', bytes(wav(1), [0, 0, 0]), 0],
    ['cut short: its sound runs to the end', wav(3, 16000), 0],
    ['streamed: its sound runs to the end', bytes(streamed(0xffffffff), new Uint8Array(1000)), 0],
  ];
  for (const [name, file, tail] of cases) {
    const readAt = (at, length) => file.subarray(at, at + length);
    assert.equal(wavTail(wavData(file), readAt, file.length), tail, name);
  }
});
