// The album's parts, one slot each, and which of a band's files goes in which slot: the names
// of the README's "The album folder", as the album tools' own list of parts has them.
import { albumParts, assignFiles } from '../../tools/album/lib/files.js';
import { SONGS } from '../../tools/album/lib/tracks.js';

export const SONG_COUNT = SONGS;
const PAGE = { width: 436, height: 277 };

const SONG = ['wav', 'flac', 'ogg', 'oga', 'mp3'];
const PICTURE = ['png', 'jpg', 'jpeg', 'svg', 'bmp'];

// Each part of the prepared album, with what the page needs to fill it: its kind, size and the
// extensions it takes; then the two optional texts.
const describe = ({ out, bases }) => {
  const id = out.replace(/\.[a-z0-9]+$/, '');
  let m;
  if ((m = /^song(\d)$/.exec(id))) return { id, kind: 'song', song: Number(m[1]), extensions: SONG };
  if (id === 'skin') return { id, kind: 'picture', width: 586, height: 272, extensions: PICTURE };
  if ((m = /^band-(it|en)$/.exec(id))) return { id, kind: 'picture', lang: m[1], ...PAGE, extensions: PICTURE };
  if ((m = /^lyrics(\d)-(it|en)$/.exec(id))) return { id, kind: 'lyrics', song: Number(m[1]), lang: m[2], ...PAGE, extensions: [...PICTURE, 'txt'] };
  if (id === 'icon') return { id, kind: 'icon', extensions: ['png', 'svg', 'ico'] };
  throw new Error(`a part the page does not know: ${out}`);
};
export const SLOTS = [
  ...albumParts().map((part) => ({ ...describe(part), out: part.out, bases: part.bases })),
  { id: 'album.conf', kind: 'conf', optional: true, names: ['album.conf'] },
  { id: 'tracks.txt', kind: 'tracks', optional: true, names: ['tracks.txt'] },
];

export const slotById = (id) => SLOTS.find((s) => s.id === id);

const splitName = (name) => {
  const dot = name.lastIndexOf('.');
  return dot <= 0 ? [name, ''] : [name.slice(0, dot), name.slice(dot + 1)];
};

// names: the files' names (no folders). Gives for each slot the name it takes, the problems found
// from the names alone ({ code, ... } for the page's texts), and the names no slot takes.
// The parts' files as the album tools assign them (assignFiles); the page adds the extensions it
// takes, and still fills a slot from the first of two files so that it can show it.
export function assignNames(names) {
  const files = {}, problems = {}, used = new Set();
  const problem = (slot, p) => { (problems[slot] ??= []).push(p); };
  const { sources, faults } = assignFiles(names);
  for (const slot of SLOTS) {
    if (slot.names) {
      const name = names.find((n) => slot.names.includes(n));
      if (name) { files[slot.id] = name; used.add(name); }
      continue;
    }
    const fault = faults[slot.out];
    if (fault?.code === 'missing') continue;
    if (fault?.code === 'twoFiles') {
      fault.files.forEach((n) => used.add(n));
      problem(slot.id, { code: 'twoFiles', base: fault.base, files: fault.files });
      files[slot.id] = fault.files[0];
      continue;
    }
    const found = sources[slot.out];
    used.add(found);
    if (!slot.extensions.includes(splitName(found)[1].toLowerCase()))
      problem(slot.id, { code: 'notTaken', file: found, kind: slot.kind, extensions: slot.extensions });
    files[slot.id] = found;
  }
  for (const slot of SLOTS) {
    if (files[slot.id] || slot.optional) continue;
    // A name that differs only in letter case: the band meant it, so say so.
    const near = faults[slot.out].near.find((n) => !used.has(n));
    problem(slot.id, near ? { code: 'letterCase', file: near, want: `${slot.bases.at(-1)}.${splitName(near)[1].toLowerCase()}` }
      : { code: 'missing', pattern: slot.bases.map((b) => `${b}.*`).join(' / ') });
  }
  return { files, problems, unused: names.filter((n) => !used.has(n)) };
}

// The slots not yet good, for the make button's reason.
export function missingSlots(state) {
  return SLOTS.filter((s) => !s.optional && state[s.id]?.status !== 'ready').map((s) => s.id);
}
