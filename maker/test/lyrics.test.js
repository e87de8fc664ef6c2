import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { readStanzas, splitColumns, lyricsPageSvg, subtitleFor } from '../src/lyricsPage.js';

const template = readFileSync(new URL('../../album/art/lyrics.svg', import.meta.url), 'utf8');
const sevenPx = (text) => text.length * 7;  // a stand-in for the browser's measure
const names = { number: 2, title: 'Back\\slash <Blues> & "more"', subtitle: subtitleFor('it', 'Første Lys', 2, 5), band: '@BODY@' };

test('stanzas: blank lines part them, # lines are notes, [chorus] marks one', () => {
  const stanzas = readStanzas('\ufeff# a note\r\nVerse one\r\nline two\r\n\r\n[chorus]\nChorus\n\n\nEnd\n');
  assert.deepEqual(stanzas, [{ lines: ['Verse one', 'line two'], chorus: false }, { lines: ['Chorus'], chorus: true },
    { lines: ['End'], chorus: false }]);
});

test('the page is the EP\'s design with the words in two columns, everything escaped', () => {
  const { svg, error } = lyricsPageSvg(template, 'Verse 2, first line\nsecond line\n\n[chorus]\nChorus 2\n', names, sevenPx);
  assert.equal(error, undefined);
  assert.match(svg, /<text x="24" y="99" fill="#ebe3d0">Verse 2, first line<\/text>/);
  assert.match(svg, /<text x="227" y="99" fill="#ffd28a" font-style="italic">Chorus 2<\/text>/);
  assert.match(svg, />Back\\slash &lt;Blues&gt; &amp; &quot;more&quot;</);
  assert.match(svg, />Første Lys · traccia 2 di 5</);
  assert.match(svg, />@BODY@<\/text>/, 'a field\'s text is never taken for a field');
  assert.doesNotMatch(svg, /@(NUMBER|TITLE|SUBTITLE|BAND)@/);
});

test('the columns split so the taller is as short as possible', () => {
  const s = (n) => ({ lines: Array(n).fill('x'), chorus: false });
  assert.equal(splitColumns([s(4), s(4), s(4), s(4)]), 2);
  assert.equal(splitColumns([s(8), s(1), s(1), s(1)]), 1);
  assert.equal(splitColumns([s(10)]), 1, 'ten lines fill a column');
  assert.equal(splitColumns([s(11)]), -1);
  assert.equal(splitColumns([s(10), s(10), s(1)]), -1);
});

test('what cannot fit is refused, naming every line too wide', () => {
  assert.deepEqual(lyricsPageSvg(template, Array.from({ length: 80 }, (_, i) => i + 1).join('\n'), names, sevenPx).error, { code: 'wordsDoNotFit' });
  const wide = 'w'.repeat(28);
  assert.deepEqual(lyricsPageSvg(template, `short\n${wide}\n\n${wide}!`, names, sevenPx).error, { code: 'linesTooWide', lines: [wide, `${wide}!`] });
  assert.deepEqual(lyricsPageSvg(template, '# only a note\n\n', names, sevenPx).error, { code: 'noWords' });
});
