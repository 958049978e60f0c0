"""OMixer's monitor source pane on an OT-TB card (simdriver/machines/ottb.json): a level box of the
Outputs view's monitor grid selects its source, and the pane's fader, panner and mute write the
source's levels and mutes under both outputs; values set with orvactl show in the pane."""

import json
import time
import unittest

from orva_e2e import Screen, Session, main, wait_until

LINE_OUT_1_RECORD_1 = 0x428  # the sources of the first record pair under outputs 1 and 2
LINE_OUT_2_RECORD_1 = 0x468
LINE_RECORD_1 = 0x20
VOLUME, MUTE, SOURCE_LEFT, SOURCE_RIGHT = 6, 7, 2, 3

PANEL_GREY = (0x40, 0x40, 0x40)  # the value boxes and panners
PAN_LINE = (0x00, 0xFF, 0xFF)
LABEL_BLUE = (0x00, 0x00, 0xFF)

# The pane's strips from the top of the pan value box (16 channels: 8 record lines).
RECORD_SOURCE_HEIGHT = 18
PANNER_TOP = 15
FADER_TOP = 33
FADER_HEIGHT = 154
MUTE_TOP = FADER_TOP + FADER_HEIGHT + 1 + 14 + 1
STRIP_SPACING = 33


def control(line, driver_control):
    return line * 4096 + driver_control


def selected_item(words):
    """The multiplexer item a control's words select."""
    return words.index(1) if 1 in words else None


def mute_lit(p):
    """The lit face of a checked button (0xFFE000, shaded by the look)."""
    return p[0] >= 200 and p[1] >= 170 and p[2] < 90


def dark_text(p):
    return max(p) < 70


def place_frames(session):
    """The card's Adapter and Record/Play frames minimised, its Outputs frame at the area's top left."""
    key = session.config_home / "registry" / "Software" / "Orva" / "Orva Mixer"
    for title, show in (("Adapter", 2), ("Record%2FPlay", 2), ("Outputs", 1)):
        folder = key / f"Orva OT-TB - {title}"
        folder.mkdir(parents=True)
        values = {"ShowCmd": show, "WindowX": 0, "WindowY": 0, "WindowCX": 1100, "WindowCY": 600}
        (folder / ".values.json").write_text(
            json.dumps({name: {"type": "dword", "value": value} for name, value in values.items()}))


class MonitorPaneTest(unittest.TestCase):
    def start(self, s):
        place_frames(s)
        s.start_driver("ottb")
        mixer = s.start_program("OMixer")
        s.wait_for_window("Orva Mixer", 20)
        window = s.windows("Orva Mixer")[-1]
        # The Outputs frame alone is open: the first blue text is its pane's row names.
        pane = wait_until(lambda: self.pane_origin(Screen(s, "opened")), 20, interval=0.2,
                          what="the monitor source pane's row names")
        return mixer, window, pane

    @staticmethod
    def pane_origin(screen):
        """The top left of the pane's first row name (right-aligned, blue), or None."""
        rows = screen.runs(LABEL_BLUE, 1, 0, 400)
        return (min(x for x, _ in rows[:10]), rows[0][1]) if rows else None

    def strips(self, s, name, pane):
        """(screen, top left of strip 0's pan value box, or None while the strips are hidden)."""
        screen = Screen(s, name)
        boxes = screen.runs(PANEL_GREY, 26, max(0, pane[0] - 10), pane[0] + 75, pane[1], pane[1] + 460)
        return screen, (boxes[0][0] - 2, boxes[0][1] - 2) if boxes else None

    def wait_for_strips(self, s, name, pane):
        return wait_until(lambda: (lambda shot: shot if shot[1] else None)(self.strips(s, name, pane)), 10,
                          interval=0.2, what="the pane's strips")

    def pan_line(self, screen, box, strip):
        """Where the panner's position line stands: "left", "centre", "right" or its offset."""
        x0, y0 = box[0] + STRIP_SPACING * strip, box[1] + PANNER_TOP + 8
        xs = [x - x0 for x in range(x0, x0 + 32) if screen.pixel(x, y0) == PAN_LINE]
        if not xs:
            return None
        return "left" if xs[0] <= 4 else "centre" if 13 <= xs[0] <= 18 else "right" if xs[0] >= 26 else xs[0]

    def values(self, s, line, driver_control):
        return [int(v) for v in s.orvactl("mm", "get", 0, control(line, driver_control)).split()]

    def grid_box(self, s, pane, row):
        """The centre of the first output's level box (left channel) in a row of the monitor grid."""
        # Level with the row's name, above the box's text.
        y = pane[1] + 14 * row

        def boxes():
            screen = Screen(s, f"grid-row-{row}")
            return screen.runs(PANEL_GREY, 10, pane[0] + 70, min(screen.width, pane[0] + 600), y, y + 1)

        found = wait_until(boxes, 10, interval=0.2, what="a level box in the monitor grid")
        return found[0][0] + 10, y

    def select(self, s, pane, row=0):
        x, y = self.grid_box(s, pane, row)
        s.click(x, y)
        return self.wait_for_strips(s, f"selected-row-{row}", pane)

    @staticmethod
    def drag(s, x0, y0, x1, y1):
        s.xdotool("mousemove", x0, y0)
        s.xdotool("mousedown", 1)
        for step in range(1, 9):
            s.xdotool("mousemove", x0 + (x1 - x0) * step // 8, y0 + (y1 - y0) * step // 8)
            time.sleep(0.03)
        s.xdotool("mouseup", 1)

    def test_a_level_box_selects_its_source_and_the_same_box_hides_it_again(self):
        with Session("legacy-monitor-select") as s:
            mixer, window, pane = self.start(s)
            self.assertIsNone(self.strips(s, "nothing-selected", pane)[1])
            screen, box = self.select(s, pane, 0)
            # A record source: its input buttons carry the input's name in black.
            self.assertGreater(screen.count(dark_text, box[0], box[1] - RECORD_SOURCE_HEIGHT, 65, 17), 10)
            # A play source has none.
            x, y = self.grid_box(s, pane, 8)
            s.click(x, y)
            wait_until(lambda: Screen(s, "play-source").count(dark_text, box[0], box[1] - RECORD_SOURCE_HEIGHT, 65, 17)
                       == 0, 10, interval=0.2, what="the record source buttons to hide")
            self.assertIsNotNone(self.strips(s, "play-selected", pane)[1])
            # The same box again hides the strips.
            s.click(x, y)
            wait_until(lambda: self.strips(s, "deselected", pane)[1] is None, 10, interval=0.2,
                       what="the strips to hide")
            self.assertIsNone(mixer.poll())

    def test_fader_panner_and_mute_write_the_source_under_both_outputs(self):
        with Session("legacy-monitor-write") as s:
            mixer, window, pane = self.start(s)
            screen, box = self.select(s, pane)
            # Factory: the source is off into both outputs; its fader is at the bottom.
            fader_x = box[0] + 16
            self.drag(s, fader_x, box[1] + FADER_TOP + FADER_HEIGHT - 10, fader_x, box[1] + FADER_TOP - 30)
            wait_until(lambda: self.values(s, LINE_OUT_1_RECORD_1, VOLUME)[0] == 120 and
                       self.values(s, LINE_OUT_2_RECORD_1, VOLUME)[0] == 120, 10,
                       what="+12 dB into both outputs")
            self.assertEqual(self.values(s, LINE_OUT_1_RECORD_1, VOLUME)[1], -960)  # the right channel stays

            # Hard right (the pointer well past the panner's end): the left output's share goes off.
            panner_y = box[1] + PANNER_TOP + 8
            self.drag(s, box[0] + 16, panner_y, box[0] + 120, panner_y)
            wait_until(lambda: self.values(s, LINE_OUT_1_RECORD_1, VOLUME)[0] == -960, 10,
                       what="the left output's level to go off")
            self.assertEqual(self.values(s, LINE_OUT_2_RECORD_1, VOLUME)[0], 120)
            self.assertEqual(self.pan_line(Screen(s, "panned-right"), box, 0), "right")

            # Mute of the right channel strip: channel 1 under both outputs.
            s.click(box[0] + STRIP_SPACING + 16, box[1] + MUTE_TOP + 8)
            wait_until(lambda: self.values(s, LINE_OUT_1_RECORD_1, MUTE) == [0, 1] and
                       self.values(s, LINE_OUT_2_RECORD_1, MUTE) == [0, 1], 10, what="the mutes to be written")
            lit = wait_until(lambda: Screen(s, "muted").count(mute_lit, box[0] + STRIP_SPACING, box[1] + MUTE_TOP,
                                                              32, 17), 10, interval=0.2, what="the lit mute")
            self.assertGreater(lit, 100)

    def test_values_set_with_orvactl_show_in_the_pane(self):
        with Session("legacy-monitor-follow") as s:
            mixer, window, pane = self.start(s)
            screen, box = self.select(s, pane)
            self.assertEqual(self.pan_line(screen, box, 0), "centre")  # all off into both: centred
            # Channel 0 only into the left output, channel 1 only into the right one, channel 1 muted.
            s.orvactl("mm", "set", 0, control(LINE_OUT_1_RECORD_1, VOLUME), -60, -960)
            s.orvactl("mm", "set", 0, control(LINE_OUT_2_RECORD_1, VOLUME), -960, -60)
            s.orvactl("mm", "set", 0, control(LINE_OUT_2_RECORD_1, MUTE), 0, 1)

            def followed(shot):
                return (self.pan_line(shot, box, 0) == "left" and self.pan_line(shot, box, 1) == "right" and
                        shot.count(mute_lit, box[0] + STRIP_SPACING, box[1] + MUTE_TOP, 32, 17) > 100)

            shot = wait_until(lambda: (lambda sh: sh if followed(sh) else None)(Screen(s, "followed")), 10,
                              interval=0.2, what="the pans and the mute to follow the card")
            self.assertEqual(shot.count(mute_lit, box[0], box[1] + MUTE_TOP, 32, 17), 0)

    def test_a_record_input_chosen_with_ctrl_in_the_pane_fills_the_following_inputs(self):
        with Session("legacy-monitor-record-source") as s:
            mixer, window, pane = self.start(s)
            screen, box = self.select(s, pane)
            # The left strip's record source button (the record line's left input), fourth item.
            s.click(box[0] + 16, box[1] - RECORD_SOURCE_HEIGHT + 8)
            s.wait_for_popup()
            for _ in range(4):
                s.xdotool("key", "Down")
            s.xdotool("keydown", "ctrl")
            s.xdotool("key", "Return")
            s.xdotool("keyup", "ctrl")
            wait_until(lambda: selected_item(self.values(s, LINE_RECORD_1 + 7, SOURCE_RIGHT)) == 18, 10,
                       what="the fill to reach the last record line")
            seen = [selected_item(self.values(s, LINE_RECORD_1 + line, control))
                    for line in range(8) for control in (SOURCE_LEFT, SOURCE_RIGHT)]
            self.assertEqual(seen, list(range(3, 19)))
            s.screenshot("filled")
            self.assertIsNone(mixer.poll())


if __name__ == "__main__":
    main()
