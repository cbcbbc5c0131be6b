// The trim actuators.
#include "panel/trims.h"

#include "core/acf_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/util.h"
#include "shell/standins.h"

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

}  // namespace

void update_trims(int joy_button, int continuous_press) {
  const trim_command_struct* c = find_command(joy_button);
  // The panel's own call draws and works the actuator of its slot, which comes with the panel.
  if (!c) {
    if (joy_button == -1) STANDIN_note("update_trims", {-1.0, double(continuous_press)});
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
}
