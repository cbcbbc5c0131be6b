#!/usr/bin/env bash
# Checks that every folder includes only project headers of its own folder or of folders below it
# in the library chain, so a header change rebuilds only the layers above it and no folder's
# library needs one above it to link. Prints file:line and both folders for each include that goes
# upward, file:line and the name for each function an exempted header (HEADER_ONLY_FOR below)
# declares without a body, and file:line for each internal header (*_internal.h) included from
# outside its own folder, and exits 1 if there is any. Needs bash, grep and perl.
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
  'io/udp_wire.h io/udp_wire.cpp io/udp_wire_internal.h'
  'io/udp_link.h io/udp_link.cpp io/network.h io/network_internal.h'
  aircraft/files
  aircraft/airfoils
  aircraft/geometry
  aircraft
  flightmodel
  scenery/formats
  # The tile writer and composer (the cv_zad_writer library, tools/zad): the data generator
  # composes the default scenery's tiles with them, the tests and benchmarks theirs. They stand
  # on the tile decoder alone.
  'tools/zad/zad_writer.h tools/zad/zad_writer.cpp tools/zad/zad_scene.h tools/zad/zad_scene.cpp'
  scenery/build
  scenery/draw
  render
  panel
  panel/avionics
  panel/legacy
  atc
  io
  # The plug-in host; its manager module (plugins/manager) may include only the plug-in
  # interface headers (plugins/include), checked below.
  plugins
  sim
  'apps/*'
  tools
)

# Not checked: the tests and benchmarks reach into every layer. No single file is exempt: the
# definitions unit of the globals (core/hl_types.cpp) includes only core's records, and a global
# whose record is declared above core is defined with its owner's code.
EXEMPT_DIRS=(tests bench build)
EXEMPT_FILES=()

# Headers of a higher folder that lower folders (a list, "[header]=folder ...") may read because
# they declare no function: records, constants, templates and inline code need no library, so
# including them links nothing upward. None is listed: what a lower folder needs from above it
# comes through a record of its own (core/ytest_grid.h) or a hook record it declares
# (flightmodel/state/fm_hooks.h, shell/service_hooks.h). A header listed here is scanned: one that
# declares a function without defining it in the header fails the check.
declare -A HEADER_ONLY_FOR=(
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

# One line of grep -n over includes ("path:line:#include \"header\"") into file, line and header.
split_include() {
  file=${1%%:*}
  local rest=${1#*:}
  line=${rest%%:*}
  header=${rest#*:}
  header=${header#*\"}
  header=${header%%\"*}
}

# declared_functions HEADER: prints "line: name" for each function HEADER declares and does not
# define itself. Comments, strings and preprocessor lines are blanked first; the bodies of
# functions and initialisers are skipped, the contents of classes, structs, unions, enums,
# namespaces and extern blocks are read. A statement there that ends in a parameter list (and
# its qualifiers) declares a function, unless it is defaulted, deleted or pure, a function
# pointer, a type alias, a friend or a static_assert; it counts as defined when the header also
# has a body (or a defaulted definition) under the same name: inline members defined after their
# class, the members of templates.
declared_functions() {
  perl -0777 -ne '
    s{//[^\n]*|/\*.*?\*/}{ my $c = $&; $c =~ s/[^\n]/ /g; $c }gse;
    s{"(?:\\.|[^"\\\n])*"|'"'"'(?:\\.|[^'"'"'\\\n])*'"'"'}{""}g;
    s{^[ \t]*#(?:[^\n]*\\\n)*[^\n]*}{ my $c = $&; $c =~ s/[^\n]/ /g; $c }gme;
    my (@stack, %defined, @declared);
    my ($stmt, $line, $body_depth) = ("", 1, 0);
    my $name_of = sub {
      my ($t) = @_;
      return $1 if $t =~ /(operator\s*(?:\(\s*\)|[^\s\w(]+)|~?[A-Za-z_]\w*)\s*(?:<[^()]*>)?\s*\(/;
      return "";
    };
    for my $ch (split //) {
      $line++ if $ch eq "\n";
      if ($body_depth > 0) {
        $body_depth++ if $ch eq "{";
        $body_depth-- if $ch eq "}";
        $stmt = "" if $body_depth == 0;
        next;
      }
      if ($ch eq "{") {
        if ($stmt =~ /\b(?:class|struct|union|enum|namespace)\b[^()]*$/ ||
            $stmt =~ /\bextern\s*""\s*$/) {
          push @stack, 1;
        } else {
          my $n = $name_of->($stmt);
          $defined{$n} = 1 if $n ne "" && $stmt =~ /\)[^()]*$|\)\s*:/;
          $body_depth = 1;
        }
        $stmt = "";
      } elsif ($ch eq "}") {
        pop @stack;
        $stmt = "";
      } elsif ($ch eq ";") {
        my $t = $stmt;
        $stmt = "";
        $t =~ s/\s+/ /g;
        $t =~ s/^\s*(?:(?:public|private|protected)\s*:\s*)*//;
        next if $t =~ /^\s*(?:typedef|using|friend|static_assert|template\s*<[^>]*>\s*friend)\b/;
        if ($t =~ /=\s*(?:default|delete|0)\s*$/) {
          my $n = $name_of->($t);
          $defined{$n} = 1 if $n ne "";
          next;
        }
        my $qualifier = qr/const|noexcept(?:\([^()]*\))?|override|final|volatile|&|&&|->\s*[\w:<>,\s*&]+/;
        next unless $t =~ /\)(?:\s|$qualifier)*$/;
        next if $t =~ /\(\s*[*&]/;
        next if $t =~ /=/;
        my $n = $name_of->($t);
        push @declared, [$line, $n] if $n ne "";
      } else {
        $stmt .= $ch;
      }
    }
    for my $d (@declared) { print "$d->[0]: $d->[1]\n" unless $defined{$d->[1]}; }
  ' "$1"
}

failures=0
header_faults=0

# An exempt header must stay free of functions that need a library.
for header in "${!HEADER_ONLY_FOR[@]}"; do
  [[ -f $header ]] || continue
  while IFS= read -r found; do
    [[ -z $found ]] && continue
    echo "$header:${found%%:*}: declares ${found#*: }() without a body, but is exempted for" \
         "${HEADER_ONLY_FOR[$header]}: only headers that declare no function may be"
    header_faults=$((header_faults + 1))
  done < <(declared_functions "$header")
done

while IFS= read -r entry; do
  split_include "$entry"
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

# A folder's internal header (name_internal.h beside its public name.h) holds what only the
# folder's own files and its own tests use: reset functions and helpers a test reaches into. Its
# users are the files of that very directory and the tests that mirror it (tests/<directory>/ and
# its gl/ and long/ halves, the same folder's tests built as programs of their own; not the other
# subfolders, which mirror other folders); every other file, a parent or child folder, another
# folder's tests, the benchmarks, goes through the public header. Nothing is exempt here.
internal_faults=0
while IFS= read -r entry; do
  split_include "$entry"
  file=${file#./}
  [[ $header == */*_internal.h ]] || continue
  home=${header%/*}
  dir=${file%/*}
  [[ $dir == "$file" ]] && dir=''
  [[ $dir == "$home" || $dir == "tests/$home" || $dir == "tests/$home/gl" ||
     $dir == "tests/$home/long" ]] && continue
  echo "$file:$line: includes \"$header\", internal to $home; only $home/ and tests/$home/ may"
  internal_faults=$((internal_faults + 1))
done < <(grep -rn --include='*.h' --include='*.cpp' --exclude-dir=build --exclude-dir=.git \
           '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]*_internal\.h"' . |
           sort -t: -k1,1 -k2,2n || true)

if (( internal_faults > 0 )); then
  echo "check_layers: $internal_faults internal header(s) included from another folder" >&2
fi

# The panel draws only through its GL record (panel/panel_gl.h), so a recorder can stand in for
# OpenGL: in the panel's folders only the real record's unit includes a GL header.
PANEL_GL_FOLDERS=(panel panel/avionics panel/legacy)
PANEL_GL_UNIT=panel/panel_gl.cpp
gl_faults=0
for dir in "${PANEL_GL_FOLDERS[@]}"; do
  [[ -d $dir ]] || continue
  while IFS= read -r entry; do
    file=${entry%%:*}
    rest=${entry#*:}
    line=${rest%%:*}
    [[ $file == "$PANEL_GL_UNIT" ]] && continue
    echo "$file:$line: includes a GL header; the panel draws through $PANEL_GL_UNIT's record only"
    gl_faults=$((gl_faults + 1))
  done < <(find "$dir" -maxdepth 1 -type f \( -name '*.h' -o -name '*.cpp' \) -print0 |
             xargs -0 -r grep -Hn -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](GL/|GLES|EGL/|epoxy/|SDL2?/SDL_opengl|SDL_opengl)' |
             sort -t: -k1,1 -k2,2n)
done

if (( gl_faults > 0 )); then
  echo "check_layers: $gl_faults GL include(s) in the panel outside its GL record" >&2
fi

# The plug-in manager is a module apart from the simulator: it sees it only through the
# interface headers, never through a simulator header it would have to link.
while IFS= read -r entry; do
  split_include "$entry"
  [[ $header == plugins/include/* || $header != */* ]] && continue
  echo "${file#./}:$line: the plug-in manager includes \"$header\"; it may include only plugins/include/"
  failures=$((failures + 1))
done < <(grep -rn --include='*.h' --include='*.cpp' --include='*.c' \
           '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' ./plugins/manager 2>/dev/null || true)

if (( header_faults > 0 )); then
  echo "check_layers: $header_faults function(s) declared in exempted headers" >&2
fi
if (( failures > 0 )); then
  echo "check_layers: $failures include(s) go up the library chain" >&2
fi
(( failures + header_faults + gl_faults + internal_faults > 0 )) && exit 1
echo "check_layers: no include goes up the library chain"
