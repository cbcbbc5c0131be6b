// Ground effect, wing element forces and downwash of the lifting surfaces.
#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "aircraft/geometry/engine_kinds.h"
#include "aircraft/geometry/geometry.h"
#include "aircraft/geometry/presence.h"
#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/fast_atan2.h"
#include "core/mnw_struct.h"
#include "core/util.h"
#include "flightmodel/forces/forces_blocks.h"
#include "flightmodel/forces/forces_element.h"
#include "flightmodel/forces/forces_pass.h"
#include "flightmodel/forces/forces_stages.h"
#include "flightmodel/state/fm_report.h"
#include "flightmodel/state/wind.h"

namespace {

constexpr int FW_FIRST_WING = 8;
constexpr int FW_LAST_WASHED = 39;   // downwash and ground effect reach surfaces up to here
constexpr int FW_LAST_SURFACE = ACF_WINGS - 1;
constexpr int FW_REVERSE_MODE = 3;
constexpr float FW_MIN_WASH_SPEED = 0.01f;
constexpr float FW_TINY_LEN = 1e-6f;
constexpr float FW_BUFFET_RATE = 10.0f;  // rad/s of the stalled surface's pulsing downwash

float fw_sign(float x) { return x < 0.0f ? -1.0f : 1.0f; }
float fw_len(const float v[3]) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

// The wash of one thrust point as every element of a pass meets it: whether it blows, its
// speed vector in aircraft axes, and the air over the aircraft with the wash added, with its
// length. They depend on the disc's state and the aircraft's air speed alone, which the wing
// elements leave as they are, so they are found once a pass rather than once for each element.
struct fw_wash_source_struct {
  bool blows = false;
  float wash[3] = {0.0f, 0.0f, 0.0f};
  float was[3] = {0.0f, 0.0f, 0.0f};
  float was_len = 0.0f;
};

struct fw_wash_sources_struct {
  int points = 0;
  fw_wash_source_struct tp[ACF_ENGINES];
};

void fw_wash_sources(const veh_struct& v, const flt_struct& f, fw_wash_sources_struct* out) {
  const float d2r = con.degtorad;
  out->points = std::min(v.num_thrustpoints, ACF_ENGINES);
  for (int tp = 0; tp < out->points; ++tp) {
    fw_wash_source_struct& src = out->tp[tp];
    src.blows = false;
    if (!has_this_thru(0, tp, THRU_DISC)) continue;
    const veh_engn_struct& ve = v.engn[static_cast<size_t>(tp)];
    const flt_engn_struct& fe = f.engn[static_cast<size_t>(tp)];
    if (ve.prop_type == 5 || ve.prop_type == 6) continue;
    if (!(std::fabs(fe.DVinc) > FW_MIN_WASH_SPEED)) continue;
    const float s = fe.side_disc_cyclic * d2r, vv = fe.vert_disc_cyclic * d2r;
    src.blows = true;
    src.wash[0] = -fe.DVinc * std::sin(s);
    src.wash[1] = -fe.DVinc * std::cos(s) * std::sin(vv);
    src.wash[2] = fe.DVinc * std::cos(s) * std::cos(vv);
    src.was[0] = f.vx_air_on_acf + src.wash[0];
    src.was[1] = f.vy_air_on_acf + src.wash[1];
    src.was[2] = f.vz_air_on_acf + src.wash[2];
    src.was_len = fw_len(src.was);
  }
}

// Axial and normal flow a thrust point's wash adds at the element centre c.
void fw_prop_wash(const veh_struct& v, const flt_struct& f, const flt_wing_struct& fw,
                  const veh_wing_struct& w, const fw_wash_sources_struct& sources,
                  const float c[3], float* axilv, float* normv) {
  for (int tp = 0; tp < sources.points; ++tp) {
    const fw_wash_source_struct& src = sources.tp[tp];
    if (!src.blows) continue;
    const veh_engn_struct& ve = v.engn[static_cast<size_t>(tp)];
    const flt_engn_struct& fe = f.engn[static_cast<size_t>(tp)];
    const float wz = src.wash[2];
    const float geo[3] = {c[0] - fe.XYZ[0], c[1] - fe.XYZ[1], c[2] - fe.XYZ[2]};
    const float* was = src.was;
    const float was_len = src.was_len, geo_len = fw_len(geo);
    // An element on the thrust point, or air that cancels the wash, has no defined offset.
    if (was_len < FW_TINY_LEN || geo_len < FW_TINY_LEN) continue;
    const float nrm[3] = {geo[1] * was[2] - geo[2] * was[1], geo[2] * was[0] - geo[0] * was[2],
                          geo[0] * was[1] - geo[1] * was[0]};
    const float side_dis = fw_len(nrm) / was_len;
    const float wash_rad = v.wing[static_cast<size_t>(tp)].semilen_SEG;
    const bool downstream = std::fabs(geo[2]) > std::fabs(geo[1])
                                ? fw_sign(was[2]) == fw_sign(geo[2])
                                : fw_sign(was[1]) == fw_sign(geo[1]);
    if (!downstream || !(side_dis < wash_rad)) continue;
    const float profile = fltlim(1.0f - 2.0f * (side_dis / wash_rad - 0.75f), 0.0f, 1.0f);
    float spir = side_dis / wash_rad;
    if (ve.prop_dir < 0.0f) spir = -spir;
    const float rat = geo_len * std::cos(std::asin(fltlim(side_dis / geo_len, 0.0f, 1.0f))) /
                      was_len;
    const float rel[3] = {geo[0] - was[0] * rat, geo[1] - was[1] * rat, geo[2] - was[2] * rat};
    const float dih = std::fabs(w.dihednow);
    const float g = (dih < 45.0f || dih > 135.0f) ? rel[0] * fw.cos_act_dihed
                                                  : rel[1] * fw.sin_act_dihed;
    if (g > 0.0f) spir = -spir;
    *axilv += profile * wz;
    *normv += spir * fe.side_wash;
  }
}

bool fw_blown(const veh_struct& v, const veh_wing_struct& w, int i) {
  if (w.fla1[i] || w.fla2[i]) return true;
  return v.blow_all_controls && (w.ail1[i] || w.ail2[i] || w.elev[i] || w.rud1[i] || w.rud2[i]);
}

void fw_element_header(std::ostream& out, int wi, int i, const float c[3]) {
  out << "\n";
  FM_report_rule(out);
  out << std::string(3, FM_RULE_BYTE) << ACF_part_name(wi) << " ELEMENT #"
      << acf_num{static_cast<float>(i + 1), 2, 0} << std::string(74, FM_RULE_BYTE) << "\n";
  FM_report_rule(out);
  out << "\telement x=" << acf_num{c[0], 7, 2} << " m, pos right from CG\n";
  out << "\telement y=" << acf_num{c[1], 7, 2} << " m, pos up\t from CG\n";
  out << "\telement z=" << acf_num{c[2], 7, 2} << " m, pos aft\tfrom CG\n";
}

// The air an element meets from the aircraft's motion through the wind: its angles of attack
// and sideslip (deg) and its speed in the plane of the element's sweep.
struct fw_flow_struct {
  float alpha, beta, vinplane;
};

fw_flow_struct fw_flow(const veh_wing_struct& w, const flt_wing_struct& fw, const float c[3]) {
  const float d2r = con.degtorad, r2d = con.radtodeg;
  float wx, wy, wz;
  WIND_ret_wind_acf(c[0], c[1], c[2], &wx, &wy, &wz);
  fw_flow_struct flow;
  flow.alpha = fast_atan2f(wy, wz) * r2d;
  flow.beta = fast_atan2f(wx, std::fabs(wz)) * r2d;
  const float side = w.is_left ? -1.0f : 1.0f;
  const float effsweep = w.sweepnow + fw.cos_act_dihed * flow.beta * side;
  const float speed = std::sqrt(wx * wx + wy * wy + wz * wz);
  const float cs = std::cos(effsweep * d2r);
  const float k = fltlim(cs + (1.0f - cs) * w.delta_fac, fltmin2(cs, 1.0f), fltmax2(cs, 1.0f));
  flow.vinplane = speed * k;
  return flow;
}

// What the first half of an element's step leaves for the second: its centre (m, aircraft
// axes) and the control increments of its coefficients.
struct fw_element_flow_struct {
  float c[3];
  float mod_cl, mod_cd, mod_cm;
};

// The first half of element i's step: its centre, local flow and control increments, written
// into the surface's element state. uniform_flow: the flow of every element of the surface,
// when the air moves alike at all of them; else null and each element asks at its centre.
fw_element_flow_struct fw_element_flow(const veh_struct& v, flt_struct& f,
                                       const fe_surface_struct& surf, int i,
                                       const fw_flow_struct* uniform_flow,
                                       const fw_wash_sources_struct& sources) {
  const int wi = surf.en;
  const veh_wing_struct& w = v.wing[static_cast<size_t>(wi)];
  const veh_part_struct& part = v.part[static_cast<size_t>(wi)];
  flt_wing_struct& fw = f.wing[static_cast<size_t>(wi)];
  const bool report = surf.report;
  const float d2r = con.degtorad, r2d = con.radtodeg;

  fw_element_flow_struct out;
  const float r = (static_cast<float>(i) + 0.5f) * w.element_len;
  float* c = out.c;
  c[0] = part.part_x + w.lat_sign * r * fw.cos_act_sweep * fw.cos_act_dihed;
  c[1] = part.part_y + r * fw.cos_act_sweep * fw.sin_act_dihed;
  c[2] = part.part_z + r * fw.sin_act_sweep;
  if (report) fw_element_header(FM_report_stream(), wi, i, c);

  const fw_flow_struct flow = uniform_flow ? *uniform_flow : fw_flow(w, fw, c);
  const float alpha = flow.alpha, beta = flow.beta, vinplane = flow.vinplane;
  const float a = alpha * fw.cos_act_dihed + w.incidence[i] + w.incnow -
                  beta * fw.sin_act_dihed * w.lat_sign;
  fw.del_dir[i][0] = -a;

  float vx_inc = 0.0f, vy_inc = 0.0f, vz_inc = 0.0f;
  inc_v(&vx_inc, &vy_inc, &vz_inc, c[0], c[1], c[2]);
  float axilv = vinplane * std::cos(a * d2r) + vz_inc;
  float normv = vinplane * std::sin(a * d2r) + vy_inc * fw.cos_act_dihed -
                vx_inc * fw.sin_act_dihed * w.lat_sign;
  fw_prop_wash(v, f, fw, w, sources, c, &axilv, &normv);
  if (v.blown_flap_add_speed > 0.0f && f.blown_flap_engage_rat > 0.0f && fw_blown(v, w, i) &&
      !f.engn.empty() && f.engn[0].prop_mode != FW_REVERSE_MODE)
    axilv += v.blown_flap_add_speed * f.blown_flap_engage_rat * f.engn[0].thro_use;

  fw.v_el[i][0] = std::sqrt(normv * normv + axilv * axilv);
  fw.alpha_el[i][0] = fast_atan2f(normv, axilv) * r2d + fw.downwash_deg[i];
  fw.del_dir[i][0] += fw.alpha_el[i][0];
  fw.alpha_el[i][0] += fw.elem_inc_inc[i];
  if (report)
    FM_report_stream() << "\tIncidence-change is" << acf_num{fw.elem_inc_inc[i], 7, 2}
                       << " deg, taking us to an alpha of " << acf_num{fw.alpha_el[i][0], 7, 2}
                       << " deg.\n";

  float mod_al = 0.0f, mod_cl = 0.0f, mod_cd = 0.0f, mod_cm = 0.0f;
  const auto add_con = [&](const int* flags, int kind, float def, const char* label, int is_end) {
    if (flags[i]) set_con_eff(wi, i, kind, def, &mod_al, &mod_cl, &mod_cd, &mod_cm, label, is_end);
  };
  add_con(w.ail1, CTRL_AIL1, fw.ail1_def, "AILERON #1", 1);
  add_con(w.ail2, CTRL_AIL2, fw.ail2_def, "AILERON #2", 1);
  add_con(w.spo1, CTRL_SPO1, fw.spo1_def, "SPOILER #1", 0);
  add_con(w.spo2, CTRL_SPO2, fw.spo2_def, "SPOILER #2", 0);
  add_con(w.yawb, CTRL_YAWB, fw.yawb_def, "DRAG-RUDDER", 1);
  add_con(w.elev, CTRL_ELEV, fw.elev_def, "ELEVATOR", 0);
  add_con(w.rud1, CTRL_RUD1, fw.rud1_def, "RUDDER #1", 0);
  add_con(w.rud2, CTRL_RUD2, fw.rud2_def, "RUDDER #2", 0);
  add_con(w.fla1, CTRL_FLA1, fw.fla1_def, "FLAPS #1", 0);
  add_con(w.fla2, CTRL_FLA2, fw.fla2_def, "FLAPS #2", 0);
  add_con(w.sbrk, CTRL_SBRK, f.sbrk_rat * v.sbrk_up, "SPEEDBRAKE", 0);
  fw.alpha_el[i][0] += mod_al;
  out.mod_cl = mod_cl;
  out.mod_cd = mod_cd;
  out.mod_cm = mod_cm;
  return out;
}

// The second half of element i's step: its force (from its flow, worked out in el), added into
// the aircraft's sums, and its share of the surface's downwash.
void fw_element_sums(const veh_struct& v, flt_struct& f, const fe_surface_struct& surf, int i,
                     const fw_element_flow_struct& in, const fe_element_job_struct& el) {
  const int wi = surf.en;
  const veh_wing_struct& w = v.wing[static_cast<size_t>(wi)];
  flt_wing_struct& fw = f.wing[static_cast<size_t>(wi)];
  const bool report = surf.report;
  const float* c = in.c;
  const float lift = el.lift, drag = el.drag, momt = el.momt, subcl = el.cl;

  fw.nrml_force_path += lift;
  fw.axil_force_path += drag;

  const float faxil = drag;
  const float fnrml = lift * fw.cos_act_dihed;
  const float fside = -lift * fw.sin_act_dihed * w.lat_sign;
  fw.force_XYZ[0][i][0] = fside;
  fw.force_XYZ[0][i][1] = fnrml;
  fw.force_XYZ[0][i][2] = faxil;
  FE_add_path_force(f, faxil, fside, fnrml, c[0], c[1], c[2]);
  if (report)
    FM_report_stream() << "\tdrag=" << acf_num{drag, 10, 2} << " N aft, lift="
                       << acf_num{lift, 10, 2} << " N on dihed=" << acf_num{w.dihednow, 7, 2}
                       << " deg (" << (w.is_left ? "on left side" : "on right side")
                       << ") for aft=" << acf_num{faxil, 10, 2} << ", right="
                       << acf_num{fside, 10, 2} << " N, up=" << acf_num{fnrml, 10, 2}
                       << " N.\n\n";
  f.M += momt * fw.cos_act_dihed;
  f.N -= momt * fw.sin_act_dihed * w.lat_sign;
  if (report) aero_forcerep("After element:");

  const float buffet = el.stalled ? std::fabs(std::sin(FW_BUFFET_RATE * mnw.totl_time)) : 1.0f;
  fm_pass.downwash_from[wi] += subcl * w.spec_wash / static_cast<float>(w.els) * buffet;
}

// Element i's request for its force. Filled field by field in place: a job built aside and
// copied in whole is read back in wider pieces than it was written, which stalls the processor.
void fw_element_job(int i, const fw_element_flow_struct& in, fe_element_job_struct* j) {
  j->el = i;
  j->bld = 0;
  j->modcl = in.mod_cl;
  j->modcd = in.mod_cd;
  j->modcm = in.mod_cm;
}

// Both halves' second: the element's force and its sums.
void fw_element_force(const veh_struct& v, flt_struct& f, const fe_surface_struct& surf, int i,
                      const fw_element_flow_struct& in) {
  fe_element_job_struct j;
  fw_element_job(i, in, &j);
  FE_element_forces(surf, &j, 1);
  fw_element_sums(v, f, surf, i, in, j);
}

}  // namespace

void FS_ground_effect_factors() {
  flt_struct& f = flt[0];
  const veh_struct& v = veh[0];
  for (flt_wing_struct& fw : f.wing) fw.CL_grndeffect = fw.CD_grndeffect = 1.0f;
  for (int wi = 0; wi <= FW_LAST_WASHED; ++wi) {
    if (!has_this_wing(0, wi)) continue;
    const float h = ret_ge_hgt_mtrs(wi);
    if (!(h > 0.0f)) continue;
    const veh_wing_struct& w = v.wing[static_cast<size_t>(wi)];
    flt_wing_struct& fw = f.wing[static_cast<size_t>(wi)];
    const float cl_h = h / fltmax2(w.average_MAC, 0.1f * h);
    const float cd_h = h / fltmax2(2.0f * w.semilen_JND, 0.1f * h);
    // A surface a chord and a span or more above the ground is out of its effect: the fourth
    // root is then 1 or more and both factors limit to 1, so the roots are not taken.
    if (cl_h >= 1.0f && cd_h >= 1.0f) continue;
    fw.CL_grndeffect = fltlim(2.0f - std::pow(cl_h, 0.25f), 1.0f, 2.0f);
    fw.CD_grndeffect = fltlim(std::pow(cd_h, 0.25f), 0.0f, 1.0f);
  }
}

void FS_wing_elements() {
  flt_struct& f = flt[0];
  const veh_struct& v = veh[0];
  std::fill(std::begin(fm_pass.downwash_from), std::end(fm_pass.downwash_from), 0.0f);
  fw_wash_sources_struct sources;
  fw_wash_sources(v, f, &sources);
  for (int wi = FW_FIRST_WING; wi <= FW_LAST_SURFACE; ++wi) {
    if (!has_this_wing(0, wi)) continue;
    const int els = intlim(v.wing[static_cast<size_t>(wi)].els, 0, ACF_WING_ELS);
    // Without turbulence the wind is the same at every element centre, and so is the flow the
    // surface's elements meet: it is found once.
    fw_flow_struct uniform;
    const bool same_air = wind.uniform() && els > 0;
    if (same_air) {
      const float any_point[3] = {0.0f, 0.0f, 0.0f};
      uniform = fw_flow(v.wing[static_cast<size_t>(wi)], f.wing[static_cast<size_t>(wi)],
                        any_point);
    }
    const fe_surface_struct surf = FE_surface(wi);
    const fw_flow_struct* surface_flow = same_air ? &uniform : nullptr;
    if (surf.report) {
      // The report gives each element's lines together.
      for (int i = 0; i < els; ++i)
        fw_element_force(v, f, surf, i, fw_element_flow(v, f, surf, i, surface_flow, sources));
      continue;
    }
    // No element's force feeds another's flow, and no sum feeds an element's force, so all the
    // flows are found first, then all the forces, then the sums: consecutive elements' chains of
    // dependent divisions, roots and table reads lie close enough together in the instruction
    // stream for the processor to run them side by side. The sums take the forces in the same
    // order as before.
    fw_element_flow_struct flows[ACF_WING_ELS];
    fe_element_job_struct jobs[ACF_WING_ELS];
    for (int i = 0; i < els; ++i) {
      flows[i] = fw_element_flow(v, f, surf, i, surface_flow, sources);
      fw_element_job(i, flows[i], &jobs[i]);
    }
    FE_element_forces(surf, jobs, els);
    for (int i = 0; i < els; ++i) fw_element_sums(v, f, surf, i, flows[i], jobs[i]);
  }
}

void FS_downwash_span_loading() {
  flt_struct& f = flt[0];
  const veh_struct& v = veh[0];
  const float d2r = con.degtorad;
  // Only the few surfaces that shed a downwash this pass can add to an element's sum (a term of
  // a surface shedding none is a zero), so the sums run over those alone, in the same order,
  // with each pair's cosine taken once rather than once per element.
  int shedding[FW_LAST_WASHED + 1];
  int sheds = 0;
  if (f.Mach < 1.0f)
    for (int j = FW_FIRST_WING; j <= FW_LAST_WASHED; ++j)
      if (fm_pass.downwash_from[j] != 0.0f) shedding[sheds++] = j;
  for (int wi = FW_FIRST_WING; wi <= FW_LAST_WASHED; ++wi) {
    const veh_wing_struct& w = v.wing[static_cast<size_t>(wi)];
    flt_wing_struct& fw = f.wing[static_cast<size_t>(wi)];
    const int els = intlim(w.els, 0, ACF_WING_ELS);
    if (els == 0) continue;  // no element to wash
    // The sums are made in place: no term reads another surface's downwash.
    float* dw = fw.downwash_deg;
    std::fill(dw, dw + els, 0.0f);
    for (int k = 0; k < sheds; ++k) {
      const int j = shedding[k];
      const int* reached = v.in_downwash[wi][j];
      // The pair's cosine is taken at its first reached element, if it reaches any.
      float term = 0.0f;
      bool have_term = false;
      for (int i = 0; i < els; ++i) {
        if (!reached[i]) continue;
        if (!have_term) {
          term = fm_pass.downwash_from[j] *
                 std::cos((v.wing[static_cast<size_t>(j)].dihednow - w.dihednow) * d2r);
          have_term = true;
        }
        dw[i] -= term;
      }
    }
  }
  for (int wi = 0; wi <= FW_LAST_SURFACE; ++wi) {
    if (!has_this_wing(0, wi)) continue;
    const veh_wing_struct& w = v.wing[static_cast<size_t>(wi)];
    flt_wing_struct& fw = f.wing[static_cast<size_t>(wi)];
    const int els = intlim(w.els, 0, ACF_WING_ELS);
    const int blades = wi < FW_FIRST_WING ? FLT_BLADES : 1;
    for (int b = 0; b < blades; ++b) {
      // A surface without elements carries no load to place.
      if (els == 0) {
        fw.Q_centroid_loc[b] = 1.0f;
        continue;
      }
      float s0 = 0.0f, s1 = 0.0f;
      for (int i = 0; i < els; ++i) {
        const float t = fw.v_el[i][b] + 0.001f;
        const float q = t * t * w.el_s[i];
        s0 += q;
        s1 += q * (static_cast<float>(i) + 0.5f);
      }
      if (!(s0 > 0.0f)) {  // elements of no area
        fw.Q_centroid_loc[b] = 1.0f;
        continue;
      }
      const float c = fltlim(s1 / (static_cast<float>(els) * s0), 0.0f, 1.0f);
      fw.Q_centroid_loc[b] = std::sqrt(fltlim(1.0f - 2.0f * (c - 0.5f), 0.0f, 1.0f));
    }
  }
}
