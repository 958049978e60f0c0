"""OrvaTrayVolume end to end: the icon in a notification area, hot keys learned in the dialogs that
step and mute the simulated card's outputs, the sets kept across a restart, and a double click that
starts the mixer."""

import shutil
import subprocess
import time
import unittest

from orva_e2e import BIN_DIR, HarnessError, Session, main, wait_until

OUT = "LINE_NO_SOURCE"


class TrayVolumeTest(unittest.TestCase):
    # --- helpers --------------------------------------------------------------------------------

    def start_tray_host(self, s):
        # A toolkit program's first start on a loaded machine can take many seconds (font and theme
        # caches): it is given as long as the programs are, and a host that ended is told at once.
        with open(s.artifacts / "trayer.log", "ab") as log:
            host = s._spawn(["trayer", "--edge", "bottom", "--align", "right", "--widthtype", "request",
                             "--height", "24", "--transparent", "false"], stdout=log, stderr=subprocess.STDOUT)
        wait_until(lambda: s.windows("panel") or host.poll() is not None, 30, what="the notification area")
        if host.poll() is not None:
            server = "running" if s.x_server.poll() is None else f"ended with {s.x_server.returncode}"
            raise HarnessError(f"trayer ended (the X server on :{s.display} is {server}): "
                               f"{(s.artifacts / 'trayer.log').read_text()}")

    def start_tray(self, s, program=None, extra_env=None):
        process = s.start_program("OrvaTrayVolume", extra_env=extra_env) if program is None else \
            s._spawn([program], env=s.environment(extra_env))
        self.icon = wait_until(lambda: self.docked_icon(s), 15, what="the tray icon in the notification area")
        return process

    @staticmethod
    def docked_icon(s):
        """The program's window that the notification area took in (its parent is not the root)."""
        for window in s.search_windows("--classname", "OrvaTrayVolume"):
            tree = subprocess.run(["xwininfo", "-tree", "-id", str(window)], env=s.environment(),
                                  capture_output=True, text=True, timeout=10).stdout
            parent = next((line for line in tree.splitlines() if "Parent window id" in line), "")
            if "(the root window)" not in parent and parent:
                return window
        return None

    def icon_point(self, s):
        x, y, width, height = s.geometry(self.icon)
        return x + width // 2, y + height // 2

    def open_settings(self, s):
        x, y = self.icon_point(s)
        s.click(x, y, button=3)
        # Its first item is the top one of three.
        s.click_popup_item(s.wait_for_popup(), 0, 3)
        return s.wait_for_window("Orva Volume Settings")

    # Positions in the settings dialog, from its top left corner (title bar included).
    @staticmethod
    def set_row(set_index):
        return 85 + 68 * set_index

    def click_active(self, s, dialog, set_index=0):
        s.click_in(dialog, 26, self.set_row(set_index))

    def click_channel(self, s, dialog, channel, set_index=0):
        column, row = (channel - 1) % 8, (channel - 1) // 8
        s.click_in(dialog, 114 + 24 * column, self.set_row(set_index) - 10 + 23 * row)

    def learn(self, s, dialog, function, key, set_index=0):
        s.click_in(dialog, 324 + 39 * function, self.set_row(set_index))
        learn = s.wait_for_window("Learn Key Sequence")
        s.xdotool("key", key)
        time.sleep(0.5)
        s.screenshot(f"learned-{key.replace('+', '-')}")
        self.close(s, learn)
        wait_until(lambda: not s.windows("Learn Key Sequence"), 5, what="the learn dialog to close")

    @staticmethod
    def close(s, window):
        x, y, width, _ = s.geometry(window)
        s.click(x + width - 17, y + 13)

    def volume(self, s, output):
        return s.get(0, f"LINE_OUT_{output}", OUT, "CONTROL_VOLUME")

    def mute(self, s, output):
        return s.get(0, f"LINE_OUT_{output}", OUT, "CONTROL_MUTE")

    # --- cases ----------------------------------------------------------------------------------

    def test_learned_keys_step_the_chosen_outputs_and_survive_a_restart(self):
        with Session("tray-volume-keys") as s:
            s.start_driver("default")
            self.start_tray_host(s)
            tray = self.start_tray(s)
            s.screenshot("icon-docked")
            for output in (1, 2, 3):
                s.set(0, f"LINE_OUT_{output}", OUT, "CONTROL_VOLUME", -200)

            dialog = self.open_settings(s)
            self.click_active(s, dialog)
            self.click_channel(s, dialog, 1)
            self.click_channel(s, dialog, 2)
            self.learn(s, dialog, 2, "ctrl+F8")  # "Vol Dn"
            self.learn(s, dialog, 0, "F9")       # "Vol Max"
            s.screenshot("settings")
            self.close(s, dialog)
            wait_until(lambda: not s.windows("Orva Volume Settings"), 5, what="the settings dialog to close")

            s.xdotool("key", "ctrl+F8")
            wait_until(lambda: self.volume(s, 1) == -201 and self.volume(s, 2) == -201, 5,
                       what="Vol Dn on outputs 1 and 2")
            self.assertEqual(self.volume(s, 3), -200)
            # Without Ctrl the key is not the hot key.
            s.xdotool("key", "F8")
            time.sleep(0.5)
            self.assertEqual(self.volume(s, 1), -201)

            tray.send_signal(2)
            Session.wait_exit(tray, 10)
            self.start_tray(s)
            s.xdotool("key", "F9")
            wait_until(lambda: self.volume(s, 1) > -201 and self.volume(s, 2) > -201, 5,
                       what="Vol Max after the restart")
            self.assertEqual(self.volume(s, 1), self.volume(s, 2))
            self.assertEqual(self.volume(s, 3), -200)

    def test_mute_gives_every_selected_output_the_opposite_of_the_first(self):
        with Session("tray-volume-mute") as s:
            s.start_driver("default")
            self.start_tray_host(s)
            self.start_tray(s)
            s.set(0, "LINE_OUT_1", OUT, "CONTROL_MUTE", 1)
            s.set(0, "LINE_OUT_2", OUT, "CONTROL_MUTE", 0)

            dialog = self.open_settings(s)
            self.click_active(s, dialog)
            self.click_channel(s, dialog, 1)
            self.click_channel(s, dialog, 2)
            self.learn(s, dialog, 3, "alt+m")
            self.close(s, dialog)
            wait_until(lambda: not s.windows("Orva Volume Settings"), 5, what="the settings dialog to close")

            s.xdotool("key", "alt+m")
            wait_until(lambda: self.mute(s, 1) == 0 and self.mute(s, 2) == 0, 5, what="both outputs unmuted")
            s.xdotool("key", "alt+m")
            wait_until(lambda: self.mute(s, 1) == 1 and self.mute(s, 2) == 1, 5, what="both outputs muted")

    def test_double_click_starts_the_mixer_beside_the_program(self):
        with Session("tray-volume-launch") as s:
            s.start_driver("default")
            self.start_tray_host(s)
            # The program looks for the mixer in its own folder: a copy of it beside a stand-in.
            folder = s.temp / "programs"
            folder.mkdir()
            program = folder / "OrvaTrayVolume"
            shutil.copy2(BIN_DIR / "OrvaTrayVolume", program)
            mark = s.temp / "ran-OrvaMixer"
            stand_in = folder / "OrvaMixer"
            stand_in.write_text(f"#!/bin/sh\necho started >> '{mark}'\n")
            stand_in.chmod(0o755)
            self.start_tray(s, program, extra_env={"LD_LIBRARY_PATH": str(BIN_DIR)})

            x, y = self.icon_point(s)
            s.xdotool("mousemove", x, y)
            time.sleep(0.2)
            s.xdotool("click", "--repeat", "2", "--delay", "80", "1")
            wait_until(mark.exists, 10, what="the mixer to be started")
            self.assertEqual(mark.read_text(), "started\n")

            # Without the mixer the program says so.
            stand_in.unlink()
            s.xdotool("click", "--repeat", "2", "--delay", "80", "1")
            s.wait_for_window("CreateProcess FAILED")
            s.screenshot("launch-failed")


if __name__ == "__main__":
    main()
