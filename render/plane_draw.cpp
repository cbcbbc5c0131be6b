// One aircraft in the 3-D frame; its numbers come from render/plane_calc.h.
#include "render/plane_draw.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "aircraft/geometry/element_loc.h"
#include "aircraft/geometry/engine_kinds.h"
#include "aircraft/geometry/geo_names.h"
#include "aircraft/geometry/presence.h"
#include "core/acf_parts_struct.h"
#include "core/acf_struct.h"
#include "core/flt_struct.h"
#include "core/helpers.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/program.h"
#include "core/ren_struct.h"
#include "core/scn_struct.h"
#include "core/skyc.h"
#include "core/util.h"
#include "flightmodel/contact/terrain_query.h"
#include "flightmodel/propulsion/engine_systems.h"
#include "flightmodel/state/fm_settings.h"
#include "platform/random.h"
#include "render/plane_calc.h"
#include "render/plane_details.h"
#include "render/plane_parts.h"
#include "render/view_class.h"
#include "scenery/draw/draw_settings.h"
#include "scenery/draw/obj_draw.h"
#include "scenery/draw/point_lights.h"
#include "shell/menu_commands.h"
#include "shell/ogl_color.h"
#include "shell/ogl_draw.h"
#include "shell/ogl_setstate.h"
#include "shell/tman.h"

namespace {

// Draws one aircraft through plot_plane_3D, which checks the slot, the sizes of its tables and its
// pose once, then runs the passes that PC_render_flags selects for ren_type. The helpers index
// those tables on the strength of these checks, so they must not run ahead of them. The shadow
// goes first and places itself; the cockpit, airframe, lights, flames and force lines then share
// the aircraft's matrix. The door code sets neither state nor texture and relies on what the
// airframe pass has just bound.
constexpr float kPdDeg = 0.017453292519943295f;

// Often given a sum: a NaN or infinity in one term survives the addition, so one call tests a
// whole position or pose.
bool pd_fin(double v) { return std::isfinite(v); }

// Picks the presence test by part number: 0..7 thrusters, 8..55 wings, 56..84 bodies and from 85
// on gear, so part 87 is gear 2. A thruster counts only if it passes the THRU_DISC test.
bool part_present(int p, int part) {
  if (part < 8) return has_this_thru(p, part, THRU_DISC) != 0;
  if (part < 56) return has_this_wing(p, part) != 0;
  if (part < 85) return has_this_body(p, part) != 0;
  const int g = part - 85;
  return static_cast<size_t>(g) < veh[p].gear.size() &&
         veh[p].gear[static_cast<size_t>(g)].gear_type != 0;
}

void draw_shadow(int p, int ren_type) {
  const flt_struct& f = flt[p];
  const pc_shadow_struct sh = PC_shadow(veh[p].size_x, veh[p].size_z, f.cos_phi, f.cos_the,
                                        r_manual_lighting, g_manual_lighting, b_manual_lighting);
  if (!sh.drawn) return;
  // The height is sampled only at the aircraft's own x and z, so the quad is level at that one
  // height even over a slope.
  const float y_shadow = return_terrain_y(static_cast<float>(f.dob_x),
                                          static_cast<float>(f.dob_z), p);
  if (!pd_fin(y_shadow)) return;
  OGL_setstate(fog_on, 1, lit_off, blend_alpha_test, depth_test_on, depth_write_off);
  tman.bind_ref(GEO_REF_SHADOW + p, 0, 0);
  // The palette rule dims by the manual lighting, scales by the global opacity, turns green
  // under night vision and makes anything above 0.99 opaque.
  OGL_setcolorINDEX(11, sh.alpha);
  // The quad lies in nearly the same plane as the ground, and the offset keeps the two from
  // fighting in the depth test. It goes back to 0 at the end so that later drawing is not shifted.
  OGL_poly_offset(3);
  glPushMatrix();
  // These steps are the exact inverse of the placement plot_plane_3D applies under rf.own_frame:
  // opposite signs in opposite order. They take a matrix already in the aircraft's axes back to
  // the world, where the ground position below is valid.
  if (ren_type == PLANE_REN_OWN_FRAME) {
    glRotatef(f.phi, 0.0f, 0.0f, 1.0f);
    glRotatef(f.the, -1.0f, 0.0f, 0.0f);
    glRotatef(f.psi, 0.0f, 1.0f, 0.0f);
    glTranslated(-f.dob_x, -f.dob_y, -f.dob_z);
  }
  glTranslated(f.dob_x, y_shadow, f.dob_z);
  // Only the heading turns the quad. Bank and pitch have already entered through the cosines
  // passed to PC_shadow.
  glRotatef(-f.psi, 0.0f, 1.0f, 0.0f);
  glBegin(GL_QUADS);
  glNormal3f(0.0f, 1.0f, 0.0f);
  glTexCoord2f(0.0f, 0.0f);
  glVertex3f(-sh.X, 0.0f, sh.Z);
  glTexCoord2f(0.0f, 1.0f);
  glVertex3f(-sh.X, 0.0f, -sh.Z);
  glTexCoord2f(1.0f, 1.0f);
  glVertex3f(sh.X, 0.0f, -sh.Z);
  glTexCoord2f(1.0f, 0.0f);
  glVertex3f(sh.X, 0.0f, sh.Z);
  glEnd();
  glPopMatrix();
  OGL_poly_offset(0);
}

// A door or speed brake: both faces of its corner grid.
void door_faces(const veh_door_struct& d, int is_door) {
  glBegin(GL_QUADS);
  // The second call lists the same four corners in reverse, which flips the winding so that the
  // inner face is seen from the other side, with its own texture limits.
  plot_side(d.geo[0][0], d.out_s1, d.geo[0][3], d.out_t1, d.geo[3][3], d.out_s2, d.geo[3][0],
            d.out_t2, is_door);
  plot_side(d.geo[3][0], d.inn_s1, d.geo[3][3], d.inn_t1, d.geo[0][3], d.inn_s2, d.geo[0][0],
            d.inn_t2, is_door);
  glEnd();
}

void draw_doors(int p, bool editor) {
  const veh_struct& v = veh[p];
  // Once over_vle is set the user's aircraft loses its doors in the simulator. The speed brakes
  // below are drawn regardless.
  const bool doors_gone = p == 0 && !editor && *FM_settings().over_vle;
  if (!doors_gone) {
    for (const veh_door_struct& d : v.door) {
      if (!d.type || !pd_fin(d.xyz[0] + d.xyz[1] + d.xyz[2] + d.axi_rot + d.ang_now)) continue;
      glPushMatrix();
      glTranslatef(d.xyz[0], d.xyz[1], d.xyz[2]);
      glRotatef(-d.axi_rot, 0.0f, 1.0f, 0.0f);
      glRotatef(d.ang_now, 1.0f, 0.0f, 0.0f);
      door_faces(d, 1);
      glPopMatrix();
    }
  }
  for (const veh_door_struct& d : v.sbrk) {
    if (!d.type || !pd_fin(d.xyz[0] + d.xyz[1] + d.xyz[2] + d.axi_rot + d.ang_now)) continue;
    glPushMatrix();
    glTranslatef(d.xyz[0], d.xyz[1], d.xyz[2]);
    // Speed brakes are first tipped by -90 degrees about x, and their two angles then turn with
    // signs opposite to those of the doors, so the two loops cannot share one transform.
    glRotatef(-90.0f, 1.0f, 0.0f, 0.0f);
    glRotatef(d.axi_rot, 0.0f, 1.0f, 0.0f);
    glRotatef(-d.ang_now, 1.0f, 0.0f, 0.0f);
    door_faces(d, 0);
    glPopMatrix();
  }
}

void draw_lights(int p, bool editor) {
  const veh_struct& v = veh[p];
  const flt_struct& f = flt[p];
  // Init, setref, the draws and close form one run. There is no early return in between, so close
  // is reached even when lights are skipped.
  util_point_lite_init(1);
  util_point_lite_setref(static_cast<float>(f.dob_x), static_cast<float>(f.dob_y),
                         static_cast<float>(f.dob_z), f.the, f.psi, f.phi);
  // One brightness for every aircraft light of the run.
  const float F = editor ? 1.0f : flt_seedrand(0.35f, 1.0f, 0);
  pc_light_struct fixed[6];
  // fixed has room for six lights, so PC_fixed_lights must not return more. The pulse argument
  // grows by 1.5 per slot, 3.0 for slot 2, which shifts the blinking from one aircraft to the
  // next.
  const int n = PC_fixed_lights(v, f, pulse(1.5f * static_cast<float>(p)), fixed);
  for (int k = 0; k < n; ++k) {
    const pc_light_struct& l = fixed[k];
    if (!pd_fin(l.xyz[0] + l.xyz[1] + l.xyz[2])) continue;
    util_point_lite_draw(l.xyz, l.r, l.g, l.b, l.a * F, l.size, -1, 0, l.kind);
  }
  if (v.has_navlites) {
    pc_tip_struct tips[ACF_WINGS];
    // The tips are all gathered before a light is chosen, because PC_light_use takes the whole
    // set. has_this_wing has the last word on present, and the second loop skips wings without it.
    for (int w = 8; w <= 19; ++w) {
      const int els = v.wing[static_cast<size_t>(w)].els;
      tips[w] = PC_wing_tip(p, w, static_cast<float>(els));
      tips[w].present = has_this_wing(p, w) != 0;
    }
    const pc_light_use_struct use = PC_light_use(tips);
    for (int w = 8; w <= 19; ++w) {
      if (!tips[w].present) continue;
      const int light = PC_wing_light(w, use, f.nav_lite, f.str_lite, f.str_inflash, f.bea_lite);
      if (light == PC_LITE_NONE) continue;
      // Places the light one percent of the span beyond the tip, so a wing of 10 elements is asked
      // for position 10.1 and the light does not sink into the surface.
      const float at = static_cast<float>(v.wing[static_cast<size_t>(w)].els) * 1.01f;
      lgt_xyz[0] = get_el_base_loc(p, w, at, 'X');
      lgt_xyz[1] = get_el_base_loc(p, w, at, 'Y');
      lgt_xyz[2] = get_el_base_loc(p, w, at, 'Z');
      if (!pd_fin(lgt_xyz[0] + lgt_xyz[1] + lgt_xyz[2])) continue;
      const pc_light_struct l = PC_wing_light_style(light, f.bea_alpha);
      util_point_lite_draw(lgt_xyz, l.r, l.g, l.b, l.a * F, l.size, -1, 0, l.kind);
    }
  }
  util_point_lite_close();
}

void draw_markers(int p) {
  const veh_struct& v = veh[p];
  const flt_struct& f = flt[p];
  OGL_setstate(fog_off, 0, lit_on, blend_none, depth_test_on, depth_write_on);
  const double dx = f.dob_x - ren.view_xyz[0], dy = f.dob_y - ren.view_xyz[1],
               dz = f.dob_z - ren.view_xyz[2];
  // The radius grows with the distance from the eye to the aircraft, so the markers keep about the
  // same size on screen: 0.5 at a distance of 100. One radius serves all the markers.
  const float s = static_cast<float>(0.005 * std::sqrt(dx * dx + dy * dy + dz * dz));
  auto mark = [&](float x, float y, float z) {
    if (pd_fin(x + y + z + s)) OGL_disc(x, y, z, s);
  };
  for (const veh_watt_struct& a : v.watt)
    if (a.watt_name[0]) mark(a.watt_x, a.watt_y, a.watt_z);
  mark(v.pe_xyz[0], v.pe_xyz[1], v.pe_xyz[2]);
  mark(0.0f, v.cgY, v.cgZ);
  // The count comes from the aircraft record, so it is capped at the table size here, as the tank
  // count is below.
  for (int e = 0; e < std::min(v.num_engines, ACF_ENGINES); ++e) {
    const veh_part_struct& m = v.part[static_cast<size_t>(e)];
    mark(m.part_x, m.part_y, m.part_z);
  }
  if (v.has_refuel) mark(v.refuel_xyz[0], v.refuel_xyz[1], v.refuel_xyz[2]);
  if (v.jett_is_slung) mark(v.jett_xyz[0], v.jett_xyz[1], v.jett_xyz[2]);
  if (v.jett_is_acf) mark(v.jett_xyz[0], v.jett_xyz[1], v.jett_xyz[2]);
  for (int k = 0; k < std::min(v.num_tanks, ACF_TANKS); ++k)
    mark(v.tank_xyz[k][0], v.tank_xyz[k][1], v.tank_xyz[k][2]);
  mark(0.0f, v.tow_hook_Y, v.tow_hook_Z);
  mark(0.0f, v.win_hook_Y, v.win_hook_Z);
}

void draw_disc(int p, int en) {
  const veh_struct& v = veh[p];
  const flt_engn_struct& fe = flt[p].engn[static_cast<size_t>(en)];
  const veh_wing_struct& w = v.wing[static_cast<size_t>(en)];
  const float R = PC_blade_radius(w.els, w.element_len, v.engn[static_cast<size_t>(en)].bladesweep);
  const pc_disc_struct d = PC_disc(R, fe.cone_rad);
  // Tested before the matrix is pushed and culling is switched off, so that returning here leaves
  // both untouched.
  if (!pd_fin(d.r + d.z + fe.XYZ[0] + fe.XYZ[1] + fe.XYZ[2] + fe.vert_disc_cyclic +
           fe.side_disc_cyclic + fe.prop_ang_deg))
    return;
  glPushMatrix();
  glDisable(GL_CULL_FACE);
  glTranslatef(fe.XYZ[0], fe.XYZ[1], fe.XYZ[2]);
  glRotatef(fe.vert_disc_cyclic, 1.0f, 0.0f, 0.0f);
  glRotatef(fe.side_disc_cyclic, 0.0f, -1.0f, 0.0f);
  glRotatef(fe.prop_ang_deg, 0.0f, 0.0f, 1.0f);
  // The disc is translucent: it is tested against depth but does not write it, so things drawn
  // later behind it are not hidden.
  OGL_setstate(fog_on, 1, lit_off, blend_alpha_test, depth_test_on, depth_write_off);
  OGL_setcolorINDEX(0, PC_disc_opacity(p, ren.view_type_act, ren.wpn_to_track, mnw.top_win));
  tman.bind_ref(GEO_REF_PROP, 0, 0);
  glBegin(GL_TRIANGLE_FAN);
  glTexCoord2f(0.5f, 0.5f);
  glVertex3f(0.0f, 0.0f, 0.0f);
  // The rim sits at d.z while the centre stays at 0, so a coned rotor is drawn as a shallow cone.
  // Thirty-seven steps of 10 degrees include both 0 and 360 and close the fan.
  for (int k = 0; k <= 36; ++k) {
    const int a = 10 * k;
    glTexCoord2f(0.5f + 0.5f * lookup_sin[a], 0.5f + 0.5f * lookup_cos[a]);
    glVertex3f(d.r * lookup_sin[a], d.r * lookup_cos[a], d.z);
  }
  glEnd();
  glEnable(GL_CULL_FACE);
  glPopMatrix();
}

void draw_engine_flame(int p, int en) {
  const veh_struct& v = veh[p];
  const veh_engn_struct& e = v.engn[static_cast<size_t>(en)];
  const flt_engn_struct& fe = flt[p].engn[static_cast<size_t>(en)];
  const pc_flame_struct fl = PC_engine_flame(
      e.engn_type, fe.burning_fuel, fe.burner_rat, fe.thro_use, v.face_jet, v.face_rocket,
      v.max_mach_eff, r_manual_lighting + g_manual_lighting + b_manual_lighting);
  if (!fl.shown) return;
  // Type 7 burns at the blade tips, so it gets one flame per blade and plot_flame carries each one
  // out to its tip.
  if (e.engn_type == 7) {
    const int blades = PC_blade_count(e.num_blades);
    for (int k = 0; k < blades; ++k) {
      // A random value is drawn only while the propeller is fast enough to be shown as a disc.
      // Below that it is 0.
      const int rnd = PC_prop_is_disc(fe.tacrad_PROP) ? PLAT_rand() : 0;
      plot_flame(fl.tex, p, en, fe.XYZ[0], fe.XYZ[1], fe.XYZ[2], fe.vert_disc_cyclic,
                 fe.side_disc_cyclic,
                 PC_tip_flame_angle(k, blades, fe.prop_ang_deg, fe.tacrad_PROP, rnd), fl.len,
                 fl.rad, fl.brt);
    }
    return;
  }
  plot_flame(fl.tex, p, en, fe.XYZ[0], fe.XYZ[1], fe.XYZ[2], fe.vert_disc_cyclic,
             fe.side_disc_cyclic, 0.0f, fl.len, fl.rad, fl.brt);
}

void draw_forces() {
  const veh_struct& v = veh[0];
  const flt_struct& f = flt[0];
  OGL_setstate(fog_on, 0, lit_off, blend_none, depth_test_on, depth_write_on);
  for (int en = 0; en < std::min(v.num_thrustpoints, ACF_ENGINES); ++en) {
    const flt_engn_struct& fe = f.engn[static_cast<size_t>(en)];
    const veh_wing_struct& w = v.wing[static_cast<size_t>(en)];
    const flt_wing_struct& fw = f.wing[static_cast<size_t>(en)];
    const float* sweep = v.engn[static_cast<size_t>(en)].bladesweep;
    // Moves the origin to the thrust point, so the positions passed to plot_force in this loop are
    // offsets from it.
    glPushMatrix();
    glTranslatef(fe.XYZ[0], fe.XYZ[1], fe.XYZ[2]);
    if (has_this_thru(0, en, THRU_DISC)) {
      const float ss = std::sin(fe.side_disc_cyclic * kPdDeg), cs = std::cos(fe.side_disc_cyclic * kPdDeg);
      const float sv = std::sin(fe.vert_disc_cyclic * kPdDeg), cv = std::cos(fe.vert_disc_cyclic * kPdDeg);
      // About y by the side tilt, then about x by the vertical tilt.
      auto turn = [&](float* q) {
        const float x1 = q[0] * cs + q[2] * ss, z1 = -q[0] * ss + q[2] * cs;
        const float y2 = q[1] * cv - z1 * sv, z2 = q[1] * sv + z1 * cv;
        q[0] = x1, q[1] = y2, q[2] = z2;
      };
      const int els = std::clamp(w.els, 0, FLT_ELEMENTS);
      for (int q = 0; q < FLT_BLADES; ++q) {
        float d = 0.0f;
        // Adds up the inner elements, each shortened by its own sweep, plus half of this one, to
        // reach its middle. With 0.5 long unswept elements, el = 2 gives 0.5 + 0.5 + 0.25 = 1.25.
        for (int el = 0; el < els; ++el) {
          d = 0.0f;
          for (int i = 0; i < el; ++i) d += w.element_len * std::cos(sweep[i] * kPdDeg);
          d += 0.5f * w.element_len * std::cos(sweep[el] * kPdDeg);
          // The four rows are blade positions a quarter turn apart, and q picks the same row here
          // and in wind_q, so FLT_BLADES must not exceed 4. T lies in the disc at right angles to
          // the blade and A along the axis.
          const float pos_q[4][3] = {{0, d, 0}, {d, 0, 0}, {0, -d, 0}, {-d, 0, 0}};
          const float vv = fw.v_el[el][q], dd = fw.del_dir[el][q] * kPdDeg;
          const float T = vv * std::cos(dd), A = vv * std::sin(dd);
          const float wind_q[4][3] = {{T, 0, A}, {0, -T, A}, {-T, 0, A}, {0, T, A}};
          float pos[3] = {pos_q[q][0], pos_q[q][1], pos_q[q][2]};
          float wind[3] = {wind_q[q][0], wind_q[q][1], wind_q[q][2]};
          turn(pos);
          turn(wind);
          plot_force(pos[0], pos[1], pos[2], 3.0f * wind[0], 3.0f * wind[1], 3.0f * wind[2], en,
                     el, 1);
          // Unlike pos and wind, the force components are passed on without being turned.
          plot_force(pos[0], pos[1], pos[2], fw.force_XYZ[q][el][0], fw.force_XYZ[q][el][1],
                     fw.force_XYZ[q][el][2], en, 0, 0);
        }
      }
    } else {
      plot_force(0.0f, 0.0f, 0.0f, fw.force_XYZ[0][0][0], fw.force_XYZ[0][0][1],
                 fw.force_XYZ[0][0][2], en, 0, 0);
    }
    glPopMatrix();
  }
  for (int wn = 8; wn <= 39; ++wn) {
    if (!has_this_wing(0, wn)) continue;
    const veh_wing_struct& w = v.wing[static_cast<size_t>(wn)];
    const flt_wing_struct& fw = f.wing[static_cast<size_t>(wn)];
    const veh_part_struct& m = v.part[static_cast<size_t>(wn)];
    for (int el = 0; el < std::clamp(w.els, 0, FLT_ELEMENTS); ++el) {
      // The element's middle measured along the wing: el = 0 with a length of 0.4 gives 0.2. Sweep
      // and dihedral spread this over the axes, and lat_sign mirrors x for the wing's side.
      const float at = (static_cast<float>(el) + 0.5f) * w.element_len;
      const float x = m.part_x + w.lat_sign * fw.cos_act_dihed * (at * fw.cos_act_sweep);
      const float y = m.part_y + fw.sin_act_dihed * (at * fw.cos_act_sweep);
      const float z = m.part_z + at * fw.sin_act_sweep;
      plot_force(x, y, z, fw.force_XYZ[0][el][0], fw.force_XYZ[0][el][1],
                 fw.force_XYZ[0][el][2], wn, el, 0);
    }
  }
}

}  // namespace

void plot_plane_3D(int p, int ren_type) {
  if (p < 0 || p >= ACF_SLOTS) return;
  const bool editor = app_program == PROG_HULLCRAFT;
  // The free-camera view draws no aircraft at all in the simulator, not even a shadow.
  if (!editor && ren.view_type_act == MENU_CMD_VIEW_FREE_CAMERA) return;
  const veh_struct& v = veh[p];
  const flt_struct& f = flt[p];
  // An aircraft record without its tables (a slot never loaded) has nothing to draw.
  if (v.wing.size() < static_cast<size_t>(ACF_WINGS) || v.part.size() < static_cast<size_t>(ACF_PARTS) ||
      v.engn.size() < static_cast<size_t>(ACF_ENGINES) || v.gear.size() < static_cast<size_t>(ACF_GEAR) ||
      f.wing.size() < static_cast<size_t>(FLT_WING_COUNT) ||
      f.engn.size() < static_cast<size_t>(FLT_ENGN_COUNT) ||
      f.gear.size() < static_cast<size_t>(FLT_GEAR_COUNT))
    return;
  if (!pd_fin(f.dob_x + f.dob_y + f.dob_z) || !pd_fin(f.psi + f.the + f.phi)) return;
  const pc_ren_flags_struct rf = PC_render_flags(ren_type);
  // Read once, so that the parts and the doors use the same choice of texture.
  const int want_lite_tex = skyc.plane_lites_on_priv;

  // Must come before the aircraft's matrix is pushed, because the shadow applies the world
  // position itself.
  if (rf.shadow && !editor) draw_shadow(p, ren_type);

  // Moves to the aircraft's position, then applies heading, pitch and roll. No return lies between
  // this push and the matching pop at the end, and an early exit added later would have to pop as
  // well.
  if (rf.own_frame) {
    glPushMatrix();
    glTranslated(f.dob_x, f.dob_y, f.dob_z);
    glRotatef(-f.psi, 0.0f, 1.0f, 0.0f);
    glRotatef(-f.the, -1.0f, 0.0f, 0.0f);
    glRotatef(-f.phi, 0.0f, 0.0f, 1.0f);
  }

  if (p == 0 && rf.cockpit && plot_OBJ7_cock())
    plot_obj(cockpit_M(), 0, v.cockpit_xyz[0], v.cockpit_xyz[1], v.cockpit_xyz[2], 0.0f, 0.0f,
             0.0f, skyc.cockpit_lites_on_priv, 1);

  if (rf.airframe) {
    // Shininess follows the light: half the sum of the three channels, so full white of 1 each
    // gives 1.5. It and the line mode are global, so both are put back after the doors.
    const float manual = r_manual_lighting + g_manual_lighting + b_manual_lighting;
    if (v.is_glossy) OGL_setspec(manual * 0.5f);
    if (rf.as_lines) glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    // Wings and bodies go first, then the gear, then the thrusters 0..7.
    for (int part = 8; part < 85; ++part)
      if (part_present(p, part)) plot_plane_part(p, part, want_lite_tex);
    for (int part = 85; part < 95; ++part)
      if (part_present(p, part)) plot_plane_part(p, part, want_lite_tex);
    for (int part = 0; part < 8; ++part)
      if (part_present(p, part)) plot_plane_part(p, part, want_lite_tex);
    // The parts drawn above may leave another state or texture bound, and draw_doors sets neither.
    OGL_setstate(fog_on, 1, lit_on, blend_alpha_test, depth_test_on, depth_write_on);
    bind_plane_texes(p, 0, want_lite_tex);
    draw_doors(p, editor);
    if (v.is_glossy) OGL_setspec(0.0f);
    if (rf.as_lines) glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  }

  // Slot 0's supply decides for the lights of each aircraft, not only the user's own.
  if (rf.lights && (editor || tot_volt_avail(0) > 0.1f)) draw_lights(p, editor);
  if (editor && *DRAW_settings().draw_wire) draw_markers(p);

  if (rf.flames && !editor) {
    if (p == 0 && *FM_settings().jato_on) {
      const pc_flame_struct j = PC_jato_flame(v.jato_thrust);
      if (j.shown)
        plot_flame(j.tex, p, -1, 0.0f, v.jato_Y, v.jato_Z, v.jato_theta, 0.0f, 0.0f, j.len, j.rad,
                   j.brt);
    }
    for (int en = 0; en < std::min(v.num_thrustpoints, ACF_ENGINES); ++en) {
      const flt_engn_struct& fe = f.engn[static_cast<size_t>(en)];
      // A slow propeller gets no disc, but its engine may still show a flame, so the flame call
      // stands outside the test.
      if (has_this_thru(p, en, THRU_DISC) && PC_prop_is_disc(fe.tacrad_PROP)) draw_disc(p, en);
      draw_engine_flame(p, en);
    }
  }

  // Runs before the pop because the force positions are in the aircraft's axes.
  if (p == 0 && !editor && scn.vis_math_level > 0) draw_forces();

  if (rf.own_frame) glPopMatrix();
}
