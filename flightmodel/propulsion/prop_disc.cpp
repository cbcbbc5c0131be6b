// Blade-element discs: the flow at the hub, the dirty air of the wash, each element at the four
// clock positions, the induced speeds by momentum theory, the moments on the airframe, the
// efficiency and swirl, and the blade strike.
//
// Each element stands for the blades at 12, 3, 6 and 9 o'clock, each position carrying a quarter
// of them. Blade-element lift along the disc axis is thrust, drag in the disc plane is the drag
// torque; the induced speeds relax toward their momentum-theory values with a one-second lag
// rather than being iterated within a pass.
#include <cmath>
#include <cstring>
#include <ostream>
#include <string>

#include "aircraft/acf_report.h"
#include "aircraft/geometry/engine_kinds.h"
#include "core/acf_parts_struct.h"
#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/util.h"
#include "flightmodel/contact/terrain_lookup.h"
#include "flightmodel/contact/terrain_query.h"
#include "flightmodel/forces/forces_blocks.h"
#include "flightmodel/forces/forces_element.h"
#include "flightmodel/propulsion/jet_rocket.h"
#include "flightmodel/propulsion/prop_disc.h"
#include "flightmodel/propulsion/rotor_disc.h"
#include "flightmodel/state/fm_inline.h"
#include "flightmodel/state/fm_report.h"
#include "flightmodel/state/wind.h"

namespace {

constexpr float PDC_MIN_AREA = 1e-6f;       // m^2: below this a ring has no momentum value
constexpr float PDC_MIN_RHO = 0.001f;       // kg/m^3: density floor of the momentum value
constexpr float PDC_MIN_INFLOW = 1.0f;      // m/s: floor of the flow through a ring
constexpr float PDC_MIN_POWER = 0.1f;       // W: floor of the efficiency's power
constexpr float PDC_FAN_VECT_MIN = 0.01f;   // vector lever below which a lift fan sees no inflow
constexpr int PDC_LIFT_FAN = 6;
constexpr int PDC_TAIL_ROTOR = 5;
constexpr int PDC_TERRAIN_SLOT = 93;        // terrain-cache slot of disc 0; disc en uses 93 + en
constexpr int PDC_TAIL_ROTOR_ITEM = 356;
constexpr int PDC_ENGINE_FIRE_ITEM = 382;
constexpr int PDC_POSITIONS = 4;


struct pdc_sums_struct {
  float M_PRP_on_HUB = 0, N_PRP_on_HUB = 0;
  float L_HUB_on_COG = 0, M_HUB_on_COG = 0, N_HUB_on_COG = 0;
  float L_PRP_on_COG = 0, M_PRP_on_COG = 0, N_PRP_on_COG = 0;
};

void pdc_report_line(std::ostream& out, const char* label, float value, const char* unit) {
  out << label << acf_num{value, 10, 2} << unit;
}

void pdc_report_hub(std::ostream& out, const veh_struct& v, const flt_struct& f, int en,
                    const pdc_hub_flow_struct& hub, float total_kts, float side_kts,
                    float dirty, float settle) {
  const flt_engn_struct& fe = f.engn[static_cast<size_t>(en)];
  const veh_part_struct& part = v.part[static_cast<size_t>(en)];
  prop_forcerep("Before rotor:");
  FM_report_rule(out);
  out << "\tThe prop is turning "
      << (v.engn[static_cast<size_t>(en)].prop_dir > 0.0f ? "clockwise" : "counter-clockwise")
      << " at " << acf_num{fe.tacrad_PROP, 10, 2} << " rad per sec.\n";
  pdc_report_line(out, "\tX location of the pivot-point of the thrust vector  :", part.part_x,
                  " m.\n");
  pdc_report_line(out, "\tY location of the pivot-point of the thrust vector  :", part.part_y,
                  " m.\n");
  pdc_report_line(out, "\tZ location of the pivot-point of the thrust vector  :", part.part_z,
                  " m.\n");
  pdc_report_line(out, "\tX location of the prop hub                          :", fe.XYZ[0],
                  " m.\n");
  pdc_report_line(out, "\tY location of the prop hub                          :", fe.XYZ[1],
                  " m.\n");
  pdc_report_line(out, "\tZ location of the prop hub                          :", fe.XYZ[2],
                  " m.\n");
  pdc_report_line(out, "\tflt[0].vx_air_on_acf                                :", f.vx_air_on_acf,
                  " m/s.\n");
  pdc_report_line(out, "\tflt[0].vy_air_on_acf                                :", f.vy_air_on_acf,
                  " m/s.\n");
  pdc_report_line(out, "\tflt[0].vz_air_on_acf                                :", f.vz_air_on_acf,
                  " m/s.\n");
  pdc_report_line(out, "\tvx air acting on prop in prop coord sys             :", hub.v_rgt,
                  " m/s.\n");
  pdc_report_line(out, "\tvy air acting on prop in prop coord sys             :", hub.v_up,
                  " m/s.\n");
  pdc_report_line(out, "\tvz air acting on prop in prop coord sys             :", hub.v_aft,
                  " m/s.\n");
  pdc_report_line(out, "\tflt[0].Prad                                         :", f.Prad,
                  " deg/s/s.\n");
  pdc_report_line(out, "\tflt[0].Qrad                                         :", f.Qrad,
                  " deg/s/s.\n");
  pdc_report_line(out, "\tflt[0].Rrad                                         :", f.Rrad,
                  " deg/s/s.\n");
  pdc_report_line(out, "\tTotal airflow thru the disc                         :", total_kts,
                  " kts.\n");
  pdc_report_line(out, "\tAirflow sideways into disc                          :", side_kts,
                  " kts.\n");
  pdc_report_line(out, "\tDirty air factor                                    :", dirty, "\n");
  pdc_report_line(out, "\tRandomization in propwash from settling with power  :", settle, "\n");
  pdc_report_line(out, "\tGeometric Vz (air into the disc, pure geo)          :", hub.v_aft,
                  " m/s.\n");
  pdc_report_line(out, "\tGeometric Vz (air into the disc, including wash)    :",
                  hub.v_aft + 0.5f * fe.DVinc, " m/s.\n");
  pdc_report_line(out, "\tGeometric Vx (air attacking to the right)           :", hub.v_rgt,
                  " m/s.\n");
  pdc_report_line(out, "\tGeometric Vy (air attacking up from below)          :", hub.v_up,
                  " m/s.\n");
  pdc_report_line(out, "\tTotal 'mixed' propwash INCREASE in speed behind prop:", fe.DVinc,
                  " m/s, pos in from ahead.\n");
}

void pdc_report_element(std::ostream& out, int el, int els) {
  out << "\n";
  FM_report_rule(out);
  out << " BLADES ALL 4 LOCATIONS (12/3/6/9 O-CLOCK), RADIAL ELEMENT "
      << acf_num{static_cast<float>(el + 1), 2, 0} << " of "
      << acf_num{static_cast<float>(els), 2, 0} << "\n";
  FM_report_rule(out);
}

void pdc_report_moments(std::ostream& out, const flt_engn_struct& fe, const pdc_sums_struct& s,
                        const pdc_gyro_struct& g) {
  out << "\tpitch-moment of prop on aircraft, as seen looking along axis of prop from behind: "
      << acf_num{s.M_PRP_on_HUB, 10, 2} << " n-m, positive pitch up.\n";
  out << "\tyaw  -moment of prop on aircraft, as seen looking along axis of prop from behind: "
      << acf_num{s.N_PRP_on_HUB, 10, 2} << " n-m, positive yaw right.\n";
  out << "\tpitch-rate\tof prop on aircraft: " << acf_num{fe.Q_rotor_rad, 10, 2}
      << " rad/sec, plus any rotation rates of the aircraft.\n";
  out << "\tyaw  -rate\tof prop on aircraft: " << acf_num{fe.R_rotor_rad, 10, 2}
      << " rad/sec, plus any rotation rates of the aircraft.\n";
  out << "\tnew resultant cyclic tilt of prop for pitch: "
      << acf_num{fe.cyclic_elev_disc_tilt, 7, 2} << " deg, positive pitch up.\n";
  out << "\tnew resultant cyclic tilt of prop for roll:  "
      << acf_num{fe.cyclic_ailn_disc_tilt, 7, 2} << " deg, positive yaw or roll right.\n\n";
  pdc_report_line(out, "\tL_prop_gyro=", g.L_prop_gyro, "\n");
  pdc_report_line(out, "\tM_prop_gyro=", g.M_prop_gyro, "\n");
  pdc_report_line(out, "\tN_prop_gyro=", g.N_prop_gyro, "\n");
  pdc_report_line(out, "\tL_PRP_on_COG_acf_coord=", s.L_PRP_on_COG, "\n");
  pdc_report_line(out, "\tM_PRP_on_COG_acf_coord=", s.M_PRP_on_COG, "\n");
  pdc_report_line(out, "\tN_PRP_on_COG_acf_coord=", s.N_PRP_on_COG, "\n");
}

// The blade tip at clock position p in world coordinates: is it in the ground?
void pdc_blade_strike(const veh_struct& v, flt_struct& f, int en, const pdc_frame_struct& fr,
                      int p, float tip_r, bool wet) {
  flt_engn_struct& fe = f.engn[static_cast<size_t>(en)];
  float xd, yd, xa, ya, za;
  RDC_location(RDC_flags(v, v.engn[static_cast<size_t>(en)]).steered,
               v.engn[static_cast<size_t>(en)].prop_dir, p, tip_r, &xd, &yd);
  PDC_disc_to_acf(fr, xd, yd, 0.0f, &xa, &ya, &za);
  float wx, wy, wz;
  acf_to_wrl(f, xa + fe.XYZ[0], ya + fe.XYZ[1], za + fe.XYZ[2], &wx, &wy, &wz);
  const double tip_x = f.dob_x + wx, tip_y = f.dob_y + wy, tip_z = f.dob_z + wz;
  const float ground = return_terrain_y(static_cast<float>(tip_x), static_cast<float>(tip_z),
                                        PDC_TERRAIN_SLOT + en);
  if (!PDC_blade_strikes(static_cast<float>(tip_y), ground, wet)) return;
  fe.tacrad_ENGN = 0.0f;
  fe.tacrad_PROP = 0.0f;
  f.fail_stat[PDC_strike_item(en, v.engn[static_cast<size_t>(en)].prop_type)] = FLT_FAILED;
}

// A blade's element geometry follows from its sweep and element length alone, which change only
// when an aircraft is loaded or edited, yet every pass of every disc needs it: each disc keeps
// the last geometry it worked out and reuses it while those inputs are bit for bit the same.
struct pdc_blade_geometry_struct {
  bool known = false;
  int els = 0;
  float element_len = 0.0f;
  float bladesweep[ACF_WING_ELS] = {};
  float tip_r = 0.0f;
  float centre_x[ACF_WING_ELS] = {}, centre_z[ACF_WING_ELS] = {};
  float spin_r[ACF_WING_ELS] = {};  // m, the radius the element's spin speed is taken at
  float arm[ACF_WING_ELS] = {};     // m, the drag torque's arm
};

const pdc_blade_geometry_struct& pdc_blade_geometry(int en, const float* bladesweep_deg,
                                                    float element_len, int els) {
  static pdc_blade_geometry_struct kept[ACF_ENGINES];
  pdc_blade_geometry_struct& g = kept[en];
  const size_t bytes = sizeof(float) * static_cast<size_t>(els);
  if (g.known && g.els == els &&
      std::memcmp(&g.element_len, &element_len, sizeof element_len) == 0 &&
      std::memcmp(g.bladesweep, bladesweep_deg, bytes) == 0)
    return g;
  g.known = true;
  g.els = els;
  g.element_len = element_len;
  std::memcpy(g.bladesweep, bladesweep_deg, bytes);
  g.tip_r = PDC_element_centres(bladesweep_deg, element_len, els, g.centre_x, g.centre_z);
  for (int el = 0; el < els; ++el) {
    const float r_x = g.centre_x[el], r_z = g.centre_z[el];
    const float b = bladesweep_deg[el] * con.degtorad;
    g.spin_r[el] = std::sqrt(sqr(r_x * std::cos(b)) + sqr(r_z * std::sin(b)));
    g.arm[el] = pythag(r_x, r_z);
  }
  return g;
}

}  // namespace

// ---- pure arithmetic --------------------------------------------------------------------------

float PDC_dv_relax(float dv_total_now, float t, float s, float vgeo, float rho, float dt) {
  const float keep = (1.0f - dt) * dv_total_now;
  if (!(s >= PDC_MIN_AREA)) return keep;
  float u = dv_total_now + vgeo;
  if (std::fabs(u) <= PDC_MIN_INFLOW) u = u < 0.0f ? -PDC_MIN_INFLOW : PDC_MIN_INFLOW;
  const float r = fltmax2(rho, PDC_MIN_RHO);
  return dt * t / (r * s * std::fabs(u)) + keep;
}

pdc_frame_struct PDC_frame(float vert_disc_deg, float side_disc_deg) {
  const float v = vert_disc_deg * con.degtorad, s = side_disc_deg * con.degtorad;
  return {std::sin(v), std::cos(v), std::sin(s), std::cos(s)};
}

void PDC_disc_to_acf(const pdc_frame_struct& fr, float xd, float yd, float zd, float* xa,
                     float* ya, float* za) {
  *xa = fr.cos_s * xd - fr.sin_s * zd;
  const float t = fr.cos_s * zd + fr.sin_s * xd;
  *ya = fr.cos_v * yd - fr.sin_v * t;
  *za = fr.cos_v * t + fr.sin_v * yd;
}

void PDC_acf_to_disc(const pdc_frame_struct& fr, float xa, float ya, float za, float* xd,
                     float* yd, float* zd) {
  *yd = fr.cos_v * ya + fr.sin_v * za;
  const float t = fr.cos_v * za - fr.sin_v * ya;
  *xd = fr.cos_s * xa + fr.sin_s * t;
  *zd = fr.cos_s * t - fr.sin_s * xa;
}

pdc_hub_flow_struct PDC_hub_flow(const pdc_frame_struct& fr, float vx_air, float vy_air,
                                 float vz_air, int prop_type, float vect_rat) {
  pdc_hub_flow_struct h;
  PDC_acf_to_disc(fr, vx_air, vy_air, vz_air, &h.v_rgt, &h.v_up, &h.v_aft);
  if (prop_type == PDC_LIFT_FAN) {
    h.v_rgt = h.v_up = 0.0f;
    if (vect_rat < PDC_FAN_VECT_MIN) h.v_aft = 0.0f;
  }
  return h;
}

float PDC_dirty_air(float total_kts, float side_kts, float ge_height_m, float span_m) {
  // Height in disc diameters; a blade of no span has no such height.
  const float ratio = span_m > 0.0f ? ge_height_m / (2.0f * span_m) : 0.0f;
  const float height_fac = ratio > 0.0f ? fltlim(ratio, 0.0f, 1.0f) : 1.0f;
  float dirty;
  if (total_kts < 20.0f) {
    const float base = 0.75f * height_fac + 0.75f;
    dirty = fltlim(interp(15.0f, base, 20.0f, 1.25f, total_kts), fltmin2(base, 1.25f),
                   fltmax2(base, 1.25f));
  } else {
    dirty = fltlim(1.25f - (total_kts - 20.0f) * 0.25f / 35.0f, 1.0f, 1.25f);
  }
  return dirty * fltlim(1.0f - 0.07f * (side_kts - 20.0f), 0.3f, 1.0f);
}

float PDC_element_centres(const float* bladesweep_deg, float element_len, int els, float* r_x,
                          float* r_z) {
  float x = 0.0f, z = 0.0f;
  for (int i = 0; i < els; ++i) {
    const float b = bladesweep_deg[i] * con.degtorad;
    const float dx = element_len * std::cos(b), dz = element_len * std::sin(b);
    r_x[i] = x + 0.5f * dx;
    r_z[i] = z + 0.5f * dz;
    x += dx;
    z += dz;
  }
  return x;
}

pdc_gyro_struct PDC_gyro_moments(float Prad, float Qrad, float Rrad, float mi_prop_rpm,
                                 float tacrad_prop, float prop_dir, float vert_disc_deg,
                                 float side_disc_deg) {
  const pdc_frame_struct fr = PDC_frame(vert_disc_deg, side_disc_deg);
  const float ax = -fr.sin_s, ay = -fr.cos_s * fr.sin_v, az = fr.cos_s * fr.cos_v;
  const float iw = mi_prop_rpm * std::fabs(tacrad_prop);
  pdc_gyro_struct g;
  // A rotor of constant spin momentum h turned at rate Omega needs dh/dt = Omega x h from its
  // mounting, so it pushes back with h x Omega: perpendicular to the turn, never about the axis
  // it is turned about. The report fields carry the components of that moment.
  const float k = prop_dir * iw;
  g.L_prop_gyro = -k * (ax * Rrad + ay * Qrad);
  g.M_prop_gyro = k * (ay * Prad - az * Rrad);
  g.N_prop_gyro = k * (az * Qrad + ax * Prad);
  g.L = g.L_prop_gyro;
  g.M = g.M_prop_gyro;
  g.N = g.N_prop_gyro;
  return g;
}

float PDC_efficiency(float airspeed, float thrust, float power) {
  float p = power;
  if (std::fabs(p) <= PDC_MIN_POWER) p = p < 0.0f ? -PDC_MIN_POWER : PDC_MIN_POWER;
  return airspeed * thrust / p;
}

float PDC_swirl(float prop_eff, float dv_inc) {
  return fltlim((1.0f - fltlim(prop_eff, 0.5f, 1.0f)) * 0.25f * dv_inc, 0.0f, 0.5f * dv_inc);
}

bool PDC_blade_strikes(float tip_y, float terrain_y, bool over_water) {
  return !over_water && terrain_y >= tip_y;
}

int PDC_strike_item(int en, int prop_type) {
  return prop_type == PDC_TAIL_ROTOR ? PDC_TAIL_ROTOR_ITEM : PDC_ENGINE_FIRE_ITEM + en;
}

// ---- the disc ---------------------------------------------------------------------------------

float get_dv_total(float dv_total_now, float t, float s, float vgeo) {
  return PDC_dv_relax(dv_total_now, t, s, vgeo, con.lcl_r_met, mnw.prd_FM);
}

void do_a_prop(int en) {
  if (en < 0 || en >= ACF_ENGINES) return;
  const veh_struct& v = veh[0];
  flt_struct& f = flt[0];
  const veh_engn_struct& ve = v.engn[static_cast<size_t>(en)];
  const veh_wing_struct& w = v.wing[static_cast<size_t>(en)];
  flt_engn_struct& fe = f.engn[static_cast<size_t>(en)];
  flt_wing_struct& fw = f.wing[static_cast<size_t>(en)];
  const bool report = FM_reporting();
  const float r2d = con.radtodeg, d2r = con.degtorad;

  // The flow at the hub.
  const rdc_flags_struct flags = RDC_flags(v, ve);
  const pdc_frame_struct fr = PDC_frame(fe.vert_disc_cyclic, fe.side_disc_cyclic);
  const float ax = -fr.sin_s, ay = -fr.cos_s * fr.sin_v, az = fr.cos_s * fr.cos_v;
  float vx = f.vx_air_on_acf, vy = f.vy_air_on_acf, vz = f.vz_air_on_acf;
  float vx_inc = 0.0f, vy_inc = 0.0f, vz_inc = 0.0f;
  inc_v(&vx_inc, &vy_inc, &vz_inc, fe.XYZ[0], fe.XYZ[1], fe.XYZ[2]);
  vx += vx_inc, vy += vy_inc, vz += vz_inc;
  const pdc_hub_flow_struct hub = PDC_hub_flow(fr, vx, vy, vz, ve.prop_type, f.vect_rat);
  const float inflow_wash = hub.v_aft + 0.5f * fe.DVinc;
  const float total_kts = con.msctokts * pythag(hub.v_rgt, hub.v_up, inflow_wash);
  const float side_kts = con.msctokts * pythag(hub.v_rgt, hub.v_up);

  // The dirty air of the wash.
  float dirty = PDC_dirty_air(total_kts, side_kts, ret_ge_hgt_mtrs(en), w.semilen_JND);
  float settle = 0.0f;
  // Settling with power: a steered rotor sinking into its own wash.
  if (flags.steered && side_kts < 10.0f) settle = 2.0f * RDC_settle_ratio(-hub.v_aft, 0.6f * fe.DVinc);
  dirty *= 1.0f + settle;
  fe.thrust = 0.0f;
  fe.drag_TRQ = 0.0f;
  pdc_sums_struct sum;
  if (report) pdc_report_hub(FM_report_stream(), v, f, en, hub, total_kts, side_kts, dirty, settle);

  // The rotor's commands.
  if (flags.steered) RDC_commands(v, f, en, fe);
  const float quarter_turns = fe.tacrad_PROP * r2d / 90.0f;
  // Flapping speed per metre of radius from the blade cyclic angles.
  const float flap_e = std::sin(fe.cyclic_elev_blad_alph * d2r) * quarter_turns;
  const float flap_a = std::sin(fe.cyclic_ailn_blad_alph * d2r) * quarter_turns;

  // The elements, each at the four clock positions.
  const bool cw = ve.prop_dir > 0.0f;
  const float quarter_blades = ve.num_blades / 4.0f;
  const int els = intlim(w.els, 0, ACF_WING_ELS);
  const pdc_blade_geometry_struct& geo = pdc_blade_geometry(en, ve.bladesweep, w.element_len, els);
  const float tip_r = geo.tip_r;
  // Without turbulence the wind is the same at every blade position: its axial part is found once.
  const bool same_air = wind.uniform();
  float uniform_w_ax = 0.0f;
  if (same_air) {
    float wx, wy, wz;
    WIND_ret_wind_acf(fe.XYZ[0], fe.XYZ[1], fe.XYZ[2], &wx, &wy, &wz);
    uniform_w_ax = wx * ax + wy * ay + wz * az;
  }
  const fe_surface_struct surf = FE_surface(en);
  for (int el = 0; el < els; ++el) {
    if (report) pdc_report_element(FM_report_stream(), el, els);
    const float dv = fe.RING_DVinc[el] * 0.5f * dirty;
    float ring_thrust = 0.0f;
    const float r_x = geo.centre_x[el];
    const float spin_r = geo.spin_r[el], arm = geo.arm[el];
    const float f_e = r_x * flap_e;
    const float f_a = r_x * flap_a;
    // Over water a blade strikes nothing.
    const bool over_water = el == els - 1 && wheels_are_wet() != 0;
    // The flow at each position first, then the forces: no force feeds a flow of its own
    // element, so the four positions' chains of divisions, roots and table reads lie close
    // together for the processor to overlap. The one exception is a tip striking the ground,
    // which stops the propeller: the positions after it then meet the stopped blade's flow.
    float pos_xd[PDC_POSITIONS], pos_yd[PDC_POSITIONS];
    float pos_ex[PDC_POSITIONS], pos_ey[PDC_POSITIONS], pos_ez[PDC_POSITIONS];
    for (int first = 0; first < PDC_POSITIONS;) {
      for (int p = first; p < PDC_POSITIONS; ++p) {
        float xd, yd, ex, ey, ez;
        RDC_location(flags.steered, ve.prop_dir, p, r_x, &xd, &yd);
        PDC_disc_to_acf(fr, xd, yd, 0.0f, &ex, &ey, &ez);
        ex += fe.XYZ[0], ey += fe.XYZ[1], ez += fe.XYZ[2];
        pos_xd[p] = xd, pos_yd[p] = yd;
        pos_ex[p] = ex, pos_ey[p] = ey, pos_ez[p] = ez;

        float w_ax = uniform_w_ax;
        if (!same_air) {
          float wx, wy, wz;
          WIND_ret_wind_acf(ex, ey, ez, &wx, &wy, &wz);
          w_ax = wx * ax + wy * ay + wz * az;
        }
        float axial = w_ax + vz_inc + dv;
        if (settle != 0.0f) axial += dv * settle * RDC_settle_random(p, mnw.totl_time);
        float spin = fe.tacrad_PROP * spin_r;
        float cyclic = 0.0f;
        switch (p) {
          case 0:
            spin += cw ? -hub.v_rgt : hub.v_rgt;
            axial += f_a * ve.prop_dir;
            break;
          case 1:
            spin += cw ? hub.v_up : -hub.v_up;
            axial -= f_e * ve.prop_dir;
            break;
          case 2:
            spin += cw ? hub.v_rgt : -hub.v_rgt;
            axial -= f_a * ve.prop_dir;
            break;
          default:
            spin += cw ? -hub.v_up : hub.v_up;
            axial += f_e * ve.prop_dir;
            break;
        }
        if (flags.apply_cyclic) cyclic = RDC_cyclic_pitch(fe, ve.prop_dir, p);

        const float blade_deg = fe.pitch_deg_use + w.incidence[el] + cyclic;
        fw.del_dir[el][p] = r2d * std::atan2(-axial, spin);
        fw.v_el[el][p] = std::sqrt(axial * axial + spin * spin);
        fw.alpha_el[el][p] = blade_deg + fw.del_dir[el][p];
      }
      const int from = first;
      first = PDC_POSITIONS;
      // The positions' element forces in one batch; the report keeps each position's lines
      // beside its own work, so it asks position by position.
      fe_element_job_struct jobs[PDC_POSITIONS];
      for (int p = from; p < PDC_POSITIONS; ++p) {
        jobs[p].el = el;
        jobs[p].bld = p;
        jobs[p].modcl = jobs[p].modcd = jobs[p].modcm = 0.0f;
      }
      if (!report) FE_element_forces(surf, jobs + from, PDC_POSITIONS - from);
      for (int p = from; p < PDC_POSITIONS; ++p) {
        const float xd = pos_xd[p], yd = pos_yd[p];
        const float ex = pos_ex[p], ey = pos_ey[p], ez = pos_ez[p];
        if (report) FE_element_forces(surf, jobs + p, 1);
        const float lift = jobs[p].lift, drag = jobs[p].drag;

        // A quarter of the blades: along the axis (negative is thrust) and against the rotation.
        float a = -lift * quarter_blades;
        float d = drag * quarter_blades;
        float right = 0.0f, up = 0.0f;
        if ((p == 1 && cw) || (p == 3 && !cw)) up = d;
        if ((p == 3 && cw) || (p == 1 && !cw)) up = -d;
        if ((p == 0 && cw) || (p == 2 && !cw)) right = -d;
        if ((p == 2 && cw) || (p == 0 && !cw)) right = d;
        // The rockets push after the in-plane components were taken from the blade drag.
        if (en_is_tip(0, en) && el == els - 1)
          RDC_tip_rockets(get_rocket_thrust(en) * ve.num_blades, fe.pitch_deg_use, &a, &d);
        ring_thrust -= a;
        fe.thrust -= a;
        fe.drag_TRQ += d * arm;

        float fx, fy, fz;
        PDC_disc_to_acf(fr, right, up, a, &fx, &fy, &fz);
        f.fside_prop_acf += fx;
        f.fnrml_prop_acf += fy;
        f.faxil_prop_acf += fz;
        fw.force_XYZ[p][el][0] = fx;
        fw.force_XYZ[p][el][1] = fy;
        fw.force_XYZ[p][el][2] = fz;

        sum.M_PRP_on_HUB += a * yd;
        sum.N_PRP_on_HUB += a * xd;
        const float xh = fe.XYZ[0], yh = fe.XYZ[1], zh = fe.XYZ[2];
        sum.L_HUB_on_COG += fx * yh - fy * xh;
        sum.M_HUB_on_COG += fz * yh - fy * zh;
        sum.N_HUB_on_COG += fz * xh - fx * zh;
        const float fxa = a * ax, fya = a * ay, fza = a * az;
        sum.L_PRP_on_COG += fxa * ey - fya * ex;
        sum.M_PRP_on_COG += fza * ey - fya * ez;
        sum.N_PRP_on_COG += fza * ex - fxa * ez;

        if (el == els - 1 && !over_water) {
          const float turning = fe.tacrad_PROP;
          pdc_blade_strike(v, f, en, fr, p, tip_r, over_water);
          if (fe.tacrad_PROP != turning) {
            first = p + 1;
            break;
          }
        }
      }
    }
    fe.RING_DVinc[el] = get_dv_total(fe.RING_DVinc[el], ring_thrust, ve.ringarea[el], hub.v_aft);
  }

  // The whole disc.
  fe.DVinc = get_dv_total(fe.DVinc, fe.thrust, ve.discarea, hub.v_aft);

  // The moments on the aircraft.
  if (report) prop_forcerep("Before torque applications:");
  if (!flags.steered) {
    const pdc_gyro_struct g = PDC_gyro_moments(f.Prad, f.Qrad, f.Rrad, ve.mi_prop_rpm,
                                               fe.tacrad_PROP, ve.prop_dir, fe.vert_disc_cyclic,
                                               fe.side_disc_cyclic);
    if (report) pdc_report_moments(FM_report_stream(), fe, sum, g);
    f.L += sum.L_PRP_on_COG + g.L;
    f.M += sum.M_PRP_on_COG + g.M;
    f.N += sum.N_PRP_on_COG + g.N;
  } else {
    rdc_hub_inputs_struct in;
    in.ax = ax, in.ay = ay, in.az = az;
    in.vert_disc_deg = fe.vert_disc_cyclic;
    in.r_tip = tip_r;
    in.dt = mnw.prd_FM;
    RDC_hub_moments(v, f, en, flags, in, &sum.M_PRP_on_HUB, &sum.N_PRP_on_HUB);
    if (report) {
      std::ostream& out = FM_report_stream();
      pdc_report_line(out, "L_HUB_on_COG_acf_coord=", sum.L_HUB_on_COG, "\n");
      pdc_report_line(out, "M_HUB_on_COG_acf_coord=", sum.M_HUB_on_COG, "\n");
      pdc_report_line(out, "N_HUB_on_COG_acf_coord=", sum.N_HUB_on_COG, "\n");
    }
    f.L += sum.L_HUB_on_COG;
    f.M += sum.M_HUB_on_COG;
    f.N += sum.N_HUB_on_COG;
  }
  if (report) prop_forcerep("After torque applications:");

  // Coning, for rotors only.
  if (flags.rotor) {
    float r_mid = 0.0f;
    RDC_blade_radii(ve.bladesweep, w.element_len, els, &r_mid);
    fe.cone_rad = RDC_coning(
        fe.cone_rad, RDC_cone_target(fe.thrust, ve.prop_mass, fe.tacrad_PROP, r_mid), mnw.prd_FM);
  } else
    fe.cone_rad = 0.0f;

  // Efficiency and swirl.
  fe.prop_eff = PDC_efficiency(f.AV_msc, fe.thrust, fe.power);
  fe.side_wash = PDC_swirl(fe.prop_eff, fe.DVinc);
}
