#!/usr/bin/env bash
# Faults of the Linux power back-end on private buses with python-dbusmock's
# logind: logind absent, AccessDenied, an answer slower than the back-end
# waits, and log off with no session manager and an unknown session. For each
# the back-end must live on, write the reason to standard error, and the next
# request after the repair must reach logind. Run twice: on the back-end alone
# through a small request driver, and on the whole program (its window
# clicked with xdotool on a private Xvfb), which also checks that the window
# keeps answering clicks while logind is slow.
#
# Usage: scripts/reliability/backend_faults.sh
# The program is $KESTRUNE_BIN when set, otherwise the kestrune target of
# build/linux, built first. Prints "backend faults: cases N, passed M" last;
# exits 1 on any failure.
set -uo pipefail
# shellcheck source=scripts/lib/build.sh
source "$(dirname "$0")/../lib/build.sh"
root=$kestrune_root

work=$(mktemp -d "${TMPDIR:-/tmp}/kestrune-backend-faults-XXXXXX")
trap 'rm -rf "$work"' EXIT

cases=0
passed=0
failed=0
# Adds the "<part> faults: cases N, passed M" line of a part's log to the totals.
tally() {  # tally <log> <exit status of the part>
  local figure
  figure=$(grep -E '^[a-z]+ faults: cases [0-9]+, passed [0-9]+$' "$1" | tail -1)
  if [[ $figure =~ cases\ ([0-9]+),\ passed\ ([0-9]+) ]]; then
    cases=$((cases + BASH_REMATCH[1]))
    passed=$((passed + BASH_REMATCH[2]))
  else
    echo "  no figure from this part (it ended with status $2)"
    failed=1
  fi
  [ "$2" -eq 0 ] || failed=1
}

echo "the back-end alone (request driver):"
# shellcheck disable=SC2046  # pkg-config prints separate words
if g++ -std=c++20 -O1 -Wall -Wextra -fPIC -I"$root" \
  "$root/tests/reliability/linux/power_request_driver.cc" \
  "$root/linux/power/dbus_requests.cc" "$root/linux/power/logind_power_requests.cc" \
  "$root/core/power/command_request.cc" "$root/core/power/user_command.cc" \
  $(pkg-config --cflags --libs Qt6DBus Qt6Core) -o "$work/power_request_driver" \
  >"$work/driver-build.log" 2>&1; then
  # The cases take about 15 s; the bound only stops a hang.
  timeout -k 10 150 /usr/bin/python3 "$root/tests/reliability/linux/backend_faults.py" \
    --driver "$work/power_request_driver" 2>&1 | tee "$work/driver.log" | sed 's/^/  /'
  tally "$work/driver.log" "${PIPESTATUS[0]}"
else
  sed 's/^/  /' "$work/driver-build.log" | tail -n 30
  echo "  FAILED: the request driver did not build"
  failed=1
fi

program=${KESTRUNE_BIN:-}
if [ -z "$program" ]; then
  if build_linux_quietly kestrune; then
    program=$linux_build/kestrune
  else
    echo "FAILED: the kestrune target of build/linux did not build"
    failed=1
  fi
fi
if [ -n "$program" ]; then
  echo "the whole program ($program):"
  # About 20 s; the bound only stops a hang.
  timeout -k 10 120 bash "$root/tests/reliability/linux/program_faults_test.sh" "$program" 2>&1 |
    tee "$work/program.log" | sed 's/^/  /'
  status=${PIPESTATUS[0]}
  if [ "$status" -eq 77 ]; then
    echo "the whole program: skipped, a tool it needs is missing (see above)"
  else
    tally "$work/program.log" "$status"
  fi
fi

echo "backend faults: cases $cases, passed $passed"
[ "$failed" -eq 0 ] && [ "$passed" -eq "$cases" ]
