// A song decoded to floats, by the same code on every road: WAV and AIFF by our own readers,
// FLAC, Ogg Vorbis, Opus and MP3 by their reference decoders built to WebAssembly (libFLAC,
// libvorbis, libopus, mpg123), which run alike in Node and in every browser. kind: contentKind's
// (tools/album/lib/content.js), one of the song rows of FORMATS.
import { FLACDecoder } from '@wasm-audio-decoders/flac';
import { OggVorbisDecoder } from '@wasm-audio-decoders/ogg-vorbis';
import { OggOpusDecoder } from 'ogg-opus-decoder';
import { MPEGDecoder } from 'mpg123-decoder';
import { flacDamage } from './flacFrames.js';
import { pcmChannels, pow2 } from './pcm.js';
import { OPUS_RATE, songHeader } from './songHeader.js';

// The WebAssembly decoders say what they find wrong on the console as well: here their answer
// says it, once.
async function quietly(work) {
  const said = console.error, warned = console.warn;
  console.error = console.warn = () => {};
  try { return await work(); } finally { console.error = said; console.warn = warned; }
}

async function wasmDecode(Decoder, options, bytes, call = 'decodeFile') {
  return quietly(async () => {
    const decoder = new Decoder(options);
    await decoder.ready;
    try { return await decoder[call](bytes); } finally { decoder.free(); }
  });
}

// The song's samples: { channels: Float32Array[], rate, complaint, damage }, complaint what the
// decoder reported wrong ('flac: ...'), or null; damage, for a FLAC, where its frames stop
// matching their checksums ({ at }), which libFLAC plays over without a word, or null. A FLAC's samples, which its decoder gives as
// v / (2^(b-1) - 1), are taken back to its whole numbers v and given by the one rule (pcm.js).
export async function decodeSong(kind, bytes, header = songHeader(kind, bytes)) {
  switch (kind) {
    case 'WAV': case 'AIFF': {
      const { layout } = header;
      const channels = pcmChannels(bytes.subarray(layout.at, layout.at + layout.held), layout);
      return { channels, rate: layout.rate, complaint: null };
    }
    case 'FLAC': {
      const r = await wasmDecode(FLACDecoder, undefined, bytes);
      const top = pow2(r.bitDepth - 1), scale = 1 / top;
      for (const c of r.channelData) for (let i = 0; i < c.length; i++) c[i] = Math.round(c[i] * (top - 1)) * scale;
      const damage = await flacDamage(bytes, { pause: () => {} });
      return { channels: r.channelData, rate: r.sampleRate || header.rate, complaint: complaintOf('flac', r.errors), damage };
    }
    case 'Ogg': {
      const r = await wasmDecode(OggVorbisDecoder, undefined, bytes);
      return { channels: r.channelData, rate: r.sampleRate || header.rate, complaint: complaintOf('vorbis', r.errors) };
    }
    case 'Opus': {
      const r = await wasmDecode(OggOpusDecoder, undefined, bytes);
      return { channels: r.channelData, rate: OPUS_RATE, complaint: complaintOf('opus', r.errors) };
    }
    case 'MP3': {
      // Gapless: the encoder's delay and padding, as the LAME tag gives them, are no part of the song.
      const r = await wasmDecode(MPEGDecoder, { enableGapless: true }, bytes, 'decode');
      return { channels: r.channelData, rate: r.sampleRate || header.rate, complaint: complaintOf('mp3', r.errors) };
    }
    default: throw new Error(`no decoder for ${kind}`);
  }
}

function complaintOf(codec, errors) {
  if (!errors?.length) return null;
  const { message, inputBytes } = errors[0];
  return `${codec}: ${String(message).replace(/\s+/g, ' ').trim()}${inputBytes !== undefined ? ` near byte ${inputBytes}` : ''}`;
}
