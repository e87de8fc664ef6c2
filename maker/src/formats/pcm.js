// Whole-number samples as floats, to the bit as the browser's own decoder (decodeAudioData, on
// Chromium's media code) makes them, so that a song decoded in a worker is encoded from the
// same samples: a negative sample is divided by the magnitude of the format's lowest value, a
// positive one multiplied by the float nearest the reciprocal of its highest.

const FLOAT_BELOW_16 = 1 / 32768, FLOAT_ABOVE_16 = Math.fround(1 / 32767);
const FLOAT_BELOW_8 = 1 / 128, FLOAT_ABOVE_8 = Math.fround(1 / 127);
// For 32 bits both are 2^-31: the float nearest 1 / (2^31 - 1) is 2^-31 itself.
const FLOAT_32 = 2 ** -31;

// 16-bit whole numbers, each the top half of an Int32Array's (as a decoder gives them in 32
// bits), into out from `at`. The product of two floats is exact in a double: stored in the
// Float32Array, it is rounded once, as the float multiplication is.
export function fromTop16(samples, out, at) {
  for (let i = 0; i < samples.length; i++) {
    const v = samples[i] >> 16;
    out[at + i] = v < 0 ? v * FLOAT_BELOW_16 : v * FLOAT_ABOVE_16;
  }
}

// 32-bit whole numbers (a 24-bit sample shifted to the top, as a decoder gives it), into out.
export function from32(samples, out, at) {
  for (let i = 0; i < samples.length; i++) out[at + i] = samples[i] * FLOAT_32;
}

// A WAV's data (little-endian, interleaved) as one Float32Array a channel, or null for a layout
// the browser's decoder reads otherwise than these: whole numbers of 8 (unsigned), 16, 24 or 32
// bits, or floats of 32 bits.
export function wavChannels(bytes, { code, channels, bits, blockAlign }) {
  const width = bits / 8;
  const known = (code === 1 && [8, 16, 24, 32].includes(bits)) || (code === 3 && bits === 32);
  if (!known || channels < 1 || blockAlign !== width * channels) return null;
  const frames = Math.floor(bytes.length / blockAlign);
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  return Array.from({ length: channels }, (_, c) => {
    const out = new Float32Array(frames);
    let p = c * width;
    if (code === 3) for (let i = 0; i < frames; i++, p += blockAlign) out[i] = view.getFloat32(p, true);
    else if (bits === 8) {
      for (let i = 0; i < frames; i++, p += blockAlign) {
        const v = bytes[p] - 128;
        out[i] = v < 0 ? v * FLOAT_BELOW_8 : v * FLOAT_ABOVE_8;
      }
    } else if (bits === 16) {
      for (let i = 0; i < frames; i++, p += blockAlign) {
        const v = view.getInt16(p, true);
        out[i] = v < 0 ? v * FLOAT_BELOW_16 : v * FLOAT_ABOVE_16;
      }
    } else if (bits === 24) {
      for (let i = 0; i < frames; i++, p += blockAlign) out[i] = ((bytes[p] | bytes[p + 1] << 8 | bytes[p + 2] << 16) << 8) * FLOAT_32;
    } else for (let i = 0; i < frames; i++, p += blockAlign) out[i] = view.getInt32(p, true) * FLOAT_32;
    return out;
  });
}
