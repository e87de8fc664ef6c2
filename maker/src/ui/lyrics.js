// Lyrics given as words, and instrumentals' pages: laid out by the album rules and drawn here,
// again whenever a title or name they carry changes.
import { fields, inUse, slots, state } from '../state.js';
import { updateMakeButton } from './download.js';
import { loadFaces, measure, svgImage } from './faces.js';
import { extension, readBytes, ruleProblem, T } from './page.js';
import { pictureSlot } from './pictures.js';
import { madeSlot } from './madeSlots.js';
import { showPreview } from './preview.js';
import { fail, setSlot } from './slotList.js';
import { bmpUrl } from './thumbnails.js';
import { exactBmp } from '../work/pictures.js';
import { fitTitle, INSTRUMENTAL_WORDS, layoutLyrics, lyricsSvg, parseLyrics, subtitle } from '../../../tools/album/lib/lyrics.js';
import { checkTextBytes } from '../../../tools/album/lib/limits.js';
import { decodeText } from '../../../tools/album/lib/text.js';
import lyricsTemplate from '../../../album/art/lyrics.svg';


// Whether the slot's page is drawn here from words (an instrumental's too), in the page's faces.
export function drawnInFaces(s) {
  const { file, instrumental } = slots[s.id];
  return Boolean(instrumental) || extension(file.name) === 'txt';
}

// Lyrics as words are laid out on the page again whenever a title or name state.changes.
export async function lyricsSlot(s, gen) {
  const { file, instrumental } = slots[s.id];
  if (instrumental) {
    slots[s.id].words = INSTRUMENTAL_WORDS[s.lang];
    return layOutLyrics(s);
  }
  if (!drawnInFaces(s)) return pictureSlot(s, gen);
  setSlot(s.id, { status: 'reading' });
  try { checkTextBytes(file.name, file.size); } catch (e) { return fail(s.id, ruleProblem(e, file.name)); }
  const bytes = await readBytes(file);
  if (gen !== state.generation) return;
  try { slots[s.id].words = decodeText(bytes, file.name); }
  catch (e) { return fail(s.id, ruleProblem(e, file.name)); }
  await layOutLyrics(s);
}

// Only the slot's latest layout is shown: a page given a new folder, or laid out again for a new
// title, drops what an older layout finishes with.
async function layOutLyrics(s) {
  const slot = slots[s.id];
  const ticket = slot.layout = (slot.layout ?? 0) + 1;
  const latest = () => slots[s.id] === slot && slot.layout === ticket;
  await loadFaces();  // measured in the faces they are drawn in
  if (!latest()) return;
  const { file, words, instrumental } = slot;
  const name = instrumental ? `lyrics${s.song}-${s.lang}` : file.name;
  let svg, notes = instrumental ? [T.instrumental] : [];
  try {
    const stanzas = parseLyrics(words, name);
    const layout = layoutLyrics(stanzas, measure, name);
    const title = fields.titles[s.song - 1], band = fields.band;
    const head = fitTitle(title, band, measure);
    if (layout.size !== 12) notes.push(T.wordsSetAt(layout.size));
    if (head.cut) notes.push(T.titleCut(head.text));
    svg = lyricsSvg(lyricsTemplate, { number: s.song, title: head.text, band,
      subtitle: subtitle(fields.album, s.song, s.lang, state.songCount), titlePx: head.size }, layout);
  } catch (e) {
    return fail(s.id, ruleProblem(e, name));
  }
  try {
    const image = await svgImage(svg);
    if (!latest()) return;
    const out = await exactBmp(image, s.width, s.height);
    if (!latest()) return;
    const lines = instrumental ? [] : [T.lines(words.split('\n').length)];
    setSlot(s.id, { status: 'ready', out, thumb: bmpUrl(out), problems: [], info: [...lines, ...notes].join(' · ') });
  } catch {
    fail(s.id, { code: 'pictureDoesNotDecode', file: name });
  }
  showPreview();
}

// Until the pages are laid out again (and the band page a band gave no picture for drawn
// again), the player is not made: it would carry the old names.
let relayout = null;
export function layOutAllLyrics() {
  clearTimeout(relayout);
  state.relayoutPending = true;
  document.body.dataset.layingOut = 'true';
  updateMakeButton();
  relayout = setTimeout(async () => {
    await Promise.all([...inUse().filter((s) => s.kind === 'lyrics' && slots[s.id].words !== undefined).map(layOutLyrics),
      ...inUse().filter((s) => s.made === 'bandPage' && slots[s.id].made).map((s) => madeSlot(s, state.generation))]);
    state.relayoutPending = false;
    delete document.body.dataset.layingOut;
    updateMakeButton();
  }, 250);
}
