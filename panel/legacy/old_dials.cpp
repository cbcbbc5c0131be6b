// The legacy engine and airspeed dials and their drawn scales.
#include "panel/legacy/old_dials.h"

#include "core/hl_types.h"
#include "panel/engine_dials.h"
#include "shell/standins.h"

namespace {

// The preset faces the legacy dials know; 511 has no legacy face.
constexpr int OD_PRESET_LO = 505, OD_PRESET_HI = 510;

}  // namespace

float OLD_a_of_v(float vel) {
  if (ins_type < OD_PRESET_LO || ins_type > OD_PRESET_HI) return 0.0f;
  return asi_to_ang_of(ins_type, vel);
}

void OLD_update_eng_asi(int type, float lo, float hi, int eng, int scale) {
  STANDIN_note("OLD_update_eng_asi", {double(type), double(lo), double(hi), double(eng), double(scale)});
}
