// make maker-serve's server: only its folder's regular files, read by GET or HEAD, for a Host of
// its own; a request it cannot serve gets its status at once, and the server goes on serving.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn, execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { once } from 'node:events';
import { PAGE_POLICY } from '../pagePolicy.js';

const SERVE = new URL('../serve.js', import.meta.url).pathname;
const PAGE = '<p>page</p>';

// { status, headers, body } of one request, its path sent as written (no client's own escaping).
// The bound is only a safety net for a server that never answers.
const BOUND_MS = 10000;
function ask(port, path, { method = 'GET', host = `127.0.0.1:${port}` } = {}) {
  return new Promise((resolve, reject) => {
    const req = request({ host: '127.0.0.1', port, path, method, headers: { host }, timeout: BOUND_MS }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks).toString() }));
    });
    req.on('timeout', () => req.destroy(new Error(`${method} ${path}: no answer in ${BOUND_MS} ms`)));
    req.on('error', reject);
    req.end();
  });
}

// The server on a folder of its own beside a folder outside it; body(port, inside, outside).
async function withServer(body) {
  const scratch = mkdtempSync(join(tmpdir(), 'maker-serve-'));
  const inside = join(scratch, 'page'), outside = join(scratch, 'outside');
  mkdirSync(inside);
  mkdirSync(outside);
  writeFileSync(join(inside, 'index.html'), PAGE);
  writeFileSync(join(outside, 'secret.txt'), 'secret');
  const server = spawn(process.execPath, [SERVE, inside, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  try {
    const [line] = await once(server.stdout, 'data');
    const port = Number(/127\.0\.0\.1:(\d+)/.exec(String(line))[1]);
    await body(port, inside, outside);
    assert.equal(server.exitCode, null, 'still serving');
    assert.equal((await ask(port, '/')).status, 200, 'still serving');
  } finally {
    // Killed outright: a server stuck on a file would wait for it on SIGTERM, and outlive the test.
    server.kill('SIGKILL');
    rmSync(scratch, { recursive: true, force: true });
  }
}

test('bad requests get 400, and the server goes on', () => withServer(async (port) => {
  const cases = [['/%', 400], ['/%E0%A4%A', 400], ['/a%00b', 400], ['/', 200], ['/index.html', 200], ['/missing.js', 404],
    ['/..%2f..%2fetc%2fpasswd', 403], ['/..%2foutside/secret.txt', 403], ['/../outside/secret.txt', 404]];
  for (const [path, expected] of cases) assert.equal((await ask(port, path)).status, expected, path);
}));

test('GET and HEAD give the page with its policy; HEAD without the body', () => withServer(async (port) => {
  const get = await ask(port, '/');
  assert.equal(get.body, PAGE);
  assert.equal(get.headers['content-security-policy'], PAGE_POLICY);
  const head = await ask(port, '/index.html', { method: 'HEAD' });
  assert.equal(head.status, 200);
  assert.equal(head.body, '');
  assert.equal(head.headers['content-security-policy'], PAGE_POLICY);
}));

test('every other method gets 405, saying which are allowed', () => withServer(async (port) => {
  for (const method of ['POST', 'PUT', 'DELETE', 'PATCH', 'OPTIONS']) {
    const answer = await ask(port, '/index.html', { method });
    assert.equal(answer.status, 405, method);
    assert.equal(answer.headers.allow, 'GET, HEAD', method);
    assert.notEqual(answer.body, PAGE, method);
  }
}));

test('a Host other than its own address and port gets 421', () => withServer(async (port) => {
  const cases = [[`127.0.0.1:${port}`, 200], [`localhost:${port}`, 200], [`[::1]:${port}`, 200], [`LOCALHOST:${port}`, 200],
    [`evil.example:${port}`, 421], ['evil.example', 421], [`127.0.0.1:${port + 1}`, 421], ['127.0.0.1', 421],
    [`localhost.evil.example:${port}`, 421], [`127.0.0.1:${port}@evil.example`, 421], [`127.0.0.2:${port}`, 421]];
  for (const [host, expected] of cases) {
    const answer = await ask(port, '/', { host });
    assert.equal(answer.status, expected, host);
    if (expected !== 200) assert.notEqual(answer.body, PAGE, host);
  }
}));

// Before, a link to /dev/zero was read for ever and a FIFO's open held a thread of the server's
// for good; a link out of the folder was followed.
test('only regular files inside the folder are served: no link out, no device, no FIFO', () => withServer(async (port, inside, outside) => {
  symlinkSync(join(outside, 'secret.txt'), join(inside, 'secret.txt'));
  symlinkSync(outside, join(inside, 'out'));
  symlinkSync('/dev/zero', join(inside, 'zero.js'));
  symlinkSync('/etc/passwd', join(inside, 'passwd'));
  symlinkSync('index.html', join(inside, 'home.html'));
  mkdirSync(join(inside, 'sub'));
  execFileSync('mkfifo', [join(inside, 'fifo.js')]);
  for (const path of ['/secret.txt', '/out/secret.txt', '/zero.js', '/passwd', '/fifo.js', '/sub', '/sub/']) {
    assert.equal((await ask(port, path)).status, 404, path);
  }
  // More FIFO requests than the server has threads to read files with: none may hold one.
  const fifos = await Promise.all(Array.from({ length: 8 }, () => ask(port, '/fifo.js')));
  assert.deepEqual(fifos.map((a) => a.status), Array(8).fill(404));
  const linked = await ask(port, '/home.html');
  assert.equal(linked.status, 200, 'a link inside the folder to a file inside it');
  assert.equal(linked.body, PAGE);
}));
