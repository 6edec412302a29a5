#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The estimate from real results in the page, in each browser engine.

Usage: real_results_page_test.py SITE_DIR AXE_JS ENGINE NATIVE_ANSWERS SOURCE_DIR [unittest arguments]

The third row of the typed six-leg example, the scale chosen for the tables
and the ticket (followed and kept), and official result files added
(pasted, dropped, opened), kept across a reload, removed and refused: each
figure the page shows is held against the native build's answer to the same
call (native_answers), whose figures the rule's tests check by hand. The
files added are the shared verbatim ones; the page they are added to is the
site with its table of real pools as it stood before the file's day, so
that the file is news to it.
"""
import pathlib
import re
import shutil
import sys
import tempfile
import unittest

from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

import page_test
from page_test import ENGINE, PageCase
from native_core import NativeCore
from serve import Server

NATIVE, SOURCE = sys.argv[4], pathlib.Path(sys.argv[5])
TABLE = SOURCE / "data" / "real_pools.csv"
RESULTS = SOURCE / "tests" / "data" / "results"
EXAMPLE = ("5,75", "5,42", "75,49", "30,95", "23,14", "10,23")
AMOUNT = "1907864"
BLOCK = re.compile(r'(<script type="text/csv" id="realPools">)(.*?)(</script>)', re.S)
# The model the page was built with, learned from the whole table: dropped with it, so the page learns from the part.
MODEL = re.compile(r'(<script type="text/plain" id="learnedModel">)(.*?)(</script>)', re.S)


def table_before(day, path):
    """The project's table as it stood before a day, written to path."""
    lines = TABLE.read_text(encoding="utf-8").splitlines(keepends=True)
    path.write_text(lines[0] + "".join(line for line in lines[1:] if line[:10] < day), encoding="utf-8")
    return path


class RealResultsPageCase(PageCase):
    scale = None  # the page's default: real results

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.native = NativeCore(NATIVE)
        cls.work = pathlib.Path(tempfile.mkdtemp(prefix="altili-real-"))

    @classmethod
    def tearDownClass(cls):
        cls.native.close()
        shutil.rmtree(cls.work, ignore_errors=True)
        super().tearDownClass()

    def site_before(self, day):
        """The site served with its table of real pools as it stood before a day; the table's path."""
        table = table_before(day, self.work / f"before-{day}.csv")
        site = self.work / f"site-{day}"
        if not site.exists():
            shutil.copytree(page_test.SITE, site)
            page = (site / "index.html").read_text(encoding="utf-8")
            page, found = BLOCK.subn(lambda m: m[1] + table.read_text(encoding="utf-8") + m[3], page)
            self.assertEqual(found, 1)
            page, found = MODEL.subn(lambda m: m[1] + m[3], page)
            self.assertEqual(found, 1)
            (site / "index.html").write_text(page, encoding="utf-8")
        server = Server(site)
        self.addCleanup(server.stop)
        return server.url, table

    def type_example(self):
        self.choose_pool(1)
        for field, text in zip(("edit2", "edit3", "edit4", "edit5", "edit6", "edit7", "edit1"), (*EXAMPLE, AMOUNT)):
            self.el(field).send_keys(Keys.CONTROL, "a")
            self.el(field).send_keys(text)
        self.el("Button1").click()
        self.wait_for_results()

    def native_example(self):
        return self.native.call("calculate", 0, *EXAMPLE, AMOUNT, "ADANA", 0, ",")

    def today_row(self):
        """The third row: its caption, what is seen, and what is heard."""
        return self.driver.execute_script(
            "const v = document.getElementById('Label16');"
            "return [document.getElementById('Label15').textContent, v.querySelector('[aria-hidden]').textContent,"
            " v.querySelector('.sr-only').textContent];")

    def basis(self):
        return self.driver.execute_script("const b = document.getElementById('Label17'); return b.hidden ? null : b.textContent")

    def open_results(self):
        if self.el("realResultsToggle").get_attribute("aria-expanded") != "true":
            self.el("realResultsToggle").click()
        self.wait_for_element("pastedResults")

    def add_pasted(self, text):
        self.paste("pastedResults", text)
        self.el("addPasted").click()

    def status(self):
        return self.driver.execute_script("return [...document.querySelectorAll('#resultsStatus p')].map(p => p.textContent)")

    def listed(self):
        return self.driver.execute_script(
            "return [...document.querySelectorAll('#addedResults li')].map(li => li.querySelector('button') ?"
            " li.firstChild.textContent : null).filter(t => t !== null)")


class RealResultsPageTest(RealResultsPageCase):
    def test_the_typed_examples_third_row(self):
        learned = self.native.learn(TABLE)
        self.open()
        self.type_example()
        today = self.native_example()["today"]
        self.assertTrue(today["text"].startswith("≈ "))
        self.assertEqual(self.today_row(), ["gerçek ödemelere göre :", today["text"], today["name"]])
        self.assertEqual(self.basis(), learned["fits"][0]["basisText"])
        # Hidden with the other rows once another pool is chosen; the basis names the new pool's.
        self.choose_pool(2)
        self.assertIsNone(self.results())
        self.assertEqual(self.basis(), learned["fits"][1]["basisText"])

    # The six-leg example's last two legs, a 2 x 3 ticket at 300 lira: its
    # cost, 1800 lira, lies above every return on the rule's scale but one,
    # and below every one on real results'.
    FIFTH, SIXTH = ("23,14", "40", "20", "16,86"), ("10,23", "30", "25", "34,77")
    MARKS = {5: (1, 3), 6: (1, 2, 4)}

    def ticket_shown(self):
        return self.driver.execute_script(
            "const value = (id) => document.querySelector(`#ticketFigures .figure:nth-child(${id}) dd`).firstChild.textContent;"
            "return [value(5), value(7), ...[...document.querySelectorAll('#ticketChartTable tbody tr')].map(r => r.textContent)];")

    def ticket_native(self, scale):
        cards = {race: [(agf, False, 0, h + 1 in self.MARKS[race]) for h, agf in enumerate(agfs)]
                 for race, agfs in ((5, self.FIFTH), (6, self.SIXTH))}
        self.native.cards(cards)
        t = self.native.call("ticket", 0, 0b110000, *EXAMPLE, AMOUNT, "ADANA", 0, "300", "1", ",", scale)
        return [t["median"]["return"], t["profit"]["percent"], *(b["range"] + b["percent"] for b in t["bins"])]

    def pair_cell(self):
        return self.driver.execute_script(
            "const t = document.getElementById('pairPaysTable');"
            "return [t.tBodies[0].rows[0].cells[1].firstChild.textContent, t.caption.textContent]")

    def test_the_scale_choice_is_followed_and_kept(self):
        self.native.learn(TABLE)
        self.open()
        self.choose_pool(1)
        self.menu("rnek1")
        self.open_tables()
        self.assertTrue(self.el("scale-real").is_selected())
        self.el("legCount").send_keys("2")
        for race, agfs in ((5, self.FIFTH), (6, self.SIXTH)):
            self.el(f"legTab{race}").click()
            for horse, agf in enumerate(agfs, 1):
                self.paste(f"horse{race}_{horse}", agf)
            for horse in self.MARKS[race]:
                self.el(f"mark{race}_{horse}").click()
        self.paste("unitPrice", "300")
        real, rule = self.ticket_native(1), self.ticket_native(0)
        self.assertTrue(real[0] != rule[0] and real[1] != rule[1] and real[2:] != rule[2:])
        self.assertEqual(self.ticket_shown(), real)
        example = self.native_example()["today"]["payout"]
        self.assertEqual(self.pair_cell(), [example, "Hangi ikili ne verir: 5.koşu ve 6.koşu, gerçek ödemelere göre"])
        self.assertEqual(self.el("scaleNote").text, self.native.learn(TABLE)["fits"][0]["basisText"])
        self.el("scale-rule").click()
        self.assertEqual(self.ticket_shown(), rule)
        self.assertEqual(self.pair_cell(), ["2030 tl", "Hangi ikili ne verir: 5.koşu ve 6.koşu, kurala göre"])
        self.assertTrue(self.el("scaleNote").text.startswith("Kurala göre: "))
        # Kept across a reload, and "Temizle" leaves it: it is no part of the form.
        self.load()
        self.assertTrue(self.el("scale-rule").is_selected())
        self.assertEqual(self.ticket_shown(), rule)
        self.menu("emizle1")
        self.load()
        self.assertTrue(self.el("scale-rule").is_selected())

    def test_an_added_file_is_learned_kept_and_removed(self):
        url, table = self.site_before("2025-12-13")
        path = RESULTS / "2025-12-13_Adana-GunlukYarisSonuclari.csv"
        was = self.native.learn(table)["fits"][0]
        read = self.native.call("file", path, "yapıştırılan")
        self.assertTrue(read["summary"].startswith("Adana 13.12.2025: "))
        added = self.work / "added-2025-12-13.csv"
        added.write_text(read["table"], encoding="utf-8")
        now = self.native.learn(table, added)["fits"][0]
        six = sum(1 for p in read["pools"] if p["learns"] and "6'lı" in p["label"])
        self.assertEqual(now["basis"], was["basis"] + six)
        self.assertGreater(six, 0)
        self.native.learn(table)
        before = self.native_example()["today"]
        self.native.learn(table, added)
        after = self.native_example()["today"]
        self.assertNotEqual(before["text"], after["text"])

        self.open(url)
        self.type_example()
        self.assertEqual(self.today_row()[1], before["text"])
        self.assertEqual(self.basis(), was["basisText"])
        self.open_results()
        self.assertEqual(self.listed(), [])
        self.add_pasted(path.read_text(encoding="utf-8"))
        self.assertEqual(self.status(), [read["summary"]])
        self.assertEqual(self.listed(), [read["summary"]])
        self.assertEqual(self.el("pastedResults").get_attribute("value"), "")
        self.assertEqual(self.today_row()[1], after["text"])
        self.assertEqual(self.basis(), now["basisText"])
        # Kept across a reload; "Temizle" leaves it: it is no part of the form.
        self.menu("emizle1")
        self.load(url)
        self.open_results()
        self.assertEqual(self.listed(), [read["summary"]])
        self.choose_pool(1)
        self.assertEqual(self.basis(), now["basisText"])
        # Removed: said, and learned without it.
        self.el("removeResult0").click()
        self.assertEqual(self.focused_id(), "openResultFile")  # none left: the focus goes back to adding
        self.assertEqual(self.status(), [read["removed"]])
        self.assertEqual(self.listed(), [])
        self.assertEqual(self.basis(), was["basisText"])
        self.load(url)
        self.open_results()
        self.assertEqual(self.listed(), [])

    def test_a_dropped_file_is_added(self):
        url, table = self.site_before("2025-12-13")
        path = RESULTS / "2025-12-13_Adana-GunlukYarisSonuclari.csv"
        self.native.learn(table)
        read = self.native.call("file", path, path.name)
        self.open(url)
        # Dropped on the form, far from the section, which opens to say what it took.
        self.driver.execute_script(
            "const data = new DataTransfer(); data.items.add(new File([arguments[0]], arguments[1], {type: 'text/csv'}));"
            "const target = document.getElementById('edit2');"
            "for (const type of ['dragover', 'drop'])"
            " target.dispatchEvent(new DragEvent(type, {dataTransfer: data, bubbles: true, cancelable: true}));",
            path.read_text(encoding="utf-8"), path.name)
        WebDriverWait(self.driver, 5).until(lambda d: self.status() != [])
        self.assertEqual(self.el("realResultsToggle").get_attribute("aria-expanded"), "true")
        self.assertEqual(self.status(), [read["summary"]])
        self.assertEqual(self.listed(), [read["summary"]])

    def test_a_bad_file_gets_a_line_and_loses_nothing(self):
        url, table = self.site_before("2025-12-13")
        good = RESULTS / "2025-12-20_Adana-GunlukYarisSonuclari.csv"
        self.native.learn(table)
        first = self.native.call("file", good, "yapıştırılan")
        self.open(url)
        self.open_results()
        self.add_pasted(good.read_text(encoding="utf-8"))
        self.assertEqual(self.listed(), [first["summary"]])
        self.choose_pool(1)
        basis = self.basis()

        notes = self.work / "notes.txt"
        notes.write_text("Yarın İstanbul'da 6'lı ganyan var.\n", encoding="utf-8")
        junk = self.native.call("file", notes, "yapıştırılan")
        self.add_pasted(notes.read_text(encoding="utf-8"))
        self.assertFalse(junk["isResultFile"])
        self.assertEqual(self.status(), [junk["summary"]])
        self.assertFalse(self.driver.execute_script("return document.querySelector('dialog[open]') !== null"))
        self.assertEqual(self.listed(), [first["summary"]])
        self.assertEqual(self.basis(), basis)

        # Cut off two thirds of the way: the races before the cut are taken, the cut one said.
        whole = (RESULTS / "2025-12-13_Adana-GunlukYarisSonuclari.csv").read_text(encoding="utf-8")
        cut = self.work / "cut.csv"
        cut.write_text(whole[: len(whole) * 2 // 3], encoding="utf-8")
        added = self.work / "first.csv"
        added.write_text(first["table"], encoding="utf-8")
        self.native.learn(table, added)
        read = self.native.call("file", cut, "yapıştırılan")
        self.assertTrue(read["pools"] and read["lines"])
        self.add_pasted(cut.read_text(encoding="utf-8"))
        self.assertEqual(self.status(), [read["summary"], *read["lines"]])
        self.assertEqual(self.listed(), [first["summary"], read["summary"]])

    @page_test.only_in("chromium", why="only Chromium's WebDriver hands a file to a file chooser here")
    def test_a_file_opened_from_the_chooser_is_added(self):
        url, table = self.site_before("2025-12-13")
        path = RESULTS / "2025-12-13_Adana-GunlukYarisSonuclari.csv"
        self.native.learn(table)
        read = self.native.call("file", path, path.name)
        self.open(url)
        self.open_results()
        self.el("resultFile").send_keys(str(path))
        WebDriverWait(self.driver, 5).until(lambda d: self.status() != [])
        self.assertEqual(self.status(), [read["summary"]])


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], *sys.argv[6:]], verbosity=2)
