// The album written into the template player, in a worker of its own.

// The album tools' writer (tools/album/lib/writer.js), in a worker of its own: resolves to
// { exe, sha256 }, the player as a Blob and its digest, or rejects with the writer's refusal
// ({ part, reason }) as it gives it. template and album's parts are Blobs, which the worker reads
// without the page's thread copying them; tags: { part: its ID3 tag } for the songs to tag.
export function writeInWorker(template, album, tags) {
  return new Promise((resolve, reject) => {
    const worker = new Worker(new URL('./makeWorker.js', import.meta.url), { type: 'module' });
    worker.onmessage = ({ data }) => {
      worker.terminate();
      if (data.error) reject(Object.assign(new Error(data.error.message), data.error)); else resolve(data);
    };
    worker.onerror = (e) => { worker.terminate(); reject(new Error(e.message || 'the writer stopped')); };
    worker.postMessage({ template, album, tags });
  });
}
