#!/usr/bin/python3
"""The mixer's share of one core while it shows moving meters, under a private X server.

    bench/mixer_cpu.py [--machine default|largest|FILE.json] [--seconds 30] [--program OrvaMixer]
                       [--pointer centre|outside] [--behind]

Starts Xvfb and orva-simdriver through the end-to-end harness, opens the program, waits for its
window, lets it settle and then reads its user and system ticks from /proc/<pid>/stat over the
given time; the driver's and the X server's shares are printed beside it (work the program hands
to the server, drawing and copies of its images, does not show in its own). The pointer rests where
the X server put it, at the screen's centre, which is inside the mixer's window; "outside" moves it
to a corner the window does not cover first. --behind gives the keyboard focus to the root window,
as to another program the engineer works in, so that the mixer is no longer the program in front.
--record samples the program with perf meanwhile (which costs the program a little). "largest" is
eight copies of the default machine's 32-channel card, written to a temporary file. ORVA_BIN_DIR
picks another build. It runs under the system's Python, whose Pillow (python3-pil)
reads the screen.
"""

import argparse
import copy
import json
import os
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests" / "e2e"))
import orva_e2e  # noqa: E402

TICKS = os.sysconf("SC_CLK_TCK")


def cpu_ticks(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime, stime


def wake_ups(path):
    """Voluntary context switches of a task: how often it went to sleep, and so woke again."""
    for line in (path / "status").read_text().splitlines():
        if line.startswith("voluntary_ctxt_switches:"):
            return int(line.split()[1])
    return 0


def thread_ticks(pid):
    """User and system ticks, and wake-ups, of each thread, by thread name."""
    ticks = {}
    for task in Path(f"/proc/{pid}/task").iterdir():
        try:
            name = (task / "comm").read_text().strip()
            cpu, switches = ticks.get(name, (0, 0))
            ticks[name] = (cpu + cpu_ticks(f"{pid}/task/{task.name}"), switches + wake_ups(task))
        except OSError:
            pass
    return ticks


def largest_machine(folder):
    default = json.loads((orva_e2e.MACHINES_DIR / "default.json").read_text())
    first = default["adapters"][0]
    adapters = []
    for index in range(8):
        adapter = copy.deepcopy(first)
        adapter["index"] = index
        adapter["slot"] = index + 1
        adapter["pciBus"] = index + 1
        adapter["serialNumber"] = first["serialNumber"] + index
        adapters.append(adapter)
    path = Path(folder) / "largest.json"
    path.write_text(json.dumps({"adapters": adapters}))
    return path


def outside_of(window, screen):
    """A screen corner the window does not cover."""
    x, y, width, height = window
    corners = [(0, 0), (screen[0] - 1, 0), (0, screen[1] - 1), (screen[0] - 1, screen[1] - 1)]
    for cx, cy in corners:
        if not (x <= cx < x + width and y <= cy < y + height):
            return cx, cy
    raise SystemExit("the window covers the whole screen")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--machine", default="default")
    parser.add_argument("--seconds", type=float, default=30)
    parser.add_argument("--settle", type=float, default=3)
    parser.add_argument("--program", default="OrvaMixer")
    parser.add_argument("--window", default="Orva Mixer")
    parser.add_argument("--pointer", choices=("centre", "outside"), default="centre")
    parser.add_argument("--behind", action="store_true", help="another program has the keyboard focus")
    parser.add_argument("--record", metavar="FILE", help="also sample the program with perf record into FILE")
    args = parser.parse_args()

    with tempfile.TemporaryDirectory() as folder, orva_e2e.Session("mixer-cpu") as session:
        machine = largest_machine(folder) if args.machine == "largest" else args.machine
        driver = session.start_driver(machine)
        program = session.start_program(args.program)
        window = session.wait_for_window(args.window, timeout=60)
        if args.pointer == "outside":
            session.xdotool("mousemove", *outside_of(session.geometry(window), session.size))
        if args.behind:
            # The keyboard focus goes to the mixer and then to the root window, as to another program the
            # engineer works in (a focus that only follows the pointer never leaves JUCE's program).
            root = subprocess.run(["xwininfo", "-root"], env=session.environment(), capture_output=True, text=True,
                                  timeout=30, check=True).stdout.split("Window id:")[1].split()[0]
            session.xdotool("windowfocus", window)
            time.sleep(1)
            session.xdotool("windowfocus", root)
        time.sleep(args.settle)
        session.screenshot(f"mixer-cpu-{Path(str(args.machine)).stem}", window)
        start = time.monotonic()
        program_start, driver_start = cpu_ticks(program.pid), cpu_ticks(driver.pid)
        server_start = cpu_ticks(session.x_server.pid)
        threads_start = thread_ticks(program.pid)
        if args.record:
            subprocess.run(["perf", "record", "-q", "-F", "499", "--call-graph", "dwarf,16384", "-o", args.record, "-p", str(program.pid),
                            "--", "sleep", str(args.seconds)], check=True)
        else:
            time.sleep(args.seconds)
        program_end, driver_end = cpu_ticks(program.pid), cpu_ticks(driver.pid)
        server_end = cpu_ticks(session.x_server.pid)
        threads_end = thread_ticks(program.pid)
        elapsed = time.monotonic() - start
        share = lambda ticks: 100.0 * ticks / TICKS / elapsed  # noqa: E731
        print(f"{args.program} on {args.machine}, pointer {args.pointer}, {elapsed:.1f} s: "
              f"{share(program_end - program_start):.2f} % of a core; "
              f"orva-simdriver {share(driver_end - driver_start):.2f} %; "
              f"X server {share(server_end - server_start):.2f} %; "
              f"load average {os.getloadavg()[0]:.1f}")
        for name, (ticks, switches) in sorted(threads_end.items(), key=lambda item: -item[1][0]):
            start_ticks, start_switches = threads_start.get(name, (0, 0))
            if ticks > start_ticks:
                print(f"  thread {name}: {share(ticks - start_ticks):.2f} %, "
                      f"{(switches - start_switches) / elapsed:.0f} wake-ups/s")


if __name__ == "__main__":
    main()
