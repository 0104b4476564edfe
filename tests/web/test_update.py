"""A new release reaching a returning visitor. Two releases are made from the build's files by
the build's own release_site.py, each file marked with its release: the page (an attribute),
both scripts (they write their marks, and the page's script the module's, into the page), both
screen style sheets (a custom property), the core's module (a custom section) and, in the
second release, every picture one column wider. The first is served to a fresh Chromium until its service worker keeps the page;
then the server serves the second at the same address, dated later, as a host serves a new
release: with Last-Modified and no Cache-Control, with max-age=600, and with no-cache. The
second release must show at the first or second reload, every load must be of one release in
every file, and the page must start without a network afterwards. A release half published
(its files and worker up, its index.html not yet) must leave the page as it was until the whole
release is there, and then show it by the second reload. In Chromium, or with
--engine firefox in Firefox ESR on an Xvfb display (--node-modules: where npm put
puppeteer-core).

    python3 test_update.py --release-files DIR --release-script release_site.py
        --service-worker service-worker.js.in [--engine firefox --node-modules DIR]
        --site SITE --forms UI_DIR --pictures ASSETS_DIR --screenshots DIR
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

import page_test
from browser_session import Site, open_browser, open_firefox
from page_test import PageTest, main

DAY = 24 * 3600
# name, the Cache-Control header the server sends (None: Last-Modified alone)
SERVERS = (
    ("a plain static server: Last-Modified, no Cache-Control", None),
    ("a server that lets every file be kept ten minutes", "max-age=600"),
    ("a server that has every file checked before use", "no-cache"),
)
PICTURES = ("main-diagram", "top-point", "butterfly")
WORKER = "service-worker.js"

# The page's script's marks: its own, and that of the module instantiated (its "release" section).
SCRIPT_MARK = """
document.documentElement.dataset.scriptRelease = "%s";
for (const name of ["instantiateStreaming", "instantiate"]) {
    const instantiate = WebAssembly[name];
    WebAssembly[name] = (...args) => instantiate.apply(WebAssembly, args).then((result) => {
        const [section] = WebAssembly.Module.customSections(result.module, "release");
        document.documentElement.dataset.moduleRelease = new TextDecoder().decode(section);
        return result;
    });
}
"""

# What a load of the page was made of: the release of each of its files, as the files say.
RELEASES_OF_LOAD = """
const root = document.documentElement;
const style = getComputedStyle(root);
const mark = (property) => style.getPropertyValue(property).trim().replace(/"/g, "");
const found = {"index.html": root.dataset.pageRelease, "page.js": root.dataset.scriptRelease,
               "core.js": root.dataset.coreRelease, "module": root.dataset.moduleRelease,
               "page.css": mark("--page-css-release"), "form.css": mark("--form-css-release")};
for (const image of document.images) {
    const wide = image.naturalWidth - Number(image.getAttribute("width"));
    found[image.id] = wide === 0 ? "A" : wide === 1 ? "B" : "width " + image.naturalWidth;
}
return found;
"""
ALL_LOADED = ("return !!document.documentElement.dataset.moduleRelease &&"
              " [...document.images].every(i => i.complete && i.naturalWidth > 0)")
WORKER_SETTLED = """
const known = arguments[0];
return navigator.serviceWorker.getRegistration().then((registration) =>
    caches.keys().then((names) => !!registration && !!registration.active &&
        registration.active.state === "activated" && !registration.installing &&
        !registration.waiting && !!navigator.serviceWorker.controller &&
        names.some((name) => !known.includes(name))));
"""


def custom_section(name, payload):
    def leb128(value):
        out = bytearray()
        while True:
            byte, value = value & 0x7F, value >> 7
            out.append(byte | (0x80 if value else 0))
            if not value:
                return bytes(out)

    body = leb128(len(name)) + name + payload
    return b"\0" + leb128(len(body)) + body


class ReleaseUpdate(PageTest):

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory(prefix="butterfly-web-releases-")
        cls.addClassCleanup(cls.folder.cleanup)
        now = time.time()
        # Published twenty and ten days ago: a browser keeps a file that old for hours when
        # nothing says otherwise.
        cls.releases = {release: cls.make_release(release, now - age * DAY)
                        for release, age in (("A", 20), ("B", 10))}

    @classmethod
    def make_release(cls, release, published):
        files = os.path.join(cls.folder.name, release + "-files")
        shutil.copytree(page_test.OPTIONS.release_files, files)

        def edit(name, change):
            path = os.path.join(files, name)
            with open(path, encoding="utf-8") as file:
                text = file.read()
            changed = change(text)
            assert changed != text, name + " not marked"
            with open(path, "w", encoding="utf-8") as file:
                file.write(changed)

        edit("index.html", lambda text: text.replace(
            "<html ", '<html data-page-release="%s" ' % release, 1))
        # First in the page's module, before its body instantiates the core.
        edit("page.js", lambda text: SCRIPT_MARK % release + text)
        edit("core.js", lambda text: 'document.documentElement.dataset.coreRelease = "%s";\n'
             % release + text)
        for sheet in ("page.css", "form.css"):
            edit(sheet, lambda text: text + ':root { --%s-release: "%s"; }\n' % (
                sheet.replace(".", "-"), release))
        with open(os.path.join(files, "butterfly-antenna.wasm"), "ab") as module:
            module.write(custom_section(b"release", release.encode()))
        if release == "B":
            for picture in PICTURES:
                for suffix in ("", "@2x"):
                    cls.widen(os.path.join(page_test.OPTIONS.pictures,
                                           picture + suffix + ".jpg"),
                              os.path.join(files, picture + suffix + ".webp"))

        site = os.path.join(cls.folder.name, release)
        subprocess.run([sys.executable, page_test.OPTIONS.release_script, "--files", files,
                        "--service-worker", page_test.OPTIONS.service_worker,
                        "--version", "test", "--site", site], check=True)
        for name in os.listdir(site):
            os.utime(os.path.join(site, name), (published, published))
        return site

    @staticmethod
    def widen(jpeg, webp):
        """The picture one column wider than the JPEG it is made from."""
        size = subprocess.run(["identify", "-format", "%w %h", jpeg], check=True,
                              capture_output=True, text=True).stdout.split()
        subprocess.run(["cwebp", "-quiet", "-resize", str(int(size[0]) + 1), size[1], jpeg,
                        "-o", webp], check=True)

    def start_browser(self):
        return None  # one for each server below, each with a profile of its own

    def open_visitor(self):
        if page_test.OPTIONS.engine == "firefox":
            return open_firefox(self.viewport, page_test.OPTIONS.node_modules)
        return open_browser(self.viewport)

    def test_a_returning_visitor_gets_the_new_release_whole_at_the_first_or_second_reload(self):
        for name, cache_control in SERVERS:
            with self.subTest(name):
                try:
                    site = self.visit_first_release(cache_control)
                    site.serve(self.releases["B"])
                    self.check_new_release_within_two_reloads()
                    self.save_screenshot("page-updated")
                    site.stop()
                    self.browser.refresh()
                    self.assertEqual(self.release_of_load(), "B", "not the new release offline")
                finally:
                    self.end_visit()

    def test_a_release_half_published_leaves_the_page_as_it_was_until_it_is_whole(self):
        """The new release's files and worker already on the server, its index.html not yet:
        the new worker must not keep the old page as its own, or the visitor would see the old
        release until the one after."""
        half = os.path.join(self.folder.name, "half")
        shutil.copytree(self.releases["A"], half)
        shutil.copytree(self.releases["B"], half, dirs_exist_ok=True,
                        ignore=shutil.ignore_patterns("index.html"))
        new_files = ["/" + name for name in os.listdir(self.releases["B"])
                     if name not in ("index.html", WORKER)]
        try:
            site = self.visit_first_release(None)
            site.serve(half)
            self.browser.refresh()
            self.assertEqual(self.release_of_load(), "A")
            self.wait_for("the new worker fetching its files", lambda: set(new_files) <= set(
                site.requests))
            self.wait_for("the new worker's install over", lambda: self.js(
                "return navigator.serviceWorker.getRegistration()"
                ".then((registration) => !registration.installing)"))
            self.browser.refresh()
            self.assertEqual(self.release_of_load(), "A")
            site.serve(self.releases["B"])
            self.check_new_release_within_two_reloads()
        finally:
            self.end_visit()

    def visit_first_release(self, cache_control):
        """A first visit to release A, on a server that sends cache_control, in a browser of its
        own, until A's worker keeps the page: the server."""
        site = self.site = Site(self.releases["A"], cache_control=cache_control)
        self.browser = self.open_visitor()
        self.open_page()
        self.assertEqual(self.release_of_load(), "A")
        self.wait_for("the first release's worker in control", lambda: self.js(
            WORKER_SETTLED, []))
        return site

    def end_visit(self):
        if self.browser:
            self.browser.quit()
            self.browser = None
        self.site.stop()

    def check_new_release_within_two_reloads(self):
        stores = self.js("return caches.keys()")
        self.browser.refresh()
        if self.release_of_load() == "A":
            self.wait_for("the new release's worker in control", lambda: self.js(
                WORKER_SETTLED, stores))
            self.browser.refresh()
            self.assertEqual(self.release_of_load(), "B",
                             "the new release not shown at the second reload")

    def release_of_load(self):
        """The one release that every file of the page as loaded comes from."""
        self.wait_for("the page started", lambda: self.shown_dimensions() ==
                      self.start_dimensions())
        self.wait_for("every file of the page loaded", lambda: self.js(ALL_LOADED))
        found = self.js(RELEASES_OF_LOAD)
        releases = set(found.values())
        self.assertEqual(len(releases), 1, "a page of mixed releases: %s" % found)
        return releases.pop()


if __name__ == "__main__":
    main("--release-files", "--release-script", "--service-worker", "--engine",
         "--node-modules")
