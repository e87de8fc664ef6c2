import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { flacDamage, flacStreamInfo } from '../lib/flacFrames.js';

// A FLAC of a few seconds as sox writes it, and the same bytes damaged in the ways a band's file is.
const work = mkdtempSync(join(tmpdir(), 'flac-test-'));
execFileSync('sox', ['-n', '-r', '44100', '-c', '2', '-b', '16', join(work, 'song.flac'), 'synth', '4', 'sine', '440', 'pinknoise', 'vol', '0.3'],
  { timeout: 60000 });
const song = new Uint8Array(readFileSync(join(work, 'song.flac')));
rmSync(work, { recursive: true, force: true });
const cut = (fraction) => song.subarray(0, Math.floor(song.length * fraction));
const flipped = (at) => { const b = song.slice(); b[at] ^= 0x10; return b; };
const withTail = (tail) => { const b = new Uint8Array(song.length + tail.length); b.set(song); b.set(tail, song.length); return b; };
const id3v1 = new Uint8Array(128); id3v1.set([0x54, 0x41, 0x47]);
// An APE tag of one item, as taggers write it: its footer (and its header, when asked for) of 32
// bytes each, whose size counts the items and the footer. size changes what the footer says.
const apeTag = ({ header = false, version = 2000, size } = {}) => {
  const text = (t) => [...t].map((c) => c.charCodeAt(0));
  const u32 = (n) => [n & 255, (n >> 8) & 255, (n >> 16) & 255, (n >>> 24) & 255];
  const item = [...u32(5), ...u32(0), ...text('Title'), 0, ...text('Canto')];
  const part = (flags) => [...text('APETAGEX'), ...u32(version), ...u32(size ?? item.length + 32), ...u32(1), ...u32(flags), ...new Array(8).fill(0)];
  const has = header ? 0x80000000 : 0;
  return Uint8Array.from([...(header ? part(has | 0x20000000) : []), ...item, ...part(has)]);
};
const joined = (...parts) => { const b = new Uint8Array(parts.reduce((n, p) => n + p.length, 0)); let at = 0; for (const p of parts) { b.set(p, at); at += p.length; } return b; };

test('a FLAC whose every frame matches its checksum is whole; cut or damaged anywhere, it is not', async () => {
  const cases = [
    ['whole', song, false],
    ['with an ID3v1 tag at its end', withTail(id3v1), false],
    ['with an APEv2 tag at its end', withTail(apeTag()), false],
    ['with an APEv2 tag and its header at its end', withTail(apeTag({ header: true })), false],
    ['with an APEv1 tag at its end', withTail(apeTag({ version: 1000 })), false],
    ['with an APEv2 tag, then an ID3v1 tag', withTail(joined(apeTag({ header: true }), id3v1)), false],
    ['an APE footer whose size runs past the start of the file', withTail(apeTag({ size: song.length + 1000 })), true],
    ['an APE footer whose size runs into the frames', withTail(apeTag({ size: 200 })), true],
    ['an APE footer whose size leaves junk before the tag', withTail(joined(new Uint8Array(40).fill(7), apeTag())), true],
    ['an APE tag whose header is missing though its footer says there is one', withTail(apeTag({ header: true }).subarray(32)), true],
    ['an ID3v1 tag, then an APE tag', withTail(joined(id3v1, apeTag())), true],
    ['cut to 30% of its bytes', cut(0.3), true],
    ['cut to 99% of its bytes', cut(0.99), true],
    ['cut by one byte', song.subarray(0, song.length - 1), true],
    ['a byte changed halfway', flipped(Math.floor(song.length / 2)), true],
    ['a byte changed in its last frame', flipped(song.length - 10), true],
    ['junk after its end', withTail(new Uint8Array(300).fill(7)), true],
    ['its metadata cut', song.subarray(0, 20), true],
  ];
  for (const [name, bytes, damaged] of cases) {
    // Small slices, so that a check spread over many turns of the page's loop is tried too.
    const found = await flacDamage(bytes, { slice: 4096 });
    assert.equal(found !== null, damaged, `${name}: ${JSON.stringify(found)}`);
    if (damaged) assert.ok(found.at >= 4 && found.at < bytes.length, `${name}: names a place in the file`);
  }
});

test('the frames found are those of the whole sound, one per block, without the tags after them', async () => {
  // sox writes blocks of one size (STREAMINFO's smallest and largest), the last one shorter.
  const info = flacStreamInfo(song);
  assert.deepEqual(info, { rate: 44100, channels: 2, bits: 16, samples: 4 * 44100 });
  const block = song[8] << 8 | song[9];
  for (const [name, bytes] of [['bare', song], ['with an APE tag and an ID3v1 tag', withTail(joined(apeTag({ header: true }), id3v1))]]) {
    const starts = [];
    assert.equal(await flacDamage(bytes, { starts }), null, name);
    assert.equal(starts.length - 1, Math.ceil(info.samples / block), `${name}: a frame a block`);
    assert.ok(starts.every((at, i) => i === 0 || at > starts[i - 1]), `${name}: in order`);
    assert.deepEqual([bytes[starts[0]], bytes[starts[0] + 1] & 0xfe], [0xff, 0xf8], `${name}: the first frame's sync`);
    assert.equal(starts.at(-1), song.length, `${name}: the frames end where the sound does`);
  }
});
