"""Start-up hand-over: which program serves the machine, and the exit codes."""

import time
import unittest

from orva_e2e import Session, main, wait_until

EXIT_HANDED_OVER = 255  # -1


class DispatchTest(unittest.TestCase):
    def test_legacy_only_machine_starts_omixer_and_exits_minus_one(self):
        with Session("dispatch-legacy") as s:
            s.start_driver("legacy")
            omixer = s.stand_in("OMixer")
            vanta = s.stand_in("VantaRemote")
            mixer = s.start_program("OrvaMixer", path_first=s.stand_in_dir)
            self.assertEqual(s.wait_exit(mixer, 10), EXIT_HANDED_OVER)
            wait_until(omixer.exists, 5, what="OMixer to run")
            self.assertFalse(vanta.exists())
            self.assertEqual(s.windows("Orva Mixer"), [])

    def test_vanta_only_machine_needs_the_switch(self):
        with Session("dispatch-vanta") as s:
            s.start_driver("vanta")
            remote = s.stand_in("VantaRemote")
            mixer = s.start_program("OrvaMixer", path_first=s.stand_in_dir)
            self.assertEqual(s.wait_exit(mixer, 10), EXIT_HANDED_OVER)
            wait_until(remote.exists, 5, what="VantaRemote to run")

            remote.unlink()
            mixer = s.start_program("OrvaMixer", "-vanta", path_first=s.stand_in_dir)
            self.assertEqual(s.wait_exit(mixer, 10), EXIT_HANDED_OVER)
            wait_until(remote.exists, 5, what="VantaRemote to run again")

            remote.unlink()
            mixer = s.start_program("OrvaMixer", "-VANTA", path_first=s.stand_in_dir)
            s.wait_for_window("Orva Mixer")
            s.screenshot("vanta-window")
            self.assertIsNone(mixer.poll())
            self.assertFalse(remote.exists())

    def test_no_driver_shows_the_message_once_and_ends(self):
        with Session("dispatch-no-driver") as s:
            mixer = s.start_program("OrvaMixer", path_first=s.stand_in_dir)
            box = s.wait_for_window("Orva Mixer")
            time.sleep(0.5)
            s.screenshot("no-driver-message")
            self.assertEqual(len(s.windows("Orva Mixer")), 1)
            self.assertIsNone(mixer.poll())
            s.key(box, "Return")
            self.assertEqual(s.wait_exit(mixer, 10), EXIT_HANDED_OVER)


if __name__ == "__main__":
    main()
