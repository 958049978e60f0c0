"""The words a window shows, read from a screenshot by OCR, for the Windows programs' boxes and pages,
whose texts Wine does not expose to the X server."""

import subprocess
import time


def text_on(shot):
    """Dark text on a light face, in black and white (the boxes' pale icons behind the caption then
    vanish) and enlarged, the font being small for OCR."""
    page = shot.with_name(shot.stem + "-ocr.png")
    subprocess.run(["convert", str(shot), "-colorspace", "Gray", "-threshold", "50%", "-resize", "300%", str(page)],
                   timeout=30, check=True)
    result = subprocess.run(["tesseract", str(page), "-"], capture_output=True, text=True, timeout=60, check=True)
    return " ".join(result.stdout.split())


def text_once_painted(session, window, expected, name, timeout=60):
    """The window's words, read until they contain the expected ones or the time is up (then the last
    read): a window is on the screen before it is painted."""
    deadline = time.monotonic() + timeout
    while True:
        read = text_on(session.screenshot(name, window))
        if expected in read or time.monotonic() > deadline:
            return read
        time.sleep(0.2)
