#!/usr/bin/env python3
"""Counts how often the built application wakes while it is idle: started on a private X server
(Xvfb) and a private home, with its history panel built and hidden and nothing copied, the
context switches of all its threads (voluntary and involuntary, from /proc/<pid>/task/*/status)
over a window, after a settling time. Prints the wake-ups a second and which threads woke.

Usage: bench/idle_wakeups.py [--binary build/bin/sorrelwick] [--seconds 60] [--settle 5]
"""

import argparse
import glob
import os
import subprocess
import tempfile
import time

from startup import PANEL_READY, environment, start_xvfb


def switches(pid):
    """Context switches by thread name."""
    counts = {}
    for path in glob.glob(f"/proc/{pid}/task/*/status"):
        name, count = "", 0
        try:
            with open(path) as status:
                for line in status:
                    if line.startswith("Name:"):
                        name = line.split(None, 1)[1].strip()
                    elif line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                        count += int(line.split()[1])
        except FileNotFoundError:
            continue
        thread = path.split("/")[4]
        counts[f"{thread} {name}"] = count
    return counts


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary", default=os.path.join(root, "build", "bin", "sorrelwick"))
    parser.add_argument("--seconds", type=float, default=60)
    parser.add_argument("--settle", type=float, default=5)
    arguments = parser.parse_args()

    server, display = start_xvfb()
    try:
        with tempfile.TemporaryDirectory() as home:
            env = environment(home, display)
            config = os.path.join(home, "config", "io.quillhaven")
            os.makedirs(config)
            with open(os.path.join(config, "Sorrelwick.ini"), "w") as defaults:
                defaults.write("[General]\nhasCompletedOnboarding=true\n")
            env["QT_LOGGING_RULES"] = "io.quillhaven.Sorrelwick.*=true"
            app = subprocess.Popen([arguments.binary], env=env, stderr=subprocess.PIPE, text=True)
            for line in app.stderr:
                if PANEL_READY in line:
                    break
            time.sleep(arguments.settle)
            before = switches(app.pid)
            time.sleep(arguments.seconds)
            after = switches(app.pid)
            app.terminate()
            app.wait()
    finally:
        server.terminate()
        server.wait()

    woke = {thread: count - before.get(thread, 0) for thread, count in after.items()}
    total = sum(woke.values())
    print(f"{total / arguments.seconds:.3f} wake-ups a second ({total} in {arguments.seconds:g} s)")
    for thread, count in sorted(woke.items()):
        if count:
            print(f"  {thread}: {count}")


if __name__ == "__main__":
    main()
