# SPDX-License-Identifier: MIT
"""A private desktop where GNOME's Orca speaks into a file, for tests of what a
blind user hears.

Orca speaks through speech-dispatcher, whose one output module here writes
every utterance to a file instead of a sound card; Orca and the synthesizer
run in Turkish (a private copy of the tr_TR locale), as the program's users
hear it.

Orca looks for every other Orca of the user and will not start beside one
(and, told to take over, ends them all: a developer's own screen reader, or
another test run's). So a session runs in a PID namespace of its own
(unshare, as root or through a user namespace), where no other Orca is seen
and none can be reached; when it ends, everything it started ends too.
Every process it starts is also ended by its id.
"""
import os
import pathlib
import shutil
import signal
import subprocess
import sys
import tempfile
import time


def enter_own_pid_namespace():
    """Runs this script again as the first process of a PID namespace of its own."""
    if os.getpid() != 1:
        user_namespace = [] if os.geteuid() == 0 else ["--user", "--map-root-user"]
        os.execvp("unshare", ["unshare", *user_namespace, "--pid", "--fork", "--mount-proc", sys.executable, *sys.argv])


class OrcaSession:
    def __init__(self, speak_positions=False):
        self.speak_positions = speak_positions  # Orca's "speak object's position", off by default
        self.work = pathlib.Path(tempfile.mkdtemp(prefix="altili-orca-"))
        self.spoken = self.work / "spoken.txt"
        self.started = []
        self.failures = []
        self.env = self._set_up()
        self._read = 0

    def _set_up(self):
        work = self.work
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
        (config / "modules" / "capture.conf").write_text(f"""GenericExecuteSynth "printf '%s\\\\n' \\'$DATA\\' >> {self.spoken}"
AddVoice "tr" "male1" "tr"
GenericLanguage "tr" "tr" "utf-8"
""")
        return dict(os.environ, LOCPATH=str(locales), LANG="tr_TR.UTF-8", LC_ALL="tr_TR.UTF-8", HOME=str(work),
                    XDG_CONFIG_HOME=str(work / "config"), XDG_RUNTIME_DIR=str(work / "runtime"))

    def start(self, *command, **options):
        options.setdefault("env", self.env)
        process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True, **options)
        self.started.append(process)
        return process

    def start_orca(self):
        if self.speak_positions:
            orca_data = self.work / ".local" / "share" / "orca"
            orca_data.mkdir(parents=True, exist_ok=True)
            (orca_data / "orca-customizations.py").write_text("import orca.settings\norca.settings.enablePositionSpeaking = True\n")
        self.start("openbox")
        self.start("orca", "--debug-file=" + os.environ.get("ORCA_DEBUG", "/dev/null"))

    def stop_all(self):
        for process in reversed(self.started):
            try:
                os.killpg(process.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
        for process in self.started:
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                os.killpg(process.pid, signal.SIGKILL)
        # speech-dispatcher was spawned by Orca in a session of its own.
        for line in subprocess.run(["pgrep", "-f", "speech-dispatcher.*|sd_generic"], capture_output=True, text=True).stdout.split():
            pid = int(line)
            try:
                if str(self.work) in pathlib.Path(f"/proc/{pid}/environ").read_text(errors="replace"):
                    os.kill(pid, signal.SIGTERM)
            except (OSError, ValueError):
                pass
        # The session's folder (its locale, configuration and speech) is kept
        # only for a run that failed, where it tells what was heard.
        if self.failures or sys.exc_info()[0] is not None:
            print(f"kept for a look: {self.work}", flush=True)
        else:
            shutil.rmtree(self.work, ignore_errors=True)

    def _new_lines(self):
        data = self.spoken.read_bytes() if self.spoken.exists() else b""
        end = data.rfind(b"\n") + 1
        fresh, self._read = data[self._read:end], end
        return [line for line in fresh.decode("utf-8", errors="replace").splitlines() if line.strip()]

    def hear(self, until=None, timeout=20, quiet=0.6):
        """What is spoken from now: once `until` (a text, or a test on the
        joined speech) has been heard, or anything at all if None, and then
        speech has paused for `quiet` seconds. Gives up after `timeout`."""
        test = (lambda text: until in text) if isinstance(until, str) else until
        said, last, deadline = [], time.monotonic(), time.monotonic() + timeout
        while time.monotonic() < deadline:
            fresh = self._new_lines()
            if fresh:
                said += fresh
                last = time.monotonic()
            done = said and (test is None or test(" | ".join(said)))
            if done and time.monotonic() - last >= quiet:
                break
            time.sleep(0.05)
        return said

    def send(self, *keys):
        """Presses the keys, hearing nothing yet."""
        subprocess.run(["xdotool", "key", "--delay", "150", *keys], check=True, env=self.env)

    def key(self, *keys, until=None, timeout=20):
        self.send(*keys)
        return self.hear(until, timeout)

    def type(self, text, until=None, timeout=20):
        subprocess.run(["xdotool", "type", "--delay", "150", text], check=True, env=self.env)
        return self.hear(until, timeout)

    def check(self, condition, what, said):
        print(("ok    " if condition else "FAIL  ") + what)
        print("      heard: " + " | ".join(said), flush=True)
        if not condition:
            self.failures.append(what)


class Focus:
    """Where the keyboard focus is, as the accessibility bus reports it to Orca.
    A key that moves the focus is followed by the focus event itself, not by
    a guess at when speech has ended: on a loaded machine Orca's speech for
    one key can come in pieces, and a piece heard late must not be taken for
    the next key's."""

    def __init__(self, session):
        import pyatspi  # only once in the session's own namespace and bus
        from gi.repository import Atspi

        # A name asked of a loaded window may come later than AT-SPI's 0,8 s.
        Atspi.set_timeout(30000, 60000)

        self.session = session
        self.name, self.source, self.moves = None, None, 0
        pyatspi.Registry.registerEventListener(self._focused, "object:state-changed:focused")

    def _focused(self, event):
        if event.detail1:
            try:
                self.name, self.source = event.source.name, event.source
            except Exception:  # gone already
                self.name = self.source = None
            self.moves += 1

    def move_to(self, name, key="Tab", tries=12):
        """Moves the focus by `key` until it is on the control named `name`,
        waiting on each focus event and then on its name being spoken; what
        was heard on the last key."""
        said = []
        for _ in range(tries):
            focused = self.move(key)
            said = self.session.hear(until=focused or None)
            if focused and name in focused:
                break
        return said

    def move(self, *keys, timeout=20):
        """Presses the keys and waits for the focus to move; the name of where it went."""
        from gi.repository import GLib

        moves = self.moves
        self.session.send(*keys)
        context, deadline = GLib.MainContext.default(), time.monotonic() + timeout
        while time.monotonic() < deadline:
            while context.iteration(False):
                pass
            if self.moves > moves:
                return self.name
            time.sleep(0.02)
        return None
