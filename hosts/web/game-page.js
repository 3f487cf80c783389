// The page around the game, before and after the runtime exists:
//   - one tab plays: it holds a Web Lock (or, where there are none, answers the others on a
//     broadcast channel); another tab says the game is open elsewhere and offers to play there,
//     which makes the playing tab save, fall silent and say the same. The store is written only
//     over the text this tab last read or wrote, so no tab writes a table older than the stored one;
//   - loading: pack.json first, then the code and the first screen's part with a bar of their bytes,
//     then the other parts in the background, a part at once when the game waits for it (a level
//     chosen) or a sound asks for it (the music); a failed download says so with a button to try
//     again; no WebGL and storage that refuses writes each say so in the page;
//   - the drawing size: landscape, 768 high, the page's aspect between 4:3 and 16:9 (4:3 when the
//     page stands upright, with a hint to turn the phone); the canvas is that size and the browser
//     scales it to the page, letterboxed;
//   - input: the pointer is the finger, a second finger down cancels the first's touch (a pinch
//     finds nothing); Escape, Backspace and the browser's back are the back key; a hidden page is
//     the app in the background. Nothing reaches the game before it runs; sound unlocks on the
//     first pointerup, touchend, click or key, and again after the page comes back;
//   - the end: when the game ends every sound stops, the lock is let go and a closed screen offers
//     to play again (after the browser's back, the page goes back in the history);
//   - once every part is in, the service worker (service-worker.js) keeps the build for offline play.
// Tests open the page with window.hhTestMode set: no real-time frames run, every part is in before
// the game starts, and Module.hhScreenshot receives the test hook's frames.
"use strict";

(function () {
    const STORE_KEY = "hidden-home";
    const LOCK_NAME = "hidden-home-game";
    const CHANNEL_NAME = "hidden-home-tabs";
    const TAKE_FLAG = "hidden-home.take";  // sessionStorage: this tab reloads to play here
    const RELOADED_FOR = "hidden-home.reloaded-for";  // sessionStorage: the build this tab reloaded to meet
    const DESIGN_HEIGHT = 768;
    const NARROWEST = 4 / 3;
    const WIDEST = 16 / 9;
    const TOUCH_HOLD_MS = 60;  // how long a touch waits for a second finger before it reaches the game
    const SCREEN = { mainMenu: 0, house: 1, levelMap: 2, level: 3 };

    const testMode = window.hhTestMode === true;
    const byId = (id) => document.getElementById(id);
    const canvas = byId("canvas");

    // --- what the page shows ------------------------------------------------------------------

    const view = {
        /** Shows one of the full-page panels ("loader", "elsewhere", "closed", "failed") or none. */
        panel(name) {
            for (const panel of document.querySelectorAll(".panel")) {
                panel.hidden = panel.id !== name;
            }
            document.body.classList.toggle("covered", Boolean(name));
        },
        progress(done, total) {
            const share = total > 0 ? Math.min(1, done / total) : 0;
            byId("progress-fill").style.width = `${(share * 100).toFixed(1)}%`;
            byId("progress").setAttribute("aria-valuenow", String(Math.round(share * 100)));
        },
        /** A line over the game that stays until dismissed: the game goes on under it. */
        note(id, text) {
            let line = byId(id);
            if (!line) {
                line = document.createElement("div");
                line.id = id;
                line.className = "note";
                byId("notes").appendChild(line);
            }
            line.textContent = text;
        },
        clearNote(id) {
            const line = byId(id);
            if (line) {
                line.remove();
            }
        },
        failed(text, retry) {
            byId("failed-text").textContent = text;
            byId("retry").onclick = retry;
            this.panel("failed");
        },
    };

    // --- the drawing size ---------------------------------------------------------------------

    /** The size the game draws at for a page of `width` x `height` CSS pixels. */
    function drawingSize(width, height) {
        const aspect = width / Math.max(1, height);
        const wanted = aspect < 1 ? NARROWEST : Math.min(WIDEST, Math.max(NARROWEST, aspect));
        return { width: Math.round(DESIGN_HEIGHT * wanted), height: DESIGN_HEIGHT };
    }

    /** Sizes the canvas for the page as it is now and fits it in, letterboxed. True when the size changed. */
    function layOut() {
        const width = window.innerWidth;
        const height = window.innerHeight;
        const size = drawingSize(width, height);
        const changed = canvas.width !== size.width || canvas.height !== size.height;
        if (changed) {
            canvas.width = size.width;
            canvas.height = size.height;
        }
        const scale = Math.min(width / size.width, height / size.height);
        canvas.style.width = `${size.width * scale}px`;
        canvas.style.height = `${size.height * scale}px`;
        canvas.style.left = `${(width - size.width * scale) / 2}px`;
        canvas.style.top = `${(height - size.height * scale) / 2}px`;
        document.body.classList.toggle("upright", height > width);
        return changed;
    }

    // --- the game's state as the page sees it -------------------------------------------------

    const game = {
        running: false,  // main has run and no end or hand-over since
        started: false,  // main has run in this document
        ended: false,
        stopped: false,  // handed to another tab
        backFromHistory: false,
    };

    // --- the pack -----------------------------------------------------------------------------

    const pack = {
        manifest: null,
        parts: new Map(),     // name => { part, state: "waiting"|"fetching"|"in"|"failed", promise }
        byPath: new Map(),    // file path => part name
        written: new Set(),   // parts written into the file system
        fetched: new Map(),   // part name => bytes not yet written (the runtime not there yet)
        queue: [],            // names still to fetch in the background, in order
        background: false,
        waitingFor: new Set(),

        part(name) {
            return this.parts.get(name);
        },
        isIn(name) {
            const entry = this.parts.get(name);
            return !entry || entry.state === "in";
        },
        fetchPart(name) {
            const entry = this.parts.get(name);
            if (!entry) {
                return Promise.resolve();
            }
            if (entry.state === "fetching" || entry.state === "in") {
                return entry.promise;
            }
            entry.state = "fetching";
            entry.promise = download(entry.part.url, entry.part.bytes, name === "first" ? loading.bytes : null)
                .then((bytes) => {
                    this.fetched.set(name, bytes);
                    entry.state = "in";
                    writeParts();
                    this.partArrived(name);
                }, (error) => {
                    entry.state = "failed";
                    throw error;
                });
            return entry.promise;
        },
        partArrived(name) {
            if (this.waitingFor.has(name)) {
                this.waitingFor.delete(name);
                if (this.waitingFor.size === 0) {
                    view.clearNote("note-fetching");
                }
            }
        },
        /** Fetches the rest one part at a time, in the pack's order; done when every part is in. */
        async fetchRest() {
            for (const name of this.queue) {
                for (let tries = 0; ; ++tries) {
                    try {
                        await this.fetchPart(name);
                        break;
                    } catch (error) {
                        console.log(`the part ${name} did not download (${error.message})`);
                        if (tries >= 1) {
                            await offerRetry(`Part of the game did not download (${error.message}).`);
                        }
                    }
                }
            }
            return true;
        },
        /** The parts `screen` needs, for hhScreenFilesReady. */
        partsOf(screen, level) {
            if (screen === SCREEN.levelMap) {
                return ["map"];
            }
            if (screen === SCREEN.level) {
                return ["levels", `level-${level}`];
            }
            return ["first"];
        },
    };

    /** Fetches `url` (`size` bytes expected), counting the bytes into `counter` as they come. */
    async function download(url, size, counter) {
        const response = await fetch(url);
        if (!response.ok) {
            throw new Error(`${url}: HTTP ${response.status}`);
        }
        if (!response.body || !counter) {
            return new Uint8Array(await response.arrayBuffer());
        }
        const reader = response.body.getReader();
        const chunks = [];
        let length = 0;
        for (;;) {
            const { done, value } = await reader.read();
            if (done) {
                break;
            }
            chunks.push(value);
            length += value.length;
            counter(value.length);
        }
        const bytes = new Uint8Array(length);
        let at = 0;
        for (const chunk of chunks) {
            bytes.set(chunk, at);
            at += chunk.length;
        }
        return bytes;
    }

    /** Writes every fetched part into the file system, once the runtime's is there. */
    function writeParts() {
        if (!Module.FS || !loading.fsReady) {
            return;
        }
        for (const [name, bytes] of pack.fetched) {
            for (const [file, offset, size] of pack.part(name).part.files) {
                Module.FS.mkdirTree(file.slice(0, file.lastIndexOf("/")));
                Module.FS.writeFile(file, bytes.subarray(offset, offset + size));
            }
            pack.written.add(name);
        }
        pack.fetched.clear();
        loading.maybeStart();
    }

    // --- loading ------------------------------------------------------------------------------

    const loading = {
        total: 0,
        done: 0,
        fsReady: false,     // preRun has run: the file system is there and main waits on us
        lockHeld: false,
        scriptLoaded: false,
        bytes(count) {
            loading.done += count;
            view.progress(loading.done, loading.total);
        },
        firstFilesIn() {
            return testMode ? [...pack.parts.keys()].every((n) => pack.written.has(n)) : pack.written.has("first");
        },
        maybeStart() {
            if (this.fsReady && this.lockHeld && this.firstFilesIn() && !this.released) {
                this.released = true;
                Module.removeRunDependency("hidden-home-start");
            }
        },
    };

    let retrying = null;  // the offer shown now: every part that failed tries again on its button
    /** Says that `text` went wrong, with a button; resolves when it is pressed. Before the game runs, the button reloads. */
    function offerRetry(text) {
        if (!game.started) {
            view.failed(text, () => location.reload());
            return new Promise(() => {});
        }
        if (!retrying) {
            retrying = new Promise((resolve) => {
                view.note("note-failed", text + " ");
                const button = document.createElement("button");
                button.textContent = "Try again";
                button.onclick = () => {
                    view.clearNote("note-failed");
                    retrying = null;
                    resolve();
                };
                byId("note-failed").appendChild(button);
            });
        }
        return retrying;
    }

    /** Fetches the part `name` now, ahead of the background's order, offering to try again until it is in. */
    function fetchNow(name) {
        pack.fetchPart(name).catch(async (error) => {
            console.log(`the part ${name} did not download (${error.message})`);
            await offerRetry(`Part of the game did not download (${error.message}).`);
            fetchNow(name);
        });
    }

    function loadFailed(error) {
        console.log(`the game did not download: ${error.message}`);
        view.failed("The game did not download. Check the connection and try again.", () => location.reload());
    }

    async function load() {
        view.panel("loader");
        try {
            const response = await fetch("pack.json", { cache: "no-cache" });
            if (!response.ok) {
                throw new Error(`pack.json: HTTP ${response.status}`);
            }
            pack.manifest = await response.json();
        } catch (error) {
            loadFailed(error);
            return;
        }
        for (const part of pack.manifest.parts) {
            pack.parts.set(part.name, { part, state: "waiting", promise: null });
            for (const [file] of part.files) {
                pack.byPath.set(file, part.name);
            }
        }
        pack.queue = pack.manifest.parts.map((p) => p.name).filter((n) => n !== "first");
        const code = pack.manifest.code;
        loading.total = code["hidden-home.js"] + code["hidden-home.wasm"] + pack.part("first").part.bytes;
        view.progress(0, loading.total);

        const wasm = download("hidden-home.wasm", code["hidden-home.wasm"], loading.bytes);
        wasm.catch(loadFailed);
        Module.instantiateWasm = (imports, receive) => {
            wasm.then((bytes) => WebAssembly.instantiate(bytes, imports))
                .then((made) => receive(made.instance, made.module))
                .catch((error) => {
                    if (!(error instanceof TypeError)) {
                        console.log(`the game's code does not start: ${error.message}`);
                    }
                });
            return {};
        };
        const first = pack.fetchPart("first");
        first.catch(loadFailed);
        try {
            const script = await download("hidden-home.js", code["hidden-home.js"], loading.bytes);
            const element = document.createElement("script");
            element.src = URL.createObjectURL(new Blob([script], { type: "text/javascript" }));
            element.onerror = () => loadFailed(new Error("hidden-home.js does not run"));
            document.body.appendChild(element);
        } catch (error) {
            loadFailed(error);
            return;
        }
        if (testMode) {
            pack.queue.forEach((name) => pack.fetchPart(name).catch(loadFailed));
        }
    }

    // --- the store ----------------------------------------------------------------------------

    let storeText = null;  // what this tab last read from or wrote to the store's key
    let storeProblemShown = false;
    function storageProblem() {
        if (!storeProblemShown) {
            storeProblemShown = true;
            view.note("note-storage", "This browser does not let the game save: your progress will be lost when the page closes.");
        }
    }

    const store = {
        read(key) {
            let text;
            try {
                text = localStorage.getItem(key);
            } catch (error) {
                storageProblem();
                throw error;
            }
            if (key === STORE_KEY) {
                storeText = text;
            }
            return text;
        },
        write(key, text) {
            try {
                if (key === STORE_KEY) {
                    const stored = localStorage.getItem(key);
                    if (stored !== storeText) {
                        // Another tab saved since: this tab's table is older and must not win. The
                        // hand-over waits for the game's save to return.
                        console.log("the store was saved by another tab: this tab stops");
                        setTimeout(handOver, 0);
                        return false;
                    }
                }
                localStorage.setItem(key, text);
            } catch (error) {
                storageProblem();
                return false;
            }
            if (key === STORE_KEY) {
                storeText = text;
            }
            return true;
        },
    };

    // --- one tab plays ------------------------------------------------------------------------

    const tabs = {
        id: Math.random().toString(36).slice(2),
        release: null,      // lets go of the Web Lock
        holding: false,
        channel: null,
        answers: new Set(),

        post(message) {
            const sent = { ...message, from: this.id };
            if (this.channel) {
                this.channel.postMessage(sent);
            } else {
                try {
                    localStorage.setItem(CHANNEL_NAME, JSON.stringify({ ...sent, nonce: Math.random() }));
                } catch (error) {
                    // no storage either: every tab plays on its own
                }
            }
        },
        listen() {
            const heard = (message) => {
                if (!message || message.from === this.id) {
                    return;
                }
                if (message.type === "take" && this.holding) {
                    handOver();
                } else if (message.type === "ask" && this.holding) {
                    this.post({ type: "here" });
                } else {
                    this.answers.add(message.type);
                }
            };
            if (typeof BroadcastChannel === "function") {
                this.channel = new BroadcastChannel(CHANNEL_NAME);
                this.channel.onmessage = (event) => heard(event.data);
            } else {
                window.addEventListener("storage", (event) => {
                    if (event.key === CHANNEL_NAME && event.newValue) {
                        heard(JSON.parse(event.newValue));
                    }
                });
            }
        },
        /** Waits for `type` from another tab, at most `ms`; true when it came. */
        async answer(type, ms) {
            this.answers.delete(type);
            const until = Date.now() + ms;
            while (Date.now() < until) {
                if (this.answers.has(type)) {
                    return true;
                }
                await new Promise((resolve) => setTimeout(resolve, 25));
            }
            return false;
        },
        /** Takes the game: at once when no tab plays (`wait` false), else after the playing tab let go. */
        async hold(wait) {
            if (navigator.locks) {
                return new Promise((resolve) => {
                    navigator.locks.request(LOCK_NAME, wait ? {} : { ifAvailable: true }, (lock) => {
                        if (!lock) {
                            resolve(false);
                            return undefined;
                        }
                        this.holding = true;
                        resolve(true);
                        return new Promise((release) => {
                            this.release = release;
                        });
                    });
                });
            }
            // No Web Locks: ask who plays; a tab that plays answers, and lets go when told.
            if (wait) {
                this.post({ type: "take" });
                await this.answer("released", 1500);
            } else {
                this.post({ type: "ask" });
                if (await this.answer("here", 400)) {
                    return false;
                }
            }
            this.holding = true;
            return true;
        },
        letGo() {
            this.holding = false;
            if (this.release) {
                this.release();
                this.release = null;
            } else if (!navigator.locks) {
                this.post({ type: "released" });
            }
        },
    };

    /** Another tab plays from now on: save, fall silent, say so. */
    function handOver() {
        if (game.stopped || game.ended) {
            return;
        }
        game.stopped = true;
        loading.lockHeld = false;  // a game still loading never starts here
        if (game.running) {
            Module._hh_stop();
        }
        game.running = false;
        GameAudio.close();
        tabs.letGo();
        view.panel("elsewhere");
    }

    /**
     * Whether the service worker that controls the page is of another build than this document (its
     * data-build): once for each build that serves it, so that a worker that never answers, or a
     * document that comes back the same, cannot keep the page reloading.
     */
    async function servedByAnotherBuild() {
        const mine = document.documentElement.dataset.build;
        const controller = navigator.serviceWorker.controller;
        if (!mine || !controller) {
            return false;
        }
        const theirs = await new Promise((resolve) => {
            const channel = new MessageChannel();
            channel.port1.onmessage = (event) => resolve(event.data);
            controller.postMessage("build", [channel.port2]);
            setTimeout(() => resolve(null), 2000);  // a worker of a build from before this question
        });
        if (typeof theirs !== "string" || theirs === mine || sessionStorage.getItem(RELOADED_FOR) === theirs) {
            return false;
        }
        sessionStorage.setItem(RELOADED_FOR, theirs);
        return true;
    }

    /**
     * Before this tab's game starts: when the service worker of a newer build waits, it takes over
     * and the page starts again on that build (true). A page whose game runs keeps its build.
     */
    async function takeNewBuild() {
        if (!("serviceWorker" in navigator) || !navigator.serviceWorker.controller) {
            return false;
        }
        if (await servedByAnotherBuild()) {
            // A worker that was taking over while the old one answered this document: the page
            // starts again on the files of the build that serves it now.
            location.reload();
            return true;
        }
        const registration = await navigator.serviceWorker.getRegistration().catch(() => null);
        if (!registration || !registration.waiting) {
            return false;
        }
        navigator.serviceWorker.addEventListener("controllerchange", () => location.reload());
        registration.waiting.postMessage("take-over");
        return true;
    }

    async function playHere() {
        if (game.started || loading.released) {
            // This document's game has run: a fresh one reads the store as the other tab left it.
            sessionStorage.setItem(TAKE_FLAG, "1");
            location.reload();
            return;
        }
        byId("play-here").disabled = true;
        view.panel("loader");
        tabs.post({ type: "take" });
        if (await tabs.hold(true) && !(await takeNewBuild())) {
            loading.lockHeld = true;
            loading.maybeStart();
        }
    }

    // --- the end ------------------------------------------------------------------------------

    function gameEnded() {
        game.ended = true;
        game.running = false;
        GameAudio.close();
        tabs.letGo();
        document.title = "Hidden Home (closed)";
        view.panel("closed");
        // The entry kept in front for the back key is not needed any more: after the browser's back
        // the page goes back past it (out of the page, where there is a page to go back to); after
        // Escape it steps back to the page's own entry, so the next back leaves.
        history.go(game.backFromHistory ? -2 : -1);
    }

    // --- the runtime --------------------------------------------------------------------------

    var Module = {
        canvas,
        hhTestMode: testMode,
        hhScreenshots: {},
        hhScreenshot(name, rgba, width, height) {
            Module.hhScreenshots[name] = { width, height, rgba };
        },
        print(text) {
            console.log(text);
        },
        printErr(text) {
            console.log(text);
        },
        locateFile(file) {
            return file;
        },
        hhStore: store,
        hhScreenFilesReady(screen, level) {
            const wanted = pack.partsOf(screen, level).filter((name) => !pack.written.has(name) && pack.part(name));
            if (wanted.length === 0) {
                return true;
            }
            for (const name of wanted) {
                if (!pack.waitingFor.has(name)) {
                    pack.waitingFor.add(name);
                    fetchNow(name);
                }
            }
            view.note("note-fetching", "Loading...");
            return false;
        },
        preRun: [() => {
            Module.addRunDependency("hidden-home-start");
            loading.fsReady = true;
            writeParts();
        }],
        onRuntimeInitialized() {
            GameAudio.setReader(readSound);
            if (window.hhBeforeStart) {
                window.hhBeforeStart(Module);
            }
        },
        postRun: [() => {
            game.started = true;
            if (game.stopped) {
                Module._hh_stop();  // handed over between the start and now
                return;
            }
            if (window.hhNoWebGL) {
                return;
            }
            game.running = true;
            requestAnimationFrame(() => {
                // The game's main loop drew its first frame in this animation frame, just before.
                window.hhFirstFrame = performance.now();
            });
            view.panel(null);
            layOut();
            Module._hh_resize(canvas.width, canvas.height);
            if (document.hidden) {
                Module._hh_hidden(1);
            }
            if (!pack.background) {
                pack.background = true;
                pack.fetchRest().then(keepOffline);
            }
        }],
        onGameEnded: gameEnded,
        onNoWebGL: noWebGL,
    };
    window.Module = Module;
    if (window.hhModuleExtra) {
        window.hhModuleExtra(Module);
    }

    /** The sound files' bytes for GameAudio: at once when their part is in, else once it is. */
    function readSound(name) {
        const file = "/assets/" + name;
        const part = pack.byPath.get(file);
        const read = () => (Module.FS.analyzePath(file).exists ? Module.FS.readFile(file) : null);
        if (!part || pack.written.has(part)) {
            return read();
        }
        return pack.fetchPart(part).then(read, () => null);  // the background offers to try again
    }

    function noWebGL() {
        window.hhNoWebGL = true;
        view.panel(null);
        view.note("note-webgl", "This browser cannot draw the game: WebGL is switched off or missing.");
    }

    function webGLThere() {
        try {
            const probe = document.createElement("canvas");
            return Boolean(probe.getContext("webgl") || probe.getContext("experimental-webgl"));
        } catch (error) {
            return false;
        }
    }

    function keepOffline() {
        if ("serviceWorker" in navigator && window.isSecureContext) {
            navigator.serviceWorker.register("service-worker.js").catch((error) => {
                console.log(`the page cannot be kept for offline play: ${error.message}`);
            });
        }
    }

    // --- input --------------------------------------------------------------------------------

    const touch = {
        finger: null,       // the pointer that is the finger
        held: null,         // its press, not yet handed to the game: { x, y, timer }
        given: false,       // its press reached the game
        others: new Set(),  // every other pointer down: while any is, nothing reaches the game
    };

    function point(event) {
        const box = canvas.getBoundingClientRect();
        return [(event.clientX - box.left) * canvas.width / Math.max(1, box.width),
            (event.clientY - box.top) * canvas.height / Math.max(1, box.height)];
    }

    function toGame(phase, x, y) {
        if (game.running) {
            Module._hh_pointer(phase, x, y);
        }
    }

    function giveHeldPress() {
        if (touch.held) {
            clearTimeout(touch.held.timer);
            toGame(0, touch.held.x, touch.held.y);
            touch.held = null;
            touch.given = true;
        }
    }

    function unlockSound() {
        GameAudio.gesture();
    }

    function pointerDown(event) {
        canvas.focus();
        if (event.button > 0) {
            return;
        }
        event.preventDefault();
        if (touch.finger !== null || touch.others.size > 0) {
            // A second finger: the first's touch is no tap.
            if (touch.finger !== null) {
                if (touch.held) {
                    clearTimeout(touch.held.timer);
                    touch.held = null;
                } else if (touch.given) {
                    toGame(3, ...point(event));
                }
                touch.others.add(touch.finger);
                touch.finger = null;
                touch.given = false;
            }
            touch.others.add(event.pointerId);
            return;
        }
        touch.finger = event.pointerId;
        try {
            canvas.setPointerCapture(event.pointerId);
        } catch (error) {
            // a pointer the browser no longer knows
        }
        const [x, y] = point(event);
        if (event.pointerType === "touch") {
            touch.held = { x, y, timer: setTimeout(giveHeldPress, TOUCH_HOLD_MS) };
            touch.given = false;
        } else {
            touch.given = true;
            toGame(0, x, y);
        }
    }

    function pointerFollow(event) {
        if (touch.others.has(event.pointerId)) {
            if (event.type !== "pointermove") {
                touch.others.delete(event.pointerId);
            }
            return;
        }
        if (event.pointerId !== touch.finger) {
            return;
        }
        event.preventDefault();
        if (touch.held && event.type === "pointermove") {
            const [x, y] = point(event);
            if (Math.hypot(x - touch.held.x, y - touch.held.y) < canvas.width / 80) {
                return;  // a finger's tremor: the press waits on for a second finger
            }
        }
        giveHeldPress();
        const phase = { pointermove: 1, pointerup: 2, pointercancel: 3 }[event.type];
        if (phase !== 1) {
            touch.finger = null;
            touch.given = false;
        }
        toGame(phase, ...point(event));
    }

    canvas.addEventListener("pointerdown", pointerDown);
    for (const type of ["pointermove", "pointerup", "pointercancel"]) {
        canvas.addEventListener(type, pointerFollow);
    }
    for (const type of ["pointerup", "touchend", "click", "keydown"]) {
        window.addEventListener(type, unlockSound, { capture: true });
    }
    window.addEventListener("keydown", (event) => {
        if ((event.key === "Escape" || event.key === "Backspace") && !event.repeat && game.running) {
            event.preventDefault();
            game.backFromHistory = false;
            Module._hh_back();
        }
    });
    // The browser's back gesture: one entry of history is kept in front, so back stays on the page
    // and reaches the game; once the game has ended, back leaves.
    history.pushState({ hiddenHome: true }, "");
    window.addEventListener("popstate", () => {
        if (game.ended || game.stopped) {
            return;
        }
        history.pushState({ hiddenHome: true }, "");
        if (game.running) {
            game.backFromHistory = true;
            Module._hh_back();
        }
    });
    document.addEventListener("visibilitychange", () => {
        GameAudio.pageHidden(document.hidden);
        if (game.running) {
            Module._hh_hidden(document.hidden ? 1 : 0);
        }
    });
    window.addEventListener("resize", () => {
        if (layOut() && game.running) {
            Module._hh_resize(canvas.width, canvas.height);
        }
    });

    if ("serviceWorker" in navigator) {
        // Another tab took a new build before this one's game started: start on it too. (The first
        // worker's taking over a page that had none is no new build.)
        const hadWorker = Boolean(navigator.serviceWorker.controller);
        navigator.serviceWorker.addEventListener("controllerchange", () => {
            if (hadWorker && !game.started && !loading.released) {
                location.reload();
            }
        });
    }
    byId("play-here").addEventListener("click", playHere);
    byId("play-again").addEventListener("click", () => location.reload());

    // --- start --------------------------------------------------------------------------------

    layOut();
    if (!webGLThere()) {
        noWebGL();
        return;
    }
    tabs.listen();
    load();
    const taking = sessionStorage.getItem(TAKE_FLAG) === "1";
    sessionStorage.removeItem(TAKE_FLAG);
    if (taking) {
        tabs.post({ type: "take" });
    }
    tabs.hold(taking).then(async (held) => {
        if (!held) {
            if (!game.stopped) {
                view.panel("elsewhere");
            }
        } else if (!(await takeNewBuild())) {
            loading.lockHeld = true;
            loading.maybeStart();
        }
    });
})();
