// SPDX-License-Identifier: MIT
// The page's life: a reload keeps the cells and a new tab starts empty; Done shows its notice and
// ends the program, Start Again begins afresh; after one visit the page starts offline from its
// service worker.
import { test, expect } from '@playwright/test';
import { spawn } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { answerMessage, cell, open, puzzle2, readGrid, started, texts } from './app.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));

test('a reload keeps the cells; a new tab starts empty', async ({ page, context }) => {
  await open(page);
  await page.locator('#cmdLoad').click();
  await page.locator('#dlgInput .dialog-field').fill('2');
  await page.locator('#dlgInput .dialog-ok').click();
  await cell(page, 1, 0).fill('3');
  const before = await readGrid(page);
  expect(before).toBe('3' + puzzle2.slice(1));

  await page.reload();
  await started(page);
  expect(await readGrid(page)).toBe(before);

  const other = await context.newPage();
  await open(other);
  expect(await readGrid(other)).toBe('.'.repeat(81));
});

test('Done shows the closing notice, then the ended page; Start Again begins empty', async ({
  page,
}) => {
  await open(page);
  await cell(page, 3, 3).fill('8');
  await page.locator('#cmdDone').click();
  await answerMessage(page, texts.closingNotice);
  await expect(page.locator('#frmMain')).toHaveCount(0);
  await expect(page.locator('#ended')).toBeVisible();
  await expect(page.locator('#ended')).toContainText('ended');

  await page.locator('#cmdStartAgain').click();
  await started(page);
  expect(await readGrid(page)).toBe('.'.repeat(81));
});

// Its own server, so the test can stop it and find the page served from the cache alone.
function serve(site) {
  return new Promise((resolve, reject) => {
    const server = spawn(process.execPath, [path.join(here, '../../scripts/serve-site.mjs'), site], {
      stdio: ['ignore', 'pipe', 'inherit'],
    });
    server.stdout.on('data', (chunk) => {
      const found = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(String(chunk));
      if (found) resolve({ server, url: found[0] });
    });
    server.on('error', reject);
  });
}

test('after one visit the page starts offline from its service worker', async ({ page }) => {
  const site = process.env.QUORVEL_SITE_DIR ?? path.join(here, '../../build/web/site');
  const { server, url } = await serve(site);
  try {
    await open(page, url);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await expect.poll(() => page.evaluate(() => navigator.serviceWorker.controller !== null)).toBe(true);
    // Of the program's two builds the worker keeps the one this browser runs (Chromium has SIMD).
    const cached = await page.evaluate(async () => {
      const names = (await caches.keys()).filter((name) => name.startsWith('quorvel-sudoku-'));
      const requests = await (await caches.open(names[0])).keys();
      return { caches: names.length, files: requests.map((r) => new URL(r.url).pathname.slice(1)) };
    });
    expect(cached.caches).toBe(1);
    expect(cached.files).toContain('index.html');
    expect(cached.files.filter((file) => /^quorvel-sudoku.*\.(js|wasm)$/.test(file)).sort()).toEqual([
      'quorvel-sudoku-simd.js',
      'quorvel-sudoku-simd.wasm',
    ]);
    await cell(page, 1, 0).fill('5');
  } finally {
    server.kill();
  }
  await new Promise((resolve) => server.once('exit', resolve));
  expect(await page.request.get(url).then(() => 'served', () => 'down')).toBe('down');

  await page.reload();
  await started(page);
  await expect(cell(page, 1, 0)).toHaveValue('5');
  await cell(page, 2, 0).fill('0');
  await answerMessage(page, texts.outOfRange, texts.errorTitle);
});
