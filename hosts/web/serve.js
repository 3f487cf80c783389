// Serves the page's folder (build/web) on 127.0.0.1 only, through sirv: nothing outside the folder,
// the brotli or gzip copy of a file when the browser takes it (make-pack.js makes them), an ETag on
// every file. Files whose names carry a hash of their bytes (the pack's parts) never change, so the
// browser may keep them for a year without asking; everything else is asked again each time
// ("no-cache", answered 304 when unchanged), so a new build is seen at once and the service worker
// installs from files of one build.
//
//   node serve.js FOLDER [PORT]      (PORT 0 or none: a free port; the address is printed)
"use strict";
const http = require("http");
const path = require("path");
const sirv = require("sirv");

const IMMUTABLE = /^\/pack\/[^/]+-[0-9a-f]{16}\.bin$/;

/** A server of `folder` (not yet listening). */
function createServer(folder) {
    const files = sirv(path.resolve(folder), {
        dev: true,  // every request looks at the folder as it is now: a rebuild is served at once
        etag: true,
        gzip: true,
        brotli: true,
        setHeaders(response, pathname) {
            response.setHeader("Cache-Control", IMMUTABLE.test(pathname) ? "public, max-age=31536000, immutable" : "no-cache");
            if (pathname.endsWith(".webmanifest")) {
                response.setHeader("Content-Type", "application/manifest+json");
            }
        },
    });
    return http.createServer((request, response) => files(request, response, () => {
        response.statusCode = 404;
        response.end();
    }));
}

/** Serves `folder` on 127.0.0.1:`port` (0: a free one); resolves to { server, url }. */
function serve(folder, port = 0) {
    const server = createServer(folder);
    return new Promise((resolve, reject) => {
        server.once("error", reject);
        server.listen(port, "127.0.0.1", () => resolve({ server, url: `http://127.0.0.1:${server.address().port}/` }));
    });
}

module.exports = { createServer, serve };

if (require.main === module) {
    const [folder, port] = process.argv.slice(2);
    if (!folder) {
        console.error("usage: node serve.js FOLDER [PORT]");
        process.exit(2);
    }
    serve(folder, Number(port || 0)).then(({ url }) => {
        console.log(`Hidden Home in a browser: ${url} (Ctrl-C stops)`);
    }, (error) => {
        console.error(`cannot serve ${folder}: ${error.message}`);
        process.exit(1);
    });
}
