// The browser's tests: the page in headless Chromium (Debian's), driven by puppeteer-core through the
// page's test hook, against what the simulator did with the same scripts (run_browser_tests.sh runs
// it first):
//   - the frames at the same simulated times match the simulator's screenshots (at most 0.5% of
//     pixels off by more than 16 of 255);
//   - GameAudio is told the calls the simulator's --audio device lines name, and the open-URL calls
//     reach the console, in the same order;
//   - coins, completed levels and a purchase survive a reload of the page;
//   - a missing picture is one console line and the game goes on;
//   - storage that refuses writes is one console line and the game goes on in memory; saved text
//     that is not a store is kept aside under a fresh key and the game starts afresh;
//   - a WebGL context lost and given back draws the same frame again;
//   - in real time, with the page's own events: a resized page draws the next screen at its new
//     shape and maps the mouse through the stretch, a hidden page pauses the music, the browser's
//     back and Escape are the back key; the main menu's ends the game: the page falls silent, lets
//     the game go and shows the closed screen, and the next back leaves the page;
//   - two tabs: one plays, the other says so until "Play here"; nothing either played is lost;
//   - the first touch starts the sound, when the browser allows sound only after a gesture;
//   - a level chosen before its part of the pack is in waits for it on a blank screen, then shows;
//   - a failed download of the code or of the pack says so with a button, and trying again plays;
//     no WebGL says so; input, turns, visibility and keys while a throttled load goes on throw nothing;
//   - installable (no installability errors), playable offline after one visit, and a new build's
//     service worker replaces the old cache;
//   - on a phone's screen: upright, the landscape game letterboxed at 4:3 (frames as the simulator's),
//     turned mid-level the next screen laid out for the new shape; a pinch finds nothing;
//   - a play in real time through a find and a trip to the background, recorded by the page, is
//     played again by the simulator (SIMULATOR) to the page's screen, coins and store, and to its
//     frame; the recording names the pack by the digest the simulator computes from its own, so
//     the replay warns of nothing.
//
//   node browser_test.js WEB_DIR WORK_DIR SCRIPTS_DIR SIMULATOR
// WORK_DIR holds the simulator's runs (sim-NAME/events.txt and its screenshots); the page's frames
// are written beside them (web-NAME/) for looking at.
"use strict";
const { spawnSync } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const { startBrowser, openGame, runScript, frames, checks, PHONE_UPRIGHT, PHONE_TURNED } = require("./page.js");
const png = require("./png.js");
const { serve } = require("../serve.js");

const [webDir, workDir, scriptsDir, simulator] = process.argv.slice(2);
if (!webDir || !workDir || !scriptsDir || !simulator) {
    console.error("usage: node browser_test.js WEB_DIR WORK_DIR SCRIPTS_DIR SIMULATOR");
    process.exit(2);
}

const { check, finish } = checks();

/** The simulator's audio and open-URL lines of a run, without their times; and its last dump. */
function simRun(name) {
    const lines = fs.readFileSync(path.join(workDir, `sim-${name}`, "events.txt"), "utf8").split("\n");
    const calls = lines.map((l) => l.match(/^\[[0-9.]+\] ((audio|url) .*)$/)).filter(Boolean).map((m) => m[1]);
    const dumps = lines.filter((l) => l.startsWith("{"));
    return { calls, dump: dumps.length ? JSON.parse(dumps[dumps.length - 1]) : null };
}

/** Compares the page's frames with the simulator's screenshots of the same names. */
function compareFrames(name, shots) {
    const outDir = path.join(workDir, `web-${name}`);
    const names = Object.keys(shots);
    check(names.length > 0, `${name}: the page made its screenshots`, names.join(", "));
    for (const shot of names) {
        const file = path.join(outDir, shot);
        fs.mkdirSync(path.dirname(file), { recursive: true });
        fs.writeFileSync(file, png.encode(shots[shot]));
        const simFile = path.join(workDir, `sim-${name}`, shot);
        if (!fs.existsSync(simFile)) {
            check(false, `${name}: ${shot}`, "the simulator made no such screenshot");
            continue;
        }
        const d = png.difference(png.decode(fs.readFileSync(simFile)), shots[shot]);
        check(d.share <= 0.005, `${name}: ${shot} matches the simulator's`,
            `${(d.share * 100).toFixed(3)}% of pixels off by more than 16, largest difference ${d.largest}` +
            (d.sizes ? `, sizes ${d.sizes}` : ""));
    }
}

function compareCalls(name, webCalls) {
    const sim = simRun(name).calls;
    const same = JSON.stringify(sim) === JSON.stringify(webCalls);
    check(same, `${name}: the same ${sim.length} audio and open-URL calls as the simulator, in order`,
        same ? "" : `\n  simulator: ${sim.join(" | ")}\n  page:      ${webCalls.join(" | ")}`);
}

function script(name) {
    return fs.readFileSync(path.join(scriptsDir, name), "utf8");
}

// --- the page as a phone game --------------------------------------------------------------------

const TO_LEVEL_1 = "wait 3.2\ntap 256 165\nwait 0.8\ntap 493 168\nwait 3.5\ntap 755 167\nwait 1.5\ntap 126 560\nwait 1.5\n";
const THREE_FINDS = "tap 624 486\ntap 918 609\ntap 529 374\nwait 0.5\n";
const REST_OF_LEVEL_1 = "tap 810 357\ntap 428 613\ntap 688 651\ntap 301 550\ntap 279 262\ntap 204 670\ntap 427 238\nwait 1.3\n";
const LONG = { timeout: 120000 };

/** Resolves to true once `test` holds in the page, false after two minutes. */
function pageHolds(page, test, arg) {
    return page.waitForFunction(test, LONG, arg).then(() => true, () => false);
}

const shown = (id) => !document.getElementById(id).hidden;

/** Two tabs of one origin: the first plays level 1 to the end, the second plays three finds after "Play here". */
async function twoTabs(browser, url) {
    for (const locks of [true, false]) {
        const name = locks ? "two tabs" : "two tabs without Web Locks";
        const before = locks ? null : () => {
            delete Navigator.prototype.locks;
        };
        const context = await browser.createBrowserContext();
        const a = await openGame(context, url, before);
        const b = await openGame(context, url, before, false, { started: false });
        check(await pageHolds(b.page, shown, "elsewhere") && !(await b.page.evaluate(() => window.hhStarted === true)),
            `${name}: the second tab says the game is open elsewhere and does not start it`);
        await a.page.bringToFront();  // a tab behind another is hidden: its game waits in the background
        check(await runScript(a, TO_LEVEL_1 + THREE_FINDS + (locks ? REST_OF_LEVEL_1 : "")) === 0,
            `${name}: the first tab plays`);
        const played = (await a.state()).store;

        await b.page.bringToFront();
        await b.page.click("#play-here");
        await b.started();
        check(await pageHolds(a.page, shown, "elsewhere") && (await a.page.evaluate(() => GameAudio.soundState().closed)),
            `${name}: "Play here" silences the first tab, which says the game is open elsewhere`);
        check(JSON.stringify((await b.state()).store) === JSON.stringify(played),
            `${name}: the second tab starts from what the first saved`, JSON.stringify((await b.state()).store));
        check(await runScript(b, TO_LEVEL_1 + THREE_FINDS) === 0, `${name}: the second tab plays three finds`);
        const later = (await b.state()).store;

        await a.page.bringToFront();
        await a.page.reload();
        check(await pageHolds(a.page, shown, "elsewhere"), `${name}: the first tab, reloaded, still leaves the game to the second`);
        await b.page.bringToFront();
        await b.reload();
        const stored = await a.page.evaluate(() => localStorage.getItem("hidden-home"));
        const again = (await b.state()).store;
        check(JSON.stringify(again) === JSON.stringify(later) && later.get_Money >= played.get_Money &&
            stored.includes(`get_Money=${later.get_Money}\n`),
            `${name}: after reloading both, nothing either tab played is lost`,
            `${JSON.stringify(again)} (the first tab saved ${JSON.stringify(played)})`);
        await context.close();
    }
}

/** A download that fails once: the page says so with a button, and trying again plays. */
async function failedDownloads(browser, url) {
    for (const [what, pattern] of [["the pack's first part", /\/pack\/first-[0-9a-f]+\.bin$/], ["the code", /\/hidden-home\.wasm$/]]) {
        const context = await browser.createBrowserContext();
        let failed = 0;
        const game = await openGame(context, url, null, false, {
            started: false,
            async prepare(page) {
                await page.setRequestInterception(true);
                page.on("request", (request) => {
                    if (failed === 0 && pattern.test(request.url())) {
                        ++failed;
                        request.abort("failed");
                    } else {
                        request.continue();
                    }
                });
            },
        });
        check(await pageHolds(game.page, shown, "failed") && await game.page.evaluate(() => Boolean(document.getElementById("retry"))),
            `failed download of ${what}: the page says so, with a button to try again`);
        await game.page.click("#retry");
        await game.started();
        check(await runScript(game, "wait 3.2\n") === 0 && (await game.state()).screen === "HelloWorld",
            `failed download of ${what}: trying again plays`);
        await context.close();
    }
    {
        const context = await browser.createBrowserContext();
        const game = await openGame(context, url, () => {
            const real = HTMLCanvasElement.prototype.getContext;
            HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
                return /webgl/.test(kind) ? null : real.call(this, kind, ...rest);
            };
        }, false, { started: false });
        const said = await pageHolds(game.page, () => document.getElementById("notes").textContent.includes("WebGL"));
        check(said && !game.console.some((l) => l.startsWith("page error")), "no WebGL: the page says so and throws nothing",
            game.console.join(" | "));
        await context.close();
    }
}

/** In real time, level 1 chosen before its part of the pack is in: a blank wait, then the level, nothing missing. */
async function levelBeforeItsPart(browser, url) {
    const context = await browser.createBrowserContext();
    let release = null;
    const held = new Promise((resolve) => {
        release = resolve;
    });
    const game = await openGame(context, url, null, true, {
        async prepare(page) {
            await page.setRequestInterception(true);
            page.on("request", async (request) => {
                if (/\/pack\/level-1-[0-9a-f]+\.bin$/.test(request.url())) {
                    await held;
                }
                request.continue();
            });
        },
    });
    const until = async (test) => {
        for (let tries = 0; tries < 1200; ++tries) {
            const state = await game.state();
            if (test(state)) {
                return state;
            }
            await new Promise((resolve) => setTimeout(resolve, 50));
        }
        return null;
    };
    const click = (x, y) => game.page.mouse.click(x, 768 - y);
    await until((s) => s.time >= 3.2);
    await click(256, 165);  // play: the start popup
    const popup = (await game.state()).time;
    await until((s) => s.time >= popup + 0.8);
    await click(493, 168);  // to the house
    const house = await until((s) => s.screen === "LevelScene1" && !s.fading);
    await until((s) => s.time >= house.time + 1);
    await click(755, 167);  // to the level map
    await until((s) => s.screen === "LevelScene2" && !s.fading);
    await click(126, 560);  // level 1, whose part is held back
    const waiting = await until((s) => s.screen === "none" && !s.fading);
    const note = await game.notes();
    release();
    const level = await until((s) => s.level === 1);
    const missing = game.console.filter((l) => /missing|cannot be read/i.test(l));
    check(waiting !== null && note.includes("Loading") && level !== null && missing.length === 0,
        "level before its part: the game waits on a blank screen, says it loads, then shows the level with every picture",
        `${note} | ${missing.join(" | ")}`);
    await context.close();
}

/** Taps, turns, visibility changes, keys and the browser's back while a throttled load goes on. */
async function duringLoad(browser, url) {
    const context = await browser.createBrowserContext();
    const viewport = { width: 1024, height: 768, deviceScaleFactor: 1, hasTouch: true };
    const game = await openGame(context, url, null, true, {
        started: false,
        viewport,
        prepare: (page) => page.emulateNetworkConditions({ download: 400 * 1024, upload: 100 * 1024, latency: 150 }),
    });
    const page = game.page;
    let progressSeen = false;
    for (let round = 0; !(await page.evaluate(() => window.hhStarted === true)); ++round) {
        const progress = await page.evaluate(() => Number(document.getElementById("progress").getAttribute("aria-valuenow")));
        progressSeen = progressSeen || (progress > 0 && progress < 100);
        await page.mouse.click(500, 400);
        await page.touchscreen.tap(300, 300);
        await page.setViewport(round % 2 ? viewport : { ...viewport, width: 768, height: 1024 });
        await page.evaluate((hidden) => {
            Object.defineProperty(document, "hidden", { value: hidden, configurable: true });
            document.dispatchEvent(new Event("visibilitychange"));
            // The back key, only while the game is not there yet: on the main menu it would end it.
            if (!window.hhStarted) {
                window.dispatchEvent(new KeyboardEvent("keydown", { key: "Escape" }));
                window.dispatchEvent(new PopStateEvent("popstate", { state: null }));
            }
        }, round % 2 === 0);
        if (round > 2000) {
            break;
        }
    }
    await page.evaluate(() => {
        Object.defineProperty(document, "hidden", { value: false, configurable: true });
        document.dispatchEvent(new Event("visibilitychange"));
    });
    await page.setViewport(viewport);
    const running = await pageHolds(page, () => {
        const pointer = Module._hh_test_state();
        const state = JSON.parse(Module.UTF8ToString(pointer));
        Module._free(pointer);
        return state.time > 1 && state.screen === "HelloWorld" && !state.ended;
    });
    const errors = game.console.filter((l) => l.startsWith("page error"));
    check(running && errors.length === 0, "throttled load: input, turns, visibility and keys meanwhile throw nothing, and the game starts",
        errors.join(" | "));
    check(progressSeen, "throttled load: the loader shows how much of the first screen is in");
    await context.close();
}

/** Installable, playable offline after one visit; a new build's worker replaces the old cache. */
async function offline(browser, url, folder) {
    const controlled = (game) => pageHolds(game.page, () => navigator.serviceWorker.controller !== null);
    const cacheNames = (game) => game.page.evaluate(() => caches.keys());
    {
        // The browser's own profile: an incognito context cannot install a page.
        const context = browser.defaultBrowserContext();
        const game = await openGame(context, url);
        check(await controlled(game), "offline: the service worker keeps the page after one visit");
        const session = await game.page.createCDPSession();
        const { installabilityErrors } = await session.send("Page.getInstallabilityErrors");
        check(installabilityErrors.length === 0, "offline: the page is installable", JSON.stringify(installabilityErrors));
        await game.page.setOfflineMode(true);
        await game.reload();
        check(await runScript(game, TO_LEVEL_1 + "tap 624 486\nwait 0.5\n") === 0 && (await game.state()).level === 1 &&
            (await game.state()).money === 20, "offline: a reload with no network plays level 1 to a find",
            JSON.stringify(await game.state()));
        await game.page.close();
    }
    {
        // A copy of the build on a server of its own, made a new build while a page of it is open.
        const copy = fs.mkdtempSync(path.join(os.tmpdir(), "hh-build-"));
        fs.cpSync(folder, copy, { recursive: true });
        const { server, url: copyUrl } = await serve(copy);
        const context = await browser.createBrowserContext();
        const game = await openGame(context, copyUrl);
        await controlled(game);
        const first = await cacheNames(game);
        const version = JSON.parse(fs.readFileSync(path.join(copy, "pack.json"), "utf8")).version;
        for (const file of ["service-worker.js", "index.html"]) {
            const text = fs.readFileSync(path.join(copy, file), "utf8").replaceAll(version, "0123456789abcdef")
                .replace("</body>", "<!-- the second build --></body>");
            fs.writeFileSync(path.join(copy, file), text);
            fs.rmSync(path.join(copy, file + ".br"), { force: true });
            fs.rmSync(path.join(copy, file + ".gz"), { force: true });
        }
        // Each load asks for the worker again: the new one installs and waits, and the next time the
        // page is about to start its game it lets the new build take over.
        const onSecond = () => game.page.evaluate(() => document.body.innerHTML.includes("the second build") &&
            window.hhStarted === true).catch(() => false);
        const waiting = () => game.page.evaluate(async () => Boolean((await navigator.serviceWorker.getRegistration()).waiting))
            .catch(() => false);
        await game.page.reload().catch(() => {});
        for (let tries = 0; tries < 240 && !(await onSecond()); ++tries) {
            if (await waiting()) {
                await game.page.reload().catch(() => {});
            } else {
                await new Promise((resolve) => setTimeout(resolve, 500));
            }
        }
        const second = await onSecond();
        const now = second ? await cacheNames(game) : [];
        check(second && JSON.stringify(first) === `["hidden-home-${version}"]` &&
            JSON.stringify(now) === '["hidden-home-0123456789abcdef"]',
            "new build: its service worker takes over and the old cache is gone", `${JSON.stringify(first)} then ${JSON.stringify(now)}`);
        await context.close();
        server.close();
        fs.rmSync(copy, { recursive: true, force: true });
    }
}

/** A phone upright, then turned mid-level. */
async function onAPhone(browser, url) {
    const context = await browser.createBrowserContext();
    const game = await openGame(context, url, null, false, { viewport: PHONE_UPRIGHT });
    const page = game.page;
    const box = () => page.evaluate(() => {
        const b = document.getElementById("canvas").getBoundingClientRect();
        return { left: b.left, top: b.top, width: b.width, height: b.height,
            hint: getComputedStyle(document.getElementById("turn")).display !== "none" };
    });
    const near = (a, b) => Math.abs(a - b) < 1;
    check(await runScript(game, script("phone.sim")) === 0, "phone: the script ran");
    compareFrames("phone", await frames(game));
    const upright = await box();
    check(near(upright.width, 390) && near(upright.height, 292.5) && near(upright.top, (844 - 292.5) / 2) && upright.hint,
        "phone upright: the 4:3 game is letterboxed across the screen, with a hint to turn the phone", JSON.stringify(upright));
    fs.writeFileSync(path.join(workDir, "page-phone-upright.png"), await page.screenshot({ type: "png" }));

    await page.setViewport(PHONE_TURNED);
    const turned = await pageHolds(page, () => document.getElementById("canvas").width === 1365);
    const state = await game.state();
    const across = await box();
    check(turned && JSON.stringify(state.size) === "[1365,768]" && JSON.stringify(state.laidOut) === "[1024,768]" &&
        near(across.height, 390) && near(across.width, 390 * 16 / 9) && !across.hint,
        "phone turned mid-level: the game draws at 16:9, the level shown stretched to it", JSON.stringify({ state, across }));
    await runScript(game, "wait 0.5\n");
    fs.writeFileSync(path.join(workDir, "page-phone-turned.png"), await page.screenshot({ type: "png" }));
    await runScript(game, "back\nwait 1.5\n");
    const map = await game.state();
    check(map.screen === "LevelScene2" && JSON.stringify(map.laidOut) === "[1365,768]",
        "phone turned: the next screen is laid out for the new shape", JSON.stringify(map));
    fs.writeFileSync(path.join(workDir, "page-phone-turned-map.png"), await page.screenshot({ type: "png" }));
    await context.close();
}

/** Two fingers down at once on an object find nothing; one finger there finds it. */
async function pinch(browser, url) {
    const context = await browser.createBrowserContext();
    const game = await openGame(context, url, null, false, { viewport: { width: 1024, height: 768, deviceScaleFactor: 1, hasTouch: true } });
    check(await runScript(game, TO_LEVEL_1) === 0, "pinch: to level 1");
    const session = await game.page.createCDPSession();
    const touches = async (points) => {
        await session.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: points });
        await session.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
        await runScript(game, "wait 0.3\n");
        return (await game.state()).money;
    };
    const object = { x: 624, y: 768 - 486, id: 1 };  // the first object, in CSS pixels
    const pinched = await touches([object, { x: 700, y: 500, id: 2 }]);
    const tapped = await touches([{ ...object, id: 3 }]);
    check(pinched === 0 && tapped === 20, "pinch: two fingers on an object find nothing, one finger finds it",
        `coins after the pinch ${pinched}, after the tap ${tapped}`);
    await context.close();
}

/**
 * Sound starts with the first touch where the browser allows sound only after a gesture. Headless
 * Chromium lets every page play (and its touches from the test driver count as a gesture from their
 * start), so the page's AudioContext is made to behave as a phone's: it starts suspended and resumes
 * only inside the events that give the user's activation, where a touch gives it at its end
 * (pointerup, touchend, click) and never at its start.
 */
async function firstTouch() {
    const { browser, url, close } = await startBrowser(webDir, true);
    try {
        const context = await browser.createBrowserContext();
        const game = await openGame(context, url, () => {
            const Real = window.AudioContext;
            window.AudioContext = class extends Real {
                constructor(...args) {
                    super(...args);
                    this.suspend();
                }
                resume() {
                    const e = window.event;
                    const gesture = e && (["pointerup", "touchend", "click", "keydown", "mouseup"].includes(e.type) ||
                        (["pointerdown", "mousedown"].includes(e.type) && e.pointerType !== "touch" && !e.sourceCapabilities?.firesTouchEvents));
                    return gesture ? super.resume() : Promise.reject(new DOMException("no gesture yet", "NotAllowedError"));
                }
            };
        }, true, { viewport: { width: 1024, height: 768, deviceScaleFactor: 1, hasTouch: true } });
        await pageHolds(game.page, () => {
            const pointer = Module._hh_test_state();
            const time = JSON.parse(Module.UTF8ToString(pointer)).time;
            Module._free(pointer);
            return time >= 3.2;  // the play button has risen into place
        });
        const before = await game.page.evaluate(() => GameAudio.soundState());
        await game.page.touchscreen.tap(256, 768 - 165);  // play: a click sound
        const started = await pageHolds(game.page, () => GameAudio.soundState().context === "running" &&
            GameAudio.soundState().effectsStarted > 0);
        check(before.context !== "running" && started, "first touch: it starts the sound and its button's sound plays",
            `${JSON.stringify(before)} then ${JSON.stringify(await game.page.evaluate(() => GameAudio.soundState()))}`);
        await context.close();
    } finally {
        await close();
    }
}

/**
 * A play in real time, recorded by the page and replayed by the simulator. It ends with the page
 * hidden, where nothing moves, so the frame read back is the last one played.
 */
async function recording(browser, url) {
    const context = await browser.createBrowserContext();
    const game = await openGame(context, url, null, true);
    const page = game.page;
    const until = async (what, test) => {
        for (let tries = 0; tries < 600; ++tries) {
            if (test(await game.state())) {
                return true;
            }
            await new Promise((resolve) => setTimeout(resolve, 50));
        }
        check(false, `recording: ${what} within 30 s`);
        return false;
    };
    const after = async (seconds) => {
        const now = (await game.state()).time;
        await until(`${seconds} s of game time`, (s) => s.time >= now + seconds);
    };
    const setHidden = (hidden) => page.evaluate((h) => {
        Object.defineProperty(document, "hidden", { value: h, configurable: true });
        document.dispatchEvent(new Event("visibilitychange"));
    }, hidden);
    const at = (x, y) => page.mouse.click(x, 768 - y);  // the canvas fills the 1024 x 768 page
    await until("the main menu's buttons are in place", (s) => s.time >= 3.2);
    await at(256, 165);
    await after(0.8);
    await at(493, 168);
    await until("the house", (s) => s.screen === "LevelScene1");
    await after(1.5);
    await at(755, 167);
    await until("the level map", (s) => s.screen === "LevelScene2");
    await after(1.5);
    await at(126, 560);
    await until("level 1", (s) => s.screen === "Level");
    await after(1.5);
    await at(624, 486);
    await until("the find", (s) => s.money === 20);
    await setHidden(true);
    await new Promise((resolve) => setTimeout(resolve, 500));
    await setHidden(false);
    await after(0.5);
    await setHidden(true);
    await new Promise((resolve) => setTimeout(resolve, 300));
    const state = await game.state();
    await runScript(game, "screenshot last.png\n");
    const frame = (await frames(game))["last.png"];
    const recording = await page.evaluate(() => PlayRecording.text());
    check((await page.$$("#save-play a")).length >= 1, "recording: the page offers it from a link");
    const file = path.join(workDir, "page-play.txt");
    fs.writeFileSync(file, recording);
    const shot = path.join(workDir, "page-play-replay.png");
    const pack = (recording.match(/^pack (.*)$/m) || [null, null])[1];
    check(/^[0-9a-f]{16}$/.test(pack), "recording: it names its pack by the digest the page's build shipped", pack);
    let dump = null;
    const replay = spawnSync(simulator, ["--replay", file, "--dump", "--screenshot", shot], { encoding: "utf8" });
    if (replay.status === 0) {
        dump = JSON.parse(replay.stdout.trim().split("\n").pop());
        // The simulator digests its own pack, from the folder the page's was made from.
        check(replay.stderr === "", "recording: the replay warns of nothing (the simulator's digest of the pack is the page's)",
            replay.stderr.trim());
    } else {
        check(false, "recording: the simulator replays it", String(replay.stderr || replay.error));
    }
    if (dump) {
        const same = dump.screen === state.screen && (dump.level || 0) === state.level &&
            dump.globals.MONEY === state.money && JSON.stringify(dump.store) === JSON.stringify(state.store);
        check(same, "recording: the replay ends on the page's screen, level, coins and store",
            `${dump.screen} ${dump.level} ${dump.globals.MONEY} ${JSON.stringify(dump.store)}; the page's ` +
            `${state.screen} ${state.level} ${state.money} ${JSON.stringify(state.store)}`);
        const d = png.difference(png.decode(fs.readFileSync(shot)), frame);
        check(d.share <= 0.005, "recording: the replay's frame matches the page's",
            `${(d.share * 100).toFixed(3)}% of pixels off by more than 16, largest difference ${d.largest}`);
    }
    await context.close();
}

/**
 * The recording as a player hands it on: the corner's link saves this play as a file and, after a
 * reload, a second link saves the play before; localStorage keeps at most the first mebibyte beside
 * the store, memory up to eight, and a line at the end says when it stopped.
 */
async function recordingFiles(browser, url) {
    const downloads = fs.mkdtempSync(path.join(workDir, "downloads-"));
    const context = await browser.createBrowserContext({ downloadBehavior: { policy: "allow", downloadPath: downloads } });
    const game = await openGame(context, url);
    const page = game.page;
    const downloaded = async (name) => {
        const file = path.join(downloads, name);
        for (let tries = 0; tries < 600 && !fs.existsSync(file); ++tries) {
            await new Promise((resolve) => setTimeout(resolve, 50));
        }
        return fs.existsSync(file) ? fs.readFileSync(file, "utf8") : null;
    };
    const links = () => page.$$eval("#save-play a", (all) => all.map((a) => a.textContent));

    await runScript(game, "wait 1\n");
    const played = await page.evaluate(() => PlayRecording.text());
    check((await links()).join("|") === "Save this play", "recording files: a first visit offers this play only",
        (await links()).join("|"));
    await page.click("#save-play a");
    const saved = await downloaded("hidden-home-play.txt");
    check(saved === played && played.startsWith("hidden-home-recording 1\n"),
        "recording files: the link saves this play's recording as a file", String(saved).slice(0, 80));

    await page.reload();
    await game.started();
    check((await links()).join("|") === "Save this play|the play before",
        "recording files: after a reload a second link offers the play before", (await links()).join("|"));
    await page.click("#save-play a:nth-of-type(2)");
    const before = await downloaded("hidden-home-play-before.txt");
    check(before === played, "recording files: it saves the play before the reload as it was",
        `${String(before).length} bytes, the play had ${played.length}`);

    const limits = await page.evaluate(() => {
        const line = "# " + "x".repeat(1021);  // 1 KiB a line with its newline
        for (let i = 0; i < 2048; ++i) {
            PlayRecording.add(line);
        }
        PlayRecording.save();
        const stored = localStorage.getItem("hidden-home-recording") || "";
        const inMemory = PlayRecording.text();
        for (let i = 0; i < 8192; ++i) {
            PlayRecording.add(line);
        }
        const full = PlayRecording.text();
        return { stored: stored.length, prefix: inMemory.startsWith(stored), inMemory: inMemory.length,
                 full: full.length, last: full.trimEnd().split("\n").pop() };
    });
    check(limits.stored > 0 && limits.stored <= 1 << 20 && limits.prefix && limits.inMemory > 2 << 20,
        "recording files: localStorage keeps at most the first MiB, memory the whole play", JSON.stringify(limits));
    check(limits.full <= (8 << 20) + 64 && limits.last === "# the recording stops here: it reached its size limit",
        "recording files: memory keeps at most 8 MiB and says where the recording stopped",
        `${limits.full} bytes, ending "${limits.last.slice(0, 60)}"`);
    await context.close();
}

// HH_WEB_TESTS_ONLY=twoTabs,pinch runs only those (by function name; "walk" for the checks above them).
const only = process.env.HH_WEB_TESTS_ONLY;
const wanted = (name) => !only || only.split(",").includes(name);

(async () => {
    const { browser, url, close } = await startBrowser(webDir);
    try {
      if (wanted("walk")) {
        // The README's walk through every screen, then a reload on the same storage.
        {
            const context = await browser.createBrowserContext();
            const game = await openGame(context, url);
            check(await runScript(game, script("readme.sim")) === 0, "readme: the script ran");
            compareFrames("readme", await frames(game));
            compareCalls("readme", await game.page.evaluate(() => window.hhCalls));

            await game.reload();
            const state = await game.state();
            const expected = simRun("readme").dump.store;
            check(JSON.stringify(state.store) === JSON.stringify(expected),
                "reload: the store holds what it held before the reload",
                `${JSON.stringify(state.store)} (the simulator's: ${JSON.stringify(expected)})`);
            check(state.money === expected.get_Money, "reload: the coins are read back", `MONEY ${state.money}`);
            check(await runScript(game, script("after-reload.sim")) === 0, "after-reload: the script ran");
            compareFrames("after-reload", await frames(game));
            await context.close();
        }

        // The phone's parity script: the sound switch, clicks, finds, background and foreground.
        {
            const context = await browser.createBrowserContext();
            const game = await openGame(context, url);
            check(await runScript(game, script("parity.sim")) === 0, "parity: the script ran");
            compareFrames("parity", await frames(game));
            compareCalls("parity", await game.page.evaluate(() => window.hhCalls));
            const page = await game.page.screenshot({ type: "png" });
            fs.writeFileSync(path.join(workDir, "page.png"), page);

            // The browser takes the WebGL context away and gives it back: the same frame again.
            await runScript(game, "screenshot before-loss.png\n");
            const before = (await frames(game))["before-loss.png"];
            await game.page.evaluate(() => {
                window.hhLoseContext = Module.ctx.getExtension("WEBGL_lose_context");
                window.hhLoseContext.loseContext();
            });
            await game.page.waitForFunction(() => Module.ctx.isContextLost());
            await game.page.evaluate(() => window.hhLoseContext.restoreContext());
            await game.page.waitForFunction(() => !Module.ctx.isContextLost());
            await new Promise((resolve) => setTimeout(resolve, 200));  // the restored event's turn
            await runScript(game, "screenshot after-loss.png\n");
            const after = (await frames(game))["after-loss.png"];
            const d = png.difference(before, after);
            check(game.console.some((l) => l.includes("context is back")) && d.share === 0,
                "context loss: after the context comes back the frame is drawn as before",
                `${(d.share * 100).toFixed(3)}% of pixels off, largest difference ${d.largest}`);
            await context.close();
        }

        // A picture missing from the pack: one line naming it, and the game goes on.
        {
            const context = await browser.createBrowserContext();
            const game = await openGame(context, url, () => {
                window.hhTestBefore = (Module) => Module.FS.unlink("/assets/Main_Play.png");
            });
            check(await runScript(game, "wait 3.2\ntap 256 165\nwait 0.8\n") === 0, "missing picture: the script ran");
            const lines = game.console.filter((l) => l.includes("Main_Play.png"));
            check(lines.length === 1, "missing picture: one console line names it", lines.join(" | "));
            check((await game.state()).screen === "HelloWorld", "missing picture: the main menu runs on");
            await context.close();
        }

        // Storage that refuses every write: one line, and the coins stay in memory.
        {
            const context = await browser.createBrowserContext();
            const game = await openGame(context, url, () => {
                Storage.prototype.setItem = () => {
                    throw new DOMException("the storage is full", "QuotaExceededError");
                };
            });
            check(await runScript(game, script("parity.sim")) === 0, "full storage: the script ran");
            const lines = game.console.filter((l) => l.includes("cannot be written"));
            check(lines.length === 1, "full storage: one console line says so", lines.join(" | "));
            check((await game.notes()).includes("does not let the game save"), "full storage: the page says so",
                await game.notes());
            const state = await game.state();
            check(state.money === simRun("parity").dump.globals.MONEY && state.money > 0,
                "full storage: the coins of the finds are kept in memory", `MONEY ${state.money}`);
            await context.close();
        }
        // Saved progress that is not a store: kept aside beside an older one, and the game starts afresh.
        {
            const context = await browser.createBrowserContext();
            const game = await openGame(context, url, () => {
                if (!localStorage.getItem("hidden-home")) {
                    localStorage.setItem("hidden-home", "{broken");
                    localStorage.setItem("hidden-home.bad", "kept before");
                }
            });
            const lines = game.console.filter((l) => l.includes("not a store"));
            check(lines.length === 1, "bad store: one console line says it was kept aside", lines.join(" | "));
            check(await runScript(game, script("parity.sim")) === 0, "bad store: the script ran");
            const kept = await game.page.evaluate(() => [localStorage.getItem("hidden-home.bad"),
                localStorage.getItem("hidden-home.bad.1"), localStorage.getItem("hidden-home")]);
            check(kept[0] === "kept before" && kept[1] === "{broken", "bad store: kept under a fresh key, none overwritten",
                JSON.stringify(kept.slice(0, 2)));
            check(kept[2].startsWith("hidden-home store 1\n") && kept[2].includes("get_Money="),
                "bad store: the finds are saved afresh", JSON.stringify(kept[2]));
            await context.close();
        }

        // Real time and real events: the mouse, Escape, history back, visibility, a new page size.
        // The page steps by real time (at most 0.1 s a frame), so each step waits for the game's own
        // time or state rather than the clock's.
        {
            const context = await browser.createBrowserContext();
            const game = await openGame(context, url, null, true, { from: url + "pack.json" });
            const page = game.page;
            const until = async (what, test) => {
                for (let tries = 0; tries < 600; ++tries) {
                    const state = await game.state();
                    if (test(state)) {
                        return true;
                    }
                    await new Promise((resolve) => setTimeout(resolve, 50));
                }
                check(false, `real time: ${what} within 30 s`);
                return false;
            };
            const gameTime = async () => (await game.state()).time;
            const setHidden = (hidden) => page.evaluate((h) => {
                Object.defineProperty(document, "hidden", { value: h, configurable: true });
                document.dispatchEvent(new Event("visibilitychange"));
            }, hidden);
            await page.waitForFunction(() => window.hhCalls.some((c) => c.startsWith("audio playMusic")));
            await setHidden(true);
            await setHidden(false);
            const calls = await page.evaluate(() => window.hhCalls);
            check(calls.includes("audio pauseMusic") && calls.indexOf("audio resumeMusic") > calls.indexOf("audio pauseMusic"),
                "real time: a hidden page pauses the music and a shown one resumes it", calls.join(" | "));

            // At 1280 x 720 the game draws at 1365 x 768, the whole page: the main menu, laid out for
            // 1024 x 768, is stretched to it.
            await page.setViewport({ width: 1280, height: 720, deviceScaleFactor: 1 });
            check(await until("the new size is taken", (s) => s.size[0] === 1365 && s.size[1] === 768),
                "real time: a 16:9 page draws the game at 1365 x 768");
            const at = (x, y) => page.mouse.click(x * 1.25, (768 - y) * 0.9375);
            await until("the main menu's buttons are in place", (s) => s.time >= 3.2);
            await at(256, 165);  // play: the start popup opens 0.5 s later
            const clicked = await gameTime();
            await until("the start popup opens", (s) => s.time >= clicked + 0.8);
            await at(493, 168);  // to the house
            check(await until("the house is reached", (s) => s.screen === "LevelScene1"),
                "real time: mouse clicks through the stretched frame reach the house");
            check(JSON.stringify((await game.state()).laidOut) === "[1365,768]",
                "real time: the screen built after the new size is laid out for it",
                JSON.stringify((await game.state()).laidOut));
            const arrived = await gameTime();
            await until("the fade ends", (s) => s.time >= arrived + 1.5);
            fs.writeFileSync(path.join(workDir, "page-house.png"), await page.screenshot({ type: "png" }));
            await page.goBack();
            check(await until("the back key leaves the house", (s) => s.screen === "HelloWorld"),
                "real time: the browser's back is the back key (house to main menu)");
            check(page.url().startsWith(url), "real time: the browser's back stays on the page", page.url());
            await page.keyboard.press("Escape");
            // The back key ends the game at once; the page says so at its next animation frame.
            check(await until("the game ends", (s) => s.ended && game.console.includes("the game has ended")),
                "real time: Escape on the main menu ends the game");
            await page.waitForFunction(() => !document.getElementById("closed").hidden, { timeout: 30000 })
                .catch(() => {});
            const end = await page.evaluate(async () => ({
                sound: GameAudio.soundState(),
                held: (await navigator.locks.query()).held.length,
            }));
            check(await game.shows("closed") && end.sound.closed && ["closed", "suspended"].includes(end.sound.context) &&
                !end.sound.music && end.held === 0,
                "real time: the ended game is silent, lets the game go and shows the closed screen", JSON.stringify(end));
            await page.goBack();
            check(page.url().endsWith("/pack.json"), "real time: after the end the browser's back leaves the page", page.url());
            await context.close();
        }
      }

        for (const [name, run] of Object.entries({ twoTabs, failedDownloads, levelBeforeItsPart, duringLoad, offline,
            onAPhone, pinch, recording, recordingFiles })) {
            if (wanted(name)) {
                await run(browser, url, webDir);
            }
        }
    } finally {
        await close();
    }
    if (wanted("firstTouch")) {
        await firstTouch();
    }
    finish("all browser checks passed", (failures) => `${failures} browser checks failed`);
})().catch((error) => {
    console.error("FAIL", error && error.stack ? error.stack : error);
    process.exit(1);
});
