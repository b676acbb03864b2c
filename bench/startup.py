#!/usr/bin/env python3
"""Times the whole start of the built application: from exec until it logs "Clipboard monitoring
started.", on a private X server (Xvfb) and a private home whose history holds a given number of
items (10,000 by default), over several starts. Prints the median and the fastest start, and the
median time since exec of every line the application logs on the way (Qt's "%{time boot}" is
the same clock as Python's monotonic one), which is the breakdown of where the start goes, and
the CPU time the process's threads took until it was ready. Each start is followed until the
history panel, built after monitoring has started, is ready too, so that the breakdown also shows
when a first press of the shortcut finds the panel built.

Usage: bench/startup.py [--binary build/bin/sorrelwick] [--items 10000] [--runs 15]
"""

import argparse
import os
import signal
import sqlite3
import statistics
import subprocess
import tempfile
import threading
import time
import uuid

READY = "Clipboard monitoring started."
PANEL_READY = "History panel ready."
# How long a start is followed after it is ready, waiting for the panel.
PANEL_PATIENCE = 10


def start_xvfb():
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x800x24",
                               "-nolisten", "tcp"], pass_fds=[write_end],
                              stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as pipe:
        display = pipe.readline().strip()
    return server, ":" + display


def environment(home, display):
    runtime = os.path.join(home, "runtime")
    os.makedirs(runtime, mode=0o700, exist_ok=True)
    env = {key: value for key, value in os.environ.items() if not key.startswith(("QT_", "XDG_"))}
    env.update({
        "HOME": home,
        "XDG_DATA_HOME": os.path.join(home, "data"),
        "XDG_CONFIG_HOME": os.path.join(home, "config"),
        "XDG_CACHE_HOME": os.path.join(home, "cache"),
        "XDG_RUNTIME_DIR": runtime,
        "DISPLAY": display,
        # No session bus: the tray check answers at once instead of autolaunching one.
        "DBUS_SESSION_BUS_ADDRESS": "disabled:",
        "QT_MESSAGE_PATTERN": "%{time boot}|%{message}",
    })
    return env


def cpu_seconds(pid):
    """The time the process's threads have run on a CPU so far (threads that ended are left
    out); less sensitive than the wall time to other work on the machine."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as stat:
                total += int(stat.read().split()[0])
        except (FileNotFoundError, ProcessLookupError):
            pass
    return total / 1e9


def start_once(binary, env):
    """Starts the application, returns (seconds until ready, CPU seconds until ready,
    [(seconds since exec, message)]) with the lines logged until the panel is ready."""
    began = time.monotonic()
    process = subprocess.Popen([binary], env=env, stderr=subprocess.PIPE, text=True)
    lines = []
    ready_after = None
    # Ends the start if the panel line never comes, which ends the reading below.
    patience = threading.Timer(PANEL_PATIENCE, process.send_signal, [signal.SIGTERM])
    for line in process.stderr:
        stamp, _, message = line.rstrip("\n").partition("|")
        try:
            lines.append((float(stamp) - began, message))
        except ValueError:
            lines.append((float("nan"), line.rstrip("\n")))
        if message == READY:
            ready_after = time.monotonic() - began
            cpu = cpu_seconds(process.pid)
            patience.start()
        if message == PANEL_READY:
            break
    patience.cancel()
    process.send_signal(signal.SIGTERM)
    process.communicate(timeout=10)
    if ready_after is None:
        raise RuntimeError("the application ended before it started monitoring:\n"
                           + "\n".join(message for _, message in lines))
    return ready_after, cpu, lines


def fill_history(home, items):
    database = sqlite3.connect(os.path.join(home, "data", "Sorrelwick", "sorrelwick.sqlite"))
    rows = []
    for n in range(items):
        stamp = time.strftime("%Y-%m-%d %H:%M:%S", time.gmtime(1735718400 + n)) + ".000"
        text = f"Stored copy number {n} with a line of ordinary length"
        rows.append((str(uuid.UUID(int=n, version=4)), "text", text, "org.gnome.TextEditor",
                     "Text Editor", f"{n:064x}", len(text), stamp, stamp))
    database.executemany(
        "INSERT INTO clipItem (id, kind, text, sourceAppBundleID, sourceAppName, contentHash, "
        "byteSize, isPinned, createdAt, lastUsedAt) VALUES (?, ?, ?, ?, ?, ?, ?, 0, ?, ?)", rows)
    database.commit()
    database.close()


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", default=os.path.join(root, "build", "bin", "sorrelwick"))
    parser.add_argument("--items", type=int, default=10000)
    parser.add_argument("--runs", type=int, default=15)
    arguments = parser.parse_args()

    server, display = start_xvfb()
    try:
        with tempfile.TemporaryDirectory() as home:
            env = environment(home, display)
            start_once(arguments.binary, env)  # makes the database and its schema
            fill_history(home, arguments.items)
            start_once(arguments.binary, env)  # warms the page cache
            starts = []
            cpu_times = []
            stamps = {}
            for _ in range(arguments.runs):
                ready_after, cpu, lines = start_once(arguments.binary, env)
                starts.append(ready_after * 1000)
                cpu_times.append(cpu * 1000)
                for stamp, message in lines:
                    stamps.setdefault(message, []).append(stamp * 1000)
    finally:
        server.terminate()
        server.wait()

    print(f"{arguments.items} stored items, {arguments.runs} starts: exec to \"{READY}\" "
          f"median {statistics.median(starts):.0f} ms, fastest {min(starts):.0f} ms; "
          f"CPU time of all threads until then: median {statistics.median(cpu_times):.0f} ms")
    print("median time since exec, per logged line:")
    for message, values in sorted(stamps.items(), key=lambda item: statistics.median(item[1])):
        print(f"  {statistics.median(values):7.1f} ms  {message}")


if __name__ == "__main__":
    main()
