import { test } from 'node:test';
import assert from 'node:assert/strict';
import { assignNames, SLOTS, slotsFor, missingSlots } from '../src/formats/slots.js';

const GOOD = ['song1.wav', 'song2.flac', 'song3.ogg', 'song4.mp3', 'song5.mp3', 'skin.png', 'band.jpg',
  'lyrics1-it.png', 'lyrics1-en.jpg', 'lyrics2-it.txt', 'lyrics2-en.txt', 'lyrics3-it.bmp', 'lyrics3-en.txt',
  'lyrics4-it.bmp', 'lyrics4-en.txt', 'lyrics5-it.txt', 'lyrics5-en.svg', 'icon.png', 'album.conf', 'tracks.txt'];

test('a good folder fills every slot, band.* both band pages', () => {
  const { songs, files, problems, unused } = assignNames(GOOD);
  assert.equal(songs, 5);
  assert.deepEqual(problems, {});
  assert.deepEqual(unused, []);
  assert.equal(Object.keys(files).length, slotsFor(5).length);
  assert.equal(files['band-it'], 'band.jpg');
  assert.equal(files['band-en'], 'band.jpg');
});

test('band-it.* wins over band.* for its own language only', () => {
  const { files } = assignNames([...GOOD, 'band-it.png']);
  assert.equal(files['band-it'], 'band-it.png');
  assert.equal(files['band-en'], 'band.jpg');
});

const cases = [
  { name: 'missing parts', change: (n) => n.filter((x) => !['song3.ogg', 'lyrics2-en.txt'].includes(x)),
    expect: { song3: 'missing', 'lyrics2-en': 'missing' } },
  { name: 'no skin, band picture or icon: they are made', change: (n) => n.filter((x) => !['skin.png', 'band.jpg', 'icon.svg', 'icon.png'].includes(x)),
    expect: {} },
  { name: 'two files for one song', change: (n) => [...n, 'song2.wav'], expect: { song2: 'twoFiles' } },
  { name: 'a format the player does not take', change: (n) => n.map((x) => x === 'song4.mp3' ? 'song4.aac' : x), expect: { song4: 'rule' } },
  { name: 'upper-case names', change: (n) => n.map((x) => x === 'song1.wav' ? 'SONG1.WAV' : x), expect: { song1: 'letterCase' } },
  { name: 'no album.conf nor tracks.txt: they are optional', change: (n) => n.filter((x) => !x.endsWith('.conf') && x !== 'tracks.txt'), expect: {} },
];
for (const c of cases) {
  test(`names: ${c.name}`, () => {
    const { problems } = assignNames(c.change(GOOD));
    assert.deepEqual(Object.fromEntries(Object.entries(problems).map(([k, v]) => [k, v.map((p) => p.code).join()])), c.expect);
  });
}

test('a name differing in case is named with the name it should have', () => {
  const { problems, unused } = assignNames(GOOD.map((x) => x === 'song1.wav' ? 'SONG1.WAV' : x));
  assert.deepEqual(problems.song1, [{ code: 'letterCase', file: 'SONG1.WAV', want: 'song1.wav' }]);
  assert.deepEqual(unused, ['SONG1.WAV']);
});

test('two files for one song names both', () => {
  assert.deepEqual(assignNames([...GOOD, 'song2.wav']).problems.song2,
    [{ code: 'twoFiles', base: 'song2', files: ['song2.flac', 'song2.wav'] }]);
});

test('files that are no part stay aside; the slots not ready are named', () => {
  const { unused } = assignNames([...GOOD, 'notes.doc', 'cover-old.png']);
  assert.deepEqual(unused, ['notes.doc', 'cover-old.png']);
  const state = Object.fromEntries(SLOTS.map((s) => [s.id, { status: 'ready' }]));
  state.skin.status = 'bad';
  state['tracks.txt'].status = 'empty';
  assert.deepEqual(missingSlots(state), ['skin']);
});

// The page places each problem on its slot; which file fills which part is the album tools' own
// rule, and the two must agree on every folder of the table.
import { assignFiles } from '../../tools/album/lib/files.js';
test('every slot takes the file the album tools take for that part', () => {
  const folders = [GOOD, ...cases.map((c) => c.change(GOOD)), [...GOOD, 'band-en.svg'], GOOD.filter((x) => x !== 'band.jpg')];
  for (const names of folders) {
    const { songs, files, made } = assignNames(names);
    const { sources, made: madeByRules } = assignFiles(names);
    for (const s of slotsFor(songs).filter((slot) => !slot.optional)) {
      if (sources[s.out] !== undefined) assert.equal(files[s.id], sources[s.out], `${s.id} of ${names.join(' ')}`);
      else if (madeByRules.includes(s.out)) assert.ok(made.includes(s.id) && !assignNames(names).problems[s.id], `${s.id} is made`);
      else assert.ok(assignNames(names).problems[s.id], `${s.id} has its problem shown`);
    }
  }
});

test('the slots grow with the songs given, up to twenty; songs without lyrics are instrumentals', () => {
  const PARTS = ['skin.png', 'band.jpg', 'icon.webp'];
  const songs = (count) => Array.from({ length: count }, (_, i) => `song${i + 1}.flac`);
  // name, the files, songs asked for, { songs, instrumentals, problems by slot }
  const cases = [
    ['three songs, no lyrics at all', [...songs(3), ...PARTS], 1, { songs: 3, instrumentals: [1, 2, 3], problems: {} }],
    ['twelve songs, WebP pictures, lyrics of the first', [...songs(12), ...PARTS, 'lyrics1-it.webp', 'lyrics1-en.txt'], 1,
      { songs: 12, instrumentals: [2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12], problems: {} }],
    ['a song added by the band, not yet given', [...songs(2), ...PARTS], 3, { songs: 3, instrumentals: [1, 2, 3], problems: { song3: 'missing' } }],
    ['a gap', [...songs(4).filter((n) => n !== 'song2.flac'), ...PARTS], 1, { songs: 4, instrumentals: [1, 2, 3, 4], problems: { song2: 'missing' } }],
    ['lyrics in one language only', [...songs(2), ...PARTS, 'lyrics2-en.txt'], 1, { songs: 2, instrumentals: [1], problems: { 'lyrics2-it': 'missing' } }],
    ['a song 21 stays aside', [...songs(20), 'song21.wav', ...PARTS], 1, { songs: 20, instrumentals: Array.from({ length: 20 }, (_, i) => i + 1), problems: {} }],
  ];
  for (const [name, names, asked, expected] of cases) {
    const found = assignNames(names, asked);
    assert.equal(found.songs, expected.songs, name);
    assert.deepEqual(found.instrumentals, expected.instrumentals, name);
    assert.deepEqual(Object.fromEntries(Object.entries(found.problems).map(([k, v]) => [k, v.map((p) => p.code).join()])), expected.problems, name);
    assert.ok(Object.keys(found.files).every((id) => slotsFor(found.songs).some((s) => s.id === id)), `${name}: only slots in use`);
  }
  const aside = assignNames([...songs(20), 'song21.wav', ...PARTS]);
  assert.deepEqual(aside.aside, [{ code: 'tooMany', file: 'song21.wav' }]);
  assert.ok(aside.unused.includes('song21.wav'));
  assert.equal(SLOTS.filter((s) => s.kind === 'song').length, 20);
  const state = Object.fromEntries(slotsFor(3).map((s) => [s.id, { status: 'ready' }]));
  assert.deepEqual(missingSlots(state, 3), []);
  assert.deepEqual(missingSlots(state, 4), ['song4', 'lyrics4-it', 'lyrics4-en']);
});
