#!/usr/bin/env python3
"""The built application's memory over a long mixed use, started as a user starts it: the
executable itself, on a private X server (Xvfb) with openbox and a tray (trayer), in a private
home, so a first start with its setup guide shown (and left open). The use is bench_longuse's:
xclip copies every 2 to 3 s (a text 31 %, an earlier copy again 30 %, HTML 12 %, a PNG of 1 to 5
megapixels 12 %, a list of 1 to 5 files 15 %), and between uses 2 to 3 s apart xdotool (XTEST)
presses the shortcut, Down over 2 to 5 rows, a letter and Escape twice. The process's resident
memory, in all and by kind of mapping (/proc/<pid>/smaps), is printed every minute, and at the
end the figures after a sixth of the run, at its end and after 60 s more with the panel hidden
and nothing copied. The pictures are made beforehand by bench_longuse (--make-pictures).

Usage: bench/longuse_app.py [--binary build/bin/sorrelwick]
       [--pictures-maker build/bin/bench/bench_longuse] [--minutes 30] [--pause 2000]
"""

import argparse
import os
import random
import subprocess
import tempfile
import time

from startup import environment, start_xvfb

IDLE_AFTERWARDS = 60
WORDS = ("the build server times out after release review of pictures notes meeting ticket "
         "invoice address report draft summary design memory window copy paste history "
         "panel").split()


def resident_by_mapping(pid):
    """The process's resident memory in MB, in all and by kind of mapping."""
    kinds = {}
    kind = None
    with open(f"/proc/{pid}/smaps") as smaps:
        for line in smaps:
            name = line.split(" ", 1)[0]
            if not name.endswith(":"):
                fields = line.split()
                path = " ".join(fields[5:])
                start = int(fields[0].split("-")[0], 16)
                if not path:
                    # The C library's heaps beyond the main one start on a 64 MiB boundary.
                    kind = "thread_heaps" if start % (64 << 20) == 0 else "anonymous"
                elif path == "[heap]":
                    kind = "heap"
                elif path.startswith("["):
                    kind = "kernel"
                elif path.startswith(("/SYSV", "/memfd:", "/dev/shm")):
                    kind = "shared"
                else:
                    kind = "files"
            elif name == "Rss:":
                kinds[kind] = kinds.get(kind, 0) + int(line.split()[1]) / 1024
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                kinds["rss"] = int(line.split()[1]) / 1024
            elif line.startswith("Threads:"):
                kinds["threads"] = int(line.split()[1])
    return kinds


def course(minutes, figures):
    return (f"{minutes:5.1f} min: rss {figures['rss']:.1f} MB (" + ", ".join(
        f"{kind} {figures.get(kind, 0):.1f}"
        for kind in ("heap", "thread_heaps", "anonymous", "shared", "files"))
        + f"); {figures['threads']} threads")


class Copier:
    """Another client copying, as bench_longuse's copier does: each copy a file offered under
    one target by xclip, which keeps offering it until the next copy."""

    def __init__(self, folder, pictures, env):
        self.folder = folder
        self.pictures = pictures
        self.env = env
        self.copies = []
        self.next_picture = 0
        self.random = random.Random(7)

    def copy_next(self):
        roll = self.random.randrange(100)
        if 31 <= roll < 61 and self.copies:
            self.offer(*self.random.choice(self.copies))
            return
        n = len(self.copies)
        if roll < 61:
            self.make("text/plain;charset=utf-8",
                      f"Note {n}: {self.words(self.random.randrange(3, 300))}")
        elif roll < 73:
            self.make("text/html",
                      f"<html><body><h2>Report {n}</h2><p>{self.words(self.random.randrange(10, 400))}"
                      f" <b>{self.words(3)}</b></p><ul><li>{self.words(20)}</li></ul></body></html>")
        elif roll < 85 and self.next_picture < len(self.pictures):
            self.offer("image/png", self.pictures[self.next_picture])
            self.next_picture += 1
        else:
            self.make("text/uri-list", "".join(
                "file://" + self.listed_file() + "\r\n"
                for _ in range(self.random.randrange(1, 6))))

    def words(self, count):
        return " ".join(self.random.choice(WORDS) for _ in range(count))

    def listed_file(self):
        if self.random.randrange(2) == 0 or not self.copies:
            return self.random.choice(self.pictures)
        return self.random.choice(self.copies)[1]

    def make(self, target, content):
        path = os.path.join(self.folder, f"copy {len(self.copies)}.txt")
        with open(path, "w") as file:
            file.write(content)
        self.offer(target, path)

    def offer(self, target, path):
        self.copies.append((target, path))
        subprocess.Popen(["xclip", "-selection", "clipboard", "-t", target, "-i", path],
                         env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def panel_shown(env):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Sorrelwick$"],
                           env=env, capture_output=True, text=True)
    return bool(found.stdout.strip())


def key(env, *keys):
    subprocess.run(["xdotool", "key", *keys], env=env, check=True)


def use_the_panel(env, chance):
    """Opens the panel with the shortcut, moves over a few rows, types a letter and presses
    Escape twice; False when the panel did not show or hide."""
    key(env, "ctrl+super+v")
    deadline = time.monotonic() + 5
    while not panel_shown(env):
        if time.monotonic() > deadline:
            return False
        time.sleep(0.05)
    for _ in range(chance.randrange(2, 6)):
        key(env, "Down")
        time.sleep(chance.uniform(0.15, 0.3))
    key(env, chr(ord("a") + chance.randrange(26)))
    time.sleep(0.3)
    key(env, "Escape")
    time.sleep(0.1)
    key(env, "Escape")
    time.sleep(0.3)
    return not panel_shown(env)


def make_pictures(maker, folder, minutes, pause):
    count = minutes * 60_000 * 12 // (pause * 125) + 4
    subprocess.run([maker, f"--make-pictures={folder},{count}"], check=True)
    return [os.path.join(folder, f"picture {n}.png") for n in range(count)]


def run(arguments, home, copies):
    pictures = make_pictures(arguments.pictures_maker, copies, arguments.minutes, arguments.pause)
    server, display = start_xvfb()
    env = environment(home, display)
    # The machine's own session bus setting, as a user's start has it.
    env.pop("DBUS_SESSION_BUS_ADDRESS")
    if "DBUS_SESSION_BUS_ADDRESS" in os.environ:
        env["DBUS_SESSION_BUS_ADDRESS"] = os.environ["DBUS_SESSION_BUS_ADDRESS"]
    env.pop("QT_MESSAGE_PATTERN")
    clients = [subprocess.Popen(["openbox"], env=env, stderr=subprocess.DEVNULL)]
    time.sleep(1)
    clients.append(subprocess.Popen(["trayer", "--edge", "bottom", "--align", "left"], env=env,
                                    stderr=subprocess.DEVNULL))
    time.sleep(1)
    application = subprocess.Popen([arguments.binary], env=env, stderr=subprocess.DEVNULL)
    try:
        time.sleep(5)
        copier = Copier(copies, pictures, env)
        chance = random.Random(11)
        pace = random.Random(5)
        length = arguments.minutes * 60
        start = time.monotonic()
        next_copy = start + 1
        next_use = start + 2
        next_line = start
        early = None
        openings = failures = 0
        while time.monotonic() - start < length:
            now = time.monotonic()
            if early is None and now - start >= length / 6:
                early = resident_by_mapping(application.pid)
            if now >= next_line:
                print(course((now - start) / 60, resident_by_mapping(application.pid)), flush=True)
                next_line += 60
            if now >= next_copy:
                copier.copy_next()
                next_copy = now + pace.uniform(arguments.pause, arguments.pause * 1.5) / 1000
            if now >= next_use:
                openings += 1
                failures += 0 if use_the_panel(env, chance) else 1
                next_use = time.monotonic() + pace.uniform(arguments.pause,
                                                           arguments.pause * 1.5) / 1000
            time.sleep(0.05)
        end = resident_by_mapping(application.pid)
        print(course((time.monotonic() - start) / 60, end), flush=True)
        time.sleep(IDLE_AFTERWARDS)
        idle = resident_by_mapping(application.pid)
        print(course((time.monotonic() - start) / 60, idle), flush=True)
        print(f"openings {openings}, failed {failures}, pictures copied {copier.next_picture}")
        for when, figures in (("early", early), ("end", end), ("idle", idle)):
            print(f"{when}: {figures['rss']:.1f} MB")
    finally:
        application.terminate()
        application.wait(timeout=20)
        for client in clients:
            client.terminate()
        server.terminate()
        server.wait()


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", default=os.path.join(root, "build", "bin", "sorrelwick"))
    parser.add_argument("--pictures-maker",
                        default=os.path.join(root, "build", "bin", "bench", "bench_longuse"))
    parser.add_argument("--minutes", type=int, default=30)
    parser.add_argument("--pause", type=int, default=2000)
    arguments = parser.parse_args()
    with tempfile.TemporaryDirectory() as home, tempfile.TemporaryDirectory() as copies:
        run(arguments, home, copies)


if __name__ == "__main__":
    main()
