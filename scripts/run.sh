#!/usr/bin/env bash
# Set-up, build, start the chip simulator and then the program against it.
set -euo pipefail
source "$(dirname "$0")/env.sh"
step "set-up: scripts/setup.sh"
"$top/scripts/setup.sh"

build="$top/build"
step "configure ($build)"
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHVN_BUILD_TESTS=OFF "${launcher[@]}" >/dev/null
step "build ($build)"
cmake --build "$build" -j "$jobs"

step "start the chip simulator"
sim_pid=""
if [ -x "$build/sim/hvn-vi2c-sim" ]; then
  "$build/sim/hvn-vi2c-sim" &
  sim_pid=$!
  trap 'kill "$sim_pid" 2>/dev/null; wait "$sim_pid" 2>/dev/null' EXIT
  sleep 0.3
fi
step "run the program"
"$build/app/HVN_GUI" "$@"
