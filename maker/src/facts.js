// The album's names, from album.conf, tracks.txt and the song files' names, gathered into the
// prepared album's album.json.
// TODO(merge): these rules belong to tools/album/lib (the folder's own modules); this file will
// only call them once they are there.
import { SONG_COUNT } from './slots.js';

export function decodeUtf8(bytes) {
  try { return new TextDecoder('utf-8', { fatal: true }).decode(bytes).replace(/^\ufeff/, ''); }
  catch { return null; }
}

export function readConf(text) {
  const conf = {};
  for (const line of text.split('\n').map((l) => l.replace(/\r$/, ''))) {
    const m = /^([a-z_]+)=(.*)$/.exec(line);
    if (m && !(m[1] in conf)) conf[m[1]] = m[2];
  }
  return conf;
}

export function readTracks(text) {
  const lines = text.split('\n').map((l) => l.replace(/\r$/, '')).filter((l) => !l.startsWith('#') && l.trim() !== '');
  if (lines.length !== SONG_COUNT) return { error: `${lines.length} titles; the player needs ${SONG_COUNT}, one N|Title a line` };
  const titles = [];
  for (const [i, line] of lines.entries()) {
    const bar = line.indexOf('|');
    if (bar < 0 || line.slice(0, bar) !== String(i + 1)) return { error: `line '${line}' should read ${i + 1}|Title` };
    titles.push(line.slice(bar + 1));
  }
  return { titles };
}

export const slug = (text) => text.normalize('NFKD').replace(/[\u0300-\u036f]/g, '').toLowerCase()
  .replace(/[^a-z0-9]+/g, '-').replace(/^-|-$/g, '') || 'player';

// fields: { band, album, year, windowTitle, product, titles[5], socialPage, playerPage }
export function albumJson(fields) {
  const product = fields.product || `${fields.windowTitle} (${fields.album})`;
  return {
    windowTitle: fields.windowTitle,
    songTitles: fields.titles,
    socialPage: fields.socialPage,
    playerPage: fields.playerPage,
    captions: { it: {}, en: {} },
    version: {
      CompanyName: fields.band, FileDescription: product, InternalName: product, OriginalFilename: product,
      ProductName: product, LegalCopyright: `Copyright (C) ${fields.year ? `${fields.year} ` : ''}${fields.band}`,
      FileVersion: '1.0.0.0', ProductVersion: '1.0.0.0',
    },
    release: { name: slug(fields.windowTitle), playerTitle: fields.windowTitle, band: fields.band, album: fields.album, year: fields.year },
  };
}

// Problems of one field's value ({ code }), for the in-place editing.
export function checkField(name, value) {
  if (/[\u0000-\u001f\u007f]/.test(value)) return 'control';
  if ((name === 'band' || name === 'windowTitle' || name.startsWith('title')) && value.trim() === '') return 'empty';
  if (name === 'year' && value !== '' && !/^[0-9]{4}$/.test(value)) return 'year';
  if (name === 'socialPage' && value !== '' && !/^https:\/\/[^\s"<>]+$/.test(value)) return 'https';
  if (name === 'playerPage' && value !== '' && !/^http:\/\/[^\s"<>]+$/.test(value)) return 'http';
  return null;
}
