// What a WAV's header says of its sound, for both roads: a file whose data chunk promises more
// than the file holds was cut short (a copy stopped half-way), and would play as part of a song.

const ascii = (bytes, at, text) => [...text].every((c, i) => bytes[at + i] === c.charCodeAt(0));

// { size, held, byteRate, at, format }: the bytes the data chunk promises, those of them the file
// holds, the bytes a second of sound takes, where the sound starts, and how its samples are laid
// out ({ code: 1 whole numbers or 3 floats, channels, rate, bits, blockAlign }, the code of an
// extensible format its sub-format's); null when there is no data chunk after a format. HEAD is
// the file's first bytes (the whole file, or enough to reach its data chunk), FILE_SIZE its size.
export function wavData(head, fileSize = head.length) {
  const view = new DataView(head.buffer, head.byteOffset, head.byteLength);
  let byteRate = 0, format = null;
  for (let at = 12; at + 8 <= head.length;) {
    const size = view.getUint32(at + 4, true);
    if (ascii(head, at, 'fmt ') && at + 20 <= head.length) {
      byteRate = view.getUint32(at + 16, true);
      const tag = view.getUint16(at + 8, true);
      const code = tag === 0xfffe && size >= 40 && at + 34 <= head.length ? view.getUint16(at + 32, true) : tag;
      format = at + 24 <= head.length ? { code, channels: view.getUint16(at + 10, true), rate: view.getUint32(at + 12, true),
        bits: view.getUint16(at + 22, true), blockAlign: view.getUint16(at + 20, true) } : null;
    }
    if (ascii(head, at, 'data')) {
      return byteRate ? { size, held: Math.max(0, Math.min(size, fileSize - at - 8)), byteRate, at: at + 8, format } : null;
    }
    at += 8 + size + (size & 1);
  }
  return null;
}

// Whether wavData's data chunk is a streamed WAV's: its size, 0 or 0xFFFFFFFF, was written before
// the length was known, and promises nothing.
export const isStreamed = (data) => data.size === 0 || data.size === 0xffffffff;

// A WAV cut short: { seconds, header }, the seconds it holds and those its header gives; else
// null.
export function wavCut(head, fileSize = head.length) {
  const data = wavData(head, fileSize);
  if (!data || isStreamed(data) || data.held >= data.size) return null;
  return { seconds: data.held / data.byteRate, header: data.size / data.byteRate };
}

// The most chunks a WAV has after its sound (LIST, id3, cue, bext, …); past them a walk stops.
const MOST_TAIL_CHUNKS = 64;

// How many bytes of a WAV follow its last chunk: after the sound, each chunk is an id of four
// printable characters and a size that ends inside the file, up to the file's end. Bytes no chunk
// tells (a file written over a longer one, a tail of zeros) are no part of the WAV, and hold up a
// tool that walks them as chunks for minutes. 0 for a WAV whose chunks reach its end, or one
// cut short or streamed (its sound runs to the end). DATA: wavData's; READ_AT(offset, length):
// the file's bytes there; FILE_SIZE: its size.
export function wavTail(data, readAt, fileSize) {
  if (!data || isStreamed(data) || data.held < data.size) return 0;
  let at = data.at + data.size + (data.size & 1);
  for (let chunks = 0; at + 8 <= fileSize; chunks++) {
    const head = readAt(at, 8);
    const id = [...head.subarray(0, 4)].every((b) => b >= 0x20 && b <= 0x7e);
    const size = new DataView(head.buffer, head.byteOffset, 8).getUint32(4, true);
    if (!id || chunks === MOST_TAIL_CHUNKS || at + 8 + size > fileSize) return fileSize - at;
    at += 8 + size + (size & 1);
  }
  return 0;
}
