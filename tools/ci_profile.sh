#!/usr/bin/env bash
# Times the phases of .ci/run (each configure, build and test pass) and lists the slowest tests
# of each pass from CTest's own timing. Run it on a fresh clone, under `taskset -c 0,1` to see
# what a two-core CI machine takes:
#   taskset -c 0,1 bash tools/ci_profile.sh [log]
# With a log that already exists it only prints the tables of that log.
set -uo pipefail
cd "$(dirname "$0")/.."
log=${1:-ci_profile.log}

if [ ! -s "$log" ]; then
  t0=$EPOCHREALTIME
  bash .ci/run 2>&1 | while IFS= read -r line; do
    printf '%s %s\n' "$EPOCHREALTIME" "$line"
  done > "$log"
  rc=${PIPESTATUS[0]}
  printf '%s %s\n' "$EPOCHREALTIME" "ci_profile: .ci/run exited $rc" >> "$log"
  printf '%s %s\n' "$t0" "ci_profile: start" >> "$log"
fi

awk '
  function flush(name, t) { if (name != "") printf "  %-34s %7.0f s\n", name, t - mark; mark = t }
  NR == 1 || $2 == "ci_profile:" && $3 == "start" { if (start == "" || $1 < start) start = $1 }
  { t = $1; if (mark == "") mark = t; last = t }
  /-- Build files have been written to:/ { flush("install + configure " $NF, t); phase = "build " $NF }
  /Test project / { flush(phase, t); phase = "tests " $NF; pass++ }
  /Total Test time/ { flush(phase, t); phase = "" }
  / Test +#[0-9]+: / {
    for (i = 1; i <= NF; i++) if ($i == "sec") secs = $(i - 1)
    match($0, /#[0-9]+: [^ ]+/); name = substr($0, RSTART, RLENGTH); sub(/#[0-9]+: /, "", name)
    printf "%d %s %s\n", pass, secs, name > "/dev/stderr"
  }
  /ci_profile: .ci\/run exited/ { flush(phase == "" ? "rest" : phase, t); rc = $NF }
  END {
    printf "  %-34s %7.0f s (exit %s)\n", "whole .ci/run", last - start, rc
  }
' < <(sort -s -n -k1,1 "$log") 2> "$log.tests"
for pass in $(cut -d' ' -f1 "$log.tests" | sort -u); do
  echo "  slowest tests of test pass $pass:"
  awk -v p="$pass" '$1 == p { printf "    %8.2f s  %s\n", $2, $3 }' "$log.tests" | sort -rn | head -15
done
rm -f "$log.tests"
