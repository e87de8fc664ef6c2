import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import '../../tools/convert/lib/nodeAssets.js';
import { loadMeasure } from '../../tools/convert/lib/textWidth.js';
import {
  captionShown, captionWidth, derivedNames, facts, fieldLabel, fieldProblems, fieldValue, makeWaits, textWarnings,
} from '../src/derive.js';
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

test('the page warns of the names as `make player` does: the same characters, the same titles, the same widths', async () => {
  const band = 'Ørkenbåt \u4e2d';
  const windowTitle = 'Ørkenbåt 🎸 Player';
  const titles = ['Ünïcode – ほし ✓ 🎸', 'A title so very long that it cannot possibly fit into the song list',
    'W'.repeat(24), 'W'.repeat(23), 'Brume d\'Ottobre'];
  const wideCaption = 'La nostra pagina sui social';
  // The command line's rule, over a folder of these names (the songs' bytes are never read here).
  const src = mkdtempSync(join(tmpdir(), 'maker-widths-'));
  const out = mkdtempSync(join(tmpdir(), 'maker-widths-out-'));
  try {
    titles.forEach((_, i) => writeFileSync(join(src, `song${i + 1}.wav`), 'x'));
    writeFileSync(join(src, 'album.conf'), `band=${band}\nalbum=A\ntitle=${windowTitle}\nsocial_button.it=${wideCaption}\n`);
    writeFileSync(join(src, 'tracks.txt'), titles.map((t, i) => `${i + 1}|${t}\n`).join(''));
    const cli = new URL('../../tools/album/album-rules.js', import.meta.url).pathname;
    const r = spawnSync(process.execPath, [cli, 'read', src, out], { encoding: 'utf8' });
    assert.equal(r.status, 0, r.stderr);
    const said = r.stderr.split('\n').filter((l) => l.startsWith('prepare-album: warning: ')).map((l) => l.slice('prepare-album: warning: '.length));
    // The page's, over the same names, and a sixth title the album does not hold.
    const p = page({ songCount: titles.length, fields: { band, windowTitle, titles: [...titles, 'W'.repeat(40)] },
      captions: { 'it.socialButtonCaption': wideCaption } });
    const measure = await loadMeasure();
    const shown = textWarnings(p, T, measure);
    assert.deepEqual(shown, said.slice(0, -1));
    // A caption too wide is said under its field on the page, with the command line's number.
    const fit = captionWidth('socialButtonCaption', captionShown(p.captionFields, 'it', 'socialButtonCaption'), measure);
    assert.equal(said.at(-1), `the caption social_button.it, '${wideCaption}', is about ${fit.width} px wide; the player has room for ${fit.room} px of it`);
    assert.ok(fit.width > fit.room);
    // What they say: three names with characters the font lacks, then the titles cut, with their widths.
    assert.deepEqual(shown.map((w) => /^(the .*?), '/.exec(w)[1]), ['the title of song 1', 'the player\'s title', 'the band\'s name',
      'the title of song 2', 'the title of song 3']);
    assert.match(shown[0], /holds 'ほ' \(U\+307B\), 'し' \(U\+3057\), '🎸' \(U\+1F3B8\), which/u);
    for (const [at, n] of [[3, 1], [4, 2]]) {
      assert.equal(Number(/is about (\d+) px wide/.exec(shown[at])[1]), measure(`  ${titles[n]}`, 'list', 13));
    }
    // The rule's edge: 24 W are wider than the list, 23 are not.
    assert.ok(measure(`  ${titles[2]}`, 'list', 13) > 350 && measure(`  ${titles[3]}`, 'list', 13) <= 350);
  } finally {
    rmSync(src, { recursive: true, force: true });
    rmSync(out, { recursive: true, force: true });
  }
  // Until HarfBuzz is read, nothing is said rather than a guess.
  assert.deepEqual(textWarnings(page({ fields: { titles: ['🎸'] } }), T, null), []);
});

test('the captions on the player\'s buttons and list heading, measured by HarfBuzz in its faces', async () => {
  const measure = await loadMeasure();
  // caption, text, whether it has room
  const cases = [
    ['bandButtonCaption', NEUTRAL_CAPTIONS.en.bandButtonCaption, true],
    ['lyricsButtonCaption', NEUTRAL_CAPTIONS.it.lyricsButtonCaption, true],
    ['socialButtonCaption', 'La nostra pagina sui social', false],
    ['songListHeading', NEUTRAL_CAPTIONS.en.songListHeading, true],
    ['songListHeading', 'The songs of this album, in the order the band plays them live on stage', false],
  ];
  for (const [n, text, fits] of cases) {
    const { width, room } = captionWidth(n, text, measure);
    assert.equal(width <= room, fits, `${n} '${text}': ${width} px of ${room}`);
    assert.equal(width, measure(text, n === 'songListHeading' ? 'list' : 'button', n === 'songListHeading' ? 13 : 12));
  }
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
