#!/usr/bin/env bash
# Checks that the C++ files follow the root .clang-format, with Debian's
# clang-format-14 (other versions format some constructs differently). Lists
# each file that would change and exits 1 when there is any.
#   scripts/check-format.sh [FILE|FOLDER...]   (default: every C++ file git tracks)
# To format a file: clang-format-14 -i FILE
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

formatter=clang-format-14
command -v $formatter >/dev/null || { echo "$formatter is needed (scripts/install-deps.sh format)" >&2; exit 2; }

files=()
if [ $# -eq 0 ]; then
  mapfile -t files < <(cd "$root" && git ls-files -- '*.cc' '*.h' '*.cpp' '*.hpp')
  cd "$root"
else
  mapfile -t files < <(find "$@" -type f \( -name '*.cc' -o -name '*.h' -o -name '*.cpp' -o -name '*.hpp' \) | sort)
fi

((${#files[@]})) || { echo "no C++ files to check"; exit 0; }

# One run over every file: clang-format names each file that would change in
# a "code should be clang-formatted" diagnostic.
status=0
report=$($formatter --style=file:"$root/.clang-format" --dry-run --Werror "${files[@]}" 2>&1) || status=$?
mapfile -t offenders < <(sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' \
  <<<"$report" | sort -u)
if [ $status -ne 0 ] && ((${#offenders[@]} == 0)); then
  echo "$report" >&2
  echo "$formatter failed" >&2
  exit 2
fi

if ((${#offenders[@]})); then
  printf 'not formatted: %s\n' "${offenders[@]}"
  echo "${#offenders[@]} of ${#files[@]} C++ files are not formatted ($formatter -i FILE formats one)"
  exit 1
fi
echo "all ${#files[@]} C++ files are formatted"
