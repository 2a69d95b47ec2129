#!/usr/bin/env bash
# Set-up, configure, build with the sanitizers on, run the fuzz targets for a bounded time, then
# every test: in the sanitizer build, and once more in an optimised build without sanitizers.
# Exits non-zero when anything failed, naming the step.
set -euo pipefail
source "$(dirname "$0")/env.sh"
step "set-up: scripts/setup.sh"
"$top/scripts/setup.sh"

build="$top/build-test"
step "configure ($build)"
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DHVN_SANITIZE=ON -DHVN_BUILD_TESTS=ON "${launcher[@]}" >/dev/null
step "build ($build)"
cmake --build "$build" -j "$jobs"

# Fuzzing is bounded (HVN_FUZZ_SECONDS per target, 30 by default; 0 skips it).
fuzz_status=0
fuzz_seconds="${HVN_FUZZ_SECONDS:-30}"
if [ "$fuzz_seconds" != 0 ]; then
  step "fuzz targets, ${fuzz_seconds} s each"
  "$top/scripts/fuzz.sh" "$fuzz_seconds" || fuzz_status=$?
fi

step "tests, sanitizer build (ctest)"
export XDG_RUNTIME_DIR=$(mktemp -d)
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
test_status=0
(cd "$build" && ctest --output-on-failure -j "$jobs" "$@") || test_status=$?

# The same suite once more, optimised and without sanitizers, as scripts/run.sh builds the program:
# a value that takes another path through the optimiser must still come out the same.
# HVN_OPTIMISED_TESTS=0 skips it.
rel_status=0
if [ "${HVN_OPTIMISED_TESTS:-1}" != 0 ]; then
  build_rel="$top/build-test-rel"
  step "configure, optimised without sanitizers ($build_rel)"
  # The optimiser's flags of scripts/run.sh's build (-O2 -DNDEBUG), without its debugging
  # information: the same code, built and linked in less time.
  cmake -S "$top" -B "$build_rel" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHVN_SANITIZE=OFF -DHVN_BUILD_TESTS=ON \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" \
    "${launcher[@]}" >/dev/null
  step "build ($build_rel)"
  cmake --build "$build_rel" -j "$jobs"
  step "tests, optimised build (ctest)"
  (cd "$build_rel" && ctest --output-on-failure -j "$jobs" "$@") || rel_status=$?
fi

[ "$fuzz_status" -eq 0 ] || echo "fuzzing failed (status $fuzz_status): see the lines above"
[ "$test_status" -eq 0 ] || echo "tests failed in the sanitizer build (status $test_status): see the lines above"
[ "$rel_status" -eq 0 ] || echo "tests failed in the optimised build (status $rel_status): see the lines above"
step "summary"
[ "$test_status" -eq 0 ] && [ "$rel_status" -eq 0 ] && [ "$fuzz_status" -eq 0 ]
