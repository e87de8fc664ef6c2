#!/usr/bin/env node
// The EP's lyrics pages, as the player's BMPs, for tools/convert/render-album.sh: laid out,
// measured and drawn by the conversion's own modules (lib/pages.js), as a band's pages are.
//   draw-page.js lyrics-ep NUMBER TITLE SUBTITLE BAND LYRICS_TXT OUT_BMP
//                      an EP's page, one window high
// A refusal names the file, in a line, and exits 1.
import './lib/nodeAssets.js';
import { readFileSync, renameSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { lyricsPage } from './lib/pages.js';
import { told } from './lib/part.js';
import { decodeText } from '../album/lib/text.js';
import { checkTextBytes } from '../album/lib/limits.js';
import { AlbumError } from '../album/lib/albumError.js';

const TEMPLATE = join(dirname(fileURLToPath(import.meta.url)), '../../album/art/lyrics.svg');
const say = (line) => process.stderr.write(`render-album: ${line}\n`);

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

async function main([command, ...args]) {
  if (command === 'lyrics-ep' && args.length === 6) {
    const [number, title, sub, band, txt, out] = args;
    const page = await lyricsPage({ template: readFileSync(TEMPLATE, 'utf8'), words: readWords(txt, txt), file: txt, number, title, band, subtitle: sub });
    told(page, txt).forEach(say);
    return writeAtomic(out, page.bmp);
  }
  process.stderr.write('usage: draw-page.js lyrics-ep NUMBER TITLE SUBTITLE BAND TXT OUT_BMP\n');
  process.exit(2);
}

try {
  await main(process.argv.slice(2));
} catch (e) {
  // A refusal names the band's file; anything else is said in a line, never as a stack trace.
  say(e instanceof AlbumError ? e.message : `the page could not be drawn: ${e?.message ?? e}`);
  process.exit(1);
}
