// A font cut down to the characters a page draws, by HarfBuzz's own subsetter (hb-subset, built
// to WebAssembly): the outlines, advances and kerning of those characters as they are, the rest
// left out. A lyrics page's SVG carries its faces inside, and a browser reads a face of 700 kB
// embedded in an SVG for a second or more; cut to one page's characters, a few kB.

// wasm: the bytes of harfbuzz-subset.wasm. Resolves to subset(fontBytes, text), which gives the
// font's bytes for the characters of text (a Uint8Array of its own), or null when HarfBuzz
// refuses the font.
export async function fontSubsetter(wasm) {
  const { instance } = await WebAssembly.instantiate(wasm);
  const hb = instance.exports;
  const heap = () => new Uint8Array(hb.memory.buffer);  // anew after each call: memory may grow
  const faces = new Map();  // a font's bytes -> its HarfBuzz face, read once
  const faceOf = (font) => {
    if (!faces.has(font)) {
      const at = hb.malloc(font.length);
      heap().set(font, at);
      const blob = hb.hb_blob_create(at, font.length, 2 /* writable: HarfBuzz may use it in place */, 0, 0);
      faces.set(font, hb.hb_face_create(blob, 0));
      hb.hb_blob_destroy(blob);  // the face keeps its own reference; the bytes stay for it
    }
    return faces.get(font);
  };
  return (font, text) => {
    const input = hb.hb_subset_input_create_or_fail();
    if (!input) return null;
    const unicodes = hb.hb_subset_input_unicode_set(input);
    for (const c of new Set(text)) hb.hb_set_add(unicodes, c.codePointAt(0));
    const subset = hb.hb_subset_or_fail(faceOf(font), input);
    hb.hb_subset_input_destroy(input);
    if (!subset) return null;
    const blob = hb.hb_face_reference_blob(subset);
    const at = hb.hb_blob_get_data(blob, 0), length = hb.hb_blob_get_length(blob);
    const out = heap().slice(at, at + length);
    hb.hb_blob_destroy(blob);
    hb.hb_face_destroy(subset);
    return length ? out : null;
  };
}
