#!/usr/bin/env node
// names-from-prepared.js PREPARED_DIR [ALBUM_CONF]
// Writes PREPARED_DIR/album.json, the album writer's texts, from what tools/prepare-album.sh
// leaves there (albumNames.h, release.env) and the web addresses of the band's album.conf
// (social_page=, player_page=; none when absent). A bridge for as long as prepare-album.sh writes
// its names as a C header; the writer checks every text it is given.
import { existsSync, readFileSync, renameSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

const [dir, conf] = process.argv.slice(2);
if (!dir) {
  console.error('usage: names-from-prepared.js PREPARED_DIR [ALBUM_CONF]');
  process.exit(2);
}

// #define NAME L"text\x00e9" L"more": the pieces joined, each \xHHHH one UTF-16 unit.
function wideDefines(text) {
  const defines = {};
  for (const [, name, literals] of text.matchAll(/^#define (\w+) (L".*)$/gmu)) {
    defines[name] = [...literals.matchAll(/L"((?:[^"\\]|\\x[0-9a-fA-F]{4})*)"/gu)]
      .map(([, piece]) => piece.replace(/\\x([0-9a-fA-F]{4})/gu, (_, unit) => String.fromCharCode(parseInt(unit, 16))))
      .join('');
  }
  return defines;
}

// NAME='value' with ' written '\''.
function shellSettings(text) {
  const settings = {};
  for (const [, name, value] of text.matchAll(/^(\w+)=((?:'[^']*'|\\')*)$/gmu))
    settings[name] = value.replace(/'([^']*)'|\\'/gu, (_, quoted) => quoted ?? "'");
  return settings;
}

function addresses(path) {
  const found = { social_page: '', player_page: '' };
  if (!path || !existsSync(path)) return found;
  for (const line of readFileSync(path, 'utf8').split('\n')) {
    const setting = /^(social_page|player_page)=(.*)$/u.exec(line);
    if (setting) found[setting[1]] = setting[2].trim();
  }
  return found;
}

const names = wideDefines(readFileSync(join(dir, 'albumNames.h'), 'utf8'));
const release = shellSettings(readFileSync(join(dir, 'release.env'), 'utf8'));
const pages = addresses(conf);
const product = names.ALBUM_PRODUCT_NAME;
const texts = {
  windowTitle: names.ALBUM_PLAYER_TITLE,
  songTitles: [1, 2, 3, 4, 5].map((n) => names[`ALBUM_SONG${n}_TITLE`].replace(/^ {2}/u, '')),
  socialPage: pages.social_page,
  playerPage: pages.player_page,
  captions: {},
  version: {
    CompanyName: names.ALBUM_COMPANY_NAME, FileDescription: product, InternalName: product, OriginalFilename: product,
    ProductName: product, LegalCopyright: names.ALBUM_COPYRIGHT, FileVersion: '1.0.0.0', ProductVersion: '1.0.0.0',
  },
  release: { name: release.RELEASE_NAME, playerTitle: release.PLAYER_TITLE, band: release.BAND_NAME,
    album: release.ALBUM_TITLE, year: release.ALBUM_YEAR },
};
const out = join(dir, 'album.json');
writeFileSync(`${out}.tmp`, `${JSON.stringify(texts, null, 2)}\n`);
renameSync(`${out}.tmp`, out);
