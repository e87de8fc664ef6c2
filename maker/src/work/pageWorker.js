// Draws the pages the album rules lay out (lyrics from words, the band page, the neutral skin) as
// the player's BMPs: the conversion's own modules, HarfBuzz measuring and resvg drawing, as
// `make player` runs them (tools/convert/draw-page.js), so the bytes are the same.
import './pageAssets.js';
import { bandPage, loadPages, lyricsPage, neutralSkin } from '../../../tools/convert/lib/pages.js';
import { AlbumError } from '../../../tools/album/lib/albumError.js';

const DRAW = { lyrics: lyricsPage, bandPage, neutralSkin, ready: loadPages };

// kind: one of DRAW's; args: its plain arguments. Answers { id, page } (page.bmp handed over;
// no page for 'ready', once the faces and modules are read),
// or { id, refusal: { part, reason } } for the rules' refusal, { id, error } for anything else.
self.onmessage = async ({ data: { id, kind, args } }) => {
  try {
    const page = await DRAW[kind](args);
    self.postMessage({ id, page }, page ? [page.bmp.buffer] : []);
  } catch (e) {
    if (e instanceof AlbumError) self.postMessage({ id, refusal: { part: e.part, reason: e.reason } });
    else self.postMessage({ id, error: String(e?.message ?? e) });
  }
};
