// The one conversion of a song (lib/song.js), over a table of the formats taken, made at test
// time by sox, ffmpeg and lame: what comes out is the player's format, of a length known before,
// its samples the source's; what is not taken is refused in words that say what to do.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { MPEGDecoder } from 'mpg123-decoder';
import '../lib/nodeAssets.js';
import { SongRefusal, convertSong, mixDown } from '../lib/song.js';
import { withTag, untagged } from '../lib/id3.js';
import { framesAtPlayerRate } from '../lib/resample.js';
import { checkSong, findFirstFrame, isPlayableFormat } from '../../album/lib/mp3check.js';
import { wavData } from '../../album/lib/wav.js';

const work = mkdtempSync(join(tmpdir(), 'convert-song-'));
test.after(() => rmSync(work, { recursive: true, force: true }));
const run = (tool, args) => execFileSync(tool, args, { timeout: 60000, stdio: ['ignore', 'ignore', 'pipe'] });
const path = (name) => join(work, name);
// A second of a tone (and noise, for a sound that is no pure tone), made by sox; sox's -R: the
// same bytes every run.
const sox = (name, options, seconds = 1, effect = ['sine', '440', 'pinknoise', 'vol', '0.5']) =>
  run('sox', ['-R', '-n', ...options.split(' '), path(name), 'synth', String(seconds), ...effect]);
const ffmpeg = (from, name, ...codec) => run('ffmpeg', ['-nostdin', '-v', 'error', '-i', path(from), ...codec, '-y', path(name)]);
const bytesOf = (name) => new Uint8Array(readFileSync(path(name)));

// The player's samples the encoder was given, as 16-bit whole numbers, and the song made.
async function convert(name) {
  let samples = null;
  const song = await convertSong(name, bytesOf(name), { onSamples: (l, r) => { samples = [l, r].map((c) => Int16Array.from(c, (x) => x * 32768)); } });
  return { ...song, samples };
}

// A WAV's 16-bit samples, channel by channel.
function wav16(name) {
  const bytes = bytesOf(name);
  const { at, held, format } = wavData(bytes);
  const view = new DataView(bytes.buffer, at, held);
  return Array.from({ length: format.channels }, (_, c) => Int16Array.from({ length: held / format.blockAlign }, (_, i) => view.getInt16((i * format.channels + c) * 2, true)));
}

const rms = (s, from = 0, to = s.length) => { let sum = 0; for (let i = from; i < to; i++) sum += s[i] * s[i]; return Math.sqrt(sum / (to - from)); };
const dB = (a, b) => 20 * Math.log10(a / b);
function correlation(a, b) {
  const n = Math.min(a.length, b.length);
  let ab = 0, aa = 0, bb = 0;
  for (let i = 0; i < n; i++) { ab += a[i] * b[i]; aa += a[i] * a[i]; bb += b[i] * b[i]; }
  return ab / Math.sqrt(aa * bb);
}

// name, how the fixture is made, what the conversion says it converts from
const FORMATS = [
  ['WAV, 16 bits, 44100 Hz', 'a.wav', () => sox('a.wav', '-r 44100 -c 2 -b 16'), 'wav, 44100 Hz, 2 channels'],
  ['WAV, 24 bits, 48000 Hz', 'b.wav', () => sox('b.wav', '-r 48000 -c 2 -b 24'), 'wav, 48000 Hz, 2 channels'],
  ['WAV, 32-bit floats, 22050 Hz', 'c.wav', () => sox('c.wav', '-r 22050 -c 2 -b 32 -e floating-point'), 'wav, 22050 Hz, 2 channels'],
  ['WAV, 8 bits unsigned, mono', 'c8.wav', () => sox('c8.wav', '-r 44100 -c 1 -b 8 -e unsigned'), 'wav, 44100 Hz, 1 channel'],
  ['AIFF, 16 bits, 44100 Hz', 'd.aiff', () => sox('d.aiff', '-r 44100 -c 2 -b 16'), 'aiff, 44100 Hz, 2 channels'],
  ['AIFF, 24 bits, 96000 Hz', 'd24.aiff', () => sox('d24.aiff', '-r 96000 -c 2 -b 24'), 'aiff, 96000 Hz, 2 channels'],
  ['AIFF-C, little-endian (sowt)', 'e.aifc', () => { sox('e.wav', '-r 44100 -c 2 -b 16'); ffmpeg('e.wav', 'e.aifc', '-c:a', 'pcm_s16le'); }, 'aiff, 44100 Hz, 2 channels'],
  ['AIFF-C, 32-bit floats (fl32)', 'f.aifc', () => { sox('f.wav', '-r 32000 -c 1 -b 16'); ffmpeg('f.wav', 'f.aifc', '-c:a', 'pcm_f32be'); }, 'aiff, 32000 Hz, 1 channel'],
  ['FLAC, 16 bits, 44100 Hz', 'g.flac', () => sox('g.flac', '-r 44100 -c 2 -b 16'), 'flac, 44100 Hz, 2 channels'],
  ['FLAC, 24 bits, 96000 Hz', 'h.flac', () => sox('h.flac', '-r 96000 -c 2 -b 24'), 'flac, 96000 Hz, 2 channels'],
  ['Ogg Vorbis', 'i.ogg', () => { sox('i.wav', '-r 44100 -c 2 -b 16'); ffmpeg('i.wav', 'i.ogg', '-c:a', 'libvorbis'); }, 'vorbis, 44100 Hz, 2 channels'],
  ['Opus in .opus', 'j.opus', () => { sox('j.wav', '-r 48000 -c 2 -b 16'); ffmpeg('j.wav', 'j.opus', '-c:a', 'libopus'); }, 'opus, 48000 Hz, 2 channels'],
  ['Opus in .ogg', 'k.ogg', () => { sox('k.wav', '-r 48000 -c 2 -b 16'); ffmpeg('k.wav', 'k.ogg', '-c:a', 'libopus'); }, 'opus, 48000 Hz, 2 channels'],
  ['MP3 at 48000 Hz', 'l.mp3', () => { sox('l.wav', '-r 48000 -c 2 -b 16'); run('lame', ['--quiet', '-b', '128', path('l.wav'), path('l.mp3')]); }, 'mp3, 48000 Hz, 2 channels'],
  ['WAV, mono, 48000 Hz', 'm.wav', () => sox('m.wav', '-r 48000 -c 1 -b 16'), 'wav, 48000 Hz, 1 channel'],
  ['WAV, six channels', 'n.wav', () => sox('n.wav', '-r 44100 -c 6 -b 16'), 'wav, 44100 Hz, 6 channels'],
];

test('each format taken comes out an MP3 the player plays as it is, of the length its samples give', async (t) => {
  for (const [name, file, make, source] of FORMATS) {
    await t.test(name, async () => {
      make();
      const song = await convert(file);
      assert.equal(song.kept, false);
      assert.equal(song.source, source);
      assert.equal(checkSong(song.mp3), null, 'the song rule finds nothing wrong');
      assert.ok(isPlayableFormat(findFirstFrame(song.mp3)));
      assert.equal(song.samples[0].length, song.samples[1].length);
      // About a second, whatever the rate (Vorbis and Opus end on their own frame).
      assert.ok(Math.abs(song.samples[0].length - 44100) < 1200, `${song.samples[0].length} frames`);
      // mpg123 gives back exactly the samples encoded: the Info frame tells the encoder's delay and padding.
      const decoder = new MPEGDecoder({ enableGapless: true });
      await decoder.ready;
      const back = decoder.decode(song.mp3);
      decoder.free();
      assert.equal(back.samplesDecoded, song.samples[0].length, 'the decoded length is the encoded one');
    });
  }
});

test('a 16-bit song at 44100 Hz comes through sample for sample, in WAV, AIFF and FLAC alike', async () => {
  const source = wav16('a.wav');
  sox('a.flac', '-r 44100 -c 2 -b 16');  // the same sound: sox -R makes the same noise
  for (const file of ['a.wav', 'a.flac']) {
    const { samples } = await convert(file);
    assert.deepEqual(samples, source, file);
  }
  // The AIFF-C of little-endian samples came from e.wav.
  assert.deepEqual((await convert('e.aifc')).samples, wav16('e.wav'));
});

test('a second at 48000 Hz is 44100 frames; at 32000 Hz, 96000 Hz and 22050 Hz as many', async () => {
  for (const rate of [48000, 32000, 96000, 22050, 11025]) {
    sox(`one-${rate}.wav`, `-r ${rate} -c 2 -b 16`);
    const { samples } = await convert(`one-${rate}.wav`);
    assert.equal(framesAtPlayerRate(rate, rate), 44100);
    assert.equal(samples[0].length, 44100, `${rate} Hz`);
  }
  // A length that is no whole number at the player's rate is rounded to the nearest frame.
  assert.equal(framesAtPlayerRate(1001, 48000), 920);
});

test('a 24-bit FLAC at 96 kHz matches its source after resampling', async () => {
  // The same tone drawn at 44100 Hz by sox: what the resampled song should be.
  const tone = ['sine', '1000', 'vol', '0.5'];
  sox('tone.flac', '-r 96000 -c 2 -b 24', 1, tone);
  sox('tone.wav', '-r 44100 -c 2 -b 16', 1, tone);
  const { samples } = await convert('tone.flac');
  const want = wav16('tone.wav');
  for (const c of [0, 1]) assert.ok(correlation(samples[c], want[c]) >= 0.999, `channel ${c}: ${correlation(samples[c], want[c])}`);
});

test('a mono song is the same in both channels, at its own level', async () => {
  const source = wav16('m.wav')[0];
  const { samples: [left, right] } = await convert('m.wav');
  assert.deepEqual(left, right);
  assert.ok(Math.abs(dB(rms(left), rms(source))) <= 0.5, `${dB(rms(left), rms(source))} dB`);
});

test('the first and the last 100 ms of a song are all there', async () => {
  // A steady tone at 48 kHz, and at its end a tone of its own: resampling loses no tail and adds no silence.
  run('sox', ['-R', '-n', '-r', '48000', '-c', '2', '-b', '16', path('ends.wav'), 'synth', '2.9', 'sine', '440', 'vol', '0.5', ':', 'synth', '0.1', 'sine', '3000', 'vol', '0.5']);
  const source = wav16('ends.wav')[0];
  const { samples: [left] } = await convert('ends.wav');
  assert.equal(left.length, framesAtPlayerRate(source.length, 48000));
  const tenth = 4410, sourceTenth = 4800;
  for (const [what, got, want] of [
    ['first', rms(left, 0, tenth), rms(source, 0, sourceTenth)],
    ['last', rms(left, left.length - tenth), rms(source, source.length - sourceTenth)],
  ]) assert.ok(Math.abs(dB(got, want)) <= 0.5, `the ${what} 100 ms: ${dB(got, want)} dB`);
});

test('more channels mix down to two: a side takes its own channels, the centre both at half', () => {
  const one = (v) => Float32Array.of(v);
  // WAVE's order: front left, right, centre, LFE, back left, right.
  const [left, right] = mixDown([one(1), one(0), one(0), one(1), one(0), one(0)], 'wave');
  assert.deepEqual([left[0], right[0]], [Math.fround(1 / 2.5), 0]);
  const [l2, r2] = mixDown([one(0), one(1), one(0), one(0), one(0), one(0)], 'vorbis');  // Vorbis's centre is second
  assert.deepEqual([l2[0], r2[0]], [Math.fround(0.5 / 2.5), Math.fround(0.5 / 2.5)]);
});

test('an MP3 in the player\'s format is kept frame for frame; its tag gives way to the band\'s text tags alone', async () => {
  sox('p.wav', '-r 44100 -c 2 -b 16');
  run('lame', ['--quiet', '--cbr', '-b', '192', path('p.wav'), path('plain.mp3')]);
  const frames = bytesOf('plain.mp3');
  // The band's own ID3v2.3 tag, with a picture in it, before the frames.
  const frame = (id, body) => [...Buffer.from(id), 0, 0, body.length >> 8, body.length & 255, 0, 0, ...body];
  const picture = [0, ...Buffer.from('image/jpeg\0'), 3, 0, 0xff, 0xd8, 0xff, ...new Array(3000).fill(7)];
  const body = [...frame('TIT2', [0, ...Buffer.from('Old')]), ...frame('APIC', picture)];
  const size = [(body.length >> 21) & 127, (body.length >> 14) & 127, (body.length >> 7) & 127, body.length & 127];
  const band = Uint8Array.from([...Buffer.from('ID3'), 3, 0, 0, ...size, ...body, ...frames]);
  const song = await convertSong('q.mp3', band);
  assert.equal(song.kept, true);
  const tagged = withTag({ title: 'New', artist: 'Band', album: 'Album', track: '1/1' }, song.mp3);
  assert.deepEqual(untagged(tagged), frames, 'the frames, byte for byte');
  const text = Buffer.from(tagged.subarray(0, tagged.length - frames.length)).toString('latin1');
  assert.ok(text.includes('TIT2') && text.includes('New') && !text.includes('APIC') && !text.includes('Old'), text);
});

test('what is not taken is refused, saying what it is and how to convert it', async (t) => {
  sox('r.wav', '-r 44100 -c 2 -b 16');
  ffmpeg('r.wav', 'song1.m4a', '-c:a', 'aac');
  ffmpeg('r.wav', 'song1.wma', '-c:a', 'wmav2');
  run('bash', ['-c', `head -c 20000 /dev/urandom >${path('song3.ogg')}; cp ${path('song1.m4a')} ${path('song2.flac')}; printf 'RIFF\\x24\\x00\\x00\\x00WAVEfmt \\x10\\x00\\x00\\x00\\x11\\x00\\x01\\x00\\x44\\xac\\x00\\x00\\x22\\x56\\x00\\x00\\x01\\x00\\x04\\x00data\\x00\\x00\\x00\\x00' >${path('song4.wav')}`]);
  // Damage: a WAV and a FLAC cut to half, a FLAC whose last frame's checksum is wrong, a song too long.
  sox('whole.flac', '-r 44100 -c 2 -b 16', 2);
  run('bash', ['-c', `cd ${work} && head -c 88244 r.wav >cut.wav; head -c $(($(stat -c %s whole.flac) / 2)) whole.flac >cut.flac
    sox -R -n -r 44100 -c 2 -b 16 whole.aiff synth 2 sine 440; head -c 200000 whole.aiff >cut.aiff
    cp whole.flac damaged.flac; printf '\\x00' | dd of=damaged.flac bs=1 seek=$(($(stat -c %s damaged.flac) - 1)) conv=notrunc status=none`]);
  run('sox', ['-n', '-r', '8000', '-c', '1', path('long.flac'), 'trim', '0', '1860']);
  const TAKEN = 'the player takes WAV, AIFF, FLAC, Ogg Vorbis, Opus or MP3';
  const cases = [
    ['an M4A', 'song1.m4a', `is an M4A file (AAC or Apple Lossless sound); ${TAKEN}: convert it to FLAC, for example with ffmpeg (free): ffmpeg -i song1.m4a song1.flac`],
    ['a WMA', 'song1.wma', `is a Windows Media Audio file; ${TAKEN}: convert it to FLAC, for example with ffmpeg (free): ffmpeg -i song1.wma song1.flac`],
    ['an M4A named FLAC', 'song2.flac', `is an M4A file (AAC or Apple Lossless sound); ${TAKEN}: convert it to FLAC, for example with ffmpeg (free): ffmpeg -i song2.flac song2.flac`],
    ['noise named Ogg', 'song3.ogg', 'no tool can decode it'],
    ['a WAV cut short', 'cut.wav', 'is cut short or damaged: it decodes to 0:00.5 of the 0:01.0 its header gives'],
    ['an AIFF cut short', 'cut.aiff', 'is cut short or damaged: it decodes to 0:01.1 of the 0:02.0 its header gives'],
    ['a FLAC cut short', 'cut.flac', /^is cut short or damaged: it decodes to 0:0\d\.\d of the 0:02\.0 its header gives$/],
    ['a FLAC whose last frame is damaged', 'damaged.flac', /^is damaged: the frame at byte \d+ does not match its checksum$/],
    ['a song over 30 minutes', 'long.flac', 'lasts 31 minutes; a song may last at most 30'],
    ['a WAV of compressed samples', 'song4.wav', 'is a WAV of format 17 (4 bits), which the conversion does not read; save it as a 16- or 24-bit WAV, or as FLAC'],
  ];
  for (const [name, file, said] of cases) {
    await t.test(name, async () => {
      const matches = (message) => (typeof said === 'string' ? message === said : said.test(message));
      await assert.rejects(convertSong(file, bytesOf(file)), (e) => (e instanceof SongRefusal && matches(e.message) ? true : assert.fail(e.message)));
    });
  }
});
