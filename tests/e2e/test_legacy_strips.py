"""OMixer's strips on the legacy machine: a click on a strip writes the card, a value changed behind
the mixer's back shows on the strip, and a fader drag writes the level the knob stands for."""

import json
import subprocess
import time
import unittest

from orva_e2e import Session, main, wait_until

TWO_C = 4  # mixer device of the legacy machine's OrvaTWO-C
OUT1_LEVEL = 6
OUT1_MUTE = 7
OUT2_MUTE = 0x1007
TITLE = "OrvaTWO-C - Outputs"
OVERLOAD_OFF = (0x60, 0x00, 0x00)


class Screen:
    def __init__(self, session, name):
        self.path = session.screenshot(name)
        size = subprocess.run(["identify", "-format", "%w %h", str(self.path)], capture_output=True, text=True,
                              check=True).stdout.split()
        self.width, self.height = int(size[0]), int(size[1])
        self.rgb = subprocess.run(["convert", str(self.path), "-depth", "8", "rgb:-"], capture_output=True,
                                  check=True).stdout

    def pixel(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.rgb[i:i + 3])

    def first(self, colour, max_x):
        for y in range(self.height):
            for x in range(max_x):
                if self.pixel(x, y) == colour:
                    return x, y
        return None


def profile_section(session):
    return session.config_home / "registry" / "Software" / "Orva" / "Orva Mixer" / TITLE.replace("/", "%2F")


class LegacyStripsTest(unittest.TestCase):
    def start(self, s):
        """OMixer with the OrvaTWO-C's Outputs frame at the area's top left, on top of the others; the
        origin is that view's first output strip (its overload box lies 19 px right, 150 down)."""
        s.start_driver("legacy")
        mixer = s.start_program("OMixer")
        s.wait_for_window("Orva Mixer", 20)
        # Closed, it keeps every frame's placement; the one frame is then moved in the kept values.
        mixer.send_signal(2)
        self.assertEqual(s.wait_exit(mixer, 10), 0)
        kept = profile_section(s) / ".values.json"
        values = json.loads(kept.read_text())
        values["WindowX"]["value"] = 0
        values["WindowY"]["value"] = 0
        kept.write_text(json.dumps(values))
        mixer = s.start_program("OMixer")
        s.wait_for_window("Orva Mixer", 20)
        found = wait_until(lambda: Screen(s, "start").first(OVERLOAD_OFF, 200), 10, what="the first overload box")
        self.origin = (found[0] - 19, found[1] - 150)
        # The next strips' overload boxes on the same row give the strips' pitch.
        screen = Screen(s, "strips")
        row = []
        for x in range(found[0], screen.width):
            # A box is 13 px wide (its count digit splits its runs): starts more than that apart.
            if screen.pixel(x, found[1] + 5) == OVERLOAD_OFF and (not row or x > row[-1] + 13):
                row.append(x)
        self.assertGreaterEqual(len(row), 2, "two output strips")
        self.pitch = row[1] - row[0]
        return mixer

    def at(self, x, y):
        return self.origin[0] + x, self.origin[1] + y

    def click(self, s, x, y, *keys):
        s.xdotool("mousemove", *self.at(x, y))
        for key in keys:
            s.xdotool("keydown", key)
        s.xdotool("click", 1)
        for key in keys:
            s.xdotool("keyup", key)

    def mute_lit(self, s, strip):
        # The mute button of the strip (47 x 17 at 311 down), lit when the card says muted.
        x, y = self.at(strip * self.pitch + 6, 320)
        r, g, b = Screen(s, "mute").pixel(x, y)
        return r > 200 and g > 170 and b < 90

    def test_a_mute_click_writes_the_card_and_shift_mutes_the_neighbour(self):
        with Session("legacy-strips-mute") as s:
            self.start(s)
            self.assertEqual(s.orvactl("mm", "get", TWO_C, OUT1_MUTE), "0")
            self.click(s, 23, 319)
            wait_until(lambda: s.orvactl("mm", "get", TWO_C, OUT1_MUTE) == "1", 5, what="Out 1 muted")
            self.assertEqual(s.orvactl("mm", "get", TWO_C, OUT2_MUTE), "0")
            # The button shows the card's word, read back through the change notification.
            wait_until(lambda: self.mute_lit(s, 0), 5, what="the lit mute button")
            self.click(s, 23, 319, "shift")
            wait_until(lambda: s.orvactl("mm", "get", TWO_C, OUT1_MUTE) == "0", 5, what="Out 1 unmuted")
            self.assertEqual(s.orvactl("mm", "get", TWO_C, OUT2_MUTE), "0")
            self.click(s, 23, 319, "shift")
            wait_until(lambda: s.orvactl("mm", "get", TWO_C, OUT2_MUTE) == "1", 5, what="Out 2 muted with Shift")

    def test_a_value_set_behind_the_mixers_back_shows_on_its_strip(self):
        with Session("legacy-strips-notified") as s:
            self.start(s)
            self.assertFalse(self.mute_lit(s, 1))
            s.orvactl("mm", "set", TWO_C, OUT2_MUTE, 1)
            wait_until(lambda: self.mute_lit(s, 1), 5, what="Out 2's mute lit")
            s.orvactl("mm", "set", TWO_C, OUT2_MUTE, 0)
            wait_until(lambda: not self.mute_lit(s, 1), 5, what="Out 2's mute dark again")

    def test_dragging_an_output_fader_writes_the_level_its_knob_stands_for(self):
        with Session("legacy-strips-fader") as s:
            self.start(s)
            self.assertEqual(s.orvactl("mm", "get", TWO_C, OUT1_LEVEL), "0")
            # The knob sits at the fader's top (0 dB); drag it well down.
            start = self.at(8, 176)
            s.xdotool("mousemove", *start)
            s.xdotool("mousedown", 1)
            for k in range(1, 9):
                s.xdotool("mousemove", start[0], start[1] + 8 * k)
            s.xdotool("mouseup", 1)
            level = wait_until(lambda: int(s.orvactl("mm", "get", TWO_C, OUT1_LEVEL)) < 0 and
                               int(s.orvactl("mm", "get", TWO_C, OUT1_LEVEL)), 5, what="a lower level")
            # Tenths of a dB in half-dB steps, or off.
            self.assertTrue(level == -960 or level % 5 == 0, level)


if __name__ == "__main__":
    main()
