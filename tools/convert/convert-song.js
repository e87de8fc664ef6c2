#!/usr/bin/env node
// prepare-album.sh's song: a band's song file made the player's (lib/song.js, as the page makes
// it), tagged with the album's names (lib/id3.js).
//   convert-song.js NAME SOURCE OUTPUT TAGS_JSON
// NAME: the player's file (song1.mp3), for the messages; TAGS_JSON: album-rules.js's
// OUT/.rules/NAME.tags ({ title, artist, album, track, year, genre }). Says what it converts
// from (prepare-album's words); a refusal names the band's file, and exits 1.
import { readFileSync, statSync, writeFileSync } from 'node:fs';
import { basename } from 'node:path';
import './lib/nodeAssets.js';
import { SongRefusal, convertSong } from './lib/song.js';
import { withTag } from './lib/id3.js';
import { MAX_SONG_FILE_BYTES } from '../album/lib/limits.js';

const args = process.argv.slice(2);
if (args.length !== 4) {
  process.stderr.write('usage: convert-song.js NAME SOURCE OUTPUT TAGS_JSON\n');
  process.exit(2);
}
const [name, source, output, tagsFile] = args;
const shown = basename(source);
const refuse = (why) => { process.stderr.write(`prepare-album: ${shown}: ${why}\n`); process.exit(1); };

try {
  // The folder rules checked its size; a file that grew since is not read whole.
  if (statSync(source).size > MAX_SONG_FILE_BYTES) refuse('is larger than any song can be');
  const tags = JSON.parse(readFileSync(tagsFile, 'utf8'));
  const { mp3 } = await convertSong(shown, new Uint8Array(readFileSync(source)), {
    onSource: (from) => process.stdout.write(`prepare-album: ${name} from ${shown}${from ? ` (${from})` : ', as it is'}\n`),
  });
  writeFileSync(output, withTag(tags, mp3));
} catch (e) {
  if (e instanceof SongRefusal) refuse(e.message);
  refuse(`could not be converted: ${e?.message ?? e}`);
}
