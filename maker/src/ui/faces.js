// The faces the pages are drawn in, and text measured in them.
import { fontSubsetter } from '../formats/fontSubset.js';
import { loadPicture } from '../work/pictures.js';

// The faces the pages are drawn in, served beside the page (fonts/): the page's own, whatever the
// computer has. Loaded once, for the canvas that measures and, embedded, for the pages' SVG.
const FACES = [
  ['DejaVu Sans Condensed', 'DejaVuSansCondensed.ttf', { style: 'normal', weight: '400' }, 'truetype'],
  ['DejaVu Sans Condensed', 'DejaVuSansCondensed-Oblique.ttf', { style: 'italic', weight: '400' }, 'truetype'],
  ['DejaVu Sans', 'DejaVuSans-Bold.ttf', { style: 'normal', weight: '700' }, 'truetype'],
  ['Bebas Neue', 'BebasNeue-Bold.otf', { style: 'normal', weight: '700' }, 'opentype'],
];
let facesLoaded = null;
let faces = [];         // { rule(base64), bytes } of each face loaded
let subset = null;      // cuts a face to a page's characters, once HarfBuzz is loaded
export function loadFaces() {
  facesLoaded ??= Promise.all(FACES.map(async ([family, file, descriptors, format]) => {
    const bytes = new Uint8Array(await (await fetch(`fonts/${file}`)).arrayBuffer());
    const face = new FontFace(family, bytes, descriptors);
    document.fonts.add(await face.load());
    const rule = (base64) => `@font-face { font-family: "${family}"; font-style: ${descriptors.style}; font-weight: ${descriptors.weight}; ` +
      `src: url(data:font/${format === 'truetype' ? 'ttf' : 'otf'};base64,${base64}) format("${format}"); }`;
    return { rule, bytes };
  })).then((loaded) => { faces = loaded; }, () => { faces = []; });  // without them, the computer's own
  return Promise.all([facesLoaded, loadSubsetter()]);
}

// Without HarfBuzz, the faces go into the pages whole: slower to draw, the same to see.
let subsetterLoaded = null;
function loadSubsetter() {
  subsetterLoaded ??= fetch('harfbuzz-subset.wasm').then((r) => (r.ok ? r.arrayBuffer() : Promise.reject(new Error(r.statusText))))
    .then(fontSubsetter).then((s) => { subset = s; }, () => { subset = null; });
  return subsetterLoaded;
}

const base64 = (bytes) => {
  let text = '';
  for (let at = 0; at < bytes.length; at += 0x8000) text += String.fromCharCode(...bytes.subarray(at, at + 0x8000));
  return btoa(text);
};

// The characters an SVG may draw: its text, and what its character references stand for.
const NAMED = { amp: '&', lt: '<', gt: '>', quot: '"', apos: "'" };
const charactersOf = (svg) => svg + svg.replace(/&(#x[0-9a-f]+|#\d+|amp|lt|gt|quot|apos);/gi, (_, n) => {
  if (n[0] !== '#') return NAMED[n.toLowerCase()] ?? '';
  const code = n[1].toLowerCase() === 'x' ? parseInt(n.slice(2), 16) : Number(n.slice(1));
  return code <= 0x10ffff ? String.fromCodePoint(code) : '';
});

// The page's SVG with its faces inside, each cut to the characters the page draws: a picture
// drawn from SVG loads nothing from outside.
export function withFaces(svg) {
  if (!faces.length) return svg;
  const characters = subset && charactersOf(svg);
  const rules = faces.map(({ rule, bytes }) => rule(base64((characters && subset(bytes, characters)) || bytes)));
  return svg.replace(/(<svg\b[^>]*>)/, (tag) => `${tag}<defs><style>${rules.join('\n')}</style></defs>`);
}

// Widths in px as the album tools measure them (tools/album/album-rules.js), in the faces the
// pages and the song list are drawn in: the lyrics' words, a chorus, a page's title and band,
// and the list, whose system font DejaVu Sans Bold stands for, as tall and a little wider; the
// buttons' font, for which DejaVu Sans stands.
const STYLES = {
  body: ['', '"DejaVu Sans Condensed"', 0], chorus: ['italic ', '"DejaVu Sans Condensed"', 0],
  title: ['bold ', '"Bebas Neue"', 1], band: ['bold ', '"Bebas Neue"', 3], list: ['bold ', '"DejaVu Sans"', 0],
  button: ['', '"DejaVu Sans"', 0],
};
const measurer = document.createElement('canvas').getContext('2d');
export function measure(text, style, size) {
  const [face, family, spacing] = STYLES[style];
  measurer.font = `${face}${size}px ${family}`;
  measurer.letterSpacing = `${spacing}px`;
  return Math.ceil(measurer.measureText(text).width);
}

export const svgImage = (svg) => loadPicture(new TextEncoder().encode(withFaces(svg)), 'SVG');
