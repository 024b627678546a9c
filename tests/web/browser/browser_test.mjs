// The web pages in a real browser, Debian's headless Chromium driven by
// puppeteer-core: at phone and tablet sizes the index, a recipe, a scaled
// recipe, the plan, a grocery list, the glossary and a search, each read for
// what a cook sees, checked for horizontal scrolling, console errors, failed
// requests and (axe-core) serious accessibility faults, and kept as a
// screenshot; then the grocery ticks across a reload, the scale buttons, a
// real `calvorna import` appearing on an open page, and the print style's PDF.
//
// Usage: node browser_test.mjs CALVORNA CALVORNA-SERVE MKDISK DISK-DIR MMF-FILE SHOT-DIR
// Needs no network: the server listens on loopback, the browser's own
// background traffic is turned off.
import { spawn, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { createRequire } from 'node:module';
import puppeteer from 'puppeteer-core';

const require = createRequire(import.meta.url);
const [calvorna, serveExe, mkdisk, diskDir, mmfFile, shotDir] = process.argv.slice(2).map(p => path.resolve(p));

const failures = [];
let scenario = '';
function check(ok, what) {
  if (!ok) {
    failures.push(`${scenario}: ${what}`);
    console.log(`FAIL ${scenario}: ${what}`);
  }
  return ok;
}

// --- The book: a hard-disk installation of the program disk, a meal plan for
// December 2026 and one recipe that fills its whole record. ---

const work = fs.mkdtempSync(path.join(os.tmpdir(), 'calvorna-web-'));
const drive = path.join(work, 'C');
const book = path.join(drive, 'CALVORNA');
fs.mkdirSync(book, { recursive: true });
execFileSync(mkdisk, ['--config', path.join(drive, 'CALVORNA.CFG'), '--dir', 'CALVORNA', '--drives', 'CC'], { stdio: 'ignore' });
fs.copyFileSync(path.join(drive, 'CALVORNA.CFG'), path.join(book, 'CALVORNA.CFG'));
for (const f of fs.readdirSync(diskDir)) {
  if (f === 'CVNLOG.ASC' || f === 'CVNSETUP.EXE' || !fs.statSync(path.join(diskDir, f)).isFile()) continue;
  fs.copyFileSync(path.join(diskDir, f), path.join(book, f));
}

function run(args) {
  return execFileSync(calvorna, [...args, '--drive', `C=${drive}`], { cwd: drive, encoding: 'utf8' });
}

// The full recipe goes in through the program's own import of our json form.
const full = {
  'calvorna-recipes': 1,
  recipes: [{
    slot: 1, category: 'TESTS', title: 'FULL RECORD STEW', servingSize: '8', dataDisk: 1, recordNumber: 1,
    ingredients: Array.from({ length: 20 }, (_, i) => ({
      quantity: String(i + 1), numerator: i % 2 ? '1' : '0', denominator: i % 2 ? '2' : '1', unit: 17,
      name: `INGREDIENT NUMBER ${String(i + 1).padStart(2, '0')} LONG`,
    })),
    instructions: Array.from({ length: 10 }, (_, i) =>
      `Step line ${String(i + 1).padStart(2, '0')}: stir the pot slowly and keep the heat low, then taste it.`.slice(0, 77)),
  }],
};
fs.writeFileSync(path.join(work, 'full.json'), JSON.stringify(full));
run(['import', path.join(work, 'full.json')]);

const list = run(['list', '--tsv']).trim().split('\n').map(l => l.split('\t'));
const titleOf = slot => list.find(r => Number(r[0]) === slot)[2];
const fullSlot = Number(list.find(r => r[2] === 'FULL RECORD STEW')[0]);

// MENU.DAT: month code, year, current day, then 31 days x 12 entries of
// (slot int16, multiplier int32), little-endian.
const plan = Buffer.alloc(2238);
plan.writeInt16LE(12, 0);
plan.writeInt16LE(2026, 2);
plan.writeInt16LE(1, 4);
function planEntry(day, entry, slot, multiplier) {
  const at = 6 + 72 * (day - 1) + 6 * (entry - 1);
  plan.writeInt16LE(slot, at);
  plan.writeInt32LE(multiplier, at + 2);
}
for (let d = 1; d <= 31; d++) for (let e = 1; e <= 12; e++) planEntry(d, e, 0, 1);
planEntry(1, 1, 3, 2);   // Tuesday 1: omelet for twice its servings at breakfast
planEntry(1, 5, 1, 1);
planEntry(1, 9, 5, 3);
planEntry(2, 9, 7, 1);
planEntry(3, 1, 3, 1);
fs.writeFileSync(path.join(book, 'MENU.DAT'), plan);
const grocery = JSON.parse(run(['grocery', '--from', '1', '--days', '3', '--format', 'json']));

// --- The server and the browser ---

const server = spawn(serveExe, ['--listen', '127.0.0.1:0', '--drive', `C=${drive}`], { cwd: drive, stdio: ['ignore', 'pipe', 'pipe'] });
let serverLog = '';
server.stderr.on('data', d => { serverLog += d; });
const base = await new Promise((resolve, reject) => {
  let out = '';
  server.stdout.on('data', d => {
    out += d;
    const m = out.match(/^Serving the book at (http:\/\/127\.0\.0\.1:\d+\/)\n/);
    if (m) resolve(m[1]);
  });
  server.on('exit', code => reject(new Error(`calvorna-serve ended (${code}): ${serverLog}`)));
  setTimeout(() => reject(new Error('calvorna-serve printed no address')), 10000);
});

const chromium = fs.existsSync('/usr/lib/chromium/chromium') ? '/usr/lib/chromium/chromium' : '/usr/bin/chromium';
const userData = fs.mkdtempSync(path.join(os.tmpdir(), 'calvorna-chromium-'));
const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', `--user-data-dir=${userData}`];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args, userDataDir: userData });
const axeSource = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
fs.mkdirSync(shotDir, { recursive: true });

const sizes = [
  { name: 'phone', width: 360, height: 740, mobile: true, minFont: 18 },
  { name: 'tablet', width: 1024, height: 768, mobile: false, minFont: 18 },
];

async function openPage(size) {
  const page = await browser.newPage();
  await page.setViewport({ width: size.width, height: size.height, isMobile: size.mobile, hasTouch: size.mobile });
  page.problems = [];
  page.on('console', m => { if (m.type() === 'error') page.problems.push(`console: ${m.text()}`); });
  page.on('pageerror', e => page.problems.push(`script error: ${e.message}`));
  page.on('requestfailed', r => page.problems.push(`request failed: ${r.resourceType()} ${r.url()} ${r.failure()?.errorText}`));
  page.on('response', r => { if (r.status() >= 400) page.problems.push(`${r.status()} for ${r.url()}`); });
  return page;
}

const text = page => page.evaluate(() => document.querySelector('main').innerText);

async function commonChecks(page, size, name) {
  const layout = await page.evaluate(() => ({
    scroll: document.documentElement.scrollWidth,
    inner: window.innerWidth,
    font: parseFloat(getComputedStyle(document.querySelector('main p, main li, main dd') || document.body).fontSize),
  }));
  // A phone zooms out to fit wider content, so innerWidth alone can grow with it.
  check(layout.scroll <= size.width && layout.inner <= size.width, `scrolls sideways (${layout.scroll} px wide in ${size.width})`);
  check(layout.font >= size.minFont, `body text ${layout.font} px`);
  await page.evaluate(axeSource);
  const axe = await page.evaluate(async () => {
    const r = await window.axe.run(document, { resultTypes: ['violations'] });
    return r.violations.filter(v => v.impact === 'serious' || v.impact === 'critical')
      .map(v => `${v.id} (${v.impact}): ${v.nodes.slice(0, 3).map(n => n.target.join(' ')).join(', ')}`);
  });
  check(axe.length === 0, `accessibility: ${axe.join('; ')}`);
  check(page.problems.length === 0, page.problems.join('; '));
  await page.screenshot({ path: path.join(shotDir, `${size.name}-${name}.png`), fullPage: true });
}

const pages = [
  {
    name: 'index', url: '', async expect(page) {
      const t = await text(page);
      check(t.includes('Recipe book'), 'no heading');
      for (const slot of [1, 3, 25, fullSlot]) check(t.includes(titleOf(slot)), `no ${titleOf(slot)}`);
      check(t.includes('BREAKFAST') && t.includes('DESSERTS'), 'no categories');
      const links = await page.$$eval('main a[href^="/recipe/"]', as => as.length);
      check(links === list.length, `${links} recipe links for ${list.length} recipes`);
    },
  },
  {
    name: 'recipe', url: 'recipe/3', async expect(page) {
      const t = await text(page);
      check(await page.$eval('h1', h => h.textContent) === titleOf(3), 'title');
      check(t.includes('Serves 2'), 'serving size');
      check(t.includes('12 EGGS') || t.includes('4 EGGS'), 'ingredients');
      check(t.includes('Beat the eggs'), 'instructions');
      check(await page.$eval('#wake', l => !l.hidden), 'no keep-screen-on switch where the browser offers a wake lock');
      const ld = JSON.parse(await page.$eval('script[type="application/ld+json"]', s => s.textContent));
      check(ld['@type'] === 'Recipe' && ld.name === titleOf(3), 'JSON-LD');
    },
  },
  {
    name: 'recipe-x3', url: 'recipe/3?m=3', async expect(page) {
      const t = await text(page);
      check(t.includes('Serves 6'), 'scaled serving size');
      check(t.includes('12 EGGS'), `eggs x3 in ${t.slice(0, 300)}`);
      check(t.includes('1 1/2 CUP DICED HAM'), 'reduced fraction');
    },
  },
  {
    name: 'plan', url: 'plan', async expect(page, size) {
      const t = await text(page);
      check(t.includes('Meal plan, December 2026'), 'month');
      // December 1 2026 is a Tuesday: named so on a phone, in the Tue column on a tablet.
      const first = await page.$eval('ol.calendar li.day', d => ({ wd: d.querySelector('.wd').textContent, x: d.getBoundingClientRect().left }));
      check(first.wd === 'Tuesday', `the first is a ${first.wd}`);
      if (!size.mobile) {
        const tue = await page.$eval('ol.calendar li.head:nth-child(2)', h => h.getBoundingClientRect().left);
        check(Math.abs(tue - first.x) < 1, 'the first is not under Tue');
      }
      check(t.includes(`${titleOf(3)} × 2`), 'entry with its multiplier');
      const href = await page.$eval(`main a[href="/recipe/5?m=3"]`, a => a.textContent).catch(() => '');
      check(href.includes(titleOf(5)), 'link with multiplier');
    },
  },
  {
    name: 'grocery', url: 'grocery?from=1&days=3', async expect(page) {
      const items = await page.$$eval('ul.grocery label', ls => ls.map(l => l.textContent.replace(/\s+/g, ' ').trim()));
      check(items.length === grocery.items.length, `${items.length} items, the command lists ${grocery.items.length}`);
      grocery.items.forEach((item, i) => {
        const want = [String(item.quantity), item.unit, item.name].filter(Boolean).join(' ');
        check(items[i] === want, `item ${i + 1} "${items[i]}" is "${want}" in calvorna grocery`);
      });
    },
  },
  {
    name: 'glossary', url: 'glossary', async expect(page) {
      const terms = await page.$$eval('dl.glossary dt', d => d.length);
      check(terms > 0, 'no terms');
    },
  },
  {
    name: 'search', url: 'search?q=eggs', async expect(page) {
      const t = await text(page);
      check(t.includes(titleOf(3)), 'the omelet holds eggs');
      check(!t.includes('GREEK SALAD'), 'a salad without eggs');
    },
  },
];

try {
  for (const size of sizes) {
    for (const p of pages) {
      scenario = `${size.name} ${p.name}`;
      const page = await openPage(size);
      const answer = await page.goto(base + p.url, { waitUntil: 'networkidle0' });
      check(answer.status() === 200 || answer.status() === 304, `status ${answer.status()}`);  // 304: the browser's copy revalidated
      await p.expect(page, size);
      await commonChecks(page, size, p.name);
      await page.close();
    }
  }

  const phone = sizes[0];

  scenario = 'grocery ticks survive a reload';
  {
    const page = await openPage(phone);
    await page.goto(base + 'grocery?from=1&days=3', { waitUntil: 'networkidle0' });
    await page.click('ul.grocery li:nth-child(2) label');
    await page.reload({ waitUntil: 'networkidle0' });
    const ticks = await page.$$eval('ul.grocery input', bs => bs.map(b => b.checked));
    check(ticks[1] === true, 'the ticked item is not ticked after the reload');
    check(ticks.filter(Boolean).length === 1, `${ticks.filter(Boolean).length} items ticked`);
    await page.goto(base + 'grocery?from=2&days=2', { waitUntil: 'networkidle0' });
    const other = await page.$$eval('ul.grocery input', bs => bs.filter(b => b.checked).length);
    check(other === 0, 'another list took the ticks');
    check(page.problems.length === 0, page.problems.join('; '));
    await page.close();
  }

  scenario = 'scale buttons';
  {
    const page = await openPage(phone);
    await page.goto(base + 'recipe/3', { waitUntil: 'networkidle0' });
    const before = await text(page);
    check(before.includes('4 EGGS') && before.includes('Serves 2'), 'm=1 quantities');
    await Promise.all([page.waitForNavigation({ waitUntil: 'networkidle0' }), page.click('a[aria-label="More servings"]')]);
    let t = await text(page);
    check(page.url().endsWith('?m=2') && t.includes('8 EGGS') && t.includes('Serves 4'), '+ makes twice');
    await Promise.all([page.waitForNavigation({ waitUntil: 'networkidle0' }), page.click('a[aria-label="Twice the servings"]')]);
    t = await text(page);
    check(page.url().endsWith('?m=4') && t.includes('16 EGGS') && t.includes('Serves 8'), 'x2 doubles');
    await Promise.all([page.waitForNavigation({ waitUntil: 'networkidle0' }), page.click('a[aria-label="Fewer servings"]')]);
    t = await text(page);
    check(page.url().endsWith('?m=3') && t.includes('12 EGGS'), '- takes one away');
    await page.goto(base + 'recipe/3?m=200', { waitUntil: 'networkidle0' });
    check(await page.$('a[aria-label="More servings"]') === null, '+ at 200');
    check(page.problems.length === 0, page.problems.join('; '));
    await page.close();
  }

  scenario = 'a save by the program appears on an open page';
  {
    const page = await openPage(phone);
    await page.goto(base, { waitUntil: 'networkidle0' });
    await page.evaluate(() => { window.stillTheSamePage = true; });
    check(!(await text(page)).includes('BARLEY MUSHROOM SOUP'), 'the soup is there before the import');
    run(['import', mmfFile]);
    const appeared = await page.waitForFunction(
      () => document.querySelector('main').innerText.includes('BARLEY MUSHROOM SOUP'), { timeout: 5000, polling: 100 })
      .then(() => true, () => false);
    check(appeared, 'the imported recipe did not appear within 5 s');
    check(await page.evaluate(() => window.stillTheSamePage === true), 'the page was reloaded');
    check(page.problems.length === 0, page.problems.join('; '));
    await page.close();
  }

  scenario = 'print style';
  {
    const page = await openPage(sizes[1]);
    await page.goto(base + `recipe/${fullSlot}`, { waitUntil: 'networkidle0' });
    const pdf = path.join(shotDir, 'recipe-print.pdf');
    await page.pdf({ path: pdf, format: 'A4' });
    const info = execFileSync('pdfinfo', [pdf], { encoding: 'utf8' });
    const pagesLine = info.match(/^Pages:\s+(\d+)/m);
    check(pagesLine && pagesLine[1] === '1', `the recipe prints on ${pagesLine ? pagesLine[1] : '?'} pages`);
    const printed = execFileSync('pdftotext', ['-layout', pdf, '-'], { encoding: 'utf8' });
    check(printed.includes('FULL RECORD STEW'), 'no title in the PDF');
    for (let i = 1; i <= 20; i++) check(printed.includes(`NUMBER ${String(i).padStart(2, '0')}`), `ingredient ${i} not printed`);
    for (let i = 1; i <= 10; i++) check(printed.includes(`Step line ${String(i).padStart(2, '0')}`), `step ${i} not printed`);
    check(!printed.includes('Keep screen on') && !printed.includes('Meal plan'), 'screen controls printed');
    await page.close();
  }
} catch (e) {
  failures.push(`${scenario}: ${e.stack || e}`);
} finally {
  await browser.close();
  server.kill('SIGTERM');
  await new Promise(r => server.on('exit', r));
  fs.rmSync(userData, { recursive: true, force: true });
  fs.rmSync(work, { recursive: true, force: true });
}

if (failures.length) {
  console.log(`${failures.length} failure(s):\n${failures.join('\n')}`);
  process.exit(1);
}
console.log(`all pages checked at ${sizes.map(s => `${s.width} px`).join(' and ')}; screenshots in ${shotDir}`);
