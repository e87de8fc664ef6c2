// Decodes a raster picture and scales it to cover a size, cropped to the centre, as a 24-bit
// BMP: off the page's thread, where a large picture's decoding would hold it for seconds.
import { encodeBmp24 } from '../formats/bmp.js';
import { encodeIco } from '../formats/ico.js';
import { centreSquare } from '../../../tools/album/lib/madeParts.js';

const pixels = (image, width, height, draw) => {
  const g = new OffscreenCanvas(width, height).getContext('2d', { willReadFrequently: true });
  g.imageSmoothingQuality = 'high';
  draw(g);
  return g.getImageData(0, 0, width, height).data;
};

// An icon in each of its sizes, of the picture's centre cropped square, and its thumbnail as a PNG.
async function icon(id, image, sizes) {
  const { x, y, side } = centreSquare(image.width, image.height);
  const draw = (g, size) => g.drawImage(image, x, y, side, side, 0, 0, size, size);
  const ico = encodeIco(sizes.map((size) => ({ size, rgba: pixels(image, size, size, (g) => draw(g, size)) })));
  const c = new OffscreenCanvas(32, 32);
  draw(c.getContext('2d'), 32);
  const thumb = await c.convertToBlob({ type: 'image/png' });
  self.postMessage({ id, ico, thumb, naturalWidth: image.width, naturalHeight: image.height }, [ico.buffer]);
}

// bytes and type: a picture file to decode; or bitmap: one already drawn at width x height.
// icon: the icon's sizes, for an icon.
self.onmessage = async ({ data: { id, bytes, type, width, height, bitmap, icon: sizes } }) => {
  try {
    if (bitmap) {
      const bmp = encodeBmp24(pixels(bitmap, width, height, (g) => { g.fillStyle = '#000'; g.fillRect(0, 0, width, height); g.drawImage(bitmap, 0, 0); }), width, height);
      bitmap.close();
      return self.postMessage({ id, bmp }, [bmp.buffer]);
    }
    const image = await createImageBitmap(new Blob([bytes], { type }));
    if (sizes) {
      await icon(id, image, sizes);
      return image.close();
    }
    const w = image.width, h = image.height;
    if (!w || !h) throw new Error('no size');
    const g = new OffscreenCanvas(width, height).getContext('2d', { willReadFrequently: true });
    const zoom = Math.max(width / w, height / h);
    g.fillStyle = '#000';
    g.fillRect(0, 0, width, height);
    g.imageSmoothingQuality = 'high';
    g.drawImage(image, (width - w * zoom) / 2, (height - h * zoom) / 2, w * zoom, h * zoom);
    image.close();
    const bmp = encodeBmp24(g.getImageData(0, 0, width, height).data, width, height);
    self.postMessage({ id, bmp, naturalWidth: w, naturalHeight: h }, [bmp.buffer]);
  } catch (e) {
    self.postMessage({ id, error: String(e?.message ?? e) });
  }
};
