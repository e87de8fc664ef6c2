// A song slot: read, checked, decoded, encoded in a worker of its own, heard.
import { contentKind, isVorbis, songSeconds, wavCut } from '../formats/media.js';
import { fail, originOf, setSlot, slots, state } from '../state.js';
import { kindProblem, readBytes, T } from './page.js';
import { mp3Url, waveThumbnail } from './thumbnails.js';
import { decodeSong, encodeSong } from '../work/songs.js';
import { checkSong, findFirstFrame, MAX_SONG_SECONDS } from '../../../tools/album/lib/mp3check.js';
import { isCutShort } from '../../../tools/album/lib/decodedLength.js';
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
    const kind = contentKind(bytes);
    const wrong = kindProblem(file, kind, T.what.song);
    if (wrong) return fail(s.id, wrong);
    if (kind === 'Ogg' && !isVorbis(bytes)) return fail(s.id, { code: 'notVorbis', file: file.name });
    // Found once, over the whole file; contentKind only looked for a frame in the first bytes.
    const frame = kind === 'MP3' ? findFirstFrame(bytes) : null;
    const seconds = songSeconds(kind, bytes, frame);
    if (seconds !== null && seconds > MAX_SONG_SECONDS) return fail(s.id, { code: 'tooLong', file: file.name, seconds });
    // A cut WAV says so in its header, and its decoder plays what is left without a word.
    const cut = kind === 'WAV' ? wavCut(bytes) : null;
    if (cut) return fail(s.id, { code: 'cutShort', file: file.name, ...cut });
    if (!current()) return;
    const check = kind === 'MP3' ? checkSong(bytes) : { converts: true };
    if (check && !check.converts) return fail(s.id, { code: 'rule', file: file.name, reason: check.fault });
    if (!check) {
      // Already in the player's format: the band's own bytes. Decoded only for its thumbnail.
      setSlot(s.id, { status: 'ready', out: bytes, kept: true, sound: mp3Url(bytes), info: `${T.seconds(seconds)} · ${T.keptAsIs}`, problems: [] });
      made();
      const reserved = seconds ?? MAX_SONG_SECONDS / 3;
      reserveSound(reserved).then(() => decodeSong(bytes))
        .then((sound) => current() && setSlot(s.id, { thumb: waveThumbnail(sound.left, sound.right) }) && made(), () => {})
        .finally(() => releaseSound(reserved));
      return;
    }
    const abort = new AbortController();
    setSlot(s.id, { status: 'converting', abort, progress: 0 });
    const reserved = seconds ?? MAX_SONG_SECONDS / 3;
    await reserveSound(reserved);
    try {
      await convertSong(s, file, bytes, kind, abort, current, EXACT_LENGTH.includes(kind) ? seconds : null);
      if (current()) made();
    } finally {
      releaseSound(reserved);
    }
  } catch (e) {
    if (!current()) return;
    if (e.name === 'AbortError') setSlot(s.id, { status: 'bad', problems: [], info: T.cancelled, progress: undefined, abort: undefined });
    else fail(s.id, { code: 'encoder', file: file.name, why: e.message });
  }
}

// Decoded songs wait in memory as 32-bit floats (21 MB a stereo minute, twice while a worker
// encodes its copy): songs are decoded side by side only up to an hour of sound at once.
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

// The kinds whose header gives the song's length exactly, as `make player` checks it (an MP3's
// is an estimate, an Ogg's its last page's, a WAV's checked before, against what the file holds): decoded
// shorter, such a file is cut or damaged, and would play in part.
const EXACT_LENGTH = ['FLAC'];

// headerSeconds: the length the song's header gives exactly, or null. A FLAC's frames each carry
// their checksum, checked as it is decoded: a damaged one is refused once its decoded length is
// known, as a cut one is told by that length first.
async function convertSong(s, file, bytes, kind, abort, current, headerSeconds) {
  let sound;
  try { sound = await decodeSong(bytes, { kind, handOver: true, signal: abort.signal }); }
  catch (e) {
    if (e.name === 'AbortError') throw e;
    return current() && fail(s.id, { code: 'undecodable', file: file.name, why: e.message });
  }
  if (!current()) return;
  if (sound.seconds > MAX_SONG_SECONDS) return fail(s.id, { code: 'tooLong', file: file.name, seconds: sound.seconds });
  if (headerSeconds !== null && isCutShort(sound.seconds, headerSeconds))
    return fail(s.id, { code: 'cutShort', file: file.name, seconds: sound.seconds, header: headerSeconds });
  if (sound.damage) return fail(s.id, { code: 'damaged', file: file.name, at: sound.damage.at });
  setSlot(s.id, { info: T.seconds(sound.seconds), thumb: waveThumbnail(sound.left, sound.right) });
  const mp3 = await encodeSong(sound, (p) => current() && setSlot(s.id, { progress: p }), abort.signal);
  if (!current()) return;
  setSlot(s.id, { status: 'ready', out: mp3, sound: mp3Url(mp3), progress: undefined, abort: undefined, problems: [],
    info: `${T.seconds(sound.seconds)} · ${T.bytes(mp3.length)} MP3` });
}
