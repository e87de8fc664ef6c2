// How long each of the album's texts may be, in characters: what its place in the player can
// show, with room to spare. Beyond it a text would be shown in part or cut by the file that
// carries it (a string table entry holds 4,097 UTF-16 units, a version value 32,766), so it is
// refused, naming the field, rather than written short.
import { AlbumError } from './albumError.js';
import { MAX_SONG_SECONDS } from './mp3check.js';

export const TEXT_LIMITS = {
  name: 100,       // the band, the album: a title bar shows about 80
  title: 120,      // the player's title, '<band> Player' when not given
  songTitle: 120,  // the song list shows about 40 and the lyrics page cuts it; more is a mistake
  caption: 200,    // a button shows about 15, the no-song message box a sentence or two
  address: 2048,   // what a browser's command line and Windows' shell take whole
  version: 255,    // a version block's value, shown in the file's properties
  lyrics: 10000,   // a page's words: the tallest page's 120 lines, of about 65 characters each, and notes
};

// The most bytes a text file of the album (album.conf, tracks.txt, lyrics) may have, checked
// before it is read: any such text is a few KB.
export const MAX_TEXT_BYTES = 65536;

// A file's size in bytes, when it is at most `most`; what: what the file is, for the refusal.
export function checkBytes(where, size, most, what) {
  const number = (n) => n.toLocaleString('en-US');
  if (size > most) throw new AlbumError(where, `is ${number(size)} bytes long; ${what} may be at most ${number(most)} bytes`);
  return size;
}
export const checkTextBytes = (where, size) => checkBytes(where, size, MAX_TEXT_BYTES, 'a text file of the album');

// value, when it is at most limit characters (code points, as the band counts them).
export function checkLength(value, where, limit) {
  if (value.length <= limit) return value;  // never more characters than UTF-16 units
  let count = 0;
  for (const _ of value) count++;  // eslint-disable-line no-unused-vars
  if (count > limit) throw new AlbumError(where, `is ${count} characters long; at most ${limit} fit where it is shown`);
  return value;
}

// The most bytes a band's song file may hold, checked before any tool reads it: the longest song
// as a studio's largest master keeps it, 32-bit samples at 96 kHz in stereo (1.38 GB for half an
// hour). A file past it is no song, and would hold a tool up for minutes or fill the memory.
// (MAX_SONG_BYTES is the most an MP3 the player carries can take.)
export const MAX_SONG_FILE_BYTES = MAX_SONG_SECONDS * 96000 * 4 * 2;

// The size in the unit a person reads it in: '1.4 GB', '3.0 MB', '900 bytes'.
export function bytesText(bytes) {
  if (bytes >= 1e9) return `${(bytes / 1e9).toFixed(1)} GB`;
  if (bytes >= 1e6) return `${(bytes / 1e6).toFixed(1)} MB`;
  if (bytes >= 1e3) return `${(bytes / 1e3).toFixed(1)} kB`;
  return `${bytes} bytes`;
}
