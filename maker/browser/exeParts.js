// Where two players differ, in the album's terms: each resource (a song, a bitmap, the strings,
// the version block, an icon) by its type and id, with the digest of its bytes; and the bytes
// outside the resources. Read with the writer's own resource library, resolved from the writer's
// folder, so that what is compared is what the writer wrote.
import { createHash } from 'node:crypto';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';

const ResEdit = createRequire(new URL('../../tools/album/lib/writer.js', import.meta.url))('resedit');

const TYPES = { 2: 'bitmap', 3: 'icon', 6: 'strings', 10: 'data', 14: 'icon group', 16: 'version' };
// What each resource holds, by the player's own identifiers (resources/resource.h): a song's,
// the skin's, a band or lyrics page's (the English pages are the Italian ones' plus the offset).
const header = readFileSync(new URL('../../resources/resource.h', import.meta.url), 'utf8');
const id = (name) => Number(new RegExp(`^#define ${name} (\\d+)\\b`, 'm').exec(header)[1]);
const [SONG1, MOST_SONGS_ID, SKIN, BAND, LYRICS_BASE, ENGLISH] = ['IDR_SONG1', 'IDR_MOST_SONGS', 'IDB_SKIN', 'IDB_BAND',
  'IDB_LYRICS_BASE', 'ENGLISH_BITMAP_OFFSET'].map(id);
function nameOf(type, n) {
  if (type === 'data' && n >= SONG1 && n < MOST_SONGS_ID) return `song ${n - SONG1 + 1}`;
  if (type !== 'bitmap') return null;
  const english = n >= BAND + ENGLISH, base = english ? n - ENGLISH : n;
  if (base === SKIN) return 'skin';
  const language = english ? 'English' : 'Italian';
  if (base === BAND) return `band page, ${language}`;
  return base > LYRICS_BASE ? `lyrics ${base - LYRICS_BASE}, ${language}` : null;
}

const OUTSIDE = 'outside the resources';
const digest = (bytes) => createHash('sha256').update(new Uint8Array(bytes)).digest('hex').slice(0, 16);
// The PE format's data directory entry of the resources.
const RESOURCE_DIRECTORY = 2;

// { 'TYPE ID (what it holds)': digest } of the player's resources, and 'outside the resources' for the rest.
export function exeParts(exe) {
  const executable = ResEdit.NtExecutable.from(exe);
  const parts = {};
  for (const entry of ResEdit.NtExecutableResource.from(executable).entries) {
    const type = TYPES[entry.type] ?? `type ${entry.type}`;
    const name = nameOf(type, entry.id);
    parts[`${type} ${entry.id}${name ? ` (${name})` : ''}${entry.lang === 0 || entry.lang === 1033 ? '' : ` (language ${entry.lang})`}`] = digest(entry.bin);
  }
  const resources = executable.getSectionByEntry(RESOURCE_DIRECTORY);
  const outside = Buffer.from(exe);
  if (resources) outside.fill(0, resources.info.pointerToRawData, resources.info.pointerToRawData + resources.info.sizeOfRawData);
  parts[OUTSIDE] = digest(outside);
  return parts;
}

// The parts in which player A and player B differ, by name ('data 1003', 'bitmap 1021', ...),
// with where one has a part the other has not. The bytes outside the resources are named only
// when every resource is the same: a resource of another size moves the headers' sizes and
// checksum with it.
export function differingParts(a, b) {
  const pa = exeParts(a), pb = exeParts(b);
  const differ = [...new Set([...Object.keys(pa), ...Object.keys(pb)])].sort()
    .filter((name) => pa[name] !== pb[name])
    .map((name) => (pa[name] && pb[name] ? name : `${name} (${pa[name] ? 'only in the first' : 'only in the second'})`));
  return differ.length > 1 ? differ.filter((name) => name !== OUTSIDE) : differ;
}
