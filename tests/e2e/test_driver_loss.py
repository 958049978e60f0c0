"""The programs that reach the cards through the driver's library (OMixer, OrvaTrayVolume, Register)
when the simulated driver is killed while they wait for its first answers: each goes on as it does
without a driver."""

import signal
import time
import unittest
from pathlib import Path

from orva_e2e import Session, main, wait_until

RECVMSG = 47  # x86-64: the call in which a request waits for the driver's answer
FAULT_SIGNALS = {-signal.SIGSEGV, -signal.SIGBUS, -signal.SIGABRT, -signal.SIGILL, -signal.SIGFPE}


def connections_to(device_dir):
    """Connections made to the driver's socket, accepted or not (a held driver accepts none): the
    kernel lists each under the socket's name beside the listening one."""
    count = 0
    for line in Path("/proc/net/unix").read_text().splitlines()[1:]:
        fields = line.split()  # ... flags type state inode [path]
        if len(fields) == 8 and fields[7].startswith(str(device_dir / "O2Mixer")) and \
                not int(fields[3], 16) & 0x10000:  # not the listening socket
            count += 1
    return count


def waits_in_recvmsg(pid):
    for task in Path(f"/proc/{pid}/task").glob("*"):
        try:
            call = (task / "syscall").read_text().split()
        except OSError:
            continue
        if call and call[0] == str(RECVMSG):
            return True
    return False


class DriverLossTest(unittest.TestCase):
    def check_outlives_a_driver_killed_at_start(self, program, ends_with=None):
        with Session(f"driver-loss-{program}") as s:
            driver = s.start_driver("legacy")
            # Held, the driver takes the program's first request and never answers it; killed, it
            # breaks the connection under the request.
            driver.send_signal(signal.SIGSTOP)
            process = s.start_program(program)

            wait_until(lambda: (connections_to(s.device_dir) > 0 and waits_in_recvmsg(process.pid))
                       or process.poll() is not None, 30, what=f"{program} to wait for the driver's first answer")
            time.sleep(0.3)  # the request is on its way once it waits
            self.assertIsNone(process.poll())
            driver.send_signal(signal.SIGKILL)
            driver.wait()
            # It goes on as without a driver: OMixer says it found none and waits for the OK,
            # Register shows its first page, OrvaTrayVolume ends with 1 (no card).
            time.sleep(3)
            s.screenshot("without-driver")
            log = s.artifacts / f"{program}.log"
            self.assertEqual(process.poll(), ends_with, log.read_text(errors="replace"))
            s.stop_programs()
            self.assertNotIn(process.returncode, FAULT_SIGNALS)
            # A sanitizer's report on the program's own output (the library's, when it is the
            # sanitizer build) counts as a crash too.
            self.assertNotIn("runtime error", log.read_text(errors="replace"))
            self.assertNotIn("Sanitizer", log.read_text(errors="replace"))

    def test_omixer_says_it_found_no_driver(self):
        self.check_outlives_a_driver_killed_at_start("OMixer")

    def test_the_tray_volume_ends_as_without_a_card(self):
        self.check_outlives_a_driver_killed_at_start("OrvaTrayVolume", ends_with=1)

    def test_register_stays_on_its_first_page(self):
        self.check_outlives_a_driver_killed_at_start("Register")


if __name__ == "__main__":
    main()
