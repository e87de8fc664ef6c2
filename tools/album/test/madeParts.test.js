import { test } from 'node:test';
import assert from 'node:assert/strict';
import { BAND_PAGE, NEUTRAL_SKIN_SVG, bandPageSvg, fitText } from '../lib/madeParts.js';
import { PAGE_SIZE, SKIN_SIZE, albumParts } from '../lib/parts.js';

// Every character 10 px wide at size 10, in proportion at other sizes.
const measure = (text, style, size) => [...text].length * size;

test('madeParts: a name takes the largest size that fits, else is cut short with an ellipsis', () => {
  // text, width, sizes, expected
  const cases = [
    ['short', 200, [40, 20], { size: 40, text: 'short', cut: false }],
    ['ten chars!', 200, [40, 20], { size: 20, text: 'ten chars!', cut: false }],
    ['twelve chars', 200, [40, 20], { size: 20, text: 'twelve ch…', cut: true }],
    ['a  b  c', 60, [20], { size: 20, text: 'a…', cut: true }],
    ['wide', 5, [20], { size: 20, text: '…', cut: true }],
  ];
  for (const [text, width, sizes, expected] of cases) assert.deepEqual(fitText(text, 'title', measure, width, sizes), expected, text);
});

test('madeParts: the band page shows the band\'s and the album\'s names, escaped, on a page of the page size', () => {
  const { svg, cut } = bandPageSvg({ band: 'Tom & "Jerry" <3', album: 'Første Lys' }, measure);
  assert.equal(cut, false);
  assert.match(svg, new RegExp(`<svg [^>]*width="${PAGE_SIZE.width}" height="${PAGE_SIZE.height}"`));
  assert.match(svg, /font-size="20"[^>]*>Tom &amp; &quot;Jerry&quot; &lt;3<\/text>/);
  assert.match(svg, /font-size="16"[^>]*>Første Lys<\/text>/);
  // A name too long for the page is cut short to fit, and said.
  const long = bandPageSvg({ band: 'x'.repeat(100), album: 'A' }, measure);
  assert.equal(long.cut, true);
  const shown = /<text[^>]*>(x+…)<\/text>/.exec(long.svg)[1];
  assert.ok(measure(shown, 'title', BAND_PAGE.bandSizes.at(-1)) <= BAND_PAGE.width, shown);
});

test('madeParts: the neutral skin is of the skin\'s size, and every part but the songs may be made', () => {
  assert.match(NEUTRAL_SKIN_SVG, new RegExp(`<svg [^>]*width="${SKIN_SIZE.width}" height="${SKIN_SIZE.height}"`));
  for (const part of albumParts(2)) {
    assert.equal(Boolean(part.required), part.kind === 'song', part.out);
    assert.equal(Boolean(part.made), ['picture', 'icon'].includes(part.kind), part.out);
  }
});
