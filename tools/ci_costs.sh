#!/usr/bin/env bash
# Keeps the measured cost of every test from the last full run (CTest's own cost record in each
# build folder) as the costs tools/setup.sh seeds a fresh build with, so CTest starts the longest
# tests first there too:
#   bash tools/ci_costs.sh      after `bash tools/setup.sh test`
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p tests/ci_costs
for pair in build:release build-asan:sanitize; do
  dir=${pair%%:*} name=${pair#*:}
  data=$dir/Testing/Temporary/CTestCostData.txt
  [ -s "$data" ] || { echo "ci_costs.sh: no cost record in $dir" >&2; exit 1; }
  # The record: "name runs seconds" lines, then "---" and the names of the tests that failed.
  awk '$0 == "---" { exit } NF == 3' "$data" | LC_ALL=C sort > "tests/ci_costs/$name.txt"
  echo "tests/ci_costs/$name.txt: $(wc -l < "tests/ci_costs/$name.txt") tests"
done
