import { contentKind } from '../../../tools/album/lib/content.js';
import { PAGE_EXTENSIONS, formatOf } from '../../../tools/album/lib/parts.js';
import { songHeader } from '../../../tools/convert/lib/songHeader.js';

// What a file holds, told from its first bytes rather than its name, and how long a song lasts,
// read from its headers before anything is decoded (a long song decoded is hundreds of MB).

// The kind of content, as the album tools tell it.
export { contentKind };

// Which content each extension the page takes promises.
export const EXTENSION_KIND = Object.fromEntries([...new Set(Object.values(PAGE_EXTENSIONS).flat())].map((ext) => [ext, formatOf(ext)]));

// Seconds of sound as the conversion reads them from the song's headers, or null when they do not
// tell.
export function songSeconds(kind, bytes) {
  try {
    return songHeader(kind, bytes).seconds;
  } catch {
    return null;
  }
}
