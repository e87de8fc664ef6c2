// A lyrics page from the words a band writes: stanzas split by blank lines, '#' lines are notes,
// "[chorus]" before a stanza marks a chorus. Lines too wide for a column wrap; a line's leading
// blanks and tabs indent it. The page is the window's, in two columns; a band's words that do not
// fit it in the page's own type run on, in one column, down a page as tall as they need (the
// player scrolls it), up to MOST_LINES lines. Widths come from a measure function (text, style,
// size) => whole px, so the same layout serves wherever the text is measured.
import { RuleError, checkXmlText, textLines } from './text.js';
import { TEXT_LIMITS, checkLength } from './limits.js';
import { xmlText } from './escape.js';

// The page of lyrics.svg (436x277): two columns of words under the heading; a taller page has
// one column, as wide as the two.
export const PAGE = {
  width: 436, height: 277,
  columnX: [24, 227], columnWidth: 192, top: 99, bottom: 262,
  tallColumnWidth: 388,
  sizes: [12, 11, 10],         // the words' type, largest first; 10 px is the least still read easily
  indent: 10,                  // a wrapped line's continuation
  tabStep: 20,                 // a leading tab's indent, at every size
  titleX: 62, bandRight: 414, headGap: 10,
  titleSizes: [30, 28, 26, 24, 22, 20, 18],
  subtitleSize: 11.5,
};
// The most lines of words (as laid out: a wrapped line's pieces each count) a page may hold.
export const MOST_LINES = 120;
// The distance between two lines of words set at `size` px.
export const lineHeight = (size) => Math.round((size * 17) / 12);
// The tallest page: MOST_LINES lines in the page's own type under the heading and above its foot.
export const TALLEST_HEIGHT = PAGE.top + MOST_LINES * lineHeight(PAGE.sizes[0]) + PAGE.height - PAGE.bottom;

// A line of words: its leading blanks and tabs (its indent) apart from its words, whose runs of
// blanks and tabs are one blank each, as the page draws them.
function splitLine(line) {
  const lead = /^[ \t]*/.exec(line)[0];
  return { tabs: lead.split('\t').length - 1, blanks: lead.replaceAll('\t', ''), text: line.slice(lead.length).replace(/[ \t]+/g, ' ').trimEnd() };
}

// [{ chorus, lines: [{ text, tabs, blanks, line (its number in the file, from 1), given (as written) }] }]
export function parseLyrics(text, file) {
  // Before anything is measured: each word is measured apart.
  checkLength(text, file, TEXT_LIMITS.lyrics);
  const stanzas = [];
  let cur = null;
  const flush = () => { if (cur && cur.lines.length) stanzas.push(cur); cur = null; };
  for (const [i, line] of textLines(text).entries()) {
    if (line.startsWith('#')) continue;
    checkXmlText(line, `${file}, line ${i + 1}`);
    if (line.trim() === '') { flush(); continue; }
    if (line.trim() === '[chorus]') { flush(); cur = { chorus: true, lines: [] }; continue; }
    if (!cur) cur = { chorus: false, lines: [] };
    cur.lines.push({ ...splitLine(line), line: i + 1, given: line });
  }
  flush();
  if (!stanzas.length) throw new RuleError(file, 'no words found');
  return stanzas;
}

// The lines of words in the stanzas.
export const wordLines = (stanzas) => stanzas.reduce((n, st) => n + st.lines.length, 0);

// The line's words in pieces no wider than width (the first piece) and width - indent (the
// others), broken at blanks; null when a single word is wider.
function wrap(text, style, size, measure, width, indent) {
  if (width > 0 && measure(text, style, size) <= width) return [text];
  const pieces = [];
  let cur = '';
  for (const word of text.split(' ')) {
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

// The stanzas' lines as laid out at size in a column of width: [{ text, dx, chorus, first, from }]
// (dx: its indent in px; first: a stanza's first; from: the line it is a piece of), and the lines
// with a word too wide for the column.
function pieces(stanzas, size, measure, width, page) {
  const tooWide = [];
  const items = [];
  for (const st of stanzas) {
    const style = st.chorus ? 'chorus' : 'body';
    st.lines.forEach((from, k) => {
      const lead = from.tabs * page.tabStep + (from.blanks ? measure(from.blanks, style, size) : 0);
      const got = wrap(from.text, style, size, measure, width - lead, page.indent);
      if (!got) { tooWide.push(from); return; }
      got.forEach((text, j) => items.push({ text, dx: lead + (j > 0 ? page.indent : 0), chorus: st.chorus, first: k === 0 && j === 0, from }));
    });
  }
  return { items, tooWide };
}

// Lines [from, to) stacked, a gap before each stanza but the first: their height in px.
function stackHeight(items, from, to, lh, gap) {
  let h = 0;
  for (let i = from; i < to; i++) h += lh + (i > from && items[i].first ? gap : 0);
  return h;
}

// The line at which the second column starts, so that the taller column is as short as
// possible: between stanzas where that fits (a stanza is never broken where it need not be),
// else within one; -1 if nothing fits.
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

// The first item that does not fit when columns of room px are filled in turn, or items.length.
function firstLeftOver(items, lh, gap, room, columns) {
  let column = 0, h = 0;
  for (let i = 0; i < items.length; i++) {
    const add = lh + (h > 0 && items[i].first ? gap : 0);
    if (h + add > room) {
      if (++column === columns) return i;
      h = lh;
    } else h += add;
  }
  return items.length;
}

const quoted = (lines) => lines.map((l) => `'${l.given.trim()}' (line ${l.line})`).join(', ');
const sources = (items) => [...new Set(items.map((item) => item.from))];

// { size, height, lines: [{ x, y, text, chorus }] } for the stanzas: on the window's page in
// two columns, in the largest of page.sizes that fits; with `tall`, what does not fit it in the
// page's own type runs down one column of a taller page instead, up to MOST_LINES lines (and
// TALLEST_HEIGHT px). Refuses, naming every line that does not fit as laid out, beyond that.
export function layoutLyrics(stanzas, measure, file, { page = PAGE, tall = false } = {}) {
  const room = (lh) => page.bottom - page.top + lh;
  let tooWide = [];
  for (const size of tall ? page.sizes.slice(0, 1) : page.sizes) {
    const lh = lineHeight(size);
    const got = pieces(stanzas, size, measure, page.columnWidth, page);
    if (got.tooWide.length) { tooWide = got.tooWide; continue; }
    const s = split(got.items, lh, size, room(lh));
    if (s < 0) { tooWide = []; continue; }
    const lines = [];
    let column = 0;
    let y = page.top;
    got.items.forEach((item, i) => {
      if (i === s) { column = 1; y = page.top; } else if (i > 0 && item.first) y += size;
      lines.push({ x: page.columnX[column] + item.dx, y, text: item.text, chorus: item.chorus });
      y += lh;
    });
    return { size, height: page.height, lines };
  }
  if (tall) return tallLayout(stanzas, measure, file, page);
  const least = page.sizes.at(-1);
  if (tooWide.length) {
    throw new RuleError(file, `${tooWide.length} line(s) too wide for the page even at ${least} px, with a word wider than a column: ${quoted(tooWide)}`);
  }
  // Too long: the lines past the end of the second column, as laid out at the least size.
  const lh = lineHeight(least);
  const { items } = pieces(stanzas, least, measure, page.columnWidth, page);
  const over = sources(items.slice(firstLeftOver(items, lh, least, room(lh), 2)));
  throw new RuleError(file, `the words do not fit on the page: ${wordLines(stanzas)} lines, ${items.length} as laid out in two columns at ${least} px; shorten them. These lines are left over: ${quoted(over)}`);
}

// One column down a page as tall as the words, in the largest type in which every word fits.
function tallLayout(stanzas, measure, file, page) {
  const foot = page.height - page.bottom;
  for (const size of page.sizes) {
    const lh = lineHeight(size);
    const { items, tooWide } = pieces(stanzas, size, measure, page.tallColumnWidth, page);
    if (tooWide.length) {
      if (size !== page.sizes.at(-1)) continue;
      throw new RuleError(file, `${tooWide.length} line(s) too wide for the page even at ${size} px, with a word wider than the page: ${quoted(tooWide)}`);
    }
    const lines = [];
    let y = page.top;
    let over = -1;
    items.forEach((item, i) => {
      if (i > 0 && item.first) y += size;
      if (over < 0 && (i >= MOST_LINES || y + foot > TALLEST_HEIGHT)) over = i;
      lines.push({ x: page.columnX[0] + item.dx, y, text: item.text, chorus: item.chorus });
      y += lh;
    });
    if (over >= 0) {
      throw new RuleError(file, `the words do not fit on the page: ${wordLines(stanzas)} lines, ${items.length} as laid out at ${size} px (a line too wide wraps), ${y - lh + foot} px tall; a page holds at most ${MOST_LINES} lines, ${TALLEST_HEIGHT} px. Shorten them; these lines are left over: ${quoted(sources(items.slice(over)))}`);
    }
    return { size, height: Math.max(page.height, lines.at(-1).y + foot), lines };
  }
  throw new RuleError(file, 'no words found');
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

// The subtitle under the title, no wider than the heading: { text, cut }, the album's title
// (or, given a whole subtitle, its end) cut short with an ellipsis where it must.
export function fitSubtitle(made, album, measure, page = PAGE) {
  const fits = (text) => page.titleX + measure(text, 'chorus', page.subtitleSize) <= page.bandRight;
  if (fits(made(album))) return { text: made(album), cut: false };
  const chars = [...album];
  for (let n = chars.length - 1; n > 0; n--) {
    const text = made(`${chars.slice(0, n).join('').trimEnd()}…`);
    if (fits(text)) return { text, cut: true };
  }
  return { text: made('…'), cut: true };
}

// The page's SVG: lyrics.svg with its @...@ fields filled, every text escaped, as tall as the
// layout (its foot moved down with its end).
export function lyricsSvg(template, { number, title, subtitle, band, titlePx = 30 }, layout) {
  const height = layout.height ?? PAGE.height;
  const body = layout.lines.map(({ x, y, text, chorus }) => {
    const style = chorus ? 'fill="#ffd28a" font-style="italic"' : 'fill="#ebe3d0"';
    const size = layout.size === 12 ? '' : ` font-size="${layout.size}"`;
    return `    <text x="${x}" y="${y}" ${style}${size}>${xmlText(text)}</text>`;
  }).join('\n');
  let svg = template.replace(/\n$/, '');
  if (titlePx !== 30) svg = svg.replace(/font-size="30"(.*@TITLE@)/, `font-size="${titlePx}"$1`);
  const fields = { NUMBER: String(number), TITLE: title, SUBTITLE: subtitle, BAND: band,
    HEIGHT: String(height), FOOT: String(height - PAGE.height), FRAME: String(height - 13) };
  svg = svg.replace(/@(NUMBER|TITLE|SUBTITLE|BAND|HEIGHT|FOOT|FRAME)@/g, (_, k) => xmlText(fields[k]));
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
