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

    def test_typed_path_is_taken_with_return_and_its_folder_is_remembered(self):
        with Session("scene-typed-path") as s:
            s.start_driver("default")
            mixer = s.start_program("OrvaMixer")
            window = s.wait_for_window("Orva Mixer")
            folder = s.temp / "scenes"
            folder.mkdir()
            scene = folder / "typed.oms"
            s.key(window, "ctrl+s")
            chooser = s.wait_for_window("Save Scene")
            x, y, width, height = s.geometry(chooser)
            s.click(x + width // 2, y + height - 63)  # the file name box
            s.paste_text(str(scene))
            s.key(chooser, "Return")
            wait_until(lambda: not s.windows("Save Scene"), 10, what="the chooser to close on Return")
            wait_until(lambda: scene.exists() and scene.stat().st_size > 0, 30, what="the scene file")
            s.key(window, "alt+F4")
            Session.wait_exit(mixer, 20)
            self.assertEqual(s.settings().get("SceneFolder"), str(folder))


if __name__ == "__main__":
    main()
