#!/usr/bin/python3
"""OMixer on the legacy machine under Xvfb: the time from its start to its main window shown with
every frame drawn (two screenshots alike), and the CPU of the whole process over 30 s after that,
from /proc/<pid>/stat. Runs the end-to-end harness; prints the median of --runs runs.

    ORVA_BIN_DIR=build/bin bench/legacy_process_cpu.py --runs 3   (the system's Python: Pillow reads the screen)
"""

import argparse
import os
import statistics
import subprocess
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT / "tests" / "e2e"))
os.environ.setdefault("ORVA_BIN_DIR", str(ROOT / "build" / "bin"))
os.environ.setdefault("ORVA_SOURCE_DIR", str(ROOT))
os.environ.setdefault("ORVA_E2E_ARTIFACTS", str(ROOT / "build" / "bench-artifacts"))

from orva_e2e import Session, wait_until  # noqa: E402

TICKS = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    fields = Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS  # utime, stime


def screen(session):
    return subprocess.run(["import", "-window", "root", "rgb:-"], env=session.environment(),
                          capture_output=True, timeout=30, check=True).stdout


def one_run(index, seconds):
    with Session(f"legacy-figures-{index}") as s:
        s.start_driver("legacy")
        started = time.monotonic()
        mixer = s.start_program("OMixer")
        s.wait_for_window("Orva Mixer", 60)
        previous = screen(s)
        while True:
            shown = time.monotonic()
            current = screen(s)
            if current == previous:
                break
            previous = current
        painted = shown - started
        before, at = cpu_seconds(mixer.pid), time.monotonic()
        time.sleep(seconds)
        used = (cpu_seconds(mixer.pid) - before) / (time.monotonic() - at)
        return painted, used


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--seconds", type=float, default=30.0)
    args = parser.parse_args()
    runs = [one_run(i, args.seconds) for i in range(args.runs)]
    for painted, used in runs:
        print(f"start-up to painted {painted * 1000:.0f} ms, CPU {used * 100:.2f} % of a core")
    print(f"median: start-up {statistics.median(r[0] for r in runs) * 1000:.0f} ms, "
          f"CPU {statistics.median(r[1] for r in runs) * 100:.2f} % of a core")


if __name__ == "__main__":
    main()
