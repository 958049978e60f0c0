"""OrvaMixer on the default simulated machine: its window, toolbar, keys and the loss of the driver."""

import time
import unittest

from orva_e2e import Session, main, save_scene_through_chooser, scene_adapters, wait_until

# The default machine: adapters 0 to 3 are this mixer's, adapter 4 (an OrvaTWO-A) is the legacy
# mixer's and gets no tab.
# Length of all toolbar items but the flexible spacer.
TOOLBAR_ITEMS_LENGTH = 3 + 30 + 30 + 3 + 180 + 3 + 3 * 60 + 3 + 15 + 3 + 20

# The rates the combo lists for the Tessel-e-50, and the row of 96 kHz among them.
RATES_LISTED = ["44.1 kHz", "48.0 kHz", "88.2 kHz", "96.0 kHz", "176.4 kHz", "192.0 kHz"]
RATE_ROW_96K = RATES_LISTED.index("96.0 kHz")

DEFAULT_TABS = [(0, "1: Orva Tessel-e-50"), (1, "2: Orva Sela-A"), (2, "3: Zephra 8"), (3, "4: Zephra(n)")]


# The "Adapter" show/hide button's centre in the window: bar, open, save, bar, rate item (180), bar,
# then the button 5 pixels into its item; the toolbar runs below the title and menu bars.
ADAPTER_BUTTON = (66 + 180 + 3 + 5 + 27, 50 + 16)
SHOW_ITEM_WIDTH = 60


class MixerWindowTest(unittest.TestCase):
    def test_default_machine_opens_one_tab_per_served_adapter(self):
        with Session("default-window") as s:
            s.start_driver("default")
            mixer = s.start_program("OrvaMixer")
            window = s.wait_for_window("Orva Mixer")
            time.sleep(1.0)
            s.screenshot("main-window")
            # The menus, for the record: Mixer (About... disabled until its dialog exists), Settings.
            x, y, _, _ = s.geometry(window)
            s.click(x + 25, y + 38)
            s.wait_for_popup()
            s.screenshot("mixer-menu")
            s.xdotool("key", "Escape")
            s.wait_for_no_popup()
            s.click(x + 105, y + 38)
            s.wait_for_popup()
            s.screenshot("settings-menu")
            s.xdotool("key", "Escape")
            s.wait_for_no_popup()
            # The scene holds one element per tab, in tab order, named with the tab's caption.
            scene = s.temp / "tabs.oms"
            save_scene_through_chooser(s, window, scene)
            self.assertEqual(scene_adapters(scene), DEFAULT_TABS)
            self.assertIsNone(mixer.poll())

    def test_restore_defaults_resets_every_card(self):
        with Session("restore-defaults") as s:
            s.start_driver("default")
            mixer = s.start_program("OrvaMixer")
            window = s.wait_for_window("Orva Mixer")
            defaults = {a: s.get(a, "LINE_ADAPTER", "LINE_NO_SOURCE", "CONTROL_DRV_ASIO_BUFFERSIZE") for a in range(4)}
            for adapter in range(4):
                s.set(adapter, "LINE_ADAPTER", "LINE_NO_SOURCE", "CONTROL_DRV_ASIO_BUFFERSIZE", 2048)
            s.key(window, "ctrl+r")
            for adapter in range(4):
                wait_until(lambda: s.get(adapter, "LINE_ADAPTER", "LINE_NO_SOURCE",
                                         "CONTROL_DRV_ASIO_BUFFERSIZE") == defaults[adapter],
                           5, what=f"adapter {adapter} back at its default buffer size")
            # Alt+F4 ends the program normally, and the settings are written on the way out.
            s.key(window, "alt+F4")
            self.assertEqual(s.wait_exit(mixer, 10), 0)
            self.assertEqual(s.settings().get("ShowRecord"), "1")

    def test_terminate_signal_ends_the_program_normally_and_saves_the_settings(self):
        with Session("terminate-signal") as s:
            s.start_driver("default")
            mixer = s.start_program("OrvaMixer")
            s.wait_for_window("Orva Mixer")
            time.sleep(0.3)
            mixer.terminate()
            self.assertEqual(s.wait_exit(mixer, 10), 0)
            self.assertEqual(len(s.settings()["WindowPosition"].split(" ")), 4)

    def test_rate_combo_writes_the_shown_adapter_only(self):
        with Session("rate-select") as s:
            s.start_driver("default")
            s.start_program("OrvaMixer")
            window = s.wait_for_window("Orva Mixer")
            x, y, width, _ = s.geometry(window)
            if width >= TOOLBAR_ITEMS_LENGTH:
                # Bar (3), open and save (30 each), bar (3), then the rate item, whose combo starts
                # 85 pixels in; the toolbar runs below the title and menu bars.
                combo = (x + 66 + 85 + 45, y + 50 + 15)
            else:
                # A window this narrow folds the right-hand items behind the toolbar's overflow
                # button at its right end; they pop up beside it, "Rate Select:" first.
                s.click(x + width - 13, y + 65)
                wait_until(lambda: len(s.windows(".+")) > 1, 15, what="the toolbar's overflow items")
                s.screenshot("rate-select-overflow")
                combo = (x + width - 13 + 132, y + 65 + 34)
            s.click(*combo)
            popup = s.wait_for_popup()
            s.screenshot("rate-select-open")
            s.click_popup_item(popup, RATE_ROW_96K, len(RATES_LISTED))
            wait_until(lambda: s.get(0, "LINE_ADAPTER", "LINE_NO_SOURCE", "CONTROL_CLOCKRATE_SELECT") == 96000, 5,
                       what="96 kHz on adapter 0")
            for adapter in (1, 2, 3):
                self.assertEqual(s.get(adapter, "LINE_ADAPTER", "LINE_NO_SOURCE", "CONTROL_CLOCKRATE_SELECT"), 48000)

    def test_tooltips_follow_the_pointer_from_button_to_button_and_go_when_it_leaves(self):
        with Session("tooltips") as s:
            s.start_driver("default")
            s.start_program("OrvaMixer")
            window = s.wait_for_window("Orva Mixer")
            x, y, _, _ = s.geometry(window)
            # Tips show while the program has the keyboard focus.
            s.key(window)
            adapter = (x + ADAPTER_BUTTON[0], y + ADAPTER_BUTTON[1])
            s.xdotool("mousemove", *adapter)

            # The tip opens below and to the right of a pointer in the window's upper left quarter.
            def tip_of(button):
                return button[0] + 20, button[1] + 2, 280, 30

            wait_until(lambda: "Show/Hide Adapter Panel" in s.dark_text_in(tip_of(adapter), "tip-adapter"), 20,
                       what="the Adapter button's tooltip")
            # Straight on to the next button: its tip replaces the shown one.
            record = (adapter[0] + SHOW_ITEM_WIDTH, adapter[1])
            s.xdotool("mousemove", *record)
            wait_until(lambda: "Show/Hide Record Sources" in s.dark_text_in(tip_of(record), "tip-record"), 20,
                       what="the Record button's tooltip")
            # Out of the window: no tip is left behind.
            s.xdotool("mousemove", x + ADAPTER_BUTTON[0], max(0, y - 20))
            wait_until(lambda: "Record Sources" not in s.dark_text_in(tip_of(record), "tip-gone"), 20,
                       what="the tooltip gone")

    def test_driver_loss_ends_the_program_and_keeps_the_settings_whole(self):
        with Session("device-vanished") as s:
            s.start_driver("default")
            mixer = s.start_program("OrvaMixer")
            s.wait_for_window("Orva Mixer")
            time.sleep(0.5)
            # The device stays away far longer than the wait: the program ends on the failed read,
            # not when the device returns.
            s.orvactl("sim", "vanish", 120000)
            s.wait_exit(mixer, 30)
            settings = s.settings()
            self.assertIn("WindowPosition", settings)
            self.assertEqual(len(settings["WindowPosition"].split(" ")), 4)
            self.assertEqual(settings.get("ShowAdapter"), "1")
            self.assertEqual(settings.get("Zoom"), "-1.0")

    def test_zoom_command_scales_the_window_and_is_kept_in_the_settings(self):
        with Session("zoom-command") as s:
            s.start_driver("default")
            mixer = s.start_program("OrvaMixer")
            window = s.wait_for_window("Orva Mixer")
            width = s.geometry(window)[2]
            s.click_in(window, 110, 38)  # the Settings menu
            s.wait_for_popup()
            # "Always on Top", then the "Zoom" sub-menu: "Auto", then "50%".
            for key in ("Down", "Down", "Right"):
                s.xdotool("key", key)
            wait_until(lambda: len(s.windows("menu")) >= 2, 15, what="the Zoom submenu")
            for key in ("Down", "Return"):
                s.xdotool("key", key)
            wait_until(lambda: s.geometry(window)[2] < width * 0.7, 10, what="the window at half size")
            s.screenshot("zoom-50")
            s.key(window, "alt+F4")
            s.wait_exit(mixer, 20)
            self.assertEqual(float(s.settings().get("Zoom")), 0.5)


if __name__ == "__main__":
    main()
