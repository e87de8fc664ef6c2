// Text as a band writes it: strict UTF-8, one line per value, no control characters.

// A fault in the band's folder: the file (or the value) it is in, and why it cannot be used.
import { AlbumError as RuleError } from './albumError.js';

export { RuleError };

const utf8 = new TextDecoder('utf-8', { fatal: true, ignoreBOM: false });

// The number of the first line of bytes that is not UTF-8 (from 1).
function firstBadLine(bytes) {
  let start = 0;
  for (let line = 1; ; line++) {
    const end = bytes.indexOf(0x0a, start);
    try {
      utf8.decode(bytes.subarray(start, end < 0 ? bytes.length : end));
    } catch {
      return line;
    }
    if (end < 0) return line;
    start = end + 1;
  }
}

// The text of a file's bytes; a byte-order mark is dropped, anything but UTF-8 is refused,
// naming the first line that is not (the error's line), as another encoding's letters are.
export function decodeText(bytes, where) {
  try {
    return utf8.decode(bytes);
  } catch {
    const line = firstBadLine(bytes);
    const error = new RuleError(where, `is not UTF-8 text: line ${line} is not; save the file as UTF-8`);
    error.line = line;
    throw error;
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

// What no text of an album may hold, whichever road it takes (the rules and the writer): C0 and
// C1 controls, DEL, and the Unicode line and paragraph separators: none belongs in a name, a
// title or an address, and each would start a new line somewhere. U+FFFE and U+FFFF are no
// characters at all, and XML (the lyrics pages) forbids them.
const CONTROL = /[\u0000-\u001f\u007f-\u009f\u2028\u2029\ufffe\uffff]/u;

// The first character of value that no text of an album may hold, or null.
export function firstControl(value) {
  const m = CONTROL.exec(value);
  return m ? m[0] : null;
}

// value, checked: a string of valid UTF-16 without control characters.
export function checkLine(value, where) {
  if (typeof value !== 'string') throw new RuleError(where, 'is not text');
  if (!value.isWellFormed()) throw new RuleError(where, 'is not UTF-8 text');
  const c = firstControl(value);
  if (c !== null) {
    const what = c === '\n' ? 'a line break' : c === '\t' ? 'a tab' : c >= '\ufffe' ? 'a noncharacter' : 'a control character';
    throw new RuleError(where, `holds ${what} (${codePoint(c)})`);
  }
  return value;
}

// What XML forbids in a page's text: the C0 controls but tab (and line ends, which end lines
// here), U+FFFE and U+FFFF. A lyrics line holding one would make the page's SVG invalid.
const NOT_XML = /[\u0000-\u0008\u000b\u000c\u000e-\u001f\ufffe\uffff]/u;

// line, checked for the characters XML forbids; where names the file and the line.
export function checkXmlText(line, where) {
  const m = NOT_XML.exec(line);
  if (m) throw new RuleError(where, `holds ${codePoint(m[0])}, a character a page cannot hold`);
  return line;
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
