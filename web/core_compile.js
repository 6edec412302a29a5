// SPDX-License-Identifier: MIT
// The core's compiled module, begun by the page's head (early.js) and taken
// up by core.js. Over http(s) the browser compiles it while it
// downloads. A page opened from a file may fetch nothing, so there the same
// bytes come as base64 in a plain script beside the page.
export function compileCore() {
  if (location.protocol.startsWith("http")) {
    // A host that serves .wasm under another type still gets a working page.
    return WebAssembly.compileStreaming(fetch("altili_core.wasm")).catch(() =>
      fetch("altili_core.wasm").then((response) => response.arrayBuffer()).then((bytes) => WebAssembly.compile(bytes)));
  }
  return new Promise((resolve, reject) => {
    const script = document.createElement("script");
    script.src = "altili_core_wasm.js";
    script.onload = () => resolve(WebAssembly.compile(decodeBase64(globalThis.altiliCoreWasm)));
    script.onerror = () => reject(new Error("altili_core_wasm.js did not load"));
    document.head.append(script);
  });
}

function decodeBase64(text) {
  const bytes = atob(text);
  const out = new Uint8Array(bytes.length);
  for (let i = 0; i < bytes.length; ++i) out[i] = bytes.charCodeAt(i);
  return out;
}
