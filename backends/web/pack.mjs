// Packs the asset folder into one file for the page: pack.bin (every file, one after another)
// and pack.json (name, offset and size of each, the total size and a version hash). One request
// with one progress bar loads faster than hundreds of small ones. Unchanged packs are not
// rewritten, so the browser's cached copy stays good.
//   node pack.mjs ASSET_DIR OUT_DIR
import {createHash} from 'node:crypto';
import {existsSync, mkdirSync, readFileSync, readdirSync, renameSync, writeFileSync} from 'node:fs';
import {join, relative, sep} from 'node:path';

const [assetDir, outDir] = process.argv.slice(2);
if (!assetDir || !outDir) {
  console.error('usage: node pack.mjs ASSET_DIR OUT_DIR');
  process.exit(2);
}
if (!existsSync(join(assetDir, 'arial.ttf'))) {
  console.error(`pack: ${assetDir} is no asset pack (no arial.ttf); build the game first`);
  process.exit(1);
}

function walk(dir) {
  return readdirSync(dir, {withFileTypes: true})
      .sort((a, b) => (a.name < b.name ? -1 : a.name > b.name ? 1 : 0))
      .flatMap((entry) => {
        const path = join(dir, entry.name);
        if (entry.isDirectory()) return walk(path);
        return entry.isFile() ? [path] : [];
      });
}

const hash = createHash('sha256');
const files = [];
const parts = [];
let offset = 0;
for (const path of walk(assetDir)) {
  const name = relative(assetDir, path).split(sep).join('/');
  const bytes = readFileSync(path);
  hash.update(name).update('\0').update(bytes);
  files.push([name, offset, bytes.length]);
  parts.push(bytes);
  offset += bytes.length;
}
const version = hash.digest('hex').slice(0, 16);

mkdirSync(outDir, {recursive: true});
const indexPath = join(outDir, 'pack.json');
const binPath = join(outDir, 'pack.bin');
if (existsSync(indexPath) && existsSync(binPath)) {
  try {
    if (JSON.parse(readFileSync(indexPath, 'utf8')).version === version) process.exit(0);
  } catch {
    // A damaged index is written again below.
  }
}
writeFileSync(binPath + '.tmp', Buffer.concat(parts));
renameSync(binPath + '.tmp', binPath);
writeFileSync(indexPath + '.tmp', JSON.stringify({version, size: offset, files}));
renameSync(indexPath + '.tmp', indexPath);
console.log(`pack: ${files.length} files, ${(offset / 1048576).toFixed(1)} MiB, version ${version}`);
