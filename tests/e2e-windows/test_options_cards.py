"""OMixerOptions.exe under Wine on the default machine, whose cards orva-simdriver.exe records as
installed in the prefix's registry at its start: the dialog lists them through SetupAPI."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "e2e"))
from orva_e2e import main  # noqa: E402
from test_mixer_cards import PipeDriverSession  # noqa: E402

TITLE = "Orva Driver Options"
# Each card of the default machine as the dialog names it (in SetupAPI's order, which is Wine's).
CARDS = ["Orva Tessel-e-50 at (PCI bus 3", "Orva Sela-A at (PCI bus 5", "Orva OT-TB at (PCI bus 7",
         "Unknown! at (PCI bus 8", "OrvaTWO-A at (PCI bus 9"]


class OptionsCardsTest(unittest.TestCase):
    def test_options_lists_the_cards_the_driver_installed_and_closes_with_escape(self):
        with PipeDriverSession("windows-options-cards") as s:
            options, window, read = s.open_on_default_machine("OMixerOptions", TITLE, CARDS, "dialog")
            for card in CARDS:
                self.assertIn(card, read)
            s.key(window, "Escape")
            self.assertEqual(s.wait_exit(options, 60), 0)


if __name__ == "__main__":
    main()
