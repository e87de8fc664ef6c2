// Writes the album into a copy of the template player, off the page's thread: the writer
// rebuilds a file of many megabytes, which would hold the page for as long.
import { writePlayer } from '../../../tools/album/lib/writer.js';

self.onmessage = ({ data: { template, album } }) => {
  try {
    const exe = writePlayer(template, album);
    self.postMessage({ exe }, [exe.buffer]);
  } catch (e) {
    self.postMessage({ error: { part: e.part, reason: e.reason, message: String(e?.message ?? e) } });
  }
};
