#!/usr/bin/env bash
# Set-up, configure, build with the sanitizers on, run the fuzz targets for a bounded time,
# then every test. Exits non-zero when anything failed.
set -euo pipefail
source "$(dirname "$0")/env.sh"
"$top/scripts/setup.sh"

build="$top/build-test"
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DHVN_SANITIZE=ON -DHVN_BUILD_TESTS=ON "${launcher[@]}" >/dev/null
cmake --build "$build" -j "$jobs"

# Fuzzing is bounded (HVN_FUZZ_SECONDS per target, 30 by default; 0 skips it).
fuzz_status=0
fuzz_seconds="${HVN_FUZZ_SECONDS:-30}"
if [ "$fuzz_seconds" != 0 ]; then
  echo "== fuzz targets, ${fuzz_seconds} s each"
  "$top/scripts/fuzz.sh" "$fuzz_seconds" || fuzz_status=$?
fi

export XDG_RUNTIME_DIR=$(mktemp -d)
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
cd "$build"
test_status=0
ctest --output-on-failure -j "$jobs" "$@" || test_status=$?
[ "$fuzz_status" -eq 0 ] || echo "fuzzing failed (status $fuzz_status): see the lines above"
[ "$test_status" -eq 0 ] && [ "$fuzz_status" -eq 0 ]
