// A song's channels at the player's rate, 44100 Hz, by libsamplerate built to WebAssembly: the
// same samples in Node and in every browser. A song already at 44100 Hz is not touched.
import LibSampleRate from '@alexanderolsen/libsamplerate-js';

export const PLAYER_RATE = 44100;

// libsamplerate's medium sinc converter: 97 dB from its stopband, its passband 90% of the way
// to 22050 Hz, above the 19.5 kHz that LAME keeps at 192 kbit/s; the best one takes three
// times as long for nothing the MP3 keeps (docs/measurements.md).
export const CONVERTER = LibSampleRate.ConverterType.SRC_SINC_MEDIUM_QUALITY;

// The frames a song of `frames` at `rate` has at the player's rate: rounded to the nearest, in
// whole numbers (exact below 2^53).
export const framesAtPlayerRate = (frames, rate) => Math.floor((frames * PLAYER_RATE + Math.floor(rate / 2)) / rate);

// channels (Float32Array each, one or two) at `rate`, resampled together: the converter's own
// output, its delay flushed with silence after the song, cut to framesAtPlayerRate, so that the
// length is known before and the song's last moments are all there. onProgress(fraction).
export async function toPlayerRate(channels, rate, { converterType = CONVERTER, onProgress = () => {} } = {}) {
  if (rate === PLAYER_RATE) return channels;
  const count = channels.length, frames = channels[0].length;
  const want = framesAtPlayerRate(frames, rate);
  const src = await LibSampleRate.create(count, rate, PLAYER_RATE, { converterType });
  const out = channels.map(() => new Float32Array(want));
  try {
    // A tenth of a second at a time, as the package's own chunks go.
    const step = Math.max(1, Math.floor(rate / 10));
    const chunk = new Float32Array(step * count);
    let made = 0, reported = 0;
    for (let at = 0; made < want; at += step) {
      const n = Math.max(0, Math.min(step, frames - at));
      // Past the song, silence pushes the converter's last samples out.
      const input = n === step ? chunk : new Float32Array(step * count);
      for (let c = 0; c < count; c++) {
        const from = channels[c];
        for (let i = 0, p = c; i < n; i++, p += count) input[p] = from[at + i];
      }
      const got = src.full(input);
      const take = Math.min(want - made, got.length / count);
      for (let c = 0; c < count; c++) {
        const to = out[c];
        for (let i = 0, p = c; i < take; i++, p += count) to[made + i] = got[p];
      }
      made += take;
      if (at > frames + rate * 10) throw new Error('the resampler gave too few samples');
      if (made / want - reported >= 0.05) onProgress((reported = made / want));
    }
  } finally {
    src.destroy();
  }
  return out;
}
