// A song's title, artist and album as its file carries them (ID3v2 in an MP3, Vorbis comments in
// FLAC, Ogg Vorbis and Opus, the INFO list of a WAV, an AIFF's NAME and AUTH), for the album
// rules on both roads, which take titles from tags when there is no tracks.txt.
import { ascii, concatBytes } from './bytes.js';

const utf8 = (bytes) => new TextDecoder('utf-8').decode(bytes);
const WANTED = { title: 'title', artist: 'artist', album: 'album' };

// --- ID3v2 -------------------------------------------------------------------------------------
const ID3_FRAMES = { TIT2: 'title', TPE1: 'artist', TALB: 'album', TT2: 'title', TP1: 'artist', TAL: 'album' };

function id3Text(bytes) {
  const encoding = bytes[0], body = bytes.subarray(1);
  let text;
  if (encoding === 0) text = String.fromCharCode(...body);
  else if (encoding === 3) text = utf8(body);
  else {
    const bigEndian = encoding === 2 || (body[0] === 0xfe && body[1] === 0xff);
    const start = encoding === 1 ? 2 : 0;
    const units = [];
    for (let i = start; i + 1 < body.length; i += 2) units.push(bigEndian ? body[i] << 8 | body[i + 1] : body[i + 1] << 8 | body[i]);
    text = String.fromCharCode(...units);
  }
  return text.split('\0')[0];
}

function id3Tags(bytes) {
  const tags = {};
  if (!ascii(bytes, 0, 'ID3') || bytes.length < 10) return tags;
  const version = bytes[3];
  const size = (bytes[6] & 0x7f) << 21 | (bytes[7] & 0x7f) << 14 | (bytes[8] & 0x7f) << 7 | (bytes[9] & 0x7f);
  const end = Math.min(bytes.length, 10 + size);
  const idLength = version === 2 ? 3 : 4, headerLength = version === 2 ? 6 : 10;
  for (let at = 10; at + headerLength <= end;) {
    const id = String.fromCharCode(...bytes.subarray(at, at + idLength));
    if (!/^[A-Z0-9]+$/.test(id)) break;
    const b = bytes.subarray(at + idLength);
    const length = version === 2 ? b[0] << 16 | b[1] << 8 | b[2]
      : version === 4 ? (b[0] & 0x7f) << 21 | (b[1] & 0x7f) << 14 | (b[2] & 0x7f) << 7 | (b[3] & 0x7f)
        : (b[0] << 24 | b[1] << 16 | b[2] << 8 | b[3]) >>> 0;
    const key = ID3_FRAMES[id];
    if (key && !(key in tags)) tags[key] = id3Text(bytes.subarray(at + headerLength, at + headerLength + length));
    at += headerLength + length;
  }
  return tags;
}

// --- Vorbis comments (FLAC, Ogg) ---------------------------------------------------------------
function vorbisComments(bytes, at) {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  const tags = {};
  if (at + 4 > bytes.length) return tags;
  at += 4 + view.getUint32(at, true);  // the vendor
  if (at + 4 > bytes.length) return tags;
  const count = view.getUint32(at, true);
  at += 4;
  for (let i = 0; i < count && at + 4 <= bytes.length; i++) {
    const length = view.getUint32(at, true);
    const comment = utf8(bytes.subarray(at + 4, at + 4 + length));
    at += 4 + length;
    const eq = comment.indexOf('=');
    const key = WANTED[comment.slice(0, eq).toLowerCase()];
    if (eq > 0 && key && !(key in tags)) tags[key] = comment.slice(eq + 1);
  }
  return tags;
}

function flacTags(bytes) {
  for (let at = 4; at + 4 <= bytes.length;) {
    const type = bytes[at] & 0x7f, last = bytes[at] & 0x80;
    const length = bytes[at + 1] << 16 | bytes[at + 2] << 8 | bytes[at + 3];
    if (type === 4) return vorbisComments(bytes, at + 4);
    if (last) break;
    at += 4 + length;
  }
  return {};
}

// The Ogg stream's packets' bytes, pages joined, as far as the first few pages go.
function oggTags(bytes) {
  const parts = [];
  for (let at = 0, pages = 0; pages < 16 && at + 27 <= bytes.length && ascii(bytes, at, 'OggS'); pages++) {
    const segments = bytes[at + 26];
    let length = 0;
    for (let i = 0; i < segments; i++) length += bytes[at + 27 + i];
    parts.push(bytes.subarray(at + 27 + segments, at + 27 + segments + length));
    at += 27 + segments + length;
  }
  const joined = concatBytes(parts);
  for (let at = 0; at + 7 <= joined.length; at++) {
    if (joined[at] === 3 && ascii(joined, at + 1, 'vorbis')) return vorbisComments(joined, at + 7);
    if (ascii(joined, at, 'OpusTags')) return vorbisComments(joined, at + 8);
  }
  return {};
}

// --- WAV ---------------------------------------------------------------------------------------
const INFO_KEYS = { INAM: 'title', IART: 'artist', IPRD: 'album' };
function wavTags(bytes) {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  const tags = {};
  for (let at = 12; at + 8 <= bytes.length;) {
    const size = view.getUint32(at + 4, true);
    if (ascii(bytes, at, 'LIST') && ascii(bytes, at + 8, 'INFO')) {
      for (let i = at + 12; i + 8 <= Math.min(bytes.length, at + 8 + size);) {
        const id = String.fromCharCode(...bytes.subarray(i, i + 4)), length = view.getUint32(i + 4, true);
        if (INFO_KEYS[id]) tags[INFO_KEYS[id]] = utf8(bytes.subarray(i + 8, i + 8 + length)).split('\0')[0];
        i += 8 + length + (length & 1);
      }
    }
    at += 8 + size + (size & 1);
  }
  return tags;
}

// --- AIFF --------------------------------------------------------------------------------------
const AIFF_KEYS = { NAME: 'title', AUTH: 'artist' };
function aiffTags(bytes) {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  const tags = {};
  for (let at = 12; at + 8 <= bytes.length;) {
    const id = String.fromCharCode(...bytes.subarray(at, at + 4)), size = view.getUint32(at + 4);
    if (AIFF_KEYS[id]) tags[AIFF_KEYS[id]] = utf8(bytes.subarray(at + 8, at + 8 + size)).split('\0')[0];
    at += 8 + size + (size & 1);
  }
  return tags;
}

// { title, artist, album } as far as the file gives them; kind as contentKind tells it.
export function songTags(kind, bytes) {
  try {
    switch (kind) {
      case 'MP3': return id3Tags(bytes);
      case 'FLAC': return flacTags(bytes);
      case 'Ogg': case 'Opus': return oggTags(bytes);
      case 'AIFF': return aiffTags(bytes);
      case 'WAV': return wavTags(bytes);
      default: return {};
    }
  } catch {
    return {};  // a broken tag is no title, not a broken song
  }
}
