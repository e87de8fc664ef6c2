import { test } from 'node:test';
import assert from 'node:assert/strict';
import { RuleError } from '../lib/text.js';
import { parseAlbumConf } from '../lib/albumConf.js';
import { parseTracks } from '../lib/tracks.js';
import { albumFacts } from '../lib/names.js';

const refused = (fn, pattern) => assert.throws(fn, (e) => e instanceof RuleError && pattern.test(e.message), `expected ${pattern}`);
const SONG_FILES = ['song1.wav', 'song2.flac', 'song3.ogg', 'song4.mp3', 'song5.mp3'];

test('limits: every text as long as its place allows, and refused beyond, naming the field', () => {
  const long = (n, ch = 'a') => ch.repeat(n);
  const conf = (line) => () => parseAlbumConf(line);
  const facts = (over) => () => albumFacts({ songFiles: SONG_FILES, folder: 'Band', ...over });
  const titles = (title) => `1|${title}\n2|b\n3|c\n4|d\n5|e\n`;
  const cases = [
    [conf(`band=${long(101)}`), /^album\.conf, line 1: is 101 characters long; at most 100/],
    [conf(`title=${long(121)}`), /^album\.conf, line 1: is 121 characters long; at most 120/],
    [conf(`product=${long(256)}`), /^album\.conf, line 1: is 256 characters long; at most 255/],
    [conf(`band_button.en=${long(201)}`), /^album\.conf, line 1: is 201 characters long; at most 200/],
    // An address passes whole or not at all: cut, it would open another page.
    [conf(`social_page=https://x.org/${long(2049 - 14)}`), /^album\.conf: social_page: is 2049 characters long; at most 2048/],
    [() => parseTracks(titles(long(121, '\u{1f3b8}'))), /^tracks\.txt, title 1 \(line 1\): is 121 characters long; at most 120/],
    [facts({ tags: [{ title: long(50e6) }] }), /^the title of song 1: is 50000000 characters long; at most 120/],
    [facts({ folder: long(101) }), /^the band's name: is 101 characters long/],
    [facts({ pages: { playerPage: `http://x.org/${long(3000)}` } }), /^PLAYER_PAGE: is 3013 characters long; at most 2048/],
  ];
  for (const [fn, pattern] of cases) refused(fn, pattern);
  // At the limit, whole; a default title from the longest band's name still fits.
  assert.equal(parseAlbumConf(`band=${long(100)}`).values.band, long(100));
  assert.equal(parseAlbumConf(`social_page=https://x.org/${long(2048 - 14)}`).values.social_page.length, 2048);
  assert.equal(albumFacts({ songFiles: SONG_FILES, folder: long(100) }).windowTitle, `${long(100)} Player`);
  assert.equal(parseTracks(titles(long(120, '\u{1f3b8}')))[0].length, 240);
});
