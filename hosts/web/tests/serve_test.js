// The page's server (serve.js) on a small folder of its own: only files inside it, the compressed
// copy when the browser takes it, and cache headers a service worker can rely on.
//   node --test serve_test.js
"use strict";
const assert = require("node:assert");
const fs = require("node:fs");
const http = require("node:http");
const os = require("node:os");
const path = require("node:path");
const test = require("node:test");
const zlib = require("node:zlib");
const { serve } = require("../serve.js");

function get(url, headers = {}) {
    return new Promise((resolve, reject) => {
        // The path as written, ".." and all, as a hostile client sends it (a URL would tidy it away).
        const { hostname, port } = new URL(url);
        const rawPath = url.replace(/^http:\/\/[^/]+/, "");
        const request = http.get({ hostname, port, path: rawPath, headers }, (response) => {
            const chunks = [];
            response.on("data", (c) => chunks.push(c));
            response.on("end", () => resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
        });
        request.on("error", reject);
    });
}

test("the page's server", async (t) => {
    const root = fs.mkdtempSync(path.join(os.tmpdir(), "hh-serve-"));
    const folder = path.join(root, "web");
    fs.mkdirSync(path.join(folder, "pack"), { recursive: true });
    fs.writeFileSync(path.join(root, "secret.txt"), "outside");
    const page = "<!doctype html><title>page</title>" + " ".repeat(2000);
    fs.writeFileSync(path.join(folder, "index.html"), page);
    fs.writeFileSync(path.join(folder, "index.html.br"), zlib.brotliCompressSync(page));
    fs.writeFileSync(path.join(folder, "pack", "first-0123456789abcdef.bin"), "part");
    fs.writeFileSync(path.join(folder, "pack.json"), "{}");
    const { server, url } = await serve(folder);
    t.after(() => {
        server.close();
        fs.rmSync(root, { recursive: true, force: true });
    });
    const base = new URL(url);
    assert.strictEqual(base.hostname, "127.0.0.1");

    await t.test("nothing outside the folder", async () => {
        for (const outside of ["/../secret.txt", "/%2e%2e/secret.txt", "/pack/..%2f..%2fsecret.txt", "/%2e%2e%2fsecret.txt"]) {
            const response = await get(`http://127.0.0.1:${base.port}${outside}`);
            assert.ok(!response.body.toString().includes("outside"), outside);
            assert.strictEqual(response.status, 404, outside);
        }
    });

    await t.test("cache headers: the hashed parts for a year, the rest asked again", async () => {
        const cases = [
            ["/pack/first-0123456789abcdef.bin", /immutable/],
            ["/", /^no-cache$/],
            ["/pack.json", /^no-cache$/],
        ];
        for (const [file, cacheControl] of cases) {
            const response = await get(`${url}${file.slice(1)}`);
            assert.strictEqual(response.status, 200, file);
            assert.match(response.headers["cache-control"], cacheControl, file);
            assert.ok(response.headers.etag, file);
            const again = await get(`${url}${file.slice(1)}`, { "If-None-Match": response.headers.etag });
            assert.strictEqual(again.status, 304, file);
        }
    });

    await t.test("the brotli copy to a browser that takes it, the file itself otherwise", async () => {
        const compressed = await get(url, { "Accept-Encoding": "gzip, br" });
        assert.strictEqual(compressed.headers["content-encoding"], "br");
        assert.strictEqual(zlib.brotliDecompressSync(compressed.body).toString(), page);
        const plain = await get(url);
        assert.strictEqual(plain.headers["content-encoding"], undefined);
        assert.strictEqual(plain.body.toString(), page);
    });
});
