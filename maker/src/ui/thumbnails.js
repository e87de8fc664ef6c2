// The small pictures and sounds a slot shows.

const canvas = (width, height) => Object.assign(document.createElement('canvas'), { width, height });

// A song's thumbnail: its loudness over time, as a small picture.
export function waveThumbnail(left, right, width = 112, height = 72) {
  const c = canvas(width, height), g = c.getContext('2d');
  g.fillStyle = '#1f2d3d';
  g.fillRect(0, 0, width, height);
  g.fillStyle = '#f0a64a';
  const step = Math.max(1, Math.floor(left.length / width));
  for (let x = 0; x < width; x++) {
    let peak = 0;
    for (let i = x * step; i < Math.min(left.length, (x + 1) * step); i += 16) peak = Math.max(peak, Math.abs(left[i]), Math.abs(right[i]));
    const h = Math.max(1, Math.round(Math.min(1, peak) * (height - 4)));
    g.fillRect(x, (height - h) / 2, 1, h);
  }
  return c.toDataURL();
}

export const mp3Url = (bytes) => URL.createObjectURL(new Blob([bytes], { type: 'audio/mpeg' }));

export const bmpUrl = (bmp) => URL.createObjectURL(new Blob([bmp], { type: 'image/bmp' }));
