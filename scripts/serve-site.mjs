#!/usr/bin/env node
// SPDX-License-Identifier: MIT
// Serves a built site folder on 127.0.0.1 (a secure origin, so the service worker runs) and
// prints its address: node scripts/serve-site.mjs [--port N] [FOLDER]
// FOLDER defaults to build/web/site; port 0 (the default) lets the system pick a free one.
// Files are sent with no-cache so a new build shows at the next load; the service worker keeps
// its own copies for offline starts.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import path from 'node:path';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.txt': 'text/plain; charset=utf-8',
};

const args = process.argv.slice(2);
let port = 0;
let folder = 'build/web/site';
for (let i = 0; i < args.length; ++i) {
  if (args[i] === '--port') port = Number(args[++i]);
  else folder = args[i];
}
const root = path.resolve(folder);

const server = createServer(async (request, response) => {
  try {
    let name = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    if (name.endsWith('/')) name += 'index.html';
    const file = path.join(root, path.normalize(name));
    if (!file.startsWith(root + path.sep)) throw new Error('outside the site');
    const body = await readFile(file);
    response.writeHead(200, {
      'Content-Type': types[path.extname(file)] ?? 'application/octet-stream',
      'Cache-Control': 'no-cache',
    });
    response.end(request.method === 'HEAD' ? undefined : body);
  } catch {
    response.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' }).end('Not found\n');
  }
});

server.listen(port, '127.0.0.1', () => {
  console.log(`Quorvel Sudoku Solver is served at http://127.0.0.1:${server.address().port}/`);
  console.log('Press Ctrl+C to stop.');
});
