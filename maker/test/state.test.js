import { test } from 'node:test';
import assert from 'node:assert/strict';
import { change, setSlot, slots, state, subscribe } from '../src/state.js';

// What the sections were told, each time they were.
const told = [];
subscribe((aspects) => told.push([...aspects].sort()));
const settled = () => new Promise((resolve) => setTimeout(resolve, 0));

test('the changes made together reach the sections once, and the album\'s are counted at once', async () => {
  told.length = 0;
  const before = state.changes;
  change('album', 'fields', 'field:band');
  change('fields');
  setSlot('song1', { status: 'reading' });
  assert.equal(state.changes, before + 1, 'counted before anything is drawn, so a player being made sees it');
  assert.equal(slots.song1.status, 'reading');
  assert.deepEqual(told, [], 'nothing drawn while the changes are being made');
  await settled();
  assert.deepEqual(told, [['album', 'field:band', 'fields', 'slot:song1']]);
  change('slot:song1');
  await settled();
  assert.equal(state.changes, before + 1, 'a slot\'s progress is no change to the album');
  assert.deepEqual(told.at(-1), ['slot:song1']);
});

test('a change made while the sections draw reaches them in a round of its own', async () => {
  told.length = 0;
  let once = true;
  subscribe((aspects) => { if (once && aspects.has('names')) { once = false; change('layout'); } });
  change('names');
  await settled();
  assert.deepEqual(told, [['names'], ['layout']]);
});
