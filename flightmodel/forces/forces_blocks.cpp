// Ground-effect height, bluff-body forces, lines, point masses, rotation airflow and the running
// force reports.
#include "flightmodel/forces/forces_blocks.h"

#include <cmath>

#include "core/acf_parts_struct.h"
#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/util.h"
#include "flightmodel/state/fm_inline.h"
#include "flightmodel/state/fm_report.h"
#include "flightmodel/state/fm_settings.h"

namespace {

constexpr float FB_GE_LIMIT_DEG = 45.0f;
constexpr float FB_CD_CYLINDER = 0.27f;      // cross-flow drag of a cylinder
// Below 1 on purpose: the factor's square root would reach zero at Mach 1.
constexpr float FB_PG_MACH_LIMIT = 0.8f;     // where the compressibility factor stops growing
constexpr float FB_WAVE_DRAG_RISE = 2.5f;    // per (Mach - 0.8)^2 above that
constexpr float FB_MIN_LINE_LEN = 1.0f;      // m

// The part record of surface or body i of slot 0, or null when the vector is short.
const veh_part_struct* fb_part(int i) {
  const std::vector<veh_part_struct>& part = veh[0].part;
  return i >= 0 && static_cast<size_t>(i) < part.size() ? &part[static_cast<size_t>(i)] : nullptr;
}

void fb_forcerep(const char* title, float axil, float side, float nrml,
                 const std::string& from_str) {
  // Tested first, so nothing is formatted while the report is off.
  if (!FM_reporting()) return;
  const flt_struct& f = flt[0];
  std::ostream& out = FM_report_stream();
  FM_report_rule(out);
  FM_report_banner(out, title);
  FM_report_rule(out);
  out << from_str << "\n";
  // The forces are those of one family, but L, M and N are the running moments of the whole
  // aircraft, whichever family is reported.
  out << "\tf_axil=" << acf_num{axil, 10, 2} << " N, pos aft,    L=" << acf_num{f.L, 10, 2}
      << " N-m, pos right.\n";
  out << "\tf_side=" << acf_num{side, 10, 2} << " N, pos right,  M=" << acf_num{f.M, 10, 2}
      << " N-m, pos up.\n";
  out << "\tf_nrml=" << acf_num{nrml, 10, 2} << " N, pos up,     N=" << acf_num{f.N, 10, 2}
      << " N-m, pos right.\n";
  FM_report_rule(out);
  out << "\n";
}

}  // namespace

// Picks a reference point in aircraft axes, the disc centre or a wing's half-span point, then
// turns it into a height through roll and pitch. A return of 0 also stands for "does not apply",
// so callers cannot tell it from a point at ground level.
float ret_ge_hgt_mtrs(int en) {
  if (en < 0 || en >= ACF_WINGS) return 0.0f;
  const veh_struct& v = veh[0];
  const flt_struct& f = flt[0];
  const veh_part_struct* part = fb_part(en);
  // The part, geometry and state vectors are sized separately, so each is checked before it is
  // indexed.
  if (!part || static_cast<size_t>(en) >= v.wing.size() ||
      static_cast<size_t>(en) >= f.wing.size())
    return 0.0f;

  float x, y, z;
  if (en < ACF_ENGINES) {
    if (static_cast<size_t>(en) >= f.engn.size()) return 0.0f;
    const flt_engn_struct& e = f.engn[static_cast<size_t>(en)];
    // Negated as a whole, so an angle that is not a number also gives 0.
    if (!(e.vert_disc_cyclic > FB_GE_LIMIT_DEG && std::fabs(e.side_disc_cyclic) < FB_GE_LIMIT_DEG))
      return 0.0f;
    x = part->part_x;
    y = part->part_y;
    z = part->part_z;
  } else {
    const veh_wing_struct& w = v.wing[static_cast<size_t>(en)];
    if (!(std::fabs(w.dihednow) < FB_GE_LIMIT_DEG)) return 0.0f;
    const flt_wing_struct& fw = f.wing[static_cast<size_t>(en)];
    // The half-span point along the current sweep and dihedral.
    const float d = static_cast<float>(w.els) * 0.5f * w.element_len;
    x = part->part_x + w.lat_sign * d * fw.cos_act_sweep * fw.cos_act_dihed;
    y = part->part_y + d * fw.cos_act_sweep * fw.sin_act_dihed;
    z = part->part_z + d * fw.sin_act_sweep;
  }
  // The vertical part of the rotated offset, plus the reference point's height, less the
  // terrain's. Since z points aft, a point 10 m aft with sin_the at 0.1 sits about 1 m lower.
  // Heading has no influence, and the terrain is taken under the reference point, not under the
  // surface.
  const float height = (y * f.cos_phi - x * f.sin_phi) * f.cos_the - z * f.sin_the +
                       static_cast<float>(f.dob_y) - f.terrain_y_cg;
  if (FM_reporting())
    FM_report_stream() << "\n" << ACF_part_name(en) << " height above ground in meters="
                       << acf_num{height, 7, 2} << ".\n";
  return height;
}

void get_body_coeffs(float s_frn, float s_sid, float s_top, float cd_0, float v_msc,
                     float alph_rad, float* sublift, float beta_rad, float* subside,
                     float angl_rad, float* subdrag) {
  // Without a speed of sound (air not yet computed) the flow counts as incompressible.
  const float mach = con.lcl_a > 0.0f ? v_msc / con.lcl_a : 0.0f;
  // The limit holds the factor below at 1 / 0.6, about 1.67, for any higher speed.
  const float m = fltlim(mach, 0.0f, FB_PG_MACH_LIMIT);
  // Prandtl-Glauert, with a drag rise beyond its limit.
  float machfac = 1.0f / std::sqrt(1.0f - m * m);
  // Starts from zero at the limit, so the factor has no jump there. At Mach 1.2 it adds 2.5 * 0.16
  // = 0.4, giving about 2.07.
  if (mach > FB_PG_MACH_LIMIT) machfac += FB_WAVE_DRAG_RISE * sqr(mach - FB_PG_MACH_LIMIT);

  const float cd_cylinder = FB_CD_CYLINDER * machfac;
  const float cl_vert = cd_cylinder * std::sin(alph_rad);
  const float cl_side = cd_cylinder * std::sin(beta_rad);
  // The absolute value makes flow from either side of the axis drag alike: 0 along the axis, 1
  // straight across it.
  const float across = std::fabs(std::sin(angl_rad));
  const float cd = cd_0 + cd_cylinder * across;
  // From the front area along the axis to the mean of side and top area across it.
  const float drag_area = interp(0.0f, s_frn, 1.0f, (s_sid + s_top) * 0.5f, across);

  const float q = v_msc * v_msc * con.lcl_r_met * 0.5f;
  *sublift = cl_vert * s_top * q;
  *subside = cl_side * s_sid * q;
  *subdrag = cd * drag_area * q;
}

// The coordinates come in pairs by axis, x1 with x2 and so on, not point by point; swapping them
// compiles without complaint.
void line_getlenang(double x1, double x2, double y1, double y2, double z1, double z2, float* dx,
                    float* dy, float* dz, float* len, float* ang) {
  *dx = static_cast<float>(x2 - x1);
  *dy = static_cast<float>(y2 - y1);
  *dz = static_cast<float>(z2 - z1);
  *len = pythag(*dx, *dy, *dz);
  float ax, ay, az;
  // The angle is measured in the aircraft's own axes, so it changes with attitude even when both
  // ends stand still. The sideways part ax is not used, and az is negated because z points aft.
  wrl_to_acf(flt[0], *dx, *dy, *dz, &ax, &ay, &az);
  *ang = std::atan2(ay, -az) * con.radtodeg;
}

void line_getforces(float ten, float len, float x, float y, float z, float dx, float dy, float dz,
                    float* fxt, float* fyt, float* fzt) {
  // Tension per metre, which scales the differences into force components. 500 N on a 20 m line
  // gives 25 N/m, so a dx of 12 m pulls 300 N. Below 1 m the pull fades with the length: at 0.5 m
  // it is half the tension, which avoids dividing by zero as the ends meet.
  const float k = ten / fltmax2(len, FB_MIN_LINE_LEN);
  flt_struct& f = flt[0];
  wrl_to_acf(f, k * dx, k * dy, k * dz, fxt, fyt, fzt);
  // Aircraft z goes to the axial sum, x to the side sum and y to the normal sum. Each call adds
  // again, so call it once per line and pass.
  f.faxil_prop_acf += *fzt;
  f.fside_prop_acf += *fxt;
  f.fnrml_prop_acf += *fyt;
  add_force_moments(f, *fxt, *fyt, *fzt, x, y, z);
}

// Everything here accumulates and nothing is cleared, so the totals must be reset before a new
// build-up, and the load factors must be set first because the moments use them.
void inc_mass_mi(float x, float y, float z, float m, const std::string& comment) {
  flt_struct& f = flt[0];
  f.m_total += m;
  // Each inertia takes the squared distance from its own axis: 100 kg at y = 0, z = 3 adds 900 kg
  // m2 here.
  f.Jxx_total += (y * y + z * z) * m;
  f.Jyy_total += (x * x + z * z) * m;
  f.Jzz_total += (x * x + y * y) * m;
  const float w = con.g * m;
  // Weight times load factor times lever arm. With w = 981 N, a normal load factor of 1 and x = 2
  // m, the roll moment L grows by 1962 N-m.
  f.N += w * (f.g_side * z - f.g_axil * x);
  f.L += w * (f.g_nrml * x - f.g_side * y);
  f.M += w * (f.g_nrml * z - f.g_axil * y);
  if (!FM_reporting()) return;
  std::ostream& out = FM_report_stream();
  out << "I am adding mass or the " << comment << ", adding " << acf_num{m, 10, 2}
      << " kg, and changing the moments to:\n";
  out << "\tL=" << acf_num{f.L, 10, 2} << " N-m, pos right.\n";
  out << "\tM=" << acf_num{f.M, 10, 2} << " N-m, pos up.\n";
  out << "\tN=" << acf_num{f.N, 10, 2} << " N-m, pos right.\n";
}

// The airflow is opposite to the point's own motion. Rolling right at 0.5 rad/s, a point 4 m to
// the right moves down, so vy gains 2 m/s upward. The rates must be in radians per second.
void inc_v(float* vx, float* vy, float* vz, float x, float y, float z) {
  const flt_struct& f = flt[0];
  *vx += -f.Prad * y + f.Rrad * z;
  *vy += f.Qrad * z + f.Prad * x;
  *vz += -f.Qrad * y - f.Rrad * x;
}

void aero_forcerep(const std::string& from_str) {
  const flt_struct& f = flt[0];
  fb_forcerep("RUNNING AERODYNAMIC FORCE AND TOTAL MOMENT TOTALS, AIRCRAFT AXIS SYSTEM",
              f.faxil_aero_acf, f.fside_aero_acf, f.fnrml_aero_acf, from_str);
}

void prop_forcerep(const std::string& from_str) {
  const flt_struct& f = flt[0];
  fb_forcerep("RUNNING PROPULSIVE FORCE AND TOTAL MOMENT TOTALS, AIRCRAFT AXIS SYSTEM",
              f.faxil_prop_acf, f.fside_prop_acf, f.fnrml_prop_acf, from_str);
}

void gear_forcerep(const std::string& from_str) {
  const flt_struct& f = flt[0];
  fb_forcerep("RUNNING GEAR FORCE AND TOTAL MOMENT TOTALS, AIRCRAFT AXIS SYSTEM",
              f.faxil_gear_acf, f.fside_gear_acf, f.fnrml_gear_acf, from_str);
}

// The slot is checked first because it indexes veh. A steering range below 0.01 degrees counts as
// none.
int nw_castoring(int p) {
  if (p < 0 || p >= ACF_SLOTS) return 1;
  return veh[p].nw_steerdeg1 < 0.01f || *FM_settings().nw_steering == 0 ? 1 : 0;
}
