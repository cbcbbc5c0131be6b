// Aircraft parts from the meshes the loader keeps in each part record, posed by the flight state.
#include "render/plane_parts.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "aircraft/geometry/geometry.h"
#include "core/acf_parts_struct.h"
#include "core/acf_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/program.h"
#include "core/ren_struct.h"
#include "core/mnw_struct.h"
#include "flightmodel/weapons/weapons_attach.h"
#include "render/plane_calc.h"
#include "render/plane_details.h"
#include "render/plane_gl.h"
#include "shell/ogl_setstate.h"
#include "shell/tman.h"

namespace {

// Draws one aircraft part in immediate mode. plot_plane_part binds the paint, clamps the mesh size
// to the part arrays, pushes the matrix and picks a routine by the range the part index falls in.
// That routine poses the matrix from the flight and definition records, then sends strips between
// neighbouring sections over the ring points pp_ring lists. Clockwise winding is expected on
// entry, and the routines that switch it switch it back. Their early returns come before that
// switch, and the caller's pop undoes whatever pose was already applied.
constexpr float kPpDeg = 0.017453292519943295f;
constexpr float kPpRadToDeg = 57.29577951308232f;

// Callers pass a sum of values: one NaN or infinity in it makes the whole sum non-finite, so a
// single test covers a whole pose before it reaches the matrix.
bool pp_fin(float v) { return std::isfinite(v); }

// A strip between sections a and b over the listed ring points: point [b][r] then [a][r]; the
// normal is each point's own, or that of [a][r] for both when pair_normal.
void pp_strip(const veh_part_struct& m, int a, int b, const int* rs, int n, bool pair_normal,
           bool both_units) {
  glBegin(GL_TRIANGLE_STRIP);
  // Each listed point gives two vertices, so n points make 2(n - 1) triangles: the five-point
  // control ring makes 8. The order of rs sets which side faces front, and reversing the list
  // turns the strip inside out.
  for (int k = 0; k < n; ++k) {
    const int r = rs[k];
    PG_point(m, b, r, pair_normal ? m.nrm_xyz[a][r] : m.nrm_xyz[b][r], both_units);
    PG_point(m, a, r, m.nrm_xyz[a][r], both_units);
  }
  glEnd();
}

// Ring points 0..r_dim - 1 ascending (or descending) leaving out two.
int pp_ring(int r_dim, int skip1, int skip2, bool descending, int* out) {
  // out needs room for r_dim entries; callers use arrays of ACF_PART_POINTS and a clamped r_dim. A
  // skip of -1 leaves nothing out. With r_dim 10 and skips 6 and 7 the list is 0..5, 8, 9, so a
  // strip bridges straight from 5 to 8.
  int n = 0;
  for (int k = 0; k < r_dim; ++k) {
    const int r = descending ? r_dim - 1 - k : k;
    if (r != skip1 && r != skip2) out[n++] = r;
  }
  return n;
}

// A fan over section s's points, from..to (inclusive, either direction) leaving out two; with a
// normal of its own unless n is null.
void pp_fan(const veh_part_struct& m, int s, int from, int to, int skip1, int skip2, const float* n) {
  glBegin(GL_TRIANGLE_FAN);
  if (n) glNormal3fv(n);
  const int step = to >= from ? 1 : -1;
  // The end test sits after the vertex so that the point at to is included, also when from equals
  // to.
  for (int r = from;; r += step) {
    // An r_dim below 2 makes the callers' r_dim - 2 negative; the range test keeps such a walk
    // from reading outside the arrays.
    if (r != skip1 && r != skip2 && r >= 0 && r < ACF_PART_POINTS) {
      PG_tex(m.st[s][r][0], m.st[s][r][1], true);
      glVertex3fv(m.geo_xyz[s][r]);
    }
    if (r == to) break;
  }
  glEnd();
}

// GL applies the last call to the vertices first: the point moves to the origin, the turn happens
// there, and the point moves back. Points on the axis through it stay put.
void rotate_about(float ang, const float* axis, const float* point) {
  glTranslatef(point[0], point[1], point[2]);
  glRotatef(ang, axis[0], axis[1], axis[2]);
  glTranslatef(-point[0], -point[1], -point[2]);
}

void draw_blades(int p, int en, const veh_part_struct& m, int s_dim, int r_dim) {
  const veh_engn_struct& e = veh[p].engn[static_cast<size_t>(en)];
  const flt_engn_struct& fe = flt[p].engn[static_cast<size_t>(en)];
  if (!pp_fin(fe.XYZ[0] + fe.XYZ[1] + fe.XYZ[2] + fe.vert_disc_cyclic + fe.side_disc_cyclic +
           fe.prop_ang_deg + fe.cone_rad + fe.pitch_deg_use + e.prop_dir))
    return;
  glTranslatef(fe.XYZ[0], fe.XYZ[1], fe.XYZ[2]);
  glRotatef(fe.vert_disc_cyclic, 1.0f, 0.0f, 0.0f);
  glRotatef(fe.side_disc_cyclic, 0.0f, -1.0f, 0.0f);
  glRotatef(fe.prop_ang_deg, 0.0f, 0.0f, 1.0f);
  // Past this speed no separate blades are drawn. The winding is still untouched here, and the
  // hub's pose is dropped by the caller's pop.
  if (PC_prop_is_disc(fe.tacrad_PROP)) return;
  const int blades = PC_blade_count(e.num_blades);
  glFrontFace(GL_CCW);
  int rs[ACF_PART_POINTS];
  const int nr = pp_ring(r_dim, -1, -1, false, rs);
  for (int b = 0; b < blades; ++b) {
    glPushMatrix();
    // Vertices take these turns from the last to the first: pitch about the blade's own x axis,
    // then coning, then the blade's place around the hub. Three blades stand at 0, 120 and 240
    // degrees.
    glRotatef(static_cast<float>(b) * 360.0f / static_cast<float>(blades), 0.0f, 0.0f, 1.0f);
    glRotatef(fe.cone_rad * kPpRadToDeg, 0.0f, 1.0f, 0.0f);
    // A pitch of 90 degrees leaves the mesh as stored. A pitch of 20 turns it by -70 for prop_dir
    // 1 and by +70 for prop_dir -1, which mirrors the blade for the other direction of rotation.
    glRotatef((fe.pitch_deg_use - 90.0f) * e.prop_dir, 1.0f, 0.0f, 0.0f);
    for (int s = 0; s + 1 < s_dim; ++s) pp_strip(m, s, s + 1, rs, nr, false, false);
    if (s_dim > 0 && r_dim > 1) {
      glBegin(GL_TRIANGLE_FAN);
      // The fan closes the outermost section. It sends no normal, so it keeps the last one the
      // strips sent.
      for (int r = 0; r <= r_dim - 2; ++r) {
        if (r == 5 || r == 8) continue;
        glTexCoord2f(m.st[s_dim - 1][r][0], m.st[s_dim - 1][r][1]);
        glVertex3fv(m.geo_xyz[s_dim - 1][r]);
      }
      glEnd();
    }
    glPopMatrix();
  }
  glFrontFace(GL_CW);
}

void draw_moving_wing(int p, int en, const veh_part_struct& m, int s_dim, int r_dim) {
  const veh_wing_struct& w = veh[p].wing[static_cast<size_t>(en)];
  const flt_wing_struct& fw = flt[p].wing[static_cast<size_t>(en)];
  // The dihedral's sine carries the side's sign, so the axes built from it lean opposite ways on
  // the two wings.
  const float sindi = std::sin(w.dihed1 * kPpDeg) * w.lat_sign, cosdi = std::cos(w.dihed1 * kPpDeg);
  if (!pp_fin(sindi + cosdi + fw.foil_swe_inc + fw.foil_dih_inc + w.lat_sign)) return;
  const float root[3] = {m.part_x, m.part_y, m.part_z};
  // Sweep and dihedral changes both turn about the wing's root, hence the shift there and back
  // around them.
  glTranslatef(root[0], root[1], root[2]);
  glRotatef(-fw.foil_swe_inc * w.lat_sign, -sindi, cosdi, 0.0f);
  glRotatef(fw.foil_dih_inc * w.lat_sign, 0.0f, 0.0f, 1.0f);
  glTranslatef(-root[0], -root[1], -root[2]);
  // A wing with a positive lat_sign has its triangles running the other way round, so the front
  // face is swapped for the whole wing and put back at the end.
  if (w.lat_sign > 0.0f) glFrontFace(GL_CCW);
  const float n_lo[3] = {-sindi, cosdi, 0.0f}, n_hi[3] = {sindi, cosdi, 0.0f};
  const float inc_axis[3] = {cosdi, sindi, 0.0f};
  // Incidence changes pivot about the spanwise axis through the quarter chord of the root, z
  // pointing aft.
  const float inc_pt[3] = {m.part_x, m.part_y, m.part_z + 0.25f * w.Croot};
  int rs[ACF_PART_POINTS];
  static const int kControl[5] = {5, 6, 7, 8, 5};
  // Element e lies between sections 2e and 2e + 1. With s_dim 5 the elements use 0-1 and 2-3, and
  // the break stops at section 4, which has no partner.
  for (int e = 0; 2 * e < s_dim && e < ACF_WING_ELS; ++e) {
    const int s = 2 * e;
    if (s + 1 >= s_dim) break;
    const pc_element_struct el = PC_wing_element(p, en, e, s_dim);
    glPushMatrix();
    const float inc = fw.elem_inc_inc[e];
    // Angles up to a hundredth of a degree are left out, and so is one that is not finite; the
    // element is then drawn without the extra incidence.
    if (pp_fin(inc) && std::fabs(inc) > 0.01f) rotate_about(inc, inc_axis, inc_pt);
    // A split element leaves out 6 and 7, so its fixed skin runs straight from 5 to 8 and the
    // moving piece 5-6-7-8 can be drawn apart. An unsplit one goes through 6 and 7 and leaves out
    // 5 and 8.
    const int nr = el.split ? pp_ring(r_dim, 6, 7, false, rs) : pp_ring(r_dim, 5, 8, false, rs);
    pp_strip(m, s, s + 1, rs, nr, true, true);
    // This second push confines the control's deflection to the control and its end triangles; the
    // double flap, panels and wing caps below need the element's pose without it.
    glPushMatrix();
    if (el.control) {
      rotate_about(-el.con_def * w.lat_sign, w.ca_xyz[s], w.co_xyz[s]);
      pp_strip(m, s, s + 1, kControl, 5, true, true);
    }
    if (el.cap_lo) {
      glBegin(GL_TRIANGLES);
      glNormal3fv(n_lo);
      // The two end triangles list their points in opposite orders, so the one at section s and
      // the one at s + 1 face away from each other.
      for (int r : {8, 7, 5}) {
        PG_tex(m.st[s][r][0], m.st[s][r][1], true);
        glVertex3fv(m.geo_xyz[s][r]);
      }
      glEnd();
    }
    if (el.cap_hi) {
      glBegin(GL_TRIANGLES);
      glNormal3fv(n_hi);
      for (int r : {5, 7, 8}) {
        PG_tex(m.st[s + 1][r][0], m.st[s + 1][r][1], true);
        glVertex3fv(m.geo_xyz[s + 1][r]);
      }
      glEnd();
    }
    glPopMatrix();
    // The same ring again after the pop, so this piece stays undeflected while the one above
    // moves.
    if (el.double_flap) pp_strip(m, s, s + 1, kControl, 5, true, true);
    for (int k = 0; k < el.panels; ++k)
      plot_sbrk(p, en, s, el.panel[k].start, el.panel[k].dir, el.panel[k].ang);
    // The root cap uses section 0 whichever element asks for it, while the tip cap uses this
    // element's outer section. Points 6 and 7 are left out where the control's own end triangle is
    // drawn.
    if (el.root_cap) pp_fan(m, 0, r_dim - 2, 0, el.cap_lo ? 6 : -1, el.cap_lo ? 7 : -1, n_lo);
    if (el.tip_cap) pp_fan(m, s + 1, 0, r_dim - 2, el.cap_hi ? 6 : -1, el.cap_hi ? 7 : -1, n_hi);
    glPopMatrix();
  }
  if (w.lat_sign > 0.0f) glFrontFace(GL_CW);
}

void draw_plain_wing(int p, int en, const veh_part_struct& m, int s_dim, int r_dim) {
  const veh_wing_struct& w = veh[p].wing[static_cast<size_t>(en)];
  if (w.lat_sign > 0.0f) glFrontFace(GL_CCW);
  int rs[ACF_PART_POINTS];
  const int nr = pp_ring(r_dim, -1, -1, false, rs);
  // Sections come in pairs, as on the moving wings: s_dim 4 gives strips 0-1 and 2-3 and nothing
  // between 1 and 2.
  for (int s = 0; s + 1 < s_dim; s += 2) pp_strip(m, s, s + 1, rs, nr, true, true);
  if (s_dim > 0 && r_dim > 1) {
    pp_fan(m, 0, r_dim - 2, 0, 5, 8, nullptr);
    pp_fan(m, s_dim - 1, 0, r_dim - 2, 5, 8, nullptr);
  }
  if (w.lat_sign > 0.0f) glFrontFace(GL_CW);
}

void draw_body(int p, int en, const veh_part_struct& m, int s_dim, int r_dim) {
  // patt_rat scales how much of the attachment's angles the body follows: 0 leaves it fixed, 1
  // follows fully.
  const float pr = m.patt_rat;
  const float psi_att = att_psi(p, m.patt_prt, m.patt_con) * pr;
  const float the_att = att_the(p, m.patt_prt, m.patt_con) * pr;
  const float phi_att = att_phi(p, m.patt_con) * pr;
  float psi_eng = 0.0f, the_eng = 0.0f;
  // Parts 77..84 belong to engines 0..7 and also turn with their engine: sideways by the
  // definition's fixed angle, vertically by the flight record's current nacelle angle.
  if (en >= 77 && en <= 84) {
    const int k = en - 77;
    psi_eng = veh[p].engn[static_cast<size_t>(k)].side_init;
    the_eng = flt[p].engn[static_cast<size_t>(k)].vert_nace_vector;
  }
  const pc_pose_struct q =
      PC_body_pose(psi_eng, the_eng, psi_att, the_att, phi_att, m.part_psi, m.part_the, m.part_phi);
  if (!PC_pose_finite(q) || !pp_fin(m.part_x + m.part_y + m.part_z)) return;
  glTranslatef(m.part_x, m.part_y, m.part_z);
  glRotatef(q.psi, 0.0f, -1.0f, 0.0f);
  glRotatef(q.the, 1.0f, 0.0f, 0.0f);
  glRotatef(q.phi, 0.0f, 0.0f, -1.0f);
  int rs[ACF_PART_POINTS];
  // Outside the editor, part 56 may also get its inner surface. The ring is walked backwards,
  // which reverses the winding and makes the inward side the front.
  if (en == 56 && app_program != PROG_HULLCRAFT &&
      PC_inner_surface(ren.view_type_act, ren.wpn_to_track, mnw.top_win, veh[0].plot_inner_acf)) {
    const int nr = pp_ring(r_dim, -1, -1, true, rs);
    for (int s = 0; s + 1 < s_dim; ++s) pp_strip(m, s, s + 1, rs, nr, false, true);
  }
  const int nr = pp_ring(r_dim, -1, -1, false, rs);
  for (int s = 0; s + 1 < s_dim; ++s) pp_strip(m, s, s + 1, rs, nr, false, true);
}

void draw_gear(int p, int en, int want_lite_tex) {
  // Parts 85..94 are gear legs 0..9.
  const int g = en - 85;
  const veh_struct& v = veh[p];
  const veh_gear_struct& vg = v.gear[static_cast<size_t>(g)];
  const flt_gear_struct& fg = flt[p].gear[static_cast<size_t>(g)];
  // The strut and the tyres always use paint set 0; only the mesh between them uses the part's own
  // set, so the binding changes twice more below.
  bind_plane_texes(p, 0, want_lite_tex);
  const pc_leg_struct leg = PC_gear_leg(vg, fg.tire_vrt_def_veh);
  if (!leg.drawn || !pp_fin(vg.lonE + vg.lonN + vg.latN + vg.latE + vg.axiN + fg.tire_steer)) return;
  glTranslatef(leg.wheel[0], leg.wheel[1], leg.wheel[2]);
  glRotatef(leg.psi, 0.0f, 1.0f, 0.0f);
  glRotatef(leg.the, -1.0f, 0.0f, 0.0f);
  glBegin(GL_QUAD_STRIP);
  // Nine pairs of points 45 degrees apart close an eight-sided tube, from the wheel end at z 0 to
  // length L. The lookup tables are read up to index 360.
  for (int a = 0; a <= 360; a += 45) {
    const float c = lookup_cos[a], sn = lookup_sin[a];
    const float s = static_cast<float>(a) / 360.0f * 16.0f / 1024.0f;
    glNormal3f(-c, sn, 0.0f);
    PG_tex(s, 132.0f / 1024.0f, true);
    glVertex3f(-leg.rho * c, leg.rho * sn, leg.L);
    PG_tex(s, 259.0f / 1024.0f, true);
    glVertex3f(-leg.rho * c, leg.rho * sn, 0.0f);
  }
  glEnd();
  // The strut's turns are undone in reverse order, leaving just the shift to the wheel for the
  // mesh and tyres.
  glRotatef(-leg.the, -1.0f, 0.0f, 0.0f);
  glRotatef(-leg.psi, 0.0f, 1.0f, 0.0f);
  // Legs 0 and 1 are each paired with leg h = g + 2; the skid's pitch comes from the heights and z
  // positions of both ends and their current tyre deflections.
  if (v.skid_EQ && (g == 0 || g == 1)) {
    const int h = g + 2;
    const veh_gear_struct& vh = v.gear[static_cast<size_t>(h)];
    const float pitch =
        PC_skid_pitch(vg.y_nodef, fg.tire_vrt_def_veh, vg.z_nodef, vh.y_nodef,
                      flt[p].gear[static_cast<size_t>(h)].tire_vrt_def_veh, vh.z_nodef);
    glRotatef(pitch, -1.0f, 0.0f, 0.0f);
  }
  glRotatef(vg.lonE - vg.lonN, -1.0f, 0.0f, 0.0f);
  glRotatef(vg.latN - vg.latE, 0.0f, 0.0f, 1.0f);
  glRotatef(vg.axiN, 0.0f, 1.0f, 0.0f);
  glRotatef(fg.tire_steer, 0.0f, -1.0f, 0.0f);
  const veh_part_struct& m = v.part[static_cast<size_t>(en)];
  bind_plane_texes(p, m.part_tex, want_lite_tex);
  if (m.part_eq && pp_fin(m.part_psi + m.part_the + m.part_phi)) {
    glPushMatrix();
    glRotatef(m.part_psi, 0.0f, -1.0f, 0.0f);
    glRotatef(m.part_the, 1.0f, 0.0f, 0.0f);
    glRotatef(m.part_phi, 0.0f, 0.0f, -1.0f);
    int rs[ACF_PART_POINTS];
    // The mesh size is clamped again because this routine is not handed the caller's clamped
    // values.
    const int r_dim = std::clamp(m.r_dim, 0, ACF_PART_POINTS);
    const int s_dim = std::clamp(m.s_dim, 0, ACF_PART_STATIONS);
    const int nr = pp_ring(r_dim, -1, -1, false, rs);
    for (int s = 0; s + 1 < s_dim; ++s) pp_strip(m, s, s + 1, rs, nr, false, true);
    glPopMatrix();
  }
  bind_plane_texes(p, 0, want_lite_tex);
  float centres[6][3];
  const int n = PC_tyre_centres(vg.gear_type, vg.tire_swidth, 0.8f * vg.tire_radius, centres);
  for (int k = 0; k < n; ++k) plot_tire(p, g, centres[k][0], centres[k][1], centres[k][2]);
}

}  // namespace

void bind_plane_texes(int p, int t, int want_lite_tex) {
  // A texture set other than 1 (from the file) counts as 0: never another aircraft's paint.
  if (t != 1) t = 0;
  const veh_struct& v = veh[p];
  // t is already 0 or 1 here, so it can index this pair safely within its bounds.
  const int render_lite_tex[2] = {want_lite_tex && v.has_litemap_tex_1 && add_env_avail,
                                  want_lite_tex && v.has_litemap_tex_2 && add_env_avail};
  OGL_setstate(fog_on, 1, lit_on, blend_alpha_test, depth_test_on, depth_write_on);
  tman.bind_ref(tex_p_en(0, t, p), 0, 0);
  // One-unit state is set first; the second unit is enabled only when there is a lit layer for it,
  // and PG_tex sends the second coordinates by that same unit count.
  if (render_lite_tex[t]) {
    OGL_setstate(fog_on, 2, lit_on, blend_alpha_test, depth_test_on, depth_write_on);
    tman.bind_ref(tex_p_en(1, t, p), 1, TEX_MODE_ADD);
  }
}

void plot_plane_part(int p, int en, int want_lite_tex) {
  if (p < 0 || p >= ACF_SLOTS || en < 0 || en >= ACF_PARTS) return;
  const veh_part_struct& m = veh[p].part[static_cast<size_t>(en)];
  bind_plane_texes(p, m.part_tex, want_lite_tex);
  // These limits keep every section and ring index inside the part's arrays and the ring lists,
  // whatever size the record holds.
  const int s_dim = std::clamp(m.s_dim, 0, ACF_PART_STATIONS);
  const int r_dim = std::clamp(m.r_dim, 0, ACF_PART_POINTS);
  glPushMatrix();
  if (en < 8)
    draw_blades(p, en, m, s_dim, r_dim);
  else if (en < 40)
    draw_moving_wing(p, en, m, s_dim, r_dim);
  else if (en < 56)
    draw_plain_wing(p, en, m, s_dim, r_dim);
  else if (en < 85)
    draw_body(p, en, m, s_dim, r_dim);
  else
    draw_gear(p, en, want_lite_tex);
  glPopMatrix();
}
