// Makes the page's folder around the game's .js and .wasm (run by the build after the link):
//   - the pack in parts, each part one file of the files' bytes one after another, named by a hash
//     of its bytes (pack/NAME-HASH.bin): "first" holds what the main menu and the house show (and the
//     label font, and the pack's digest for the page's recordings, written by pack_digest), then the
//     level map, what every level shows, each level, the music, the rest;
//   - pack.json: the build's version, the code's sizes, and each part's files (path, offset, size),
//     which the page reads first;
//   - the web app manifest and its icons, drawn from the art by make_icon as the desktop's are;
//   - the service worker, told the build's version and every file of it;
//   - a brotli and a gzip copy of each file that compresses, which the server sends when asked.
// Which screen shows which file comes from the game's own list (pack_list), so a part can never
// miss a file its screen loads.
//
//   node make-pack.js --page SRC --assets DIR --font TTF --out DIR --list PACK_LIST_JS --digest PACK_DIGEST_JS
//     --icon MAKE_ICON_JS --work DIR
// (--work: where pack_digest writes the digest file before it is packed).
"use strict";
const childProcess = require("child_process");
const crypto = require("crypto");
const fs = require("fs");
const path = require("path");
const zlib = require("zlib");

const FONT_PATH = "/fonts/LiberationSans-Regular.ttf";  // where the game looks for its fallback font

function options(argv) {
    const out = {};
    for (let i = 0; i + 1 < argv.length; i += 2) {
        if (!argv[i].startsWith("--")) {
            throw new Error(`unexpected ${argv[i]}`);
        }
        out[argv[i].slice(2)] = argv[i + 1];
    }
    for (const needed of ["page", "assets", "font", "out", "list", "digest", "icon", "work"]) {
        if (!out[needed]) {
            throw new Error(`--${needed} is needed`);
        }
    }
    return out;
}

function hash(bytes, length = 16) {
    return crypto.createHash("sha256").update(bytes).digest("hex").slice(0, length);
}

/** Writes `bytes` to `file` unless it holds them already (so the build's times stay put). */
function writeIfChanged(file, bytes) {
    if (fs.existsSync(file) && fs.readFileSync(file).equals(Buffer.from(bytes))) {
        return;
    }
    fs.mkdirSync(path.dirname(file), { recursive: true });
    fs.writeFileSync(file, bytes);
}

/** The parts of the pack in the order the page fetches them, each a list of { path, file }. */
function splitPack(assetsDir, fontFile, listTool, digestTool, workDir) {
    const listed = childProcess.execFileSync("node", [listTool], { encoding: "utf8" })
        .split("\n").filter(Boolean).map((line) => {
            const [screen, use, name] = line.split("\t");
            return { screen, use, name };
        });
    const partOf = (entry) => {
        if (entry.use === "music") {
            return "music";
        }
        if (["every screen", "main menu", "house"].includes(entry.screen)) {
            return "first";
        }
        if (entry.screen === "level map") {
            return "map";
        }
        if (entry.screen === "level") {
            return "levels";
        }
        const level = entry.screen.match(/^level (\d+)$/);
        if (level) {
            return `level-${level[1]}`;
        }
        throw new Error(`the game names ${entry.name} for a screen the page does not know: ${entry.screen}`);
    };
    const parts = new Map([["first", []], ["map", []], ["levels", []]]);
    const placed = new Set();
    const place = (part, name) => {
        const file = path.join(assetsDir, name);
        if (placed.has(name) || !fs.existsSync(file)) {
            return;  // a file missing from the pack: the game says so when it looks for it
        }
        placed.add(name);
        if (!parts.has(part)) {
            parts.set(part, []);
        }
        parts.get(part).push({ path: `/assets/${name}`, file });
    };
    parts.get("first").push({ path: FONT_PATH, file: fontFile });
    // The pack's digest, as the simulator computes it from the same folder: read at launch, with the
    // first screen's files.
    const digestFile = childProcess.execFileSync("node", [digestTool, assetsDir, workDir], { encoding: "utf8" }).trim();
    placed.add(path.basename(digestFile));
    parts.get("first").push({ path: `/assets/${path.basename(digestFile)}`, file: digestFile });
    for (const entry of listed) {
        const part = partOf(entry);
        place(part, entry.name);
        if (entry.use === "particles" && fs.existsSync(path.join(assetsDir, entry.name))) {
            // The particle picture an effect names goes with the effect.
            const text = fs.readFileSync(path.join(assetsDir, entry.name), "utf8");
            for (const m of text.matchAll(/<key>texture(?:FileName)?<\/key>\s*<string>([^<]+)<\/string>/g)) {
                place(part, m[1]);
            }
        }
    }
    parts.set("music", parts.get("music") || []);
    const rest = fs.readdirSync(assetsDir).sort().filter((name) => name !== "CREDITS" && !placed.has(name));
    for (const name of rest) {
        place("rest", name);
    }
    // Fetch order: the first screen, the map, every level's files, the levels in turn, the music, the rest.
    const order = (name) => {
        const fixed = ["first", "map", "levels"];
        if (fixed.includes(name)) {
            return fixed.indexOf(name);
        }
        const level = name.match(/^level-(\d+)$/);
        return level ? 10 + Number(level[1]) : name === "music" ? 1000 : 2000;
    };
    return [...parts.entries()].filter(([, files]) => files.length > 0).sort((a, b) => order(a[0]) - order(b[0]));
}

/**
 * Writes FILE.br and FILE.gz beside `file` when they are at least 2% smaller than `bytes` (the
 * pictures in the pack are compressed already, its font and property lists are not), and removes
 * them when not. A part's name holds its hash: copies already made are left as they are.
 */
function compressed(file, bytes, quality) {
    const copies = {
        ".br": () => zlib.brotliCompressSync(bytes, {
            params: { [zlib.constants.BROTLI_PARAM_QUALITY]: quality, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
        }),
        ".gz": () => zlib.gzipSync(bytes, { level: 9 }),
    };
    const hashed = file.includes(`${path.sep}pack${path.sep}`);
    for (const [end, make] of Object.entries(copies)) {
        if (hashed && fs.existsSync(file + end)) {
            continue;
        }
        const copy = make();
        if (copy.length <= bytes.length * 0.98) {
            writeIfChanged(file + end, copy);
        } else {
            fs.rmSync(file + end, { force: true });
        }
    }
}

function main() {
    const o = options(process.argv.slice(2));
    const out = path.resolve(o.out);
    fs.mkdirSync(path.join(out, "pack"), { recursive: true });
    fs.rmSync(path.join(out, "hidden-home.data"), { force: true });  // the whole pack of older builds

    const parts = [];
    for (const [name, files] of splitPack(o.assets, o.font, o.list, o.digest, path.resolve(o.work))) {
        const blobs = files.map((f) => fs.readFileSync(f.file));
        const bytes = Buffer.concat(blobs);
        const url = `pack/${name}-${hash(bytes)}.bin`;
        writeIfChanged(path.join(out, url), bytes);
        compressed(path.join(out, url), bytes, 9);
        let offset = 0;
        const list = files.map((f, i) => {
            const entry = [f.path, offset, blobs[i].length];
            offset += blobs[i].length;
            return entry;
        });
        parts.push({ name, url, bytes: bytes.length, files: list });
    }
    const wanted = new Set(parts.flatMap((p) => ["", ".br", ".gz"].map((end) => path.basename(p.url) + end)));
    for (const old of fs.readdirSync(path.join(out, "pack"))) {
        if (!wanted.has(old)) {
            fs.rmSync(path.join(out, "pack", old));
        }
    }

    // The icons: the main menu's background with the title plate, as the desktop's.
    const icons = [
        { file: "icons/icon-192.png", side: 192, purpose: "any" },
        { file: "icons/icon-512.png", side: 512, purpose: "any" },
        { file: "icons/icon-maskable-512.png", side: 512, purpose: "maskable" },
    ];
    fs.mkdirSync(path.join(out, "icons"), { recursive: true });
    for (const icon of icons) {
        const args = [o.icon, path.join(o.assets, "Main_Bg.png"), path.join(o.assets, "Of-the.png"),
            String(icon.side), path.join(out, icon.file)];
        childProcess.execFileSync("node", [...args, icon.purpose === "maskable" ? "maskable" : "square"], { stdio: "inherit" });
    }
    const manifest = {
        name: "Hidden Home",
        short_name: "Hidden Home",
        description: "Find the hidden objects and furnish the house.",
        id: "./",
        start_url: "./",
        scope: "./",
        display: "fullscreen",
        orientation: "landscape",
        background_color: "#000000",
        theme_color: "#000000",
        icons: icons.map((i) => ({ src: i.file, sizes: `${i.side}x${i.side}`, type: "image/png", purpose: i.purpose })),
    };
    writeIfChanged(path.join(out, "manifest.webmanifest"), JSON.stringify(manifest, null, 2) + "\n");

    for (const file of ["index.html", "game-page.js", "game-audio.js", "play-recording.js"]) {
        writeIfChanged(path.join(out, file), fs.readFileSync(path.join(o.page, file)));
    }
    const code = {};
    for (const file of ["hidden-home.js", "hidden-home.wasm"]) {
        code[file] = fs.statSync(path.join(out, file)).size;
    }
    // The version: every byte of the build, so that any change is a new build for the service worker.
    const shell = ["index.html", "game-page.js", "game-audio.js", "play-recording.js", "hidden-home.js", "hidden-home.wasm",
        "manifest.webmanifest", ...icons.map((i) => i.file)];
    const versionHash = crypto.createHash("sha256");
    for (const file of shell) {
        versionHash.update(file).update(fs.readFileSync(path.join(out, file)));
    }
    for (const part of parts) {
        versionHash.update(part.url);
    }
    const version = versionHash.digest("hex").slice(0, 16);
    // The page names its own build, so that a document one worker answered while another took over
    // can tell it is not of the build that now serves it (index.html's bytes above are before this).
    const page = fs.readFileSync(path.join(out, "index.html"), "utf8");
    if (!page.includes('data-build=""')) {
        throw new Error("index.html has no 'data-build=\"\"' for the build to fill in");
    }
    writeIfChanged(path.join(out, "index.html"), page.replace('data-build=""', `data-build="${version}"`));
    writeIfChanged(path.join(out, "pack.json"), JSON.stringify({ version, code, parts }) + "\n");

    const worker = fs.readFileSync(path.join(o.page, "service-worker.js"), "utf8")
        .replace("const BUILD = null;", `const BUILD = ${JSON.stringify({ version, files: ["./", ...shell, "pack.json", ...parts.map((p) => p.url)] })};`);
    if (!worker.includes(version)) {
        throw new Error("service-worker.js has no 'const BUILD = null;' line for the build to fill in");
    }
    writeIfChanged(path.join(out, "service-worker.js"), worker);

    for (const file of ["index.html", "game-page.js", "game-audio.js", "play-recording.js", "hidden-home.js", "hidden-home.wasm",
        "pack.json", "service-worker.js", "manifest.webmanifest"]) {
        compressed(path.join(out, file), fs.readFileSync(path.join(out, file)), 11);
    }
    const first = parts[0];
    console.log(`the page's pack: ${parts.length} parts, the first ${first.bytes} bytes of ${parts.reduce((n, p) => n + p.bytes, 0)}; build ${version}`);
}

main();
