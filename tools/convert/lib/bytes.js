// Small byte-array helpers the page's readers and writers share.

// Whether the bytes at `at` spell the ASCII text.
export const ascii = (bytes, at, text) => [...text].every((c, i) => bytes[at + i] === c.charCodeAt(0));

// The parts, one after another, in one array.
export function concatBytes(parts) {
  const joined = new Uint8Array(parts.reduce((n, p) => n + p.length, 0));
  let at = 0;
  for (const p of parts) { joined.set(p, at); at += p.length; }
  return joined;
}
