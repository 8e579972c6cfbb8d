'use strict';
// Keeps the site for offline starts and adds the cross-origin isolation headers that the game's
// threads need, so any static host will do. scripts/web fills in the version and the file list.
const VERSION = '@VERSION@';
const FILES = @FILES@;
const CACHE = 'chess-' + VERSION;
// Stockfish's files are kept apart, from their first use on and across new versions of the site.
const ENGINE = 'chess-engine-@ENGINE@';
const ENGINE_PATH = new URL('engine/', self.registration.scope).pathname;

// The files come from the host, never from the browser's HTTP cache: a host that sends no
// Cache-Control lets the browser keep an old build's files, which a new version would then keep
// for good. The copies are kept with the isolation headers already on: a hit is then answered
// with the cached response itself, whose body the browser hands to the page without this
// worker's thread pumping it (and whose wasm the browser can keep compiled beside it).
self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE)
    .then((cache) => Promise.all(FILES.map((file) => fetch(file, { cache: 'reload' }).then((response) => {
      if (!response.ok) throw new Error(file + ': ' + response.status);
      return cache.put(file, isolated(response));
    }))))
    .then(() => self.skipWaiting()));
});

// A new version replaces the old cache; the stored games live in IndexedDB and stay.
self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('chess-') && k !== CACHE && k !== ENGINE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

function isolated(response) {
  if (!response || response.status === 0 || response.type === 'opaque') return response;
  const headers = new Headers(response.headers);
  headers.set('Cross-Origin-Opener-Policy', 'same-origin');
  headers.set('Cross-Origin-Embedder-Policy', 'require-corp');
  headers.set('Cross-Origin-Resource-Policy', 'same-origin');
  return new Response(response.body, { status: response.status, statusText: response.statusText, headers });
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  if (new URL(request.url).pathname.startsWith(ENGINE_PATH)) return event.respondWith(engineFile(request));
  // The page itself ignores its query (args, script) in the cache.
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(request, { ignoreSearch: request.mode === 'navigate' }))
    .then((hit) => hit || fetch(request).then(isolated)));
});

// Fetched on the first strong-level move, review or analysis, then answered from the cache.
function engineFile(request) {
  return caches.open(ENGINE).then((cache) => cache.match(request, { ignoreSearch: true }).then((hit) => hit ||
    fetch(request, { cache: 'reload' }).then((response) => {
      if (!response.ok) return response;
      const kept = isolated(response);
      return cache.put(request, kept.clone()).then(() => kept);
    })));
}
