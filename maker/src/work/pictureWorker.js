// Decodes a raster picture and scales it to cover a size, cropped to the centre, as a 24-bit
// BMP: off the page's thread, where a large picture's decoding would hold it for seconds.
import { encodeBmp24 } from '../formats/bmp.js';

self.onmessage = async ({ data: { id, bytes, type, width, height } }) => {
  try {
    const image = await createImageBitmap(new Blob([bytes], { type }));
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
