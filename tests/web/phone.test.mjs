// SPDX-License-Identifier: MIT
// The page's layout by the screen's width: below the window's width it reflows for a phone (the
// grid across the width, the answer, the buttons, the message, then the bar; targets a finger can
// reach, no horizontal scroll); from the window's width up the window stands as on the desktop.
import { test, expect } from '@playwright/test';
import { cell, easy, open, typeGrid } from './app.mjs';

// Every target's size and the places of the window's parts, in CSS pixels.
async function measure(page) {
  return page.evaluate(() => {
    const rect = (e) => e.getBoundingClientRect();
    const sizes = (selector) =>
      [...document.querySelectorAll(selector)].map((e) => [rect(e).width, rect(e).height]);
    const cells = [...document.querySelectorAll('input.cell')];
    return {
      scroll: document.scrollingElement.scrollWidth,
      view: document.documentElement.clientWidth,
      cells: sizes('input.cell'),
      buttons: sizes('#client button, #bar button'),
      gridBottom: Math.max(...cells.map((c) => rect(c).bottom)),
      answer: [rect(document.getElementById('lblAnswer')).top, rect(document.getElementById('lblAnswer')).bottom],
      buttonsTop: Math.min(...[...document.querySelectorAll('#client button')].map((b) => rect(b).top)),
      buttonsBottom: Math.max(...[...document.querySelectorAll('#client button')].map((b) => rect(b).bottom)),
      messageTop: rect(document.getElementById('lblMessage')).top,
      formBottom: rect(document.getElementById('frmMain')).bottom,
      barTop: rect(document.getElementById('bar')).top,
    };
  });
}

for (const [width, smallestCell] of [
  [390, 40],
  [360, 36],
]) {
  test.describe(`on a phone ${width} px wide`, () => {
    test.use({ viewport: { width, height: 844 }, isMobile: true, hasTouch: true });

    test('the window reflows: a grid across the width, targets a finger reaches, no side scroll', async ({
      page,
    }) => {
      await open(page);
      const m = await measure(page);
      expect(m.scroll).toBeLessThanOrEqual(m.view);
      expect(m.cells).toHaveLength(81);
      for (const [w, h] of m.cells) {
        expect(w).toBeGreaterThanOrEqual(smallestCell);
        expect(h).toBeGreaterThanOrEqual(smallestCell);
      }
      expect(m.buttons).toHaveLength(9);
      for (const [w, h] of m.buttons) {
        expect(w).toBeGreaterThanOrEqual(44);
        expect(h).toBeGreaterThanOrEqual(44);
      }
      // From the top: the grid, the answer, the buttons, the message; the bar under the window.
      expect(m.answer[0]).toBeGreaterThanOrEqual(m.gridBottom);
      expect(m.buttonsTop).toBeGreaterThanOrEqual(m.answer[1]);
      expect(m.messageTop).toBeGreaterThanOrEqual(m.buttonsBottom);
      expect(m.barTop).toBeGreaterThanOrEqual(m.formBottom);
    });

    test('taps, the arrow keys, the access keys and Hint work as on the desktop', async ({ page }) => {
      await open(page);
      await typeGrid(page, easy);
      await cell(page, 1, 0).tap();
      await expect(cell(page, 1, 0)).toBeFocused();
      await page.keyboard.press('ArrowDown');
      await expect(cell(page, 1, 3)).toBeFocused();
      await page.keyboard.press('ArrowRight');
      await expect(cell(page, 1, 4)).toBeFocused();
      await page.locator('#bar').getByRole('button', { name: 'Hint', exact: true }).tap();
      await expect(page.locator('#lblMessage')).toHaveText(/^Hint: /);
      await page.keyboard.press('Alt+C');
      await expect(cell(page, 1, 1)).toHaveValue('');
      await expect(cell(page, 1, 0)).toHaveValue('');
    });
  });
}

// From the window's width up the window keeps its own size: on a screen a little narrower than
// it with its frame and margins, the margins and then the frame narrow instead.
for (const [width, frame] of [
  [1000, 3],
  [660, 3],
  [647, 1],
  [644, 0],
]) {
  test.describe(`at ${width} px wide`, () => {
    test.use({ viewport: { width, height: 800 } });
    test('the window stands at its own size, the bar under it as wide as the window', async ({ page }) => {
      await open(page);
      const shown = await page.evaluate(() => {
        const rect = (id) => document.getElementById(id).getBoundingClientRect();
        const r = (b) => [b.left, b.top, b.width, b.height];
        return {
          form: r(rect('frmMain')),
          client: r(rect('client')),
          first: r(rect('txtNums1_0')),
          load: r(rect('cmdLoad')),
          bar: r(rect('bar')),
          scroll: document.scrollingElement.scrollWidth,
        };
      });
      expect(shown.client.slice(2)).toEqual([644, 452]);
      expect(shown.form.slice(2)).toEqual([644 + 2 * frame, 452 + 24 + 2 * frame]);
      // The client's own corner plus the layout's twips / 15.
      expect(shown.first).toEqual([shown.client[0] + 24, shown.client[1] + 40, 41, 25]);
      expect(shown.load).toEqual([shown.client[0] + 464, shown.client[1] + 328, 121, 73]);
      expect(shown.bar[0]).toBe(shown.form[0]);
      expect(shown.bar[2]).toBe(shown.form[2]);
      expect(shown.bar[1]).toBeGreaterThanOrEqual(shown.form[1] + shown.form[3]);
      expect(shown.scroll).toBeLessThanOrEqual(width);
    });
  });
}
