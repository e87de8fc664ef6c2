import { test } from 'node:test';
import assert from 'node:assert/strict';
import { RuleError, uncovered } from '../lib/text.js';
import { CAPTION_KEYS, NEUTRAL_CAPTIONS, parseAlbumConf } from '../lib/albumConf.js';
import { albumFacts, fontWarnings, slug } from '../lib/names.js';

const refused = (fn, pattern) => assert.throws(fn, (e) => e instanceof RuleError && pattern.test(e.message), `expected ${pattern}`);
const SONG_FILES = ['song1.wav', 'song2.flac', 'song3.ogg', 'song4.mp3', 'song5.mp3'];

test('names: from album.conf, tracks.txt, tags, file names and the folder, in that order', () => {
  const facts = albumFacts({ songFiles: SONG_FILES, folder: 'my band', tags: [{ title: 'Tagged' }] });
  assert.equal(facts.windowTitle, 'my band Player');
  assert.deepEqual(facts.songTitles, ['Tagged', 'song2', 'song3', 'song4', 'song5']);
  assert.deepEqual(facts.release, { name: 'my-band-player', playerTitle: 'my band Player', band: 'my band', album: 'my band', year: '' });
  assert.equal(facts.version.LegalCopyright, 'Copyright (C) my band');
  assert.equal(facts.version.ProductName, 'my band Player (my band)');
  assert.equal(facts.socialPage, '');
  assert.equal(facts.playerPage, '');

  const conf = parseAlbumConf('band=Velmora\nalbum=EP1\nyear=2026\ntitle=Velmora Player\nproduct=Velmora Player EP1\nsocial_page=https://social.example.org/velmora\nplayer_page=http://player.example.com/velmora\n');
  const ep = albumFacts({ conf, titles: ['A', 'B', 'C', 'D', 'E'], songFiles: SONG_FILES, folder: 'x',
    tags: [{ artist: 'Other', album: 'Other' }] });
  assert.deepEqual(ep.version, {
    CompanyName: 'Velmora', FileDescription: 'Velmora Player EP1', InternalName: 'Velmora Player EP1',
    OriginalFilename: 'Velmora Player EP1', ProductName: 'Velmora Player EP1', LegalCopyright: 'Copyright (C) 2026 Velmora',
    FileVersion: '1.0.0.0', ProductVersion: '1.0.0.0' });
  assert.deepEqual(ep.release, { name: 'velmora-player', playerTitle: 'Velmora Player', band: 'Velmora', album: 'EP1', year: '2026' });
  assert.equal(ep.socialPage, 'https://social.example.org/velmora');
});

test('names: addresses given for one run replace album.conf\'s, and are checked the same way', () => {
  const conf = parseAlbumConf('social_page=https://a.example/x\nplayer_page=http://b.example/y\n');
  const given = albumFacts({ conf, songFiles: SONG_FILES, folder: 'f', pages: { socialPage: 'https://c.example/z' } });
  assert.equal(given.socialPage, 'https://c.example/z');
  assert.equal(given.playerPage, 'http://b.example/y');
  refused(() => albumFacts({ conf, songFiles: SONG_FILES, folder: 'f', pages: { playerPage: 'http://b"c' } }), /^PLAYER_PAGE: 'http:\/\/b"c' is not a web address/);
});

test('names: a folder\'s name with a line break is refused as the band\'s name', () => {
  refused(() => albumFacts({ songFiles: SONG_FILES, folder: 'evil\nRELEASE_NAME=x' }), /^the band's name: holds a line break/);
});

test('names: the release name is a Debian package name', () => {
  for (const [title, name] of [['\u00d8rkenb\u00e5t "Echo" Player', 'orkenbat-echo-player'], ['Caf\u00e9 Stra\u00dfe', 'cafe-strasse'],
    ['\u307b\u3057', 'player'], ['X', 'x-player'], ['--Velmora  Player!!', 'velmora-player']]) {
    assert.equal(slug(title), name);
    assert.match(slug(title), /^[a-z0-9][a-z0-9+.-]+$/);
  }
});

test('fonts: an emoji in a title is named with the title', () => {
  // A font's map as textWidth.js reads it: [first, last] ranges.
  const ranges = [[0x20, 0x7e], [0xa0, 0x2e9], [0x2713, 0x2713]];
  assert.deepEqual(uncovered('Caf\u00e9 \u2713', ranges), []);
  const facts = albumFacts({ titles: ['A', 'Rock \u{1f3b8}\u{1f3b8}', 'C', 'D', 'E'], songFiles: SONG_FILES, folder: 'f' });
  assert.deepEqual(fontWarnings(facts, ranges), [
    "the title of song 2, 'Rock \u{1f3b8}\u{1f3b8}', holds '\u{1f3b8}' (U+1F3B8), which the player's fonts cannot draw: it shows as boxes"]);
  const two = albumFacts({ titles: ['A', 'B', 'C', 'D', '\u307b\u{1f3b8}'], songFiles: SONG_FILES, folder: 'f' });
  assert.match(fontWarnings(two, ranges)[0], /^the title of song 5, .* holds '\u307b' \(U\+307B\), '\u{1f3b8}' \(U\+1F3B8\), which/u);
});

test('captions: a band\'s player gets neutral ones where its album gives none; the EP keeps the player\'s', () => {
  const conf = parseAlbumConf('band_button.it=La cantante\nlyrics_button.en=Words\n');
  const band = albumFacts({ conf, songFiles: SONG_FILES.slice(0, 3), folder: 'f' });
  assert.equal(band.songTitles.length, 3);
  assert.deepEqual(band.captions.it, { ...NEUTRAL_CAPTIONS.it, bandButtonCaption: 'La cantante' });
  assert.deepEqual(band.captions.en, { ...NEUTRAL_CAPTIONS.en, lyricsButtonCaption: 'Words' });
  assert.deepEqual(albumFacts({ songFiles: SONG_FILES, folder: 'f' }).captions, NEUTRAL_CAPTIONS);
  const ep = albumFacts({ conf, songFiles: SONG_FILES, folder: 'f', builtInCaptions: true });
  assert.deepEqual(ep.captions, { it: { bandButtonCaption: 'La cantante' }, en: { lyricsButtonCaption: 'Words' } });
  // Neutral: none of the EP's own words.
  const words = JSON.stringify(NEUTRAL_CAPTIONS);
  for (const ep of ['Rock', 'demo', 'Text Song', 'Testo Canzon', 'Social Network']) assert.equal(words.includes(ep), false, ep);
  for (const lang of ['it', 'en']) assert.deepEqual(Object.keys(NEUTRAL_CAPTIONS[lang]), Object.values(CAPTION_KEYS));
});
