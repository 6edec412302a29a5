#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Reads the running window the way a screen reader does, through AT-SPI.

Run on a real X server with a private session bus, for example:
    xvfb-run -a dbus-run-session -- /usr/bin/python3 screen_reader_test.py build/Project1

It checks the name and role of every control, that the link is a link with an
action, and that after the six-leg example and "Hesapla" (all done through the
accessible actions, as an assistive tool would) both results can be reached
and are announced, and it prints what a screen reader is told on the way.
Then it opens the horse table and reads it: its fields' names, its column
headers and its rows.
"""
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import Atspi, GLib

# A call into the window waits for its answer up to AT-SPI's default of 0,8 s;
# on a loaded machine a click that renews every table can take longer, and an
# answer given late is not a fault. Wait for it as for an event, within reason.
Atspi.set_timeout(30000, 60000)

program = sys.argv[1]
failures = []
checks = 0


def check(condition, what):
    global checks
    checks += 1
    print(("ok    " if condition else "FAIL  ") + what)
    if not condition:
        failures.append(what)


def pump(seconds):
    """Lets events arrive for a while."""
    context = GLib.MainContext.default()
    end = time.time() + seconds
    while time.time() < end:
        while context.iteration(False):
            pass
        time.sleep(0.02)


def nodes(root):
    yield root
    for i in range(root.childCount):
        child = root.getChildAtIndex(i)
        if child is not None:
            yield from nodes(child)


def find(root, role, name=None):
    for node in nodes(root):
        if node.getRoleName() == role and (name is None or node.name == name):
            return node
    return None


def cell_names(cells):
    """A table's cells as a screen reader names them, row by row."""
    return [[cells.getAccessibleAt(r, c).name for c in range(cells.nColumns)] for r in range(cells.nRows)]


def act(node, *names):
    """Runs the first of the named actions the node offers."""
    action = node.queryAction()
    offered = [action.getName(i) for i in range(action.nActions)]
    for wanted in names:
        if wanted in offered:
            action.doAction(offered.index(wanted))
            return True
    print("      no action of %s among %s" % (names, offered))
    return False


heard = []


def listen(event):
    source = event.source
    try:
        who = "%s '%s'" % (source.getRoleName(), source.name)
    except Exception:
        who = "?"
    heard.append((event.type, who))


pyatspi.Registry.registerEventListener(
    listen, "object:property-change:accessible-name", "object:property-change:accessible-description",
    "object:state-changed:focused", "object:state-changed:showing", "object:announcement")

env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
process = subprocess.Popen([program], env=env)
try:
    app = None
    for _ in range(200):
        pump(0.05)
        for candidate in pyatspi.Registry.getDesktop(0):
            if candidate is not None and candidate.name == os.path.basename(program):
                app = candidate
        if app is not None and find(app, "push button", "Hesapla") is not None:
            break
    check(app is not None, "the program is on the accessibility bus")
    if app is None:
        sys.exit(1)

    # Names and roles, as a screen reader reads them.
    ordinals = ["Birinci", "İkinci", "Üçüncü", "Dördüncü", "Beşinci", "Altıncı"]
    expected = [("text", "%s koşu AGF" % ordinal) for ordinal in ordinals] + [
        ("text", "Dağıtılacak tutar"), ("push button", "Hesapla"), ("radio button", "Altılı ganyan"),
        ("radio button", "Beşli ganyan"), ("radio button", "Dörtlü ganyan"), ("radio button", "Üçlü ganyan"),
        ("combo box", "Hipodrom"), ("menu item", "Örnek"), ("menu item", "Temizle"), ("menu item", "At tablosu")]
    for role, name in expected:
        check(find(app, role, name) is not None, "%s '%s'" % (role, name))
    box = find(app, "combo box", "Hipodrom")
    edit = box and find(box, "text")
    check(edit is not None and edit.name == "Hipodrom", "the hippodrome box's edit part reads 'Hipodrom'")
    for node in nodes(app):
        if node.getRoleName() in ("text", "push button", "radio button", "combo box", "menu item", "link"):
            check(node.name.strip() != "", "every control is named: %s" % node.getRoleName())
    link = find(app, "link")
    check(link is not None and link.name != "", "the link label is a link: '%s'" % (link.name if link else ""))
    if link is not None:
        action = link.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        check(len(names) > 0, "the link offers an action to open it: %s" % names)

    # The six-leg example and "Hesapla", through the accessible actions.
    radio = find(app, "radio button", "Altılı ganyan")
    act(radio, "press", "click", "Press", "Click", "toggle", "Toggle")
    pump(0.3)
    check(radio.getState().contains(pyatspi.STATE_CHECKED), "'Altılı ganyan' is chosen")
    act(find(app, "menu item", "Örnek"), "click", "press", "Press", "Click", "activate")
    pump(0.3)
    first = find(app, "text", "Birinci koşu AGF")
    race1 = first.queryText().getText(0, -1) if first else ""
    check(race1 in ("5,75", "5.75"), "the example fills race 1 with 5,75 (in the locale's separator): '%s'" % race1)
    button = find(app, "push button", "Hesapla")
    button.queryComponent().grabFocus()
    pump(0.3)
    heard.clear()
    act(button, "press", "click", "Press", "Click")
    pump(1.0)

    count = find(app, "label", "kazançlı oyun 940 adet")
    payout = find(app, "label", "oyun kazanç 2030 tl")
    for node, text in ((count, "kazançlı oyun 940 adet"), (payout, "oyun kazanç 2030 tl")):
        ok = node is not None and node.getState().contains(pyatspi.STATE_SHOWING) and node.getState().contains(pyatspi.STATE_FOCUSABLE)
        check(ok, "'%s' is shown and reachable by the keyboard" % text)
    # The two rule's figures, then the third row, the estimate from real results with its range.
    check(button.description.startswith("kazançlı oyun 940 adet, oyun kazanç 2030 tl, gerçek ödemelere göre yaklaşık ") and
          "yüzde 80 olasılıkla" in button.description, "the focused button describes the result: '%s'" % button.description)
    third = find(app, "label", "gerçek ödemelere göre :")
    check(third is not None and third.getState().contains(pyatspi.STATE_SHOWING), "the third row's caption is shown")
    print("events after 'Hesapla':")
    for event in heard:
        print("      %s on %s" % event)
    check(any(e[0] == "object:property-change:accessible-description" and e[1] == "push button 'Hesapla'" for e in heard),
          "the focused 'Hesapla' announces a change of its description")

    # The horse table, in its own window: named fields, and a table whose
    # cells a screen reader reads with their column headers.
    act(find(app, "menu item", "At tablosu"), "click", "press", "Press", "Click", "activate")
    window = None
    for _ in range(100):
        pump(0.05)
        window = find(app, "frame", "Hangi at ne verir")
        if window is not None and window.getState().contains(pyatspi.STATE_SHOWING):
            break
    check(window is not None, "'At tablosu' opens the window 'Hangi at ne verir'")
    if window is not None:
        def labelled(node):
            return [target.name for relation in node.getRelationSet() if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
                    for target in (relation.getTarget(i) for i in range(relation.getNTargets()))]

        # What a screen reader meets: the controls shown (the second leg's wait hidden).
        def shown(role):
            return [node for node in nodes(window) if node.getRoleName() == role and node.getState().contains(pyatspi.STATE_SHOWING)]

        # The scale, real results by default, named for what it is; the rule's chosen for the figures worked below.
        scales = [b.name for b in shown("radio button") if b.name.startswith("Ölçek ")]
        check(scales == ["Ölçek gerçek ödemelere göre", "Ölçek kurala göre"], "the scale's two choices: %s" % scales)
        real = next((b for b in shown("radio button") if b.name == "Ölçek gerçek ödemelere göre"), None)
        check(real is not None and real.getState().contains(pyatspi.STATE_CHECKED), "real results by default")
        rule = next((b for b in shown("radio button") if b.name == "Ölçek kurala göre"), None)
        if rule is not None:
            act(rule, "Click", "click", "Press", "press", "Toggle", "toggle")
            pump(0.3)
        # The choosers of the legs to run are named by what they choose, their
        # choice their text (where a screen reader reads a combo box's choice).
        def chosen(box):
            try:
                text = box.queryText()
                return text.getText(0, text.characterCount)
            except NotImplementedError:
                return None

        count = next((c for c in shown("combo box") if c.name == "Koşacak ayak sayısı"), None)
        check(count is not None and chosen(count) == "1", "the chooser of how many legs are to run is named by what it"
              " chooses, its choice its text: %s" % (count and chosen(count)))
        chooser = next((c for c in shown("combo box") if c.name == "Koşacak ayak"), None)
        check(chooser is not None and chosen(chooser) == "6.koşu", "and so is the open leg's: %s" % (chooser and chosen(chooser)))
        horses = [node for node in shown("text") if node.name.endswith(" AGF")]
        check([h.name for h in horses] == ["%d numaralı at AGF" % n for n in range(1, 25)],
              "24 horse fields, named by number: %s" % [h.name for h in horses][:3])
        separator = race1[1:2] or ","
        horses[2].queryEditableText().setTextContents("10%s23" % separator)
        horses[0].queryEditableText().setTextContents("18%s42" % separator)
        pump(0.5)
        grid = find(window, "table", "Hangi at ne verir, altıncı koşu, kurala göre")
        check(grid is not None, "the table is named by its leg: '%s'" % (grid and grid.name))
        if grid is not None:
            cells = grid.queryTable()
            headers = [cells.getColumnHeader(c).name for c in range(cells.nColumns)]
            check(headers == ["At", "AGF %", "kazançlı oyun", "oyun kazanç"], "its column headers: %s" % headers)
            rows = cell_names(cells)
            print("      the table as read: %s" % rows)
            # 18,42 in place of the example's 10,23: K q = 54,510,400 x 1.7236782e-5 x 18.42 / 10.23,
            # about 1691.8, so 1692 adet, and 1907864 / 1692 is about 1127.6, so 1128 tl; 1692 + 940 = 2632.
            check(rows[:2] == [["1", "18%s42" % separator, "1692 adet", "1128 tl"],
                               ["3, altıncı koşu alanındaki AGF", "10%s23" % separator, "940 adet", "2030 tl"]],
                  "each horse's row, the sixth leg's own marked: %s" % rows[:2])
            check(rows[2][:3] == ["Toplam", "28%s65" % separator, "2632 adet"], "the totals row: %s" % rows[2])
            cell = cells.getAccessibleAt(1, 2)
            check(cell.getRoleName() == "table cell", "a figure is a table cell: %s" % cell.getRoleName())
        # Each horse's scratched box, eküri chooser and mark, named by the
        # horse and what it is; the substitute's chooser labelled by its caption.
        boxes = [b for b in shown("check box") if b.name.endswith(" koşmaz")]
        check([b.name for b in boxes] == ["%d numaralı at koşmaz" % n for n in range(1, 25)],
              "24 scratched boxes, named by number: %s" % [b.name for b in boxes][:3])
        marks = [b for b in shown("check box") if b.name.endswith(" kuponda")]
        check([b.name for b in marks] == ["%d numaralı at kuponda" % n for n in range(1, 25)],
              "24 marks of the ticket, named by number: %s" % [b.name for b in marks][:3])
        check(any(b.name == "Tüm atlar" for b in shown("check box")), "and 'Tüm atlar'")
        ekuris = [node for node in shown("combo box") if node.name.endswith(" eküri")]
        check([e.name for e in ekuris] == ["%d numaralı at eküri" % n for n in range(1, 25)],
              "24 eküri choosers, named by number: %s" % [e.name for e in ekuris][:3])
        check([chosen(e) for e in ekuris[:2]] == ["yok", "yok"], "each eküri chooser's text its choice: %s" % [chosen(e) for e in ekuris[:2]])
        substitute = [node for node in shown("combo box") if node.name == "Koşmazların sayıldığı at"]
        check(len(substitute) == 1 and chosen(substitute[0]) == "En yüksek AGF (1)",
              "the substitute's chooser, named 'Koşmazların sayıldığı at', gives the default as its text: %s"
              % [chosen(s) for s in substitute])
        # Horse 1 scratched, by its box's own action: its 18,42 counts for
        # horse 3, now the substitute, whose share is 28,65: K q = 54,510,400
        # x 5,75 x 5,42 x 75,49 x 30,95 x 23,14 x 28,65 / 10^12 = 2631.39,
        # so 2631 adet, and 1907864 / 2631 = 725.15, so 725 tl.
        if boxes:
            act(boxes[0], "Toggle", "toggle", "Press", "press", "Click", "click")
            pump(0.5)
            grid = find(window, "table", "Hangi at ne verir, altıncı koşu, kurala göre")
            cells = grid.queryTable() if grid is not None else None
            rows = cell_names(cells) if cells else []
            check(rows[:1] == [["3", "28%s65 (koşmazlar dahil)" % separator, "2631 adet", "725 tl"]],
                  "with horse 1 scratched, horse 3 takes its share: %s" % rows[:1])
        # The ticket marks horse 3, the one running horse: its chance is whole,
        # and the chart's table, a screen reader's twin of its bars, holds one
        # range, 680-820 lira, with all of it.
        if len(marks) == 24:
            act(marks[2], "Toggle", "toggle", "Press", "press", "Click", "click")
            pump(0.5)
            chart = find(window, "table", "Ödemeye göre isabet şansı")
            check(chart is not None and chart.getState().contains(pyatspi.STATE_SHOWING), "the chart's table is shown, named by its title")
            if chart is not None:
                cells = chart.queryTable()
                headers = [cells.getColumnHeader(c).name for c in range(cells.nColumns)]
                check(headers == ["Ödeme aralığı", "Şans"], "its column headers: %s" % headers)
                rows = cell_names(cells)
                check(rows == [["680–820 tl", "%100"]], "its one range, with the whole chance: %s" % rows)
            labels = [node.name for node in shown("label")]
            check("725 tl   6.koşu 3" in labels and "%100 (1 / 1)" in labels, "the ticket's figures are read: %s" % labels[-12:])
        # Two legs to run, chosen by a key on the count's chooser: a tab for
        # each leg, the first one's card in a group named by its leg, and the
        # matrix has row and column headers and cells that hold both figures.
        if count is not None:
            count.queryComponent().grabFocus()
            pump(0.3)
            focused = [n.name for n in nodes(window) if n.getState().contains(pyatspi.STATE_FOCUSED)]
            subprocess.run(["xdotool", "key", "Down"], check=True)
            pump(0.5)
            tabs = [t.name for t in shown("page tab")]
            check(tabs == ["beşinci koşu", "altıncı koşu"], "Down on the count's chooser (%s): a tab for each leg, named in words: %s" % (focused, tabs))
            group = next((g for g in shown("panel") if g.name == "Atların AGF %: beşinci koşu"), None)
            check(group is not None, "the fifth leg's card is a group named by its leg")
            fifth = [node for node in nodes(group) if node.getRoleName() == "text" and node.name.endswith(" AGF")] if group else []
            if len(fifth) == 24:
                fifth[0].queryEditableText().setTextContents("10%s23" % separator)
                fifth[1].queryEditableText().setTextContents("5")
                pump(0.5)
            matrix = find(window, "table", "Hangi ikili ne verir, beşinci koşu ve altıncı koşu, kurala göre")
            check(matrix is not None and matrix.getState().contains(pyatspi.STATE_SHOWING), "the matrix is shown, named by both legs")
            if matrix is not None:
                cells = matrix.queryTable()
                rows = [cells.getRowHeader(r).name for r in range(cells.nRows)]
                columns = [cells.getColumnHeader(c).name for c in range(cells.nColumns)]
                check(rows == ["beşinci koşu 1", "beşinci koşu 2"], "its row headers: %s" % rows)
                check(columns == ["altıncı koşu 3"], "its column headers, the sixth leg's running horse: %s" % columns)
                # 10,23 in race 5 with horse 3's 28,65 in race 6: K a1..a4 x 10,23 x 28,65 / 10^12
                # = 1163.31: 1163 adet, round(1640.47) = 1640 tl; 5 with it: 568.58: 569 adet, round(3353.01) = 3353 tl.
                named = [cells.getAccessibleAt(r, 0).name for r in range(cells.nRows)]
                check(named == ["1640 tl, 1163 adet", "3353 tl, 569 adet"], "each cell heard with both figures: %s" % named)
            # On the scale of real results the table says so once, in its name, and each cell its estimate and range.
            if real is not None:
                act(real, "Click", "click", "Press", "press", "Toggle", "toggle")
                pump(0.5)
            matrix = find(window, "table", "Hangi ikili ne verir, beşinci koşu ve altıncı koşu, gerçek ödemelere göre")
            check(matrix is not None and matrix.getState().contains(pyatspi.STATE_SHOWING), "on real results, the matrix's name says so")
            if matrix is not None:
                cells = matrix.queryTable()
                named = [cells.getAccessibleAt(r, 0).name for r in range(cells.nRows)]
                check(len(named) == 2 and all(n.startswith("yaklaşık ") and " tl, yüzde 80 olasılıkla " in n and
                                              "gerçek ödemelere göre" not in n for n in named),
                      "each cell heard with its estimate and range, the scale said once: %s" % named)
finally:
    process.terminate()
    process.wait(10)

print("%d passed, %d failed" % (checks - len(failures), len(failures)))
sys.exit(1 if failures else 0)
