#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The ticket for a budget in the page, and the link that carries the page's
card and ticket, in each browser engine.

Usage: budget_page_test.py SITE_DIR AXE_JS ENGINE [unittest arguments]

The card is worked by hand (in the case's comment); the link is opened in a
page that holds nothing, in one that holds something else (asked, kept,
replaced), and damaged in every way the address can be, each refused with its
line and nothing changed.
"""
import base64
import json
import sys
import unittest

from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

import browsers
from page_test import ENGINE, SCALE_KEY, PageCase

FIFTH = "23,14\n40\n20\n16,86\n"
SIXTH = "10,23\n30\n25\n34,77\n"
FORM_KEY = "altili-ne-verir.form"
UNCHANGED = "Sayfadakiler değişmedi."


def encoded(compact):
    return "#kupon=" + base64.urlsafe_b64encode(json.dumps(compact).encode("utf-8")).decode("ascii").rstrip("=")


def decoded(link):
    payload = link.split("#kupon=", 1)[1]
    return json.loads(base64.urlsafe_b64decode(payload + "=" * (-len(payload) % 4)))


class BudgetPageTest(PageCase):

    def key(self, element_id, key=Keys.SPACE):
        """A key pressed on a control: focused, then the key, as the keyboard
        gives it. Firefox under automation never has its window focused, and
        there Space or Enter presses nothing: the activation they give (a
        click on the focused control) stands in for them."""
        self.driver.execute_script("document.getElementById(arguments[0]).focus()", element_id)
        if ENGINE == "firefox" and key in (Keys.SPACE, Keys.ENTER):
            self.driver.execute_script("document.getElementById(arguments[0]).click()", element_id)
        else:
            browsers.actions(self.driver).send_keys(key).perform()

    def press(self, element_id):
        self.key(element_id)

    def told(self, text):
        WebDriverWait(self.driver, 5).until(lambda d: self.el("budgetStatus").get_attribute("textContent") == text,
                                            message="the budget's status never read: " + text)

    def marked(self, race):
        self.el(f"legTab{race}").click()  # a card is made when its leg is first shown
        return [h for h in range(1, 25) if self.el(f"mark{race}_{h}").is_selected()]

    def figures(self):
        return self.driver.execute_script(
            "return Object.fromEntries([...document.querySelectorAll('#ticketFigures .figure:not([hidden])')].map(f =>"
            " [f.querySelector('dt').textContent, f.querySelector('dd').firstChild?.textContent ?? '']))")

    def curve_rows(self):
        return self.driver.execute_script(
            "return [...document.getElementById('budgetCurveTable').tBodies[0].rows].map(r =>"
            " [...r.cells].map(c => c.textContent).concat(r.classList.contains('current') ? ['*'] : []))")

    def card_of_two_legs(self):
        """Legs 5 and 6 of the six-leg example typed, 1,25 lira a combination, horse 1 of each marked by hand."""
        self.example_with_legs_to_run(2)
        self.paste_by_keys("horse5_1", FIFTH)
        self.el("legTab6").click()
        self.paste_by_keys("horse6_1", SIXTH)
        self.el("unitPrice").send_keys("1,25")
        self.key("mark6_1")
        self.el("legTab5").click()
        self.key("mark5_1")

    # Horse 2 of the fifth leg left out, horse 4 of the sixth a banko. At 1,25
    # lira a combination 5 lira buy 4, but the fifth leg has three horses
    # left: 1, 3, 4, with 60 of its 100, times the banko's 34,77: 0,20862,
    # "%20,9", 3 x 1,25 = 3,75 lira. The curve: one horse, 23,14 x 0,3477 =
    # 0,0805; two, 43,14 x 0,3477 = 0,15; three, 0,209.
    def test_the_budget_by_keyboard_built_heard_undone_and_kept(self):
        self.card_of_two_legs()
        self.assertEqual(self.el("banko5_2").get_attribute("aria-label"), "2 numaralı at banko")
        self.assertEqual(self.el("excluded5_2").get_attribute("aria-label"), "2 numaralı at hariç")
        self.key("excluded5_2")
        self.el("legTab6").click()
        # One excludes the other.
        self.key("excluded6_4")
        self.key("banko6_4")
        self.assertEqual([self.el("banko6_4").is_selected(), self.el("excluded6_4").is_selected()], [True, False])
        self.el("budget").send_keys("5")
        self.press("buildTicket")
        self.assertEqual(self.el("buildTicket").text, "Kuponu kur")
        # Heard at once, on the button still focused.
        verdict = "En yüksek isabet şansı (AGF'ye göre) %20,9: bu bütçeyle bundan yükseği yok."
        self.told(f"Kupon kuruldu: 5. ayak: 1, 3, 4; 6. ayak: 4 (banko); Kombinasyon 3, Misli 1, Bedel 3,75 tl. {verdict}")
        self.assertEqual(self.el("budgetVerdict").text, verdict)
        figures = self.figures()
        self.assertEqual([figures["Kombinasyon"], figures["Kupon bedeli"], figures["İsabet şansı (AGF'ye göre)"]],
                         ["3", "3,75 tl", "%20,9 (1 / 4,8)"])
        self.assertEqual(self.curve_rows(), [["1", "1,25 tl", "%8,05"], ["2", "2,50 tl", "%15"], ["3", "3,75 tl", "%20,9", "*"]])
        self.assertEqual((self.marked(5), self.marked(6)), ([1, 3, 4], [4]))
        # The drawing: a step for each count of combinations, the budget marked.
        self.assertEqual(self.driver.execute_script("return document.querySelectorAll('#budgetCurve svg .budget-point').length"), 1)
        if ENGINE == "chromium":  # axe-core's audit runs in Chromium, as the page's own
            self.assertEqual(self.axe_violations(), [])  # the section with its verdict, curve and table

        # Copied as bettors write it (and shown, for where the clipboard is refused).
        self.press("copyTicket")
        written = "ALTILI GANYAN – ADANA\n5. ayak: 1, 3, 4\n6. ayak: 4 (banko)\nKombinasyon 3 · Misli 1 · Bedel 3,75 tl"
        self.told("Kupon panoya kopyalandı: 5. ayak: 1, 3, 4; 6. ayak: 4 (banko); Kombinasyon 3, Misli 1, Bedel 3,75 tl.")
        self.assertEqual(self.el("copiedText").get_attribute("value"), written)

        # "Geri al": the marks as they were, told; with nothing more to undo the focus moves on.
        self.press("undoTicket")
        self.assertEqual(self.focused_id(), "buildTicket")
        self.told("İşaretler geri alındı: 5. ayak: 1; 6. ayak: 1; Kombinasyon 1, Misli 1, Bedel 1,25 tl.")
        self.assertFalse(self.el("undoTicket").is_enabled())
        self.assertEqual((self.marked(5), self.marked(6)), ([1], [1]))

        # A budget below one combination: its line, the marks left alone.
        self.el("budget").send_keys(Keys.BACKSPACE, "1")
        self.press("buildTicket")
        line = "Bütçe (1 tl) bir kombinasyonun bedelinden (1,25 tl) az: bütçeyi artırın ya da misliyi azaltın."
        self.assertEqual(self.el("budgetProblems").text, line)
        self.told(line)
        self.assertEqual(self.marked(5), [1])
        self.assertFalse(self.el("budgetVerdict").is_displayed())

        # The budget, the aim and the rules are there after a reload.
        self.el("budget").send_keys(Keys.BACKSPACE, "500")
        self.el("aim1").click()
        self.load()
        self.assertEqual(self.el("budget").get_attribute("value"), "500")
        self.assertTrue(self.el("aim1").is_selected())
        self.el("legTab6").click()
        self.assertTrue(self.el("banko6_4").is_selected())
        self.el("legTab5").click()
        self.assertTrue(self.el("excluded5_2").is_selected())

    def test_the_cards_columns_fit_side_by_side(self):
        """Each horse's seven controls stand within its row, no row over
        another, at the widest layout and a phone's."""
        self.example_with_legs_to_run(2)
        # WebKitGTK's MiniBrowser keeps its window at least 447 px wide: there
        # the phone's one column is seen at 480.
        for width in (1280, 480 if ENGINE == "webkit" else 360):
            with self.subTest(width=width):
                self.driver.set_window_size(width, 800)
                WebDriverWait(self.driver, 5).until(lambda d: d.execute_script("return innerWidth") <= width)
                faults = self.driver.execute_script("""
                    const rows = [...document.querySelectorAll('#legPanel5 .horse')].map(r => r.getBoundingClientRect());
                    const faults = [];
                    document.querySelectorAll('#legPanel5 .horse').forEach((row, i) => {
                      for (const c of row.children) {
                        const r = c.getBoundingClientRect();
                        if (r.left < rows[i].left - 0.5 || r.right > rows[i].right + 0.5) faults.push(`horse ${i + 1}: ${c.id || c.tagName} past its row`);
                      }
                      rows.forEach((other, j) => {
                        if (j > i && rows[i].left < other.right && other.left < rows[i].right && rows[i].top < other.bottom && other.top < rows[i].bottom)
                          faults.push(`horse ${i + 1} over horse ${j + 1}`);
                      });
                    });
                    return faults;""")
                self.assertEqual(faults, [])
        self.driver.set_window_size(1280, 800)

    def built_link(self):
        """The two legs' ticket built for 5 lira, and the page's link to it."""
        self.card_of_two_legs()
        self.key("excluded5_2")
        self.el("legTab6").click()
        self.key("banko6_4")
        self.el("budget").send_keys("5")
        self.press("buildTicket")
        self.press("copyLink")
        link = self.el("shareLink").get_attribute("value")
        self.assertTrue(link.startswith(self.server.url) and "#kupon=" in link, link)
        return link

    def visit(self, url):
        """The address opened anew, as a link is."""
        self.driver.get("about:blank")
        self.load(url)

    def test_the_link_opens_the_same_ticket_and_asks_before_replacing(self):
        link = self.built_link()
        before = self.figures()
        # In a page that holds nothing: taken at once, the address left without it. (The
        # scale is the reader's own choice, not the ticket's: this one reads on the rule's too.)
        self.driver.execute_script("localStorage.clear(); localStorage.setItem(arguments[0], 'rule')", SCALE_KEY)
        self.visit(link)
        self.assertEqual(self.el("linkLine").text, "Bağlantıdaki kart ve kupon açıldı.")
        self.assertEqual(self.driver.execute_script("return location.hash"), "")
        self.assertEqual(self.figures(), before)
        self.assertEqual((self.marked(5), self.marked(6)), ([1, 3, 4], [4]))
        self.assertEqual(self.el("budget").get_attribute("value"), "5")
        self.assertTrue(self.el("banko6_4").is_selected())
        # In a page that holds another ticket: asked, and kept when so answered.
        self.key("mark6_4")
        other = self.figures()
        self.visit(link)
        self.assertTrue(self.el("linkQuestion").is_displayed())
        self.assertEqual(self.el("linkAsk").text, "Bu bağlantı başka bir kart ve kupon getiriyor. Sayfadakilerin yerine açılsın mı?")
        self.assertEqual(self.focused_id(), "openLink")
        if ENGINE == "chromium":
            self.assertEqual(self.axe_violations(), [])  # the page with its question
        self.key("keepPage", Keys.ENTER)
        self.assertFalse(self.el("linkQuestion").is_displayed())
        self.assertEqual(self.el("linkLine").text, "Sayfadakiler korundu; bağlantı açılmadı.")
        self.assertEqual(self.figures(), other)
        # Asked again, and replaced.
        self.visit(link)
        self.key("openLink", Keys.ENTER)
        self.assertEqual(self.el("linkLine").text, "Bağlantıdaki kart ve kupon açıldı.")
        self.assertEqual(self.figures(), before)
        self.load()
        self.assertEqual(self.figures(), before)  # and kept

    def test_a_damaged_link_is_refused_whole(self):
        link = self.built_link()
        base, sound = link.split("#", 1)[0], decoded(link)

        def changed(path, value):
            compact = json.loads(json.dumps(sound))
            into = compact
            for key in path[:-1]:
                into = into[key]
            into[path[-1]] = value
            return encoded(compact)

        unreadable = "Bağlantı okunamadı: bozuk ya da eksik kopyalanmış."
        invalid = "Bağlantı okunamadı: içindeki bilgiler geçersiz ya da aralık dışında."
        cases = [
            ("not base64", "#kupon=%%%!!", unreadable),
            ("cut short", link[len(base):][: len(link[len(base):]) * 2 // 3], unreadable),
            ("not UTF-8", "#kupon=" + base64.urlsafe_b64encode(b"\xff\xfe{").decode().rstrip("="), unreadable),
            ("a list, not a ticket", encoded([[1, 2]]), unreadable),
            ("nested deep", "#kupon=" + base64.urlsafe_b64encode(b"[" * 3000 + b"]" * 3000).decode().rstrip("="), unreadable),
            ("another version", changed(["v"], 2), "Bağlantı okunamadı: bu sayfanın başka bir sürümünden."),
            ("huge", "#kupon=" + "A" * 20000, "Bağlantı okunamadı: bir kart ve kupon için fazla uzun."),
            ("no such pool", changed(["f", 0], 9), invalid),
            ("an eküri past the last", changed(["c", 0, 2, 0, 2], 99), invalid),
            ("a rule past hariç", changed(["c", 0, 2, 0, 4], 3), invalid),
            ("a seventh race", changed(["c", 0, 0], 7), invalid),
            ("an AGF that is a number", changed(["c", 0, 2, 0, 0], 23.14), invalid),
            ("an AGF of 65 characters", changed(["c", 0, 2, 0, 0], "9" * 65), invalid),
            ("25 horses", changed(["c", 0, 2], [["1", 0, 0, 0, 0]] * 25), invalid),
            ("a nested field", changed(["f", 1], [[["5,75"]]] * 6), invalid),
            ("the budget a number", changed(["t", 2], 5), invalid),
            ("an aim past the two", changed(["t", 3], 2), invalid),
            ("missing parts", encoded({"v": 1}), invalid),
        ]
        kept = self.driver.execute_script("return localStorage.getItem(arguments[0])", FORM_KEY)
        shown = self.figures()
        for name, damaged, line in cases:
            with self.subTest(name):
                self.visit(base + damaged)
                self.assertEqual(self.el("linkLine").text, f"{line} {UNCHANGED}")
                self.assertFalse(self.el("linkQuestion").is_displayed())
                self.assertEqual(self.driver.execute_script("return localStorage.getItem(arguments[0])", FORM_KEY), kept)
                self.assertEqual(self.figures(), shown)
        # The sound link itself is taken (the page already holds it: nothing to ask).
        self.visit(link)
        self.assertEqual(self.el("linkLine").text, "Bağlantıdaki kart ve kupon açıldı.")


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], *sys.argv[4:]], verbosity=2)
