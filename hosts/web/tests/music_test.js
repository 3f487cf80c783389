// The page's music as the browser plays it, heard through the audio graph GameAudio builds. Where
// the loop lies in the decoded buffer, for each way a browser may decode the file; then the
// page's GameAudio plays "sound 50.mp3" into an OfflineAudioContext at 48 kHz (no sound card here,
// and no real time to wait), and the rendered output is measured:
//   - across two loop points, no 5 ms window below -50 dB where the music around it is above -30 dB,
//     no change of level there larger than the music has elsewhere, and the second turn is the first
//     again, sample for sample;
//   - paused for a second and resumed, it goes on where it was: without the pause's silence the
//     output is the straight one (to a fraction of a sample).
//
//   node music_test.js WEB_DIR
"use strict";
const { startBrowser, openGame, checks } = require("./page.js");

const [webDir] = process.argv.slice(2);
if (!webDir) {
    console.error("usage: node music_test.js WEB_DIR");
    process.exit(2);
}

const { check, finish } = checks();

/**
 * Runs in the page: where GameAudio loops "sound 50.mp3" in a decoded buffer of each length a
 * browser may give (Chromium's cuts the delay and padding; others may keep one or both), and a
 * file with no tag ("sound 53.mp3", constant rate) as a whole.
 */
function regions() {
    const music = FS.readFile("/assets/sound 50.mp3");
    const samples = 64 * 22050;  // lame's tag in the file: delay 576, padding 576; decoders add 529
    const cases = [
        { how: "delay and padding cut", length: samples, start: 0 },
        { how: "only the delay cut", length: samples + 576 - 529, start: 0 },
        { how: "only the padding cut", length: samples + 576 + 529, start: 576 + 529 },
        { how: "delay and padding kept", length: samples + 2 * 576, start: 576 + 529 },
    ];
    const out = cases.map((c) => {
        const region = GameAudio.loopRegion(music, c.length / 22050);
        const start = Math.round(region.start * 22050);
        const length = Math.round((region.end - region.start) * 22050);
        return { how: c.how, ok: start === c.start && length === samples, got: `${start} + ${length} samples` };
    });
    const click = GameAudio.loopRegion(FS.readFile("/assets/sound 53.mp3"), 0.2);
    out.push({ how: "no tag: the whole buffer", ok: click.start === 0 && click.end === 0.2, got: JSON.stringify(click) });
    return out;
}

/** Runs in the page: renders the music into an offline context and measures it. */
async function listen(loopSeconds) {
    const rate = 48000;
    const file = "sound 50.mp3";
    const settle = async () => {
        for (let i = 0; i < 2000 && !GameAudio.musicState().sounding; ++i) {
            await new Promise((resolve) => setTimeout(resolve, 5));
        }
        return GameAudio.musicState().sounding;
    };
    GameAudio.stopMusic();  // the main menu's, in the page's own context

    // Straight through two loop points.
    const straight = new OfflineAudioContext(1, Math.round((2 * loopSeconds + 2) * rate), rate);
    GameAudio.useContext(straight);
    GameAudio.playMusic(file, true);
    if (!(await settle())) {
        return { error: "the music never sounded" };
    }
    const played = (await straight.startRendering()).getChannelData(0);

    // Paused at 1 s, resumed at 2 s (both on a render quantum's edge).
    const paused = new OfflineAudioContext(1, 4 * rate, rate);
    GameAudio.useContext(paused);
    GameAudio.playMusic(file, true);
    await settle();
    paused.suspend(1).then(() => {
        GameAudio.pauseMusic();
        paused.resume();
    });
    paused.suspend(2).then(async () => {
        GameAudio.resumeMusic();
        await settle();
        paused.resume();
    });
    const withPause = (await paused.startRendering()).getChannelData(0);
    GameAudio.stopMusic();

    // Levels in 5 ms windows on a 1 ms grid, as tests/support/LoopSeam.hpp measures them.
    const energy = new Float64Array(played.length + 1);
    for (let i = 0; i < played.length; ++i) {
        energy[i + 1] = energy[i] + played[i] * played[i];
    }
    const db = (from, to) => Math.max(20 * Math.log10(Math.max(Math.sqrt(Math.max(energy[to] - energy[from], 0) / (to - from)), 1e-9)), -120);
    const ms = rate / 1000;
    const w = 5 * ms;
    const step = (at) => Math.abs(db(at, at + w) - db(at - w, at));
    const loop = loopSeconds * rate;
    const seams = [loop, 2 * loop];
    let quietest = 0;
    let around = 0;
    let stepAtSeam = 0;
    let stepElsewhere = 0;
    for (const seam of seams) {
        for (let at = seam - 50 * ms; at <= seam + 50 * ms; at += ms) {
            quietest = Math.min(quietest, db(at, at + w));
        }
        around = Math.min(around, db(seam - 250 * ms, seam + 250 * ms));
        for (let at = seam - 25 * ms; at <= seam + 25 * ms; at += ms) {
            stepAtSeam = Math.max(stepAtSeam, step(at));
        }
    }
    for (let at = w; at + w <= played.length; at += ms) {
        if (seams.every((seam) => Math.abs(at - seam) >= 100 * ms)) {
            stepElsewhere = Math.max(stepElsewhere, step(at));
        }
    }
    let turnsDiffer = 0;
    for (let i = loop - rate / 2; i < loop + rate / 2; ++i) {
        turnsDiffer = Math.max(turnsDiffer, Math.abs(played[i + loop] - played[i]));
    }

    // The paused output without its silence (the second from 1 s) against the straight one.
    let resumedDiffer = 0;
    for (let i = 0; i < withPause.length; ++i) {
        if (i >= rate && i < 2 * rate) {
            resumedDiffer = Math.max(resumedDiffer, Math.abs(withPause[i]));
            continue;
        }
        resumedDiffer = Math.max(resumedDiffer, Math.abs(withPause[i] - played[i < rate ? i : i - rate]));
    }
    let silentFrom = 0;
    while (silentFrom < withPause.length && withPause[silentFrom] !== 0) {
        ++silentFrom;
    }
    let silentTo = silentFrom;
    while (silentTo < withPause.length && withPause[silentTo] === 0) {
        ++silentTo;
    }
    const silence = `silent from frame ${silentFrom} to ${silentTo}`;
    return { quietest, around, stepAtSeam, stepElsewhere, turnsDiffer, resumedDiffer, silence };
}

(async () => {
    const browser = await startBrowser(webDir);
    try {
        const context = await browser.browser.createBrowserContext();
        const game = await openGame(context, browser.url);
        for (const r of await game.page.evaluate(regions)) {
            check(r.ok, `the music's loop lies past the delay and before the padding: ${r.how}`, r.got);
        }
        const heard = await game.page.evaluate(listen, 64);
        if (heard.error) {
            check(false, "the music plays into the offline context", heard.error);
        } else {
            const f = (v) => v.toFixed(1);
            console.log(`around ${f(heard.around)} dB, quietest ${f(heard.quietest)} dB, step ${f(heard.stepAtSeam)} dB ` +
                        `at a loop point, ${f(heard.stepElsewhere)} dB elsewhere`);
            check(heard.around > -30, "the music is loud where it comes round", `${f(heard.around)} dB`);
            check(heard.quietest > -50, "no gap at a loop point", `quietest 5 ms: ${f(heard.quietest)} dB`);
            check(heard.stepAtSeam <= heard.stepElsewhere, "no jump in level at a loop point",
                  `${f(heard.stepAtSeam)} dB, elsewhere up to ${f(heard.stepElsewhere)} dB`);
            check(heard.turnsDiffer < 1e-3, "the second turn is the first again", `differs by ${heard.turnsDiffer}`);
            // Chromium's player may resume a fraction of a sample off; one whole sample off differs by
            // some 0.05 here.
            check(heard.resumedDiffer < 5e-3, "paused and resumed, the music goes on where it was",
                  `differs by ${heard.resumedDiffer}, ${heard.silence}`);
        }
        for (const line of game.console.filter((l) => l.startsWith("page error"))) {
            check(false, "no page errors", line);
        }
    } finally {
        await browser.close();
    }
    finish("all music checks passed", (failures) => `${failures} music check(s) failed`);
})().catch((error) => {
    console.error(error);
    process.exit(1);
});
