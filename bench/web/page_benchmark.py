"""The web page's download size and first frame, beside a minimal Qt page.

Size: every file of the page as served, and compressed as a web server would send it, by gzip
(level 9) and brotli (quality 11). First frame: the time from the start of navigation to the
first frame that Qt draws (its first WebGL draw call), in a fresh headless Chromium for each
run, for the program's page and for the yardstick, the minimal Qt Widgets program with a line
of text in the same page and loader. Both are served from this machine, so the network costs
nothing; what is measured is loading, compiling and starting.

    /usr/bin/python3 bench/web/page_benchmark.py [BUILD_DIR] [RUNS]

BUILD_DIR is a WebAssembly Release build with benchmarks, linked as the page people get:
    packaging/web/build-web.sh build-bench-web --benchmarks
(not build/web, which ./dev test links without binaryen's optimisations).
"""

import gzip
import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "tests", "web"))
from browser_session import Site, open_browser  # noqa: E402

# Set before the page's own scripts run: notes the time of the first draw call on any WebGL
# context, which is Qt's first frame.
FIRST_FRAME_PROBE = """
for (const type of [WebGLRenderingContext, WebGL2RenderingContext]) {
    for (const name of ["drawArrays", "drawElements"]) {
        const draw = type.prototype[name];
        type.prototype[name] = function (...args) {
            if (window.firstFrameAt === undefined)
                window.firstFrameAt = performance.now();
            return draw.apply(this, args);
        };
    }
}
"""


def sizes(site):
    rows = []
    for name in sorted(os.listdir(site)):
        with open(os.path.join(site, name), "rb") as file:
            data = file.read()
        brotli = subprocess.run(["brotli", "-q", "11", "-c"], input=data, check=True,
                                capture_output=True).stdout
        rows.append((name, len(data), len(gzip.compress(data, 9, mtime=0)), len(brotli)))
    return rows


def first_frame_ms(site):
    server = Site(site)
    browser = open_browser((1280, 800))
    try:
        browser.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                {"source": FIRST_FRAME_PROBE})
        browser.get(server.url)
        deadline = time.monotonic() + 120
        while time.monotonic() < deadline:
            at = browser.execute_script("return window.firstFrameAt")
            if at is not None:
                return at
            time.sleep(0.05)
        raise RuntimeError("no frame from " + site)
    finally:
        browser.quit()
        server.stop()


def quickly_linked(build):
    with open(os.path.join(build, "CMakeCache.txt"), encoding="utf-8") as cache:
        return "BUTTERFLY_WEB_QUICK_LINK:BOOL=ON\n" in cache.readlines()


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build-bench-web"
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 7
    if quickly_linked(build):
        sys.exit("%s is linked for tests, without binaryen's optimisations; its figures would not "
                 "be the page's. Make a build for them with\n"
                 "    packaging/web/build-web.sh build-bench-web --benchmarks" % build)
    site = os.path.join(build, "site")
    yardstick = os.path.join(build, "bench", "web", "site")

    print("Download of %s (bytes):" % site)
    print("  %-28s %10s %10s %10s" % ("file", "raw", "gzip -9", "brotli 11"))
    totals = [0, 0, 0]
    for name, raw, gzipped, brotli in sizes(site):
        print("  %-28s %10d %10d %10d" % (name, raw, gzipped, brotli))
        totals = [t + v for t, v in zip(totals, (raw, gzipped, brotli))]
    print("  %-28s %10d %10d %10d" % ("all", *totals))
    print("  (%.2f MB raw, %.2f MB gzip, %.2f MB brotli)" % tuple(t / 1e6 for t in totals))

    print("\nFirst frame after navigation, %d runs each, fresh browser each run (ms):" % runs)
    medians = {}
    for label, folder in (("program", site), ("minimal Qt page", yardstick)):
        # Alternated would be fairer for drift, but each run starts a browser of its own anyway.
        times = [first_frame_ms(folder) for _ in range(runs)]
        medians[label] = statistics.median(times)
        print("  %-16s median %7.0f  min %7.0f  max %7.0f" % (
            label, medians[label], min(times), max(times)))
    print("  ratio program / minimal: %.2f" % (medians["program"] / medians["minimal Qt page"]))


if __name__ == "__main__":
    main()
