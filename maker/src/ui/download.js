// Making the player and offering it: the make button says why not yet; the download is withdrawn
// by any change.
import { missingSlots, slotById } from '../formats/slots.js';
import { inUse, slots, state } from '../state.js';
import { captionOf, fieldProblems } from './fields.js';
import { facts } from './names.js';
import { $, slotLabel, T } from './page.js';
import { writeInWorker } from '../work/writer.js';

// --- What was made ---------------------------------------------------------------------------------
// The download holds the album as it stood when it was made: any change (a file, a name, a
// cancelled song) withdraws it, and a player being made when one comes is not offered.
export function withdrawDownload() {
  state.changes++;
  const link = $('download');
  if (link.href.startsWith('blob:')) URL.revokeObjectURL(link.href);
  link.removeAttribute('href');
  link.removeAttribute('download');
  link.textContent = '';
  $('sha256').textContent = '';
  $('made-in').textContent = '';
  $('result').hidden = true;
}


// --- Making it -----------------------------------------------------------------------------------
function notReadyReason(fieldsWrong) {
  if (state.relayoutPending || inUse().some((s) => ['reading', 'converting', 'waiting'].includes(slots[s.id].status))) return T.busy;
  const missing = missingSlots(slots, state.songCount).concat(inUse().filter((s) => s.optional && slots[s.id].status === 'bad').map((s) => s.id));
  if (missing.length) return T.notReady(missing.map((id) => slotLabel(slotById(id))));
  const problems = Object.keys(fieldsWrong ?? fieldProblems());
  const label = (n) => (captionOf(n) ? T.caption(captionOf(n)[2], captionOf(n)[1]) : n.startsWith('title') ? T.fields.song(n.slice(5)) : T.fields[n]);
  if (problems.length) return T.notReadyFields(problems.map(label));
  return '';
}

// fieldsWrong: fieldProblems() when the caller has just worked them out.
export function updateMakeButton(fieldsWrong) {
  const reason = notReadyReason(fieldsWrong);
  $('make-button').disabled = Boolean(reason) || state.making;
  $('make-reason').textContent = reason;
}

export async function makePlayer() {
  if (notReadyReason()) return;
  state.making = true;
  updateMakeButton();
  $('make-button').textContent = T.making;
  const started = performance.now();
  withdrawDownload();
  const changesAtStart = state.changes;
  try {
    state.template ??= await (await fetch('player-template.exe')).blob();
    const json = facts();
    const album = { 'album.json': new Blob([JSON.stringify(json, null, 2)]) };
    for (const s of inUse()) if (s.out) album[s.out] = new Blob([slots[s.id].out]);
    // A converted song is tagged as `make player` tags it, with the names as they now stand.
    const tags = Object.fromEntries(inUse().filter((slot) => slot.kind === 'song' && !slots[slot.id].kept).map((s) => [s.out,
      { title: json.songTitles[s.song - 1], artist: json.release.band, album: json.release.album,
        track: `${s.song}/${state.songCount}`, year: json.release.year, genre: state.conf?.values?.genre }]));
    const { exe, sha256 } = await writeInWorker(state.template, album, tags);
    // Changed while it was being made: what it holds is already old.
    if (state.changes !== changesAtStart) return;
    const name = `${json.release.name}.exe`;
    const link = $('download');
    if (link.href.startsWith('blob:')) URL.revokeObjectURL(link.href);
    link.href = URL.createObjectURL(exe);
    link.download = name;
    link.textContent = T.download(name);
    $('sha256').textContent = sha256;
    $('made-in').textContent = `(${T.madeIn((performance.now() - started) / 1000)})`;
    $('result').hidden = false;
    link.focus();
  } catch (e) {
    const part = e.part ? `${e.part}: ` : '';
    $('make-reason').textContent = `${part}${e.reason ?? e.message}`;
  } finally {
    state.making = false;
    $('make-button').textContent = T.make;
    const reason = notReadyReason();
    $('make-button').disabled = Boolean(reason);
  }
}
