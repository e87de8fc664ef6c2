// The song check on the frame-header parser's own byte fixtures (tests/unit/mpegFixtures.json),
// so the two readings of a song cannot drift apart.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import {
  checkSong, describe, findFirstFrame, id3v2TagSize, isPlayableFormat, songFault, FRAMES_IN_A_ROW, MAX_SONG_BYTES, MAX_SONG_SECONDS,
  MIN_SONG_BYTES,
} from '../lib/mp3check.js';

const fixtures = JSON.parse(readFileSync(new URL('../../../tests/unit/mpegFixtures.json', import.meta.url)));

const hex = (text) => Uint8Array.from(text.match(/../g) ?? [], (pair) => parseInt(pair, 16));

// A case's bytes, as mpegFixtures.h makes them for the C++ tests.
function bytesOf(fixture) {
  const parts = fixture.bytes.map((part) => {
    if ('repeat' in part) {
      const once = bytesOf(part);
      const all = new Uint8Array(once.length * part.repeat);
      for (let i = 0; i < part.repeat; i++) all.set(once, i * once.length);
      return all;
    }
    if ('fill' in part) return new Uint8Array(part.count).fill(parseInt(part.fill, 16));
    if ('frames' in part) {
      const frames = new Uint8Array(part.length * part.count).fill(0x11);
      for (let i = 0; i < part.count; i++) frames.set(hex(part.frames), i * part.length);
      return frames;
    }
    if ('id3v2' in part) {
      const body = part.id3v2;
      const tag = new Uint8Array(10 + body + (part.footer ? 10 : 0)).fill(0xff);
      tag.set([0x49, 0x44, 0x33, 4, 0, part.footer ? 0x10 : 0,
        (body >> 21) & 0x7f, (body >> 14) & 0x7f, (body >> 7) & 0x7f, body & 0x7f]);
      return tag;
    }
    return hex(part.hex);
  });
  const all = new Uint8Array(parts.reduce((sum, part) => sum + part.length, 0));
  let at = 0;
  for (const part of parts) all.set(part, (at += part.length) - part.length);
  return 'cut' in fixture ? all.slice(0, fixture.cut) : all;
}

for (const fixture of fixtures.firstFrame) {
  test(`first frame: ${fixture.name}`, () => {
    const format = findFirstFrame(bytesOf(fixture));
    assert.ok(format, 'a frame is found');
    assert.equal(format.offset, fixture.offset);
    assert.equal(describe(format), fixture.description);
    assert.equal(isPlayableFormat(format), fixture.playable);
  });
}

for (const fixture of fixtures.noFrame) {
  test(`no frame: ${fixture.name}`, () => assert.equal(findFirstFrame(bytesOf(fixture)), null));
}

for (const fixture of fixtures.id3v2TagSize) {
  test(`ID3v2 tag size: ${fixture.name}`, () => assert.equal(id3v2TagSize(bytesOf(fixture)), fixture.size));
}

// Whatever the decoder counts frames in, the writer does not refuse, unless its stream changes.
for (const fixture of fixtures.frameCount.filter((f) => f.frameCount > 0)) {
  test(`a song with frames is taken: ${fixture.name}`, () => assert.equal(songFault(bytesOf(fixture)), fixture.songFault ?? null));
}

// The one table of the song rule, which tests/album/mp3check is held to as well.
for (const fixture of fixtures.songFault) {
  test(`song rule: ${fixture.name}`, () => {
    const check = checkSong(bytesOf(fixture));
    assert.equal(check?.fault ?? null, fixture.songFault);
    assert.equal(check?.converts ?? false, fixture.converts ?? false, 'a conversion mends it');
  });
}

test('a song fault is told in the words of tests/album/mp3check', () => {
  const byName = (table, name) => bytesOf(fixtures[table].find((fixture) => fixture.name === name));
  assert.equal(songFault(byName('firstFrame', 'plain')), null);
  assert.equal(songFault(byName('firstFrame', 'after_id3v2')), null);
  assert.equal(songFault(byName('firstFrame', 'mono')),
    'MPEG-1 Layer III, 44100 Hz, mono, 128 kbit/s; the player needs MPEG-1 Layer III, 44100 Hz, stereo');
  assert.equal(songFault(byName('noFrame', 'bad_bitrate')), 'no MPEG audio frames found; the player needs an MP3 file');
  assert.equal(songFault(new Uint8Array(0)), '0 bytes, too short to be a song');
  // The size limit counts, not the frames: a whole playable frame cut below it is refused.
  const short = byName('firstFrame', 'plain').slice(0, MIN_SONG_BYTES - 1);
  assert.equal(songFault(short), `${MIN_SONG_BYTES - 1} bytes, too short to be a song`);
});

// What the writer calls playable, the player's reader opens: a header that claims a longer frame
// than it has (320 kbit/s where the frame holds 128) among the first frames makes it refuse the song.
test('a song whose every third header claims 320 kbit/s is refused', () => {
  const cbr = { frames: 'FFFB9000', length: 417, count: 2 };
  const liar = bytesOf({ bytes: [{ repeat: 20, bytes: [cbr, { frames: 'FFFBE000', length: 417, count: 1 }] }] });
  assert.equal(songFault(liar), `a frame among its first ${FRAMES_IN_A_ROW} claims more bytes than it has; the player cannot open it`);
  const laterLiar = bytesOf({ bytes: [{ frames: 'FFFB9000', length: 417, count: FRAMES_IN_A_ROW + 1 },
    { repeat: 20, bytes: [cbr, { frames: 'FFFBE000', length: 417, count: 1 }] }] });
  assert.equal(songFault(laterLiar), null, 'past the first frames the reader has found the format');
});

// The longest song the rules allow, at the highest bitrate, and no byte more.
test('a song larger than 30 minutes at 320 kbit/s could be is refused', () => {
  assert.equal(MAX_SONG_SECONDS, 30 * 60);
  assert.equal(MAX_SONG_BYTES, 72000000);
  const frame = hex('FFFBE000');
  const song = (size) => {
    const bytes = new Uint8Array(size);
    for (let at = 0; at + 1044 <= size; at += 1044) bytes.set(frame, at);
    return bytes;
  };
  assert.equal(songFault(song(MAX_SONG_BYTES)), null);
  assert.equal(songFault(song(MAX_SONG_BYTES + 1)), `${MAX_SONG_BYTES + 1} bytes, more than a song of 30 minutes at 320 kbit/s could be`);
});
