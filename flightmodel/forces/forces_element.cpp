// Element coefficients and forces from the airfoil tables, and the supersonic section.
#include "flightmodel/forces/forces_element.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <ostream>

#include "core/acf_struct.h"
#include "core/afl_struct.h"
#include "core/con_struct.h"
#include "core/util.h"
#include "flightmodel/forces/forces_element_internal.h"
#include "flightmodel/state/fm_inline.h"
#include "flightmodel/state/fm_report.h"

namespace {

constexpr int FE_LAST_DISC = 7;
constexpr float FE_SUBSONIC_MACH_CAP = 0.85f;
constexpr float FE_MIN_SUPERSONIC_MACH = 1.1f;
constexpr float FE_MAX_SUPERSONIC_MACH = 3.0f;
constexpr float FE_TINY_SLOPE = 1e-6f;
constexpr int FE_NAME_LEN = 40;

struct fe_coeffs_struct {
  float cl, cd, cm;
};

bool fe_same_name(const char* a, const char* b) { return std::strncmp(a, b, FE_NAME_LEN) == 0; }

// Which of a surface's four airfoil names repeat an earlier one. The names change only when an
// aircraft is loaded or edited, yet every pass asks for every surface: each surface keeps its
// last answer and gives it again while the four names are byte for byte the same.
constexpr size_t FE_NAMES_BYTES = 4 * FE_NAME_LEN;
constexpr size_t FE_NAMES_AT = offsetof(veh_wing_struct, Rafl0);
static_assert(offsetof(veh_wing_struct, Rafl1) == FE_NAMES_AT + FE_NAME_LEN &&
                  offsetof(veh_wing_struct, Tafl0) == FE_NAMES_AT + 2 * FE_NAME_LEN &&
                  offsetof(veh_wing_struct, Tafl1) == FE_NAMES_AT + 3 * FE_NAME_LEN,
              "the four airfoil names lie one after another");

struct fe_names_struct {
  bool known = false;
  unsigned char bytes[FE_NAMES_BYTES] = {};
  bool tip0_is_root0 = false, root1_is_root0 = false, tip1_is_tip0 = false;
};

const fe_names_struct& fe_names(int en, const veh_wing_struct& w) {
  static fe_names_struct kept[ACF_WINGS];
  fe_names_struct& k = kept[en];
  const unsigned char* names = reinterpret_cast<const unsigned char*>(&w) + FE_NAMES_AT;
  if (k.known && std::memcmp(k.bytes, names, FE_NAMES_BYTES) == 0) return k;
  std::memcpy(k.bytes, names, FE_NAMES_BYTES);
  k.tip0_is_root0 = fe_same_name(w.Tafl0, w.Rafl0);
  k.root1_is_root0 = fe_same_name(w.Rafl1, w.Rafl0);
  k.tip1_is_tip0 = fe_same_name(w.Tafl1, w.Tafl0);
  k.known = true;
  return k;
}

fe_coeffs_struct fe_lerp(const fe_coeffs_struct& a, const fe_coeffs_struct& b, float t) {
  return {a.cl + t * (b.cl - a.cl), a.cd + t * (b.cd - a.cd), a.cm + t * (b.cm - a.cm)};
}

// The pair's coefficients at the element's Reynolds number (millions): clamped to the pair's
// range, the lower bound tested first; equal Reynolds numbers take the mean. A Reynolds number
// that is not finite (no viscosity, or a still element over no viscosity) takes the first table.
fe_coeffs_struct fe_by_reynolds(const fe_coeffs_struct& lo, const fe_coeffs_struct& hi, float re0,
                                float re1, float re) {
  if (!std::isfinite(re)) return lo;
  if (re0 == re1) return fe_lerp(lo, hi, 0.5f);
  if (re < re0)
    re = re0;
  else if (re > re1)
    re = re1;
  return fe_lerp(lo, hi, (re - re0) / (re1 - re0));
}

// The two cosines of the sideslip's share of a surface's effective aspect ratio. They depend on
// the surface's dihedral and the aircraft's sideslip alone, the same for all the elements of a
// surface in a pass, so the last answer is kept and given again for the same two angles.
struct fe_sideslip_cos_struct {
  float dihed = 0.0f, beta = 0.0f;
  float c = 1.0f, s = 1.0f;
  bool known = false;
};

const fe_sideslip_cos_struct& fe_sideslip_cos(float dihed, float beta) {
  static fe_sideslip_cos_struct last;
  if (last.known && dihed == last.dihed && beta == last.beta) return last;
  last.dihed = dihed;
  last.beta = beta;
  last.c = std::cos(dihed * con.degtorad);
  last.s = std::fabs(std::cos(beta * last.c * con.degtorad));
  last.known = true;
  return last;
}

float fe_span_value(float root, float tip, int el, int els) {
  if (els == 0) return (root + tip) * 0.5f;
  return root + (static_cast<float>(el) + 0.5f) * (tip - root) / static_cast<float>(els);
}

}  // namespace

namespace {

// The zero-lift angle (deg) of table [RT][Re]; 0 for a table without a lift slope.
float fe_zero_lift(const afl_struct& a, int RT, int Re) {
  const float slope = a.clM[RT][Re];
  return std::fabs(slope) < FE_TINY_SLOPE ? 0.0f : -a.clB[RT][Re] / slope;
}

float fe_slat_factor(const veh_wing_struct& w) {
  return 1.0f + (w.slat_effect - 1.0f) * flt[0].slat_rat;
}

// What one row lookup needs of its element: the angle of attack (finite), the blade's angle
// reduction factor, and the slat's lift factor and stall angle where the element has a slat.
struct fe_lookup_in_struct {
  float alpha;
  float spread_fac;
  bool slat;
  float slat_fac;     // 1 without a slat
  float stall_alpha;  // deg
};

// One row lookup in table [RT][Re] of a, given the table's zero-lift angle; *stalled tells
// whether the element is beyond its stall angle. Every element of every surface and blade runs
// it once or more in each pass; inlined into the coefficient code, its inputs and results stay
// in registers, which takes about a twentieth off the instructions of a frame.
[[gnu::always_inline]] inline fe_coeffs_struct fe_row_lookup(const afl_struct& a, int RT, int Re,
                                                             float al_zero_l,
                                                             const fe_lookup_in_struct& in,
                                                             int* stalled) {
  const float alpha = in.alpha;
  // Without a slat the factor is exactly 1, and so is the division by it, which is left out.
  const float spread = in.spread_fac * (alpha - al_zero_l);
  const float reduced3 = al_zero_l + (in.slat ? spread / in.slat_fac : spread);
  float reduced = reduced3 + (std::fabs(alpha) - 20.0f) * (alpha - reduced3) / 70.0f;
  reduced = fltlim(reduced, fltmin2(alpha, reduced3), fltmax2(alpha, reduced3));
  // A factor that is not finite cannot address a row: the angle itself does.
  const float row_angle = std::isfinite(reduced) ? reduced : alpha;

  float fltind;
  if (row_angle < -20.0f)
    fltind = fltlim(row_angle + 180.0f, 0.0f, 160.0f);
  else if (row_angle < 20.0f)
    fltind = fltlim((row_angle + 20.0f) * 10.0f + 160.0f, 160.0f, 560.0f);
  else
    fltind = fltlim(row_angle - 20.0f + 560.0f, 560.0f, 719.0f);
  const int lo = static_cast<int>(fltind);
  const int hi = lo + 1;
  const float lo_rat = static_cast<float>(hi) - fltind;
  const float hi_rat = 1.0f - lo_rat;

  fe_coeffs_struct c;
  c.cl = lo_rat * a.cl[RT][Re][lo] + hi_rat * a.cl[RT][Re][hi];
  c.cd = lo_rat * a.cd[RT][Re][lo] + hi_rat * a.cd[RT][Re][hi];
  c.cm = lo_rat * a.cm[RT][Re][lo] + hi_rat * a.cm[RT][Re][hi];
  if (c.cd < 0.0f) c.cd = 0.0f;
  if (in.slat) c.cl *= in.slat_fac;
  *stalled = in.stall_alpha < reduced ? 1 : 0;
  return c;
}

fe_lookup_in_struct fe_lookup_in(float alpha, float spread_fac, bool slat, float surface_slat_fac,
                                 float alpha_max) {
  fe_lookup_in_struct in;
  in.alpha = std::isfinite(alpha) ? alpha : 0.0f;
  in.spread_fac = spread_fac;
  in.slat = slat;
  in.slat_fac = slat ? surface_slat_fac : 1.0f;
  in.stall_alpha = in.slat_fac * alpha_max;
  return in;
}

}  // namespace

void subsonic_co_lookup(float alpha, float* cl, float* cd, float* cm, int en, int RT, int Re,
                        int el, int bld) {
  const veh_wing_struct& w = veh[0].wing[static_cast<size_t>(en)];
  const afl_struct& a = veh[0].afl[static_cast<size_t>(en)];
  flt_wing_struct& fw = flt[0].wing[static_cast<size_t>(en)];
  const fe_lookup_in_struct in =
      fe_lookup_in(alpha, fw.Q_centroid_loc[bld] * w.al_D_al0, w.slat[el] != 0,
                   fe_slat_factor(w), w.alpha_max);
  int stalled = 0;
  const fe_coeffs_struct c = fe_row_lookup(a, RT, Re, fe_zero_lift(a, RT, Re), in, &stalled);
  *cl = c.cl;
  *cd = c.cd;
  *cm = c.cm;
  fw.stalled = stalled;
}

fe_surface_struct FE_surface(int en) {
  const veh_wing_struct& w = veh[0].wing[static_cast<size_t>(en)];
  const flt_wing_struct& fw = flt[0].wing[static_cast<size_t>(en)];
  fe_surface_struct s;
  s.en = en;
  const fe_names_struct& names = fe_names(en, w);
  s.tip0_is_root0 = names.tip0_is_root0;
  s.root1_is_root0 = names.root1_is_root0;
  s.tip1_is_tip0 = names.tip1_is_tip0;
  s.one_airfoil = s.tip0_is_root0 && s.root1_is_root0 && s.tip1_is_tip0;
  s.ar_eff = w.AR;
  if (en > FE_LAST_DISC) {
    const fe_sideslip_cos_struct& k = fe_sideslip_cos(w.dihednow, flt[0].beta);
    const float c = k.s;
    const float inv = 1.0f / w.AR;
    s.ar_eff = fltlim(w.AR + (c - 1.0f) * (inv - w.AR) * -1.0f, fltmin2(w.AR, inv),
                      fltmax2(w.AR, inv));
  }
  s.ice = en <= FE_LAST_DISC ? flt[0].prop_ice : flt[0].frame_ice;
  // A surface of one airfoil looks up its first table alone.
  const afl_struct& a = veh[0].afl[static_cast<size_t>(en)];
  s.al_zero[0][0] = fe_zero_lift(a, 0, 0);
  if (!s.one_airfoil)
    for (int rt = 0; rt < 2; ++rt)
      for (int re = 0; re < 2; ++re) s.al_zero[rt][re] = fe_zero_lift(a, rt, re);
  s.slat_fac = fe_slat_factor(w);
  s.moment_shift = w.delta_fac * 0.25f;
  for (int b = 0; b < FLT_BLADES; ++b) {
    const float q_loc = fw.Q_centroid_loc[b];
    s.spread_fac[b] = q_loc * w.al_D_al0;
    s.cl_fac[b] = w.cl_D_cl0 * q_loc;
    s.cm_fac[b] = w.cm_D_cm0 * q_loc;
    const float den = con.pi * w.e * s.ar_eff * fltlim(q_loc, 0.5f, 2.0f);
    // A surface without span efficiency or aspect ratio has no defined induced drag.
    s.induced_den[b] = den > 0.0f && std::isfinite(den) ? den : 0.0f;
  }
  s.report = FM_reporting();
  return s;
}

namespace {

// The element's coefficients from the surface's four tables, given the lookup r0 in the
// first, blended across Reynolds number and span; the tables that name the same airfoil as an
// earlier one are copies of its lookup.
fe_coeffs_struct fe_blended(const fe_surface_struct& s, const fe_coeffs_struct& r0,
                            const fe_lookup_in_struct& in, int el, int bld, int* stalled) {
  const veh_wing_struct& w = veh[0].wing[static_cast<size_t>(s.en)];
  const afl_struct& a = veh[0].afl[static_cast<size_t>(s.en)];
  const flt_wing_struct& fw = flt[0].wing[static_cast<size_t>(s.en)];
  const fe_coeffs_struct t0 =
      s.tip0_is_root0 ? r0 : fe_row_lookup(a, 1, 0, s.al_zero[1][0], in, stalled);
  const fe_coeffs_struct r1 =
      s.root1_is_root0 ? r0 : fe_row_lookup(a, 0, 1, s.al_zero[0][1], in, stalled);
  const fe_coeffs_struct t1 =
      s.tip1_is_tip0 ? t0 : fe_row_lookup(a, 1, 1, s.al_zero[1][1], in, stalled);
  const float re_meg =
      con.lcl_r_met * fw.v_el[el][bld] * w.mac[el] / con.planet_mu_air / 1000000.0f;
  const fe_coeffs_struct root = fe_by_reynolds(r0, r1, a.re_num[0][0], a.re_num[0][1], re_meg);
  const fe_coeffs_struct tip = fe_by_reynolds(t0, t1, a.re_num[1][0], a.re_num[1][1], re_meg);
  return {fe_span_value(root.cl, tip.cl, el, w.els), fe_span_value(root.cd, tip.cd, el, w.els),
          fe_span_value(root.cm, tip.cm, el, w.els)};
}

// Inlined into the element force for the same reason as the lookup.
[[gnu::always_inline]] inline void fe_subsonic(const fe_surface_struct& s, float drag_div,
                                               float Mach, float modcl, float modcd, float modcm,
                                               float* cl, float* cd, float* cm, int el, int bld) {
  const int en = s.en;
  const veh_wing_struct& w = veh[0].wing[static_cast<size_t>(en)];
  flt_wing_struct& fw = flt[0].wing[static_cast<size_t>(en)];
  const float M = fltlim(Mach, 0.0f, FE_SUBSONIC_MACH_CAP);
  const fe_lookup_in_struct in = fe_lookup_in(fw.alpha_el[el][bld], s.spread_fac[bld],
                                               w.slat[el] != 0, s.slat_fac, w.alpha_max);

  // A surface of one airfoil throughout: the blends across Reynolds number and span are blends
  // of equal values, which give the one table's coefficients, and are left out.
  int stalled = 0;
  const fe_coeffs_struct r0 =
      fe_row_lookup(veh[0].afl[static_cast<size_t>(en)], 0, 0, s.al_zero[0][0], in, &stalled);
  const fe_coeffs_struct at_el = s.one_airfoil ? r0 : fe_blended(s, r0, in, el, bld, &stalled);
  fw.stalled = stalled;

  float c_l = at_el.cl + modcl;
  float c_d = at_el.cd + modcd;
  float c_m = at_el.cm + modcm;
  if (c_d < 0.0f) c_d = 0.0f;
  if (c_l > 0.0f) c_l *= fw.CL_grndeffect;
  const float pg = std::sqrt(1.0f - M * M);
  c_l /= pg;
  c_m /= pg;

  const float induced_den = s.induced_den[bld];
  if (induced_den > 0.0f) c_d += fw.CD_grndeffect * c_l * c_l / induced_den;

  c_l = s.cl_fac[bld] * c_l;
  c_m = s.cm_fac[bld] * c_m;
  const float md = drag_div - 0.2f * std::fabs(c_l);
  if (M > md) c_d += 2.5f * (M - md) * (M - md);
  c_m -= s.moment_shift * c_l;
  const float ice = s.ice;
  if (ice > 0.0f) {
    c_l /= 1.0f + 0.5f * ice;
    c_d *= 1.0f + 4.0f * ice;
  }
  if (s.report)
    FM_report_stream() << "\tFINAL LOCAL-VELOCITY COEFFICIENTS: cl=" << acf_num{c_l, 10, 5}
                       << ", cd=" << acf_num{c_d, 10, 5} << ", cm=" << acf_num{c_m, 10, 5}
                       << ".\n";
  if (c_d < 0.0f) c_d = 0.0f;
  *cl = c_l;
  *cd = c_d;
  *cm = c_m;
}

}  // namespace

void Fco_subsonic([[maybe_unused]] float trat, float drag_div, float Mach, float modcl,
                  float modcd, float modcm, float* cl, float* cd, float* cm, int en, int el,
                  int bld) {
  fe_subsonic(FE_surface(en), drag_div, Mach, modcl, modcd, modcm, cl, cd, cm, el, bld);
}

void Fco_supersonic(float trat, float Mach, float modcl, float modcd, float modcm, float* cl,
                    float* cd, float* cm, int en, int el, int bld) {
  const float M = fltlim(Mach, FE_MIN_SUPERSONIC_MACH, FE_MAX_SUPERSONIC_MACH);
  const float b = std::sqrt(M * M - 1.0f);
  const float ang = std::atan(trat) * con.radtodeg;
  const float alpha = flt[0].wing[static_cast<size_t>(en)].alpha_el[el][bld];
  const float panels[4] = {alpha - ang, ang + alpha, ang + alpha, alpha - ang};
  float c_l = 0.0f, c_d = 0.0f;
  for (float deg : panels) {
    const float r = deg * con.degtorad;
    c_l += 0.5f * (2.0f * r / b) * std::cos(r);
    c_d += 0.5f * (2.0f * r / b) * std::sin(r);
  }
  c_d += 0.0046f;
  float c_m = -0.24f * c_l;
  if (en > FE_LAST_DISC) {
    c_l += modcl;
    c_d += modcd;
    c_m += modcm;
  }
  *cl = c_l;
  *cd = c_d;
  *cm = c_m;
}

float F_el_force(float modcl, float modcd, float modcm, float* lift, float* drag, float* momt,
                 int en, int el, int bld) {
  return FE_element_force(FE_surface(en), modcl, modcd, modcm, lift, drag, momt, el, bld);
}

namespace {

// The element force, inlined into both the single call and the loop over a batch.
[[gnu::always_inline]] inline float fe_element_force(const fe_surface_struct& s, float modcl,
                                                     float modcd, float modcm, float* lift,
                                                     float* drag, float* momt, int el, int bld) {
  const int en = s.en;
  const veh_wing_struct& w = veh[0].wing[static_cast<size_t>(en)];
  const afl_struct& a = veh[0].afl[static_cast<size_t>(en)];
  const flt_wing_struct& fw = flt[0].wing[static_cast<size_t>(en)];
  const float v = fw.v_el[el][bld];
  const float mach_el = v / con.lcl_a;
  float cl, cd, cm;
  if (mach_el < 1.0f) {
    const float drag_div = fe_span_value(a.mach_div[0], a.mach_div[1], el, w.els);
    fe_subsonic(s, drag_div, mach_el, modcl, modcd, modcm, &cl, &cd, &cm, el, bld);
  } else {
    const float trat = fe_span_value(a.t_rat[0], a.t_rat[1], el, w.els);
    Fco_supersonic(trat, mach_el, modcl, modcd, modcm, &cl, &cd, &cm, en, el, bld);
  }

  const float d = fw.del_dir[el][bld] * con.degtorad;
  const float sd = std::sin(d), cdir = std::cos(d);
  const float new_cl = cl * cdir + cd * sd;
  const float new_cd = cd * cdir - cl * sd;
  const float new_cm = cm;
  const float svvrho_d2 = w.el_s[el] * v * v * con.lcl_r_met * 0.5f;
  *lift = new_cl * svvrho_d2;
  *drag = new_cd * svvrho_d2;
  *momt = new_cm * svvrho_d2 * w.mac[el];

  if (s.report) {
    std::ostream& out = FM_report_stream();
    out << "\tforce=coeff*S*V*V*rho/2\n";
    const auto line = [&](const char* name, float coeff, float value) {
      out << name << acf_num{coeff, 10, 5} << "* " << acf_num{w.el_s[el], 8, 3} << "* sqr("
          << acf_num{v, 7, 2} << ") * " << acf_num{con.lcl_r_met, 7, 4} << " / 2\t\t\t ="
          << acf_num{value, 10, 2} << " N.\n";
    };
    line("\tlift=", new_cl, *lift);
    line("\tdrag=", new_cd, *drag);
    out << "\tmomt=" << acf_num{new_cm, 10, 5} << "* " << acf_num{w.el_s[el], 8, 3} << "* sqr("
        << acf_num{v, 7, 2} << ") * " << acf_num{con.lcl_r_met, 7, 4} << " / 2 * "
        << acf_num{w.mac[el], 7, 2} << "=" << acf_num{*momt, 10, 2} << " N-m.\n\n";
  }
  return cl;
}

}  // namespace

float FE_element_force(const fe_surface_struct& s, float modcl, float modcd, float modcm,
                       float* lift, float* drag, float* momt, int el, int bld) {
  return fe_element_force(s, modcl, modcd, modcm, lift, drag, momt, el, bld);
}

void FE_element_forces(const fe_surface_struct& s, fe_element_job_struct* jobs, int n) {
  for (int i = 0; i < n; ++i) {
    fe_element_job_struct& j = jobs[i];
    j.cl = fe_element_force(s, j.modcl, j.modcd, j.modcm, &j.lift, &j.drag, &j.momt, j.el, j.bld);
    j.stalled = flt[0].wing[static_cast<size_t>(s.en)].stalled;
  }
}

void FE_add_path_force(flt_struct& f, float A, float S, float Nl, float x, float y, float z) {
  float fs, fn, fa;
  path_to_acf(f, A, S, Nl, &fs, &fn, &fa);
  f.fside_aero_acf += fs;
  f.fnrml_aero_acf += fn;
  f.faxil_aero_acf += fa;
  add_force_moments(f, fs, fn, fa, x, y, z);
}
