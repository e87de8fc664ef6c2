// Bringing files in: a folder, files dropped or picked, one slot's file, a song moved or taken
// out; each gives the slots their files again by name and starts the work they need.
import { assignNames, slotById, SLOTS } from '../formats/slots.js';
import { edited, fields, files, inUse, originOf, pickedAs, slots, state } from '../state.js';
import { withdrawDownload } from './download.js';
import { drawnInFaces, lyricsSlot } from './lyrics.js';
import { readTexts } from './names.js';
import { $, extension, T } from './page.js';
import { loadFaces } from './faces.js';
import { stem } from '../../../tools/album/lib/parts.js';
import { iconSlot, pictureSlot } from './pictures.js';
import { madeSlot } from './madeSlots.js';
import { showSlot, showSlotList, slotRows } from './slotList.js';
import { songSlot } from './songs.js';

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
export function moveSong(from, to) {
  if (to < 1 || to > state.songCount) return;
  withdrawDownload();
  const moved = new Map();
  renameSong(from, to, moved);
  renameSong(to, from, moved);
  for (const [name, file] of moved) files.set(name, file);
  // The titles go with their songs, whatever tracks.txt or the tags say of the new places.
  [fields.titles[from - 1], fields.titles[to - 1]] = [fields.titles[to - 1], fields.titles[from - 1]];
  edited.add(`title${from}`).add(`title${to}`);
  state.generation++;
  intake().then(() => slotRows[`song${to}`].querySelector(from > to ? '.song-up' : '.song-down').focus());
}
export function removeSong(n) {
  withdrawDownload();
  for (const name of songFilesOf(n)) files.delete(name);
  const moved = new Map();
  for (let k = n + 1; k <= state.songCount; k++) renameSong(k, k - 1, moved);
  for (const [name, file] of moved) files.set(name, file);
  fields.titles.splice(n - 1, 1);
  fields.titles.push('');
  for (let k = n; k < state.songCount; k++) edited.add(`title${k}`);
  edited.delete(`title${state.songCount}`);
  state.askedSongs = Math.max(1, state.songCount - 1);
  state.generation++;
  intake();
}

// --- Bringing files in ---------------------------------------------------------------------------
// Every file of the album, as given all at once: the slots are filled again from the names.
export function giveFiles(list, folder = '') {
  withdrawDownload();
  state.generation++;
  files.clear();
  pickedAs.clear();
  for (const f of list) if (!f.name.startsWith('.')) files.set(f.name, f);
  state.folderName = folder;
  state.askedSongs = 1;
  for (const s of SLOTS) slots[s.id].abort?.abort();
  intake();
}

export function giveSlotFile(id, file) {
  withdrawDownload();
  const slot = slotById(id);
  // The file takes the slot's own name, so the rules see it where the band put it.
  const want = slot.names ? slot.names[0] : [slot.bases[0], extension(file.name)].filter(Boolean).join('.');
  for (const name of [...files.keys()]) {
    if (slot.names ? slot.names.includes(name) : stem(name) === slot.bases[0]) files.delete(name);
  }
  files.set(want, new File([file], want, { type: file.type }));
  if (file.name !== want) pickedAs.set(want, file.name); else pickedAs.delete(want);
  state.generation++;
  slots[id].abort?.abort();
  intake();
}

// Intakes begun so far: only the latest one's lanes take work.
let intakes = 0;
export async function intake() {
  const gen = state.generation, run = ++intakes;
  const { songs, instrumentals, made, files: chosen, problems, aside, unused } = assignNames([...files.keys()], state.askedSongs);
  state.songCount = songs;
  $('unused').hidden = unused.length === 0;
  $('unused').textContent = [unused.length ? T.unused(unused) : '', ...aside.map((f) => T.aside(f))].filter(Boolean).join('\n');
  for (const s of inUse()) {
    const file = chosen[s.id] ? files.get(chosen[s.id]) : undefined;
    const instrumental = s.kind === 'lyrics' && instrumentals.includes(s.song);
    const drawn = made.includes(s.id);
    // What the work of an older generation still had under way comes to nothing now (its
    // results are dropped): it is done again, or the slot would show it under way for ever.
    const underWay = ['reading', 'converting'].includes(slots[s.id].status) && slots[s.id].workedIn !== gen;
    const same = !underWay && slots[s.id].file === file && slots[s.id].status !== 'bad' && !problems[s.id]
      && Boolean(slots[s.id].instrumental) === instrumental && Boolean(slots[s.id].made) === drawn
      && !(s.id === 'icon' && drawn);  // made from the skin, which may have changed
    if (same && slots[s.id].status !== 'empty') continue;
    if (underWay) slots[s.id].abort?.abort();
    slots[s.id] = { status: file || instrumental || drawn ? 'waiting' : 'empty', problems: problems[s.id] ?? [], file, instrumental, made: drawn };
    if (problems[s.id]) slots[s.id].status = s.optional && !file ? 'empty' : 'bad';
    showSlot(s.id);
  }
  showSlotList();
  await readTexts(gen);
  if (gen !== state.generation) return;
  const work = [];
  for (const s of inUse()) {
    if (slots[s.id].status !== 'waiting') continue;
    slots[s.id].workedIn = gen;
    if (slots[s.id].made) work.push({ run: () => madeSlot(s, gen), after: s.made === 'bandPage' ? loadFaces() : null });
    else if (s.kind === 'song') work.push({ run: () => songSlot(s, gen) });
    else if (s.kind === 'picture') work.push({ run: () => pictureSlot(s, gen) });
    else if (s.kind === 'lyrics') work.push({ run: () => lyricsSlot(s, gen), after: drawnInFaces(s) ? loadFaces() : null });
    else if (s.kind === 'icon') work.push({ run: () => iconSlot(s, gen) });
  }
  // Several side by side: each song's encoder is a worker of its own. A later intake queues
  // again whatever this one has not started.
  await runAll(work, Math.max(2, Math.min(state.songCount, (navigator.hardwareConcurrency || 4) - 1)),
    () => run === intakes);
}

// Runs the tasks `width` at a time, in their order, while they are `current` (a later intake has
// queued those not yet started again). A task that must wait for something first (`after`: a page
// drawn from words waits for the faces) takes no lane until that has come: with two lanes, two
// such pages would otherwise hold both while the faces load, and every file after them would
// wait too.
async function runAll(tasks, width, current) {
  const queue = tasks.filter((t) => !t.after).map((t) => t.run);
  let pending = tasks.length - queue.length, idle = [];
  const woken = () => new Promise((resolve) => idle.push(resolve));
  for (const t of tasks) {
    const go = () => { queue.push(t.run); pending--; idle.splice(0).forEach((wake) => wake()); };
    t.after?.then(go, go);
  }
  const lane = async () => {
    while (current()) {
      if (queue.length) await queue.shift()();
      else if (pending) await woken();
      else return;
    }
  };
  await Promise.all(Array.from({ length: width }, lane));
}
