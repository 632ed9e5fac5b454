// The solver's Web Worker, put before the solver's WebAssembly program (app/solver_worker): the
// page posts it the arguments of `pawbridge solve` and the files it reads; each line the
// program prints goes back as {line}, and its end as {exit, files} with the files it wrote.
// The wasm file's name is replaced with its site name by web/make_site.py.
Module['noInitialRun'] = true;
Module['print'] = Module['printErr'] = (text) => postMessage({ line: text });

let pbRequest = null;
let pbReady = false;

function pbSolve() {
  if (!pbRequest || !pbReady) return;
  // No destructuring: the build's script minifier renames the names it would bind.
  const request = pbRequest;
  pbRequest = null;
  let status = -1;
  try {
    for (const path of Object.keys(request.files)) {
      FS.mkdirTree(path.slice(0, path.lastIndexOf('/')) || '/');
      FS.writeFile(path, request.files[path]);
    }
    status = callMain(request.args);
  } catch (error) {
    if (error instanceof ExitStatus) status = error.status;
    else postMessage({ line: `the solver stopped: ${error}` });
  }
  const written = {};
  for (const path of request.out) {
    if (FS.analyzePath(path).exists) written[path] = FS.readFile(path);
  }
  postMessage({ exit: typeof status == 'number' ? status : -1, files: written });
}

Module['onRuntimeInitialized'] = () => { pbReady = true; pbSolve(); };
Module['onAbort'] = (what) => postMessage({ line: `the solver stopped: ${what}`, exit: -1, files: {} });
self.onmessage = (event) => { pbRequest = event.data; pbSolve(); };
