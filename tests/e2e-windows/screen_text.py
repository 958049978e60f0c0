"""The words a window shows, read from a screenshot by OCR, for the Windows programs' boxes and pages,
whose texts Wine does not expose to the X server."""

import os
import subprocess
import time


def text_on(shot, light_text=False):
    """The words of a screenshot, enlarged, the font being small for OCR. Dark text on a light face
    is read in black and white (the boxes' pale icons behind the caption then vanish); light text on
    a dark face (the mixer's own boxes and window) reads best turned dark on light."""
    page = shot.with_name(shot.stem + "-ocr.png")
    look = ["-negate"] if light_text else ["-threshold", "50%"]
    subprocess.run(["convert", str(shot), "-colorspace", "Gray", *look, "-resize", "300%", str(page)],
                   timeout=30, check=True)
    # One thread: its threads gain nothing on a page this small, and beside other tests' they spin
    # for the cores until a read takes a minute.
    result = subprocess.run(["tesseract", str(page), "-"], env={**os.environ, "OMP_THREAD_LIMIT": "1"},
                            capture_output=True, text=True, timeout=60, check=True)
    return " ".join(result.stdout.split())


def text_once_painted(session, window, expected, name, timeout=60, light_text=False):
    """The window's words, read until they contain the expected text (or every text of a list) or the
    time is up (then the last read): a window is on the screen before it is painted."""
    parts = [expected] if isinstance(expected, str) else list(expected)
    deadline = time.monotonic() + timeout
    while True:
        read = text_on(session.screenshot(name, window), light_text)
        if all(part in read for part in parts) or time.monotonic() > deadline:
            return read
        time.sleep(0.2)
