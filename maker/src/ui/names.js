// The album's names as `make player` takes them: album.conf, tracks.txt, the songs' tags, the
// files' and the folder's names, with what the band has typed in place of them.
import { contentKind } from '../formats/media.js';
import { songTags } from '../formats/tags.js';
import { CAPTION_NAMES, captionFields, edited, fields, inUse, slots, state } from '../state.js';
import { showFields } from './fields.js';
import { layOutAllLyrics } from './lyrics.js';
import { readBytes, ruleProblem, T } from './page.js';
import { showPreview } from './preview.js';
import { fail, setSlot } from './slotList.js';
import { LANGUAGES, parseAlbumConf } from '../../../tools/album/lib/albumConf.js';
import { checkTextBytes } from '../../../tools/album/lib/limits.js';
import { albumFacts, givenNames } from '../../../tools/album/lib/names.js';
import { MAX_SONG_FILE_BYTES } from '../../../tools/album/lib/limits.js';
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
  layOutAllLyrics();  // the pages already made carry the titles and names they were made with
  showFields();
  showPreview();
}

// Each field the band may type, and album.conf's key for it.
const CONF_KEYS = { band: 'band', album: 'album', year: 'year', windowTitle: 'title', socialPage: 'social_page', playerPage: 'player_page' };

// The names `make player` would take, with what the band has typed in place of album.conf's:
// so a name the band has not typed follows one it has, as the title follows the band's name.
function derivedNames() {
  const values = { ...(state.conf?.values ?? {}) };
  for (const [field, key] of Object.entries(CONF_KEYS)) if (edited.has(field)) values[key] = fields[field];
  const tags = state.songTagsRead;
  try {
    const f = albumFacts({ conf: { values, captions: state.conf?.captions ?? { it: {}, en: {} } }, titles: state.titlesGiven, tags,
      songFiles: songFileNames(), folder: state.folderName });
    return { band: f.release.band, album: f.release.album, year: f.release.year, windowTitle: f.windowTitle,
      socialPage: f.socialPage, playerPage: f.playerPage, titles: f.songTitles };
  } catch {
    // A name the rules refuse: shown as it is, so its field says why.
    const n = givenNames({ conf: { values }, titles: state.titlesGiven, tags, songFiles: songFileNames(), folder: state.folderName });
    return { band: n.band, album: n.album, year: n.year, windowTitle: n.playerTitle,
      socialPage: values.social_page ?? '', playerPage: values.player_page ?? '', titles: n.songTitles };
  }
}

// The fields the band has not typed, from the names as they now stand.
export function applyDerivedNames() {
  const derived = derivedNames();
  // Loose files and no name anywhere: the band types its name, rather than a made-up one.
  if (!derived.band) Object.assign(derived, { album: '', windowTitle: '' });
  for (const [k, value] of Object.entries(derived)) if (k !== 'titles' && !edited.has(k)) fields[k] = value;
  derived.titles.forEach((title, i) => { if (!edited.has(`title${i + 1}`)) fields.titles[i] = title; });
}



const songFileNames = () => inUse().filter((s) => s.kind === 'song').map((s) => slots[s.id].file?.name ?? '');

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

// album.json from the names as they stand, edits included, by the rules of `make player`.
export function facts() {
  const values = { ...(state.conf?.values ?? {}), band: fields.band, album: fields.album, year: fields.year, title: fields.windowTitle,
    social_page: fields.socialPage, player_page: fields.playerPage };
  return albumFacts({ conf: { values, captions: givenCaptions() }, titles: fields.titles.slice(0, state.songCount),
    tags: state.songTagsRead, songFiles: songFileNames(), folder: state.folderName });
}
// The captions the band gives, each language's: the fields not left empty.
function givenCaptions() {
  return Object.fromEntries(LANGUAGES.map((l) => [l, Object.fromEntries(Object.entries(captionFields[l]).filter(([, v]) => v.trim() !== ''))]));
}
