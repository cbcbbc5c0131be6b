#!/usr/bin/env bash
# Installs what the suite needs, builds it and then either starts the simulator or runs the tests.
#   tools/setup.sh run        build the programs and the default data, start Aviorna
#   tools/setup.sh test       every test in its full form, as CI runs it: the release pass and the
#                             sanitizer pass side by side, then every fuzz target and the checks
#   tools/setup.sh release    the release pass alone: build everything, run every test and each
#                             benchmark once
#   tools/setup.sh sanitize   the sanitizer pass alone: a second build, with clang, AddressSanitizer
#                             and UBSan, which also builds every fuzz target, and every test in it;
#                             then the thread check
#   tools/setup.sh tsan       the thread check alone: the platform's tests of the sound and voice
#                             threads, built with clang and ThreadSanitizer
#   tools/setup.sh fuzz       every fuzz target for FUZZ_SECONDS (default 20) from its seeds
# Each phase prints its time, so a slow step shows in the log (tools/ci_profile.sh tabulates it).
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-test}

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

# The processor time of this script's finished children (user and system), in whole seconds:
# the shell's own record in /proc, since `times` in a command substitution would speak of the
# substitution's subshell.
children_cpu() {
  local tick
  tick=$(getconf CLK_TCK)
  awk -v tick="$tick" '{ sub(/^.*\) /, ""); printf "%.0f", ($14 + $15) / tick }' "/proc/$$/stat"
}
phase_start=$SECONDS
phase_cpu=$(children_cpu)
phase_done() {
  local cpu
  cpu=$(children_cpu)
  echo "setup.sh: $1 took $((SECONDS - phase_start)) s ($((cpu - phase_cpu)) s of processor time)"
  phase_start=$SECONDS
  phase_cpu=$cpu
}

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
  # As many compiles as cores, not ninja's two more: in the full form two builds run side by side.
  cmake --build "$dir" -j "$jobs" ${1:+--target "$@"}
  phase_done "building $dir${1:+ ($*)}"
}

jobs=$(nproc 2>/dev/null || echo 2)

# Tests that open windows get a virtual display of their own; GL tests draw offscreen anyway.
under_display() { xvfb-run -a -s "-screen 0 1920x1080x24" "$@"; }

# Line tables are enough for the backtraces of a failed test, and compile far faster than full
# debug information.
release=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG")

# Measured costs of the tests (CTest's own cost record from an earlier full run), so that a fresh
# build starts the longest tests first instead of in the order they are defined; CTest keeps
# refining its copy in the build folder from then on.
seed_costs() {  # build-folder costs-file
  local dest=$1/Testing/Temporary/CTestCostData.txt
  if [ ! -s "$dest" ] && [ -s "$2" ]; then
    mkdir -p "$(dirname "$dest")"
    cp "$2" "$dest"
  fi
}

shuffle_seed() { sed -n 's/^CORVESSA_SHUFFLE_SEED:STRING=//p' "$1/CMakeCache.txt"; }

release_build() {
  configure build "${release[@]}" -DCORVESSA_WHOLE_RUNS=OFF
  build build
}
# Every test suite in a process of its own, the long flights' programs also whole and shuffled,
# and every benchmark once, each case for the smallest time (label bench_smoke).
release_tests() {
  echo "setup.sh: each test suite in a process of its own, and the long flights' programs whole," \
       "shuffled with seed $(shuffle_seed build)"
  seed_costs build tests/ci_costs/release.txt
  under_display ctest --test-dir build --output-on-failure -j "$test_jobs"
  phase_done "testing build"
}

# Clang, since libFuzzer comes with it alone: one build compiles every fuzz target too (and
# whatever only clang rejects), and runs their seed corpora beside the tests. The libraries and
# the tests' own code are instrumented once, at -O1 (the top CMakeLists.txt and
# tests/CMakeLists.txt). Every test program runs whole and shuffled with the seed of the testing
# build, in shards (tests/CMakeLists.txt); the long flights (label flight_long) exercise the flight
# model, which the shorter flights cover here, and run in the release pass only.
sanitize_build() {
  CC=clang CXX=clang++ configure build-asan -DCMAKE_BUILD_TYPE=Debug -DCORVESSA_SANITIZE=ON \
    -DCORVESSA_FUZZ=ON -DCORVESSA_BENCH=OFF
  build build-asan
}
sanitize_tests() {
  echo "setup.sh: each test program whole, shuffled with seed $(shuffle_seed build-asan), in shards"
  seed_costs build-asan tests/ci_costs/sanitize.txt
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 under_display \
    ctest --test-dir build-asan --output-on-failure -LE flight_long -j "$test_jobs"
  phase_done "testing build-asan"
}

# The voice's start hands its result from the voice thread to the caller, whose frame may end the
# moment it sees it: a late touch of that frame happens inside the C library's condition calls,
# which AddressSanitizer does not watch and ThreadSanitizer does. A third build, of the platform
# library and its test program alone, runs the sound and voice tests under the thread checker;
# any report fails it. The sound and voice libraries are not built with the checker: what they do
# on their own threads is left out (tools/tsan.supp), nothing of the project's own code.
tsan_build() {
  CC=clang CXX=clang++ configure build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVESSA_TSAN=ON \
    -DCORVESSA_BENCH=OFF
  build build-tsan test_platform
}
tsan_tests() {
  ALSOFT_DRIVERS=null CORVESSA_LOOPBACK_ONLY=1 \
    TSAN_OPTIONS="halt_on_error=1 suppressions=$PWD/tools/tsan.supp" \
    build-tsan/tests/test_platform --gtest_filter='audio_test.*:AudioEndDeathTest.*'
  phase_done "testing build-tsan"
}

fuzz_all() {
  # One target a core, on every core: nothing else runs while they do, so each rate is one core's.
  local rc=0
  FUZZ_JOBS=$jobs bash tools/fuzz_all.sh "${FUZZ_SECONDS:-20}" || rc=$?
  phase_done "fuzzing"
  return "$rc"
}

# Runs "$@" with every line of its output prefixed by NAME, so two passes side by side stay
# readable; its exit status is the command's.
tagged() {  # name command...
  local name=$1; shift
  ( set -o pipefail; "$@" 2>&1 | sed -u "s/^/[$name] /" )
}

test_jobs=$jobs

install_packages
case "$mode" in
  run)
    configure build "${release[@]}"
    build build programs
    cd build/Corvessa && ./Aviorna
    ;;
  test)
    # The two passes run side by side, each with the whole machine's cores: a build's link steps
    # and a test pass's waits leave cores idle that the other pass fills. Both start copies of the
    # simulator, peers and loopback servers on the same loopback addresses and ports, so each pass
    # runs in a network namespace of its own, with a loopback of its own; where no namespace can
    # be made (neither as root nor as a mapped user) they run one after the other. A pass that
    # fails lets the other finish, so one run shows every failure; the fuzz runs and the checks
    # follow on the whole machine.
    netns=()
    if unshare --net ip link set lo up 2>/dev/null; then
      netns=(unshare --net)
    elif unshare --map-root-user --net ip link set lo up 2>/dev/null; then
      netns=(unshare --map-root-user --net)
    fi
    own_loopback() { "${netns[@]}" bash -c 'ip link set lo up && exec "$@"' own_loopback "$@"; }
    failed=0
    if [ ${#netns[@]} -gt 0 ]; then
      tagged release own_loopback bash tools/setup.sh release &
      release_pid=$!
      tagged sanitize own_loopback bash tools/setup.sh sanitize &
      sanitize_pid=$!
      wait "$release_pid" || { echo "setup.sh: the release pass failed"; failed=1; }
      wait "$sanitize_pid" || { echo "setup.sh: the sanitizer pass failed"; failed=1; }
    else
      echo "setup.sh: no network namespace can be made here; the two passes run one after the other"
      tagged release bash tools/setup.sh release || { echo "setup.sh: the release pass failed"; failed=1; }
      tagged sanitize bash tools/setup.sh sanitize || { echo "setup.sh: the sanitizer pass failed"; failed=1; }
    fi
    phase_start=$SECONDS
    phase_cpu=$(children_cpu)
    fuzz_all || failed=1
    bash tools/check_declared.sh build || failed=1
    bash tools/check_layers.sh || failed=1
    phase_done "the checks"
    echo "setup.sh: the full form took $SECONDS s"
    exit "$failed"
    ;;
  release)
    release_build
    release_tests
    ;;
  sanitize)
    sanitize_build
    sanitize_tests
    tsan_build
    tsan_tests
    ;;
  tsan)
    tsan_build
    tsan_tests
    ;;
  fuzz)
    fuzz_all
    ;;
  *)
    echo "usage: tools/setup.sh run|test|release|sanitize|tsan|fuzz" >&2
    exit 2
    ;;
esac
