// Player Maker: a band's folder in, its player out, all in this page.
import { TEXTS, pickLanguage, describeProblem } from './ui/i18n.js';
import { SLOTS, MOST_SONGS, slotById, slotsFor, assignNames, missingSlots } from './formats/slots.js';
import { contentKind, EXTENSION_KIND, songSeconds, isVorbis } from './formats/media.js';
import { songTags } from './formats/tags.js';
import { withTag } from './formats/id3.js';
import { isPlayerBmp } from './formats/bmp.js';
import { decodeSong, encodeSong, loadPicture, pictureBmp, coverInWorker, iconIco, measure, svgImage, sha256Hex, waveThumbnail, loadFaces } from './work/convert.js';
import lyricsTemplate from '../../album/art/lyrics.svg';
// The album tools' own rules and writer: the same modules as `make player`.
import { AlbumError } from '../../tools/album/lib/albumError.js';
import { decodeText, checkLine, parseCharset } from '../../tools/album/lib/text.js';
import { parseAlbumConf, checkAddress, checkYear, ADDRESS_SCHEMES, CAPTION_KEYS, LANGUAGES, NEUTRAL_CAPTIONS } from '../../tools/album/lib/albumConf.js';
import { parseTracks } from '../../tools/album/lib/tracks.js';
import { albumFacts, checkName, fontWarnings, LIST_WIDTH } from '../../tools/album/lib/names.js';
import { parseLyrics, layoutLyrics, fitTitle, lyricsSvg, subtitle, INSTRUMENTAL_WORDS } from '../../tools/album/lib/lyrics.js';
import { findFirstFrame, isPlayableFormat, MAX_SONG_SECONDS } from '../../tools/album/lib/mp3check.js';

/* global PLAYER_FONT_CHARSET: the build's */
const FONT_RANGES = parseCharset(PLAYER_FONT_CHARSET);
const MAX_SECONDS = MAX_SONG_SECONDS;
// The room for a caption on a button of the player (120 px, less its edges), in px.
const BUTTON_ROOM = 108;
const CAPTION_NAMES = Object.values(CAPTION_KEYS);

const lang = pickLanguage(navigator.languages?.length ? navigator.languages : [navigator.language]);
const T = TEXTS[lang];
document.documentElement.lang = lang;
const $ = (id) => document.getElementById(id);
const el = (tag, props = {}, ...children) => {
  const e = Object.assign(document.createElement(tag), props);
  e.append(...children.filter((c) => c !== null && c !== undefined));
  return e;
};

// --- State ---------------------------------------------------------------------------------------
const files = new Map();   // name -> File, as the band gave them
const pickedAs = new Map(); // name a slot gave a file -> the file's own name, to show
let folderName = '';
const slots = Object.fromEntries(SLOTS.map((s) => [s.id, { status: 'empty', problems: [] }]));
const fields = { band: '', album: '', year: '', windowTitle: '', titles: Array(MOST_SONGS).fill(''), socialPage: '', playerPage: '' };
// The captions the band gives, each language's by the player's names: album.conf's, as edited.
const captionFields = Object.fromEntries(LANGUAGES.map((l) => [l, Object.fromEntries(CAPTION_NAMES.map((n) => [n, '']))]));
let songCount = 1;        // the songs the album holds: as many as its files give, or the band asks for
let askedSongs = 1;       // the songs the band asked for with the add button
const originOf = new WeakMap();  // a file renamed by a move -> the file the band gave
const inUse = () => slotsFor(songCount);
const edited = new Set();  // fields the band typed, which files no longer change
let generation = 0;        // a newer intake makes older work's results void
let previewLanguage = 'en';

const slotLabel = (s) => s.kind === 'song' ? T.slot.song(s.song) : s.kind === 'picture' && s.lang ? T.slot.band(s.lang)
  : s.kind === 'lyrics' ? T.slot.lyrics(s.song, s.lang) : T.slot[s.kind === 'picture' ? 'skin' : s.kind];

// --- The slots' list -------------------------------------------------------------------------------
const slotRows = {};
function buildSlots() {
  for (const s of SLOTS) {
    const input = el('input', { type: 'file', hidden: true });
    input.addEventListener('change', () => { if (input.files[0]) giveSlotFile(s.id, input.files[0]); input.value = ''; });
    const choose = el('button', { type: 'button', textContent: '…', className: 'choose' });
    choose.setAttribute('aria-label', T.choose(slotLabel(s)));
    choose.addEventListener('click', () => input.click());
    const cancel = el('button', { type: 'button', textContent: T.cancel, className: 'cancel', hidden: true });
    cancel.addEventListener('click', () => { withdrawDownload(); slots[s.id].abort?.abort(); });
    const row = el('li', { className: 'slot', id: `slot-${s.id}` },
      el('img', { className: 'thumb', alt: '' }),
      el('div', {}, el('span', { className: 'name', textContent: slotLabel(s) }), ' ',
        el('span', { className: 'status' }), el('div', { className: 'info' }), el('progress', { max: 1, value: 0, hidden: true })),
      el('div', {}, cancel, ' ', choose, input),
      el('div', { className: 'message', role: 'status' }));
    row.dataset.slot = s.id;
    row.querySelector('progress').setAttribute('aria-label', slotLabel(s));
    if (s.kind === 'song') row.querySelector('div:nth-of-type(2)').append(' ', ...songButtons(s.song));
    slotRows[s.id] = row;
  }
  const add = el('button', { type: 'button', id: 'add-song', textContent: T.addSong });
  add.addEventListener('click', () => { withdrawDownload(); askedSongs = Math.min(MOST_SONGS, songCount + 1); intake(); });
  $('slots').after(add);
  showSlotList();
}

// A song's own buttons: up and down the list, and out of it. Buttons, so the keyboard works them.
function songButtons(n) {
  const button = (text, name, label, action) => {
    const b = el('button', { type: 'button', textContent: text, className: `song-action song-${name}` });
    b.setAttribute('aria-label', label);
    b.addEventListener('click', action);
    return b;
  };
  return [button('↑', 'up', T.moveUp(n), () => moveSong(n, n - 1)), button('↓', 'down', T.moveDown(n), () => moveSong(n, n + 1)),
    button('✕', 'remove', T.removeSong(n), () => removeSong(n))];
}

// Only the slots of the album's songs are listed; each song's buttons say what they can do.
function showSlotList() {
  $('slots').replaceChildren(...inUse().map((s) => slotRows[s.id]));
  for (let n = 1; n <= MOST_SONGS; n++) {
    const [up, down, remove] = slotRows[`song${n}`].querySelectorAll('.song-action');
    up.disabled = n === 1;
    down.disabled = n === songCount;
    remove.disabled = songCount === 1;
  }
  $('add-song').disabled = songCount >= MOST_SONGS;
}

// --- Changing the songs' order -----------------------------------------------------------------
// The files of song n: the song and its lyrics, by name.
const songFilesOf = (n) => [...files.keys()].filter((name) => new RegExp(`^(song${n}|lyrics${n}-(it|en))\\.`, 'i').test(name));
function renameSong(from, to, moved) {
  for (const name of songFilesOf(from)) {
    const file = files.get(name);
    const want = name.replace(/^(song|lyrics)\d+/i, (_, part) => `${part.toLowerCase()}${to}`);
    const renamed = new File([file], want, { type: file.type });
    originOf.set(renamed, originOf.get(file) ?? file);
    files.delete(name);
    moved.set(want, renamed);
  }
}
function moveSong(from, to) {
  if (to < 1 || to > songCount) return;
  withdrawDownload();
  const moved = new Map();
  renameSong(from, to, moved);
  renameSong(to, from, moved);
  for (const [name, file] of moved) files.set(name, file);
  // The titles go with their songs, whatever tracks.txt or the tags say of the new places.
  [fields.titles[from - 1], fields.titles[to - 1]] = [fields.titles[to - 1], fields.titles[from - 1]];
  edited.add(`title${from}`).add(`title${to}`);
  generation++;
  intake().then(() => slotRows[`song${to}`].querySelector(from > to ? '.song-up' : '.song-down').focus());
}
function removeSong(n) {
  withdrawDownload();
  for (const name of songFilesOf(n)) files.delete(name);
  const moved = new Map();
  for (let k = n + 1; k <= songCount; k++) renameSong(k, k - 1, moved);
  for (const [name, file] of moved) files.set(name, file);
  fields.titles.splice(n - 1, 1);
  fields.titles.push('');
  for (let k = n; k < songCount; k++) edited.add(`title${k}`);
  edited.delete(`title${songCount}`);
  askedSongs = Math.max(1, songCount - 1);
  generation++;
  intake();
}

function showSlot(id) {
  const s = slots[id], row = slotRows[id];
  row.dataset.status = s.status;
  row.querySelector('.status').textContent = `— ${T.status[s.status] ?? s.status}`;
  const name = s.file && (pickedAs.has(s.file.name) ? `${pickedAs.get(s.file.name)} → ${s.file.name}` : s.file.name);
  row.querySelector('.info').textContent = [name, s.info].filter(Boolean).join(' · ');
  const thumb = row.querySelector('.thumb');
  if (s.thumb) thumb.src = s.thumb; else thumb.removeAttribute('src');
  const progress = row.querySelector('progress');
  progress.hidden = s.progress === undefined;
  progress.value = s.progress ?? 0;
  row.querySelector('.cancel').hidden = !s.abort;
  // A converted song can be heard before the player is made.
  let audio = row.querySelector('audio');
  if (s.sound && !audio) {
    audio = el('audio', { controls: true, preload: 'none' });
    audio.setAttribute('aria-label', slotLabel(slotById(id)));
    row.querySelector('.info').after(audio);
  }
  if (audio && audio.src !== (s.sound ?? '')) { if (s.sound) audio.src = s.sound; else audio.remove(); }
  row.querySelector('.message').textContent = s.problems.map((p) => describeProblem(T, p)).join('\n');
  updateMakeButton();
}

const setSlot = (id, changes) => { Object.assign(slots[id], changes); showSlot(id); };
const fail = (id, problem) => setSlot(id, { status: 'bad', problems: [problem], progress: undefined, abort: undefined });

// --- What was made ---------------------------------------------------------------------------------
// The download holds the album as it stood when it was made: any change (a file, a name, a
// cancelled song) withdraws it, and a player being made when one comes is not offered.
let changes = 0;
function withdrawDownload() {
  changes++;
  const link = $('download');
  if (link.href.startsWith('blob:')) URL.revokeObjectURL(link.href);
  link.removeAttribute('href');
  link.removeAttribute('download');
  link.textContent = '';
  $('sha256').textContent = '';
  $('made-in').textContent = '';
  $('result').hidden = true;
}

// --- Bringing files in ---------------------------------------------------------------------------
// Every file of the album, as given all at once: the slots are filled again from the names.
function giveFiles(list, folder = '') {
  withdrawDownload();
  generation++;
  files.clear();
  pickedAs.clear();
  for (const f of list) if (!f.name.startsWith('.')) files.set(f.name, f);
  folderName = folder;
  askedSongs = 1;
  for (const s of SLOTS) slots[s.id].abort?.abort();
  intake();
}

function giveSlotFile(id, file) {
  withdrawDownload();
  const slot = slotById(id);
  // The file takes the slot's own name, so the rules see it where the band put it.
  const want = slot.names ? slot.names[0] : `${slot.bases[0]}.${file.name.split('.').pop().toLowerCase()}`;
  for (const name of [...files.keys()]) {
    const base = name.replace(/\.[^.]*$/, '');
    if (slot.names ? slot.names.includes(name) : base === slot.bases[0]) files.delete(name);
  }
  files.set(want, new File([file], want, { type: file.type }));
  if (file.name !== want) pickedAs.set(want, file.name); else pickedAs.delete(want);
  generation++;
  slots[id].abort?.abort();
  intake();
}

async function intake() {
  const gen = generation;
  const { songs, instrumentals, files: chosen, problems, aside, unused } = assignNames([...files.keys()], askedSongs);
  songCount = songs;
  $('unused').hidden = unused.length === 0;
  $('unused').textContent = [unused.length ? T.unused(unused) : '', ...aside.map((f) => T.aside(f))].filter(Boolean).join('\n');
  for (const s of inUse()) {
    const file = chosen[s.id] ? files.get(chosen[s.id]) : undefined;
    const instrumental = s.kind === 'lyrics' && instrumentals.includes(s.song);
    const same = slots[s.id].file === file && slots[s.id].status !== 'bad' && !problems[s.id]
      && Boolean(slots[s.id].instrumental) === instrumental;
    if (same && slots[s.id].status !== 'empty') continue;
    slots[s.id] = { status: file || instrumental ? 'waiting' : 'empty', problems: problems[s.id] ?? [], file, instrumental };
    if (problems[s.id]) slots[s.id].status = s.optional && !file ? 'empty' : 'bad';
    showSlot(s.id);
  }
  showSlotList();
  await readTexts(gen);
  if (gen !== generation) return;
  const work = [];
  for (const s of inUse()) {
    if (slots[s.id].status !== 'waiting') continue;
    if (s.kind === 'song') work.push(() => songSlot(s, gen));
    else if (s.kind === 'picture') work.push(() => pictureSlot(s, gen));
    else if (s.kind === 'lyrics') work.push(() => lyricsSlot(s, gen));
    else if (s.kind === 'icon') work.push(() => iconSlot(s, gen));
  }
  // Several side by side: each song's encoder is a worker of its own.
  await runAll(work, Math.max(2, Math.min(songCount, (navigator.hardwareConcurrency || 4) - 1)));
}

async function runAll(tasks, width) {
  let next = 0;
  const lane = async () => { while (next < tasks.length) await tasks[next++](); };
  await Promise.all(Array.from({ length: width }, lane));
}

const mp3Url = (bytes) => URL.createObjectURL(new Blob([bytes], { type: 'audio/mpeg' }));
const readBytes = async (file) => new Uint8Array(await file.arrayBuffer());
const extension = (name) => name.split('.').pop().toLowerCase();

// Is the content what the name says? Gives a problem, or null.
function kindProblem(file, kind, what) {
  if (file.size === 0) return { code: 'empty', file: file.name };
  const want = EXTENSION_KIND[extension(file.name)];
  if (kind === want || (want === 'text' && kind !== null)) return null;
  if (!kind) return { code: 'undecodable', file: file.name };
  return { code: 'notKind', file: file.name, want, what, holds: kind };
}

// --- Texts: album.conf, tracks.txt -----------------------------------------------------------------
let conf = null;  // album.conf as the rules read it
async function readTexts(gen) {
  conf = null;
  let titles = null;
  for (const id of ['album.conf', 'tracks.txt']) {
    const s = slots[id];
    if (!s.file || s.status === 'bad') continue;
    const bytes = await readBytes(s.file);
    if (gen !== generation) return;
    try {
      const text = decodeText(bytes, s.file.name);
      if (id === 'album.conf') conf = parseAlbumConf(text, s.file.name);
      else titles = parseTracks(text, s.file.name, songCount);
      setSlot(id, { status: 'ready', problems: [], info: T.lines(text.split('\n').filter(Boolean).length) });
    } catch (e) {
      fail(id, ruleProblem(e, s.file.name));
    }
  }
  // The names as `make player` takes them: album.conf, tracks.txt, the songs' tags, their file
  // names, the folder's name; what the band has typed stays.
  const tags = await Promise.all(inUse().filter((s) => s.kind === 'song').map((s) => readTags(slots[s.id].file)));
  if (gen !== generation) return;
  songTagsRead = tags;
  titlesGiven = titles;
  applyDerivedNames();
  for (const l of LANGUAGES) for (const n of CAPTION_NAMES) if (!edited.has(`${l}.${n}`)) captionFields[l][n] = conf?.captions?.[l]?.[n] ?? '';
  layOutAllLyrics();  // the pages already made carry the titles and names they were made with
  showFields();
  showPreview();
}

let titlesGiven = null;  // tracks.txt's titles, as the rules read them
// Each field the band may type, and album.conf's key for it.
const CONF_KEYS = { band: 'band', album: 'album', year: 'year', windowTitle: 'title', socialPage: 'social_page', playerPage: 'player_page' };

// The names `make player` would take, with what the band has typed in place of album.conf's:
// so a name the band has not typed follows one it has, as the title follows the band's name.
function derivedNames() {
  const values = { ...(conf?.values ?? {}) };
  for (const [field, key] of Object.entries(CONF_KEYS)) if (edited.has(field)) values[key] = fields[field];
  const tags = songTagsRead;
  try {
    const f = albumFacts({ conf: { values, captions: conf?.captions ?? { it: {}, en: {} } }, titles: titlesGiven, tags,
      songFiles: songFileNames(), folder: folderName });
    return { band: f.release.band, album: f.release.album, year: f.release.year, windowTitle: f.windowTitle,
      socialPage: f.socialPage, playerPage: f.playerPage, titles: f.songTitles };
  } catch {
    // A name the rules refuse: shown as it is, so its field says why.
    const band = values.band || tags[0]?.artist || folderName;
    return { band, album: values.album || tags[0]?.album || band, year: values.year ?? '', windowTitle: values.title || `${band} Player`,
      socialPage: values.social_page ?? '', playerPage: values.player_page ?? '',
      titles: titlesGiven ?? songFileNames().map((name, i) => tags[i]?.title || name.replace(/\.[^.]*$/, '')) };
  }
}

// The fields the band has not typed, from the names as they now stand.
function applyDerivedNames() {
  const derived = derivedNames();
  // Loose files and no name anywhere: the band types its name, rather than a made-up one.
  if (!derived.band) Object.assign(derived, { album: '', windowTitle: '' });
  for (const [k, value] of Object.entries(derived)) if (k !== 'titles' && !edited.has(k)) fields[k] = value;
  derived.titles.forEach((title, i) => { if (!edited.has(`title${i + 1}`)) fields.titles[i] = title; });
}

// A rule's refusal, shown on the file's slot: the rules' own words, after the file's name.
const ruleProblem = (e, file) => e instanceof AlbumError
  ? (/is not UTF-8 text/.test(e.reason) ? { code: 'notUtf8', file, line: e.line } : { code: 'rule', file, where: e.part, reason: e.reason })
  : { code: 'rule', file, reason: e.message };

let songTagsRead = [];
const songFileNames = () => inUse().filter((s) => s.kind === 'song').map((s) => slots[s.id].file?.name ?? '');

// Tags sit at a song's start, but for a WAV's, which may follow the sound.
async function readTagsOf(file) {
  const head = await readBytes(file.slice(0, 1 << 20));
  const kind = contentKind(head);
  return songTags(kind, kind === 'WAV' ? await readBytes(file) : head);
}

// Read once per file: every intake asks again for every song's, and a File does not change.
const tagsRead = new WeakMap();
function readTags(file) {
  if (!file) return Promise.resolve({});
  if (!tagsRead.has(file)) {
    const tags = readTagsOf(file);
    tagsRead.set(file, tags);
    tags.catch(() => tagsRead.delete(file));  // a read that failed is tried again next time
  }
  return tagsRead.get(file);
}

// album.json from the names as they stand, edits included, by the rules of `make player`.
function facts() {
  const values = { ...(conf?.values ?? {}), band: fields.band, album: fields.album, year: fields.year, title: fields.windowTitle,
    social_page: fields.socialPage, player_page: fields.playerPage };
  return albumFacts({ conf: { values, captions: givenCaptions() }, titles: fields.titles.slice(0, songCount),
    tags: songTagsRead, songFiles: songFileNames(), folder: folderName });
}
// The captions the band gives, each language's: the fields not left empty.
function givenCaptions() {
  return Object.fromEntries(LANGUAGES.map((l) => [l, Object.fromEntries(Object.entries(captionFields[l]).filter(([, v]) => v.trim() !== ''))]));
}

// --- Songs ---------------------------------------------------------------------------------------
// A song converted once per file the band gave, wherever a move puts it.
const songsMade = new WeakMap();
async function songSlot(s, gen) {
  const { file } = slots[s.id];
  const origin = originOf.get(file) ?? file;
  if (songsMade.has(origin)) return setSlot(s.id, { ...songsMade.get(origin), problems: [] });
  const current = () => gen === generation && slots[s.id].file === file;
  const made = () => slots[s.id].status === 'ready' && songsMade.set(origin,
    Object.fromEntries(['status', 'out', 'kept', 'sound', 'info', 'thumb'].map((k) => [k, slots[s.id][k]])));
  setSlot(s.id, { status: 'reading', info: T.bytes(file.size) });
  try {
    const bytes = await readBytes(file);
    const kind = contentKind(bytes);
    const wrong = kindProblem(file, kind, T.what.song);
    if (wrong) return fail(s.id, wrong);
    if (kind === 'Ogg' && !isVorbis(bytes)) return fail(s.id, { code: 'notVorbis', file: file.name });
    // Found once, over the whole file; contentKind only looked for a frame in the first bytes.
    const frame = kind === 'MP3' ? findFirstFrame(bytes) : null;
    const seconds = songSeconds(kind, bytes, frame);
    if (seconds !== null && seconds > MAX_SECONDS) return fail(s.id, { code: 'tooLong', file: file.name, seconds });
    if (frame && isPlayableFormat(frame)) {
      // Already in the player's format: the band's own bytes. Decoded only for its thumbnail.
      setSlot(s.id, { status: 'ready', out: bytes, kept: true, sound: mp3Url(bytes), info: `${T.seconds(seconds)} · ${T.keptAsIs}`, problems: [] });
      made();
      const reserved = seconds ?? MAX_SECONDS / 3;
      reserveSound(reserved).then(() => decodeSong(bytes))
        .then((sound) => current() && setSlot(s.id, { thumb: waveThumbnail(sound.left, sound.right) }) && made(), () => {})
        .finally(() => releaseSound(reserved));
      return;
    }
    const abort = new AbortController();
    setSlot(s.id, { status: 'converting', abort, progress: 0 });
    const reserved = seconds ?? MAX_SECONDS / 3;
    await reserveSound(reserved);
    try {
      await convertSong(s, file, bytes, abort, current, EXACT_LENGTH.includes(kind) ? seconds : null);
      if (current()) made();
    } finally {
      releaseSound(reserved);
    }
  } catch (e) {
    if (!current()) return;
    if (e.name === 'AbortError') setSlot(s.id, { status: 'bad', problems: [], info: T.cancelled, progress: undefined, abort: undefined });
    else fail(s.id, { code: 'encoder', file: file.name, why: e.message });
  }
}

// Decoded songs wait in memory as 32-bit floats (21 MB a stereo minute, twice while a worker
// encodes its copy): songs are decoded side by side only up to an hour of sound at once.
const SOUND_BUDGET_SECONDS = 3600;
let soundInFlight = 0;
const soundWaiters = [];
async function reserveSound(seconds) {
  while (soundInFlight > 0 && soundInFlight + seconds > SOUND_BUDGET_SECONDS) await new Promise((r) => soundWaiters.push(r));
  soundInFlight += seconds;
}
function releaseSound(seconds) {
  soundInFlight -= seconds;
  soundWaiters.splice(0).forEach((wake) => wake());
}

// The kinds whose header gives the song's length exactly, as `make player` checks it (an MP3's
// is an estimate, an Ogg's its last page's, a cut WAV's taken from what is there): decoded
// shorter, such a file is cut or damaged, and would play in part.
const EXACT_LENGTH = ['FLAC'];

// headerSeconds: the length the song's header gives exactly, or null.
async function convertSong(s, file, bytes, abort, current, headerSeconds) {
  let sound;
  try { sound = await decodeSong(bytes, { handOver: true }); }
  catch (e) { return current() && fail(s.id, { code: 'undecodable', file: file.name, why: e.message }); }
  if (!current()) return;
  if (sound.seconds > MAX_SECONDS) return fail(s.id, { code: 'tooLong', file: file.name, seconds: sound.seconds });
  if (headerSeconds !== null && sound.seconds < headerSeconds - 0.05)
    return fail(s.id, { code: 'cutShort', file: file.name, seconds: sound.seconds, header: headerSeconds });
  setSlot(s.id, { info: T.seconds(sound.seconds), thumb: waveThumbnail(sound.left, sound.right) });
  const mp3 = await encodeSong(sound, (p) => current() && setSlot(s.id, { progress: p }), abort.signal);
  if (!current()) return;
  setSlot(s.id, { status: 'ready', out: mp3, sound: mp3Url(mp3), progress: undefined, abort: undefined, problems: [],
    info: `${T.seconds(sound.seconds)} · ${T.bytes(mp3.length)} MP3` });
}

// --- Pictures --------------------------------------------------------------------------------------
const pngUrl = (image, width, height) => {
  const c = el('canvas', { width, height });
  c.getContext('2d').drawImage(image, 0, 0, width, height);
  return c.toDataURL();
};
const bmpUrl = (bmp) => URL.createObjectURL(new Blob([bmp], { type: 'image/bmp' }));

// A picture slot's file read and decoded: { file, bytes, kind, image }, or null when it failed
// (the slot says why) or a newer intake has come since.
async function readPicture(s, gen) {
  const { file } = slots[s.id];
  setSlot(s.id, { status: 'reading' });
  const got = await decodePicture(s, file);
  return got && gen === generation ? { file, ...got } : null;
}

async function decodePicture(s, file) {
  const bytes = await readBytes(file);
  const kind = contentKind(bytes);
  const wrong = kindProblem(file, kind, T.what.picture);
  if (wrong) { fail(s.id, wrong); return null; }
  try { return { bytes, kind, image: await loadPicture(bytes, kind) }; }
  catch { fail(s.id, { code: 'pictureDoesNotDecode', file: file.name }); return null; }
}

// Raster pictures are decoded and scaled by a worker, off the page's thread, once per file and
// size; an SVG is drawn here, as only the page can.
async function pictureSlot(s, gen) {
  const { file } = slots[s.id];
  setSlot(s.id, { status: 'reading' });
  const bytes = await readBytes(file);
  const kind = contentKind(bytes);
  const wrong = kindProblem(file, kind, T.what.picture);
  if (wrong) return fail(s.id, wrong);
  const kept = kind === 'BMP' && isPlayerBmp(bytes, s.width, s.height);
  let out = bytes, width = s.width, height = s.height;
  try {
    const inWorker = kept ? null : coverInWorker(file, bytes, kind, s.width, s.height);
    if (inWorker) ({ bmp: out, naturalWidth: width, naturalHeight: height } = await inWorker);
    else if (!kept) {
      const image = await loadPicture(bytes, kind);
      ({ naturalWidth: width, naturalHeight: height } = image);
      out = pictureBmp(image, s.width, s.height);
    }
  } catch {
    if (gen === generation) fail(s.id, { code: 'pictureDoesNotDecode', file: file.name });
    return;
  }
  if (gen !== generation) return;
  setSlot(s.id, { status: 'ready', out, thumb: bmpUrl(out), problems: [],
    info: `${width}×${height} → ${s.width}×${s.height}${kept ? ` · ${T.keptAsIs}` : ''}` });
  showPreview();
}

async function iconSlot(s, gen) {
  const got = await readPicture(s, gen);
  if (!got) return;
  const { file, bytes, kind, image } = got;
  if (kind !== 'ICO' && image.naturalWidth !== image.naturalHeight)
    return fail(s.id, { code: 'notSquare', file: file.name, width: image.naturalWidth, height: image.naturalHeight });
  const out = kind === 'ICO' ? bytes : iconIco(image);
  setSlot(s.id, { status: 'ready', out, thumb: pngUrl(image, 32, 32), problems: [], info: kind === 'ICO' ? T.keptAsIs : '16–256 px' });
  showPreview();
}

// Lyrics as words are laid out on the page again whenever a title or name changes.
async function lyricsSlot(s, gen) {
  const { file, instrumental } = slots[s.id];
  if (instrumental) {
    slots[s.id].words = INSTRUMENTAL_WORDS[s.lang];
    return layOutLyrics(s);
  }
  if (extension(file.name) !== 'txt') return pictureSlot(s, gen);
  setSlot(s.id, { status: 'reading' });
  const bytes = await readBytes(file);
  if (gen !== generation) return;
  try { slots[s.id].words = decodeText(bytes, file.name); }
  catch (e) { return fail(s.id, ruleProblem(e, file.name)); }
  await layOutLyrics(s);
}

// Only the slot's latest layout is shown: a page given a new folder, or laid out again for a new
// title, drops what an older layout finishes with.
async function layOutLyrics(s) {
  const slot = slots[s.id];
  const ticket = slot.layout = (slot.layout ?? 0) + 1;
  const latest = () => slots[s.id] === slot && slot.layout === ticket;
  await loadFaces();  // measured in the faces they are drawn in
  if (!latest()) return;
  const { file, words, instrumental } = slot;
  const name = instrumental ? `lyrics${s.song}-${s.lang}` : file.name;
  let svg, notes = instrumental ? [T.instrumental] : [];
  try {
    const stanzas = parseLyrics(words, name);
    const layout = layoutLyrics(stanzas, measure, name);
    const title = fields.titles[s.song - 1], band = fields.band;
    const head = fitTitle(title, band, measure);
    if (layout.size !== 12) notes.push(T.wordsSetAt(layout.size));
    if (head.cut) notes.push(T.titleCut(head.text));
    svg = lyricsSvg(lyricsTemplate, { number: s.song, title: head.text, band,
      subtitle: subtitle(fields.album, s.song, s.lang, songCount), titlePx: head.size }, layout);
  } catch (e) {
    return fail(s.id, ruleProblem(e, name));
  }
  try {
    const image = await svgImage(svg);
    if (!latest()) return;
    const out = pictureBmp(image, s.width, s.height);
    const lines = instrumental ? [] : [T.lines(words.split('\n').length)];
    setSlot(s.id, { status: 'ready', out, thumb: bmpUrl(out), problems: [], info: [...lines, ...notes].join(' · ') });
  } catch {
    fail(s.id, { code: 'pictureDoesNotDecode', file: name });
  }
  showPreview();
}

// Until the pages are laid out again, the player is not made: it would carry the old names.
let relayout = null;
let relayoutPending = false;
function layOutAllLyrics() {
  clearTimeout(relayout);
  relayoutPending = true;
  document.body.dataset.layingOut = 'true';
  updateMakeButton();
  relayout = setTimeout(async () => {
    await Promise.all(inUse().filter((s) => s.kind === 'lyrics' && slots[s.id].words !== undefined).map(layOutLyrics));
    relayoutPending = false;
    delete document.body.dataset.layingOut;
    updateMakeButton();
  }, 250);
}

// --- Names and addresses ---------------------------------------------------------------------------
// Each value checked by the album tools' rules; the reason, or null.
function checkField(name, value) {
  try {
    if (name === 'year') checkYear(value, T.fields.year);
    else if (name === 'socialPage') checkAddress(value, T.fields[name], ADDRESS_SCHEMES.social_page);
    else if (name === 'playerPage') checkAddress(value, T.fields[name], ADDRESS_SCHEMES.player_page);
    else {
      // Each name as long as its place in the player allows, as the album tools check it.
      checkName(value, name, name.startsWith('title') ? 'songTitle' : name === 'windowTitle' ? 'title' : 'name');
      if (value.trim() === '' && name !== 'album') return T.empty;
    }
    return null;
  } catch (e) {
    return e.reason ?? e.message;
  }
}
const fieldInputs = {};
// A caption's field is named LANG.captionName ("it.bandButtonCaption").
const captionOf = (name) => /^(it|en)\.(\w+)$/.exec(name);
function fieldValue(name) {
  const caption = captionOf(name);
  if (caption) return captionFields[caption[1]][caption[2]];
  return name.startsWith('title') ? fields.titles[Number(name.slice(5)) - 1] : fields[name];
}
function setField(name, value) {
  const caption = captionOf(name);
  if (caption) captionFields[caption[1]][caption[2]] = value;
  else if (name.startsWith('title')) fields.titles[Number(name.slice(5)) - 1] = value; else fields[name] = value;
}
// What the player shows for a caption: the band's, else the project's own neutral one.
const captionShown = (l, n) => (captionFields[l][n].trim() !== '' ? captionFields[l][n] : NEUTRAL_CAPTIONS[l][n]);
// How wide a caption is against its room on the player, for those on a button or in the list.
function captionWidth(n, text) {
  if (n === 'songListHeading') return { width: measure(text, 'list', 13), room: LIST_WIDTH };
  if (n.endsWith('ButtonCaption')) return { width: measure(text, 'button', 12), room: BUTTON_ROOM };
  return null;
}
function buildFields() {
  const names = ['band', 'album', 'year', 'windowTitle', 'socialPage', 'playerPage'];
  for (const name of names) {
    const id = `field-${name}`;
    const input = el('input', { id, type: name === 'year' ? 'text' : name.endsWith('Page') ? 'url' : 'text', name });
    const message = el('div', { className: 'field-message', id: `${id}-message` });
    input.setAttribute('aria-describedby', message.id);
    input.addEventListener('input', () => editField(name, input.value));
    fieldInputs[name] = { input, message };
    $('fields').append(el('label', { htmlFor: id, textContent: T.fields[name] }), input, message);
  }
  // Every caption, in both languages: empty shows the project's own, as album.conf's keys do.
  for (const n of CAPTION_NAMES) {
    for (const l of LANGUAGES) {
      const name = `${l}.${n}`, id = `field-caption-${l}-${n}`;
      const input = el('input', { id, type: 'text', name, placeholder: NEUTRAL_CAPTIONS[l][n] });
      const message = el('div', { className: 'field-message', id: `${id}-message` });
      input.setAttribute('aria-describedby', message.id);
      input.addEventListener('input', () => editField(name, input.value));
      fieldInputs[name] = { input, message };
      $('captions').append(el('label', { htmlFor: id, textContent: T.caption(n, l) }), input, message);
    }
  }
}
function editField(name, value) {
  withdrawDownload();
  edited.add(name);
  setField(name, value);
  if (!name.startsWith('title')) applyDerivedNames();
  checkFields();
  showPreview();
  if (name === 'band' || name === 'album' || name.startsWith('title')) layOutAllLyrics();
}
function fieldProblems() {
  const names = ['band', 'album', 'year', 'windowTitle', 'socialPage', 'playerPage',
    ...fields.titles.slice(0, songCount).map((_, i) => `title${i + 1}`)];
  const problems = Object.fromEntries(names.map((n) => [n, checkField(n, fieldValue(n))]).filter(([, p]) => p));
  // A caption left empty is the project's own; a given one follows album.conf's rules.
  for (const l of LANGUAGES) {
    for (const n of CAPTION_NAMES) {
      try { checkName(captionFields[l][n], T.caption(n, l), 'caption'); } catch (e) { problems[`${l}.${n}`] = e.reason ?? e.message; }
    }
  }
  return problems;
}
function checkFields() {
  const problems = fieldProblems();
  for (const [name, { input, message }] of Object.entries(fieldInputs)) {
    input.setAttribute('aria-invalid', String(Boolean(problems[name])));
    const caption = captionOf(name);
    const fit = caption && captionWidth(caption[2], captionShown(caption[1], caption[2]));
    const wide = fit && fit.width > fit.room ? T.tooWideCaption(fit.width, fit.room) : '';
    input.dataset.tooWide = String(Boolean(wide));
    message.textContent = problems[name] ?? wide;
  }
  // What the player cannot draw as written: said, not refused, as `make player` says it.
  let warnings = [];
  try { warnings = fontWarnings(facts(), FONT_RANGES); } catch { /* the fields say what is wrong */ }
  // A title wider than the song list is cut there: said in words, not only by its outline.
  fields.titles.forEach((title, i) => {
    const width = measure(`  ${title}`, 'list', 13);
    if (width > LIST_WIDTH) warnings.push(T.titleTooWide(i + 1, title, width));
  });
  $('warnings').replaceChildren(...warnings.map((w) => el('li', { textContent: T.warning(w) })));
  titleInputs.forEach(({ input }, i) => {
    const problem = problems[`title${i + 1}`];
    input.setAttribute('aria-invalid', String(Boolean(problem)));
    input.title = problem ?? '';
  });
  updateMakeButton(problems);
  return problems;
}
function showFields() {
  for (const [name, { input }] of Object.entries(fieldInputs)) if (document.activeElement !== input) input.value = fieldValue(name);
  checkFields();
}

// --- Preview ---------------------------------------------------------------------------------------
const titleInputs = [];
let windowTitleInput;
function buildPreview() {
  windowTitleInput = el('input', { className: 'in-place', id: 'preview-window-title' });
  windowTitleInput.setAttribute('aria-label', T.fields.windowTitle);
  windowTitleInput.addEventListener('input', () => { editField('windowTitle', windowTitleInput.value); fieldInputs.windowTitle.input.value = windowTitleInput.value; });
  $('window-title').replaceWith(windowTitleInput);
  const list = $('song-list');
  list.append(el('li', { className: 'heading', id: 'list-heading' }));
  for (let n = 1; n <= MOST_SONGS; n++) {
    const input = el('input', { className: 'in-place title', id: `preview-title${n}` });
    input.setAttribute('aria-label', T.fields.song(n));
    input.addEventListener('input', () => editField(`title${n}`, input.value));
    const shown = el('span', { className: 'shown' });
    titleInputs.push({ input, shown });
    list.append(el('li', { id: `list-entry${n}` }, input));
  }
  $('preview-language').setAttribute('aria-label', T.previewLanguage);
  for (const radio of document.querySelectorAll('input[name="preview-lang"]')) {
    radio.addEventListener('change', () => { previewLanguage = radio.value; showPreview(); });
    radio.checked = radio.value === lang;
  }
  previewLanguage = lang;
}

function showPreview() {
  // The album's own captions where it gives them, else the project's.
  const shown = (n) => captionShown(previewLanguage, n);
  if (document.activeElement !== windowTitleInput) windowTitleInput.value = fields.windowTitle;
  for (const [id, n] of [['list-heading', 'songListHeading'], ['band-button', 'bandButtonCaption'],
    ['lyrics-button', 'lyricsButtonCaption'], ['social-button', 'socialButtonCaption']]) {
    const text = shown(n), fit = captionWidth(n, text);
    $(id).textContent = text;
    $(id).classList.toggle('too-wide', fit.width > fit.room);
    $(id).title = fit.width > fit.room ? T.tooWideCaption(fit.width, fit.room) : '';
  }
  titleInputs.forEach(({ input }, i) => {
    input.parentElement.hidden = i >= songCount;
    const title = fields.titles[i];
    if (document.activeElement !== input) input.value = title;
    const width = measure(`  ${title}`, 'list', 13);
    const li = input.parentElement;
    li.classList.toggle('too-wide', width > LIST_WIDTH);
    li.title = width > LIST_WIDTH ? T.tooWideTitle(width) : '';
    input.setAttribute('aria-description', width > LIST_WIDTH ? T.tooWideTitle(width) : '');
  });
  $('skin').style.backgroundImage = slots.skin.thumb ? `url("${slots.skin.thumb}")` : '';
  if (slots.icon.thumb) $('title-icon').src = slots.icon.thumb;
  const band = slots[`band-${previewLanguage}`];
  if (band.thumb) $('band-page').src = band.thumb; else $('band-page').removeAttribute('src');
  $('band-page').alt = T.slot.band(previewLanguage);
  const pages = $('lyrics-pages');
  pages.replaceChildren(...Array.from({ length: songCount }, (_, i) => {
    const s = slots[`lyrics${i + 1}-${previewLanguage}`];
    const img = el('img', { src: s.thumb ?? '', alt: T.slot.lyrics(i + 1, previewLanguage) });
    // Shown at half size here; opened, at the player's own size, to proofread.
    const page = s.thumb ? el('a', { href: s.thumb, target: '_blank', title: T.fullSize, className: 'full-size' }, img) : img;
    if (s.thumb) page.setAttribute('aria-label', `${T.slot.lyrics(i + 1, previewLanguage)}: ${T.fullSize}`);
    return el('figure', {}, page,
      el('figcaption', { textContent: `${i + 1}. ${fields.titles[i]}` }));
  }));
}

// --- Making it -----------------------------------------------------------------------------------
function notReadyReason(fieldsWrong) {
  if (relayoutPending || inUse().some((s) => ['reading', 'converting', 'waiting'].includes(slots[s.id].status))) return T.busy;
  const missing = missingSlots(slots, songCount).concat(inUse().filter((s) => s.optional && slots[s.id].status === 'bad').map((s) => s.id));
  if (missing.length) return T.notReady(missing.map((id) => slotLabel(slotById(id))));
  const problems = Object.keys(fieldsWrong ?? fieldProblems());
  const label = (n) => (captionOf(n) ? T.caption(captionOf(n)[2], captionOf(n)[1]) : n.startsWith('title') ? T.fields.song(n.slice(5)) : T.fields[n]);
  if (problems.length) return T.notReadyFields(problems.map(label));
  return '';
}

let making = false;
// fieldsWrong: fieldProblems() when the caller has just worked them out.
function updateMakeButton(fieldsWrong) {
  const reason = notReadyReason(fieldsWrong);
  $('make-button').disabled = Boolean(reason) || making;
  $('make-reason').textContent = reason;
}

// The album tools' writer (tools/album/lib/writer.js), in a worker of its own; rejects with the
// writer's refusal ({ part, reason }) as it gives it.
function writeInWorker(template, album) {
  return new Promise((resolve, reject) => {
    const worker = new Worker(new URL('./makeWorker.js', import.meta.url), { type: 'module' });
    worker.onmessage = ({ data }) => {
      worker.terminate();
      if (data.error) reject(Object.assign(new Error(data.error.message), data.error)); else resolve(data.exe);
    };
    worker.onerror = (e) => { worker.terminate(); reject(new Error(e.message || 'the writer stopped')); };
    worker.postMessage({ template, album });  // copies: the page keeps the template and the parts
  });
}

let template = null;
async function makePlayer() {
  if (notReadyReason()) return;
  making = true;
  updateMakeButton();
  $('make-button').textContent = T.making;
  const started = performance.now();
  withdrawDownload();
  const changesAtStart = changes;
  try {
    template ??= new Uint8Array(await (await fetch('player-template.exe')).arrayBuffer());
    const json = facts();
    const album = { 'album.json': new TextEncoder().encode(JSON.stringify(json, null, 2)) };
    for (const s of inUse()) if (s.out) album[s.out] = slots[s.id].out;
    // A converted song is tagged as `make player` tags it, with the names as they now stand.
    for (const s of inUse().filter((slot) => slot.kind === 'song' && !slots[slot.id].kept)) {
      album[s.out] = withTag({ title: json.songTitles[s.song - 1], artist: json.release.band, album: json.release.album,
        track: `${s.song}/${songCount}`, year: json.release.year, genre: conf?.values?.genre }, slots[s.id].out);
    }
    const exe = await writeInWorker(template, album);
    // Changed while it was being made: what it holds is already old.
    if (changes !== changesAtStart) return;
    const name = `${json.release.name}.exe`;
    const link = $('download');
    if (link.href.startsWith('blob:')) URL.revokeObjectURL(link.href);
    link.href = URL.createObjectURL(new Blob([exe], { type: 'application/vnd.microsoft.portable-executable' }));
    link.download = name;
    link.textContent = T.download(name);
    const sha256 = await sha256Hex(exe);
    if (changes !== changesAtStart) return;  // withdrawn meanwhile
    $('sha256').textContent = sha256;
    $('made-in').textContent = `(${T.madeIn((performance.now() - started) / 1000)})`;
    $('result').hidden = false;
    link.focus();
  } catch (e) {
    const part = e.part ? `${e.part}: ` : '';
    $('make-reason').textContent = `${part}${e.reason ?? e.message}`;
  } finally {
    making = false;
    $('make-button').textContent = T.make;
    const reason = notReadyReason();
    $('make-button').disabled = Boolean(reason);
  }
}

// --- Start ---------------------------------------------------------------------------------------
async function entriesOf(entry, out) {
  if (entry.isFile) out.push(await new Promise((res, rej) => entry.file(res, rej)));
  else if (entry.isDirectory) {
    const reader = entry.createReader();
    for (;;) {
      const batch = await new Promise((res, rej) => reader.readEntries(res, rej));
      if (!batch.length) break;
      // Only the folder's own files: the album is not looked for in subfolders.
      for (const e of batch) if (e.isFile) out.push(await new Promise((res, rej) => e.file(res, rej)));
    }
  }
}

function start() {
  for (const e of document.querySelectorAll('[data-t]')) {
    const text = T[e.dataset.t];
    if (typeof text === 'string') e.textContent = text;
  }
  document.title = T.title;
  buildSlots();
  buildFields();
  buildPreview();
  for (const s of SLOTS) showSlot(s.id);
  showFields();
  showPreview();
  intake();  // the first song's slots, its lyrics an instrumental's page until words are given
  $('pick-folder').addEventListener('click', () => $('folder-input').click());
  $('pick-files').addEventListener('click', () => $('files-input').click());
  $('folder-input').addEventListener('change', (e) => {
    const list = [...e.target.files].filter((f) => f.webkitRelativePath.split('/').length <= 2);
    giveFiles(list, list[0]?.webkitRelativePath.split('/')[0] ?? '');
  });
  $('files-input').addEventListener('change', (e) => giveFiles([...e.target.files]));
  const drop = $('drop');
  document.addEventListener('dragover', (e) => { e.preventDefault(); drop.classList.add('over'); });
  document.addEventListener('dragleave', (e) => { if (!e.relatedTarget) drop.classList.remove('over'); });
  document.addEventListener('drop', async (e) => {
    e.preventDefault();
    drop.classList.remove('over');
    const items = [...e.dataTransfer.items].map((i) => i.webkitGetAsEntry?.()).filter(Boolean);
    if (items.length === 1 && items[0].isDirectory) {
      const list = [];
      await entriesOf(items[0], list);
      giveFiles(list, items[0].name);
    } else giveFiles([...e.dataTransfer.files]);
  });
  $('make-button').addEventListener('click', makePlayer);
  loadFaces().then(() => { showPreview(); checkFields(); });  // the list's titles measured again in the page's own face
  document.body.dataset.ready = 'true';
  performance.mark('maker-ready');
}

start();
