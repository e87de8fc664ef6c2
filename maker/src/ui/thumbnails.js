// The small pictures and sounds a slot shows.

const canvas = (width, height) => Object.assign(document.createElement('canvas'), { width, height });

// A song's thumbnail: its loudness over time (the loudest sample of each column, as the song
// worker finds them), as a small picture.
export function waveThumbnail(peaks, height = 72) {
  const width = peaks.length;
  const c = canvas(width, height), g = c.getContext('2d');
  g.fillStyle = '#1f2d3d';
  g.fillRect(0, 0, width, height);
  g.fillStyle = '#f0a64a';
  for (let x = 0; x < width; x++) {
    const h = Math.max(1, Math.round(Math.min(1, peaks[x]) * (height - 4)));
    g.fillRect(x, (height - h) / 2, 1, h);
  }
  return c.toDataURL();
}

export const mp3Url = (bytes) => URL.createObjectURL(new Blob([bytes], { type: 'audio/mpeg' }));

export const bmpUrl = (bmp) => URL.createObjectURL(new Blob([bmp], { type: 'image/bmp' }));
