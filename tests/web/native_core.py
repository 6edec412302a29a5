# SPDX-License-Identifier: MIT
"""The page's core calls answered by the native build (native_answers), for
the page's tests to hold what the page shows against."""
import datetime
import json
import subprocess


class NativeCore:
    def __init__(self, program):
        self.process = subprocess.Popen([program], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, encoding="utf-8")

    def call(self, *args):
        line = "\t".join(str(a) for a in args)
        assert "\n" not in line, "one call a line"
        self.process.stdin.write(line + "\n")
        self.process.stdin.flush()
        return json.loads(self.process.stdout.readline())

    def learn(self, table, added=None, day=None):
        """Learned from the table (a path) and the added pools (a path, or none), for the day (today)."""
        day = day or datetime.date.today()
        return self.call("learn", table, added or "-", day.year, day.month, day.day)

    def cards(self, cards):
        """cards: race -> [(agf, scratched, ekuri, marked)] from horse 1; the other horses and races empty."""
        for race in range(1, 7):
            horses = cards.get(race, [])
            self.call("substitute", race, 0)
            for horse in range(1, 25):
                agf, scratched, ekuri, marked = horses[horse - 1] if horse <= len(horses) else ("", False, 0, False)
                self.call("card", race, horse, agf, int(scratched), ekuri, int(marked))

    def close(self):
        self.process.stdin.close()
        self.process.wait(30)
