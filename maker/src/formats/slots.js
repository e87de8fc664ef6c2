// The album's parts, one slot each, and which of a band's files goes in which slot: the names
// of "The album folder" in docs/bands.md, as the album tools' own list of parts has them. An album
// holds 1 to MOST_SONGS songs: the slots of the songs after its last are not in use.
import { assignFiles } from '../../../tools/album/lib/files.js';
import { EP_SONGS, MOST_SONGS, PAGE_EXTENSIONS, albumParts, extension, songNotTaken, stem } from '../../../tools/album/lib/parts.js';

export { MOST_SONGS };

// Each part of the prepared album, with what the page needs to fill it: its kind, size and the
// extensions it takes; then the two optional texts.
export const SLOTS = [
  ...albumParts(MOST_SONGS).map(({ out, bases, kind, song, lang, width, height, made }) => ({
    id: stem(out), kind, ...(song && { song }), ...(lang && { lang }), ...(width && { width, height }), ...(made && { made }),
    extensions: PAGE_EXTENSIONS[kind], out, bases })),
  { id: 'album.conf', kind: 'conf', optional: true, names: ['album.conf'] },
  { id: 'tracks.txt', kind: 'tracks', optional: true, names: ['tracks.txt'] },
];

export const slotById = (id) => SLOTS.find((s) => s.id === id);
// The slots an album of that many songs uses, in the list's order.
export const slotsFor = (songs) => SLOTS.filter((s) => !s.song || s.song <= songs);

// names: the files' names (no folders); songs: at least this many songs, as the band asked for
// more than its files give. Gives how many songs the album holds (as the album tools count
// them), the songs without lyrics (instrumentals), the slots the album rules draw for want of a
// file (made: their ids), for each slot in use the name it takes, the
// problems found from the names alone ({ code, ... } for the page's texts), and the names no
// slot takes. The parts' files as the album tools assign them (assignFiles); the page adds the
// extensions it takes, and still fills a slot from the first of two files so that it can show it.
export function assignNames(names, songs = 1) {
  const files = {}, problems = {}, used = new Set();
  const problem = (slot, p) => { (problems[slot] ??= []).push(p); };
  const found = assignFiles(names);
  const count = Math.min(MOST_SONGS, Math.max(songs, found.songs));
  const { sources, faults } = found;
  const instrumentals = found.instrumentals.concat(Array.from({ length: count - found.songs }, (_, i) => found.songs + i + 1));
  const inUse = slotsFor(count);
  for (const slot of inUse) {
    if (slot.names) {
      const name = names.find((n) => slot.names.includes(n));
      if (name) { files[slot.id] = name; used.add(name); }
      continue;
    }
    const fault = faults[slot.out];
    if (!fault && !sources[slot.out]) continue;  // an instrumental's lyrics, or a song not yet given
    if (fault?.code === 'missing') continue;
    if (fault?.code === 'twoFiles') {
      fault.files.forEach((n) => used.add(n));
      problem(slot.id, { code: 'twoFiles', base: fault.base, files: fault.files });
      files[slot.id] = fault.files[0];
      continue;
    }
    const source = sources[slot.out];
    used.add(source);
    // A song the conversion does not take is told what it is and how to convert it, as `make player` tells it.
    if (!slot.extensions.includes(extension(source)))
      problem(slot.id, slot.kind === 'song' ? { code: 'rule', file: source, reason: songNotTaken(source) }
        : { code: 'notTaken', file: source, kind: slot.kind, extensions: slot.extensions });
    files[slot.id] = source;
  }
  for (const slot of inUse) {
    if (files[slot.id] || slot.optional || (slot.kind === 'lyrics' && instrumentals.includes(slot.song))
      || found.made.includes(slot.out)) continue;
    // A name that differs only in letter case: the band meant it, so say so.
    const near = (faults[slot.out]?.near ?? []).find((n) => !used.has(n));
    problem(slot.id, near ? { code: 'letterCase', file: near, want: `${slot.bases.at(-1)}.${extension(near)}` }
      : { code: 'missing', pattern: slot.bases.map((b) => `${b}.*`).join(' / ') });
  }
  // A song past the most the player takes, or lyrics of a song the album lacks: said where the
  // names are left aside.
  const aside = Object.values(faults).filter((f) => f.code === 'tooMany' || f.code === 'noSong');
  const made = inUse.filter((slot) => found.made.includes(slot.out)).map((slot) => slot.id);
  return { songs: count, instrumentals, made, files, problems, aside, unused: names.filter((n) => !used.has(n)) };
}

// The slots not yet good, for the make button's reason.
export function missingSlots(state, songs = EP_SONGS) {
  return slotsFor(songs).filter((s) => !s.optional && state[s.id]?.status !== 'ready').map((s) => s.id);
}
