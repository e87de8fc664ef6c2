import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { songTags } from '../lib/songTags.js';
import { contentKind } from '../../album/lib/content.js';

// Each format tagged by the tools that write it, read here and by ffprobe, as `make player` reads it.
test('a song\'s title, artist and album, as ffprobe reads them', () => {
  const work = mkdtempSync(join(tmpdir(), 'maker-tags-'));
  const run = (command, ...args) => execFileSync(command, args, { cwd: work, timeout: 60000, stdio: ['ignore', 'pipe', 'inherit'] }).toString();
  try {
    run('sox', '-n', '-r', '44100', '-c', '2', 'plain.wav', 'synth', '0.3', 'sine', '440');
    const tags = { title: 'Café "Noir" ✓ 🎸', artist: 'Ørkenbåt', album: 'Første Lys' };
    const meta = Object.entries(tags).flatMap(([k, v]) => ['-metadata', `${k}=${v}`]);
    run('ffmpeg', '-v', 'error', '-i', 'plain.wav', ...meta, '-y', 'song.flac');
    run('ffmpeg', '-v', 'error', '-i', 'plain.wav', '-c:a', 'libvorbis', ...meta, '-y', 'song.ogg');
    run('ffmpeg', '-v', 'error', '-i', 'plain.wav', ...meta, '-y', 'song.wav');
    run('lame', '--quiet', '--tt', tags.title, '--ta', tags.artist, '--tl', tags.album, '--id3v2-only', 'plain.wav', 'song.mp3');
    run('lame', '--quiet', '--tt', 'Latin', '--ta', 'One', '--tl', 'Two', '--id3v2-only', '--id3v2-latin1', 'plain.wav', 'latin.mp3');
    for (const file of ['song.flac', 'song.ogg', 'song.wav', 'song.mp3', 'latin.mp3', 'plain.wav']) {
      const probed = JSON.parse(run('ffprobe', '-v', 'error', '-show_entries', 'format_tags:stream_tags', '-select_streams', 'a:0', '-of', 'json', file));
      const all = { ...probed.format?.tags, ...probed.streams?.[0]?.tags };
      const expected = Object.fromEntries(['title', 'artist', 'album'].filter((k) => k in all).map((k) => [k, all[k]]));
      const bytes = new Uint8Array(readFileSync(join(work, file)));
      assert.deepEqual(songTags(contentKind(bytes), bytes), expected, file);
    }
  } finally {
    rmSync(work, { recursive: true, force: true });
  }
});

test('a broken tag gives no title rather than an error', () => {
  const broken = new Uint8Array([0x49, 0x44, 0x33, 4, 0, 0, 0, 0, 0x7f, 0x7f, 0x54, 0x49, 0x54, 0x32, 0x7f, 0x7f, 0x7f, 0x7f]);
  assert.deepEqual(songTags('MP3', broken), {});
  assert.deepEqual(songTags('FLAC', new Uint8Array([0x66, 0x4c, 0x61, 0x43, 0x84, 0, 0, 200, 1, 2])), {});
});

import { id3Tag, withTag } from '../lib/id3.js';
import { findFirstFrame, isPlayableFormat } from '../../album/lib/mp3check.js';
test('the tags the page gives a converted song read back as ffprobe and the player\'s check see them', () => {
  const work = mkdtempSync(join(tmpdir(), 'maker-id3-'));
  try {
    execFileSync('sox', ['-n', '-r', '44100', '-c', '2', join(work, 'plain.wav'), 'synth', '0.3', 'sine', '440'], { timeout: 60000 });
    execFileSync('lame', ['--quiet', join(work, 'plain.wav'), join(work, 'plain.mp3')], { timeout: 60000 });
    const tags = { title: 'Ünïcode – ほし ✓ 🎸', artist: 'Ørkenbåt "Echo"', album: 'Første Lys', track: '3/5', year: '2025', genre: '' };
    const song = withTag(tags, new Uint8Array(readFileSync(join(work, 'plain.mp3'))));
    writeFileSync(join(work, 'tagged.mp3'), song);
    const probed = JSON.parse(execFileSync('ffprobe', ['-v', 'error', '-show_entries', 'format_tags', '-of', 'json', join(work, 'tagged.mp3')]).toString()).format.tags;
    assert.deepEqual({ title: probed.title, artist: probed.artist, album: probed.album, track: probed.track, date: probed.date },
      { title: tags.title, artist: tags.artist, album: tags.album, track: '3/5', date: '2025' });
    assert.equal(probed.genre, undefined, 'an empty tag is left out');
    assert.deepEqual(songTags('MP3', song), { title: tags.title, artist: tags.artist, album: tags.album });
    assert.ok(isPlayableFormat(findFirstFrame(song)));
    assert.equal(id3Tag({}).length, 10);
  } finally {
    rmSync(work, { recursive: true, force: true });
  }
});
