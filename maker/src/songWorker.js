// Encodes one song, 44100 Hz stereo samples, to MPEG-1 Layer III at 192 kbit/s joint stereo
// (as `make player` does), reporting its progress. The page ends the worker to cancel.
import { Mp3Encoder } from '@breezystack/lamejs';
import { withInfoFrame } from './lameTag.js';

const RATE = 44100, KBPS = 192, BLOCK = 1152 * 32;

const toInt16 = (samples, from, to) => {
  const out = new Int16Array(to - from);
  for (let i = from; i < to; i++) {
    const s = Math.max(-1, Math.min(1, samples[i]));
    out[i - from] = s < 0 ? Math.round(s * 0x8000) : Math.round(s * 0x7fff);
  }
  return out;
};

self.onmessage = ({ data: { left, right } }) => {
  try {
    const encoder = new Mp3Encoder(2, RATE, KBPS);
    const parts = [];
    let size = 0, reported = 0;
    for (let at = 0; at < left.length; at += BLOCK) {
      const end = Math.min(left.length, at + BLOCK);
      const part = encoder.encodeBuffer(toInt16(left, at, end), toInt16(right, at, end));
      if (part.length) { parts.push(part.slice()); size += part.length; }
      const progress = end / left.length;
      if (progress - reported >= 0.02) { self.postMessage({ progress }); reported = progress; }
    }
    const last = encoder.flush();
    parts.push(last.slice()); size += last.length;
    const frames = new Uint8Array(size);
    let o = 0;
    for (const p of parts) { frames.set(p, o); o += p.length; }
    const mp3 = withInfoFrame(frames, left.length, KBPS);
    self.postMessage({ mp3 }, [mp3.buffer]);
  } catch (e) {
    self.postMessage({ error: String(e?.message ?? e) });
  }
};
