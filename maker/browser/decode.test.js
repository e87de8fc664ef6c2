// The page's song worker converts a song to the very bytes `make player` makes of it: the same
// conversion (tools/convert/lib/song.js) in the browser's worker as in Node, over a table of the
// formats taken, and the same words for one it refuses.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { serve, launchBeside } from './browser.js';
import '../../tools/convert/lib/nodeAssets.js';
import { convertSong } from '../../tools/convert/lib/song.js';

const { MAKER_DIR } = process.env;

// name, file, how it is made from a second of a tone with noise (w.wav: the same at 48 kHz)
const CASES = [
  ['WAV, 16 bits, 44100 Hz, loud enough to clip', 'a.wav', 'sox -R -n -r 44100 -c 2 -b 16 a.wav synth 1 sine 440 pinknoise vol 2.5'],
  ['WAV, 24 bits, mono, 48000 Hz', 'b.wav', 'sox -R -n -r 48000 -c 1 -b 24 b.wav synth 1 sine 440 pinknoise vol 0.5'],
  ['AIFF, 16 bits, 32000 Hz', 'c.aiff', 'sox -R -n -r 32000 -c 2 -b 16 c.aiff synth 1 sine 440 pinknoise vol 0.5'],
  ['FLAC, 16 bits, 44100 Hz', 'd.flac', 'sox -R -n -r 44100 -c 2 -b 16 d.flac synth 1 sine 440 pinknoise vol 0.9'],
  ['FLAC, 24 bits, 96000 Hz', 'e.flac', 'sox -R -n -r 96000 -c 2 -b 24 e.flac synth 1 sine 440 pinknoise vol 0.9'],
  ['Ogg Vorbis', 'f.ogg', 'ffmpeg -nostdin -v error -i w.wav -c:a libvorbis f.ogg'],
  ['Opus', 'g.opus', 'ffmpeg -nostdin -v error -i w.wav -c:a libopus g.opus'],
  ['Opus named .ogg', 'h.ogg', 'ffmpeg -nostdin -v error -i w.wav -c:a libopus h.ogg'],
  ['MP3 at 48000 Hz', 'i.mp3', 'lame --quiet -b 128 w.wav i.mp3'],
  ['WAV in six channels', 'j.wav', 'sox -R -n -r 44100 -c 6 -b 16 j.wav synth 1 sine 440 pinknoise vol 0.5'],
  ['an M4A: refused', 'k.m4a', 'ffmpeg -nostdin -v error -i w.wav -c:a aac k.m4a'],
];

const sha256 = (bytes) => createHash('sha256').update(bytes).digest('hex');

test('the page\'s song worker makes of each song the bytes the command line makes', { timeout: 300000 }, async (t) => {
  assert.ok(MAKER_DIR, 'MAKER_DIR names the built page');
  const work = mkdtempSync(join(tmpdir(), 'maker-decode-'));
  const server = await serve(MAKER_DIR);
  const browser = await launchBeside(server);
  try {
    execFileSync('bash', ['-c', ['sox -R -n -r 48000 -c 2 -b 16 w.wav synth 1 sine 440 pinknoise vol 0.5', ...CASES.map((c) => c[2])].join(' && ')],
      { cwd: work, timeout: 120000, stdio: ['ignore', 'ignore', 'inherit'] });
    const page = await browser.context.newPage();
    await page.route('**/songs/*', (route) => route.fulfill({ body: readFileSync(join(work, new URL(route.request().url()).pathname.split('/').pop())) }));
    await page.goto(server.url);
    for (const [name, file] of CASES) {
      await t.test(name, async () => {
        let expected;
        try {
          const song = await convertSong(file, new Uint8Array(readFileSync(join(work, file))));
          expected = { sha256: sha256(song.mp3), kept: song.kept };
        } catch (e) {
          expected = { refusal: e.message };
        }
        const got = await page.evaluate(async (file) => {
          const bytes = await (await fetch(`songs/${file}`)).arrayBuffer();
          const worker = new Worker('songWorker.js', { type: 'module' });
          const answer = await new Promise((resolve, reject) => {
            worker.onmessage = ({ data }) => data.progress === undefined && resolve(data);
            worker.onerror = (e) => reject(new Error(e.message));
            worker.postMessage({ bytes, name: file }, [bytes]);
          });
          worker.terminate();
          if (answer.error || answer.refusal) return { refusal: answer.refusal ?? answer.error };
          const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', answer.mp3));
          return { sha256: [...digest].map((b) => b.toString(16).padStart(2, '0')).join(''), kept: answer.kept };
        }, file);
        assert.deepEqual(got, expected);
      });
    }
    await page.close();
  } finally {
    await browser.close();
    await server.stop();
    rmSync(work, { recursive: true, force: true });
  }
});
