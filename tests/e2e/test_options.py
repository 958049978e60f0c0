"""The driver options dialog over the simulated machine's device tree: the card list, the settings
it writes into the machine's store, the restart after which the driver takes them, a store that may
not be written, and the mixers' command that starts it."""

import json
import os
import signal
import socket
import struct
import subprocess
import time
import unittest

from orva_e2e import BIN_DIR, Session, main, wait_until

TITLE = "Orva Driver Options"
# The dialog's controls in its content, in pixels (dialog units of its 8-point font: x * 1.5, y * 1.625).
ROW_HEIGHT = 16
FIRST_ROW = (60, 12 + ROW_HEIGHT // 2)
TOPOLOGY = (20, 113)
MIDI = (20, 136)
WAVE_FIELD = (272, 114)
RESTART = (63, 170)
SELECTED_ROW = (0, 120, 215)  # the list's highlight
# The mixers' Settings menus, below OrvaMixer's title bar and at the top of OMixer's window.
SETTINGS_MENU = (110, 38)
LEGACY_SETTINGS_MENU = (105, 12)

# The default machine's cards in bus order: (PCI address, hardware id, MIDI when nothing is stored).
CARDS = [
    ("0000:03:00.0", "PCI\\VEN_1E7B&DEV_0030&SUBSYS_00301E7B&REV_01", 0),  # Tessel-e-50, slot 3
    ("0000:05:00.0", "PCI\\VEN_1E7B&DEV_0033&SUBSYS_00331E7B&REV_01", 1),  # Sela-A
    ("0000:07:00.0", "PCI\\VEN_1E7B&DEV_2714&SUBSYS_27141E7B&REV_01", 0),  # OT-TB
    ("0000:08:00.0", "PCI\\VEN_1E7B&DEV_6014&SUBSYS_60141E7B&REV_01", 1),  # Unknown!
    ("0000:09:00.0", "PCI\\VEN_1E7B&DEV_0020&SUBSYS_00201E7B&REV_01", 1),  # OrvaTWO-A, slot 6
]
SELA = 1


def settings_folder(s, card):
    address, hardware_id, _ = CARDS[card]
    folder = s.device_dir / "machine" / "registry" / "SYSTEM" / "CurrentControlSet" / "Enum"
    for name in hardware_id.split("\\"):
        folder = folder / name
    return folder / address / "Device Parameters" / "Settings"


def stored(s, card):
    """The card's settings values as the machine's store holds them."""
    values = settings_folder(s, card) / ".values.json"
    if not values.exists():
        return {}
    return {name: v["value"] for name, v in json.loads(values.read_text()).items()}


def driver_took(s, card):
    """What the simulated driver took at its last start, from its device tree."""
    folder = s.device_dir / "sys" / "bus" / "pci" / "devices" / CARDS[card][0] / "orva"
    return {name: int((folder / name).read_text()) for name in ("topology", "midi", "device_count", "wave_devices")}


def mixer_devices(s):
    """The number of mixer devices of the multimedia-mixer view, asked over the device socket."""
    with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as connection:
        connection.settimeout(10)
        connection.connect(str(s.device_dir / "O2Mixer0"))
        connection.sendall(struct.pack("<III", 0x4D580001, 0, 64))
        reply = b""
        while len(reply) < 16:
            chunk = connection.recv(64)
            if not chunk:
                break
            reply += chunk
    status, length, result, count = struct.unpack("<IIII", reply[:16])
    assert status == 0 and length == 8 and result == 0, reply
    return count


def box_checked(s, window, box):
    """Whether a check box shows its tick: the middle of an empty box is light."""
    image = s.grab(window)
    s.screenshot_later(image, "check-box")
    x, y = box
    darkest, _ = image.crop((x - 3, y - 3, x + 3, y + 3)).convert("L").getextrema()
    return darkest < 128


def wait_for_box(s, window, box, checked, what):
    """Waits until a check box shows the state: the dialog paints a selected card's boxes a moment
    after its line's highlight, and a box after its click reached the store."""
    wait_until(lambda: box_checked(s, window, box) == checked, 10, what=what)


class OptionsTest(unittest.TestCase):
    def start_options(self, s, **env):
        program = s.start_program("OMixerOptions", extra_env=env)
        window = s.wait_for_window(TITLE)
        s.wait_for_paint(window)
        return program, window

    def select(self, s, window, card):
        """Selects a card's line: clicks on the dialog go to the card once its line is highlighted."""
        y = FIRST_ROW[1] + card * ROW_HEIGHT
        s.click_in(window, FIRST_ROW[0], y)

        def highlighted():
            image = s.grab(window)
            return sum(image.getpixel((x, y)) == SELECTED_ROW for x in range(image.width)) > image.width // 4

        wait_until(highlighted, 10, what=f"the line of card {card} selected")

    def type_wave_devices(self, s, window, text):
        s.click_in(window, *WAVE_FIELD)
        s.paste_text(text)

    def test_lists_the_cards_in_order_and_writes_each_click_and_count(self):
        with Session("options-write") as s:
            s.start_driver("default")
            program, window = self.start_options(s)
            s.screenshot("dialog", window)
            # Loading the cards wrote nothing.
            self.assertEqual([stored(s, c) for c in range(len(CARDS))], [{}] * len(CARDS))

            # Each line is its card: it shows the card's MIDI default, which a click turns over.
            for card, (_, _, midi) in enumerate(CARDS):
                self.select(s, window, card)
                wait_for_box(s, window, MIDI, bool(midi), f"the MIDI default of card {card}")
                wait_for_box(s, window, TOPOLOGY, True, f"the Topology default of card {card}")
                s.click_in(window, *MIDI)
                wait_until(lambda: stored(s, card).get("MIDI") == 1 - midi, 10, what=f"MIDI of card {card}")
                wait_for_box(s, window, MIDI, not midi, f"the MIDI box of card {card} turned over")
            self.assertEqual([stored(s, c) for c in range(len(CARDS))], [{"MIDI": 1 - m} for _, _, m in CARDS])

            self.select(s, window, SELA)
            self.type_wave_devices(s, window, "3")
            wait_until(lambda: stored(s, SELA).get("NumWaveDevices") == 3, 10, what="the wave devices")
            self.type_wave_devices(s, window, "99")
            wait_until(lambda: stored(s, SELA).get("NumWaveDevices") == 8, 10, what="the limit")
            s.click_in(window, *TOPOLOGY)
            wait_until(lambda: stored(s, SELA).get("Topology") == 0, 10, what="Topology")
            s.screenshot("written", window)
            self.assertEqual(stored(s, SELA), {"MIDI": 0, "NumWaveDevices": 8, "Topology": 0})
            # Escape is the dialog's cancel, which is "Close"; closing writes nothing more.
            s.key(window, "Escape")
            self.assertEqual(s.wait_exit(program, 10), 0)
            self.assertEqual(stored(s, SELA), {"MIDI": 0, "NumWaveDevices": 8, "Topology": 0})

    def test_restart_windows_runs_the_restart_and_the_driver_takes_the_settings(self):
        with Session("options-restart") as s:
            s.start_driver("default")
            self.assertEqual(mixer_devices(s), len(CARDS))
            self.assertEqual(driver_took(s, SELA), {"topology": 1, "midi": 1, "device_count": 16, "wave_devices": 8})
            restart = f"{BIN_DIR / 'orvactl'} --device-dir {s.device_dir} sim restart"
            program, window = self.start_options(s, ORVA_RESTART_COMMAND=restart)
            self.select(s, window, SELA)
            s.click_in(window, *TOPOLOGY)
            self.type_wave_devices(s, window, "2")
            wait_until(lambda: stored(s, SELA) == {"Topology": 0, "NumWaveDevices": 2}, 10, what="the settings")
            # Nothing changes before the restart.
            self.assertEqual(driver_took(s, SELA)["wave_devices"], 8)

            s.click_in(window, *RESTART)
            self.assertEqual(s.wait_exit(program, 20), 0)
            wait_until(lambda: driver_took(s, SELA)["wave_devices"] == 2, 10, what="the driver to restart")
            self.assertEqual(driver_took(s, SELA), {"topology": 0, "midi": 1, "device_count": 16, "wave_devices": 2})
            self.assertEqual(driver_took(s, 0)["topology"], 1)
            self.assertEqual(mixer_devices(s), len(CARDS) - 1)

    def test_a_store_that_may_not_be_written_says_so_and_keeps_its_values(self):
        with Session("options-read-only") as s:
            s.start_driver("default")
            program, window = self.start_options(s)
            self.select(s, window, SELA)
            s.click_in(window, *MIDI)
            wait_until(lambda: stored(s, SELA) == {"MIDI": 0}, 10, what="the first write")
            program.send_signal(signal.SIGINT)
            self.assertEqual(s.wait_exit(program, 10), 0)

            machine = s.device_dir / "machine"
            before = {p: p.read_bytes() for p in machine.rglob("*") if p.is_file()}
            extra = {}
            if os.geteuid() == 0:
                # Root writes anywhere: the program runs as a user without the rights, as on a
                # machine whose store belongs to the administrator.
                home = s.temp / "home"
                home.mkdir()
                home.chmod(0o777)
                for folder in (s.temp, s.device_dir):
                    folder.chmod(0o755)
                wrapper = ["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"]
                extra = {"HOME": str(home)}
            else:
                for path in [machine, *machine.rglob("*")]:
                    path.chmod(path.stat().st_mode & ~0o222)
                wrapper = []
            with open(s.artifacts / "OMixerOptions.log", "ab") as log:
                program = s._spawn([*wrapper, BIN_DIR / "OMixerOptions"], env=s.environment(extra),
                                   stdout=log, stderr=subprocess.STDOUT)
            window = s.wait_for_window(TITLE)
            s.wait_for_paint(window)
            self.select(s, window, SELA)
            s.click_in(window, *MIDI)
            box = s.wait_for_window("Settings")
            s.wait_for_paint(box)
            s.screenshot("refused")
            self.assertEqual(len(s.windows("Settings")), 1)
            s.key(box, "Return")
            wait_until(lambda: not s.windows("Settings"), 10, what="the message to close")
            # Without a window manager nothing hands the focus back to the dialog; a manager would.
            s.xdotool("windowfocus", window, check=False)
            # The box shows what the store holds.
            wait_for_box(s, window, MIDI, False, "the MIDI box as the store holds it")
            # The field writes on every keystroke: it says so once, then takes the numbers back quietly.
            self.type_wave_devices(s, window, "3")
            box = s.wait_for_window("Settings")
            s.screenshot("refused-count")
            s.key(box, "Return")
            wait_until(lambda: not s.windows("Settings"), 10, what="the second message to close")
            s.xdotool("windowfocus", window, check=False)
            self.type_wave_devices(s, window, "4")
            time.sleep(0.5)
            self.assertEqual(s.windows("Settings"), [])
            s.screenshot("after-refusal", window)
            self.assertEqual({p: p.read_bytes() for p in machine.rglob("*") if p.is_file()}, before)
            self.assertIsNone(program.poll())

    def test_the_mixers_driver_options_command_starts_the_dialog(self):
        with Session("options-from-mixer") as s:
            s.start_driver("default")
            s.start_program("OrvaMixer")
            mixer = s.wait_for_window("Orva Mixer")
            s.click_in(mixer, *SETTINGS_MENU)
            s.wait_for_popup()
            # The last item is "Advanced"; its second item is "Driver Options...".
            s.xdotool("key", "Up")
            s.xdotool("key", "Right")
            wait_until(lambda: len(s.windows("menu")) >= 2, 15, what="the Advanced submenu")
            s.xdotool("key", "Down")
            s.xdotool("key", "Return")
            dialog = s.wait_for_window(TITLE)
            s.wait_for_paint(dialog)
            s.screenshot("started-by-the-mixer", dialog)
            s.key(dialog, "Return")  # the default button, "Close"
            wait_until(lambda: not s.windows(TITLE), 10, what="the dialog to close")
            self.assertEqual(s.windows("Orva Mixer"), [mixer])

    def test_the_legacy_mixers_driver_options_command_starts_the_dialog(self):
        with Session("options-from-legacy-mixer") as s:
            s.start_driver("legacy")
            # OMixer starts the dialog by its plain name, which the search path finds.
            s.start_program("OMixer", path_first=BIN_DIR)
            mixer = s.wait_for_window("Orva Mixer")
            s.click_in(mixer, *LEGACY_SETTINGS_MENU)
            s.wait_for_popup()
            # "Always on Top", "Meter Range", "Buffer Size", then "Driver Options...".
            for key in ("Down", "Down", "Down", "Down", "Return"):
                s.xdotool("key", key)
            dialog = s.wait_for_window(TITLE)
            s.wait_for_paint(dialog)
            s.screenshot("started-by-the-legacy-mixer", dialog)
            s.key(dialog, "Escape")
            wait_until(lambda: not s.windows(TITLE), 10, what="the dialog to close")


if __name__ == "__main__":
    main()
