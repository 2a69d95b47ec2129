#!/usr/bin/env bash
# Set-up, build, start the chip simulator and then the program against it. Exits with the
# program's own status; a simulator that cannot start is reported and the program starts anyway.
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
sim="$build/sim/hvn-vi2c-sim"
sim_pid=""
sim_dir=""
# Whatever happened to the simulator, stopping it never changes how run.sh ends.
stop_sim() {
  if [ -n "$sim_pid" ]; then
    kill "$sim_pid" 2>/dev/null || true
    wait "$sim_pid" 2>/dev/null || true
  fi
  if [ -n "$sim_dir" ]; then rm -rf "$sim_dir" || true; fi
}
trap stop_sim EXIT

if [ -x "$sim" ]; then
  # The simulator prints one line once every socket listens, or ends at once with status 1 when
  # one cannot be opened (its reason on standard error). Its standard output comes through a
  # pipe, so run.sh waits for that line, or for the end, and no longer.
  sim_dir=$(mktemp -d)
  mkfifo "$sim_dir/out"
  "$sim" >"$sim_dir/out" 2>"$sim_dir/err" &
  sim_pid=$!
  exec {sim_out}<"$sim_dir/out"
  ready=""
  read_status=0
  read -r -t 10 -u "$sim_out" ready || read_status=$?
  exec {sim_out}<&-
  if [[ "$ready" == "hvn-vi2c-sim ready "* ]]; then
    echo "run.sh: simulator ${ready#hvn-vi2c-sim }"
  elif [ "$read_status" -gt 128 ]; then
    echo "run.sh: the chip simulator did not report ready within 10 s; starting the program anyway" >&2
  else
    # Its output ended without the line: the simulator has ended.
    sim_status=0
    wait "$sim_pid" 2>/dev/null || sim_status=$?
    sim_pid=""
    echo "run.sh: the chip simulator could not start (status $sim_status):" >&2
    sed 's/^/  /' "$sim_dir/err" >&2 || true
    if grep -q 'Address already in use' "$sim_dir/err" 2>/dev/null; then
      echo "run.sh: its port is taken, so a simulator is probably running already (from an earlier run?);" \
           "the program will talk to whatever listens there" >&2
    fi
    echo "run.sh: starting the program without a simulator of its own" >&2
  fi
else
  echo "run.sh: no simulator at $sim; starting the program without it" >&2
fi

step "run the program"
status=0
"$build/app/HVN_GUI" "$@" || status=$?
[ "$status" -eq 0 ] || echo "run.sh: the program ended with status $status" >&2
exit "$status"
