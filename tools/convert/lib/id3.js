// The one tag a song of the player carries, on both roads: an ID3v2.4 tag in UTF-8 of the
// band's names (title, band, album, track, year, genre), put before the song's frames in place
// of any ID3v2 tag the band's MP3 had (its pictures and other binary frames are no part of the
// player).
import { concatBytes } from './bytes.js';
import { id3v2TagSize } from '../../album/lib/mp3check.js';

const FRAMES = [['TIT2', 'title'], ['TPE1', 'artist'], ['TALB', 'album'], ['TRCK', 'track'], ['TDRC', 'year'], ['TCON', 'genre']];

const syncsafe = (n) => [(n >> 21) & 0x7f, (n >> 14) & 0x7f, (n >> 7) & 0x7f, n & 0x7f];

// tags: { title, artist, album, track, year, genre }; an empty or missing one is left out.
export function id3Tag(tags) {
  const encoder = new TextEncoder();
  const frames = FRAMES.filter(([, key]) => tags[key]).map(([id, key]) => {
    const text = encoder.encode(String(tags[key]));
    const frame = new Uint8Array(10 + 1 + text.length);
    frame.set(encoder.encode(id));
    frame.set(syncsafe(1 + text.length), 4);
    frame[10] = 3;  // UTF-8
    frame.set(text, 11);
    return frame;
  });
  const size = frames.reduce((n, f) => n + f.length, 0);
  return concatBytes([new Uint8Array([0x49, 0x44, 0x33, 4, 0, 0, ...syncsafe(size)]), ...frames]);
}

// The song's frames, after the ID3v2 tags it starts with (one may follow another).
export function untagged(song) {
  let at = 0;
  for (let size; (size = id3v2TagSize(song.subarray(at))) > 0 && at + size <= song.length;) at += size;
  return song.subarray(at);
}

// The song's frames, byte for byte, under the band's tag alone.
export const withTag = (tags, song) => concatBytes([id3Tag(tags), untagged(song)]);
