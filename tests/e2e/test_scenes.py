"""Scenes saved by the mixer's Save Scene command and brought back by orvactl."""

import unittest

import time

from orva_e2e import Session, main, open_scene_through_chooser, save_scene_through_chooser, scene_adapters, wait_until


class SceneTest(unittest.TestCase):
    def test_saved_scene_restores_changed_values(self):
        with Session("scene-round-trip") as s:
            s.start_driver("default")
            s.start_program("OrvaMixer")
            window = s.wait_for_window("Orva Mixer")
            s.set(0, "LINE_OUT_1", "LINE_NO_SOURCE", "CONTROL_VOLUME", -200)
            s.set(1, "LINE_ADAPTER", "LINE_NO_SOURCE", "CONTROL_DRV_ASIO_BUFFERSIZE", 512)
            scene = s.temp / "saved.oms"
            save_scene_through_chooser(s, window, scene)
            text = scene.read_text(encoding="utf-8")
            self.assertTrue(text.startswith('<?xml version="1.0" encoding="UTF-8"?>'))
            self.assertNotIn("CONTROL_NUMCHANNELS", text)

            s.set(0, "LINE_OUT_1", "LINE_NO_SOURCE", "CONTROL_VOLUME", -960)
            s.set(1, "LINE_ADAPTER", "LINE_NO_SOURCE", "CONTROL_DRV_ASIO_BUFFERSIZE", 64)
            s.set(0, "LINE_ADAPTER", "LINE_NO_SOURCE", "CONTROL_MIXER_LOCK", 1)
            s.orvactl("scene", "restore", scene)
            self.assertEqual(s.get(0, "LINE_OUT_1", "LINE_NO_SOURCE", "CONTROL_VOLUME"), -200)
            self.assertEqual(s.get(1, "LINE_ADAPTER", "LINE_NO_SOURCE", "CONTROL_DRV_ASIO_BUFFERSIZE"), 512)
            self.assertEqual(s.get(0, "LINE_ADAPTER", "LINE_NO_SOURCE", "CONTROL_MIXER_LOCK"), 0)

            # Open Scene in the mixer brings it back too.
            s.set(0, "LINE_OUT_1", "LINE_NO_SOURCE", "CONTROL_VOLUME", -500)
            open_scene_through_chooser(s, window, scene)
            wait_until(lambda: s.get(0, "LINE_OUT_1", "LINE_NO_SOURCE", "CONTROL_VOLUME") == -200, 5,
                       what="the opened scene's volume")

            # A file that is not XML changes nothing.
            junk = s.temp / "junk.oms"
            junk.write_text("not a scene")
            s.set(0, "LINE_OUT_1", "LINE_NO_SOURCE", "CONTROL_VOLUME", -300)
            open_scene_through_chooser(s, window, junk)
            time.sleep(0.3)
            self.assertEqual(s.get(0, "LINE_OUT_1", "LINE_NO_SOURCE", "CONTROL_VOLUME"), -300)
            s.set(0, "LINE_OUT_1", "LINE_NO_SOURCE", "CONTROL_VOLUME", -200)

            # orvactl writes the same file for the same state.
            again = s.temp / "again.oms"
            s.orvactl("scene", "save", again)
            self.assertEqual(scene_adapters(again), scene_adapters(scene))


if __name__ == "__main__":
    main()
