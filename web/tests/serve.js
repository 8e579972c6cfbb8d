'use strict';
// A plain static host for the site, compressing what compresses (brotli when asked, else gzip),
// with or without the cross-origin isolation headers.
//   node serve.js SITE PORT ISOLATION(1|0)
// Also used by the browser tests through start().
const http = require('http');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
};
const PACKED = new Set(['.png']);

// `options.stale`: a host that sends no Cache-Control and dates every file a year back, so the
// browser may keep them in its HTTP cache for weeks; bodies are read afresh on each request (a
// test deploys a new build over the folder).
function start(site, port, isolation, options = {}) {
  const cache = new Map();
  // Compressed once, before the first visit, so that visits measure the page and not the host.
  const warm = (dir) => fs.readdirSync(dir, { withFileTypes: true }).forEach((e) => {
    const file = path.join(dir, e.name);
    if (e.isDirectory()) return warm(file);
    if (PACKED.has(path.extname(file))) return;
    const body = fs.readFileSync(file);
    cache.set('br' + file, zlib.brotliCompressSync(body, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 9 } }));
    cache.set('gzip' + file, zlib.gzipSync(body, { level: 9 }));
  });
  if (!options.stale) warm(path.resolve(site));
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://host');
    let file = path.join(path.resolve(site), decodeURIComponent(url.pathname));
    if (!file.startsWith(path.resolve(site))) { res.writeHead(403); return res.end(); }
    if (file.endsWith('/')) file += 'index.html';
    fs.readFile(file, (err, body) => {
      if (err) { res.writeHead(404); return res.end(); }
      const ext = path.extname(file);
      // Revalidated on each visit; the service worker's copy of a file the page just loaded
      // then costs a 304, not the file again.
      const tag = '"' + require('crypto').createHash('sha1').update(body).digest('hex') + '"';
      const headers = { 'Content-Type': TYPES[ext] || 'application/octet-stream' };
      if (options.stale) {
        headers['Last-Modified'] = new Date(Date.now() - 365 * 86400e3).toUTCString();
      } else {
        Object.assign(headers, { 'Cache-Control': 'no-cache', ETag: tag });
        if (req.headers['if-none-match'] === tag) { res.writeHead(304, headers); return res.end(); }
      }
      if (isolation) {
        headers['Cross-Origin-Opener-Policy'] = 'same-origin';
        headers['Cross-Origin-Embedder-Policy'] = 'require-corp';
      }
      const accept = req.headers['accept-encoding'] || '';
      const coding = PACKED.has(ext) || options.stale ? null : accept.includes('br') ? 'br' : accept.includes('gzip') ? 'gzip' : null;
      if (coding) {
        const key = coding + file;
        if (!cache.has(key)) {
          // Brotli's top quality takes half a minute on the data package: one step below.
          cache.set(key, coding === 'br'
            ? zlib.brotliCompressSync(body, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 9 } })
            : zlib.gzipSync(body, { level: 9 }));
        }
        body = cache.get(key);
        headers['Content-Encoding'] = coding;
      }
      headers['Content-Length'] = body.length;
      res.writeHead(200, headers);
      res.end(body);
    });
  });
  return new Promise((resolve) => server.listen(port, '127.0.0.1', () => resolve(server)));
}

module.exports = { start };

if (require.main === module) {
  const [site, port, isolation] = process.argv.slice(2);
  start(site, Number(port || 8080), isolation !== '0').then(() =>
    console.log(`serving ${site} on http://127.0.0.1:${port || 8080}/` + (isolation === '0' ? ' without isolation headers' : '')));
}
