// node serve.js DIR [PORT]: serves DIR on 127.0.0.1 (any free port when none is given) and prints
// the address. The regular files inside DIR only, by GET or HEAD, each with the page's policy, to
// a request addressed to this server by name (a Host of 127.0.0.1, localhost or [::1] with its
// port: a web site's name rebound to 127.0.0.1 gets nothing). A request it cannot read gets 400,
// and the server goes on.
import { createServer } from 'node:http';
import { constants, realpathSync } from 'node:fs';
import { lstat, open, realpath } from 'node:fs/promises';
import { extname, join, resolve, sep } from 'node:path';
import { PAGE_POLICY } from './pagePolicy.js';

const [dir, port = '0'] = process.argv.slice(2);
if (!dir) {
  console.error('usage: node serve.js DIR [PORT]');
  process.exit(2);
}
const root = realpathSync(resolve(dir));
const TYPES = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.css': 'text/css; charset=utf-8',
  '.exe': 'application/vnd.microsoft.portable-executable', '.png': 'image/png', '.svg': 'image/svg+xml' };
const METHODS = ['GET', 'HEAD'];
const HOSTS = ['127.0.0.1', 'localhost', '[::1]'];

// The file a request's path names, or null when the path is not one (a malformed escape).
function pathOf(url) {
  try {
    return decodeURIComponent(new URL(url, 'http://localhost').pathname);
  } catch {
    return null;
  }
}

const inside = (file) => file.startsWith(root + sep);

// The regular file at file, open, once every link on the way has been followed and it is still
// inside the folder; null otherwise. A device or a FIFO is never opened: reading /dev/zero never
// ends, and opening a FIFO waits for a writer. The handle's own stat settles a file swapped in
// between.
async function openRegular(file) {
  try {
    const real = await realpath(file);
    if (!inside(real) || !(await lstat(real)).isFile()) return null;
    const handle = await open(real, constants.O_RDONLY | constants.O_NOFOLLOW | constants.O_NONBLOCK);
    if ((await handle.stat()).isFile()) return handle;
    await handle.close();
  } catch {
    // Missing, unreadable, or gone in between: not served.
  }
  return null;
}

async function serveFile(request, response, file) {
  const handle = await openRegular(file);
  if (!handle) { response.writeHead(404).end(); return; }
  try {
    const body = await handle.readFile();
    response.writeHead(200, { 'content-type': TYPES[extname(file)] ?? 'application/octet-stream', 'content-length': body.length,
      'cache-control': 'no-cache' });
    response.end(request.method === 'HEAD' ? undefined : body);
  } finally {
    await handle.close();
  }
}

const server = createServer(async (request, response) => {
  // With every answer: a worker follows its own script's header, not the page's meta tag.
  response.setHeader('content-security-policy', PAGE_POLICY);
  const ownPort = server.address().port;
  const host = request.headers.host?.toLowerCase();
  if (!HOSTS.some((name) => host === `${name}:${ownPort}`)) { response.writeHead(421).end(); return; }
  if (!METHODS.includes(request.method)) { response.writeHead(405, { allow: METHODS.join(', ') }).end(); return; }
  const path = pathOf(request.url);
  if (path === null || path.includes('\0')) { response.writeHead(400).end(); return; }
  const file = resolve(join(root, path.endsWith('/') ? `${path}index.html` : path));
  if (file !== root && !inside(file)) { response.writeHead(403).end(); return; }
  await serveFile(request, response, file).catch(() => { if (!response.headersSent) response.writeHead(500); response.end(); });
});
server.listen(Number(port), '127.0.0.1', () => {
  console.log(`maker-serve: http://127.0.0.1:${server.address().port}/`);
});
for (const signal of ['SIGINT', 'SIGTERM']) process.on(signal, () => server.close(() => process.exit(0)));
