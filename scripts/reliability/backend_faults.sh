#!/usr/bin/env bash
# Faults of the Linux power back-end on private buses with python-dbusmock's
# logind: logind absent, AccessDenied, an answer slower than the back-end
# waits, and log off with no session manager and an unknown session. For each
# the back-end must live on, write the reason to standard error, and the next
# request after the repair must reach logind.
#
# Usage: scripts/reliability/backend_faults.sh
# Compiles a small request driver against power/linux into a temporary
# directory. Needs g++, Qt 6 D-Bus (pkg-config), dbus-daemon and
# python3-dbusmock. Exits 1 on any failure.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)

work=$(mktemp -d "${TMPDIR:-/tmp}/kestrune-backend-faults-XXXXXX")
trap 'rm -rf "$work"' EXIT

# shellcheck disable=SC2046  # pkg-config prints separate words
g++ -std=c++20 -O1 -Wall -Wextra -fPIC -I"$root" \
  "$root/tests/reliability/linux/power_request_driver.cc" \
  "$root/power/linux/dbus_requests.cc" "$root/power/linux/logind_power_requests.cc" \
  $(pkg-config --cflags --libs Qt6DBus Qt6Core) -o "$work/power_request_driver"

# The cases take about 15 s; the bound only stops a hang.
timeout -k 10 150 /usr/bin/python3 "$root/tests/reliability/linux/backend_faults.py" \
  --driver "$work/power_request_driver"
