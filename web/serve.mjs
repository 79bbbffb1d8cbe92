// The tiny server of the browser build: serves one folder read-only over HTTP with the types a
// browser wants for .wasm and .data. `node serve.mjs FOLDER [HOST] [PORT]`; port 0 picks a free one.
// Prints "serving http://HOST:PORT/" once it listens (the browser test waits for that line).
import { createServer } from "node:http";
import { createReadStream, statSync } from "node:fs";
import { networkInterfaces } from "node:os";
import { extname, join, normalize, sep } from "node:path";

const [folder, host = "127.0.0.1", port = "8080"] = process.argv.slice(2);
if (!folder) {
  console.error("usage: node serve.mjs FOLDER [HOST] [PORT]");
  process.exit(2);
}
const root = normalize(folder + sep);
const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".mjs": "text/javascript",
  ".wasm": "application/wasm", ".data": "application/octet-stream", ".png": "image/png", ".json": "application/json",
};

const server = createServer((req, res) => {
  let path;
  try {
    path = decodeURIComponent(new URL(req.url, "http://x").pathname);
  } catch {
    res.writeHead(400).end();
    return;
  }
  if (path.endsWith("/")) path += "index.html";
  const file = normalize(join(root, path));
  if (!file.startsWith(root)) {  // no way out of the folder
    res.writeHead(403).end();
    return;
  }
  let size;
  try {
    const st = statSync(file);
    if (!st.isFile()) throw new Error("not a file");
    size = st.size;
  } catch {
    res.writeHead(404).end("not found");
    return;
  }
  res.writeHead(200, { "Content-Type": types[extname(file)] || "application/octet-stream",
                       "Content-Length": size, "Cache-Control": "no-cache" });
  if (req.method === "HEAD") return res.end();
  createReadStream(file).pipe(res);
});

server.listen(Number(port), host, () => {
  const actual = server.address().port;
  console.log(`serving http://${host}:${actual}/`);
  if (host === "0.0.0.0") {
    for (const list of Object.values(networkInterfaces()))
      for (const a of list || [])
        if (a.family === "IPv4" && !a.internal) console.log(`open http://${a.address}:${actual}/ on a phone on this network`);
  }
});
