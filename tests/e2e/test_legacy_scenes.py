"""The legacy mixer's text scenes of the legacy machine, saved and restored by orvactl legacy-scene."""

import os
import subprocess
import unittest

from orva_e2e import BIN_DIR, Session, main

TESSEL = 2  # mixer device of the legacy machine's Orva Tessel
OUT1_LEVEL = 6  # level of Out 1, tenths of a dB
OUT1_MUTE = 7
RECORD1_SOURCE_LEFT = 0x20002  # multiplexer, 16 items


class LegacySceneTest(unittest.TestCase):
    def test_restore_gives_back_every_writeable_control(self):
        with Session("legacy-scene-round-trip") as s:
            s.start_driver("legacy")
            s.orvactl("mm", "set", TESSEL, OUT1_LEVEL, -300)
            s.orvactl("mm", "set", TESSEL, RECORD1_SOURCE_LEFT, *([0] * 5 + [1] + [0] * 10))
            scene = s.temp / "tessel.oms"
            s.orvactl("legacy-scene", "save", TESSEL, scene)
            text = scene.read_bytes()
            self.assertTrue(text.startswith(b"[MIX: Orva Tessel]\r\n"))
            self.assertIn(b"\r\n[DST: Record 1]\r\nSource Left: 5\r\n", text)
            self.assertNotIn(b"Peak Meter", text)
            self.assertNotIn(b"[DST: Zephra]", text)

            s.orvactl("mm", "set", TESSEL, OUT1_LEVEL, -960)
            s.orvactl("mm", "set", TESSEL, OUT1_MUTE, 1)
            s.orvactl("mm", "set", TESSEL, RECORD1_SOURCE_LEFT, *([0] * 15 + [1]))
            s.orvactl("legacy-scene", "restore", TESSEL, scene)
            self.assertEqual(s.orvactl("mm", "get", TESSEL, OUT1_LEVEL), "-300")
            self.assertEqual(s.orvactl("mm", "get", TESSEL, OUT1_MUTE), "0")
            self.assertEqual(s.orvactl("mm", "get", TESSEL, RECORD1_SOURCE_LEFT).split(), ["0"] * 5 + ["1"] + ["0"] * 10)
            again = s.temp / "again.oms"
            s.orvactl("legacy-scene", "save", TESSEL, again)
            self.assertEqual(again.read_bytes(), text)

    def test_a_scene_of_another_card_changes_nothing_and_says_so(self):
        with Session("legacy-scene-other-card") as s:
            s.start_driver("legacy")
            scene = s.temp / "tessel.oms"
            s.orvactl("legacy-scene", "save", TESSEL, scene)
            before = s.temp / "pico-before.oms"
            s.orvactl("legacy-scene", "save", 1, before)

            restored = legacy_scene(s, "restore", 1, scene)
            self.assertEqual(restored.returncode, 0)
            self.assertIn(f"Unable to locate 'Orva Tessel' specified in '{scene}'!", restored.stderr)
            after = s.temp / "pico-after.oms"
            s.orvactl("legacy-scene", "save", 1, after)
            self.assertEqual(after.read_bytes(), before.read_bytes())

            missing = legacy_scene(s, "restore", TESSEL, s.temp / "missing.oms")
            self.assertEqual(missing.returncode, 1)
            self.assertIn("Unable to open '", missing.stderr)


    def test_files_that_are_no_scene_files_are_refused_at_once(self):
        # A pipe without a writer, a link to an endless device and a file past the limit: each
        # refused with its message, by both mixers' scene commands, without a wait.
        with Session("legacy-scene-special-files") as s:
            s.start_driver("legacy")
            pipe = s.temp / "pipe.oms"
            os.mkfifo(pipe)
            zero = s.temp / "zero.oms"
            zero.symlink_to("/dev/zero")
            huge = s.temp / "huge.oms"
            huge.write_bytes(b"[MIX: Orva Tessel]\r\n" + b"\r\n" * (16 * 1024 * 1024))
            for scene, message in ((pipe, f"Unable to open '{pipe}'!"), (zero, f"Unable to open '{zero}'!"),
                                   (huge, f"Unable to restore '{huge}': the file is damaged!")):
                with self.subTest(scene=scene.name):
                    restored = legacy_scene(s, "restore", TESSEL, scene)
                    self.assertEqual(restored.returncode, 1)
                    self.assertIn(message, restored.stderr)
            for scene in (pipe, zero):
                with self.subTest(scene=scene.name, command="scene"):
                    result = subprocess.run([str(BIN_DIR / "orvactl"), "--device-dir", str(s.device_dir), "scene",
                                             "restore", str(scene)],
                                            env=s.environment(), capture_output=True, text=True, timeout=60)
                    self.assertNotEqual(result.returncode, 0)
                    self.assertIn(f"{scene}: not a regular file", result.stderr)


def legacy_scene(session, *args):
    return subprocess.run([str(BIN_DIR / "orvactl"), "--device-dir", str(session.device_dir), "legacy-scene",
                           *[str(a) for a in args]],
                          env=session.environment(), capture_output=True, text=True, timeout=60)


if __name__ == "__main__":
    main()
