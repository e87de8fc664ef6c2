// The browser's side of converting: decoding songs and pictures with the browser's own decoders,
// encoding songs in workers, drawing pictures on a canvas.
import { encodeBmp24 } from '../formats/bmp.js';
import { encodeIco, ICON_SIZES } from '../formats/ico.js';

export const RATE = 44100;

// The song decoded and resampled to 44100 Hz stereo: { left, right, seconds }. The decoder takes
// its bytes' buffer for its own: handOver gives it bytes' own (which the caller no longer
// reads) rather than a copy.
export async function decodeSong(bytes, { handOver = false } = {}) {
  const context = new OfflineAudioContext(2, 1, RATE);
  const whole = bytes.byteOffset === 0 && bytes.byteLength === bytes.buffer.byteLength;
  const buffer = await context.decodeAudioData(handOver && whole ? bytes.buffer : bytes.slice().buffer);  // resamples to RATE
  if (buffer.length === 0) throw new Error('no sound');
  if (buffer.numberOfChannels <= 2) {
    const left = buffer.getChannelData(0);
    return { left, right: buffer.numberOfChannels === 2 ? buffer.getChannelData(1) : left, seconds: buffer.duration };
  }
  // More channels: the browser's own down-mix to stereo.
  const mix = new OfflineAudioContext(2, buffer.length, RATE);
  const source = mix.createBufferSource();
  source.buffer = buffer;
  source.connect(mix.destination);
  source.start();
  const rendered = await mix.startRendering();
  return { left: rendered.getChannelData(0), right: rendered.getChannelData(1), seconds: buffer.duration };
}

// Encodes in a worker of its own; resolves to the MP3's bytes. signal: an AbortSignal.
export function encodeSong({ left, right }, onProgress, signal) {
  return new Promise((resolve, reject) => {
    const worker = new Worker(new URL('./songWorker.js', import.meta.url), { type: 'module' });
    const end = (fn, value) => { worker.terminate(); signal?.removeEventListener('abort', abort); fn(value); };
    const abort = () => end(reject, new DOMException('cancelled', 'AbortError'));
    if (signal?.aborted) return abort();
    signal?.addEventListener('abort', abort);
    worker.onmessage = ({ data }) => {
      if (data.progress !== undefined) onProgress(data.progress);
      else if (data.mp3) end(resolve, data.mp3);
      else end(reject, new Error(data.error));
    };
    worker.onerror = (e) => end(reject, new Error(e.message || 'the encoder stopped'));
    // Handed over, not copied: a copy of a long song holds the page's thread for seconds. The
    // channels are the page's no more (a mono song's one channel is copied once, for the right).
    const r = right === left ? right.slice() : right;
    try {
      worker.postMessage({ left, right: r }, [left.buffer, r.buffer]);
    } catch {
      // A decoder whose channels cannot be handed over: copied after all.
      const l = left.slice(), c = r.slice();
      worker.postMessage({ left: l, right: c }, [l.buffer, c.buffer]);
    }
  });
}

// A picture as the browser decodes it; rejects when it does not.
export function loadPicture(bytes, kind) {
  const type = { PNG: 'image/png', JPEG: 'image/jpeg', BMP: 'image/bmp', SVG: 'image/svg+xml', ICO: 'image/x-icon',
    WEBP: 'image/webp', AVIF: 'image/avif', GIF: 'image/gif' }[kind];
  const url = URL.createObjectURL(new Blob([bytes], { type }));
  return new Promise((resolve, reject) => {
    const image = new Image();
    image.onload = () => {
      if (!image.naturalWidth || !image.naturalHeight) reject(new Error('no size'));
      else resolve(image);
    };
    image.onerror = () => reject(new Error('does not decode'));
    image.src = url;
  }).finally(() => setTimeout(() => URL.revokeObjectURL(url), 0));
}

const canvas = (width, height) => {
  const c = document.createElement('canvas');
  c.width = width; c.height = height;
  return c;
};

// Scaled to cover width x height and cropped to the centre, flattened onto black.
export function coverPixels(image, width, height) {
  const c = canvas(width, height), g = c.getContext('2d', { willReadFrequently: true });
  const w = image.naturalWidth, h = image.naturalHeight;
  const zoom = Math.max(width / w, height / h);
  g.fillStyle = '#000';
  g.fillRect(0, 0, width, height);
  g.imageSmoothingQuality = 'high';
  g.drawImage(image, (width - w * zoom) / 2, (height - h * zoom) / 2, w * zoom, h * zoom);
  return g.getImageData(0, 0, width, height).data;
}

export const pictureBmp = (image, width, height) => encodeBmp24(coverPixels(image, width, height), width, height);

// The kinds a worker decodes (a worker's createImageBitmap takes no SVG).
const WORKER_KINDS = { PNG: 'image/png', JPEG: 'image/jpeg', BMP: 'image/bmp' };
let pictureWorker = null;
let nextRequest = 0;
const waiting = new Map();
function askPictureWorker(message, transfer) {
  if (!pictureWorker) {
    pictureWorker = new Worker(new URL('./pictureWorker.js', import.meta.url), { type: 'module' });
    pictureWorker.onmessage = ({ data }) => {
      const { resolve, reject } = waiting.get(data.id);
      waiting.delete(data.id);
      if (data.error) reject(new Error(data.error)); else resolve(data);
    };
  }
  const id = nextRequest++;
  return new Promise((resolve, reject) => {
    waiting.set(id, { resolve, reject });
    pictureWorker.postMessage({ id, ...message }, transfer);
  });
}

// A picture file as the player's BMP of width x height: { bmp, naturalWidth, naturalHeight }, or
// null for a kind only the page's thread can decode (SVG); rejects when it does not decode. Each
// file is decoded once for each size (one band picture serves both languages).
const covered = new WeakMap();
export function coverInWorker(file, bytes, kind, width, height) {
  if (!WORKER_KINDS[kind]) return null;
  if (!covered.has(file)) covered.set(file, new Map());
  const sizes = covered.get(file);
  const key = `${width}x${height}`;
  if (!sizes.has(key)) {
    const copy = bytes.slice();  // the worker takes it; the caller may keep its own
    const done = askPictureWorker({ bytes: copy.buffer, type: WORKER_KINDS[kind], width, height }, [copy.buffer]);
    sizes.set(key, done);
    done.catch(() => sizes.delete(key));
  }
  return sizes.get(key);
}

export function iconIco(image) {
  return encodeIco(ICON_SIZES.map((size) => {
    const c = canvas(size, size), g = c.getContext('2d', { willReadFrequently: true });
    g.imageSmoothingQuality = 'high';
    g.drawImage(image, 0, 0, size, size);
    return { size, rgba: g.getImageData(0, 0, size, size).data };
  }));
}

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
const measurer = canvas(1, 1).getContext('2d');
export function measure(text, style, size) {
  const [face, family, spacing] = STYLES[style];
  measurer.font = `${face}${size}px ${family}`;
  measurer.letterSpacing = `${spacing}px`;
  return Math.ceil(measurer.measureText(text).width);
}

// A song's thumbnail: its loudness over time, as a small picture.
export function waveThumbnail(left, right, width = 112, height = 72) {
  const c = canvas(width, height), g = c.getContext('2d');
  g.fillStyle = '#1f2d3d';
  g.fillRect(0, 0, width, height);
  g.fillStyle = '#f0a64a';
  const step = Math.max(1, Math.floor(left.length / width));
  for (let x = 0; x < width; x++) {
    let peak = 0;
    for (let i = x * step; i < Math.min(left.length, (x + 1) * step); i += 16) peak = Math.max(peak, Math.abs(left[i]), Math.abs(right[i]));
    const h = Math.max(1, Math.round(Math.min(1, peak) * (height - 4)));
    g.fillRect(x, (height - h) / 2, 1, h);
  }
  return c.toDataURL();
}

export const svgImage = (svg) => loadPicture(new TextEncoder().encode(withFaces(svg)), 'SVG');

export async function sha256Hex(bytes) {
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
  return [...digest].map((b) => b.toString(16).padStart(2, '0')).join('');
}
