#!/usr/bin/env node
// SPDX-License-Identifier: MIT
// Prints the page's figures, measured in Debian's headless Chromium against a built site served
// on 127.0.0.1:
//   node tests/web/measure.mjs [SITE_FOLDER] [--puzzles FILE] [--runs N] [--repeat N] [--hint]
// - Solve through the page on each puzzle of FILE (default bench/puzzles/adversarial.txt): the
//   givens are written into the cells (input events, as typing makes), then the time from the
//   Solve button's click to its answer in the label (Performance API); median, 99th percentile
//   and worst. --repeat N solves the file N times and keeps each puzzle's fastest, which takes out
//   the interruptions of a shared machine. --hint times the hint key instead: Ctrl+H pressed in
//   the first cell, to the hint in the message label (every rung computes it afresh alike).
// - The site's transfer size, as one browser fetches it: every file gzip'd at level 9 (what a
//   compressing server sends), summed, beside the raw size, with one of the program's two builds
//   (the SIMD one, which a browser with WebAssembly SIMD runs, and the plain one).
// - First paint of the form: from the navigation's start to the paint of the form's caption
//   (Element Timing), in a fresh browser context each run (N runs, default 5); median and worst.
//   Beside it, when the window takes input: the program has started and taken the window that
//   the page shows inert until then.
// Needs tests/web/node_modules (run-e2e.sh installs it, or npm ci in tests/web).
import { chromium } from '@playwright/test';
import { spawn } from 'node:child_process';
import { readFileSync, readdirSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

import { chromiumLaunchOptions } from './chromium.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.join(here, '../..');
let site = path.join(root, 'build/web/site');
let puzzleFile = path.join(root, 'bench/puzzles/adversarial.txt');
let runs = 5;
let repeat = 1;
let hint = false;
const args = process.argv.slice(2);
for (let i = 0; i < args.length; ++i) {
  if (args[i] === '--puzzles') puzzleFile = args[++i];
  else if (args[i] === '--runs') runs = Number(args[++i]);
  else if (args[i] === '--repeat') repeat = Number(args[++i]);
  else if (args[i] === '--hint') hint = true;
  else site = args[i];
}

function quantile(sorted, q) {
  return sorted[Math.min(sorted.length - 1, Math.ceil(q * sorted.length) - 1)];
}
const ms = (v) => v.toFixed(2);

function serve() {
  return new Promise((resolve, reject) => {
    const server = spawn(process.execPath, [path.join(root, 'scripts/serve-site.mjs'), site], {
      stdio: ['ignore', 'pipe', 'inherit'],
    });
    server.stdout.on('data', (chunk) => {
      const found = /http:\/\/127\.0\.0\.1:\d+\//.exec(String(chunk));
      if (found) resolve({ server, url: found[0] });
    });
    server.on('error', reject);
  });
}

// Runs in the page: for each grid, Clear, the givens written into the cells, then the time from
// Solve's click to the answer in its label (the click returns after a handler that did not wait;
// otherwise the label's change is awaited, up to 60 s). Each event gets a task of its own, as a
// person's events do.
async function solveInPage({ grids, hint }) {
  const nextTask = () =>
    new Promise((resolve) => {
      const channel = new MessageChannel();
      channel.port1.onmessage = resolve;
      channel.port2.postMessage(0);
    });
  const cells = [];
  for (let slot = 0; slot < 81; ++slot) {
    const r = Math.floor(slot / 9);
    const c = slot % 9;
    const box = 3 * Math.floor(r / 3) + Math.floor(c / 3) + 1;
    cells.push(document.getElementById(`txtNums${box}_${3 * (r % 3) + (c % 3)}`));
  }
  const answer = document.getElementById(hint ? 'lblMessage' : 'lblAnswer');
  const solve = document.getElementById('cmdSolve');
  const clear = document.getElementById('cmdClear');
  const out = [];
  for (const grid of grids) {
    clear.click();
    await nextTask();
    for (let slot = 0; slot < 81; ++slot) {
      if (grid[slot] < '1' || grid[slot] > '9') continue;
      cells[slot].value = grid[slot];
      cells[slot].dispatchEvent(new InputEvent('input', { bubbles: true, inputType: 'insertText', data: grid[slot] }));
      await nextTask();
    }
    const answered = new Promise((resolve) => {
      const observer = new MutationObserver(() => {
        observer.disconnect();
        resolve(performance.now());
      });
      observer.observe(answer, { childList: true, characterData: true, subtree: true });
      setTimeout(() => {
        observer.disconnect();
        resolve(NaN);
      }, 60_000);
    });
    const start = performance.now();
    if (hint) {
      cells[0].dispatchEvent(new KeyboardEvent('keydown', { bubbles: true, cancelable: true, key: 'h', code: 'KeyH', ctrlKey: true }));
    } else {
      solve.click();
    }
    const end = answer.textContent !== '' ? performance.now() : await answered;
    out.push({ ms: end - start, answer: Number.isNaN(end) ? 'no answer within 60 s' : answer.textContent });
    await nextTask();
  }
  return out;
}

// Transfer size: the files every browser fetches, and each build of the program.
const sizes = { site: [0, 0], 'quorvel-sudoku-simd': [0, 0], 'quorvel-sudoku': [0, 0] };
for (const name of readdirSync(site)) {
  const body = readFileSync(path.join(site, name));
  const build = /^(quorvel-sudoku(?:-simd)?)\.(?:js|wasm)$/.exec(name)?.[1] ?? 'site';
  sizes[build][0] += body.length;
  sizes[build][1] += gzipSync(body, { level: 9 }).length;
}
for (const [build, browser] of [
  ['quorvel-sudoku-simd', 'with WebAssembly SIMD'],
  ['quorvel-sudoku', 'without'],
]) {
  const [raw, gzipped] = [0, 1].map((i) => sizes.site[i] + sizes[build][i]);
  if (sizes[build][0] === 0) continue;
  console.log(
    `site with ${build} (a browser ${browser}): ${(raw / 1024).toFixed(1)} KiB raw, ` +
      `${(gzipped / 1024).toFixed(1)} KiB gzip'd (${gzipped} bytes)`
  );
}

const puzzles = readFileSync(puzzleFile, 'utf8')
  .split('\n')
  .filter((line) => line.trim() !== '' && !line.startsWith('#'))
  .map((line) => line.split('\t')[0].trim());

const { server, url } = await serve();
const browser = await chromium.launch(chromiumLaunchOptions);
try {
  // First paint of the form.
  const paints = [];
  const starts = [];
  for (let run = 0; run < runs; ++run) {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.addInitScript(() => {
      // When the form is painted: the render time the Element Timing API gives for its caption
      // (elementtiming="frmMain"), or where the API is missing, two animation frames after the
      // form enters the page.
      window.formPainted = new Promise((resolve) => {
        if (PerformanceObserver.supportedEntryTypes.includes('element')) {
          new PerformanceObserver((list) => {
            for (const entry of list.getEntries()) {
              if (entry.identifier === 'frmMain') resolve(entry.renderTime || entry.loadTime);
            }
          }).observe({ type: 'element', buffered: true });
          return;
        }
        new MutationObserver((_, observer) => {
          if (!document.getElementById('frmMain')) return;
          observer.disconnect();
          requestAnimationFrame(() => requestAnimationFrame(() => resolve(performance.now())));
        }).observe(document, { childList: true, subtree: true });
      });
      // When the program has started and the window takes input: the page shows it inert before.
      window.formStarted = new Promise((resolve) => {
        const observer = new MutationObserver(() => {
          const app = document.getElementById('app');
          if (!app || app.hasAttribute('inert') || !document.getElementById('frmMain')) return;
          observer.disconnect();
          resolve(performance.now());
        });
        observer.observe(document, { attributes: true, childList: true, subtree: true });
      });
    });
    await page.goto(url);
    paints.push(await page.evaluate(() => window.formPainted));
    starts.push(await page.evaluate(() => window.formStarted));
    await context.close();
  }
  for (const [name, times] of [
    ['first paint of the form', paints],
    ['the window takes input', starts],
  ]) {
    times.sort((a, b) => a - b);
    console.log(`${name}: median ${ms(quantile(times, 0.5))} ms, worst ${ms(times.at(-1))} ms (${runs} runs)`);
  }

  // Solve through the page.
  const page = await browser.newPage();
  page.on('crash', () => console.error('the page crashed'));
  page.on('pageerror', (error) => console.error(`page error: ${error.message}`));
  await page.goto(url);
  await page.locator('#app:not([inert]) > #frmMain').waitFor();
  // A few puzzles a call, so a slow one shows in the progress on standard error.
  const times = [];
  for (let round = 1; round <= repeat; ++round) {
    for (let first = 0; first < puzzles.length; first += 50) {
      const chunk = await page.evaluate(solveInPage, { grids: puzzles.slice(first, first + 50), hint });
      chunk.forEach((t, n) => {
        const kept = times[first + n];
        if (!kept || t.ms < kept.ms) times[first + n] = t;
      });
      process.stderr.write(`\rround ${round} of ${repeat}: ${first + chunk.length} of ${puzzles.length} solved`);
    }
  }
  process.stderr.write('\n');
  const sorted = times.map((t) => t.ms).sort((a, b) => a - b);
  const worst = times.reduce((a, b) => (b.ms > a.ms ? b : a));
  const answers = {};
  for (const t of times) answers[t.answer] = (answers[t.answer] ?? 0) + 1;
  console.log(
    `${hint ? 'The hint' : 'Solve'} through the page, ${path.basename(puzzleFile)} (${times.length} puzzles, fastest of ${repeat}): median ${ms(quantile(sorted, 0.5))} ms, ` +
      `99th percentile ${ms(quantile(sorted, 0.99))} ms, worst ${ms(worst.ms)} ms (puzzle ${times.indexOf(worst) + 1}, "${worst.answer}")`
  );
  console.log(`answers: ${JSON.stringify(answers)}`);
} finally {
  await browser.close();
  server.kill();
}
