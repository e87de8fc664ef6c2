// Names as each kind of file that carries them needs them written: nothing a band writes may
// become code, markup or a field of its own.
import { checkLine } from './text.js';

// One single-quoted shell word.
export function shellWord(value) {
  return `'${checkLine(value, 'a shell word').replaceAll("'", "'\\''")}'`;
}

// KEY=value lines a shell script may source, every value one quoted word.
export function shellAssignments(pairs) {
  return Object.entries(pairs).map(([key, value]) => `${key}=${shellWord(value)}\n`).join('');
}

// A desktop entry's string value: backslashes doubled, a leading blank kept.
export function desktopString(value) {
  const v = checkLine(value, 'a desktop entry value').replaceAll('\\', '\\\\');
  return v.startsWith(' ') ? `\\s${v.slice(1)}` : v;
}

// Text in a manual page: no escape, quote, hyphen or leading dot taken as roff's own.
export function roffText(value) {
  return checkLine(value, 'manual page text').replaceAll('\\', '\\e').replaceAll('"', '\\(dq')
    .replaceAll("'", '\\(aq').replaceAll('-', '\\-').replaceAll('.', '\\&.');
}

// Character data or an attribute value in XML (SVG).
export function xmlText(value) {
  return value.replaceAll('&', '&amp;').replaceAll('<', '&lt;').replaceAll('>', '&gt;').replaceAll('"', '&quot;');
}

// The name in an e-mail address ("Name <address>"), quoted where a comma, bracket or quote in it
// would split or end the address.
export function mailName(value) {
  const v = checkLine(value, 'a name').trim();
  return /[()<>[\]:;@\\,."]/.test(v) ? `"${v.replace(/([\\"])/g, '\\$1')}"` : v;
}
