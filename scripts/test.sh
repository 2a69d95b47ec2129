#!/usr/bin/env bash
# Set-up, configure, build with the sanitizers on, and run every test.
set -euo pipefail
source "$(dirname "$0")/env.sh"
"$top/scripts/setup.sh"

build="$top/build-test"
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DHVN_SANITIZE=ON -DHVN_BUILD_TESTS=ON "${launcher[@]}" >/dev/null
cmake --build "$build" -j "$jobs"

export XDG_RUNTIME_DIR=$(mktemp -d)
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
cd "$build"
ctest --output-on-failure -j "$jobs" "$@"
