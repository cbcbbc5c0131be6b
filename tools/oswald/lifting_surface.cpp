// Vortex-lattice solution of a planar wing and its induced drag in the Trefftz plane.
//
// Method (Katz and Plotkin, Low-Speed Aerodynamics, 2nd ed., sections 12.3 and 13.6; with one
// chordwise panel it is Weissinger's three-quarter-chord method): each panel carries a horseshoe
// vortex whose bound leg lies on the panel's quarter-chord line and whose trailing legs run aft to
// infinity in the wing plane; the flow is made tangent at each panel's three-quarter-chord point.
// Linearised and planar, so only the normal velocity is kept. Axes: x aft, y to the right, z up;
// the half-span is 1 and the free stream is 1, so every result is a coefficient directly. The
// right half is solved; the left half is its mirror image.
//
// Induced drag comes from the trailing sheet far behind the wing (Trefftz plane): with G(y) the
// circulation of a spanwise strip, D = rho/2 * integral of G w dy, where w is the downwash of the
// two-dimensional vortex sheet of strength -dG/dy. Lift is rho V integral of G dy. Then
// e = CL^2 / (pi AR CDi).

#include "tools/oswald/lifting_surface.h"

#include <cmath>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

struct vec3 {
  double x, y, z;
};

vec3 operator-(vec3 a, vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
double dot(vec3 a, vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
vec3 cross(vec3 a, vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double length(vec3 a) { return std::sqrt(dot(a, a)); }

// Normal velocity at p of a unit vortex segment a -> b (Biot-Savart). Points on the segment's
// line give nothing.
double segment_w(vec3 p, vec3 a, vec3 b) {
  const vec3 r0 = b - a, r1 = p - a, r2 = p - b;
  const vec3 c = cross(r1, r2);
  const double c2 = dot(c, c);
  const double l1 = length(r1), l2 = length(r2);
  if (c2 < 1e-20 || l1 < 1e-12 || l2 < 1e-12) return 0.0;
  const double k = dot(r0, {r1.x / l1 - r2.x / l2, r1.y / l1 - r2.y / l2, r1.z / l1 - r2.z / l2});
  return c.z / c2 * k / (4.0 * kPi);
}

// Normal velocity at p of a unit vortex that starts at a and runs aft (+x) to infinity.
double trailing_w(vec3 p, vec3 a) {
  const vec3 r1 = p - a;
  const vec3 c = cross({1.0, 0.0, 0.0}, r1);
  const double c2 = dot(c, c);
  const double l1 = length(r1);
  if (c2 < 1e-20 || l1 < 1e-12) return 0.0;
  return c.z / c2 * (1.0 + r1.x / l1) / (4.0 * kPi);
}

// Horseshoe: in from infinity to a, bound a -> b, out from b to infinity. With a left of b a
// positive strength lifts.
double horseshoe_w(vec3 p, vec3 a, vec3 b) {
  return -trailing_w(p, a) + segment_w(p, a, b) + trailing_w(p, b);
}

// Dense LU solve with partial pivoting of a (n x n, row-major) x = each right-hand side in rhs.
void solve_in_place(std::vector<double>& a, int n, std::vector<std::vector<double>*> rhs) {
  std::vector<int> piv(n);
  for (int k = 0; k < n; ++k) {
    int best = k;
    for (int i = k + 1; i < n; ++i)
      if (std::fabs(a[i * n + k]) > std::fabs(a[best * n + k])) best = i;
    piv[k] = best;
    if (best != k)
      for (int j = 0; j < n; ++j) std::swap(a[k * n + j], a[best * n + j]);
    const double d = a[k * n + k];
    for (int i = k + 1; i < n; ++i) {
      const double f = a[i * n + k] / d;
      a[i * n + k] = f;
      if (f == 0.0) continue;
      for (int j = k + 1; j < n; ++j) a[i * n + j] -= f * a[k * n + j];
    }
  }
  for (std::vector<double>* r : rhs) {
    std::vector<double>& b = *r;
    // Whole rows were swapped, multipliers included: permute first, then substitute.
    for (int k = 0; k < n; ++k)
      if (piv[k] != k) std::swap(b[k], b[piv[k]]);
    for (int k = 0; k < n; ++k)
      for (int i = k + 1; i < n; ++i) b[i] -= a[i * n + k] * b[k];
    for (int k = n - 1; k >= 0; --k) {
      double s = b[k];
      for (int j = k + 1; j < n; ++j) s -= a[k * n + j] * b[j];
      b[k] = s / a[k * n + k];
    }
  }
}

}  // namespace

lattice_result_struct LS_solve(const wing_case_struct& wing, const lattice_setup_struct& setup) {
  const int ns = setup.span_panels;
  const int nc = setup.chord_panels;
  const int n = ns * nc;
  const double taper = wing.taper;
  // Half-span 1, span 2: area = 4 / AR = 2 * mean chord, mean chord = root chord (1 + taper) / 2.
  const double area = 4.0 / wing.aspect;
  const double c_root = area / (1.0 + taper);
  const double c_tip = std::fmax(taper, setup.tip_chord_min) * c_root;
  const double tan_sweep = std::tan(wing.sweep_deg * kPi / 180.0);
  const double washout = wing.washout_deg * kPi / 180.0;

  auto chord_at = [&](double y) { return c_root + (c_tip - c_root) * y; };
  auto qc_x = [&](double y) { return y * tan_sweep; };  // quarter-chord line, root at x = 0

  // Panel edges and the station of each panel's control point, both from the same spacing law
  // (a station at the law's own midpoint, not the geometric one).
  auto spacing_law = [&](double t) {
    if (setup.spacing == 1) return std::sin(0.5 * kPi * t);
    if (setup.spacing == 2) return 0.5 * (1.0 - std::cos(kPi * t));
    return t;
  };
  std::vector<double> edge(ns + 1), mid(ns);
  for (int i = 0; i <= ns; ++i) edge[i] = spacing_law(double(i) / ns);
  edge[ns] = 1.0;
  for (int i = 0; i < ns; ++i) mid[i] = spacing_law((i + 0.5) / ns);

  // Panel (i spanwise, j chordwise): chordwise fraction f0..f1 of the local chord from the
  // leading edge; the bound leg sits at f0 + (f1 - f0) / 4, the control point at f0 + 3/4 of it.
  auto point_at = [&](double y, double frac) {
    const double c = chord_at(y);
    return vec3{qc_x(y) - 0.25 * c + frac * c, y, 0.0};
  };
  std::vector<vec3> bound_a(n), bound_b(n), ctrl(n);
  std::vector<double> station(n);
  for (int i = 0; i < ns; ++i) {
    const double ym = mid[i];
    for (int j = 0; j < nc; ++j) {
      const double f0 = double(j) / nc, f1 = double(j + 1) / nc;
      const int k = i * nc + j;
      bound_a[k] = point_at(edge[i], f0 + 0.25 * (f1 - f0));
      bound_b[k] = point_at(edge[i + 1], f0 + 0.25 * (f1 - f0));
      ctrl[k] = point_at(ym, f0 + 0.75 * (f1 - f0));
      station[k] = ym;
    }
  }

  // Influence of vortex k and its mirror image (mirrored, a and b swap so it still lifts).
  std::vector<double> m(size_t(n) * n);
  for (int r = 0; r < n; ++r) {
    for (int k = 0; k < n; ++k) {
      const vec3 ma{bound_b[k].x, -bound_b[k].y, 0.0};
      const vec3 mb{bound_a[k].x, -bound_a[k].y, 0.0};
      m[size_t(r) * n + k] = horseshoe_w(ctrl[r], bound_a[k], bound_b[k]) + horseshoe_w(ctrl[r], ma, mb);
    }
  }
  // Flow tangency: induced normal velocity + local incidence = 0, solved for a unit angle of
  // attack and for a unit washout (radians), whose incidence falls linearly from 0 at the root.
  std::vector<double> g_alpha(n), g_twist(n);
  for (int r = 0; r < n; ++r) {
    g_alpha[r] = -1.0;
    g_twist[r] = station[r];
  }
  solve_in_place(m, n, {&g_alpha, &g_twist});

  // Strip circulations over the whole span, left tip to right tip, and Trefftz-plane downwash.
  const int nstrip = 2 * ns;
  std::vector<double> ga(nstrip, 0.0), gt(nstrip, 0.0), yc(nstrip), dy(nstrip), ye(nstrip + 1);
  for (int i = 0; i < ns; ++i) {
    double sa = 0.0, st = 0.0;
    for (int j = 0; j < nc; ++j) {
      sa += g_alpha[i * nc + j];
      st += g_twist[i * nc + j];
    }
    const int right = ns + i, left = ns - 1 - i;
    ga[right] = ga[left] = sa;
    gt[right] = gt[left] = st;
    yc[right] = mid[i];
    yc[left] = -yc[right];
    dy[right] = dy[left] = edge[i + 1] - edge[i];
  }
  for (int i = 0; i <= ns; ++i) {
    ye[ns + i] = edge[i];
    ye[ns - i] = -edge[i];
  }
  auto downwash = [&](const std::vector<double>& g, std::vector<double>& w) {
    w.assign(nstrip, 0.0);
    for (int e = 0; e <= nstrip; ++e) {
      const double gl = e > 0 ? g[e - 1] : 0.0;
      const double gr = e < nstrip ? g[e] : 0.0;
      const double s = gl - gr;  // trailing vortex along +x
      if (s == 0.0) continue;
      for (int k = 0; k < nstrip; ++k) w[k] -= s / (2.0 * kPi * (yc[k] - ye[e]));
    }
  };
  std::vector<double> wa, wt;
  downwash(ga, wa);
  downwash(gt, wt);

  lattice_result_struct res;
  res.aspect = wing.aspect;
  res.washout = washout;
  for (int k = 0; k < nstrip; ++k) {
    res.cl_alpha += 2.0 * ga[k] * dy[k] / area;
    res.cl_twist += 2.0 * gt[k] * dy[k] / area;
    res.cdi_aa += ga[k] * wa[k] * dy[k] / area;
    res.cdi_tt += gt[k] * wt[k] * dy[k] / area;
    res.cdi_at += 0.5 * (ga[k] * wt[k] + gt[k] * wa[k]) * dy[k] / area;
  }
  return res;
}

double LS_efficiency(const lattice_result_struct& res, double cl) {
  double cdi = res.cdi_aa;
  if (res.washout == 0.0) {
    cl = res.cl_alpha;
  } else {
    const double w = res.washout;
    const double alpha = (cl - w * res.cl_twist) / res.cl_alpha;
    cdi = alpha * alpha * res.cdi_aa + 2.0 * alpha * w * res.cdi_at + w * w * res.cdi_tt;
  }
  return cdi > 0.0 ? cl * cl / (kPi * res.aspect * cdi) : 0.0;
}
