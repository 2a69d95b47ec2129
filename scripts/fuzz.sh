#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, HVN_FUZZ=ON) in build-fuzz and runs each one for the
# given number of seconds (default 30). Prints the executions per target. Exits non-zero when
# a target crashed, leaked, hung or ran out of memory; the input that did it is copied to
# fuzz/regressions/<target>/, to be kept as a regression once the bug is fixed.
set -euo pipefail
source "$(dirname "$0")/env.sh"

seconds="${1:-30}"
build="$top/build-fuzz"

mkdir -p "$build"
# Configured as the program is built, without its tests; only the fuzz targets and the libraries
# they link are built.
CC=clang CXX=clang++ cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DHVN_FUZZ=ON -DHVN_BUILD_TESTS=OFF -DHVN_ONLY= "${launcher[@]}" >"$build/configure.log" 2>&1 \
  || { cat "$build/configure.log"; exit 1; }
cmake --build "$build" -j "$jobs" --target hvn_fuzzers >"$build/build.log" 2>&1 || { tail -50 "$build/build.log"; exit 1; }

export XDG_RUNTIME_DIR="$(mktemp -d)"
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
export QT_QPA_PLATFORM=offscreen
# use_tls=0: see tests/CMakeLists.txt (the leak tracer crashes on unloaded thread-local storage).
export LSAN_OPTIONS="use_tls=0:suppressions=$top/fuzz/lsan.supp:print_suppressions=0"

# The targets run side by side, as many at a time as the build's jobs: each runs for its own
# seconds whatever the others do, and the suite waits for the run's length once, not once a target.
run_target() {
  local exe=$1 target corpus artifacts dict=() status=0
  target=$(basename "$exe")
  corpus="$build/corpus/$target"
  artifacts="$build/artifacts/$target"
  mkdir -p "$corpus" "$artifacts"
  rm -f "$artifacts"/*
  for dir in "$top/fuzz/seeds/$target" "$top/fuzz/regressions/$target"; do
    [ -d "$dir" ] && cp -n "$dir"/* "$corpus"/ 2>/dev/null || true
  done
  [ -f "$top/fuzz/dicts/$target.dict" ] && dict=(-dict="$top/fuzz/dicts/$target.dict")
  # close_fd_mask=3: the code under test reports every failure on standard error, which
  # would swamp the run; libFuzzer and the sanitizers keep their own copy for the report.
  "$exe" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -close_fd_mask=3 \
    -print_final_stats=1 "${dict[@]}" -artifact_prefix="$artifacts/" "$corpus" >"$build/$target.log" 2>&1 || status=$?
  echo "$status" >"$build/$target.status"
}

targets=()
for exe in "$build"/fuzz/fuzz_*; do
  [ -x "$exe" ] && [ -f "$exe" ] || continue
  targets+=("$exe")
done
running=0
for exe in "${targets[@]}"; do
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
  rm -f "$build/$(basename "$exe").status"
  run_target "$exe" &
  running=$((running + 1))
done
wait

failed=0
for exe in "${targets[@]}"; do
  target=$(basename "$exe")
  log="$build/$target.log"
  artifacts="$build/artifacts/$target"
  status=$(cat "$build/$target.status" 2>/dev/null || echo "?")
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  printf '%-20s %10s executions' "$target" "${execs:-?}"
  if [ "$status" != 0 ] || ls "$artifacts"/* >/dev/null 2>&1; then
    failed=1
    mkdir -p "$top/fuzz/regressions/$target"
    for f in "$artifacts"/*; do
      [ -f "$f" ] && cp "$f" "$top/fuzz/regressions/$target/"
    done
    printf '  FAILED (status %s; input kept in fuzz/regressions/%s; log %s)\n' "$status" "$target" "$log"
    grep -m1 -E 'ERROR|runtime error|deadly signal' "$log" || true
  else
    printf '  ok\n'
  fi
done
exit "$failed"
