// Screenshots of varnel-server's pages in English and German, and of a
// refused submission, in headless chromium:
//   node tools/screens/servershots.mjs build/bin/varnel-server OUTPUT_FOLDER
// Needs playwright-core (PLAYWRIGHT_CORE_MODULE=<folder>/node_modules/, as
// the browser test installs it into build/node).

import { spawn } from 'node:child_process';
import { createRequire } from 'node:module';
import { createHash } from 'node:crypto';
import { mkdirSync, mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const require = createRequire(process.env.PLAYWRIGHT_CORE_MODULE || import.meta.url);
const { chromium } = require('playwright-core');
const [serverProgram, output] = process.argv.slice(2);
mkdirSync(output, { recursive: true });
const folder = mkdtempSync(join(tmpdir(), 'servershots-'));
writeFileSync(join(folder, 'server.ini'), '[Limits]\nSubmissionsPerMinute=0\nUploadsPerMinute=0\n[Updates]\n'
  + 'NewestVersion=1.4\nDownloadAddress=https://varnel.example.org/download.html\n');

const server = spawn(serverProgram, ['--listen', '127.0.0.1:0', '--database', join(folder, 'db.sqlite'),
  '--settings', join(folder, 'server.ini')], { stdio: ['ignore', 'pipe', 'inherit'] });
const base = await new Promise((resolve) => {
  let text = '';
  server.stdout.on('data', (chunk) => {
    text += chunk;
    const match = text.match(/listening on (http:\/\/127\.0\.0\.1:\d+)\//);
    if (match) resolve(match[1]);
  });
});

// The address the trainer sends for a Windows-1252 name: its single bytes,
// percent-encoded, and the MD5 of the built-in prefix, query and suffix.
function submission(name, score) {
  const bytes = Buffer.from(name, 'latin1');
  const encoded = [...bytes].map((byte) => (/[A-Za-z0-9._~-]/.test(String.fromCharCode(byte))
    ? String.fromCharCode(byte) : '%' + byte.toString(16).toUpperCase().padStart(2, '0'))).join('');
  const checksum = createHash('md5')
    .update(Buffer.concat([Buffer.from('kT4vQ9md='), bytes, Buffer.from(`:${score}r2Wx7p`)])).digest('hex');
  return `${base}/submit.php?d=${encoded}:${score}&c=${checksum}`;
}

const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] });
const names = ['Anna', 'Bert', 'Chloé', 'Dmitri', 'Elena', 'Fatima', 'Gustav', 'Hiro', 'Ines', 'Jonas', 'Karin',
  'Lars', 'Mona', 'Nils', 'Olga', 'Paul'];
const seed = await browser.newPage();
for (const [i, name] of names.entries())
  await seed.goto(submission(name, (Math.round((97 - i * 5.37) * 100) / 100).toString()));
writeFileSync(join(folder, 'a.vnx'), '[Main]\r\nLanguage=en\r\nHeadline=Is this mate (2 Rooks) ?\r\nType=1\r\n'
  + 'Text=Say whether Black is mate.\r\nAuthor=Anna\r\nAuthorURL=\r\nCount=12\r\n');
writeFileSync(join(folder, 'b.vnx'), '[Main]\r\nLanguage=de\r\nHeadline=Springerwege\r\nType=2\r\n'
  + 'Text=Wohin zieht der Springer?\r\nAuthor=Gustav\r\nAuthorURL=\r\nCount=40\r\n');
await seed.goto(`${base}/repository.php`);
for (const file of ['a.vnx', 'b.vnx']) {
  await seed.setInputFiles('input[name=file]', join(folder, file));
  await seed.click('form.upload button');
}

for (const locale of ['en-GB', 'de-DE']) {
  const context = await browser.newContext({ locale, viewport: { width: 900, height: 700 } });
  const page = await context.newPage();
  const code = locale.slice(0, 2);
  for (const [name, path] of [['home', '/'], ['ranking', '/ranking.php'], ['repository', '/repository.php'],
    ['update', '/update.php?ver=1.3']]) {
    await page.goto(base + path);
    await page.screenshot({ path: join(output, `${name}-${code}.png`), fullPage: true });
  }
  await page.goto(`${base}/submit.php?d=Anna:99&c=0123456789abcdef0123456789abcdef`);
  await page.screenshot({ path: join(output, `submit-refused-${code}.png`) });
  await context.close();
}
const phone = await browser.newContext({ locale: 'en-GB', viewport: { width: 380, height: 700 } });
const phonePage = await phone.newPage();
await phonePage.goto(`${base}/ranking.php`);
await phonePage.screenshot({ path: join(output, 'ranking-phone.png') });
await browser.close();
server.kill('SIGTERM');
