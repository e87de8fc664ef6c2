// node build.js OUT_DIR TEMPLATE_EXE: the page, its scripts and the template player in OUT_DIR.
// The page imports the album tools' own modules (tools/album/lib); esbuild bundles them.
import { build } from 'esbuild';
import { copyFileSync, mkdirSync, rmSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const [out, template] = process.argv.slice(2);
if (!out || !template) {
  console.error('usage: node build.js OUT_DIR TEMPLATE_EXE');
  process.exit(2);
}
const src = join(dirname(fileURLToPath(import.meta.url)), 'src');
rmSync(out, { recursive: true, force: true });
mkdirSync(out, { recursive: true });
await build({
  entryPoints: [join(src, 'main.js'), join(src, 'songWorker.js')],
  outdir: out,
  bundle: true,
  format: 'esm',
  minify: true,
  sourcemap: false,
  target: ['chrome100', 'firefox100'],
  loader: { '.svg': 'text' },
  logLevel: 'warning',
});
for (const file of ['index.html', 'style.css']) copyFileSync(join(src, file), join(out, file));
copyFileSync(template, join(out, 'player-template.exe'));
console.log(`maker: ${out}`);
