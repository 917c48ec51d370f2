// SPDX-License-Identifier: MIT
// Whole grids through the clipboard: each format pasted with Ctrl+V into a cell and with
// Ctrl+Shift+V on a button, then Solve, then Copy Grid (Ctrl+Shift+C) read back.
import { test, expect } from '@playwright/test';
import {
  answerMessage,
  cell,
  easy,
  expectNoDialog,
  expectSolutionOf,
  open,
  readClipboard,
  readGrid,
  setClipboard,
  texts,
} from './app.mjs';

test.use({ permissions: ['clipboard-read', 'clipboard-write'] });

const rows = Array.from({ length: 9 }, (_, r) => easy.slice(9 * r, 9 * r + 9));
const formats = [
  ['one line of 81 with dots', easy],
  ['one line of 81 with zeros', easy.replaceAll('.', '0')],
  ['nine lines of nine', rows.join('\n') + '\n'],
  ['nine lines with CR LF and spaces', rows.map((row) => row.split('').join(' ')).join('\r\n')],
  [
    'drawn with bars',
    rows
      .map((row, r) => {
        const line = `|${row.slice(0, 3)}|${row.slice(3, 6)}|${row.slice(6)}|`;
        return (r % 3 === 0 ? '+---+---+---+\n' : '') + line;
      })
      .join('\n') + '\n+---+---+---+',
  ],
];

test('each grid format pasted with Ctrl+V, solved and copied back', async ({ page }) => {
  await open(page);
  for (const [name, text] of formats) {
    await test.step(name, async () => {
      await page.locator('#cmdClear').click();
      await cell(page, 5, 4).fill('9'); // pasting clears the window first
      await cell(page, 7, 3).focus();
      await setClipboard(page, text);
      await page.keyboard.press('Control+V');
      await expectNoDialog(page);
      expect(await readGrid(page)).toBe(easy);
      await expect(cell(page, 1, 0)).toBeFocused();

      await page.locator('#cmdSolve').click();
      await expect(page.locator('#lblAnswer')).toHaveText(texts.solutionFound);
      const solved = await readGrid(page);
      expectSolutionOf(easy, solved);

      await setClipboard(page, '');
      await page.keyboard.press('Control+Shift+C');
      await expect.poll(() => readClipboard(page)).toBe(solved);
    });
  }
});

test('Ctrl+Shift+V pastes a grid while a button has the focus; copy gives dots for blanks', async ({
  page,
}) => {
  await open(page);
  await page.locator('#cmdClear').focus();
  await setClipboard(page, easy.replaceAll('.', '0'));
  await page.keyboard.press('Control+Shift+V');
  await expect.poll(() => readGrid(page)).toBe(easy);
  await page.keyboard.press('Control+Shift+C');
  await expect.poll(() => readClipboard(page)).toBe(easy);
});

test('Ctrl+Shift+V with no whole grid says so and changes nothing', async ({ page }) => {
  await open(page);
  await cell(page, 2, 2).fill('4');
  const before = await readGrid(page);
  await cell(page, 2, 2).focus();
  await setClipboard(page, easy.slice(0, 80));
  await page.keyboard.press('Control+Shift+V');
  await answerMessage(page, texts.noGrid);
  expect(await readGrid(page)).toBe(before);
});

test('Solve names what it finds', async ({ page }) => {
  await open(page);
  // Two 5s in box 8 (grid row 6, columns 3 and 4).
  await cell(page, 8, 0).fill('5');
  await cell(page, 8, 1).fill('5');
  await page.locator('#cmdSolve').click();
  await expect(page.locator('#lblAnswer')).toHaveText('Duplicate Numbers in Box #8');

  await page.locator('#cmdClear').click();
  await expect(page.locator('#lblAnswer')).toHaveText('');
  expect(await readGrid(page)).toBe('.'.repeat(81));
});
