// SPDX-License-Identifier: MIT
// The end-to-end suite of the page in Debian's Chromium, against the built site served on
// 127.0.0.1 (run-e2e.sh picks the port and the folder: QUORVEL_WEB_PORT, QUORVEL_SITE_DIR).
import { defineConfig } from '@playwright/test';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { chromiumLaunchOptions } from './chromium.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const port = Number(process.env.QUORVEL_WEB_PORT ?? 8765);
const site = process.env.QUORVEL_SITE_DIR ?? path.join(here, '../../build/web/site');

export default defineConfig({
  testDir: '.',
  testMatch: '*.test.mjs',
  fullyParallel: true,
  workers: 2,
  retries: 0,
  timeout: 30_000,
  expect: { timeout: 5_000 },
  reporter: [['list']],
  use: {
    baseURL: `http://127.0.0.1:${port}/`,
    browserName: 'chromium',
    launchOptions: chromiumLaunchOptions,
    viewport: { width: 800, height: 600 },
    locale: 'en-US',
  },
  webServer: {
    command: `node ${JSON.stringify(path.join(here, '../../scripts/serve-site.mjs'))} --port ${port} ${JSON.stringify(site)}`,
    url: `http://127.0.0.1:${port}/index.html`,
    reuseExistingServer: false,
    stdout: 'ignore',
  },
});
