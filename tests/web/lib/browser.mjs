// Starts Debian's Chromium (or Firefox ESR) headless over the DevTools
// protocol, with a profile folder of its own and nothing that talks to the
// outside: no update checks, no sync, no QUIC, no first-run pages.
import { execFileSync } from 'node:child_process';
import { accessSync, constants, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';

// The browser binary: AKK_CHROMIUM / AKK_FIREFOX when set, else the name on PATH.
export function findBrowser(kind) {
  const setting = kind === 'firefox' ? process.env.AKK_FIREFOX : process.env.AKK_CHROMIUM;
  const names = setting ? [setting] : kind === 'firefox' ? ['firefox-esr', 'firefox'] : ['chromium'];
  for (const name of names) {
    try {
      if (name.includes('/')) {
        accessSync(name, constants.X_OK);
        return name;
      }
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // try the next name
    }
  }
  throw new Error(
    kind === 'firefox'
      ? 'Firefox ESR is missing (Debian package firefox-esr, or set AKK_FIREFOX)'
      : 'Chromium is missing (Debian package chromium, or set AKK_CHROMIUM)',
  );
}

// A new, empty profile folder: in the test's work folder when there is one
// (so the next run clears it away), else among the temporary files.
export function freshProfile(name = 'profile') {
  return mkdtempSync(join(process.env.AKK_WEB_WORK || tmpdir(), `${name}-`));
}

// Closing the browser removes a profile it was given fresh, unless asked to
// keep it (for a restart on the same profile).
function removeOnClose(browser, profile, keep) {
  browser.profile = profile;
  if (keep) return browser;
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// WebGL without a GPU comes from SwiftShader, which Chromium only offers when
// asked. Root cannot use Chromium's sandbox; anyone else keeps it.
export function chromiumArgs(profile) {
  const args = [
    '--enable-unsafe-swiftshader',
    '--use-angle=swiftshader',
    '--disable-quic',
    '--no-first-run',
    '--no-default-browser-check',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--disable-features=Translate,MediaRouter,OptimizationHints',
    '--password-store=basic',
    '--use-mock-keychain',
    `--user-data-dir=${profile}`,
  ];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return args;
}

// Starts Chromium on a profile (a fresh one unless given: the same folder
// again is a browser restarted with its saved data). Returns the browser;
// browser.profile names the folder, which stays after closing when given or
// when `keep` is set.
export async function launchChromium({ profile, keep = false, args = [] } = {}) {
  const given = !!profile;
  profile ||= freshProfile();
  const browser = await puppeteer.launch({
    executablePath: findBrowser('chromium'),
    headless: true,
    pipe: true,
    userDataDir: profile,
    args: [...chromiumArgs(profile), ...args],
    defaultViewport: null,
    protocolTimeout: 120000,
  });
  return removeOnClose(browser, profile, given || keep);
}

// Firefox ESR headless over WebDriver BiDi: it has no WebGL without a GPU
// here, so the page draws with its software renderer.
export async function launchFirefox() {
  const profile = freshProfile('firefox');
  const browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath: findBrowser('firefox'),
    headless: true,
    userDataDir: profile,
    defaultViewport: null,
    protocolTimeout: 120000,
    extraPrefsFirefox: {
      'app.update.enabled': false,
      'browser.shell.checkDefaultBrowser': false,
      'datareporting.policy.dataSubmissionEnabled': false,
      'network.captive-portal-service.enabled': false,
      'network.connectivity-service.enabled': false,
      'browser.safebrowsing.update.enabled': false,
    },
  });
  return removeOnClose(browser, profile, false);
}

// A tab sized like a screen, with touch events on as on a tablet.
export async function openTab(browser, { width = 1920, height = 1080, scale = 1 } = {}) {
  const page = await browser.newPage();
  await page.setViewport({ width, height, deviceScaleFactor: scale, hasTouch: true });
  return page;
}
