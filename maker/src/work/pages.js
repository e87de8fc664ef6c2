// The bridge to the page worker (pageWorker.js), which draws the pages the album rules lay out.
import { AlbumError } from '../../../tools/album/lib/albumError.js';

let worker = null;
let next = 0;
const waiting = new Map();

// drawPage(kind, args) resolves to what tools/convert/lib/pages.js's function of that kind
// ('lyrics', 'bandPage', 'neutralSkin') gives, and rejects with its AlbumError, as thrown there.
export function drawPage(kind, args = {}) {
  if (!worker) {
    worker = new Worker(new URL('./pageWorker.js', import.meta.url), { type: 'module' });
    worker.onmessage = ({ data }) => {
      const { resolve, reject } = waiting.get(data.id);
      waiting.delete(data.id);
      if (data.refusal) reject(new AlbumError(data.refusal.part, data.refusal.reason));
      else if (data.error) reject(new Error(data.error));
      else resolve(data.page);
    };
  }
  const id = next++;
  return new Promise((resolve, reject) => {
    waiting.set(id, { resolve, reject });
    worker.postMessage({ id, kind, args });
  });
}

// Resolves once the page worker has read the faces and modules every page needs, which the
// first page would otherwise wait for; asked once.
let ready = null;
export const pagesReady = () => (ready ??= drawPage('ready'));
