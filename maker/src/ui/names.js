// The album's names as `make player` takes them: album.conf, tracks.txt, the songs' tags, the
// files' and the folder's names, with what the band has typed in place of them.
import { contentKind } from '../formats/media.js';
import { songTags } from '../../../tools/convert/lib/songTags.js';
import { derivedNames } from '../derive.js';
import { CAPTION_NAMES, captionFields, change, edited, fail, fields, inUse, pageState, setSlot, slots, state } from '../state.js';
import { readBytes, ruleProblem, T } from './page.js';
import { LANGUAGES, parseAlbumConf } from '../../../tools/album/lib/albumConf.js';
import { checkTextBytes, MAX_SONG_FILE_BYTES } from '../../../tools/album/lib/limits.js';
import { decodeText } from '../../../tools/album/lib/text.js';
import { parseTracks } from '../../../tools/album/lib/tracks.js';

// --- Texts: album.conf, tracks.txt -----------------------------------------------------------------
export async function readTexts(gen) {
  state.conf = null;
  let titles = null;
  for (const id of ['album.conf', 'tracks.txt']) {
    const s = slots[id];
    if (!s.file || s.status === 'bad') continue;
    try { checkTextBytes(s.file.name, s.file.size); } catch (e) { fail(id, ruleProblem(e, s.file.name)); continue; }
    const bytes = await readBytes(s.file);
    if (gen !== state.generation) return;
    try {
      const text = decodeText(bytes, s.file.name);
      if (id === 'album.conf') state.conf = parseAlbumConf(text, s.file.name);
      else titles = parseTracks(text, s.file.name, state.songCount);
      setSlot(id, { status: 'ready', problems: [], info: T.lines(text.split('\n').filter(Boolean).length) });
    } catch (e) {
      fail(id, ruleProblem(e, s.file.name));
    }
  }
  // The names as `make player` takes them: album.conf, tracks.txt, the songs' tags, their file
  // names, the folder's name; what the band has typed stays.
  const tags = await Promise.all(inUse().filter((s) => s.kind === 'song').map((s) => readTags(slots[s.id].file)));
  if (gen !== state.generation) return;
  state.songTagsRead = tags;
  state.titlesGiven = titles;
  applyDerivedNames();
  for (const l of LANGUAGES) for (const n of CAPTION_NAMES) if (!edited.has(`${l}.${n}`)) captionFields[l][n] = state.conf?.captions?.[l]?.[n] ?? '';
  // The pages already made carry the titles and names they were made with: laid out again.
  change('fields', 'names');
}

// The fields the band has not typed, from the names as they now stand.
export function applyDerivedNames() {
  const derived = derivedNames(pageState());
  for (const [k, value] of Object.entries(derived)) if (k !== 'titles' && !edited.has(k)) fields[k] = value;
  derived.titles.forEach((title, i) => { if (!edited.has(`title${i + 1}`)) fields.titles[i] = title; });
}

// Tags sit at a song's start, but for a WAV's, which may follow the sound. A file too large to
// be a song is never read whole: its slot refuses it.
async function readTagsOf(file) {
  const head = await readBytes(file.slice(0, 1 << 20));
  const kind = contentKind(head);
  return songTags(kind, kind === 'WAV' && file.size <= MAX_SONG_FILE_BYTES ? await readBytes(file) : head);
}

// Read once per file: every intake asks again for every song's, and a File does not change.
const tagsRead = new WeakMap();
function readTags(file) {
  if (!file) return Promise.resolve({});
  if (!tagsRead.has(file)) {
    const tags = readTagsOf(file);
    tagsRead.set(file, tags);
    tags.catch(() => tagsRead.delete(file));  // a read that failed is tried again next time
  }
  return tagsRead.get(file);
}
