"""A page's files on a loopback web server, and the browsers to show them: headless Chromium for
the web page's tests and its benchmark, Firefox ESR and WebKitGTK on an X display of their own.

Each browser answers the same calls: get, refresh, execute_script, save_screenshot and quit as
in Selenium, and press_keys, click_at, press_at, release, shown and console_messages below.
Chromium and Firefox also print the page to PDF (print_pdf); Chromium alone pastes (paste),
types as a phone's keyboard does (insert_text), emulates the system's colour settings
(emulate_media) and lets requests fail (block_urls)."""

import base64
import glob
import gzip
import http.server
import json
import os
import subprocess
import tempfile
import threading
import urllib.parse

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.common.print_page_options import PrintOptions
from selenium.webdriver.webkitgtk.service import Service as WebKitService


class Site:
    """The site on a loopback HTTP server of its own, which can be stopped to cut the network;
    with gzip, every file is sent compressed as a web server sends it to a browser that asks;
    types gives other content types by file extension ({".wasm": "text/plain"}). With
    cache_control, every answer carries that Cache-Control header (as "max-age=600"), as a
    host's settings may add; without gzip, each file its Last-Modified, and a request that has
    it already is answered 304, as most static hosts do."""

    def __init__(self, folder, gzip=False, types=None, cache_control=None, held=None):
        self.folder = folder
        self.requests = []  # the path of every request answered, in order
        # Requests for files with this extension (".wasm") wait until release(): a slow link.
        self.held = held
        self.released = threading.Event()
        served = GzipHandler if gzip else QuietHandler
        settings = {"site": self, "cache_control": cache_control}
        if types:
            settings["extensions_map"] = {**served.extensions_map, **types}
        handler = type("SiteHandler", (served,), settings)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.url = "http://127.0.0.1:%d/" % self.server.server_address[1]
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def serve(self, folder):
        """From the next request on, another folder's files at the same address: a new release
        published."""
        self.folder = folder

    def release(self):
        """The held requests answered, and every later one at once."""
        self.released.set()

    def stop(self):
        self.release()
        if self.server:
            self.server.shutdown()
            self.server.server_close()
            self.server = None


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".webmanifest": "application/manifest+json"}
    site = None  # the Site whose folder is served
    cache_control = None

    def __init__(self, *args, **kwargs):
        super().__init__(*args, directory=self.site.folder, **kwargs)

    def send_head(self):
        if self.site.held and urllib.parse.urlsplit(self.path).path.endswith(self.site.held):
            self.site.released.wait()
        return super().send_head()

    def end_headers(self):
        if self.cache_control:
            self.send_header("Cache-Control", self.cache_control)
        super().end_headers()

    def log_message(self, *args):
        pass

    def log_request(self, *args):
        self.site.requests.append(urllib.parse.urlsplit(self.path).path)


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


def open_browser(viewport, device_scale=1, language="nb", prefs=None):
    """Debian's Chromium, headless, through chromedriver, in a profile of its own that goes with
    it, its page viewport (width, height) CSS pixels at the given device pixel ratio, and its
    language (navigator.language and Accept-Language) that of a Norwegian Bokmål user unless
    another is given; prefs are further settings of the profile, as the user's settings page
    sets them (webkit.webprefs.default_font_size, …)."""
    profile = tempfile.TemporaryDirectory(prefix="butterfly-web-profile-")
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ("--headless=new", "--lang=" + language, "--no-sandbox",
                     "--force-device-scale-factor=%g" % device_scale, "--hide-scrollbars",
                     "--user-data-dir=" + profile.name,
                     "--window-size=%d,%d" % viewport):
        options.add_argument(argument)
    options.add_experimental_option("prefs", {"intl.accept_languages": language, **(prefs or {})})
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    browser = Chromium(options=options, service=Service("/usr/bin/chromedriver"))
    quit_browser = browser.quit

    def quit_and_clean_up():
        quit_browser()
        profile.cleanup()

    browser.quit = quit_and_clean_up
    # The window's outer size is what was set; the page's own must be the viewport.
    inner = browser.execute_script("return [innerWidth, innerHeight]")
    browser.set_window_size(2 * viewport[0] - inner[0], 2 * viewport[1] - inner[1])
    return browser


class SeleniumInput:
    """Keys, clicks and what is shown, for a Selenium driver. Keys are named as in puppeteer:
    "Tab", "Escape", "Enter", "Space", a character, or a chord such as "Control+a"."""

    KEYS = {"Tab": Keys.TAB, "Escape": Keys.ESCAPE, "Enter": Keys.ENTER, "Space": Keys.SPACE,
            "Control": Keys.CONTROL, "Shift": Keys.SHIFT, "Backspace": Keys.BACKSPACE,
            "Delete": Keys.DELETE, "ArrowUp": Keys.ARROW_UP, "ArrowDown": Keys.ARROW_DOWN,
            "ArrowLeft": Keys.ARROW_LEFT, "ArrowRight": Keys.ARROW_RIGHT, "Home": Keys.HOME,
            "End": Keys.END}

    def press_keys(self, keys):
        actions = ActionChains(self)
        for key in keys:
            *modifiers, last = key.split("+") if len(key) > 1 else [key]
            for modifier in modifiers:
                actions.key_down(self.KEYS[modifier])
            actions.send_keys(self.KEYS.get(last, last))
            for modifier in reversed(modifiers):
                actions.key_up(self.KEYS[modifier])
        actions.perform()

    def click_at(self, x, y):
        """A click at (x, y) CSS pixels of the viewport."""
        actions = ActionChains(self)
        actions.w3c_actions.pointer_action.move_to_location(x, y)
        actions.w3c_actions.pointer_action.click()
        actions.perform()

    def press_at(self, x, y):
        """The pointer's button pressed at (x, y) and held until release()."""
        actions = ActionChains(self)
        actions.w3c_actions.pointer_action.move_to_location(x, y)
        actions.w3c_actions.pointer_action.pointer_down()
        actions.perform()

    def release(self):
        actions = ActionChains(self)
        actions.w3c_actions.pointer_action.pointer_up()
        actions.perform()

    def shown(self, element_id):
        return self.find_element(By.ID, element_id).is_displayed()


class Chromium(SeleniumInput, webdriver.Chrome):
    def print_pdf(self, width_cm, height_cm):
        """The page printed upright on paper of that size with the browser's defaults (margins
        of 1 cm, no backgrounds): the PDF's bytes."""
        options = PrintOptions()
        options.orientation = "portrait"
        options.page_width = width_cm
        options.page_height = height_cm
        return base64.b64decode(self.print_page(options))

    def console_messages(self):
        return ["%s %s" % (entry["level"], entry["message"]) for entry in self.get_log("browser")]

    def emulate_media(self, features):
        """The media features that the page sees from now on, on every page loaded, as the
        system would set them: {"prefers-color-scheme": "dark", "forced-colors": "active"}."""
        self.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": [
            {"name": name, "value": value} for name, value in features.items()]})

    def block_urls(self, patterns):
        """Requests for URLs that match a pattern (* for any text) fail from now on, as when a
        file of the site cannot be had."""
        self.execute_cdp_cmd("Network.enable", {})
        self.execute_cdp_cmd("Network.setBlockedURLs", {"urls": patterns})

    def insert_text(self, text):
        """Text into the focused element as a phone's keyboard sends it: no key presses."""
        self.execute_cdp_cmd("Input.insertText", {"text": text})

    def paste(self, text):
        """Text put on the clipboard and pasted with Ctrl+V into the focused element."""
        origin = self.execute_script("return location.origin")
        self.execute_cdp_cmd("Browser.grantPermissions", {
            "origin": origin, "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
        written = self.execute_script(
            "return navigator.clipboard.writeText(arguments[0]).then(() => true)", text)
        if written is not True:
            raise RuntimeError("the clipboard took no text")
        self.press_keys(["Control+v"])


class WebKit(SeleniumInput, webdriver.Remote):
    def console_messages(self):
        return []  # WebKitWebDriver keeps no console log


class XvfbDisplay:
    """An Xvfb server on a free display, for browsers that need one; stop() ends it."""

    def __init__(self, size=(1920, 1080)):
        read_end, write_end = os.pipe()
        # -displayfd: the server picks a free display itself and writes its number once it
        # accepts clients. No -auth: only this machine's processes can reach it, over its socket.
        # setpriv --pdeathsig: the kernel ends the server when this process ends, also when a
        # test's time-out kills it.
        self.process = subprocess.Popen(
            ["setpriv", "--pdeathsig", "TERM", "Xvfb", "-displayfd", str(write_end),
             "-screen", "0", "%dx%dx24" % size, "-nolisten", "tcp"],
            pass_fds=[write_end], stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as numbers:
            number = numbers.readline().strip()
        if not number:
            self.process.wait()
            raise RuntimeError("Xvfb did not start (status %s)" % self.process.returncode)
        self.name = ":" + number

    def environment(self, **variables):
        """This process's environment for a program on this display, with the variables given,
        and none that would send it to the desktop's Wayland compositor instead."""
        environment = dict(os.environ, DISPLAY=self.name, **variables)
        for variable in ("WAYLAND_DISPLAY", "GDK_BACKEND", "MOZ_ENABLE_WAYLAND"):
            environment.pop(variable, None)
        return environment

    def stop(self):
        self.process.terminate()
        self.process.wait()


def open_webkit(viewport, display, locale="nb_NO"):
    """WebKitGTK's MiniBrowser, driven by WebKitWebDriver, on the X display (it has no headless
    mode), with its page viewport (width, height) CSS pixels. WebKitGTK takes the page's
    language from the locale of its processes, so the locale is compiled into a folder of its
    own (LOCPATH): the machine need not have it."""
    options = webdriver.WebKitGTKOptions()
    # WebKitGTK's own browser, in the folder of the machine's architecture and API version.
    options.binary_location = max(glob.glob("/usr/lib/*/webkit2gtk-4.*/MiniBrowser"))
    options.add_argument("--automation")
    locales = tempfile.TemporaryDirectory(prefix="butterfly-webkit-locale-")
    subprocess.run(["localedef", "-i", locale, "-f", "UTF-8",
                    os.path.join(locales.name, locale + ".UTF-8")], check=True)
    environment = display.environment(LOCPATH=locales.name, LC_ALL=locale + ".UTF-8")
    service = WebKitService("/usr/bin/WebKitWebDriver", env=environment)
    service.start()
    try:
        browser = WebKit(command_executor=service.service_url, options=options)
    except Exception:
        service.stop()
        locales.cleanup()
        raise
    quit_browser = browser.quit

    def quit_and_clean_up():
        quit_browser()
        service.stop()
        locales.cleanup()

    browser.quit = quit_and_clean_up
    browser.set_window_size(*viewport)
    inner = browser.execute_script("return [innerWidth, innerHeight]")
    browser.set_window_size(2 * viewport[0] - inner[0], 2 * viewport[1] - inner[1])
    return browser


class Firefox:
    """Debian's Firefox ESR on the X display, driven over WebDriver BiDi by puppeteer-core in
    firefox_bidi.js, one call at a time; node finds puppeteer-core in node_modules. Its
    language is given to Firefox as the Accept-Language list and its locale; prefs are further
    settings of its profile, as its settings page sets them (font.minimum-size.x-western, …)."""

    def __init__(self, viewport, display, node_modules, language="nb", prefs=None):
        self.profile = tempfile.TemporaryDirectory(prefix="butterfly-firefox-profile-")
        script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "firefox_bidi.js")
        self.process = subprocess.Popen(
            ["node", script, str(viewport[0]), str(viewport[1]), language, self.profile.name,
             json.dumps(prefs or {})],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True,
            env=display.environment(NODE_PATH=node_modules))
        self.own_display = None  # the display that quit() ends with Firefox (open_firefox)
        try:
            self.answer()
        except Exception:
            self.process.wait()
            self.profile.cleanup()
            raise

    def answer(self):
        line = self.process.stdout.readline()
        if not line:
            raise RuntimeError("firefox_bidi.js ended (status %s)" % self.process.wait())
        reply = json.loads(line)
        if "error" in reply:
            raise RuntimeError("Firefox: " + reply["error"])
        # A script that returns nothing gives no value: JSON has no undefined.
        return reply.get("value")

    def call(self, command, *arguments):
        self.process.stdin.write(json.dumps({"command": command, "arguments": arguments}) + "\n")
        self.process.stdin.flush()
        return self.answer()

    def get(self, url):
        self.call("get", url)

    def refresh(self):
        self.call("refresh")

    def execute_script(self, script, *arguments):
        return self.call("execute_script", script, *arguments)

    def save_screenshot(self, path):
        return self.call("save_screenshot", path)

    def press_keys(self, keys):
        self.call("press_keys", keys)

    def click_at(self, x, y):
        self.call("click_at", x, y)

    def press_at(self, x, y):
        self.call("press_at", x, y)

    def release(self):
        self.call("release")

    def print_pdf(self, width_cm, height_cm):
        return base64.b64decode(self.call("print_pdf", width_cm, height_cm))

    def console_messages(self):
        return self.call("console_messages")

    def shown(self, element_id):
        return self.execute_script(
            "const element = document.getElementById(arguments[0]);"
            "return element.checkVisibility({visibilityProperty: true});", element_id)

    def quit(self):
        try:
            self.call("quit")
        finally:
            self.process.stdin.close()
            try:
                self.process.wait(timeout=60)
            except subprocess.TimeoutExpired:
                self.process.kill()  # Firefox then goes with its X display
                self.process.wait()
            self.profile.cleanup()
            if self.own_display:
                self.own_display.stop()


def open_firefox(viewport, node_modules, language="nb", prefs=None):
    """Firefox (above) on an Xvfb display of its own, which its quit() ends."""
    display = XvfbDisplay()
    try:
        browser = Firefox(viewport, display, node_modules, language, prefs)
    except Exception:
        display.stop()
        raise
    browser.own_display = display
    return browser
