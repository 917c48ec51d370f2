// SPDX-License-Identifier: MIT
// The window as shown: its layout from the twips, the page's title and caption, sharpness at a
// device pixel ratio of 2, the fit to a phone, the print sheet, and the messages the page shows
// instead of a blank page when it cannot start.
import { test, expect } from '@playwright/test';
import path from 'node:path';
import { cell, easy, easySolved, open, readGrid, started, texts, typeGrid } from './app.mjs';

// The layout in twips (1/15 CSS px): cells from the grid geometry, buttons and labels by name.
function cellRect(box, index) {
  return [
    360 + 1920 * ((box - 1) % 3) + 600 * (index % 3),
    600 + 1200 * Math.floor((box - 1) / 3) + 360 * Math.floor(index / 3),
    615,
    375,
  ];
}
const controls = [
  ['cmdLoad', [6960, 4920, 1815, 1095]],
  ['cmdClear', [3120, 6360, 975, 375]],
  ['cmdPrint', [4200, 6360, 975, 375]],
  ['cmdSolve', [2160, 5280, 2055, 615]],
  ['cmdDone', [5280, 6360, 975, 375]],
  ['lblAnswer', [840, 4320, 4815, 615]],
  ['lblMessage', [6600, 1080, 2775, 3135]],
];
for (let box = 1; box <= 9; ++box) {
  for (let index = 0; index <= 8; ++index) controls.push([`txtNums${box}_${index}`, cellRect(box, index)]);
}

test('every control stands at its layout rectangle in the 644 x 452 client area', async ({ page }) => {
  await open(page);
  await expect(page.locator('#caption')).toHaveText(texts.title);
  const boxes = await page.evaluate((ids) => {
    const client = document.getElementById('client').getBoundingClientRect();
    const out = { client: [client.width, client.height] };
    for (const id of ids) {
      const r = document.getElementById(id).getBoundingClientRect();
      out[id] = [r.left - client.left, r.top - client.top, r.width, r.height];
    }
    return out;
  }, controls.map(([id]) => id));
  expect(boxes.client).toEqual([644, 452]);
  for (const [id, twips] of controls) {
    expect(boxes[id].map((v) => Math.round(v * 100) / 100), id).toEqual(twips.map((t) => t / 15));
  }
});

test('the buttons read their captions with the access key underlined', async ({ page }) => {
  await open(page);
  for (const [id, caption, key] of [
    ['cmdLoad', 'Load', 'L'],
    ['cmdClear', 'Clear', 'C'],
    ['cmdPrint', 'Print', 'P'],
    ['cmdSolve', 'Solve', 'S'],
    ['cmdDone', 'Done', 'D'],
  ]) {
    await expect(page.locator(`#${id}`)).toHaveText(caption);
    await expect(page.locator(`#${id} u`)).toHaveText(key);
  }
  const first = cell(page, 1, 0);
  for (const [name, value] of [
    ['inputmode', 'numeric'],
    ['autocomplete', 'off'],
    ['spellcheck', 'false'],
  ]) {
    await expect(first).toHaveAttribute(name, value);
  }
  await expect(first).toHaveCSS('font-weight', '700');
});

test.describe('at a device pixel ratio of 2', () => {
  test.use({ deviceScaleFactor: 2 });
  test('the layout keeps its CSS size and draws at twice the pixels', async ({ page }) => {
    await open(page);
    await cell(page, 5, 4).fill('8');
    const shot = await page.locator('#client').screenshot();
    // PNG width and height sit at bytes 16..23 of the header.
    expect([shot.readUInt32BE(16), shot.readUInt32BE(20)]).toEqual([1288, 904]);
    const box = await cell(page, 5, 4).boundingBox();
    expect([box.width, box.height]).toEqual([41, 25]);
  });
});

test.describe('on a phone', () => {
  test.use({ viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true });
  test('the window fits the width with no horizontal scroll, and taps reach cells and buttons', async ({
    page,
  }) => {
    await open(page);
    const sizes = await page.evaluate(() => ({
      scroll: document.scrollingElement.scrollWidth,
      view: document.documentElement.clientWidth,
      right: document.getElementById('frmMain').getBoundingClientRect().right,
    }));
    expect(sizes.scroll).toBeLessThanOrEqual(sizes.view);
    expect(sizes.right).toBeLessThanOrEqual(390);

    for (const [box, index, digit] of [
      [1, 0, '4'],
      [9, 8, '7'],
    ]) {
      await cell(page, box, index).tap();
      await expect(cell(page, box, index)).toBeFocused();
      await page.keyboard.type(digit);
      await expect(cell(page, box, index)).toHaveValue(digit);
    }
    await page.locator('#cmdClear').tap();
    await expect(cell(page, 1, 0)).toHaveValue('');
    await expect(cell(page, 9, 8)).toHaveValue('');
  });
});

test('Print opens the print dialog and the print sheet shows the window alone, at full size', async ({
  page,
}) => {
  await page.addInitScript(() => {
    window.printed = 0;
    window.print = () => ++window.printed;
  });
  await page.setViewportSize({ width: 390, height: 844 });
  await open(page);
  await page.locator('#cmdPrint').click();
  expect(await page.evaluate(() => window.printed)).toBe(1);

  await page.emulateMedia({ media: 'print' });
  const shown = await page.evaluate(() => {
    const frm = document.getElementById('frmMain');
    const r = frm.getBoundingClientRect();
    const visible = [...document.body.querySelectorAll('*')].filter(
      (e) => getComputedStyle(e).visibility === 'visible' && !frm.contains(e) && e !== frm
    );
    return { left: r.left, top: r.top, width: r.width, others: visible.map((e) => e.tagName) };
  });
  expect(shown.others).toEqual([]);
  expect([shown.left, shown.top]).toEqual([0, 0]);
  expect(shown.width).toBeGreaterThanOrEqual(644);
});

// The loader runs the program's SIMD build where the browser validates the SIMD probe, as Chromium
// does, and the plain build where it does not (WebAssembly.validate made to refuse every module, as
// a browser without SIMD refuses the probe); each build alone is fetched, and solves.
const builds = [
  ['the SIMD build where the browser has SIMD', null, 'quorvel-sudoku-simd'],
  [
    'the plain build where it has not',
    () => (WebAssembly.validate = () => false),
    'quorvel-sudoku',
  ],
];
for (const [name, refuse, program] of builds) {
  test(`the page runs ${name}`, async ({ page }) => {
    if (refuse) await page.addInitScript(refuse);
    const fetched = [];
    page.on('request', (request) => {
      const file = path.basename(new URL(request.url()).pathname);
      if (/^quorvel-sudoku.*\.(js|wasm)$/.test(file)) fetched.push(file);
    });
    await open(page);
    await typeGrid(page, easy);
    await page.locator('#cmdSolve').click();
    await expect(page.locator('#lblAnswer')).toHaveText(texts.solutionFound);
    expect(await readGrid(page)).toBe(easySolved);
    expect(fetched.sort()).toEqual([`${program}.js`, `${program}.wasm`]);
  });
}

test.describe('when the page cannot start it says why', () => {
  const site = process.env.QUORVEL_SITE_DIR ?? path.resolve('../../build/web/site');
  const cases = [
    ['opened as a file', 'file://' + path.join(site, 'index.html'), null, /file:\/\//],
    [
      'without WebAssembly',
      '/',
      async (page) => page.addInitScript(() => delete window.WebAssembly),
      /cannot run WebAssembly/,
    ],
    [
      'when the .wasm fails to load',
      '/',
      async (page) =>
        page.route('**/quorvel-sudoku-simd.wasm', (route) => route.fulfill({ status: 404 })),
      /could not be loaded: its WebAssembly program quorvel-sudoku-simd\.wasm failed to load/,
    ],
    [
      'when the script fails to load',
      '/',
      async (page) => page.route('**/quorvel-sudoku-simd.js', (route) => route.abort()),
      /quorvel-sudoku-simd\.js did not arrive/,
    ],
  ];
  for (const [name, url, prepare, message] of cases) {
    test(name, async ({ page }) => {
      if (prepare) await prepare(page);
      await page.goto(url);
      await expect(page.locator('#problem')).toHaveText(message);
      await expect(page.locator('#problem')).toHaveAttribute('role', 'alert');
      // Not left inside the inert window the page showed: screen readers skip inert parts.
      await expect(page.locator('#app')).not.toHaveAttribute('inert');
      await expect(page.locator('#frmMain')).toHaveCount(0);
    });
  }
});

test.describe('the page shows the window before the program has loaded', () => {
  // Holds the WebAssembly program back until the returned function is called.
  async function holdProgram(page) {
    let release;
    const released = new Promise((resolve) => (release = resolve));
    await page.route('**/quorvel-sudoku*.wasm', async (route) => {
      await released;
      await route.continue();
    });
    return release;
  }
  // Serves index.html through `change`.
  async function changePage(page, change) {
    await page.route(
      (url) => url.pathname === '/' || url.pathname === '/index.html',
      async (route) => {
        const response = await route.fetch();
        await route.fulfill({ response, body: change(await response.text()) });
      }
    );
  }
  // Counts the elements taken out of #app from the start of the page.
  async function countReplaced(page) {
    await page.addInitScript(() => {
      window.replacedInApp = 0;
      new MutationObserver((records) => {
        for (const record of records) {
          if (record.target.id === 'app') window.replacedInApp += record.removedNodes.length;
        }
      }).observe(document, { childList: true, subtree: true });
    });
  }

  test('inert, painted, and then taken by the program as it is', async ({ page }) => {
    await countReplaced(page);
    const release = await holdProgram(page);
    await page.goto('/');
    await expect(page.locator('#caption')).toHaveText(texts.title);
    await expect(page.locator('#app')).toHaveAttribute('inert', '');
    await expect(page.locator('#txtNums9_8')).toBeVisible();
    release();
    await started(page);
    expect(await page.evaluate(() => window.replacedInApp)).toBe(0);
    await cell(page, 1, 0).fill('5');
    await expect(cell(page, 1, 0)).toHaveValue('5');
  });

  test('a window of other markup than the program makes is built anew', async ({ page }) => {
    await countReplaced(page);
    await changePage(page, (html) =>
      html.replace(/data-form="[0-9a-f]+"/, 'data-form="0000000000000000"').replace('>Solve<', '>Sol<')
    );
    await page.goto('/');
    await started(page);
    expect(await page.evaluate(() => window.replacedInApp)).toBeGreaterThan(0);
    await expect(page.locator('#cmdSolve')).toHaveText('Solve');
  });

  test('a text typed where the browser knows no inert is taken as an edit at the start', async ({
    page,
  }) => {
    await changePage(page, (html) => html.replace('<div id="app" inert ', '<div id="app" '));
    const release = await holdProgram(page);
    await page.goto('/');
    await cell(page, 1, 0).fill('9');
    release();
    // Without inert the window looks started at once: the program's start shows in the cells it
    // keeps for a reload.
    await expect
      .poll(() => page.evaluate(() => sessionStorage.getItem('quorvel-sudoku-cells') ?? ''))
      .toContain('"9"');
    await page.locator('#cmdSolve').click();
    await expect(page.locator('#lblAnswer')).toHaveText(texts.solutionFound);
    // Solve keeps the one given and fills the rest around it (an empty grid's first solution
    // begins with 1).
    expect((await readGrid(page))[0]).toBe('9');
  });
});
