// SPDX-License-Identifier: MIT
// What the end-to-end tests share: opening the page, addressing cells, reading and writing the
// grid as a person does (typing, pasting, clicking), answering the page's dialogs, and the texts
// the program shows.
import { expect } from '@playwright/test';

export const texts = {
  title: 'Quorvel Sudoku Solver - Version 2.0',
  programTitle: 'Quorvel Sudoku Solver',
  errorTitle: 'Error',
  notValid: 'Not Valid!',
  outOfRange: 'Number must be between 1 and 9',
  loadTitle: 'Select Puzzle',
  loadChoice: 'Choose a number between 1 and 5 to load that Sudoku puzzle.',
  invalidPuzzle: 'Must enter a valid Puzzle Number.',
  solutionFound: 'Solution Found',
  noSolution: 'No Solution',
  closingNotice:
    'This version of Quorvel Sudoku Solver includes 5 free Sudoku puzzles. A later version with ' +
    '50 puzzles is available for a small payment: write to puzzles@quorvel.example.com to order ' +
    'it. Thank you for using Quorvel Sudoku Solver!',
  noGrid:
    'The clipboard holds no whole grid: 81 cells row by row, each a digit 1 to 9, or . or 0 for ' +
    'a blank cell.',
};

// Puzzle 2 of Load, as 81 characters row by row ('.' blank), and a puzzle with its solution.
export const puzzle2 =
  '..6.14...8.5.6..........96..2.7.9..335.....846..3.8.5..17..........7.4.2...63.1..';
export const easy =
  '53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79';
export const easySolved =
  '534678912672195348198342567859761423426853791713924856961537284287419635345286179';

// The cell at grid row r and column c (0..8) is index 3*(r%3)+c%3 of box 3*(r/3)+c/3+1.
export function cellAt(slot) {
  const r = Math.floor(slot / 9);
  const c = slot % 9;
  return { box: 3 * Math.floor(r / 3) + Math.floor(c / 3) + 1, index: 3 * (r % 3) + (c % 3) };
}
export function cellId(box, index) {
  return `#txtNums${box}_${index}`;
}
export function cell(page, box, index) {
  return page.locator(cellId(box, index));
}

// Opens the page and waits for the window.
export async function open(page, url = '/') {
  await page.goto(url);
  await started(page);
  await expect(page).toHaveTitle(texts.title);
}

// Waits until the program has started: the page shows the window before that, inert.
export async function started(page) {
  await expect(page.locator('#app:not([inert]) > #frmMain')).toBeVisible();
}

// The 81 cell texts row by row.
export async function readCells(page) {
  const values = await page.$$eval('input.cell', (cells) =>
    Object.fromEntries(cells.map((c) => [c.id, c.value]))
  );
  return Array.from({ length: 81 }, (_, slot) => {
    const { box, index } = cellAt(slot);
    return values[`txtNums${box}_${index}`];
  });
}

// The grid as one string row by row, '.' for an empty cell.
export async function readGrid(page) {
  return (await readCells(page)).map((text) => (text === '' ? '.' : text)).join('');
}

// Types a grid's digits into its cells, a cell at a time, as a person does.
export async function typeGrid(page, grid) {
  for (let slot = 0; slot < 81; ++slot) {
    if (grid[slot] === '.') continue;
    const { box, index } = cellAt(slot);
    await cell(page, box, index).fill(grid[slot]);
  }
}

// Puts text on the clipboard (the test's own write, through the page's async clipboard).
export async function setClipboard(page, text) {
  await page.evaluate((t) => navigator.clipboard.writeText(t), text);
}
export async function readClipboard(page) {
  return page.evaluate(() => navigator.clipboard.readText());
}

// The open message box: checks its title and text and presses OK.
export async function answerMessage(page, text, title = texts.programTitle) {
  const dialog = page.locator('#dlgMessage');
  await expect(dialog).toBeVisible();
  await expect(dialog.locator('.dialog-title')).toHaveText(title);
  await expect(dialog.locator('.dialog-text')).toHaveText(text);
  await dialog.locator('.dialog-ok').click();
  await expect(dialog).toBeHidden();
}

export async function expectNoDialog(page) {
  await expect(page.locator('dialog[open]')).toHaveCount(0);
}

// Checks that a grid is a whole Sudoku solution that keeps the givens of a puzzle.
export function expectSolutionOf(puzzle, grid) {
  expect(grid).toMatch(/^[1-9]{81}$/);
  for (let slot = 0; slot < 81; ++slot) {
    if (puzzle[slot] !== '.') expect(grid[slot], `given at ${slot}`).toBe(puzzle[slot]);
  }
  const groups = [];
  for (let n = 0; n < 9; ++n) {
    const row = [];
    const column = [];
    const box = [];
    for (let m = 0; m < 9; ++m) {
      row.push(9 * n + m);
      column.push(9 * m + n);
      box.push(9 * (3 * Math.floor(n / 3) + Math.floor(m / 3)) + 3 * (n % 3) + (m % 3));
    }
    groups.push(row, column, box);
  }
  for (const group of groups) {
    expect(group.map((slot) => grid[slot]).sort().join('')).toBe('123456789');
  }
}
