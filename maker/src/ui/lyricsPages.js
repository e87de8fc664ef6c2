// Lyrics given as words, and instrumentals' pages: laid out by the album rules and drawn by the
// page worker, as `make player` draws them (the lyrics section lays them out again whenever a
// title or name they carry changes).
import { change, fail, fields, setSlot, slots, state } from '../state.js';
import { extension, readBytes, ruleProblem, T } from './page.js';
import { pictureSlot } from './pictures.js';
import { bmpUrl } from './thumbnails.js';
import { drawPage } from '../work/pages.js';
import { INSTRUMENTAL_WORDS } from '../../../tools/album/lib/lyrics.js';
import { AlbumError } from '../../../tools/album/lib/albumError.js';
import { checkTextBytes } from '../../../tools/album/lib/limits.js';
import { decodeText } from '../../../tools/album/lib/text.js';
import lyricsTemplate from '../../../album/art/lyrics.svg';

// Whether the slot's page is drawn from words (an instrumental's too).
export function drawnFromWords(s) {
  const { file, instrumental } = slots[s.id];
  return Boolean(instrumental) || extension(file.name) === 'txt';
}

// Lyrics as words are read, then laid out; a picture is taken as the other pictures are.
export async function lyricsSlot(s, gen) {
  const { file, instrumental } = slots[s.id];
  if (instrumental) {
    slots[s.id].words = INSTRUMENTAL_WORDS[s.lang];
    return layOutLyrics(s);
  }
  if (!drawnFromWords(s)) return pictureSlot(s, gen);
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
export async function layOutLyrics(s) {
  const slot = slots[s.id];
  const ticket = slot.layout = (slot.layout ?? 0) + 1;
  const latest = () => slots[s.id] === slot && slot.layout === ticket;
  const { file, words, instrumental } = slot;
  const name = instrumental ? `lyrics${s.song}-${s.lang}` : file.name;
  let page;
  try {
    // A band's page, as tall as its words: make player's `lyrics` (tools/convert/draw-page.js).
    page = await drawPage('lyrics', {
      template: lyricsTemplate, words, file: name, number: s.song, title: fields.titles[s.song - 1], band: fields.band,
      album: fields.album, lang: s.lang, songs: state.songCount, tall: true,
    });
  } catch (e) {
    if (latest()) fail(s.id, e instanceof AlbumError ? ruleProblem(e, name) : { code: 'pictureDoesNotDecode', file: name });
    return;
  }
  if (!latest()) return;
  const notes = instrumental ? [T.instrumental] : [T.lines(page.lines)];
  if (page.size !== 12) notes.push(T.wordsSetAt(page.size));
  if (page.height > s.height) notes.push(T.tallPage(page.height));
  if (page.titleCut) notes.push(T.titleCut(page.titleCut));
  if (page.subtitleCut) notes.push(T.subtitleCut(page.subtitleCut));
  setSlot(s.id, { status: 'ready', out: page.bmp, thumb: bmpUrl(page.bmp), problems: [], info: notes.join(' · ') });
  change('pictures');
}
