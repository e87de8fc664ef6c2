import { test } from 'node:test';
import assert from 'node:assert/strict';
import { parseLyrics, layoutLyrics, fitTitle, lyricsSvg, PAGE } from '../lib/lyrics.js';
import { RuleError } from '../lib/text.js';

// Every character 6 px wide at 12 px, scaled with the size: a column of 192 px holds 32 at 12 px.
const measure = (text, style, size) => Math.ceil((text.length * (style === 'title' ? 15 : style === 'band' ? 10 : 6) * size) /
  (style === 'title' ? 30 : style === 'band' ? 17 : 12));
const refused = (fn, pattern) => assert.throws(fn, (e) => e instanceof RuleError && pattern.test(e.message));

test('stanzas: blank lines split them, notes are dropped, [chorus] marks one', () => {
  assert.deepEqual(parseLyrics('# note\nuno\ndue\n\n[chorus]\nrit\n\n\ntre\n', 'f'),
    [{ chorus: false, lines: ['uno', 'due'] }, { chorus: true, lines: ['rit'] }, { chorus: false, lines: ['tre'] }]);
  refused(() => parseLyrics('# only notes\n\n', 'l.txt'), /^l\.txt: no words found$/);
});

test('stanzas: a character XML forbids is refused where it is read, naming file and line', () => {
  for (const [ch, name] of [['\u0001', 'U\\+0001'], ['\u0008', 'U\\+0008'], ['\u000b', 'U\\+000B'], ['\u000c', 'U\\+000C'],
    ['\ufffe', 'U\\+FFFE'], ['\uffff', 'U\\+FFFF']]) {
    refused(() => parseLyrics(`uno\r\n\r\ndue ${ch} tre\n`, 'lyrics2-en.txt'), new RegExp(`^lyrics2-en\\.txt, line 3: holds ${name}, a character a page cannot hold$`));
  }
  // A tab is text in XML, and so is every other character a band may write.
  assert.deepEqual(parseLyrics('a\tb \u00e8 \u{1f3b8} <&>\n', 'f')[0].lines, ['a\tb \u00e8 \u{1f3b8} <&>']);
});

test('layout: what fits is set at 12 px, split between stanzas so the taller column is short', () => {
  const stanzas = parseLyrics('a\nb\nc\n\nd\ne\n\nf\ng\nh\n', 'f');
  const { size, lines } = layoutLyrics(stanzas, measure, 'f');
  assert.equal(size, 12);
  assert.deepEqual(lines.map(({ x, y, text }) => `${x},${y},${text}`),
    ['24,99,a', '24,116,b', '24,133,c', '227,99,d', '227,116,e', '227,145,f', '227,162,g', '227,179,h']);
});

test('layout: a line too wide wraps at a blank, the rest indented', () => {
  const long = 'word '.repeat(10).trim(); // 49 characters, 294 px
  const { size, lines } = layoutLyrics(parseLyrics(`${long}\nshort\n`, 'f'), measure, 'f');
  assert.equal(size, 12);
  assert.deepEqual(lines.map((l) => [l.x, l.text]), [[24, 'word word word word word word'], [34, 'word word word word'], [24, 'short']]);
});

test('layout: long words take smaller type, within limits', () => {
  const { size } = layoutLyrics(parseLyrics(`${'x'.repeat(33)}\n`, 'f'), measure, 'f');
  assert.equal(size, 11);
  refused(() => layoutLyrics(parseLyrics(`fine\n${'x'.repeat(40)}\nok\n${'y'.repeat(45)} z\n`, 'l.txt'), measure, 'l.txt'),
    /^l\.txt: 2 line\(s\) too wide for the page even at 10 px.*'x{40}', 'y{45} z'$/);
});

test('layout: too many lines are refused, naming those left over', () => {
  const lines = Array.from({ length: 40 }, (_, i) => `line ${i + 1}`);
  refused(() => layoutLyrics(parseLyrics(lines.join('\n'), 'l.txt'), measure, 'l.txt'),
    /^l\.txt: the words do not fit on the page \(40 lines and 1 stanzas.*left over: 'line 25', .*'line 40'$/);
  // One long stanza runs on into the second column, in smaller type when it must.
  const set = layoutLyrics(parseLyrics(lines.slice(0, 24).join('\n'), 'f'), measure, 'f');
  assert.equal(set.size, 10);
  assert.deepEqual([set.lines[11].x, set.lines[12].x, set.lines[12].y], [24, 227, 99]);
});

test('heading: a long title gets smaller type beside the band, never running into it', () => {
  assert.deepEqual(fitTitle('Rotta Polare', 'Velmora', measure), { size: 30, text: 'Rotta Polare', cut: false });
  const { size, text } = fitTitle('Slow Morning Engines', 'The Band', measure);
  assert.equal(text, 'Slow Morning Engines');
  assert.ok(size < 30 && PAGE.titleX + measure(text, 'title', size) + PAGE.headGap <= PAGE.bandRight - measure('The Band', 'band', 17));
  const cut = fitTitle('A Title Far Too Long To Ever Sit There', 'A Long Band Name', measure);
  assert.equal(cut.cut, true);
  assert.match(cut.text, /^A Title .*\u2026$/);
  assert.ok(PAGE.titleX + measure(cut.text, 'title', cut.size) + PAGE.headGap <= PAGE.bandRight - measure('A Long Band Name', 'band', 17));
});

test('page: every text escaped, the body only where the field stands alone', () => {
  const template = '<!-- @BODY@ here -->\n<t s="30">@TITLE@</t><b>@BAND@</b>@NUMBER@ @SUBTITLE@\n<g>\n@BODY@\n</g>\n';
  const layout = { size: 11, lines: [{ x: 24, y: 99, text: '<&> -- "q"', chorus: true }] };
  assert.equal(lyricsSvg(template, { number: 1, title: 'A&B', subtitle: 's', band: '<x>', titlePx: 24 }, layout),
    '<!-- @BODY@ here -->\n<t s="30">A&amp;B</t><b>&lt;x&gt;</b>1 s\n<g>\n    <text x="24" y="99" fill="#ffd28a" font-style="italic" font-size="11">&lt;&amp;&gt; -- &quot;q&quot;</text>\n</g>\n');
});

test('stanzas: words longer than any page holds are refused before anything is measured', () => {
  const words = 'parole '.repeat(3000 / 7).padEnd(3000, 'x');
  assert.equal(parseLyrics(words, 'f')[0].lines.length, 1);
  refused(() => parseLyrics(`${words}x`, 'lyrics2-en.txt'), /^lyrics2-en\.txt: is 3001 characters long; at most 3000 fit where it is shown$/);
});
