// The files the conversion needs besides the band's: its WebAssembly modules and the faces its
// pages are drawn in. The codecs are plain functions over bytes; whoever runs them says once
// where these files are read from (setAssetReader): the command line from the packages and
// Debian's font packages on disk (nodeAssets.js), the page from beside itself, where its build
// copies the very same files. So both roads run the same modules over the same faces.

// Each module's file in its package, as a package path under tools/convert/node_modules.
export const WASM_FILES = {
  resvg: '@resvg/resvg-wasm/index_bg.wasm',
  png: '@jsquash/png/codec/pkg/squoosh_png_bg.wasm',
  jpeg: '@jsquash/jpeg/codec/dec/mozjpeg_dec.wasm',
  webp: '@jsquash/webp/codec/dec/webp_dec.wasm',
  avif: '@jsquash/avif/codec/dec/avif_dec.wasm',
  resize: '@jsquash/resize/lib/resize/pkg/squoosh_resize_bg.wasm',
  harfbuzz: 'harfbuzzjs/dist/harfbuzz.wasm',
  mp3: 'wasm-media-encoders/wasm/mp3.wasm',
};

// The faces, by the file name the page serves them under, and where Debian's packages put them
// (fonts-dejavu-core, fonts-bebas-neue).
export const FACE_FILES = {
  'DejaVuSans.ttf': '/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf',
  'DejaVuSansCondensed.ttf': '/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf',
  'DejaVuSansCondensed-Oblique.ttf': '/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Oblique.ttf',
  'DejaVuSans-Bold.ttf': '/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf',
  'BebasNeue-Bold.otf': '/usr/share/fonts/opentype/bebas-neue/BebasNeue-Bold.otf',
};

let reader = null;
const read = new Map();
const compiled = new Map();

// reader({ kind: 'wasm' | 'face', name, path }) resolves to the file's bytes (a Uint8Array):
// path is WASM_FILES[name] or FACE_FILES[name].
export function setAssetReader(fn) {
  reader = fn;
  read.clear();
  compiled.clear();
}

function readAsset(kind, name, path) {
  if (!path) return Promise.reject(new Error(`no ${kind} file is called ${name}`));
  if (!reader) return Promise.reject(new Error('the conversion was not told where its files are (setAssetReader)'));
  const key = `${kind}\0${name}`;
  if (!read.has(key)) read.set(key, Promise.resolve(reader({ kind, name, path })).then((bytes) => new Uint8Array(bytes)));
  return read.get(key);
}

// A face's bytes, read once.
export const faceBytes = (name) => readAsset('face', name, FACE_FILES[name]);

// A module's bytes, read once.
export const wasmBytes = (name) => readAsset('wasm', name, WASM_FILES[name]);

// A module compiled once, for the codecs that are handed a WebAssembly.Module.
export function wasmModule(name) {
  if (!compiled.has(name)) compiled.set(name, wasmBytes(name).then((bytes) => WebAssembly.compile(bytes)));
  return compiled.get(name);
}
