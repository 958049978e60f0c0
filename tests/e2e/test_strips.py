"""The mixer view's strips on the default machine: faders, pans, sources, the selected output pair,
values changed behind the mixer's back and dropouts, seen through the simulated card and the screen."""

import time
import unittest

from orva_e2e import Screen, Session, main, screen_once, wait_until

FULL_SCALE_GREEN = 200  # a channel value at least this bright counts as lit

STRIP = 48
INPUTS_HEIGHT = 306
PLAYS_HEIGHT = 285
FADER_TRAVEL = 177 - 45
THUMB_LINE = 20  # the bright row of the fader cap, level with the scale's ticks


def lime(p):
    return p[1] >= FULL_SCALE_GREEN and p[0] < 60 and p[2] < 60


def red(p):
    return p[0] >= 220 and p[1] < 40 and p[2] < 40


class StripsTest(unittest.TestCase):
    def start(self, s):
        # Adapter panel hidden and zoom at 100%, so the sections sit at the tab's left edge, full size.
        s.settings_file.parent.mkdir(parents=True, exist_ok=True)
        s.settings_file.write_text(
            '<?xml version="1.0" encoding="UTF-8"?>\n<PROPERTIES>\n'
            '  <VALUE name="ShowAdapter" val="0"/>\n  <VALUE name="Zoom" val="1.0"/>\n</PROPERTIES>\n')
        s.start_driver("default")
        mixer = s.start_program("OrvaMixer")
        window = s.wait_for_window("Orva Mixer")
        # Record pair 0 of the default card streams through the low-latency driver: its indicator is
        # lit, and its top row (3 + 2 pixels into the section, 282 + 2 down) locates the view.
        found = wait_until(lambda: Screen(s, "start").find_run(lime, 80), 15, what="the lit Record 01+02 indicator")
        self.origin = (found[0] - 5, found[1] - 284)
        return mixer, window

    # Screen positions of controls, from the view's origin.
    def at(self, x, y):
        return self.origin[0] + x, self.origin[1] + y

    def input_fader_thumb(self, strip, db):
        y = 84 + round(FADER_TRAVEL * (1 - (db + 60) / 72)) + THUMB_LINE
        return self.at(STRIP * strip + 24 + 12, y)

    def output_fader_thumb(self, strip, db):
        y = INPUTS_HEIGHT + PLAYS_HEIGHT + 26 + round(FADER_TRAVEL * (1 - (db + 72) / 72)) + THUMB_LINE
        return self.at(STRIP * strip + 24 + 12, y)

    def input_pan(self, strip):
        return self.at(STRIP * strip + 11 + 16, 27 + 16)

    def drag(self, s, start, dx, dy):
        s.xdotool("mousemove", *start)
        time.sleep(0.15)
        s.xdotool("mousedown", 1)
        for k in range(1, 9):
            s.xdotool("mousemove", start[0] + dx * k // 8, start[1] + dy * k // 8)
            time.sleep(0.03)
        s.xdotool("mouseup", 1)
        time.sleep(0.3)

    def drag_fader(self, s, thumb, dy):
        """Drags a fader's cap down by dy once the mixer shows it at `thumb`, as a person looks for the
        cap before taking it: values set a moment before show on the next slow poll."""
        x, y = thumb
        wait_until(lambda: self.cap_near(Screen(s, "before-drag"), x, y), 10, what=f"the fader cap at {thumb}")
        self.drag(s, thumb, 0, dy)

    def sends(self, s, out_left, source, channel):
        return (s.get(0, f"LINE_OUT_{out_left}", source, "CONTROL_VOLUME", channel),
                s.get(0, f"LINE_OUT_{out_left + 1}", source, "CONTROL_VOLUME", channel))

    def centre_sends(self, s, out_left, source):
        for channel in (0, 1):
            for out in (out_left, out_left + 1):
                s.set(0, f"LINE_OUT_{out}", source, "CONTROL_VOLUME", 0, channel)
        # Until a slow poll that began after the last write, the mixer may show one made between two of
        # them: a cap at 0 dB with the pan still hard over, which the next drag would write.
        time.sleep(0.8)

    def thumb_row(self, screen, x, top, bottom):
        """The row of a fader cap's bright line in a column."""
        for y in range(top, bottom):
            p = screen.pixel(x, y)
            if min(p) >= 0xe8:
                return y
        return None

    def cap_near(self, screen, x, y):
        """Whether a fader's cap stands within two pixels of row y (the rounding of its position)."""
        row = self.thumb_row(screen, x, y - 12, y + 13)
        return row is not None and abs(row - y) <= 2

    def test_input_fader_and_pan_write_both_sends_of_the_selected_pair(self):
        with Session("strips-input-sends") as s:
            self.start(s)
            # Input strip 3 is record pair 1, channel 0; bring its pair to 0 dB, centred, first.
            self.centre_sends(s, 1, "LINE_SRC_RECORD_1")
            # 44 px down.
            self.drag_fader(s, self.input_fader_thumb(2, 0.0), 44)
            left, right = self.sends(s, 1, "LINE_SRC_RECORD_1", 0)
            self.assertEqual(left, right)
            self.assertEqual(left, -240)  # 44 of 132 pixels over 72 dB: -24 dB
            # The pair is linked: channel 1 follows.
            self.assertEqual(self.sends(s, 1, "LINE_SRC_RECORD_1", 1), (-240, -240))

            self.drag(s, self.input_pan(2), 120, 0)
            left, right = self.sends(s, 1, "LINE_SRC_RECORD_1", 0)
            self.assertEqual(right, -240)
            self.assertLess(left, -240)
            # Mirrored on the partner.
            partner_left, partner_right = self.sends(s, 1, "LINE_SRC_RECORD_1", 1)
            self.assertEqual((partner_left, partner_right), (right, left))
            s.screenshot("after-drags")

    def test_output_fader_selects_its_pair_for_the_inputs_and_plays(self):
        with Session("strips-output-pair") as s:
            self.start(s)
            self.centre_sends(s, 1, "LINE_SRC_RECORD_1")
            self.drag_fader(s, self.output_fader_thumb(4, 0.0), 22)
            self.assertEqual(s.get(0, "LINE_OUT_5", "LINE_NO_SOURCE", "CONTROL_VOLUME"), -120)
            self.assertEqual(s.get(0, "LINE_OUT_6", "LINE_NO_SOURCE", "CONTROL_VOLUME"), -120)

            # The strips now show their sends into outputs 5 and 6: bring two of them to 0 dB there.
            self.centre_sends(s, 5, "LINE_SRC_RECORD_1")
            self.centre_sends(s, 5, "LINE_SRC_PLAY_0")
            self.drag_fader(s, self.input_fader_thumb(2, 0.0), 22)
            self.assertEqual(self.sends(s, 5, "LINE_SRC_RECORD_1", 0), (-120, -120))
            self.assertEqual(self.sends(s, 1, "LINE_SRC_RECORD_1", 0), (0, 0))

            play_thumb = self.at(24 + 12, INPUTS_HEIGHT + 63 + round(FADER_TRAVEL * 12 / 72) + THUMB_LINE)
            self.drag_fader(s, play_thumb, 22)
            self.assertEqual(self.sends(s, 5, "LINE_SRC_PLAY_0", 0), (-120, -120))
            s.screenshot("pair-3-selected")

    def test_source_menu_writes_the_source_and_the_caption_follows(self):
        with Session("strips-source-menu") as s:
            self.start(s)
            button = self.at(STRIP * 4 + 6 + 21, 6 + 10)
            before = Screen(s, "before-source")
            s.click(*button)
            time.sleep(0.6)
            s.screenshot("source-menu")
            # The menu opens below the button; its second item is "Analog In 2" (items are about 22 px high).
            s.click(button[0] + 30, button[1] + 10 + 22 + 11)
            wait_until(lambda: s.get(0, "LINE_RECORD_2", "LINE_NO_SOURCE", "CONTROL_SOURCE_LEFT") == 1, 5,
                       what="the source write")
            region = [(x, y) for x in range(button[0] - 18, button[0] + 18) for y in range(button[1] - 6, button[1] + 6)]

            def caption_changed(after):
                return any(before.pixel(x, y) != after.pixel(x, y) for x, y in region)

            self.assertTrue(caption_changed(screen_once(s, "after-source", caption_changed)), "the caption changed")

    def test_value_set_behind_the_mixer_shows_on_the_next_slow_poll(self):
        with Session("strips-outside-change") as s:
            self.start(s)
            s.set(0, "LINE_OUT_3", "LINE_NO_SOURCE", "CONTROL_VOLUME", -360)
            x, _ = self.at(STRIP * 2 + 24 + 12, 0)
            top = self.origin[1] + INPUTS_HEIGHT + PLAYS_HEIGHT + 26
            expected = top + THUMB_LINE + round(FADER_TRAVEL * (1 - (-36 + 72) / 72))
            screen = screen_once(s, "outside-change", lambda sc: self.thumb_row(sc, x, top, top + 177) == expected)
            row = self.thumb_row(screen, x, top, top + 177)
            self.assertIsNotNone(row)
            self.assertEqual(row, expected)

    def test_injected_dropout_pops_a_bubble(self):
        with Session("strips-dropout") as s:
            self.start(s)
            s.orvactl("sim", "dropout", 0, "record", 1)
            found = screen_once(s, "dropout-bubble", lambda sc: sc.find_run(red, 40)).find_run(red, 40)
            self.assertIsNotNone(found, "a red bubble")
            # Below the Record 03+04 indicator.
            self.assertGreater(found[1], self.origin[1] + 282)
            self.assertLess(abs(found[0] - self.at(STRIP * 3 - 45, 0)[0]), 160)

    def test_settings_menu_shows_the_zephra_header(self):
        with Session("strips-zephra-header") as s:
            _, window = self.start(s)
            x, y, _, _ = s.geometry(window)
            s.click(x + 105, y + 38)  # "Settings" in the menu bar
            s.wait_for_popup()

            # The logo's dark top edge, 150 pixels long, drawn unscaled into the menu.
            def logo(screen):
                return screen.find_run(lambda p: p == (10, 10, 10), 150)

            screen = screen_once(s, "settings-menu", logo)
            s.xdotool("key", "Escape")
            self.assertIsNotNone(logo(screen), "the Zephra logo")

    def test_full_32_channel_view_paints_every_strip_from_the_card(self):
        with Session("strips-full-view") as s:
            self.start(s)
            # A different output volume on each of the 32 strips: each fader cap must stand where its
            # own card value puts it, so every strip is there, painted, and follows its control.
            volumes = [-((i * 7) % 64) * 10 for i in range(32)]
            for i, volume in enumerate(volumes):
                s.set(0, f"LINE_OUT_{i + 1}", "LINE_NO_SOURCE", "CONTROL_VOLUME", volume)
            caps = [self.output_fader_thumb(i, volume / 10) for i, volume in enumerate(volumes)]
            screen = screen_once(s, "full-view", lambda sc: all(self.cap_near(sc, x, y) for x, y in caps))
            self.assertGreaterEqual(screen.width, self.at(STRIP * 32, 0)[0])
            for i, volume in enumerate(volumes):
                x, expected = self.output_fader_thumb(i, volume / 10)
                row = self.thumb_row(screen, x, expected - 12, expected + 12)
                self.assertIsNotNone(row, f"the fader cap of output strip {i + 1}")
                self.assertLessEqual(abs(row - expected), 2, f"output strip {i + 1} at {volume / 10} dB")


if __name__ == "__main__":
    main()
