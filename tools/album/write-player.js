#!/usr/bin/env node
// write-player.js [--no-song-check] TEMPLATE.exe PREPARED_DIR OUT.exe
// Writes the prepared album in PREPARED_DIR into a copy of the player TEMPLATE.exe, as OUT.exe.
// --no-song-check writes songs the player could not play (for the tests of faulty songs, or to
// reproduce a report). On refusal nothing is written: "write-player: <part>: <reason>", exit 1.
import { readFileSync, renameSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { basename, dirname, join } from 'node:path';
import { AlbumError, albumFiles, writePlayer } from './lib/writer.js';
import { EP_SONGS, MOST_SONGS } from './lib/tracks.js';

const usage = 'usage: write-player.js [--no-song-check] TEMPLATE.exe PREPARED_DIR OUT.exe';
const args = process.argv.slice(2);
const checkSongs = args[0] !== '--no-song-check';
if (!checkSongs) args.shift();
if (args.length !== 3 || args.some((arg) => arg.startsWith('--'))) {
  console.error(usage);
  process.exit(2);
}
const [templatePath, albumDir, outPath] = args;

function read(path, part) {
  try {
    return new Uint8Array(readFileSync(path));
  } catch (error) {
    throw new AlbumError(part, `cannot be read (${error.code ?? error.message})`);
  }
}

// OUT as a file beside which the player can be written, or the reason it cannot.
function checkOut(path) {
  let stat = null;
  try {
    stat = statSync(path);
  } catch (error) {
    if (error.code !== 'ENOENT') throw new AlbumError(path, `cannot be written (${error.code})`);
  }
  if (stat && !stat.isFile()) throw new AlbumError(path, 'is a folder, not a file to write the player to');
  try {
    if (!statSync(dirname(path)).isDirectory()) throw new AlbumError(path, `cannot be written: ${dirname(path)} is not a folder`);
  } catch (error) {
    if (error instanceof AlbumError) throw error;
    throw new AlbumError(path, `cannot be written: no folder ${dirname(path)} (${error.code})`);
  }
}

// Everything but the template is checked before it is read: what fails while it is written
// is the template's.
function write(template, album) {
  try {
    return writePlayer(template, album, { checkSongs });
  } catch (error) {
    if (error instanceof AlbumError) throw error;
    throw new AlbumError(templatePath, `cannot be written into (${error.message})`);
  }
}

// The album's songs as its album.json counts them: a folder prepared before may still hold the
// songs of a longer album, which are not this one's. The writer refuses album.json if it is wrong.
function songsOf(dir) {
  try {
    const titles = JSON.parse(readFileSync(join(dir, 'album.json'), 'utf8')).songTitles;
    if (Array.isArray(titles) && titles.length >= 1) return Math.min(titles.length, MOST_SONGS);
  } catch { /* named by the writer */ }
  return EP_SONGS;
}

const temporary = join(dirname(outPath), `.${basename(outPath)}.${process.pid}.tmp`);
try {
  checkOut(outPath);
  const template = read(templatePath, templatePath);
  const album = {};
  for (const file of albumFiles(songsOf(albumDir))) {
    try {
      album[file] = new Uint8Array(readFileSync(join(albumDir, file)));
    } catch (error) {
      if (error.code !== 'ENOENT') throw new AlbumError(join(albumDir, file), `cannot be read (${error.code})`);
    }
  }
  const player = write(template, album);
  try {
    writeFileSync(temporary, player, { mode: 0o755 });
    renameSync(temporary, outPath);
  } catch (error) {
    throw new AlbumError(outPath, `cannot be written (${error.code ?? error.message})`);
  }
  console.log(`write-player: ${outPath}`);
} catch (error) {
  rmSync(temporary, { force: true });
  if (!(error instanceof AlbumError)) throw error;
  console.error(`write-player: ${error.part}: ${error.reason}`);
  process.exit(1);
}
