// Packs the asset folder into one file for the page: pack.bin (every file, one after another)
// and pack.json (name, offset and size of each, the total size, the size of the opening part and
// a version hash). One request loads faster than hundreds of small ones. The opening part holds
// what the title screen needs (its own "MM_" pictures, the pictures every screen shares, the
// sounds and the font), so the game starts as soon as that has arrived; the other screens'
// pictures follow in the order a round reaches them. Unchanged packs are not rewritten, so the
// browser's cached copy stays good.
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

// The prefixes of the screens after the title, in the order of a round.
const laterScreens = ['SF_', 'G_', 'SS_', 'PS_', 'SST_', 'FS_', 'DS_', 'E_'];
function stage(name) {
  const base = name.slice(name.lastIndexOf('/') + 1);
  let found = 0;
  laterScreens.forEach((prefix, i) => {
    if (base.startsWith(prefix)) found = i + 1;
  });
  return found;
}

const names = walk(assetDir).map((path) => relative(assetDir, path).split(sep).join('/'));
const ordered = names.map((name, i) => ({name, i, stage: stage(name)}))
                    .sort((a, b) => a.stage - b.stage || a.i - b.i);
const hash = createHash('sha256');
const files = [];
const parts = [];
let offset = 0;
let bootSize = 0;
for (const {name, stage: at} of ordered) {
  const path = join(assetDir, name);
  const bytes = readFileSync(path);
  hash.update(name).update('\0').update(bytes);
  files.push([name, offset, bytes.length]);
  parts.push(bytes);
  offset += bytes.length;
  if (at === 0) bootSize = offset;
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
writeFileSync(indexPath + '.tmp', JSON.stringify({version, size: offset, bootSize, files}));
renameSync(indexPath + '.tmp', indexPath);
console.log(`pack: ${files.length} files, ${(offset / 1048576).toFixed(1)} MiB (the title's part ` +
            `${(bootSize / 1048576).toFixed(1)} MiB), version ${version}`);
