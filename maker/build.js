// node build.js OUT_DIR TEMPLATE_EXE: the page, its scripts and the template player in OUT_DIR.
// The page imports the album tools' own modules (tools/album/lib); esbuild bundles them.
import { build } from 'esbuild';
import { copyFileSync, mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { PAGE_POLICY } from './pagePolicy.js';
import { FACE_FILES, WASM_FILES } from '../tools/convert/lib/assets.js';

// pe-library's own writing of a fixed-length name where there is no Buffer (a browser) never
// steps on to the name's next character: every section of the page's player came out named
// "........", and its checksum with them, where `make player` writes ".text". Mended as it is
// bundled; the build stops if the code it mends is no longer there, as after an upgrade.
const BROKEN_NAME_WRITE = 'else {\n                    view.setUint8(i + offset, c);\n                }';
const mendNameWrite = {
  name: 'mend-fixed-string',
  setup(bundler) {
    bundler.onLoad({ filter: /pe-library[\\/]dist[\\/]util[\\/]functions\.js$/ }, ({ path }) => {
      const code = readFileSync(path, 'utf8');
      if (code.split(BROKEN_NAME_WRITE).length !== 2) throw new Error(`${path}: the name writing build.js mends is not there once`);
      return { contents: code.replace(BROKEN_NAME_WRITE, 'else {\n                    view.setUint8(i + offset, c);\n                    ++j;\n                }'), loader: 'js' };
    });
  },
};

const [out, template] = process.argv.slice(2);
if (!out || !template) {
  console.error('usage: node build.js OUT_DIR TEMPLATE_EXE');
  process.exit(2);
}
const src = join(dirname(fileURLToPath(import.meta.url)), 'src');
rmSync(out, { recursive: true, force: true });
mkdirSync(out, { recursive: true });
await build({
  // The workers beside the page's script, where the bridges in work/ (bundled into main.js) look
  // for them.
  entryPoints: [{ in: join(src, 'main.js'), out: 'main' },
    ...['songWorker', 'pictureWorker', 'makeWorker', 'pageWorker'].map((name) => ({ in: join(src, 'work', `${name}.js`), out: name }))],
  outdir: out,
  bundle: true,
  format: 'esm',
  minify: true,
  sourcemap: false,
  target: ['chrome100', 'firefox100'],
  loader: { '.svg': 'text' },
  // Opus's speech enhancer (4 MB), which ogg-opus-decoder imports only when asked for: never.
  external: ['@wasm-audio-decoders/opus-ml'],
  logLevel: 'warning',
  plugins: [mendNameWrite],
});
copyFileSync(join(src, 'style.css'), join(out, 'style.css'));
// The policy as the page's own meta tag too, for a host that sends no header.
const POLICY_TAG = '<meta http-equiv="Content-Security-Policy" content="">';
const page = readFileSync(join(src, 'index.html'), 'utf8');
if (page.split(POLICY_TAG).length !== 2) throw new Error(`index.html: not one ${POLICY_TAG}`);
writeFileSync(join(out, 'index.html'), page.replace(POLICY_TAG, POLICY_TAG.replace('content=""', `content="${PAGE_POLICY}"`)));
// The faces of the pages and the player, from Debian's font packages: the page worker measures
// and draws the pages in them as `make player` does, the page measures the player's captions and
// titles and reads the characters its font draws from them, and shows its own text in them,
// whatever fonts the computer has.
mkdirSync(join(out, 'fonts'));
for (const [file, from] of Object.entries(FACE_FILES)) copyFileSync(from, join(out, 'fonts', file));
// The conversion's WebAssembly modules, from its packages, where its workers fetch them.
mkdirSync(join(out, 'wasm'));
const packages = new URL('../tools/convert/node_modules/', import.meta.url);
for (const [name, path] of Object.entries(WASM_FILES)) copyFileSync(new URL(path, packages), join(out, 'wasm', `${name}.wasm`));
copyFileSync(template, join(out, 'player-template.exe'));
console.log(`maker: ${out}`);
