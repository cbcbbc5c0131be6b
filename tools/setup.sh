#!/usr/bin/env bash
# Installs what the suite needs, builds it and then either starts the simulator or runs the tests.
#   tools/setup.sh run        build, make the default data, start Aviorna
#   tools/setup.sh test       build and run every test
#   tools/setup.sh sanitize   the same tests in a second build with AddressSanitizer and UBSan
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-test}

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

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
}

build() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@"
  cmake --build "$dir"
}

jobs=$(nproc 2>/dev/null || echo 2)

# Tests that open windows get a virtual display of their own; GL tests draw offscreen anyway.
under_display() { xvfb-run -a -s "-screen 0 1920x1080x24" "$@"; }
install_packages
case "$mode" in
  run)
    build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cd build/Corvessa && ./Aviorna
    ;;
  test)
    build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
    under_display ctest --test-dir build --output-on-failure -j "$jobs"
    ;;
  sanitize)
    build build-asan -DCMAKE_BUILD_TYPE=Debug -DCORVESSA_SANITIZE=ON -DCORVESSA_BENCH=OFF
    ASAN_OPTIONS=detect_leaks=1 under_display ctest --test-dir build-asan --output-on-failure -j "$jobs"
    ;;
  *)
    echo "usage: tools/setup.sh run|test|sanitize" >&2
    exit 2
    ;;
esac
