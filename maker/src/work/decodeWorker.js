// A FLAC or a WAV decoded off the page's thread, to the samples the browser's own decoder gives:
// decodeAudioData hands a whole decoded song to the page's thread at once, holding it for a tenth
// of a second and more. A FLAC's frames are checked against their CRCs here too. Only songs
// already at the player's rate, in one or two channels, are taken (resampling is the browser's
// own); the rest, and a damaged FLAC, whose decoder's length the page's messages give, go back.
//
// In: { bytes (an ArrayBuffer, handed over), kind: 'FLAC' | 'WAV' }. Out: { left, right (null
// for one channel), frames, damage: null } or { bytes (handed back), damage: { at } | null }.
import { flacDamage, flacStreamInfo } from '../formats/flac.js';
import { from32, fromTop16, wavChannels } from '../formats/pcm.js';
import { isStreamed, wavData } from '../../../tools/album/lib/wav.js';

const RATE = 44100;

self.onmessage = async ({ data: { bytes: buffer, kind } }) => {
  const bytes = new Uint8Array(buffer);
  let found = { damage: null };
  try {
    found = kind === 'FLAC' ? await decodeFlac(bytes) : { damage: null, channels: decodeWav(bytes) };
  } catch {
    // Whatever this decoder cannot take, the browser's may.
  }
  const { channels, damage = null } = found;
  if (channels?.length && channels[0].length) {
    const [left, right = null] = channels;
    self.postMessage({ left, right, frames: left.length, damage: null }, channels.map((c) => c.buffer));
  } else self.postMessage({ bytes: buffer, damage }, [buffer]);
};

function decodeWav(bytes) {
  const data = wavData(bytes);
  // A streamed WAV's size says nothing of where its sound ends.
  if (!data?.format || data.format.rate !== RATE || data.format.channels > 2 || isStreamed(data)) return null;
  return wavChannels(bytes.subarray(data.at, data.at + data.held), data.format);
}

// The frames one at a time through WebCodecs' decoder, as 32-bit whole numbers: those of 16 bits
// or fewer are the top half (the browser's decoder reads them as 16-bit), the rest whole.
async function decodeFlac(bytes) {
  const starts = [];
  const damage = await flacDamage(bytes, { starts, pause: () => {} });
  const info = flacStreamInfo(bytes);
  if (damage || !info || info.rate !== RATE || info.channels > 2 || ![16, 24].includes(info.bits) || typeof AudioDecoder === 'undefined') {
    return { damage };
  }
  const config = { codec: 'flac', sampleRate: RATE, numberOfChannels: info.channels, description: bytes.subarray(0, starts[0]) };
  if (!(await AudioDecoder.isConfigSupported(config)).supported) return { damage: null };
  let channels = Array.from({ length: info.channels }, () => new Float32Array(info.samples));
  let filled = 0, failed = null, scratch = new Int32Array(0);
  const convert = info.bits <= 16 ? fromTop16 : from32;
  const decoder = new AudioDecoder({
    output: (data) => {
      const n = data.numberOfFrames;
      // STREAMINFO may leave the length out (0) or be wrong: the channels grow to what comes,
      // doubling, and by a minute at least.
      if (filled + n > channels[0].length) {
        const length = Math.max(filled + n, channels[0].length * 2, RATE * 60);
        channels = channels.map((c) => { const more = new Float32Array(length); more.set(c.subarray(0, filled)); return more; });
      }
      if (scratch.length < n) scratch = new Int32Array(n);
      const plane = scratch.subarray(0, n);
      for (let c = 0; c < channels.length; c++) {
        data.copyTo(plane, { planeIndex: c, format: 's32-planar' });
        convert(plane, channels[c], filled);
      }
      filled += n;
      data.close();
    },
    error: (e) => { failed = e; },
  });
  decoder.configure(config);
  for (let i = 0; i + 1 < starts.length; i++) {
    decoder.decode(new EncodedAudioChunk({ type: 'key', timestamp: i, data: bytes.subarray(starts[i], starts[i + 1]) }));
  }
  await decoder.flush();
  decoder.close();
  if (failed) throw failed;
  return { damage: null, channels: channels.map((c) => (c.length === filled ? c : c.slice(0, filled))) };
}
