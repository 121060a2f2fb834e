// The browser build played in headless Chromium as a player on a phone would: what the first
// frame shows, a tap that buys, saves that outlive a reload and a hidden page, and records
// that match the native build's byte for byte.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import { command, frames, launch, openGame, pixel, probe, root, serve, waitStarted } from './browser.mjs';

let server, browser;
before(async () => {
  server = await serve();
  browser = await launch();
});
after(async () => {
  await browser?.close();
  server?.stop();
});

const distance = (a, b) => Math.hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
const state = async (page) => (await command(page, 'state')).state;
const synced = (page) => page.evaluate(() => (Module.tiStorage ? Module.tiStorage.synced : 0));

describe('the page', () => {
  it('shows brick colour where the camera sees the tower in the first frames', async () => {
    const page = await openGame(browser, server.url);
    await frames(page, 2);
    const brick = await probe(page, 'ti_web_brick');
    assert.ok(brick, 'no brick in view');
    const seen = await pixel(page, Math.round(brick.x), Math.round(brick.y));
    const sky = await pixel(page, 5, 300);
    const colour = brick.color.map((c) => c * 255);
    // Lit and shaded, the brick keeps its hue: nearer its own colour than the background's.
    assert.ok(distance(seen, colour) < distance(seen, sky), `pixel ${seen} at the brick (${colour}), background ${sky}`);
    assert.ok(distance(seen, sky) > 60, `pixel ${seen} is the background ${sky}`);
    await page.context().close();
  });

  it('buys a turret with a tap on Add Turret, and a reload keeps money and turrets', async () => {
    const page = await openGame(browser, server.url);
    assert.equal((await command(page, 'debug money 1000')).ok, true);
    await frames(page, 3);
    const before = await state(page);
    const button = await probe(page, 'ti_web_button', 'add_turret');
    assert.ok(!button.error, button.error);
    await page.touchscreen.tap(button.x + button.width / 2, button.y + button.height / 2);
    await frames(page, 3);
    const bought = await state(page);
    assert.equal(bought.turrets.length, before.turrets.length + 1);
    assert.notEqual(bought.hud.price_add_turret, before.hud.price_add_turret);
    assert.ok(bought.money < before.money);

    // A hidden page pauses and saves at once, and the saves reach IndexedDB.
    const savesBefore = await synced(page);
    await page.evaluate(() => {
      Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
      Object.defineProperty(document, 'hidden', { value: true, configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    assert.equal((await state(page)).paused, true);
    await page.waitForFunction((n) => Module.tiStorage.synced > n && !Module.tiStorage.busy, savesBefore);
    const saved = await state(page);

    await page.reload();
    await waitStarted(page);
    await frames(page, 2);
    const reloaded = await state(page);
    assert.deepEqual(reloaded.turrets, saved.turrets);
    assert.ok(Math.abs(reloaded.money - saved.money) <= reloaded.incomeRate * 2, `${reloaded.money} vs ${saved.money}`);
    assert.equal(reloaded.hud.price_add_turret, saved.hud.price_add_turret);
    await page.context().close();
  });
});

describe('records', () => {
  const nativeBinary = path.join(root, process.env.TI_NATIVE_BUILD || 'build', 'tower-idle');
  // Taps, bursts, coins and a merge: physics, randomness and the economy all have their say.
  const script = ['debug money 100000', 'advance 3', 'press add_turret', 'press add_turret', 'press add_turret',
    'press add_route', 'press income', 'tap-brick', 'advance 20', 'tap-brick', 'tap 270 400', 'press merge',
    'advance 7.5', 'state', 'record global', 'record level', 'quit'].join('\n') + '\n';

  // The records only: not the preference store, the event log, or the native build's folder lock.
  const recordFiles = (files) => Object.fromEntries(Object.entries(files)
    .filter(([name]) => !name.endsWith('.sqlite') && !name.includes('.sqlite-') && !name.endsWith('.jsonl') &&
      name !== '.lock'));

  it('of a scripted play are byte-identical to the native build\'s', { skip: !existsSync(nativeBinary) && 'no native build' }, async () => {
    const folder = mkdtempSync(path.join(os.tmpdir(), 'tower-idle-records-'));
    try {
      const answers = spawnSync(nativeBinary, ['--headless', '--data-dir', folder, '--script', '-'],
        { input: script, stdio: ['pipe', 'pipe', 'ignore'] }).stdout.toString().trim().split('\n');
      const native = {};
      for (const name of readdirSync(folder))
        if (statSync(path.join(folder, name)).isFile()) native[name] = readFileSync(path.join(folder, name), 'utf8');

      const context = await browser.newContext();
      const page = await context.newPage();
      await page.goto(server.url + '?script=' + encodeURIComponent(script));
      await page.waitForFunction(() => window.tiRun && window.tiRun.done, null, { timeout: 120000 });
      const web = await page.evaluate(() => window.tiRun);
      await context.close();

      assert.deepEqual(web.output.filter((line) => line.startsWith('{')), answers);
      assert.ok(Object.keys(recordFiles(native)).length >= 2, 'the play wrote no records');
      assert.deepEqual(recordFiles(web.records), recordFiles(native));
    } finally {
      rmSync(folder, { recursive: true, force: true });
    }
  });
});
