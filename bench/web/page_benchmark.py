"""The web page's figures, for one or more builds of it side by side (today's page and a new one,
say): what a visitor on a phone waits for and downloads, what Lighthouse makes of it, and the
size of the whole site.

- First results: from the start of navigation until the results region shows dimensions, over
  a link that Chromium emulates at 1.6 Mbit/s down, 750 kbit/s up, 150 ms (first_results_
  benchmark.py), files sent by gzip, a fresh browser with an empty cache each run.
- First view at a phone's pixel density: a 412x915 phone at 3 device pixels a CSS pixel, bytes
  transferred (the page's own requests, as its Resource Timing entries count them; not what its
  service worker fetches for its store) until the results show and until the load event.
- Lighthouse (the version tests/web/package.json pins), phone defaults: all four scores; its
  performance score depends on the machine that runs it, which is why it is measured here and
  not tested.
- The whole site: every file raw, by gzip -9 and by brotli -q 11.

    /usr/bin/python3 bench/web/page_benchmark.py --node-modules DIR SITE [SITE...] [--runs N]

SITE is a page's folder as it is published (./dev package web: build-package-web/site); DIR is
where `npm ci` put tests/web's packages (the build tree's tests/web/node-client/node_modules).
"""

import argparse
import gzip
import os
import statistics
import subprocess
import sys
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "..", "tests", "web"))
from browser_session import Site, open_browser  # noqa: E402
from first_results_benchmark import RESULTS_SHOWN, first_results_seconds  # noqa: E402
from lighthouse_run import lighthouse_report, scores  # noqa: E402

PHONE = (412, 915)
# Bytes that came over the network for the page: the document and every resource it fetched.
TRANSFERRED = ("return performance.getEntriesByType('navigation').concat("
               "performance.getEntriesByType('resource'))"
               ".reduce((sum, entry) => sum + entry.transferSize, 0)")


def sizes(site):
    rows = []
    for folder, _, names in sorted(os.walk(site)):
        for name in sorted(names):
            path = os.path.join(folder, name)
            with open(path, "rb") as file:
                data = file.read()
            brotli = subprocess.run(["brotli", "-q", "11", "-c"], input=data, check=True,
                                    capture_output=True).stdout
            rows.append((os.path.relpath(path, site), len(data),
                         len(gzip.compress(data, 9, mtime=0)), len(brotli)))
    return rows


def first_view_bytes(site):
    """(bytes until results shown, bytes until the load event) on a phone at DPR 3."""
    server = Site(site, gzip=True)
    browser = open_browser(PHONE, device_scale=3)
    try:
        browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": PHONE[0], "height": PHONE[1], "deviceScaleFactor": 3, "mobile": True})
        browser.execute_cdp_cmd("Network.enable", {})
        browser.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
        browser.get(server.url)
        deadline = time.monotonic() + 120
        at_results = None
        while time.monotonic() < deadline:
            if at_results is None and browser.execute_script(RESULTS_SHOWN):
                at_results = browser.execute_script(TRANSFERRED)
            loaded = browser.execute_script(
                "const n = performance.getEntriesByType('navigation')[0];"
                "return !!n && n.loadEventEnd > 0")
            if at_results is not None and loaded:
                return at_results, browser.execute_script(TRANSFERRED)
            time.sleep(0.05)
        raise RuntimeError("no results or no load event from " + site)
    finally:
        browser.quit()
        server.stop()


def lighthouse_scores(site, node_modules):
    server = Site(site, gzip=True)
    try:
        report = lighthouse_report(server.url, node_modules,
                                   ("performance", "accessibility", "best-practices", "seo"))
        found = scores(report)
        metrics = {key: report["audits"][key]["numericValue"]
                   for key in ("first-contentful-paint", "largest-contentful-paint",
                               "total-blocking-time", "cumulative-layout-shift")}
        return found, metrics
    finally:
        server.stop()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("sites", nargs="+")
    parser.add_argument("--node-modules", required=True)
    parser.add_argument("--runs", type=int, default=3)
    options = parser.parse_args()

    for site in options.sites:
        print("== %s" % site)
        totals = [0, 0, 0]
        print("  %-32s %10s %10s %10s" % ("file", "raw", "gzip -9", "brotli 11"))
        for name, raw, gzipped, brotli in sizes(site):
            print("  %-32s %10d %10d %10d" % (name, raw, gzipped, brotli))
            totals = [t + v for t, v in zip(totals, (raw, gzipped, brotli))]
        print("  %-32s %10d %10d %10d" % ("whole site", *totals))
        print("  (%.1f KiB raw, %.1f KiB gzip, %.1f KiB brotli)" % tuple(t / 1024 for t in totals))

        times = [first_results_seconds(site) for _ in range(options.runs)]
        print("  first results over 1.6 Mbit/s, 150 ms, gzip, %d runs: median %.2f s "
              "(min %.2f, max %.2f)" % (options.runs, statistics.median(times), min(times),
                                       max(times)))
        views = [first_view_bytes(site) for _ in range(options.runs)]
        print("  first view at DPR 3, transferred: %.1f KiB until results shown, %.1f KiB "
              "until load" % tuple(statistics.median(v[i] for v in views) / 1024
                                   for i in (0, 1)))
        found, metrics = lighthouse_scores(site, options.node_modules)
        print("  Lighthouse, phone defaults: " + ", ".join(
            "%s %d" % (key, round(100 * value)) for key, value in found.items()))
        print("  Lighthouse metrics: FCP %.0f ms, LCP %.0f ms, TBT %.0f ms, CLS %.3f" % (
            metrics["first-contentful-paint"], metrics["largest-contentful-paint"],
            metrics["total-blocking-time"], metrics["cumulative-layout-shift"]))


if __name__ == "__main__":
    main()
