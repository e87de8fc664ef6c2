// The songs the page decodes in a worker (decodeWorker.js) come out as the very samples the
// browser's own decoder (decodeAudioData) gives them, bit for bit, so that the encoder is given
// what it was given before; what the worker leaves to the browser comes back whole.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { serve, launchBeside } from './browser.js';

const { MAKER_DIR } = process.env;

// name, file, sox's options for it, what the worker does with it, and how the file is changed
// after. A second of a tone with noise; the loud ones clip, so that the lowest and highest values
// are there too.
const damageLastFrame = (b) => { b[b.length - 10] ^= 0x10; };
// STREAMINFO's sample count 0: a length not known when the file was written.
const lengthUnknown = (b) => { b[21] &= 0xf0; b.fill(0, 22, 26); };
const CASES = [
  ['FLAC, 16 bits, stereo, clipping', 'a.flac', '-r 44100 -c 2 -b 16', 2.5, 'decodes'],
  ['FLAC, 24 bits, stereo', 'b.flac', '-r 44100 -c 2 -b 24', 0.9, 'decodes'],
  ['FLAC, 16 bits, mono', 'c.flac', '-r 44100 -c 1 -b 16', 0.9, 'decodes'],
  ['FLAC whose header leaves its length out', 'm.flac', '-r 44100 -c 2 -b 16', 0.9, 'decodes', lengthUnknown],
  ['WAV, 16 bits, stereo, clipping', 'd.wav', '-r 44100 -c 2 -b 16', 2.5, 'decodes'],
  ['WAV, 24 bits, stereo (an extensible format)', 'e.wav', '-r 44100 -c 2 -b 24', 0.9, 'decodes'],
  ['WAV, 8 bits unsigned, mono', 'f.wav', '-r 44100 -c 1 -b 8 -e unsigned', 0.9, 'decodes'],
  ['WAV, 32-bit whole numbers, stereo', 'g.wav', '-r 44100 -c 2 -b 32 -e signed', 0.9, 'decodes'],
  ['WAV, 32-bit floats, stereo', 'h.wav', '-r 44100 -c 2 -b 32 -e floating-point', 0.9, 'decodes'],
  ['WAV at 48000 Hz: resampled by the browser', 'i.wav', '-r 48000 -c 2 -b 16', 0.9, 'declines'],
  ['FLAC at 48000 Hz: resampled by the browser', 'j.flac', '-r 48000 -c 2 -b 16', 0.9, 'declines'],
  ['WAV in three channels: mixed down by the browser', 'k.wav', '-r 44100 -c 3 -b 16', 0.9, 'declines'],
  ['FLAC whose last frame is damaged: decoded by the browser, for its length', 'l.flac', '-r 44100 -c 2 -b 16', 0.9, 'damaged', damageLastFrame],
];

test('the worker decodes a FLAC or a WAV at 44100 Hz to the browser\'s own samples, and hands back the rest', { timeout: 300000 }, async (t) => {
  assert.ok(MAKER_DIR, 'MAKER_DIR names the built page');
  const work = mkdtempSync(join(tmpdir(), 'maker-decode-'));
  const server = await serve(MAKER_DIR);
  const browser = await launchBeside(server);
  try {
    for (const [, file, options, volume, , change] of CASES) {
      const path = join(work, file);
      execFileSync('sox', ['-n', ...options.split(' '), path, 'synth', '1', 'sine', '440', 'pinknoise', 'vol', String(volume)],
        { timeout: 60000, stdio: ['ignore', 'ignore', 'ignore'] });
      if (change) { const bytes = readFileSync(path); change(bytes); writeFileSync(path, bytes); }
    }

    const page = await browser.context.newPage();
    await page.route('**/songs/*', (route) => route.fulfill({ body: readFileSync(join(work, new URL(route.request().url()).pathname.split('/').pop())) }));
    await page.goto(server.url);
    for (const [name, file, , , expected] of CASES) {
      await t.test(name, async () => {
        const got = await page.evaluate(async ({ file, kind }) => {
          const bytes = new Uint8Array(await (await fetch(`songs/${file}`)).arrayBuffer());
          const reference = await new OfflineAudioContext(2, 1, 44100).decodeAudioData(bytes.slice().buffer);
          const worker = new Worker('decodeWorker.js', { type: 'module' });
          const sent = bytes.slice();
          const answer = await new Promise((resolve, reject) => {
            worker.onmessage = ({ data }) => resolve(data);
            worker.onerror = (e) => reject(new Error(e.message));
            worker.postMessage({ bytes: sent.buffer, kind }, [sent.buffer]);
          });
          worker.terminate();
          if (!answer.left) {
            const back = new Uint8Array(answer.bytes);
            return { decoded: false, damage: answer.damage, whole: back.length === bytes.length && back.every((b, i) => b === bytes[i]) };
          }
          const channels = [answer.left, answer.right].filter(Boolean);
          const differ = channels.map((c, n) => {
            const want = reference.getChannelData(n);
            if (c.length !== want.length) return `channel ${n}: ${c.length} samples of ${want.length}`;
            const at = c.findIndex((v, i) => !Object.is(v, want[i]));
            return at < 0 ? null : `channel ${n}, sample ${at}: ${c[at]} for ${want[at]}`;
          }).filter(Boolean);
          return { decoded: true, channels: channels.length, wanted: reference.numberOfChannels, frames: answer.frames, length: reference.length, differ };
        }, { file, kind: file.endsWith('.flac') ? 'FLAC' : 'WAV' });
        if (expected === 'decodes') {
          assert.equal(got.decoded, true, 'decoded in the worker');
          assert.deepEqual([got.channels, got.frames], [got.wanted, got.length], 'channels and length');
          assert.equal(got.frames, 44100);
          assert.deepEqual(got.differ, []);
        } else {
          assert.equal(got.decoded, false, 'left to the browser');
          assert.equal(got.whole, true, 'its bytes come back whole');
          if (expected === 'damaged') assert.ok(got.damage?.at > 0, `the damage found: ${JSON.stringify(got.damage)}`);
          else assert.equal(got.damage, null);
        }
      });
    }
    await page.close();
  } finally {
    await browser.close();
    await server.stop();
    rmSync(work, { recursive: true, force: true });
  }
});
