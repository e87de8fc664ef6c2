// The list of the album's slots: one row each, with its file, status, progress and message, and
// a song's own buttons to move it or take it out; above it, the files the album leaves aside.
import { addSong, cancelSlot, giveSlotFile, moveSong, removeSong } from '../actions.js';
import { MOST_SONGS, slotById, SLOTS } from '../formats/slots.js';
import { inUse, pickedAs, slots, state, subscribe } from '../state.js';
import { describeProblem } from '../ui/i18n.js';
import { $, el, slotLabel, T } from '../ui/page.js';

const slotRows = {};
export function buildSlots() {
  for (const s of SLOTS) {
    const input = el('input', { type: 'file', hidden: true });
    input.addEventListener('change', () => { if (input.files[0]) giveSlotFile(s.id, input.files[0]); input.value = ''; });
    const choose = el('button', { type: 'button', textContent: '…', className: 'choose' });
    choose.setAttribute('aria-label', T.choose(slotLabel(s)));
    choose.addEventListener('click', () => input.click());
    const cancel = el('button', { type: 'button', textContent: T.cancel, className: 'cancel', hidden: true });
    cancel.addEventListener('click', () => cancelSlot(s.id));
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
  add.addEventListener('click', addSong);
  $('slots').after(add);
  subscribe(showChanges);
}

function showChanges(aspects) {
  for (const aspect of aspects) if (aspect.startsWith('slot:')) showSlot(aspect.slice(5));
  if (aspects.has('songs')) showSlotList();
}

// A song's own buttons: up and down the list, and out of it. Buttons, so the keyboard works them.
function songButtons(n) {
  const button = (text, name, label, action) => {
    const b = el('button', { type: 'button', textContent: text, className: `song-action song-${name}` });
    b.setAttribute('aria-label', label);
    b.addEventListener('click', action);
    return b;
  };
  // The moved song's button keeps the focus, in its new row, once the songs are in their places.
  const move = (to, name) => () => moveSong(n, to)?.then(() => slotRows[`song${to}`].querySelector(`.song-${name}`).focus());
  return [button('↑', 'up', T.moveUp(n), move(n - 1, 'up')), button('↓', 'down', T.moveDown(n), move(n + 1, 'down')),
    button('✕', 'remove', T.removeSong(n), () => removeSong(n))];
}

// Only the slots of the album's songs are listed; each song's buttons say what they can do.
function showSlotList() {
  const { unused, aside } = state.left;
  $('unused').hidden = unused.length === 0;
  $('unused').textContent = [unused.length ? T.unused(unused) : '', ...aside.map((f) => T.aside(f))].filter(Boolean).join('\n');
  $('slots').replaceChildren(...inUse().map((s) => slotRows[s.id]));
  for (let n = 1; n <= MOST_SONGS; n++) {
    const [up, down, remove] = slotRows[`song${n}`].querySelectorAll('.song-action');
    up.disabled = n === 1;
    down.disabled = n === state.songCount;
    remove.disabled = state.songCount === 1;
  }
  $('add-song').disabled = state.songCount >= MOST_SONGS;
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
}
