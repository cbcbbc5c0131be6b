// Whether a part slot of an aircraft exists: propeller blades 0-7, wing panels 8-55 and bodies
// 56-94 (77-84 the engine nacelles of engines 0-7), each present only while it has not failed.
//
// A slot outside the asked range is a programming error: the fatal alert, then 0 should the
// alert ever return. Main thread only.
//
// has_this_wing and has_this_body are inline: the force pass asks them for every surface and
// body in several of its stages, twice a frame, and the call cost more than the test.
#pragma once
#include "aircraft/geometry/engine_kinds.h"

// The fatal alert of a surface index outside 0..55; 0.
int PRESENCE_bad_wing(int i);

// Surface i (0..55): for 0-7 the propeller disc of thrust point i; for 8-55 the panel's
// `part_eq`, or 0 once the panel has been torn off.
inline int has_this_wing(int p, int i) {
  if (i < 0 || i >= ACF_WINGS) return PRESENCE_bad_wing(i);
  if (p < 0 || p >= ACF_SLOTS) return 0;
  if (i < ACF_ENGINES) return has_this_thru(p, i, THRU_DISC);
  if (flt[p].fail_stat[FAIL_surface_item(i)] == FLT_FAILED) return 0;
  const std::vector<veh_part_struct>& part = veh[p].part;
  return static_cast<size_t>(i) < part.size() ? part[static_cast<size_t>(i)].part_eq : 0;
}
// The fatal alert of a body index outside 56..94; 0.
int PRESENCE_bad_body(int b);

// Body b (56..94): its `part_eq`, or 0 for a nacelle whose engine has separated.
inline int has_this_body(int p, int b) {
  if (b < ACF_WINGS || b >= ACF_PARTS) return PRESENCE_bad_body(b);
  if (p < 0 || p >= ACF_SLOTS) return 0;
  if (b >= 77 && b <= 84 && flt[p].fail_stat[FAIL_nacelle_item(b)] == FLT_FAILED) return 0;
  const std::vector<veh_part_struct>& part = veh[p].part;
  return static_cast<size_t>(b) < part.size() ? part[static_cast<size_t>(b)].part_eq : 0;
}
// Any part slot 0..94, by the test of its range.
int has_this_part(int p, int i);
