// Quaternion helpers of the attitude integration, the gyros, the other aircraft and the region
// shift.
#include "flightmodel/state/quat.h"

#include <cmath>

#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/hl_consts.h"

void init_quaternion(float psi, float the, float phi, float q[4]) {
  const float h = con.degtorad * 0.5f;
  const float sp = std::sin(psi * h), cp = std::cos(psi * h);
  const float st = std::sin(the * h), ct = std::cos(the * h);
  const float sf = std::sin(phi * h), cf = std::cos(phi * h);
  q[0] = cp * cf * ct + sp * sf * st;
  q[1] = cp * sf * ct - sp * cf * st;
  q[2] = cp * cf * st + sp * sf * ct;
  q[3] = sp * cf * ct - cp * sf * st;
}

void mul_quat(const float a[4], const float b[4], float out[4]) {
  const float a0 = a[0], a1 = a[1], a2 = a[2], a3 = a[3];
  const float b0 = b[0], b1 = b[1], b2 = b[2], b3 = b[3];
  out[0] = a0 * b0 - a1 * b1 - a2 * b2 - a3 * b3;
  out[1] = a0 * b1 + a1 * b0 + a2 * b3 - a3 * b2;
  out[2] = a0 * b2 + a2 * b0 + a3 * b1 - a1 * b3;
  out[3] = a0 * b3 + a3 * b0 + a1 * b2 - a2 * b1;
}

void quat_to_euler(float q[4], float* psi, float* the, float* phi) {
  const float q0 = q[0], q1 = q[1], q2 = q[2], q3 = q[3];
  const float len2 = q0 * q0 + q1 * q1 + q2 * q2 + q3 * q3;
  if (!(len2 > 0.0f) || !std::isfinite(len2)) {
    q[0] = 1.0f;
    q[1] = q[2] = q[3] = 0.0f;
    *psi = *the = *phi = 0.0f;
    return;
  }
  // The pitch sine of the normalised quaternion, so a scaled quaternion gives the same pitch.
  float s = 2.0f * (q1 * q3 - q0 * q2) / len2;
  if (s < -1.0f) s = -1.0f;
  if (s > 1.0f) s = 1.0f;

  const float n = std::sqrt(1.0f / len2);
  for (int i = 0; i < 4; ++i) q[i] *= n;

  // The ratios below do not depend on the scale, so the components as given serve.
  float h = std::atan2(2.0f * (q1 * q2 + q0 * q3), q0 * q0 + q1 * q1 - q2 * q2 - q3 * q3) *
            con.radtodeg;
  h = std::fmod(h, 360.0f);
  if (h < 0.0f) h += 360.0f;
  *psi = h;
  *the = -std::atan2(s, std::sqrt(1.0f - s * s)) * con.radtodeg;
  *phi = std::atan2(2.0f * (q2 * q3 + q0 * q1), q0 * q0 - q1 * q1 - q2 * q2 + q3 * q3) *
         con.radtodeg;
}

namespace {

// r = q v q* for v = (0, n, e, d), any scalar type.
template <typename T>
void quat_turn_ned(const T q[4], T n, T e, T d, T* rn, T* re, T* rd) {
  // t = q v
  const T t0 = -q[1] * n - q[2] * e - q[3] * d;
  const T t1 = q[0] * n + q[2] * d - q[3] * e;
  const T t2 = q[0] * e + q[3] * n - q[1] * d;
  const T t3 = q[0] * d + q[1] * e - q[2] * n;
  // r = t q*, with q* = (q0, -q1, -q2, -q3)
  *rn = -t0 * q[1] + t1 * q[0] - t2 * q[3] + t3 * q[2];
  *re = -t0 * q[2] + t2 * q[0] - t3 * q[1] + t1 * q[3];
  *rd = -t0 * q[3] + t3 * q[0] - t1 * q[2] + t2 * q[1];
}

}  // namespace

void rot_quat(const float q[4], float x, float y, float z, float* xo, float* yo, float* zo) {
  float rn, re, rd;
  quat_turn_ned(q, -z, x, -y, &rn, &re, &rd);
  *xo = re;
  *yo = -rd;
  *zo = -rn;
}

void rot_quat_position(const float q[4], double* x, double* y, double* z) {
  const double qd[4] = {q[0], q[1], q[2], q[3]};
  rot_quat_position(qd, x, y, z);
}

void rot_quat_position(const double q[4], double* x, double* y, double* z) {
  double qd[4] = {q[0], q[1], q[2], q[3]};
  const double len2 = qd[0] * qd[0] + qd[1] * qd[1] + qd[2] * qd[2] + qd[3] * qd[3];
  if (!(len2 > 0.0) || !std::isfinite(len2)) return;  // no turn to make
  const double n = 1.0 / std::sqrt(len2);
  for (double& c : qd) c *= n;
  const double rad = con.planet_rad;
  double rn, re, rd;
  quat_turn_ned(qd, -*z, *x, -(*y + rad), &rn, &re, &rd);
  *x = re;
  *y = -rd - rad;
  *z = -rn;
}

void axis_shift_to_quat(float dlat, float dlon, float q[4]) {
  // Worked in double precision: the point's latitude is the centre's less a small offset, and
  // in single precision the difference of the two keeps only a few digits of it.
  constexpr double rad = 3.14159265358979323846 / 180.0;
  const int planet = env.planet == 1 ? 1 : 0;
  const double centre = (static_cast<double>(env.lat_sou) + lat_secs_os[planet]) * rad;
  const double point = centre - static_cast<double>(dlat) * rad;
  const double half_lon = 0.5 * static_cast<double>(dlon) * rad;
  const double half_diff = 0.5 * (centre - point);
  const double half_sum = 0.5 * (centre + point);
  q[0] = static_cast<float>(std::cos(half_lon) * std::cos(half_diff));
  q[1] = static_cast<float>(-std::sin(half_lon) * std::cos(half_sum));
  q[2] = static_cast<float>(std::cos(half_lon) * std::sin(half_diff));
  q[3] = static_cast<float>(std::sin(half_lon) * std::sin(half_sum));
}
