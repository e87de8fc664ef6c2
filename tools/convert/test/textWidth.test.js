// HarfBuzz's widths are the widths resvg draws: each string's ink, drawn by renderSvg in the same
// face, size and letter spacing, lies within its measured advance, and ends near it.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import '../lib/nodeAssets.js';
import { PLAYER_FACE, TEXT_STYLES, loadMeasure } from '../lib/textWidth.js';
import { renderSvg } from '../lib/svg.js';

// The SVG attributes the pages give each style's face.
const FACE = {
  body: 'font-family="DejaVu Sans" font-stretch="semi-condensed"',
  chorus: 'font-family="DejaVu Sans" font-stretch="semi-condensed" font-style="italic"',
  title: 'font-family="Bebas Neue" font-weight="bold" letter-spacing="1"',
  band: 'font-family="Bebas Neue" font-weight="bold" letter-spacing="3"',
  list: 'font-family="DejaVu Sans" font-weight="bold"',
  button: 'font-family="DejaVu Sans"',
};

// The columns holding ink in rows [top, bottom) of an RGBA picture: [first, last].
function inkColumns({ width, rgba }, top, bottom) {
  let first = Infinity, last = -1;
  for (let y = top; y < bottom; y++) {
    for (let x = 0; x < width; x++) {
      if (rgba[(y * width + x) * 4] > 24) { first = Math.min(first, x); last = Math.max(last, x); }
    }
  }
  return [first, last];
}

test('widths: each string\'s ink, as resvg draws it, starts at its place and ends within its measured width', async () => {
  const measure = await loadMeasure();
  // text, style, size
  const cases = [
    ['Sale la nebbia dal fiume', 'body', 12],
    ['Brume d\'ottobre, restate qui,', 'chorus', 12],
    ['Wave after wave, AVATAR', 'body', 10],
    ['ROTTA POLARE', 'title', 30],
    ['AVATAR WAVE', 'title', 18],
    ['VELMORA', 'band', 17],
    ['Ørkenbåt "Echo"', 'list', 13],
    ['A title so very long that it cannot fit', 'list', 13],
    ['La band', 'button', 12],
    ['Testo della canzone', 'button', 12],
  ];
  for (const [text, style, size] of cases) {
    const width = measure(text, style, size);
    // Once from the left, once anchored at its end: the end's ink starts where the width says.
    const svg = `<svg xmlns="http://www.w3.org/2000/svg" width="600" height="120">
  <text x="10" y="50" ${FACE[style]} font-size="${size}" fill="#fff">${text.replaceAll('"', '&quot;')}</text>
  <text x="590" y="110" text-anchor="end" ${FACE[style]} font-size="${size}" fill="#fff">${text.replaceAll('"', '&quot;')}</text>
</svg>`;
    const image = await renderSvg(svg, { background: 'black' });
    const [first, last] = inkColumns(image, 0, 60);
    assert.ok(first >= 10 && first <= 12, `${text}: ink starts at ${first}`);
    assert.ok(last < 10 + width && last >= 10 + width - 4, `${text}: ink ends at ${last}, measured ${width} px from 10`);
    const [endFirst, endLast] = inkColumns(image, 60, 120);
    assert.ok(Math.abs(endFirst - (590 - width) - (first - 10)) <= 1, `${text}: anchored at its end, ink starts at ${endFirst}`);
    assert.ok(endLast < 590, text);
  }
});

test('widths: whole pixels from whole font units, letter spacing between characters, the same on every call', async () => {
  const measure = await loadMeasure();
  assert.equal(await loadMeasure(), measure);
  assert.equal(measure('', 'body', 12), 0);
  // Twice the size is twice the width, give or take the rounding up.
  const at10 = measure('the same words', 'body', 10), at20 = measure('the same words', 'body', 20);
  assert.ok(at20 >= 2 * at10 - 1 && at20 <= 2 * at10);
  // Letter spacing, 1 px in a title and 3 in the band's name, one face: four characters have
  // three gaps, each 2 px wider.
  assert.ok(Math.abs(measure('ABCD', 'band', 30) - measure('ABCD', 'title', 30) - 3 * 2) <= 1);
  for (const style of Object.keys(TEXT_STYLES)) assert.ok(Number.isInteger(measure('Wörds, 1 2 3', style, 11.5)), style);
});

test('characters: the player\'s face\'s own map, read by HarfBuzz, in ascending ranges', async () => {
  const measure = await loadMeasure();
  const ranges = measure.characters();
  assert.equal(measure.characters(PLAYER_FACE), ranges);
  // Ascending, apart, each first <= last: what fontWarnings' lookup takes.
  for (let i = 0; i < ranges.length; i++) {
    assert.ok(ranges[i][0] <= ranges[i][1], `${ranges[i]}`);
    if (i) assert.ok(ranges[i][0] > ranges[i - 1][1] + 1, `${ranges[i - 1]} then ${ranges[i]}`);
  }
  const drawn = (c) => ranges.some(([lo, hi]) => c >= lo && c <= hi);
  // character, whether DejaVu Sans draws it
  const cases = [
    [' ', true], ['A', true], ['~', true], ['\u00a0', true], ['ø', true], ['å', true], ['–', true], ['€', true],
    ['✓', true], ['Ж', true], ['\u0000', false], ['\u007f', false], ['ほ', false], ['中', false], ['🎸', false],
  ];
  for (const [ch, want] of cases) assert.equal(drawn(ch.codePointAt(0)), want, `U+${ch.codePointAt(0).toString(16)}`);
  // Another face, another map: Bebas Neue draws no Greek, nor a tick.
  const bebas = measure.characters('BebasNeue-Bold.otf');
  const inBebas = (ch) => bebas.some(([lo, hi]) => ch.codePointAt(0) >= lo && ch.codePointAt(0) <= hi);
  assert.deepEqual(['A', 'ø', 'ω', '✓'].map(inBebas), [true, true, false, false]);
});
