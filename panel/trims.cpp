// The trim actuators.
#include "panel/trims.h"

#include "core/acf_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/util.h"
#include "panel/hot_spots.h"
#include "panel/ins_draw.h"
#include "panel/panel_pass.h"
#include "panel/trims_internal.h"

#include <cmath>

namespace {

enum trim_axis_enum { AXIS_PITCH = 0, AXIS_ROLL = 1, AXIS_YAW = 2, AXIS_ROTOR = 3 };

// One step of a held trim per second of flight-model time, and a single press's step.
constexpr float TRIM_HELD_RATE = 0.05f;
constexpr float TRIM_PRESS_STEP = 0.0005f;
// The rotor trim's travel per second.
constexpr float ROTOR_TRIM_RATE = 0.2f;
// The wheel turns 20 frames per second; its art has 10 frames, so the phase wraps at 9.99.
constexpr float WHEEL_FRAMES_PER_S = 20.0f;
constexpr float WHEEL_PHASE_MAX = 9.99f;

trim_actuator_struct g_wheel[TRIM_AXES];
// The frame in which the panel last turned each wheel: one turn per frame, however many passes
// or slots draw it.
float g_wheel_stamp[TRIM_AXES] = {-1.0f, -1.0f, -1.0f, -1.0f};

struct trim_command_struct {
  int code;
  int axis;
  int ins;
  int dir;
};
constexpr trim_command_struct TRIM_COMMANDS[] = {
    {TRIM_PITCH_UP, AXIS_PITCH, TRIM_INS_PITCH, +1},
    {TRIM_PITCH_DOWN, AXIS_PITCH, TRIM_INS_PITCH, -1},
    {TRIM_ROTOR_UP, AXIS_ROTOR, TRIM_INS_ROTOR, +1},
    {TRIM_ROTOR_DOWN, AXIS_ROTOR, TRIM_INS_ROTOR, -1},
    {TRIM_YAW_LEFT, AXIS_YAW, TRIM_INS_YAW, -1},
    {TRIM_YAW_RIGHT, AXIS_YAW, TRIM_INS_YAW, +1},
    {TRIM_ROLL_LEFT, AXIS_ROLL, TRIM_INS_ROLL, -1},
    {TRIM_ROLL_RIGHT, AXIS_ROLL, TRIM_INS_ROLL, +1},
};

const trim_command_struct* find_command(int code) {
  for (const trim_command_struct& c : TRIM_COMMANDS)
    if (c.code == code) return &c;
  return nullptr;
}

void move_trim(int axis, int dir, int continuous_press) {
  flt_struct& f = flt[0];
  const veh_struct& v = veh[0];
  const float del = continuous_press ? TRIM_HELD_RATE * mnw.prd_FM : TRIM_PRESS_STEP;
  switch (axis) {
    case AXIS_PITCH: f.elev_trim += static_cast<float>(dir) * del * v.elev_trim_speedrat; break;
    case AXIS_YAW: f.rudd_trim += static_cast<float>(dir) * del * v.rudd_trim_speedrat; break;
    case AXIS_ROLL: f.ailn_trim += static_cast<float>(dir) * del * v.ailn_trim_speedrat; break;
    default:
      f.rotr_trim =
          fltlim(f.rotr_trim + static_cast<float>(dir) * ROTOR_TRIM_RATE * mnw.prd_FM, 0.0f, 1.0f);
      break;
  }
  g_wheel[axis].time_rot = mnw.totl_time + mnw.prd_FM;
  g_wheel[axis].del_rot = -static_cast<float>(dir) * WHEEL_FRAMES_PER_S * mnw.prd_FM;
}

// The wheel turns while the trim moved within the last flight-model step.
void turn_wheel(int axis) {
  trim_actuator_struct& w = g_wheel[axis];
  if (!(mnw.totl_time < w.time_rot)) return;
  w.phase_rot = fltwrap(w.phase_rot + w.del_rot, 0.0f, WHEEL_PHASE_MAX);
}

// The actuators' axes by type (158 pitch, 159 yaw, 160 roll, 161 rotor).
int actuator_axis(int type) {
  switch (type) {
    case TRIM_INS_PITCH: return AXIS_PITCH;
    case TRIM_INS_YAW: return AXIS_YAW;
    case TRIM_INS_ROLL: return AXIS_ROLL;
    default: return AXIS_ROTOR;
  }
}

// The indicator's offset for `trim` over the limit on its side; a limit of 0 (or one that is not
// a number) leaves the indicator at its centre.
float indicator_offset(float span, float trim, float lo_limit, float hi_limit) {
  const float limit = trim > 0.0f ? hi_limit : lo_limit;
  if (!(limit != 0.0f) || !std::isfinite(limit) || !std::isfinite(trim)) return 0.0f;
  const float r = span * trim / std::fabs(limit);
  return std::isfinite(r) ? r : 0.0f;
}

// The panel's drawing call for the current slot.
void panel_trim(int continuous_press) {
  const flt_struct& f = flt[0];
  const veh_struct& v = veh[0];
  if (ins_type >= TRIM_INS_PITCH && ins_type <= TRIM_INS_ROTOR) {
    const int axis = actuator_axis(ins_type);
    const bool vertical = ins_type == TRIM_INS_PITCH || ins_type == TRIM_INS_ROTOR;
    // The first square (upper, or left) turns the trim down, the second up.
    const float ax = vertical ? 0.0f : -15.0f, ay = vertical ? 15.0f : 0.0f;
    int dir = 0;
    if (but_mouse_region(ax - 10.0f, ay - 10.0f, ax + 10.0f, ay + 10.0f, continuous_press))
      dir = -1;
    if (but_mouse_region(-ax - 10.0f, -ay - 10.0f, -ax + 10.0f, -ay + 10.0f, continuous_press))
      dir = 1;
    if (dir != 0) move_trim(axis, dir, continuous_press);
    if (PANEL_new_frame(&g_wheel_stamp[axis])) turn_wheel(axis);
    const float phase = g_wheel[axis].phase_rot;
    const int frame = std::isfinite(phase) ? static_cast<int>(phase) : 0;
    plot_ins_overlay(0.0f, 0.0f, 0.0f, frame, 10.0f, 0, 0, 0);
    return;
  }
  float x = 0.0f, y = 0.0f;
  switch (ins_type) {
    case 162: y = -indicator_offset(25.0f, f.elev_trim, v.min_trim_elev, v.max_trim_elev); break;
    case 163: x = indicator_offset(15.0f, f.rudd_trim, v.min_trim_rudd, v.max_trim_rudd); break;
    case 164: x = indicator_offset(15.0f, f.ailn_trim, v.min_trim_ailn, v.max_trim_ailn); break;
    case 165: y = std::isfinite(f.rotr_trim) ? 20.0f - 40.0f * f.rotr_trim : 0.0f; break;
    default: return;
  }
  plot_ins_overlay(x, y, 0.0f, 0, 1.0f, 0, 0, 0);
}

}  // namespace

void update_trims(int joy_button, int continuous_press) {
  const trim_command_struct* c = find_command(joy_button);
  if (!c) {
    panel_trim(continuous_press);
    return;
  }
  ins_type = c->ins;
  move_trim(c->axis, c->dir, continuous_press);
  turn_wheel(c->axis);
}

trim_actuator_struct TRIM_actuator(int axis) {
  if (axis < 0 || axis >= TRIM_AXES) return {};
  return g_wheel[axis];
}

void TRIM_reset_actuators() {
  for (trim_actuator_struct& w : g_wheel) w = trim_actuator_struct{};
  for (float& s : g_wheel_stamp) s = -1.0f;
}
