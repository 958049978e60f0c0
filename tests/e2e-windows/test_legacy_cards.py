"""OMixer.exe under Wine on the default machine: through the simulated driver's OrvaWDM.Dll, which
reaches orva-simdriver.exe on its named pipe, the legacy mixer opens the documents of its cards."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "e2e"))
from orva_e2e import main  # noqa: E402
from test_mixer_cards import PipeDriverSession  # noqa: E402

TITLE = "Orva Mixer"
# Frames of the default machine's older card and of the Zephra(n) behind its OT-TB.
FRAMES = ["OrvaTWO-A - Record/Play", "Zephra(n) - Record/Play"]


class LegacyCardsTest(unittest.TestCase):
    def test_legacy_mixer_opens_the_documents_of_the_default_machines_cards(self):
        with PipeDriverSession("windows-legacy-cards") as s:
            mixer, _, read = s.open_on_default_machine("OMixer", TITLE, FRAMES, "main-window")
            for frame in FRAMES:
                self.assertIn(frame, read)
            self.assertNotIn("No mixer device", read)
            self.assertIsNone(mixer.poll())


if __name__ == "__main__":
    main()
