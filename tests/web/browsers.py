# SPDX-License-Identifier: MIT
"""The three browser engines bettors use, started alike for the page's tests.

Chromium (Blink) and WebKitGTK (WebKit, every browser on an iPhone) through
their WebDriver servers; Firefox ESR (Gecko) over WebDriver BiDi, through
firefox_bridge.mjs. Each gives the tests the same few calls: get, refresh,
execute_script, find_element(By.ID, ...), switch_to.active_element,
set_window_size, quit, and actions() for key chords.
"""
import atexit
import json
import os
import pathlib
import shutil
import subprocess
import tempfile

from selenium import webdriver
from selenium.webdriver.chrome.service import Service as ChromeService
from selenium.webdriver.common.by import By

HERE = pathlib.Path(__file__).resolve().parent
ENGINES = ("chromium", "webkit", "firefox")
MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"
PUPPETEER = HERE / "node_modules" / "puppeteer-core" / "lib" / "esm" / "puppeteer" / "puppeteer-core.js"


def start(engine, profile, width=1280, height=800, language="tr-TR", scheme="light"):
    """A browser of the engine; scheme "dark" as a device in dark mode has it
    (Chromium's emulation, GTK's dark theme for WebKitGTK, Firefox's override)."""
    if engine == "chromium":
        driver = _chromium(profile, width, height, language)
        if scheme == "dark":
            driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": [{"name": "prefers-color-scheme", "value": "dark"}]})
        return driver
    if engine == "webkit":
        return _webkit(width, height, language, scheme)
    if engine == "firefox":
        return FirefoxDriver(profile, width, height, language, scheme)
    raise ValueError(f"no engine {engine}")


def actions(driver):
    """Key chords (ActionChains) for any of the engines."""
    return driver.actions() if isinstance(driver, FirefoxDriver) else webdriver.ActionChains(driver)


def _chromium(profile, width, height, language):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 "--disable-quic", f"--lang={language}", f"--user-data-dir={profile}", f"--window-size={width},{height}"):
        options.add_argument(flag)
    options.add_experimental_option("prefs", {"intl.accept_languages": f"{language},{language.split('-')[0]}"})
    return webdriver.Chrome(service=ChromeService("/usr/bin/chromedriver"), options=options)


_locales = None


def _webkit(width, height, language, scheme="light"):
    """WebKitGTK takes its language from the C library's locale; a private copy
    of it is made once, so the machine needs no locale installed."""
    global _locales
    locale = language.replace("-", "_") + ".UTF-8"
    if _locales is None:
        _locales = tempfile.mkdtemp(prefix="altili-locales-")
        atexit.register(shutil.rmtree, _locales, True)
    if not (pathlib.Path(_locales) / locale).exists():
        subprocess.run(["localedef", "-i", locale.split(".")[0], "-f", "UTF-8", str(pathlib.Path(_locales) / locale)], check=True)
    # Debian's selenium (4.8) starts WebKitWebDriver with this process's
    # environment, which MiniBrowser inherits: the locale is set for the start only.
    saved = dict(os.environ)
    os.environ.update(LOCPATH=_locales, LANG=locale, LC_ALL=locale, LANGUAGE=language.split("-")[0])
    if scheme == "dark":
        os.environ["GTK_THEME"] = "Adwaita:dark"  # WebKitGTK's pages then prefer the dark scheme
    try:
        options = webdriver.WebKitGTKOptions()
        options.binary_location = MINIBROWSER
        options.add_argument("--automation")
        driver = webdriver.WebKitGTK(executable_path="/usr/bin/WebKitWebDriver", options=options)
    finally:
        os.environ.clear()
        os.environ.update(saved)
    driver.set_window_size(width, height)
    return driver


class FirefoxDriver:
    """Firefox ESR over WebDriver BiDi, with the calls the tests make."""

    def __init__(self, profile, width, height, language, scheme="light"):
        self.process = subprocess.Popen(["node", str(HERE / "firefox_bridge.mjs"), PUPPETEER.as_uri()],
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, encoding="utf-8")
        self.version = self.call("launch", language=f"{language},{language.split('-')[0]}", width=width, height=height,
                                 profile=str(profile), dark=scheme == "dark")
        self.switch_to = _SwitchTo(self)

    def call(self, op, **args):
        self.process.stdin.write(json.dumps({"op": op, **args}) + "\n")
        self.process.stdin.flush()
        line = self.process.stdout.readline()
        if not line:
            raise RuntimeError("the Firefox bridge ended")
        answer = json.loads(line)
        if not answer["ok"]:
            raise RuntimeError(answer["error"])
        return answer.get("value")

    def get(self, url):
        self.call("goto", url=url)

    def refresh(self):
        self.call("reload")

    def set_window_size(self, width, height):
        self.call("viewport", width=width, height=height)

    def execute_script(self, body, *args):
        return self.call("eval", body=body, args=[_argument(a) for a in args])

    def find_element(self, by, value):
        assert by == By.ID, "the tests find elements by id"
        if not self.execute_script("return !!document.getElementById(arguments[0])", value):
            raise LookupError(f"no element #{value}")
        return FirefoxElement(self, value)

    def actions(self):
        return _Actions(self)

    def quit(self):
        try:
            self.call("close")
        finally:
            self.process.stdin.close()
            self.process.wait(30)


def _argument(value):
    return {"__element": value.id} if isinstance(value, FirefoxElement) else value


class FirefoxElement:
    def __init__(self, driver, element_id):
        self.driver, self.id = driver, element_id  # id None: whichever element has the focus

    def _run(self, body, *args):
        return self.driver.execute_script("const e = arguments[0];" + body, self, *args)

    def click(self):
        if self.id is None:
            self._run("e.click()")
        else:
            self.driver.call("click", id=self.id)

    def send_keys(self, *keys):
        self.driver.call("keys", id=self.id, keys=list(keys))

    def get_attribute(self, name):
        # As WebDriver reads it: the property where the element has one, else the attribute.
        return self._run("const n = arguments[1];"
                         "return ['value', 'checked', 'selected', 'disabled', 'textContent'].includes(n) ? e[n] : e.getAttribute(n);", name)

    @property
    def text(self):
        return self._run("return e.innerText.trim();")

    def is_enabled(self):
        return self._run("return !e.disabled;")

    def is_selected(self):
        return self._run("return !!(e.checked || e.selected);")

    def is_displayed(self):
        return self._run("return e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden';")


class _SwitchTo:
    def __init__(self, driver):
        self.driver = driver

    @property
    def active_element(self):
        return FirefoxElement(self.driver, None)


class _Actions:
    """ActionChains' key chords, performed in Firefox."""

    def __init__(self, driver):
        self.driver, self.steps = driver, []

    def key_down(self, key):
        self.steps.append(("down", key))
        return self

    def key_up(self, key):
        self.steps.append(("up", key))
        return self

    def send_keys(self, *keys):
        self.steps.extend(("press", k) for k in "".join(keys))
        return self

    def perform(self):
        self.driver.call("actions", steps=self.steps)
        self.steps = []
