// SPDX-License-Identifier: MIT
// The bar under the window: Hint's three rungs (through the bar and through Ctrl+H), Explain's
// dialog (also Ctrl+E), Paste grid and Copy grid with the clipboard and, where the browser refuses
// to read it, the box to paste the grid into.
import { test, expect } from '@playwright/test';
import {
  answerMessage,
  cell,
  cellAt,
  easy,
  easySolved,
  expectNoDialog,
  open,
  puzzle2,
  readClipboard,
  readGrid,
  setClipboard,
  texts,
  typeGrid,
} from './app.mjs';

const bar = (page, name) => page.locator('#bar').getByRole('button', { name, exact: true });

// The grid position (0..80) of a cell name such as r3c5.
function positionOf(name) {
  return 9 * (Number(name[1]) - 1) + Number(name[3]) - 1;
}

test('the bar stands outside the window, after its controls in the tab order', async ({ page }) => {
  await open(page);
  await expect(page.locator('#frmMain #bar')).toHaveCount(0);
  await page.locator('#cmdLoad').focus();
  const seen = [];
  for (let n = 0; n < 4; ++n) {
    await page.keyboard.press('Tab');
    seen.push(await page.evaluate(() => document.activeElement.textContent));
  }
  expect(seen).toEqual(['Hint', 'Explain', 'Paste grid', 'Copy grid']);
  await expect(page.locator('#bar')).toMatchAriaSnapshot(
    ['- group "Commands":', '  - button "Hint"', '  - button "Explain"', '  - button "Paste grid"', '  - button "Copy grid"'].join('\n')
  );
});

for (const [how, press] of [
  ['the bar', (page) => bar(page, 'Hint').click()],
  // Ctrl+H while a cell has the focus, before the browser's history key.
  ['Ctrl+H in a cell', (page) => page.keyboard.press('Control+H')],
]) {
  test(`Hint through ${how} climbs the ladder: where, the steps with the focus, the digit`, async ({
    page,
  }) => {
    await open(page);
    await typeGrid(page, easy);
    await cell(page, 1, 0).focus();
    const message = page.locator('#lblMessage');

    await press(page);
    await expect(message).toHaveText(/^Hint: .+\.$/);
    const where = await message.textContent();
    expect(where).not.toMatch(/ is [1-9]\.$/);
    expect(await readGrid(page)).toBe(easy);

    await press(page);
    await expect(message).not.toHaveText(where);
    const steps = await message.textContent();
    const [, name, digit] = steps.match(/(r[1-9]c[1-9]) is ([1-9])\.$/);
    const target = positionOf(name);
    const { box, index } = cellAt(target);
    await expect(cell(page, box, index)).toBeFocused();
    expect(await readGrid(page)).toBe(easy);
    // The cells the steps use are marked: a light background and ", hint" in the description.
    const background = (locator) => locator.evaluate((e) => getComputedStyle(e).backgroundColor);
    expect(await background(cell(page, box, index))).toBe('rgb(255, 240, 176)');
    await expect(cell(page, box, index)).toHaveAttribute('aria-description', /, hint$/);

    await press(page);
    await expect(message).toHaveText(`Hint: ${name} is ${digit}.`);
    await expect(cell(page, box, index)).toHaveValue(digit);
    expect(digit).toBe(easySolved[target]);
    // The placement is a change: the marks are gone.
    expect(await background(cell(page, box, index))).toBe('rgb(255, 255, 255)');
    await expect(cell(page, box, index)).not.toHaveAttribute('aria-description', /hint/);
    const placed = easy.slice(0, target) + digit + easy.slice(target + 1);
    expect(await readGrid(page)).toBe(placed);

    // The placement changed the cells: the next hint starts again at the first rung.
    await press(page);
    await expect(message).toHaveText(/^Hint: .+\.$/);
    await expect(message).not.toHaveText(/ is [1-9]\.$/);
    expect(await readGrid(page)).toBe(placed);
  });
}

// The focus goes back where it was: to the bar's button that opened the dialog, or to the cell.
for (const [how, press, before] of [
  ['the bar', (page) => bar(page, 'Explain').click(), (page) => bar(page, 'Explain')],
  ['Ctrl+E in a cell', (page) => page.keyboard.press('Control+E'), (page) => cell(page, 5, 4)],
]) {
  test(`Explain through ${how} shows the path in a dialog and gives the focus back`, async ({ page }) => {
    await open(page);
    await typeGrid(page, easy);
    await cell(page, 5, 4).focus();
    await press(page);
    const dialog = page.getByRole('dialog', { name: 'Explain' });
    await expect(dialog).toBeVisible();
    const text = dialog.locator('.dialog-text');
    await expect(text).toHaveJSProperty('readOnly', true);
    const value = await text.inputValue();
    expect(value.startsWith('1. ')).toBe(true);
    expect(value).toContain('Difficulty ER ');
    // The long text opens at its first step.
    await expect(text).toHaveJSProperty('scrollTop', 0);
    // The text can be selected whole, to copy it.
    const selected = await text.evaluate((area) => {
      area.select();
      return area.value.slice(area.selectionStart, area.selectionEnd);
    });
    expect(selected).toBe(value);
    await dialog.getByRole('button', { name: 'Close' }).click();
    await expectNoDialog(page);
    await expect(before(page)).toBeFocused();
    expect(await readGrid(page)).toBe(easy);
  });
}

test.describe('with the clipboard allowed', () => {
  test.use({ permissions: ['clipboard-read', 'clipboard-write'] });

  test('Paste grid fills the grid, Copy grid gives it back, and a text of no grid says so', async ({
    page,
  }) => {
    await open(page);
    await setClipboard(page, puzzle2);
    await bar(page, 'Paste grid').click();
    await expect.poll(() => readGrid(page)).toBe(puzzle2);
    await setClipboard(page, '');
    await bar(page, 'Copy grid').click();
    await expect.poll(() => readClipboard(page)).toBe(puzzle2);

    await setClipboard(page, 'not a grid');
    await bar(page, 'Paste grid').click();
    await answerMessage(page, texts.noGrid);
    expect(await readGrid(page)).toBe(puzzle2);
  });
});

test.describe('where the browser refuses to read the clipboard', () => {
  test.beforeEach(async ({ page }) => {
    await page.addInitScript(() => {
      navigator.clipboard.readText = () => Promise.reject(new DOMException('refused', 'NotAllowedError'));
    });
  });
  for (const [name, typed, grid, message] of [
    ['a grid pasted into the box fills the grid', puzzle2.match(/.{9}/g).join('\n'), puzzle2, null],
    ['a text of no grid says so and changes nothing', 'hello', '.'.repeat(81), texts.noGrid],
    ['Cancel changes nothing', null, '.'.repeat(81), null],
  ]) {
    test(`Paste grid offers a box to paste into: ${name}`, async ({ page }) => {
      await open(page);
      await bar(page, 'Paste grid').click();
      const dialog = page.getByRole('dialog', { name: 'Paste grid' });
      await expect(dialog).toBeVisible();
      if (typed === null) {
        await dialog.getByRole('button', { name: 'Cancel' }).click();
      } else {
        await dialog.locator('.dialog-field').fill(typed);
        await dialog.getByRole('button', { name: 'OK' }).click();
      }
      if (message) await answerMessage(page, message);
      await expectNoDialog(page);
      await expect.poll(() => readGrid(page)).toBe(grid);
    });
  }
});

test('Ctrl+H and Ctrl+E are dropped while a message box waits', async ({ page }) => {
  await open(page);
  await cell(page, 1, 0).fill('x');
  await expect(page.locator('#dlgMessage')).toBeVisible();
  await page.keyboard.press('Control+H');
  await page.keyboard.press('Control+E');
  await expect(page.locator('dialog[open]')).toHaveCount(1);
  await page.locator('#dlgMessage .dialog-ok').click();
  await expectNoDialog(page);
  await expect(page.locator('#lblMessage')).not.toHaveText(/^Hint/);
});
