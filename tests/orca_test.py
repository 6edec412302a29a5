#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""What a blind user hears: the window driven by real keys under GNOME's Orca.

Run on a virtual X server with a private session bus:
    xvfb-run -a dbus-run-session -- /usr/bin/python3 orca_test.py build/Project1

Orca speaks through speech-dispatcher, whose one output module here writes
every utterance to a file instead of a sound card; Orca and the synthesizer
run in Turkish (a private copy of the tr_TR locale), as the window's users
hear it. The test plays the six-leg example by keys and checks what is
spoken: each field once with its name and whole value, nothing about its
selection when it is left, both results right after Return on "Hesapla",
and the message when a field is empty. Every process it
starts is ended by its id.

Orca asks pgrep for every Orca of the user, and either refuses to start
beside one or, with --replace, kills them all: a developer's own screen
reader, or another test run's. So the test runs in a PID namespace of its
own (unshare, as root or through a user namespace), where no other Orca is
seen and none can be reached; when it ends, everything it started ends too.
"""
import os
import pathlib
import signal
import subprocess
import sys
import tempfile
import time

if os.getpid() != 1:
    # Not yet in a PID namespace of its own: run again as the first process of one.
    user_namespace = [] if os.geteuid() == 0 else ["--user", "--map-root-user"]
    os.execvp("unshare", ["unshare", *user_namespace, "--pid", "--fork", "--mount-proc", sys.executable, *sys.argv])

program = sys.argv[1]
work = pathlib.Path(tempfile.mkdtemp(prefix="altili-orca-"))
spoken = work / "spoken.txt"
failures = []
started = []


def start(*command, **options):
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True, **options)
    started.append(process)
    return process


def stop_all():
    for process in reversed(started):
        try:
            os.killpg(process.pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
    for process in started:
        try:
            process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            os.killpg(process.pid, signal.SIGKILL)
    # speech-dispatcher was spawned by Orca in a session of its own.
    for line in subprocess.run(["pgrep", "-f", f"speech-dispatcher.*|sd_generic"], capture_output=True, text=True).stdout.split():
        pid = int(line)
        try:
            if str(work) in pathlib.Path(f"/proc/{pid}/environ").read_text(errors="replace"):
                os.kill(pid, signal.SIGTERM)
        except (OSError, ValueError):
            pass


def set_up():
    locales = work / "locales"
    locales.mkdir()
    subprocess.run(["localedef", "-i", "tr_TR", "-f", "UTF-8", str(locales / "tr_TR.UTF-8")], check=True)
    config = work / "config" / "speech-dispatcher"
    (config / "modules").mkdir(parents=True)
    (work / "runtime").mkdir(mode=0o700)
    (config / "speechd.conf").write_text(f"""LogLevel 3
LogDir "{work}"
SymbolsPreproc "char"
SymbolsPreprocFile "gender-neutral.dic"
SymbolsPreprocFile "font-variants.dic"
SymbolsPreprocFile "symbols.dic"
SymbolsPreprocFile "emojis.dic"
SymbolsPreprocFile "orca.dic"
SymbolsPreprocFile "orca-chars.dic"
AddModule "capture" "sd_generic" "capture.conf"
DefaultModule capture
DefaultLanguage "tr"
AudioOutputMethod "alsa"
AudioALSADevice "null"
""")
    (config / "modules" / "capture.conf").write_text(f"""GenericExecuteSynth "printf '%s\\\\n' \\'$DATA\\' >> {spoken}"
AddVoice "tr" "male1" "tr"
GenericLanguage "tr" "tr" "utf-8"
""")
    env = dict(os.environ, LOCPATH=str(locales), LANG="tr_TR.UTF-8", LC_ALL="tr_TR.UTF-8", HOME=str(work),
               XDG_CONFIG_HOME=str(work / "config"), XDG_RUNTIME_DIR=str(work / "runtime"))
    return env


def heard(wait=1.5):
    """What was spoken since the last call, once speech has settled."""
    time.sleep(wait)
    text = spoken.read_text(encoding="utf-8", errors="replace") if spoken.exists() else ""
    spoken.write_text("")
    return [line for line in text.splitlines() if line.strip()]


def key(*keys, wait=1.5):
    subprocess.run(["xdotool", "key", "--delay", "150", *keys], check=True)
    return heard(wait)


def check(condition, what, said):
    print(("ok    " if condition else "FAIL  ") + what)
    print("      heard: " + " | ".join(said))
    if not condition:
        failures.append(what)


def main():
    env = set_up()
    start("openbox", env=env)
    time.sleep(1)
    start("orca", "--debug-file=" + os.environ.get("ORCA_DEBUG", "/dev/null"), env=env)
    time.sleep(4)
    start(program, env=dict(env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb"))
    for _ in range(50):
        window = subprocess.run(["xdotool", "search", "--name", "Altılı ne verir"], capture_output=True, text=True).stdout.split()
        if window:
            break
        time.sleep(0.2)
    subprocess.run(["xdotool", "windowactivate", "--sync", window[0]], check=False)
    heard(3)

    # Tab to the six-leg pool and choose it.
    for _ in range(6):
        said = key("Tab")
        if any("Altılı ganyan" in s for s in said):
            break
    check(any("Altılı ganyan" in s for s in said), "Tab reaches the six-leg pool", said)
    key("space")
    said = key("F10", "Return")  # "Örnek" from the menu
    # Each race field and the amount: its name with the ordinal in words,
    # and its whole value, never a value cut short.
    for value, name in (("5,75", "Birinci koşu"), ("5,42", "İkinci koşu"), ("75,49", "Üçüncü koşu"), ("30,95", "Dördüncü koşu"),
                        ("23,14", "Beşinci koşu"), ("10,23", "Altıncı koşu"), ("1907864", "Dağıtılacak tutar")):
        for _ in range(8):
            said = key("Tab")
            if any(name in s for s in said):
                break
        values = [s.split()[0].rstrip(".") for s in said if s.strip() and s.strip()[0].isdigit()]
        check(any(name in s for s in said), f"the field is named \"{name}\"", said)
        check(values == [value], f"its value is heard once, whole: {value}", said)
        check(not any("seçimi kaldırıldı" in s for s in said), "leaving a field says nothing of its selection", said)
    check(not any("5 .000" in s or "koşu AGF" in s and s[0].isdigit() for s in said), "the amount's range reads as words", said)
    # "Hesapla": Return, and both results are heard at once, focus staying.
    for _ in range(8):
        said = key("Tab")
        if any("Hesapla" in s for s in said):
            break
    said = key("Return", wait=2.5)
    text = " ".join(said)
    check("kazançlı oyun 940 adet" in text and "oyun kazanç 2030 tl" in text, "Return on Hesapla speaks both results", said)
    # Race 3 emptied: "Hesapla" speaks the message.
    for _ in range(8):
        said = key("shift+Tab")
        if any("Üçüncü koşu" in s for s in said):
            break
    key("ctrl+a", "BackSpace")
    for _ in range(8):
        said = key("Tab")
        if any("Hesapla" in s for s in said):
            break
    said = key("Return", wait=2.5)
    check(any("Lütfen gerekli alanların tümünü doldurunuz." in s for s in said), "an empty field: the message is heard", said)
    said = key("Return")
    check(any("Hesapla" in s for s in said), "the message closed, Hesapla has the focus again", said)
    return failures


try:
    main()
finally:
    stop_all()
print(f"{len(failures)} failed" if failures else "all passed")
sys.exit(1 if failures else 0)
