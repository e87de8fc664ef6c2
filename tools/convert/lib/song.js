// One song, a band's file of any format taken, made the player's: an MP3 of 44100 Hz stereo at
// 192 kbit/s, or the band's own MP3 where it already is one the player plays. The same function
// on the command line (tools/convert/prepare-album.js) and in the page's song worker, so that a
// folder gives the same bytes on every road. Its tags are given after (id3.js withTag), where
// the album's names are known.
import { contentKind } from '../../album/lib/content.js';
import { checkSong, findFirstFrame, MAX_SONG_SECONDS } from '../../album/lib/mp3check.js';
import { shortfall } from '../../album/lib/decodedLength.js';
import { FORMATS, SONGS_REFUSED, extension, formatOf, namedHolds, songNotTaken } from '../../album/lib/parts.js';
import { decodeSong } from './songDecode.js';
import { SongRefusal, songHeader } from './songHeader.js';
import { toPlayerRate } from './resample.js';
import { quantize16 } from './pcm.js';
import { encodeMp3 } from './mp3Encode.js';

export { SongRefusal };

const holds = (bytes, at, expected) => (typeof expected === 'string'
  ? [...expected].every((c, i) => bytes[at + i] === c.charCodeAt(0))
  : expected.every((b, i) => bytes[at + i] === b));
const refusedKind = (bytes) => Object.keys(SONGS_REFUSED)
  .find((kind) => SONGS_REFUSED[kind].signatures.some((all) => all.every(([at, expected]) => holds(bytes, at, expected))));

// "an MP3", "an AIFF", "a FLAC": the article as the format's name is said.
const withArticle = (words) => `${/^([AEIOU]|MP3)/.test(words) ? 'an' : 'a'} ${words}`;

// Which decoder the file goes to (a song row of FORMATS), by its content, once it is checked
// against its name; else a SongRefusal in the words both roads give.
export function songKind(fileName, bytes) {
  const named = formatOf(extension(fileName));
  const refused = refusedKind(bytes);
  if (FORMATS[named]?.takes !== 'song' || refused) throw new SongRefusal(songNotTaken(fileName, refused));
  let kind = contentKind(bytes);
  // An MP3 may start with bytes of anything before its first frame.
  if (!kind && named === 'MP3' && findFirstFrame(bytes)) kind = 'MP3';
  if (!kind && holds(bytes, 0, 'OggS')) throw new SongRefusal('no tool can decode it: an Ogg stream of neither Vorbis nor Opus sound');
  if (!kind) throw new SongRefusal('no tool can decode it');
  if (!namedHolds(named, kind)) throw new SongRefusal(`is not ${withArticle(named)} file: it holds ${kind}`);
  return kind;
}

const minutes = (seconds) => Math.floor(seconds / 60);

// Which way each channel goes when more than two are mixed down: to the left (L), the right
// (R), both at half their level (C), or neither (the low-frequency channel, X). WAV, FLAC and
// AIFF give channels in WAVE's order (front left, right, centre, LFE, back, side); Vorbis and
// Opus in Vorbis's (front left, centre, right, back or side, LFE last).
const SIDES = {
  wave: { 3: 'LRC', 4: 'LRLR', 5: 'LRCLR', 6: 'LRCXLR', 7: 'LRCXCLR', 8: 'LRCXLRLR' },
  vorbis: { 3: 'LCR', 4: 'LRLR', 5: 'LCRLR', 6: 'LCRLRX', 7: 'LCRLRCX', 8: 'LCRLRLRX' },
};

// More than two channels down to two: each side the mean of its channels, a centre one counted
// half on either side, so that nothing comes out louder than its loudest channel.
export function mixDown(channels, order) {
  const sides = SIDES[order][channels.length] ?? channels.map((_, i) => (i % 2 ? 'R' : 'L')).join('');
  const frames = channels[0].length;
  const mix = (side) => {
    const take = [];
    for (let c = 0; c < channels.length; c++) {
      if (sides[c] === side) take.push([channels[c], 1]);
      else if (sides[c] === 'C') take.push([channels[c], 0.5]);
    }
    const weight = take.reduce((sum, [, w]) => sum + w, 0);
    const out = new Float32Array(frames);
    for (const [from, w] of take) for (let i = 0; i < frames; i++) out[i] += from[i] * w;
    for (let i = 0; i < frames; i++) out[i] /= weight;
    return out;
  };
  return [mix('L'), mix('R')];
}

// fileName: the band's file's name, for the refusals' words; bytes: its content.
// Resolves to { mp3, kept, source }: kept, the band's own bytes (an MP3 the player plays as it
// is); source, what was converted ('flac, 48000 Hz, 2 channels'). Rejects with a SongRefusal
// whose message follows the file's name. onProgress(fraction), from 0 to 1; onSource(source),
// once the song is known good enough to decode (source null: kept as it is); onSamples(left,
// right), the player's samples before they are encoded.
export async function convertSong(fileName, bytes, { onProgress = () => {}, onSource = () => {}, onSamples = () => {} } = {}) {
  const kind = songKind(fileName, bytes);
  const header = songHeader(kind, bytes);
  if (header.seconds !== null && header.seconds > MAX_SONG_SECONDS) {
    throw new SongRefusal(`lasts ${minutes(header.seconds)} minutes; a song may last at most ${MAX_SONG_SECONDS / 60}`);
  }
  if (kind === 'MP3') {
    const check = checkSong(bytes);
    if (!check) {
      onSource(null);
      return { mp3: bytes, kept: true, source: null, seconds: header.seconds };
    }
    if (!check.converts) throw new SongRefusal(check.fault);
  }
  const source = `${header.codec}, ${header.rate} Hz, ${header.channels} channel${header.channels === 1 ? '' : 's'}`;
  onSource(source);
  const decoded = await decodeSong(kind, bytes, header);
  let { channels } = decoded;
  const frames = channels[0]?.length ?? 0;
  const seconds = decoded.rate ? frames / decoded.rate : 0;
  const short = header.exact ? shortfall(seconds, header.seconds) : null;
  if (decoded.complaint) throw new SongRefusal(`is damaged: the decoder reports '${decoded.complaint}'${short ? `; ${short}` : ''}`);
  if (short) throw new SongRefusal(`is cut short or damaged: ${short}`);
  if (decoded.damage) throw new SongRefusal(`is damaged: the frame at byte ${decoded.damage.at} does not match its checksum`);
  if (!frames) throw new SongRefusal('no tool can decode it: no sound came out');
  if (seconds > MAX_SONG_SECONDS) throw new SongRefusal(`lasts over ${MAX_SONG_SECONDS / 60} minutes`);
  onProgress(0.15);
  if (channels.length > 2) channels = mixDown(channels, kind === 'Ogg' || kind === 'Opus' ? 'vorbis' : 'wave');
  // A mono song is resampled once and given to both channels at its own level.
  const [left, right = left] = await toPlayerRate(channels, decoded.rate,
    { onProgress: (p) => onProgress(0.15 + p * 0.35) });
  quantize16(left);
  if (right !== left) quantize16(right);
  decoded.channels = channels = null;
  onSamples(left, right);
  const mp3 = await encodeMp3(left, right, { onProgress: (p) => onProgress(0.5 + p * 0.5) });
  return { mp3, kept: false, source, seconds: left.length / 44100 };
}
