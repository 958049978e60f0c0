"""The words a window shows, read from a screenshot by OCR, for the Windows programs' boxes and pages,
whose texts Wine does not expose to the X server."""

import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "e2e"))
from orva_e2e import read_text  # noqa: E402


def text_once_painted(session, window, expected, name, timeout=60, light_text=False):
    """The window's words, read until they contain the expected text (or every text of a list) or the
    time is up (then the last read): a window is on the screen before it is painted."""
    parts = [expected] if isinstance(expected, str) else list(expected)
    deadline = time.monotonic() + timeout
    while True:
        read = read_text(session.screenshot(name, window), light_text)
        if all(part in read for part in parts) or time.monotonic() > deadline:
            return read
        time.sleep(0.2)
