// A lyrics page from the words, on the EP's page design (album/art/lyrics.svg): the same
// template and the same layout as the command line's pages, drawn by the browser.
// measure(text, chorus) gives a line's width in px in the face it is drawn with.

const COLUMN_X = [24, 227], COLUMN_WIDTH = 192, TOP = 99, BOTTOM = 262, LINE_HEIGHT = 17, GAP = 12;

const xml = (s) => s.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');

// Stanzas: blank lines part them, '#' lines are notes, a leading [chorus] marks a chorus.
export function readStanzas(text) {
  const stanzas = [];
  let lines = [], chorus = false;
  const flush = () => { if (lines.length) stanzas.push({ lines, chorus }); lines = []; chorus = false; };
  for (const raw of text.replace(/^\ufeff/, '').split('\n')) {
    const line = raw.replace(/\r$/, '');
    if (line.startsWith('#')) continue;
    if (line === '') flush();
    else if (line === '[chorus]') chorus = true;
    else lines.push(line);
  }
  flush();
  return stanzas;
}

// Where the second column starts so the taller column is as short as possible; -1 when the
// words do not fit.
export function splitColumns(stanzas) {
  const height = (from, to) => stanzas.slice(from, to)
    .reduce((h, s, i) => h + s.lines.length * LINE_HEIGHT + (i > 0 ? GAP : 0), 0);
  const room = BOTTOM - TOP + LINE_HEIGHT;
  let best = -1, bestHeight = Infinity;
  for (let s = 1; s <= stanzas.length; s++) {
    const h1 = height(0, s), h2 = height(s, stanzas.length);
    if (h1 > room || h2 > room) continue;
    if (Math.max(h1, h2) < bestHeight) { best = s; bestHeight = Math.max(h1, h2); }
  }
  return best;
}

// { svg } for the page, or { error: { code, ... } } naming what does not fit.
export function lyricsPageSvg(template, text, { number, title, subtitle, band }, measure) {
  const stanzas = readStanzas(text);
  if (stanzas.length === 0) return { error: { code: 'noWords' } };
  const tooWide = stanzas.flatMap((s) => s.lines.filter((l) => measure(l, s.chorus) > COLUMN_WIDTH));
  if (tooWide.length) return { error: { code: 'linesTooWide', lines: tooWide } };
  const split = splitColumns(stanzas);
  if (split < 0) return { error: { code: 'wordsDoNotFit' } };
  const body = [];
  let y = TOP, column = 0;
  stanzas.forEach((s, i) => {
    if (i === split) { column = 1; y = TOP; }
    const style = s.chorus ? 'fill="#ffd28a" font-style="italic"' : 'fill="#ebe3d0"';
    for (const l of s.lines) {
      body.push(`    <text x="${COLUMN_X[column]}" y="${y}" ${style}>${xml(l)}</text>`);
      y += LINE_HEIGHT;
    }
    y += GAP;
  });
  const fields = { NUMBER: String(number), TITLE: title, SUBTITLE: subtitle, BAND: band };
  // One pass, so a field's own text is never taken for a field.
  const svg = template.replace(/@(NUMBER|TITLE|SUBTITLE|BAND|BODY)@/g,
    (_, k) => (k === 'BODY' ? body.join('\n') : xml(fields[k])));
  return { svg };
}

export const subtitleFor = (lang, album, number, count) =>
  lang === 'it' ? `${album} · traccia ${number} di ${count}` : `${album}, track ${number} of ${count}`;
