// What a file holds, told from its first bytes rather than its name: both roads check a file
// against its name by it, and the command line hands a picture to the decoder it names, never
// to one a tool would guess from the content.
import { FORMATS } from './parts.js';
import { findFirstFrame } from './mp3check.js';

// Whether the bytes at `at` are the text's or the numbers'.
const holds = (bytes, at, expected) => (typeof expected === 'string'
  ? [...expected].every((c, i) => bytes[at + i] === c.charCodeAt(0))
  : expected.every((b, i) => bytes[at + i] === b));
// The formats told by their first bytes, as the table of the album's parts has them.
const SIGNED = Object.entries(FORMATS).filter(([, f]) => f.signatures);

// The kind of content: a format of the table of the album's parts ('WAV', 'PNG', 'AVIF', ...),
// 'MP3', 'SVG', 'text', or null when it is none of these.
export function contentKind(bytes) {
  for (const [kind, { signatures, least = 0 }] of SIGNED) {
    if (bytes.length >= least && signatures.some((all) => all.every(([at, expected]) => holds(bytes, at, expected)))) return kind;
  }
  if (holds(bytes, 0, 'ID3') || findFirstFrame(bytes.subarray(0, Math.min(bytes.length, 8192)))?.offset === 0) return 'MP3';
  const head = new TextDecoder('utf-8', { fatal: false }).decode(bytes.subarray(0, 4096));
  if (/<svg[\s>]/.test(head)) return 'SVG';
  if (!/[\u0000-\u0008\u000e-\u001f\ufffd]/.test(head)) return 'text';
  return null;
}
