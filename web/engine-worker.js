'use strict';
// Stockfish (the npm package's single-threaded lite build, beside this file) in a worker of its
// own. The game's threads write UCI commands into a ring in the game's shared memory and wait on
// another for the engine's lines: the page's main thread passes nothing on, so a thread that
// waits for the engine never waits for a main thread that waits for it. The layout matches
// src/engine/WorkerTransport.cpp.
const FETCHING = 0, RUNNING = 1, DEAD = 2, RELEASED = 3;
const STATE = 0, OUT_WRITTEN = 1, OUT_READ = 2, IN_WRITTEN = 3, IN_READ = 4;
const OUT = 32, OUT_SIZE = 32768, IN = OUT + OUT_SIZE, IN_SIZE = 4096;

let words = null, bytes = null, deliver = null, open = true;
const pending = [];
let retry = 0, partial = '';

function end(state, why) {
  if (!open) return;
  open = false;
  if (why) console.warn('engine: ' + why);
  Atomics.store(words, STATE, state);
  Atomics.notify(words, OUT_WRITTEN);
}

// The engine's lines, into the ring as room allows (the game reads them as they come).
function flush() {
  retry = 0;
  while (pending.length && open) {
    const line = pending[0];
    const n = Math.min(line.length, OUT_SIZE - 1) + 1;
    const written = Atomics.load(words, OUT_WRITTEN);
    if (OUT_SIZE - ((written - Atomics.load(words, OUT_READ)) | 0) < n) {
      retry = retry || setTimeout(flush, 2);
      return;
    }
    for (let i = 0; i < n - 1; ++i) {
      const c = line.charCodeAt(i);
      bytes[OUT + ((written + i) & (OUT_SIZE - 1))] = c < 128 ? c : 63;
    }
    bytes[OUT + ((written + n - 1) & (OUT_SIZE - 1))] = 10;
    Atomics.compareExchange(words, STATE, FETCHING, RUNNING);
    Atomics.store(words, OUT_WRITTEN, (written + n) | 0);
    Atomics.notify(words, OUT_WRITTEN);
    pending.shift();
  }
}
// Stockfish's script answers through postMessage.
self.postMessage = (line) => {
  if (typeof line !== 'string' || !open) return;
  pending.push(line);
  flush();
};

function command(line) {
  if (line === 'quit') {
    end(RELEASED);
    close();
    return;
  }
  deliver({ data: line });
}
// The game's commands, as they come; Stockfish takes them between the slices of its search.
function listen() {
  if (!open) return;
  let written = Atomics.load(words, IN_WRITTEN);
  for (let read = Atomics.load(words, IN_READ); read !== written && open; written = Atomics.load(words, IN_WRITTEN)) {
    for (; read !== written; read = (read + 1) | 0) {
      const c = bytes[IN + (read & (IN_SIZE - 1))];
      if (c !== 10) {
        partial += String.fromCharCode(c);
        continue;
      }
      const line = partial;
      partial = '';
      command(line);
      if (!open) return;
    }
    Atomics.store(words, IN_READ, read);
  }
  if (Atomics.waitAsync) {
    const wait = Atomics.waitAsync(words, IN_WRITTEN, written);
    if (wait.async) wait.value.then(listen);
    else setTimeout(listen, 0);
  } else {
    setTimeout(listen, 4);
  }
}

self.addEventListener('error', (e) => {
  e.preventDefault();
  if (words) end(DEAD, 'the engine stopped: ' + (e.message || e.error || 'error'));
  close();
});
self.addEventListener('unhandledrejection', (e) => {
  e.preventDefault();
  if (words) end(DEAD, 'the engine could not be loaded: ' + e.reason);
  close();
});

addEventListener('message', (e) => {
  words = new Int32Array(e.data.memory, e.data.base, 8);
  bytes = new Uint8Array(e.data.memory, e.data.base, IN + IN_SIZE);
  try {
    importScripts('stockfish.js');
  } catch (err) {
    end(DEAD, 'the engine could not be loaded: ' + err);
    close();
    return;
  }
  // Its handler of messages, called directly: no message reaches it from the page.
  deliver = self.onmessage;
  self.onmessage = null;
  listen();
}, { once: true });
