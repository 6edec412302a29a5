#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The web edition as a person meets it, in each browser engine bettors use.

Usage: page_test.py SITE_DIR AXE_JS ENGINE [unittest arguments]
ENGINE is chromium (headless), webkit (WebKitGTK's MiniBrowser, on an X
display) or firefox (Firefox ESR over WebDriver BiDi); see browsers.py.

The expected figures are the pool rules' own worked examples; the texts are
the form's. The page is served from 127.0.0.1 by a server this test starts and
stops, as a bettor's browser would get it from any static host. A case that an
engine cannot run is skipped there with its reason, never silently.
"""
import contextlib
import json
import pathlib
import shutil
import sys
import tempfile
import threading
import unittest

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "web"))
from serve import Server  # noqa: E402

import browsers  # noqa: E402

SITE = pathlib.Path(sys.argv[1]).resolve()
AXE = pathlib.Path(sys.argv[2]).read_text(encoding="utf-8")
ENGINE = sys.argv[3]
MISSING = "Lütfen gerekli alanların tümünü doldurunuz."
# A race card's AGF column for a 14-horse race, as a bettor copies it; horse
# 9's is no number. The figures of horse 3 (10,23 in the sixth leg) are the
# six-leg example's, and the column sums to 98,55 (5x reads 5).
RACE_CARD = "18,42\n12,05\n10,23\n9,87\n8,11\n7,50\n6,93\n5,40\n5x\n4,12\n3,75\n2,98\n2,31\n1,88\n"


def start_browser(profile, width=1280, height=800, language="tr-TR", scheme="light"):
    return browsers.start(ENGINE, profile, width, height, language, scheme)


# Where the page keeps the payouts' scale. The tests of the rule's own figures
# choose the rule's, as a bettor would with one click; those of the estimate
# from real results leave the page's default.
SCALE_KEY = "altili-ne-verir.scale"


def wait_ready(driver):
    WebDriverWait(driver, 20).until(lambda d: d.execute_script("return document.documentElement.dataset.ready") == "true")


@contextlib.contextmanager
def own_browser(name, scale="rule", **options):
    """A browser of its own on a new profile, the site served and the page
    ready, on the scale given; all of it ended after."""
    server = Server(SITE)
    profile = tempfile.mkdtemp(prefix=f"altili-{name}-")
    driver = start_browser(profile, **options)
    try:
        driver.get(server.url)
        wait_ready(driver)
        if scale:
            driver.execute_script("localStorage.setItem(arguments[0], arguments[1])", SCALE_KEY, scale)
            driver.get(server.url)
            wait_ready(driver)
        yield driver
    finally:
        driver.quit()
        server.stop()
        shutil.rmtree(profile, ignore_errors=True)


def axe_violations(driver):
    """axe-core's audit of the page as it stands: each violation with its nodes."""
    driver.execute_script(AXE)
    return driver.execute_async_script(
        "const done = arguments[arguments.length - 1];"
        "axe.run(document, {resultTypes: ['violations']}).then(r => done(r.violations.map("
        "v => v.id + ': ' + v.nodes.map(n => n.target.join(' ') + ' ' + n.failureSummary).join(', '))));")


def paste(driver, element_id, text):
    """What a paste does: the text arrives whole, past the typing checks."""
    driver.execute_script(
        "const f = document.getElementById(arguments[0]); f.value = arguments[1];"
        "f.dispatchEvent(new InputEvent('input', {inputType: 'insertFromPaste', bubbles: true}));", element_id, text)


def only_in(*engines, why):
    """Runs a case in the named engines; elsewhere it is skipped, saying why."""
    return unittest.skipUnless(ENGINE in engines, f"{ENGINE}: {why}")


# Firefox under automation never gives its window the focus (document.hasFocus()
# stays false, with focusmanager.testmode and an activated window too), and
# Gecko then presses no focused button or radio button by Space or Enter; its
# typing, Tab and arrow keys reach the page as a person's do.
KEYS_PRESS_BUTTONS = "Space and Enter press no focused button in Firefox under automation (its window never has the focus)"


class PageCase(unittest.TestCase):
    """A browser of the engine for a class of cases, and what they do with the page."""

    scale = "rule"  # the payouts' scale a first visit starts on; None: the page's default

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

    def open(self, url=None, kept=False):
        """The page as a first visit finds it; kept: with what the last visit kept."""
        self.load(url)
        if not kept:
            self.driver.execute_script("localStorage.clear()")
            if self.scale:
                self.driver.execute_script("localStorage.setItem(arguments[0], arguments[1])", SCALE_KEY, self.scale)
            self.load(url)

    def load(self, url=None):
        self.driver.get(url or self.server.url)
        wait_ready(self.driver)

    def el(self, element_id):
        return self.driver.find_element(By.ID, element_id)

    def choose_pool(self, number):
        self.el(f"RadioButton{number}").click()

    def menu(self, element_id):
        self.el(element_id).click()

    def results(self):
        visible = self.driver.execute_script("return !document.getElementById('resultTable').hidden")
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

    def wait_for_element(self, element_id):
        WebDriverWait(self.driver, 5).until(lambda d: d.execute_script("return !!document.getElementById(arguments[0])", element_id))

    def example_with_legs_to_run(self, count):
        """The six-leg example typed, the tables opened with `count` legs to run."""
        self.open()
        self.choose_pool(1)
        self.menu("rnek1")
        self.open_tables()
        self.el("legCount").send_keys(str(count))
        self.wait_for_element(f"legTab{7 - count}" if count > 1 else "horse6_1")

    def open_tables(self):
        """The horse tables opened by their button (a first visit shows them closed)."""
        if self.el("willPaysToggle").get_attribute("aria-expanded") != "true":
            self.el("willPaysToggle").click()
        WebDriverWait(self.driver, 5).until(lambda d: d.execute_script("return !!document.getElementById('legCount')"))

    def paste(self, element_id, text):
        paste(self.driver, element_id, text)

    def clear_box(self):
        box = self.el("ComboBox1")
        box.send_keys(Keys.CONTROL, "a")
        box.send_keys(Keys.BACKSPACE)
        return box

    def paste_by_keys(self, element_id, text):
        """Ctrl+V from the system clipboard where the test can fill it (Chromium
        through its DevTools, Firefox after a click); in WebKit the same paste
        event, carrying the text."""
        if ENGINE == "chromium":
            self.driver.execute_cdp_cmd("Browser.grantPermissions", {
                "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"], "origin": self.server.url.rstrip("/")})
            written = self.driver.execute_async_script(
                "const done = arguments[arguments.length - 1];"
                "navigator.clipboard.writeText(arguments[0]).then(() => done('ok'), (e) => done(String(e)));", text)
            self.assertEqual(written, "ok")
            self.el(element_id).click()
            browsers.actions(self.driver).key_down(Keys.CONTROL).send_keys("v").key_up(Keys.CONTROL).perform()
        elif ENGINE == "firefox":
            # Firefox writes to its clipboard right after a click; a script-made
            # paste event carries no data there.
            self.el(element_id).click()
            written = self.driver.execute_script(
                "return navigator.clipboard.writeText(arguments[0]).then(() => 'ok', (e) => String(e))", text)
            self.assertEqual(written, "ok")
            browsers.actions(self.driver).key_down(Keys.CONTROL).send_keys("v").key_up(Keys.CONTROL).perform()
        else:
            self.el(element_id).click()
            self.driver.execute_script(
                "const f = document.getElementById(arguments[0]); const data = new DataTransfer(); data.setData('text/plain', arguments[1]);"
                "const paste = new ClipboardEvent('paste', {clipboardData: data, bubbles: true, cancelable: true});"
                "if (f.dispatchEvent(paste)) { f.setRangeText(arguments[1], f.selectionStart, f.selectionEnd, 'end');"
                " f.dispatchEvent(new InputEvent('input', {inputType: 'insertFromPaste', bubbles: true})); }", element_id, text)

    def table_rows(self):
        """The table's body rows as their cells' texts, with whether each is marked."""
        return self.driver.execute_script(
            "const t = document.getElementById('willPaysTable');"
            "if (t.closest('[hidden]')) return null;"
            "return [...t.tBodies[0].rows].map(r => [[...r.cells].map(c => c.firstChild.textContent),"
            " r.classList.contains('current')]);")

    def axe_violations(self):
        return axe_violations(self.driver)


class PageTest(PageCase):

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
        self.assertEqual(self.driver.execute_script("return [...document.getElementsByName('pool')].map(r => r.checked)"), [False] * 4)
        # Turkish writes a decimal comma: the example's AGFs come with it, and a typed comma is taken.
        self.choose_pool(1)
        self.menu("rnek1")
        self.assertEqual([self.el(f"edit{race + 1}").get_attribute("value") for race in (1, 6)], ["5,75", "10,23"])
        self.paste("edit7", "")
        self.el("edit7").send_keys("9,5")
        self.assertEqual(self.el("edit7").get_attribute("value"), "9,5")

    def test_examples_give_the_rules_figures(self):
        cases = [
            # pool, hippodrome picked from the list (None: ADANA as shown), figures, Enter in a field instead of a click
            (1, None, ("940 adet", "2030 tl"), False),
            (2, "ELAZIĞ", ("9824 adet", "83 tl"), False),
            (2, "ADANA", ("7017 adet", "117 tl"), True),
            (3, "DİYARBAKIR", ("19714 adet", "14 tl"), False),
            (4, None, ("3404 adet", "17 tl"), True),
        ]
        for pool, hippodrome, figures, enter in cases:
            with self.subTest(pool=pool, hippodrome=hippodrome, enter=enter):
                self.open()
                if hippodrome:
                    self.el("ComboBox1Button").click()
                    option = self.driver.execute_script(
                        "return [...document.querySelectorAll('[role=option]')].find(o => o.textContent === arguments[0]).id", hippodrome)
                    self.el(option).click()
                    self.assertEqual(self.el("ComboBox1").get_attribute("value"), hippodrome)
                self.choose_pool(pool)
                self.menu("rnek1")
                self.assertTrue(self.el("emizle1").is_enabled())
                if enter:
                    self.el("edit1").send_keys(Keys.ENTER)
                else:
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
        # OK by Enter; in Firefox, whose keys press no button under automation, by Escape.
        self.driver.switch_to.active_element.send_keys(Keys.ESCAPE if ENGINE == "firefox" else Keys.ENTER)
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

    @only_in("chromium", "webkit", why=KEYS_PRESS_BUTTONS)
    def test_six_leg_example_by_keyboard_alone(self):
        self.open()
        actions = browsers.actions(self.driver)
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
        # The live region holds the results with their captions (the third row's figures are held against the core's elsewhere).
        region = self.el("results")
        self.assertEqual(region.get_attribute("aria-live"), "polite")
        self.assertRegex(" ".join(region.get_attribute("textContent").split()),
                         "^kazançlı oyun : 940 adet oyun kazanç : 2030 tl gerçek ödemelere göre : ≈ [0-9]+ tl \\(")
        self.assertEqual(self.el("Label10").get_attribute("textContent"), "oyun kazanç  :")

    def narrow(self, width):
        """The page in a viewport this narrow. WebKitGTK's MiniBrowser keeps its
        window at least 447 px wide, so there the page is laid out in a frame of
        that width instead, which is a viewport of its own."""
        if ENGINE != "webkit":
            self.driver.set_window_size(width, 740)
            self.open()
            return
        self.open()
        frame = self.driver.execute_script(
            "const f = document.createElement('iframe'); f.id = 'phone'; f.src = location.href;"
            "f.style.cssText = `width: ${arguments[0]}px; height: 740px; border: 0`;"
            "document.body.replaceChildren(f); return f;", width)
        self.driver.switch_to.frame(frame)
        WebDriverWait(self.driver, 20).until(lambda d: d.execute_script("return document.documentElement.dataset.ready") == "true")

    def test_fits_a_phone_and_a_zoomed_desktop(self):
        for width in (360, 320):
            with self.subTest(width=width):
                self.narrow(width)
                try:
                    self.assertEqual(self.driver.execute_script("return innerWidth"), width)  # really that narrow
                    self.choose_pool(1)
                    self.menu("rnek1")
                    self.el("Button1").click()
                    self.wait_for_results()
                    self.open_tables()
                    self.paste_by_keys("horse6_1", RACE_CARD + "199,99\n99999\n")  # long rows among them
                    self.assertEqual(len(self.table_rows()), 16)
                    # With marks, whose rows say why their share is more.
                    self.el("ekuri6_2").send_keys("1")
                    self.el("ekuri6_3").send_keys("1")
                    self.el("scratched6_5").click()
                    self.assertEqual(len(self.table_rows()), 15)
                    overflow = self.driver.execute_script(
                        "return document.documentElement.scrollWidth - document.documentElement.clientWidth")
                    self.assertLessEqual(overflow, 0)
                finally:
                    if ENGINE == "webkit":
                        self.driver.switch_to.default_content()
        self.driver.set_window_size(1280, 800)

    @only_in("chromium", why="axe-core's audit runs in Chromium")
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
        # The horse tables closed, then open with a card's marks, the rows that say why, and a line of the card.
        self.assertEqual(self.axe_violations(), [])
        self.open_tables()
        self.mark_card()
        self.assertEqual(len(self.table_rows()), 3)
        self.assertEqual(self.axe_violations(), [])
        # The matrix of two legs, a marked row and column among its headers, a tab for each leg.
        self.el("legCount").send_keys("2")
        self.paste("horse5_1", "10,23")
        self.paste("horse5_2", "23,14")
        self.assertEqual(len(self.matrix()["rows"]), 2)
        self.assertEqual(self.axe_violations(), [])
        # Three legs: the ticket with its marks, figures and chart.
        # By arrows, not "3", which type-ahead would join to the "2" typed above on a fast machine.
        self.el("legCount").send_keys(Keys.HOME, Keys.DOWN, Keys.DOWN)
        self.wait_for_element("horse4_1")
        self.paste("horse4_1", "30,95")
        for race, horse in ((4, 1), (5, 1), (5, 2), (6, 1), (6, 2)):
            self.el(f"legTab{race}").click()
            self.el(f"mark{race}_{horse}").click()
        self.assertTrue(self.el("ticketChart").is_displayed())
        self.assertEqual(self.axe_violations(), [])
        self.el("legCount").send_keys(Keys.HOME)  # not "1", which type-ahead would join to the "3" just typed
        self.el("ekuri6_5").send_keys("2")
        self.assertEqual(self.el("cardProblems").text, "5 numaralı at eküride, ama AGF'si yok.")
        self.assertEqual(self.axe_violations(), [])
        # Real results opened: the picture, its chooser and table, and a line for a pasted text that is no result file.
        self.el("realResultsToggle").click()
        self.wait_for_element("pictureTable")
        self.paste("pastedResults", "bu bir sonuç dosyası değil")
        self.el("addPasted").click()
        WebDriverWait(self.driver, 5).until(lambda d: self.el("resultsStatus").text != "")
        self.assertEqual(self.axe_violations(), [])
        self.paste("edit4", "")
        self.el("Button1").click()
        self.dialog_text("messageDialog", "messageText")
        self.assertEqual(self.axe_violations(), [])

    def test_pasted_race_card_fills_the_horses_and_the_table(self):
        self.open()
        self.choose_pool(1)
        self.menu("rnek1")
        self.open_tables()
        self.paste_by_keys("horse6_1", RACE_CARD)
        card = RACE_CARD.split()
        self.assertEqual([self.el(f"horse6_{h}").get_attribute("value") for h in range(1, 16)], card + [""])
        self.assertEqual(self.el("pasteNotice").text, "14 atın AGF'si yazıldı.")
        self.assertEqual(self.el("pasteNotice").get_attribute("role"), "status")
        rows = self.table_rows()
        self.assertEqual(len(rows), 14)
        self.assertEqual(rows[2], [["3", "10,23", "940 adet", "2030 tl"], True])  # the sixth leg's own 10,23, marked
        self.assertEqual(rows[8], [["9", "5x", "'5x' is not a valid floating point value."], False])
        self.assertEqual([r[0][0] for r in rows], [str(h) for h in range(1, 15)])
        self.assertEqual(self.el("agfSum").text, "98,55")
        self.assertEqual(self.el("willPaysCaption").text, "Hangi at ne verir: 6.koşu, kurala göre")
        # A real data table: column headers, and each row headed by its horse.
        self.assertEqual(self.driver.execute_script(
            "const t = document.getElementById('willPaysTable');"
            "return [[...t.tHead.rows[0].cells].map(c => c.tagName + ' ' + c.scope + ' ' + c.textContent),"
            " [...t.tBodies[0].rows].every(r => r.cells[0].tagName === 'TH' && r.cells[0].scope === 'row')]"),
            [["TH col At", "TH col AGF %", "TH col kazançlı oyun", "TH col oyun kazanç"], True])
        if ENGINE == "chromium":
            self.assertEqual(self.axe_violations(), [])
        # Five numbers pasted at horse 22: three fit, two are dropped, with a notice.
        self.paste_by_keys("horse6_22", "1 2 3 4 5")
        self.assertEqual([self.el(f"horse6_{h}").get_attribute("value") for h in (21, 22, 23, 24)], ["", "1", "2", "3"])
        self.assertEqual(self.el("pasteNotice").text, "3 atın AGF'si yazıldı. 2 değer 24 ata sığmadı, alınmadı.")
        self.assertEqual(len(self.table_rows()), 17)
        # Another leg open: race 1, its own card, where 5,75 completes the example again.
        self.el("openLeg").send_keys("1")  # the option is chosen by typing its start
        self.assertEqual(self.el("openLeg").get_attribute("value"), "1")
        self.el("horse1_15").send_keys("5,75")
        self.assertEqual(self.table_rows(), [[["15", "5,75", "940 adet", "2030 tl"], True]])
        # A leg emptied in the form: the table gives way to "Hesapla"'s message, without a dialog.
        self.paste("edit4", "")
        self.assertIsNone(self.table_rows())
        self.assertEqual(self.el("willPaysMessage").text, MISSING)
        self.assertFalse(self.driver.execute_script("return document.getElementById('messageDialog').open"))

    def horse_figures(self, horse):
        """A horse's figures or report in the table, or the table's message or line."""
        rows = self.table_rows()
        if rows is None:
            return [self.el("willPaysMessage").text or self.el("cardProblems").text]
        for cells, _ in rows:
            if cells[0] == str(horse):
                return cells[2:]
        return ["no row"]

    def hesapla_with(self, race_field, share):
        """What "Hesapla" gives with `share` typed into the open leg's field."""
        self.paste(race_field, share)
        self.el("Button1").click()
        if self.driver.execute_script("return document.getElementById('messageDialog').open"):
            text = self.el("messageText").text
            self.el("messageDialog").find_element(By.TAG_NAME, "button").click()
            return [text]
        return list(self.wait_for_results())

    def test_the_table_follows_every_change(self):
        """Each change the table depends on, from the six-leg example with
        horses 1 (10,23) and 2 (12,5) in the open sixth leg: afterwards a
        horse's row is what "Hesapla" gives with its share typed in that leg,
        and the change moved it."""
        def race(n):
            return lambda: self.paste(f"edit{n + 1}", "20")

        def box(action):
            def act():
                self.clear_box()
                action(self.el("ComboBox1"))
            return act

        def pick(name):
            def act():
                self.el("ComboBox1Button").click()
                option = self.driver.execute_script(
                    "return [...document.querySelectorAll('#ComboBox1List [role=option]')].find(o => o.textContent === arguments[0]).id", name)
                self.el(option).click()
            return act

        def retype(element_id, text):
            def act():
                self.paste(element_id, "")
                self.el(element_id).send_keys(text)
            return act

        def choose(element_id, value):
            return lambda: self.driver.execute_script(
                "const s = document.getElementById(arguments[0]); s.value = arguments[1];"
                "s.dispatchEvent(new Event('change', {bubbles: true}));", element_id, value)

        def scratch_and_name(substitute):
            def act():
                self.el("scratched6_1").click()
                choose("substitute6", substitute)()
            return act

        def other_leg():
            choose("openLeg", "5")()
            self.el("horse5_1").send_keys("10,23")

        # name, change, horse looked at, its share afterwards, the open leg's field afterwards
        cases = [
            ("another pool", lambda: self.choose_pool(2), 1, "10,23", "edit7"),
            *[(f"race {n}", race(n), 1, "10,23", "edit7") for n in range(1, 6)],
            ("the amount", lambda: self.paste("edit1", "1000000"), 1, "10,23", "edit7"),
            ("a hippodrome completed", box(lambda b: b.send_keys("E")), 1, "10,23", "edit7"),
            ("a hippodrome typed by hand", box(lambda b: self.paste("ComboBox1", "ŞANLI URFA")), 1, "10,23", "edit7"),
            ("a hippodrome picked", pick("DİYARBAKIR"), 1, "10,23", "edit7"),
            ("the open leg, with its own card", other_leg, 1, "10,23", "edit6"),
            ("Temizle", lambda: self.menu("emizle1"), 1, "no row", "edit7"),
            ("Örnek after a change", lambda: (self.paste("edit1", "5"), self.menu("rnek1")), 1, "10,23", "edit7"),
            ("a horse typed", retype("horse6_1", "12"), 1, "12", "edit7"),
            ("a horse pasted", lambda: self.paste("horse6_1", "7,5"), 1, "7,5", "edit7"),
            ("a horse cleared", lambda: self.paste("horse6_1", ""), 1, "no row", "edit7"),
            ("an eküri", lambda: (choose("ekuri6_1", "2")(), choose("ekuri6_2", "2")()), 1, "22,73", "edit7"),
            ("a horse scratched", lambda: self.el("scratched6_1").click(), 2, "22,73", "edit7"),
            ("a substitute named", scratch_and_name("2"), 2, "22,73", "edit7"),
        ]
        for name, act, horse, share, race_field in cases:
            with self.subTest(change=name):
                self.open()
                self.choose_pool(1)
                self.menu("rnek1")
                self.open_tables()
                self.el("horse6_1").send_keys("10,23")
                self.el("horse6_2").send_keys("12,5")
                self.assertEqual(self.horse_figures(1), ["940 adet", "2030 tl"])
                before = self.horse_figures(horse)
                act()
                after = self.horse_figures(horse)
                if share == "no row":
                    self.assertIn(after, (["no row"], [MISSING]))
                else:
                    self.assertEqual(after, self.hesapla_with(race_field, share))
                if name != "Örnek after a change":
                    self.assertNotEqual(after, before)

    @only_in("chromium", why="the accessible name is read from Chromium's accessibility tree through its DevTools")
    def test_a_screen_reader_hears_why_a_row_is_marked(self):
        self.open()
        self.choose_pool(1)
        self.menu("rnek1")
        self.open_tables()
        self.el("horse6_3").send_keys("10,23")
        self.el("horse6_4").send_keys("9,87")
        names = []
        for row in (1, 2):
            document = self.driver.execute_cdp_cmd("DOM.getDocument", {})
            node = self.driver.execute_cdp_cmd("DOM.querySelector", {
                "nodeId": document["root"]["nodeId"], "selector": f"#willPaysTable tbody tr:nth-child({row}) th"})
            tree = self.driver.execute_cdp_cmd("Accessibility.getPartialAXTree", {"nodeId": node["nodeId"], "fetchRelatives": False})
            names.append(tree["nodes"][0]["name"]["value"])
        # The marked row's header says why, its leg in words as the window's
        # does ("6.koşu" is read "altı koşu"), and without the arrow's name.
        self.assertEqual(names, ["3, altıncı koşu alanındaki AGF", "4"])

    @only_in("chromium", "webkit", why=KEYS_PRESS_BUTTONS)
    def test_the_table_by_keyboard_alone(self):
        self.open()
        actions = browsers.actions(self.driver)
        tab = lambda: actions.send_keys(Keys.TAB).perform()  # noqa: E731
        tab()
        tab()
        self.assertEqual(self.focused_id(), "RadioButton1")
        actions.send_keys(Keys.SPACE).perform()
        actions.key_down(Keys.SHIFT).send_keys(Keys.TAB, Keys.TAB).key_up(Keys.SHIFT).perform()
        self.assertEqual(self.focused_id(), "rnek1")
        actions.send_keys(Keys.ENTER).perform()
        # On to the horse tables' button, which opens them and keeps the focus.
        for _ in range(14):
            if self.focused_id() == "willPaysToggle":
                break
            tab()
        self.assertEqual(self.focused_id(), "willPaysToggle")
        actions.send_keys(Keys.ENTER).perform()
        self.assertEqual(self.el("willPaysToggle").get_attribute("aria-expanded"), "true")
        self.assertEqual(self.focused_id(), "willPaysToggle")
        tab()
        self.assertEqual(self.focused_id(), "scale-rule")  # the scale chosen: one stop for the pair
        tab()
        self.assertEqual(self.focused_id(), "legCount")
        tab()
        self.assertEqual(self.focused_id(), "openLeg")
        # The fifth leg open instead of the sixth, chosen by typing its number:
        # horse 1 at 23,14 then gives the example's figures.
        actions.send_keys("5").perform()
        self.assertEqual(self.el("openLeg").get_attribute("value"), "5")
        tab()
        self.assertEqual(self.focused_id(), "horse5_1")
        actions.send_keys("23,14").perform()
        for _ in range(6):
            tab()  # past horse 1's scratched box, eküri chooser, mark, banko and hariç
        self.assertEqual(self.focused_id(), "horse5_2")
        actions.send_keys("99,999").perform()  # a sixth character is refused, as in the race fields
        self.assertEqual(self.el("horse5_2").get_attribute("value"), "99,99")
        rows = self.table_rows()
        self.assertEqual(rows[0], [["1", "23,14", "940 adet", "2030 tl"], True])
        self.assertEqual(self.el("willPaysCaption").text, "Hangi at ne verir: 5.koşu, kurala göre")
        # On through the other horses to the table itself, which takes the focus
        # (it scrolls sideways where a screen is narrow) and is named by its caption.
        for _ in range(140):
            if self.focused_id() == "willPaysRegion":
                break
            tab()
        self.assertEqual(self.focused_id(), "willPaysRegion")
        self.assertEqual(self.driver.execute_script(
            "const r = document.activeElement; return document.getElementById(r.getAttribute('aria-labelledby')).textContent"),
            "Hangi at ne verir: 5.koşu, kurala göre")

    def rows_and_notes(self):
        """The table's rows as horse, share and the note saying why a share is more than its AGF."""
        return self.driver.execute_script(
            "return [...document.getElementById('willPaysTable').tBodies[0].rows].map(r => [r.cells[0].firstChild.textContent,"
            " r.cells[1].firstChild.textContent, r.cells[1].querySelector('.share-note')?.textContent ?? '',"
            " ...[...r.cells].slice(2).map(c => c.textContent)])")

    # The six-leg example with the sixth leg open, K = 54,510,400: a share s
    # gives N = round(K x 5,75 x 5,42 x 75,49 x 30,95 x 23,14 x s / 10^12)
    # and P = round(1907864 / N), worked in decimal:
    # 35 -> 3214.61: 3215 adet, 593 tl; 14,73 -> 1352.89: 1353 adet, 1410 tl;
    # 30 -> 2755.38: 2755 adet, 693 tl; 19,73 -> 1812.12: 1812 adet, 1053 tl.
    MARKED = [["1", "35", " (koşmazlar dahil)", "3215 adet", "593 tl"],
              ["2", "14,73", " (eküri ile)", "1353 adet", "1410 tl"],
              ["3", "14,73", " (eküri ile)", "1353 adet", "1410 tl"]]

    @only_in("chromium", "webkit", why="Space checks no focused box in Firefox under automation (its window never has the focus)")
    def test_marks_by_keyboard_alone(self):
        self.open()
        self.choose_pool(1)
        self.menu("rnek1")
        self.open_tables()
        self.el("horse6_1").click()
        actions = browsers.actions(self.driver)
        tab = lambda: actions.send_keys(Keys.TAB).perform()  # noqa: E731
        # Horse 1 runs alone; 2 and 3 are eküri 1; 4 is scratched.
        actions.send_keys("30").perform()
        for expected in ("scratched6_1", "ekuri6_1", "mark6_1", "banko6_1", "excluded6_1", "horse6_2"):
            tab()
            self.assertEqual(self.focused_id(), expected)

        def past(controls):
            for _ in range(controls):
                tab()
        actions.send_keys("10,23").perform()
        past(2)
        actions.send_keys("1").perform()  # the eküri chosen by typing its number
        past(4)
        actions.send_keys("4,5").perform()
        past(2)
        actions.send_keys("1").perform()
        past(4)
        actions.send_keys("5").perform()
        tab()
        self.assertEqual(self.focused_id(), "scratched6_4")
        actions.send_keys(Keys.SPACE).perform()
        self.assertTrue(self.el("scratched6_4").is_selected())
        # The scratched horse counts for the substitute, horse 1 by default,
        # and the eküri's two rows are its summed share.
        self.assertEqual(self.rows_and_notes(), self.MARKED)
        self.assertEqual(self.el("substitute6").get_attribute("value"), "0")
        self.assertEqual(self.driver.execute_script("return document.getElementById('substitute6').options[0].text"), "En yüksek AGF (1)")
        # The substitute named by keys: horse 2, so its eküri takes the scratched 5.
        self.el("substitute6").send_keys("2")
        self.assertEqual(self.el("substitute6").get_attribute("value"), "2")
        self.assertEqual(self.rows_and_notes(), [
            ["1", "30", "", "2755 adet", "693 tl"],
            ["2", "19,73", " (eküri ile, koşmazlar dahil)", "1812 adet", "1053 tl"],
            ["3", "19,73", " (eküri ile, koşmazlar dahil)", "1812 adet", "1053 tl"]])
        # A scratched substitute: a line, no rows, no dialog.
        self.el("scratched6_2").click()
        self.assertIsNone(self.table_rows())
        self.assertEqual(self.el("cardProblems").text, "Koşmazların sayıldığı at 2 numaralı at, ama o da koşmaz.")
        self.assertFalse(self.driver.execute_script("return document.getElementById('messageDialog').open"))

    def mark_card(self):
        """The card of test_marks_by_keyboard_alone, set as a bettor's clicks set it."""
        for horse, agf in ((1, "30"), (2, "10,23"), (3, "4,5"), (4, "5")):
            self.el(f"horse6_{horse}").send_keys(agf)
        for horse in (2, 3):
            self.el(f"ekuri6_{horse}").send_keys("1")
        self.el("scratched6_4").click()

    def test_the_card_comes_back_after_a_reload_and_goes_with_temizle(self):
        self.open()
        self.choose_pool(1)
        self.menu("rnek1")
        self.paste("edit6", "30,9")  # the fifth race typed over
        box = self.clear_box()
        box.send_keys("E")  # completed to ELAZIĞ, whose divisor is 5
        self.open_tables()
        self.mark_card()
        self.el("substitute6").send_keys("1")
        self.el("mark6_2").click()
        self.paste("unitPrice", "2,5")
        before = self.rows_and_notes()
        self.assertEqual([row[:3] for row in before], [row[:3] for row in self.MARKED])
        # A reload, as a phone does with a tab it had put away.
        self.load()
        self.assertTrue(self.el("RadioButton1").is_selected())
        self.assertEqual([self.el(f"edit{n}").get_attribute("value") for n in range(1, 8)],
                         ["1907864", "5,75", "5,42", "75,49", "30,95", "30,9", "10,23"])
        self.assertEqual(self.el("ComboBox1").get_attribute("value"), "ELAZIĞ")
        # The tables open at once, as they were left, with every card, mark and the unit price.
        self.assertEqual(self.el("willPaysToggle").get_attribute("aria-expanded"), "true")
        self.assertEqual([self.el(f"horse6_{h}").get_attribute("value") for h in range(1, 6)], ["30", "10,23", "4,5", "5", ""])
        self.assertEqual([self.el(f"ekuri6_{h}").get_attribute("value") for h in range(1, 5)], ["0", "1", "1", "0"])
        self.assertEqual([self.el(f"scratched6_{h}").is_selected() for h in range(1, 5)], [False, False, False, True])
        self.assertEqual([self.el(f"mark6_{h}").is_selected() for h in range(1, 4)], [False, True, False])
        self.assertEqual(self.el("substitute6").get_attribute("value"), "1")
        self.assertEqual(self.el("unitPrice").get_attribute("value"), "2,5")
        self.assertEqual(self.rows_and_notes(), before)
        # "Hesapla" computes from what came back, with the hippodrome's divisor.
        self.el("Button1").click()
        # K = round(1907864 x 2 x 100 / 5) = 76,314,560; K x 5,75 x 5,42 x 75,49 x 30,95 x 30,9 x 10,23 / 10^12
        # = 1756.54: 1757 adet, round(1085.86) = 1086 tl.
        self.assertEqual(self.wait_for_results(), ("1757 adet", "1086 tl"))
        # Temizle clears the form, the cards and the ticket, and forgets them: a
        # reload starts anew, the tables open as they were left.
        self.menu("emizle1")
        self.assertEqual(self.el("horse6_1").get_attribute("value"), "")
        self.assertFalse(self.el("mark6_2").is_selected())
        self.assertEqual(self.el("unitPrice").get_attribute("value"), "")
        self.assertEqual(self.el("willPaysToggle").get_attribute("aria-expanded"), "true")
        self.load()
        self.assertFalse(self.el("RadioButton1").is_selected())
        self.assertEqual(self.el("edit6").get_attribute("value"), "")  # as a first visit has it
        self.assertEqual(self.el("willPaysToggle").get_attribute("aria-expanded"), "true")
        self.choose_pool(1)
        self.assertEqual(self.el("horse6_1").get_attribute("value"), "")
        self.assertFalse(self.el("scratched6_4").is_selected())
        # A kept state of another version, or a damaged one, is passed over without an error.
        for kept in ('{"version":0,"pool":0}', '{"version":1,"pool":9}', "{not json", '{"version":1}', "null"):
            with self.subTest(kept=kept):
                self.driver.execute_script("localStorage.setItem('altili-ne-verir.form', arguments[0])", kept)
                self.load()
                self.assertFalse(self.el("RadioButton1").is_selected())
                self.assertEqual(self.el("willPaysMessage").text, "Önce bahis türünü seçiniz.")

    def matrix(self):
        """The pair matrix as seen and as heard: its caption, its column headers
        (scope, name, marked), and each row's header and cells (shown text, name, marked)."""
        return self.driver.execute_script(
            "const t = document.getElementById('pairPaysTable');"
            "if (t.closest('[hidden]')) return null;"
            "const header = (c) => [c.scope, c.querySelector('.sr-only').textContent, c.classList.contains('current')];"
            "const cell = (c) => c.tagName === 'TH' ? header(c) : [c.firstChild.textContent, c.querySelector('.sr-only')?.textContent ?? null,"
            " c.classList.contains('current')];"
            "return {caption: t.caption.textContent, columns: [...t.tHead.rows[0].cells].slice(1).map(header),"
            " rows: [...t.tBodies[0].rows].map(r => [r.classList.contains('current'), ...[...r.cells].map(cell)])};")

    def test_two_pasted_columns_give_the_matrix_on_a_phone(self):
        self.narrow(360)
        try:
            self.choose_pool(1)
            self.menu("rnek1")
            self.open_tables()
            self.el("legCount").send_keys("2")
            self.assertEqual(self.el("openLeg").get_attribute("value"), "5,6")  # the pool's last two
            self.assertEqual(self.el("openLegCaption").text, "Koşacak ayaklar")
            # A tab for each leg, heard in words; the fifth's card shown.
            self.assertEqual(self.driver.execute_script(
                "return [...document.querySelectorAll('#legTabs [role=tab]')].map(t => [t.id, t.getAttribute('aria-selected'),"
                " t.querySelector('.sr-only').textContent])"),
                [["legTab5", "true", "beşinci koşu"], ["legTab6", "false", "altıncı koşu"]])
            self.paste_by_keys("horse5_1", "30\n23,14\n9,5\n")
            self.el("legTab6").click()
            self.paste_by_keys("horse6_1", RACE_CARD)
            # Each leg's horses in a group named by its leg, in the tab's panel.
            self.assertEqual(self.driver.execute_script(
                "return ['leg6'].map(id => document.getElementById(id))"
                ".map(g => [g.tagName, g.closest('[role=tabpanel]').getAttribute('aria-labelledby'), g.querySelector('legend').textContent])"),
                [["FIELDSET", "legTab6", "Atların AGF %: altıncı koşu"]])
            matrix = self.matrix()
            self.assertEqual(matrix["caption"], "Hangi ikili ne verir: 5.koşu ve 6.koşu, kurala göre")
            self.assertEqual(len(matrix["columns"]), 14)
            # Race 6 reads 10,23 (horse 3's) and race 5 23,14 (horse 2's): that column and that row are marked.
            self.assertEqual(matrix["columns"][:3], [["col", "altıncı koşu 1", False], ["col", "altıncı koşu 2", False],
                                                     ["col", "altıncı koşu 3, altıncı koşu alanındaki AGF", True]])
            self.assertEqual([row[0] for row in matrix["rows"]], [False, True, False])
            self.assertEqual([row[1] for row in matrix["rows"]], [["row", "beşinci koşu 1", False],
                                                                  ["row", "beşinci koşu 2, beşinci koşu alanındaki AGF", True],
                                                                  ["row", "beşinci koşu 3", False]])
            # (23,14; 10,23) is the six-leg example, 940 adet, 2030 tl; (30; 10,23):
            # K a1..a4 x 30 x 10,23 / 10^12 = 1218.12: 1218 adet, round(1566.39) = 1566 tl.
            self.assertEqual(matrix["rows"][1][2 + 2], ["2030 tl", "2030 tl, 940 adet", True])
            self.assertEqual(matrix["rows"][0][2 + 2], ["1566 tl", "1566 tl, 1218 adet", True])
            self.assertEqual(matrix["rows"][0][2 + 1][2], False)
            # Horse 9's 5x is no number: its column reports it, the others give figures.
            self.assertEqual({row[2 + 8][0] for row in matrix["rows"]}, {"'5x' is not a valid floating point value."})
            self.assertNotIn(None, [cell[1] for row in matrix["rows"] for cell in row[2:2 + 8]])
            # Race 1 at 11,5 for 5,75 changes every cell, shown and heard alike:
            # K x 11,5 x 5,42 x 75,49 x 30,95 x 23,14 x 10,23 / 10^12 = 1879.17: 1879 adet, round(1015.36) = 1015 tl.
            self.paste("edit2", "11,5")
            self.assertEqual(self.matrix()["rows"][1][2 + 2], ["1015 tl", "1015 tl, 1879 adet", True])
            self.paste("edit2", "5,75")
            # The page itself does not scroll sideways; the matrix does, within its region.
            self.assertLessEqual(self.driver.execute_script(
                "return document.documentElement.scrollWidth - document.documentElement.clientWidth"), 0)
            # By keyboard: from the leg's substitute, past its note, to the matrix,
            # which the arrow keys scroll while its row headers stay in view.
            self.el("substitute6").send_keys("0")
            for _ in range(3):
                if self.focused_id() == "pairPaysRegion":
                    break
                browsers.actions(self.driver).send_keys(Keys.TAB).perform()
            self.assertEqual(self.focused_id(), "pairPaysRegion")
            browsers.actions(self.driver).send_keys(*[Keys.ARROW_RIGHT] * 6).perform()
            WebDriverWait(self.driver, 5).until(lambda d: d.execute_script(
                "return document.getElementById('pairPaysRegion').scrollLeft > 20"))
            self.assertEqual(self.driver.execute_script(
                "const r = document.getElementById('pairPaysRegion').getBoundingClientRect();"
                "const h = document.getElementById('pairPaysTable').tBodies[0].rows[0].cells[0].getBoundingClientRect();"
                "return [Math.round(h.left - r.left), h.right < r.right]"), [0, True])
        finally:
            if ENGINE == "webkit":
                self.driver.switch_to.default_content()
            self.driver.set_window_size(1280, 800)
        # Both legs come back after a reload, the sixth's tab as it was left.
        self.load()
        self.assertEqual(self.el("legCount").get_attribute("value"), "2")
        self.assertEqual(self.el("legTab6").get_attribute("aria-selected"), "true")
        self.assertEqual(self.el("horse6_3").get_attribute("value"), "10,23")
        self.assertEqual(self.matrix()["rows"][1][2 + 2][0], "2030 tl")
        # Other legs, by typing the pair's start: races 4 and 5, each with its own card.
        self.el("openLeg").send_keys("4")
        self.assertEqual(self.el("openLeg").get_attribute("value"), "4,5")
        self.assertEqual(self.driver.execute_script("return [...document.querySelectorAll('#legTabs [role=tab]')].map(t => t.id)"),
                         ["legTab4", "legTab5"])
        self.assertIsNone(self.matrix())  # race 4's card is empty
        self.paste("horse4_1", "12,05")  # any later change keeps the chosen legs
        self.assertEqual(self.matrix()["caption"], "Hangi ikili ne verir: 4.koşu ve 5.koşu, kurala göre")
        self.assertEqual(self.matrix()["rows"][0][1][1], "dördüncü koşu 1")
        self.assertEqual(self.driver.execute_script("return document.querySelector('#leg4 legend').textContent"), "Atların AGF %: dördüncü koşu")
        self.assertEqual(self.el("openLeg").get_attribute("value"), "4,5")
        self.el("legCount").send_keys("1")
        self.assertIsNone(self.matrix())
        self.assertFalse(self.el("legTabs").is_displayed())
        self.assertEqual(self.el("openLeg").get_attribute("value"), "6")
        # Race 6's own card again: horse 2's 12,05 with the example's other legs,
        # K a1..a5 x 12,05 / 10^12 = 939.58 x 12,05 / 10,23 = 1106.74: 1107 adet, round(1723.46) = 1723 tl.
        self.assertEqual(self.table_rows()[1], [["2", "12,05", "1107 adet", "1723 tl"], False])
        # Reloaded with one leg, the other legs' cards are not made; kept all the same, they are there when their legs run.
        self.load()
        self.assertIsNone(self.driver.execute_script("return document.getElementById('horse5_2')"))
        self.paste("horse6_5", "4")  # a change keeps the page's state, the unseen legs in it
        self.load()
        self.el("legCount").send_keys("2")
        self.assertEqual(self.el("openLeg").get_attribute("value"), "4,5")  # the pair chosen last for two legs
        self.el("legTab5").click()
        self.wait_for_element("horse5_1")
        self.assertEqual([self.el(f"horse5_{h}").get_attribute("value") for h in range(1, 4)], ["30", "23,14", "9,5"])
        # Temizle clears the cards of legs not made in this visit too.
        self.el("legCount").send_keys("1")
        self.load()
        self.menu("emizle1")
        self.el("legCount").send_keys("2")
        self.assertEqual(self.el("openLeg").get_attribute("value"), "5,6")  # Temizle forgot the pair chosen
        self.wait_for_element("horse5_1")
        self.assertEqual([self.el(f"horse5_{h}").get_attribute("value") for h in range(1, 4)], ["", "", ""])

    # ---- the horse tables on demand, the legs to run and the ticket --------

    def rects(self, selector):
        return self.driver.execute_script(
            "return [...document.querySelectorAll(arguments[0])].map(e => { const r = e.getBoundingClientRect();"
            " return [e.id || e.textContent, Math.round(r.x), Math.round(r.y), Math.round(r.width), Math.round(r.height)]; })", selector)

    @only_in("chromium", "webkit", why=KEYS_PRESS_BUTTONS)
    def test_the_tables_open_by_keyboard_alone(self):
        self.open()
        # Closed on a first visit, and nothing of them made.
        self.assertEqual(self.el("willPaysToggle").get_attribute("aria-expanded"), "false")
        self.assertEqual(self.el("willPaysToggle").get_attribute("aria-controls"), "willPaysBody")
        self.assertFalse(self.el("willPaysBody").is_displayed())
        self.assertEqual(self.driver.execute_script("return document.getElementById('willPaysBody').children.length"), 0)
        self.choose_pool(1)
        above = self.rects("#Form1 input, #Form1 button, #Form1 label, #willPaysToggle")
        actions = browsers.actions(self.driver)
        for _ in range(30):
            if self.focused_id() == "willPaysToggle":
                break
            actions.send_keys(Keys.TAB).perform()
        self.assertEqual(self.focused_id(), "willPaysToggle")
        # Enter opens them: the state says so, the focus stays on the button, nothing above it moves.
        actions.send_keys(Keys.ENTER).perform()
        self.assertEqual(self.el("willPaysToggle").get_attribute("aria-expanded"), "true")
        self.assertTrue(self.el("willPaysBody").is_displayed())
        self.assertEqual(self.focused_id(), "willPaysToggle")
        self.assertEqual(self.rects("#Form1 input, #Form1 button, #Form1 label, #willPaysToggle"), above)
        # Made now: the choosers and the open leg's card.
        self.assertTrue(self.el("legCount").is_displayed())
        self.assertTrue(self.el("horse6_1").is_displayed())
        # Space closes them, and opens them again; Tab then goes into them.
        actions.send_keys(Keys.SPACE).perform()
        self.assertEqual(self.el("willPaysToggle").get_attribute("aria-expanded"), "false")
        self.assertFalse(self.el("willPaysBody").is_displayed())
        actions.send_keys(Keys.SPACE).perform()
        self.assertEqual(self.el("willPaysToggle").get_attribute("aria-expanded"), "true")
        actions.send_keys(Keys.TAB).perform()
        self.assertEqual(self.focused_id(), "scale-rule")  # first the scale of what they show

    def test_the_tables_stay_open_across_a_reload_and_temizle(self):
        self.open()
        self.open_tables()
        self.load()
        # Open at once on the next visit, made without a click.
        self.assertEqual(self.el("willPaysToggle").get_attribute("aria-expanded"), "true")
        self.assertTrue(self.el("legCount").is_displayed())
        self.choose_pool(1)
        self.menu("rnek1")
        self.menu("emizle1")
        self.assertEqual(self.el("willPaysToggle").get_attribute("aria-expanded"), "true")
        self.load()
        self.assertEqual(self.el("willPaysToggle").get_attribute("aria-expanded"), "true")
        # Closed, they stay closed.
        self.el("willPaysToggle").click()
        self.load()
        self.assertEqual(self.el("willPaysToggle").get_attribute("aria-expanded"), "false")
        self.assertFalse(self.el("willPaysBody").is_displayed())

    def ticket(self):
        """The ticket's figures as seen: each line's caption, value and the horses that give it."""
        return self.driver.execute_script(
            "return Object.fromEntries([...document.querySelectorAll('#ticketFigures .figure:not([hidden])')].map(f =>"
            " [f.querySelector('dt').textContent, [f.querySelector('dd').firstChild?.textContent ?? '',"
            " f.querySelector('.detail')?.textContent ?? '']]))")

    # Three legs to run after the example's first three legs, K = 54,510,400,
    # a1..a3 = 5,75 x 5,42 x 75,49; race 4: 30, 20; race 5: 23,14, 40; race 6:
    # 10,23, 30. Worked in exact decimals, N = round(K a1..a3 s4 s5 s6 / 10^12)
    # and P = round(1907864 / N):
    #   30 40 30: 4617 adet, 413 tl      30 23,14 30: 2671 adet, 714 tl
    #   30 23,14 10,23: 911 adet, 2094 tl      20 23,14 10,23: 607 adet, 3143 tl
    # Every horse marked: 8 combinations, all of the chance; rising by return,
    # the weights 36000, 24000, 20826 of 127006 first pass half at 714.
    # Four horses marked (4: 1; 5: 1; 6: 1, 2): 2 combinations, the chance
    # 30/50 x 23,14/63,14 = 0.21989 (1 in 4.55); of 20826 and 7101.67, 714 holds half.
    TICKETS = [
        ("every horse, misli 2", None, "1,25", "2",
         {"Kombinasyon": ["8", ""], "Kupon bedeli": ["20 tl", ""], "İsabet şansı (AGF'ye göre)": ["%100 (1 / 1)", ""],
          "En düşük ödeme": ["826 tl", "4.koşu 1, 5.koşu 2, 6.koşu 2"], "Ortanca ödeme": ["1428 tl", "4.koşu 1, 5.koşu 1, 6.koşu 2"],
          "En yüksek ödeme": ["6286 tl", "4.koşu 2, 5.koşu 1, 6.koşu 1"], "Bedelinden fazla ödeme şansı": ["%100", "(isabet ederse %100)"]}),
        ("four horses", {4: (1,), 5: (1,), 6: (1, 2)}, "0,5", "1",
         {"Kombinasyon": ["2", ""], "Kupon bedeli": ["1 tl", ""], "İsabet şansı (AGF'ye göre)": ["%22 (1 / 4,5)", ""],
          "En düşük ödeme": ["714 tl", "4.koşu 1, 5.koşu 1, 6.koşu 2"], "Ortanca ödeme": ["714 tl", "4.koşu 1, 5.koşu 1, 6.koşu 2"],
          "En yüksek ödeme": ["2094 tl", "4.koşu 1, 5.koşu 1, 6.koşu 1"], "Bedelinden fazla ödeme şansı": ["%22", "(isabet ederse %100)"]}),
    ]

    def test_a_ticket_over_three_legs(self):
        for name, marks, price, misli, figures in self.TICKETS:
            with self.subTest(ticket=name):
                self.open()
                self.choose_pool(1)
                self.menu("rnek1")
                self.open_tables()
                self.el("legCount").send_keys("3")
                self.wait_for_element("legTab4")
                self.assertEqual(self.el("openLeg").get_attribute("value"), "4,5,6")
                self.assertEqual(self.el("ticketHint").text, "Kupon için her koşacak ayakta oynadığınız atları işaretleyin.")
                # A table of three columns, as a spreadsheet copies it, pasted by Ctrl+V into the
                # fourth leg's first horse fills the three legs.
                self.paste_by_keys("horse4_1", "30\t23,14\t10,23\r\n20\t40\t30\r\n")
                self.assertEqual(self.el("pasteNotice").text, "3 ayakta 6 atın AGF'si yazıldı.")
                for race in (4, 5, 6):
                    self.el(f"legTab{race}").click()
                    if marks is None:
                        self.el(f"allHorses{race}").click()
                    else:
                        for horse in marks[race]:
                            self.el(f"mark{race}_{horse}").click()
                self.assertEqual(self.driver.execute_script(
                    "return [...document.querySelectorAll('#legTabs .badge')].map(b => b.textContent)"),
                    ["2", "2", "2"] if marks is None else ["1", "1", "2"])
                self.assertEqual(self.ticket()["Kupon bedeli"], ["birim fiyat girilmedi", ""])
                self.el("unitPrice").send_keys(price)
                self.paste("misli", misli)
                self.assertEqual(self.ticket(), figures)
                # The chart's table holds the bars' figures: a row per bar, each bar as tall as its share of the tallest.
                bars = self.driver.execute_script(
                    "return [...document.querySelectorAll('#ticketChart rect.bar')].map(r => Number(r.getAttribute('height')))")
                rows = self.driver.execute_script(
                    "return [...document.getElementById('ticketChartTable').tBodies[0].rows].map(r => [r.cells[0].textContent,"
                    " Number(r.cells[1].textContent.slice(1).replace(',', '.'))])")
                self.assertEqual(len(bars), len(rows))
                self.assertGreater(len(rows), 1)
                tallest = max(share for _, share in rows)
                for height, (label, share) in zip(bars, rows):
                    self.assertAlmostEqual(height / max(bars), share / tallest, delta=0.01, msg=label)
                # A reload keeps it all; Temizle clears it.
                self.load()
                self.assertEqual(self.el("unitPrice").get_attribute("value"), price)
                self.assertEqual(self.el("misli").get_attribute("value"), misli)
                self.assertEqual(self.ticket(), figures)
                self.menu("emizle1")
                self.assertEqual(self.el("unitPrice").get_attribute("value"), "")
                self.assertEqual(self.el("misli").get_attribute("value"), "1")
                self.assertEqual(self.el("openLeg").get_attribute("value"), "6")
                self.assertTrue(self.el("ticketHint").is_displayed())

    def test_six_legs_on_a_phone(self):
        self.narrow(360)
        try:
            self.choose_pool(1)
            self.open_tables()
            self.el("legCount").send_keys("6")
            self.wait_for_element("legTab1")
            self.paste_by_keys("horse1_1", "".join(f"{h + 1}0\t{h + 2}0\t{h + 3}0\t{h + 4}0\t{h + 5}0\t{h + 1}5\n" for h in range(4)))
            self.assertEqual(self.el("pasteNotice").text, "6 ayakta 24 atın AGF'si yazıldı.")
            for race in range(1, 7):
                self.el(f"legTab{race}").click()
                self.el(f"mark{race}_1").click()
                self.assertEqual(self.el(f"horse{race}_4").get_attribute("value"), f"{race + 3}0" if race < 6 else "45")
            # 1 combination; no amount yet, so no returns: the chance stands.
            self.assertEqual(self.ticket()["Kombinasyon"], ["1", ""])
            self.assertLessEqual(self.driver.execute_script(
                "return document.documentElement.scrollWidth - document.documentElement.clientWidth"), 0)
        finally:
            if ENGINE == "webkit":
                self.driver.switch_to.default_content()
            self.driver.set_window_size(1280, 800)

    # Two legs to run, each with a scratched horse and a named substitute
    # other than the default, worked apart from the page: the fifth leg's
    # horse 3 (10) scratched counts for horse 2, named (20 + 10 = 30), not for
    # horse 1 (30, the default); the sixth's horse 3 (8) for horse 4, named
    # (12 + 8 = 20), not for horse 1 (40). With the example's first four legs,
    # N = round(K a1..a4 s5 s6 / 10^12), P = round(1907864 / N):
    #   30 x 40: 4762.97, 4763 adet, 401 tl    30 x 25: 2976.86, 2977 adet, 641 tl
    #   30 x 20: 2381.48, 2381 adet, 801 tl     5 x 40: 793.83, 794 adet, 2403 tl
    #    5 x 25: 496.14, 496 adet, 3846 tl      5 x 20: 396.91, 397 adet, 4806 tl
    def test_the_matrix_with_a_named_substitute_in_each_leg(self):
        self.example_with_legs_to_run(2)
        for race, agfs, substitute in ((5, ("30", "20", "10", "5"), "2"), (6, ("40", "25", "8", "12"), "4")):
            self.el(f"legTab{race}").click()
            for horse, agf in enumerate(agfs, start=1):
                self.paste(f"horse{race}_{horse}", agf)
            self.el(f"scratched{race}_3").click()
            self.el(f"substitute{race}").send_keys(substitute)
            self.assertEqual(self.el(f"substitute{race}").get_attribute("value"), substitute)
        matrix = self.matrix()
        self.assertEqual([row[1][1] for row in matrix["rows"]], ["beşinci koşu 1", "beşinci koşu 2", "beşinci koşu 4"])
        self.assertEqual([column[1] for column in matrix["columns"]], ["altıncı koşu 1", "altıncı koşu 2", "altıncı koşu 4"])
        shares = self.driver.execute_script(
            "const t = document.getElementById('pairPaysTable');"
            "return [[...t.tBodies[0].rows].map(r => r.cells[0].querySelector('.share').textContent),"
            " [...t.tHead.rows[0].cells].slice(1).map(c => c.querySelector('.share').textContent)]")
        self.assertEqual(shares, [["30", "30", "5"], ["40", "25", "20"]])
        self.assertEqual([[cell[1] for cell in row[2:]] for row in matrix["rows"]], [
            ["401 tl, 4763 adet", "641 tl, 2977 adet", "801 tl, 2381 adet"],
            ["401 tl, 4763 adet", "641 tl, 2977 adet", "801 tl, 2381 adet"],
            ["2403 tl, 794 adet", "3846 tl, 496 adet", "4806 tl, 397 adet"]])

    # A change that keeps a cell's payout but moves its count: race 1 at
    # 5,751 for 5,75 takes the cell (20; 30) from 2381.48 to 2381.90, so from
    # 2381 to 2382 adet, and 1907864 / 2382 = 800.95 still rounds to 801 tl.
    def test_a_cells_heard_name_follows_its_count(self):
        self.example_with_legs_to_run(2)
        self.paste("horse5_1", "20")
        self.el("legTab6").click()
        self.paste("horse6_1", "30")
        self.assertEqual(self.matrix()["rows"][0][2][:2], ["801 tl", "801 tl, 2381 adet"])
        self.paste("edit2", "5,751")
        self.assertEqual(self.matrix()["rows"][0][2][:2], ["801 tl", "801 tl, 2382 adet"])

    def test_the_legs_to_run_follow_a_pool_without_them(self):
        self.open()
        self.choose_pool(1)
        self.open_tables()
        self.el("legCount").send_keys("2")
        self.wait_for_element("legTab5")
        self.driver.execute_script("const s = document.getElementById('openLeg'); s.value = '2,4';"
                                   "s.dispatchEvent(new Event('change', {bubbles: true}));")
        self.assertEqual(self.driver.execute_script("return [...document.querySelectorAll('#legTabs [role=tab]')].map(t => t.id)"),
                         ["legTab2", "legTab4"])
        # The four-leg pool runs races 3 to 6: race 2 is none of its legs, so its last two run.
        self.choose_pool(3)
        self.assertEqual(self.el("openLeg").get_attribute("value"), "5,6")
        self.assertEqual(self.matrix() and self.matrix()["caption"], None)  # no horses yet: no matrix
        self.assertEqual(self.driver.execute_script("return [...document.querySelectorAll('#legTabs [role=tab]')].map(t => t.id)"),
                         ["legTab5", "legTab6"])
        # Back in the six-leg pool the pair chosen there runs again.
        self.choose_pool(1)
        self.assertEqual(self.el("openLeg").get_attribute("value"), "2,4")

    def test_a_kept_state_at_its_edges(self):
        """A state kept by this version with an eküri at the last number
        accepted comes back; one past it, a rule past hariç, or a state of
        another version, is passed over; the versions before this one come
        back on their races."""
        self.open()
        self.choose_pool(1)
        self.open_tables()
        self.paste("horse6_1", "30")
        kept = self.driver.execute_script("return localStorage.getItem('altili-ne-verir.form')")
        # The version before this one had no budget and no banko or hariç: taken up.
        for version, ekuri, rule, comes_back in ((3, 4, 2, True), (3, 5, 0, False), (3, 4, 3, False), (2, 4, None, True),
                                                 (4, False, 0, False), ("3", False, 0, False), (True, False, 0, False)):
            with self.subTest(version=version, ekuri=ekuri, rule=rule):
                self.driver.execute_script(
                    "const s = JSON.parse(arguments[0]); s.version = arguments[1];"
                    "if (arguments[2] !== false) s.cards[5].horses[0].ekuri = arguments[2];"
                    "if (arguments[3] === null) { delete s.budget; delete s.aim; s.cards.forEach(c => c.horses.forEach(h => delete h.rule)); }"
                    "else s.cards[5].horses[0].rule = arguments[3];"
                    "localStorage.setItem('altili-ne-verir.form', JSON.stringify(s));", kept, version, ekuri, rule)
                self.load()
                self.assertEqual(self.el("RadioButton1").is_selected(), comes_back)
                if comes_back:
                    self.assertEqual(self.el("horse6_1").get_attribute("value"), "30")
                    self.assertEqual(self.el("ekuri6_1").get_attribute("value"), str(ekuri))
                    self.assertEqual(self.el("excluded6_1").is_selected(), rule == 2)
        # The first version kept one open leg's card (and a second): it comes back on its race.
        first = {"version": 1, "pool": 0, "races": ["5,75", "5,42", "75,49", "30,95", "23,14", ""], "amount": "1907864",
                 "hippodrome": "ADANA", "poolDivisor": 7, "openRace": 5, "legCount": 1, "openRaces": [0, 0], "substitute": 0,
                 "horses": [{"agf": "23,14" if h == 0 else "", "scratched": False, "ekuri": 0} for h in range(24)]}
        self.driver.execute_script("localStorage.clear(); localStorage.setItem('altili-ne-verir.form', arguments[0])", json.dumps(first))
        self.load()
        # Taken and kept in this version's form: still there after a second reload.
        for _ in range(2):
            self.assertEqual(self.el("willPaysToggle").get_attribute("aria-expanded"), "true")
            self.assertEqual(self.el("openLeg").get_attribute("value"), "5")
            self.assertEqual(self.el("horse5_1").get_attribute("value"), "23,14")
            self.load()

    def told(self, text):
        """Waits until the ticket's status, what a screen reader is told, reads text."""
        WebDriverWait(self.driver, 5).until(lambda d: self.el("ticketStatus").get_attribute("textContent") == text,
                                            message="the ticket status never read: " + text)

    # Legs 5 and 6 after the example's first four. The fifth: horses 1 and 2
    # at 30 and 20; the sixth: 40, 30, 20 running and a fourth, 10, scratched.
    # Horse 1 of the fifth marked and every running horse of the sixth: 3
    # combinations, the chance 30/50 x 90/90 = 60 %.
    def test_what_the_ticket_tells_and_marks(self):
        self.example_with_legs_to_run(2)
        self.paste_by_keys("horse5_1", "30\n20\n")
        self.el("legTab6").click()
        self.paste_by_keys("horse6_1", "40\n30\n20\n10\n")
        self.el("scratched6_4").click()
        self.el("legTab5").click()
        # A leg without a mark: heard without a chance, never "%0".
        self.el("mark5_1").click()
        self.told("Kombinasyon 0, kupon bedeli birim fiyat girilmedi.")
        self.el("legTab6").click()
        self.el("allHorses6").click()
        self.assertEqual([self.el(f"mark6_{h}").is_selected() for h in range(1, 5)], [True, True, True, False])
        self.assertEqual(self.ticket()["Kombinasyon"], ["3", ""])
        self.told("Kombinasyon 3, kupon bedeli birim fiyat girilmedi, AGF'ye göre isabet şansı %60.")
        # The price and the misli are told as they change, not only a mark.
        self.el("unitPrice").send_keys("2")
        self.told("Kombinasyon 3, kupon bedeli 6 tl, AGF'ye göre isabet şansı %60.")
        self.paste("misli", "3")
        self.told("Kombinasyon 3, kupon bedeli 18 tl, AGF'ye göre isabet şansı %60.")

    def test_a_table_pasted_into_a_later_leg_fills_it_and_the_next(self):
        self.example_with_legs_to_run(3)
        self.paste("horse4_1", "12")
        self.el("legTab5").click()
        self.paste_by_keys("horse5_1", "30\t40\r\n20\t10\r\n")
        self.assertEqual(self.el("pasteNotice").text, "2 ayakta 4 atın AGF'si yazıldı.")
        self.el("legTab6").click()
        self.assertEqual([self.el(f"horse6_{h}").get_attribute("value") for h in (1, 2, 3)], ["40", "10", ""])
        self.el("legTab5").click()
        self.assertEqual([self.el(f"horse5_{h}").get_attribute("value") for h in (1, 2, 3)], ["30", "20", ""])
        self.el("legTab4").click()
        self.assertEqual([self.el(f"horse4_{h}").get_attribute("value") for h in (1, 2)], ["12", ""])

    def test_typing_over_a_selection_replaces_it(self):
        cases = [
            # field, text, selection, typed key, text afterwards
            ("edit2", "99,99", (0, 5), "1", "1"),
            ("edit2", "99,99", (0, 2), "1", "1,99"),
            ("edit2", "99,99", (3, 5), "5", "99,5"),
            ("edit2", "99,99", (5, 5), "1", "99,99"),   # a sixth character
            ("edit2", "5,75", (0, 1), "9", "9,75"),
            ("edit2", "5,75", (0, 1), "-", "5,75"),
            ("edit1", "5000000", (0, 1), "9", "5000000"),  # 9000000 is past the maximum
            ("edit1", "5000000", (0, 7), "9", "9"),
            ("edit1", "5000000", (1, 7), "0", "50"),
        ]
        self.open()
        self.choose_pool(1)
        for field, text, (start, end), key, expected in cases:
            with self.subTest(field=field, text=text, selection=(start, end), key=key):
                element = self.el(field)
                self.driver.execute_script(
                    "const f = arguments[0]; f.value = arguments[1]; f.focus(); f.setSelectionRange(arguments[2], arguments[3]);",
                    element, text, start, end)
                browsers.actions(self.driver).send_keys(key).perform()
                self.assertEqual(element.get_attribute("value"), expected)

    @only_in("chromium", why="input-method composition is driven through Chromium's DevTools protocol")
    def test_input_method_text_is_checked_when_committed(self):
        cases = [
            # field, text before, committed text, text afterwards
            ("edit2", "", "x", ""),
            ("edit2", "", "5", "5"),
            ("edit2", "", "12", "12"),
            ("edit2", "9", "9,", "99,"),
            ("edit2", "99", "9", "99"),       # 999 is past 99,99
            ("edit1", "", "0", ""),           # below the minimum
            ("edit1", "", "٥", ""),           # an Arabic-Indic five is no digit here
            ("edit1", "12", "34", "1234"),
            ("horse6_1", "", "1x", ""),
            ("horse6_1", "", "10,23", "10,23"),
            ("unitPrice", "1,2", "5", "1,25"),
            ("unitPrice", "1,25", "5", "1,25"),  # kuruş: two decimals at most
            ("misli", "", "0", ""),              # 1 at least
        ]
        self.open()
        self.choose_pool(1)
        self.open_tables()
        for field, before, committed, expected in cases:
            with self.subTest(field=field, before=before, committed=committed):
                self.driver.execute_script(
                    "const f = document.getElementById(arguments[0]); f.value = arguments[1]; f.focus();"
                    "f.setSelectionRange(f.value.length, f.value.length);", field, before)
                self.driver.execute_cdp_cmd("Input.imeSetComposition",
                                            {"text": committed, "selectionStart": len(committed), "selectionEnd": len(committed)})
                self.driver.execute_cdp_cmd("Input.insertText", {"text": committed})
                self.assertEqual(self.el(field).get_attribute("value"), expected)

    def test_phone_keyboards_offer_the_decimal_separator(self):
        self.open()
        self.choose_pool(1)
        self.open_tables()
        self.el("legCount").send_keys("2")
        self.el("legTab6").click()  # each leg's horses are made when first shown
        modes = self.driver.execute_script(
            "return [...document.querySelectorAll('input:not([type=radio]):not([type=checkbox])')].map(f => f.id + ' ' + f.inputMode)")
        expected = ["ComboBox1 "] + [f"edit{n} decimal" for n in range(2, 8)] + ["edit1 numeric"] + \
            [f"horse{race}_{n} decimal" for race in (5, 6) for n in range(1, 25)] + ["unitPrice decimal", "misli numeric"] + \
            ["budget decimal", "shareLink "]
        self.assertEqual(sorted(modes), sorted(expected))

    def test_error_reports_keep_quotes_backslashes_and_control_characters(self):
        # Each holds a digit, so it passes the check for missing input and reaches the conversion.
        pasted = ['5"', "5\\", '"5\\"', "5\u0001", "5\t", "</b>5"]
        self.open()
        self.choose_pool(1)
        self.menu("rnek1")
        for text in pasted:
            with self.subTest(text=text):
                self.paste("edit2", text)
                self.el("Button1").click()
                self.dialog_text("errorDialog", "errorText")
                self.assertEqual(self.el("errorText").get_attribute("textContent"), f"'{text}' is not a valid floating point value.")
                self.driver.switch_to.active_element.send_keys(Keys.ESCAPE)
                WebDriverWait(self.driver, 5).until(lambda d: not d.execute_script("return document.getElementById('errorDialog').open"))
                # The table shows the same text in the horse's row.
                self.paste("edit2", "5,75")
                self.open_tables()
                self.paste("horse6_1", text)
                self.assertEqual(self.table_rows()[0], [["1", text, f"'{text}' is not a valid floating point value."], False])

    def test_the_same_figures_again_are_announced_again(self):
        self.open()
        self.choose_pool(1)
        self.menu("rnek1")
        self.el("Button1").click()
        self.assertEqual(self.wait_for_results(), ("940 adet", "2030 tl"))
        # A new table each time: a screen reader reads the inserted table out, even with the same figures.
        self.driver.execute_script(
            "window.first = document.getElementById('resultTable'); window.seen = [];"
            "new MutationObserver((records) => records.forEach((r) => seen.push(r.addedNodes.length, r.removedNodes.length)))"
            ".observe(document.getElementById('results'), {childList: true});")
        self.el("Button1").click()
        WebDriverWait(self.driver, 5).until(lambda d: d.execute_script("return seen.length > 0"))
        self.assertEqual(self.driver.execute_script("return seen"), [1, 1])
        self.assertTrue(self.driver.execute_script("return window.first !== document.getElementById('resultTable') && !first.isConnected"))
        self.assertEqual(self.results(), ("940 adet", "2030 tl"))

    def test_completion_after_turkish_letters_selects_the_rest(self):
        cases = [
            # keys typed into the emptied box, text, selection (in UTF-16 positions)
            ("ş", "şANLI URFA", [1, 10]),
            ("Dİ", "DİYARBAKIR", [2, 10]),
            ("iz", "izMİR", [2, 5]),
            ("İS", "İSTANBUL", [2, 8]),
            ("elazı", "elazıĞ", [5, 6]),
            ("KOCAEL", "KOCAELİ", [6, 7]),
        ]
        self.open()
        for keys, text, selection in cases:
            with self.subTest(keys=keys):
                box = self.clear_box()
                box.send_keys(keys)
                self.assertEqual(box.get_attribute("value"), text)
                self.assertEqual(self.driver.execute_script("const b = arguments[0]; return [b.selectionStart, b.selectionEnd]", box),
                                 selection)

    def test_completion_reads_the_text_before_the_selection(self):
        self.open()
        box = self.el("ComboBox1")
        # ANKARA with NKARA selected: typing D completes from "A" + "D", ADANA.
        self.driver.execute_script("const b = arguments[0]; b.value = 'ANKARA'; b.focus(); b.setSelectionRange(1, 6);", box)
        browsers.actions(self.driver).send_keys("D").perform()
        self.assertEqual(box.get_attribute("value"), "ADANA")
        self.assertEqual(self.driver.execute_script("const b = arguments[0]; return [b.selectionStart, b.selectionEnd]", box), [2, 5])

    def test_hippodrome_list_by_keys(self):
        self.open()
        box = self.el("ComboBox1")
        box.click()
        actions = browsers.actions(self.driver)
        actions.key_down(Keys.ALT).send_keys(Keys.ARROW_DOWN).key_up(Keys.ALT).perform()
        self.assertEqual(box.get_attribute("aria-expanded"), "true")
        state = lambda: self.driver.execute_script(  # noqa: E731
            "const b = document.getElementById('ComboBox1');"
            "return [b.getAttribute('aria-activedescendant'),"
            " [...document.querySelectorAll('[role=option][aria-selected=true]')].map(o => o.id)]")
        self.assertEqual(state(), ["ComboBox1List-0", ["ComboBox1List-0"]])
        actions.send_keys(Keys.ARROW_DOWN, Keys.ARROW_DOWN).perform()
        self.assertEqual(state(), ["ComboBox1List-2", ["ComboBox1List-2"]])
        actions.send_keys(Keys.END).perform()
        self.assertEqual(state(), ["ComboBox1List-8", ["ComboBox1List-8"]])
        actions.send_keys(Keys.ESCAPE).perform()
        self.assertEqual(box.get_attribute("aria-expanded"), "false")
        self.assertFalse(self.el("ComboBox1List").is_displayed())
        self.assertIsNone(box.get_attribute("aria-activedescendant"))
        self.assertEqual(box.get_attribute("value"), "ADANA")  # Escape picks nothing

    def test_works_from_a_file(self):
        self.open((SITE / "index.html").as_uri())
        self.choose_pool(4)
        self.menu("rnek1")
        self.el("Button1").click()
        self.assertEqual(self.wait_for_results(), ("3404 adet", "17 tl"))
        # What was typed comes back there too.
        self.open_tables()
        self.el("horse6_1").send_keys("7")
        self.load((SITE / "index.html").as_uri())
        self.assertTrue(self.el("RadioButton4").is_selected())
        self.assertEqual(self.el("horse6_1").get_attribute("value"), "7")

    def downloaded(self):
        return self.driver.execute_script("return performance.getEntriesByType('resource').map(e => e.name.split('/').pop())")

    def test_over_http_the_core_downloads_once_and_not_as_base64(self):
        self.open()
        self.assertEqual(self.downloaded().count("altili_core.wasm"), 1)
        self.assertNotIn("altili_core_wasm.js", self.downloaded())

    def open_with_the_core_held(self):
        """The page opened with its core's download held back, as on a slow
        phone network (from a server of its own: no service worker has the
        core yet); the call that lets the core come and waits for it."""
        arrived = threading.Event()
        server = Server(SITE, hold=arrived)
        self.addCleanup(server.stop)
        self.addCleanup(arrived.set)
        self.driver.get(server.url)
        WebDriverWait(self.driver, 20).until(lambda d: d.execute_script("return document.readyState") == "complete")
        self.assertIsNone(self.driver.execute_script("return document.documentElement.dataset.ready ?? null"))

        def release():
            arrived.set()
            state = lambda: self.driver.execute_script("return document.documentElement.dataset.ready ?? null")  # noqa: E731
            WebDriverWait(self.driver, 20).until(lambda d: state() in ("true", "failed"))
            self.assertEqual(state(), "true", "the page did not start once its core came")
        return release

    def test_drawn_whole_before_the_core_arrives(self):
        # The page stands as it will be, and nothing moves when the core comes.
        where = lambda: self.driver.execute_script(  # noqa: E731
            "return [...document.querySelectorAll('#Form1 input, #Form1 button, #Form1 label, #Form1 legend,"
            " #willPaysToggle')].map(e => { const r = e.getBoundingClientRect();"
            " return [e.id || e.textContent, Math.round(r.x), Math.round(r.y), Math.round(r.width), Math.round(r.height)]; })")
        release = self.open_with_the_core_held()
        before = where()
        self.assertEqual(self.el("ComboBox1").get_attribute("value"), "ADANA")
        self.assertEqual(self.driver.execute_script("return [...document.querySelectorAll('#pools label')].map(l => l.textContent)"),
                         ["Altılı ganyan", "Beşli ganyan", "Dörtlü ganyan", "Üçlü ganyan"])
        self.assertEqual(self.el("willPaysToggle").text, "Hangi at ne verir")
        # The tables opened meanwhile are made once the core comes, below all that stood.
        self.el("willPaysToggle").click()
        self.assertEqual(self.el("willPaysToggle").get_attribute("aria-expanded"), "true")
        release()
        self.assertEqual(where(), before)
        self.assertTrue(self.el("legCount").is_displayed())

    def test_what_is_done_before_the_core_arrives_holds(self):
        release = self.open_with_the_core_held()
        self.choose_pool(4)
        self.clear_box().send_keys("b")  # typed, not completed: the core is not there
        release()
        self.assertEqual(self.el("ComboBox1").get_attribute("value"), "b")
        self.assertEqual([self.el(f"edit{n}").is_enabled() for n in range(2, 8)], [False] * 3 + [True] * 3)
        self.menu("rnek1")
        self.el("Button1").click()
        self.assertEqual(self.wait_for_results(), ("3404 adet", "17 tl"))

    def test_a_host_that_sends_the_core_under_another_type(self):
        server = Server(SITE, types={".wasm": "application/octet-stream"})
        try:
            self.open(server.url)
            self.choose_pool(1)
            self.menu("rnek1")
            self.el("Button1").click()
            self.assertEqual(self.wait_for_results(), ("940 adet", "2030 tl"))
            self.assertNotIn("altili_core_wasm.js", self.downloaded())
        finally:
            server.stop()


class FullStopLanguageTest(unittest.TestCase):
    """A browser whose language writes a full stop: the examples read 5.75 and compute."""

    def test_examples_and_table_with_a_full_stop(self):
        with own_browser("en", language="en-US") as driver:
            self.assertEqual(driver.execute_script("return navigator.language"), "en-US")
            el = lambda element_id: driver.find_element(By.ID, element_id)  # noqa: E731
            el("RadioButton1").click()
            el("rnek1").click()
            self.assertEqual([el(f"edit{n}").get_attribute("value") for n in range(2, 8)],
                             ["5.75", "5.42", "75.49", "30.95", "23.14", "10.23"])
            el("Button1").click()
            WebDriverWait(driver, 5).until(lambda d: el("Label14").text == "940 adet")
            self.assertEqual(el("Label12").text, "2030 tl")
            # Typing takes the full stop and refuses the comma.
            el("willPaysToggle").click()
            el("horse6_1").send_keys("10,2.3")  # the comma refused; 102 is past 99.99
            self.assertEqual(el("horse6_1").get_attribute("value"), "10.3")
            driver.execute_script("document.getElementById('horse6_1').value = ''")
            el("horse6_1").send_keys("10.23")
            row = driver.execute_script("return [...document.getElementById('willPaysTable').tBodies[0].rows[0].cells].map(c => c.textContent)")
            self.assertEqual(row[1:], ["10.23", "940 adet", "2030 tl"])
            self.assertEqual(el("agfSum").text, "10.23")


class DarkSchemeTest(unittest.TestCase):
    """A device in dark mode: the page in its dark palette, readable."""

    def test_the_page_in_the_dark_scheme(self):
        with own_browser("dark", scheme="dark") as driver:
            self.assertTrue(driver.execute_script("return matchMedia('(prefers-color-scheme: dark)').matches"))
            el = lambda element_id: driver.find_element(By.ID, element_id)  # noqa: E731
            el("RadioButton1").click()
            el("rnek1").click()
            el("Button1").click()
            WebDriverWait(driver, 5).until(lambda d: el("Label14").text == "940 adet")
            el("willPaysToggle").click()
            el("legCount").send_keys("2")
            WebDriverWait(driver, 5).until(lambda d: d.execute_script("return !!document.getElementById('horse5_1')"))
            for race, agf in ((5, "23,14"), (6, "10,23")):
                el(f"legTab{race}").click()
                paste(driver, f"horse{race}_1", agf)
                el(f"mark{race}_1").click()
            # Light text on a dark page, fields and tables alike.
            luminance = driver.execute_script(
                "const l = (c) => { const [r, g, b] = c.match(/\\d+/g).map(Number); return (0.2126 * r + 0.7152 * g + 0.0722 * b) / 255; };"
                "const s = (id, p) => getComputedStyle(document.getElementById(id))[p];"
                "return [l(getComputedStyle(document.documentElement).backgroundColor), l(getComputedStyle(document.body).color),"
                " l(s('edit2', 'backgroundColor')), l(s('pairPaysTable', 'backgroundColor'))]")
            self.assertLess(luminance[0], 0.2)
            self.assertGreater(luminance[1], 0.8)
            self.assertLess(luminance[2], 0.2)
            self.assertLess(luminance[3], 0.2)
            if ENGINE == "chromium":
                self.assertEqual(axe_violations(driver), [])


class OfflineTest(unittest.TestCase):
    def test_reload_with_the_network_gone(self):
        server = Server(SITE)
        profile = tempfile.mkdtemp(prefix="altili-offline-")
        driver = start_browser(profile)
        try:
            driver.get(server.url)
            # The worker takes over the page it was registered from once it is active.
            WebDriverWait(driver, 20).until(lambda d: d.execute_script(
                "return !!(navigator.serviceWorker && navigator.serviceWorker.controller)"))
            WebDriverWait(driver, 20).until(lambda d: d.execute_script("return document.documentElement.dataset.ready") == "true")
            driver.find_element(By.ID, "RadioButton1").click()
            driver.find_element(By.ID, "willPaysToggle").click()
            driver.find_element(By.ID, "horse6_7").send_keys("12,5")
            server.stop()
            server = None
            driver.refresh()
            WebDriverWait(driver, 20).until(lambda d: d.execute_script("return document.documentElement.dataset.ready") == "true")
            # What was typed is kept offline too.
            self.assertEqual(driver.find_element(By.ID, "horse6_7").get_attribute("value"), "12,5")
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
    print(f"engine: {ENGINE}")
    unittest.main(argv=[sys.argv[0]] + sys.argv[4:], verbosity=2)
