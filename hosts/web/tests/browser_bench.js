// The browser's figures for make bench: the busiest frame of the page in headless Chromium at
// 1024 x 768 (WebGL on SwiftShader: a level with star bursts and the hint running, each frame stepped
// by the test hook and waited for with glFinish), the page's download as served gzip-compressed, and
// the page on a phone's connection (Chromium's throttling at 1.6 Mbit/s down, 150 ms latency): the
// main menu's first frame on a first visit and the bytes before it, level 1 shown after its button
// on that first visit (played in real time as fast as the screens allow), and the first frame on a
// repeat visit with the bytes of the pack that came over the network then. Prints "name=value" lines.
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

const PHONE_NETWORK = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8 };
const LONG = { timeout: 300000, polling: 10 };

/** The game's state line, read in the page. */
function stateIn(page) {
    return page.evaluate(() => {
        if (!window.hhStarted) {
            return null;
        }
        const pointer = Module._hh_test_state();
        const text = Module.UTF8ToString(pointer);
        Module._free(pointer);
        return JSON.parse(text);
    });
}

/** Waits until the game's state passes `test`, polling every animation frame. */
function stateHolds(page, test, arg) {
    return page.waitForFunction((source, a) => {
        if (!window.hhStarted) {
            return false;
        }
        const pointer = Module._hh_test_state();
        const state = JSON.parse(Module.UTF8ToString(pointer));
        Module._free(pointer);
        return new Function("s", "a", `return (${source})(s, a);`)(state, a);
    }, LONG, test.toString(), arg);
}

/** Opens the page in real time on the phone's connection; resolves once it is there, with its CDP session. */
async function openThrottled(context, url) {
    const page = await context.newPage();
    await page.setViewport({ width: 1024, height: 768, deviceScaleFactor: 1 });
    const session = await page.createCDPSession();
    await session.send("Network.enable");
    await session.send("Network.setCacheDisabled", { cacheDisabled: false });
    await session.send("Network.emulateNetworkConditions", PHONE_NETWORK);
    const packFromNetwork = { bytes: 0 };
    const requests = new Map();
    session.on("Network.responseReceived", (e) => requests.set(e.requestId, e.response));
    session.on("Network.loadingFinished", (e) => {
        const response = requests.get(e.requestId);
        if (response && response.url.includes("/pack/") && !response.fromServiceWorker && !response.fromDiskCache) {
            packFromNetwork.bytes += e.encodedDataLength;
        }
    });
    await page.evaluateOnNewDocument(() => {
        const log = console.log.bind(console);
        console.log = (...parts) => {
            if (String(parts[0]).startsWith("Hidden Home started")) {
                window.hhStarted = true;
            }
            log(...parts);
        };
    });
    await page.goto(url, { waitUntil: "domcontentloaded" });
    return { page, session, packFromNetwork };
}

/** The first frame's time since the navigation began (ms), and the bytes that came before it. */
async function firstFrame(page) {
    await page.waitForFunction(() => window.hhFirstFrame !== undefined, LONG);
    return page.evaluate(() => {
        const entries = [...performance.getEntriesByType("navigation"), ...performance.getEntriesByType("resource")];
        const before = entries.filter((e) => e.responseEnd <= window.hhFirstFrame);
        return { ms: window.hhFirstFrame, bytes: before.reduce((n, e) => n + e.transferSize, 0) };
    });
}

/** A first visit to level 1 and a repeat visit, on the phone's connection. */
async function phoneConnection(browser, url) {
    const context = browser.defaultBrowserContext();  // a profile of its own: the service worker stays
    const first = await openThrottled(context, url);
    const menu = await firstFrame(first.page);
    console.log(`first_visit_first_frame_ms=${menu.ms.toFixed(0)}`);
    console.log(`first_visit_bytes_before_first_frame=${menu.bytes}`);

    // Through the screens as fast as they allow, in real time: the views' points of level1.sim.
    const page = first.page;
    const click = (x, y) => page.mouse.click(x, 768 - y);
    await stateHolds(page, (s) => s.time >= 3.2);
    await click(256, 165);  // play: the start popup
    const popup = (await stateIn(page)).time;
    await stateHolds(page, (s, t) => s.time >= t + 0.8, popup);
    await click(493, 168);  // to the house
    await stateHolds(page, (s) => s.screen === "LevelScene1" && !s.fading);
    const house = (await stateIn(page)).time;
    await stateHolds(page, (s, t) => s.time >= t + 1, house);  // its buttons respond once it is built and shown
    await click(755, 167);  // to the level map
    await stateHolds(page, (s) => s.screen === "LevelScene2" && !s.fading);
    const tapped = await page.evaluate(() => performance.now());
    await click(126, 560);  // level 1
    await stateHolds(page, (s) => s.level === 1 && !s.fading);
    const shown = await page.evaluate(() => performance.now());
    console.log(`first_visit_level1_after_tap_ms=${(shown - tapped).toFixed(0)}`);

    // The rest of the pack at full speed, until the service worker keeps the page; then a repeat visit.
    await first.session.send("Network.emulateNetworkConditions", { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, LONG);
    await page.close();
    const repeat = await openThrottled(context, url);
    const again = await firstFrame(repeat.page);
    console.log(`repeat_visit_first_frame_ms=${again.ms.toFixed(0)}`);
    console.log(`repeat_visit_pack_network_bytes=${repeat.packFromNetwork.bytes}`);
    await repeat.page.close();
}

(async () => {
    let gzipBytes = 0;
    let codeGzipBytes = 0;
    let rawBytes = 0;
    const parts = fs.readdirSync(path.join(webDir, "pack")).filter((f) => f.endsWith(".bin")).map((f) => `pack/${f}`);
    for (const file of ["index.html", "game-page.js", "game-audio.js", "hidden-home.js", "hidden-home.wasm", ...parts]) {
        const bytes = fs.readFileSync(path.join(webDir, file));
        const gzipped = zlib.gzipSync(bytes, { level: 6 }).length;  // a web server's usual level
        rawBytes += bytes.length;
        gzipBytes += gzipped;
        codeGzipBytes += file.startsWith("pack/") ? 0 : gzipped;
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

        await phoneConnection(browser, url);
    } finally {
        await close();
    }
})().catch((error) => {
    console.error(error && error.stack ? error.stack : error);
    process.exit(1);
});
