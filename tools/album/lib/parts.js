// The album's parts, each once: the file names a band's folder gives them under, what each may be
// given as, the size it takes in the player, and the player's captions. The conversion scripts
// read it through the plan the rules write (album-rules.js), the page imports it, and the tests
// take their sizes from it; resources/resource.h's counts are checked against it.
import { EP_SONGS, MOST_SONGS } from './tracks.js';
import { MAX_SONG_SECONDS, MAX_SONG_BYTES } from './mp3check.js';
import { MOST_LINES, TALLEST_HEIGHT } from './lyrics.js';

export { EP_SONGS, MOST_SONGS, MAX_SONG_SECONDS, MAX_SONG_BYTES };

// The languages of the band's page, the lyrics pages and the captions.
export const LANGUAGES = ['it', 'en'];

// Sizes in pixels: the main window's background, and the band's and lyrics pages (the page of
// album/art/lyrics.svg). The icon holds every one of ICON_SIZES, square.
export const SKIN_SIZE = { width: 586, height: 272 };
export const PAGE_SIZE = { width: 436, height: 277 };
export const ICON_SIZES = [16, 32, 48, 64, 128, 256];

// A lyrics page given as a picture taller than the page's shape keeps its whole height at the
// page's width, and the player's lyrics window scrolls it; no taller than a song of
// MOST_LYRICS_LINES lines in the page's own type (12 px, 17 px apart) under its heading and
// above its foot: 2154 px, a page of about 0.9 MB at 8 bits a pixel.
// (The lyrics pages the album tools lay out from words are held to the same: lib/lyrics.js.)
export const MOST_LYRICS_LINES = MOST_LINES;
export const TALLEST_PAGE_HEIGHT = TALLEST_HEIGHT;

// What a band's file may hold, by its content's name: the extensions that name it, which parts
// take it (song, picture; 'text' is a lyrics page's words), and how its first bytes tell it:
// signatures, any one of which is a list of [offset, text or bytes] that must all match, in a
// file of at least `least` bytes (the page finds MP3, SVG and text by other means). A song's
// `holds`: other contents its extensions may hold (Opus in an .ogg). A picture's `header` is the
// reader of its size (image-size's name for it; lib/pictures.js). The conversion decodes each of
// these the same on both roads: every song by its own code (tools/convert/lib/songDecode.js),
// every picture by tools/convert/lib/picture.js. A picture that is `refused` is one that a band's
// camera or editor may give but neither road reads: both refuse it in the same words, saying how
// to convert it (lib/pictures.js, refusedPicture).
export const FORMATS = {
  WAV: { extensions: ['wav'], takes: 'song', signatures: [[[0, 'RIFF'], [8, 'WAVE']]] },
  AIFF: { extensions: ['aiff', 'aif', 'aifc'], takes: 'song', signatures: [[[0, 'FORM'], [8, 'AIFF']], [[0, 'FORM'], [8, 'AIFC']]] },
  FLAC: { extensions: ['flac'], takes: 'song', signatures: [[[0, 'fLaC']]] },
  // An Ogg stream's first page holds its codec's header: "\x01vorbis" or "OpusHead".
  Ogg: { name: 'Ogg Vorbis', extensions: ['ogg', 'oga'], takes: 'song', holds: ['Opus'], signatures: [[[0, 'OggS'], [28, [1]], [29, 'vorbis']]] },
  Opus: { extensions: ['opus'], takes: 'song', signatures: [[[0, 'OggS'], [28, 'OpusHead']]] },
  MP3: { extensions: ['mp3'], takes: 'song' },
  PNG: { extensions: ['png'], takes: 'picture', header: 'png', signatures: [[[0, [0x89]], [1, 'PNG']]] },
  JPEG: { extensions: ['jpg', 'jpeg'], takes: 'picture', header: 'jpg', signatures: [[[0, [0xff, 0xd8, 0xff]]]] },
  WEBP: { extensions: ['webp'], takes: 'picture', header: 'webp', signatures: [[[0, 'RIFF'], [8, 'WEBP']]] },
  AVIF: { extensions: ['avif'], takes: 'picture', header: 'heif', signatures: [[[4, 'ftypavif']], [[4, 'ftypavis']]] },
  GIF: { extensions: ['gif'], takes: 'picture', header: 'gif', signatures: [[[0, 'GIF8']]] },
  BMP: { extensions: ['bmp'], takes: 'picture', header: 'bmp', signatures: [[[0, 'BM']]], least: 15 },
  ICO: { extensions: ['ico'], takes: 'picture', header: 'ico', signatures: [[[0, [0, 0, 1, 0]]]] },
  SVG: { extensions: ['svg'], takes: 'picture', header: 'svg' },
  HEIC: { extensions: ['heic', 'heif'], takes: 'picture', refused: true, signatures: [[[4, 'ftypheic']], [[4, 'ftypheix']], [[4, 'ftyphevc']]] },
  TIFF: { extensions: ['tif', 'tiff'], takes: 'picture', refused: true, signatures: [[[0, 'II*'], [3, [0]]], [[0, 'MM'], [2, [0, 0x2a]]]] },
  TGA: { extensions: ['tga'], takes: 'picture', refused: true },
  JP2: { name: 'JPEG 2000', extensions: ['jp2'], takes: 'picture', refused: true, signatures: [[[0, [0, 0, 0, 0x0c]], [4, 'jP  ']]] },
  PSD: { name: 'Photoshop', extensions: ['psd'], takes: 'picture', refused: true, signatures: [[[0, '8BPS']]] },
  PCX: { extensions: ['pcx'], takes: 'picture', refused: true },
  text: { extensions: ['txt'], takes: 'text' },
};

// A file's name without its extension, and the extension in small letters ('' when there is
// none); a name that starts with its only dot has no extension.
export function splitName(name) {
  const dot = name.lastIndexOf('.');
  return dot <= 0 ? [name, ''] : [name.slice(0, dot), name.slice(dot + 1).toLowerCase()];
}
export const stem = (name) => splitName(name)[0];
export const extension = (name) => splitName(name)[1];

// The format an extension names, or undefined.
export function formatOf(ext) {
  return Object.keys(FORMATS).find((kind) => FORMATS[kind].extensions.includes(ext));
}

const formatsTaking = (takes, refusedToo = false) => Object.keys(FORMATS)
  .filter((kind) => FORMATS[kind].takes === takes && (refusedToo || !FORMATS[kind].refused));
const extensionsOf = (kinds) => kinds.flatMap((kind) => FORMATS[kind].extensions);

// The songs' formats, as a sentence: "WAV, AIFF, FLAC, Ogg Vorbis, Opus or MP3".
export const SONGS_TAKEN = (() => {
  const names = formatsTaking('song').map((kind) => FORMATS[kind].name ?? kind);
  return `${names.slice(0, -1).join(', ')} or ${names.at(-1)}`;
})();

// Whether a file named for the format `named` (formatOf its extension) may hold `found`
// (contentKind's).
export const namedHolds = (named, found) => found === named || (FORMATS[named]?.holds ?? []).includes(found);

// Sound the player's conversion does not read, by its extensions and, for the commonest, its
// first bytes (an .m4a's "ftyp" box): each is told in plain words, and how to make it one that is.
export const SONGS_REFUSED = {
  M4A: { words: 'an M4A file (AAC or Apple Lossless sound)', extensions: ['m4a', 'mp4', 'm4b', 'alac', '3gp'], signatures: [[[4, 'ftyp']]] },
  AAC: { words: 'an AAC file', extensions: ['aac'], signatures: [] },
  WMA: { words: 'a Windows Media Audio file', extensions: ['wma', 'asf'], signatures: [[[0, [0x30, 0x26, 0xb2, 0x75]]]] },
  APE: { words: "a Monkey's Audio file", extensions: ['ape'], signatures: [[[0, 'MAC ']]] },
  WavPack: { words: 'a WavPack file', extensions: ['wv'], signatures: [[[0, 'wvpk']]] },
};
// The refusal of a song the conversion does not take, after its file's name: what it is (by
// `kind`, a row of SONGS_REFUSED, else by its extension), the formats taken, and a free tool's
// command that converts it.
export function songNotTaken(file, kind) {
  const [base, ext] = splitName(file);
  const row = SONGS_REFUSED[kind] ?? Object.values(SONGS_REFUSED).find((r) => r.extensions.includes(ext));
  const what = row ? `is ${row.words}` : `is not a song the player takes${ext ? ` (.${ext})` : ''}`;
  return `${what}; the player takes ${SONGS_TAKEN}: convert it to FLAC, for example with ffmpeg (free): ffmpeg -i ${file} ${base}.flac`;
}
// The pictures both roads take, as a refusal names them.
export const PICTURES_TAKEN = formatsTaking('picture');

// The extensions each kind of part takes in the page: a refused picture's too, so that the page
// refuses it in the command line's words.
export const PAGE_EXTENSIONS = {
  song: extensionsOf(formatsTaking('song')),
  picture: extensionsOf(formatsTaking('picture', true)),
  lyrics: extensionsOf([...formatsTaking('picture', true), 'text']),
  icon: extensionsOf(formatsTaking('picture', true)),
};

// The parts of a prepared album of that many songs, in the order they are converted (songs
// first: they take longest). Each has its file (out), the names without extension it may come
// from (bases), its kind (song, picture, lyrics, icon) and, for a picture, its size; a lyrics
// page or the band's page says its language, a song and its lyrics say the song's number. Only
// the songs are `required`: a song may have no lyrics (an instrumental), and a part `made` when
// the folder has no file for it is drawn by the rules (lib/madeParts.js): a neutral skin, a page
// with the band's and the album's names, the icon from the skin's centre.
export function albumParts(songs = EP_SONGS) {
  const parts = [];
  for (let n = 1; n <= songs; n++) parts.push({ out: `song${n}.mp3`, bases: [`song${n}`], kind: 'song', song: n, required: true });
  parts.push({ out: 'skin.bmp', bases: ['skin'], kind: 'picture', made: 'neutralSkin', ...SKIN_SIZE });
  for (const lang of LANGUAGES) parts.push({ out: `band-${lang}.bmp`, bases: [`band-${lang}`, 'band'], kind: 'picture', lang, made: 'bandPage', ...PAGE_SIZE });
  for (const lang of LANGUAGES) {
    for (let n = 1; n <= songs; n++) {
      parts.push({ out: `lyrics${n}-${lang}.bmp`, bases: [`lyrics${n}-${lang}`], kind: 'lyrics', song: n, lyrics: n, lang, ...PAGE_SIZE });
    }
  }
  parts.push({ out: 'icon.ico', bases: ['icon'], kind: 'icon', made: 'fromSkin', sizes: ICON_SIZES });
  return parts;
}

// The player's captions, in the order of their string identifiers (resources/resource.h): the
// key album.conf gives each by ("band_button.it=Il gruppo"), the player's name of it
// (app/captions.h), the project's own words a band's player shows where its album gives none,
// and what the page calls it. The EP's player keeps its own (app/captions.cpp).
export const CAPTIONS = [
  { key: 'song_list_heading', name: 'songListHeading',
    neutral: { it: '  Scegli una canzone >', en: '  Choose a song >' },
    label: { it: 'Intestazione dell\'elenco', en: 'Song list heading' } },
  { key: 'band_button', name: 'bandButtonCaption',
    neutral: { it: 'Il gruppo', en: 'The band' },
    label: { it: 'Pulsante della band', en: 'Band button' } },
  { key: 'social_button', name: 'socialButtonCaption',
    neutral: { it: 'Sul web', en: 'On the web' },
    label: { it: 'Pulsante del web', en: 'Web button' } },
  { key: 'lyrics_button', name: 'lyricsButtonCaption',
    neutral: { it: 'Testi', en: 'Lyrics' },
    label: { it: 'Pulsante dei testi', en: 'Lyrics button' } },
  { key: 'band_window_title', name: 'bandWindowTitle',
    neutral: { it: 'Il gruppo', en: 'The band' },
    label: { it: 'Titolo della finestra della band', en: 'Band window title' } },
  { key: 'lyrics_window_title', name: 'lyricsWindowTitle',
    neutral: { it: 'Testo', en: 'Lyrics' },
    label: { it: 'Titolo della finestra dei testi', en: 'Lyrics window title' } },
  { key: 'no_song_message', name: 'noSongMessage',
    neutral: { it: 'Scegli una canzone per leggerne il testo', en: 'Choose a song to read its lyrics' },
    label: { it: 'Messaggio se nessuna canzone è scelta', en: 'Message when no song is chosen' } },
];
