// The lyrics pages drawn here carry the song's title and the band's and album's names, as does the
// band page drawn for a band that gave no picture: laid out again whenever one of these changes,
// and the player not made until they are.
import { change, inUse, slots, state, subscribe } from '../state.js';
import { layOutLyrics } from '../ui/lyricsPages.js';
import { madeSlot } from '../ui/madeSlots.js';

export function buildLyrics() {
  subscribe((aspects) => {
    if (aspects.has('names') || [...aspects].some((a) => /^field:(band|album|title\d+)$/.test(a))) layOutAllLyrics();
  });
}

// Typing lays the pages out once, a moment after the last key.
let relayout = null;
function layOutAllLyrics() {
  clearTimeout(relayout);
  state.relayoutPending = true;
  document.body.dataset.layingOut = 'true';
  change('layout');
  relayout = setTimeout(async () => {
    await Promise.all([...inUse().filter((s) => s.kind === 'lyrics' && slots[s.id].words !== undefined).map(layOutLyrics),
      ...inUse().filter((s) => s.made === 'bandPage' && slots[s.id].made).map((s) => madeSlot(s, state.generation))]);
    state.relayoutPending = false;
    delete document.body.dataset.layingOut;
    change('layout');
  }, 250);
}
