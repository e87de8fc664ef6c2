// The files as the band now gives them, brought in: the slots given their files again by name,
// and the work they need started.
import { assignNames } from '../formats/slots.js';
import { change, files, inUse, slots, state } from '../state.js';
import { drawnFromWords, lyricsSlot } from './lyricsPages.js';
import { pagesReady } from '../work/pages.js';
import { readTexts } from './names.js';
import { iconSlot, pictureSlot } from './pictures.js';
import { madeSlot } from './madeSlots.js';
import { songSlot } from './songs.js';

// Intakes begun so far: only the latest one's lanes take work.
let intakes = 0;
export async function intake() {
  const gen = state.generation, run = ++intakes;
  const { songs, instrumentals, made, files: chosen, problems, aside, unused } = assignNames([...files.keys()], state.askedSongs);
  state.songCount = songs;
  state.left = { unused, aside };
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
    change(`slot:${s.id}`);
  }
  change('songs');
  await readTexts(gen);
  if (gen !== state.generation) return;
  const work = [];
  for (const s of inUse()) {
    if (slots[s.id].status !== 'waiting') continue;
    slots[s.id].workedIn = gen;
    if (slots[s.id].made) work.push({ run: () => madeSlot(s, gen), after: s.made === 'fromSkin' ? null : pagesReady() });
    else if (s.kind === 'song') work.push({ run: () => songSlot(s, gen) });
    else if (s.kind === 'picture') work.push({ run: () => pictureSlot(s, gen) });
    else if (s.kind === 'lyrics') work.push({ run: () => lyricsSlot(s, gen), after: drawnFromWords(s) ? pagesReady() : null });
    else if (s.kind === 'icon') work.push({ run: () => iconSlot(s, gen) });
  }
  // Several side by side: each song's encoder is a worker of its own. A later intake queues
  // again whatever this one has not started.
  await runAll(work, Math.max(2, Math.min(state.songCount, (navigator.hardwareConcurrency || 4) - 1)),
    () => run === intakes);
}

// Runs the tasks `width` at a time, in their order, while they are `current` (a later intake has
// queued those not yet started again). A task that must wait for something first (`after`: a page
// drawn from words waits for the page worker's faces and modules) takes no lane until that has
// come: with two lanes, two such pages would otherwise hold both while the faces load, and every
// file after them would wait too.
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
