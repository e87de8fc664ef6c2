// The faces the pages are drawn in, and text measured in them.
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
let faceRules = '';
export function loadFaces() {
  facesLoaded ??= Promise.all(FACES.map(async ([family, file, descriptors, format]) => {
    const bytes = new Uint8Array(await (await fetch(`fonts/${file}`)).arrayBuffer());
    const face = new FontFace(family, bytes, descriptors);
    document.fonts.add(await face.load());
    const base64 = await new Promise((resolve) => {
      const reader = new FileReader();
      reader.onload = () => resolve(String(reader.result).split(',')[1]);
      reader.readAsDataURL(new Blob([bytes]));
    });
    return `@font-face { font-family: "${family}"; font-style: ${descriptors.style}; font-weight: ${descriptors.weight}; ` +
      `src: url(data:font/${format === 'truetype' ? 'ttf' : 'otf'};base64,${base64}) format("${format}"); }`;
  })).then((rules) => { faceRules = rules.join('\n'); }, () => { faceRules = ''; });  // without them, the computer's own
  return facesLoaded;
}

// The page's SVG with its faces inside: a picture drawn from SVG loads nothing from outside.
export const withFaces = (svg) => (faceRules ? svg.replace(/(<svg\b[^>]*>)/, `$1<defs><style>${faceRules}</style></defs>`) : svg);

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
