// The album written into the template player, in a worker of its own, and the result's digest.

// The album tools' writer (tools/album/lib/writer.js), in a worker of its own; rejects with the
// writer's refusal ({ part, reason }) as it gives it.
export function writeInWorker(template, album) {
  return new Promise((resolve, reject) => {
    const worker = new Worker(new URL('./makeWorker.js', import.meta.url), { type: 'module' });
    worker.onmessage = ({ data }) => {
      worker.terminate();
      if (data.error) reject(Object.assign(new Error(data.error.message), data.error)); else resolve(data.exe);
    };
    worker.onerror = (e) => { worker.terminate(); reject(new Error(e.message || 'the writer stopped')); };
    worker.postMessage({ template, album });  // copies: the page keeps the template and the parts
  });
}

export async function sha256Hex(bytes) {
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
  return [...digest].map((b) => b.toString(16).padStart(2, '0')).join('');
}
