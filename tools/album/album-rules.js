#!/usr/bin/env node
// The album folder's rules for tools/convert/prepare-album.js and tools/convert/render-album.sh: reads what a
// band wrote, refuses what cannot be used (naming the file and the reason), and writes the names
// as data (album.json) and the plan of what the scripts convert, each part as the table of the
// album's parts (lib/parts.js) has it. Messages start with the name of the script whose step
// the command is.
//   album-rules.js read [--built-in-captions] SRC_DIR OUT_DIR
//                                            album.json, the songs' tags, the plan of what to
//                                            convert from which file (OUT_DIR/.rules/plan, NUL-
//                                            separated, six fields a part: part, source, what
//                                            else it depends on, conversion (song, picture,
//                                            tallpage: a lyrics picture taller than the page,
//                                            page: words, made: a part the rules draw, tools/
//                                            convert/lib/pages.js's, or icon), size (WxH, or the
//                                            icon's sizes), and for a song the format its
//                                            extension names (a key of the table's FORMATS), for
//                                            a picture the one format its content is decoded as,
//                                            a key of FORMATS) and the limits (OUT_DIR/.rules/
//                                            limits, key=value lines). A picture the rules refuse
//                                            (its content, its size, an SVG's references) stops
//                                            it, each named.
//                                            SOCIAL_PAGE and PLAYER_PAGE, when set and not empty,
//                                            replace album.conf's addresses for this run.
//                                            --built-in-captions: the player's own captions
//                                            stand where the album gives none (the EP's).
//   album-rules.js ep-texts SRC_DIR OUT      the EP's album.conf and tracks.txt (N|Title|English
//                                            title) as NUL-separated fields: band, album, year,
//                                            genre, the number of songs, then number, title and
//                                            English title of each
//   album-rules.js parts [SONGS]             the parts of an album of SONGS songs (default the
//                                            EP's), one a line: file, kind, size (WxH, the icon's
//                                            sizes joined by commas, or -)
//   album-rules.js sizes-header OUT_H        the parts' sizes as C++ constants, for the player's
//                                            windows and the tests that check a player's pictures
//                                            (written only when they change)
import { readFileSync, writeFileSync, readdirSync, mkdirSync, renameSync, existsSync, statSync, lstatSync, openSync, readSync, closeSync } from 'node:fs';
import { basename, join, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { RuleError, decodeText } from './lib/text.js';
import { parseAlbumConf } from './lib/albumConf.js';
import { parseTracks } from './lib/tracks.js';
import { assignFiles, songCount } from './lib/files.js';
import {
  EP_SONGS, FORMATS, ICON_SIZES, LANGUAGES, MAX_SONG_SECONDS, MOST_SONGS, PAGE_SIZE, SKIN_SIZE, SONGS_TAKEN,
  albumParts, extension, formatOf, namedHolds, stem,
} from './lib/parts.js';
import { albumFacts, fontWarnings, LIST_WIDTH, wideCaptions, wideTitles } from './lib/names.js';
import { checkTextBytes, bytesText } from './lib/limits.js';
import { checkPictureBytes, checkPictureSize, checkSvgAlone, partSize, pictureKind } from './lib/pictures.js';
import { contentKind } from './lib/content.js';
import { songTags as readSongTags } from '../convert/lib/songTags.js';
import '../convert/lib/nodeAssets.js';
import { loadMeasure } from '../convert/lib/textWidth.js';
import { wavData, wavTail } from './lib/wav.js';
import { INSTRUMENTAL_WORDS } from './lib/lyrics.js';
import { ICON_SOURCE, NEUTRAL_SKIN_SVG } from './lib/madeParts.js';

const here = dirname(fileURLToPath(import.meta.url));

// Whose step each command is, for its messages.
const SCRIPT = { read: 'prepare-album', 'ep-texts': 'render-album' };
let script = 'album-rules';
const say = (line) => process.stderr.write(`${script}: ${line}\n`);

// A part's size as the scripts read it: WxH, the icon's sizes joined by commas, or - for a song.
const sizeText = ({ width, height, sizes }) => (sizes ? sizes.join(',') : width ? `${width}x${height}` : '-');

function writeAtomic(file, data) {
  const tmp = `${file}.${process.pid}.tmp`;
  writeFileSync(tmp, data);
  renameSync(tmp, file);
}
function writeIfChanged(file, data) {
  if (existsSync(file) && readFileSync(file, 'utf8') === data) return;
  writeAtomic(file, data);
}

// A song's tags as its file carries them (tools/convert/lib/songTags.js, as the page reads them),
// keys in lower case: a WAV's may follow its sound, so a WAV is read whole; the rest from its
// first megabyte.
function songTags(file) {
  const head = firstBytes(file, 1 << 20);
  const kind = contentKind(head);
  const tags = { ...readSongTags(kind, kind === 'WAV' ? readFileSync(file) : head) };
  // A tag is often written with a line break; in a name it becomes a blank.
  for (const [k, v] of Object.entries(tags)) {
    const flat = v.replace(/[\t\n\v\f\r]+/g, ' ').trim();
    if (flat !== v.trim() && ['title', 'artist', 'album'].includes(k)) say(`warning: ${file}: the ${k} tag holds a line break; it is read as a blank`);
    tags[k] = flat;
  }
  return tags;
}

// A file's bytes, once checkSize(file, its size) has passed: no file too large is read.
function readChecked(file, checkSize) {
  checkSize(file, statSync(file).size);
  return readFileSync(file);
}

function readText(file) {
  return decodeText(readChecked(file, checkTextBytes), file);
}

// The format a picture part's file is decoded as (a key of FORMATS), once its content, its size
// and, for an SVG, its being whole in itself are checked: { decoder, size }.
function pictureDecoder(file, part) {
  const bytes = readChecked(file, checkPictureBytes);
  const kind = pictureKind(file, bytes);
  if (kind === 'SVG') checkSvgAlone(file, bytes);
  const size = checkPictureSize(file, bytes, kind, part.kind === 'icon' ? {} : { width: part.width, height: part.height, what: stem(part.out) });
  // The size the part takes, and the picture's own (a non-square icon is cropped to its centre).
  return { decoder: kind, found: size, size: part.kind === 'icon' ? part : partSize(file, size, part) };
}

// The pictures the rules draw for the parts the folder leaves out, as the files of OUT/.rules
// they are drawn from (tools/convert/draw-page.js draws them), and the icon's source when it is
// made from the skin: { part: file }, each said once.
function madeParts(made, sources, src, out, release) {
  const files = {};
  const drawn = (name, text) => { const f = join(out, '.rules', name); writeIfChanged(f, text); return f; };
  if (made.includes('skin.bmp')) {
    files['skin.bmp'] = drawn('skin.svg', NEUTRAL_SKIN_SVG);
    say(`${src}: no skin.*: the main window gets a neutral skin in the album's design`);
  }
  const bandPages = made.filter((part) => part.startsWith('band-'));
  if (bandPages.length) {
    // The names it shows: what the page is drawn from.
    const f = drawn('band-page.json', `${JSON.stringify({ band: release.band, album: release.album })}\n`);
    for (const part of bandPages) files[part] = f;
    const missing = bandPages.length === LANGUAGES.length ? 'band.* (nor band-it.* and band-en.*)' : `${stem(bandPages[0])}.*`;
    say(`${src}: no ${missing}: the band window shows a page with the band's and the album's names`);
  }
  if (made.includes('icon.ico')) {
    files['icon.ico'] = sources[ICON_SOURCE] ? join(src, sources[ICON_SOURCE]) : files[ICON_SOURCE];
    say(`${src}: no icon.*: the icon is the centre of ${sources[ICON_SOURCE] ?? 'the neutral skin'}, cropped square`);
  }
  return files;
}

// What each of the folder's entries is, itself (a link is never followed), and its size.
function folderEntries(src) {
  const entries = {};
  for (const name of readdirSync(src)) {
    const st = lstatSync(join(src, name));
    const kind = st.isSymbolicLink() ? 'link' : st.isFile() ? 'file' : st.isDirectory() ? 'folder' : st.isFIFO() ? 'pipe'
      : st.isSocket() ? 'socket' : 'device';
    entries[name] = { kind, size: st.size };
  }
  return entries;
}

// The bytes after a WAV's last chunk, before any tool walks them (wavTail), as a problem.
function wavTailProblem(file, size) {
  const head = Buffer.alloc(1 << 20);
  const fd = openSync(file, 'r');
  try {
    const data = wavData(head.subarray(0, readSync(fd, head, 0, head.length, 0)), size);
    const readAt = (at, length) => { const b = Buffer.alloc(length); readSync(fd, b, 0, length, at); return b; };
    const tail = wavTail(data, readAt, size);
    return tail ? `${basename(file)}: holds ${bytesText(tail)} after its sound that are no part of the WAV (${bytesText(data.size)} of sound, ${(data.size / data.byteRate).toFixed(1)} s): save it again from the recording` : null;
  } finally { closeSync(fd); }
}

// A song whose first bytes name another kind of file than its extension, as a problem: told
// here with the folder's other problems, before anything is converted.
function songContentProblem(file) {
  const found = contentKind(firstBytes(file, 64 << 10));
  const named = formatOf(extension(file));
  // In the page's words for the same file.
  return named && found && found !== 'text' && !namedHolds(named, found)
    ? `${basename(file)}: is not a${/^([AEIOU]|MP3)/.test(named) ? 'n' : ''} ${named} file: it holds ${found}` : null;
}

// builtInCaptions: the player's own captions stand where the album gives none (the EP's player).
async function read(src, out, builtInCaptions = false) {
  const entries = folderEntries(src);
  const { songs, instrumentals, made, sources, texts, problems } = assignFiles(Object.keys(entries), entries);
  const songFiles = [];
  for (let n = 1; n <= songs; n++) songFiles.push(sources[`song${n}.mp3`]);
  for (const name of songFiles.filter((f) => f)) {
    const p = songContentProblem(join(src, name))
      ?? (formatOf(extension(name)) === 'WAV' ? wavTailProblem(join(src, name), entries[name].size) : null);
    if (p) problems.push(p);
  }
  if (problems.length) {
    for (const p of problems) say(`${src}: ${p}`);
    throw new RuleError(src, `${problems.length} ${problems.length === 1 ? 'file' : 'files'} missing or in doubt; see docs/bands.md, "The album folder"`);
  }
  const conf = texts.includes('album.conf') ? parseAlbumConf(readText(join(src, 'album.conf')), join(src, 'album.conf')) : null;
  for (const w of conf ? conf.warnings : []) say(`warning: ${w}`);
  const titles = texts.includes('tracks.txt') ? parseTracks(readText(join(src, 'tracks.txt')), join(src, 'tracks.txt'), songs) : null;
  const v = conf ? conf.values : {};
  const tags = [];
  for (let n = 0; n < songs; n++) {
    tags.push(n === 0 && (!v.band || !v.album) || !titles ? songTags(join(src, songFiles[n])) : {});
  }
  const env = (k) => (process.env[k] ? process.env[k] : undefined);
  const facts = albumFacts({ conf, titles, tags, songFiles, folder: basename(src), pages: { socialPage: env('SOCIAL_PAGE'), playerPage: env('PLAYER_PAGE') }, builtInCaptions });

  // What the player cannot show as written: warned, not refused.
  // Measured and read from the player's faces by HarfBuzz, as the page measures them.
  const measure = await loadMeasure();
  for (const w of fontWarnings(facts, measure.characters())) say(`warning: ${w}`);
  for (const { n, title, width } of wideTitles(facts.songTitles, measure)) {
    say(`warning: the title of song ${n}, '${title}', is about ${width} px wide; the song list shows ${LIST_WIDTH} px of it`);
  }
  for (const { key, text, width, room } of wideCaptions(facts.captions, measure)) {
    say(`warning: the caption ${key}, '${text}', is about ${width} px wide; the player has room for ${room} px of it`);
  }
  mkdirSync(join(out, '.rules'), { recursive: true });
  writeIfChanged(join(out, 'album.json'), `${JSON.stringify(facts, null, 2)}\n`);
  const r = facts.release;
  // An instrumental's lyrics pages say so, laid out as words on the album's page.
  const words = {};
  for (const n of instrumentals) {
    for (const lang of LANGUAGES) {
      words[`lyrics${n}-${lang}.bmp`] = instrumentalWords(out, n, lang);
      writeIfChanged(words[`lyrics${n}-${lang}.bmp`], INSTRUMENTAL_WORDS[lang]);
    }
  }
  const plan = [];
  const refused = new Map();  // file: why, once though band.* serves two parts
  const table = Object.fromEntries(albumParts(songs).map((part) => [part.out, part]));
  const drawn = madeParts(made, sources, src, out, r);
  const drawnHere = new Set(Object.keys(drawn).filter((part) => part !== 'icon.ico'));
  for (const [part, f] of [...Object.entries(sources).map(([p, file]) => [p, join(src, file)]), ...Object.entries(words), ...Object.entries(drawn)]) {
    const { kind, song: n } = table[part];
    let key = '';
    if (kind === 'song') {
      key = JSON.stringify([facts.songTitles[n - 1], r.band, r.album, r.year, v.genre || '']);
      // The song's tag, as the page gives it (tools/convert/lib/id3.js).
      writeIfChanged(join(out, '.rules', `${part}.tags`), `${JSON.stringify({ title: facts.songTitles[n - 1], artist: r.band, album: r.album,
        track: `${n}/${songs}`, year: r.year || undefined, genre: v.genre || undefined })}\n`);
    } else if (kind === 'lyrics') {
      key = JSON.stringify([facts.songTitles[n - 1], r.band, r.album]);
    }
    const format = FORMATS[formatOf(extension(f))];
    const asWords = kind === 'lyrics' && format?.takes === 'text';
    let taken = format?.takes === 'song' && kind === 'song' ? formatOf(extension(f)) : '';
    let size = table[part];
    const isMade = drawnHere.has(part);
    if (kind !== 'song' && !asWords && !isMade) {
      try {
        let found;
        ({ decoder: taken, size, found } = pictureDecoder(f, table[part]));
        if (kind === 'icon' && taken !== 'ICO' && found.width !== found.height && sources[part]) {
          const side = Math.min(found.width, found.height);
          say(`warning: ${basename(f)}: is ${found.width}x${found.height}, not square: the icon is its centre, ${side}x${side}`);
        }
      } catch (e) {
        if (!(e instanceof RuleError)) throw e;
        if (!refused.has(f)) refused.set(f, e.message);
      }
    }
    // A page taller than the window is written in as few bits a pixel as it allows.
    const conversion = kind === 'song' || kind === 'icon' ? kind : asWords ? 'page' : isMade ? 'made'
      : size.height > table[part].height ? 'tallpage' : 'picture';
    plan.push(part, f, key, conversion, sizeText(size), taken);
  }
  if (refused.size) {
    for (const message of refused.values()) say(message);
    throw new RuleError(src, `${refused.size} picture${refused.size === 1 ? '' : 's'} cannot be used; see docs/bands.md, "The album folder"`);
  }
  writeIfChanged(join(out, '.rules', 'limits'),
    `maxSongSeconds=${MAX_SONG_SECONDS}\nsongsTaken=${SONGS_TAKEN}\n`);
  writeAtomic(join(out, '.rules', 'plan'), plan.map((x) => `${x}\0`).join(''));
}

// Where read writes an instrumental's words, which no message names: the band wrote no such file.
function instrumentalWords(out, n, lang) {
  return join(out, '.rules', `lyrics${n}-${lang}.instrumental.txt`);
}

// The EP's names for rendering its songs and pages: album.conf, and tracks.txt's titles, each
// followed by its English title after a second '|'.
function epTexts(src, outFile) {
  const confFile = join(src, 'album.conf');
  const conf = parseAlbumConf(readText(confFile), confFile);
  for (const w of conf.warnings) say(`warning: ${w}`);
  const { band = '', album = '', year = '', genre = '' } = conf.values;
  if (!band || !album) throw new RuleError(confFile, 'band= and album= are required');
  const scores = existsSync(join(src, 'songs')) ? readdirSync(join(src, 'songs')).filter((n) => n.endsWith('.abc')) : [];
  const tracksFile = join(src, 'tracks.txt');
  const titles = parseTracks(readText(tracksFile), tracksFile, songCount(scores)).map((t) => {
    const bar = t.indexOf('|');
    return bar < 0 ? [t, t] : [t.slice(0, bar).trim(), t.slice(bar + 1).trim()];
  });
  const fields = [band, album, year, genre, String(titles.length), ...titles.flatMap(([it, en], i) => [String(i + 1), it, en])];
  writeAtomic(outFile, fields.map((f) => `${f}\0`).join(''));
}

// The parts' files, kinds and sizes, for scripts and tests that make or check an album.
function parts(songs) {
  if (!/^[0-9]+$/.test(songs) || Number(songs) < 1 || Number(songs) > MOST_SONGS) throw new RuleError('parts', `'${songs}' is not a number of songs from 1 to ${MOST_SONGS}`);
  process.stdout.write(albumParts(Number(songs)).map((part) => `${part.out}\t${part.kind}\t${sizeText(part)}\n`).join(''));
}

// A WAV's length as its header gives it, from the file's first megabyte (where any WAV's data
// chunk begins) and its size.
// The first `size` bytes of a file, or all of a shorter one.
function firstBytes(file, size) {
  const head = Buffer.alloc(size);
  const fd = openSync(file, 'r');
  let got;
  try { got = readSync(fd, head, 0, head.length, 0); } finally { closeSync(fd); }
  return head.subarray(0, got);
}

function sizesHeader(file) {
  writeIfChanged(file, `// Made by tools/album/album-rules.js from the table of the album's parts (lib/parts.js).
#pragma once

constexpr int SKIN_WIDTH = ${SKIN_SIZE.width};
constexpr int SKIN_HEIGHT = ${SKIN_SIZE.height};
// The band's and the lyrics pages.
constexpr int PAGE_WIDTH = ${PAGE_SIZE.width};
constexpr int PAGE_HEIGHT = ${PAGE_SIZE.height};
constexpr int ICON_SIZES[] = {${ICON_SIZES.join(', ')}};
constexpr int ICON_SIZE_COUNT = ${ICON_SIZES.length};
`);
}

function main(argv) {
  const [command, ...args] = argv;
  script = SCRIPT[command] ?? script;
  if (command === 'read' && args.length === 2) return read(...args);
  if (command === 'read' && args.length === 3 && args[0] === '--built-in-captions') return read(args[1], args[2], true);
  if (command === 'ep-texts' && args.length === 2) return epTexts(...args);
  if (command === 'parts' && args.length <= 1) return parts(args[0] ?? String(EP_SONGS));
  if (command === 'sizes-header' && args.length === 1) return sizesHeader(args[0]);
  process.stderr.write('usage: album-rules.js read [--built-in-captions] SRC OUT | ep-texts SRC OUT | parts [SONGS] | sizes-header OUT_H\n');
  process.exit(2);
}

try {
  await main(process.argv.slice(2));
} catch (e) {
  if (!(e instanceof RuleError)) throw e;
  say(e.message);
  process.exit(1);
}
