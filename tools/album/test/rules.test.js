import { test } from 'node:test';
import assert from 'node:assert/strict';
import { RuleError, decodeText, checkLine, uncovered, parseCharset } from '../lib/text.js';
import { CAPTION_KEYS, NEUTRAL_CAPTIONS, parseAlbumConf } from '../lib/albumConf.js';
import { parseTracks } from '../lib/tracks.js';
import { assignFiles } from '../lib/files.js';
import { albumFacts, fontWarnings, slug } from '../lib/names.js';

const bytes = (s) => new TextEncoder().encode(s);
const refused = (fn, pattern) => assert.throws(fn, (e) => e instanceof RuleError && pattern.test(e.message), `expected ${pattern}`);

const FOLDER = ['song1.wav', 'song2.flac', 'song3.ogg', 'song4.mp3', 'song5.mp3', 'skin.png', 'band.jpg', 'icon.svg',
  ...[1, 2, 3, 4, 5].flatMap((n) => [`lyrics${n}-it.txt`, `lyrics${n}-en.png`])];
const SONG_FILES = FOLDER.slice(0, 5);

test('text: UTF-8 only, a byte-order mark dropped', () => {
  assert.equal(decodeText(bytes('\ufeffband=Caf\u00e9'), 'f'), 'band=Caf\u00e9');
  refused(() => decodeText(new Uint8Array([0x43, 0x61, 0x66, 0xe9]), 'tracks.txt'), /^tracks\.txt: is not UTF-8 text: line 1 is not; save the file as UTF-8$/);
});

test('text: Latin-1 names the first line that is not UTF-8', () => {
  const latin1 = new Uint8Array([...bytes('# ok\nstill ok \u00e8\n'), 0x43, 0x61, 0x66, 0xe9, 0x0a, 0xe8, 0x0a]);
  assert.throws(() => decodeText(latin1, 'lyrics1-it.txt'), (e) => e instanceof RuleError && e.line === 3
    && e.message === 'lyrics1-it.txt: is not UTF-8 text: line 3 is not; save the file as UTF-8');
});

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

test('text: every control character refused, naming it', () => {
  for (const [value, what] of [['a\nb', 'a line break \\(U\\+000A\\)'], ['a\tb', 'a tab'], ['a\u0007', 'U\\+0007'],
    ['a\u007f', 'U\\+007F'], ['a\u0085', 'U\\+0085'], ['a\u2028b', 'U\\+2028']]) {
    refused(() => checkLine(value, 'the title'), new RegExp(`^the title: holds .*${what}`));
  }
  assert.equal(checkLine('Caf\u00e9 "Noir" \\ 100% \u{1f3b8}', 'x'), 'Caf\u00e9 "Noir" \\ 100% \u{1f3b8}');
});

test('album.conf: keys, captions, notes, blanks and CR LF', () => {
  const conf = parseAlbumConf('# notes\r\nband = \u00d8rkenb\u00e5t "Echo"\r\n\r\nyear=2025\nband_button.it=Il cantante\nno_song_message.en=Pick one\ngenre=Rock\n');
  assert.deepEqual(conf.values, { band: '\u00d8rkenb\u00e5t "Echo"', year: '2025', genre: 'Rock' });
  assert.deepEqual(conf.captions, { it: { bandButtonCaption: 'Il cantante' }, en: { noSongMessage: 'Pick one' } });
  assert.deepEqual(conf.warnings, []);
});

test('album.conf: what is refused and what is only warned about', () => {
  const cases = [
    ['year=twenty', /album\.conf: year 'twenty' is not a year/],
    ['social_page=https://x.org/"a"', /social_page: 'https:\/\/x\.org\/"a"' is not a web address/],
    // The writer takes each address only in its own scheme: refused here, before any conversion,
    // saying which scheme the key needs.
    ['player_page=ftp://x.org', /player_page: 'ftp:\/\/x\.org' starts with ftp:; this address must start with http:\/\//],
    ['social_page=http://x.org', /social_page: 'http:\/\/x\.org' starts with http:; this address must start with https:\/\//],
    ['player_page=https://x.org', /player_page: 'https:\/\/x\.org' starts with https:; this address must start with http:\/\//],
    ['social_page=x.org/band', /social_page: 'x\.org\/band' is not a web address \(https:\/\//],
    ['band=a\ufffeb', /album\.conf, line 1: holds a noncharacter \(U\+FFFE\)/],
    ['social_page=https://x.org/a b', /is not a web address/],
    ['band Velmora', /album\.conf, line 1: 'band Velmora' is not key=value/],
    ['band=a\u0001b', /album\.conf, line 1: holds a control character \(U\+0001\)/],
  ];
  for (const [text, pattern] of cases) refused(() => parseAlbumConf(text), pattern);
  const conf = parseAlbumConf('colour=red\nband=A\nband=B\nbass_button.it=x\n');
  assert.equal(conf.values.band, 'A');
  assert.equal(conf.warnings.length, 3);
  assert.match(conf.warnings.join('\n'), /unknown key 'colour'[^]*band= is given again \(first on line 2\)[^]*unknown key 'bass_button\.it'/);
  // Only the captions and languages the player knows: an object's own machinery is none.
  const odd = parseAlbumConf('__proto__.it=x\nconstructor.en=y\ntoString.it=z\nband_button.__proto__=w\n');
  assert.deepEqual(odd.captions, { it: {}, en: {} });
  assert.equal(Object.getPrototypeOf(odd.captions.it), Object.prototype);
  assert.equal(odd.warnings.length, 4);
});

test('tracks.txt: five N|Title lines', () => {
  assert.deepEqual(parseTracks('# t\n1|Caf\u00e9 | Noir\n2|B\n\n3|C\r\n4|D\n5|E'), ['Caf\u00e9 | Noir', 'B', 'C', 'D', 'E']);
  refused(() => parseTracks('1|A\n2|B\n3|C\n4|D\n'), /^tracks\.txt: 4 titles; the player needs 5, one N\|Title a line: no line for title 5, after line 4$/);
  refused(() => parseTracks('1|A\n# two\n3|C\n4|D\n5|E\n'), /: 4 titles; .*: no line for title 2, before line 3$/);
  refused(() => parseTracks('1|A\n2|B\n3|C\n4|D\n5|E\n\n6|Bonus\n'), /^tracks\.txt: 6 titles; .*: line 7, '6\|Bonus', is one too many$/);
  refused(() => parseTracks('1|A\nB\n3|C\n4|D\n5|E'), /line 'B' should read 2\|Title/);
  refused(() => parseTracks('1|A\n2|\n3|C\n4|D\n5|E'), /line '2\|' gives no title/);
  refused(() => parseTracks('1|A\n2|B\u0000\n3|C\n4|D\n5|E'), /title 2 \(line 2\): holds a control character/);
  refused(() => parseTracks('1|A\n\n2|B\n3|C\uffff\n4|D\n5|E'), /^tracks\.txt, title 3 \(line 4\): holds a noncharacter \(U\+FFFF\)/);
});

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
    'missing skin.*',
    'missing icon.*: found Icon.PNG: names are lower case',
  ]);
});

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
  const ranges = parseCharset('20-7e a0-2e9 2713');
  assert.deepEqual(ranges.slice(-1), [[0x2713, 0x2713]]);
  assert.deepEqual(uncovered('Caf\u00e9 \u2713', ranges), []);
  const facts = albumFacts({ titles: ['A', 'Rock \u{1f3b8}\u{1f3b8}', 'C', 'D', 'E'], songFiles: SONG_FILES, folder: 'f' });
  assert.deepEqual(fontWarnings(facts, ranges), [
    "the title of song 2, 'Rock \u{1f3b8}\u{1f3b8}', holds '\u{1f3b8}' (U+1F3B8), which the player's fonts cannot draw: it shows as boxes"]);
  const two = albumFacts({ titles: ['A', 'B', 'C', 'D', '\u307b\u{1f3b8}'], songFiles: SONG_FILES, folder: 'f' });
  assert.match(fontWarnings(two, ranges)[0], /^the title of song 5, .* holds '\u307b' \(U\+307B\), '\u{1f3b8}' \(U\+1F3B8\), which/u);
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

test('tracks.txt: one title for each of the album\'s songs', () => {
  const lines = (count) => Array.from({ length: count }, (_, i) => `${i + 1}|T${i + 1}`).join('\n');
  assert.deepEqual(parseTracks(lines(1), 'tracks.txt', 1), ['T1']);
  assert.equal(parseTracks(lines(20), 'tracks.txt', 20).length, 20);
  refused(() => parseTracks(lines(12), 'tracks.txt', 3), /tracks\.txt: 12 titles; the player needs 3/);
  refused(() => parseTracks(lines(11), 'tracks.txt', 12), /tracks\.txt: 11 titles; the player needs 12/);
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
