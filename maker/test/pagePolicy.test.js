// The page's policy as docs/bands.md gives it to a static host, so the header a band's host is told
// to send is the one make maker-serve sends.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { PAGE_POLICY } from '../pagePolicy.js';

test('docs/bands.md gives static hosts the header the server sends', () => {
  const bands = readFileSync(new URL('../../docs/bands.md', import.meta.url), 'utf8');
  const given = [...bands.matchAll(/^Content-Security-Policy: (.*)$/gm)].map((m) => m[1]);
  assert.deepEqual(given, [PAGE_POLICY]);
});
