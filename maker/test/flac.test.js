import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { flacDamage } from '../src/formats/flac.js';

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

test('a FLAC whose every frame matches its checksum is whole; cut or damaged anywhere, it is not', async () => {
  const cases = [
    ['whole', song, false],
    ['with an ID3v1 tag at its end', withTail(id3v1), false],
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
