// The player's samples, 44100 Hz stereo, encoded by LAME built to WebAssembly (wasm-media-
// encoders), the same on every road: MPEG-1 Layer III at 192 kbit/s, a constant rate, joint
// stereo (LAME's own choice for stereo at this rate), with LAME's Info frame before the song.
import { createEncoder } from 'wasm-media-encoders';
import { wasmModule } from './assets.js';
import { withInfoFrame } from './lameTag.js';
import { concatBytes } from './bytes.js';
import { PLAYER_RATE } from './resample.js';

export const KBPS = 192;
const BLOCK = 1152 * 64;

// left, right: Float32Arrays of the same length, each sample a 16-bit one over 32768 (pcm.js
// quantize16). onProgress(fraction).
export async function encodeMp3(left, right, { onProgress = () => {} } = {}) {
  const encoder = await createEncoder('audio/mpeg', await wasmModule('mp3'));
  encoder.configure({ sampleRate: PLAYER_RATE, channels: 2, bitrate: KBPS });
  const parts = [];
  let reported = 0;
  for (let at = 0; at < left.length; at += BLOCK) {
    const end = Math.min(left.length, at + BLOCK);
    // The encoder owns what it returns: copied before the next call.
    parts.push(encoder.encode([left.subarray(at, end), right.subarray(at, end)]).slice());
    if (end / left.length - reported >= 0.02) onProgress((reported = end / left.length));
  }
  parts.push(encoder.finalize().slice());
  return withInfoFrame(concatBytes(parts), left.length, KBPS);
}
