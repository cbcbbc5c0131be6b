// The turn coordinator, the turn needle and the slip ball.
#include "panel/turn_slip.h"

#include <cmath>

#include "aircraft/ins_specs.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "panel/ins_draw.h"

namespace {

constexpr float TS_DEG_TO_RAD = 3.14159265358979f / 180.0f;
// The stand-alone ball's tube: radius and lowest point.
constexpr float TS_SLIP_R = 200.0f, TS_SLIP_C = 0.0f;
// The symbol of the coordinator is drawn on its side in the art.
constexpr float TS_SYMBOL_TURN = 90.0f;

// A turn indication from outside the flight model may be anything; non-finite rests at 0.
float ts_angle(float a) { return std::isfinite(a) ? a : 0.0f; }

int ts_bus() { return ins_emer01 ? 1 : 0; }

// A custom value of the aircraft's own file may be anything; non-finite counts as 0.
float ts_custom(const float* table, int type) {
  const float v = type >= 0 && type < INS_CUS_TYPES ? table[type] : 0.0f;
  return std::isfinite(v) ? v : 0.0f;
}

void ts_ball(int frame, int frames, float R, float c) {
  float x, y;
  TURN_ball_centre(flt[0].ind_slip_deg, R, c, &x, &y);
  plot_ins_overlay(x, y, 0.0f, frame, static_cast<float>(frames), 0, 1, 1);
}

}  // namespace

void TURN_ball_centre(float slip_deg, float R, float c, float* x, float* y) {
  const float s = std::isfinite(slip_deg) ? slip_deg * TS_DEG_TO_RAD : 0.0f;
  *x = -R * std::sin(s);
  *y = c + R * (1.0f - std::cos(s));
}

void update_turn() {
  ts_ball(1, 2, ts_custom(cus_dat_1, ins_type), ts_custom(cus_dat_2, ins_type));
  plot_ins_overlay(0, 0, ts_angle(flt[0].ind_TR_roll_deg[ts_bus()]) + TS_SYMBOL_TURN, 0, 2, 0, 1, 1);
  plot_ins_overlay(0, 0, 0, 0, 1, 0, 0, 2);
}

void update_needle() {
  ts_ball(1, 2, ts_custom(cus_dat_1, ins_type), ts_custom(cus_dat_2, ins_type));
  plot_ins_overlay(0, 0, ts_angle(flt[0].ind_TR_hdng_deg[ts_bus()]), 0, 2, 0, 1, 1);
}

void update_slip() {
  ts_ball(0, 1, TS_SLIP_R, TS_SLIP_C);
  plot_ins_overlay(0, 0, 0, 0, 1, 0, 0, 2);
}
