// The conversion's files on the page: its build copies each module and face beside the page's
// scripts (wasm/NAME.wasm, fonts/NAME), from the very files the command line reads. A worker that
// converts imports this module first.
import { setAssetReader } from '../../../tools/convert/lib/assets.js';

setAssetReader(async ({ kind, name }) => {
  const url = new URL(kind === 'wasm' ? `./wasm/${name}.wasm` : `./fonts/${name}`, import.meta.url);
  const answer = await fetch(url);
  if (!answer.ok) throw new Error(`${url.pathname}: ${answer.status} ${answer.statusText}`);
  return new Uint8Array(await answer.arrayBuffer());
});
