// Samples as the conversion holds them, and the one rule each way between whole numbers and
// floats, the same on every road: a b-bit sample v is the float v / 2^(b-1) (exact in a
// Float32Array up to 24 bits), and a float x the 16-bit round(x * 32768), clamped to
// [-32768, 32767]. So a 16-bit source comes through sample for sample.

// 2^n for a whole n, by doubling or halving: exact, and no engine's pow.
export function pow2(n) {
  let v = 1;
  for (let i = 0; i < n; i++) v *= 2;
  for (let i = 0; i > n; i--) v /= 2;
  return v;
}

// Interleaved samples of `width` bytes each (1 to 4 whole numbers, 4 or 8 for floats), as one
// Float32Array a channel. littleEndian: WAV's and AIFF-C sowt's order, else AIFF's; unsigned8:
// WAV's 8-bit samples, which sit around 128.
export function pcmChannels(bytes, { channels, width, float = false, littleEndian = true, unsigned8 = false }) {
  const frameBytes = width * channels;
  const frames = Math.floor(bytes.length / frameBytes);
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  const scale = 1 / pow2(width * 8 - 1);
  return Array.from({ length: channels }, (_, c) => {
    const out = new Float32Array(frames);
    let p = c * width;
    if (float && width === 4) for (let i = 0; i < frames; i++, p += frameBytes) out[i] = view.getFloat32(p, littleEndian);
    else if (float) for (let i = 0; i < frames; i++, p += frameBytes) out[i] = view.getFloat64(p, littleEndian);
    else if (width === 1) for (let i = 0; i < frames; i++, p += frameBytes) out[i] = (unsigned8 ? bytes[p] - 128 : (bytes[p] << 24) >> 24) * scale;
    else if (width === 2) for (let i = 0; i < frames; i++, p += frameBytes) out[i] = view.getInt16(p, littleEndian) * scale;
    else if (width === 3) {
      const [lo, hi] = littleEndian ? [0, 2] : [2, 0];
      for (let i = 0; i < frames; i++, p += frameBytes) out[i] = ((bytes[p + lo] | bytes[p + 1] << 8 | bytes[p + hi] << 16) << 8 >> 8) * scale;
    } else for (let i = 0; i < frames; i++, p += frameBytes) out[i] = view.getInt32(p, littleEndian) * scale;
    return out;
  });
}

// Floats to the player's 16-bit samples, by the one rule.
export function toInt16(x) {
  const v = Math.round(x * 32768);
  return v > 32767 ? 32767 : v < -32768 ? -32768 : v;
}

// A channel's floats made the floats of its 16-bit samples (v / 32768), in place: what the
// encoder is given, so that it encodes the player's samples and no finer ones.
export function quantize16(channel) {
  for (let i = 0; i < channel.length; i++) channel[i] = toInt16(channel[i]) / 32768;
  return channel;
}
