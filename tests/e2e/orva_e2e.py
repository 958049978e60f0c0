"""Shared harness of the end-to-end tests: a private X server, the simulated driver in its own
folder, the real programs, and the keyboard, mouse and screenshots of a user.

A test makes one Session per scenario:

    with Session("default-window") as s:
        s.start_driver("default")
        mixer = s.start_program("OrvaMixer")
        window = s.wait_for_window("Orva Mixer")
        s.key(window, "ctrl+s")
        s.screenshot("main-window")

Everything the session starts is stopped (by its own process id) when the block ends, and the
temporary folders are removed. Screenshots go to build/e2e-artifacts/<session name>/.
"""

import contextlib
import os
import shutil
import signal
import subprocess
import tempfile
import threading
import time
import unittest
import xml.etree.ElementTree as ElementTree
from pathlib import Path

from PIL import ImageGrab

BIN_DIR = Path(os.environ.get("ORVA_BIN_DIR", Path(__file__).resolve().parents[2] / "build" / "bin"))
SOURCE_DIR = Path(os.environ.get("ORVA_SOURCE_DIR", Path(__file__).resolve().parents[2]))
ARTIFACT_DIR = Path(os.environ.get("ORVA_E2E_ARTIFACTS", BIN_DIR.parent / "e2e-artifacts"))
MACHINES_DIR = SOURCE_DIR / "simdriver" / "machines"
# Each session's folders live in memory where the machine allows it: the driver and the programs
# write their files durably (fsync), and fifteen sessions flushing one disk at once made a driver's
# start take 0.25 s instead of 0.04 s.
SESSION_ROOT = "/dev/shm" if os.access("/dev/shm", os.W_OK | os.X_OK) else None


# xdotool's click, without the tenth of a second it otherwise waits after the button is up.
CLICK = ("click", "--delay", "0")


class HarnessError(AssertionError):
    pass


def wait_until(predicate, timeout, interval=0.05, what="condition"):
    deadline = time.monotonic() + timeout
    while True:
        result = predicate()
        if result:
            return result
        if time.monotonic() > deadline:
            raise HarnessError(f"timed out after {timeout} s waiting for {what}")
        time.sleep(interval)


class Session:
    def __init__(self, name, width=1920, height=1080):
        self.name = name
        self.size = (width, height)
        self.processes = []
        # The programs of start_program, which end side by side.
        self.programs = []
        # Screenshots to save when the session ends, by name: a test that looks at the screen until
        # it shows something keeps only the last look.
        self.later_screenshots = {}
        self.temp = Path(tempfile.mkdtemp(prefix=f"orva-e2e-{name}-", dir=SESSION_ROOT))
        self.device_dir = self.temp / "dev"
        self.config_home = self.temp / "config"
        self.stand_in_dir = self.temp / "stand-ins"
        for folder in (self.device_dir, self.config_home, self.stand_in_dir):
            # Closed to others whatever the umask: the programs refuse a device folder others may write.
            folder.mkdir(mode=0o700)
        self.artifacts = ARTIFACT_DIR / name
        self.artifacts.mkdir(parents=True, exist_ok=True)
        self.display = None
        self.x_server = None
        self.driver = None
        # When each pop-up menu was first seen on the screen, by window.
        self.popups_seen = {}

    # --- lifetime -----------------------------------------------------------------------------

    def __enter__(self):
        self.start_x_server()
        return self

    def __exit__(self, exc_type, *exc):
        try:
            if exc_type is not None and self.display is not None and self.x_server.poll() is None:
                # What the screen showed when the test failed; a server that can no longer answer must
                # not hide the test's own failure.
                with contextlib.suppress(OSError):
                    self.screenshot("failure")
        finally:
            self.stop_programs()
        self.save_later_screenshots()
        reports = "".join(path.read_text(errors="replace") for path in sorted(self.temp.glob("sanitizer.*")))
        shutil.rmtree(self.temp, ignore_errors=True)
        if reports:
            (self.artifacts / "sanitizer.log").write_text(reports)
            if exc_type is None:
                raise HarnessError(f"sanitizer reports (see {self.artifacts / 'sanitizer.log'}):\n{reports[:4000]}")
        return False

    def stop_programs(self):
        """Ends the programs of start_program side by side, then everything else the session started
        in the reverse order, the X server last (after the failure screenshot)."""
        self._stop(*self.programs)
        for process in reversed(self.processes):
            self._stop(process)

    @staticmethod
    def _stop(*processes):
        running = [p for p in processes if p.poll() is None]
        # SIGINT: the JUCE programs end through their normal shutdown on it.
        for process in running:
            process.send_signal(signal.SIGINT)
        deadline = time.monotonic() + 3
        for process in running:
            try:
                process.wait(timeout=max(0.0, deadline - time.monotonic()))
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()

    def _spawn(self, args, env=None, **kwargs):
        process = subprocess.Popen([str(a) for a in args], env=env or self.environment(), **kwargs)
        self.processes.append(process)
        return process

    def environment(self, extra=None, path_first=None):
        env = dict(os.environ)
        env["ORVA_DEVICE_DIR"] = str(self.device_dir)
        env["ORVA_CONFIG_HOME"] = str(self.config_home)
        # The simulated machine's device tree and registry hive, which its driver keeps beside its sockets.
        env["ORVA_SYSFS_ROOT"] = str(self.device_dir / "sys")
        env["ORVA_MACHINE_DIR"] = str(self.device_dir / "machine")
        if self.display is not None:
            env["DISPLAY"] = f":{self.display}"
        # Under the sanitizers (scripts/test --sanitize) every program's reports go to files of the
        # session, which fail the test at its end.
        for name in ("ASAN_OPTIONS", "UBSAN_OPTIONS"):
            if name in env:
                env[name] = f"{env[name]}:log_path={self.temp / 'sanitizer'}"
        if path_first is not None:
            env["PATH"] = f"{path_first}:{env.get('PATH', '/usr/bin:/bin')}"
        env.update(extra or {})
        return env

    def start_x_server(self):
        """A private X server; it picks a free display itself (-displayfd), so sessions that start
        at the same moment never share one. -noreset: by default the server resets whenever its last
        client leaves, and a client that connects during the reset is refused ("cannot open display"),
        which the harness's own short-lived xdotool calls made happen now and then."""
        width, height = self.size
        read_end, write_end = os.pipe()
        try:
            with open(self.artifacts / "Xvfb.log", "ab") as log:
                self.x_server = self._spawn(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                                             f"{width}x{height}x24", "-nolisten", "tcp", "-noreset"], stdout=log,
                                            stderr=subprocess.STDOUT, pass_fds=(write_end,))
            os.close(write_end)
            write_end = -1
            with os.fdopen(read_end, "r") as announced:
                read_end = -1
                number = announced.readline().strip()
        finally:
            for fd in (read_end, write_end):
                if fd >= 0:
                    os.close(fd)
        if not number.isdigit():
            raise HarnessError("the X server did not start")
        self.display = int(number)

    # --- the simulated driver -----------------------------------------------------------------

    def start_driver(self, machine="default", device_dir=None):
        """The simulated driver, in the session's device folder unless another is given."""
        description = machine if str(machine).endswith(".json") else MACHINES_DIR / f"{machine}.json"
        device_dir = device_dir or self.device_dir
        log_path = self.artifacts / "orva-simdriver.log"
        with open(log_path, "ab") as log:
            self.driver = self._spawn([BIN_DIR / "orva-simdriver", "--machine", description,
                                       "--device-dir", device_dir], stdout=log, stderr=subprocess.STDOUT)
        # The socket is bound as "O2Mixer<n>.new" and renamed into place: only the final name is ready.
        wait_until(lambda: any(p.name[7:].isdigit() for p in device_dir.glob("O2Mixer*"))
                   or self.driver.poll() is not None, 10, interval=0.01,
                   what="the simulated driver's device")
        if self.driver.poll() is not None:
            raise HarnessError(f"orva-simdriver ended: {log_path.read_text()}")
        return self.driver

    def orvactl(self, *args, check=True):
        result = subprocess.run([str(BIN_DIR / "orvactl"), "--device-dir", str(self.device_dir),
                                 *[str(a) for a in args]],
                                env=self.environment(), capture_output=True, text=True, timeout=60)
        if check and result.returncode != 0:
            raise HarnessError(f"orvactl {' '.join(map(str, args))} failed: {result.stderr}{result.stdout}")
        return result.stdout.strip()

    def get(self, adapter, destination, source, control, channel=0):
        return int(self.orvactl("get", adapter, destination, source, control, channel))

    def set(self, adapter, destination, source, control, value, channel=0):
        self.orvactl("set", adapter, destination, source, control, channel, value)

    # --- programs -----------------------------------------------------------------------------

    def start_program(self, program, *args, path_first=None, extra_env=None):
        """Starts one of the programs; its output goes to <artifacts>/<program>.log."""
        with open(self.artifacts / f"{program}.log", "ab") as log:
            process = self._spawn([BIN_DIR / program, *args], env=self.environment(extra_env, path_first),
                                  stdout=log, stderr=subprocess.STDOUT)
        self.programs.append(process)
        return process

    def stand_in(self, program):
        """A program of that name on a test PATH that only records that it ran; returns the mark file."""
        mark = self.temp / f"ran-{program}"
        script = self.stand_in_dir / program
        script.write_text(f"#!/bin/sh\necho \"$0 $*\" >> '{mark}'\n")
        script.chmod(0o755)
        return mark

    @staticmethod
    def wait_exit(process, timeout):
        try:
            return process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise HarnessError(f"the program did not end within {timeout} s")

    # --- X: windows, keys, mouse, screen --------------------------------------------------------

    def run_xdotool(self, *args):
        """xdotool's whole result, for a caller that tells its failures apart."""
        return subprocess.run(["xdotool", *[str(a) for a in args]], env=self.environment(),
                              capture_output=True, text=True, timeout=30)

    def xdotool(self, *args, check=True):
        result = self.run_xdotool(*args)
        if check and result.returncode != 0:
            raise HarnessError(f"xdotool {' '.join(map(str, args))}: {result.stderr}")
        return result.stdout.strip()

    def search_windows(self, *criteria, timeout=30):
        """The windows `xdotool search` finds. Its walk of the window tree ends with a BadWindow error
        when a window it is about to look at is destroyed meanwhile, anyone's (Wine makes and drops
        helper windows whenever a program starts or ends, and a program's own windows go with its X
        connection, after its parent saw it end). Such a walk was cut short and has no answer, so it is
        walked again. Nothing found is exit status 1 without a word; any other failure is the harness's."""
        deadline = time.monotonic() + timeout
        while True:
            result = self.run_xdotool("search", *criteria)
            if result.returncode == 0:
                return [int(w) for w in result.stdout.split()]
            if result.returncode == 1 and not result.stderr:
                return []
            if "BadWindow" not in result.stderr or time.monotonic() > deadline:
                raise HarnessError(f"xdotool search {' '.join(map(str, criteria))}: {result.stderr}")

    def windows(self, name):
        return self.search_windows("--onlyvisible", "--name", f"^{name}$")

    def wait_for_window(self, name, timeout=15):
        return wait_until(lambda: (self.windows(name) or [None])[0], timeout, what=f"window '{name}'")

    def wait_for_paint(self, window, timeout=15):
        """Waits until a window with nothing moving in it (a dialog) shows a settled picture: two looks
        a tenth of a second apart the same, and more than one colour. A fixed wait is too short on a
        loaded machine and too long on an idle one."""
        looks = []

        def settled():
            look = self.grab(window)
            looks.append(look.tobytes())
            # getcolors(1) is None when the picture has more than one colour.
            return len(looks) > 1 and looks[-1] == looks[-2] and look.getcolors(1) is None

        wait_until(settled, timeout, interval=0.1, what=f"window {window} painted")

    def wait_for_popup(self, timeout=15, besides=()):
        """The program's pop-up menu (a menu bar menu, a combo box's list, a submenu: the one not in
        `besides`), once it is on the screen: a click or key meant for it must wait for it, however
        loaded the machine is."""
        def fresh():
            menus = [w for w in self.windows("menu") if w not in besides]
            return menus[-1] if menus else None
        popup = wait_until(fresh, timeout, what="a pop-up menu")
        self.popups_seen.setdefault(popup, time.monotonic())
        return popup

    def pixels(self, x, y_first, y_second):
        """The colours (r, g, b) of two screen pixels."""
        image = self.grab()
        return image.getpixel((x, y_first)), image.getpixel((x, y_second))

    def point_at_popup_item(self, popup, row, rows):
        """Puts the pointer on row `row` of the `rows` even rows of a pop-up menu and waits until the
        menu shows it highlighted: the menu then follows the pointer (a submenu of the row opens)."""
        x, y, width, height = self.geometry(popup)

        def centre(r):
            return y + height * (2 * r + 1) // (2 * rows)

        # Against another row at the same spot, so that a menu fading in does not count as a highlight.
        other = 0 if row != 0 else rows - 1
        self.xdotool("mousemove", x + width // 2, centre(row))
        wait_until(lambda: len(set(self.pixels(x + 6, centre(row), centre(other)))) == 2, 15,
                   what="the menu item highlighted")

    def click_popup_item(self, popup, row, rows):
        """Clicks row `row` of a pop-up menu's `rows` even rows once the menu can take the click: it
        follows the pointer, and it is older than the 250 ms in which the toolkit ignores a release
        (so that the click that opened it cannot choose an item)."""
        self.point_at_popup_item(popup, row, rows)
        seen = self.popups_seen.get(popup, time.monotonic())
        # The menu was made before it was seen, so its 250 ms are over by then.
        time.sleep(max(0.0, seen + 0.3 - time.monotonic()))
        self.xdotool(*CLICK, 1)

    def wait_for_no_popup(self, timeout=15):
        wait_until(lambda: not self.windows("menu"), timeout, what="the pop-up menu to close")

    def geometry(self, window):
        """(x, y, width, height) of a window on the screen."""
        values = {}
        for line in self.xdotool("getwindowgeometry", "--shell", window).splitlines():
            key, _, value = line.partition("=")
            values[key] = int(value)
        return values["X"], values["Y"], values["WIDTH"], values["HEIGHT"]

    def key(self, window, *keys):
        """Real key presses (XTEST) into the window: without a window manager the keyboard
        follows the pointer, so the pointer rests on the window first. Each xdotool call ends with a
        round trip to the X server, so the pointer and the focus are in place before the keys, and
        the program gets the events in that order."""
        self._point_and_focus(window)
        for k in keys:
            self.xdotool("key", k)

    def _point_and_focus(self, window):
        x, y, width, height = self.geometry(window)
        self.xdotool("mousemove", x + width // 2, y + height // 2)
        self.xdotool("windowfocus", window, check=False)

    def hold_keys(self, window, chord, until, timeout, what):
        """Presses a chord ("ctrl+r") into the window and holds it until `until()` holds, as a person
        holds a key until the program has answered. A toolkit that reads the modifiers when it
        handles the key rather than from the key's own event (JUCE on Windows) misses a chord whose
        keys are up again by then, which a loaded machine makes likely. The held key may repeat."""
        self._point_and_focus(window)
        keys = chord.split("+")
        self.xdotool(*[word for key in keys for word in ("keydown", key)])
        try:
            return wait_until(until, timeout, what=what)
        finally:
            self.xdotool(*[word for key in reversed(keys) for word in ("keyup", key)])

    def click(self, x, y, button=1):
        """A click at a screen point: one connection to the X server, which takes its requests in order."""
        self.xdotool("mousemove", x, y, *CLICK, button)

    def click_in(self, window, dx, dy):
        x, y, _, _ = self.geometry(window)
        self.click(x + dx, y + dy)

    def paste_text(self, text):
        """Puts text into the focused text field through the clipboard (typing loses characters
        on a server without a keyboard layout of its own)."""
        subprocess.run(["xclip", "-selection", "clipboard"], input=text.encode(), env=self.environment(),
                       timeout=10, check=True)
        self.xdotool("key", "ctrl+a")
        self.xdotool("key", "ctrl+v")

    def grab(self, window="root"):
        """The screen, or a window's part of it, as an RGB image of Pillow's: one request to the X
        server, where ImageMagick's import took a process and an encoding."""
        image = ImageGrab.grab(xdisplay=f":{self.display}")
        if window != "root":
            x, y, width, height = self.geometry(window)
            image = image.crop((x, y, x + width, y + height))
        return image

    def screenshot(self, name, window="root"):
        """Saves the screen (or a window's part of it) as <artifacts>/<name>.png and returns the path."""
        path = self.artifacts / f"{name}.png"
        self.grab(window).save(path, compress_level=1)
        return path

    def screenshot_later(self, image, name):
        """Saves an image grabbed from the screen as <artifacts>/<name>.png when the session ends,
        unless a later image takes the name; returns the path."""
        self.later_screenshots[name] = image
        return self.artifacts / f"{name}.png"

    def save_later_screenshots(self):
        # Side by side: Pillow encodes without Python's lock.
        writes = [threading.Thread(target=image.save, args=(self.artifacts / f"{name}.png",),
                                   kwargs={"compress_level": 1}) for name, image in self.later_screenshots.items()]
        for write in writes:
            write.start()
        for write in writes:
            write.join()
        self.later_screenshots.clear()

    def dark_text_in(self, area, name):
        """The words of dark text on a light ground (a tooltip) in a screen area (x, y, width, height)."""
        return read_text(self.screenshot(name), area=area)

    # --- files ----------------------------------------------------------------------------------

    @property
    def settings_file(self):
        return self.config_home / "Orva" / "OrvaMixer.xml"

    def settings(self):
        """The mixer's settings as a dict; raises when the file is not whole XML."""
        root = ElementTree.parse(self.settings_file).getroot()
        return {value.get("name"): value.get("val") for value in root.iter("VALUE")}


def read_text(shot, light_text=False, area=None):
    """The words of a screenshot (or of its area (x, y, width, height)) by OCR, enlarged, the font
    being small for OCR. Dark text on a light face is read in black and white (pale icons behind it
    then vanish); light text on a dark face reads best turned dark on light."""
    page = shot.with_name(shot.stem + "-ocr.png")
    crop = ["-crop", "{2}x{3}+{0}+{1}".format(*area), "+repage"] if area else []
    look = ["-negate"] if light_text else ["-threshold", "50%"]
    subprocess.run(["convert", str(shot), *crop, "-colorspace", "Gray", *look, "-resize", "300%", str(page)],
                   timeout=30, check=True)
    # One thread: its threads gain nothing on a page this small, and beside other tests' they spin
    # for the cores until a read takes a minute.
    result = subprocess.run(["tesseract", str(page), "-"], env={**os.environ, "OMP_THREAD_LIMIT": "1"},
                            capture_output=True, text=True, timeout=60, check=True)
    return " ".join(result.stdout.split())


class Screen:
    """One screenshot of the whole screen as RGB rows, also saved as <artifacts>/<name>.png."""

    def __init__(self, session, name):
        image = session.grab()
        self.path = session.screenshot_later(image, name)
        self.width, self.height = image.size
        self.rgb = image.tobytes()

    def pixel(self, x, y):
        i = 3 * (y * self.width + x)
        return self.rgb[i], self.rgb[i + 1], self.rgb[i + 2]

    def find_run(self, test, length, right=None):
        """(x, y) of the first horizontal run of `length` pixels that pass `test`, top to bottom, left
        of `right` (the screen's width by default)."""
        for y in range(self.height):
            x = self.first_run_in_row(test, length, 0, right or self.width, y)
            if x is not None:
                return x, y
        return None

    def runs(self, colour, length, left, right, top=0, bottom=None):
        """(x, y) of each row's first run of `length` pixels of the colour within left..right."""
        found = []
        for y in range(top, bottom or self.height):
            x = self.first_run_in_row(lambda p: p == colour, length, left, right, y)
            if x is not None:
                found.append((x, y))
        return found

    def first_run_in_row(self, test, length, left, right, y):
        """Where the first run of `length` pixels that pass `test` starts in row y within left..right.
        Every such run covers one of each `length`-th pixel, so only those are tested until one
        passes: a whole screen in Python pixel by pixel takes half a second."""
        for probe in range(left + length - 1, right, length):
            if not test(self.pixel(probe, y)):
                continue
            start = probe
            while start > left and test(self.pixel(start - 1, y)):
                start -= 1
            end = probe
            while end - start + 1 < length and end + 1 < right and test(self.pixel(end + 1, y)):
                end += 1
            if end - start + 1 == length:
                return start
        return None

    def count(self, test, left, top, width, height):
        """Pixels in the rectangle that pass `test` (a colour, or a function of one)."""
        matches = test if callable(test) else (lambda p: p == test)
        return sum(matches(self.pixel(x, y)) for y in range(top, top + height) for x in range(left, left + width))


def screen_once(session, name, test, timeout=10):
    """The first screenshot for which test(screen) holds, or the last one when the time is up, for
    the test's own assertions to say what it shows: what a program is told shows a moment later."""
    deadline = time.monotonic() + timeout
    while True:
        screen = Screen(session, name)
        if test(screen) or time.monotonic() > deadline:
            return screen
        time.sleep(0.05)


def choose_file(session, window, keys, title, path):
    """Presses `keys` in the program and picks `path` in the file chooser titled `title`."""
    session.key(window, keys)
    chooser = session.wait_for_window(title)
    x, y, width, height = session.geometry(chooser)
    # The file name box runs along the bottom, above the buttons; the confirming button is last.
    session.click(x + width // 2, y + height - 63)
    session.paste_text(str(path))
    time.sleep(0.3)
    session.click(x + width - 55, y + height - 25)
    wait_until(lambda: not session.windows(title), 10, what=f"the '{title}' chooser to close")


def save_scene_through_chooser(session, window, path):
    """Presses Ctrl+S in the mixer and saves to `path` through the file chooser."""
    choose_file(session, window, "ctrl+s", "Save Scene", path)
    wait_until(lambda: Path(path).exists() and Path(path).stat().st_size > 0, 30, what="the scene file")


def open_scene_through_chooser(session, window, path):
    """Presses Ctrl+O in the mixer and opens `path`; the restore has run once the chooser closed."""
    choose_file(session, window, "ctrl+o", "Open Scene", path)


def scene_adapters(path):
    return [(int(a.get("Card")), a.get("Name")) for a in ElementTree.parse(path).getroot().iter("Adapter")]


def main():
    unittest.main(verbosity=2)
