// The game's sound in the browser, with the calls of the phone's GameAudio: the library keeps the
// audio rules and calls these only for what should be heard. Effects play once each; one music
// track plays (looping) from the start, pauses where it is and resumes there. Sounds are decoded by
// the browser (MP3 and WAV) from the packed files, once each; a file whose part of the pack is still
// on its way is decoded once it is in. The AudioContext starts on the first gesture (browsers allow
// sound only then: a pointerup, touchend, click or key, never a pointerdown): effects asked for before
// are dropped, those asked for by the gesture itself play once the context runs, the music starts.
// Some phone browsers suspend the context while the page is hidden: the next gesture starts it again.
// Once the game has ended or another tab plays, close() silences everything for good.
//
// The music loops without a seam: an MP3 holds the encoder's delay before the music and its padding
// after, and its LAME/Info tag says how long they are. A browser that cuts them in decodeAudioData
// gives just the music; one that does not gives them too. Either way the source loops between
// loopStart and loopEnd, set past the delay and before the padding, so the end runs into the start.
"use strict";

window.GameAudio = (function () {
    let context = null;
    let closed = false;
    let unlocking = null;          // the gesture's resume(), until the context runs
    let effectsStarted = 0;
    let readFile = null;           // name => Uint8Array or a Promise of one, set by the page
    const buffers = new Map();     // file => Promise<AudioBuffer|null>
    const tags = new Map();        // file => the MP3's delay and padding (gaplessTag), or null
    const effects = new Set();     // effect sources still playing
    const music = { file: "", loop: true, source: null, startedAt: 0, offset: 0, state: "stopped" };
    let listener = null;

    function ensureContext() {
        if (!context && !closed && window.AudioContext) {
            context = new AudioContext();
        }
        return closed ? null : context;
    }

    /**
     * The encoder delay and padding that an MP3's first frame names in its Xing/Info tag with
     * LAME's extension, as { rate, samples, delay, padding }: `samples` is the music's own length,
     * in samples at `rate`. Null when the bytes hold no such tag.
     */
    function gaplessTag(bytes) {
        let at = 0;
        if (bytes.length >= 10 && bytes[0] === 0x49 && bytes[1] === 0x44 && bytes[2] === 0x33) {  // "ID3"
            at = 10 + (((bytes[6] & 0x7f) << 21) | ((bytes[7] & 0x7f) << 14) | ((bytes[8] & 0x7f) << 7) | (bytes[9] & 0x7f));
        }
        if (at + 4 > bytes.length || bytes[at] !== 0xff || (bytes[at + 1] & 0xe6) !== 0xe2) {
            return null;  // not an MPEG audio layer III frame
        }
        const version = (bytes[at + 1] >> 3) & 3;  // 3: MPEG-1, 2: MPEG-2, 0: MPEG-2.5
        const rateIndex = (bytes[at + 2] >> 2) & 3;
        if (version === 1 || rateIndex === 3) {
            return null;
        }
        const rate = [44100, 48000, 32000][rateIndex] / (version === 3 ? 1 : version === 2 ? 2 : 4);
        const mono = (bytes[at + 3] >> 6) === 3;
        const perFrame = version === 3 ? 1152 : 576;
        const crc = (bytes[at + 1] & 1) === 0 ? 2 : 0;
        let tag = at + 4 + crc + (version === 3 ? (mono ? 17 : 32) : (mono ? 9 : 17));
        const id = String.fromCharCode(...bytes.subarray(tag, tag + 4));
        if (id !== "Xing" && id !== "Info") {
            return null;
        }
        const word = (i) => ((bytes[i] << 24) | (bytes[i + 1] << 16) | (bytes[i + 2] << 8) | bytes[i + 3]) >>> 0;
        const flags = word(tag + 4);
        if (!(flags & 1)) {
            return null;  // no frame count: the length is unknown
        }
        const frames = word(tag + 8);
        tag += 12 + (flags & 2 ? 4 : 0) + (flags & 4 ? 100 : 0) + (flags & 8 ? 4 : 0);
        if (tag + 24 > bytes.length) {
            return null;
        }
        const delay = (bytes[tag + 21] << 4) | (bytes[tag + 22] >> 4);
        const padding = ((bytes[tag + 22] & 0x0f) << 8) | bytes[tag + 23];
        const samples = frames * perFrame - delay - padding;
        return samples > 0 ? { rate, samples, delay, padding } : null;
    }

    /**
     * Where the music lies in a decoded buffer of `duration` seconds, in seconds: { start, end }.
     * `tag` is the file's gaplessTag, or null. A buffer little longer than the music alone had the
     * delay cut by the browser, so the music starts it; in a longer one the music starts after the
     * delay and the layer III decoder's own 529 samples, which the tag's figures leave out.
     */
    function loopRegion(tag, duration) {
        if (!tag) {
            return { start: 0, end: duration };
        }
        const seconds = tag.samples / tag.rate;
        const extra = duration * tag.rate - tag.samples;  // samples beyond the music's own
        const kept = tag.delay + 529;                      // where the music starts if the delay is kept
        const start = extra < (kept + Math.max(0, tag.padding - 529)) / 2 ? 0 : kept / tag.rate;
        return { start, end: Math.min(start + seconds, duration) };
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
                }
                tags.set(file, bytes ? gaplessTag(bytes) : null);
                if (!bytes || !ensureContext()) {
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
            const region = loopRegion(tags.get(music.file), decoded.duration);
            const length = region.end - region.start;
            const source = context.createBufferSource();
            source.buffer = decoded;
            source.loop = music.loop;
            source.loopStart = region.start;
            source.loopEnd = region.end;
            source.connect(context.destination);
            const offset = music.loop ? music.offset % length : Math.min(music.offset, length);
            if (music.loop) {
                source.start(0, region.start + offset);
            } else {
                source.start(0, region.start + offset, length - offset);
            }
            music.source = source;
            music.startedAt = context.currentTime - offset;
        });
    }

    function stopMusicSource() {
        if (music.source) {
            music.offset = context.currentTime - music.startedAt;  // into the music; the loop wraps it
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
        /** Where the music of an MP3's `bytes` lies in a decoded buffer of `duration` seconds. */
        loopRegion(bytes, duration) {
            return loopRegion(gaplessTag(bytes), duration);
        },
        /** Plays into `audioContext` from now on (a test's OfflineAudioContext, to listen to it). */
        useContext(audioContext) {
            context = audioContext;
            buffers.clear();
            tags.clear();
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
