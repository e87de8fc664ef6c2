import { test } from 'node:test';
import assert from 'node:assert/strict';
import { captionShown, captionWidth, derivedNames, facts, fieldLabel, fieldProblems, fieldValue, makeWaits } from '../src/derive.js';
import { MOST_SONGS, SLOTS, slotsFor } from '../src/formats/slots.js';
import { TEXTS } from '../src/ui/i18n.js';
import { CAPTION_KEYS, NEUTRAL_CAPTIONS } from '../../tools/album/lib/albumConf.js';

const T = TEXTS.en;
const blankCaptions = () => Object.fromEntries(['it', 'en'].map((l) => [l, Object.fromEntries(Object.values(CAPTION_KEYS).map((n) => [n, '']))]));
// The page's state as pageState() gives it: two songs, every slot ready, names typed.
function page({ fields = {}, captions = {}, songCount = 2, slots = {}, ...rest } = {}) {
  const captionFields = blankCaptions();
  for (const [name, value] of Object.entries(captions)) { const [l, n] = name.split('.'); captionFields[l][n] = value; }
  const titles = Array(MOST_SONGS).fill('');
  titles.splice(0, songCount, ...Array.from({ length: songCount }, (_, i) => `Song ${i + 1}`));
  return {
    fields: { band: 'Velmora', album: 'EP', year: '2025', windowTitle: 'Velmora Player', socialPage: '', playerPage: '', titles, ...fields },
    captionFields, edited: new Set(), songCount, conf: null, titlesGiven: null, songTagsRead: [], folderName: 'folder',
    songFiles: Array.from({ length: songCount }, (_, i) => `song${i + 1}.wav`), relayoutPending: false, inUse: slotsFor(songCount),
    slots: Object.fromEntries(SLOTS.map((s) => [s.id, { status: s.optional ? 'empty' : 'ready', ...slots[s.id] }])), ...rest,
  };
}

test('each field is checked by the album rules, and only the songs the album holds', () => {
  const cases = [
    ['names as given', {}, {}],
    ['no band', { fields: { band: ' ' } }, { band: T.empty }],
    ['no album: the band stands for it', { fields: { album: '' } }, {}],
    ['a year of two digits', { fields: { year: '25' } }, { year: /not a year of four digits/ }],
    ['a social page over http', { fields: { socialPage: 'http://x.org' } }, { socialPage: /must start with https:\/\// }],
    ['a player page over http', { fields: { playerPage: 'http://x.org' } }, {}],
    ['a window title too long', { fields: { windowTitle: 'x'.repeat(121) } }, { windowTitle: /at most 120/ }],
    ['a song title on two lines', { fields: { titles: ['a\nb', 'B'] } }, { title1: /line/ }],
    ['a third title empty, of two songs', { fields: { titles: ['A', 'B', ''] } }, {}],
    ['a third title empty, of three songs', { songCount: 3, fields: { titles: ['A', 'B', ''] } }, { title3: T.empty }],
    ['a caption too long', { captions: { 'it.bandButtonCaption': 'x'.repeat(201) } }, { 'it.bandButtonCaption': /at most 200/ }],
  ];
  for (const [what, given, want] of cases) {
    const problems = fieldProblems(page(given), T);
    assert.deepEqual(Object.keys(problems).sort(), Object.keys(want).sort(), what);
    for (const [name, p] of Object.entries(want)) {
      if (p instanceof RegExp) assert.match(problems[name], p, what); else assert.equal(problems[name], p, what);
    }
  }
});

test('a field\'s value and label, by its name: a field, a song\'s title, a caption', () => {
  const p = page({ captions: { 'en.lyricsButtonCaption': 'Words' } });
  assert.deepEqual(['band', 'title2', 'en.lyricsButtonCaption'].map((n) => fieldValue(p, n)), ['Velmora', 'Song 2', 'Words']);
  assert.deepEqual(['year', 'title2', 'en.lyricsButtonCaption'].map((n) => fieldLabel(n, T)),
    ['Year', 'Title of song 2', 'Lyrics button (English)']);
});

test('a caption left empty shows the project\'s own, and those on a button or the list are measured against their room', () => {
  const captions = blankCaptions();
  captions.it.bandButtonCaption = 'I Velmora';
  captions.en.bandButtonCaption = '  ';
  assert.equal(captionShown(captions, 'it', 'bandButtonCaption'), 'I Velmora');
  assert.equal(captionShown(captions, 'en', 'bandButtonCaption'), NEUTRAL_CAPTIONS.en.bandButtonCaption);
  const measure = (text, style, size) => text.length * size + (style === 'list' ? 1000 : 0);
  assert.deepEqual(captionWidth('songListHeading', 'abc', measure), { width: 1039, room: 350 });
  assert.deepEqual(captionWidth('lyricsButtonCaption', 'abcdefghi', measure), { width: 108, room: 108 });
  assert.equal(captionWidth('noSongMessage', 'abc', measure), null);
});

test('the names the band has not typed follow those it has, and loose files give no made-up band', () => {
  const conf = { values: { band: 'From Conf', album: 'Conf Album' }, captions: { it: {}, en: {} } };
  const typed = page({ conf, edited: new Set(['band']), fields: { band: 'Typed' } });
  assert.deepEqual(derivedNames(typed), { band: 'Typed', album: 'Conf Album', year: '', windowTitle: 'Typed Player',
    socialPage: '', playerPage: '', titles: ['song1', 'song2'] });
  const tagged = page({ songTagsRead: [{ title: 'Tagged', artist: 'Tag Band' }], folderName: '' });
  assert.equal(derivedNames(tagged).band, 'Tag Band');
  assert.deepEqual(derivedNames(tagged).titles, ['Tagged', 'song2']);
  const loose = derivedNames(page({ folderName: '' }));
  assert.deepEqual([loose.band, loose.album, loose.windowTitle], ['', '', '']);
  // A name the rules refuse is shown as given, for its field to say why.
  assert.equal(derivedNames(page({ conf: { values: { year: '1', band: 'B' } } })).band, 'B');
});

test('album.json holds the names as they stand and only the captions given', () => {
  const json = facts(page({ captions: { 'it.bandButtonCaption': 'Noi', 'en.bandButtonCaption': ' ' },
    conf: { values: { band: 'Old', genre: 'Rock' } } }));
  assert.equal(json.release.band, 'Velmora');
  assert.equal(json.windowTitle, 'Velmora Player');
  assert.deepEqual(json.songTitles, ['Song 1', 'Song 2']);
  assert.equal(json.captions.it.bandButtonCaption, 'Noi');
  assert.equal(json.captions.en.bandButtonCaption, NEUTRAL_CAPTIONS.en.bandButtonCaption);
  assert.equal(json.version.CompanyName, 'Velmora');
});

test('the make button waits for the work, then for the parts, then for the fields, and says so', () => {
  const label = (s) => s.id;
  const cases = [
    ['ready', {}, {}, ''],
    ['a song converting', { slots: { song2: { status: 'converting' } } }, {}, T.busy],
    ['the pages laid out again', { relayoutPending: true }, {}, T.busy],
    ['a missing skin and a bad tracks.txt', { slots: { skin: { status: 'empty' }, 'tracks.txt': { status: 'bad' } } }, {},
      T.notReady(['skin', 'tracks.txt'])],
    ['a song past the album\'s is not asked for', { slots: { song3: { status: 'empty' } } }, {}, ''],
    ['fields wrong', {}, { year: 'x', title2: 'y' }, T.notReadyFields(['Year', 'Title of song 2'])],
    ['parts before fields', { slots: { icon: { status: 'bad' } } }, { year: 'x' }, T.notReady(['icon'])],
  ];
  for (const [what, given, problems, want] of cases) assert.equal(makeWaits(page(given), problems, T, label), want, what);
});
