// One part of an album converted in a worker thread of prepare-album.js: the job is the plan's
// (see there); the answer the part's bytes, what it warned of and the note its line ends with,
// or why it was refused, naming the band's file. A fault of the conversion itself is reported
// in one line too: no band sees a stack trace.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { parentPort } from 'node:worker_threads';
import './lib/nodeAssets.js';
import { AlbumError } from '../album/lib/albumError.js';
import { convertPart } from './lib/part.js';
import { PictureError } from './lib/picture.js';
import { SongRefusal } from './lib/song.js';

const TEMPLATE = fileURLToPath(new URL('../../album/art/lyrics.svg', import.meta.url));

// The pages' names and design, the same for every page of the run: read once a worker.
let pageInputs = null;

// What a part is made from besides its source: a song's tags, a page's names and design.
function inputsOf({ conversion, part, rulesDir, albumJson }) {
  if (conversion === 'song') return { tags: JSON.parse(readFileSync(join(rulesDir, `${part}.tags`), 'utf8')) };
  if (conversion === 'page') pageInputs ??= { album: JSON.parse(readFileSync(albumJson, 'utf8')), template: readFileSync(TEMPLATE, 'utf8') };
  return conversion === 'page' ? pageInputs : {};
}

parentPort.on('message', async (job) => {
  try {
    const made = await convertPart({ ...job, bytes: new Uint8Array(readFileSync(job.source)), ...inputsOf(job) });
    const { said = [], note = '', asItIs = false } = made;
    // Handed over whole, never a view into a larger buffer.
    const bytes = made.bytes.byteOffset === 0 && made.bytes.byteLength === made.bytes.buffer.byteLength ? made.bytes : made.bytes.slice();
    parentPort.postMessage({ bytes, said, note, asItIs }, [bytes.buffer]);
  } catch (e) {
    const refused = e instanceof AlbumError ? e.message
      : e instanceof SongRefusal || e instanceof PictureError ? `${job.shown}: ${e.reason ?? e.message}`
        : `${job.shown}: could not be converted: ${e?.message ?? e}`;
    parentPort.postMessage({ refused });
  }
});
