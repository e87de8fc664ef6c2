// A band's picture made into the player's by the conversion `make player` runs
// (tools/convert/lib/picture.js: the same codecs over the same bytes), off the page's thread,
// where a large picture's decoding would hold it for seconds.
import './pageAssets.js';
import { encodeBmp24 } from '../../../tools/convert/lib/bmp.js';
import { PictureError, composited, convertIcon, convertPicture } from '../../../tools/convert/lib/picture.js';

// bytes, kind and name: a picture file (its kind the album rules' name of its content, name how
// warnings call it); width and height: the part's size (small: in 8 bits a pixel where it can
// be); or icon: the icon's sizes.
self.onmessage = async ({ data: { id, name, bytes, kind, width, height, small, icon: sizes } }) => {
  try {
    if (sizes) {
      const { ico, natural, kept, thumb } = await convertIcon(name, new Uint8Array(bytes), kind, sizes);
      const shown = thumb && encodeBmp24(composited(thumb).rgba, thumb.width, thumb.height);
      return self.postMessage({ id, ico, natural, kept, thumb: shown }, [ico.buffer, ...(shown ? [shown.buffer] : [])]);
    }
    const { bmp, natural, kept, transparent, warnings } = await convertPicture(name, new Uint8Array(bytes), kind, { width, height, small });
    self.postMessage({ id, bmp, natural, kept, transparent, warnings }, kept ? [] : [bmp.buffer]);
  } catch (e) {
    self.postMessage({ id, error: e instanceof PictureError ? e.reason : String(e?.message ?? e), refused: e instanceof PictureError });
  }
};

