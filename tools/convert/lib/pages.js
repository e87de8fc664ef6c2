// The pages the album's rules draw, as the player's BMPs: a lyrics page from the words, the band
// page of a band that gives none, the neutral skin. Measured by HarfBuzz (textWidth.js), laid out
// by the album rules (tools/album/lib/lyrics.js, madeParts.js), drawn by resvg (svg.js): the same
// bytes from `make player` and from the page, in any browser.
import { loadMeasure } from './textWidth.js';
import { renderSvg, svgSize } from './svg.js';
import { encodeBmp24, paletteBmp } from './bmp.js';
import { PAGE, fitSubtitle, fitTitle, layoutLyrics, lyricsSvg, parseLyrics, subtitle as subtitleOf, wordLines } from '../../album/lib/lyrics.js';
import { NEUTRAL_SKIN_SVG, bandPageSvg } from '../../album/lib/madeParts.js';

// RGBA pixels as the player's BMP: 24 bits a pixel, or with small, 8 in a palette of the nearest
// 256 colours (a page taller than the window). The one place the pages' BMPs are written.
export function playerBmp({ rgba, width, height }, small = false) {
  const bmp = encodeBmp24(rgba, width, height);
  return small ? paletteBmp(bmp) : bmp;
}

const draw = (svg) => renderSvg(svg, { background: 'black' });

// Resolves, to nothing, once HarfBuzz, resvg and every face are read (sizing an empty drawing
// starts resvg with its faces): what the first page would otherwise wait for.
export async function loadPages() {
  await Promise.all([loadMeasure(), svgSize('<svg xmlns="http://www.w3.org/2000/svg" width="1" height="1"/>')]);
}

// The lyrics page of words: { bmp, width, height, svg, size (the words' type), titleCut,
// subtitleCut, lines (the lines of words) }. template: album/art/lyrics.svg's text; words: the
// file's text, named file in a refusal (an AlbumError); number, title, band: the heading's;
// subtitle: the line under the title as given (cut at its end if it must be), or else the
// album's title, the page's language and the album's number of songs, of which the line is
// made (the album's title then is what is cut short); tall: the words may run down a page
// taller than the window (a band's player), else they are set smaller to fit it (the EP's).
// Every argument is plain data, so that a worker is handed them as they are.
export async function lyricsPage({ template, words, file, number, title, band, subtitle, album = '', lang = 'en', songs = 1, tall = false }) {
  const measure = await loadMeasure();
  const stanzas = parseLyrics(words, file);
  const layout = layoutLyrics(stanzas, measure, file, { tall });
  const head = fitTitle(title, band, measure);
  const under = subtitle === undefined ? fitSubtitle((a) => subtitleOf(a, number, lang, songs), album, measure)
    : fitSubtitle((s) => s, subtitle, measure);
  const svg = lyricsSvg(template, { number, title: head.text, subtitle: under.text, band, titlePx: head.size }, layout);
  const image = await draw(svg);
  return {
    bmp: playerBmp(image, image.height > PAGE.height), width: image.width, height: image.height, svg,
    size: layout.size, titleCut: head.cut ? head.text : null, subtitleCut: under.cut ? under.text : null, lines: wordLines(stanzas),
  };
}

// The band page of a band that gives no picture: { bmp, cut } (cut: a name was shortened).
export async function bandPage({ band, album }) {
  const { svg, cut } = bandPageSvg({ band, album }, await loadMeasure());
  return { bmp: playerBmp(await draw(svg)), cut };
}

// The neutral skin of a band that gives none: { bmp }.
export async function neutralSkin() {
  return { bmp: playerBmp(await draw(NEUTRAL_SKIN_SVG)) };
}
