// The faces the page shows its own text in, and the measure of the captions and song titles the
// player will show, whose widths and characters the page warns of: HarfBuzz's, in the player's
// faces, as `make player` measures them (tools/convert/lib/textWidth.js), whatever the browser.
// (The pages the player carries are measured and drawn by the page worker: work/pages.js.)
import '../work/pageAssets.js';
import { loadMeasure } from '../../../tools/convert/lib/textWidth.js';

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

// The measure, once HarfBuzz and the faces are read: measure(text, style, size) and
// measure.characters(), the player's face's; null until then (or if they cannot be read).
export let measure = null;
let measureLoaded = null;
export function loadTextMeasure() {
  measureLoaded ??= loadMeasure().then((m) => { measure = m; }, () => {});
  return measureLoaded;
}
