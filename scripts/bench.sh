#!/usr/bin/env bash
# Builds the benchmarks (optimised, no sanitizers) and runs each; every program measures
# its floor in the same run and prints the ratio against it.
set -euo pipefail
source "$(dirname "$0")/env.sh"
"$top/scripts/setup.sh"

build="$top/build-bench"
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release -DHVN_BUILD_BENCH=ON -DHVN_BUILD_TESTS=OFF "${launcher[@]}" >/dev/null
cmake --build "$build" -j "$jobs"

export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR=$(mktemp -d)
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
status=0
for b in "$build"/bench/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  # Some benchmarks serve or scan virtual port 0 (TCP 2080), which the tests use too.
  flock /tmp/hvn-port2080.lock "$b" "$@" || status=1
done
exit $status
