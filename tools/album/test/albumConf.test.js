import { test } from 'node:test';
import assert from 'node:assert/strict';
import { RuleError } from '../lib/text.js';
import { parseAlbumConf } from '../lib/albumConf.js';

const refused = (fn, pattern) => assert.throws(fn, (e) => e instanceof RuleError && pattern.test(e.message), `expected ${pattern}`);

test('album.conf: keys, captions, notes, blanks and CR LF', () => {
  const conf = parseAlbumConf('# notes\r\nband = \u00d8rkenb\u00e5t "Echo"\r\n\r\nyear=2025\nband_button.it=Il cantante\nno_song_message.en=Pick one\ngenre=Rock\n');
  assert.deepEqual(conf.values, { band: '\u00d8rkenb\u00e5t "Echo"', year: '2025', genre: 'Rock' });
  assert.deepEqual(conf.captions, { it: { bandButtonCaption: 'Il cantante' }, en: { noSongMessage: 'Pick one' } });
  assert.deepEqual(conf.warnings, []);
});

test('album.conf: what is refused and what is only warned about', () => {
  const cases = [
    ['year=twenty', /album\.conf: year 'twenty' is not a year/],
    ['social_page=https://x.org/"a"', /social_page: 'https:\/\/x\.org\/"a"' is not a web address/],
    // The writer takes each address only in its own scheme: refused here, before any conversion,
    // saying which scheme the key needs.
    ['player_page=ftp://x.org', /player_page: 'ftp:\/\/x\.org' starts with ftp:; this address must start with http:\/\//],
    ['social_page=http://x.org', /social_page: 'http:\/\/x\.org' starts with http:; this address must start with https:\/\//],
    ['player_page=https://x.org', /player_page: 'https:\/\/x\.org' starts with https:; this address must start with http:\/\//],
    ['social_page=x.org/band', /social_page: 'x\.org\/band' is not a web address \(https:\/\//],
    ['band=a\ufffeb', /album\.conf, line 1: holds a noncharacter \(U\+FFFE\)/],
    ['social_page=https://x.org/a b', /is not a web address/],
    ['band Velmora', /album\.conf, line 1: 'band Velmora' is not key=value/],
    ['band=a\u0001b', /album\.conf, line 1: holds a control character \(U\+0001\)/],
  ];
  for (const [text, pattern] of cases) refused(() => parseAlbumConf(text), pattern);
  const conf = parseAlbumConf('colour=red\nband=A\nband=B\nbass_button.it=x\n');
  assert.equal(conf.values.band, 'A');
  assert.equal(conf.warnings.length, 3);
  assert.match(conf.warnings.join('\n'), /unknown key 'colour'[^]*band= is given again \(first on line 2\)[^]*unknown key 'bass_button\.it'/);
  // Only the captions and languages the player knows: an object's own machinery is none.
  const odd = parseAlbumConf('__proto__.it=x\nconstructor.en=y\ntoString.it=z\nband_button.__proto__=w\n');
  assert.deepEqual(odd.captions, { it: {}, en: {} });
  assert.equal(Object.getPrototypeOf(odd.captions.it), Object.prototype);
  assert.equal(odd.warnings.length, 4);
});
