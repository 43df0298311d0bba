// The server's pages in a real browser: Debian's chromium, headless, driven
// by playwright-core. Run by run-browser-test.sh:
//   node browser.mjs <varnel-server> <chromium> <folder for data and shots>
// Prints "N passed, N failed" and exits non-zero when a check failed.

import { spawn } from 'node:child_process';
import { createRequire } from 'node:module';
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { createHash } from 'node:crypto';

const require = createRequire(process.env.PLAYWRIGHT_CORE_MODULE || import.meta.url);
const { chromium } = require('playwright-core');

const [serverProgram, chromiumProgram, workFolder] = process.argv.slice(2);
const folder = mkdtempSync(join(workFolder, 'browser-'));
let passed = 0;
let failed = 0;

function check(condition, what) {
  if (condition) {
    passed++;
  } else {
    failed++;
    console.log(`FAIL: ${what}`);
  }
}

// The submission the trainer sends, made here independently: MD5 of the
// built-in prefix, "d=<name>:<score>" and suffix (ASCII names only).
function submission(name, score) {
  const query = `d=${name}:${score}`;
  const checksum = createHash('md5').update(`kT4vQ9m${query}r2Wx7p`, 'latin1').digest('hex');
  return `/submit.php?d=${encodeURIComponent(name)}:${score}&c=${checksum}`;
}

function startServer() {
  const settings = join(folder, 'server.ini');
  writeFileSync(settings, '[Limits]\nSubmissionsPerMinute=0\nUploadsPerMinute=0\n');
  const server = spawn(serverProgram, ['--listen', '127.0.0.1:0', '--database', join(folder, 'db.sqlite'),
    '--settings', settings], { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    let output = '';
    server.stdout.on('data', (chunk) => {
      output += chunk;
      const match = output.match(/listening on (http:\/\/127\.0\.0\.1:\d+)\//);
      if (match) resolve({ server, base: match[1] });
    });
    server.on('exit', (code) => reject(new Error(`varnel-server ended with ${code}: ${output}`)));
  });
}

const { server, base } = await startServer();
const browser = await chromium.launch({ executablePath: chromiumProgram, args: ['--no-sandbox'] });
try {
  const context = await browser.newContext({ locale: 'en-GB', acceptDownloads: true });
  const page = await context.newPage();

  // 60 players through the submission address, as a browser opens it.
  for (let i = 0; i < 60; i++) {
    const response = await page.goto(base + submission(`Player${String(i).padStart(2, '0')}`, i));
    check(response.status() === 200, `submission ${i} answered ${response.status()}`);
  }
  check((await page.locator('p.accepted').innerText()).includes('place 1 of 60'), 'the last one is first');

  // The ranking renders, pages and searches.
  await page.goto(base + '/ranking.php');
  check((await page.locator('table.ranking tbody tr').count()) === 50, 'first page has 50 rows');
  check((await page.locator('tbody tr').first().innerText()).includes('Player59'), 'best first');
  await page.click('a[rel=next]');
  check((await page.locator('table.ranking tbody tr').count()) === 10, 'second page has 10 rows');
  check((await page.locator('tbody tr').last().innerText()).includes('Player00'), 'worst last');
  await page.fill('input[name=q]', 'player1');
  await page.click('form.search button');
  const found = await page.locator('tbody tr td:nth-child(2)').allInnerTexts();
  check(found.length === 10 && found.every((name) => name.startsWith('Player1')), `search found ${found}`);
  check(page.url().includes('q=player1'), 'search is in the address');

  // An upload through the form appears in the list and downloads unchanged.
  const exercise = '[Main]\r\nLanguage=en\r\nHeadline=Knight tours\r\nType=2\r\nText=Where can the knight go?\r\n'
    + 'Author=Browser test\r\nAuthorURL=\r\nCount=1\r\n[Q1]\r\nQ=%N%b1\r\nA=a3 c3 d2\r\nB=wNb1\r\n';
  const exerciseFile = join(folder, 'upload.vnx');
  writeFileSync(exerciseFile, exercise, 'latin1');
  await page.goto(base + '/repository.php');
  await page.setInputFiles('input[name=file]', exerciseFile);
  await page.click('form.upload button');
  check((await page.locator('p.accepted').innerText()).includes('Knight tours'), 'upload taken');
  const row = page.locator('table.files tbody tr', { hasText: 'Knight tours' });
  check((await row.innerText()).includes('Browser test'), 'upload listed with its author');
  const [download] = await Promise.all([page.waitForEvent('download'), row.locator('a').click()]);
  const downloaded = readFileSync(await download.path());
  check(downloaded.equals(Buffer.from(exercise, 'latin1')), 'download equals the upload');
  check(download.suggestedFilename().endsWith('.vnx'), `download named ${download.suggestedFilename()}`);

  // A refused upload names the reason and lists nothing new.
  writeFileSync(exerciseFile, '[Main]\r\nHeadline=Broken\r\nType=7\r\nText=x\r\nCount=1\r\n', 'latin1');
  await page.setInputFiles('input[name=file]', exerciseFile);
  await page.click('form.upload button');
  check((await page.locator('p.refused').innerText()).includes('Type in section Main'), 'refusal names Type');
  check((await page.locator('table.files tbody tr').count()) === 1, 'refused file not listed');

  // The pages follow the browser's language.
  const german = await browser.newContext({ locale: 'de-DE' });
  const germanPage = await german.newPage();
  await germanPage.goto(base + '/ranking.php');
  check((await germanPage.locator('h1').innerText()) === 'Online-Rangliste', 'German ranking heading');
  await german.close();
} finally {
  await browser.close();
  server.kill('SIGTERM');
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
