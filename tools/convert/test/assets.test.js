// The conversion's files are where its table says, in the packages of the lock file and
// Debian's font packages: each module compiles, each face is a font, and both are read once.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import '../lib/nodeAssets.js';
import { FACE_FILES, WASM_FILES, faceBytes, setAssetReader, wasmBytes, wasmModule } from '../lib/assets.js';

test('every module of the table compiles', async () => {
  for (const name of Object.keys(WASM_FILES)) assert.ok((await wasmModule(name)) instanceof WebAssembly.Module, name);
});

test('every face of the table is a TrueType or OpenType font', async () => {
  for (const name of Object.keys(FACE_FILES)) {
    const tag = new TextDecoder('latin1').decode((await faceBytes(name)).subarray(0, 4));
    assert.ok(tag === '\0\x01\0\0' || tag === 'OTTO', `${name}: ${JSON.stringify(tag)}`);
  }
});

test('a file is read once, and a name outside the table is refused', async () => {
  const asked = [];
  setAssetReader(({ name }) => { asked.push(name); return new Uint8Array([1, 2, 3]); });
  await Promise.all([wasmBytes('png'), wasmBytes('png'), faceBytes('DejaVuSans.ttf')]);
  assert.deepEqual(asked, ['png', 'DejaVuSans.ttf']);
  await assert.rejects(wasmBytes('gif'), /no wasm file is called gif/);
  setAssetReader(null);
  await assert.rejects(faceBytes('DejaVuSans.ttf'), /setAssetReader/);
});
