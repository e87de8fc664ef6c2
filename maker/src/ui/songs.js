// A song slot: read, checked, converted in a worker of its own (as `make player` converts it),
// heard.
import { contentKind, songSeconds } from '../formats/media.js';
import { fail, originOf, setSlot, slots, state } from '../state.js';
import { readBytes, T } from './page.js';
import { mp3Url, waveThumbnail } from './thumbnails.js';
import { convertSong } from '../work/songs.js';
import { MAX_SONG_SECONDS } from '../../../tools/album/lib/mp3check.js';
import { MAX_SONG_FILE_BYTES } from '../../../tools/album/lib/limits.js';

// A song converted once per file the band gave, wherever a move puts it.
const songsMade = new WeakMap();
export async function songSlot(s, gen) {
  const { file } = slots[s.id];
  const origin = originOf.get(file) ?? file;
  if (songsMade.has(origin)) return setSlot(s.id, { ...songsMade.get(origin), problems: [] });
  const current = () => gen === state.generation && slots[s.id].file === file;
  const made = () => slots[s.id].status === 'ready' && songsMade.set(origin,
    Object.fromEntries(['status', 'out', 'kept', 'sound', 'info', 'thumb'].map((k) => [k, slots[s.id][k]])));
  // Too large for any song: refused before it is read into memory.
  if (file.size > MAX_SONG_FILE_BYTES) return fail(s.id, { code: 'tooBig', file: file.name, bytes: file.size, most: MAX_SONG_FILE_BYTES });
  setSlot(s.id, { status: 'reading', info: T.bytes(file.size) });
  try {
    const bytes = await readBytes(file);
    // Its content against its name is the conversion's to tell, in make player's words.
    if (file.size === 0) return fail(s.id, { code: 'empty', file: file.name });
    if (!current()) return;
    const abort = new AbortController();
    setSlot(s.id, { status: 'converting', abort, progress: 0 });
    const reserved = Math.min(MAX_SONG_SECONDS, songSeconds(contentKind(bytes), bytes) ?? MAX_SONG_SECONDS / 3);
    await reserveSound(reserved);
    try {
      const song = await convertSong(bytes, file.name, (p) => current() && setSlot(s.id, { progress: p }), abort.signal);
      if (!current()) return;
      // The conversion's own words, as `make player` gives them.
      if (song.refusal) return fail(s.id, { code: 'rule', file: file.name, reason: song.refusal });
      setSlot(s.id, { status: 'ready', out: song.mp3, kept: song.kept, sound: mp3Url(song.mp3), progress: undefined, abort: undefined, problems: [],
        thumb: song.peaks ? waveThumbnail(song.peaks) : undefined,
        info: song.kept ? `${T.seconds(song.seconds)} · ${T.keptAsIs}` : `${T.seconds(song.seconds)} · ${T.bytes(song.mp3.length)} MP3` });
      made();
    } finally {
      releaseSound(reserved);
    }
  } catch (e) {
    if (!current()) return;
    if (e.name === 'AbortError') setSlot(s.id, { status: 'bad', problems: [], info: T.cancelled, progress: undefined, abort: undefined });
    else fail(s.id, { code: 'encoder', file: file.name, why: e.message });
  }
}

// Songs wait in memory as 32-bit floats while they are converted (21 MB a stereo minute, more
// while they are resampled): songs are converted side by side only up to an hour of sound at once.
const SOUND_BUDGET_SECONDS = 3600;
let soundInFlight = 0;
const soundWaiters = [];
async function reserveSound(seconds) {
  while (soundInFlight > 0 && soundInFlight + seconds > SOUND_BUDGET_SECONDS) await new Promise((r) => soundWaiters.push(r));
  soundInFlight += seconds;
}
function releaseSound(seconds) {
  soundInFlight -= seconds;
  soundWaiters.splice(0).forEach((wake) => wake());
}
