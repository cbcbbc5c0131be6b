// The scripted pilot's laws.
#include "tests/support/flight/flight_pilot.h"

#include <algorithm>
#include <cmath>

#include "core/flt_struct.h"
#include "core/mnw_struct.h"

namespace {

constexpr float FP_DEG = 0.017453292f;
// Heading error to bank (deg per deg) and the bank the pilot allows in the air.
constexpr float FP_BANK_PER_HDG = 1.5f;
constexpr float FP_MAX_BANK = 15.0f;
// Line offset to heading change (deg per m) and the largest such change.
constexpr float FP_HDG_PER_M = 1.0f;
constexpr float FP_MAX_LINE_HDG = 10.0f;
// Bank law: command per degree of bank error, per deg s of its integral, per deg/s of roll rate.
constexpr float FP_ROLL_P = 0.04f, FP_ROLL_I = 0.01f, FP_ROLL_D = 0.01f;
// Ground steering: command per degree of heading error and per deg/s of yaw rate.
constexpr float FP_STEER_P = 0.08f, FP_STEER_D = 0.05f;
// Pitch law: command per degree of attitude error, per deg s of its integral, per deg/s of
// pitch rate.
constexpr float FP_PTCH_P = 0.08f, FP_PTCH_I = 0.04f, FP_PTCH_D = 0.03f;
// Airspeed law: pitch attitude (deg) per knot of excess speed and per kt s of its integral.
constexpr float FP_SPD_P = 0.6f, FP_SPD_I = 0.08f;
constexpr float FP_MIN_THE = -10.0f, FP_MAX_THE = 20.0f;
constexpr float FP_INT_LIMIT = 50.0f;

float fp_wrap180(float a) {
  while (a > 180.0f) a -= 360.0f;
  while (a < -180.0f) a += 360.0f;
  return a;
}

float fp_clamp1(float v) { return std::clamp(v, -1.0f, 1.0f); }

}  // namespace

void flight_pilot_class::hold_heading(float psi_deg) {
  psi_ = psi_deg;
  line_ = false;
}

void flight_pilot_class::hold_line(double x, double z, float psi_deg) {
  psi_ = psi_deg;
  line_ = true;
  line_x_ = x;
  line_z_ = z;
}

void flight_pilot_class::hold_pitch(float the_deg) {
  if (airspeed_mode_) pitch_int_ = 0.0f;
  the_ = the_deg;
  airspeed_mode_ = false;
}

void flight_pilot_class::hold_airspeed(float kts) {
  kts_ = kts;
  if (!airspeed_mode_) airspeed_started_ = false;
  airspeed_mode_ = true;
}

void flight_pilot_class::fly(flt_struct& f, float dt) {
  // Heading to fly: bent towards the line by the distance off it (positive right of it).
  float psi_cmd = psi_;
  if (line_) {
    const double dx = f.dob_x - line_x_, dz = f.dob_z - line_z_;
    // Heading 0 runs towards -z (north), 90 towards +x (east).
    const double right_x = std::cos(psi_ * FP_DEG), right_z = std::sin(psi_ * FP_DEG);
    const float off = static_cast<float>(dx * right_x + dz * right_z);
    psi_cmd -= std::clamp(FP_HDG_PER_M * off, -FP_MAX_LINE_HDG, FP_MAX_LINE_HDG);
  }
  const float hdg_err = fp_wrap180(psi_cmd - f.psi);
  float roll_cmd;
  if (f.onground_any) {
    roll_int_ = 0.0f;
    roll_cmd = fp_clamp1(FP_STEER_P * hdg_err - FP_STEER_D * f.R);
  } else {
    const float bank =
        std::clamp(FP_BANK_PER_HDG * hdg_err, -FP_MAX_BANK, FP_MAX_BANK);
    const float err = bank - f.phi;
    roll_int_ = std::clamp(roll_int_ + err * dt, -FP_INT_LIMIT, FP_INT_LIMIT);
    roll_cmd = fp_clamp1(FP_ROLL_P * err + FP_ROLL_I * roll_int_ - FP_ROLL_D * f.P);
  }
  f.FC_roll = roll_cmd;
  mnw.YK_roll = roll_cmd;

  if (airspeed_mode_) {
    if (!airspeed_started_) {
      airspeed_started_ = true;
      speed_int_ = 0.0f;
      the_ = f.the;
    }
    const float excess = f.AV_sig_kts - kts_;
    speed_int_ = std::clamp(speed_int_ + excess * dt, -FP_INT_LIMIT, FP_INT_LIMIT);
    // the_ holds the attitude the law started from; the integral carries the rest.
  }
  const float the_cmd =
      airspeed_mode_ ? std::clamp(the_ + FP_SPD_P * (f.AV_sig_kts - kts_) + FP_SPD_I * speed_int_,
                                  FP_MIN_THE, FP_MAX_THE)
                     : the_;
  const float perr = the_cmd - f.the;
  pitch_int_ = std::clamp(pitch_int_ + perr * dt, -FP_INT_LIMIT, FP_INT_LIMIT);
  f.FC_ptch = fp_clamp1(FP_PTCH_P * perr + FP_PTCH_I * pitch_int_ - FP_PTCH_D * f.Q);
}
