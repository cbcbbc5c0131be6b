#!/usr/bin/env bash
# Times the phases of .ci/run (each configure, build and test pass, with their processor time)
# and lists the slowest tests of each pass from CTest's own timing. Run it on a fresh clone, under
# `taskset -c 0-3` to see what a four-core machine takes:
#   taskset -c 0-3 bash tools/ci_profile.sh [log]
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

# The phases as setup.sh reports them (wall and processor time), the whole run's time, and the
# slowest tests of each pass ([release] and [sanitize] prefix the two passes' lines).
grep -E 'setup.sh: .* took [0-9]+ s|ci_profile: .ci/run exited' "$log" |
  sed -E 's/^[0-9.]+ //' | awk '
    /ci_profile:/ { rc = $NF; next }
    { pass = ($1 ~ /^\[/) ? $1 : "[ci]"; sub(/^\[[a-z]+\] /, "")
      sub(/^setup.sh: /, ""); printf "  %-10s %s\n", pass, $0 }
    END { if (rc != "") printf "  .ci/run exited %s\n", rc }'
awk 'NR == 1 { start = $1 } { last = $1 } END { printf "  whole .ci/run: %.0f s\n", last - start }' \
  < <(sort -s -n -k1,1 "$log")
for pass in release sanitize; do
  echo "  slowest tests of the $pass pass:"
  grep -E "^[0-9.]+ \[$pass\] .* Test +#[0-9]+: " "$log" | awk '{
      for (i = 1; i <= NF; i++) if ($i == "sec") secs = $(i - 1)
      match($0, /#[0-9]+: [^ ]+/); name = substr($0, RSTART, RLENGTH); sub(/#[0-9]+: /, "", name)
      printf "    %8.2f s  %s\n", secs, name }' | sort -rn | head -15
done
