// One song converted off the page's thread, by the conversion `make player` runs
// (tools/convert/lib/song.js): decoded, resampled, encoded, or an MP3 the player plays kept as it
// is. It reports its progress, and a small picture's worth of the song's loudness for its slot.
// The page ends the worker to cancel.
//
// In: { bytes (an ArrayBuffer, handed over), name: the band's file's name }.
// Out: { progress } as it goes, then { mp3 (handed over), kept, seconds, peaks } or { refusal }
// (the words after the file's name) or { error }.
import './pageAssets.js';
import { SongRefusal, convertSong } from '../../../tools/convert/lib/song.js';
import { decodeSong } from '../../../tools/convert/lib/songDecode.js';

// The thumbnail's columns: the loudest sample of each.
const COLUMNS = 112;
function peaks(left, right) {
  const out = new Float32Array(COLUMNS);
  const step = Math.max(1, Math.floor(left.length / COLUMNS));
  for (let x = 0; x < COLUMNS; x++) {
    let peak = 0;
    for (let i = x * step; i < Math.min(left.length, (x + 1) * step); i += 16) peak = Math.max(peak, Math.abs(left[i]), Math.abs(right[i]));
    out[x] = peak;
  }
  return out;
}

self.onmessage = async ({ data: { bytes: buffer, name } }) => {
  try {
    let loudness = null;
    let reported = 0;
    const song = await convertSong(name, new Uint8Array(buffer), {
      onProgress: (progress) => { if (progress - reported >= 0.02) self.postMessage({ progress: (reported = progress) }); },
      onSamples: (left, right) => { loudness = peaks(left, right); },
    });
    if (song.kept) {
      const { channels: [left, right = left] } = await decodeSong('MP3', song.mp3);
      loudness = peaks(left, right);
    }
    const { mp3 } = song;
    self.postMessage({ mp3, kept: song.kept, seconds: song.seconds, peaks: loudness }, [mp3.buffer]);
  } catch (e) {
    if (e instanceof SongRefusal) self.postMessage({ refusal: e.message });
    else self.postMessage({ error: String(e?.message ?? e) });
  }
};
