// Text widths from HarfBuzz: each string shaped in the face it is drawn in, as resvg shapes it
// (rustybuzz, HarfBuzz's port), so that a page is laid out by the widths its drawing will have,
// on the command line and in every browser alike. Widths are sums of whole font units, scaled
// by plain arithmetic: the same numbers everywhere.
import { faceBytes, wasmBytes } from './assets.js';

// The styles the pages are drawn in: the face (a file of the faces' table), the letter spacing
// in px the SVG gives it. Sizes are the caller's.
export const TEXT_STYLES = {
  body: { face: 'DejaVuSansCondensed.ttf', spacing: 0 },
  chorus: { face: 'DejaVuSansCondensed-Oblique.ttf', spacing: 0 },
  title: { face: 'BebasNeue-Bold.otf', spacing: 1 },
  band: { face: 'BebasNeue-Bold.otf', spacing: 3 },
  list: { face: 'DejaVuSans-Bold.ttf', spacing: 0 },
  number: { face: 'DejaVuSans-Bold.ttf', spacing: 0 },
  // The player's own: the song list's system font, for which DejaVu Sans Bold stands (as tall
  // and a little wider), and its buttons' captions, for which DejaVu Sans stands.
  button: { face: 'DejaVuSans.ttf', spacing: 0 },
};

// The face whose characters the player's fonts are taken to draw (fontWarnings).
export const PLAYER_FACE = 'DejaVuSans.ttf';

// The module's own start, without the Emscripten loader (which fetches its file by itself):
// the imports it asks for, none of which shaping calls but the heap's growth.
async function startHarfBuzz() {
  let memory = null;
  const abort = () => { throw new Error('HarfBuzz stopped'); };
  const imports = {
    env: {
      _abort_js: abort,
      _emscripten_runtime_keepalive_clear: () => {},
      _setitimer_js: () => 0,
      emscripten_resize_heap: (size) => {
        const grow = Math.ceil((size - memory.buffer.byteLength) / 65536);
        try { memory.grow(grow); return 1; } catch { return 0; }
      },
    },
    wasi_snapshot_preview1: { proc_exit: abort },
  };
  const { instance } = await WebAssembly.instantiate(await wasmBytes('harfbuzz'), imports);
  const hb = instance.exports;
  memory = hb.memory;
  hb.__wasm_call_ctors();
  return hb;
}

let started = null;
// Resolves to measure(text, style, size): the advance width in px of text set in the style at
// size px, letter spacing between characters as resvg adds it (none after the last), rounded up
// to a whole pixel.
// Every face of TEXT_STYLES is read and loaded once.
export function loadMeasure() {
  started ??= (async () => {
    const hb = await startHarfBuzz();
    const fonts = new Map();
    for (const { face } of Object.values(TEXT_STYLES)) {
      if (fonts.has(face)) continue;
      const bytes = await faceBytes(face);
      const at = hb.malloc(bytes.length);
      new Uint8Array(hb.memory.buffer).set(bytes, at);
      // The bytes stay for as long as the font: this process's, or the page worker's, life.
      const blob = hb.hb_blob_create(at, bytes.length, 1 /* read-only */, 0, 0);
      const hbFace = hb.hb_face_create(blob, 0);
      hb.hb_blob_destroy(blob);
      fonts.set(face, { font: hb.hb_font_create(hbFace), upem: hb.hb_face_get_upem(hbFace), characters: faceCharacters(hb, hbFace) });
    }
    const units = new Map();  // face and text -> { advance in font units, characters }
    const shape = (face, text) => {
      const key = `${face}\0${text}`;
      if (units.has(key)) return units.get(key);
      const { font } = fonts.get(face);
      const buffer = hb.hb_buffer_create();
      const codes = [...text].map((c) => c.codePointAt(0));
      const at = hb.malloc(4 * Math.max(1, codes.length));
      new Uint32Array(hb.memory.buffer, at, codes.length).set(codes);
      hb.hb_buffer_add_codepoints(buffer, at, codes.length, 0, codes.length);
      hb.free(at);
      hb.hb_buffer_guess_segment_properties(buffer);
      hb.hb_shape(font, buffer, 0, 0);
      const count = hb.hb_buffer_get_length(buffer);
      const positions = hb.hb_buffer_get_glyph_positions(buffer, 0);
      const view = new Int32Array(hb.memory.buffer, positions, count * 5);
      let advance = 0;
      for (let i = 0; i < count; i++) advance += view[i * 5];
      hb.hb_buffer_destroy(buffer);
      const found = { advance, characters: codes.length };
      units.set(key, found);
      return found;
    };
    const measure = (text, style, size) => {
      const { face, spacing } = TEXT_STYLES[style];
      const { upem } = fonts.get(face);
      const { advance, characters } = shape(face, text);
      // advance * size / upem + spacing * (characters - 1), in whole px, in exact arithmetic for
      // sizes in tenths of a pixel: every term an integer before the one division.
      const tenths = Math.round(size * 10);
      const gaps = Math.max(0, characters - 1);
      return Math.ceil((advance * tenths + spacing * gaps * upem * 10) / (upem * 10));
    };
    // The [first, last] ranges of the characters a face of TEXT_STYLES maps to a glyph.
    measure.characters = (face = PLAYER_FACE) => fonts.get(face).characters;
    return measure;
  })();
  return started;
}

// The characters a face's cmap maps, as [first, last] ranges in ascending order.
function faceCharacters(hb, hbFace) {
  const set = hb.hb_set_create();
  hb.hb_face_collect_unicodes(hbFace, set);
  const population = hb.hb_set_get_population(set);
  const at = hb.malloc(4 * Math.max(1, population));
  // From "no value" (HB_SET_VALUE_INVALID), every member in ascending order.
  const count = hb.hb_set_next_many(set, 0xffffffff, at, population);
  const codes = new Uint32Array(hb.memory.buffer, at, count);
  const ranges = [];
  for (const c of codes) {
    const last = ranges[ranges.length - 1];
    if (last && last[1] === c - 1) last[1] = c; else ranges.push([c, c]);
  }
  hb.free(at);
  hb.hb_set_destroy(set);
  return ranges;
}
