#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""What a blind user hears: the window driven by real keys under GNOME's Orca.

Run on a virtual X server with a private session bus:
    xvfb-run -a dbus-run-session -- /usr/bin/python3 orca_test.py build/Project1

Orca speaks in Turkish into a file. The test plays the six-leg example by
keys and checks what is spoken: each field once with its name and whole
value, nothing about its selection when it is left, both results and the
estimate from real results right after Return on "Hesapla", and the message
when a field is empty; then the horse table's choosers, and the ticket for
a budget: the budget typed, "Kuponu kur" and Ctrl+Z heard. Each key that
moves the focus is followed by the focus event on the accessibility bus and
then by the speech it brings, not by a fixed wait. It runs in a PID
namespace of its own (see orca_session.py), so it leaves every other Orca
alone, and ends every process it starts by its id.
"""
import re
import subprocess
import sys
import time

import orca_session

orca_session.enter_own_pid_namespace()
program = sys.argv[1]
session = orca_session.OrcaSession()
check = session.check
focus = orca_session.Focus(session)


tab_until = focus.move_to


def alone(word):
    """A test of the joined speech: `word` spoken as a line of its own."""
    return lambda text: any(part.strip().rstrip(".") == word for part in text.split(" | "))


def main():
    session.start_orca()
    session.hear(timeout=30)  # Orca's greeting: it is listening
    session.start(program, env=dict(session.env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb"))
    window = []
    deadline = time.monotonic() + 30
    while not window and time.monotonic() < deadline:
        window = subprocess.run(["xdotool", "search", "--name", "Altılı ne verir"], capture_output=True, text=True).stdout.split()
        time.sleep(0.2)
    subprocess.run(["xdotool", "windowactivate", "--sync", window[0]], check=False)
    session.hear(until="Altılı ne verir", timeout=30)  # the window's title, when it has the focus

    said = tab_until("Altılı ganyan", tries=6)
    check(any("Altılı ganyan" in s for s in said), "Tab reaches the six-leg pool", said)
    session.key("space", until="Altılı ganyan")
    session.send("F10")
    said = session.key("Return", until="Örnek")  # "Örnek" from the menu
    # Each race field and the amount: its name with the ordinal in words,
    # and its whole value, never a value cut short.
    for value, name in (("5,75", "Birinci koşu"), ("5,42", "İkinci koşu"), ("75,49", "Üçüncü koşu"), ("30,95", "Dördüncü koşu"),
                        ("23,14", "Beşinci koşu"), ("10,23", "Altıncı koşu"), ("1907864", "Dağıtılacak tutar")):
        said = tab_until(name)
        values = [s.split()[0].rstrip(".") for s in said if s.strip() and s.strip()[0].isdigit()]
        check(any(name in s for s in said), f"the field is named \"{name}\"", said)
        check(values == [value], f"its value is heard once, whole: {value}", said)
        check(not any("seçimi kaldırıldı" in s for s in said), "leaving a field says nothing of its selection", said)
    check(not any("5 .000" in s or "koşu AGF" in s and s[0].isdigit() for s in said), "the amount's range reads as words", said)
    # "Hesapla": Return, and both results are heard at once, focus staying.
    tab_until("Hesapla")
    said = session.key("Return", until=lambda text: "kazançlı oyun" in text and "gerçek ödemelere göre" in text)
    text = " ".join(said)
    check("kazançlı oyun 940 adet" in text and "oyun kazanç 2030 tl" in text, "Return on Hesapla speaks both results", said)
    check("gerçek ödemelere göre yaklaşık" in text and "yüzde 80 olasılıkla" in text and "tl arası" in text,
          "and the third row, the estimate from real results with its range", said)
    # Race 3 emptied: "Hesapla" speaks the message.
    tab_until("Üçüncü koşu", key="shift+Tab")
    session.key("ctrl+a", "BackSpace")
    tab_until("Hesapla")
    said = session.key("Return", until="Lütfen gerekli alanların tümünü doldurunuz.")
    check(any("Lütfen gerekli alanların tümünü doldurunuz." in s for s in said), "an empty field: the message is heard", said)
    focused = focus.move("Return")
    said = session.hear(until=focused or None)
    check(focused == "Hesapla" and any("Hesapla" in s for s in said), "the message closed, Hesapla has the focus again", said)

    # The horse table by its menu item (the menu bar's third); its choosers
    # heard with their choice, on the way in and when an arrow key changes it.
    session.send("F10")
    session.key("Right", "Right", until="At tablosu")
    # The window opens with the focus on its first chooser.
    said = session.key("Return", until=lambda text: "Koşacak ayak sayısı" in text and alone("1")(text))
    check(any("Koşacak ayak sayısı" in s for s in said) and alone("1")(" | ".join(said)),
          "the count of legs to run is heard with its choice, 1", said)
    said = session.key("Down", until=alone("2"))
    check(alone("2")(" | ".join(said)), "an arrow key chooses 2 legs, and 2 is heard", said)
    said = tab_until("1 numaralı at eküri")
    check(any("1 numaralı at eküri" in s for s in said) and any("yok" in s for s in said),
          "a horse's eküri chooser is heard with its choice, yok", said)
    said = session.key("Down", until=alone("1"))
    check(alone("1")(" | ".join(said)), "an arrow key puts the horse in eküri 1, and 1 is heard", said)

    # The ticket for a budget over the sixth leg alone, horses at 30 and 20:
    # 1 lira at 1 lira a combination buys horse 1, 60 % of the chance; heard
    # as built, then Ctrl+Z and the marks before it (none) heard back. The
    # budget's section comes last in the window: Shift+Tab from the top.
    tab_until("Koşacak ayak sayısı", key="shift+Tab")
    session.key("Up", until=alone("1"))
    tab_until("1 numaralı at AGF")
    session.type("30")
    tab_until("2 numaralı at AGF")
    session.type("20")
    tab_until("Koşacak ayak sayısı", key="shift+Tab")
    tab_until("Birim fiyat", key="shift+Tab")
    session.type("1")
    tab_until("Bütçe")
    session.type("1")
    tab_until("Kuponu kur")
    said = session.key("space", until="Kupon kuruldu")
    check(re.search(r"Kupon kuruldu.*6\W*ayak.*1.*Kombinasyon 1.*isabet şansı", " | ".join(said)),
          "\"Kuponu kur\": the new marks, the cost and the chance are heard", said)
    said = session.key("ctrl+z", until="geri alındı")
    check("İşaretler geri alındı" in " | ".join(said), "Ctrl+Z: the marks as they were are heard", said)


try:
    main()
finally:
    session.stop_all()
print(f"{len(session.failures)} failed" if session.failures else "all passed")
sys.exit(1 if session.failures else 0)
