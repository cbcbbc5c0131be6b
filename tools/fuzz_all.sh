#!/usr/bin/env bash
# Runs every libFuzzer target for SECONDS each from its seeds, a few at a time, each pinned to a
# core of its own, and prints each target's inputs a second and any finding:
#   bash tools/fuzz_all.sh SECONDS [target...]
# The fuzzers come from the clang sanitizer build (build-asan, CORVESSA_FUZZ on), which this
# configures and builds when needed (as `tools/setup.sh sanitize` does). What each target runs from
# (seed folders and files, the programs that write seeds, its dictionary and options) is listed by
# tests/fuzz/CMakeLists.txt in the build's tests/fuzz/fuzz_targets.txt.
#   FUZZ_JOBS   fuzzers at once (default 4)
#   FUZZ_CPUS   cores they run on, one each, e.g. "4-7" (default: the cores this shell may use)
#   FUZZ_OUT    folder of each run's corpus, log and findings (default /tmp/corvessa_fuzz)
#   FUZZ_BUILD_JOBS   parallel compiles when the fuzzers need building (default: ninja's)
#   FUZZ_BUILD   the build folder (default build-asan); one configured by hand must have
#                CORVESSA_FUZZ on and clang
# Exit status 1 when any target found something (a crash-, leak-, timeout- or oom- file in its
# folder, or libFuzzer ending in error), 2 on wrong use.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -lt 1 ] || ! [[ $1 =~ ^[0-9]+$ ]]; then
  echo "usage: tools/fuzz_all.sh SECONDS [target...]" >&2
  exit 2
fi
secs=$1
shift
build=${FUZZ_BUILD:-build-asan}
jobs=${FUZZ_JOBS:-4}
out=${FUZZ_OUT:-/tmp/corvessa_fuzz}

# ---- the build ---------------------------------------------------------------------------------
if [ ! -f "$build/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCORVESSA_SANITIZE=ON -DCORVESSA_FUZZ=ON -DCORVESSA_BENCH=OFF
fi
if ! grep -q '^CORVESSA_FUZZ:BOOL=ON' "$build/CMakeCache.txt"; then
  echo "fuzz_all.sh: $build is not configured with CORVESSA_FUZZ=ON and clang" >&2
  exit 2
fi
cmake --build "$build" --target fuzzers ${FUZZ_BUILD_JOBS:+-j "$FUZZ_BUILD_JOBS"}

# ---- what each target runs from ----------------------------------------------------------------
manifest=$build/tests/fuzz/fuzz_targets.txt
declare -A exe dict opts
declare -A seeds           # name -> seed paths, one a line
declare -a names writes=()
while IFS=$'\t' read -r -a f; do
  [ ${#f[@]} -ge 3 ] || continue
  kind=${f[0]} name=${f[1]}
  case "$kind" in
    fuzzer) exe[$name]=${f[2]}; names+=("$name") ;;
    seeds) seeds[$name]+="${f[2]}"$'\n' ;;
    dict) dict[$name]=${f[2]} ;;
    option) opts[$name]+=" ${f[2]}" ;;
    write) writes+=("$(printf '%q ' "${f[@]:2}")") ;;
  esac
done < "$manifest"
if [ $# -gt 0 ]; then
  for n in "$@"; do
    [ -n "${exe[$n]:-}" ] || { echo "fuzz_all.sh: no fuzz target '$n'" >&2; exit 2; }
  done
  names=("$@")
fi

# Seeds that programs write (tiles, datagrams, sounds, snapshots and the navigation files made in
# code or by the generator).
for w in "${writes[@]}"; do
  eval "$w" > /dev/null
done

# ---- the cores ---------------------------------------------------------------------------------
expand_cpus() {
  local part lo hi list=()
  IFS=, read -r -a parts <<< "$1"
  for part in "${parts[@]}"; do
    if [[ $part == *-* ]]; then
      lo=${part%-*} hi=${part#*-}
      for ((c = lo; c <= hi; c++)); do list+=("$c"); done
    else
      list+=("$part")
    fi
  done
  echo "${list[@]}"
}
read -r -a cpus <<< "$(expand_cpus "${FUZZ_CPUS:-$(sed -n 's/^Cpus_allowed_list:\s*//p' /proc/self/status)}")"
[ "$jobs" -le "${#cpus[@]}" ] || jobs=${#cpus[@]}

# ---- the runs ----------------------------------------------------------------------------------
rm -rf "$out"
mkdir -p "$out"
run_one() {  # name cpu
  local name=$1 cpu=$2 dir=$out/$1 k=0 src f
  mkdir -p "$dir/corpus"
  while IFS= read -r src; do
    [ -n "$src" ] || continue
    if [ -d "$src" ]; then
      while IFS= read -r -d '' f; do
        cp "$f" "$dir/corpus/s$((k++))_$(basename "$f" | tr -c 'A-Za-z0-9._\n-' _)"
      done < <(find "$src" -type f -print0)
    elif [ -f "$src" ]; then
      cp "$src" "$dir/corpus/s$((k++))_$(basename "$src" | tr -c 'A-Za-z0-9._\n-' _)"
    fi
  done <<< "${seeds[$name]:-}"
  # One process a target: nothing else adds to its corpus, so it never rereads the folder (which
  # would run every input it saved there once more).
  local args=(-max_total_time="$secs" -timeout=30 -print_final_stats=1 -reload=0
              -artifact_prefix="$dir/")
  [ -n "${dict[$name]:-}" ] && args+=(-dict="${dict[$name]}")
  # shellcheck disable=SC2206
  [ -n "${opts[$name]:-}" ] && args+=(${opts[$name]})
  local rc=0 TIMEFORMAT='%U %S'
  { time (cd "$dir" && taskset -c "$cpu" "${exe[$name]}" "${args[@]}" corpus \
      > log 2>&1); } 2> "$dir/cpu" || rc=$?
  echo "$rc" > "$dir/rc"
}

declare -A busy   # pid -> cpu
free=("${cpus[@]:0:$jobs}")
for name in "${names[@]}"; do
  while [ ${#free[@]} -eq 0 ]; do
    wait -n -p done_pid || true
    free+=("${busy[$done_pid]}")
    unset "busy[$done_pid]"
  done
  cpu=${free[0]}
  free=("${free[@]:1}")
  run_one "$name" "$cpu" &
  busy[$!]=$cpu
done
wait

# ---- the report --------------------------------------------------------------------------------
failed=0
printf '%-16s %10s %10s %12s  %s\n' target inputs "inputs/s" "per CPU s" result
for name in "${names[@]}"; do
  dir=$out/$name
  runs=$(sed -n 's/^stat::number_of_executed_units:\s*//p' "$dir/log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec:\s*//p' "$dir/log" | tail -1)
  read -r user sys < "$dir/cpu" || true
  per_cpu=$(awk -v n="${runs:-0}" -v u="${user:-0}" -v s="${sys:-0}" \
            'BEGIN { t = u + s; printf "%.0f", (t > 0 ? n / t : 0) }')
  findings=$(cd "$dir" && ls -d crash-* leak-* timeout-* oom-* 2>/dev/null || true)
  rc=$(cat "$dir/rc")
  if [ -n "$findings" ] || [ "$rc" != 0 ]; then
    failed=1
    result="FINDING (exit $rc) ${findings//$'\n'/ }"
  else
    result=ok
  fi
  printf '%-16s %10s %10s %12s  %s\n' "$name" "${runs:-?}" "${rate:-?}" "$per_cpu" "$result"
done
if [ "$failed" = 1 ]; then
  for name in "${names[@]}"; do
    dir=$out/$name
    if [ "$(cat "$dir/rc")" != 0 ]; then
      echo "==== $name: $dir/log (end)"
      grep -v '^#[0-9]*\s' "$dir/log" | tail -60
    fi
  done
  echo "fuzz_all.sh: findings above; each is in $out/<target>/ (replay it with $build/tests/fuzz/replay_<target> FILE)" >&2
fi
exit "$failed"
