#!/usr/bin/env node
// Converts a band's album folder of ordinary files into the files the player carries, by the
// album's one conversion (lib/), the same modules the Player Maker page runs in its workers:
//   song1.* .. songN.*     a song                         -> songN.mp3 (MPEG-1 Layer III, 44100 Hz, stereo)
//   skin.*, band-it.* and band-en.* (or band.*), lyricsN-LANG.*
//                          a picture of the album rules' formats (its first frame), or SVG
//                                                         -> BMPs of the exact sizes
//   lyricsN-LANG.txt       the words                      -> a lyrics page in the EP's design
//   (no lyricsN-*)         an instrumental                -> a page in that design that says so
//   icon.*                 a picture (or ICO), its centre -> icon.ico of the icon's sizes
//   (no skin.*, band*.*, icon.*) a neutral skin, a page of the band's and the album's names, and
//                          the icon from the skin's centre, as the album rules draw them
// The parts, their formats and sizes, the names and every other text rule are
// tools/album/album-rules.js's, which writes album.json and the plan of what to convert; this
// only converts, JOBS parts at a time (the cores where JOBS is unset), each in a worker thread.
// The band's folder is only read.
// Usage: tools/convert/prepare-album.js [--built-in-captions] SRC_DIR OUT_DIR
//   --built-in-captions: the player's own captions stand where the album gives none (the EP's);
//   a band's player gets the project's neutral ones.
//   SOCIAL_PAGE and PLAYER_PAGE in the environment replace album.conf's addresses for this run.
//   ALBUM_CONVERSIONS, when set, names a folder of earlier conversions shared by every album
//   prepared with it, each under the hash of what it was made from: a folder moved or copied
//   elsewhere, or another folder with some of the same files, is not converted again.
// Incremental: OUT_DIR/.stamps/NAME.sha256 holds a hash of what NAME was made from, and
// NAME.said what its conversion warned of, said again whenever NAME is kept.
import { spawnSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import {
  copyFileSync, existsSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, renameSync, rmSync, statSync, writeFileSync,
} from 'node:fs';
import { availableParallelism } from 'node:os';
import { basename, dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { Worker } from 'node:worker_threads';
import { MAX_SONG_FILE_BYTES } from '../album/lib/limits.js';

const here = dirname(fileURLToPath(import.meta.url));
const rules = join(here, '../album/album-rules.js');

const say = (line) => process.stderr.write(`prepare-album: ${line}\n`);
const tell = (line) => process.stdout.write(`prepare-album: ${line}\n`);
function die(line) {
  say(line);
  process.exit(1);
}

const args = process.argv.slice(2);
const readOptions = args[0] === '--built-in-captions' ? [args.shift()] : [];
if (args.length !== 2) die(`usage: ${basename(process.argv[1])} [--built-in-captions] SRC_DIR OUT_DIR`);
const [srcArg, outArg] = args;
if (!existsSync(srcArg) || !statSync(srcArg).isDirectory()) die(`album folder not found: ${srcArg}`);
const src = resolve(srcArg);
mkdirSync(join(outArg, '.stamps'), { recursive: true });
const out = resolve(outArg);

const sha256 = (...parts) => {
  const hash = createHash('sha256');
  for (const part of parts) hash.update(part);
  return hash.digest('hex');
};
const filesOf = (dir) => readdirSync(dir).filter((f) => f.endsWith('.js')).sort().map((f) => join(dir, f));
// What every part is made by: this driver and its workers, the conversion's modules and
// packages, the album rules' modules they import (the song rule, the lyrics layout, the table of
// the parts, ...) and the pages' design, which the workers read.
const selfHash = sha256(...[fileURLToPath(import.meta.url), join(here, 'partWorker.js'), ...filesOf(join(here, 'lib')),
  join(here, 'package-lock.json'), ...filesOf(join(here, '../album/lib')), join(here, '../../album/art/lyrics.svg')]
  .map((f) => readFileSync(f)));

// The text rules first: nothing is converted from a folder they refuse.
const read = spawnSync(process.execPath, [rules, 'read', ...readOptions, src, out], { stdio: 'inherit' });
if (read.status !== 0) process.exit(1);

const fields = readFileSync(join(out, '.rules', 'plan'), 'utf8').split('\0').slice(0, -1);
const plan = [];
for (let i = 0; i + 6 <= fields.length; i += 6) {
  const [part, source, inputs, conversion, size, formats] = fields.slice(i, i + 6);
  plan.push({ part, source, inputs, conversion, size, formats });
}
const limits = Object.fromEntries(readFileSync(join(out, '.rules', 'limits'), 'utf8').split('\n').filter(Boolean)
  .map((line) => [line.slice(0, line.indexOf('=')), line.slice(line.indexOf('=') + 1)]));

// What messages call a part's source: the band's file; for an instrumental's page, the words
// album-rules.js wrote in OUT_DIR; for a part the folder leaves out, the drawing the rules made
// there: neither is a file of the band's.
function shownSource({ source, conversion }) {
  if (!source.startsWith(`${out}/`)) return basename(source);
  return conversion === 'page' ? "the instrumental's words" : "the album's own drawing";
}

// What a conversion warned of, said again whenever its result is kept.
const sayAgain = (file) => { if (existsSync(file)) process.stderr.write(readFileSync(file)); };

function stampFresh(name, hash) {
  const stamp = join(out, '.stamps', `${name}.sha256`);
  return existsSync(join(out, name)) && existsSync(stamp) && readFileSync(stamp, 'utf8').trim() === hash;
}

// Whole or not at all: another run may read it at the same time.
function writeWhole(file, bytes) {
  const tmp = `${file}.${process.pid}.tmp`;
  writeFileSync(tmp, bytes);
  renameSync(tmp, file);
}

const conversions = process.env.ALBUM_CONVERSIONS || '';
if (conversions) mkdirSync(conversions, { recursive: true });
const tmp = mkdtempSync(join(out, '.prepare.'));
process.on('exit', () => rmSync(tmp, { recursive: true, force: true }));

// Each part's job, and whether it is done already: here (its stamp) or among earlier conversions.
let kept = 0, refusedEarly = 0;
const jobs = [];
for (const item of plan) {
  const { part, source } = item;
  const size = statSync(source).size;
  // The rules checked each file's size; one that has changed since is not read whole.
  const problem = !size ? 'is empty' : item.conversion === 'song' && size > MAX_SONG_FILE_BYTES ? 'is larger than any song can be' : '';
  if (problem) {
    say(`${basename(source)}: ${problem}`);
    refusedEarly++;
    continue;
  }
  const hash = sha256(`${[part, basename(source), item.inputs, item.conversion, item.size, item.formats,
    selfHash].join('\0')}\0`, readFileSync(source));
  const said = join(out, '.stamps', `${part}.said`);
  if (stampFresh(part, hash)) {
    sayAgain(said);
    kept++;
    continue;
  }
  rmSync(join(out, '.stamps', `${part}.sha256`), { force: true });
  rmSync(said, { force: true });
  const earlier = conversions && join(conversions, hash);
  if (earlier && existsSync(earlier)) {
    tell(`${part} from ${shownSource(item)}, as converted before`);
    sayAgain(`${earlier}.said`);
    if (existsSync(`${earlier}.said`)) copyFileSync(`${earlier}.said`, said);
    copyFileSync(earlier, join(tmp, part));
    renameSync(join(tmp, part), join(out, part));
    writeFileSync(join(out, '.stamps', `${part}.sha256`), `${hash}\n`);
    kept++;
    continue;
  }
  const shown = shownSource(item);
  jobs.push({
    ...item, hash, shown, limits, albumJson: join(out, 'album.json'), rulesDir: join(out, '.rules'),
    // How the conversion's own words name the source, and a refusal names it.
    warnAs: item.conversion === 'page' && shown !== basename(source) ? `the instrumental page of song ${/[0-9]+/.exec(part)[0]} (${/-([a-z]+)\./.exec(part)[1]})` : shown,
  });
}

// A finished job: its warnings kept beside it (first, so that a result found has its warnings),
// the part in place, then its stamp.
function finish(job, { bytes, said, note, asItIs }) {
  const saidText = said.map((line) => `prepare-album: ${line}\n`).join('');
  tell(`${job.part} from ${job.shown}${asItIs ? ', as it is' : note ? ` ${note}` : ''}`);
  process.stderr.write(saidText);
  const earlier = conversions && join(conversions, job.hash);
  if (earlier) {
    if (saidText) writeWhole(`${earlier}.said`, saidText);
    writeWhole(earlier, bytes);
  }
  const saidFile = join(out, '.stamps', `${job.part}.said`);
  if (saidText) writeFileSync(saidFile, saidText);
  writeWhole(join(out, job.part), bytes);
  writeFileSync(join(out, '.stamps', `${job.part}.sha256`), `${job.hash}\n`);
}

// Side by side, JOBS at a time, songs first: they take longest.
jobs.sort((a, b) => (b.conversion === 'song') - (a.conversion === 'song'));
const width = Math.max(1, Math.min(jobs.length, Number(process.env.JOBS) || availableParallelism()));
let failed = refusedEarly;
let next = 0;
// A conversion stuck on a bad file is ended, and its worker with it, after this long.
const JOB_SECONDS = 180;
const start = () => new Promise((done) => {
  const worker = new Worker(join(here, 'partWorker.js'));
  let job = null, timer = null;
  const give = () => {
    job = jobs[next++];
    if (!job) return worker.terminate().then(done);
    worker.postMessage({ ...job, warnAs: undefined, shown: job.warnAs });
    timer = setTimeout(() => {
      say(`${job.warnAs}: its conversion took over ${JOB_SECONDS} s`);
      failed++;
      job = null;
      // Ended as a whole: another worker takes the jobs left.
      worker.terminate().then(() => start().then(done));
    }, JOB_SECONDS * 1000);
  };
  worker.on('message', (answer) => {
    clearTimeout(timer);
    if (answer.refused) {
      say(answer.refused);
      failed++;
    } else finish(job, answer);
    give();
  });
  worker.on('error', (e) => {
    clearTimeout(timer);
    say(`${job ? job.warnAs : src}: the conversion stopped: ${e.message}`);
    failed++;
    start().then(done);
  });
  give();
});
await Promise.all(Array.from({ length: jobs.length ? width : 0 }, start));
if (failed) die(`${src}: ${failed} of ${plan.length} files could not be converted`);
tell(`${jobs.length} converted, ${kept} up to date, in ${out}`);
