// SPDX-License-Identifier: MIT
// The entry check in the page: every edit of a cell is checked at once, a refused text brings its
// message and empties that cell alone, and hostile text (very long, beyond the BMP, lone
// surrogates, right-to-left marks, NUL) gets the same treatment without the page stopping.
import { test, expect } from '@playwright/test';
import { answerMessage, cell, expectNoDialog, open, readCells, texts } from './app.mjs';

test.use({ permissions: ['clipboard-read', 'clipboard-write'] });

// [name, text, the cell's text afterwards, the message or null]
const cases = [
  ['a digit', '5', '5', null],
  ['1.5', '1.5', '1.5', null],
  ['+5', '+5', '+5', null],
  ['zero', '0', '', texts.outOfRange],
  ['ten', '10', '', texts.outOfRange],
  ['negative', '-3', '', texts.outOfRange],
  ['.5', '.5', '', texts.outOfRange],
  ['40 digits', '1234567890123456789012345678901234567890', '', texts.outOfRange],
  ['letters', 'abc', '', texts.notValid],
  ['a lone blank', ' ', '', texts.notValid],
  ['1,5 in English', '1,5', '', texts.notValid],
  ['hex', '0x5', '', texts.notValid],
  ['100,000 letters', 'x'.repeat(100_000), '', texts.notValid],
  ['beyond the BMP', '5\u{1F600}', '', texts.notValid],
  ['a lone high surrogate', '\uD800', '', texts.notValid],
  ['a lone low surrogate', '5\uDC00', '', texts.notValid],
  ['a right-to-left mark before 5', '\u200F5', '', texts.notValid],
  ['NUL after 5', '5\u0000', '', texts.notValid],
  ['Arabic-Indic three', '\u0663', '', texts.notValid],
];

// What the window holds beside the cell under test, which nothing may change.
const kept = '7' + '.'.repeat(78) + '3';

async function prepare(page) {
  await page.locator('#cmdClear').click();
  await cell(page, 1, 0).fill('7');
  await cell(page, 9, 8).fill('3');
  await expectNoDialog(page);
}

async function expectOutcome(page, target, after, message) {
  if (message) await answerMessage(page, message, texts.errorTitle);
  await expectNoDialog(page);
  await expect(target).toHaveValue(after);
  const others = (await readCells(page)).filter((_, slot) => slot !== 40);
  expect(others.map((text) => text || '.').join('')).toBe(kept);
  // The page still answers: a digit typed elsewhere stays.
  await cell(page, 2, 4).fill('6');
  await expect(cell(page, 2, 4)).toHaveValue('6');
  await expectNoDialog(page);
}

// Each case starts from a cleared window holding the two kept digits.
async function runCases(page, list, enter) {
  await open(page);
  for (const [name, text, after, message] of list) {
    await test.step(name, async () => {
      await prepare(page);
      const target = cell(page, 5, 4); // grid row 4, column 4: slot 40
      await enter(target, text);
      await expectOutcome(page, target, after, message);
    });
  }
}

test('texts typed into a cell at once', async ({ page }) => {
  await runCases(page, cases, (target, text) => target.fill(text));
});

test('texts pasted into a cell with Ctrl+V', async ({ page }) => {
  const pasted = [
    ...cases.filter(([name]) => ['a digit', 'ten', 'letters', 'beyond the BMP', 'NUL after 5'].includes(name)),
    ['1 MB of 1s', '1'.repeat(1 << 20), '', texts.notValid],
    ['1 MB of dots', '.'.repeat(1 << 20), '', texts.notValid],
    ['80 digits', '3'.repeat(80), '', texts.outOfRange],
    // A long line the entry check keeps is shown once its handler returns.
    ['5 and 100,000 blanks', '5' + ' '.repeat(100_000), '5' + ' '.repeat(100_000), null],
  ];
  await runCases(page, pasted, async (target, text) => {
    await target.focus();
    await page.evaluate((t) => navigator.clipboard.writeText(t), text);
    await page.keyboard.press('Control+V');
  });
});

test('a paste with no text in it, such as an image, leaves the selection as it was', async ({
  page,
}) => {
  await open(page);
  const target = cell(page, 5, 4);
  await target.fill('5');
  // The image paste over the selected 5, then a blank pasted after it: handled in that order, the
  // cell reads "5 " only when the first paste took nothing away.
  await target.evaluate((input) => {
    const paste = (data) =>
      input.dispatchEvent(
        new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true })
      );
    const image = new DataTransfer();
    image.items.add(new File([new Uint8Array([137, 80, 78, 71])], 'a.png', { type: 'image/png' }));
    input.focus();
    input.select();
    paste(image);
    const blank = new DataTransfer();
    blank.setData('text/plain', ' ');
    input.setSelectionRange(1, 1);
    paste(blank);
  });
  await expect(target).toHaveValue('5 ');
  await expectNoDialog(page);
});

test('a paste the program has no memory for changes nothing, and the page goes on', async ({ page }) => {
  await open(page);
  const target = cell(page, 5, 4);
  await target.fill('5');
  // The program's allocator, as the page's script calls it, answers 0 as it does when the memory
  // cannot grow: each paste must then be dropped, nothing written and the selected 5 kept.
  await page.evaluate(() => {
    window.quorvelMalloc = window._malloc;
    window.starved = 0;
    window._malloc = () => {
      window.starved++;
      return 0;
    };
  });
  const pasteEvent = (text) =>
    target.evaluate((input, t) => {
      const data = new DataTransfer();
      data.setData('text/plain', t);
      input.focus();
      input.select();
      input.dispatchEvent(
        new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true })
      );
    }, text);
  const grid = '1'.repeat(81);
  const pastes = [
    ['a digit into the cell', () => pasteEvent('9')],
    ['a line too long to lay out', () => pasteEvent('9'.repeat(5000))],
    ['a grid with Ctrl+Shift+V', async () => {
      await page.evaluate((t) => navigator.clipboard.writeText(t), grid);
      await target.focus();
      await page.keyboard.press('Control+Shift+V');
    }],
  ];
  for (const [n, [name, paste]] of pastes.entries()) {
    await test.step(name, async () => {
      await paste();
      await expect.poll(() => page.evaluate(() => window.starved)).toBe(n + 1);
      await expectNoDialog(page);
      await expect(target).toHaveValue('5');
      expect((await readCells(page)).filter((text) => text).length).toBe(1);
    });
  }
  await page.evaluate(() => {
    window._malloc = window.quorvelMalloc;
  });
  await pasteEvent('9');
  await expect(target).toHaveValue('9');
  await expectNoDialog(page);
});

test('typing a key at a time checks each edit: 1 passes, then 10 is out of range', async ({ page }) => {
  await open(page);
  const target = cell(page, 3, 3);
  await target.focus();
  await page.keyboard.type('1');
  await expectNoDialog(page);
  await expect(target).toHaveValue('1');
  await page.keyboard.type('0');
  await answerMessage(page, texts.outOfRange, texts.errorTitle);
  await expect(target).toHaveValue('');
});
