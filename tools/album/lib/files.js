// Which file of a band's folder is which part of the album: song1.* .. songN.* (N from 1 to
// MOST_SONGS, without gaps), skin.*, band-it.* and band-en.* (or one band.*), lyricsN-LANG.*
// (both languages, or neither for an instrumental), icon.*; and album.conf and tracks.txt. Only
// the songs are required: a part the table says is `made` is drawn when no file is given.
// An album is its folder's own ordinary files: a link (even to a file beside it, which a copy of
// the folder would lose), a pipe, a device or a folder where a part belongs is refused by name,
// and never read, nor is a song larger than any song can be (MAX_SONG_FILE_BYTES).
import { LANGUAGES, MOST_SONGS, albumParts, stem } from './parts.js';
import { MAX_SONG_SECONDS } from './mp3check.js';
import { MAX_SONG_FILE_BYTES, bytesText } from './limits.js';

// What a folder's entry can be besides an ordinary file, in words.
export const NOT_FILES = { link: 'a link', folder: 'a folder', pipe: 'a pipe', device: 'a device', socket: 'a socket' };
// The folder's files that are texts of the album rather than parts.
export const TEXT_FILES = ['album.conf', 'tracks.txt'];

const numbered = (name, pattern) => {
  const m = pattern.exec(stem(name).toLowerCase());
  return m ? Number(m[1]) : 0;
};
const SONG_NAME = /^song([1-9][0-9]*)$/;
const LYRICS_NAME = new RegExp(`^lyrics([1-9][0-9]*)-(?:${LANGUAGES.join('|')})$`);

// How many songs the names give: the highest songN.* (in any letter case), at least one.
export function songCount(names) {
  const numbers = names.map((name) => numbered(name, SONG_NAME)).filter((n) => n > 0 && n <= MOST_SONGS);
  return Math.max(1, ...numbers);
}

const sentence = (fault) => {
  if (fault.code === 'notAFile') {
    return `${fault.file}: is ${NOT_FILES[fault.kind]}, not a file: an album takes only its folder's own files; put the file itself in its place`;
  }
  if (fault.code === 'tooBig') {
    return `${fault.file}: holds ${bytesText(fault.bytes)}; a song of ${MAX_SONG_SECONDS / 60} minutes takes at most ${bytesText(fault.most)}: is it the right file?`;
  }
  if (fault.code === 'twoFiles') return `${fault.files.length} files for ${fault.base}: ${fault.files.join(' ')}; keep one`;
  if (fault.code === 'tooMany') return `${fault.file}: the player takes at most ${MOST_SONGS} songs`;
  if (fault.code === 'noSong') return `${fault.file}: there is no song${fault.song}.*: the songs are song1 to song${fault.songs}`;
  const { bases, near } = fault;
  const why = fault.gap ? `: the songs are numbered from 1 to ${fault.songs} without gaps`
    : fault.lyrics ? `: song ${fault.lyrics} has words in the other language (give both, or neither for an instrumental)` : '';
  return near.length
    ? `missing ${bases[0]}.*: found ${near.join(' and ')}: names are lower case`
    : `missing ${bases.length > 1 ? `${bases[0]}.* (or ${bases[1]}.*)` : `${bases[0]}.*`}${why}`;
};

// names: the folder's file names; entries, what those that are not ordinary files are and how
// large those that are: { name: { kind, size } }, kind 'file' or one of NOT_FILES (an entry not
// listed is an ordinary file of unknown size). Returns { songs, instrumentals, sources: {out:
// name}, texts, faults: {out: fault}, problems: [...] }: songs is how many the album holds
// (songCount), instrumentals the songs without lyrics in either language, which have no source,
// made the parts with no file that the rules draw instead (their out names, in the table's order),
// texts those of TEXT_FILES the folder gives as files. A part with no file is { code: 'missing',
// bases, near }, near the names that differ from a base only in letter case (in the order
// given); a part with two is { code: 'twoFiles', base, files } (sorted); a song past the most
// the player takes { code: 'tooMany', file }, lyrics of a song the album lacks { code: 'noSong',
// file, song, songs }; a part's or a text's entry that is no file { code: 'notAFile', file, kind }
// (a folder only where no file takes the part), a song past MAX_SONG_FILE_BYTES { code: 'tooBig',
// file, bytes, most }. Each problem is a fault as a sentence naming the files it is about.
export function assignFiles(allNames, entries = {}) {
  const kindOf = (name) => entries[name]?.kind ?? 'file';
  const names = allNames.filter((name) => kindOf(name) !== 'folder');
  const folders = allNames.filter((name) => kindOf(name) === 'folder');
  const sources = {};
  const faults = {};
  const byStem = new Map();
  for (const name of [...names].sort()) {
    if (name.startsWith('.')) continue;
    const s = stem(name);
    if (!byStem.has(s)) byStem.set(s, []);
    byStem.get(s).push(name);
  }
  const songs = songCount(names);
  const visible = [...names].sort().filter((name) => !name.startsWith('.'));
  for (const file of visible.filter((name) => numbered(name, SONG_NAME) > MOST_SONGS)) faults[file] = { code: 'tooMany', file };
  for (const file of visible.filter((name) => numbered(name, LYRICS_NAME) > songs))
    faults[file] = { code: 'noSong', file, song: numbered(file, LYRICS_NAME), songs };
  const nearOf = (bases) => names.filter((name) => bases.includes(stem(name).toLowerCase()));
  const parts = albumParts(songs);
  const given = (part) => part.bases.some((b) => byStem.has(b)) || nearOf(part.bases).length > 0;
  const instrumentals = [];
  const made = [];
  for (let n = 1; n <= songs; n++) {
    if (!parts.some((part) => part.lyrics === n && given(part))) instrumentals.push(n);
  }
  // An entry where a file belongs: refused if it is none, or a song larger than any song.
  const entryFault = (file, kind) => {
    if (kindOf(file) !== 'file') return { code: 'notAFile', file, kind: kindOf(file) };
    const bytes = entries[file]?.size;
    return kind === 'song' && bytes > MAX_SONG_FILE_BYTES ? { code: 'tooBig', file, bytes, most: MAX_SONG_FILE_BYTES } : null;
  };
  for (const part of parts) {
    const { out, bases } = part;
    if (instrumentals.includes(part.lyrics)) continue;
    const base = bases.find((b) => byStem.has(b));
    if (base === undefined) {
      const folder = folders.find((name) => bases.includes(stem(name)));
      if (folder !== undefined) { faults[out] = { code: 'notAFile', file: folder, kind: 'folder' }; continue; }
      const near = nearOf(bases);
      if (part.made && !near.length) { made.push(out); continue; }
      faults[out] = { code: 'missing', bases, near };
      if (out.startsWith('song') && songs > 1) Object.assign(faults[out], { gap: true, songs });
      if (part.lyrics) faults[out].lyrics = part.lyrics;
      continue;
    }
    const found = byStem.get(base);
    if (found.length > 1) {
      faults[out] = { code: 'twoFiles', base, files: found };
      continue;
    }
    const fault = entryFault(found[0], part.kind);
    if (fault) faults[out] = fault;
    else sources[out] = found[0];
  }
  const texts = [];
  for (const file of TEXT_FILES.filter((name) => allNames.includes(name))) {
    const fault = entryFault(file, 'text');
    if (fault) faults[file] = fault;
    else texts.push(file);
  }
  // One problem per file, though band.* serves two parts.
  return { songs, instrumentals, made, sources, texts, faults, problems: [...new Set(Object.values(faults).map(sentence))] };
}
