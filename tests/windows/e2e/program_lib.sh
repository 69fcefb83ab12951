# shellcheck shell=bash
# Running the real Kestrune.exe in dry-run mode in the current Wine prefix and
# talking to it through its command line. Source after wine_session.sh, with
# $exe the program to run.
#   program_folder <name>     copies $exe to a folder of the prefix ($folder_unix)
#   start_program [args...]   starts it (dry run) with the settings $program_ini
#                             (a printf format; an idle date-mode plan when
#                             unset) and waits for its answer
#   stop_program              ends the prefix's processes
#   command <arguments...>    the answer in $out, $err, $code
#   json_field <name>         a field of the JSON answer in $out
#   requests                  how many requests the dry-run log holds
#   wait_for_requests <n> <s> waits up to s seconds for n requests
#   check_that <desc> <cmd>   counts a failure when cmd fails

program_folder() {
  folder_unix="$WINEPREFIX/drive_c/Kestrune $1"
  mkdir -p "$folder_unix"
  cp "${exe:?}" "$folder_unix/"
  program_exe=$(winepath -w "$folder_unix/Kestrune.exe")
  dry_run_log="$folder_unix/Kestrune-dry-run.log"
}

# shellcheck disable=SC2120  # the arguments are the program's, when a test has some
start_program() {
  rm -f "$dry_run_log"
  # shellcheck disable=SC2059  # the settings are the format
  printf "${program_ini:-[CB]\r\nRBFS=1\r\n[Set]\r\nSD=1\r\n}" >"$folder_unix/Kestrune.ini"
  KESTRUNE_DRY_RUN=1 wine "$program_exe" "$@" >"$work/program.out" 2>&1 &
  program_pid=$!
  for _ in $(seq 300); do
    command --status
    [ "$code" = 0 ] && return 0
    sleep 0.1
  done
  fail "the program did not start"
}

stop_program() {
  wineserver -k 2>/dev/null || true
  wait "$program_pid" 2>/dev/null || true
  wineserver -w 2>/dev/null || true
}

command() {
  code=0
  KESTRUNE_DRY_RUN=1 timeout 60 wine "$program_exe" "$@" >"$work/command.out" 2>"$work/command.err" ||
    code=$?
  out=$(tr -d '\r' <"$work/command.out")
  err=$(tr -d '\r' <"$work/command.err")
}

json_field() {
  python3 -c 'import json,sys; print(json.dumps(json.loads(sys.argv[1])[sys.argv[2]]))' "$out" "$1" 2>/dev/null ||
    true
}

requests() {
  if [[ -f $dry_run_log ]]; then grep -c 'dry run: ' "$dry_run_log" || true; else echo 0; fi
}

wait_for_requests() {
  local count=$1 seconds=$2
  for _ in $(seq $((seconds * 20))); do
    (($(requests) >= count)) && return 0
    sleep 0.05
  done
  return 1
}

check_that() {
  local desc=$1
  shift
  if "$@"; then echo "ok: $desc"; else fail "$desc (code $code, out '$out', err '$err')"; fi
}
