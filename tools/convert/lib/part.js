// One part of an album converted, as the command line's workers ask for it (prepare-album.js's
// plan: the part, its conversion, its size and the kind its content was found to be), from the
// source's bytes: { bytes, said (the lines it has to say, warnings among them), note (what its
// line of progress ends with), asItIs (the bytes are the band's own) }. A refusal is an AlbumError (pictures and pages) or a
// SongRefusal, naming the band's file.
import { withTag } from './id3.js';
import { bandPage, lyricsPage, neutralSkin } from './pages.js';
import { convertIcon, convertPicture } from './picture.js';
import { convertSong } from './song.js';
import { checkTextBytes } from '../../album/lib/limits.js';
import { PAGE } from '../../album/lib/lyrics.js';
import { decodeText } from '../../album/lib/text.js';

// What a page's layout has to say of it.
export function told(page, shown) {
  const said = [];
  if (page.size !== 12) said.push(`${shown}: the words set at ${page.size} px to fit the page`);
  if (page.height > PAGE.height) said.push(`${shown}: ${page.lines} lines of words, on a page ${page.height} px tall that the lyrics window scrolls`);
  if (page.titleCut) said.push(`warning: ${shown}: the title is cut to '${page.titleCut}' on the page, to leave room for the band's name; a shorter title shows whole`);
  if (page.subtitleCut) said.push(`warning: ${shown}: the line under the title is cut to '${page.subtitleCut}' to fit the page; a shorter album title shows whole`);
  return said;
}

const sizeOf = (size) => size.split('x').map(Number);

const CONVERSIONS = {
  async song({ bytes, shown, tags }) {
    const { mp3, kept, source } = await convertSong(shown, bytes);
    return { bytes: withTag(tags, mp3), said: [], note: kept ? '' : `(${source})`, asItIs: kept };
  },
  async picture({ bytes, shown, formats, size }, small = false) {
    const [width, height] = sizeOf(size);
    const made = await convertPicture(shown, bytes, formats, { width, height, small });
    return { bytes: made.bmp, said: made.warnings.map((w) => `warning: ${w}`), asItIs: made.kept };
  },
  tallpage(job) { return CONVERSIONS.picture(job, true); },
  async icon({ bytes, shown, formats, size }) {
    const made = await convertIcon(shown, bytes, formats, size.split(',').map(Number));
    return { bytes: made.ico, said: [], asItIs: made.kept };
  },
  // A lyrics page of words: the band's, or the instrumental's (shown: the page, not the rules' file).
  async page({ part, bytes, shown, album, template }) {
    const [, n, lang] = /^lyrics([0-9]+)-([a-z]+)\.bmp$/.exec(part);
    checkTextBytes(shown, bytes.length);
    const { band, album: title } = album.release;
    const page = await lyricsPage({
      template, words: decodeText(bytes, shown), file: shown, tall: true,
      number: Number(n), title: album.songTitles[n - 1], band, album: title, lang, songs: album.songTitles.length,
    });
    return { bytes: page.bmp, said: told(page, shown) };
  },
  // A part the band left out, drawn by the rules: the neutral skin, or the band page of the names
  // the rules wrote (a JSON object of band and album).
  async made({ part, bytes }) {
    if (part === 'skin.bmp') return { bytes: (await neutralSkin()).bmp, said: [] };
    const { band, album } = JSON.parse(new TextDecoder().decode(bytes));
    const page = await bandPage({ band, album });
    return { bytes: page.bmp, said: page.cut ? [`warning: ${part}: the band page shortens the band's or the album's name to fit; a shorter one shows whole`] : [] };
  },
};

export function convertPart(job) {
  const conversion = CONVERSIONS[job.conversion];
  if (!conversion) throw new Error(`no conversion is called ${job.conversion}`);
  return conversion(job);
}
