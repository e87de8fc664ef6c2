// Encodes one song, 44100 Hz stereo samples, to MPEG-1 Layer III at 192 kbit/s (as `make player`
// does) with LAME itself, built to WebAssembly, reporting its progress. The page ends the worker
// to cancel.
import { createMp3Encoder } from 'wasm-media-encoders';
import { withInfoFrame } from '../formats/lameTag.js';
import { concatBytes } from '../formats/bytes.js';

const RATE = 44100, KBPS = 192, BLOCK = 1152 * 64;

self.onmessage = async ({ data: { left, right } }) => {
  try {
    const encoder = await createMp3Encoder();
    encoder.configure({ sampleRate: RATE, channels: 2, bitrate: KBPS });
    const parts = [];
    let reported = 0;
    for (let at = 0; at < left.length; at += BLOCK) {
      const end = Math.min(left.length, at + BLOCK);
      // The encoder owns what it returns: copied before the next call.
      parts.push(encoder.encode([left.subarray(at, end), right.subarray(at, end)]).slice());
      const progress = end / left.length;
      if (progress - reported >= 0.02) { self.postMessage({ progress }); reported = progress; }
    }
    parts.push(encoder.finalize().slice());
    const mp3 = withInfoFrame(concatBytes(parts), left.length, KBPS);
    self.postMessage({ mp3 }, [mp3.buffer]);
  } catch (e) {
    self.postMessage({ error: String(e?.message ?? e) });
  }
};
