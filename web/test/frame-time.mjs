// The browser build's frame time in headless Chromium (software WebGL 2): the game's frames,
// drawn, on map 1 with six turrets, as JSON on stdout. bench_web runs it beside the native one.
// Usage: node web/test/frame-time.mjs [FRAMES]
import { statSync } from 'node:fs';
import path from 'node:path';
import { command, launch, openGame, pageDir, serve } from './browser.mjs';

const setup = ['debug money 100000', 'press add_turret', 'press add_turret', 'press add_turret',
  'press add_turret', 'press add_turret', 'advance 10'];

const frames = Number(process.argv[2] || 240);
const server = await serve();
const browser = await launch();
try {
  const page = await openGame(browser, server.url);
  for (const line of setup) await command(page, line);
  const ms = await page.evaluate((frames) => {
    const gl = document.getElementById('canvas').getContext('webgl2');
    const pixel = new Uint8Array(4);
    const run = (n) => Module.ccall('ti_web_command', 'string', ['string'], ['frames ' + n]);
    run(30);  // warm up: shaders, buffers, pools
    gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
    const start = performance.now();
    for (let i = 0; i < frames; ++i) {
      run(1);
      gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);  // waits for the drawing
    }
    return (performance.now() - start) / frames;
  }, frames);
  const wasm = statSync(path.join(pageDir, 'tower-idle.wasm')).size;
  console.log(JSON.stringify({ msPerFrame: ms, frames, wasmBytes: wasm }));
} finally {
  await browser.close();
  server.stop();
}
