"""OrvaMixer.exe under Wine on a machine without the card driver: it explains itself in a message box
and, once the box is dismissed, ends with -1."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "e2e"))
from orva_e2e import main  # noqa: E402
from screen_text import text_once_painted  # noqa: E402
from test_no_driver import WineSession  # noqa: E402

EXIT_HANDED_OVER = -1

MESSAGE = "This application only supports the Tessel-e, Sela-A, Sela-B and OT-TB audio cards."


class MixerNoDriverTest(unittest.TestCase):
    def test_mixer_shows_its_message_once_and_ends_with_minus_one_after_a_key(self):
        with WineSession("windows-mixer-no-driver") as s:
            mixer = s.start_program("OrvaMixer")
            box = s.wait_for_window("Orva Mixer", timeout=120)
            # Its caption, the message and the one button.
            expected = f"Orva Mixer {MESSAGE} OK"
            self.assertEqual(text_once_painted(s, box, expected, "message-box", light_text=True), expected)
            # One box and nothing else; the program waits for it.
            self.assertEqual(s.visible_windows(), [box])
            self.assertIsNone(mixer.poll())
            s.key(box, "Return")
            self.assertEqual(s.wait_exit(mixer, 60), EXIT_HANDED_OVER)
            s.screenshot("after-exit")
            self.assertEqual(s.visible_windows(), [])


if __name__ == "__main__":
    main()
