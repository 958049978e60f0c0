"""End-to-end tests of Register: the wizard's pages under Xvfb, the registration mail delivered to a
real mail server on the loopback address, and the failures a user would see."""

import email
import email.policy
import json
import subprocess
import time
import unittest
from pathlib import Path

from orva_e2e import BIN_DIR, Session, main, wait_until

SERVER_SCRIPT = Path(__file__).resolve().parent / "smtp_server.py"
DEBIAN_PYTHON = "/usr/bin/python3"  # the interpreter that has python3-aiosmtpd
# Window names are matched as patterns: the pages' brackets are escaped.
PAGE = [r"\(1/4\) Orva Registration - User Information", r"\(2/4\) Orva Registration - Dealer Information",
        r"\(3/4\) Orva Registration - Survey Page 1", r"\(4/4\) Orva Registration - Survey Page 2"]
CAPTION = "Orva Registration Wizard"
KEY = "Software\\Orva\\Registration"


def registry_file(root, key):
    return Path(root, "registry", *key.split("\\"), ".values.json")


def write_values(root, key, values):
    path = registry_file(root, key)
    path.parent.mkdir(parents=True, exist_ok=True)
    stored = {}
    for name, value in values.items():
        stored[name] = {"type": "dword", "value": value} if isinstance(value, int) else {"type": "string", "value": value}
    path.write_text(json.dumps(stored))


def read_values(root, key):
    path = registry_file(root, key)
    if not path.exists():
        return {}
    return {name: v["value"] for name, v in json.loads(path.read_text()).items()}


COMPLETE = {"Name": "Pat Doe", "Address1": "1 Main St", "City": "Springfield", "Zip": "12345",
            "EMail": "pat@example.org", "DealerName": "Sound Shop", "DealerCity": "Shelbyville",
            "PurchaseDate": "12/01/2026", "SN1": 4242}


class RegisterSession(Session):
    def __init__(self, name, mode="accept", timeout_ms=20000, deadline_ms=60000):
        super().__init__(name)
        self.deadline_ms = deadline_ms
        self.machine_dir = self.temp / "machine"
        self.messages = self.temp / "messages"
        self.messages.mkdir()
        self.mode = mode
        self.timeout_ms = timeout_ms

    def start_mail_server(self):
        port_file = self.temp / "smtp-port"
        with open(self.artifacts / "smtp-server.log", "ab") as log:
            self._spawn([DEBIAN_PYTHON, SERVER_SCRIPT, port_file, self.messages, self.mode], stdout=log,
                        stderr=subprocess.STDOUT)
        return int(wait_until(lambda: port_file.exists() and port_file.read_text(), 15, what="the mail server"))

    def register_environment(self, port):
        return {"ORVA_MACHINE_DIR": str(self.machine_dir), "ORVA_REGISTER_SERVER": "127.0.0.1",
                "ORVA_REGISTER_PORT": str(port), "ORVA_REGISTER_ADDRESS": "registration@orva.test",
                "ORVA_REGISTER_TIMEOUT_MS": str(self.timeout_ms),
                "ORVA_REGISTER_DEADLINE_MS": str(self.deadline_ms)}

    def start_register(self, port):
        return self.start_program("Register", extra_env=self.register_environment(port))

    def start_register_without_file_writes(self, port):
        """Register with a file size limit of 0: every file it writes fails (EFBIG, the signal ignored),
        as on a full disk, while what it reads and its connections still work."""
        with open(self.artifacts / "Register.log", "ab") as log:
            process = self._spawn(["/bin/sh", "-c", 'trap "" XFSZ; ulimit -f 0; exec "$0"', BIN_DIR / "Register"],
                                  env=self.environment(self.register_environment(port)), stdout=log,
                                  stderr=subprocess.STDOUT)
        self.programs.append(process)
        return process

    def go_to_register(self):
        for title in PAGE[:3]:
            self.next_page(self.wait_for_window(title))
        self.next_page(self.wait_for_window(PAGE[3]))

    def next_page(self, window, key="Return"):
        self.key(window, key)

    def dismiss(self, caption, key="Return", timeout=30):
        window = self.wait_for_window(caption, timeout)
        self.screenshot(caption.replace(" ", "-").lower())
        self.key(window, key)
        wait_until(lambda: window not in self.windows(caption), 10, what=f"'{caption}' to close")


def printed_serial(word):
    """The number a card's serial word prints as (no card of the default machine is of the batch); a
    print with a hex letter stands for the word itself."""
    model, unit = word >> 24, word & 0xFFF
    year, week = ((word >> 20) & 0xF) + 16 * ((word >> 18) & 0x3), (word >> 12) & 0x3F
    text = f"{model:02x}{year:02d}{week:02d}{unit:04d}"
    return int(text) if text.isdigit() else word


def card_serial_words(session):
    words = []
    for device in range(4):
        controls = session.orvactl("mm", "controls", device, "Adapter")
        control = next(line.split()[0] for line in controls.splitlines() if '"Serial Number"' in line)
        words.append(int(session.orvactl("mm", "get", device, control)))
    return words


class RegistrationTest(unittest.TestCase):
    def test_the_cards_serial_numbers_fill_page_two_and_cannot_be_changed(self):
        with RegisterSession("register-cards") as s:
            s.start_driver("default")
            words = card_serial_words(s)
            write_values(s.machine_dir, KEY, dict(COMPLETE, SN1=1, SN2=2, SN3=3, SN4=4))
            register = s.start_register(1)
            s.next_page(s.wait_for_window(PAGE[0]))
            page = s.wait_for_window(PAGE[1])
            s.wait_for_paint(page)
            s.screenshot("page-2-cards")
            # The fields are the cards': a click into the first and a paste change nothing.
            x, y, _, _ = s.geometry(page)
            s.click(x + 200, y + 14 + 5 * 27 + 5 + 11)
            s.paste_text("999")
            s.key(page, "Escape")
            self.assertEqual(s.wait_exit(register, 15), 1)
            stored = read_values(s.machine_dir, KEY)
            self.assertEqual([stored[f"SN{i}"] for i in range(1, 5)], [printed_serial(w) for w in words])

    def test_a_registration_with_the_cards_present_takes_their_serial_numbers(self):
        with RegisterSession("register-with-cards") as s:
            s.start_driver("default")
            words = card_serial_words(s)
            answers = dict(COMPLETE)
            del answers["SN1"]
            write_values(s.machine_dir, KEY, answers)
            port = s.start_mail_server()
            register = s.start_register(port)
            # Page 2 goes forward on the cards' numbers alone.
            s.go_to_register()
            s.dismiss(CAPTION)  # "Registration Complete. Thank You!"
            self.assertEqual(s.wait_exit(register, 15), 1)
            messages = sorted(s.messages.glob("*.eml"))
            self.assertEqual(len(messages), 1)
            body = email.message_from_bytes(messages[0].read_bytes(), policy=email.policy.compat32).get_payload()
            for i, word in enumerate(words, 1):
                self.assertIn(f"SN{i}: {printed_serial(word):04d} User: 0", body.splitlines())
            stored = read_values(s.machine_dir, KEY)
            self.assertEqual(stored["Success"], 1)
            self.assertEqual([stored[f"SN{i}"] for i in range(1, 5)], [printed_serial(w) for w in words])


    def test_first_registration_mails_the_answers_and_the_next_start_asks_to_update(self):
        with RegisterSession("register-first") as s:
            write_values(s.config_home, "Software\\Microsoft\\MS Setup (ACME)\\User Info",
                         {"DefName": "Pat Doe", "DefCompany": "Doe Sound"})
            port = s.start_mail_server()
            register = s.start_register(port)

            page = s.wait_for_window(PAGE[0])
            s.screenshot("page-1")
            # Forward with fields missing is refused with the field's name.
            s.next_page(page)
            s.dismiss(CAPTION)
            # The focus is on the missing field (Address1); fill the page from there.
            for text in ["1 Main St", None, "Springfield", None, "12345", "Utopia", None, None,
                         "pat@example.org"]:
                if text is not None:
                    s.paste_text(text)
                s.xdotool("key", "Tab")
            s.next_page(page)

            page = s.wait_for_window(PAGE[1])
            for text in ["Sound Shop", "Shelbyville", None, None, "12/01/2026", "4711"]:
                if text is not None:
                    s.paste_text(text)
                s.xdotool("key", "Tab")
            s.screenshot("page-2")
            s.next_page(page)
            page = s.wait_for_window(PAGE[2])
            s.screenshot("page-3")
            s.next_page(page)
            page = s.wait_for_window(PAGE[3])
            s.paste_text("Monitoring")  # "Other:" under the features that sold it
            s.screenshot("page-4")
            s.next_page(page)  # Register

            s.dismiss(CAPTION)  # "Registration Complete. Thank You!"
            self.assertEqual(s.wait_exit(register, 15), 1)

            messages = sorted(s.messages.glob("*.eml"))
            self.assertEqual(len(messages), 1)
            mail = email.message_from_bytes(messages[0].read_bytes(), policy=email.policy.compat32)
            self.assertEqual(mail["X-Envelope-From"], "pat@example.org")
            self.assertEqual(mail["X-Envelope-To"], "registration@orva.test")
            self.assertEqual(mail["From"], "Pat Doe <pat@example.org>")
            self.assertEqual(mail["To"], "Orva Audio Systems <registration@orva.test>")
            self.assertEqual(mail["Subject"], "Orva Registration")
            self.assertEqual(mail["X-Mailer"], "Orva Driver Registration Wizard V1.0")
            self.assertEqual(mail["Content-Type"], "text/plain; charset=us-ascii")
            self.assertRegex(mail["Date"], r"^[A-Z][a-z]{2}, \d\d [A-Z][a-z]{2} \d{4} \d\d:\d\d:\d\d [+-]\d{4}( \(.+\))?$")
            body = mail.get_payload().splitlines()
            self.assertIn("SN1: 4711 User: 1", body)
            for line in ["Name: Pat Doe", "Company: Doe Sound", "Address1: 1 Main St", "City: Springfield",
                         "Country: Utopia", "EMail: pat@example.org", "DealerName: Sound Shop",
                         "Purchase: Monitoring", "Comments: ", "HFriend: 0", "NASIO: 0"]:
                self.assertIn(line, body)
            self.assertTrue(any(line.startswith("Version: ") for line in body))
            self.assertTrue(any(line.startswith("Memory: Phys ") for line in body))
            stored = read_values(s.machine_dir, KEY)
            self.assertEqual(stored["Success"], 1)
            self.assertEqual(stored["Country"], "Utopia")
            self.assertEqual(stored["SN1"], 4711)

            # The next start asks whether to update; "No" ends without a page.
            again = s.start_register(port)
            s.dismiss(CAPTION, key="Escape")
            self.assertEqual(s.wait_exit(again, 15), 0)
            self.assertFalse(s.windows(PAGE[0]))

    def test_a_server_that_refuses_the_exchange_is_told_and_nothing_is_marked(self):
        self.check_the_exchange_fails([("reject:RCPT:550", [("Server Error", "Registration refused")]),
                                       ("reject:HELO:421", [("Server Error", None)]),
                                       ("reject:END:554", [("Server Error", None)])])

    def test_a_server_that_drops_stalls_or_floods_is_told_and_nothing_is_marked(self):
        self.check_the_exchange_fails([("close", [(CAPTION, None)]),
                                       ("silent", [(CAPTION, None)]),
                                       ("flood", [(CAPTION, None)])])

    def test_a_server_that_trickles_ends_at_the_deadline_or_on_cancel(self):
        started = time.monotonic()
        self.check_the_exchange_fails([("trickle", [(CAPTION, None)])], deadline_ms=3000)
        self.assertLess(time.monotonic() - started, 60)
        # Cancel on the status window: no message of its own, then the failure of the sending.
        self.check_the_exchange_fails([("trickle", [])], cancel=True)

    def test_a_success_that_cannot_be_stored_is_no_registration(self):
        with RegisterSession("register-unwritable") as s:
            write_values(s.machine_dir, KEY, COMPLETE)
            port = s.start_mail_server()
            register = s.start_register_without_file_writes(port)
            s.go_to_register()
            s.dismiss(CAPTION)  # the answers could not be saved; the sending goes on
            wait_until(lambda: list(s.messages.glob("*.eml")), 30, what="the mail")
            box = s.wait_for_window(CAPTION)
            s.wait_for_paint(box)
            text = s.dark_text_in(s.geometry(box), "registry-failure")
            self.assertIn("RegCreateKeyEx", text)
            self.assertNotIn("Thank", text)
            s.key(box, "Return")
            self.assertEqual(s.wait_exit(register, 15), 1)
            self.assertNotIn("Success", read_values(s.machine_dir, KEY))

    def check_the_exchange_fails(self, cases, deadline_ms=60000, cancel=False):
        for mode, expected in cases:
            name = "register-" + mode.replace(":", "-") + ("-cancel" if cancel else "")
            with self.subTest(mode=mode), RegisterSession(name, mode, timeout_ms=1500, deadline_ms=deadline_ms) as s:
                write_values(s.machine_dir, KEY, COMPLETE)
                port = s.start_mail_server()
                register = s.start_register(port)
                s.go_to_register()
                if cancel:
                    status = s.wait_for_window("Registration Status")
                    s.wait_for_paint(status)
                    s.screenshot("status")
                    _, _, width, height = s.geometry(status)
                    s.click_in(status, width // 2, height - 23)  # "Cancel"
                for caption, _ in expected:
                    s.dismiss(caption)
                s.dismiss("Unable to send registration")
                # Page 4 comes back; nothing was delivered or marked, and the answers are kept.
                page = s.wait_for_window(PAGE[3])
                self.assertEqual(list(s.messages.glob("*.eml")), [])
                stored = read_values(s.machine_dir, KEY)
                self.assertNotIn("Success", stored)
                self.assertEqual(stored["Name"], "Pat Doe")
                s.key(page, "Escape")
                self.assertEqual(s.wait_exit(register, 15), 1)


if __name__ == "__main__":
    main()
