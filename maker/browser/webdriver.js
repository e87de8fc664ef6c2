// A W3C WebDriver (classic, JSON over HTTP) client, of the few commands the page's harness needs,
// over Node's own fetch: a driver started on a free port of 127.0.0.1, its sessions, a page
// opened, an element found, keys sent, a script run. A package would bring a tree of
// dependencies (and the downloads of drivers) for these eight requests.
import { spawn } from 'node:child_process';
import { createServer } from 'node:net';
import { setTimeout as sleep } from 'node:timers/promises';

// A port free now on 127.0.0.1; the driver takes it at once, and a start that loses it to
// another program is tried again on another.
const freePort = () => new Promise((resolve, reject) => {
  const probe = createServer();
  probe.once('error', reject);
  probe.listen(0, '127.0.0.1', () => {
    const { port } = probe.address();
    probe.close(() => resolve(port));
  });
});

// An error a command answered with, in the driver's own words.
class WebDriverError extends Error {
  constructor(command, value) {
    super(`WebDriver ${command}: ${value?.error ?? 'error'}: ${value?.message ?? JSON.stringify(value)}`);
    this.code = value?.error;
  }
}

async function request(base, method, path, body) {
  const response = await fetch(base + path, {
    method,
    headers: body === undefined ? {} : { 'content-type': 'application/json; charset=utf-8' },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  const text = await response.text();
  let answer;
  try {
    answer = JSON.parse(text);
  } catch {
    throw new WebDriverError(`${method} ${path}`, { error: `HTTP ${response.status}`, message: text.slice(0, 500) });
  }
  if (!response.ok || answer.value?.error) throw new WebDriverError(`${method} ${path}`, answer.value);
  return answer.value;
}

// Starts the driver program COMMAND (it is given --port=N) with the environment ENV; resolves to
// { newSession(capabilities), stop() } once it answers /status.
export async function startDriver(command, env = process.env) {
  for (let attempt = 1; ; attempt++) {
    const port = await freePort();
    const driver = spawn(command, [`--port=${port}`], { stdio: ['ignore', 'ignore', 'pipe'], env });
    let said = '';
    driver.stderr.on('data', (chunk) => { said += chunk; });
    let ended = null;
    driver.once('exit', (code, signal) => { ended = signal ?? code; });
    driver.once('error', (e) => { ended = e.message; });
    const base = `http://127.0.0.1:${port}`;
    // The driver answers within a second; the bound is only a safety net on a loaded machine.
    const until = Date.now() + 60000;
    let ready = false;
    while (!ready && ended === null && Date.now() < until) {
      ready = await request(base, 'GET', '/status').then((s) => s.ready !== false, () => false);
      if (!ready) await sleep(50);
    }
    if (ready) return driverAt(base, driver);
    driver.kill();
    if (ended === null) throw new Error(`${command} did not answer on port ${port} in 60 s:\n${said}`);
    if (attempt === 3) throw new Error(`${command} ended (${ended}):\n${said}`);
  }
}

function driverAt(base, driver) {
  const end = () => driver.kill();
  process.once('exit', end);
  return {
    async newSession(capabilities) {
      const { sessionId, capabilities: given } = await request(base, 'POST', '/session', { capabilities: { alwaysMatch: capabilities } });
      return sessionAt(`${base}/session/${sessionId}`, given);
    },
    stop: () => new Promise((done) => {
      process.off('exit', end);
      if (driver.exitCode !== null || driver.signalCode !== null) return done();
      driver.once('exit', done);
      driver.kill();
    }),
  };
}

// The commands of one session. An element is the reference the driver gave for it.
const ELEMENT = 'element-6066-11e4-a52e-4f735466cecf';
function sessionAt(url, capabilities) {
  const call = (method, path, body) => request(url, method, path, body);
  return {
    capabilities,
    timeouts: (timeouts) => call('POST', '/timeouts', timeouts),
    navigate: (address) => call('POST', '/url', { url: address }),
    find: async (css) => (await call('POST', '/element', { using: 'css selector', value: css }))[ELEMENT],
    sendKeys: (element, text) => call('POST', `/element/${element}/value`, { text }),
    // SCRIPT is a function body, as WebDriver runs it: its arguments are `arguments`.
    execute: (script, args = []) => call('POST', '/execute/sync', { script, args }),
    // As execute, with the last argument a callback that takes the result.
    executeAsync: (script, args = []) => call('POST', '/execute/async', { script, args }),
    close: () => call('DELETE', ''),
  };
}
