// A fault in an album, named by the part (a file, a value) it is in and why it cannot be used;
// the one error every album tool refuses with.
export class AlbumError extends Error {
  constructor(part, reason) {
    super(`${part}: ${reason}`);
    this.name = 'AlbumError';
    this.part = part;
    this.reason = reason;
  }
}
