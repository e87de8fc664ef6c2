// Writes a prepared album into a copy of a built player: the album's resources replace the
// template's, and nothing else in the file changes. Plain data in and out (Uint8Array), so the
// same code runs in a browser.
import * as ResEdit from 'resedit';
import { songFault } from './mp3check.js';

import { AlbumError } from './albumError.js';
import { codePoint, firstControl } from './text.js';
import { ADDRESS_SCHEMES, CAPTION_KEYS, checkAddress } from './albumConf.js';
import { EP_SONGS, MOST_SONGS } from './tracks.js';
import { TEXT_LIMITS, checkLength } from './limits.js';
import { VERSION_NAMES } from './fields.js';

export { AlbumError, VERSION_NAMES };

// Identifiers of resources/resource.h.
const RT_BITMAP = 2;
const RT_RCDATA = 10;
const RT_GROUP_ICON = 14;
const RT_VERSION = 16;
const SONG_BASE = 1000;
// A 16-bit count of the songs the program's code takes; a template without it takes EP_SONGS.
const IDR_MOST_SONGS = 1099;
const IDB_SKIN = 1021;
const IDI_APP = 1022;
const IDB_BAND = 1023;
const IDB_LYRICS_BASE = 1025;
const ENGLISH_BITMAP_OFFSET = 100;
const STRINGS_LANGUAGE = 1033;
const IDS_MAIN_WINDOW_TITLE = 2000;
const IDS_SONG_TITLE_BASE = 2000;
const IDS_LATER_SONG_TITLE_BASE = 2064;
const IDS_SOCIAL_PAGE = 2006;
const IDS_PLAYER_PAGE = 2007;
const IDS_CAPTIONS = { it: 2016, en: 2032 };
// Song n's title: the songs after the EP's five where the table has room.
export const songTitleId = (n) => (n <= EP_SONGS ? IDS_SONG_TITLE_BASE : IDS_LATER_SONG_TITLE_BASE) + n;
// The version block's strings, as the resource script's block names them.
const VERSION_TABLE = { lang: 0x0409, codepage: 1252 };

const numbers = (count) => Array.from({ length: count }, (_, i) => i + 1);
// In caption index order, which sets each caption's string identifier.
export const CAPTION_NAMES = Object.values(CAPTION_KEYS);
const RELEASE_NAMES = ['name', 'playerTitle', 'band', 'album', 'year'];

// Each bitmap file and its resource identifier, for an album of that many songs.
const lyricsBitmaps = (n) => [[`lyrics${n}-it.bmp`, IDB_LYRICS_BASE + n], [`lyrics${n}-en.bmp`, IDB_LYRICS_BASE + n + ENGLISH_BITMAP_OFFSET]];
const bitmaps = (songs) => [
  ['skin.bmp', IDB_SKIN],
  ['band-it.bmp', IDB_BAND],
  ['band-en.bmp', IDB_BAND + ENGLISH_BITMAP_OFFSET],
  ...numbers(songs).map((n) => lyricsBitmaps(n)[0]),
  ...numbers(songs).map((n) => lyricsBitmaps(n)[1]),
];

// The files of a prepared album of that many songs (album.json's songTitles say how many).
export const albumFiles = (songs) => [...numbers(songs).map((n) => `song${n}.mp3`), ...bitmaps(songs).map(([file]) => file),
  'icon.ico', 'album.json'];
// The EP's.
export const ALBUM_FILES = albumFiles(EP_SONGS);

// A text of at most limit characters (TEXT_LIMITS' kind), written whole or not at all.
function checkText(value, part, kind) {
  if (typeof value !== 'string') throw new AlbumError(part, 'is not a text');
  // Never part of a name the player shows or a version string, as the rules say (text.js).
  const control = firstControl(value);
  if (control) throw new AlbumError(part, `holds a control character (${codePoint(control)})`);
  return checkLength(value, part, TEXT_LIMITS[kind]);
}

function checkFields(object, names, part, kind) {
  if (object === null || typeof object !== 'object' || Array.isArray(object))
    throw new AlbumError(part, 'is not an object');
  const missing = names.filter((name) => !Object.hasOwn(object, name));
  if (missing.length) throw new AlbumError(part, `missing ${missing.join(', ')}`);
  for (const name of names) checkText(object[name], `${part}: ${name}`, kind);
}

// album.json, checked: every field present, texts without control characters, 1 to MOST_SONGS
// titles.
export function readAlbumTexts(bytes) {
  const part = 'album.json';
  let texts;
  try {
    texts = JSON.parse(new TextDecoder('utf-8', { fatal: true }).decode(bytes));
  } catch (error) {
    throw new AlbumError(part, `is not UTF-8 JSON (${error.message})`);
  }
  if (texts === null || typeof texts !== 'object' || Array.isArray(texts)) throw new AlbumError(part, 'is not an object');
  const missing = ['windowTitle', 'songTitles', 'socialPage', 'playerPage', 'captions', 'version', 'release']
    .filter((name) => !(name in texts));
  if (missing.length) throw new AlbumError(part, `missing ${missing.join(', ')}`);
  checkText(texts.windowTitle, `${part}: windowTitle`, 'title');
  if (!Array.isArray(texts.songTitles) || texts.songTitles.length < 1 || texts.songTitles.length > MOST_SONGS)
    throw new AlbumError(`${part}: songTitles`, `is not a list of 1 to ${MOST_SONGS} titles`);
  texts.songTitles.forEach((title, i) => checkText(title, `${part}: songTitles[${i}]`, 'songTitle'));
  // The shell hands an address to the browser's command line, where a quote would end it.
  checkText(texts.socialPage, `${part}: socialPage`, 'address');
  checkAddress(texts.socialPage, `${part}: socialPage`, ADDRESS_SCHEMES.social_page);
  checkText(texts.playerPage, `${part}: playerPage`, 'address');
  checkAddress(texts.playerPage, `${part}: playerPage`, ADDRESS_SCHEMES.player_page);
  const captions = texts.captions;
  if (captions === null || typeof captions !== 'object' || Array.isArray(captions))
    throw new AlbumError(`${part}: captions`, 'is not an object');
  for (const [language, set] of Object.entries(captions)) {
    // Own keys only: __proto__ or constructor is no language and no caption.
    if (!Object.hasOwn(IDS_CAPTIONS, language)) throw new AlbumError(`${part}: captions`, `unknown language ${language} (it, en)`);
    if (set === null || typeof set !== 'object' || Array.isArray(set))
      throw new AlbumError(`${part}: captions.${language}`, 'is not an object');
    for (const [name, caption] of Object.entries(set)) {
      if (!CAPTION_NAMES.includes(name))
        throw new AlbumError(`${part}: captions.${language}`, `unknown caption ${name} (${CAPTION_NAMES.join(', ')})`);
      checkText(caption, `${part}: captions.${language}.${name}`, 'caption');
    }
  }
  checkFields(texts.version, VERSION_NAMES, `${part}: version`, 'version');
  // The release's name may spell a letter in two (ß, æ): the version's room.
  checkFields(texts.release, RELEASE_NAMES, `${part}: release`, 'version');
  return texts;
}

function findEntry(entries, type, id) {
  return entries.find((entry) => entry.type === type && entry.id === id);
}

// How many songs the template's code takes.
function mostSongs(entries) {
  const entry = findEntry(entries, RT_RCDATA, IDR_MOST_SONGS);
  return entry && entry.bin.byteLength >= 2 ? new DataView(entry.bin).getUint16(0, true) : EP_SONGS;
}

// A player has its songs from the first without a gap, their pages and the other parts, which
// every album replaces; and it takes the album's songs.
function openTemplate(template, songs) {
  let exe;
  try {
    exe = ResEdit.NtExecutable.from(template);
  } catch (error) {
    throw new AlbumError('template', `is not a Windows program that can be written (${error.message})`);
  }
  let resources;
  try {
    resources = ResEdit.NtExecutableResource.from(exe);
  } catch (error) {
    throw new AlbumError('template', `is not a player: its resources cannot be read (${error.message})`);
  }
  const held = Math.max(1, ...numbers(MOST_SONGS).filter((n) => findEntry(resources.entries, RT_RCDATA, SONG_BASE + n)));
  const lacking = [
    ...numbers(held).filter((n) => !findEntry(resources.entries, RT_RCDATA, SONG_BASE + n)).map((n) => `song ${n}`),
    ...bitmaps(held).filter(([, id]) => !findEntry(resources.entries, RT_BITMAP, id)).map(([file]) => file.replace('.bmp', ' bitmap')),
    ...(findEntry(resources.entries, RT_GROUP_ICON, IDI_APP) ? [] : ['icon']),
    ...(findEntry(resources.entries, RT_VERSION, 1) ? [] : ['version block']),
  ];
  if (lacking.length) throw new AlbumError('template', `is not a player: it lacks ${lacking.join(', ')}`);
  const most = mostSongs(resources.entries);
  if (songs > most) throw new AlbumError('template', `takes at most ${most} songs; the album has ${songs}`);
  return { exe, resources };
}

// The resource of that type and identifier holds bin: replaced, or added beside the template's
// first of its type, in the same language.
function setResource(entries, type, id, bin) {
  const found = findEntry(entries, type, id);
  if (found) {
    found.bin = bin;
    return;
  }
  const like = entries.find((entry) => entry.type === type);
  entries.push({ type, id, lang: like.lang, codepage: like.codepage, bin });
}

// The songs and lyrics pages past the album's last song go: the player counts its songs from 1
// to the first one missing. So does the count of songs the template takes, which is the
// writer's alone: a player carries its album's parts and nothing else.
function dropSongsAfter(resources, songs) {
  const past = (entry) => (entry.type === RT_RCDATA && entry.id > SONG_BASE + songs && entry.id <= SONG_BASE + MOST_SONGS)
    || (entry.type === RT_RCDATA && entry.id === IDR_MOST_SONGS)
    || (entry.type === RT_BITMAP && numbers(MOST_SONGS).slice(songs).some((n) => lyricsBitmaps(n).some(([, id]) => id === entry.id)));
  resources.entries = resources.entries.filter((entry) => !past(entry));
}

// The songs given, song1.mp3 to the highest.
const songsGiven = (album) => Math.max(0, ...numbers(MOST_SONGS).filter((n) => album[`song${n}.mp3`] instanceof Uint8Array));

// A bitmap resource is the .bmp file without its 14-byte file header.
function bitmapResource(bytes, file) {
  if (bytes.length < 54 || bytes[0] !== 0x42 || bytes[1] !== 0x4d) throw new AlbumError(file, 'is not a BMP file');
  return bytes.slice(14);
}

function iconItems(bytes) {
  try {
    const icons = ResEdit.Data.IconFile.from(bytes).icons;
    if (icons.length === 0) throw new Error('no images');
    return icons.map((icon) => icon.data);
  } catch (error) {
    throw new AlbumError('icon.ico', `is not an icon file (${error.message})`);
  }
}

function copyBuffer(bytes) {
  return bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
}

function versionNumbers(text) {
  const parts = /^(\d+)\.(\d+)\.(\d+)\.(\d+)$/u.exec(text);
  return parts && parts.slice(1).map(Number).every((n) => n < 65536) ? parts.slice(1).map(Number) : null;
}

// The whole table is the album's: nothing of the template's texts stays. An empty text makes no
// entry, which the shell reads as empty (an address is then not opened, a caption stays built in).
function writeStrings(resources, texts) {
  const table = new ResEdit.Resource.StringTable();
  table.lang = STRINGS_LANGUAGE;
  table.setById(IDS_MAIN_WINDOW_TITLE, texts.windowTitle);
  // The list shows each title after two blanks.
  texts.songTitles.forEach((title, i) => table.setById(songTitleId(i + 1), `  ${title}`));
  table.setById(IDS_SOCIAL_PAGE, texts.socialPage);
  table.setById(IDS_PLAYER_PAGE, texts.playerPage);
  for (const [language, set] of Object.entries(texts.captions))
    for (const [name, caption] of Object.entries(set))
      table.setById(IDS_CAPTIONS[language] + CAPTION_NAMES.indexOf(name), caption);
  table.replaceStringEntriesForExecutable(resources);
}

function writeVersion(resources, version) {
  const [info] = ResEdit.Resource.VersionInfo.fromEntries(resources.entries);
  info.setStringValues(VERSION_TABLE, Object.fromEntries(VERSION_NAMES.map((name) => [name, version[name]])));
  // The numbers only: the library's own setters would add a string table of their language.
  const fileVersion = versionNumbers(version.FileVersion);
  if (fileVersion) {
    info.fixedInfo.fileVersionMS = fileVersion[0] * 0x10000 + fileVersion[1];
    info.fixedInfo.fileVersionLS = fileVersion[2] * 0x10000 + fileVersion[3];
  }
  const productVersion = versionNumbers(version.ProductVersion);
  if (productVersion) {
    info.fixedInfo.productVersionMS = productVersion[0] * 0x10000 + productVersion[1];
    info.fixedInfo.productVersionLS = productVersion[2] * 0x10000 + productVersion[3];
  }
  info.outputToResourceEntries(resources.entries);
}

export function writePlayer(template, album, { checkSongs = true } = {}) {
  // The album holds as many songs as album.json has titles; without album.json, every part of
  // the songs given is named at once.
  const texts = album['album.json'] instanceof Uint8Array ? readAlbumTexts(album['album.json']) : null;
  const songs = texts ? texts.songTitles.length : Math.max(1, songsGiven(album));
  const missing = albumFiles(songs).filter((file) => !(album[file] instanceof Uint8Array));
  if (missing.length) throw new AlbumError('album', `missing ${missing.join(', ')}`);
  const given = songsGiven(album);
  if (given > songs) throw new AlbumError('album.json: songTitles', `is not a list of ${given} titles: the album holds song${given}.mp3`);
  if (checkSongs) {
    for (const n of numbers(songs)) {
      const fault = songFault(album[`song${n}.mp3`]);
      if (fault) throw new AlbumError(`song${n}.mp3`, fault);
    }
  }
  const pictures = bitmaps(songs).map(([file, id]) => [bitmapResource(album[file], file), id]);
  const icons = iconItems(album['icon.ico']);

  const { exe, resources } = openTemplate(template, songs);
  dropSongsAfter(resources, songs);
  for (const n of numbers(songs)) setResource(resources.entries, RT_RCDATA, SONG_BASE + n, copyBuffer(album[`song${n}.mp3`]));
  for (const [bin, id] of pictures) setResource(resources.entries, RT_BITMAP, id, copyBuffer(bin));
  const iconGroup = findEntry(resources.entries, RT_GROUP_ICON, IDI_APP);
  ResEdit.Resource.IconGroupEntry.replaceIconsForResource(resources.entries, IDI_APP, iconGroup.lang, icons);
  writeStrings(resources, texts);
  writeVersion(resources, texts.version);
  resources.outputResource(exe);

  return new Uint8Array(exe.generate());
}
