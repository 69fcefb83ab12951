"""Starts many copies of the program at the same instant in one login session
and checks that exactly one stays: the others must say "The program already
start", exit 0 and leave the settings file alone. The survivor is then killed
with SIGKILL, which must not leave the session blocked for the next round.

Usage: race_instances.py --binary PATH [--rounds N] [--processes N]
Runs in the private display and buses that scripts/reliability/races.sh
starts (DISPLAY, DBUS_SESSION_BUS_ADDRESS, DBUS_SYSTEM_BUS_ADDRESS).
"""

import argparse
import fcntl
import hashlib
import os
import shutil
import signal
import sys
import tempfile
import time

from private_session import end_on_sigterm

SECOND_INSTANCE_LINE = "message: The program already start"
# The settings of a user who left the program in minutes mode; no key needs
# repairing, so reading it writes nothing.
SETTINGS = "[CB]\nAutoRun=0\nRBFS=0\nCBCF=0\nWarn=1\n[Set]\nFZ=45\nSD=1\n"
EXIT_DEADLINE_S = 30
SURVIVOR_SETTLE_S = 1.0


def fingerprint(path):
    with open(path, "rb") as data:
        digest = hashlib.sha256(data.read()).hexdigest()
    return digest, os.stat(path).st_mtime_ns


def spawn_at_once(binary, environments, logs):
    """Forks one child per environment, all held at a pipe until every one is
    forked, then released together so their starts overlap."""
    gate_read, gate_write = os.pipe()
    pids = []
    for env, (out_path, err_path) in zip(environments, logs):
        pid = os.fork()
        if pid == 0:
            try:
                os.close(gate_write)
                os.read(gate_read, 1)  # returns at EOF: the gate opened
                out = os.open(out_path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600)
                err = os.open(err_path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600)
                os.dup2(out, 1)
                os.dup2(err, 2)
                os.execve(binary, [binary, "--dry-run"], env)
            finally:
                os._exit(127)
        pids.append(pid)
    os.close(gate_read)
    os.close(gate_write)
    return pids


def wait_exits(pids, expected, deadline_s):
    """Reaps children until `expected` of them ended or the time is up;
    returns {pid: wait status}."""
    ended = {}
    deadline = time.monotonic() + deadline_s
    while len(ended) < expected and time.monotonic() < deadline:
        for pid in pids:
            if pid in ended:
                continue
            done, status = os.waitpid(pid, os.WNOHANG)
            if done:
                ended[pid] = status
        time.sleep(0.02)
    return ended


def read_text(path):
    try:
        with open(path, encoding="utf-8", errors="replace") as text:
            return text.read()
    except FileNotFoundError:
        return ""


def lock_is_free(path):
    """True when nobody holds the instance lock (or it was never made)."""
    try:
        fd = os.open(path, os.O_RDWR)
    except FileNotFoundError:
        return True
    try:
        fcntl.flock(fd, fcntl.LOCK_EX | fcntl.LOCK_NB)
        return True
    except BlockingIOError:
        return False
    finally:
        os.close(fd)


def run_round(number, binary, base_env, work, processes, settings_path, lock_path):
    """Returns (survivors, refused with exit 0, failure texts)."""
    failures = []
    before = fingerprint(settings_path)
    environments, logs, message_logs = [], [], []
    for i in range(processes):
        message_log = os.path.join(work, f"round{number}-{i}.messages")
        env = dict(base_env, KESTRUNE_TEST_MESSAGE_LOG=message_log)
        environments.append(env)
        logs.append((os.path.join(work, f"round{number}-{i}.out"),
                     os.path.join(work, f"round{number}-{i}.err")))
        message_logs.append(message_log)

    pids = spawn_at_once(binary, environments, logs)
    ended = {}
    try:
        ended = wait_exits(pids, processes - 1, EXIT_DEADLINE_S)
        time.sleep(SURVIVOR_SETTLE_S)  # a late second survivor would show up now
        ended.update(wait_exits(pids, processes, 0))
        running = [pid for pid in pids if pid not in ended]
        refused = check_round(number, pids, ended, logs, message_logs, failures)
        if len(running) != 1:
            failures.append(f"round {number}: {len(running)} instances kept running")
        if fingerprint(settings_path) != before:
            failures.append(f"round {number}: the settings file was written")
        if running and lock_is_free(lock_path):
            failures.append(f"round {number}: the survivor does not hold {lock_path}")
    finally:
        # The survivor dies without any chance to clean up; its lock must go
        # with it, or the next round finds no survivor at all.
        for pid in pids:
            if pid not in ended:
                os.kill(pid, signal.SIGKILL)
                os.waitpid(pid, 0)
    if not lock_is_free(lock_path):
        failures.append(f"round {number}: {lock_path} stays locked after the survivor died")
    return len(running), refused, failures


def check_round(number, pids, ended, logs, message_logs, failures):
    """Checks what each instance showed and how it ended; returns how many
    were refused properly."""
    refused = 0
    for i, pid in enumerate(pids):
        if pid not in ended:
            if read_text(message_logs[i]).strip():
                failures.append(f"round {number}: the running instance showed "
                                f"{read_text(message_logs[i]).strip()!r}")
            continue
        status = ended[pid]
        lines = read_text(message_logs[i]).splitlines()
        if not os.WIFEXITED(status) or os.WEXITSTATUS(status) != 0:
            how = (f"exit {os.WEXITSTATUS(status)}" if os.WIFEXITED(status)
                   else f"signal {os.WTERMSIG(status)}")
            failures.append(f"round {number}: instance {i} ended with {how}; stderr: "
                            f"{read_text(logs[i][1]).strip()[-300:]!r}")
        elif lines != [SECOND_INSTANCE_LINE]:
            failures.append(f"round {number}: instance {i} exited 0 but showed {lines!r}")
        else:
            refused += 1
    return refused


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", required=True)
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--processes", type=int, default=20)
    args = parser.parse_args()
    end_on_sigterm()

    session = {key: os.environ[key] for key in
               ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "DBUS_SYSTEM_BUS_ADDRESS")}
    work = tempfile.mkdtemp(prefix="kestrune-races-")
    try:
        config = os.path.join(work, "config")
        runtime = os.path.join(work, "runtime")
        os.makedirs(os.path.join(config, "Kestrune"))
        os.makedirs(runtime, mode=0o700)
        settings_path = os.path.join(config, "Kestrune", "Kestrune.ini")
        with open(settings_path, "w", encoding="utf-8") as settings:
            settings.write(SETTINGS)

        env = {key: value for key, value in os.environ.items()
               if not key.startswith(("KESTRUNE_", "DBUS_", "XDG_", "WAYLAND_"))}
        env.update(session, XDG_CONFIG_HOME=config, XDG_RUNTIME_DIR=runtime,
                   XDG_SESSION_ID="race1", HOME=work, QT_QPA_PLATFORM="xcb")

        # The program's guard: <runtime dir>/NivoKestrune-<session>.lock
        lock_path = os.path.join(runtime, f"NivoKestrune-{env['XDG_SESSION_ID']}.lock")
        survivors, refused, failures = [], 0, []
        for number in range(1, args.rounds + 1):
            alive, round_refused, round_failures = run_round(
                number, args.binary, env, work, args.processes, settings_path, lock_path)
            survivors.append(alive)
            refused += round_refused
            failures += round_failures

        for failure in failures:
            print("race failure:", failure)
        shown = sorted(set(survivors))
        print(f"races: rounds {args.rounds}, survivors per round "
              f"{','.join(map(str, survivors)) if shown != [1] else 1}, "
              f"refused {refused} exit 0, failures {len(failures)}")
        return 1 if failures else 0
    finally:
        # KESTRUNE_KEEP_RACE_FILES keeps each instance's output for a look.
        if os.environ.get("KESTRUNE_KEEP_RACE_FILES"):
            print("race files kept in", work)
        else:
            shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
