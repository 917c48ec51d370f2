// SPDX-License-Identifier: MIT
// How the suite and measure.mjs start Chromium: Debian's build, headless, without its background
// connections (updates, sync, component downloads), which a test has no use for.
export const chromiumLaunchOptions = {
  executablePath: '/usr/bin/chromium',
  args: [
    '--no-sandbox',
    '--disable-gpu',
    '--disable-quic',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
  ],
};
