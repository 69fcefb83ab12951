#!/usr/bin/python3
"""Writes the seed corpora under fuzz/corpus/.

The targets split their input with libFuzzer's FuzzedDataProvider: strings are
taken from the front (a backslash followed by another byte ends one, two
backslashes stand for one), numbers and flags from the back. The seeds are laid
out the same way so that the first runs already start from real settings files
and real date and time texts.
"""

import hashlib
import os
import struct

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")


def front_string(text: bytes) -> bytes:
    return text.replace(b"\\", b"\\\\") + b"\\\x01"


def write(target: str, data: bytes) -> None:
    folder = os.path.join(ROOT, target)
    os.makedirs(folder, exist_ok=True)
    name = hashlib.sha1(data).hexdigest()[:16]
    with open(os.path.join(folder, name), "wb") as out:
        out.write(data)


INI_FILES = [
    b"",
    b"[CB]\r\nAutoRun=0\r\nRBFS=1\r\nCBCF=0\r\nWarn=1\r\n[Set]\r\nRQ=2026/12/15\r\nSJ=10:00:00\r\n"
    b"FZ=30\r\nSD=1\r\n",
    b"[CB]\nAutoRun=1\nRBFS=0\n\n[Set]\nFZ=0x1E\nSD=5\n",
    b"\xef\xbb\xbf[Set]\r\nRQ=12/15/2026\r\nSJ=10:00:00 AM\r\n",
    b"; written by hand\r\n[cb]\r\n  autorun = 1  \r\n[SET]\r\nfz=\"  45 \"\r\n",
    b"[CB]\r\nWarn=1\r\n[Other]\r\nWarn=0\r\n[CB]\r\nWarn=2\r\n",
    b"[Set]\r\nSD=3",
    b"[Set]\r\nFZ=30\r\n\r\n\r\n[CB]\r\nRBFS=1\r\n",
    b"garbage line\r\n=empty name\r\n[Set\r\n[ Set ]\r\nRQ=2026/1/2\r\n",
    b"[CB]\rAutoRun=1\r",
    b"[Set]\r\nSJ=\xe4\xb8\x8a\xe5\x8d\x88 10:00:00\r\n",
]

# (section pick, key pick, value); a pick is an index into the target's name
# tables (CB, Set, cb, SET, sEt, Other / AutoRun, RBFS, CBCF, Warn, RQ, SJ, FZ,
# SD, ...) or a string of its own.
WRITES = [
    (0, 3, b"1"),
    (1, 6, b"45"),
    (1, 4, b"2026/12/16"),
    (3, 10, b"0"),
    (b"New", b"Key", b"value with blanks inside"),
    (5, 0, b"-2147483648"),
    (1, 5, b"\xe4\xb8\x8b\xe5\x8d\x88 3:04:05"),
]


def profile_seed(ini: bytes, write_: tuple) -> bytes:
    section, key, value = write_
    front = b""
    back = b""  # in the order consumed from the end
    for name in (section, key):
        if isinstance(name, int):
            back += b"\x01" + bytes([name])
        else:
            back += b"\x00"
            front += front_string(name)
    front += front_string(value)
    return front + ini + back[::-1]


INTEGERS = [b"30", b"0x1E", b"$1e", b"-0x10", b" 42", b"+15", b"2147483647", b"-2147483648",
            b"2147483648", b"0xFFFFFFFF", b"0x100000000", b"true", b"", b"-", b"0x", b"1e3",
            b"  -x7fffffff", b"000000000000000000007", b"\"1\""]


def integer_seed(text: bytes, fallback: int, number: int, flag: int) -> bytes:
    # Consumed from the end: fallback, number, flag.
    back = struct.pack(">i", fallback)[::-1] + struct.pack(">i", number)[::-1] + bytes([flag])
    return text + back[::-1]


DATE_TEXTS = [b"2026/12/15", b"10:00:00", b"12/15/2026", b"10:00:00 PM", b"15.12.2026",
              b"2026-12-15", b"\xe4\xb8\x8b\xe5\x8d\x88 3:04:05", b"2026\xe5\xb9\xb412\xe6\x9c\x88"
              b"15\xe6\x97\xa5", b"20261215", b"235959", b"29/02/24", b"31/4/2026", b"24:00:00",
              b"  1/1/1  ", b"9999/12/31", b"0/0/0"]
LOCALE_COUNT = 14

# Arguments split at NUL bytes; the same input is also read as a request and
# as a reply of the format between two processes.
COMMAND_SEEDS = [b"--at\x0023:30\x00--action\x00suspend\x00--warn",
                 b"--at\x002026-12-16 23:30:15\x00--repeat\x00au",
                 b"--in=10000\x00--no-repeat\x00--dry-run\x00--minimized",
                 b"--postpone\x005", b"--status\x00--json", b"--stop", b"--help", b"--version",
                 b"--at\x002026-12-16T07:05\x00--action=force-shutdown\x00--no-warn",
                 b"kestrune/1 arm\nat 2026-12-16 23:30:00\naction hibernate\nwarn off\nrepeat on\n",
                 b"kestrune/1 arm\nin 30\n", b"kestrune/1 postpone\nminutes 5\n",
                 b"kestrune/1 stop\n", b"kestrune/1 status\njson on\n",
                 b"kestrune/1 reply 1\n\xe8\xae\xbe\xe5\xae\x9a", b"kestrune/1 reply 0\narmed: no\n",
                 b"--when-exits\x00firefox\x00--when-quiet\x0010\x00--net\x0050\x00--cpu=5",
                 b"--when-idle\x005\x00--when-playback-ends\x00--action\x00suspend",
                 b"kestrune/1 arm\nwhen-exits 4242\nwhen-quiet 5\ndisk 2\nwhen-playback-ends on\n"]


def main() -> None:
    for ini in INI_FILES:
        for write_ in WRITES:
            write("profile_fuzzer", profile_seed(ini, write_))
    for i, text in enumerate(INTEGERS):
        write("profile_integer_fuzzer", integer_seed(text, 77, i * 1000003 - 500, i % 2))
    for choice in range(LOCALE_COUNT):
        for text in DATE_TEXTS:
            # Consumed from the end: the locale, then "parse a text" (0).
            write("date_time_text_fuzzer", text + bytes([0, choice]))
        # A moment to format and convert back (flag 1, then its fields).
        write("date_time_text_fuzzer", bytes(range(40, 60)) + bytes([1, choice]))
    # A made-up form.
    write("date_time_text_fuzzer",
          front_string(b"yyMd") + front_string(b"hh:m tt") + front_string(b"A") +
          front_string(b"AP") + b"1231 12:5 AP" + bytes([LOCALE_COUNT]))
    for seed in COMMAND_SEEDS:
        write("command_fuzzer", seed)


if __name__ == "__main__":
    main()
