// The page's Content-Security-Policy: what the page and its workers may load and where they may
// connect. Nothing leaves: requests go only to the page's own server, which reads and keeps
// nothing; blob: and data: are the page's own bytes. build.js writes it into index.html and
// serve.js sends it with every file, since a worker loaded from its own URL follows its script's
// header, not the page's meta tag.
const DIRECTIVES = {
  'default-src': ["'none'"],
  // LAME and HarfBuzz are WebAssembly.
  'script-src': ["'self'", "'wasm-unsafe-eval'"],
  'worker-src': ["'self'"],
  // LAME's module fetches its own WebAssembly from a data: URL; what the page offers (blob:) may be
  // read back, as the band's test reads the parts it converted.
  'connect-src': ["'self'", 'data:', 'blob:'],
  'img-src': ['blob:', 'data:'],
  'media-src': ['blob:'],
  'style-src': ["'self'"],
  'form-action': ["'none'"],
  'base-uri': ["'none'"],
};

export const PAGE_POLICY = Object.entries(DIRECTIVES).map(([name, sources]) => [name, ...sources].join(' ')).join('; ');
