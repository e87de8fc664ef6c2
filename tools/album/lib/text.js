// Text as a band writes it: strict UTF-8, one line per value, no control characters.

// A fault in the band's folder: the file (or the value) it is in, and why it cannot be used.
import { AlbumError as RuleError } from './albumError.js';

export { RuleError };

const utf8 = new TextDecoder('utf-8', { fatal: true, ignoreBOM: false });

// The text of a file's bytes; a byte-order mark is dropped, anything but UTF-8 is refused.
export function decodeText(bytes, where) {
  try {
    return utf8.decode(bytes);
  } catch {
    throw new RuleError(where, 'is not UTF-8 text');
  }
}

// The file's lines, without their line ends (LF or CR LF).
export function textLines(text) {
  const lines = text.split('\n').map((line) => line.replace(/\r$/, ''));
  if (lines.length > 1 && lines[lines.length - 1] === '') lines.pop();
  return lines;
}

export function codePoint(ch) {
  return 'U+' + ch.codePointAt(0).toString(16).toUpperCase().padStart(4, '0');
}

// C0 and C1 controls, DEL, and the Unicode line and paragraph separators: none belongs in a
// name, a title or an address, and each would start a new line somewhere.
const CONTROL = /[\u0000-\u001f\u007f-\u009f\u2028\u2029]/u;

// value, checked: a string of valid UTF-16 without control characters.
export function checkLine(value, where) {
  if (typeof value !== 'string') throw new RuleError(where, 'is not text');
  if (!value.isWellFormed()) throw new RuleError(where, 'is not UTF-8 text');
  const m = CONTROL.exec(value);
  if (m) {
    const what = m[0] === '\n' ? 'a line break' : m[0] === '\t' ? 'a tab' : 'a control character';
    throw new RuleError(where, `holds ${what} (${codePoint(m[0])})`);
  }
  return value;
}

// The characters of text that none of the given code point ranges ([first, last] pairs, as a
// font's character map) covers; each once, in order.
export function uncovered(text, ranges) {
  const missing = [];
  for (const ch of text) {
    const c = ch.codePointAt(0);
    if (c === 0x20) continue;
    if (!ranges.some(([lo, hi]) => c >= lo && c <= hi) && !missing.includes(ch)) missing.push(ch);
  }
  return missing;
}

// A font's character map as fontconfig prints it ("20-7e a0-2e9 2f3 ..."): [first, last] pairs.
export function parseCharset(text) {
  return text.trim().split(/\s+/).filter(Boolean).map((part) => {
    const [lo, hi = lo] = part.split('-');
    return [parseInt(lo, 16), parseInt(hi, 16)];
  });
}
