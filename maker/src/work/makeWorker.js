// Writes the album into a copy of the template player, off the page's thread: the writer
// rebuilds a file of many megabytes, and tagging the songs, hashing the result and wrapping it
// for the download each take as long; the page gets the file and its digest.
import { writePlayer } from '../../../tools/album/lib/writer.js';
import { withTag } from '../../../tools/convert/lib/id3.js';

const bytesOf = async (blob) => new Uint8Array(await blob.arrayBuffer());

async function sha256Hex(bytes) {
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
  return [...digest].map((b) => b.toString(16).padStart(2, '0')).join('');
}

// template and album's parts come as Blobs, which pass between threads without a copy; tags:
// for each song converted here, the ID3 tag it is given, as `make player` tags it.
self.onmessage = async ({ data: { template, album, tags } }) => {
  try {
    const parts = {};
    for (const [name, blob] of Object.entries(album)) parts[name] = await bytesOf(blob);
    for (const [name, tag] of Object.entries(tags)) parts[name] = withTag(tag, parts[name]);
    const exe = writePlayer(await bytesOf(template), parts);
    const sha256 = await sha256Hex(exe);
    self.postMessage({ exe: new Blob([exe], { type: 'application/vnd.microsoft.portable-executable' }), sha256 });
  } catch (e) {
    self.postMessage({ error: { part: e.part, reason: e.reason, message: String(e?.message ?? e) } });
  }
};
