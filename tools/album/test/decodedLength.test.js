import { test } from 'node:test';
import assert from 'node:assert/strict';
import { isCutShort, pcmSeconds, shortfall } from '../lib/decodedLength.js';

test('a song is cut short when it decodes more than 0.05 s short of its header\'s length', () => {
  for (const [decoded, header, cut] of [
    [0.9, 3, true],        // a FLAC cut to 30% of its bytes
    [2.96, 3, false],      // a decoder's last frame short
    [2.94, 3, true],
    [3.2, 3, false],       // longer is no cut
    [0.5, 0, false],       // a header that gives no length
    [0.5, Number.NaN, false],
  ]) assert.equal(isCutShort(decoded, header), cut, `${decoded} s of ${header} s`);
});

test('the shortfall is told on the clock, from the bytes of the player\'s samples', () => {
  assert.equal(pcmSeconds(176400 * 3), 3);
  assert.equal(shortfall(pcmSeconds(176400 * 65.25), 125.04), 'it decodes to 1:05.3 of the 2:05.0 its header gives');
  assert.equal(shortfall(3, 3), null);
});
