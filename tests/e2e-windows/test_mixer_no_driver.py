"""OrvaMixer.exe under Wine on a machine without the card driver: it explains itself in a message box
and, once the box is dismissed, ends with -1."""

import subprocess
import sys
import time
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "e2e"))
from orva_e2e import main  # noqa: E402
from test_no_driver import WineSession  # noqa: E402

# Windows' exit code -1 (0xffffffff) reaches the Linux parent of Wine as its low eight bits.
EXIT_HANDED_OVER = 255

MESSAGE = "This application only supports the Tessel-e, Sela-A, Sela-B and OT-TB audio cards."


def text_on(shot):
    """The words of a screenshot, read by OCR: light text on a dark box reads best dark on light and
    enlarged, the box's own font being small."""
    page = shot.with_name(shot.stem + "-ocr.png")
    subprocess.run(["convert", str(shot), "-colorspace", "Gray", "-negate", "-resize", "300%", str(page)],
                   timeout=30, check=True)
    result = subprocess.run(["tesseract", str(page), "-"], capture_output=True, text=True, timeout=60,
                            check=True)
    return " ".join(result.stdout.split())


def text_once_painted(session, window, expected, timeout=60):
    """The window's words, read until they are the expected ones or the time is up (then the last
    read): a window is on the screen before it is painted."""
    deadline = time.monotonic() + timeout
    while True:
        read = text_on(session.screenshot("message-box", window))
        if read == expected or time.monotonic() > deadline:
            return read
        time.sleep(0.2)


class MixerNoDriverTest(unittest.TestCase):
    def test_mixer_shows_its_message_once_and_ends_with_minus_one_after_a_key(self):
        with WineSession("windows-mixer-no-driver") as s:
            mixer = s.start_program("OrvaMixer")
            box = s.wait_for_window("Orva Mixer", timeout=120)
            # Its caption, the message and the one button.
            expected = f"Orva Mixer {MESSAGE} OK"
            self.assertEqual(text_once_painted(s, box, expected), expected)
            # One box and nothing else; the program waits for it.
            self.assertEqual(s.visible_windows(), [box])
            self.assertIsNone(mixer.poll())
            s.key(box, "Return")
            self.assertEqual(s.wait_exit(mixer, 60), EXIT_HANDED_OVER)
            s.screenshot("after-exit")
            self.assertEqual(s.visible_windows(), [])


if __name__ == "__main__":
    main()
