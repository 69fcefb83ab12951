#!/bin/bash
# scripts/check-format.sh on small files: it must fail on, and name, exactly
# the files clang-format would change, judge by the project's .clang-format
# (100 columns) rather than clang-format's default (80), and pass a tree
# that is formatted.
set -uo pipefail
check_format="$(dirname "$0")/../../../scripts/check-format.sh"
command -v clang-format-14 >/dev/null || { echo "SKIP: clang-format-14 is not installed"; exit 77; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
check() {  # check <description> <command...>
  if "${@:2}"; then echo "ok: $1"; else echo "FAILED: $1"; failures=$((failures + 1)); fi
}

mkdir -p "$work/tidy/nested" "$work/mixed"
# Formatted by the project's style; the wide one only at 100 columns.
printf 'int Add(int a, int b) {\n  return a + b;\n}\n' >"$work/tidy/add.cc"
printf 'int Sum(int first_value, int second_value, int third_value, int fourth_value, int fifth) {\n  return first_value;\n}\n' \
  >"$work/tidy/nested/wide.h"
cp "$work/tidy/add.cc" "$work/mixed/add.cc"
printf 'int Add(int a,int b){return a+b;}\n' >"$work/mixed/squeezed.cc"
printf 'struct Point {\n    int x;\n};\n' >"$work/mixed/indented.h"

bash "$check_format" "$work/tidy" >"$work/tidy.out" 2>&1
check "a formatted tree passes, 100-column lines included" test $? -eq 0

bash "$check_format" "$work/mixed" >"$work/mixed.out" 2>&1
check "a badly formatted file fails the check" test $? -eq 1
check "  each such file is named" grep -qx "not formatted: $work/mixed/squeezed.cc" "$work/mixed.out"
check "  (a header too)" grep -qx "not formatted: $work/mixed/indented.h" "$work/mixed.out"
check "  and only those" test "$(grep -c '^not formatted: ' "$work/mixed.out")" -eq 2

[ $failures -eq 0 ] || { cat "$work"/*.out; exit 1; }
echo "all checks passed"
