// The faces the page shows its own text in, and that text measured in them: the captions and
// song titles the player will show, whose widths the page warns of. (The pages the player carries
// are measured and drawn by the page worker: work/pages.js.)

// The faces, served beside the page (fonts/): the page's own, whatever the computer has.
const FACES = [
  ['DejaVu Sans Condensed', 'DejaVuSansCondensed.ttf', { style: 'normal', weight: '400' }],
  ['DejaVu Sans Condensed', 'DejaVuSansCondensed-Oblique.ttf', { style: 'italic', weight: '400' }],
  ['DejaVu Sans', 'DejaVuSans-Bold.ttf', { style: 'normal', weight: '700' }],
  ['Bebas Neue', 'BebasNeue-Bold.otf', { style: 'normal', weight: '700' }],
];
let facesLoaded = null;
export function loadFaces() {
  facesLoaded ??= Promise.all(FACES.map(async ([family, file, descriptors]) => {
    const bytes = new Uint8Array(await (await fetch(`fonts/${file}`)).arrayBuffer());
    document.fonts.add(await new FontFace(family, bytes, descriptors).load());
  })).catch(() => {});  // without them, the computer's own
  return facesLoaded;
}

// Widths in px in the faces the song list and buttons are drawn in: the list's system font,
// for which DejaVu Sans Bold stands, as tall and a little wider; the buttons' font, for which
// DejaVu Sans stands.
const STYLES = { list: ['bold ', '"DejaVu Sans"', 0], button: ['', '"DejaVu Sans"', 0] };
const measurer = document.createElement('canvas').getContext('2d');
export function measure(text, style, size) {
  const [face, family, spacing] = STYLES[style];
  measurer.font = `${face}${size}px ${family}`;
  measurer.letterSpacing = `${spacing}px`;
  return Math.ceil(measurer.measureText(text).width);
}
