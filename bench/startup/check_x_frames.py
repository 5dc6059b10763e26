#!/usr/bin/python3
"""An independent X-timed check of bench_startup's figures.

Starts the program side (bench_startup_program) and the like-for-like
yardstick (bench_startup_yardstick) in turns, as bench_startup does, with a
data root kept from a run that ended with the main window a normal window
(or, with --first-start, an empty data root each time), and times each start
from this process's own view of the X server, through python3-xlib: the
map of the main window (the largest window the start maps) and its frame
taken from the DAMAGE extension, without the started programs' marks: the
last drawing on any of the start's windows before the server has been quiet
for a while (--quiet). The marks the started programs set are timed as well,
so the two can be set side by side. Run under Xvfb:

  xvfb-run -a -s '-screen 0 1280x1024x24' bench/startup/check_x_frames.py build/bin

Its medians must agree with bench_startup's within noise.
"""

import argparse
import os
import select
import statistics
import subprocess
import sys
import tempfile
import time

from Xlib import X, Xatom, display
from Xlib.ext import damage

FRAME_MARK = "_TALLIX_BENCH_FRAME"


class Server:
    def __init__(self):
        self.display = display.Display()
        if not self.display.has_extension("DAMAGE"):
            sys.exit("the X server has no DAMAGE extension")
        self.display.damage_query_version()
        self.root = self.display.screen().root
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.frame_atom = self.display.intern_atom(FRAME_MARK)
        # A window of this process's own whose property changes read the
        # server's clock.
        self.clock = self.root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
        self.clock.change_attributes(event_mask=X.PropertyChangeMask)
        self.clock_atom = self.display.intern_atom("_TALLIX_CHECK_CLOCK")
        self.display.sync()

    def drain(self):
        while self.display.pending_events():
            self.display.next_event()

    def server_time(self):
        """The server's clock, in milliseconds."""
        self.clock.change_property(self.clock_atom, Xatom.INTEGER, 32, [0])
        self.display.flush()
        while True:
            event = self.display.next_event()
            if event.type == X.PropertyNotify and event.window.id == self.clock.id:
                return event.time

    def time_start(self, command, environment, quiet, limit=60.0):
        """Seconds from starting the command to the main window's map, to
        the last drawing before `quiet` seconds without any, and to the
        started program's frame mark."""
        self.drain()
        mapped = {}  # window id: (time, area)
        last_damage = None  # (on arrival, server time)
        mark = None
        server_started = self.server_time()
        started = time.monotonic()
        process = subprocess.Popen(command, env=environment, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        try:
            while time.monotonic() - started < limit:
                now = time.monotonic()
                if last_damage is not None and mark is not None and now - last_damage[0] > quiet:
                    break
                if not self.display.pending_events():
                    select.select([self.display.fileno()], [], [], 0.01)
                    # Reading happens in pending_events.
                    if not self.display.pending_events():
                        continue
                event = self.display.next_event()
                at = time.monotonic()
                if event.type == X.CreateNotify:
                    event.window.change_attributes(event_mask=X.PropertyChangeMask)
                    event.window.damage_create(damage.DamageReportNonEmpty)
                    self.display.flush()
                elif event.type == X.MapNotify:
                    window = event.window
                    if window.id not in mapped:
                        try:
                            geometry = window.get_geometry()
                            area = geometry.width * geometry.height
                        except Exception:
                            area = 0
                        mapped[window.id] = (at, area)
                elif event.type == X.PropertyNotify:
                    if event.atom == self.frame_atom and mark is None:
                        mark = event.time
                elif event.__class__.__name__ == "DamageNotify":
                    if mapped:
                        last_damage = (at, event.timestamp)
        finally:
            process.kill()
            process.wait()
        if not mapped or last_damage is None or mark is None:
            return None
        main_map = max(mapped.values(), key=lambda entry: entry[1])[0]
        return (main_map - started, (last_damage[1] - server_started) / 1000.0,
                (mark - server_started) / 1000.0)


def folders(root):
    for name in ("data", "system", "config", "run"):
        os.makedirs(os.path.join(root, name), exist_ok=True)
    os.chmod(os.path.join(root, "run"), 0o700)
    environment = dict(os.environ)
    environment.update({
        "QT_QPA_PLATFORM": "xcb",
        "TALLIX_HOME": os.path.join(root, "data"),
        "TALLIX_SYSTEM_DIR": os.path.join(root, "system"),
        "XDG_CONFIG_HOME": os.path.join(root, "config"),
        "XDG_RUNTIME_DIR": os.path.join(root, "run"),
    })
    return environment


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("bin", help="the folder of bench_startup_program and the yardstick")
    parser.add_argument("--rounds", type=int, default=15)
    parser.add_argument("--quiet", type=float, default=0.4,
                        help="seconds without drawing that end a start (default 0.4)")
    parser.add_argument("--first-start", action="store_true",
                        help="every start of the program with an empty data root")
    arguments = parser.parse_args()
    program = os.path.join(arguments.bin, "bench_startup_program")
    yardstick = [os.path.join(arguments.bin, "bench_startup_yardstick"), "startup"]
    server = Server()
    with tempfile.TemporaryDirectory() as work:
        shape = os.path.join(work, "shape.txt")
        kept = folders(os.path.join(work, "kept"))
        kept["TALLIX_BENCH_SHAPE"] = shape
        kept["TALLIX_BENCH_STARTUP_CHILD"] = "main-window"
        # The kept data root: a first start, then a run ended with the main
        # window a normal window, then a start that describes the windows.
        server.time_start([program], kept, arguments.quiet)
        if not arguments.first_start:
            ending = dict(kept, TALLIX_BENCH_STARTUP_CHILD="end-normal")
            subprocess.run([program], env=ending, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, timeout=60, check=True)
            server.time_start([program], kept, arguments.quiet)
        server.time_start(yardstick, kept, arguments.quiet)
        times = {"yardstick": [], "tallix": []}
        for round_number in range(arguments.rounds):
            measured = server.time_start(yardstick, kept, arguments.quiet)
            if arguments.first_start:
                fresh = folders(os.path.join(work, "fresh%d" % round_number))
                fresh["TALLIX_BENCH_SHAPE"] = os.path.join(work, "fresh-shape.txt")
                fresh["TALLIX_BENCH_STARTUP_CHILD"] = "main-window"
                program_times = server.time_start([program], fresh, arguments.quiet)
            else:
                program_times = server.time_start([program], kept, arguments.quiet)
            if measured is None or program_times is None:
                sys.exit("a start showed no frame")
            times["yardstick"].append(measured)
            times["tallix"].append(program_times)
    medians = {}
    for side, starts in times.items():
        medians[side] = [statistics.median(start[i] * 1000 for start in starts) for i in range(3)]
        print("%-9s map %7.1f ms  last drawing %7.1f ms  frame mark %7.1f ms" %
              (side, *medians[side]))
    ratios = [medians["tallix"][i] / medians["yardstick"][i] for i in range(3)]
    print("ratio     map %7.2f     last drawing %7.2f     frame mark %7.2f" % tuple(ratios))


if __name__ == "__main__":
    main()
