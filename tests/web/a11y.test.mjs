// SPDX-License-Identifier: MIT
// The accessibility tree as a screen reader meets it: cells named by box and index and described
// by row and column (", found by Solve" on the cells Solve filled), buttons named by caption, and
// the two labels as live regions that announce the answer; the input and message boxes named by
// their titles.
import { test, expect } from '@playwright/test';
import { cell, cellAt, easy, open, typeGrid, texts } from './app.mjs';

test('cells, buttons and labels carry their names and descriptions', async ({ page }) => {
  await open(page);
  for (const [box, index, row, column] of [
    [1, 0, 1, 1],
    [1, 8, 3, 3],
    [5, 4, 5, 5],
    [6, 2, 4, 9],
    [9, 8, 9, 9],
  ]) {
    const box_ = page.getByRole('textbox', { name: `Box ${box}, cell ${index}`, exact: true });
    await expect(box_).toHaveAttribute('id', `txtNums${box}_${index}`);
    await expect(box_).toHaveAccessibleDescription(`Row ${row}, column ${column}`);
  }
  await expect(page.getByRole('textbox')).toHaveCount(81);
  // The page reads in the tab order: the caption, the cells box by box, then the buttons and
  // labels.
  const cells = [];
  for (let box = 1; box <= 9; ++box) {
    for (let index = 0; index <= 8; ++index) cells.push(`- textbox "Box ${box}, cell ${index}"`);
  }
  await expect(page.locator('#frmMain')).toMatchAriaSnapshot(
    [
      `- text: ${texts.title}`,
      ...cells,
      '- button "Solve"',
      '- button "Clear"',
      '- button "Print"',
      '- button "Done"',
      '- status "Answer"',
      '- status "Message"',
      '- button "Load"',
    ].join('\n')
  );
  for (const [id, name] of [
    ['lblAnswer', 'Answer'],
    ['lblMessage', 'Message'],
  ]) {
    const label = page.locator(`#${id}`);
    await expect(label).toHaveRole('status');
    await expect(label).toHaveAttribute('aria-live', 'polite');
    await expect(label).toHaveAccessibleName(name);
  }
});

test('Solve announces its answer and marks the cells it found until they are edited', async ({
  page,
}) => {
  await open(page);
  await typeGrid(page, easy);
  await page.getByRole('button', { name: 'Solve' }).click();
  const answer = page.getByRole('status').filter({ hasText: texts.solutionFound });
  await expect(answer).toHaveAccessibleName(texts.solutionFound);

  const given = cellAt(0); // '5', typed
  const found = cellAt(2); // blank before Solve
  await expect(cell(page, given.box, given.index)).toHaveAccessibleDescription('Row 1, column 1');
  await expect(cell(page, found.box, found.index)).toHaveAccessibleDescription(
    'Row 1, column 3, found by Solve'
  );
  await cell(page, found.box, found.index).fill('9'); // Solve found 4 there
  await expect(cell(page, found.box, found.index)).toHaveAccessibleDescription('Row 1, column 3');

  await page.getByRole('button', { name: 'Clear' }).click();
  await expect(page.locator('#lblAnswer')).toHaveAccessibleName('Answer');
});

test('the input and message boxes are named by their titles and described by their texts', async ({
  page,
}) => {
  await open(page);
  await page.getByRole('button', { name: 'Load' }).click();
  const choice = new RegExp(texts.loadChoice.replace(/[.*+?^${}()|[\]\\]/g, '\\$&'));
  const input = page.getByRole('dialog', { name: texts.loadTitle, exact: true });
  await expect(input).toHaveAccessibleDescription(choice);
  // The field is named by the prompt, not left as a bare "edit text".
  await expect(input.getByRole('textbox')).toHaveAccessibleName(choice);
  await input.getByRole('textbox').fill('6');
  await input.getByRole('button', { name: 'OK' }).click();

  const message = page.getByRole('dialog', { name: texts.programTitle, exact: true });
  await expect(message).toHaveAccessibleDescription(texts.invalidPuzzle);
  await message.getByRole('button', { name: 'OK' }).click();
  await expect(message).toBeHidden();
});
