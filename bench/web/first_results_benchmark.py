"""How long a visitor on a slow mobile link waits for the first results: from the start of
navigation until the page's results region shows dimensions, with the files sent by gzip over a
link that Chromium emulates at 1.6 Mbit/s down, 750 kbit/s up and 150 ms of latency (a slow 3G
phone's), in a fresh headless Chromium with an empty cache for each run. Each SITE is measured
in turn, so that two builds of the page can be compared side by side.

    /usr/bin/python3 bench/web/first_results_benchmark.py SITE [SITE...] [--runs N]

SITE is a page's folder as it is published, for instance build-package-web/site after
    ./dev package web
"""

import argparse
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "tests", "web"))
from browser_session import Site, open_browser  # noqa: E402

LINK = {"offline": False, "latency": 150, "downloadThroughput": 1.6e6 / 8,
        "uploadThroughput": 750e3 / 8}
# A dimension ("13,5m") in the results region: the page has computed and shown its first
# results. Both the Qt page (its results region under its canvas) and the page of HTML show them
# there, so that either can be measured.
RESULTS_SHOWN = ("const results = document.getElementById('results');"
                 "return !!results && /[0-9][,.][0-9]m/.test(results.textContent)")


def first_results_seconds(folder):
    server = Site(folder, gzip=True)
    browser = open_browser((1280, 800))
    try:
        browser.execute_cdp_cmd("Network.enable", {})
        browser.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
        browser.execute_cdp_cmd("Network.emulateNetworkConditions", LINK)
        start = time.monotonic()
        browser.get(server.url)
        deadline = start + 300
        while time.monotonic() < deadline:
            if browser.execute_script(RESULTS_SHOWN):
                return time.monotonic() - start
            time.sleep(0.05)
        raise RuntimeError("no results from " + folder)
    finally:
        browser.quit()
        server.stop()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("sites", nargs="+")
    parser.add_argument("--runs", type=int, default=3)
    options = parser.parse_args()
    print("First results over an emulated 1.6 Mbit/s, 150 ms link, files sent by gzip, "
          "%d runs each (s):" % options.runs)
    for folder in options.sites:
        times = [first_results_seconds(folder) for _ in range(options.runs)]
        print("  %-40s median %6.1f  min %6.1f  max %6.1f" % (
            folder, statistics.median(times), min(times), max(times)))


if __name__ == "__main__":
    main()
