#!/usr/bin/env bash
# The layer check on small trees this test writes: a tree whose lower folders include only their
# own and lower headers, and higher headers that declare no function, passes; an include up the
# chain fails, and so does an exempted header that declares a function without a body, and an
# internal header included from outside its folder and that folder's tests (their gl/ half
# included, the tests of its subfolders not). The shipped check exempts no header; the exemption
# cases run a copy of it whose list names the tree's tile record.
#
# Usage: check_layers_test.sh path/to/check_layers.sh
set -uo pipefail
check=${1:?usage: check_layers_test.sh path/to/check_layers.sh}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The check with one exempted header, as a project that needs one would list it.
exempting="$work/check_layers_exempting.sh"
sed 's|^declare -A HEADER_ONLY_FOR=($|&\n  [scenery/build/xdeg_struct.h]=flightmodel|' "$check" >"$exempting"
grep -q '^  \[scenery/build/xdeg_struct.h\]=flightmodel$' "$exempting" ||
  { echo "FAIL the check's exemption list was not found to extend"; exit 1; }

# put TREE FILE: writes standard input to FILE under TREE.
put() {
  local path="$1/$2"
  mkdir -p "${path%/*}"
  cat >"$path"
}

# The clean tree every case starts from. The flight model reads the exempted header of a higher
# folder (a record with inline lookups, a template whose members are defined after its class,
# a value type with a member declared inline in the class and defined below it); the definitions
# unit of the globals includes only core's records, and the global of a higher record is defined
# with its owner's code.
clean_tree() {
  put "$1" core/util.h <<'EOF'
#pragma once
int clamp_int(int v, int lo, int hi);
EOF
  put "$1" scenery/build/xdeg_struct.h <<'EOF'
#pragma once
struct Vector2 { double dx = 0.0, dy = 0.0; };
struct Point2 {
  double x = 0.0, y = 0.0;
  inline Point2 operator+(const Vector2& v) const;
};
inline Point2 Point2::operator+(const Vector2& v) const { return Point2{x + v.dx, y + v.dy}; }
template <class T>
class XBuckets {
 public:
  XBuckets();
  ~XBuckets();
  unsigned Insert(T item);
  bool Empty() const { return total_ == 0; }
 private:
  unsigned total_ = 0;
};
template <class T>
XBuckets<T>::XBuckets() : total_(0) {}
template <class T>
XBuckets<T>::~XBuckets() = default;
template <class T>
unsigned XBuckets<T>::Insert(T item) {
  (void)item;
  return ++total_;
}
struct xdeg_struct {
  int ret_parcel_i(float x) const { return x > 0.0f ? 1 : 0; }
  void (*on_change)(int cell) = nullptr;
  XBuckets<Point2> ytest_buckets;
};
extern xdeg_struct xdeg[12][8];
EOF
  put "$1" render/puff.h <<'EOF'
#pragma once
// A comment that names a function does not declare one: void spawn_puff(float x);
class puff_class {
 public:
  void spawn_puff(float x, float y, float z);
};
extern puff_class puff;
EOF
  put "$1" flightmodel/world/world_step.cpp <<'EOF'
#include "core/util.h"
#include "scenery/build/xdeg_struct.h"
int world_step() { return clamp_int(xdeg[0][0].ret_parcel_i(1.0f), 0, 3); }
EOF
  put "$1" core/hl_types.cpp <<'EOF'
#include "core/util.h"
int clamp_max = 3;
EOF
  put "$1" render/puff.cpp <<'EOF'
#include "render/puff.h"
puff_class puff;
EOF
}

# Each case: a name, what it changes in the clean tree, whether the check passes, and a line the
# check must print (empty: the case's pass line).
case_clean() { :; }
case_upward_include() {
  put "$1" flightmodel/world/plane_step.cpp <<'EOF'
#include "core/util.h"
#include "render/puff.h"
void plane_step() { puff.spawn_puff(0, 0, 0); }
EOF
}
case_shell_includes_simulator() {
  put "$1" sim/flight_start.h <<'EOF'
#pragma once
void init_flt_0(int type_start1, int type_start2);
EOF
  put "$1" shell/standins.cpp <<'EOF'
#include "sim/flight_start.h"
void init_flt_0(int, int) {}
EOF
}
case_globals_unit_includes_upward() {
  put "$1" core/hl_types.cpp <<'EOF'
#include "core/util.h"
#include "render/puff.h"
puff_class puff;
EOF
}
case_exempt_member_function() {
  put "$1" scenery/build/xdeg_struct.h <<'EOF'
#pragma once
struct clou_field_struct {
  void cloud_update();
  int ret_parcel_i(float x) const { return x > 0.0f ? 1 : 0; }
};
extern clou_field_struct& clou_field;
EOF
}
case_exempt_free_function() {
  put "$1" scenery/build/xdeg_struct.h <<'EOF'
#pragma once
struct Point2 { double x = 0.0, y = 0.0; };
namespace geo {
double distance(const Point2& a,
                const Point2& b);
}
EOF
}
case_exempt_template_member_missing() {
  put "$1" scenery/build/xdeg_struct.h <<'EOF'
#pragma once
template <class T>
class XBuckets {
 public:
  unsigned Insert(T item);
  void Reset(unsigned levels) const;
};
template <class T>
unsigned XBuckets<T>::Insert(T item) { (void)item; return 0; }
EOF
}
case_panel_includes_gl() {
  put "$1" panel/panel_gl.cpp <<'EOF'
#include <GL/gl.h>
void panel_gl_end() { glEnd(); }
EOF
  put "$1" panel/avionics/gps_draw.cpp <<'EOF'
#include "core/util.h"
#include <GL/gl.h>
void gps_draw() { glEnd(); }
EOF
}
case_panel_gl_record_only() {
  put "$1" panel/panel_gl.cpp <<'EOF'
#include <GL/gl.h>
void panel_gl_end() { glEnd(); }
EOF
}

case_internal_header_at_home() {
  put "$1" io/sound_engine_internal.h <<'EOF'
#pragma once
void SOUND_reset_engine();
EOF
  put "$1" io/sound_engine.cpp <<'EOF'
#include "io/sound_engine_internal.h"
void SOUND_reset_engine() {}
EOF
  put "$1" tests/io/sound_engine_test.cpp <<'EOF'
#include "io/sound_engine_internal.h"
int main() { SOUND_reset_engine(); }
EOF
}
case_internal_header_from_above() {
  case_internal_header_at_home "$1"
  put "$1" sim/app_update.cpp <<'EOF'
#include "core/util.h"
#include "io/sound_engine_internal.h"
void app_update() { SOUND_reset_engine(); }
EOF
}
case_internal_header_from_other_tests() {
  case_internal_header_at_home "$1"
  put "$1" tests/sim/app_update_test.cpp <<'EOF'
#include "io/sound_engine_internal.h"
int main() { SOUND_reset_engine(); }
EOF
}
case_internal_header_from_gl_tests() {
  case_internal_header_at_home "$1"
  put "$1" tests/io/gl/sound_engine_gl_test.cpp <<'EOF'
#include "io/sound_engine_internal.h"
int main() { SOUND_reset_engine(); }
EOF
}
case_internal_header_from_sub_tests() {
  put "$1" panel/small_gauges_internal.h <<'EOF'
#pragma once
int SMALL_reset_gauges();
EOF
  put "$1" tests/panel/avionics/gps_draw_test.cpp <<'EOF'
#include "panel/small_gauges_internal.h"
int main() { return SMALL_reset_gauges(); }
EOF
}
case_internal_header_from_subfolder() {
  put "$1" panel/small_gauges_internal.h <<'EOF'
#pragma once
int SMALL_reset_gauges();
EOF
  put "$1" panel/avionics/gps_draw.cpp <<'EOF'
#include "panel/small_gauges_internal.h"
int gps_draw() { return SMALL_reset_gauges(); }
EOF
}

cases=(
  # name                             check      passes  line the check prints
  "clean                             exempting  yes     check_layers: no include goes up the library chain"
  "clean                             shipped    no      flightmodel/world/world_step.cpp:2: flightmodel includes \"scenery/build/xdeg_struct.h\" of scenery/build, which is above it"
  "upward_include                    exempting  no      flightmodel/world/plane_step.cpp:2: flightmodel includes \"render/puff.h\" of render, which is above it"
  "shell_includes_simulator          exempting  no      shell/standins.cpp:1: shell includes \"sim/flight_start.h\" of sim, which is above it"
  "globals_unit_includes_upward      exempting  no      core/hl_types.cpp:2: core includes \"render/puff.h\" of render, which is above it"
  "exempt_member_function            exempting  no      scenery/build/xdeg_struct.h:3: declares cloud_update() without a body"
  "exempt_free_function              exempting  no      scenery/build/xdeg_struct.h:5: declares distance() without a body"
  "exempt_template_member_missing    exempting  no      scenery/build/xdeg_struct.h:6: declares Reset() without a body"
  "panel_gl_record_only              exempting  yes     check_layers: no include goes up the library chain"
  "panel_includes_gl                 exempting  no      panel/avionics/gps_draw.cpp:2: includes a GL header"
  "internal_header_at_home           exempting  yes     check_layers: no include goes up the library chain"
  "internal_header_from_above        exempting  no      sim/app_update.cpp:2: includes \"io/sound_engine_internal.h\", internal to io"
  "internal_header_from_other_tests  exempting  no      tests/sim/app_update_test.cpp:1: includes \"io/sound_engine_internal.h\", internal to io"
  "internal_header_from_subfolder    exempting  no      panel/avionics/gps_draw.cpp:1: includes \"panel/small_gauges_internal.h\", internal to panel"
  "internal_header_from_gl_tests     exempting  yes     check_layers: no include goes up the library chain"
  "internal_header_from_sub_tests    exempting  no      tests/panel/avionics/gps_draw_test.cpp:1: includes \"panel/small_gauges_internal.h\", internal to panel"
)

failed=0
for row in "${cases[@]}"; do
  read -r name which passes expected <<<"$row"
  tree="$work/$name-$which"
  clean_tree "$tree"
  "case_$name" "$tree"
  script=$check
  [[ $which == exempting ]] && script=$exempting
  out=$(bash "$script" "$tree" 2>&1)
  status=$?
  if [[ $passes == yes && $status -ne 0 ]] || [[ $passes == no && $status -ne 1 ]]; then
    echo "FAIL $name ($which): exit status $status, expected $([[ $passes == yes ]] && echo 0 || echo 1)"
    echo "$out" | sed 's/^/    /'
    failed=1
  elif [[ $out != *"$expected"* ]]; then
    echo "FAIL $name ($which): the output lacks: $expected"
    echo "$out" | sed 's/^/    /'
    failed=1
  else
    echo "ok   $name ($which)"
  fi
done
exit $failed
