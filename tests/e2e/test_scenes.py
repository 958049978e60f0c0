"""Scenes saved by the mixer's Save Scene command and brought back by orvactl."""

import select
import socket
import threading
import time
import unittest

from orva_e2e import (Session, main, open_scene_through_chooser, read_text,
                      save_scene_through_chooser, scene_adapters, wait_until)


class DyingDriver:
    """Stands between the programs and the simulated driver; once armed, it hangs up every
    connection at the first large batch of requests (a scene save's control reads, which no poll
    comes near), as a driver that dies in the middle of the save."""

    def __init__(self, path, driver_path):
        self.driver_path = str(driver_path)
        self.armed = threading.Event()
        self.dead = threading.Event()
        self.listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.listener.bind(str(path))
        self.listener.listen(16)
        threading.Thread(target=self._accept, daemon=True).start()

    def _accept(self):
        while not self.dead.is_set():
            try:
                client, _ = self.listener.accept()
            except OSError:
                return
            threading.Thread(target=self._forward, args=(client,), daemon=True).start()

    def _forward(self, client):
        driver = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        try:
            driver.connect(self.driver_path)
            while not self.dead.is_set():
                ready, _, _ = select.select([client, driver], [], [], 0.05)
                for end in ready:
                    data = end.recv(65536)
                    if not data:
                        return
                    if end is client and self.armed.is_set() and len(data) >= 8192:
                        self.dead.set()
                        self.listener.close()
                        return
                    (driver if end is client else client).sendall(data)
        except OSError:
            return
        finally:
            client.close()
            driver.close()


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

    def test_a_save_during_which_the_driver_dies_keeps_the_old_scene_and_says_so(self):
        with Session("scene-driver-dies") as s:
            driver_dir = s.temp / "driver"
            driver_dir.mkdir(mode=0o700)
            s.start_driver("default", device_dir=driver_dir)
            proxy = DyingDriver(s.device_dir / "O2Mixer0", driver_dir / "O2Mixer0")
            mixer = s.start_program("OrvaMixer")
            window = s.wait_for_window("Orva Mixer")
            scene = s.temp / "kept.oms"
            good = b'<?xml version="1.0" encoding="UTF-8"?>\r\n<Scene Version="good"/>\r\n'
            scene.write_bytes(good)

            proxy.armed.set()
            s.key(window, "ctrl+s")
            chooser = s.wait_for_window("Save Scene")
            x, y, width, height = s.geometry(chooser)
            s.click(x + width // 2, y + height - 63)  # the file name box
            s.paste_text(str(scene))
            time.sleep(0.3)
            s.click(x + width - 55, y + height - 25)  # Save
            s.key(s.wait_for_window("File already exists"), "Return")  # Overwrite
            wait_until(lambda: not s.windows("Save Scene"), 10, what="the chooser to close")
            wait_until(proxy.dead.is_set, 10, what="the save's reads")
            box = wait_until(lambda: next((w for w in s.windows("Orva Mixer") if w != window), None), 10,
                             what="the message")
            wait_until(lambda: "The scene was not saved" in read_text(s.screenshot("not-saved", box)), 10,
                       what="the message's text")
            self.assertEqual(scene.read_bytes(), good)
            s.key(box, "Return")
            Session.wait_exit(mixer, 20)  # the next poll finds the driver gone
            self.assertEqual(scene.read_bytes(), good)


if __name__ == "__main__":
    main()
