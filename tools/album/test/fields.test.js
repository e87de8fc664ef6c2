import { test } from 'node:test';
import assert from 'node:assert/strict';
import { ADDRESS_SCHEMES, parseAlbumConf } from '../lib/albumConf.js';
import { FIELDS, VERSION_NAMES } from '../lib/fields.js';
import { TEXT_LIMITS } from '../lib/limits.js';
import { albumFacts } from '../lib/names.js';

// The table is read by the page, the writer and album.conf's rules, which must take each key at
// its length, or a field the page accepts would be refused by `make player`.
test('the table of fields: album.conf takes each key, at its length and not a character more', () => {
  for (const { key, kind } of FIELDS.filter((f) => TEXT_LIMITS[f.kind])) {
    const limit = TEXT_LIMITS[kind], start = kind === 'address' ? `${ADDRESS_SCHEMES[key]}://` : '';
    const text = (length) => `${key}=${start}${'x'.repeat(length - start.length)}`;
    assert.equal(parseAlbumConf(text(limit)).values[key].length, limit, key);
    assert.throws(() => parseAlbumConf(text(limit + 1)), new RegExp(`at most ${limit} fit`), key);
  }
});

test('the table of fields: the version block holds what the names give, each string once', () => {
  const facts = albumFacts({ songFiles: ['song1.wav'], folder: 'band' });
  assert.deepEqual([...VERSION_NAMES].sort(), Object.keys(facts.version).sort());
  assert.equal(new Set(VERSION_NAMES).size, VERSION_NAMES.length);
  // A page field has a name and labels in both languages; the names are not repeated.
  const named = FIELDS.filter((f) => f.label);
  for (const f of named) assert.ok(f.name && f.label.it && f.label.en, f.key);
  assert.equal(new Set(named.map((f) => f.name)).size, named.length);
});
