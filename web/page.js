// The page around the game: a loading bar while the wasm downloads, the canvas, and the
// arguments the game starts with. ?script=TEXT plays TEXT (automation commands, one a line)
// headless in a fresh folder and leaves the answers and the record files in window.tiRun.
'use strict';
(function () {
  const query = new URLSearchParams(location.search);
  const script = query.get('script');
  const progress = document.getElementById('progress');
  const status = document.getElementById('status');
  const loading = document.getElementById('loading');
  const show = (fraction, text) => {
    if (fraction !== null) progress.style.width = Math.round(fraction * 100) + '%';
    if (text) status.textContent = text;
  };

  // The wasm comes through our own fetch so that its download can show on the bar.
  async function download(url) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(url + ': ' + response.status);
    const total = Number(response.headers.get('Content-Length')) || 0;
    if (!response.body || !total) return response.arrayBuffer();
    const reader = response.body.getReader();
    const bytes = new Uint8Array(total);
    for (let received = 0; ;) {
      const { done, value } = await reader.read();
      if (done) break;
      bytes.set(value, received);
      received += value.length;
      show(received / total, 'Loading… ' + Math.round(received / 1048576 * 10) / 10 + ' MB');
    }
    return bytes.buffer;
  }

  const run = window.tiRun = { output: [], records: {}, done: false };
  const module = window.Module = {
    canvas: document.getElementById('canvas'),
    arguments: ['--data-dir', '/saves'],
    print: (line) => { run.output.push(line); console.log(line); },
    printErr: (line) => console.warn(line),
    instantiateWasm(imports, receive) {
      download('tower-idle.wasm')
        .then((bytes) => WebAssembly.instantiate(bytes, imports))
        .then((result) => receive(result.instance, result.module))
        .catch((error) => show(null, 'Cannot load the game: ' + error.message));
      return {};
    },
    onStarted() { loading.classList.add('done'); },
    onStartFailed() { show(null, 'This browser cannot show the game (it needs WebGL 2).'); },
    onAbort(what) { loading.classList.remove('done'); show(null, 'The game stopped: ' + what); },
  };

  if (script !== null) {
    // Same seed, same commands, fixed frames: the answers and files match a native run's.
    module.arguments = ['--headless', '--data-dir', '/run', '--script', '/script.txt'];
    module.preRun = [() => module.FS.writeFile('/script.txt', script)];
    module.postRun = [() => {
      for (const name of module.FS.readdir('/run')) {
        const path = '/run/' + name;
        if (module.FS.isFile(module.FS.stat(path).mode)) run.records[name] = module.FS.readFile(path, { encoding: 'utf8' });
      }
      run.done = true;
      loading.classList.add('done');
    }];
  }
})();
