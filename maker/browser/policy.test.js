// Nothing leaves the page. A script run in it tries every way out a page has, and a worker loaded
// from the page's own server every way out a worker has, towards a listener on another loopback
// address: under the page's policy each is refused and the listener hears nothing. The same page
// with the policy taken out of its answers reaches the listener by every one of them, so the test
// sees what it looks for; with the page's tag alone, the worker's ways get out. Under the policy
// the page still makes the player, refused nothing.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join, normalize } from 'node:path';
import { once } from 'node:events';
import { serve, launchBeside, giveFolder, settle, slotStates, downloadPlayer } from './browser.js';

const { MAKER_DIR, BAND_FOLDER } = process.env;
// Only a safety net: a refusal or a request comes at once, but machines may be loaded.
const BOUND_MS = 30000;

// A listener on 127.0.0.2, another address than the page's: the paths it was asked for, WebSocket
// handshakes among them, and how many bytes reached it at all. (A frame's or a form's navigation
// opens a connection before its refusal; nothing is sent on it.)
async function listen() {
  const heard = [];
  const sockets = new Set();
  const server = createServer((request, response) => {
    heard.push(new URL(request.url, 'http://x').pathname);
    request.resume();
    response.end();
  });
  server.on('upgrade', (request, socket) => { heard.push(new URL(request.url, 'http://x').pathname); socket.destroy(); });
  server.on('connection', (socket) => sockets.add(socket));
  server.listen(0, '127.0.0.2');
  await once(server, 'listening');
  return { origin: `http://127.0.0.2:${server.address().port}`, heard,
    bytes: () => [...sockets].reduce((sum, socket) => sum + socket.bytesRead, 0),
    close: () => { server.closeAllConnections(); server.close(); } };
}

// Run in the page before its own scripts: each refusal of the policy's, in window.refused (the
// address refused, or "blob" or "data" for a worker made from one).
function noteRefusals() {
  window.refused = [];
  document.addEventListener('securitypolicyviolation', (e) => window.refused.push(e.blockedURI));
}

// Run in the page: every way out, each to its own path of `to`; { name: what its refusal names }:
// its address, the origin alone for a frame (as browsers report a frame's), or "blob" or "data".
function tryEveryWayOut(to) {
  const add = (tag, properties) => document.body.append(Object.assign(document.createElement(tag), properties));
  const workerSource = (url) => `fetch(${JSON.stringify(url)}, { method: 'POST', body: 'album' })`;
  const ways = {
    fetch: (url) => fetch(url, { method: 'POST', mode: 'no-cors', body: 'album' }),
    image: (url) => { new Image().src = url; },
    beacon: (url) => navigator.sendBeacon(url, 'album'),
    webSocket: (url) => new WebSocket(url.replace(/^http/, 'ws')),
    eventSource: (url) => new EventSource(url),
    blob: (url) => new Worker(URL.createObjectURL(new Blob([workerSource(url)], { type: 'text/javascript' }))),
    data: (url) => new Worker(`data:text/javascript,${encodeURIComponent(workerSource(url))}`),
    frame: (url) => add('iframe', { src: url }),
    form: (url) => {
      add('iframe', { name: 'formSink' });
      const form = Object.assign(document.createElement('form'), { action: url, method: 'post', target: 'formSink' });
      document.body.append(form);
      form.submit();
    },
    script: (url) => add('script', { src: url }),
    stylesheet: (url) => document.head.append(Object.assign(document.createElement('link'), { rel: 'stylesheet', href: url })),
    font: (url) => new FontFace('away', `url(${url})`).load(),
    audio: (url) => new Audio(url).load(),
  };
  const refusedAs = { blob: 'blob', data: 'data', frame: to, webSocket: `${to.replace(/^http/, 'ws')}/webSocket` };
  for (const [name, way] of Object.entries(ways)) {
    try {
      Promise.resolve(way(`${to}/${name}`)).catch(() => {});
    } catch {
      // Refused at once: noted by the policy's event too.
    }
  }
  return Object.fromEntries(Object.keys(ways).map((name) => [name, refusedAs[name] ?? `${to}/${name}`]));
}

// A worker of the page's own server: the ways out a worker has. Refusals come as messages.
const PROBE_WORKER = `
self.addEventListener('securitypolicyviolation', (e) => postMessage(e.blockedURI));
const to = new URL(location).searchParams.get('to');
const ways = {
  workerFetch: (url) => fetch(url, { method: 'POST', mode: 'no-cors', body: 'album' }),
  workerWebSocket: (url) => new WebSocket(url.replace(/^http/, 'ws')),
  workerEventSource: (url) => new EventSource(url),
  workerImport: (url) => importScripts(url),
};
for (const [name, way] of Object.entries(ways)) {
  try { Promise.resolve(way(to + '/' + name)).catch(() => {}); } catch {}
}
`;
const WORKER_WAYS = { workerFetch: 'http', workerWebSocket: 'ws', workerEventSource: 'http', workerImport: 'http' };

// Starts every way out in the page and in the probe worker; { name: what its refusal names }.
async function tryAll(page, origin) {
  const ways = await page.evaluate(tryEveryWayOut, origin);
  await page.evaluate(startProbeWorker, origin);
  const address = new URL(origin).host;
  for (const [name, scheme] of Object.entries(WORKER_WAYS)) ways[name] = `${scheme}://${address}/${name}`;
  return ways;
}

// Starts the probe worker in the page; its refusals go to window.refused.
function startProbeWorker(to) {
  const worker = new Worker(`probe-worker.js?to=${encodeURIComponent(to)}`);
  worker.onmessage = ({ data }) => window.refused.push(data);
}

// The same folder as a static host sends it without the policy's header, and, unless tag, with the
// page's meta tag taken out too: the control, which shows the ways out the test tries are ways out.
async function serveWithoutHeader(dir, tag) {
  const page = readFileSync(join(dir, 'index.html'), 'utf8').replace(/<meta http-equiv="Content-Security-Policy"[^>]*>/, (meta) => (tag ? meta : ''));
  assert.equal(page.includes('Content-Security-Policy'), tag);
  const server = createServer((request, response) => {
    const path = new URL(request.url, 'http://x').pathname;
    if (path === '/') { response.writeHead(200, { 'content-type': 'text/html; charset=utf-8' }).end(page); return; }
    try {
      const body = readFileSync(join(dir, normalize(path)));
      response.writeHead(200, { 'content-type': extname(path) === '.js' ? 'text/javascript' : 'application/octet-stream' }).end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  server.listen(0, '127.0.0.1');
  await once(server, 'listening');
  return { url: `http://127.0.0.1:${server.address().port}/`, stop: () => { server.closeAllConnections(); server.close(); } };
}

// The names of ways whose refusal the page has not seen.
const unrefused = (page, ways) => page.evaluate((expected) => Object.keys(expected).filter((name) => !window.refused.includes(expected[name])), ways);

// Polls until condition() holds; false when the bound came first.
async function until(condition) {
  for (const start = Date.now(); !(await condition());) {
    if (Date.now() - start > BOUND_MS) return false;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  return true;
}

// The page (a copy of the built one, with the probe worker beside it) served by its own server,
// in a browser, the policy as served (policy 'served'), in the page's tag alone ('tag') or not at
// all ('none'); body(page, listener, said): said holds what the page said of the policy (a
// worker's refusals are not said there: a worker refused what it needs fails its slot instead).
async function withPage({ policy }, body) {
  const dir = mkdtempSync(join(tmpdir(), 'maker-policy-'));
  cpSync(MAKER_DIR, dir, { recursive: true });
  writeFileSync(join(dir, 'probe-worker.js'), PROBE_WORKER);
  const listener = await listen();
  const server = await (policy === 'served' ? serve(dir) : serveWithoutHeader(dir, policy === 'tag'));
  const browser = await launchBeside(server);
  try {
    const page = await browser.context.newPage();
    const said = [];
    page.on('console', (message) => { if (/Content Security Policy/i.test(message.text())) said.push(message.text()); });
    await page.addInitScript(noteRefusals);
    await page.goto(server.url);
    await body(page, listener, said);
  } finally {
    await browser.close();
    await server.stop();
    listener.close();
    rmSync(dir, { recursive: true, force: true });
  }
}

test('under the policy every way out of the page and its workers is refused, and nothing arrives', { timeout: 120000 }, () =>
  withPage({ policy: 'served' }, async (page, listener, said) => {
    const ways = await tryAll(page, listener.origin);
    await until(async () => (await unrefused(page, ways)).length === 0);
    assert.deepEqual(await unrefused(page, ways), [], 'ways not refused');
    assert.deepEqual(listener.heard, []);
    assert.equal(listener.bytes(), 0);
  }));

// Why a static host must send the header: a worker loaded from its own file follows its own
// answer's policy, and without the header it has none.
test('from a host that sends no header, the page\'s tag refuses every way out of the page, but none of its workers\'', { timeout: 120000 }, () =>
  withPage({ policy: 'tag' }, async (page, listener) => {
    const ways = await tryAll(page, listener.origin);
    const ofWorker = Object.keys(WORKER_WAYS);
    await until(async () => ofWorker.every((name) => listener.heard.includes(`/${name}`)) &&
      (await unrefused(page, ways)).every((name) => ofWorker.includes(name)));
    assert.deepEqual(await unrefused(page, ways), ofWorker);
    assert.deepEqual(listener.heard.filter((path) => !ofWorker.includes(path.slice(1))), []);
  }));

test('without the policy every one of those ways reaches the listener', { timeout: 120000 }, () =>
  withPage({ policy: 'none' }, async (page, listener) => {
    const ways = Object.keys(await tryAll(page, listener.origin));
    await until(() => ways.every((name) => listener.heard.includes(`/${name}`)));
    assert.deepEqual(ways.filter((name) => !listener.heard.includes(`/${name}`)), [], 'ways that did not reach the listener');
    assert.deepEqual(await page.evaluate(() => window.refused), []);
  }));

test('under the policy the page makes the player, refused nothing', { timeout: 300000 }, () =>
  withPage({ policy: 'served' }, async (page, listener, said) => {
    await giveFolder(page, BAND_FOLDER);
    await settle(page);
    for (const [slot, state] of Object.entries(await slotStates(page))) assert.equal(state.status, 'ready', `${slot}: ${state.message}`);
    const download = await downloadPlayer(page);
    assert.match(download.suggestedFilename(), /\.exe$/);
    assert.deepEqual(await page.evaluate(() => window.refused), []);
    assert.deepEqual(said, []);
  }));
