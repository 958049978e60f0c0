"""The adapter settings dialog and the about box of OrvaMixer, used as an engineer would: through
the menus, the mouse and the clipboard, against the simulated driver."""

import re
import subprocess
import time
import unittest

from orva_e2e import BIN_DIR, Session, main, wait_until

# Where things are in the windows: the menu bar names below the window's title bar, and the
# dialog's controls at their fixed places in its content.
MIXER_MENU = (20, 38)
SETTINGS_MENU = (110, 38)
MODE_8 = (15 + 40, 312 + 12)
MOVE_DOWN = (239 + 42, 280 + 12)
CANCEL = (19 + 42, 382 + 12)
SAVE = (123 + 42, 382 + 12)
RESTART = (227 + 42, 382 + 12)
SECOND_TAB = (15, 300)


def serial_text(word):
    """The printed serial number, with the correction of the misnumbered batch."""
    def fields(w):
        return w >> 24, ((w >> 20) & 0xF) + 16 * ((w >> 18) & 0x3), (w >> 12) & 0x3F, w & 0xFFF
    batch = [(0x24, 24, 101, 350), (0x25, 24, 101, 200), (0x21, 30, 101, 350), (0x20, 31, 101, 200),
             (0x23, 32, 101, 300), (0x24, 33, 101, 700), (0x25, 35, 101, 250)]
    model, year, week, unit = fields(word)
    if year == 6:
        g = fields((word - 904) & 0xFFFFFFFF)
        if any(g[0] == m and g[2] == wk and lo <= g[3] <= hi for m, wk, lo, hi in batch):
            return "%02x%02d%02d5%03d" % g
    return "%02x%02d%02d%04d" % (model, year, week, unit)


def revision_text(revision):
    return " Rev: NC" if revision == 0 else " Rev: " + chr(ord("A") - 1 + revision)


def firmware_line(revision, date):
    months = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"]
    month = (date >> 8) & 0xF
    year = 2000 + 16 * ((date >> 5) & 0x7) + ((date >> 12) & 0xF)
    name = months[month - 1] if 1 <= month <= 12 else "Dec"
    return "Firmware Version: %d.%d   Date: %s %02d, %04d" % (revision & 0xFF, (revision >> 8) & 0xFF, name,
                                                          date & 0x1F, year)


class DialogsTest(unittest.TestCase):
    def start_mixer(self, s, **env):
        mixer = s.start_program("OrvaMixer", extra_env=env)
        window = s.wait_for_window("Orva Mixer")
        return mixer, window

    def open_adapter_settings(self, s, window):
        s.click_in(window, *SETTINGS_MENU)
        s.wait_for_popup()
        # The last item is "Advanced"; its first item is "Adapter Settings...".
        s.xdotool("key", "Up")
        s.xdotool("key", "Right")
        wait_until(lambda: len(s.windows("menu")) >= 2, 15, what="the Advanced submenu")
        s.xdotool("key", "Return")
        return s.wait_for_window("Adapter Settings")

    def open_about(self, s, window):
        s.click_in(window, *MIXER_MENU)
        s.wait_for_popup()
        # From the end: "Exit", then "About...".
        for key in ("Up", "Up", "Return"):
            s.xdotool("key", key)
        return s.wait_for_window("About Orva Mixer")

    def clipboard(self, s):
        # As bytes: text mode would turn the computer description's CR LF into LF.
        return subprocess.run(["xclip", "-o", "-selection", "clipboard"], env=s.environment(),
                              capture_output=True, timeout=10).stdout.decode("utf-8")

    def adapters(self, s):
        return [line.split()[1] for line in s.orvactl("adapters").splitlines()]

    def has_record_source(self, s, adapter, source):
        result = subprocess.run([str(BIN_DIR / "orvactl"), "--device-dir", str(s.device_dir), "get", str(adapter),
                                 "LINE_OUT_1", source, "CONTROL_VOLUME"],
                                env=s.environment(), capture_output=True, text=True, timeout=30)
        return result.returncode == 0

    def test_restart_applies_the_new_mode_and_order(self):
        with Session("dialogs-restart") as s:
            s.start_driver("default")
            restart = f"{BIN_DIR / 'orvactl'} --device-dir {s.device_dir} sim restart"
            mixer, window = self.start_mixer(s, ORVA_RESTART_COMMAND=restart)
            self.assertEqual(self.adapters(s)[:2], ["0x0030", "0x0033"])
            self.assertTrue(self.has_record_source(s, 0, "LINE_SRC_RECORD_15"))
            # The window fits the shown adapter's strips: 32 channels of the Tessel-e-50 first.
            width_at_32 = s.geometry(window)[2]

            dialog = self.open_adapter_settings(s, window)
            s.click_in(dialog, *MODE_8)  # the Tessel-e-50 is selected
            s.click_in(dialog, *MOVE_DOWN)
            time.sleep(0.3)
            s.screenshot("adapter-settings-changed", dialog)
            s.click_in(dialog, *RESTART)

            # The machine restarts with the stored words; the mixer ends as at a reboot.
            self.assertEqual(Session.wait_exit(mixer, 20), 0)
            self.assertEqual(self.adapters(s)[:2], ["0x0033", "0x0030"])
            self.assertTrue(self.has_record_source(s, 1, "LINE_SRC_RECORD_2"))
            self.assertFalse(self.has_record_source(s, 1, "LINE_SRC_RECORD_4"))

            mixer, window = self.start_mixer(s)
            s.screenshot("mixer-after-restart")
            s.click_in(window, *SECOND_TAB)
            wait_until(lambda: s.geometry(window)[2] < width_at_32, 10, what="the 8-channel strips")
            s.screenshot("tessel-e-50-at-8-channels")
            about = self.open_about(s, window)
            text = wait_until(lambda: "Orva Sela-A" in self.clipboard(s) and self.clipboard(s), 10,
                              what="the support text")
            self.assertRegex(text, r"\n1: Orva Sela-A[^\n]*\n")
            self.assertRegex(text, r"\n2: Orva Tessel-e-50[^\n]*\n")
            s.key(about, "Escape")

    def test_ctrl_save_clears_the_stored_words(self):
        with Session("dialogs-ctrl-save") as s:
            s.start_driver("default")
            mixer, window = self.start_mixer(s)
            dialog = self.open_adapter_settings(s, window)
            s.click_in(dialog, *MOVE_DOWN)
            s.click_in(dialog, *SAVE)
            wait_until(lambda: not s.windows("Adapter Settings"), 10, what="the dialog to close")
            s.orvactl("sim", "restart")
            Session.wait_exit(mixer, 10)  # it lost its driver, as at a reboot
            self.assertEqual(self.adapters(s)[:2], ["0x0033", "0x0030"])

            mixer, window = self.start_mixer(s)
            dialog = self.open_adapter_settings(s, window)
            s.xdotool("keydown", "ctrl")
            s.click_in(dialog, *SAVE)
            s.xdotool("keyup", "ctrl")
            wait_until(lambda: not s.windows("Adapter Settings"), 10, what="the dialog to close")
            # Nothing stored: the cards take their places by index and their own channel modes.
            s.orvactl("sim", "restart")
            self.assertEqual(self.adapters(s)[:2], ["0x0030", "0x0033"])
            self.assertTrue(self.has_record_source(s, 0, "LINE_SRC_RECORD_15"))

    def test_escape_and_cancel_discard_the_changes(self):
        with Session("dialogs-discard") as s:
            s.start_driver("default")
            mixer, window = self.start_mixer(s)
            dialog = self.open_adapter_settings(s, window)
            s.click_in(dialog, *MOVE_DOWN)
            s.key(dialog, "Escape")
            wait_until(lambda: not s.windows("Adapter Settings"), 10, what="the dialog to close")
            dialog = self.open_adapter_settings(s, window)
            s.click_in(dialog, *MODE_8)
            s.click_in(dialog, *CANCEL)
            wait_until(lambda: not s.windows("Adapter Settings"), 10, what="the dialog to close")
            time.sleep(0.5)
            self.assertIsNone(mixer.poll())  # neither asked for a restart
            s.orvactl("sim", "restart")
            self.assertEqual(self.adapters(s)[:2], ["0x0030", "0x0033"])
            self.assertTrue(self.has_record_source(s, 0, "LINE_SRC_RECORD_15"))

    def test_a_stalled_store_gives_up_and_keeps_the_old_order(self):
        with Session("dialogs-stalled-store") as s:
            s.start_driver("default")
            s.orvactl("sim", "store-fault", 0, "stall")
            mixer, window = self.start_mixer(s)
            dialog = self.open_adapter_settings(s, window)
            s.click_in(dialog, *MOVE_DOWN)
            started = time.monotonic()
            s.click_in(dialog, *SAVE)
            wait_until(lambda: not s.windows("Adapter Settings"), 15, what="the dialog to close")
            self.assertGreater(time.monotonic() - started, 1.9)
            s.orvactl("sim", "clear-faults")
            s.orvactl("sim", "restart")
            # The Tessel-e-50 kept its word; the Sela-A stored position 0 and stands first either way.
            self.assertEqual(self.adapters(s)[0], "0x0030")

    def test_about_box_puts_the_machines_support_text_on_the_clipboard(self):
        with Session("dialogs-about") as s:
            s.start_driver("default")
            mixer, window = self.start_mixer(s)
            about = self.open_about(s, window)
            s.wait_for_paint(about)
            s.screenshot("about-box", about)
            text = wait_until(lambda: self.clipboard(s).startswith("******\n") and self.clipboard(s), 10,
                              what="the support text")
            self.assertTrue(text.startswith("******\n>>> PLEASE DO NOT EDIT ANY TEXT IN THIS BLOCK!\n"
                                            "Time and Date: "))
            self.assertTrue(text.endswith("\n>>> PLEASE DO NOT EDIT ANY TEXT IN THIS BLOCK!\n******\n"))
            self.assertRegex(text, r"Time and Date: \d{1,2} [A-Z][a-z]{2} \d{4} \d{1,2}:\d\d:\d\d[ap]m\n")
            self.assertIn("\nOrva Mixer Version: 2.00 Build 23i\n", text)
            self.assertRegex(text, r"\nBuild Date: [A-Z][a-z]{2} \d\d \d{4}\n\n")
            self.assertIn("\nCPU speed:        ", text)
            self.assertIn(" MHz\r\n\nCurrent executable file: " + str(BIN_DIR / "OrvaMixer") + "\n", text)

            # Every card with a tab, in tab order, as the driver describes it.
            lines = text.split("\n")
            self.assertIn("Operating system: Linux\r", lines)
            for position, adapter in enumerate([0, 1, 2, 3]):
                def value(control, line="LINE_ADAPTER"):
                    return s.get(adapter, line, "LINE_NO_SOURCE", control) & 0xFFFFFFFF
                serial = value("CONTROL_SERIALNUMBER")
                model = {0x30: "Orva Tessel-e-50", 0x33: "Orva Sela-A", 0x14: "Orva OT-TB"}[
                    value("CONTROL_DEVICEID") & 0xFF]
                card = f"{position + 1}: {model}"
                if serial != 0xFFFFFFFF:
                    card += " Serial Number: " + serial_text(serial)
                card += revision_text(value("CONTROL_PCBREV"))
                self.assertIn(card, lines)
                index = lines.index(card)
                self.assertEqual(lines[index + 1],
                                 firmware_line(value("CONTROL_FIRMWAREREV"), value("CONTROL_FIRMWAREDATE")))
                self.assertEqual(lines[index + 2], "")
            self.assertIn("OLink: OL-ADAT Rev: B", lines)
            self.assertTrue(any(re.fullmatch(r"\(E\d+/C\d+/S\d+\) Temperature 38°C/100°F", l) for l in lines))
            s.key(about, "Escape")
            wait_until(lambda: not s.windows("About Orva Mixer"), 10, what="the about box to close")
            self.assertEqual(self.clipboard(s), text)

    def test_about_box_links_show_their_tooltips(self):
        with Session("dialogs-about-tips") as s:
            s.start_driver("default")
            _, window = self.start_mixer(s)
            about = self.open_about(s, window)
            x, y, width, height = s.geometry(about)
            # The two links stand above the clipboard note at the foot of the box; their tips open above
            # and to the right of the pointer, reaching out of the box.
            foot = (x, y + height - 140, width + 200, 140)
            for from_bottom, tip in ((92, "Click to send Email to Orva Technical Support."),
                                     (70, "Click to see Orva Support Resources Online.")):
                s.xdotool("mousemove", x + width // 2, y + height - from_bottom)
                wait_until(lambda: tip in s.dark_text_in(foot, "about-tip"), 20, what=f"the tip '{tip}'")
            s.key(about, "Escape")
            wait_until(lambda: not s.windows("About Orva Mixer"), 10, what="the about box to close")


if __name__ == "__main__":
    main()
