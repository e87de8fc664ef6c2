// The pictures the rules draw for the parts a band leaves out, in the design of the album's pages
// (album/art/lyrics.svg): a neutral skin, and a band page that shows the band's and the album's
// names, as an instrumental's page shows its song's. Both roads draw these same SVGs; the icon,
// when none is given, is the skin's centre cropped square (ICON_SOURCE).
import { xmlText } from './escape.js';
import { PAGE_SIZE, SKIN_SIZE } from './parts.js';

// The part whose picture the icon is made from when the folder gives no icon.
export const ICON_SOURCE = 'skin.bmp';

// The square at the centre of a picture, which an icon is made of: { x, y, side }.
export function centreSquare(width, height) {
  const side = Math.min(width, height);
  return { x: (width - side) / 2, y: (height - side) / 2, side };
}

// The band's name in the pages' title face, the album's in the words' italic, largest first.
export const BAND_PAGE = {
  width: PAGE_SIZE.width - 2 * 32,
  bandSizes: [44, 40, 36, 32, 28, 24, 20],
  albumSizes: [16, 14, 12],
};

// The text in the largest of sizes no wider than width, in a style of the measure function
// (text, style, size) => px; too wide even in the smallest, it is cut short with an ellipsis.
export function fitText(text, style, measure, width, sizes) {
  const fits = (t, size) => measure(t, style, size) <= width;
  for (const size of sizes) if (fits(text, size)) return { size, text, cut: false };
  const least = sizes.at(-1);
  const chars = [...text];
  for (let n = chars.length - 1; n > 0; n--) {
    const cut = `${chars.slice(0, n).join('').trimEnd()}…`;
    if (fits(cut, least)) return { size: least, text: cut, cut: true };
  }
  return { size: least, text: '…', cut: true };
}

const background = ({ width, height }) => `  <defs>
    <linearGradient id="bg" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#0f1a2c"/>
      <stop offset="1" stop-color="#1b3745"/>
    </linearGradient>
    <radialGradient id="glow" cx="0.92" cy="0.02" r="0.7">
      <stop offset="0" stop-color="#f0a64a" stop-opacity="0.30"/>
      <stop offset="1" stop-color="#f0a64a" stop-opacity="0"/>
    </radialGradient>
  </defs>
  <rect width="${width}" height="${height}" fill="url(#bg)"/>
  <rect width="${width}" height="${height}" fill="url(#glow)"/>
  <rect x="6.5" y="6.5" width="${width - 13}" height="${height - 13}" rx="6" fill="none" stroke="#f2e6c9" stroke-opacity="0.18"/>`;
const svg = (size, body) => `<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="${size.width}" height="${size.height}" viewBox="0 0 ${size.width} ${size.height}">
${background(size)}
${body}
</svg>
`;

// The skin of a band that gives none: the pages' background, the song list's and the buttons'
// places left plain, as the player draws them over it.
export const NEUTRAL_SKIN_SVG = svg(SKIN_SIZE, `  <line x1="22" y1="24.5" x2="${SKIN_SIZE.width - 22}" y2="24.5" stroke="#f0a64a" stroke-opacity="0.55"/>`);

// The band page of a band that gives no picture: { svg, cut } with the names fitted (cut: a
// name was shortened with an ellipsis to fit the page).
export function bandPageSvg({ band, album }, measure) {
  const name = fitText(band, 'title', measure, BAND_PAGE.width, BAND_PAGE.bandSizes);
  const under = fitText(album, 'chorus', measure, BAND_PAGE.width, BAND_PAGE.albumSizes);
  const middle = PAGE_SIZE.width / 2;
  const body = `  <text x="${middle}" y="140" text-anchor="middle" font-family="Bebas Neue" font-weight="bold" font-size="${name.size}" letter-spacing="1" fill="#f2e6c9">${xmlText(name.text)}</text>
  <line x1="${middle - 60}" y1="158.5" x2="${middle + 60}" y2="158.5" stroke="#f0a64a" stroke-opacity="0.55"/>
  <text x="${middle}" y="184" text-anchor="middle" font-family="DejaVu Sans" font-stretch="semi-condensed" font-style="italic" font-size="${under.size}" fill="#a9c0cc">${xmlText(under.text)}</text>`;
  return { svg: svg(PAGE_SIZE, body), cut: name.cut || under.cut };
}
