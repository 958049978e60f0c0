"""The programs that reach the cards through the driver's library (OMixer, OrvaTrayVolume, Register)
when the simulated driver is killed while they wait for its first answers: none of them may die of
it."""

import signal
import time
import unittest
from pathlib import Path

from orva_e2e import Session, main, wait_until

RECVMSG = 47  # x86-64: the call in which a request waits for the driver's answer
FAULT_SIGNALS = {-signal.SIGSEGV, -signal.SIGBUS, -signal.SIGABRT, -signal.SIGILL, -signal.SIGFPE}


def waiting_socket(pid):
    """The descriptor on which a thread of the program has sat in recvmsg, or None."""
    for task in Path(f"/proc/{pid}/task").glob("*"):
        try:
            call = (task / "syscall").read_text().split()
        except OSError:
            continue
        if call and call[0] == str(RECVMSG):
            return (task.name, call[1])
    return None


class DriverLossTest(unittest.TestCase):
    def check_outlives_a_driver_killed_at_start(self, program):
        with Session(f"driver-loss-{program}") as s:
            driver = s.start_driver("legacy")
            # Held, the driver takes the program's first request and never answers it; killed, it
            # breaks the connection under the request.
            driver.send_signal(signal.SIGSTOP)
            process = s.start_program(program)

            def waits_for_the_driver():
                first = waiting_socket(process.pid)
                if first is None:
                    return False
                time.sleep(0.3)
                return waiting_socket(process.pid) == first

            wait_until(lambda: waits_for_the_driver() or process.poll() is not None, 30,
                       what=f"{program} to wait for the driver's first answer")
            self.assertIsNone(process.poll())
            driver.send_signal(signal.SIGKILL)
            driver.wait()
            # It goes on without a driver (or ends as it does without one), but not of a fault.
            time.sleep(3)
            s.screenshot("without-driver")
            self.assertNotIn(process.poll(), FAULT_SIGNALS)
            s.stop_programs()
            self.assertNotIn(process.returncode, FAULT_SIGNALS)

    def test_omixer(self):
        self.check_outlives_a_driver_killed_at_start("OMixer")

    def test_tray_volume(self):
        self.check_outlives_a_driver_killed_at_start("OrvaTrayVolume")

    def test_register(self):
        self.check_outlives_a_driver_killed_at_start("Register")


if __name__ == "__main__":
    main()
