# shellcheck shell=bash
# The Wine session the Windows scripts share: a work directory, the Chinese
# locale built there (the machine's locales stay as they are), a virtual
# display, and fresh Wine prefixes with the settings every prefix needs. One
# trap ends every prefix's wineserver and the display and removes the work
# directory.
#   source scripts/windows/wine_session.sh    # sets $work, the trap, LANG, DISPLAY
#   new_prefix <name>                          # exports WINEPREFIX=$work/<name>
#   wine_session_at_exit <command string>      # run first at exit
#   fail <message>                             # counts in $failures
set -euo pipefail

work=$(mktemp -d /tmp/kestrune-wine.XXXXXX)
xvfb_pid=
prefixes=()
wine_session_exit_steps=()
wine_session_at_exit() { wine_session_exit_steps+=("$1"); }
cleanup() {
  local prefix step
  for step in "${wine_session_exit_steps[@]}"; do eval "$step" || true; done
  for prefix in "${prefixes[@]}"; do
    WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
  done
  if [[ -n $xvfb_pid ]]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

# ---- Chinese locale, without touching the system's locales ----
export LOCPATH=$work/locales
mkdir -p "$LOCPATH"
localedef -i zh_CN -f UTF-8 "$LOCPATH/zh_CN.UTF-8"
export LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

# ---- virtual display ----
Xvfb -displayfd 9 -noreset -screen 0 1280x800x24 -nolisten tcp 9>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [[ -s $work/display ]] && break
  sleep 0.1
done
export DISPLAY=:$(head -n1 "$work/display")

# Settings every prefix gets: windows the program draws itself (no window
# manager on the virtual display), and a Chinese face for the Chinese fonts.
cat >"$work/settings.reg.txt" <<'REG'
Windows Registry Editor Version 5.00

[HKEY_CURRENT_USER\Software\Wine\X11 Driver]
"Managed"="N"

[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
"SimSun"="Noto Sans CJK SC"
"NSimSun"="Noto Sans CJK SC"
"宋体"="Noto Sans CJK SC"
"Microsoft YaHei"="Noto Sans CJK SC"
REG
{ printf '\xff\xfe'; iconv -f UTF-8 -t UTF-16LE "$work/settings.reg.txt"; } >"$work/settings.reg"

new_prefix() {
  export WINEPREFIX=$work/$1
  prefixes+=("$WINEPREFIX")
  # wineboot and regedit may report a failure while the prefix is still made
  # fine; what counts is that the prefix exists afterwards.
  wineboot -i >/dev/null 2>&1 || true
  wine regedit /S "$(winepath -w "$work/settings.reg")" >/dev/null 2>&1 || true
  wineserver -w || true
  if [[ ! -d $WINEPREFIX/drive_c ]]; then fail "Wine prefix $1 was not created"; fi
}
