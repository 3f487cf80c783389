// The game's sound in the browser, with the calls of the phone's GameAudio: the library keeps the
// audio rules and calls these only for what should be heard. Effects play once each; one music
// track plays (looping) from the start, pauses where it is and resumes there. Sounds are decoded by
// the browser (MP3 and WAV) from the packed files, once each; a file whose part of the pack is still
// on its way is decoded once it is in. The AudioContext starts on the first gesture (browsers allow
// sound only then: a pointerup, touchend, click or key, never a pointerdown): effects asked for before
// are dropped, those asked for by the gesture itself play once the context runs, the music starts.
// Some phone browsers suspend the context while the page is hidden: the next gesture starts it again.
// Once the game has ended or another tab plays, close() silences everything for good.
"use strict";

window.GameAudio = (function () {
    let context = null;
    let closed = false;
    let unlocking = null;          // the gesture's resume(), until the context runs
    let effectsStarted = 0;
    let readFile = null;           // name => Uint8Array or a Promise of one, set by the page
    const buffers = new Map();     // file => Promise<AudioBuffer|null>
    const effects = new Set();     // effect sources still playing
    const music = { file: "", loop: true, source: null, startedAt: 0, offset: 0, state: "stopped" };
    let listener = null;

    function ensureContext() {
        if (!context && !closed && window.AudioContext) {
            context = new AudioContext();
        }
        return closed ? null : context;
    }

    function buffer(file) {
        if (!buffers.has(file)) {
            let read = null;
            try {
                read = readFile ? readFile(file) : null;
            } catch (e) {
                read = null;
            }
            const decoded = Promise.resolve(read).catch(() => null).then((bytes) => {
                if (!bytes) {
                    console.log("missing sound: " + file + " (not in the pack): it stays silent");
                    return null;
                }
                if (!ensureContext()) {
                    return null;
                }
                return context.decodeAudioData(bytes.slice().buffer).catch(() => {
                    console.log("sound " + file + " does not decode: it stays silent");
                    return null;
                });
            });
            buffers.set(file, decoded);
        }
        return buffers.get(file);
    }

    function startMusicSource() {
        const wanted = { file: music.file, offset: music.offset };
        buffer(music.file).then((decoded) => {
            if (!decoded || closed || music.state !== "playing" || music.file !== wanted.file || music.source) {
                return;
            }
            const source = context.createBufferSource();
            source.buffer = decoded;
            source.loop = music.loop;
            source.connect(context.destination);
            const offset = music.loop ? music.offset % decoded.duration : Math.min(music.offset, decoded.duration);
            source.start(0, offset);
            music.source = source;
            music.startedAt = context.currentTime - offset;
        });
    }

    function stopMusicSource() {
        if (music.source) {
            music.offset = context.currentTime - music.startedAt;
            try {
                music.source.stop();
            } catch (e) {
                // already stopped
            }
            music.source = null;
        }
    }

    function tell(call, file, loop) {
        if (listener) {
            listener(call, file, loop);
        }
    }

    const api = {
        /** Plays the effect `file` once. */
        playEffect(file) {
            tell("playEffect", file);
            if (!ensureContext()) {
                return;
            }
            if (context.state !== "running" && !unlocking) {
                return;  // no sound before the first gesture: a click then must not bring old ones
            }
            Promise.all([buffer(file), unlocking]).then(([decoded]) => {
                if (!decoded || closed || context.state !== "running") {
                    return;
                }
                ++effectsStarted;
                const source = context.createBufferSource();
                source.buffer = decoded;
                source.connect(context.destination);
                source.onended = () => effects.delete(source);
                effects.add(source);
                source.start();
            });
        },
        /** Stops every effect that is playing. */
        stopAllEffects() {
            tell("stopAllEffects");
            for (const source of effects) {
                try {
                    source.stop();
                } catch (e) {
                    // already stopped
                }
            }
            effects.clear();
        },
        /** Resumes the effects that were paused: effects are never paused here, so none. */
        resumeAllEffects() {
            tell("resumeAllEffects");
        },
        /** Starts `file` as the music track from its beginning. */
        playMusic(file, loop) {
            tell("playMusic", file, loop);
            if (ensureContext()) {
                stopMusicSource();
            }
            Object.assign(music, { file, loop: loop !== false, offset: 0, state: "playing" });
            if (context) {
                startMusicSource();
            }
        },
        /** Stops the music; only playMusic starts it again. */
        stopMusic() {
            tell("stopMusic");
            if (context) {
                stopMusicSource();
            }
            Object.assign(music, { offset: 0, state: "stopped" });
        },
        /** Pauses the music where it is. */
        pauseMusic() {
            tell("pauseMusic");
            if (music.state === "playing") {
                if (context) {
                    stopMusicSource();
                }
                music.state = "paused";
            }
        },
        /** Continues the paused music. */
        resumeMusic() {
            tell("resumeMusic");
            if (music.state === "paused") {
                music.state = "playing";
                if (context) {
                    startMusicSource();
                }
            }
        },

        // --- for the page and its tests ---
        /** Where the sound files come from: name => bytes (Uint8Array), or null for a missing one. */
        setReader(reader) {
            readFile = reader;
        },
        /** A gesture: sound may start now (again, if the browser suspended it while hidden). */
        gesture() {
            if (ensureContext() && context.state !== "running" && !unlocking) {
                unlocking = context.resume().catch(() => {}).then(() => {
                    unlocking = null;
                });
            }
        },
        /** The page was hidden or shown: shown again, the sound starts again if the browser lets it. */
        pageHidden(hidden) {
            if (!hidden && context && !closed && context.state !== "running") {
                context.resume().catch(() => {});
            }
        },
        /** The game has ended, or another tab plays: every sound stops and none starts again. */
        close() {
            if (closed) {
                return;
            }
            if (context) {
                api.stopAllEffects();
                stopMusicSource();
                context.close().catch(() => {});
            }
            music.state = "stopped";
            closed = true;
        },
        /** For tests: the context's state ("none" before it exists), and how many effects have sounded. */
        soundState() {
            return { context: context ? context.state : "none", closed, effectsStarted, music: music.source !== null };
        },
        /** Hears every call as (call, file, loop), or nothing with null. */
        setListener(newListener) {
            listener = newListener;
        },
        /** What the music is doing: "playing", "paused" or "stopped", and its file. */
        musicState() {
            return { state: music.state, file: music.file, sounding: music.source !== null };
        },
    };
    return api;
})();
