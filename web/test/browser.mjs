// What the browser tests and the frame benchmark share: the built page served on loopback,
// Debian's Chromium driven headless through playwright-core, and PNG pixels read back.
import { spawn } from 'node:child_process';
import { existsSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';
import { chromium } from 'playwright-core';

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const pageDir = process.env.TI_WEB_DIR || path.join(root, 'build-web/web');

// The page's folder on 127.0.0.1 at a port the system picks; resolves to { url, stop }.
export function serve() {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [path.join(root, 'web/serve.py'), '--root', pageDir, '--port', '0', '127.0.0.1'],
      { stdio: ['ignore', 'pipe', 'ignore'] });
    server.on('error', reject);
    server.on('exit', (code) => reject(new Error('the page server stopped: ' + code)));
    server.stdout.on('data', (data) => {
      const match = /http:\/\/[\d.]+:\d+\//.exec(String(data));
      if (match) resolve({ url: match[0], stop: () => server.kill() });
    });
  });
}

export async function launch() {
  const executablePath = process.env.CHROMIUM || ['/usr/bin/chromium', '/usr/bin/chromium-browser'].find(existsSync);
  if (!executablePath) throw new Error('no Chromium (apt-get install chromium)');
  // Software WebGL 2 (SwiftShader): the same pictures on every machine, GPU or not.
  return chromium.launch({
    executablePath,
    headless: true,
    // Chromium's sandbox cannot run as root; for anyone else it stays on.
    chromiumSandbox: process.getuid?.() !== 0,
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
  });
}

// A phone-like page (portrait, touch) at one pixel per CSS pixel, opened and started.
export async function openGame(browser, url, context) {
  context = context || await browser.newContext({ viewport: { width: 540, height: 960 }, deviceScaleFactor: 1, hasTouch: true });
  const page = await context.newPage();
  const log = [];
  page.on('console', (message) => log.push(message.text()));
  page.on('pageerror', (error) => log.push('page error: ' + error.message));
  page.log = log;
  await page.goto(url);
  await waitStarted(page);
  return page;
}

export async function waitStarted(page) {
  await page.waitForFunction(() => document.getElementById('loading').classList.contains('done'), null, { timeout: 60000 })
    .catch((error) => { throw new Error(error.message + '\n' + page.log.join('\n')); });
}

export const frames = (page, n) => page.evaluate((n) => new Promise((done) => {
  const next = () => (n-- > 0 ? requestAnimationFrame(next) : done());
  next();
}), n);

// The probes the page exports, answering JSON.
export const command = (page, line) => page.evaluate((line) => JSON.parse(Module.ccall('ti_web_command', 'string', ['string'], [line])), line);
export const probe = (page, name, ...args) => page.evaluate(({ name, args }) =>
  JSON.parse(Module.ccall(name, 'string', args.map(() => 'string'), args)), { name, args });

// The colour of the page at a point, as the player sees it (a screenshot of a few pixels).
export async function pixel(page, x, y) {
  const png = await page.screenshot({ clip: { x: Math.max(0, x - 1), y: Math.max(0, y - 1), width: 3, height: 3 } });
  const { width, data, channels } = decodePng(png);
  const i = (1 * width + 1) * channels;
  return [data[i], data[i + 1], data[i + 2]];
}

// Enough of PNG for screenshots: 8-bit RGB or RGBA, not interlaced.
export function decodePng(png) {
  let offset = 8, width = 0, height = 0, channels = 0;
  const idat = [];
  while (offset < png.length) {
    const length = png.readUInt32BE(offset);
    const type = png.toString('ascii', offset + 4, offset + 8);
    const body = png.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      channels = { 2: 3, 6: 4 }[body[9]];
      if (body[8] !== 8 || !channels || body[12] !== 0) throw new Error('unsupported PNG');
    } else if (type === 'IDAT') idat.push(body);
    offset += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const data = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    for (let x = 0; x < stride; ++x) {
      const value = raw[y * (stride + 1) + 1 + x];
      const a = x >= channels ? data[y * stride + x - channels] : 0;
      const b = y > 0 ? data[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? data[(y - 1) * stride + x - channels] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const predictor = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      data[y * stride + x] = (value + predictor) & 255;
    }
  }
  return { width, height, channels, data };
}
