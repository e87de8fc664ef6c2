// The bridge to the picture worker, which converts each picture as `make player` does
// (tools/convert/lib/picture.js); and, for the lyrics pages drawn here from words in the page's
// faces, the drawing handed to it.
let pictureWorker = null;
let nextRequest = 0;
const waiting = new Map();
function askPictureWorker(message, transfer) {
  if (!pictureWorker) {
    pictureWorker = new Worker(new URL('./pictureWorker.js', import.meta.url), { type: 'module' });
    pictureWorker.onmessage = ({ data }) => {
      const { resolve, reject } = waiting.get(data.id);
      waiting.delete(data.id);
      if (data.error) reject(Object.assign(new Error(data.error), { refused: data.refused })); else resolve(data);
    };
  }
  const id = nextRequest++;
  return new Promise((resolve, reject) => {
    waiting.set(id, { resolve, reject });
    pictureWorker.postMessage({ id, ...message }, transfer);
  });
}

// A picture file as the player's BMP of width x height (small: in 8 bits a pixel, its
// 256 nearest colours): { bmp, natural: { width, height }, kept, warnings }; rejects when it cannot be
// converted, with the conversion's reason (refused: true) or another error. Each file is
// converted once for each size (one band picture serves both languages); a drawing of the
// rules' (file null) each time. name: how a warning calls it.
const converted = new WeakMap();
export function pictureInWorker(file, name, bytes, kind, { width, height, small = false }) {
  if (!file) return askPictureWorker({ name, bytes: bytes.slice().buffer, kind, width, height, small });
  if (!converted.has(file)) converted.set(file, new Map());
  const sizes = converted.get(file);
  const key = `${width}x${height}${small ? ' small' : ''}`;
  if (!sizes.has(key)) {
    const copy = bytes.slice();  // the worker takes it; the caller may keep its own
    const done = askPictureWorker({ name, bytes: copy.buffer, kind, width, height, small }, [copy.buffer]);
    sizes.set(key, done);
    done.catch(() => sizes.delete(key));
  }
  return sizes.get(key);
}

// A picture file (or a drawing of the rules') made into the icon of `sizes`: { ico, natural,
// kept, thumb (its 32 px image as a BMP, or null) }.
export function iconInWorker(name, bytes, kind, sizes) {
  const copy = bytes.slice();
  return askPictureWorker({ name, bytes: copy.buffer, kind, icon: sizes }, [copy.buffer]);
}
