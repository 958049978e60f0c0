"""OrvaMixer.exe under Wine on the default machine, served by orva-simdriver.exe on its named pipe:
the mixer shows the machine's cards, and its keys reach them."""

import subprocess
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "e2e"))
from orva_e2e import BIN_DIR, MACHINES_DIR, HarnessError, main, wait_until  # noqa: E402
from screen_text import text_once_painted  # noqa: E402
from test_no_driver import WINE, WineSession, windows_path  # noqa: E402

# The driver's own pipe names: each session's Wine server has a pipe namespace of its own.
PIPE_PREFIX = "\\\\.\\pipe\\"

# Adapters 0 to 3 of the default machine are this mixer's; adapter 4 (an OrvaTWO-A) gets no tab.
DEFAULT_TABS = ["1: Orva Tessel-e-50", "2: Orva Sela-A", "3: Zephra 8", "4: Zephra(n)"]

LINE_ADAPTER = 48
LINE_NO_SOURCE = 51
CONTROL_DRV_ASIO_BUFFERSIZE = 256


class PipeDriverSession(WineSession):
    def wine_environment(self):
        env = super().wine_environment()
        env["ORVA_DEVICE_PIPE_PREFIX"] = PIPE_PREFIX
        # The driver records its cards in the prefix's own registry, where SetupAPI finds them.
        env.pop("ORVA_MACHINE_DIR", None)
        # Its multimedia-mixer library on the programs' PATH, as the driver's setup puts its own in
        # the system's folder.
        env["WINEPATH"] = windows_path(BIN_DIR / "simulated-driver")
        return env

    def start_pipe_driver(self, machine="default"):
        log_path = self.artifacts / "orva-simdriver.log"
        # The log of the artifacts folder keeps earlier runs: only what this driver says counts.
        start = log_path.stat().st_size if log_path.exists() else 0
        with open(log_path, "ab") as log:
            driver = self._spawn([*WINE, BIN_DIR / "orva-simdriver.exe", "--machine",
                                  windows_path(MACHINES_DIR / f"{machine}.json"), "--device-dir",
                                  windows_path(self.device_dir)],
                                 env=self.wine_environment(), stdin=subprocess.DEVNULL, stdout=log,
                                 stderr=subprocess.STDOUT)
        def said():
            with open(log_path, "rb") as log:
                log.seek(start)
                return log.read().decode(errors="replace")

        wait_until(lambda: "ready" in said() or driver.poll() is not None, 120, what="orva-simdriver.exe ready")
        if driver.poll() is not None:
            raise HarnessError(f"orva-simdriver.exe ended: {said()}")
        return driver

    def open_on_default_machine(self, program, title, texts, shot):
        """Starts the driver on the default machine and the program, then reads the program's window
        once it shows every text: (the program, its window, the words read)."""
        self.start_pipe_driver("default")
        process = self.start_program(program)
        window = self.wait_for_window(title, timeout=120)
        return process, window, text_once_painted(self, window, texts, shot, light_text=True)

    def probe(self, *args):
        result = self.run_program(BIN_DIR / "orva-card-probe.exe", *args, timeout=120)
        if result.returncode != 0:
            raise HarnessError(f"orva-card-probe {' '.join(map(str, args))} failed: {result.stderr}")
        return result.stdout.strip()

    def buffer_size(self, adapter):
        return int(self.probe("get", adapter, LINE_ADAPTER, LINE_NO_SOURCE, CONTROL_DRV_ASIO_BUFFERSIZE, 0))


class MixerCardsTest(unittest.TestCase):
    def test_mixer_shows_the_default_machines_cards_and_its_keys_reach_them(self):
        with PipeDriverSession("windows-mixer-cards") as s:
            # A tab per card of this mixer, named as the driver reports each card (OCR reads the
            # tabs' turned captions too).
            mixer, window, read = s.open_on_default_machine("OrvaMixer", "Orva Mixer", DEFAULT_TABS, "main-window")
            for tab in DEFAULT_TABS:
                self.assertIn(tab, read)
            self.assertNotIn("5: ", read)
            # Restore Defaults (Ctrl+R) asks the driver to reset every card.
            defaults = {a: s.buffer_size(a) for a in range(4)}
            for adapter in range(4):
                s.probe("set", adapter, LINE_ADAPTER, LINE_NO_SOURCE, CONTROL_DRV_ASIO_BUFFERSIZE, 0, 2048)
                self.assertEqual(s.buffer_size(adapter), 2048)

            def restored():
                self.assertIsNone(mixer.poll(), "the mixer ended")
                return all(s.buffer_size(adapter) == defaults[adapter] for adapter in range(4))

            s.hold_keys(window, "ctrl+r", restored, 60, what="every adapter back at its default buffer size")
            s.key(window, "alt+F4")
            self.assertEqual(s.wait_exit(mixer, 60), 0)


if __name__ == "__main__":
    main()
