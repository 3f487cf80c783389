// The page in headless Chromium for the browser's tests and benchmarks: the page's own server
// (serve.js) for its folder on 127.0.0.1, Debian's Chromium with WebGL on SwiftShader and no network of its own,
// and the page opened in test mode (no real-time frames; the test hook steps the game).
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const puppeteer = require("puppeteer-core");

const { serve } = require("../serve.js");

const CHROMIUM = process.env.HH_CHROMIUM || "/usr/lib/chromium/chromium";

/**
 * Starts the server and Chromium; `close()` stops both and removes the browser's profile. With
 * `gestureForSound` the browser allows sound only after a gesture, as browsers do by default.
 */
async function startBrowser(webDir, gestureForSound = false) {
    const { server, url } = await serve(path.resolve(webDir));
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), "hh-chromium-"));
    const args = [
        "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--disable-background-networking",
        "--disable-component-update", "--disable-sync", "--no-first-run", "--disable-quic",
        gestureForSound ? "--autoplay-policy=document-user-activation-required" : "--autoplay-policy=no-user-gesture-required",
    ];
    if (process.getuid && process.getuid() === 0) {
        args.push("--no-sandbox");  // Chromium refuses to run as root with its sandbox
    }
    const browser = await puppeteer.launch({ executablePath: CHROMIUM, headless: true, userDataDir: profile, args });
    async function close() {
        await browser.close().catch(() => {});
        server.close();
        fs.rmSync(profile, { recursive: true, force: true });
    }
    return { browser, url, close };
}

/** A phone's screen, upright or turned: 390 x 844 CSS pixels at 3 device pixels each, touch. */
const PHONE_UPRIGHT = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const PHONE_TURNED = { ...PHONE_UPRIGHT, width: 844, height: 390 };

/**
 * Opens the game at 1024 x 768 (or `options.viewport`) in `context`, in test mode unless `realTime`.
 * `before` runs in the page before its own script (a function, or none). Unless `options.started`
 * is false, waits until the game has started; `options.from` is opened first, so that there is a
 * page to go back to; `options.prepare(page)` runs before the page is opened. The result keeps every console line (`console`).
 */
async function openGame(context, url, before = null, realTime = false, options = {}) {
    const page = await context.newPage();
    page.setDefaultNavigationTimeout(120000);  // a loaded machine may take long over a load or a reload
    await page.setViewport(options.viewport || { width: 1024, height: 768, deviceScaleFactor: 1 });
    const game = { page, console: [] };
    page.on("console", (message) => game.console.push(message.text()));
    page.on("pageerror", (error) => game.console.push("page error: " + error.message));
    await page.evaluateOnNewDocument((testMode) => {
        window.hhTestMode = testMode;
        window.hhCalls = [];
        const log = console.log.bind(console);
        console.log = (...parts) => {
            const line = parts.join(" ");
            if (line.startsWith("url ")) {
                window.hhCalls.push(line);
            } else if (line.startsWith("Hidden Home started")) {
                window.hhStarted = true;
            }
            log(...parts);
        };
        window.hhBeforeStart = (Module) => {
            GameAudio.setListener((call, file) => window.hhCalls.push(file ? `audio ${call} ${file}` : `audio ${call}`));
            if (window.hhTestBefore) {
                window.hhTestBefore(Module);
            }
        };
    }, !realTime);
    if (before) {
        await page.evaluateOnNewDocument(before);
    }
    const started = () => page.waitForFunction(() => window.hhStarted === true, { timeout: 120000 });
    game.started = started;
    if (options.prepare) {
        await options.prepare(page);
    }
    if (options.from) {
        await page.goto(options.from);  // a page before the game's in the history
    }
    await page.goto(url);
    if (options.started !== false) {
        await started();
    }
    game.reload = async () => {
        await page.reload();
        await started();
    };
    /** Whether the panel `id` ("loader", "failed", "elsewhere", "closed") shows. */
    game.shows = (id) => page.evaluate((panel) => !document.getElementById(panel).hidden, id);
    /** The text of the page's notes over the game. */
    game.notes = () => page.evaluate(() => document.getElementById("notes").textContent);
    game.state = async () => JSON.parse(await page.evaluate(() => {
        const pointer = Module._hh_test_state();
        const text = Module.UTF8ToString(pointer);
        Module._free(pointer);
        return text;
    }));
    return game;
}

/** Runs a simulator script through the page's test hook; resolves to its exit status. */
function runScript(game, text) {
    return game.page.evaluate((script) => Module.ccall("hh_test_run", "number", ["string"], [script]), text);
}

/** The screenshots the test hook made, by name: { width, height, rgba } each. */
async function frames(game) {
    const names = await game.page.evaluate(() => Object.keys(Module.hhScreenshots));
    const out = {};
    for (const name of names) {
        const shot = await game.page.evaluate((n) => {
            const s = Module.hhScreenshots[n];
            let text = "";
            for (let i = 0; i < s.rgba.length; i += 0x8000) {
                text += String.fromCharCode.apply(null, s.rgba.subarray(i, i + 0x8000));
            }
            return { width: s.width, height: s.height, data: btoa(text) };
        }, name);
        out[name] = { width: shot.width, height: shot.height, rgba: Buffer.from(shot.data, "base64") };
    }
    await game.page.evaluate(() => { Module.hhScreenshots = {}; });
    return out;
}

/**
 * A test program's checks: `check(ok, what, detail)` prints one as "ok" or "FAIL" and counts the
 * failures; `finish(passed, failed)` prints `passed`, or `failed(count)` after a failure, and exits 0 or 1.
 */
function checks() {
    let failures = 0;
    return {
        check(ok, what, detail = "") {
            console.log(`${ok ? "ok  " : "FAIL"} ${what}${detail ? ": " + detail : ""}`);
            if (!ok) {
                ++failures;
            }
        },
        finish(passed, failed) {
            console.log(failures === 0 ? passed : failed(failures));
            process.exit(failures === 0 ? 0 : 1);
        },
    };
}

module.exports = { startBrowser, openGame, runScript, frames, checks, PHONE_UPRIGHT, PHONE_TURNED };
