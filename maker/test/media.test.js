import { test } from 'node:test';
import assert from 'node:assert/strict';
import { contentKind, songSeconds } from '../src/formats/media.js';

const bytes = (...parts) => {
  const arrays = parts.map((p) => typeof p === 'string' ? new TextEncoder().encode(p) : p instanceof Uint8Array ? p : new Uint8Array(p));
  const out = new Uint8Array(arrays.reduce((n, a) => n + a.length, 0));
  let o = 0;
  for (const a of arrays) { out.set(a, o); o += a.length; }
  return out;
};
const u32 = (n) => [n & 255, (n >> 8) & 255, (n >> 16) & 255, (n >>> 24) & 255];
const u16 = (n) => [n & 255, (n >> 8) & 255];

// A WAV of `seconds` at 8000 Hz mono 16-bit, its data chunk only as long as given.
const wav = (seconds, dataBytes = seconds * 16000) => bytes('RIFF', u32(36 + dataBytes), 'WAVE', 'fmt ', u32(16), u16(1), u16(1),
  u32(8000), u32(16000), u16(2), u16(16), 'data', u32(seconds * 16000), new Uint8Array(dataBytes));

// FLAC's STREAMINFO with `samples` samples at `rate`.
const flac = (rate, samples) => {
  const info = new Uint8Array(34);
  info[10] = rate >> 12; info[11] = (rate >> 4) & 255; info[12] = ((rate & 15) << 4) | (1 << 1);
  info[13] = (15 << 4) | Math.floor(samples / 2 ** 32);
  info[14] = (samples >>> 24) & 255; info[15] = (samples >> 16) & 255; info[16] = (samples >> 8) & 255; info[17] = samples & 255;
  return bytes('fLaC', [0x80, 0, 0, 34], info);
};

// `count` MPEG frames of one header, 128 kbit/s.
const frames = (header, length, count) => bytes(...Array.from({ length: count }, () => bytes(header, new Uint8Array(length - 4))));
const MPEG1_STEREO = [0xff, 0xfb, 0x90, 0x00];   // MPEG-1 Layer III 128 kbit/s 44100 Hz stereo: 417 bytes
const MPEG2_MONO = [0xff, 0xf3, 0x90, 0xc0];     // MPEG-2 Layer III 80 kbit/s 22050 Hz mono: 261 bytes

const oggPage = (granule, body) => bytes('OggS', [0, 0], u32(granule), u32(0), u32(1), u32(0), u32(0), [1, body.length], body);
const vorbisId = bytes([1], 'vorbis', u32(0), [2], u32(44100), new Uint8Array(13));

test('the content is told by its bytes, whatever the name', () => {
  const cases = [
    [wav(1), 'WAV'], [flac(44100, 44100), 'FLAC'], [oggPage(0, vorbisId), 'Ogg'],
    [frames(MPEG1_STEREO, 417, 3), 'MP3'], [bytes('ID3', [4, 0, 0, 0, 0, 0, 0]), 'MP3'],
    [bytes([0x89], 'PNG\r\n\x1a\n', new Uint8Array(20)), 'PNG'], [bytes([0xff, 0xd8, 0xff, 0xe0], new Uint8Array(20)), 'JPEG'],
    [bytes('BM', new Uint8Array(60)), 'BMP'], [bytes('<?xml version="1.0"?>\n<svg xmlns="http://www.w3.org/2000/svg">'), 'SVG'],
    [bytes('1|Title\n2|Other\n'), 'text'], [bytes([0, 0, 1, 0, 1, 0]), 'ICO'],
    [bytes('RIFF', u32(30), 'WEBPVP8 ', new Uint8Array(18)), 'WEBP'], [bytes(u32(28), 'ftypavif', new Uint8Array(16)), 'AVIF'],
    [bytes(u32(28), 'ftypavis', new Uint8Array(16)), 'AVIF'], [bytes('GIF89a', new Uint8Array(10)), 'GIF'],
    // No more than a BMP's file header: nothing of a picture follows.
    [bytes('BM', new Uint8Array(12)), null],
    [bytes([0x13, 0x88, 0x02, 0x9c, 0x00, 0x01, 0xfe, 0x7f, 0x80, 0x03]), null],
  ];
  for (const [data, kind] of cases) assert.equal(contentKind(data), kind, `expected ${kind}`);
});

test('song lengths come from the headers', () => {
  assert.equal(songSeconds('WAV', wav(3)), 3);
  // A header that promises more than the file holds: the header's, which the decoded length is held to.
  assert.equal(songSeconds('WAV', wav(3, 16000)), 3);
  assert.equal(songSeconds('FLAC', flac(8000, 8000 * 1860)), 1860);
  assert.equal(songSeconds('FLAC', flac(44100, 2 ** 32 + 44100)), (2 ** 32 + 44100) / 44100);
  const ogg = bytes(oggPage(0, vorbisId), oggPage(44100 * 90, new Uint8Array(10)));
  assert.equal(contentKind(ogg), 'Ogg');
  // Opus: at 48 kHz, less its pre-skip.
  const opus = bytes(oggPage(0, bytes('OpusHead', [1, 2], [0x38, 0x01], u32(44100), [0, 0, 0])), oggPage(48000 * 90 + 312, new Uint8Array(10)));
  assert.equal(contentKind(opus), 'Opus');
  assert.equal(songSeconds('Opus', opus), 90);
  assert.equal(songSeconds('Ogg', ogg), 90);
  assert.equal(songSeconds('WAV', bytes('RIFF', u32(4), 'WAVE')), null);
});

test('an MP3\'s length from its bit rate, after any tag', () => {
  const tagged = bytes('ID3', [4, 0, 0, 0, 0, 0, 10], new Uint8Array(10), frames(MPEG1_STEREO, 417, 40));
  assert.ok(Math.abs(songSeconds('MP3', tagged) - (40 * 417 * 8) / 128000) < 1e-9);
  assert.ok(Math.abs(songSeconds('MP3', frames(MPEG2_MONO, 261, 40)) - (40 * 261 * 8) / 80000) < 1e-9);
  assert.equal(songSeconds('MP3', new Uint8Array(2000)), null);
});
