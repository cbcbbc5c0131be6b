#!/usr/bin/env bash
# Installs what the suite needs, builds it and then either starts the simulator or runs the tests.
#   tools/setup.sh run        build the programs and the default data, start Aviorna
#   tools/setup.sh test       build everything and run every test, and each benchmark once
#   tools/setup.sh sanitize   the same tests in a second build, with clang, AddressSanitizer and
#                             UBSan, which also builds every fuzz target
# Each phase prints its time, so a slow step shows in the log (tools/ci_profile.sh tabulates it).
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-test}

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

phase_start=$SECONDS
phase_done() { echo "setup.sh: $1 took $((SECONDS - phase_start)) s"; phase_start=$SECONDS; }

install_packages() {
  local pkgs missing=()
  pkgs=$(grep -v '^\s*#' tools/packages.txt | grep -v '^\s*$')
  for p in $pkgs; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    as_root env DEBIAN_FRONTEND=noninteractive apt-get update
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
  fi
  phase_done "installing packages"
}

# configure DIR [cmake options...]; build DIR [targets...]
configure() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@"
  phase_done "configuring $dir"
}
build() {
  local dir=$1; shift
  cmake --build "$dir" ${1:+--target "$@"}
  phase_done "building $dir${1:+ ($*)}"
}

jobs=$(nproc 2>/dev/null || echo 2)

# Tests that open windows get a virtual display of their own; GL tests draw offscreen anyway.
under_display() { xvfb-run -a -s "-screen 0 1920x1080x24" "$@"; }

# Line tables are enough for the backtraces of a failed test, and compile far faster than full
# debug information.
release=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG")

install_packages
case "$mode" in
  run)
    configure build "${release[@]}"
    build build programs
    cd build/Corvessa && ./Aviorna
    ;;
  test)
    # Each program's whole shuffled run is left to the sanitizer pass and to builds configured by
    # hand, where CORVESSA_WHOLE_RUNS is on (the long flights' whole runs stay here). Every
    # benchmark runs once as well, each case for the smallest time (label bench_smoke).
    configure build "${release[@]}" -DCORVESSA_WHOLE_RUNS=OFF
    build build
    echo "setup.sh: each test suite in a process of its own, and the long flights' programs whole, shuffled with seed" \
         "$(sed -n 's/^CORVESSA_SHUFFLE_SEED:STRING=//p' build/CMakeCache.txt)"
    under_display ctest --test-dir build --output-on-failure -j "$jobs"
    phase_done "testing build"
    ;;
  sanitize)
    # Clang, since libFuzzer comes with it alone: one build compiles every fuzz target too (and
    # whatever only clang rejects), and runs their seed corpora beside the tests. The libraries
    # and the tests' own code are instrumented once, at -O1 (the top CMakeLists.txt and
    # tests/CMakeLists.txt); tools/fuzz_all.sh runs the fuzzers of this tree. Every test program
    # runs whole and shuffled with the seed of the testing build, in a few shards
    # (tests/CMakeLists.txt); the long flights (label flight_long) run in the testing build only
    # and are not built here.
    CC=clang CXX=clang++ configure build-asan -DCMAKE_BUILD_TYPE=Debug -DCORVESSA_SANITIZE=ON \
      -DCORVESSA_FUZZ=ON -DCORVESSA_BENCH=OFF
    build build-asan
    echo "setup.sh: each test program whole, shuffled with seed" \
         "$(sed -n 's/^CORVESSA_SHUFFLE_SEED:STRING=//p' build-asan/CMakeCache.txt), in shards"
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 under_display \
      ctest --test-dir build-asan --output-on-failure -LE flight_long -j "$jobs"
    phase_done "testing build-asan"
    ;;
  *)
    echo "usage: tools/setup.sh run|test|sanitize" >&2
    exit 2
    ;;
esac
