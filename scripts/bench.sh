#!/usr/bin/env bash
# Builds the benchmarks (optimised, no sanitizers) and runs each; every program measures
# its floor in the same run and prints the ratio against it.
set -euo pipefail
source "$(dirname "$0")/env.sh"
"$top/scripts/setup.sh"

build="$top/build-bench"
# Test fixtures (the simulator launcher) are configured too; only the benchmarks are built.
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release -DHVN_BUILD_BENCH=ON -DHVN_BUILD_TESTS=ON "${launcher[@]}" >/dev/null
targets=$(cmake --build "$build" --target help | sed -n 's/^\.\.\. \(bench_[A-Za-z0-9_]*\)$/\1/p' | grep -v '_autogen$')
cmake --build "$build" -j "$jobs" --target $targets

export QT_QPA_PLATFORM=offscreen
# The benchmarks serve and scan virtual ports of their own, apart from the tests' ports (from 4000)
# and from a simulator a user may have running on the default 2080.
export HVN_VI2C_BASE_PORT=3200
export XDG_RUNTIME_DIR=$(mktemp -d)
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
status=0
for b in "$build"/bench/bench_*; do
  [ -f "$b" ] && [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" "$@" || status=1
done
exit $status
