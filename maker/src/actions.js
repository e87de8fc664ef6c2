// What the band does: gives the files or one slot's file, moves a song, takes one out or adds
// one, types a field, cancels a song's conversion, picks the preview's language. Each changes the
// state (state.js) and says what it touched; the sections show it.
import { MOST_SONGS, slotById, SLOTS } from './formats/slots.js';
import { captionOf } from './derive.js';
import { captionFields, change, edited, fields, files, originOf, pickedAs, slots, state } from './state.js';
import { intake } from './ui/intake.js';
import { applyDerivedNames } from './ui/names.js';
import { extension, stem } from '../../tools/album/lib/parts.js';

// --- Files -----------------------------------------------------------------------------------------
// Every file of the album, as given all at once: the slots are filled again from the names.
export function giveFiles(list, folder = '') {
  change('album');
  state.generation++;
  files.clear();
  pickedAs.clear();
  for (const f of list) if (!f.name.startsWith('.')) files.set(f.name, f);
  state.folderName = folder;
  state.askedSongs = 1;
  for (const s of SLOTS) slots[s.id].abort?.abort();
  return intake();
}

export function giveSlotFile(id, file) {
  change('album');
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
  return intake();
}

// A song's conversion stopped; the slot says it was cancelled.
export function cancelSlot(id) {
  change('album');
  slots[id].abort?.abort();
}

// --- The songs' order --------------------------------------------------------------------------------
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

// Resolves once the songs are in their new places; null where there is no place `to`.
export function moveSong(from, to) {
  if (to < 1 || to > state.songCount) return null;
  change('album');
  const moved = new Map();
  renameSong(from, to, moved);
  renameSong(to, from, moved);
  for (const [name, file] of moved) files.set(name, file);
  // The titles go with their songs, whatever tracks.txt or the tags say of the new places.
  [fields.titles[from - 1], fields.titles[to - 1]] = [fields.titles[to - 1], fields.titles[from - 1]];
  edited.add(`title${from}`).add(`title${to}`);
  state.generation++;
  return intake();
}

export function removeSong(n) {
  change('album');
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
  return intake();
}

export function addSong() {
  change('album');
  state.askedSongs = Math.min(MOST_SONGS, state.songCount + 1);
  return intake();
}

// --- Fields --------------------------------------------------------------------------------------
// A field the band typed: files no longer change it, and the names it stands for follow it.
export function editField(name, value) {
  edited.add(name);
  const caption = captionOf(name);
  if (caption) captionFields[caption[1]][caption[2]] = value;
  else if (/^title\d+$/.test(name)) fields.titles[Number(name.slice(5)) - 1] = value; else fields[name] = value;
  if (!name.startsWith('title')) applyDerivedNames();
  change('album', 'fields', `field:${name}`);
}

export function choosePreviewLanguage(lang) {
  state.previewLanguage = lang;
  change('language');
}
