'use strict';
// The page's side of the browser's Stockfish: starts a worker (engine/worker.js) over a block of
// the game's shared memory, through which the game's threads and the worker exchange UCI text
// themselves. The engine's files are fetched by the worker on its first start and then kept by
// the service worker, so the first visit does not download them.
(function () {
  const DEAD = 2;
  const workers = new Map();
  let next = 1;
  Module.chessEngine = {
    // The worker's number, 0 when none could start.
    start(memory, base, script) {
      const words = new Int32Array(memory, base, 8);
      let worker;
      try {
        worker = new Worker(script + '#stockfish.wasm');
      } catch (e) {
        console.warn('engine: no worker: ' + e);
        return 0;
      }
      const id = next++;
      // Only a script that never ran ends up here: the worker reports its own errors.
      worker.onerror = (e) => {
        e.preventDefault();
        console.warn('engine: the engine could not be loaded (' + (e.message || 'offline?') + ')');
        workers.delete(id);
        Atomics.store(words, 0, DEAD);
        Atomics.notify(words, 1);
      };
      worker.postMessage({ memory, base });
      workers.set(id, worker);
      return id;
    },
    // The game is done with it: the worker quits by itself on the "quit" it was sent.
    forget(id) {
      const worker = workers.get(id);
      if (worker) worker.onerror = null;
      workers.delete(id);
    },
  };
})();
