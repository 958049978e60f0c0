"""Register.exe under Wine: the wizard's start on a machine without cards, its first answers taken
from the user's registry, its answers kept in the machine's registry, and a whole registration mailed
over Windows sockets to a mail server on the loopback address."""

import email
import email.policy
import subprocess
import sys
import unittest
from datetime import date
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "e2e"))
from orva_e2e import main, wait_until  # noqa: E402
from screen_text import text_once_painted  # noqa: E402
from test_no_driver import WINE, WineSession  # noqa: E402

E2E = Path(__file__).resolve().parents[1] / "e2e"
DEBIAN_PYTHON = "/usr/bin/python3"  # the interpreter that has python3-aiosmtpd
PAGE = [r"\(1/4\) Orva Registration - User Information", r"\(2/4\) Orva Registration - Dealer Information",
        r"\(3/4\) Orva Registration - Survey Page 1", r"\(4/4\) Orva Registration - Survey Page 2"]
CAPTION = "Orva Registration Wizard"
KEY = r"HKEY_LOCAL_MACHINE\Software\Orva\Registration"

COMPLETE = {"Name": "Pat Doe", "Address1": "1 Main St", "City": "Springfield", "Zip": "12345",
            "EMail": "pat@example.org", "DealerName": "Sound Shop", "DealerCity": "Shelbyville",
            "PurchaseDate": "12/01/2026", "SN1": 4242}


class RegisterWineSession(WineSession):
    def start_register(self, port=25):
        """The wizard with its mail settings in the environment, which Wine hands to the program."""
        return self.start_program("Register", extra_env={
            "ORVA_REGISTER_SERVER": "127.0.0.1", "ORVA_REGISTER_PORT": str(port),
            "ORVA_REGISTER_ADDRESS": "registration@orva.test", "ORVA_REGISTER_TIMEOUT_MS": "20000"})

    def write_values(self, keys):
        """Values into registry keys ({key: {name: value}}), with regedit as a user would import them."""
        lines = ["REGEDIT4"]
        for key, values in keys.items():
            lines += ["", f"[{key}]"]
            for name, value in values.items():
                lines.append(f'"{name}"=dword:{value:08x}' if isinstance(value, int) else f'"{name}"="{value}"')
        path = self.temp / "values.reg"
        path.write_text("\r\n".join(lines) + "\r\n", encoding="ascii")
        self.wine("regedit", "/S", str(path))

    def read_values(self):
        """The registration key's values as `reg query` lists them ({} when there is no key)."""
        result = subprocess.run([*WINE, "reg", "query", KEY], env=self.wine_environment(), stdin=subprocess.DEVNULL,
                                capture_output=True, timeout=120)
        values = {}
        for line in result.stdout.decode("utf-8", "replace").splitlines():
            parts = line.strip().split(None, 2)
            if len(parts) >= 2 and parts[1] in ("REG_SZ", "REG_DWORD"):
                data = parts[2] if len(parts) == 3 else ""
                values[parts[0]] = int(data, 16) if parts[1] == "REG_DWORD" else data
        return values

    def start_mail_server(self):
        port_file = self.temp / "smtp-port"
        self.messages = self.temp / "messages"
        self.messages.mkdir()
        with open(self.artifacts / "smtp-server.log", "ab") as log:
            self._spawn([DEBIAN_PYTHON, E2E / "smtp_server.py", port_file, self.messages, "accept"], stdout=log,
                        stderr=subprocess.STDOUT)
        return int(wait_until(lambda: port_file.exists() and port_file.read_text(), 15, what="the mail server"))

    def dismiss(self, caption, text, key="Return", timeout=60):
        """Reads the box's caption and text from the screen, then closes it with the key."""
        window = self.wait_for_window(caption, timeout)
        read = text_once_painted(self, window, f"{caption} {text}", caption.replace(" ", "-").lower())
        if f"{caption} {text}" not in read:
            raise AssertionError(f"the box '{caption}' reads {read!r}, not {text!r}")
        self.key(window, key)
        wait_until(lambda: window not in self.windows(caption), 30, what=f"'{caption}' to close")


class RegisterWindowsTest(unittest.TestCase):
    def test_register_takes_its_first_answers_from_the_users_setup_and_mail_account(self):
        with RegisterWineSession("windows-register-defaults") as s:
            user = r"HKEY_CURRENT_USER\Software\Microsoft"
            s.write_values({
                user + r"\MS Setup (ACME)\User Info": {"DefName": "Pat Doe", "DefCompany": "Doe Sound"},
                user + r"\Internet Account Manager": {"Default Mail Account": "00000001"},
                user + r"\Internet Account Manager\Accounts\00000001": {"SMTP Email Address": "pat@example.org"}})
            before = date.today()
            register = s.start_register()
            page = s.wait_for_window(PAGE[0], timeout=120)
            read = text_once_painted(s, page, "pat@example.org", "page-1-defaults")
            for text in ("Pat Doe", "Doe Sound", "pat@example.org"):
                self.assertIn(text, read)
            s.key(page, "Escape")
            self.assertEqual(s.wait_exit(register, 60), 1)
            after = date.today()
            stored = s.read_values()
            # Saved on Close into the machine's key as the user's settings hold them.
            self.assertEqual((stored["Name"], stored["Company"], stored["EMail"]),
                             ("Pat Doe", "Doe Sound", "pat@example.org"))
            self.assertIn(stored["PurchaseDate"], {d.strftime("%m/%d/%Y") for d in (before, after)})

    def test_register_starts_on_page_one_and_closing_keeps_the_answers(self):
        with RegisterWineSession("windows-register-first-start") as s:
            register = s.start_register()
            page = s.wait_for_window(PAGE[0], timeout=120)
            read = text_once_painted(s, page, "E-Mail:", "page-1")
            for label in ("Name:", "Company:", "Zip/Postal Code:", "E-Mail:"):
                self.assertIn(label, read)
            # Forward with the fields empty is refused, naming the first field short of its minimum.
            s.key(page, "Return")
            s.dismiss(CAPTION, "Name must be completed.")
            s.key(page, "Escape")
            self.assertEqual(s.wait_exit(register, 60), 1)
            stored = s.read_values()
            self.assertEqual(stored.get("SN1"), 0)
            self.assertIn("Name", stored)
            self.assertNotIn("Success", stored)

    def test_register_mails_a_registration_over_windows_sockets_and_remembers_it(self):
        with RegisterWineSession("windows-register-mail") as s:
            s.write_values({KEY: COMPLETE})
            port = s.start_mail_server()
            register = s.start_register(port)
            for title in PAGE[:3]:
                s.key(s.wait_for_window(title, timeout=120), "Return")
            page = s.wait_for_window(PAGE[3])
            s.screenshot("page-4", page)
            s.key(page, "Return")  # Register
            # A machine that Wine counts as offline (no network besides the loopback) is asked first
            # whether to hang up; "No" keeps it as it was.
            box = s.wait_for_window(CAPTION, timeout=60)
            if "disconnect" in text_once_painted(s, box, "Thank You!", "after-sending", timeout=10):
                s.dismiss(CAPTION, "Would you like to disconnect from the Internet now?", key="Escape")
            s.dismiss(CAPTION, "Registration Complete. Thank You!")
            self.assertEqual(s.wait_exit(register, 60), 1)

            messages = sorted(s.messages.glob("*.eml"))
            self.assertEqual(len(messages), 1)
            mail = email.message_from_bytes(messages[0].read_bytes(), policy=email.policy.compat32)
            self.assertEqual(mail["X-Envelope-From"], "pat@example.org")
            self.assertEqual(mail["X-Envelope-To"], "registration@orva.test")
            self.assertEqual(mail["From"], "Pat Doe <pat@example.org>")
            body = mail.get_payload().splitlines()
            for line in ["SN1: 4242 User: 1", "Name: Pat Doe", "DealerName: Sound Shop", "HFriend: 0"]:
                self.assertIn(line, body)
            # The machine as the Win32 interfaces describe it.
            self.assertTrue(any(line.startswith("Version: Windows NT ") for line in body), body)
            self.assertTrue(any(line.startswith("Processor: ") and " Intel Level " in line for line in body), body)
            memory = next(line for line in body if line.startswith("Memory: Phys "))
            self.assertGreater(int(memory.split()[2]), 16 * 1024)
            self.assertEqual(s.read_values().get("Success"), 1)

            # The next start asks whether to update; "No" ends without a page.
            again = s.start_register(port)
            s.dismiss(CAPTION, "You have already successfully registered your Orva product.", key="Escape")
            self.assertEqual(s.wait_exit(again, 60), 0)
            self.assertFalse(s.windows(PAGE[0]))


if __name__ == "__main__":
    main()
