# shellcheck shell=bash
# Shared by the tests of condition plans, after e2e_lib.sh: the program's
# output stamped line by line, its dry-run request, and what --status --json
# says of the plan.

# The program's output, each line stamped with the moment it came.
stamp_lines() { while IFS= read -r line; do printf '%s %s\n' "$EPOCHREALTIME" "$line"; done; }
start_stamped() {  # start_stamped <arguments...>: the program, its output in $work/stamped
  : >"$work/stamped"
  "$program" "$@" > >(stamp_lines >>"$work/stamped") 2>>"$work/stderr" &
  app_pid=$!
}
requested() { grep -q ' dry-run: power off$' "$work/stamped"; }
nothing_requested() { ! grep -q dry-run "$work/stamped"; }
request_moment() { awk '/ dry-run: power off$/ {print $1; exit}' "$work/stamped"; }
status_json() { timeout 10 "$program" --status --json 2>/dev/null; }
armed() {
  status_json | python3 -c 'import json,sys; sys.exit(0 if json.load(sys.stdin)["armed"] else 1)' \
    2>/dev/null
}
# first_condition <python expression on `c`, the first condition's progress>
first_condition() {
  status_json | python3 -c "import json,sys; c = json.load(sys.stdin)['condition']['all'][0]; print($1)" \
    2>/dev/null
}
end_program() { stop; wait_for 10 bash -c "! '$program' --status >/dev/null 2>&1"; }
