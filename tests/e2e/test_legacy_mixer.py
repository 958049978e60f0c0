"""OMixer, the legacy mixer, against the simulated driver: its start-up, a document per card with
its views, a Settings command, Restore Defaults on every card, one copy at a time, the driver
vanishing, and the child frames' placements across a restart."""

import json
import signal
import time
import unittest

from orva_e2e import Session, main, wait_until

LINE_ADAPTER = 48
LINE_NO_SOURCE = 51
CONTROL_BUFFER_SIZE = 256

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


def start_omixer(session):
    mixer = session.start_program("OMixer")
    session.wait_for_window("Orva Mixer", 20)
    # The first paint of every frame: the main window is mapped once the cards are open.
    time.sleep(1.0)
    return mixer, session.windows("Orva Mixer")[-1]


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
        with Session("legacy-views") as s:
            s.start_driver("legacy")
            mixer, window = start_omixer(s)
            s.screenshot("legacy-machine")
            self.assertEqual(close(s, mixer), 0)
            # Each frame keeps its placement under its own title; the OrvaONE gets none.
            kept = sorted(p.name for p in profile_key(s).iterdir() if p.is_dir() and p.name != "Recent File List")
            self.assertEqual(kept, sorted(section_name(t) for t in LEGACY_TITLES))
            main_window = profile_values(s)
            self.assertEqual(main_window["MeterRange"], 96)
            self.assertEqual(main_window["AlwaysOnTop"], 0)

    def test_a_settings_command_writes_its_control(self):
        with Session("legacy-settings-command") as s:
            s.start_driver("legacy")
            mixer, window = start_omixer(s)
            card = 4  # the card opened last is the active one
            self.assertEqual(s.get(card, LINE_ADAPTER, LINE_NO_SOURCE, CONTROL_BUFFER_SIZE), 256)
            s.click_in(window, 145, 12)             # Settings
            settings = s.wait_for_popup()
            # Always on Top, Meter Range, Buffer Size, Driver Options..., Advanced.
            s.point_at_popup_item(settings, 2, 5)
            sizes = s.wait_for_popup(besides=[settings])
            s.screenshot("settings-buffer-size")
            # 32, 64, 128, 256, 512, 1024.
            s.click_popup_item(sizes, 1, 6)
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


if __name__ == "__main__":
    main()
