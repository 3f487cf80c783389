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
//   - in real time, with the page's own events: a resized page letterboxes the game and maps the
//     mouse through it, a hidden page pauses the music, the browser's back and Escape are the back
//     key (the main menu's ends the game);
//   - a play in real time through a find and a trip to the background, recorded by the page, is
//     played again by the simulator (SIMULATOR) to the page's screen, coins and store, and to its
//     frame.
//
//   node browser_test.js WEB_DIR WORK_DIR SCRIPTS_DIR SIMULATOR
// WORK_DIR holds the simulator's runs (sim-NAME/events.txt and its screenshots); the page's frames
// are written beside them (web-NAME/) for looking at.
"use strict";
const { execFileSync } = require("child_process");
const fs = require("fs");
const path = require("path");
const { startBrowser, openGame, runScript, frames } = require("./page.js");
const png = require("./png.js");

const [webDir, workDir, scriptsDir, simulator] = process.argv.slice(2);
if (!webDir || !workDir || !scriptsDir || !simulator) {
    console.error("usage: node browser_test.js WEB_DIR WORK_DIR SCRIPTS_DIR SIMULATOR");
    process.exit(2);
}

let failures = 0;
function check(ok, what, detail = "") {
    console.log(`${ok ? "ok  " : "FAIL"} ${what}${detail ? ": " + detail : ""}`);
    if (!ok) {
        ++failures;
    }
}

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

(async () => {
    const { browser, url, close } = await startBrowser(webDir);
    try {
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
            const game = await openGame(context, url, null, true);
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

            // 1280 x 720 shows the 1024 x 768 game at 960 x 720 from x = 160.
            await page.setViewport({ width: 1280, height: 720, deviceScaleFactor: 1 });
            const at = (x, y) => page.mouse.click(160 + x * 0.9375, (768 - y) * 0.9375);
            await until("the main menu's buttons are in place", (s) => s.time >= 3.2);
            await at(256, 165);  // play: the start popup opens 0.5 s later
            const clicked = await gameTime();
            await until("the start popup opens", (s) => s.time >= clicked + 0.8);
            await at(493, 168);  // to the house
            check(await until("the house is reached", (s) => s.screen === "LevelScene1"),
                "real time: mouse clicks through the letterboxed frame reach the house");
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
            await context.close();
        }

        // A play in real time, recorded by the page and replayed by the simulator. It ends with the
        // page hidden, where nothing moves, so the frame read back is the last one played.
        {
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
            let dump = null;
            try {
                const out = execFileSync(simulator, ["--replay", file, "--dump", "--screenshot", shot], { encoding: "utf8", stdio: ["ignore", "pipe", "pipe"] });
                dump = JSON.parse(out.trim().split("\n").pop());
            } catch (error) {
                check(false, "recording: the simulator replays it", String(error.stderr || error));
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
    } finally {
        await close();
    }
    console.log(failures === 0 ? "all browser checks passed" : `${failures} browser checks failed`);
    process.exit(failures === 0 ? 0 : 1);
})().catch((error) => {
    console.error("FAIL", error && error.stack ? error.stack : error);
    process.exit(1);
});
