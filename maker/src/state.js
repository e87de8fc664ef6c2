// What the page knows of the album, in one place: every section reads and changes it here, and
// what is shown is drawn from it.
import { SLOTS, MOST_SONGS, slotsFor } from './formats/slots.js';
import { CAPTION_KEYS, LANGUAGES } from '../../tools/album/lib/albumConf.js';
import { PAGE_FIELDS } from '../../tools/album/lib/fields.js';

export const CAPTION_NAMES = Object.values(CAPTION_KEYS);

export const files = new Map();     // name -> File, as the band gave them
export const pickedAs = new Map();  // name a slot gave a file -> the file's own name, to show
export const originOf = new WeakMap();  // a file renamed by a move -> the file the band gave
export const slots = Object.fromEntries(SLOTS.map((s) => [s.id, { status: 'empty', problems: [] }]));
export const fields = { ...Object.fromEntries(PAGE_FIELDS.map((f) => [f.name, ''])), titles: Array(MOST_SONGS).fill('') };
// The captions the band gives, each language's by the player's names: album.conf's, as edited.
export const captionFields = Object.fromEntries(LANGUAGES.map((l) => [l, Object.fromEntries(CAPTION_NAMES.map((n) => [n, '']))]));
export const edited = new Set();  // fields the band typed, which files no longer change

export const state = {
  folderName: '',
  songCount: 1,        // the songs the album holds: as many as its files give, or the band asks for
  askedSongs: 1,       // the songs the band asked for with the add button
  generation: 0,       // a newer intake makes older work's results void
  previewLanguage: 'en',
  conf: null,          // album.conf as the rules read it
  titlesGiven: null,   // tracks.txt's titles, as the rules read them
  songTagsRead: [],    // each song's tags, in the album's order
  changes: 0,          // counts every change, so a player made meanwhile is known to be old
  making: false,
  relayoutPending: false,  // lyrics pages to be laid out again for new names
  template: null,      // the template player, fetched once
  left: { unused: [], aside: [] },  // the files the album leaves aside, and why
};

// The slots of the album's songs as it now stands.
export const inUse = () => slotsFor(state.songCount);

// All of it, as the derivations (derive.js) read it.
export const pageState = () => ({ ...state, fields, captionFields, edited, slots, inUse: inUse(),
  songFiles: inUse().filter((s) => s.kind === 'song').map((s) => slots[s.id].file?.name ?? '') });

// --- Changes -------------------------------------------------------------------------------------
// Every change is made here, named by what it touched, and the sections that show it draw it
// again once for all the changes made together. The aspects: 'album' (the band changed what the
// player would hold, or a new one is being made: the one made before is withdrawn), `slot:<id>`,
// 'songs' (which songs, their order), 'fields', `field:<name>` (one the band typed), 'names'
// (the names given by the files, read again), 'pictures' (a picture the preview shows),
// 'language' (the preview's), 'faces', 'layout' (lyrics pages laid out again), 'making'.
const listeners = [];
let pending = null;
export function change(...aspects) {
  if (aspects.includes('album')) state.changes++;  // at once: a player being made compares it
  if (!pending) {
    pending = new Set();
    queueMicrotask(() => { const done = pending; pending = null; for (const fn of listeners) fn(done); });
  }
  for (const a of aspects) pending.add(a);
}
export const subscribe = (fn) => { listeners.push(fn); };

export const setSlot = (id, update) => { Object.assign(slots[id], update); change(`slot:${id}`); };
export const fail = (id, problem) => setSlot(id, { status: 'bad', problems: [problem], progress: undefined, abort: undefined });
