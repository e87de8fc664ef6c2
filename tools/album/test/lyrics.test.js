import { test } from 'node:test';
import assert from 'node:assert/strict';
import { parseLyrics, layoutLyrics, fitTitle, fitSubtitle, lyricsSvg, subtitle, wordLines, INSTRUMENTAL_WORDS, MOST_LINES, PAGE, TALLEST_HEIGHT } from '../lib/lyrics.js';
import { TEXT_LIMITS } from '../lib/limits.js';
import { RuleError } from '../lib/text.js';

// Every character 6 px wide at 12 px, scaled with the size: a column of 192 px holds 32 at 12 px.
const measure = (text, style, size) => Math.ceil((text.length * (style === 'title' ? 15 : style === 'band' ? 10 : 6) * size) /
  (style === 'title' ? 30 : style === 'band' ? 17 : 12));
const refused = (fn, pattern) => assert.throws(fn, (e) => e instanceof RuleError && pattern.test(e.message));

const texts = (stanzas) => stanzas.map((st) => ({ chorus: st.chorus, lines: st.lines.map((l) => l.text) }));

test('stanzas: blank lines split them, notes are dropped, [chorus] marks one', () => {
  const stanzas = parseLyrics('# note\nuno\ndue\n\n[chorus]\nrit\n\n\ntre\n', 'f');
  assert.deepEqual(texts(stanzas), [{ chorus: false, lines: ['uno', 'due'] }, { chorus: true, lines: ['rit'] }, { chorus: false, lines: ['tre'] }]);
  assert.deepEqual(stanzas[2].lines[0].line, 9);
  // The lines of words, as the page counts them: no note, blank line or mark, nor the last line end.
  assert.equal(wordLines(stanzas), 4);
  refused(() => parseLyrics('# only notes\n\n', 'l.txt'), /^l\.txt: no words found$/);
});

test('stanzas: leading blanks and tabs are the line\'s indent, runs of them within it one blank', () => {
  // line, tabs, blanks, words
  const cases = [
    ['plain', 0, '', 'plain'],
    ['    four', 0, '    ', 'four'],
    ['\ttab', 1, '', 'tab'],
    ['\t\t  mixed', 2, '  ', 'mixed'],
    ['\t   tab then blanks', 1, '   ', 'tab then blanks'],
    ['a\t\tb   c  ', 0, '', 'a b c'],
  ];
  for (const [line, tabs, blanks, text] of cases) {
    const [got] = parseLyrics(`${line}\n`, 'f')[0].lines;
    assert.deepEqual([got.tabs, got.blanks, got.text, got.given], [tabs, blanks, text, line], JSON.stringify(line));
  }
});

test('stanzas: a character XML forbids is refused where it is read, naming file and line', () => {
  for (const [ch, name] of [['\u0001', 'U\\+0001'], ['\u0008', 'U\\+0008'], ['\u000b', 'U\\+000B'], ['\u000c', 'U\\+000C'],
    ['\ufffe', 'U\\+FFFE'], ['\uffff', 'U\\+FFFF']]) {
    refused(() => parseLyrics(`uno\r\n\r\ndue ${ch} tre\n`, 'lyrics2-en.txt'), new RegExp(`^lyrics2-en\\.txt, line 3: holds ${name}, a character a page cannot hold$`));
  }
  // A tab is text in XML, and so is every other character a band may write.
  assert.deepEqual(parseLyrics('a\tb \u00e8 \u{1f3b8} <&>\n', 'f')[0].lines.map((l) => l.text), ['a b \u00e8 \u{1f3b8} <&>']);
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
    /^l\.txt: 2 line\(s\) too wide for the page even at 10 px.*'x{40}' \(line 2\), 'y{45} z' \(line 4\)$/);
});

test('layout: too many lines are refused, naming those left over', () => {
  const lines = Array.from({ length: 40 }, (_, i) => `line ${i + 1}`);
  refused(() => layoutLyrics(parseLyrics(lines.join('\n'), 'l.txt'), measure, 'l.txt'),
    /^l\.txt: the words do not fit on the page: 40 lines, 40 as laid out in two columns at 10 px.*left over: 'line 25' \(line 25\), .*'line 40' \(line 40\)$/);
  // Wrapped lines count as laid out: 16 lines, fewer than two columns hold, in two pieces each
  // are 32 where two columns hold 24 at 10 px, so the last four are named.
  const wide = Array.from({ length: 16 }, (_, i) => `${'w'.repeat(20)} ${'v'.repeat(20)} ${i + 1}`);
  refused(() => layoutLyrics(parseLyrics(wide.join('\n'), 'l.txt'), measure, 'l.txt'),
    /^l\.txt: the words do not fit on the page: 16 lines, 32 as laid out .*left over: 'w{20} v{20} 13' \(line 13\), .*'w{20} v{20} 16' \(line 16\)$/);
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
  const most = TEXT_LIMITS.lyrics;
  // The tallest page's lines, as long as a line of its column holds, fit the limit.
  assert.ok(MOST_LINES * Math.floor(PAGE.tallColumnWidth / 6) <= most);
  const words = 'parole '.repeat(most / 7).padEnd(most, 'x');
  assert.equal(parseLyrics(words, 'f')[0].lines.length, 1);
  refused(() => parseLyrics(`${words}x`, 'lyrics2-en.txt'), new RegExp(`^lyrics2-en\\.txt: is ${most + 1} characters long; at most ${most} fit where it is shown$`));
});

// A band's song of 60 lines: long lines, tabs, indents, a chorus, stanzas of five.
const song60 = Array.from({ length: 60 }, (_, i) => {
  const lead = i % 6 === 1 ? '\t' : i % 6 === 3 ? '    ' : i % 6 === 5 ? '\t  ' : '';
  const words = i % 4 === 0 ? `line ${i + 1} is long enough to wrap in the one wide column of a tall page` : `line ${i + 1}`;
  return `${i % 5 === 0 && i ? '\n' : ''}${i === 20 ? '[chorus]\n' : ''}${lead}${words}`;
}).join('\n');

test('tall page: words longer than the window run down one column in the page\'s type, indents kept', () => {
  const stanzas = parseLyrics(song60, 'lyrics1-en.txt');
  assert.equal(wordLines(stanzas), 60);
  // The EP's road sets them smaller and refuses what is left over; a band's runs on.
  refused(() => layoutLyrics(stanzas, measure, 'lyrics1-en.txt'), /do not fit on the page: 60 lines/);
  const { size, height, lines } = layoutLyrics(stanzas, measure, 'lyrics1-en.txt', { tall: true });
  assert.equal(size, 12);
  const last = lines.at(-1);
  assert.equal(height, last.y + PAGE.height - PAGE.bottom);
  assert.ok(height > PAGE.height && height <= TALLEST_HEIGHT);
  assert.equal(last.text, 'line 60');
  // Every line in the one column, no wider than it, its indent kept: a tab a fixed step, each
  // blank as wide as the face's blank; a wrapped line's rest a further step in.
  const x0 = PAGE.columnX[0];
  for (const l of lines) assert.ok(l.x - x0 + measure(l.text, 'body', 12) <= PAGE.tallColumnWidth, l.text);
  const at = (text) => lines.find((l) => l.text === text).x - x0;
  assert.deepEqual([at('line 2'), at('line 3'), at('line 4'), at('line 6')],
    [PAGE.tabStep, 0, measure('    ', 'body', 12), PAGE.tabStep + measure('  ', 'body', 12)]);
  const wrapped = lines.findIndex((l) => l.text.startsWith('line 1 '));
  assert.equal(lines[wrapped + 1].x, x0 + PAGE.indent);
  const chorus = lines.filter((l) => l.chorus && l.text.startsWith('line ')).map((l) => Number(l.text.split(' ')[1]));
  assert.deepEqual(chorus, [21, 22, 23, 24, 25]);
  // Words that fit the window stay on it, in two columns.
  assert.equal(layoutLyrics(parseLyrics('a\nb\n', 'f'), measure, 'f', { tall: true }).height, PAGE.height);
});

test('tall page: a word too wide for the column at 12 px takes smaller type; beyond the tallest page, the lines left over are named', () => {
  assert.equal(layoutLyrics(parseLyrics(`${'x'.repeat(70)}\n${song60}`, 'f'), measure, 'f', { tall: true }).size, 11);
  refused(() => layoutLyrics(parseLyrics(`${'x'.repeat(90)}\nok`, 'l.txt'), measure, 'l.txt', { tall: true }),
    /^l\.txt: 1 line\(s\) too wide for the page even at 10 px.*'x{90}' \(line 1\)$/);
  const many = Array.from({ length: MOST_LINES + 3 }, (_, i) => `line ${i + 1}`).join('\n');
  refused(() => layoutLyrics(parseLyrics(many, 'l.txt'), measure, 'l.txt', { tall: true }),
    new RegExp(`^l\\.txt: the words do not fit on the page: ${MOST_LINES + 3} lines, ${MOST_LINES + 3} as laid out at 12 px.*left over: 'line 121' \\(line 121\\), 'line 122' \\(line 122\\), 'line 123' \\(line 123\\)$`));
  // A line that starts with a tab and then blanks is laid out, not a fault.
  assert.equal(layoutLyrics(parseLyrics('\t  \tindented\n', 'f'), measure, 'f', { tall: true }).lines[0].x, PAGE.columnX[0] + 2 * PAGE.tabStep + measure('  ', 'body', 12));
});

test('instrumental page: its sentence is never broken across the columns', () => {
  for (const words of Object.values(INSTRUMENTAL_WORDS)) {
    const { lines } = layoutLyrics(parseLyrics(words, 'f'), measure, 'f', { tall: true });
    assert.equal(new Set(lines.slice(1).map((l) => l.x)).size, 1, words);
  }
});

test('heading: a long album title is cut short with an ellipsis under the title, the rest of the line kept', () => {
  const made = (album) => subtitle(album, 3, 'en', 9);
  assert.deepEqual(fitSubtitle(made, 'Short', measure), { text: 'Short, track 3 of 9', cut: false });
  const cut = fitSubtitle(made, 'An Album Title Which Is Much Too Long To Be Shown On The Line', measure);
  assert.equal(cut.cut, true);
  assert.match(cut.text, /^An Album .*\u2026, track 3 of 9$/);
  assert.ok(PAGE.titleX + measure(cut.text, 'chorus', PAGE.subtitleSize) <= PAGE.bandRight);
  assert.ok(PAGE.titleX + measure(made(cut.text.replace(/\u2026.*/, '').concat('x\u2026')), 'chorus', PAGE.subtitleSize) > PAGE.bandRight - 6);
});

test('page: a tall layout makes the page as tall, its foot moved down with it', () => {
  const template = '<svg height="@HEIGHT@"><g transform="translate(0 @FOOT@)"/><rect height="@FRAME@"/>\n@BODY@\n</svg>\n';
  assert.equal(lyricsSvg(template, { number: 1, title: 't', subtitle: 's', band: 'b' }, { size: 12, height: 500, lines: [] }),
    '<svg height="500"><g transform="translate(0 223)"/><rect height="487"/>\n\n</svg>\n');
});
