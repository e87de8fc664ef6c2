// Making the player and offering it: the make button says why not yet; the download is withdrawn
// by any change.
import { facts, fieldProblems, makeWaits } from '../derive.js';
import { change, inUse, pageState, slots, state, subscribe } from '../state.js';
import { $, slotLabel, T } from '../ui/page.js';
import { writeInWorker } from '../work/writer.js';

export function buildDownload() {
  $('make-button').addEventListener('click', makePlayer);
  subscribe(showChanges);
}

// The fields' problems, worked out again only when a field or the songs change: a song's
// progress changes neither.
let problems = {};
// Why the last player could not be made, said until the album changes.
let makeError = { text: '', changes: 0 };
function showChanges(aspects) {
  if (aspects.has('album')) withdrawDownload();
  if (aspects.has('fields') || aspects.has('songs')) problems = fieldProblems(pageState(), T);
  showMakeButton();
}

const notReadyReason = () => makeWaits(pageState(), problems, T, slotLabel);

function showMakeButton() {
  const reason = notReadyReason();
  $('make-button').disabled = Boolean(reason) || state.making;
  $('make-button').textContent = state.making ? T.making : T.make;
  $('make-reason').textContent = makeError.changes === state.changes && makeError.text ? makeError.text : reason;
}

// --- What was made ---------------------------------------------------------------------------------
// The download holds the album as it stood when it was made: any change (a file, a name, a
// cancelled song) withdraws it, and a player being made when one comes is not offered.
function withdrawDownload() {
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
async function makePlayer() {
  problems = fieldProblems(pageState(), T);
  if (notReadyReason()) return;
  state.making = true;
  change('making', 'album');
  const started = performance.now();
  const changesAtStart = state.changes;
  try {
    state.template ??= await (await fetch('player-template.exe')).blob();
    const json = facts(pageState());
    const album = { 'album.json': new Blob([JSON.stringify(json, null, 2)]) };
    for (const s of inUse()) if (s.out) album[s.out] = new Blob([slots[s.id].out]);
    // Every song is tagged as `make player` tags it, with the names as they now stand: a kept
    // MP3's own tag gives way to it.
    const tags = Object.fromEntries(inUse().filter((slot) => slot.kind === 'song').map((s) => [s.out,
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
    makeError = { text: `${part}${e.reason ?? e.message}`, changes: state.changes };
  } finally {
    state.making = false;
    change('making');
  }
}
