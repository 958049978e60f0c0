"""OMixer.exe under Wine on a machine without the card driver: the system's mixer has no device, so
the start explains that in its box and ends; a second start meanwhile leaves the first alone."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "e2e"))
from orva_e2e import main, wait_until  # noqa: E402
from screen_text import text_once_painted  # noqa: E402
from test_no_driver import WineSession  # noqa: E402

TITLE = "Orva Mixer"


class LegacyMixerNoDriverTest(unittest.TestCase):
    def test_omixer_without_a_driver_explains_and_a_second_start_ends_at_once(self):
        with WineSession("windows-omixer-no-driver") as s:
            mixer = s.start_program("OMixer")
            box = s.wait_for_window(TITLE, timeout=120)
            # Wine's system mixer answers, with no device: the second of the start's three messages.
            expected = f"{TITLE} No mixer device drivers are available."
            self.assertIn(expected, text_once_painted(s, box, expected, "no-devices-message"))
            self.assertIsNone(mixer.poll())

            # The running copy holds the name: a second start asks it to the front and ends.
            second = s.start_program("OMixer")
            self.assertEqual(s.wait_exit(second, 120), 0)
            self.assertEqual(s.windows(TITLE), [box])
            self.assertIsNone(mixer.poll())

            s.key(box, "Return")
            self.assertEqual(s.wait_exit(mixer, 60), 0)
            wait_until(lambda: not s.windows(TITLE), 10, what="the box to close")


if __name__ == "__main__":
    main()
