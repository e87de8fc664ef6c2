import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import {
  CAPTIONS, EP_SONGS, FORMATS, ICON_SIZES, LANGUAGES, MOST_SONGS, PAGE_EXTENSIONS, PAGE_SIZE, SKIN_SIZE, SONGS_TAKEN,
  albumParts, formatOf, splitName,
} from '../lib/parts.js';

const source = (path) => readFileSync(new URL(`../../../${path}`, import.meta.url), 'utf8');
const define = (header, name) => Number(new RegExp(`^#define ${name} (\\d+)`, 'm').exec(header)?.[1]);

// The player's own header and captions keep their counts and order: a caption or a song added
// to the table and not to the C++ (or the other way) is found here, not by a band.
test('the player\'s header and captions agree with the table', () => {
  const header = source('resources/resource.h');
  assert.equal(define(header, 'CAPTION_COUNT'), CAPTIONS.length);
  assert.equal(define(header, 'MOST_SONGS'), MOST_SONGS);
  assert.equal(define(header, 'SONG_COUNT'), EP_SONGS);
  const table = /captionTable\[CAPTION_COUNT\] = \{([^}]*)\}/.exec(source('app/captions.cpp'))[1];
  assert.deepEqual(table.match(/\w+/g), CAPTIONS.map((c) => c.name));
  // The files the resource script names are the EP's parts.
  const files = /^set\(ALBUM_FILES ([^)]*)\)/m.exec(source('CMakeLists.txt'))[1].split(/\s+/).filter(Boolean);
  assert.deepEqual(files.sort(), albumParts(EP_SONGS).map((p) => p.out).sort());
});

test('a file\'s name and extension', () => {
  for (const [name, parts] of [['song1.FLAC', ['song1', 'flac']], ['band.it.png', ['band.it', 'png']], ['skin', ['skin', '']],
    ['.hidden', ['.hidden', '']], ['icon.', ['icon', '']], ['lyrics2-en.txt', ['lyrics2-en', 'txt']]]) {
    assert.deepEqual(splitName(name), parts, name);
  }
});

test('every extension names one format; what the page takes it can tell by the bytes', () => {
  const all = Object.values(FORMATS).flatMap((f) => f.extensions);
  assert.equal(new Set(all).size, all.length);
  for (const ext of all) assert.ok(FORMATS[formatOf(ext)].extensions.includes(ext), ext);
  // MP3, SVG and text the page finds by their frames and markup; every other its first bytes tell,
  // but for a picture both roads refuse by its extension alone.
  for (const ext of Object.values(PAGE_EXTENSIONS).flat()) {
    const kind = formatOf(ext);
    assert.ok(kind, ext);
    assert.ok(FORMATS[kind].signatures || FORMATS[kind].refused || ['MP3', 'SVG', 'text'].includes(kind), `${ext}: no signature`);
  }
  assert.deepEqual(PAGE_EXTENSIONS.song, ['wav', 'aiff', 'aif', 'aifc', 'flac', 'ogg', 'oga', 'opus', 'mp3']);
  assert.ok(PAGE_EXTENSIONS.lyrics.includes('txt') && !PAGE_EXTENSIONS.picture.includes('txt'));
  assert.equal(SONGS_TAKEN, 'WAV, AIFF, FLAC, Ogg Vorbis, Opus or MP3');
});

test('an album\'s parts: its songs, their pages in both languages, the skin, band pages and icon', () => {
  for (const songs of [1, EP_SONGS, MOST_SONGS]) {
    const parts = albumParts(songs);
    assert.equal(parts.length, songs + 1 + LANGUAGES.length * (1 + songs) + 1);
    assert.equal(new Set(parts.map((p) => p.out)).size, parts.length);
    for (const part of parts) {
      const size = part.kind === 'song' ? undefined : part.kind === 'icon' ? ICON_SIZES
        : part.out === 'skin.bmp' ? SKIN_SIZE : PAGE_SIZE;
      if (part.kind === 'icon') assert.deepEqual(part.sizes, size);
      else if (size) assert.deepEqual({ width: part.width, height: part.height }, size, part.out);
    }
  }
});

test('each caption has its key, the neutral words and the page\'s label in both languages', () => {
  assert.equal(new Set(CAPTIONS.map((c) => c.key)).size, CAPTIONS.length);
  for (const caption of CAPTIONS) {
    for (const lang of LANGUAGES) {
      assert.ok(caption.neutral[lang]?.trim(), `${caption.name} ${lang}`);
      assert.ok(caption.label[lang]?.trim(), `${caption.name} ${lang}`);
    }
    assert.notEqual(caption.label.it, caption.label.en);
  }
});
