// The conversion's files on the command line: the modules from this folder's packages, the faces
// from Debian's font packages. Importing this module is enough.
import { readFile } from 'node:fs/promises';
import { setAssetReader } from './assets.js';

// Read from the package's folder itself: some packages' export maps name no .wasm file.
const packages = new URL('../node_modules/', import.meta.url);

setAssetReader(({ kind, path }) => readFile(kind === 'wasm' ? new URL(path, packages) : path));
