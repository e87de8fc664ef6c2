// What a transparent part of a skin or a page is shown on, in the player's BMPs: the dark blue
// the album's pages and the neutral skin start from (album/art, tools/album/lib/madeParts.js),
// under the player's light captions (docs/bands.md says why). An icon keeps its transparency.
// Apart from the conversion, so that the page's texts name it without loading any codec.
export const BACKGROUND = { rgb: [0x0f, 0x1a, 0x2c], hex: '#0f1a2c' };

export const transparencyWarning = (name) => `${name} has transparent parts: they are shown on the album design's dark blue (${BACKGROUND.hex})`;
