// The glide trim solver: Newton's method with finite differences.
#include "tests/support/flight/flight_trim.h"

#include <cmath>
#include <memory>
#include <sstream>

#include "core/acf_struct.h"
#include "core/flt_struct.h"

namespace {

constexpr int FT_MAX_ITER = 30;
constexpr double FT_ACCEL_TOL = 0.005;  // m/s2
constexpr double FT_QDOT_TOL = 0.05;    // deg/s2
constexpr double FT_DEG = 0.017453292519943295;
constexpr double FT_MAX_ANGLE_STEP = 3.0;  // deg
constexpr double FT_MAX_PTCH_STEP = 0.2;

struct ft_residual_struct {
  double along, across, qdot;
};

void ft_place(flight_harness_class& h, const flight_place_struct& base, float airspeed,
              double the, double gamma, double ptch) {
  flight_place_struct w = base;
  w.psi = 0.0f;
  w.the = static_cast<float>(the);
  w.phi = 0.0f;
  w.airspeed = -1.0f;
  w.vel[0] = 0.0f;
  w.vel[1] = static_cast<float>(airspeed * std::sin(gamma * FT_DEG));
  w.vel[2] = static_cast<float>(-airspeed * std::cos(gamma * FT_DEG));
  w.P = w.Q = w.R = 0.0f;
  flt[0].FC_ptch = static_cast<float>(ptch);
  flt[0].FC_roll = flt[0].FC_hdng = 0.0f;
  h.place(w);
  h.frame(0.0f);
}

ft_residual_struct ft_eval(flight_harness_class& h, const flight_place_struct& base,
                           float airspeed, const double x[3]) {
  ft_place(h, base, airspeed, x[0], x[1], x[2]);
  const flt_struct& f = flt[0];
  const double g = x[1] * FT_DEG;
  // Path direction north (-z) tilted by gamma; its normal upwards in the vertical plane.
  const double along = f.ay * std::sin(g) - f.az * std::cos(g);
  const double across = f.ay * std::cos(g) + f.az * std::sin(g);
  return {along, across, f.Qdot};
}

bool ft_finite(const ft_residual_struct& r) {
  return std::isfinite(r.along) && std::isfinite(r.across) && std::isfinite(r.qdot);
}

bool ft_converged(const ft_residual_struct& r) {
  return std::fabs(r.along) < FT_ACCEL_TOL && std::fabs(r.across) < FT_ACCEL_TOL &&
         std::fabs(r.qdot) < FT_QDOT_TOL;
}

// Solves the 3x3 system a s = b by Cramer's rule; false when singular.
bool ft_solve(const double a[3][3], const double b[3], double s[3]) {
  const auto det = [](const double m[3][3]) {
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
           m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
  };
  const double d = det(a);
  if (!(std::fabs(d) > 1e-12) || !std::isfinite(d)) return false;
  for (int k = 0; k < 3; ++k) {
    double m[3][3];
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) m[i][j] = j == k ? b[i] : a[i][j];
    s[k] = det(m) / d;
  }
  return true;
}

double ft_clamp(double v, double lim) { return v > lim ? lim : (v < -lim ? -lim : v); }

}  // namespace

flight_trim_struct FLIGHT_trim_glide(flight_harness_class& h, const flight_place_struct& base,
                                     float airspeed) {
  flight_trim_struct t;
  double x[3] = {0.0, -3.0, 0.0};  // the, gamma, FC_ptch
  const double dx[3] = {0.05, 0.05, 0.005};
  for (int it = 0; it < FT_MAX_ITER; ++it) {
    t.iterations = it + 1;
    const ft_residual_struct r = ft_eval(h, base, airspeed, x);
    if (!ft_finite(r)) {
      t.message = "the force pass gave a non-finite acceleration";
      return t;
    }
    if (ft_converged(r)) {
      const flt_struct& f = flt[0];
      t.ok = true;
      t.the = static_cast<float>(x[0]);
      t.gamma = static_cast<float>(x[1]);
      t.alpha = static_cast<float>(x[0] - x[1]);
      t.FC_ptch = static_cast<float>(x[2]);
      t.CL = f.cl_overall;
      t.CD = f.cd_overall;
      t.LD = f.l_o_d;
      if (!(t.FC_ptch >= -1.0f && t.FC_ptch <= 1.0f)) {
        t.ok = false;
        std::ostringstream m;
        m << "the trimmed pitch command " << t.FC_ptch << " is beyond the stick's travel";
        t.message = m.str();
      }
      return t;
    }
    const double r0[3] = {r.along, r.across, r.qdot};
    double jac[3][3];
    for (int k = 0; k < 3; ++k) {
      double xp[3] = {x[0], x[1], x[2]};
      xp[k] += dx[k];
      const ft_residual_struct rp = ft_eval(h, base, airspeed, xp);
      const double rk[3] = {rp.along, rp.across, rp.qdot};
      for (int i = 0; i < 3; ++i) jac[i][k] = (rk[i] - r0[i]) / dx[k];
    }
    const double b[3] = {-r0[0], -r0[1], -r0[2]};
    double s[3];
    if (!ft_solve(jac, b, s)) {
      t.message = "the trim equations are singular";
      return t;
    }
    x[0] += ft_clamp(s[0], FT_MAX_ANGLE_STEP);
    x[1] += ft_clamp(s[1], FT_MAX_ANGLE_STEP);
    x[2] += ft_clamp(s[2], FT_MAX_PTCH_STEP);
  }
  std::ostringstream m;
  m << "no trim within " << FT_MAX_ITER << " iterations at " << airspeed << " m/s";
  t.message = m.str();
  return t;
}

void FLIGHT_place_trimmed(flight_harness_class& h, const flight_place_struct& base,
                          float airspeed, const flight_trim_struct& trim) {
  ft_place(h, base, airspeed, trim.the, trim.gamma, trim.FC_ptch);
}

namespace {

constexpr int FT_POW_N = 4;                  // unknowns: the, gamma or throttle, FC_ptch, rsc
// Frames letting the propellers' induced flow (a lag of one second) settle at a trial state:
// two seconds of it.
constexpr int FT_POW_SETTLE_FRAMES = 40;
constexpr float FT_POW_SETTLE_PERIOD = 0.05f;
constexpr double FT_POW_OMEGADOT_TOL = 0.05;  // rad/s2
constexpr int FT_POW_MAX_ITER = 40;
constexpr int FT_POW_MAX_HALVINGS = 5;

struct ft_pow_state_struct {
  double the, gamma, throttle, ptch, rsc;
};

void ft_pow_set(flight_harness_class& h, const flight_place_struct& base, float airspeed,
                const ft_pow_state_struct& s, float period) {
  flight_place_struct w = base;
  w.engines = flight_engine_start::running;
  w.throttle = static_cast<float>(s.throttle);
  w.psi = 0.0f;
  w.the = static_cast<float>(s.the);
  w.phi = 0.0f;
  w.airspeed = -1.0f;
  w.vel[0] = 0.0f;
  w.vel[1] = static_cast<float>(airspeed * std::sin(s.gamma * FT_DEG));
  w.vel[2] = static_cast<float>(-airspeed * std::cos(s.gamma * FT_DEG));
  w.P = w.Q = w.R = 0.0f;
  flt[0].FC_ptch = static_cast<float>(s.ptch);
  flt[0].FC_roll = flt[0].FC_hdng = 0.0f;
  h.place(w);
  const veh_struct& v = veh[0];
  for (int e = 0; e < v.num_engines && e < FLT_ENGN_COUNT; ++e) {
    flt_engn_struct& en = flt[0].engn[e];
    en.tacrad_PROP = static_cast<float>(s.rsc);
    const float gear = static_cast<size_t>(e) < v.engn.size() ? v.engn[e].prop_gear_rat : 1.0f;
    en.tacrad_ENGN = static_cast<float>(s.rsc) * (gear > 0.0f ? gear : 1.0f);
  }
  h.frame(period);
}

// Residuals: along and across the path (m/s2), pitch acceleration (deg/s2), the propeller's
// speed change (rad/s2). Every trial starts from the same records, `from` (the lagging values the
// placing keeps, above all the induced flow), so that a residual is a function of the trial state
// alone and not of the trials before it; `end`, when given, receives the records after it.
void ft_pow_eval(flight_harness_class& h, const flight_place_struct& base, float airspeed,
                 const ft_pow_state_struct& s, double r[FT_POW_N], const flt_struct& from,
                 flt_struct* end = nullptr) {
  flt[0] = from;
  for (int i = 0; i < FT_POW_SETTLE_FRAMES; ++i)
    ft_pow_set(h, base, airspeed, s, FT_POW_SETTLE_PERIOD);
  ft_pow_set(h, base, airspeed, s, 0.0f);
  const flt_struct& f = flt[0];
  const double g = s.gamma * FT_DEG;
  r[0] = f.ay * std::sin(g) - f.az * std::cos(g);
  r[1] = f.ay * std::cos(g) + f.az * std::sin(g);
  r[2] = f.Qdot;
  r[3] = f.engn[0].omegadot_PROP;
  if (end) *end = f;
}

// Solves a s = b by elimination with partial pivoting; false when singular.
bool ft_pow_solve(double a[FT_POW_N][FT_POW_N], double b[FT_POW_N], double s[FT_POW_N]) {
  for (int c = 0; c < FT_POW_N; ++c) {
    int piv = c;
    for (int r = c + 1; r < FT_POW_N; ++r)
      if (std::fabs(a[r][c]) > std::fabs(a[piv][c])) piv = r;
    if (!(std::fabs(a[piv][c]) > 1e-12)) return false;
    for (int k = 0; k < FT_POW_N; ++k) std::swap(a[c][k], a[piv][k]);
    std::swap(b[c], b[piv]);
    for (int r = c + 1; r < FT_POW_N; ++r) {
      const double m = a[r][c] / a[c][c];
      for (int k = c; k < FT_POW_N; ++k) a[r][k] -= m * a[c][k];
      b[r] -= m * b[c];
    }
  }
  for (int c = FT_POW_N - 1; c >= 0; --c) {
    double sum = b[c];
    for (int k = c + 1; k < FT_POW_N; ++k) sum -= a[c][k] * s[k];
    s[c] = sum / a[c][c];
  }
  return std::isfinite(s[0]) && std::isfinite(s[1]) && std::isfinite(s[2]) &&
         std::isfinite(s[3]);
}

}  // namespace

flight_trim_struct FLIGHT_trim_powered(flight_harness_class& h, const flight_place_struct& base,
                                       float airspeed, flight_trim_power what) {
  const bool climb = what == flight_trim_power::climb_at_throttle;
  const veh_struct& v = veh[0];
  flight_trim_struct t;
  ft_pow_state_struct s{2.0, climb ? 3.0 : 0.0, climb ? base.throttle : 0.6, 0.0,
                        0.85 * v.RSC_redline_PROP};
  // The second unknown is the flight-path angle in a climb, the throttle in level flight.
  const auto second = [&](ft_pow_state_struct& st) -> double& {
    return climb ? st.gamma : st.throttle;
  };
  const auto unknown = [&](ft_pow_state_struct& st, int k) -> double& {
    switch (k) {
      case 0: return st.the;
      case 1: return second(st);
      case 2: return st.ptch;
      default: return st.rsc;
    }
  };
  const double dx[FT_POW_N] = {0.05, climb ? 0.05 : 0.01, 0.005, 1.0};
  const double step_lim[FT_POW_N] = {FT_MAX_ANGLE_STEP, climb ? FT_MAX_ANGLE_STEP : 0.2,
                                     FT_MAX_PTCH_STEP, 0.1 * v.RSC_redline_PROP};
  const double tol[FT_POW_N] = {FT_ACCEL_TOL, FT_ACCEL_TOL, FT_QDOT_TOL, FT_POW_OMEGADOT_TOL};
  // The residuals measured against their tolerances: converged below 1 in every entry.
  const auto size = [&](const double r[FT_POW_N]) {
    double sum = 0.0;
    for (int i = 0; i < FT_POW_N; ++i) sum += (r[i] / tol[i]) * (r[i] / tol[i]);
    return sum;
  };
  const auto finite = [](const double r[FT_POW_N]) {
    return std::isfinite(r[0]) && std::isfinite(r[1]) && std::isfinite(r[2]) &&
           std::isfinite(r[3]);
  };
  // The lagging values every trial of an iteration starts from: those the last accepted trial
  // left, so that they settle towards the solution's as the iterations go on.
  std::unique_ptr<flt_struct> memory = std::make_unique<flt_struct>(flt[0]);
  std::unique_ptr<flt_struct> after = std::make_unique<flt_struct>(flt[0]);
  double r0[FT_POW_N];
  ft_pow_eval(h, base, airspeed, s, r0, *after, memory.get());
  ft_pow_eval(h, base, airspeed, s, r0, *memory);
  for (int it = 0; it < FT_POW_MAX_ITER; ++it) {
    t.iterations = it + 1;
    if (!finite(r0)) {
      t.message = "the force pass gave a non-finite acceleration";
      return t;
    }
    if (std::fabs(r0[0]) < tol[0] && std::fabs(r0[1]) < tol[1] && std::fabs(r0[2]) < tol[2] &&
        std::fabs(r0[3]) < tol[3]) {
      const flt_struct& f = flt[0];
      t.ok = true;
      t.the = static_cast<float>(s.the);
      t.gamma = static_cast<float>(s.gamma);
      t.alpha = static_cast<float>(s.the - s.gamma);
      t.FC_ptch = static_cast<float>(s.ptch);
      t.throttle = static_cast<float>(s.throttle);
      t.rsc_prop = static_cast<float>(s.rsc);
      t.CL = f.cl_overall;
      t.CD = f.cd_overall;
      t.LD = f.l_o_d;
      std::ostringstream m;
      if (!(t.FC_ptch >= -1.0f && t.FC_ptch <= 1.0f))
        m << "the trimmed pitch command " << t.FC_ptch << " is beyond the stick's travel";
      else if (!(t.throttle >= 0.0f && t.throttle <= 1.0f))
        m << "the trimmed throttle " << t.throttle << " is beyond the lever's travel";
      t.message = m.str();
      t.ok = t.message.empty();
      return t;
    }
    double jac[FT_POW_N][FT_POW_N];
    for (int k = 0; k < FT_POW_N; ++k) {
      ft_pow_state_struct sp = s;
      unknown(sp, k) += dx[k];
      double rp[FT_POW_N];
      ft_pow_eval(h, base, airspeed, sp, rp, *memory);
      for (int i = 0; i < FT_POW_N; ++i) jac[i][k] = (rp[i] - r0[i]) / dx[k];
    }
    double b[FT_POW_N] = {-r0[0], -r0[1], -r0[2], -r0[3]};
    // A jet has no propeller whose speed could settle: the speed is then no unknown and stays
    // where it is.
    bool no_prop = r0[3] == 0.0;
    for (int k = 0; k < FT_POW_N; ++k) no_prop = no_prop && jac[3][k] == 0.0;
    if (no_prop) {
      for (int i = 0; i < FT_POW_N; ++i) jac[i][3] = jac[3][i] = 0.0;
      jac[3][3] = 1.0;
    }
    double step[FT_POW_N];
    if (!ft_pow_solve(jac, b, step)) {
      t.message = "the trim equations are singular";
      return t;
    }
    // The whole step scaled into its limits (keeping its direction), then halved until the
    // residuals shrink: the propeller's torque and the wing's lift bend the equations enough
    // that a full Newton step from a poor start can overshoot into a worse state and cycle.
    double scale = 1.0;
    for (int k = 0; k < FT_POW_N; ++k)
      if (std::fabs(step[k]) * scale > step_lim[k]) scale = step_lim[k] / std::fabs(step[k]);
    const double now = size(r0);
    ft_pow_state_struct next = s;
    double rn[FT_POW_N];
    for (int half = 0; half <= FT_POW_MAX_HALVINGS; ++half) {
      next = s;
      for (int k = 0; k < FT_POW_N; ++k) unknown(next, k) += scale * step[k];
      ft_pow_eval(h, base, airspeed, next, rn, *memory, after.get());
      if (finite(rn) && size(rn) < now) break;
      scale *= 0.5;
    }
    s = next;
    std::swap(memory, after);
    ft_pow_eval(h, base, airspeed, s, r0, *memory);
  }
  std::ostringstream m;
  m << "no powered trim within " << FT_POW_MAX_ITER << " iterations at " << airspeed
    << " m/s; last residuals " << r0[0] << ", " << r0[1] << " m/s2, " << r0[2] << " deg/s2, "
    << r0[3] << " rad/s2 at pitch " << s.the << " deg, path " << s.gamma << " deg, throttle "
    << s.throttle << ", pitch command " << s.ptch << ", propeller " << s.rsc << " rad/s";
  t.message = m.str();
  return t;
}

void FLIGHT_place_trimmed_powered(flight_harness_class& h, const flight_place_struct& base,
                                  float airspeed, const flight_trim_struct& trim) {
  const ft_pow_state_struct s{trim.the, trim.gamma, trim.throttle, trim.FC_ptch, trim.rsc_prop};
  ft_pow_set(h, base, airspeed, s, 0.0f);
}
