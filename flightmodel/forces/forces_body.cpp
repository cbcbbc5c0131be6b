// Body forces and the drag of gear, speed brakes and chute.
#include <algorithm>
#include <cmath>
#include <ostream>

#include "aircraft/geometry/engine_kinds.h"
#include "aircraft/geometry/presence.h"
#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/mnw_struct.h"
#include "core/util.h"
#include "flightmodel/state/fm_inline.h"
#include "flightmodel/state/fm_report.h"
#include "flightmodel/state/fm_settings.h"
#include "flightmodel/forces/forces_blocks.h"
#include "flightmodel/forces/forces_element.h"
#include "flightmodel/forces/forces_stages.h"

namespace {

// Body slots run from here to FB_LAST_BODY inclusive. This first slot is also the one body whose
// single panels fb_panels writes to the report.
constexpr int FB_FIRST_BODY = 56;
constexpr int FB_LAST_BODY = ACF_PARTS - 1;
// The nacelle of engine e sits in slot 77 + e, so slot 79 belongs to engine 2. FS_bodies turns the
// slot back into an engine index by subtracting this base.
constexpr int FB_FIRST_NACELLE = 77;
constexpr int FB_FAIRING = 85;  // + gear
// The pressure slope 2 / sqrt(M * M - 1) grows without bound as Mach falls to 1, so fb_panels
// works with no less than this Mach number.
constexpr float FB_MIN_PANEL_MACH = 1.5f;
constexpr float FB_SKIN_FRICTION = 0.0023f;

// num / den, or 0 for a still aircraft or a body without that area.
float fb_coeff(float num, float den) { return den != 0.0f && std::isfinite(den) ? num / den : 0.0f; }

// Propeller wash an airplane propeller directly ahead adds to body b's flow.
void fb_body_wash(const veh_struct& v, const flt_struct& f, const veh_part_struct& body,
                  float* vx, float* vy, float* vz) {
  // The count is capped at ACF_ENGINES, so a larger thrust point count cannot carry tp beyond the
  // engine slots.
  const int points = std::min(v.num_thrustpoints, ACF_ENGINES);
  for (int tp = 0; tp < points; ++tp) {
    if (!has_this_thru(0, tp, THRU_DISC)) continue;
    const int pt = v.engn[static_cast<size_t>(tp)].prop_type;
    // Discs of these four propeller types add no wash to bodies.
    if (pt == 3 || pt == 5 || pt == 6 || pt == 7) continue;
    const veh_part_struct& disc = v.part[static_cast<size_t>(tp)];
    const float dx = body.aero_x_os - disc.part_x;
    const float dy = body.aero_y_os - disc.part_y;
    const float dz = body.aero_z_os - disc.part_z;
    // z grows aft, so a positive dz puts the body behind the disc, and the sideways distance must
    // be less than the disc's semilen_SEG. Only the body's centroid is tested: a body half inside
    // the wash gets all of it or none. The negated form also skips a disc when a distance is not a
    // number.
    if (!(dz > 0.0f && std::sqrt(dx * dx + dy * dy) < v.wing[static_cast<size_t>(tp)].semilen_SEG))
      continue;
    const flt_engn_struct& e = f.engn[static_cast<size_t>(tp)];
    // The two cyclic angles tilt the wash without changing its size: the three components below
    // always combine to DVinc. With both angles 0 the whole of it goes into vz, straight aft.
    // Several discs ahead of one body add up.
    const float s = e.side_disc_cyclic * con.degtorad, vv = e.vert_disc_cyclic * con.degtorad;
    *vx += -e.DVinc * std::sin(s);
    *vy += -e.DVinc * std::cos(s) * std::sin(vv);
    *vz += e.DVinc * std::cos(s) * std::cos(vv);
  }
}

// Angles arrive in radians and are printed in degrees. bv holds x, y, z, so the wash lines read it
// from index 2 down to match the order of the undisturbed air above them.
void fb_body_report(std::ostream& out, int b, const veh_part_struct& body, const flt_struct& f,
                    const float bv[3], float speed, float alph, float beta, float angl) {
  const float r2d = con.radtodeg;
  out << "\n" << ACF_part_name(b) << ":\n\n";
  out << "\tlat arm of centroid\t\t\t\t\t\t=" << acf_num{body.aero_x_os, 7, 2} << " m pos right.\n";
  out << "\tvrt arm of centroid\t\t\t\t\t\t=" << acf_num{body.aero_y_os, 7, 2} << " m pos up.\n";
  out << "\tlon arm of centroid\t\t\t\t\t\t=" << acf_num{body.aero_z_os, 7, 2} << " m pos aft.\n\n";
  out << "\tair attacking aft from ahead\t\t\t=" << acf_num{f.vz_air_on_acf, 7, 2} << " m/s.\n";
  out << "\tair attacking up from below\t\t\t\t=" << acf_num{f.vy_air_on_acf, 7, 2} << " m/s.\n";
  out << "\tair attacking to the right\t\t\t\t=" << acf_num{f.vx_air_on_acf, 7, 2} << " m/s.\n\n";
  out << "\tpost-prowash (if any) air aft from ahead=" << acf_num{bv[2], 7, 2} << " m/s.\n";
  out << "\tpost-prowash (if any) air up from below =" << acf_num{bv[1], 7, 2} << " m/s.\n";
  out << "\tpost-prowash (if any) air to the  right =" << acf_num{bv[0], 7, 2} << " m/s.\n\n";
  out << "\tresultant total speed of air on body\t=" << acf_num{speed, 7, 2} << " m/s.\n";
  out << "\tangle of attack of body\t\t\t\t\t=" << acf_num{alph * r2d, 7, 2} << " deg.\n";
  out << "\tsideslip\t\t  of body\t\t\t\t=" << acf_num{beta * r2d, 7, 2} << " deg.\n";
  out << "\ttotal body angle to airflow\t\t\t\t=" << acf_num{angl * r2d, 7, 2} << " deg.\n\n";
  out << "\tbody front area\t\t\t\t\t\t\t=" << acf_num{body.area_frnt, 8, 3}
      << " square meters.\n";
  out << "\tbody side  area for side force\t\t\t=" << acf_num{body.area_side, 8, 3}
      << " square meters.\n";
  out << "\tbody top   area for lift force\t\t\t=" << acf_num{body.area_nrml, 8, 3}
      << " square meters.\n\n";
}

// These are forces, not coefficients: fb_panels has already multiplied each panel by q, so
// FS_bodies can use them just as it uses the results of get_body_coeffs.
struct fb_panel_sums_struct {
  float lift, side, drag;
};

// Linearised supersonic pressures over the body's surface grid.
fb_panel_sums_struct fb_panels(int b, const veh_part_struct& body, float mach, float alph,
                               float beta, float q) {
  fb_panel_sums_struct sums{0.0f, 0.0f, 0.0f};
  // At Mach 1.1 the floor of 1.5 applies, and the slope is 2 / sqrt(1.25), about 1.79 per radian.
  const float m = fltmax2(mach, FB_MIN_PANEL_MACH);
  const float rad_to_cp = 2.0f / std::sqrt(m * m - 1.0f);
  // Both grid sizes are clamped to the array's dimensions because the loops also read the corners
  // at s + 1 and r + 1. A grid with fewer than two stations or points has no panels and returns
  // zero forces.
  const int s_dim = intlim(body.s_dim, 0, ACF_PART_STATIONS);
  const int r_dim = intlim(body.r_dim, 0, ACF_PART_POINTS);
  const bool report = b == FB_FIRST_BODY && FM_reporting();
  const float r2d = con.radtodeg;
  for (int r = 0; r + 1 < r_dim; ++r) {
    // Each lengthwise strip starts afresh, so its first counted panel is charged its full angle
    // and later ones only the change from the panel before. Two panels both at 0.2 rad at Mach 1.5
    // get a cp of about 0.36 and then 0.
    float angoff_old = 0.0f;
    for (int s = 0; s + 1 < s_dim; ++s) {
      const float* g00 = body.geo_xyz[s][r];
      const float* g01 = body.geo_xyz[s][r + 1];
      const float* g10 = body.geo_xyz[s + 1][r];
      const float* g11 = body.geo_xyz[s + 1][r + 1];
      // Each slope is the mean of the panel's two opposite edges, which lets a twisted
      // four-cornered panel be treated as flat.
      const float dx_dr = ((g01[0] - g00[0]) + (g11[0] - g10[0])) * 0.5f;
      const float dy_dr = ((g01[1] - g00[1]) + (g11[1] - g10[1])) * 0.5f;
      const float dx_ds = ((g10[0] - g00[0]) + (g11[0] - g01[0])) * 0.5f;
      const float dy_ds = ((g10[1] - g00[1]) + (g11[1] - g01[1])) * 0.5f;
      const float dz_ds = ((g10[2] - g00[2]) + (g11[2] - g01[2])) * 0.5f;
      // The projected areas keep the sign of dx_dr and dy_dr. That sign tells an upper panel from
      // a lower one and left from right, since angoff below has no sign of its own.
      const float top_s = std::fabs(dz_ds) * dx_dr;
      const float sid_s = std::fabs(dz_ds) * dy_dr;
      const float wet_s = std::sqrt(dy_dr * dy_dr + dx_dr * dx_dr) * dz_ds;
      // Panels that do not run aft or have no width are left out, which also keeps dz_ds from
      // being zero in the divisions below. A skipped panel leaves angoff_old alone, so the next
      // one is compared with the last panel counted.
      if (!(dz_ds > 0.0f && wet_s > 0.0f)) continue;
      // Half the body's angle counts against the panel's own slope: at 4 degrees of body angle, a
      // panel rising 10 degrees aft gets 2 - 10 = -8 degrees.
      const float alpha = alph * 0.5f - std::atan(dy_ds / dz_ds);
      const float beta_p = beta * 0.5f - std::atan(dx_ds / dz_ds);
      const float angoff = std::sqrt(beta_p * beta_p + alpha * alpha);
      const float angoff_del = angoff - angoff_old;
      angoff_old = angoff;
      // A panel that turns away from the flow has a negative change and so a negative cp, which is
      // suction. Only the positive side is capped.
      const float cp = fltmin2(angoff_del * rad_to_cp, 1.0f);
      const float s_cl_vert = -cp * std::cos(alpha) * top_s;
      const float s_cl_side = cp * std::cos(beta_p) * sid_s;
      const float s_cd = (cp * std::sin(angoff) + FB_SKIN_FRICTION) * wet_s;
      sums.lift += s_cl_vert * q;
      sums.side += s_cl_side * q;
      sums.drag += s_cd * q;
      if (report)
        FM_report_stream() << "s=" << acf_num{static_cast<float>(s), 2, 0} << " r="
                           << acf_num{static_cast<float>(r), 2, 0} << ", dx_dr="
                           << acf_num{dx_dr, 7, 2} << ", dy_dr=" << acf_num{dy_dr, 7, 2}
                           << ", dx_ds=" << acf_num{dx_ds, 7, 2} << ", dy_ds="
                           << acf_num{dy_ds, 7, 2} << ", dz_ds=" << acf_num{dz_ds, 7, 2}
                           << ", top_S=" << acf_num{top_s, 8, 3} << ", sid_S="
                           << acf_num{sid_s, 8, 3} << ", wet_S=" << acf_num{wet_s, 8, 3}
                           << ", alpha=" << acf_num{alpha * r2d, 7, 2} << ", beta="
                           << acf_num{beta_p * r2d, 7, 2} << ", angoff="
                           << acf_num{angoff * r2d, 7, 2} << ", angoff_del="
                           << acf_num{angoff_del * r2d, 7, 2} << ", cp=" << acf_num{cp, 7, 4}
                           << ", s_cl_vert=" << acf_num{s_cl_vert, 10, 5} << ", s_cl_side="
                           << acf_num{s_cl_side, 10, 5} << ", s_cd_=" << acf_num{s_cd, 10, 5}
                           << "\n";
    }
  }
  return sums;
}

void fb_gear_drag(const veh_struct& v, flt_struct& f) {
  const bool report = FM_reporting();
  for (int g = 0; g < ACF_GEAR && static_cast<size_t>(g) < v.gear.size(); ++g) {
    const veh_gear_struct& gr = v.gear[static_cast<size_t>(g)];
    // Gear that is no more than one percent out adds nothing. Beyond that, each drag grows in
    // proportion to dep_rat.
    if (gr.gear_type == 0 || !(gr.dep_rat > 0.01f)) continue;
    const float cd_strut = v.gear_retract ? 0.3f : 0.05f;
    // With a leg of 1 m and a tire radius of 0.25 m, the strut starts at 0.125 and the tires at
    // 0.0875 square meters.
    float s_strut = gr.leg_len * gr.tire_radius * 0.5f;
    float s_tires = 2.0f * gr.tire_radius * gr.tire_radius * 0.7f;
    float cd_doors = 0.0f, s_doors = 0.0f;
    if (v.gear_retract) {
      cd_doors = 0.5f;
      // The doors take a quarter of the plain strut area, so this must come before the strut is
      // enlarged: 0.125 gives doors of 0.031 and then a strut of 0.1875.
      s_doors = s_strut * 0.25f;
      s_strut *= 1.5f;
    } else if (has_this_body(0, g + FB_FAIRING)) {
      // A fixed gear whose fairing body exists shows only a tenth of its tires. The fairing is a
      // body slot of its own, which FS_bodies handles.
      s_tires *= 0.1f;
    }
    // The type scales whatever tire area is left, so the factors compound: type 7 behind a fairing
    // ends at 0.1 * 4 = 0.4 of the plain area. Types not listed keep it unchanged.
    switch (gr.gear_type) {
      case 3: s_tires *= 2.0f; break;
      case 4: s_tires *= 1.2f; break;
      case 5: s_tires *= 2.4f; break;
      case 6: s_tires *= 2.8f; break;
      case 7: s_tires *= 4.0f; break;
      default: break;
    }
    const float d_strut = cd_strut * s_strut * f.Qstatic * gr.dep_rat;
    const float d_tires = s_tires * 0.25f * f.Qstatic * gr.dep_rat;
    const float d_doors = cd_doors * s_doors * f.Qstatic * gr.dep_rat;
    if (report) {
      std::ostream& out = FM_report_stream();
      out << "Landing gear #" << g << ", deployed " << acf_num{gr.dep_rat, 7, 4} << ":\n";
      out << "\tSTRUT area exposed (including actuating struts if retract)="
          << acf_num{s_strut, 8, 3} << " square meters.\n";
      out << "\tTIRES area exposed (tire may be largely hidden by fairing)="
          << acf_num{s_tires, 8, 3} << " square meters.\n";
      out << "\tDOORS area exposed (all gear doors, 0 for fixed-gear)\t  ="
          << acf_num{s_doors, 8, 3} << " square meters.\n";
      out << "\tSTRUT Cd\t\t\t\t\t\t\t\t\t\t\t\t  =" << acf_num{cd_strut, 10, 5} << ".\n";
      out << "\tTIRES Cd\t\t\t\t\t\t\t\t\t\t\t\t  =" << acf_num{0.25f, 10, 5} << ".\n";
      out << "\tDOORS Cd\t\t\t\t\t\t\t\t\t\t\t\t  =" << acf_num{cd_doors, 10, 5} << ".\n";
      out << "\tdrag of exposed STRUT\t\t\t\t\t\t\t\t\t  =" << acf_num{d_strut, 10, 2}
          << " N.\n";
      out << "\tdrag of exposed TIRES\t\t\t\t\t\t\t\t\t  =" << acf_num{d_tires, 10, 2}
          << " N.\n";
      out << "\tdrag of exposed DOORS\t\t\t\t\t\t\t\t\t  =" << acf_num{d_doors, 10, 2}
          << " N.\n";
      out << "\tX/Y/Z=" << acf_num{gr.x_nodef, 7, 2} << " " << acf_num{gr.y_nodef, 7, 2} << " "
          << acf_num{gr.z_nodef, 7, 2} << " m.\n\n";
    }
    // All three act at the same point as pure drag along the flight path, and FE_add_path_force
    // turns them into aircraft axes and adds their moments.
    for (float d : {d_strut, d_tires, d_doors})
      FE_add_path_force(f, d, 0.0f, 0.0f, gr.x_nodef, gr.y_nodef, gr.z_nodef);
  }
  if (report) aero_forcerep("After gear forces:");
}

void fb_speed_brakes(const veh_struct& v, flt_struct& f) {
  if (!(f.sbrk_rat > 0.0f)) return;
  for (int k = 0; k < ACF_SBRKS && static_cast<size_t>(k) < v.sbrk.size(); ++k) {
    const veh_door_struct& sb = v.sbrk[static_cast<size_t>(k)];
    if (sb.type == 0) continue;
    float vx = f.vx_air_on_acf, vy = f.vy_air_on_acf, vz = f.vz_air_on_acf;
    inc_v(&vx, &vy, &vz, sb.xyz[0], sb.xyz[1], sb.xyz[2]);
    const float speed = std::sqrt(vx * vx + vy * vy + vz * vz);
    // Limiting the angle stops a negative one from giving a forward force. The sine exposes half
    // the area at 30 degrees, all of it at 90, and less again beyond.
    const float a = fltlim(sb.ang_now, 0.0f, 180.0f);
    const float exposed = sb.area * std::sin(a * con.degtorad);
    const float drag = speed * speed * (exposed * 1.23f) * con.lcl_r_met * 0.5f;
    FE_add_path_force(f, drag, 0.0f, 0.0f, sb.xyz[0], sb.xyz[1], sb.xyz[2]);
    if (FM_reporting()) {
      std::ostream& out = FM_report_stream();
      out << "fuselage-mounted speedbrakes:\n";
      out << "   angle    =" << acf_num{sb.ang_now, 7, 2}
          << " deg, 0=fully-retracted, 90=fully-exentended.\n";
      out << "   speed    =" << acf_num{speed, 7, 2} << " m/s.\n";
      out << "   S total  =" << acf_num{sb.area, 8, 3} << " m*m.\n";
      out << "   S exposed=" << acf_num{exposed, 8, 3} << " m*m.\n";
      out << "   drag     =" << acf_num{drag, 10, 2} << " N.\n";
      aero_forcerep("After speedbrake forces:");
    }
  }
}

void fb_chute(const veh_struct& v, flt_struct& f) {
  const fm_settings_struct& s = FM_settings();
  // Without a chute, or with it switched off, the deployed share returns to 0, so the next
  // deployment opens from nothing. The stored direction is left as it was.
  if (!(v.chute_area > 0.0f) || !*s.chute_on) {
    *s.chute_deploy_rat = 0.0f;
    return;
  }
  float vx = f.vx_air_on_acf, vy = f.vy_air_on_acf, vz = f.vz_air_on_acf;
  inc_v(&vx, &vy, &vz, 0.0f, v.chute_Y, v.chute_Z);
  // This is speed squared times density, twice the dynamic pressure, hence the 0.5 in the drag.
  // The easing rate further down uses it as well.
  const float q2 = (vx * vx + vy * vy + vz * vz) * con.lcl_r_met;
  // The drag uses the deployed share from before this pass's increase, so the first pass after
  // switching on adds none.
  const float drag = *s.chute_deploy_rat * (v.chute_area * 1.2f) * q2 * 0.5f;
  FE_add_path_force(f, drag, 0.0f, 0.0f, 0.0f, v.chute_Y, v.chute_Z);
  if (FM_reporting()) {
    FM_report_stream() << "  chute adding " << acf_num{drag, 10, 2} << " N of drag.\n";
    aero_forcerep("After chute forces:");
  }
  float wx, wy, wz;
  acf_to_wrl(f, vx, vy, vz, &wx, &wy, &wz);
  // The floor of 1 avoids dividing by zero in still air, where the target becomes (0, -1, 0). At
  // speed the 1 taken from wy matters little: at 50 m/s it shifts y by 0.02.
  const float n = fltmax2(std::sqrt(wx * wx + wy * wy + wz * wz), 1.0f);
  const float target[3] = {wx / n, (wy - 1.0f) / n, wz / n};
  // The stored direction follows the target faster in stronger flow, and the added 1 keeps it
  // moving in still air. A prd_FM of 0.02 with q2 at 499 gives 0.5, half the way in one pass; the
  // limit of 1 prevents overshoot.
  const float e = fltlim(mnw.prd_FM * (q2 + 1.0f) * 0.05f, 0.0f, 1.0f);
  for (int i = 0; i < 3; ++i)
    s.chute_vector_wrl[i] = e * target[i] + (1.0f - e) * s.chute_vector_wrl[i];
  *s.chute_deploy_rat = fltlim(*s.chute_deploy_rat + mnw.prd_FM * 0.5f, 0.0f, 1.0f);
}

}  // namespace

// For each body present, the air velocity with propeller wash gives the speed and angles, which
// yield drag, side and lift forces by one of two routes. These are added to the totals in flt[0],
// so a second call in the same pass would count them twice.
void FS_bodies() {
  flt_struct& f = flt[0];
  const veh_struct& v = veh[0];
  const bool report = FM_reporting();
  const int n = std::min(static_cast<int>(v.part.size()), FB_LAST_BODY + 1);
  for (int b = FB_FIRST_BODY; b < n; ++b) {
    // Most body slots are empty, which their part_eq tells before the presence test does.
    if (!v.part[static_cast<size_t>(b)].part_eq || !has_this_body(0, b)) continue;
    const veh_part_struct& body = v.part[static_cast<size_t>(b)];
    // A fresh copy for each body keeps the wash on one from reaching the next or altering the
    // aircraft's own air velocity.
    float bv[3] = {f.vx_air_on_acf, f.vy_air_on_acf, f.vz_air_on_acf};
    fb_body_wash(v, f, body, &bv[0], &bv[1], &bv[2]);
    const float speed = std::sqrt(bv[0] * bv[0] + bv[1] * bv[1] + bv[2] * bv[2]);
    const float alph = std::atan2(bv[1], bv[2]) + body.part_the * con.degtorad;
    const float beta = std::atan2(bv[0], bv[2]) + body.part_psi * con.degtorad;
    // The absolute value keeps this angle between 0 and 90 degrees, the same for air from ahead or
    // behind. Unlike alph and beta, it leaves out the part's mounting angles.
    const float angl = std::atan2(std::sqrt(bv[0] * bv[0] + bv[1] * bv[1]), std::fabs(bv[2]));
    const float q = speed * speed * con.lcl_r_met * 0.5f;
    if (report) fb_body_report(FM_report_stream(), b, body, f, bv, speed, alph, beta, angl);
    float sublift = 0.0f, subside = 0.0f, subdrag = 0.0f;
    // Below the local speed of sound the forces come from the body's areas and cd; at or above it
    // they come from the surface grid.
    if (con.lcl_a > speed) {
      get_body_coeffs(body.area_frnt, body.area_side, body.area_nrml, body.cd, speed, alph,
                      &sublift, beta, &subside, angl, &subdrag);
    } else {
      const fb_panel_sums_struct p = fb_panels(b, body, speed / con.lcl_a, alph, beta, q);
      sublift = p.lift;
      subside = p.side;
      subdrag = p.drag;
    }
    if (b >= FB_FIRST_NACELLE && b < FB_FIRST_NACELLE + ACF_ENGINES) {
      const int e = b - FB_FIRST_NACELLE;
      if (e < v.num_engines) {
        const int t = v.engn[static_cast<size_t>(e)].engn_type;
        // For these engine types only the nacelle's drag is dropped; its side and lift forces
        // still act. Nacelle slots beyond num_engines keep their drag.
        if (t >= 4 && t <= 7) subdrag = 0.0f;
      }
    }
    if (report) {
      std::ostream& out = FM_report_stream();
      out << "\tbody drag force=" << acf_num{subdrag, 10, 2} << " N. (is CD of "
          << acf_num{fb_coeff(subdrag, q * body.area_frnt), 0, 6} << " based on frontal area)\n";
      out << "\tbody side force=" << acf_num{subside, 10, 2} << " N. (is CD of "
          << acf_num{fb_coeff(subside, q * body.area_side), 0, 6} << " based on side area)\n";
      out << "\tbody lift force=" << acf_num{sublift, 10, 2} << " N. (is CD of "
          << acf_num{fb_coeff(sublift, q * body.area_nrml), 0, 6} << " based on top area)\n\n";
    }
    FE_add_path_force(f, subdrag, subside, sublift, body.aero_x_os, body.aero_y_os,
                      body.aero_z_os);
    if (report) aero_forcerep("After body forces:");
  }
}

// The chute step also advances its deployed share and direction by prd_FM, so calling this twice
// in one pass would open the chute twice as fast as well as double the drag.
void FS_gear_sbrk_chute_drag() {
  flt_struct& f = flt[0];
  const veh_struct& v = veh[0];
  fb_gear_drag(v, f);
  fb_speed_brakes(v, f);
  fb_chute(v, f);
}
