#!/usr/bin/python3
"""Cores the program uses with both trainers at 1 ms, with Orca listening and
without it, runs interleaved on one virtual X server with openbox; and, with
Orca, how long after a Tab Orca speaks the newly focused control.

Run as tests/orca/orca_test.py is: tests/x_session.sh dbus-run-session --
bench/orca_cpu_probe.py PROGRAM [SECONDS] [PAIRS]
"""

import datetime
import os
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "orca"))
import orca_test as ot  # noqa: E402


def ticks(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])


def run(processes, work, program, seconds, log=None):
    """Cores used by the program over `seconds`, and with Orca the Tab answers."""
    app = ot.start_program(processes, work, program)
    time.sleep(1)
    subprocess.run(["xdotool", "key", "space", "Tab", "Home", "ctrl+e", "ctrl+g"], check=True)
    time.sleep(2)
    hz = os.sysconf("SC_CLK_TCK")
    a0, t0 = ticks(app.pid), time.monotonic()
    time.sleep(seconds)
    cores = (ticks(app.pid) - a0) / hz / (time.monotonic() - t0)
    answers = []
    if log:
        for _ in range(10):
            start = log.size()
            pressed = datetime.datetime.now()
            subprocess.run(["xdotool", "key", "Tab"], check=True)

            def spoken():
                return any(" - SPEECH OUTPUT: " in line for line in log.text(start).splitlines())

            ot.wait_for(spoken, 2.0, 0.005)
            for line in log.text(start).splitlines():
                if " - SPEECH OUTPUT: " in line:
                    said = datetime.datetime.combine(pressed.date(), datetime.time.fromisoformat(line[:15]))
                    answers.append((said - pressed).total_seconds() * 1000)
                    break
            time.sleep(0.3)
    processes.stop(app)
    return cores, answers


def start_orca(processes, work):
    """Orca, once no other Orca of this user runs: Orca refuses to start beside one."""
    for attempt in range(20):
        ot.wait_for(lambda: subprocess.run(["pgrep", "-x", "orca"], capture_output=True).returncode != 0, 120, 0.5)
        folder = os.path.join(work, str(attempt))
        os.makedirs(folder)
        try:
            return ot.start_orca(processes, folder)
        except SystemExit:
            processes.started.pop()
            time.sleep(1)
    ot.fail("Orca did not start")


def main():
    program = os.path.abspath(sys.argv[1])
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 10
    pairs = int(sys.argv[3]) if len(sys.argv) > 3 else 3
    ot.check_machine()
    processes = ot.Processes()
    work = tempfile.mkdtemp(prefix="orca-cpu-")
    for name in ["XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"]:
        os.environ[name] = os.path.join(work, name.lower())
    os.chdir(work)
    without, listened, answers = [], [], []
    try:
        ot.start_accessibility_bus()
        for pair in range(pairs):
            # Every other pair runs with Orca first, so that a drift of the
            # machine's load weighs on both sides alike.
            for listening in [False, True] if pair % 2 == 0 else [True, False]:
                if not listening:
                    cores, _ = run(processes, work, program, seconds)
                    without.append(cores)
                    continue
                orca_log = start_orca(processes, os.path.join(work, str(pair)))
                cores, heard = run(processes, work, program, seconds, orca_log)
                listened.append(cores)
                answers += heard
                processes.stop(processes.started[-2])  # Orca, started before the program
                time.sleep(2)  # its name on the session bus goes a moment after it
    finally:
        processes.stop_all()
    print(f"both trainers at 1 ms, {seconds:.0f} s a run, {pairs} pairs interleaved, every other one with Orca first")
    print("cores used without Orca: " + ", ".join(f"{c:.3f}" for c in without)
          + f"; median {statistics.median(without):.3f}")
    print("cores used with Orca:    " + ", ".join(f"{c:.3f}" for c in listened)
          + f"; median {statistics.median(listened):.3f}")
    print(f"ratio of the medians: {statistics.median(listened) / statistics.median(without):.3f}; "
          f"median of the pairs' ratios: {statistics.median(w / wo for w, wo in zip(listened, without)):.3f}")
    if answers:
        print(f"Tab to Orca's speech while running: median {statistics.median(answers):.0f} ms, "
              f"max {max(answers):.0f} ms, of {len(answers)}")


if __name__ == "__main__":
    main()
