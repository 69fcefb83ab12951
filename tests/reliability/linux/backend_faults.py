"""Breaks logind and the session manager under one running power back-end and
checks, for every fault, that the back-end lives on, writes the reason to
standard error and that the next request after the repair reaches logind.

Usage: backend_faults.py --driver PATH
The driver is power_request_driver: requests on standard input, refusals on
standard error. Everything runs on two private buses with python-dbusmock's
logind; nothing reaches the machine's own logind.
"""

import argparse
import os
import subprocess
import sys
import tempfile
import time

import dbus

from private_session import Children, end_on_sigterm, read_line, start_bus

LOGIND = "org.freedesktop.login1"
LOGIND_PATH = "/org/freedesktop/login1"
MANAGER = "org.freedesktop.login1.Manager"
MOCK = "org.freedesktop.DBus.Mock"
# The back-end waits 5 s for a question's answer.
SLOW_ANSWER_S = 8


class CaseFailed(Exception):
    pass


def wait_for(condition, timeout, what):
    deadline = time.monotonic() + timeout
    while not condition():
        if time.monotonic() > deadline:
            raise CaseFailed(what)
        time.sleep(0.05)


class Rig:
    """The buses, the driver and, when a case wants it, a mock logind."""

    def __init__(self, children, driver_path, work):
        self.children = children
        self.work = work
        self.system_address = start_bus(children)
        self.session_address = start_bus(children)
        self.system = dbus.bus.BusConnection(self.system_address)
        self.env = dict(os.environ, DBUS_SYSTEM_BUS_ADDRESS=self.system_address,
                        DBUS_SESSION_BUS_ADDRESS=self.session_address)
        self.errors_path = os.path.join(work, "driver.err")
        self.errors = open(self.errors_path, "wb")
        # Like the program started outside a login session: the back-end has
        # to ask logind which session to end.
        self.driver = children.start([driver_path, ""], env=self.env, stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE, stderr=self.errors)
        self.logind = None
        self.calls_path = None

    # -- the driver ------------------------------------------------------

    def command(self, text, expect, timeout=15):
        self.driver.stdin.write(text.encode() + b"\n")
        self.driver.stdin.flush()
        answer = read_line(self.driver.stdout, timeout)
        if answer != expect:
            raise CaseFailed(f"{text!r} answered {answer!r}, expected {expect!r}")

    def request(self, name):
        self.command(name, "sent " + name)

    def assert_alive(self):
        if self.driver.poll() is not None:
            raise CaseFailed(f"the back-end ended with {self.driver.returncode}")
        self.command("ping", "pong", timeout=5)

    def stderr(self):
        with open(self.errors_path, encoding="utf-8", errors="replace") as text:
            return text.read()

    def wait_stderr(self, text, timeout=15):
        wait_for(lambda: text in self.stderr(), timeout,
                 f"standard error never said {text!r}; it holds {self.stderr()!r}")

    # -- the mock logind -------------------------------------------------

    def start_logind(self):
        self.calls_path = os.path.join(self.work, f"logind-{time.monotonic_ns()}.calls")
        self.logind = self.children.start(
            ["/usr/bin/python3", "-m", "dbusmock", "-l", self.calls_path, "--system",
             "--template", "logind"], env=self.env, stdout=subprocess.DEVNULL)
        wait_for(lambda: self.system.name_has_owner(LOGIND), 20, "the mock logind did not start")

    def stop_logind(self):
        if self.logind:
            self.children.stop(self.logind)
            self.logind = None
            wait_for(lambda: not self.system.name_has_owner(LOGIND), 10,
                     "the mock logind did not go")

    def mock(self):
        return dbus.Interface(self.system.get_object(LOGIND, LOGIND_PATH), MOCK)

    def replace_method(self, name, in_signature, out_signature, code):
        # A sleeping method holds the mock until it wakes; wait for it.
        self.mock().AddMethod(MANAGER, name, in_signature, out_signature, code, timeout=30)

    def calls(self, method):
        """How many times the mock logind was asked `method`, with arguments."""
        with open(self.calls_path, encoding="utf-8") as log:
            return [line.split(" ", 1)[1].strip() for line in log
                    if line.split(" ")[1:2] == [method]]

    def expect_call(self, method, before, timeout=15):
        wait_for(lambda: len(self.calls(method)) > before, timeout,
                 f"logind was not asked {method} after the repair")
        return self.calls(method)[-1]


def refusal(name, message):
    return (f"raise dbus.exceptions.DBusException({message!r}, name={name!r})")


def case_logind_absent(rig):
    """No logind on the system bus at all."""
    rig.request("shutdown")
    rig.wait_stderr("kestrune: logind PowerOff failed: org.freedesktop.DBus.Error.ServiceUnknown")
    rig.assert_alive()
    rig.start_logind()
    rig.request("shutdown")
    return rig.expect_call("PowerOff", 0)


def case_access_denied(rig):
    """logind refuses because of policy."""
    rig.start_logind()
    rig.replace_method("PowerOff", "b", "", refusal("org.freedesktop.DBus.Error.AccessDenied",
                                                    "Access denied"))
    rig.request("shutdown")
    rig.wait_stderr("kestrune: logind PowerOff failed: org.freedesktop.DBus.Error.AccessDenied: "
                    "Access denied")
    rig.assert_alive()
    rig.replace_method("PowerOff", "b", "", "")
    before = len(rig.calls("PowerOff"))
    rig.request("shutdown")
    return rig.expect_call("PowerOff", before)


def case_slow_answer(rig):
    """logind takes longer to answer "may I suspend?" than the back-end waits."""
    rig.start_logind()
    rig.replace_method("CanSuspend", "", "s", f"time.sleep({SLOW_ANSWER_S}); ret = 'yes'")
    rig.request("suspend")
    rig.wait_stderr("kestrune: logind CanSuspend failed: org.freedesktop.DBus.Error.NoReply")
    rig.assert_alive()
    # The late "yes" must not turn into a suspend on its own.
    rig.replace_method("CanSuspend", "", "s", "ret = 'yes'")
    time.sleep(0.5)
    if rig.calls("Suspend"):
        raise CaseFailed("a suspend followed the answer that came too late")
    rig.request("suspend")
    return rig.expect_call("Suspend", 0)


def case_no_session_manager(rig):
    """Log off with no session manager on the session bus: logind has to end
    the session, and at first it does not know the caller's session."""
    rig.start_logind()
    rig.request("logoff")
    rig.wait_stderr("kestrune: log off failed: the login session is unknown")
    rig.assert_alive()
    if rig.calls("TerminateSession"):
        raise CaseFailed("a session was ended though none was known")
    path = rig.mock().AddSession("c7", "seat0", dbus.UInt32(os.getuid()), "tester", True)
    rig.replace_method("GetSession", "s", "o", f"ret = dbus.ObjectPath({str(path)!r})")
    rig.request("logoff")
    call = rig.expect_call("TerminateSession", 0)
    if "c7" not in call:
        raise CaseFailed(f"logind was asked to end {call!r}, not session c7")
    return call


CASES = [
    ("logind absent", case_logind_absent),
    ("access denied", case_access_denied),
    ("slow answer", case_slow_answer),
    ("no session manager for log off", case_no_session_manager),
]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--driver", required=True)
    args = parser.parse_args()
    end_on_sigterm()

    children = Children()
    work = tempfile.mkdtemp(prefix="kestrune-faults-")
    passed = 0
    ended_well = True
    try:
        rig = Rig(children, args.driver, work)
        rig.assert_alive()
        for name, case in CASES:
            started = time.monotonic()
            try:
                reached = case(rig)
                rig.assert_alive()
                passed += 1
                print(f"  {name}: ok ({time.monotonic() - started:.1f} s; "
                      f"then logind got {reached})")
            except (CaseFailed, dbus.exceptions.DBusException) as failure:
                print(f"  {name}: FAILED: {failure}")
            finally:
                rig.stop_logind()
        print("  standard error of the back-end:")
        for line in rig.stderr().splitlines():
            print("    " + line)
        rig.command("quit", None, timeout=5)
        if rig.driver.wait(timeout=5) != 0:
            print(f"  the back-end ended with {rig.driver.returncode} after the cases")
            ended_well = False
    finally:
        children.stop_all()
        for name in os.listdir(work):
            os.remove(os.path.join(work, name))
        os.rmdir(work)
    print(f"driver faults: cases {len(CASES)}, passed {passed}")
    return 0 if passed == len(CASES) and ended_well else 1


if __name__ == "__main__":
    sys.exit(main())
