// A lyrics page from the words a band writes: stanzas split by blank lines, '#' lines are notes,
// "[chorus]" before a stanza marks a chorus. Lines too wide for a column wrap; when the words
// are still too long, the type gets smaller, down to a floor. Widths come from a measure
// function, so the same layout serves wherever the text can be measured.
import { RuleError, checkXmlText, textLines } from './text.js';
import { TEXT_LIMITS, checkLength } from './limits.js';
import { xmlText } from './escape.js';

// The page of lyrics.svg (436x277): two columns of words under the heading.
export const PAGE = {
  columnX: [24, 227], columnWidth: 192, top: 99, bottom: 262,
  sizes: [12, 11, 10],         // the words' type, largest first; 10 px is the least still read easily
  indent: 10,                  // a wrapped line's continuation
  titleX: 62, bandRight: 414, headGap: 10,
  titleSizes: [30, 28, 26, 24, 22, 20, 18],
};
// The distance between two lines of words set at `size` px.
export const lineHeight = (size) => Math.round((size * 17) / 12);

export function parseLyrics(text, file) {
  // Before anything is measured: each word is measured apart, in one call of the measuring tool.
  checkLength(text, file, TEXT_LIMITS.lyrics);
  const stanzas = [];
  let cur = null;
  const flush = () => { if (cur && cur.lines.length) stanzas.push(cur); cur = null; };
  for (const [i, line] of textLines(text).entries()) {
    if (line.startsWith('#')) continue;
    checkXmlText(line, `${file}, line ${i + 1}`);
    if (line.trim() === '') { flush(); continue; }
    if (line === '[chorus]') { flush(); cur = { chorus: true, lines: [] }; continue; }
    if (!cur) cur = { chorus: false, lines: [] };
    cur.lines.push(line);
  }
  flush();
  if (!stanzas.length) throw new RuleError(file, 'no words found');
  return stanzas;
}

// The line in pieces no wider than width (the first piece) and width - indent (the others),
// broken at blanks; null when a single word is wider.
function wrap(line, style, size, measure, width, indent) {
  if (measure(line, style, size) <= width) return [line];
  const words = line.split(/ +/).filter(Boolean);
  const pieces = [];
  let cur = '';
  for (const word of words) {
    const room = pieces.length ? width - indent : width;
    const next = cur ? `${cur} ${word}` : word;
    if (measure(next, style, size) <= room) { cur = next; continue; }
    if (!cur) return null;
    pieces.push(cur);
    cur = word;
    if (measure(cur, style, size) > width - indent) return null;
  }
  if (cur) pieces.push(cur);
  return pieces;
}

// Lines [from, to) stacked, a gap before each stanza but the first: their height in px.
function stackHeight(items, from, to, lh, gap) {
  let h = 0;
  for (let i = from; i < to; i++) h += lh + (i > from && items[i].first ? gap : 0);
  return h;
}

// The line at which the second column starts, so that the taller column is as short as
// possible: between stanzas where that fits, else within one; -1 if nothing fits.
function split(items, lh, gap, room) {
  for (const between of [true, false]) {
    let best = -1;
    let bestH = Infinity;
    for (let s = 1; s <= items.length; s++) {
      if (between && s < items.length && !items[s].first) continue;
      const h1 = stackHeight(items, 0, s, lh, gap);
      const h2 = stackHeight(items, s, items.length, lh, gap);
      if (h1 > room || h2 > room) continue;
      if (Math.max(h1, h2) < bestH) { best = s; bestH = Math.max(h1, h2); }
    }
    if (best >= 0) return best;
  }
  return -1;
}

// { size, lines: [{ x, y, text, chorus }] } for the stanzas; refuses, listing every line that
// does not fit, when even the smallest type leaves some out.
export function layoutLyrics(stanzas, measure, file, page = PAGE) {
  let tooWide = [];
  for (const size of page.sizes) {
    const lh = lineHeight(size);
    const gap = size;
    const room = page.bottom - page.top + lh;
    tooWide = [];
    const items = stanzas.flatMap((st) => st.lines.flatMap((line) => {
      const pieces = wrap(line, st.chorus ? 'chorus' : 'body', size, measure, page.columnWidth, page.indent);
      if (!pieces) { tooWide.push(line); return []; }
      return pieces.map((text, k) => ({ text, indent: k > 0, chorus: st.chorus }));
    }).map((item, k) => ({ ...item, first: k === 0 })));
    if (tooWide.length) continue;
    const s = split(items, lh, gap, room);
    if (s < 0) continue;
    const lines = [];
    let column = 0;
    let y = page.top;
    items.forEach((item, i) => {
      if (i === s) { column = 1; y = page.top; } else if (i > 0 && item.first) y += gap;
      lines.push({ x: page.columnX[column] + (item.indent ? page.indent : 0), y, text: item.text, chorus: item.chorus });
      y += lh;
    });
    return { size, lines };
  }
  const least = page.sizes[page.sizes.length - 1];
  if (tooWide.length) {
    throw new RuleError(file, `${tooWide.length} line(s) too wide for the page even at ${least} px, with a word wider than a column: ${tooWide.map((l) => `'${l}'`).join(', ')}`);
  }
  // Too long: the lines past the end of the second column, all stanzas stacked in two columns.
  const lh = lineHeight(least);
  const perColumn = Math.floor((page.bottom - page.top + lh) / lh);
  const all = stanzas.flatMap((st) => st.lines);
  const over = all.slice(2 * perColumn);
  throw new RuleError(file, `the words do not fit on the page (${all.length} lines and ${stanzas.length} stanzas; two columns hold about ${2 * perColumn} lines at ${least} px); shorten them. These lines are left over: ${over.map((l) => `'${l}'`).join(', ')}`);
}

// The title beside the band's name at the top right, never running into it: { size, text,
// cut }, in the largest type that fits; a title too long even in the smallest is cut short
// with an ellipsis (cut: true), as the page has room for one line.
export function fitTitle(title, band, measure, page = PAGE) {
  const bandLeft = page.bandRight - measure(band, 'band', 17);
  const fits = (text, size) => page.titleX + measure(text, 'title', size) + page.headGap <= bandLeft;
  for (const size of page.titleSizes) if (fits(title, size)) return { size, text: title, cut: false };
  const least = page.titleSizes[page.titleSizes.length - 1];
  const chars = [...title];
  for (let n = chars.length - 1; n > 0; n--) {
    const text = `${chars.slice(0, n).join('').trimEnd()}…`;
    if (fits(text, least)) return { size: least, text, cut: true };
  }
  return { size: least, text: '…', cut: true };
}

// The page's SVG: lyrics.svg with its @...@ fields filled, every text escaped.
export function lyricsSvg(template, { number, title, subtitle, band, titlePx = 30 }, layout) {
  const body = layout.lines.map(({ x, y, text, chorus }) => {
    const style = chorus ? 'fill="#ffd28a" font-style="italic"' : 'fill="#ebe3d0"';
    const size = layout.size === 12 ? '' : ` font-size="${layout.size}"`;
    return `    <text x="${x}" y="${y}" ${style}${size}>${xmlText(text)}</text>`;
  }).join('\n');
  let svg = template.replace(/\n$/, '');
  if (titlePx !== 30) svg = svg.replace(/font-size="30"(.*@TITLE@)/, `font-size="${titlePx}"$1`);
  const fields = { NUMBER: String(number), TITLE: title, SUBTITLE: subtitle, BAND: band };
  svg = svg.replace(/@(NUMBER|TITLE|SUBTITLE|BAND)@/g, (_, k) => xmlText(fields[k]));
  // Only the line that holds the field: the template's comment names it too, and words in a
  // comment could end it.
  return `${svg.replace(/^@BODY@$/m, () => body)}\n`;
}

// The words on the lyrics page of a song that has none, in each language.
export const INSTRUMENTAL_WORDS = {
  it: 'Brano strumentale\n\nQuesta canzone non ha parole:\nsolo musica.\n',
  en: 'Instrumental\n\nThis song has no words:\nmusic only.\n',
};

// The subtitle under the title, as the EP's pages have it.
export function subtitle(album, n, lang, songs = 5) {
  return lang === 'it' ? `${album} · traccia ${n} di ${songs}` : `${album}, track ${n} of ${songs}`;
}
