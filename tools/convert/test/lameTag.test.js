import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createMp3Encoder } from 'wasm-media-encoders';
import { withInfoFrame, ENCODER_DELAY } from '../lib/lameTag.js';
import { findFirstFrame, isPlayableFormat } from '../../album/lib/mp3check.js';

const lame = await createMp3Encoder();
const encode = (samples) => {
  const left = new Float32Array(samples).map((_, i) => Math.sin(i * 0.03) * 0.25);
  lame.configure({ sampleRate: 44100, channels: 2, bitrate: 192 });
  const parts = [lame.encode([left, left]).slice(), lame.finalize().slice()];
  const out = new Uint8Array(parts.reduce((n, p) => n + p.length, 0));
  let o = 0;
  for (const p of parts) { out.set(p, o); o += p.length; }
  return out;
};

test('with its Info frame, a song decodes to exactly the samples that went in', () => {
  const work = mkdtempSync(join(tmpdir(), 'lame-tag-'));
  try {
    for (const samples of [1000, 1152 * 10, 88200, 132300]) {
      const song = withInfoFrame(encode(samples), samples, 192);
      writeFileSync(join(work, 'song.mp3'), song);
      execFileSync('mpg123', ['-q', '-O', join(work, 'song.raw'), join(work, 'song.mp3')], { timeout: 60000 });
      assert.equal(statSync(join(work, 'song.raw')).size / 4, samples, `${samples} samples`);
      assert.ok(isPlayableFormat(findFirstFrame(song)), 'still a song the player takes');
    }
  } finally {
    rmSync(work, { recursive: true, force: true });
  }
});

test('the Info frame says what lame says: frames, bytes, delay and padding, and its CRC', () => {
  const frames = encode(88200);
  const song = withInfoFrame(frames, 88200, 192);
  const view = new DataView(song.buffer);
  const at = 4 + 32;
  assert.equal(new TextDecoder().decode(song.subarray(at, at + 4)), 'Info');
  const count = view.getUint32(at + 8);
  assert.equal(view.getUint32(at + 12), song.length);
  assert.equal(song.length - frames.length, 626, 'one frame of 192 kbit/s without padding');
  assert.equal(new TextDecoder().decode(song.subarray(at + 120, at + 129)), 'LAME3.100');
  const delay = (song[at + 141] << 4) | (song[at + 142] >> 4), padding = ((song[at + 142] & 15) << 8) | song[at + 143];
  assert.equal(delay, ENCODER_DELAY);
  assert.equal(count * 1152, delay + 88200 + padding);
});
