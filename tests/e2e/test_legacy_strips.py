"""OMixer's strips on the legacy machine: a click on a strip writes the card, a value changed behind
the mixer's back shows on the strip, and a fader drag writes the level the knob stands for."""

import json
import unittest

from orva_e2e import CLICK, Screen, Session, main, wait_until

TESSEL = 2  # mixer devices of the legacy machine
TWO_C = 4
OUT1_LEVEL = 6
OUT1_MUTE = 7
OUT2_MUTE = 0x1007
MIX1_VOLUME = 0x428006  # Out 1's play-mix source 1: a volume on the taper
TITLE = "OrvaTWO-C - Outputs"
TAPER = [0, 2, 7, 21, 66, 104, 165, 261, 414, 655, 714, 759, 808, 859, 913, 956, 1001, 1048, 1098, 1149, 1204,
         1260, 1320, 1382, 1447, 1515, 1587, 1661, 1740, 1822, 1908, 1997, 2092, 2190, 2293, 2379, 2469, 2561,
         2658, 2757, 2861, 2968, 3079, 3195, 3315, 3439, 3568, 3702, 3841, 3985, 4135, 4290, 4451, 4618, 4792,
         4971, 5126, 5286, 5451, 5621, 5796, 5977, 6163, 6355, 6554, 6758, 6969, 7186, 7410, 7641, 7879, 8125,
         8378, 8639, 8909, 9186, 9473, 9768, 10073, 10387, 10711, 11045, 11389, 11744, 12110, 12488, 12877,
         13278, 13692, 14119, 14560, 15013, 15482, 15964, 16462, 16975, 17504, 18050, 18613, 19193, 19792,
         20409, 21045, 21701, 22378, 23075, 23795, 24537, 25302, 26090, 26904, 27743, 28608, 29499, 30419,
         31368, 32345, 33354, 34394, 35466, 36572, 37712, 38888, 40100, 41350, 42640, 43969, 45340, 46753,
         48211, 49714, 51264, 52862, 54510, 56210, 57962, 59770, 61633, 63555, 65535]


def record_source(line, control):
    """The mixer-interface id of a record line's source multiplexer (2 left, 3 right)."""
    return (line << 12) | control
OVERLOAD_OFF = (0x60, 0x00, 0x00)
ALARM_RED = (0xFF, 0x00, 0x00)


def profile_key(session):
    return session.config_home / "registry" / "Software" / "Orva" / "Orva Mixer"


def section_name(title):
    return title.replace("%", "%25").replace("/", "%2F")


# Every frame OMixer opens on the legacy machine (its OrvaONE is not served).
FRAME_TITLES = [f"{card} - {view}" for card, views in (
    ("OrvaTWO-A", ("Adapter", "Record/Play", "Outputs")),
    ("Orva Pico", ("Adapter", "Record/Play", "Outputs")),
    ("Orva Tessel", ("Adapter", "Record/Play", "Outputs", "OLink", "Zephra")),
    ("Orva Tessel-SRC", ("Adapter", "Record/Play", "Outputs", "OLink")),
    ("OrvaTWO-C", ("Adapter", "Record/Play", "Outputs"))) for view in views]


def write_profile(session, title, values):
    """The frames' kept placements, as the program keeps them (a folder per title)."""
    folder = profile_key(session) / section_name(title) if title else profile_key(session)
    folder.mkdir(parents=True, exist_ok=True)
    stored = {name: {"type": "dword", "value": value} for name, value in values.items()}
    (folder / ".values.json").write_text(json.dumps(stored))


def mux(value):
    """The item a multiplexer's booleans select, None for none."""
    words = value.split()
    return words.index("1") if "1" in words else None


class LegacyStripsTest(unittest.TestCase):
    def start(self, s, title=TITLE, anchor_offset=(19, 150)):
        """OMixer with one card view at the area's top left and every other frame minimised; the
        origin is that view's first strip, found by the first dark red it shows (the overload box of
        an output strip, the top segment of a record strip's meter) at `anchor_offset` in the strip."""
        s.start_driver("legacy")
        write_profile(s, "", {"WindowX": 0, "WindowY": 0, "WindowCX": 1880, "WindowCY": 1000})
        for other in FRAME_TITLES:
            write_profile(s, other, {"ShowCmd": 1, "WindowX": 0, "WindowY": 0} if other == title else {"ShowCmd": 2})
        mixer = s.start_program("OMixer")
        s.wait_for_window("Orva Mixer", 20)
        found = wait_until(lambda: Screen(s, "start").find_run(lambda p: p == OVERLOAD_OFF, 1, right=200), 10,
                           what="the first strip")
        self.origin = (found[0] - anchor_offset[0], found[1] - anchor_offset[1])
        return mixer

    def find_pitch(self, s):
        """The distance between output strips, from their overload boxes on the first one's row."""
        screen = Screen(s, "strips")
        y = self.origin[1] + 150 + 5
        row = []
        for x in range(self.origin[0], screen.width):
            # A box is 13 px wide (its count digit splits its runs): starts further apart are boxes.
            if screen.pixel(x, y) == OVERLOAD_OFF and (not row or x > row[-1] + 13):
                row.append(x)
        self.assertGreaterEqual(len(row), 2, "two output strips")
        return row[1] - row[0]

    def at(self, x, y):
        return self.origin[0] + x, self.origin[1] + y

    def click(self, s, x, y, *keys):
        s.xdotool("mousemove", *self.at(x, y))
        for key in keys:
            s.xdotool("keydown", key)
        s.xdotool(*CLICK, 1)
        for key in keys:
            s.xdotool("keyup", key)

    def mute_lit(self, s, strip):
        # The mute button of the strip (47 x 17 at 311 down), lit when the card says muted.
        x, y = self.at(strip * self.find_pitch(s) + 6, 320)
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

    def test_a_dropout_the_card_counts_shows_on_the_next_poll(self):
        with Session("legacy-strips-polled") as s:
            self.start(s, "Orva Tessel - Record/Play", (13, 29))
            # Record 1's dropout count: 39 px of caption, then its field, below the dither button.
            field = self.at(39 + 3, 191 + 4)
            self.assertNotEqual(Screen(s, "before").pixel(*field), ALARM_RED)
            # Counted by the card alone (no change notification): only the status poll brings it.
            s.orvactl("sim", "dropout", TESSEL, "record", 0)
            wait_until(lambda: Screen(s, "dropout").pixel(*field) == ALARM_RED, 5, what="the red dropout count")

    def drag(self, s, start, end):
        s.xdotool("mousemove", *start)
        s.xdotool("mousedown", 1)
        for k in range(1, 9):
            s.xdotool("mousemove", start[0] + (end[0] - start[0]) * k // 8, start[1] + (end[1] - start[1]) * k // 8)
        s.xdotool("mouseup", 1)

    def test_a_play_mix_track_bar_writes_the_taper_value_of_its_step(self):
        with Session("legacy-strips-taper") as s:
            self.start(s)
            s.orvactl("mm", "set", TWO_C, MIX1_VOLUME, 0)
            # Out 1's first play-mix bar lies 25 px down, from 1 px left of the strip, 51 px long.
            self.drag(s, self.at(2, 34), self.at(60, 34))
            wait_until(lambda: s.orvactl("mm", "get", TWO_C, MIX1_VOLUME) == "65535", 5, what="the top step")
            # Back to about the middle: a step between, written as its taper value.
            self.drag(s, self.at(6, 34), self.at(24, 34))
            wait_until(lambda: s.orvactl("mm", "get", TWO_C, MIX1_VOLUME) != "65535", 5, what="a lower step")
            value = int(s.orvactl("mm", "get", TWO_C, MIX1_VOLUME))
            self.assertIn(value, TAPER)
            self.assertTrue(TAPER[40] < value < TAPER[120], value)

    def test_a_source_chosen_with_ctrl_fills_the_following_record_channels(self):
        with Session("legacy-strips-ctrl-fill") as s:
            # The record strips' first meter: its top segment 12 px right, 29 px down.
            self.start(s, "Orva Tessel - Record/Play", (13, 29))
            for line in range(0x20, 0x28):
                for control in (2, 3):
                    s.orvactl("mm", "set", TESSEL, record_source(line, control), *([1] + [0] * 15))
            # Record 1's left source button, then the fourth item (input 3) with Ctrl held.
            s.click(*self.at(18, 16))
            s.wait_for_popup()
            for _ in range(4):
                s.xdotool("key", "Down")
            s.xdotool("keydown", "ctrl")
            s.xdotool("key", "Return")
            s.xdotool("keyup", "ctrl")
            wait_until(lambda: mux(s.orvactl("mm", "get", TESSEL, record_source(0x26, 2))) == 15, 5,
                       what="the fill to reach Record 7")
            expected = {}
            item = 3
            for line in range(0x20, 0x28):
                for control in (2, 3):
                    expected[(line, control)] = item if item < 16 else 0
                    item += 1
            seen = {(line, control): mux(s.orvactl("mm", "get", TESSEL, record_source(line, control)))
                    for line in range(0x20, 0x28) for control in (2, 3)}
            self.assertEqual(seen, expected)
            # The buttons show the card's sources: Record 2's left one now reads DI3R (input 5).
            s.screenshot("filled")


if __name__ == "__main__":
    main()
