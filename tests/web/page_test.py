#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The web edition as a person meets it, in headless Chromium through WebDriver.

Usage: page_test.py SITE_DIR AXE_JS [unittest arguments]

The expected figures are the pool rules' own worked examples; the texts are
the form's. The page is served from 127.0.0.1 by a server this test starts and
stops, as a bettor's browser would get it from any static host.
"""
import pathlib
import shutil
import sys
import tempfile
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "web"))
from serve import Server  # noqa: E402

SITE = pathlib.Path(sys.argv[1]).resolve()
AXE = pathlib.Path(sys.argv[2]).read_text(encoding="utf-8")
MISSING = "Lütfen gerekli alanların tümünü doldurunuz."


def start_browser(profile, width=1280, height=800):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 "--disable-quic", "--lang=tr-TR", f"--user-data-dir={profile}", f"--window-size={width},{height}"):
        options.add_argument(flag)
    options.add_experimental_option("prefs", {"intl.accept_languages": "tr-TR,tr"})
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


class PageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = Server(SITE)
        cls.profile = tempfile.mkdtemp(prefix="altili-web-")
        cls.driver = start_browser(cls.profile)

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.server.stop()
        shutil.rmtree(cls.profile, ignore_errors=True)

    # ---- helpers ----------------------------------------------------------

    def open(self, url=None):
        self.driver.get(url or self.server.url)
        WebDriverWait(self.driver, 20).until(lambda d: d.execute_script("return document.documentElement.dataset.ready") == "true")

    def el(self, element_id):
        return self.driver.find_element(By.ID, element_id)

    def choose_pool(self, number):
        self.el(f"RadioButton{number}").click()

    def menu(self, element_id):
        self.el(element_id).click()

    def results(self):
        visible = self.driver.execute_script("return !document.getElementById('countRow').hidden")
        if not visible:
            return None
        return self.el("Label14").text, self.el("Label12").text

    def wait_for_results(self):
        WebDriverWait(self.driver, 5).until(lambda d: self.results() is not None)
        return self.results()

    def dialog_text(self, dialog_id, text_id):
        WebDriverWait(self.driver, 5).until(lambda d: d.execute_script(f"return document.getElementById('{dialog_id}').open"))
        return self.el(text_id).text

    def focused_id(self):
        return self.driver.execute_script("return document.activeElement && document.activeElement.id")

    def paste(self, element_id, text):
        # What a paste does: the text arrives whole, past the typing checks.
        self.driver.execute_script(
            "const f = document.getElementById(arguments[0]); f.value = arguments[1];"
            "f.dispatchEvent(new InputEvent('input', {inputType: 'insertFromPaste', bubbles: true}));", element_id, text)

    def clear_box(self):
        box = self.el("ComboBox1")
        box.send_keys(Keys.CONTROL, "a")
        box.send_keys(Keys.BACKSPACE)
        return box

    def axe_violations(self):
        self.driver.execute_script(AXE)
        result = self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "axe.run(document, {resultTypes: ['violations']}).then(r => done(r.violations.map("
            "v => v.id + ': ' + v.nodes.map(n => n.target.join(' ') + ' ' + n.failureSummary).join(', '))));")
        return result

    # ---- tests ------------------------------------------------------------

    def test_page_speaks_turkish_and_takes_the_comma(self):
        self.open()
        self.assertEqual(self.driver.execute_script("return document.documentElement.lang"), "tr")
        self.assertEqual(self.driver.execute_script("return navigator.language"), "tr-TR")
        # At start: no pool, commands and fields locked, ADANA shown, no result.
        self.assertEqual(self.el("ComboBox1").get_attribute("value"), "ADANA")
        for element_id in ("Button1", "rnek1", "emizle1", "edit1", "edit2", "edit7"):
            self.assertFalse(self.el(element_id).is_enabled(), element_id)
        self.assertEqual(self.el("edit1").get_attribute("value"), "0")
        self.assertIsNone(self.results())
        self.assertEqual([r.is_selected() for r in self.driver.find_elements(By.NAME, "pool")], [False] * 4)

    def test_examples_give_the_rules_figures(self):
        cases = [
            # pool, hippodrome picked from the list (None: ADANA as shown), figures
            (1, None, ("940 adet", "2030 tl")),
            (2, "ELAZIĞ", ("9824 adet", "83 tl")),
            (2, "ADANA", ("7017 adet", "117 tl")),
            (3, "DİYARBAKIR", ("19714 adet", "14 tl")),
            (4, None, ("3404 adet", "17 tl")),
        ]
        for pool, hippodrome, figures in cases:
            with self.subTest(pool=pool, hippodrome=hippodrome):
                self.open()
                if hippodrome:
                    self.el("ComboBox1Button").click()
                    self.driver.find_element(By.XPATH, f"//li[@role='option'][text()='{hippodrome}']").click()
                    self.assertEqual(self.el("ComboBox1").get_attribute("value"), hippodrome)
                self.choose_pool(pool)
                self.menu("rnek1")
                self.assertTrue(self.el("emizle1").is_enabled())
                self.el("Button1").click()
                self.assertEqual(self.wait_for_results(), figures)

    def test_three_leg_pool_locks_the_first_races(self):
        self.open()
        self.choose_pool(4)
        self.assertEqual(self.el("edit1").get_attribute("value"), "1")
        for race, field in enumerate(("edit2", "edit3", "edit4", "edit5", "edit6", "edit7"), start=1):
            self.assertEqual(self.el(field).is_enabled(), race >= 4, field)
            if race < 4:
                self.assertEqual(self.el(field).get_attribute("value"), "0")
        self.menu("rnek1")
        self.assertEqual([self.el(f).get_attribute("value") for f in ("edit2", "edit5", "edit6", "edit7", "edit1")],
                         ["", "30,95", "23,14", "10,23", "58076"])
        # Back to the six-leg pool: races 1-3 open again, still "0", the amount kept.
        self.el("Button1").click()
        self.wait_for_results()
        self.choose_pool(1)
        self.assertIsNone(self.results())
        self.assertTrue(self.el("edit2").is_enabled())
        self.assertEqual(self.el("edit1").get_attribute("value"), "58076")
        self.menu("emizle1")
        self.assertEqual([self.el(f).get_attribute("value") for f in ("edit1", "edit2", "edit7")], ["1", "0", "0"])

    def test_typed_characters_are_checked(self):
        cases = [
            # field, typed keys, value afterwards
            ("edit2", "99,99", "99,99"),
            ("edit2", "100", "10"),      # 100 > 99.99
            ("edit2", "1,2345", "1,234"),  # a sixth character
            ("edit2", "-5", "5"),        # the minimum is 0
            ("edit2", "x5.", "5"),       # a letter, and the full stop under the comma
            ("edit2", "+7", "+7"),
            ("edit2", "5,,5", "5,,5"),   # no number, reads 0: in range
            ("edit2", "😀İ5", "5"),      # an emoji and a letter from another layout
            ("edit1", "5000000", "5000000"),
            ("edit1", "50000001", "5000000"),  # past 5,000,000
            ("edit1", "0", ""),           # below the minimum 1
            ("edit1", "12,5", "125"),
        ]
        self.open()
        self.choose_pool(1)
        for field, keys, expected in cases:
            with self.subTest(field=field, keys=keys):
                element = self.el(field)
                self.driver.execute_script("arguments[0].value = ''", element)
                element.send_keys(keys)
                self.assertEqual(element.get_attribute("value"), expected)

    def test_missing_input_shows_the_message_and_gives_focus_back(self):
        self.open()
        self.choose_pool(1)
        self.menu("rnek1")
        self.el("Button1").click()
        shown = self.wait_for_results()
        race3 = self.el("edit4")
        race3.send_keys(Keys.CONTROL, "a")
        race3.send_keys(Keys.DELETE)
        self.el("Button1").click()
        self.assertEqual(self.dialog_text("messageDialog", "messageText"), MISSING)
        self.assertEqual(self.driver.execute_script("return document.activeElement.closest('dialog')?.id"), "messageDialog")
        self.driver.switch_to.active_element.send_keys(Keys.ENTER)
        WebDriverWait(self.driver, 5).until(lambda d: not d.execute_script("return document.getElementById('messageDialog').open"))
        self.assertEqual(self.focused_id(), "Button1")
        self.assertEqual(self.results(), shown)  # the old results stay

    def test_errors_reach_the_error_report(self):
        cases = [
            # hippodrome typed at start, pool, pasted race 1 text, report
            (None, 1, "5x", "'5x' is not a valid floating point value."),
            ("XYZ", 1, None, "Floating point division by zero."),
        ]
        for hippodrome, pool, pasted, report in cases:
            with self.subTest(report=report):
                self.open()
                if hippodrome:
                    self.clear_box().send_keys(hippodrome)
                self.choose_pool(pool)
                self.menu("rnek1")
                if pasted:
                    self.paste("edit2", pasted)
                self.el("Button1").click()
                self.assertEqual(self.dialog_text("errorDialog", "errorText"), report)
                self.assertEqual(self.el("errorDialog").get_attribute("role"), "alertdialog")
                self.driver.switch_to.active_element.send_keys(Keys.ESCAPE)
                self.assertIsNone(self.results())
        # The three-leg pool's divisor is fixed: XYZ does not stop it.
        self.open()
        self.clear_box().send_keys("XYZ")
        self.choose_pool(4)
        self.menu("rnek1")
        self.el("Button1").click()
        self.assertEqual(self.wait_for_results(), ("3404 adet", "17 tl"))

    def test_hippodrome_box_completes_by_turkish_case(self):
        self.open()
        box = self.clear_box()
        box.send_keys("i")
        self.assertEqual(box.get_attribute("value"), "iZMİR")
        self.assertEqual(self.driver.execute_script("const b = arguments[0]; return [b.selectionStart, b.selectionEnd]", box), [1, 5])
        # E completes ELAZIĞ (divisor 5): the six-leg example then gives the divisor-5 figures.
        box = self.clear_box()
        box.send_keys("E")
        self.assertEqual(box.get_attribute("value"), "ELAZIĞ")
        self.choose_pool(1)
        self.menu("rnek1")
        self.el("Button1").click()
        self.assertEqual(self.wait_for_results(), ("1315 adet", "1451 tl"))
        # A lower-case a completes aDANA, which names no hippodrome: the divisor stays 5.
        box = self.clear_box()
        box.send_keys("a")
        self.assertEqual(box.get_attribute("value"), "aDANA")
        self.el("Button1").click()
        self.assertEqual(self.wait_for_results(), ("1315 adet", "1451 tl"))

    def test_six_leg_example_by_keyboard_alone(self):
        self.open()
        actions = webdriver.ActionChains(self.driver)
        tab = lambda: actions.send_keys(Keys.TAB).perform()  # noqa: E731
        tab()
        self.assertEqual(self.focused_id(), "ComboBox1")
        # The list by keyboard: Alt+Down opens it, Down and Enter pick İZMİR.
        actions.key_down(Keys.ALT).send_keys(Keys.ARROW_DOWN).key_up(Keys.ALT).perform()
        actions.send_keys(Keys.ARROW_DOWN, Keys.ENTER).perform()
        self.assertEqual(self.el("ComboBox1").get_attribute("value"), "İZMİR")
        tab()
        self.assertEqual(self.focused_id(), "RadioButton1")
        actions.send_keys(Keys.SPACE).perform()
        self.assertTrue(self.el("RadioButton1").is_selected())
        for field, text in zip(("edit2", "edit3", "edit4", "edit5", "edit6", "edit7", "edit1"),
                               ("5,75", "5,42", "75,49", "30,95", "23,14", "10,23", "1907864")):
            tab()
            self.assertEqual(self.focused_id(), field)
            actions.send_keys(text).perform()
        tab()
        self.assertEqual(self.focused_id(), "Button1")
        actions.send_keys(Keys.ENTER).perform()
        self.assertEqual(self.wait_for_results(), ("940 adet", "2030 tl"))
        # The live region holds both results with their captions.
        region = self.el("results")
        self.assertEqual(region.get_attribute("aria-live"), "polite")
        self.assertEqual(" ".join(region.get_attribute("textContent").split()), "kazançlı oyun : 940 adet oyun kazanç : 2030 tl")
        self.assertEqual(self.el("Label10").get_attribute("textContent"), "oyun kazanç  :")

    def test_fits_a_phone_and_a_zoomed_desktop(self):
        for width in (360, 320):
            with self.subTest(width=width):
                self.driver.set_window_size(width, 740)
                self.open()
                self.choose_pool(1)
                self.menu("rnek1")
                self.el("Button1").click()
                self.wait_for_results()
                overflow = self.driver.execute_script("return document.documentElement.scrollWidth - document.documentElement.clientWidth")
                self.assertLessEqual(overflow, 0)
        self.driver.set_window_size(1280, 800)

    def test_no_accessibility_violations(self):
        self.open()
        self.assertEqual(self.axe_violations(), [])
        self.choose_pool(1)
        self.menu("rnek1")
        self.el("Button1").click()
        self.wait_for_results()
        self.el("ComboBox1Button").click()
        self.assertEqual(self.axe_violations(), [])
        self.el("ComboBox1").send_keys(Keys.ESCAPE)
        self.paste("edit4", "")
        self.el("Button1").click()
        self.dialog_text("messageDialog", "messageText")
        self.assertEqual(self.axe_violations(), [])

    def test_works_from_a_file(self):
        self.open((SITE / "index.html").as_uri())
        self.choose_pool(4)
        self.menu("rnek1")
        self.el("Button1").click()
        self.assertEqual(self.wait_for_results(), ("3404 adet", "17 tl"))


class OfflineTest(unittest.TestCase):
    def test_reload_with_the_network_gone(self):
        server = Server(SITE)
        profile = tempfile.mkdtemp(prefix="altili-offline-")
        driver = start_browser(profile)
        try:
            driver.get(server.url)
            WebDriverWait(driver, 20).until(lambda d: d.execute_script(
                "return !!(navigator.serviceWorker && navigator.serviceWorker.controller) || (location.reload(), false)"))
            server.stop()
            server = None
            driver.refresh()
            WebDriverWait(driver, 20).until(lambda d: d.execute_script("return document.documentElement.dataset.ready") == "true")
            driver.find_element(By.ID, "RadioButton1").click()
            driver.find_element(By.ID, "rnek1").click()
            driver.find_element(By.ID, "Button1").click()
            WebDriverWait(driver, 5).until(lambda d: d.find_element(By.ID, "Label14").text == "940 adet")
            self.assertEqual(driver.find_element(By.ID, "Label12").text, "2030 tl")
        finally:
            driver.quit()
            if server:
                server.stop()
            shutil.rmtree(profile, ignore_errors=True)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]] + sys.argv[3:], verbosity=2)
