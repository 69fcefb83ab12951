#!/usr/bin/env bash
# Builds the libFuzzer targets under fuzz/ with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for SECONDS seconds, starting from
# the seeds in fuzz/corpus/<target>/. Inputs that once broke a target live in
# fuzz/regressions/<target>/ and are replayed first.
#
# Usage: scripts/reliability/fuzz.sh SECONDS [TARGET...]
# Prints one line per target:  FUZZ <target> execs=<n> findings=<n>
# Exits 1 when any target has a finding. Findings are kept under
# $KESTRUNE_RELIABILITY_DIR/fuzz-artifacts/<target>/ (default
# <checkout>/build/reliability).
set -euo pipefail
# shellcheck source=scripts/lib/build.sh
source "$(dirname "$0")/../lib/build.sh"
cd "$kestrune_root"
root=$kestrune_root

seconds=${1:?usage: fuzz.sh SECONDS [TARGET...]}
shift
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(profile_fuzzer profile_integer_fuzzer date_time_text_fuzzer command_fuzzer)
fi

work=${KESTRUNE_RELIABILITY_DIR:-$root/build/reliability}
build="$work/fuzz-build"
mkdir -p "$work"

echo "== building fuzz targets in $build"
build_configure fuzz fuzz "$build" || exit 2
cmake --build "$build" -j"$(nproc)" >"$work/fuzz-build.log" 2>&1 ||
  { cat "$work/fuzz-build.log"; exit 2; }

# What a finding is about: the failed property or the sanitizer's summary.
signature() {
  local output
  output=$(ASAN_OPTIONS="symbolize=0:$ASAN_OPTIONS" "$1" "$2" 2>&1 || true)
  grep -m1 -E '^\*\*\* property failed|^SUMMARY:' <<<"$output" || echo "unknown failure"
}

# A smaller quarantine and shorter allocation stacks than the defaults: the
# targets allocate a lot, and this runs them several times faster while still
# catching use after free within a run.
export ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=32:malloc_context_size=10}

total_findings=0
summary=()
for target in "${targets[@]}"; do
  binary="$build/$target"
  corpus="$work/fuzz-corpus/$target"
  artifacts="$work/fuzz-artifacts/$target"
  log="$work/fuzz-$target.log"
  mkdir -p "$corpus" "$artifacts"
  rm -f "$artifacts"/crash-* "$artifacts"/timeout-* "$artifacts"/oom-* "$artifacts"/leak-*

  findings=0
  declare -A kinds=()
  if [ -d "fuzz/regressions/$target" ]; then
    for input in "fuzz/regressions/$target"/*; do
      [ -f "$input" ] || continue
      if ! "$binary" "$input" >/dev/null 2>&1; then
        findings=$((findings + 1))
        kinds["$(signature "$binary" "$input") (regression input $(basename "$input"))"]=1
      fi
    done
  fi

  echo "== fuzzing $target for ${seconds}s"
  # Fork mode goes on after a finding, so one run reports all it finds.
  "$binary" -fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
    -artifact_prefix="$artifacts/" "$corpus" "$root/fuzz/corpus/$target" >"$log" 2>&1 || true

  execs=$(grep -oE '^#[0-9]+' "$log" | tail -1 | tr -d '#')
  execs=${execs:-0}
  for artifact in "$artifacts"/crash-* "$artifacts"/timeout-* "$artifacts"/oom-* "$artifacts"/leak-*; do
    [ -f "$artifact" ] || continue
    findings=$((findings + 1))
    kinds["$(signature "$binary" "$artifact")"]=1
  done
  total_findings=$((total_findings + findings))
  line="FUZZ $target execs=$execs findings=$findings"
  summary+=("$line")
  echo "$line"
  for kind in "${!kinds[@]}"; do echo "    $kind"; done
  unset kinds
done

echo "== fuzz summary (${seconds}s per target)"
printf '%s\n' "${summary[@]}"
[ "$total_findings" -eq 0 ]
