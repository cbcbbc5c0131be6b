// Rigid-body mechanics of the point-mass aircraft through the flight harness: free fall under the
// local gravity, gravity towards the planet's centre, a ballistic path against an independent
// integration, turning at set body rates, a torque-free tumble, and the derived air data of a
// placed flight.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "flightmodel/state/fm_inline.h"
#include "flightmodel/state/wind.h"
#include "tests/flightmodel/flight_fixture.h"

namespace {

using flight_fixture::FlightTest;
using FlightMechanicsTest = FlightTest;

constexpr double kMechDeg = 3.14159265358979323846 / 180.0;

TEST_F(FlightMechanicsTest, FreeFallFromRestFollowsLocalGravity) {
  start_point_mass();
  flight_place_struct w;
  w.y = 1000.0;
  place(w);
  harness->run(500);
  EXPECT_NEAR(flt[0].vy, -97.96f, 97.96f * 0.001f);
  EXPECT_NEAR(flt[0].vx, 0.0f, 1e-3f);
  EXPECT_NEAR(flt[0].vz, 0.0f, 1e-3f);
}

TEST_F(FlightMechanicsTest, GravityPointsToThePlanetsCentre) {
  start_point_mass();
  flight_place_struct w;
  w.x = 10000.0;
  w.y = 1000.0;
  place(w);
  const flt_struct& f = flt[0];
  EXPECT_NEAR(std::atan(f.ax / f.ay), 10000.0 / 6378145.0, 1.5679e-3 * 0.001);
  EXPECT_NEAR(std::sqrt(f.ax * f.ax + f.ay * f.ay + f.az * f.az), con.lcl_g, 1e-4f);
  EXPECT_EQ(f.az, 0.0f);
}

// Central gravity of the magnitude the flight model uses, at a local-frame position.
void mech_gravity(double mu, double rad, const double p[3], double a[3]) {
  const double cy = rad + p[1];
  const double r = std::sqrt(p[0] * p[0] + cy * cy + p[2] * p[2]);
  const double g = mu / ((rad + p[1]) * (rad + p[1]));
  a[0] = -g * p[0] / r;
  a[1] = -g * cy / r;
  a[2] = -g * p[2] / r;
}

TEST_F(FlightMechanicsTest, BallisticPathMatchesIndependentIntegration) {
  start_point_mass();
  flight_place_struct w;
  w.y = 20000.0;
  w.vel[0] = 100.0f;
  w.vel[1] = 50.0f;
  place(w);
  harness->run(3000);
  const double mu = con.planet_mu, rad = con.planet_rad;

  // The same recurrence: per half step velocity from the gravity, then position from the new
  // velocity; the gravity's magnitude taken at the start of each frame.
  double p[3] = {0.0, 20000.0, 0.0}, v[3] = {100.0, 50.0, 0.0};
  const double h = 0.01f;
  for (int frame = 0; frame < 3000; ++frame) {
    const double g_frame = mu / ((rad + p[1]) * (rad + p[1]));
    for (int half = 0; half < 2; ++half) {
      double a[3];
      mech_gravity(mu, rad, p, a);
      const double g_here = mu / ((rad + p[1]) * (rad + p[1]));
      for (int i = 0; i < 3; ++i) {
        v[i] += a[i] * g_frame / g_here * h;
        p[i] += v[i] * h;
      }
    }
  }
  EXPECT_NEAR(flt[0].dob_x, p[0], 0.1);
  EXPECT_NEAR(flt[0].dob_y, p[1], 0.1);
  EXPECT_NEAR(flt[0].dob_z, p[2], 0.1);

  // The continuous path, by fine fourth-order steps.
  double q[3] = {0.0, 20000.0, 0.0}, u[3] = {100.0, 50.0, 0.0};
  const double dt = 0.005;
  for (int n = 0; n < 12000; ++n) {
    double k1v[3], k2v[3], k3v[3], k4v[3], t[3];
    mech_gravity(mu, rad, q, k1v);
    for (int i = 0; i < 3; ++i) t[i] = q[i] + 0.5 * dt * u[i];
    mech_gravity(mu, rad, t, k2v);
    for (int i = 0; i < 3; ++i) t[i] = q[i] + 0.5 * dt * (u[i] + 0.5 * dt * k1v[i]);
    mech_gravity(mu, rad, t, k3v);
    for (int i = 0; i < 3; ++i) t[i] = q[i] + dt * (u[i] + 0.5 * dt * k2v[i]);
    mech_gravity(mu, rad, t, k4v);
    for (int i = 0; i < 3; ++i) {
      q[i] += dt * (u[i] + dt / 6.0 * (k1v[i] + k2v[i] + k3v[i]));
      u[i] += dt / 6.0 * (k1v[i] + 2.0 * k2v[i] + 2.0 * k3v[i] + k4v[i]);
    }
  }
  const double dx = flt[0].dob_x - q[0], dy = flt[0].dob_y - q[1], dz = flt[0].dob_z - q[2];
  EXPECT_LT(std::sqrt(dx * dx + dy * dy + dz * dz), 4.0);
}

double mech_angle_diff(double a, double b) {
  double d = std::fmod(a - b, 360.0);
  if (d > 180.0) d -= 360.0;
  if (d < -180.0) d += 360.0;
  return d;
}

struct mech_turn_case {
  const char* name;
  float bank, Q, R;
};

TEST_F(FlightMechanicsTest, BodyRatesTurnTheHeadingAtTheSetRate) {
  const float s30 = static_cast<float>(std::sin(30.0 * kMechDeg));
  const float c30 = static_cast<float>(std::cos(30.0 * kMechDeg));
  const mech_turn_case cases[] = {{"wings level", 0.0f, 0.0f, 3.0f},
                                  {"banked 30", 30.0f, 3.0f * s30, 3.0f * c30}};
  start_point_mass();
  for (const mech_turn_case& c : cases) {
    SCOPED_TRACE(c.name);
    flight_place_struct w;
    w.y = 5000.0;
    w.phi = c.bank;
    w.Q = c.Q;
    w.R = c.R;
    place(w);
    double turned = 0.0, last = flt[0].psi;
    double worst_q = 0.0, worst_the = 0.0, worst_phi = 0.0;
    harness->run(6000, {}, 0.02f, [&](int, const flt_struct& f) {
      turned += mech_angle_diff(f.psi, last);
      last = f.psi;
      const double n = std::sqrt(f.q[0] * f.q[0] + f.q[1] * f.q[1] + f.q[2] * f.q[2] +
                                 f.q[3] * f.q[3]);
      worst_q = std::max(worst_q, std::fabs(n - 1.0));
      worst_the = std::max(worst_the, std::fabs(static_cast<double>(f.the)));
      worst_phi = std::max(worst_phi, std::fabs(mech_angle_diff(f.phi, c.bank)));
    });
    EXPECT_NEAR(turned, 360.0, 0.1);
    EXPECT_LT(worst_q, 1e-5);
    // Each step turns by its yaw increment, then its pitch increment: banked, that split tilts
    // the attitude by up to about 0.013 degrees during the turn, and back by its end.
    EXPECT_LT(worst_the, 0.015);
    EXPECT_LT(worst_phi, 0.015);
    EXPECT_NEAR(flt[0].the, 0.0f, 0.01f);
    EXPECT_NEAR(mech_angle_diff(flt[0].phi, c.bank), 0.0, 0.01);
  }
}

TEST_F(FlightMechanicsTest, PitchAndRollRatesRaisePitchAndBank) {
  start_point_mass();
  flight_place_struct w;
  w.y = 5000.0;
  w.Q = 5.0f;
  place(w);
  harness->run(50);
  EXPECT_NEAR(flt[0].the, 5.0f, 0.01f);
  EXPECT_NEAR(flt[0].phi, 0.0f, 0.01f);
  w.Q = 0.0f;
  w.P = 5.0f;
  place(w);
  harness->run(50);
  EXPECT_NEAR(flt[0].phi, 5.0f, 0.01f);
  EXPECT_NEAR(flt[0].the, 0.0f, 0.01f);
}

// A body with three different moments of inertia set tumbling with no moment on it: its angular
// momentum stays fixed in space and its rotational energy stays the same while the body rates
// swap between the axes (Euler's equations). Rates that stayed fixed in the body would carry the
// momentum round with the attitude.
TEST_F(FlightMechanicsTest, TorqueFreeTumbleKeepsMomentumAndEnergy) {
  start_point_mass();
  // Unit-mass inertias (m^2): roll 1, pitch 2, yaw 3, so pitch is the middle axis.
  veh_struct& v = veh[0];
  v.Jzz_unitmass = 1.0f;
  v.Jxx_unitmass = 2.0f;
  v.Jyy_unitmass = 3.0f;
  flight_place_struct w;
  w.y = 5000.0;
  // A slow tumble: the attitude's own step errs by a share of the turn per frame, first order in
  // the period, which a faster tumble would carry past the bound on the momentum's direction.
  w.P = 12.0f;
  w.Q = 3.0f;
  w.R = 8.0f;
  place(w);
  // Body axes x right, y up, z aft: the rate vector is (Q, -R, -P), the momentum per kilogram
  // (Jxx Q, -Jyy R, -Jzz P), turned into the local frame with the attitude.
  const auto momentum = [&](const flt_struct& f, double out[3]) {
    const float d = static_cast<float>(kMechDeg);
    float hx, hy, hz;
    acf_to_wrl(f, v.Jxx_unitmass * f.Q * d, -v.Jyy_unitmass * f.R * d, -v.Jzz_unitmass * f.P * d,
               &hx, &hy, &hz);
    out[0] = hx, out[1] = hy, out[2] = hz;
  };
  const auto energy = [&](const flt_struct& f) {
    const double p = f.P * kMechDeg, q = f.Q * kMechDeg, r = f.R * kMechDeg;
    return 0.5 * (v.Jzz_unitmass * p * p + v.Jxx_unitmass * q * q + v.Jyy_unitmass * r * r);
  };
  double h0[3];
  momentum(flt[0], h0);
  const double h0_len = std::sqrt(h0[0] * h0[0] + h0[1] * h0[1] + h0[2] * h0[2]);
  const double e0 = energy(flt[0]);
  double worst_hb = 0.0;
  double worst_h = 0.0, worst_e = 0.0, least_P = 1e9, most_P = -1e9;
  harness->run(3000, {}, 0.02f, [&](int, const flt_struct& f) {
    double h[3];
    momentum(f, h);
    const double dh = std::sqrt((h[0] - h0[0]) * (h[0] - h0[0]) + (h[1] - h0[1]) * (h[1] - h0[1]) +
                                (h[2] - h0[2]) * (h[2] - h0[2]));
    worst_h = std::max(worst_h, dh / h0_len);
    worst_e = std::max(worst_e, std::fabs(energy(f) - e0) / e0);
    const double hb =
        std::hypot(v.Jxx_unitmass * f.Q, v.Jyy_unitmass * f.R, v.Jzz_unitmass * f.P) * kMechDeg;
    worst_hb = std::max(worst_hb, std::fabs(hb - h0_len) / h0_len);
    least_P = std::min(least_P, static_cast<double>(f.P));
    most_P = std::max(most_P, static_cast<double>(f.P));
  });
  std::printf("tumble over 60 s: momentum within %.4f %% in space, %.5f %% in size; energy within "
              "%.5f %%; roll rate %.1f to %.1f deg/s\n",
              100.0 * worst_h, 100.0 * worst_hb, 100.0 * worst_e, least_P, most_P);
  EXPECT_LT(worst_h, 0.005);
  EXPECT_LT(worst_e, 0.005);
  // In the body the momentum's size is the rates' business alone, and they keep it closely.
  EXPECT_LT(worst_hb, 0.0005);
  // The rates do move between the axes: the roll rate swings through zero.
  EXPECT_LT(least_P, -6.0);
  EXPECT_GT(most_P, 6.0);
}

struct mech_air_case {
  const char* name;
  float psi;
  float vel[3];
  float wind_from_east_kts;
  float AV, h_path, v_path, alpha, beta;
};

TEST_F(FlightMechanicsTest, PlacedFlightDerivesAirDataAndPathAngles) {
  const float wind_kts = 10.0f * 1.943844f;
  const mech_air_case cases[] = {
      {"north", 0.0f, {0.0f, 0.0f, -50.0f}, 0.0f, 50.0f, 0.0f, 0.0f, 0.0f, 0.0f},
      {"east", 90.0f, {50.0f, 0.0f, 0.0f}, 0.0f, 50.0f, 90.0f, 0.0f, 0.0f, 0.0f},
      {"climbing", 0.0f, {0.0f, 5.0f, -50.0f}, 0.0f, 50.249f, 0.0f, 5.711f, -5.711f, 0.0f},
      {"crosswind", 0.0f, {0.0f, 0.0f, -50.0f}, wind_kts, 50.99f, 0.0f, 0.0f, 0.0f, -11.31f},
  };
  start_point_mass();
  for (const mech_air_case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int i = 0; i < ATM_WIND_LAYERS; ++i) {
      atm.set_wind_spd_kts[i] = c.wind_from_east_kts;
      atm.set_wind_dir_mag[i] = 90.0f;
    }
    flight_place_struct w;
    w.y = 0.0;
    w.psi = c.psi;
    for (int i = 0; i < 3; ++i) w.vel[i] = c.vel[i];
    place(w);
    // The mean wind follows the weather at 2 per second: let it settle, then place afresh.
    harness->run(300, [&](int, flt_struct& f) {
      f.vx = c.vel[0];
      f.vy = c.vel[1];
      f.vz = c.vel[2];
    });
    place(w);
    const flt_struct& f = flt[0];
    EXPECT_NEAR(f.AV_msc, c.AV, 0.01f);
    EXPECT_NEAR(f.h_path, c.h_path, 0.01f);
    EXPECT_NEAR(f.v_path, c.v_path, 0.01f);
    EXPECT_NEAR(f.alpha, c.alpha, 0.01f);
    EXPECT_NEAR(f.beta, c.beta, 0.01f);
    if (c.wind_from_east_kts == 0.0f && c.vel[1] == 0.0f) {
      EXPECT_NEAR(f.Qstatic, 1529.95f, 0.05f);
      EXPECT_NEAR(f.Mach, 0.14694f, 1e-5f);
      EXPECT_NEAR(f.AV_sig_kts, 97.15f, 0.01f);
    }
  }
}

TEST_F(FlightMechanicsTest, VerticalFlightPathStopsShortOfNinety) {
  start_point_mass();
  flight_place_struct w;
  w.y = 1000.0;
  w.vel[1] = 50.0f;
  place(w);
  EXPECT_LT(flt[0].v_path, 90.0f);
  EXPECT_GT(flt[0].v_path, 89.98f);
}

struct mech_vertical_case {
  const char* name;
  double x, z;
  float vx, vz;
};

TEST_F(FlightMechanicsTest, VerticalSpeedIsAgainstTheLocalVertical) {
  const mech_vertical_case cases[] = {{"east", 50000.0, 0.0, 100.0f, 0.0f},
                                      {"west", -50000.0, 0.0, -100.0f, 0.0f},
                                      {"north", 0.0, -50000.0, 0.0f, -100.0f},
                                      {"south", 0.0, 50000.0, 0.0f, 100.0f}};
  start_point_mass();
  for (const mech_vertical_case& c : cases) {
    for (const float sign : {1.0f, -1.0f}) {
      SCOPED_TRACE(std::string(c.name) + (sign > 0 ? " away" : " towards"));
      flight_place_struct w;
      w.x = c.x;
      w.z = c.z;
      w.y = 1000.0;
      w.vel[0] = sign * c.vx;
      w.vel[2] = sign * c.vz;
      place(w);
      EXPECT_NEAR(flt[0].Vh_fpm, sign * 154.3f, 0.3f);
      EXPECT_EQ(flt[0].vy, 0.0f);
    }
  }
}

}  // namespace
