"""OMixer, the legacy mixer, against the simulated driver: its start-up, a document per card with
its views, a Settings command, Restore Defaults on every card, one copy at a time, the driver
vanishing, the child frames' placements across a restart, the about box, and scenes saved and
restored through its menus."""

import json
import signal
import subprocess
import unittest

from orva_e2e import Session, main, wait_until

LINE_ADAPTER = 48
LINE_NO_SOURCE = 51
CONTROL_BUFFER_SIZE = 256
CONTROL_DEVICEID = 248
CONTROL_PCBREV = 249
CONTROL_SERIALNUMBER = 252

# The main window's menu bar names and items, from the window's top left corner.
MIXER_MENU = (24, 12)
SETTINGS_MENU = (145, 12)
HELP_MENU = (257, 12)
SAVE_SCENE_ITEM = 3  # "Save Scene As...", after Restore Defaults and Open Scene
ABOUT_ITEM = 1

# Mixer devices of the legacy machine in document order (the OrvaONE, device 5, has none).
LEGACY_DEVICES = [0, 1, 2, 3, 4]
TESSEL = 2
OUT1_LEVEL = 6  # a control of the Tessel's Outputs view: Out 1's level, tenths of a dB
OUT1_MUTE = 7

# Cards of simdriver/machines/legacy.json that OMixer serves (the OrvaONE is not one), with views.
LEGACY_TITLES = [
    "OrvaTWO-A - Adapter", "OrvaTWO-A - Record/Play", "OrvaTWO-A - Outputs",
    "Orva Pico - Adapter", "Orva Pico - Record/Play", "Orva Pico - Outputs",
    "Orva Tessel - Adapter", "Orva Tessel - Record/Play", "Orva Tessel - Outputs", "Orva Tessel - OLink",
    "Orva Tessel - Zephra",
    "Orva Tessel-SRC - Adapter", "Orva Tessel-SRC - Record/Play", "Orva Tessel-SRC - Outputs",
    "Orva Tessel-SRC - OLink",
    "OrvaTWO-C - Adapter", "OrvaTWO-C - Record/Play", "OrvaTWO-C - Outputs",
]

# The default machine mixes current cards with an OrvaTWO-A; the Sela-A is not one OMixer serves.
MIXED_TITLES = [
    "Orva Tessel-e-50 - Adapter", "Orva Tessel-e-50 - Record/Play", "Orva Tessel-e-50 - Outputs",
    "Orva Tessel-e-50 - OLink", "Orva Tessel-e-50 - Zephra",
    "Zephra 8 - Adapter", "Zephra 8 - Record/Play", "Zephra 8 - Outputs", "Zephra 8 - Zephra",
    "Zephra(n) - Adapter", "Zephra(n) - Record/Play", "Zephra(n) - Outputs",
    "OrvaTWO-A - Adapter", "OrvaTWO-A - Record/Play", "OrvaTWO-A - Outputs",
]


def profile_key(session):
    return session.config_home / "registry" / "Software" / "Orva" / "Orva Mixer"


def section_name(title):
    return title.replace("%", "%25").replace("/", "%2F")


def profile_values(session, title=""):
    folder = profile_key(session) / section_name(title) if title else profile_key(session)
    values = json.loads((folder / ".values.json").read_text())
    return {name: entry["value"] for name, entry in values.items()}


def focused_pid(session):
    window = session.xdotool("getwindowfocus", check=False).strip()
    if not window:
        return 0
    return int(session.xdotool("getwindowpid", window, check=False).strip() or 0)


def drawn(session, window, area=(0, 0, 300, 20)):
    """The window's first paint has reached the screen once an area of it (x, y, width, height; the
    main window's menu bar, or all of it for None) holds more than one colour (an unpainted window
    is a single colour)."""
    image = session.grab(window)
    if area is not None:
        x, y, width, height = area
        image = image.crop((x, y, min(x + width, image.width), min(y + height, image.height)))
    # getcolors(1) is None when the picture has more than one colour.
    return image.getcolors(1) is None


def start_omixer(session):
    mixer = session.start_program("OMixer")
    window = session.wait_for_window("Orva Mixer", 20)
    wait_until(lambda: drawn(session, window), 20, what="the main window to be drawn")
    return mixer, session.windows("Orva Mixer")[-1]


def choose_from_menu(session, window, menu, item):
    """Opens a menu of the menu bar and takes its item-th item with the keyboard."""
    session.click_in(window, *menu)
    session.wait_for_popup()
    for _ in range(item):
        session.xdotool("key", "Down")
    session.xdotool("key", "Return")
    session.wait_for_no_popup()


def pick_in_chooser(session, title, path):
    """Types `path` into the file chooser titled `title` and confirms it."""
    chooser = session.wait_for_window(title)
    x, y, width, height = session.geometry(chooser)
    session.click(x + width // 2, y + height - 63)  # the file name box, above the buttons
    session.paste_text(str(path))
    session.xdotool("key", "Return")
    wait_until(lambda: not session.windows(title), 10, what=f"the '{title}' chooser to close")


def clipboard(session):
    return subprocess.run(["xclip", "-o", "-selection", "clipboard"], env=session.environment(),
                          capture_output=True, timeout=10).stdout.decode("utf-8")


def printed_serial(word):
    """The serial word's printed form: model code in hex, year, week and unit in decimal."""
    year = 16 * ((word >> 18) & 0x3) + ((word >> 20) & 0xF)
    return f"{word >> 24:02x}{year:02d}{(word >> 12) & 0x3F:02d}{word & 0xFFF:04d}"


def legacy_scene_of_every_card(session):
    """Every card's scene as orvactl writes it, in document order."""
    text = b""
    for device in LEGACY_DEVICES:
        path = session.temp / f"card-{device}.oms"
        session.orvactl("legacy-scene", "save", device, path)
        text += path.read_bytes()
    return text


def close(session, mixer):
    mixer.send_signal(signal.SIGINT)
    return session.wait_exit(mixer, 10)


class LegacyMixerTest(unittest.TestCase):
    def test_without_a_driver_the_start_explains_and_ends(self):
        with Session("legacy-no-driver") as s:
            mixer = s.start_program("OMixer")
            box = s.wait_for_window("Orva Mixer")
            s.screenshot("no-driver-message")
            self.assertIsNone(mixer.poll())
            s.key(box, "Return")
            self.assertEqual(s.wait_exit(mixer, 10), 0)

    def test_every_card_opens_one_frame_per_view_with_its_title(self):
        for machine, titles in (("legacy", LEGACY_TITLES), ("default", MIXED_TITLES)):
            with self.subTest(machine=machine), Session(f"legacy-views-{machine}") as s:
                s.start_driver(machine)
                mixer, window = start_omixer(s)
                s.screenshot(f"{machine}-machine")
                self.assertEqual(close(s, mixer), 0)
                # Each frame keeps its placement under its own title; cards OMixer does not serve get none.
                kept = sorted(p.name for p in profile_key(s).iterdir()
                              if p.is_dir() and p.name != "Recent File List")
                self.assertEqual(kept, sorted(section_name(t) for t in titles))
                main_window = profile_values(s)
                self.assertEqual(main_window["MeterRange"], 96)
                self.assertEqual(main_window["AlwaysOnTop"], 0)

    def test_a_settings_command_writes_its_control(self):
        with Session("legacy-settings-command") as s:
            s.start_driver("legacy")
            mixer, window = start_omixer(s)
            card = 4  # the card opened last is the active one
            self.assertEqual(s.get(card, LINE_ADAPTER, LINE_NO_SOURCE, CONTROL_BUFFER_SIZE), 256)
            # Settings: Always on Top, Meter Range, Buffer Size (32, 64, ...), Driver Options, Advanced.
            s.click_in(window, *SETTINGS_MENU)
            s.wait_for_popup()
            for key in ("Down", "Down", "Down", "Right"):
                s.xdotool("key", key)
            wait_until(lambda: len(s.windows("menu")) >= 2, 15, what="the Buffer Size submenu")
            s.screenshot("settings-buffer-size")
            s.xdotool("key", "Down")  # 64
            s.xdotool("key", "Return")
            wait_until(lambda: s.get(card, LINE_ADAPTER, LINE_NO_SOURCE, CONTROL_BUFFER_SIZE) == 64, 5,
                       what="the buffer size to be written")
            self.assertEqual(s.get(0, LINE_ADAPTER, LINE_NO_SOURCE, CONTROL_BUFFER_SIZE), 256)
            self.assertIsNone(mixer.poll())

    def test_restore_defaults_resets_every_card(self):
        with Session("legacy-restore-defaults") as s:
            s.start_driver("legacy")
            for card in (0, 4):
                s.set(card, LINE_ADAPTER, LINE_NO_SOURCE, CONTROL_BUFFER_SIZE, 1024)
            mixer, window = start_omixer(s)
            s.key(window, "ctrl+d")
            for card in (0, 4):
                wait_until(lambda: s.get(card, LINE_ADAPTER, LINE_NO_SOURCE, CONTROL_BUFFER_SIZE) == 256, 5,
                           what=f"card {card} to be reset")

    def test_a_second_start_brings_the_first_to_the_front_and_ends(self):
        with Session("legacy-single-instance") as s:
            s.start_driver("legacy")
            first, window = start_omixer(s)
            s.xdotool("windowfocus", "--sync", str(s.windows("Orva Mixer")[0]), check=False)
            second = s.start_program("OMixer")
            self.assertEqual(s.wait_exit(second, 15), 0)
            self.assertIsNone(first.poll())
            wait_until(lambda: focused_pid(s) == first.pid, 5, what="the first copy to have the focus")
            self.assertEqual(len(s.windows("Orva Mixer")), 1)

    def test_the_driver_vanishing_closes_the_program(self):
        with Session("legacy-driver-loss") as s:
            s.start_driver("legacy")
            mixer, window = start_omixer(s)
            s.driver.send_signal(signal.SIGKILL)
            s.driver.wait()
            self.assertEqual(s.wait_exit(mixer, 10), 0)
            # It closed as the user would have: the placements are written.
            self.assertIn("ShowCmd", profile_values(s, "OrvaTWO-A - Adapter"))

    def test_frame_placements_survive_a_restart(self):
        title = "OrvaTWO-C - Outputs"
        with Session("legacy-placements") as s:
            s.start_driver("legacy")
            mixer, window = start_omixer(s)
            self.assertEqual(close(s, mixer), 0)
            before = profile_values(s, title)
            # Move one frame elsewhere in the kept values and start again: it comes back there.
            kept = profile_key(s) / section_name(title) / ".values.json"
            values = json.loads(kept.read_text())
            values["WindowX"]["value"] = 333
            values["WindowY"]["value"] = 222
            kept.write_text(json.dumps(values))
            mixer, window = start_omixer(s)
            s.screenshot("after-restart")
            self.assertEqual(close(s, mixer), 0)
            after = profile_values(s, title)
            self.assertEqual((after["WindowX"], after["WindowY"]), (333, 222))
            self.assertEqual((after["WindowCX"], after["WindowCY"]), (before["WindowCX"], before["WindowCY"]))

    def test_a_damaged_window_size_comes_back_usable_and_within_the_screen(self):
        with Session("legacy-damaged-size") as s:
            s.start_driver("legacy")
            mixer, window = start_omixer(s)
            self.assertEqual(close(s, mixer), 0)
            screen_width, screen_height = (int(v) for v in s.xdotool("getdisplaygeometry").split())
            kept = profile_key(s) / ".values.json"
            for damaged in (1, 0, -400, 100000):
                values = json.loads(kept.read_text())
                values["WindowCX"] = {"type": "dword", "value": damaged & 0xFFFFFFFF}
                values["WindowCY"] = {"type": "dword", "value": damaged & 0xFFFFFFFF}
                kept.write_text(json.dumps(values))
                mixer, window = start_omixer(s)
                x, y, width, height = s.geometry(window)
                s.screenshot(f"damaged-size-{damaged}")
                self.assertTrue(320 <= width <= screen_width and 240 <= height <= screen_height,
                                (damaged, width, height))
                self.assertEqual(close(s, mixer), 0)

    def test_the_about_box_puts_every_cards_identity_on_the_clipboard(self):
        with Session("legacy-about") as s:
            s.start_driver("legacy")
            mixer, window = start_omixer(s)
            choose_from_menu(s, window, HELP_MENU, ABOUT_ITEM)
            about = s.wait_for_window("About Orva Mixer")
            text = wait_until(lambda: "OrvaTWO-C" in clipboard(s) and clipboard(s), 10, what="the support text")
            s.screenshot("about-box", about)
            self.assertTrue(text.startswith("Orva Mixer Version: 2.00 Build 23i\nBuild Date: "), text)
            names = {0: "OrvaTWO-A", 1: "Orva Pico", 2: "Orva Tessel", 3: "Orva Tessel-SRC", 4: "OrvaTWO-C"}
            for device in LEGACY_DEVICES:
                serial = s.get(device, LINE_ADAPTER, LINE_NO_SOURCE, CONTROL_SERIALNUMBER) & 0xFFFFFFFF
                revision = chr(64 + s.get(device, LINE_ADAPTER, LINE_NO_SOURCE, CONTROL_PCBREV))
                self.assertIn(f"\n{names[device]} Serial Number: {printed_serial(serial)} Rev: {revision}\n"
                              "Firmware Version: ", text)
            # The Tessel's modules and converter follow its own lines, before the next card's.
            tessel = text[text.index("\nOrva Tessel Serial"):text.index("\nOrva Tessel-SRC Serial")]
            self.assertIn("\nOLink 2: OL-ADAT Rev: ", tessel)
            self.assertIn("\nZephra 16 Serial Number: ", tessel)
            self.assertTrue(text.rstrip("\n").splitlines()[-1].startswith("Memory: Phys "))
            s.key(about, "Escape")
            wait_until(lambda: not s.windows("About Orva Mixer"), 10, what="the about box to close")
            self.assertIsNone(mixer.poll())

    def test_a_scene_saved_and_restored_through_the_menus_gives_back_every_writeable_control(self):
        with Session("legacy-scene-menus") as s:
            s.start_driver("legacy")
            s.orvactl("mm", "set", TESSEL, OUT1_LEVEL, -300)
            before = legacy_scene_of_every_card(s)
            mixer, window = start_omixer(s)

            # A name ending in .txt is saved as .oms.
            choose_from_menu(s, window, MIXER_MENU, SAVE_SCENE_ITEM)
            pick_in_chooser(s, "Save Scene", s.temp / "machine.txt")
            scene = s.temp / "machine.oms"
            wait_until(lambda: scene.exists() and scene.stat().st_size > 0, 10, what="the scene file")
            self.assertFalse((s.temp / "machine.txt").exists())
            self.assertEqual(scene.read_bytes(), before)

            s.orvactl("mm", "set", TESSEL, OUT1_LEVEL, -960)
            s.orvactl("mm", "set", TESSEL, OUT1_MUTE, 1)
            s.set(0, LINE_ADAPTER, LINE_NO_SOURCE, CONTROL_BUFFER_SIZE, 1024)
            self.assertNotEqual(legacy_scene_of_every_card(s), before)

            s.key(window, "ctrl+o")
            pick_in_chooser(s, "Open Scene", scene)
            wait_until(lambda: legacy_scene_of_every_card(s) == before, 10, what="every card to be restored")
            self.assertEqual(close(s, mixer), 0)
            recent = profile_values(s, "Recent File List")
            self.assertEqual(recent["File1"], str(scene))

    def test_a_scene_named_on_the_command_line_is_restored(self):
        with Session("legacy-scene-command-line") as s:
            s.start_driver("legacy")
            scene = s.temp / "tessel.oms"
            s.orvactl("mm", "set", TESSEL, OUT1_LEVEL, -300)
            s.orvactl("legacy-scene", "save", TESSEL, scene)
            s.orvactl("mm", "set", TESSEL, OUT1_LEVEL, -960)
            mixer = s.start_program("OMixer", scene)
            wait_until(lambda: s.orvactl("mm", "get", TESSEL, OUT1_LEVEL) == "-300", 20,
                       what="the scene to be restored")
            s.wait_for_window("Orva Mixer", 20)
            self.assertIsNone(mixer.poll())

    def test_a_scene_of_another_machine_is_reported_and_changes_nothing(self):
        with Session("legacy-scene-foreign") as s:
            s.start_driver("legacy")
            before = legacy_scene_of_every_card(s)
            scene = s.temp / "foreign.oms"
            scene.write_bytes(b"[MIX: Orva Nowhere]\r\n\r\n[DST: Out 1]\r\nLevel: -300\r\nMute: 1\r\n")
            mixer = s.start_program("OMixer", scene)
            # "Unable to locate 'Orva Nowhere' specified in '...'!" in a box captioned as the program.
            wait_until(lambda: len(s.windows("Orva Mixer")) == 2, 20, what="the message box")
            box = min(s.windows("Orva Mixer"), key=lambda w: s.geometry(w)[2] * s.geometry(w)[3])
            wait_until(lambda: drawn(s, box, None), 20, what="the message box to be drawn")
            s.screenshot("foreign-scene-message")
            s.key(box, "Return")
            wait_until(lambda: len(s.windows("Orva Mixer")) == 1, 10, what="the message box to close")
            self.assertIsNone(mixer.poll())
            self.assertEqual(legacy_scene_of_every_card(s), before)


if __name__ == "__main__":
    main()
