// The page around the game: the loading bar, the first tap (full screen, sound), the browser's
// back button as the game's back key, and the figures the browser test reads.
"use strict";

(function () {
  const canvas = document.getElementById("canvas");
  const loading = document.getElementById("loading");
  const fill = document.getElementById("fill");
  const status = document.getElementById("status");
  const figures = { firstFrameMs: 0 };
  window.tpFigures = figures;

  function showProgress(fraction, text) {
    fill.style.width = Math.round(Math.max(0, Math.min(1, fraction)) * 100) + "%";
    if (text) status.textContent = text;
  }

  function fail(text) {
    loading.classList.add("failed");
    loading.style.display = "flex";
    status.textContent = text;
  }

  window.Module = {
    canvas: canvas,
    // The asset package's loader reports "Downloading data... (loaded/total)".
    setStatus: function (text) {
      const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || "");
      if (m) showProgress(Number(m[1]) / Number(m[2]), "Loading toys… " + Math.round(100 * m[1] / m[2]) + "%");
      else if (text) showProgress(1, "Starting…");
    },
    tpDataReady: function () {
      Module._tp_web_start(window.innerWidth, window.innerHeight);
    },
    tpFirstFrame: function () {
      figures.firstFrameMs = performance.now();
      loading.style.display = "none";
    },
    onAbort: function (what) { fail("The game stopped: " + what); },
    // The game logs every line to stderr; only its errors are errors to the browser.
    printErr: function (text) { (/^error: /.test(text) ? console.error : console.log)(text); },
  };

  window.addEventListener("error", function (e) {
    if (!figures.firstFrameMs) fail("The game could not start: " + e.message);
  });
  if (!window.WebAssembly) fail("This browser cannot run the game (no WebAssembly).");

  // Browsers start sound only inside a gesture, and full screen likewise: both on the first touch.
  function firstGesture() {
    const audio = Module.SDL2 && Module.SDL2.audioContext;
    if (audio && audio.state !== "running") audio.resume();
    const el = document.documentElement;
    const wantsFullscreen = window.matchMedia("(pointer: coarse)").matches && !document.fullscreenElement;
    if (wantsFullscreen && el.requestFullscreen) {
      el.requestFullscreen({ navigationUI: "hide" }).then(function () {
        if (screen.orientation && screen.orientation.lock) screen.orientation.lock("portrait").catch(function () {});
      }).catch(function () {});
    }
    const audioAfter = Module.SDL2 && Module.SDL2.audioContext;
    if (!audioAfter || audioAfter.state === "running") {
      for (const type of ["touchend", "pointerup", "keydown"]) window.removeEventListener(type, firstGesture, true);
    }
  }
  for (const type of ["touchend", "pointerup", "keydown"]) window.addEventListener(type, firstGesture, true);

  // The browser's back button is the game's back key: one history entry is kept in hand, and a
  // back step into it becomes an Escape press.
  history.pushState({ tinselpop: true }, "");
  window.addEventListener("popstate", function () {
    history.pushState({ tinselpop: true }, "");
    for (const type of ["keydown", "keyup"]) {
      window.dispatchEvent(new KeyboardEvent(type, { key: "Escape", code: "Escape", keyCode: 27, which: 27, bubbles: true }));
    }
  });

})();
