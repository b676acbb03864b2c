#!/usr/bin/env python3
"""The built application's memory per item, started as a user starts it: the executable itself on
a private X server (Xvfb) with openbox, in a private home whose settings say the setup guide was
done (a returning user's), its memory read from outside
(/proc/<pid>/smaps_rollup: the resident memory and the anonymous part of it).

texts: starts over an empty history and over a history of --items short texts (10,000 by
default), alternately, --runs times each; measures each start when it is ready (the panel built
and drawn unseen, 5 s of rest) and again after the panel was shown with the shortcut, hidden with
Escape and left 3 s; prints each start's figures and what the texts add, in all and per item.

pictures: starts over an empty history; another client (xclip) copies 120 distinct pictures of
400 x 250 pixels, each waited for in the history file; the memory after the 10th and after the
120th copy, then after the panel was shown over them (Down over 20 rows, a letter, Backspace)
and hidden, with 3 s of rest after each step.

day: a day's mixed use over --minutes (30 by default) from an empty history with the default
limit of 500 items: 595 copies for 30 minutes, evenly spaced and in a shuffled order (265 short
texts, 66 texts of 50 to 200 KB, 88 distinct pictures of 1600 x 1000 pixels, 85 lists of 1 to 5
files, 91 HTML fragments), and 134 uses of the panel between them: the shortcut, Down over 1 to
4 rows, Space twice (the preview of a picture opened and closed), a letter, Backspace, Escape.
The memory once a minute, when the history reaches its limit, at the end, and 60 s later with
nothing copied.

Usage: bench/memory_app.py texts|pictures|day [--binary build/bin/sorrelwick] [--items 10000]
       [--runs 3] [--minutes 30]
"""

import argparse
import os
import random
import sqlite3
import statistics
import struct
import subprocess
import tempfile
import threading
import time
import zlib

from longuse_app import Copier, key, panel_shown
from startup import PANEL_READY, environment, fill_history, start_xvfb

SETTLE = 5
REST = 3
PICTURES = 120
EARLY_PICTURE = 10
# A day's copies over 30 minutes, by kind, and the panel's uses.
DAY_COPIES = {"text": 265, "long text": 66, "picture": 88, "files": 85, "html": 91}
DAY_USES = 134
DAY_LIMIT = 500
IDLE_AFTERWARDS = 60


def memory(pid):
    """The process's resident memory and its anonymous part, in MB."""
    figures = {}
    with open(f"/proc/{pid}/smaps_rollup") as rollup:
        for line in rollup:
            name, _, value = line.partition(":")
            if name in ("Rss", "Anonymous"):
                figures[name.lower()] = int(value.split()[0]) / 1024
    return figures


def wait_until(condition, seconds=10):
    deadline = time.monotonic() + seconds
    while not condition():
        if time.monotonic() > deadline:
            raise RuntimeError("timed out")
        time.sleep(0.05)


class Application:
    """The executable started in home on display, followed until its panel is ready."""

    def __init__(self, binary, env):
        self.env = env
        self.ready = threading.Event()
        self.process = subprocess.Popen([binary], env=env, stderr=subprocess.PIPE, text=True)
        threading.Thread(target=self.follow, daemon=True).start()
        if not self.ready.wait(60):
            self.stop()
            raise RuntimeError("the history panel was not ready within 60 s")

    def follow(self):
        for line in self.process.stderr:
            if line.rstrip("\n").partition("|")[2] == PANEL_READY:
                self.ready.set()

    def memory(self):
        return memory(self.process.pid)

    def show_and_hide(self, browse):
        key(self.env, "ctrl+super+v")
        wait_until(lambda: panel_shown(self.env))
        browse()
        key(self.env, "Escape")
        time.sleep(0.1)
        if panel_shown(self.env):
            key(self.env, "Escape")
        wait_until(lambda: not panel_shown(self.env))
        time.sleep(REST)

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=20)


class Desktop:
    """A private X server with openbox and a home of its own."""

    def __init__(self):
        self.home = tempfile.TemporaryDirectory()
        self.server, display = start_xvfb()
        self.env = environment(self.home.name, display)
        # A returning user's settings: the setup guide done, so it does not open.
        settings = os.path.join(self.home.name, "config", "io.quillhaven")
        os.makedirs(settings)
        with open(os.path.join(settings, "Sorrelwick.ini"), "w") as file:
            file.write("[General]\nhasCompletedOnboarding=true\n")
        self.manager = subprocess.Popen(["openbox"], env=self.env, stderr=subprocess.DEVNULL)
        time.sleep(1)

    def database(self):
        return os.path.join(self.home.name, "data", "Sorrelwick", "sorrelwick.sqlite")

    def close(self):
        self.manager.terminate()
        self.manager.wait()
        self.server.terminate()
        self.server.wait()
        self.home.cleanup()


def texts_once(binary, items):
    desktop = Desktop()
    try:
        Application(binary, desktop.env).stop()  # makes the database and its schema
        fill_history(desktop.home.name, items)
        application = Application(binary, desktop.env)
        try:
            time.sleep(SETTLE)
            ready = application.memory()
            application.show_and_hide(lambda: time.sleep(1))
            hidden = application.memory()
        finally:
            application.stop()
    finally:
        desktop.close()
    return ready, hidden


def run_texts(arguments):
    runs = {0: [], arguments.items: []}
    for _ in range(arguments.runs):
        for items in runs:
            ready, hidden = texts_once(arguments.binary, items)
            runs[items].append((ready, hidden))
            print(f"{items:6} items: ready rss {ready['rss']:.1f} MB, anonymous "
                  f"{ready['anonymous']:.1f} MB; shown and hidden rss {hidden['rss']:.1f} MB, "
                  f"anonymous {hidden['anonymous']:.1f} MB", flush=True)
    for index, when in enumerate(("ready", "shown and hidden")):
        empty = statistics.median(run[index]["anonymous"] for run in runs[0])
        full = statistics.median(run[index]["anonymous"] for run in runs[arguments.items])
        rss = statistics.median(run[index]["rss"] for run in runs[arguments.items])
        print(f"{when}: {arguments.items} texts add {full - empty:.1f} MB of anonymous memory "
              f"({(full - empty) * 1024 / arguments.items:.2f} KB an item); resident memory "
              f"with them {rss:.1f} MB (medians of {arguments.runs})")


def png(width, height, seed):
    """A picture of its own for each seed: a colour band pattern with a little grain."""
    chance = random.Random(seed)
    base = [chance.randrange(40, 200) for _ in range(3)]
    rows = []
    low_bits = bytes(value & 0x0f for value in range(256))
    for y in range(height):
        band = (y * 8 // height) * 6
        pixel = bytes(min(240, channel + band) for channel in base) * width
        grain = chance.randbytes(width * 3).translate(low_bits)
        # Added as two numbers: no byte's sum passes 255, so none carries into the next.
        row = (int.from_bytes(pixel, "big") + int.from_bytes(grain, "big")).to_bytes(
            width * 3, "big")
        rows.append(b"\0" + row)

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff))

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(b"".join(rows), 6)) + chunk(b"IEND", b""))


def stored_items(path):
    database = sqlite3.connect(f"file:{path}?mode=ro", uri=True)
    try:
        return database.execute("SELECT count(*) FROM clipItem").fetchone()[0]
    finally:
        database.close()


def run_pictures(arguments):
    desktop = Desktop()
    folder = tempfile.TemporaryDirectory()
    try:
        files = []
        for n in range(PICTURES):
            path = os.path.join(folder.name, f"picture {n}.png")
            with open(path, "wb") as file:
                file.write(png(400, 250, n))
            files.append(path)
        application = Application(arguments.binary, desktop.env)
        try:
            time.sleep(SETTLE)
            figures = {"ready": application.memory()}
            for n, path in enumerate(files, start=1):
                subprocess.Popen(["xclip", "-selection", "clipboard", "-t", "image/png", "-i",
                                  path], env=desktop.env, stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL)
                wait_until(lambda: stored_items(desktop.database()) >= n, 30)
                # The rate limit between two reads of the clipboard.
                time.sleep(0.5)
                if n in (EARLY_PICTURE, PICTURES):
                    time.sleep(REST)
                    figures[f"after {n}"] = application.memory()

            def browse():
                time.sleep(0.5)
                for _ in range(20):
                    key(desktop.env, "Down")
                    time.sleep(0.15)
                key(desktop.env, "p")
                time.sleep(0.3)
                key(desktop.env, "BackSpace")
                time.sleep(0.5)

            application.show_and_hide(browse)
            figures["shown and hidden"] = application.memory()
        finally:
            application.stop()
    finally:
        desktop.close()
        folder.cleanup()
    for when, values in figures.items():
        print(f"{when}: rss {values['rss']:.1f} MB, anonymous {values['anonymous']:.1f} MB")
    early, late = figures[f"after {EARLY_PICTURE}"], figures[f"after {PICTURES}"]
    print(f"from the {EARLY_PICTURE}th picture to the {PICTURES}th: rss "
          f"{late['rss'] - early['rss']:+.1f} MB; shown and hidden against the {PICTURES}th: "
          f"{figures['shown and hidden']['rss'] - late['rss']:+.1f} MB")


class DayCopier(Copier):
    """The day's copies in a shuffled order, each one new."""

    def __init__(self, folder, pictures, env, minutes):
        super().__init__(folder, pictures, env)
        self.kinds = [kind for kind, count in DAY_COPIES.items()
                      for _ in range(round(count * minutes / 30))]
        self.random.shuffle(self.kinds)

    def copy_next(self):
        kind = self.kinds[len(self.copies)]
        n = len(self.copies)
        if kind == "text":
            self.make("text/plain;charset=utf-8",
                      f"Note {n}: {self.words(self.random.randrange(3, 40))}")
        elif kind == "long text":
            length = self.random.randrange(50_000, 200_000)
            paragraphs = []
            while sum(map(len, paragraphs)) < length:
                paragraphs.append(self.words(self.random.randrange(20, 120)) + ".")
            self.make("text/plain;charset=utf-8", f"Chapter {n}\n" + "\n".join(paragraphs))
        elif kind == "picture":
            self.offer("image/png", self.pictures[self.next_picture])
            self.next_picture += 1
        elif kind == "files":
            self.make("text/uri-list", "".join(
                "file://" + self.listed_file() + "\r\n"
                for _ in range(self.random.randrange(1, 6))))
        else:
            self.make("text/html",
                      f"<html><body><h2>Report {n}</h2><p>{self.words(self.random.randrange(10, 400))}"
                      f" <b>{self.words(3)}</b></p><ul><li>{self.words(20)}</li></ul></body></html>")


def use_the_panel(desktop, chance):
    """The shortcut, Down over a few rows, Space twice, a letter, Backspace and Escape; False when
    the panel did not show or hide."""
    env = desktop.env
    key(env, "ctrl+super+v")
    try:
        wait_until(lambda: panel_shown(env), 5)
    except RuntimeError:
        return False
    for _ in range(chance.randrange(1, 5)):
        key(env, "Down")
        time.sleep(chance.uniform(0.15, 0.3))
    key(env, "space")
    time.sleep(0.8)
    key(env, "space")
    time.sleep(0.3)
    key(env, chr(ord("a") + chance.randrange(26)))
    time.sleep(0.3)
    key(env, "BackSpace")
    time.sleep(0.3)
    key(env, "Escape")
    time.sleep(0.2)
    if panel_shown(env):
        key(env, "Escape")
    try:
        wait_until(lambda: not panel_shown(env), 5)
    except RuntimeError:
        return False
    return True


def run_day(arguments):
    desktop = Desktop()
    folder = tempfile.TemporaryDirectory()
    try:
        count = round(DAY_COPIES["picture"] * arguments.minutes / 30)
        pictures = []
        for n in range(count):
            path = os.path.join(folder.name, f"picture {n}.png")
            with open(path, "wb") as file:
                file.write(png(1600, 1000, 1000 + n))
            pictures.append(path)
        copier = DayCopier(folder.name, pictures, desktop.env, arguments.minutes)
        application = Application(arguments.binary, desktop.env)
        try:
            time.sleep(SETTLE)
            figures = {"start": application.memory()}
            chance = random.Random(11)
            length = arguments.minutes * 60
            copy_every = length / len(copier.kinds)
            use_every = length / round(DAY_USES * arguments.minutes / 30)
            start = time.monotonic()
            next_copy, next_use, next_line = start + 1, start + 2, start
            failures = uses = 0
            while time.monotonic() - start < length:
                now = time.monotonic()
                if now >= next_line:
                    values = application.memory()
                    print(f"{(now - start) / 60:5.1f} min: rss {values['rss']:.1f} MB, anonymous "
                          f"{values['anonymous']:.1f} MB, {stored_items(desktop.database())} items",
                          flush=True)
                    next_line += 60
                if now >= next_copy and len(copier.copies) < len(copier.kinds):
                    copier.copy_next()
                    next_copy += copy_every
                    if "at the limit" not in figures and \
                            stored_items(desktop.database()) >= DAY_LIMIT:
                        figures["at the limit"] = application.memory()
                        figures["at the limit"]["minute"] = (now - start) / 60
                if now >= next_use:
                    uses += 1
                    failures += 0 if use_the_panel(desktop, chance) else 1
                    next_use += use_every
                time.sleep(0.05)
            figures["end"] = application.memory()
            time.sleep(IDLE_AFTERWARDS)
            figures["hidden, 60 s later"] = application.memory()
        finally:
            application.stop()
    finally:
        desktop.close()
        folder.cleanup()
    print(f"{len(copier.copies)} copies, {uses} uses of the panel ({failures} failed)")
    for when, values in figures.items():
        minute = f" (minute {values['minute']:.1f})" if "minute" in values else ""
        print(f"{when}{minute}: rss {values['rss']:.1f} MB, anonymous "
              f"{values['anonymous']:.1f} MB")
    if "at the limit" in figures:
        print(f"from the limit to the end: "
              f"{figures['end']['rss'] - figures['at the limit']['rss']:+.1f} MB")


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser()
    parser.add_argument("case", choices=("texts", "pictures", "day"))
    parser.add_argument("--binary", default=os.path.join(root, "build", "bin", "sorrelwick"))
    parser.add_argument("--items", type=int, default=10000)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--minutes", type=int, default=30)
    arguments = parser.parse_args()
    {"texts": run_texts, "pictures": run_pictures, "day": run_day}[arguments.case](arguments)


if __name__ == "__main__":
    main()
