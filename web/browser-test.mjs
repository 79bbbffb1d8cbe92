// The browser build played in headless Chromium, as on a phone: a 412 x 915 touch screen at 2.625
// device pixels per point. Chromium is driven over its DevTools protocol through a pipe; the page
// comes from the tiny server, started on 127.0.0.1 and stopped here.
//   node web/browser-test.mjs BUILD_FOLDER SHOT_FOLDER
// It taps Play, a category and a toy, slides a finger over one side's pops, reloads and expects
// the 205 coins back; goes back from the gallery with the browser's back button; then pays again,
// closes the tab at once, opens a new one and expects that payment kept. Prints the figures (time to first frame, frame time); exit code 1 on a failure.
import { spawn } from "node:child_process";
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const [buildDir, shotDir] = process.argv.slice(2);
if (!buildDir || !shotDir) {
  console.error("usage: node browser-test.mjs BUILD_FOLDER SHOT_FOLDER");
  process.exit(2);
}
mkdirSync(shotDir, { recursive: true });
const here = dirname(fileURLToPath(import.meta.url));
const children = [];
const profile = mkdtempSync(join(tmpdir(), "tinselpop-chromium-"));
function cleanUp() {
  for (const c of children) if (c.exitCode === null) c.kill("SIGKILL");
  try {
    rmSync(profile, { recursive: true, force: true, maxRetries: 5 });
  } catch {
    // Chromium may still be writing its profile as it dies; the temp folder is swept later.
  }
}
process.on("exit", cleanUp);
const deadline = setTimeout(() => fail("the whole test took over 240 s"), 240000);
deadline.unref();

function fail(why) {
  console.error("browser test: FAILED: " + why);
  cleanUp();
  process.exit(1);
}

// The server: the first line it prints is its address.
function startServer() {
  return new Promise((resolve, reject) => {
    const server = spawn(process.execPath, [join(here, "serve.mjs"), buildDir, "127.0.0.1", "0"], { stdio: ["ignore", "pipe", "inherit"] });
    children.push(server);
    server.stdout.setEncoding("utf8");
    server.stdout.once("data", (line) => {
      const m = /serving (http:\/\/\S+)/.exec(line);
      m ? resolve(m[1]) : reject(new Error("server said: " + line));
    });
    server.once("exit", (code) => reject(new Error("server stopped with " + code)));
  });
}

// A DevTools client over --remote-debugging-pipe: JSON messages ended by a NUL byte, fd 3 in, fd 4 out.
class DevTools {
  constructor(browser) {
    this.next = 1;
    this.waiting = new Map();
    this.listeners = [];
    this.out = browser.stdio[3];
    let buffered = "";
    browser.stdio[4].setEncoding("utf8");
    browser.stdio[4].on("data", (chunk) => {
      buffered += chunk;
      let end;
      while ((end = buffered.indexOf("\0")) >= 0) {
        const message = JSON.parse(buffered.slice(0, end));
        buffered = buffered.slice(end + 1);
        if (message.id && this.waiting.has(message.id)) {
          const { resolve, reject, method } = this.waiting.get(message.id);
          this.waiting.delete(message.id);
          message.error ? reject(new Error(method + ": " + message.error.message)) : resolve(message.result);
        } else if (message.method) {
          for (const l of this.listeners) l(message);
        }
      }
    });
  }
  send(method, params = {}, sessionId = undefined) {
    const id = this.next++;
    this.out.write(JSON.stringify({ id, method, params, sessionId }) + "\0");
    return new Promise((resolve, reject) => this.waiting.set(id, { resolve, reject, method }));
  }
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

class Tab {
  constructor(cdp, sessionId, targetId) {
    this.cdp = cdp;
    this.sessionId = sessionId;
    this.targetId = targetId;
    this.errors = [];
    cdp.listeners.push((m) => {
      if (m.sessionId !== sessionId) return;
      if (m.method === "Runtime.exceptionThrown") this.errors.push(m.params.exceptionDetails.exception?.description || m.params.exceptionDetails.text);
      if (m.method === "Runtime.consoleAPICalled" && m.params.type === "error")
        this.errors.push(m.params.args.map((a) => a.value ?? a.description).join(" "));
    });
  }
  send(method, params) { return this.cdp.send(method, params, this.sessionId); }
  async eval(expression) {
    const r = await this.send("Runtime.evaluate", { expression, returnByValue: true, awaitPromise: true });
    if (r.exceptionDetails) throw new Error("page: " + (r.exceptionDetails.exception?.description || r.exceptionDetails.text));
    return r.result.value;
  }
  async waitFor(expression, what, seconds = 60) {
    const until = Date.now() + seconds * 1000;
    while (Date.now() < until) {
      // While the page (re)loads, its names may not exist yet: that is a "not yet".
      if (await this.eval(`(() => { try { return ${expression}; } catch { return false; } })()`).catch(() => false)) return;
      if (this.errors.length) fail(what + ": the page reported " + this.errors.join(" | "));
      await sleep(100);
    }
    fail("no " + what + " after " + seconds + " s");
  }
  async shot(name) {
    const { data } = await this.send("Page.captureScreenshot", { format: "png" });
    writeFileSync(join(shotDir, name), Buffer.from(data, "base64"));
  }
  // Canvas points (CSS pixels) of the objects matching a pattern.
  async locate(pattern) {
    return this.eval(`(() => {
      const r = Module.canvas.getBoundingClientRect();
      const found = JSON.parse(Module.ccall('tp_web_locate', 'string', ['string'], [${JSON.stringify(pattern)}]));
      return found.map(([x, y]) => [r.left + x * r.width, r.top + y * r.height]);
    })()`);
  }
  async touch(type, points) {
    await this.send("Input.dispatchTouchEvent", { type, touchPoints: points.map(([x, y]) => ({ x, y, id: 1 })) });
  }
  async tap(pattern) {
    const found = await this.locate(pattern);
    if (!found.length) fail("nothing on screen matches " + pattern);
    await this.touch("touchStart", [found[0]]);
    await sleep(60);
    await this.touch("touchEnd", []);
  }
  async slide(pattern) {
    const found = await this.locate(pattern);
    if (!found.length) fail("nothing on screen matches " + pattern);
    await this.touch("touchStart", [found[0]]);
    for (const p of found.slice(1)) {
      await sleep(34);
      await this.touch("touchMove", [p]);
    }
    await sleep(34);
    await this.touch("touchEnd", []);
    return found.length;
  }
  coins() { return this.eval("Module.ccall('tp_web_saved_int', 'number', ['string', 'number'], ['coinsValue', 200])"); }
}

const phone = { width: 412, height: 915, deviceScaleFactor: 2.625, mobile: true };

async function openTab(cdp, url) {
  const { targetId } = await cdp.send("Target.createTarget", { url: "about:blank" });
  const { sessionId } = await cdp.send("Target.attachToTarget", { targetId, flatten: true });
  const tab = new Tab(cdp, sessionId, targetId);
  await tab.send("Runtime.enable");
  await tab.send("Page.enable");
  await tab.send("Emulation.setDeviceMetricsOverride", phone);
  await tab.send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 });
  await tab.send("Page.navigate", { url });
  return tab;
}

async function startGame(tab, what) {
  await tab.waitFor("window.tpFigures && tpFigures.firstFrameMs > 0", "first frame (" + what + ")", 90);
  // Home needs a moment for its opening animation before its buttons take taps.
  await tab.waitFor("Module.ccall('tp_web_locate', 'string', ['string'], ['Canvas/HomePanel/PlayBtn']) !== '[]'", "Play button", 30);
  await sleep(1500);
}

async function main() {
  const url = await startServer();
  const chromium = process.env.CHROMIUM || "chromium";
  const browser = spawn(chromium, [
    "--headless=new", "--no-sandbox", "--remote-debugging-pipe", `--user-data-dir=${profile}`,
    "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
    "--autoplay-policy=no-user-gesture-required", "--no-first-run", "--no-default-browser-check", "about:blank",
  ], { stdio: ["ignore", "ignore", "pipe", "pipe", "pipe"] });
  children.push(browser);
  let browserLog = "";
  browser.stderr.on("data", (d) => { browserLog = (browserLog + d).slice(-4000); });
  browser.once("exit", (code) => fail("Chromium stopped with " + code + ":\n" + browserLog));
  const cdp = new DevTools(browser);

  let tab = await openTab(cdp, url);
  await startGame(tab, "first load");
  const firstFrameMs = await tab.eval("tpFigures.firstFrameMs");
  const start = await tab.coins();
  await tab.shot("home.png");

  await tab.tap("Canvas/HomePanel/PlayBtn");
  await tab.waitFor("Module.ccall('tp_web_locate', 'string', ['string'], ['Canvas/Scroll/Content/0']) !== '[]'", "gallery", 20);
  await sleep(800);
  await tab.tap("Canvas/Scroll/Content/0");   // the first category
  await sleep(1200);
  await tab.tap("Canvas/Scroll/Content/0");   // its first toy
  await tab.waitFor("Module.ccall('tp_web_locate', 'string', ['string'], ['*/*/*:Pop']) !== '[]'", "toy's pops", 30);
  await sleep(1000);
  await tab.eval("Module._tp_web_reset_frame_ms()");
  const pops = await tab.slide("*/*/*:Pop");
  await sleep(300);
  await tab.shot("popping.png");
  await sleep(3700);
  const frameMs = await tab.eval("Module._tp_web_mean_frame_ms()");
  const engineMs = await tab.eval("Module._tp_web_mean_engine_ms()");
  const frames = await tab.eval("(() => { const t0 = performance.now(); let n = 0; return new Promise((done) => { " +
    "const step = () => { if (++n < 60) requestAnimationFrame(step); else done((performance.now() - t0) / n); }; requestAnimationFrame(step); }); })()");
  const paid = await tab.coins();
  if (paid !== start + 5) fail(`after sliding over ${pops} pops the store holds ${paid} coins, not ${start + 5}`);

  await tab.eval("tpFigures.firstFrameMs = 0");  // so that only the reloaded page's first frame counts
  await tab.send("Page.reload", {});
  await startGame(tab, "reload");
  const reloaded = await tab.coins();
  if (reloaded !== start + 5) fail(`after a reload the store holds ${reloaded} coins, not ${start + 5}`);

  // The browser's back button is the game's back key: from the gallery back to the home menu.
  await tab.tap("Canvas/HomePanel/PlayBtn");
  await tab.waitFor("Module.ccall('tp_web_locate', 'string', ['string'], ['Canvas/Scroll/Content/0']) !== '[]'", "gallery", 20);
  await sleep(800);
  await tab.eval("history.back()");
  await tab.waitFor("Module.ccall('tp_web_locate', 'string', ['string'], ['Canvas/Scroll/Content/0']) === '[]' && " +
                    "Module.ccall('tp_web_locate', 'string', ['string'], ['Canvas/HomePanel/PlayBtn']) !== '[]'", "home menu after the back button", 20);
  await sleep(1500);

  // A payment, then the tab closed in the same moment: the next tab still has it.
  await tab.tap("Canvas/HomePanel/PlayBtn");
  await tab.waitFor("Module.ccall('tp_web_locate', 'string', ['string'], ['Canvas/Scroll/Content/0']) !== '[]'", "gallery", 20);
  await sleep(800);
  await tab.tap("Canvas/Scroll/Content/0");
  await sleep(1200);
  await tab.tap("Canvas/Scroll/Content/0");
  await tab.waitFor("Module.ccall('tp_web_locate', 'string', ['string'], ['*/*/*:Pop']) !== '[]'", "toy's pops", 30);
  await sleep(1000);
  await tab.slide("*/*/*:Pop");
  await tab.waitFor(`Module.ccall('tp_web_saved_int', 'number', ['string', 'number'], ['coinsValue', 200]) === ${start + 10}`, "second payment", 10);
  await cdp.send("Target.closeTarget", { targetId: tab.targetId });
  tab = await openTab(cdp, url);
  await startGame(tab, "new tab");
  const kept = await tab.coins();
  if (kept !== start + 10) fail(`a tab closed right after a payment left ${kept} coins, not ${start + 10}`);

  console.log(`browser test: ${pops} pops paid ${start} -> ${paid} coins, kept over a reload and a closed tab (${kept}); the back button went home`);
  console.log(`browser test: first frame ${Math.round(firstFrameMs)} ms after page load; popping frame ${frameMs.toFixed(2)} ms (engine ${engineMs.toFixed(2)} ms + drawing, mean), ${frames.toFixed(1)} ms between frames`);
  console.log(`browser test: screenshots in ${shotDir}`);
  cleanUp();
  process.exit(0);
}

main().catch((e) => fail(e.stack || String(e)));
