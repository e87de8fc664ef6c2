// make maker-serve's server: a malformed request gets 400 and the server goes on serving.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { once } from 'node:events';

const SERVE = new URL('../serve.js', import.meta.url).pathname;

// The status of a GET of path, sent as written (no client's own escaping).
function status(port, path) {
  return new Promise((resolve, reject) => {
    const req = request({ host: '127.0.0.1', port, path, method: 'GET' }, (response) => {
      response.resume();
      resolve(response.statusCode);
    });
    req.on('error', reject);
    req.end();
  });
}

test('bad requests get 400, and the server goes on', async () => {
  const dir = mkdtempSync(join(tmpdir(), 'maker-serve-'));
  writeFileSync(join(dir, 'index.html'), '<p>page</p>');
  const server = spawn(process.execPath, [SERVE, dir, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  try {
    const [line] = await once(server.stdout, 'data');
    const port = Number(/127\.0\.0\.1:(\d+)/.exec(String(line))[1]);
    const cases = [['/%', 400], ['/%E0%A4%A', 400], ['/a%00b', 400], ['/', 200], ['/index.html', 200], ['/missing.js', 404],
      ['/..%2f..%2fetc%2fpasswd', 403]];
    for (const [path, expected] of cases) assert.equal(await status(port, path), expected, path);
    assert.equal(server.exitCode, null, 'still serving');
    assert.equal(await status(port, '/'), 200);
  } finally {
    server.kill();
    rmSync(dir, { recursive: true, force: true });
  }
});
