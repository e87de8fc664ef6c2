// A virtual X display for an engine that has no headless mode of its own (WebKitGTK's
// MiniBrowser): Xvfb on a number it picks itself, as tools/wine/virtual-display.sh starts one, so
// runs side by side never take the same display.
import { spawn } from 'node:child_process';

// Resolves to { display: ':N', stop() } once Xvfb has said which display it serves.
export function startVirtualDisplay(size = '1280x1400x24') {
  return new Promise((resolve, reject) => {
    // -noreset: the server would otherwise reset whenever its last client leaves.
    const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', size, '-noreset', '-nolisten', 'tcp'],
      { stdio: ['ignore', 'ignore', 'pipe', 'pipe'] });
    let said = '';
    xvfb.stderr.on('data', (chunk) => { said += chunk; });
    const end = () => xvfb.kill();
    process.once('exit', end);
    // Only a safety net: Xvfb answers within a second.
    const timer = setTimeout(() => { xvfb.kill(); reject(new Error(`no virtual display came up in 30 s; Xvfb said:\n${said}`)); }, 30000);
    let number = '';
    xvfb.stdio[3].on('data', (chunk) => {
      number += chunk;
      if (!number.includes('\n')) return;
      clearTimeout(timer);
      resolve({
        display: `:${number.trim()}`,
        stop: () => new Promise((done) => {
          process.off('exit', end);
          if (xvfb.exitCode !== null || xvfb.signalCode !== null) return done();
          xvfb.once('exit', done);
          xvfb.kill();
        }),
      });
    });
    xvfb.once('error', (e) => { clearTimeout(timer); reject(new Error(`Xvfb did not start: ${e.message}`)); });
    xvfb.once('exit', (code) => { clearTimeout(timer); reject(new Error(`Xvfb ended (${code}) before it served a display:\n${said}`)); });
  });
}
