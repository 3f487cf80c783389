// The browser's figures for make bench: the busiest frame of the page in headless Chromium at
// 1024 x 768 (WebGL on SwiftShader: a level with star bursts and the hint running, each frame stepped
// by the test hook and waited for with glFinish), and the page's download as served gzip-compressed.
// Prints "name=value" lines.
//
//   node browser_bench.js WEB_DIR
"use strict";
const fs = require("fs");
const path = require("path");
const zlib = require("zlib");
const { startBrowser, openGame, runScript } = require("./page.js");

const webDir = process.argv[2];
if (!webDir) {
    console.error("usage: node browser_bench.js WEB_DIR");
    process.exit(2);
}

// To level 1, then three finds in a row: three star bursts and the level's clock and hint meter.
const toBusiestFrame = `
wait 3.2
tap 256 165
wait 0.8
tap 493 168
wait 1.5
tap 755 167
wait 1.2
tap 126 560
wait 1.5
tap 624 486
tap 918 609
tap 529 374
`;

(async () => {
    let gzipBytes = 0;
    let codeGzipBytes = 0;
    let rawBytes = 0;
    for (const file of ["index.html", "game-audio.js", "hidden-home.js", "hidden-home.wasm", "hidden-home.data"]) {
        const bytes = fs.readFileSync(path.join(webDir, file));
        const gzipped = zlib.gzipSync(bytes, { level: 6 }).length;  // a web server's usual level
        rawBytes += bytes.length;
        gzipBytes += gzipped;
        codeGzipBytes += file.endsWith(".data") ? 0 : gzipped;
    }
    console.log(`download_bytes=${rawBytes}`);
    console.log(`download_gzip_bytes=${gzipBytes}`);
    console.log(`code_gzip_bytes=${codeGzipBytes}`);

    const { browser, url, close } = await startBrowser(webDir);
    try {
        const game = await openGame(await browser.createBrowserContext(), url);
        if (await runScript(game, toBusiestFrame) !== 0) {
            throw new Error("the script to the busiest frame did not run");
        }
        const times = await game.page.evaluate(() => {
            // The first finish waits for every frame the script drew (WebGL queues them): not timed.
            for (let i = 0; i < 10; ++i) {
                Module._hh_test_step();
            }
            const out = [];
            for (let i = 0; i < 80; ++i) {  // the rest of the bursts' 1.5 s
                const start = performance.now();
                Module._hh_test_step();
                out.push(performance.now() - start);
            }
            return out;
        });
        times.sort((a, b) => a - b);
        console.log(`frame_median_ms=${times[Math.floor(times.length / 2)].toFixed(3)}`);
        console.log(`frame_worst_ms=${times[times.length - 1].toFixed(3)}`);
    } finally {
        await close();
    }
})().catch((error) => {
    console.error(error && error.stack ? error.stack : error);
    process.exit(1);
});
