// The "Info" frame that the lame command puts before a constant-rate song: the frame count and,
// in its LAME extension, the encoder's delay and padding. Decoders (mpg123, the media reader the
// player uses) take the song's exact length from it; without it they count whole frames, and the
// player's length and a reference decode's differ by a frame. The JavaScript encoder does not
// write one, so the page does, as lame 3.100 lays it out.

export const ENCODER_DELAY = 576;  // lame's own delay, in samples, before the first input sample
const SAMPLES_PER_FRAME = 1152;

const crc16 = (bytes, end) => {  // CRC-16 with polynomial 0x8005, reflected, as lame's tag CRC
  let crc = 0;
  for (let i = 0; i < end; i++) {
    crc ^= bytes[i];
    for (let k = 0; k < 8; k++) crc = crc & 1 ? (crc >>> 1) ^ 0xa001 : crc >>> 1;
  }
  return crc;
};

// mp3: the encoder's frames, all of one size and format (constant rate, MPEG-1 Layer III);
// samples: how many samples per channel went in. Returns the song with the Info frame first.
export function withInfoFrame(mp3, samples, kbps) {
  const header = mp3.subarray(0, 4);
  const frameSize = Math.floor((144 * kbps * 1000) / 44100);
  let count = 0;
  for (let at = 0; at + 4 <= mp3.length; count++) at += frameSize + ((mp3[at + 2] >> 1) & 1);
  const padding = Math.max(0, count * SAMPLES_PER_FRAME - ENCODER_DELAY - samples);
  const tag = new Uint8Array(frameSize);
  tag.set(header);
  tag[2] &= ~0x02;  // no padding byte: the frame is exactly frameSize long
  const view = new DataView(tag.buffer);
  const mono = (header[3] >> 6) === 3;
  let at = 4 + (mono ? 17 : 32);  // after the side information
  tag.set([0x49, 0x6e, 0x66, 0x6f], at);  // "Info": a constant rate
  view.setUint32(at + 4, 0x0f);  // frames, bytes, table of contents, quality
  view.setUint32(at + 8, count);
  view.setUint32(at + 12, mp3.length + frameSize);
  for (let i = 0; i < 100; i++) tag[at + 16 + i] = Math.floor((i * 256) / 100);
  view.setUint32(at + 116, 0);
  at += 120;
  tag.set([...'LAME3.100'].map((c) => c.charCodeAt(0)), at);
  tag[at + 9] = 0x01;  // revision 0, constant rate
  tag[at + 10] = 0xff; // the lowpass: not given
  tag[at + 20] = Math.min(255, kbps);
  tag[at + 21] = ENCODER_DELAY >> 4;
  tag[at + 22] = ((ENCODER_DELAY & 0x0f) << 4) | (padding >> 8);
  tag[at + 23] = padding & 0xff;
  view.setUint32(at + 28, mp3.length + frameSize);
  view.setUint16(at + 32, crc16(mp3, mp3.length));
  view.setUint16(at + 34, crc16(tag, at + 34));
  const out = new Uint8Array(frameSize + mp3.length);
  out.set(tag);
  out.set(mp3, frameSize);
  return out;
}
