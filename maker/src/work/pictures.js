// Pictures decoded and scaled to the player's sizes: rasters in a worker, what only the page's
// thread can draw on a canvas here.
import { encodeBmp24 } from '../formats/bmp.js';
import { encodeIco, ICON_SIZES } from '../formats/ico.js';
import { centreSquare } from '../../../tools/album/lib/madeParts.js';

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

// A picture drawn at exactly width x height (a lyrics page), as the player's BMP: the pixels
// handed to the worker, which encodes them off the page's thread.
export async function exactBmp(image, width, height) {
  const bitmap = await createImageBitmap(image, 0, 0, width, height);
  return (await askPictureWorker({ bitmap, width, height }, [bitmap])).bmp;
}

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

// A raster icon decoded and drawn in its sizes by the worker: { ico, thumb (a 32 px PNG),
// naturalWidth, naturalHeight }, or null for a kind only the page's thread decodes.
export function iconInWorker(bytes, kind) {
  if (!WORKER_KINDS[kind]) return null;
  const copy = bytes.slice();  // the worker takes it; the caller keeps its own
  return askPictureWorker({ bytes: copy.buffer, type: WORKER_KINDS[kind], icon: ICON_SIZES }, [copy.buffer]);
}

// The icon of a picture's centre, cropped square.
export function iconIco(image) {
  const { x, y, side } = centreSquare(image.naturalWidth, image.naturalHeight);
  return encodeIco(ICON_SIZES.map((size) => {
    const c = canvas(size, size), g = c.getContext('2d', { willReadFrequently: true });
    g.imageSmoothingQuality = 'high';
    g.drawImage(image, x, y, side, side, 0, 0, size, size);
    return { size, rgba: g.getImageData(0, 0, size, size).data };
  }));
}
