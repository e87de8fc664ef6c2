// An SVG drawn by resvg (WebAssembly): the same pixels on every road and in every browser, with
// the conversion's own faces only (no system font is looked for) and no file outside the SVG
// (resvg in WebAssembly reads none; an image it refers to stays undrawn).
import { initWasm, Resvg } from '@resvg/resvg-wasm';
import { FACE_FILES, faceBytes, wasmModule } from './assets.js';

let ready = null;
function start() {
  ready ??= (async () => {
    await initWasm(await wasmModule('resvg'));
    return Promise.all(Object.keys(FACE_FILES).map(faceBytes));
  })();
  return ready;
}

// renderSvg(svg, { width | height | zoom, background }) resolves to { width, height, rgba }: the
// drawing at its own size, or scaled to the width, the height or the zoom given, its pixels
// RGBA a byte each, row by row (resvg's own: premultiplied by alpha; opaque where a background,
// a CSS colour, is given). The SVG (a string or its UTF-8 bytes) is the caller's to have
// checked.
export async function renderSvg(svg, { width, height, zoom, background } = {}) {
  const fontBuffers = await start();
  const fitTo = width ? { mode: 'width', value: width } : height ? { mode: 'height', value: height }
    : zoom ? { mode: 'zoom', value: zoom } : { mode: 'original' };
  const drawing = new Resvg(svg, {
    fitTo, background,
    font: { fontBuffers, loadSystemFonts: false, defaultFontFamily: 'DejaVu Sans' },
  });
  try {
    const image = drawing.render();
    try {
      return { width: image.width, height: image.height, rgba: image.pixels.slice() };
    } finally {
      image.free();
    }
  } finally {
    drawing.free();
  }
}

// The size an SVG gives itself, in pixels: { width, height }.
export async function svgSize(svg) {
  await start();
  const drawing = new Resvg(svg, { font: { fontBuffers: [], loadSystemFonts: false } });
  try {
    return { width: drawing.width, height: drawing.height };
  } finally {
    drawing.free();
  }
}
