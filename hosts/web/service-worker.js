// Keeps one build of the page for offline play. The build fills in BUILD (make-pack.js): its version
// and every file of it. Installing fetches them all into a cache named after the version (files the
// browser holds already and that never change, the pack's parts, come from its HTTP cache; the rest
// are asked of the server again). A new build's worker waits until no page of the old one is open,
// then removes every older cache, so a page never runs on files of two builds; a page that is about
// to start its game and finds a new worker waiting asks it to take over at once ("take-over") and
// starts again on the new build. Pages are answered from the cache, and from the network only for
// what the cache does not hold.
"use strict";

const BUILD = null;
const CACHE = `hidden-home-${BUILD.version}`;

self.addEventListener("install", (event) => {
    event.waitUntil((async () => {
        const cache = await caches.open(CACHE);
        await Promise.all(BUILD.files.map(async (file) => {
            const response = await fetch(new Request(file, { cache: file.startsWith("pack/") ? "default" : "no-cache" }));
            if (!response.ok) {
                throw new Error(`${file}: HTTP ${response.status}`);
            }
            await cache.put(file, response);
        }));
    })());
});

self.addEventListener("activate", (event) => {
    event.waitUntil((async () => {
        for (const name of await caches.keys()) {
            if (name.startsWith("hidden-home-") && name !== CACHE) {
                await caches.delete(name);
            }
        }
        await self.clients.claim();
    })());
});

self.addEventListener("message", (event) => {
    if (event.data === "take-over") {
        self.skipWaiting();
    } else if (event.data === "build" && event.ports[0]) {
        event.ports[0].postMessage(BUILD.version);
    }
});

self.addEventListener("fetch", (event) => {
    const request = event.request;
    const url = new URL(request.url);
    if (request.method !== "GET" || url.origin !== self.location.origin) {
        return;
    }
    // The page itself, under either of its names.
    const scope = new URL(self.registration.scope);
    const page = url.pathname === scope.pathname || url.pathname === `${scope.pathname}index.html`;
    event.respondWith((async () => {
        const cache = await caches.open(CACHE);
        const held = await cache.match(page ? "./" : request, { ignoreSearch: true });
        return held || fetch(request);
    })());
});
