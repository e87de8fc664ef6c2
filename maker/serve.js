// node serve.js DIR [PORT]: serves DIR on 127.0.0.1 (any free port when none is given) and prints
// the address. Static files only; nothing outside DIR is served. A request it cannot read gets
// 400, and the server goes on.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, resolve, sep } from 'node:path';

const [dir, port = '0'] = process.argv.slice(2);
if (!dir) {
  console.error('usage: node serve.js DIR [PORT]');
  process.exit(2);
}
const root = resolve(dir);
const TYPES = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.css': 'text/css; charset=utf-8',
  '.exe': 'application/vnd.microsoft.portable-executable', '.png': 'image/png', '.svg': 'image/svg+xml' };

// The file a request's path names, or null when the path is not one (a malformed escape).
function pathOf(url) {
  try {
    return decodeURIComponent(new URL(url, 'http://localhost').pathname);
  } catch {
    return null;
  }
}

const server = createServer(async (request, response) => {
  const path = pathOf(request.url);
  if (path === null || path.includes('\0')) { response.writeHead(400).end(); return; }
  const file = resolve(join(root, path.endsWith('/') ? `${path}index.html` : path));
  if (file !== root && !file.startsWith(root + sep)) { response.writeHead(403).end(); return; }
  try {
    const body = await readFile(file);
    response.writeHead(200, { 'content-type': TYPES[extname(file)] ?? 'application/octet-stream', 'cache-control': 'no-cache' });
    response.end(request.method === 'HEAD' ? undefined : body);
  } catch {
    response.writeHead(404).end();
  }
});
server.listen(Number(port), '127.0.0.1', () => {
  console.log(`maker-serve: http://127.0.0.1:${server.address().port}/`);
});
for (const signal of ['SIGINT', 'SIGTERM']) process.on(signal, () => server.close(() => process.exit(0)));
