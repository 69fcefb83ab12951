"""Throw-away D-Bus daemons that exist only for one run, so that nothing
reaches the machine's own session or logind. The scripts' own session
(display, buses, tray) is scripts/lib/session.sh."""

import os
import select
import signal
import subprocess
import time


class Children:
    """Processes started for a run, each ended with SIGTERM (then SIGKILL) when
    the run is over, last started first."""

    def __init__(self):
        self._processes = []

    def start(self, argv, **kwargs):
        process = subprocess.Popen(argv, **kwargs)
        self._processes.append(process)
        return process

    def stop(self, process):
        if process.poll() is None:
            process.terminate()
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        if process in self._processes:
            self._processes.remove(process)

    def stop_all(self):
        for process in reversed(list(self._processes)):
            self.stop(process)


def read_line(stream, timeout):
    """One line from a pipe, or None after `timeout` seconds."""
    deadline = time.monotonic() + timeout
    line = b""
    fd = stream.fileno()
    while not line.endswith(b"\n"):
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([fd], [], [], left)[0]:
            return None
        chunk = os.read(fd, 1)
        if not chunk:
            return None
        line += chunk
    return line.decode().rstrip("\n")


# No service directories: the machine's own D-Bus services are never started.
BUS_CONFIG = os.path.join(os.path.dirname(os.path.abspath(__file__)),
                          "..", "..", "..", "scripts", "lib", "private-bus.conf")


def start_bus(children):
    """A bus daemon of its own; returns its address."""
    daemon = children.start(
        ["dbus-daemon", "--config-file=" + BUS_CONFIG, "--nofork", "--nopidfile",
         "--print-address=1"],
        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    address = read_line(daemon.stdout, 10)
    if not address:
        raise RuntimeError("dbus-daemon did not start")
    return address


def end_on_sigterm():
    """A timeout's SIGTERM unwinds like an error, so every `finally` cleans up."""
    def handler(signum, _frame):
        raise SystemExit(128 + signum)
    signal.signal(signal.SIGTERM, handler)
    signal.signal(signal.SIGINT, handler)
