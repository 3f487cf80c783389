// The play's recording, for a bug report: the game hands every line to PlayRecording.add as it
// plays; the page keeps them, saves them in localStorage every few seconds and when it is hidden,
// and offers them as a file from a small link in its corner ("Save this play"), or the F9 key.
// A player who reloads the page after something went wrong still has that play: at load the
// recording saved last moves to a key of its own, and a second link offers it.
"use strict";
(function () {
    const KEY = "hidden-home-recording";
    // Kept small beside the store, which shares the origin's storage: a longer play is kept whole
    // in memory (up to MEMORY) and its first STORED bytes in localStorage.
    const STORED = 1 << 20;
    const MEMORY = 8 << 20;
    const lines = [];
    let bytes = 0;
    let full = false;
    let saved = 0;
    let before = null;
    try {
        const storage = window.localStorage;
        before = storage.getItem(KEY);
        if (before !== null) {
            storage.setItem(KEY + ".before", before);
            storage.removeItem(KEY);
        } else {
            before = storage.getItem(KEY + ".before");
        }
    } catch (e) {
        // No storage: this play is kept in memory only.
    }

    function text() {
        return lines.length ? lines.join("\n") + "\n" : "";
    }
    function save() {
        if (lines.length === saved || bytes > STORED) {
            return;
        }
        try {
            window.localStorage.setItem(KEY, text());
            saved = lines.length;
        } catch (e) {
            // Storage full or off: the recording stays in memory, and the store's own line says so.
        }
    }
    function download(which = "this") {
        save();
        const link = document.createElement("a");
        const content = which === "before" ? before || "" : text();
        link.href = URL.createObjectURL(new Blob([content], { type: "text/plain" }));
        link.download = which === "before" ? "hidden-home-play-before.txt" : "hidden-home-play.txt";
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    }

    window.PlayRecording = {
        add(line) {
            if (full) {
                return;
            }
            if (bytes + line.length + 1 > MEMORY) {
                full = true;
                line = "# the recording stops here: it reached its size limit";
            }
            lines.push(line);
            bytes += line.length + 1;
        },
        /** This play's recording so far. */
        text,
        /** The recording of the play before this page was loaded, or null. */
        before: () => before,
        save,
        download,
    };

    setInterval(save, 3000);
    window.addEventListener("pagehide", save);
    document.addEventListener("visibilitychange", save);
    window.addEventListener("keydown", (event) => {
        if (event.key === "F9" && !event.repeat) {
            event.preventDefault();
            download();
        }
    });
    window.addEventListener("DOMContentLoaded", () => {
        const corner = document.createElement("div");
        corner.id = "save-play";
        corner.style.cssText = "position:fixed;right:6px;bottom:4px;font:11px sans-serif;opacity:.6;z-index:1";
        const links = [["this", "Save this play"]].concat(before ? [["before", "the play before"]] : []);
        for (const [which, words] of links) {
            const link = document.createElement("a");
            link.href = "#";
            link.textContent = words;
            link.title = "A file of the play for a bug report: hidden-home-sim --replay FILE plays it again";
            link.style.cssText = "color:#888;text-decoration:none;margin-left:8px";
            link.addEventListener("click", (event) => {
                event.preventDefault();
                download(which);
            });
            corner.appendChild(link);
        }
        document.body.appendChild(corner);
    });
})();
