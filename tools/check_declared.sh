#!/usr/bin/env bash
# Lists the functions the tree declares and nothing defines, so that a declared function can be
# trusted to exist. A declaration without a body counts as defined when a built object file
# defines its name (nm), or when a header or a compiled source file holds its body (an inline or
# template function, or a static one the optimiser folded away).
#
#   tools/check_declared.sh [build-folder]    default: build, which must hold a full build
#
# Exits 1 when it finds any. Needs universal-ctags (to read the declarations; tools/packages.txt
# lists it) and nm. .ci/run runs it on the test build; it takes seconds.
# Names are compared with their innermost scope (class::function), not their parameters: a
# missing overload of a name whose other overload exists goes unnoticed.
set -euo pipefail
export LC_ALL=C
cd "$(dirname "$0")/.."
build=${1:-build}

command -v ctags >/dev/null && ctags --version 2>/dev/null | grep -q 'Universal Ctags' ||
  { echo "check_declared: needs universal-ctags (apt-get install universal-ctags)" >&2; exit 2; }
[ -f "$build/compile_commands.json" ] ||
  { echo "check_declared: no $build/compile_commands.json; configure and build first" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Source files the build compiles, relative to the tree.
grep -o '"file": *"[^"]*"' "$build/compile_commands.json" | sed 's/.*"file": *"//; s/"$//' |
  sed "s|^$PWD/||" | sort -u >"$work/compiled"

# kind|scope|name|file:line|properties|source line for every function body and body-less
# declaration.
git ls-files '*.h' '*.cpp' |
  ctags -L - -x --language-force=c++ --kinds-c++=pf --fields-c++=+{properties} \
    --_xformat='%{kind}|%{scope}|%{name}|%{input}:%{line}|%{C++.properties}|%C' -o - >"$work/tags"

# Key: innermost scope and name, spaces dropped ("operator =" is nm's "operator=").
# Anonymous namespaces count as no scope.
key_awk='function key(scope, name) {
  sub(/.*::/, "", scope); if (scope ~ /^__anon/) scope = ""
  gsub(/ /, "", name); return scope "::" name }'

# Declarations: no body, and not defaulted, deleted or pure. What ctags takes for a declaration
# but has no return type and is no constructor or destructor is a macro's use (a static_assert,
# a benchmark's registration).
awk -F'|' "$key_awk"'
  $1 != "prototype" || $5 ~ /(default|delete|pure)/ { next }
  { line = $0; for (i = 0; i < 5; ++i) line = substr(line, index(line, "|") + 1)
    sub(/^[ \t]+/, "", line); cls = $2; sub(/.*::/, "", cls) }
  line ~ /^static_assert/ { next }
  index(line, $3 "(") == 1 && $3 != cls && substr($3, 1, 1) != "~" { next }
  { print key($2, $3) "|" $4 }' \
  "$work/tags" | sort -t'|' -k1,1 >"$work/declared"

# Bodies in headers and in compiled sources; a defaulted or deleted declaration is its own body.
awk -F'|' -v compiled="$work/compiled" "$key_awk"'
  BEGIN { while ((getline f < compiled) > 0) built[f] = 1 }
  $1 == "prototype" && $5 ~ /(default|delete)/ { print key($2, $3) }
  $1 == "function" { f = $4; sub(/:[0-9]+$/, "", f)
                     if (f ~ /\.h$/ || f in built) print key($2, $3) }' \
  "$work/tags" >"$work/defined"

# Symbols defined by the built objects, reduced to the same key: operators are shielded,
# template arguments, ABI tags and parameter lists dropped, and the last two name parts kept.
# Objects count too: what ctags takes for a declaration may be an object built with arguments.
find "$build" -name '*.o' -print0 | xargs -0 nm -C --defined-only >"$work/nm" ||
  { echo "check_declared: nm could not read every object in $build" >&2; exit 2; }
awk '$2 ~ /^[TtWwBbDdRrVv]$/ { $1 = ""; $2 = ""; sub(/^  /, ""); print }' "$work/nm" |
  sed -e 's/(anonymous namespace):://g' -e 's/\[abi:[^]]*\]//g' \
      -e 's/operator()/operator@call/g' -e 's/operator<=>/operator@ship/g' \
      -e 's/operator<<=/operator@shlq/g' -e 's/operator>>=/operator@shrq/g' \
      -e 's/operator<</operator@shl/g' -e 's/operator>>/operator@shr/g' \
      -e 's/operator<=/operator@le/g' -e 's/operator>=/operator@ge/g' \
      -e 's/operator->/operator@arrow/g' -e 's/operator</operator@lt/g' -e 's/operator>/operator@gt/g' \
      -e ':a' -e 's/<[^<>]*>//g' -e 'ta' -e 's/(.*//' |
  sed -e 's/operator@call/operator()/g' -e 's/operator@ship/operator<=>/g' \
      -e 's/operator@shlq/operator<<=/g' -e 's/operator@shrq/operator>>=/g' \
      -e 's/operator@shl/operator<</g' -e 's/operator@shr/operator>>/g' \
      -e 's/operator@le/operator<=/g' -e 's/operator@ge/operator>=/g' \
      -e 's/operator@arrow/operator->/g' -e 's/operator@lt/operator</g' -e 's/operator@gt/operator>/g' |
  awk '{ n = split($0, part, "::"); gsub(/ /, "", part[n])
         print (n > 1 ? part[n - 1] : "") "::" part[n] }' >>"$work/defined"
# Sorted on the same first field as the declarations, or join misses names with a "|" in them.
sort -t'|' -k1,1 -u "$work/defined" -o "$work/defined"

# Declared keys with no definition, with where each is declared.
join -t'|' -v1 -1 1 -2 1 "$work/declared" "$work/defined" >"$work/missing" || true
count=$(wc -l <"$work/missing")
if [ "$count" -gt 0 ]; then
  awk -F'|' '{ printf "%s: %s declared, defined nowhere\n", $2, substr($1, 1, 2) == "::" ? substr($1, 3) : $1 }' \
    "$work/missing" | sort -t: -k1,1 -k2,2n
  echo "check_declared: $count declared but undefined of $(wc -l <"$work/declared") declarations"
  exit 1
fi
echo "check_declared: all $(wc -l <"$work/declared") declarations are defined"
