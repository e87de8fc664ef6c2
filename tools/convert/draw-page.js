#!/usr/bin/env node
// The pages the album's rules draw, as the player's BMPs, for tools/convert/prepare-album.sh and
// render-album.sh: the same modules the page runs in its worker (lib/pages.js), so both roads
// give the same bytes.
//   draw-page.js lyrics ALBUM_JSON N LANG LYRICS_TXT OUT_BMP [SHOWN]
//                      song N's page in LANG of a band's words (album.json: the names), as tall
//                      as the words need; SHOWN: what messages call the words (the file's name)
//   draw-page.js lyrics-ep NUMBER TITLE SUBTITLE BAND LYRICS_TXT OUT_BMP
//                      an EP's page, one window high
//   draw-page.js made PART SOURCE OUT_BMP
//                      a part the band left out: skin.bmp (the neutral skin), band-LANG.bmp (the
//                      band page of SOURCE's names, a JSON object of band and album)
// Messages start with the script whose step it is; a refusal names the band's file, exit 1.
import './lib/nodeAssets.js';
import { readFileSync, renameSync, writeFileSync } from 'node:fs';
import { basename, dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { bandPage, lyricsPage, neutralSkin } from './lib/pages.js';
import { PAGE } from '../album/lib/lyrics.js';
import { decodeText } from '../album/lib/text.js';
import { checkTextBytes } from '../album/lib/limits.js';
import { AlbumError } from '../album/lib/albumError.js';

const TEMPLATE = join(dirname(fileURLToPath(import.meta.url)), '../../album/art/lyrics.svg');
let script = 'prepare-album';
const say = (line) => process.stderr.write(`${script}: ${line}\n`);

function writeAtomic(file, bytes) {
  const tmp = `${file}.${process.pid}.tmp`;
  writeFileSync(tmp, bytes);
  renameSync(tmp, file);
}

// The words of a lyrics file, checked for size before they are read.
function readWords(file, shown) {
  const bytes = readFileSync(file);
  checkTextBytes(shown, bytes.length);
  return decodeText(bytes, shown);
}

function told(page, shown) {
  if (page.size !== 12) say(`${shown}: the words set at ${page.size} px to fit the page`);
  if (page.height > PAGE.height) say(`${shown}: ${page.lines} lines of words, on a page ${page.height} px tall that the lyrics window scrolls`);
  if (page.titleCut) say(`warning: ${shown}: the title is cut to '${page.titleCut}' on the page, to leave room for the band's name; a shorter title shows whole`);
  if (page.subtitleCut) say(`warning: ${shown}: the line under the title is cut to '${page.subtitleCut}' to fit the page; a shorter album title shows whole`);
}

async function main([command, ...args]) {
  if (command === 'lyrics' && (args.length === 5 || args.length === 6)) {
    const [json, n, lang, txt, out, shown = basename(txt)] = args;
    const facts = JSON.parse(readFileSync(json, 'utf8'));
    const { band, album } = facts.release;
    const page = await lyricsPage({
      template: readFileSync(TEMPLATE, 'utf8'), words: readWords(txt, shown), file: shown, tall: true,
      number: Number(n), title: facts.songTitles[n - 1], band, album, lang, songs: facts.songTitles.length,
    });
    told(page, shown);
    return writeAtomic(out, page.bmp);
  }
  if (command === 'lyrics-ep' && args.length === 6) {
    script = 'render-album';
    const [number, title, sub, band, txt, out] = args;
    const page = await lyricsPage({ template: readFileSync(TEMPLATE, 'utf8'), words: readWords(txt, txt), file: txt, number, title, band, subtitle: sub });
    told(page, txt);
    return writeAtomic(out, page.bmp);
  }
  if (command === 'made' && args.length === 3) {
    const [part, source, out] = args;
    if (part === 'skin.bmp') return writeAtomic(out, (await neutralSkin()).bmp);
    if (/^band-[a-z]+\.bmp$/.test(part)) {
      const { band, album } = JSON.parse(readFileSync(source, 'utf8'));
      const page = await bandPage({ band, album });
      if (page.cut) say(`warning: ${part}: the band page shortens the band's or the album's name to fit; a shorter one shows whole`);
      return writeAtomic(out, page.bmp);
    }
  }
  process.stderr.write('usage: draw-page.js lyrics ALBUM_JSON N LANG TXT OUT_BMP [SHOWN] | lyrics-ep NUMBER TITLE SUBTITLE BAND TXT OUT_BMP | made PART SOURCE OUT_BMP\n');
  process.exit(2);
}

try {
  await main(process.argv.slice(2));
} catch (e) {
  // A refusal names the band's file; anything else is said in a line, never as a stack trace.
  say(e instanceof AlbumError ? e.message : `the page could not be drawn: ${e?.message ?? e}`);
  process.exit(1);
}
