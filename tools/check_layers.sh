#!/usr/bin/env bash
# Checks that every folder includes only project headers of its own folder or of folders below it
# in the library chain, so a header change rebuilds only the layers above it and no folder's
# library needs one above it to link. Prints file:line and both folders for each include that goes
# upward and exits 1 if there is any.
#
# Usage: tools/check_layers.sh [tree]   (default: the tree this script sits in)
set -euo pipefail

# The library chain, bottom to top: the same order as the corvessa_library calls in CMakeLists.txt.
# An entry ending in "/*" makes each of its subfolders a folder of that rank; such siblings may not
# include each other. An entry of file names is a unit library: those files have that rank, not
# their folder's. The tools sit at the top and may include anything.
CHAIN=(
  platform
  core
  shell
  'io/udp_wire.h io/udp_wire.cpp'
  'io/udp_link.h io/udp_link.cpp io/network.h'
  aircraft/files
  aircraft/airfoils
  aircraft/geometry
  aircraft
  flightmodel
  scenery/formats
  scenery/build
  scenery/draw
  render
  panel
  panel/avionics
  atc
  io
  sim
  'apps/*'
  tools
)

# Not checked: the tests and benchmarks reach into every layer, and the definitions unit of the
# globals includes the header of every record it defines.
EXEMPT_DIRS=(tests bench build)
EXEMPT_FILES=(
  core/hl_types.cpp
  # The stand-ins define, on purpose, services of higher folders that the shell calls, until
  # their owners land; each then goes from here to its owner's folder and leaves this list.
  # (shell/zoom_standin.cpp needs no place here: the class it completes is declared in core.)
  shell/standins.cpp
)

# Header-only records and templates of a higher folder that lower folders (a list) may read: they
# need no library, so including them links nothing upward. The flight model's ground-height lookup
# walks the tiles' height-test index and the runway strips that scene assembly owns.
declare -A HEADER_ONLY_FOR=(
  [scenery/build/xbuckets.h]=flightmodel
  [scenery/build/patch_struct.h]=flightmodel
  [scenery/build/xdeg_struct.h]=flightmodel
  [scenery/build/rwy_geo_struct.h]=flightmodel
  # The region shift calls tile loading, the puffs and the plug-in host; until their owners land,
  # those functions are shell stand-ins, so the flight model links nothing above it.
  [scenery/build/region_load.h]=flightmodel
  [render/puff.h]=flightmodel
  [io/plugin_host.h]=flightmodel
  # The world step's services above it (sound, joysticks, data output) are shell stand-ins until
  # their owners land, and it reads the cloud grid through that class's inline index functions.
  # The fire and starter key switches and the fire trigger's queries, declared with the devices,
  # are the shell's own (shell/fire_key.cpp), and the weapons of the flight model ask the trigger;
  # the devices header declares functions and includes nothing.
  [io/devices.h]="shell flightmodel"
  [atc/data_output.h]=flightmodel
  [render/clou.h]=flightmodel
  # The radios ask the flight-management computer for its update; a shell stand-in until it lands.
  [panel/avionics/fms.h]=flightmodel
  # The geometry values are header-only and free of project headers; the radios' GPS cross-track
  # uses them.
  [scenery/formats/geometry.h]=flightmodel
)

root=${1:-"$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"}
cd "$root"

# Rank of each file a unit entry names.
declare -A unit_rank unit_name
for i in "${!CHAIN[@]}"; do
  if [[ ${CHAIN[$i]} == *' '* || ${CHAIN[$i]} == *.h || ${CHAIN[$i]} == *.cpp ]]; then
    for f in ${CHAIN[$i]}; do
      unit_rank[$f]=$i
      unit_name[$f]="unit ${CHAIN[$i]%% *}"
    done
  fi
done

# folder_of PATH: sets `folder` and `rank` to the chain folder holding PATH (the longest entry
# that is a prefix of its directory); rank -1 when none does.
folder_of() {
  local dir=${1%/*} best='' best_rank=-1 i entry
  [[ $dir == "$1" ]] && dir=''
  for i in "${!CHAIN[@]}"; do
    entry=${CHAIN[$i]}
    [[ -n ${unit_rank[$entry%% *]+set} ]] && continue
    if [[ $entry == */\* ]]; then
      local parent=${entry%/\*}
      if [[ $dir == "$parent"/* ]]; then
        local sub=${dir#"$parent"/}
        sub=${sub%%/*}
        if (( ${#parent} + 1 + ${#sub} > ${#best} )); then best="$parent/$sub"; best_rank=$i; fi
      fi
    elif [[ $dir == "$entry" || $dir == "$entry"/* ]]; then
      if (( ${#entry} > ${#best} )); then best=$entry; best_rank=$i; fi
    fi
  done
  folder=$best
  rank=$best_rank
}

is_exempt() {
  local p
  for p in "${EXEMPT_FILES[@]}"; do [[ $1 == "$p" ]] && return 0; done
  for p in "${EXEMPT_DIRS[@]}"; do [[ $1 == "$p"/* ]] && return 0; done
  return 1
}

# folder and rank of each path seen, so each directory is looked up once.
declare -A folder_cache rank_cache
lookup() {
  if [[ -n ${unit_rank[$1]+set} ]]; then
    folder=${unit_name[$1]}
    rank=${unit_rank[$1]}
    return
  fi
  local dir=${1%/*}
  if [[ -z ${rank_cache[$dir]+set} ]]; then
    folder_of "$1"
    folder_cache[$dir]=$folder
    rank_cache[$dir]=$rank
  fi
  folder=${folder_cache[$dir]}
  rank=${rank_cache[$dir]}
}

failures=0
while IFS= read -r entry; do
  file=${entry%%:*}
  rest=${entry#*:}
  line=${rest%%:*}
  header=${rest#*:}
  header=${header#*\"}
  header=${header%%\"*}
  file=${file#./}
  is_exempt "$file" && continue
  lookup "$file"
  from_folder=$folder
  from_rank=$rank
  (( from_rank < 0 )) && continue
  [[ -f $header ]] || continue  # a system or generated header, not one of the tree's
  [[ " ${HEADER_ONLY_FOR[$header]-} " == *" $from_folder "* ]] && continue
  lookup "$header"
  if (( rank < 0 )); then
    echo "$file:$line: $from_folder includes \"$header\" from ${header%/*}, a folder outside the library chain"
    failures=$((failures + 1))
  elif (( rank > from_rank )); then
    echo "$file:$line: $from_folder includes \"$header\" of $folder, which is above it"
    failures=$((failures + 1))
  elif (( rank == from_rank )) && [[ $folder != "$from_folder" ]]; then
    echo "$file:$line: $from_folder includes \"$header\" of $folder, a sibling at its own level"
    failures=$((failures + 1))
  fi
done < <(grep -rn --include='*.h' --include='*.cpp' --exclude-dir=build --exclude-dir=.git \
           '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' . | sort -t: -k1,1 -k2,2n)

if (( failures > 0 )); then
  echo "check_layers: $failures include(s) go up the library chain" >&2
  exit 1
fi
echo "check_layers: no include goes up the library chain"
