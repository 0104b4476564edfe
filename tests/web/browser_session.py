"""A page's files on a loopback web server, and headless Chromium to show them: for the web
page's tests and its benchmark."""

import functools
import gzip
import http.server
import os
import tempfile
import threading

from selenium import webdriver
from selenium.webdriver.chrome.service import Service


class Site:
    """The site on a loopback HTTP server of its own, which can be stopped to cut the network;
    with gzip, every file is sent compressed as a web server sends it to a browser that asks."""

    def __init__(self, folder, gzip=False):
        handler = functools.partial(GzipHandler if gzip else QuietHandler, directory=folder)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.url = "http://127.0.0.1:%d/" % self.server.server_address[1]
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def stop(self):
        if self.server:
            self.server.shutdown()
            self.server.server_close()
            self.server = None


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".webmanifest": "application/manifest+json"}

    def log_message(self, *args):
        pass


class GzipHandler(QuietHandler):
    compressed = {}  # path: the file's bytes by gzip at its highest level

    def do_GET(self):
        path = self.translate_path(self.path)
        if "gzip" not in self.headers.get("Accept-Encoding", "") or not os.path.isfile(path):
            return super().do_GET()
        if path not in self.compressed:
            with open(path, "rb") as file:
                self.compressed[path] = gzip.compress(file.read(), 9, mtime=0)
        body = self.compressed[path]
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)


def open_browser(viewport, device_scale=1, language="nb"):
    """Debian's Chromium, headless, through chromedriver, in a profile of its own that goes with
    it, its page viewport (width, height) CSS pixels at the given device pixel ratio, and its
    language that of a Norwegian Bokmål user. WebGL, which Qt draws with, by SwiftShader."""
    profile = tempfile.TemporaryDirectory(prefix="butterfly-web-profile-")
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ("--headless=new", "--lang=" + language, "--no-sandbox",
                     "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                     "--force-device-scale-factor=%g" % device_scale, "--hide-scrollbars",
                     "--user-data-dir=" + profile.name,
                     "--window-size=%d,%d" % viewport):
        options.add_argument(argument)
    options.add_experimental_option("prefs", {"intl.accept_languages": language})
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    browser = webdriver.Chrome(options=options,
                               service=Service("/usr/bin/chromedriver"))
    quit_browser = browser.quit

    def quit_and_clean_up():
        quit_browser()
        profile.cleanup()

    browser.quit = quit_and_clean_up
    # The window's outer size is what was set; the page's own must be the viewport.
    inner = browser.execute_script("return [innerWidth, innerHeight]")
    browser.set_window_size(2 * viewport[0] - inner[0], 2 * viewport[1] - inner[1])
    return browser
