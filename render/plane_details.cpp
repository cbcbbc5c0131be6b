// The aircraft's details: weapons, flames, tyres, hinged panels, sides, force lines, parachutes.
// Every number comes from render/plane_calc.h; here it is only emitted.
#include "render/plane_details.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "aircraft/geometry/geo_names.h"
#include "core/acf_parts_struct.h"
#include "core/acf_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/ren_struct.h"
#include "core/scn_struct.h"
#include "core/wpn_struct.h"
#include "platform/random.h"
#include "render/plane_calc.h"
#include "render/plane_gl.h"
#include "shell/ogl_color.h"
#include "shell/ogl_setstate.h"
#include "shell/tman.h"

namespace {

// Turns weapon, engine, gear and wing records into immediate-mode triangles, quads and lines.
// Functions that index the aircraft tables test the slot and record number first, and a matrix is
// pushed only after those tests and popped before returning, so a rejected item leaves the matrix
// stack as it was. plot_weapon calls weapon_fins inside its own matrix and plot_chute after
// popping it. plot_weapon, plot_flame and plot_chute set their own draw state and texture, while
// plot_tire, plot_sbrk and plot_side draw with whatever the caller has bound.
constexpr float kDtRadToDeg = 57.29577951308232f;

// Brings whole degrees into 0..359 for the sine and cosine tables. The second remainder is needed
// because % keeps the sign of a negative operand: -30 stays -30, then becomes 330. 360 folds to 0,
// so a closed ring ends exactly where it began.
int dt_tab(int a) { return ((a % 360) + 360) % 360; }

bool dt_slot_ok(int p) { return p >= 0 && p < ACF_SLOTS; }

// The fins of weapon w, each pair drawn in the plane y = 0 of its dihedral.
void weapon_fins(const wpn_struct& w) {
  for (int i = 0; i < WPN_FINS; ++i) {
    const float cr = w.mis_fin_cr[i], ct = w.mis_fin_ct[i], b = w.mis_fin_semilen[i];
    // Negated comparisons make a NaN span skip the fin too. One chord near zero is allowed and
    // gives a pointed fin.
    if (!(b > 0.01f) || !(cr > 0.01f || ct > 0.01f)) continue;
    const float z = w.mis_fin_z[i], sw = w.mis_fin_sweep[i] / kDtRadToDeg;
    // Both chords hang on their quarter points, with larger z towards the trailing edge. Sweep
    // moves the tip back by b * sin and shortens its reach to b * cos: b = 1 at 30 degrees gives
    // 0.5 back and d of about 0.87.
    const float rle = z - 0.25f * cr, rte = z + 0.75f * cr;
    const float tle = z - 0.25f * ct + b * std::sin(sw), tte = z + 0.75f * ct + b * std::sin(sw);
    const float d = b * std::cos(sw);
    const float s0 = static_cast<float>(i) * 42.0f / 512.0f;
    const float LE = s0 + 0.5137f, TE = s0 + 0.5898f;
    // A NaN or infinity in one term survives the addition, so one test covers them all.
    if (!std::isfinite(rle + rte + tle + tte + d + w.mis_fin_dihed[i][0] + w.mis_fin_dihed[i][1]))
      continue;
    auto v = [](float s, float t, float x, float zz) {
      glTexCoord2f(s, t);
      glVertex3f(x, 0.0f, zz);
    };
    // The -x half is turned, drawn and turned back before the +x half gets its own angle, so the
    // two dihedrals stay independent and the next fin starts from the weapon's axes.
    glRotatef(-w.mis_fin_dihed[i][0], 0.0f, 0.0f, 1.0f);
    glBegin(GL_QUADS);
    glNormal3f(0.0f, 1.0f, 0.0f);
    // The second quad repeats the corners in opposite winding, so with culling on the fin shows
    // from both sides. The root is at t = 0.5 on both faces; the upper one runs from t = 0 at the
    // -x tip to 1 at the +x tip, the lower one the other way.
    v(TE, 0.0f, -d, tte), v(LE, 0.0f, -d, tle), v(LE, 0.5f, 0.0f, rle), v(TE, 0.5f, 0.0f, rte);
    glNormal3f(0.0f, -1.0f, 0.0f);
    v(LE, 1.0f, -d, tle), v(TE, 1.0f, -d, tte), v(TE, 0.5f, 0.0f, rte), v(LE, 0.5f, 0.0f, rle);
    glEnd();
    glRotatef(w.mis_fin_dihed[i][0], 0.0f, 0.0f, 1.0f);
    glRotatef(w.mis_fin_dihed[i][1], 0.0f, 0.0f, 1.0f);
    glBegin(GL_QUADS);
    glNormal3f(0.0f, 1.0f, 0.0f);
    v(TE, 0.5f, 0.0f, rte), v(LE, 0.5f, 0.0f, rle), v(LE, 1.0f, d, tle), v(TE, 1.0f, d, tte);
    glNormal3f(0.0f, -1.0f, 0.0f);
    v(LE, 0.5f, 0.0f, rle), v(TE, 0.5f, 0.0f, rte), v(TE, 0.0f, d, tte), v(LE, 0.0f, d, tle);
    glEnd();
    glRotatef(-w.mis_fin_dihed[i][1], 0.0f, 0.0f, 1.0f);
  }
}

}  // namespace

void plot_weapon(int p, int en) {
  if (!dt_slot_ok(p) || en < 0 || en >= ACF_WATTS) return;
  const std::vector<wpn_struct>& wpns = veh[p].wpn;
  if (static_cast<size_t>(en) >= wpns.size()) return;
  const wpn_struct& w = wpns[static_cast<size_t>(en)];
  if (!std::isfinite(w.x + w.y + w.z + w.psi_wrl + w.the_wrl + w.phi_wrl)) return;
  OGL_setstate(fog_on, 1, lit_on, blend_alpha_test, depth_test_on, depth_write_on);
  // Texture references come in blocks of 24 per aircraft: slot 2, weapon 3 lands 51 past
  // GEO_REF_WEAPON.
  tman.bind_ref(GEO_REF_WEAPON + 24 * p + en, 0, 0);
  glPushMatrix();
  glTranslatef(w.x, w.y, w.z);
  // OpenGL applies the last rotation to the vertices first, so the body is rolled, then pitched,
  // then turned to its heading.
  glRotatef(-w.psi_wrl, 0.0f, 1.0f, 0.0f);
  glRotatef(w.the_wrl, 1.0f, 0.0f, 0.0f);
  glRotatef(-w.phi_wrl, 0.0f, 0.0f, 1.0f);
  const veh_part_struct& b = w.part;
  // The counts limit array indexes below, so they are clamped to the array sizes. Fewer than two
  // stations gives no strips.
  const int s_dim = std::clamp(b.s_dim, 0, ACF_PART_STATIONS);
  const int r_dim = std::clamp(b.r_dim, 0, ACF_PART_POINTS);
  for (int s = 0; s + 1 < s_dim; ++s) {
    glBegin(GL_TRIANGLE_STRIP);
    for (int r = 0; r < r_dim; ++r) {
      PG_point(b, s + 1, r, b.nrm_xyz[s + 1][r], false);
      PG_point(b, s, r, b.nrm_xyz[s][r], false);
    }
    glEnd();
  }
  weapon_fins(w);
  glPopMatrix();
  // A weapon counts as carried while either field is zero. The chute is drawn after the pop
  // because its position and vector are world values, which the weapon's pose would otherwise move
  // a second time.
  const bool carried = w.free_flyer == 0 || w.action_mode == 0;
  if (!carried && w.mis_drag_chute_S > 0.0f) {
    const float xyz[3] = {w.x, w.y, w.z};
    plot_chute(xyz, w.chute_vector_wrl, w.mis_drag_chute_S, 1.0f);
  }
}

void plot_flame(int tex, int p, int en, float x, float y, float z, float vert, float side,
                float proprot, float len, float rad, float brt) {
  if (!dt_slot_ok(p)) return;
  if (!std::isfinite(x + y + z + vert + side + proprot + len + rad)) return;
  tman.bind_ref(tex, 0, 0);
  OGL_setstate(fog_on, 1, lit_off, blend_alpha_test, depth_test_on, depth_write_off);
  const float f = PC_flame_flicker(brt, PLAT_rand());
  if (ren.night_vision_on)
    glColor4f(0.0f, 1.0f, 0.0f, ren.current_alpha * f);
  else
    glColor4f(1.0f, 1.0f, 1.0f, ren.current_alpha * f);
  glDisable(GL_CULL_FACE);
  glPushMatrix();
  glTranslatef(x, y, z);
  glRotatef(vert, 1.0f, 0.0f, 0.0f);
  glRotatef(-side, 0.0f, 1.0f, 0.0f);
  const veh_struct& v = veh[p];
  // For engine type 7 the origin travels from the hub to a blade tip: turn to the blade, lean by
  // the cone angle, twist by the pitch less 90 degrees, then move out along the turned x axis.
  // Each step works in the axes left by the one before, so the order matters. An en of -1 skips
  // all of it.
  if (en >= 0 && en < ACF_ENGINES && static_cast<size_t>(en) < v.engn.size() &&
      v.engn[static_cast<size_t>(en)].engn_type == 7) {
    const veh_engn_struct& e = v.engn[static_cast<size_t>(en)];
    const flt_engn_struct& fe = flt[p].engn[static_cast<size_t>(en)];
    const veh_wing_struct& wg = v.wing[static_cast<size_t>(en)];
    glRotatef(proprot, 0.0f, 0.0f, 1.0f);
    glRotatef(fe.cone_rad * kDtRadToDeg, 0.0f, 1.0f, 0.0f);
    glRotatef((fe.pitch_deg_use - 90.0f) * e.prop_dir, 1.0f, 0.0f, 0.0f);
    glTranslatef(PC_blade_length(wg.els, wg.element_len, e.bladesweep), 0.0f, 0.0f);
  }
  // The texture runs up one half of the circle and back down the other: 90 and 270 degrees both
  // give 0.5, and 0 and 360 match at the seam.
  auto t_of = [](int a) { return a <= 180 ? a / 180.0f : 2.0f - a / 180.0f; };
  glBegin(GL_QUAD_STRIP);
  for (int a = 0; a <= 360; a += 30) {
    glTexCoord2f(0.1f, t_of(a));
    glVertex3f(rad * lookup_sin[a], rad * lookup_cos[a], 0.0f);
    glTexCoord2f(0.0f, t_of(a));
    glVertex3f(0.0f, 0.0f, 0.0f);
  }
  glEnd();
  glBegin(GL_QUAD_STRIP);
  for (int a = 0; a <= 360; a += 30) {
    glTexCoord2f(0.1f, t_of(a));
    glVertex3f(rad * lookup_sin[a], rad * lookup_cos[a], 0.0f);
    glTexCoord2f(1.0f, t_of(a));
    // Each far vertex draws its own random length, which makes the flame's end ragged and
    // different from call to call.
    glVertex3f(0.4f * rad * lookup_sin[a], 0.4f * rad * lookup_cos[a],
               len * PC_flame_length_factor(PLAT_rand()));
  }
  glEnd();
  glPopMatrix();
  glEnable(GL_CULL_FACE);
}

void plot_tire(int p, int en, float xc, float yc, float zc) {
  if (!dt_slot_ok(p) || en < 0 || en >= ACF_GEAR) return;
  const veh_struct& v = veh[p];
  if (static_cast<size_t>(en) >= v.gear.size()) return;
  const veh_gear_struct& g = v.gear[static_cast<size_t>(en)];
  // W acts as a half width, since the tyre spans -W to W. With R = 0.5 and W = 0.2 the hub radius
  // is 0.3, and the shoulders fall from full radius at x = 0.14 to the hub rim at x = 0.2.
  const float R = g.tire_radius, W = g.tire_swidth, rh = 0.6f * R;
  const float rot = flt[p].gear[static_cast<size_t>(en)].tire_rot_deg;
  if (!std::isfinite(R + W + xc + yc + zc + rot)) return;
  glPushMatrix();
  glTranslatef(xc, yc, zc);
  glRotatef(-rot, 1.0f, 0.0f, 0.0f);
  auto hub = [&](float x, float nx, bool down) {
    glBegin(GL_TRIANGLE_FAN);
    glNormal3f(nx, 0.0f, 0.0f);
    float s, t;
    PC_hub_st(v.wheel_tire_s1[0], v.wheel_tire_t1[0], v.wheel_tire_s2[0], v.wheel_tire_t2[0],
              0.0f, 0.0f, rh, &s, &t);
    PG_tex(s, t, true);
    glVertex3f(x, 0.0f, 0.0f);
    for (int k = 0; k <= 18; ++k) {
      // The hubs face opposite ways, so the one at -W walks the circle backwards to keep its outer
      // side in front. The 20-degree steps match those of the bands, so the rims meet without
      // gaps.
      const int a = down ? 360 - 20 * k : 20 * k;
      const float y = rh * lookup_cos[a], z = -rh * lookup_sin[a];
      PC_hub_st(v.wheel_tire_s1[0], v.wheel_tire_t1[0], v.wheel_tire_s2[0], v.wheel_tire_t2[0],
                y, z, rh, &s, &t);
      PG_tex(s, t, true);
      glVertex3f(x, y, z);
    }
    glEnd();
  };
  hub(-W, -1.0f, true);
  hub(W, 1.0f, false);
  struct band_struct {
    float x0, r0, x1, r1, nx, nr;
  };
  const band_struct bands[3] = {{-W, rh, -0.7f * W, R, -0.9f, 0.2f},
                                {-0.7f * W, R, 0.7f * W, R, 0.0f, 1.0f},
                                {0.7f * W, R, W, rh, 0.9f, 0.2f}};
  const float s1 = v.wheel_tire_s1[1], s2 = v.wheel_tire_s2[1];
  const float t1 = v.wheel_tire_t1[1], t2 = v.wheel_tire_t2[1];
  for (const band_struct& b : bands) {
    glBegin(GL_QUAD_STRIP);
    for (int a = 360; a >= 0; a -= 20) {
      const float c = lookup_cos[a], sn = lookup_sin[a];
      glNormal3f(b.nx, b.nr * c, -b.nr * sn);
      const float s = s1 + static_cast<float>(a) * (s2 - s1) / 360.0f;
      glTexCoord2f(s, PC_band_t(t1, t2, b.x0, W));
      glVertex3f(b.x0, b.r0 * c, -b.r0 * sn);
      glTexCoord2f(s, PC_band_t(t1, t2, b.x1, W));
      glVertex3f(b.x1, b.r1 * c, -b.r1 * sn);
    }
    glEnd();
  }
  glPopMatrix();
}

void plot_sbrk(int p, int en, int s, float fr_1, int dir, float ang) {
  if (!dt_slot_ok(p) || en < 0 || en >= ACF_WINGS || !std::isfinite(ang)) return;
  const veh_struct& v = veh[p];
  const veh_wing_struct& w = v.wing[static_cast<size_t>(en)];
  const veh_part_struct& part = v.part[static_cast<size_t>(en)];
  const pc_hinge_struct h = PC_sbrk_hinge(part, s, fr_1, dir, w.els, w.semilen_SEG);
  if (!h.drawn) return;
  glPushMatrix();
  // Moving P to the origin, turning and moving back makes the panel swing about its hinge and not
  // about the aircraft's origin.
  glTranslatef(h.P[0], h.P[1], h.P[2]);
  glRotatef(ang * w.lat_sign, h.axis[0], h.axis[1], h.axis[2]);
  glTranslatef(-h.P[0], -h.P[1], -h.P[2]);
  const int r1 = h.strip_r1;
  glBegin(GL_TRIANGLE_STRIP);
  // The strip goes out to the next ring point and back to its start, so its second half covers the
  // same panel with reversed winding and shows the other side. With r1 = 4 and dir = -1 the
  // positions are 4, 3, 4, while the normals come from 4, 3, 2.
  for (int k = 0; k < 3; ++k) {
    const int r = r1 + k * dir;
    const int pt = k == 2 ? r1 : r;
    glNormal3fv(part.nrm_xyz[s][r]);
    for (int sec : {s + 1, s}) {
      float xyz[3], st[2];
      // Point r1 is replaced by a blend with its neighbour, in position and texture alike, so the
      // panel's edge can lie between two stored points.
      if (pt == r1) {
        for (int c = 0; c < 3; ++c)
          xyz[c] = h.rat1 * part.geo_xyz[sec][r1][c] + h.rat2 * part.geo_xyz[sec][r1 + dir][c];
        for (int c = 0; c < 2; ++c)
          st[c] = h.rat1 * part.st[sec][r1][c] + h.rat2 * part.st[sec][r1 + dir][c];
      } else {
        std::copy(part.geo_xyz[sec][pt], part.geo_xyz[sec][pt] + 3, xyz);
        std::copy(part.st[sec][pt], part.st[sec][pt] + 2, st);
      }
      PG_tex(st[0], st[1], true);
      glVertex3fv(xyz);
    }
  }
  glEnd();
  glPopMatrix();
}

void plot_side(const float* xyz1, float s1, const float* xyz2, float t1, const float* xyz3,
               float s2, const float* xyz4, float t2, int is_door) {
  const pc_side_struct sd = PC_side(xyz1, s1, xyz2, t1, xyz3, s2, xyz4, t2, is_door);
  glNormal3fv(sd.n);
  const float* pts[4] = {xyz1, xyz2, xyz3, xyz4};
  // The corners go out in the order given, so the caller chooses the visible side by that order.
  for (int k = 0; k < 4; ++k) {
    glTexCoord2f(sd.st[k][0], sd.st[k][1]);
    glVertex3fv(pts[k]);
  }
}

void plot_force(float x, float y, float z, float fx, float fy, float fz, int en, int el,
                char is_velocity) {
  if (!std::isfinite(x + y + z + fx + fy + fz)) return;
  pc_force_line_struct lines[3];
  int els = 0;
  float alpha = 0.0f;
  // An el outside the table leaves the angle at 0, so the lines are drawn without tilt.
  if (en >= 8 && en < ACF_WINGS) {
    els = veh[0].wing[static_cast<size_t>(en)].els;
    if (el >= 0 && el < FLT_ELEMENTS) alpha = flt[0].wing[static_cast<size_t>(en)].alpha_el[el][0];
  }
  const int n = PC_force_lines(x, y, z, fx, fy, fz, en, is_velocity != 0, scn.vis_scale, els,
                               lines);
  // Thrust-point lines are drawn from the returned end points in the caller's axes, while wing
  // lines are first moved to (x, y, z) and tilted.
  if (en < 8) {
    if (is_velocity) {
      OGL_setcolorINDEX(49, 1.0f);
      glPointSize(3.0f);
      glBegin(GL_POINTS);
      glVertex3f(x, y, z);
      glEnd();
      glPointSize(1.0f);
    }
    OGL_setcolorINDEX(lines[0].color, 1.0f);
    glBegin(GL_LINES);
    glVertex3fv(lines[0].a);
    glVertex3fv(lines[0].b);
    glEnd();
    return;
  }
  if (!std::isfinite(alpha)) return;
  glPushMatrix();
  glTranslatef(x, y, z);
  glRotatef(alpha, -1.0f, 0.0f, 0.0f);
  for (int k = 0; k < n; ++k) {
    OGL_setcolorINDEX(lines[k].color, 1.0f);
    glBegin(GL_LINES);
    glVertex3fv(lines[k].a);
    glVertex3fv(lines[k].b);
    glEnd();
  }
  glPopMatrix();
}

void plot_chute(const float* chute_xyz, const float* chute_vec, float S, float rat) {
  if (!chute_xyz || !chute_vec) return;
  const pc_chute_struct c = PC_chute(chute_xyz, chute_vec, S, rat);
  if (!c.drawn) return;
  glPushMatrix();
  glTranslatef(c.c[0], c.c[1], c.c[2]);
  glRotatef(-c.psi, 0.0f, 1.0f, 0.0f);
  glRotatef(-c.the, -1.0f, 0.0f, 0.0f);
  OGL_setstate(fog_on, 1, lit_on, blend_none, depth_test_on, depth_write_on);
  OGL_setcolorINDEX(43, 1.0f);
  tman.bind_ref(312, 0, 0);
  glDisable(GL_CULL_FACE);
  for (int d = 0; d < PC_CHUTE_BANDS; ++d) {
    const int a1 = c.a1[d], a2 = c.a2[d];
    glBegin(GL_QUAD_STRIP);
    for (int r = 0; r <= 360; r += 20) {
      const float sr = lookup_sin[dt_tab(r)], cr = lookup_cos[dt_tab(r)];
      glNormal3f(lookup_sin[a1] * sr, lookup_sin[a1] * cr, lookup_cos[a1]);
      // Going once round takes t from 0 to 4, so a repeating texture appears four times.
      glTexCoord2f(0.0f, r / 90.0f);
      glVertex3f(c.r1[d] * sr, c.r1[d] * cr, c.l1[d]);
      glNormal3f(lookup_sin[a2] * sr, lookup_sin[a2] * cr, lookup_cos[a2]);
      glTexCoord2f(1.0f, r / 90.0f);
      glVertex3f(c.r2[d] * sr, c.r2[d] * cr, c.l2[d]);
    }
    glEnd();
    // The first band begins at a ring of radius r1[0]; this flat fan fills the opening.
    if (d == 0) {
      glBegin(GL_TRIANGLE_FAN);
      glNormal3f(0.0f, 0.0f, 1.0f);
      glTexCoord2f(0.5f, 0.5f);
      glVertex3f(0.0f, 0.0f, c.l1[0]);
      for (int r = 0; r <= 360; r += 20) {
        const float sr = lookup_sin[dt_tab(r)], cr = lookup_cos[dt_tab(r)];
        glTexCoord2f(0.5f + 0.5f * sr, 0.5f + 0.5f * cr);
        glVertex3f(c.r1[0] * sr, c.r1[0] * cr, c.l1[0]);
      }
      glEnd();
    }
  }
  glEnable(GL_CULL_FACE);
  OGL_setstate(fog_on, 0, lit_off, blend_on, depth_test_on, depth_write_on);
  OGL_setcolorINDEX(3, 0.6f);
  glBegin(GL_LINES);
  for (int r = 0; r <= 360; r += 20) {
    glVertex3f(0.0f, 0.0f, 0.0f);
    glVertex3f(c.rad * lookup_cos[dt_tab(r)], c.rad * lookup_sin[dt_tab(r)], c.len / 2.0f);
  }
  glEnd();
  // The last line joins the attachment point to c.c, the origin of the lines above. Both ends are
  // in the caller's axes, so the matrix must be popped first.
  glPopMatrix();
  glBegin(GL_LINES);
  glVertex3fv(chute_xyz);
  glVertex3fv(c.c);
  glEnd();
}
