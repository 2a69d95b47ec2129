#!/usr/bin/env bash
# Set-up, build, start the chip simulator and then the program against it.
set -euo pipefail
source "$(dirname "$0")/env.sh"
"$top/scripts/setup.sh"

build="$top/build"
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHVN_BUILD_TESTS=OFF "${launcher[@]}" >/dev/null
cmake --build "$build" -j "$jobs"

sim_pid=""
if [ -x "$build/sim/hvn-vi2c-sim" ]; then
  "$build/sim/hvn-vi2c-sim" &
  sim_pid=$!
  trap 'kill "$sim_pid" 2>/dev/null; wait "$sim_pid" 2>/dev/null' EXIT
  sleep 0.3
fi
"$build/app/HVN_GUI" "$@"
