// Serves a folder on 127.0.0.1, on a port the system picks, the way a school's
// web server would: plain files with their types, gzip where the browser asks
// for it (when switched on), nothing from outside the folder.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, sep } from 'node:path';
import { gzipSync } from 'node:zlib';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.css': 'text/css; charset=utf-8',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.txt': 'text/plain; charset=utf-8',
  '.json': 'application/json',
  '.ico': 'image/x-icon',
};

// root: the folder; gzip: compress answers for browsers that accept it;
// routes: extra paths answered with given bodies ({'/x.html': {type, body}}).
// Returns {url, port, requests, close()}; requests lists {path, status, bytes}
// with the bytes sent in the body (after compression).
export async function serveFolder(root, { gzip = false, routes = {} } = {}) {
  const requests = [];
  const cache = new Map();
  const server = createServer(async (req, res) => {
    const path = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    const send = (status, type, body, encoding) => {
      const headers = { 'Content-Type': type, 'Content-Length': body.length, 'Cache-Control': 'no-cache' };
      if (encoding) headers['Content-Encoding'] = encoding;
      res.writeHead(status, headers);
      res.end(req.method === 'HEAD' ? undefined : body);
      requests.push({ path, status, bytes: body.length });
    };
    try {
      if (routes[path]) {
        const r = routes[path];
        send(200, r.type || 'text/html; charset=utf-8', Buffer.from(r.body));
        return;
      }
      const rel = normalize(path === '/' ? '/index.html' : path);
      const file = join(root, rel);
      if (!file.startsWith(normalize(root + sep)) || !(await stat(file)).isFile()) throw new Error('not a file');
      const body = await readFile(file);
      const type = types[extname(file)] || 'application/octet-stream';
      if (gzip && /\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
        const key = `${file}:${body.length}`;
        if (!cache.has(key)) cache.set(key, gzipSync(body));
        send(200, type, cache.get(key), 'gzip');
      } else {
        send(200, type, body);
      }
    } catch {
      send(404, 'text/plain; charset=utf-8', Buffer.from('nicht gefunden\n'));
    }
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', resolve);
  });
  const { port } = server.address();
  return {
    url: `http://127.0.0.1:${port}/`,
    port,
    requests,
    close: () =>
      new Promise((resolve) => {
        server.closeAllConnections?.();
        server.close(() => resolve());
      }),
  };
}
