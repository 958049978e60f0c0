"""The Windows programs under Wine on a machine without the card driver: each shows its own
no-driver behaviour."""

import os
import platform
import subprocess
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "e2e"))
from orva_e2e import BIN_DIR, HarnessError, Session, main, wait_until  # noqa: E402

# Wine runs with a fixed address-space layout: this Wine has no preloader to reserve its fixed ranges
# before the C library places its heap, and a heap placed at random now and then takes the page of
# Wine's shared user data, and the program ends before it starts.
WINE = ["setarch", platform.machine(), "-R", os.environ.get("ORVA_WINE", "wine")]
WINESERVER = os.environ.get("ORVA_WINESERVER", "wineserver")


def windows_path(path):
    return "Z:" + str(path).replace("/", "\\")


class WineSession(Session):
    """A session whose programs are Windows programs under Wine, in a Wine prefix of its own: Wine's
    services bind to the X server that is running when they start, so they start on the session's."""

    def __enter__(self):
        super().__enter__()
        self.prefix = self.temp / "wine"
        self.reports = 0
        try:
            # Wine makes the prefix, with its services, for the first program started in it. No sound
            # device either, whatever the machine has: the system's mixer then has no device, as on a
            # computer without the cards.
            self.wine("reg", "add", r"HKCU\Software\Wine\Drivers", "/v", "Audio", "/d", "", "/f")
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def stop_programs(self):
        # The prefix's own server and services end before their X server and folder go.
        for option in ("-k", "-w"):
            subprocess.run([WINESERVER, option], env=self.wine_environment(), stdin=subprocess.DEVNULL,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60, check=False)
        super().stop_programs()

    def wine(self, *args):
        """Runs one of Wine's own programs to its end; it must end with 0."""
        result = self.run_program(*args)
        if result.returncode != 0:
            raise HarnessError(f"{' '.join(args)} ended with {result.returncode}: {result.stderr}")

    def run_program(self, program, *args, timeout=240):
        """Runs a Windows program (a path, or a name Windows finds) to its end, its output captured and
        its exit code the one orva-exit-report keeps (see wait_exit)."""
        report = self._exit_report()
        command = program if isinstance(program, str) else windows_path(program)
        result = subprocess.run([*WINE, BIN_DIR / "orva-exit-report.exe", windows_path(report), command,
                                 *[str(a) for a in args]], env=self.wine_environment(), stdin=subprocess.DEVNULL,
                                capture_output=True, text=True, timeout=timeout)
        result.returncode = self.reported_exit(report, result.returncode)
        return result

    def wine_environment(self):
        return self.environment({"WINEPREFIX": str(self.prefix), "WINEDEBUG": "-all"})

    def start_program(self, program, *args, path_first=None, extra_env=None):
        """Starts a program under orva-exit-report, which keeps its Windows exit code for wait_exit."""
        report = self._exit_report()
        env = self.wine_environment()
        env.update(extra_env or {})
        with open(self.artifacts / f"{program}.log", "ab") as log:
            process = self._spawn([*WINE, BIN_DIR / "orva-exit-report.exe", windows_path(report),
                                   windows_path(BIN_DIR / f"{program}.exe"), *args], env=env,
                                  stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT)
        process.exit_report = report
        return process

    def wait_exit(self, process, timeout):
        """The program's Windows exit code (signed: -1 for 0xffffffff). What Wine hands its Linux
        parent is no sure guide: Wine's server kills with SIGKILL a process still there a second after
        its last thread ended, which on a loaded machine can come before the process is gone."""
        return self.reported_exit(process.exit_report, Session.wait_exit(process, timeout))

    def _exit_report(self):
        self.reports += 1
        return self.temp / f"exit-{self.reports}"

    @staticmethod
    def reported_exit(report, status):
        code = report.read_text().strip() if report.exists() else ""
        if not code:
            raise HarnessError(f"the program ended (status {status}) without its exit code")
        return int(code)

    def visible_windows(self):
        return self.search_windows("--onlyvisible", "--name", ".")

    def mean_brightness(self, shot, x, y, width, height):
        """The mean of a region of a screenshot, 0 (black) to 1 (white)."""
        result = subprocess.run(["convert", str(shot), "-crop", f"{width}x{height}+{x}+{y}", "-colorspace",
                                 "Gray", "-format", "%[fx:mean] %[fx:minima]", "info:"],
                                capture_output=True, text=True, timeout=30, check=True)
        return [float(v) for v in result.stdout.split()]


# The dialog's card list, in its content (see tests/e2e/test_options.py for the layout).
CARD_LIST = (12, 12, 290, 78)


class NoDriverTest(unittest.TestCase):
    def test_tray_volume_ends_with_1_and_shows_no_window(self):
        with WineSession("windows-tray-no-driver") as s:
            tray = s.start_program("OrvaTrayVolume")
            self.assertEqual(s.wait_exit(tray, 120), 1)
            s.screenshot("after-exit")
            self.assertEqual(s.visible_windows(), [])

    def test_options_shows_no_card_and_closes_with_escape(self):
        with WineSession("windows-options-no-driver") as s:
            options = s.start_program("OMixerOptions")
            window = s.wait_for_window("Orva Driver Options", timeout=120)
            _, _, width, height = s.geometry(window)

            # The dialog is on the screen before it is painted, black until then; its face is light.
            def painted():
                shot = s.screenshot("dialog", window)
                return shot if s.mean_brightness(shot, 0, 0, width, height)[0] > 0.5 else None

            shot = wait_until(painted, 60, what="the dialog painted")
            # The card list is there, blank white: no card, no selection.
            mean, darkest = s.mean_brightness(shot, *CARD_LIST)
            self.assertGreater(darkest, 0.95, "the card list holds something")
            s.key(window, "Escape")
            self.assertEqual(s.wait_exit(options, 60), 0)


if __name__ == "__main__":
    main()
