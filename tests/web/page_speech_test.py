#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""What a blind user hears of the page: Chromium under GNOME's Orca, driven by
real keys on a virtual display, every utterance captured.

Run on a virtual X server with a private session bus:
    xvfb-run -a dbus-run-session -- /usr/bin/python3 page_speech_test.py SITE_DIR

The page is served from the loopback address. The test plays the six-leg
example by keys; a key that moves the focus is followed by the focus event
on the accessibility bus (where the focus went decides, not speech that may
come late on a loaded machine), and then it waits on what is spoken: "Örnek" telling what it did,
each race field and the amount once with its name in words and its whole
value, both results in one utterance after Return on "Hesapla" (twice), the
message when a field is empty and the button the focus comes back to, a pool
still heard after that, the hippodrome box's completion, and its list's
options with their positions (Orca set to speak positions, as a user who
wants them sets it), the horse tables opened from their button, the one-leg
table heard with why its row is marked, and with two legs to run a tab for
each leg, the ticket's cost and chance when a mark changes, and the matrix of
pairs, read down to one cell after its column and row headers; then the
budget typed, "Kuponu kur" and "Geri al", each heard with the marks it set.
It runs in a PID namespace of its own (see
orca_session.py), so it leaves every other Orca alone.
"""
import os
import pathlib
import re
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1]))
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "web"))
import orca_session  # noqa: E402

orca_session.enter_own_pid_namespace()
from serve import Server  # noqa: E402


site = pathlib.Path(sys.argv[1])
session = orca_session.OrcaSession(speak_positions=True)
check = session.check


focus = orca_session.Focus(session)


def joined(said):
    return " | ".join(said)


tab_until = focus.move_to


def number(text):
    # The synthesizer gets "5,75" with its comma as a pause mark: "5 .75".
    return re.escape(text).replace(",", r"\s*[.,]\s*")


def results_heard(said):
    """The three results in one utterance, in reading order: the rule's two,
    then the estimate from real results with its range in words."""
    pattern = (r"kazançlı oyun\s*:\s*940 adet\s+oyun kazanç\s*:\s*2030 tl\s+gerçek ödemelere göre\s*:\s*"
               r"yaklaşık \d+ tl\s*[.,]?\s*yüzde 80 olasılıkla \d+ ile \d+ tl arası")
    return [s for s in said if re.search(pattern, s)]


def within(obj, group):
    """Whether the object lies in the group (a panel) whose name has `group`."""
    for _ in range(8):
        obj = obj.parent if obj else None
        if obj and group in (obj.name or ""):
            return True
    return False


def move_to(name, group="", key="Tab", most=160):
    """Moves the focus by `key` to the control named `name` (in `group`),
    waiting on each focus event but on no speech; what is heard from there."""
    for _ in range(most):
        if focus.move(key) == name and (not group or within(focus.source, group)):
            break
    return session.hear(until=name)[-8:]  # the way there is not checked


def main():
    session.start_orca()
    session.hear(timeout=30)  # Orca's greeting: it is listening
    browser = ["chromium", "--force-renderer-accessibility", f"--user-data-dir={session.work / 'chromium'}", "--no-first-run",
               "--no-default-browser-check", "--disable-features=Translate", "--password-store=basic", "--lang=tr",
               "--window-position=0,0", "--window-size=1280,800"]
    if os.geteuid() == 0:
        browser.append("--no-sandbox")
    session.start(*browser, server.url)
    said = session.hear(until="example com", timeout=60)  # the page read out on loading, to its last link
    check("Altılı ne verir" in joined(said), "the page is read out when it has loaded", said[:3] + ["…"] + said[-2:])

    said = tab_until("Altılı ganyan")
    check("Altılı ganyan" in joined(said) and "radyo düğmesi" in joined(said), "Tab reaches the six-leg pool", said)
    session.key("space", until="seçili")
    said = tab_until("Örnek", key="shift+Tab")
    said = session.key("Return", until="Örnek değerler yazıldı.")
    check("Örnek değerler yazıldı." in joined(said), "\"Örnek\" tells that it filled the fields", said)
    said = session.key("Return", until="Örnek değerler yazıldı.")
    check("Örnek değerler yazıldı." in joined(said), "and tells it again on a second press", said)

    for value, name in (("5,75", "birinci koşu"), ("5,42", "ikinci koşu"), ("75,49", "üçüncü koşu"), ("30,95", "dördüncü koşu"),
                        ("23,14", "beşinci koşu"), ("10,23", "altıncı koşu"), ("1907864", "Dağıtılacak tutar")):
        said = tab_until(name)
        # From the field's own utterance on: on a loaded machine Orca may read
        # the new selection out before it takes the focus event ("Metin seçimi
        # kaldırıldı. | 5 .42 | seçilmiş | ikinci koşu girdi 5 .42 seçilmiş.").
        after = said[next((i for i, s in enumerate(said) if name in s), len(said)):]
        whole_value = rf"(?<![\d.,]){number(value)}(?![\d.,])"
        check(after and len(re.findall(whole_value, joined(after))) == 1 and re.search(whole_value, after[0]),
              f"\"{name}\" is heard by its name in words, with its whole value {value} once", said)
        check("yüzde" not in joined(after), "the group's name is not repeated after the field", said)

    said = tab_until("Hesapla")
    for press in ("first", "second"):
        said = session.key("Return", until=lambda text: bool(results_heard(text.split(" | "))))
        check(len(results_heard(said)) == 1, f"Return on \"Hesapla\" ({press} press) speaks the three results at once", said)

    # The third race emptied: the message, then the focus back on "Hesapla".
    said = tab_until("üçüncü koşu", key="shift+Tab")
    session.key("ctrl+a", "BackSpace")
    said = tab_until("Hesapla")
    said = session.key("Return", until="Lütfen gerekli alanların tümünü doldurunuz.")
    check("Lütfen gerekli alanların tümünü doldurunuz." in joined(said), "an empty field: the message is heard", said)
    said = session.key("Return", until="Hesapla")
    check("Hesapla düğme" in joined(said), "the message closed, \"Hesapla\" is heard with the focus again", said)
    said = tab_until("Altılı ganyan", key="shift+Tab")
    check("Altılı ganyan" in joined(said) and "radyo düğmesi" in joined(said), "a pool is still heard after the message", said)

    said = tab_until("Hipodrom", key="shift+Tab")
    said = session.type("i", until="iZMİR")
    check("iZMİR" in said, "typing \"i\" in the hippodrome box: the completed name is heard whole", said)
    said = session.key("alt+Down", until="bölü")
    check(re.search(r"Hipodromlar 9 ögeli liste \| İZMİR\. \| 2\s+bölü\s+9", joined(said)),
          "Alt+Down opens the list on the completed name, with its position", said)
    said = session.key("Down", until="bölü")
    check(re.search(r"İSTANBUL\. \| 3\s+bölü\s+9", joined(said)), "an arrowed option gives its position too", said)

    # The horse tables, opened by keys from their button; with one leg to run,
    # a horse at the sixth leg's own 10,23, its row marked, and the table
    # heard with why (the sixth leg said in words).
    session.key("Escape")
    said = move_to("Örnek", key="shift+Tab")
    session.key("Return", until="Örnek değerler yazıldı.")
    said = move_to("altıncı koşu")  # the sixth race's field, to hold a whole number a horse can match by keys
    session.key("ctrl+a", "BackSpace")
    session.type("10")
    said = move_to("Hangi at ne verir")
    check(re.search(r"Hangi at ne verir daraltılmış düğme", joined(said)), "the tables' button is heard closed", said)
    said = session.key("Return", until="genişlet")
    check("genişlet" in joined(said), "Return opens them, and that is heard", said)
    # First in them, the scale of what they show: real results', the rule's
    # the next radio button (Orca's "r" in browse mode), chosen by Space.
    said = move_to("gerçek ödemelere göre")
    check(re.search(r"Ölçek.*gerçek ödemelere göre.*seçili", joined(said)), "the scale is heard, real results' chosen", said)
    said = session.key("r", until="kurala göre")
    said += session.key("space", until="seçili")
    check(re.search(r"kurala göre.*seçili", joined(said)), "the rule's scale is reached and chosen by keys, and that is heard", said)
    said = move_to("1 numaralı at AGF", group="altıncı koşu")
    check("altıncı koşu panel" in joined(said), "the open leg's horses are a group named by its leg", said)
    session.type("10")
    said = move_to("Hangi at ne verir: 6.koşu, kurala göre")
    check(re.search(r"Hangi at ne verir ikinokta: 6 koşu,? kurala göre bölge", joined(said)),
          "Tab reaches the table, heard by its caption and scale", said)
    # Read on by line, past the row to the note under the table: its leg in words.
    said = []
    for _ in range(16):
        said += session.key("Down", until=lambda text: True)
        if re.search(r"(^|\| )altıncı koşu alanındaki AGF|tablodan çıkılıyor", joined(said)):
            break
    said += session.key("Down", until=lambda text: True)
    # (The marked row's header says it too, after the horse's number.)
    check(re.search(r"(^|\| )altıncı koşu alanındaki AGF", joined(said)) and not re.search(r"6 koşu alanındaki", joined(said)),
          "the note under the table says its leg in words", said)

    # Two legs still to run: horses 1 and 2 of the fifth at 30 and 20, horse 1
    # of the sixth at 30 (whole numbers: the keys need no separator), each leg
    # in a tab of its own. Cell (20; 30): K a1..a4 x 20 x 30 / 10^12 = 2381.48:
    # 2381 adet, round(1907864 / 2381) = 801 tl.
    said = move_to("Koşacak ayak sayısı", key="shift+Tab")
    check("Koşacak ayak sayısı çoklu kutu" in joined(said), "the leg count chooser is heard by its name", said)
    session.type("2")
    said = move_to("Koşacak ayaklar")
    check(re.search(r"Koşacak ayaklar çoklu kutu\. \| beşinci koşu ve altıncı koşu", joined(said)),
          "two legs: the pair of legs chosen is heard in words", said)
    said = move_to("beşinci koşu")
    check(re.search(r"beşinci koşu.*sekme", joined(said)), "the fifth leg's tab is heard in words", said)
    said = move_to("1 numaralı at AGF", group="beşinci koşu")
    check("beşinci koşu panel" in joined(said), "its horses are a group named by its leg", said)
    session.type("30")
    move_to("2 numaralı at AGF")
    session.type("20")
    said = move_to("2 numaralı at kuponda")
    said = session.key("space", until="isabet")
    move_to("beşinci koşu", key="shift+Tab")
    said = session.key("Right", until="altıncı koşu")
    check(re.search(r"altıncı koşu.*sekme", joined(said)), "the arrow key moves to the sixth leg's tab", said)
    said = move_to("1 numaralı at AGF", group="altıncı koşu")
    check("altıncı koşu panel" in joined(said), "and Tab into its horses, a group named by its leg", said)
    session.key("ctrl+a", "BackSpace")
    session.type("30")
    # A mark changed: the ticket's combinations, cost and chance are heard.
    # The fifth leg's 20 of 50 and the sixth's 30 of 30: a chance of 40 %.
    move_to("1 numaralı at kuponda")
    said = session.key("space", until="isabet")
    check(re.search(r"Kombinasyon 1, kupon bedeli birim fiyat girilmedi, AGF'ye göre isabet şansı.*40", joined(said)),
          "marking a horse, the ticket's cost and chance are heard", said)
    said = move_to("Hangi ikili ne verir: 5.koşu ve 6.koşu, kurala göre")
    check(re.search(r"Hangi ikili ne verir ikinokta: 5 koşu ve 6 koşu,? kurala göre bölge", joined(said)),
          "Tab reaches the matrix, heard by its caption and scale", said)
    # Read on by line, as in any table: the column's header, the row's, then the cell.
    said = []
    for _ in range(12):
        said += session.key("Down", until=lambda text: True)
        if "adet" in joined(said) and "2381" in joined(said):
            break
    cell = r"altıncı koşu 1 sütun başlığı.*beşinci koşu 1 satır başlığı.*534 tl, 3572 adet.*beşinci koşu 2 satır başlığı.*801 tl, 2381 adet"
    check(re.search(cell, joined(said)), "down the matrix: each cell's payout and count, after its row's and column's headers", said)

    # The ticket for a budget: 2 lira at 1 lira a combination buy the fifth
    # leg's two horses with the sixth's one, all of the chance; heard as
    # built, then the marks before it (the fifth's 2, the sixth's 1) heard back.
    move_to("Birim fiyat")
    session.type("1")
    move_to("Bütçe")
    session.type("2")
    said = move_to("Kuponu kur")
    said = session.key("Return", until="Kupon kuruldu")
    check(re.search(r"Kupon kuruldu.*5\W*ayak.*1\W*2.*6\W*ayak.*1.*Kombinasyon 2.*isabet şansı", joined(said)),
          "\"Kuponu kur\": the new marks, the cost and the chance are heard", said)
    said = move_to("Geri al")
    said = session.key("Return", until="geri alındı")
    check(re.search(r"İşaretler geri alındı.*5\W*ayak.*2.*6\W*ayak.*1.*Kombinasyon 1", joined(said)),
          "\"Geri al\": the marks as they were are heard", said)


server = Server(site)
try:
    main()
finally:
    session.stop_all()
    server.stop()
print(f"{len(session.failures)} failed" if session.failures else "all passed")
sys.exit(1 if session.failures else 0)
