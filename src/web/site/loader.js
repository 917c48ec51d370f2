// SPDX-License-Identifier: MIT
// Starts Quorvel Sudoku Solver in the page: checks that the page can run it, shows a clear message
// in #app where it cannot (opened as a file, no WebAssembly, a failed load), then adds the
// WebAssembly program's script, which takes the window the built page shows inert in #app (or
// builds it there). It also fits the window to
// a narrow screen and registers the service worker that lets the page start offline.
'use strict';

(function start() {
  const app = document.getElementById('app');

  // Replaces whatever #app shows with a message, so the page is never left blank.
  function showProblem(text) {
    const message = document.createElement('div');
    message.id = 'problem';
    message.className = 'notice problem';
    message.setAttribute('role', 'alert');
    message.textContent = text;
    app.replaceChildren(message);
    // The built page's #app is inert until the program starts; the message must not be, or
    // screen readers would not see it and nobody could select its text.
    app.removeAttribute('inert');
  }

  fitToScreen();
  window.addEventListener('resize', fitToScreen);

  if (location.protocol === 'file:') {
    showProblem(
      'Quorvel Sudoku Solver cannot start from a file opened in the browser (file://): browsers ' +
        'do not load its WebAssembly program from files. Serve this folder over HTTP, for ' +
        'example with "python3 -m http.server" run in it, and open the address that prints.'
    );
    return;
  }
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    showProblem(
      'This browser cannot run WebAssembly, which Quorvel Sudoku Solver needs. Open the page ' +
        'in a current browser, or turn WebAssembly on if a setting or policy turned it off.'
    );
    return;
  }

  window.Module = {
    // Called when the WebAssembly program cannot be fetched or compiled, or stops on an error.
    onAbort(reason) {
      // The page shows the window inert until the program has started and taken it.
      const started = document.getElementById('frmMain') !== null && !app.hasAttribute('inert');
      showProblem(
        (started
          ? 'Quorvel Sudoku Solver stopped on an error'
          : 'Quorvel Sudoku Solver could not be loaded: its WebAssembly program failed to load') +
          (reason ? ' (' + String(reason) + ')' : '') +
          '. Load the page again; the cells typed in this tab are kept.'
      );
    },
  };

  // The cells this tab kept before a reload (src/web/page_events.cpp), read now, while the
  // program downloads: a page's first use of its session storage can take tens of milliseconds.
  try {
    window.Module.keptCells = sessionStorage.getItem('quorvel-sudoku-cells');
  } catch (error) {
    window.Module.keptCells = null; // no storage: the page starts empty
  }

  const script = document.createElement('script');
  script.src = 'quorvel-sudoku.js';
  script.onerror = () =>
    showProblem(
      'Quorvel Sudoku Solver could not be loaded: its script quorvel-sudoku.js did not arrive. ' +
        'Check the connection and load the page again.'
    );
  document.body.appendChild(script);

  if ('serviceWorker' in navigator) {
    window.addEventListener('load', () => {
      navigator.serviceWorker.register('sw.js').catch(() => {
        // Without the service worker the page still runs; it only does not start offline.
      });
    });
  }
})();

// Scales the window down (CSS zoom, so the layout and taps follow) when the screen is narrower
// than the window: its client area is 644 CSS px wide, plus the frame and the page's margins.
function fitToScreen() {
  const windowWidth = 644 + 2 * 3 + 2 * 8;
  const fit = String(Math.min(1, document.documentElement.clientWidth / windowWidth));
  // Set only when it changes (unset is 1): a change restyles the whole window.
  const style = document.documentElement.style;
  if ((style.getPropertyValue('--fit') || '1') !== fit) style.setProperty('--fit', fit);
}
