import { test } from 'node:test';
import assert from 'node:assert/strict';
import { assignFiles } from '../lib/files.js';
import { MAX_SONG_FILE_BYTES } from '../lib/limits.js';

const FOLDER = ['song1.wav', 'song2.flac', 'song3.ogg', 'song4.mp3', 'song5.mp3', 'skin.png', 'band.jpg', 'icon.svg',
  ...[1, 2, 3, 4, 5].flatMap((n) => [`lyrics${n}-it.txt`, `lyrics${n}-en.png`])];

test('files: which file is which', () => {
  const { sources, problems } = assignFiles([...FOLDER, 'album.conf', '.hidden.wav']);
  assert.deepEqual(problems, []);
  assert.equal(sources['song2.mp3'], 'song2.flac');
  assert.equal(sources['band-it.bmp'], 'band.jpg');
  assert.equal(sources['band-en.bmp'], 'band.jpg');
  assert.equal(sources['icon.ico'], 'icon.svg');
  assert.equal(Object.keys(sources).length, 19);
  assert.equal(assignFiles([...FOLDER, 'band-en.png']).sources['band-en.bmp'], 'band-en.png');
});

test('files: missing, upper case and doubled parts, all named at once', () => {
  const names = FOLDER.filter((n) => n !== 'song1.wav' && n !== 'skin.png' && n !== 'icon.svg').concat(['SONG1.WAV', 'song2.wav', 'Icon.PNG']);
  assert.deepEqual(assignFiles(names).problems, [
    'missing song1.*: found SONG1.WAV: names are lower case',
    '2 files for song2: song2.flac song2.wav; keep one',
    'missing icon.*: found Icon.PNG: names are lower case',
  ]);
});

test('files: only the songs are required; a part left out is made, unless a name near it was meant', () => {
  // name, the folder's files, the parts made, problems
  const cases = [
    ['one song and one picture', ['song1.wav', 'skin.jpg'], ['band-it.bmp', 'band-en.bmp', 'icon.ico'], []],
    ['one song only', ['song1.wav'], ['skin.bmp', 'band-it.bmp', 'band-en.bmp', 'icon.ico'], []],
    ['a band page in one language only: the other is made', ['song1.wav', 'skin.png', 'band-it.png', 'icon.svg'], ['band-en.bmp'], []],
    ['an upper-case skin is meant, not left out', ['song1.wav', 'Skin.PNG'], ['band-it.bmp', 'band-en.bmp', 'icon.ico'],
      ['missing skin.*: found Skin.PNG: names are lower case']],
    ['pictures without a song', ['skin.png', 'band.jpg', 'icon.svg'], [], ['missing song1.*']],
  ];
  for (const [name, names, made, problems] of cases) {
    const found = assignFiles(names);
    assert.deepEqual(found.made, made, name);
    assert.deepEqual(found.problems, problems, name);
    for (const part of made) assert.ok(!(part in found.sources) && !(part in found.faults), `${name}: ${part} has no file`);
  }
});

test('files: one to twenty songs, without gaps; a song without lyrics is an instrumental', () => {
  const PICTURES = ['skin.png', 'band.jpg', 'icon.svg'];
  const songFiles = (count) => Array.from({ length: count }, (_, i) => `song${i + 1}.flac`);
  const lyrics = (n) => [`lyrics${n}-it.txt`, `lyrics${n}-en.txt`];
  // name, the folder's files, songs, instrumentals, problems
  const cases = [
    ['one song without lyrics', [...songFiles(1), ...PICTURES], 1, [1], []],
    ['three songs, none with lyrics', [...songFiles(3), ...PICTURES], 3, [1, 2, 3], []],
    ['twelve songs, the even ones with lyrics', [...songFiles(12), ...PICTURES, ...[2, 4, 6, 8, 10, 12].flatMap(lyrics)], 12,
      [1, 3, 5, 7, 9, 11], []],
    ['twenty songs', [...songFiles(20), ...PICTURES, ...lyrics(20)], 20, Array.from({ length: 19 }, (_, i) => i + 1), []],
    ['a gap', [...songFiles(6).filter((n) => n !== 'song3.flac'), ...PICTURES], 6, [1, 2, 3, 4, 5, 6],
      ['missing song3.*: the songs are numbered from 1 to 6 without gaps']],
    ['a song 21', [...songFiles(20), 'song21.wav', ...PICTURES], 20, Array.from({ length: 20 }, (_, i) => i + 1),
      ['song21.wav: the player takes at most 20 songs']],
    ['lyrics in one language only', [...songFiles(2), ...PICTURES, 'lyrics2-it.txt'], 2, [1],
      ['missing lyrics2-en.*: song 2 has words in the other language (give both, or neither for an instrumental)']],
    ['lyrics of a song the album lacks', [...songFiles(2), ...PICTURES, ...lyrics(3)], 2, [1, 2],
      ['lyrics3-en.txt: there is no song3.*: the songs are song1 to song2', 'lyrics3-it.txt: there is no song3.*: the songs are song1 to song2']],
    ['no song at all', PICTURES, 1, [1], ['missing song1.*']],
    ['an upper-case song counts, and is named', [...songFiles(2), 'SONG3.WAV', ...PICTURES], 3, [1, 2, 3],
      ['missing song3.*: found SONG3.WAV: names are lower case']],
  ];
  for (const [name, names, songs, instrumentals, problems] of cases) {
    const found = assignFiles(names);
    assert.equal(found.songs, songs, name);
    assert.deepEqual(found.instrumentals, instrumentals, name);
    assert.deepEqual(found.problems, problems, name);
    if (!problems.length) {
      for (let n = 1; n <= songs; n++) {
        assert.equal(found.sources[`song${n}.mp3`], `song${n}.flac`, `${name}: song ${n}`);
        assert.equal(`lyrics${n}-en.bmp` in found.sources, !instrumentals.includes(n), `${name}: lyrics ${n}`);
      }
    }
  }
});

test('files: an album is its folder\'s own files: a link, a pipe, a device or a folder where one belongs is refused by name', () => {
  const names = [...FOLDER, 'album.conf', 'tracks.txt'];
  const not = (kind) => `is ${kind}, not a file: an album takes only its folder's own files; put the file itself in its place`;
  // name, the entries that are not ordinary files or have a size, the names beside FOLDER's, problems
  const cases = [
    ['a song that is a link', { 'song2.flac': { kind: 'link' } }, [], [`song2.flac: ${not('a link')}`]],
    ['album.conf and tracks.txt as links', { 'album.conf': { kind: 'link' }, 'tracks.txt': { kind: 'link' } }, [],
      [`album.conf: ${not('a link')}`, `tracks.txt: ${not('a link')}`]],
    ['a pipe as a song, a device as lyrics', { 'song1.wav': { kind: 'pipe' }, 'lyrics3-it.txt': { kind: 'device' } }, [],
      [`song1.wav: ${not('a pipe')}`, `lyrics3-it.txt: ${not('a device')}`]],
    ['a folder where the skin belongs', { 'skin.png': { kind: 'folder' } }, [], [`skin.png: ${not('a folder')}`]],
    ['a folder beside the file of its part is left alone', { band: { kind: 'folder' } }, ['band'], []],
    ['an entry no part takes is left alone, whatever it is', { 'notes.txt': { kind: 'link' }, extras: { kind: 'folder' } }, ['notes.txt', 'extras'], []],
    ['a link beside a file for the same song: two files', { 'song2.wav': { kind: 'link' } }, ['song2.wav'],
      ['2 files for song2: song2.flac song2.wav; keep one']],
    ['a song as large as a song may be', { 'song1.wav': { kind: 'file', size: MAX_SONG_FILE_BYTES } }, [], []],
    ['a song a byte larger', { 'song1.wav': { kind: 'file', size: MAX_SONG_FILE_BYTES + 1 } }, [],
      ['song1.wav: holds 1.4 GB; a song of 30 minutes takes at most 1.4 GB: is it the right file?']],
    ['large pictures are the picture tools\' to judge', { 'skin.png': { kind: 'file', size: 3e9 } }, [], []],
  ];
  for (const [name, entries, more, problems] of cases) {
    const found = assignFiles([...names, ...more], entries);
    assert.deepEqual(found.problems, problems, name);
    for (const file of Object.keys(entries).filter((f) => problems.some((p) => p.startsWith(`${f}:`)))) {
      assert.ok(!Object.values(found.sources).includes(file) && !found.texts.includes(file), `${name}: ${file} is not read`);
    }
  }
  assert.deepEqual(assignFiles(names).texts, ['album.conf', 'tracks.txt']);
});
