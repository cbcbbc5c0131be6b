// Geometry services of an aircraft record.
#include "aircraft/acf_geometry_util.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/acf_parts_struct.h"
#include "core/acf_struct.h"
#include "core/alert.h"
#include "core/con_struct.h"
#include "core/hl_consts.h"
#include "core/hl_types.h"
#include "core/scan.h"
#include "core/stl_struct.h"
#include "core/util.h"

namespace {

// Checked before veh is indexed by body_of, set_base_st and copy_foil; the cg_ref functions index
// veh without it, so their callers must pass a valid slot.
bool slot_ok(int p) { return p >= 0 && p < ACF_SLOTS; }

// ---- body measurement --------------------------------------------------------------------------

struct pt_struct {
  float x, y, z;
};

// Does no range check: callers must clamp s and r to the record's grid first, as get_MI_S_body
// does.
pt_struct point(const veh_part_struct& b, int s, int r) {
  return {b.geo_xyz[s][r][0], b.geo_xyz[s][r][1], b.geo_xyz[s][r][2]};
}

// Returns a pointer into the aircraft record, not a copy, or nullptr when the slot or index is out
// of range. The negative test on en has to come before the casts, because a negative int cast to
// size_t becomes a huge number.
const veh_part_struct* body_of(int p, int en, int is_wpn) {
  if (!slot_ok(p) || en < 0) return nullptr;
  const veh_struct& v = veh[p];
  if (is_wpn) {
    if (static_cast<size_t>(en) >= v.wpn.size()) return nullptr;
    return &v.wpn[static_cast<size_t>(en)].part;
  }
  if (static_cast<size_t>(en) >= v.part.size()) return nullptr;
  return &v.part[static_cast<size_t>(en)];
}

// Part names start at text 1200, so body 56 reads text 1256. An index past the table gives an
// empty name instead of reading outside it.
std::string part_name(int en) {
  const int t = 1200 + en;
  return t >= 0 && t < STL_TEXTS ? stl.text[t] : std::string();
}

// The centroid is printed twice, as the value itself and as its offset from the reference point.
// With y = 1.50 and y_aero = 1.75 the line shows 1.75 and 0.25. Nothing is formatted while the log
// is closed.
void report_body(int en, float x, float y, float z, float s_frn, float s_sid, float s_top,
                 float area, float x_aero, float y_aero, float z_aero) {
  if (!cyc.is_open()) return;
  const std::string name = part_name(en);
  char num[64];
  auto area_line = [&](const char* what, float value) {
    std::snprintf(num, sizeof(num), "%8.3f", static_cast<double>(value));
    cyc << what << name << " is " << num << " square meters.\n";
  };
  area_line("The frontal          area of the ", s_frn);
  area_line("The side             area of the ", s_sid);
  area_line("The top              area of the ", s_top);
  area_line("The total wetted     area of the ", area);
  auto centroid_line = [&](const char* what, float value, float ref, const char* end) {
    char off[64];
    std::snprintf(num, sizeof(num), "%7.2f", static_cast<double>(value));
    std::snprintf(off, sizeof(off), "%7.2f", static_cast<double>(value - ref));
    cyc << what << name << " is at " << num << " meters from the CG, which is " << off
        << " meters from the reference point of this part.\n" << end;
  };
  centroid_line("The lateral      centroid of the ", x_aero, x, "");
  centroid_line("The vertical     centroid of the ", y_aero, y, "");
  centroid_line("The longitudinal centroid of the ", z_aero, z, "\n");
}

// ---- paint-texture places ----------------------------------------------------------------------

struct rect_struct {
  float s1, s2, t1, t2;
};

// Columns of the further wings (20-39) and further bodies (57-76) on the second texture.
rect_struct column(int n, float t1, float t2) {
  // Neighbouring columns overlap by one texel: column 0 ends at 128 and column 1 starts at 127.
  // Any n of 7 or more shares the last column, so wings 27 to 39 all use 895 to 1024. n must not
  // be negative, which the ranges tested in base_rect ensure.
  static constexpr float s1[8] = {0, 127, 255, 383, 511, 639, 767, 895};
  static constexpr float s2[8] = {128, 256, 384, 512, 640, 768, 896, 1024};
  const int c = n < 7 ? n : 7;
  return {s1[c], s2[c], t1, t2};
}

// Default pixel rectangle of part i, in a texture 1024 wide.
rect_struct base_rect(int i) {
  // The tests run in ascending order and each relies on the ones before it, so a new range must be
  // inserted in its numeric place. Part 57, for example, falls through to column(0, 0, 127) and
  // gets {0, 128, 0, 127}. Parts from 85 up share the last rectangle.
  if (i <= 7) return {0, 16, 262, 390};
  if (i <= 9) return {774, 1024, 0, 393};
  if (i <= 11) return {522, 772, 0, 259};
  if (i <= 13) return {522, 646, 306, 520};
  if (i <= 15) return {648, 772, 306, 520};
  if (i <= 17) return {774, 1024, 522, 772};
  if (i == 18) return {18, 268, 0, 259};
  if (i == 19) return {18, 268, 261, 520};
  if (i <= 39) return column(i - 20, 129, 256);
  if (i <= 47) return {774, 1024, 458, 520};
  if (i <= 55) return {774, 1024, 395, 456};
  if (i == 56) return {0, 772, 774, 1024};
  if (i <= 76) return column(i - 57, 0, 127);
  if (i <= 84) return {774, 1024, 900, 1024};
  return {648, 771, 262, 303};
}

// The outer and inner faces of a door share one rectangle; the values are already fractions of the
// texture, not pixels.
void set_door_st(veh_door_struct& d, float s1, float s2, float t1, float t2) {
  d.out_s1 = d.inn_s1 = s1;
  d.out_s2 = d.inn_s2 = s2;
  d.out_t1 = d.inn_t1 = t1;
  d.out_t2 = d.inn_t2 = t2;
}

}  // namespace

// Two passes over the same half outline: the first gives the projected areas, the second the
// wetted area, centroid and moments. The caller must clear the outputs that are raised or added
// to, unless it wants a running total over several bodies.
void get_MI_S_body(int p, int en, int is_wpn, float x, float y, float z, float* s_frn,
                   float* s_sid, float* s_top, float* x_aero, float* y_aero, float* z_aero,
                   float* swet_tot, float* Jxx_unitmass, float* Jyy_unitmass,
                   float* Jzz_unitmass) {
  const veh_part_struct* body = body_of(p, en, is_wpn);
  if (!body) return;
  const veh_part_struct& b = *body;
  const int s_dim = intlim(b.s_dim, 0, ACF_PART_STATIONS);
  // Halving drops the remainder: r_dim 18 gives half = 9, so points 0 to 8 are read. With fewer
  // than two stations or two points in the half, the loops below do nothing and no area is found.
  const int half = intlim(b.r_dim, 0, ACF_PART_POINTS) / 2;

  // Cross-sections and projected areas, strip by strip between neighbouring stations.
  for (int i = 1; i < s_dim; ++i) {
    float section = 0.0f;
    for (int j = 1; j < half; ++j) {
      const pt_struct P = point(b, i, j), Q = point(b, i, j - 1);
      const pt_struct R = point(b, i - 1, j), S = point(b, i - 1, j - 1);
      // Trapezoid between two outline points, doubled for the mirrored half: mean x of 1 and a y
      // step of 1 give 2 * 1 * 1 = 2.
      section += 2.0f * (Q.x + P.x) * 0.5f * (Q.y - P.y);
      // Length of the strip, taken between the midpoints of the two edges, since a station's
      // points need not share one z.
      const float dz = (P.z + Q.z) * 0.5f - (R.z + S.z) * 0.5f;
      const float side = dz * ((S.y - R.y) + (Q.y - P.y)) * 0.5f;
      // Strips that come out negative are left out of the side area, whereas the top area below
      // counts strips by size whatever their sign.
      if (side > 0.0f) *s_sid += side;
      // An outline that runs out from the centre line and back covers its half width twice, which
      // stands for both sides. With a half width of 1 and dz = 2, the way out adds 2 and the way
      // back adds 2, the full 2 by 2 rectangle.
      const float top = dz * ((R.x - S.x) + (P.x - Q.x)) * 0.5f;
      *s_top += std::fabs(top);
    }
    *s_frn = fltmax2(*s_frn, section);
  }

  // Wetted area in triangles, doubled for the mirrored half, with its centroid and moments.
  float area = 0.0f, sum_y = 0.0f, sum_z = 0.0f;
  // Each grid cell is split along its K to M diagonal: pass 0 takes the triangle through the next
  // point of the same station, pass 1 the one through the same point of the next station.
  for (int t = 0; t < 2; ++t) {
    for (int s = 0; s < s_dim - 1; ++s) {
      for (int r = 0; r < half - 1; ++r) {
        const pt_struct K = point(b, s, r);
        const pt_struct L = t == 0 ? point(b, s, r + 1) : point(b, s + 1, r);
        const pt_struct M = point(b, s + 1, r + 1);
        const float ax = L.x - K.x, ay = L.y - K.y, az = L.z - K.z;
        const float bx = M.x - K.x, by = M.y - K.y, bz = M.z - K.z;
        // The length of the cross product is twice the triangle's area, so 0.5 gives the triangle
        // and 2.0 adds its mirror image. Legs of 3 and 4 at a right angle give 12 * 0.5 * 2 = 12.
        const float a = pythag(ay * bz - az * by, az * bx - ax * bz, ax * by - ay * bx) * 0.5f *
                        2.0f;
        // The triangle's centre is the mean of its corners, moved to the caller's frame. cx is
        // used only squared, so for a body on the plane x = 0 the mirrored triangle has the same
        // distances.
        const float cx = (K.x + L.x + M.x) / 3.0f + x;
        const float cy = (K.y + L.y + M.y) / 3.0f + y;
        const float cz = (K.z + L.z + M.z) / 3.0f + z;
        *swet_tot += a;
        // Kept apart from *swet_tot, which may already hold other bodies' area: dividing by that
        // total would spoil this body's centroid.
        area += a;
        sum_y += cy * a;
        sum_z += cz * a;
        *Jxx_unitmass += (cy * cy + cz * cz) * a;
        *Jyy_unitmass += (cx * cx + cz * cz) * a;
        *Jzz_unitmass += (cx * cx + cy * cy) * a;
      }
    }
  }

  *x_aero = x;
  // Without a surface there is nothing to average: the centroid stays at the reference point.
  *y_aero = area > 0.0f ? sum_y / area : y;
  *z_aero = area > 0.0f ? sum_z / area : z;

  if (p != 0 || is_wpn) return;
  report_body(en, x, y, z, *s_frn, *s_sid, *s_top, area, *x_aero, *y_aero, *z_aero);
  // This tests the caller's value after it was raised, so *s_frn must enter as 0 for a flat body
  // to be noticed.
  if (*s_frn < 0.0001f) {
    char name[TEXT_MAX];
    C_to_C(veh[0].name, name, TEXT_MAX);
    __MACIBM_alert(0,
                   "I have found a part with no frontal area!. This is bad news for the math "
                   "engine!",
                   "This is the part with no frontal area, which you must give some area or "
                   "remove from the plane in Hullcraft:",
                   name, part_name(en), ALERT_FATAL, "acf_geometry_util", __LINE__);
  }
}

// Converts in place, so a location must pass through once only: a second call would scale it, and
// subtract the centre of gravity, again.
void cg_ref_xyz(int p, float* xyz) {
  cg_ref_x(&xyz[0]);
  cg_ref_y(p, &xyz[1]);
  cg_ref_z(p, &xyz[2]);
}

void cg_ref_x(float* x) { *x = *x * con.fttomtrs; }

// With y = 5 ft and cgY = 2 ft the result is 3 ft, about 0.91 m. cgY must still be in feet here.
void cg_ref_y(int p, float* y) { *y = (*y - veh[p].cgY) * con.fttomtrs; }

void cg_ref_z(int p, float* z) { *z = (*z - veh[p].cgZ) * con.fttomtrs; }

// Rectangles are laid out in pixels and stored as fractions of the texture size. The part loop
// applies its steps in a fixed order: default rectangle, changes for the old layout, scaling, then
// the shift of the bottom side.
void set_base_st(int p, int is_old) {
  if (!slot_ok(p)) return;
  veh_struct& v = veh[p];
  constexpr float W = 1024.0f;

  if (is_old) {
    const float s1[2] = {0, 0}, s2[2] = {10, 10}, t1[2] = {0, 40}, t2[2] = {10, 80};
    for (int k = 0; k < 2; ++k) {
      v.wheel_tire_s1[k] = s1[k] / W;
      v.wheel_tire_s2[k] = s2[k] / W;
      v.wheel_tire_t1[k] = t1[k] / W;
      v.wheel_tire_t2[k] = t2[k] / W;
    }
  } else {
    // In this layout both tyres share rows 262 to 303 and differ only in their columns.
    const float s1[2] = {523, 566}, s2[2] = {563, 645};
    for (int k = 0; k < 2; ++k) {
      v.wheel_tire_s1[k] = s1[k] / W;
      v.wheel_tire_s2[k] = s2[k] / W;
      v.wheel_tire_t1[k] = 262.0f / W;
      v.wheel_tire_t2[k] = 303.0f / W;
    }
  }

  for (veh_door_struct& d : v.door) set_door_st(d, 0.0f, 16.0f / W, 393.0f / W, 520.0f / W);
  for (veh_door_struct& d : v.sbrk) set_door_st(d, 0.0f, 16.0f / W, 0.0f, 129.0f / W);

  // Bounded by the container's size as well as by ACF_WATTS, so a record with fewer weapons is not
  // overrun. The top of a weapon takes the upper half of the texture rows and the bottom the lower
  // half.
  for (size_t w = 0; w < v.wpn.size() && w < static_cast<size_t>(ACF_WATTS); ++w) {
    veh_part_struct& b = v.wpn[w].part;
    b.top_s1 = b.bot_s1 = 0.0f;
    b.top_s2 = b.bot_s2 = 520.0f / W;
    b.top_t1 = 0.5f;
    b.bot_t1 = 0.0f;
    b.top_t2 = 1.0f;
    b.bot_t2 = 0.5f;
  }

  for (size_t n = 0; n < v.part.size() && n < static_cast<size_t>(ACF_PARTS); ++n) {
    const int i = static_cast<int>(n);
    veh_part_struct& part = v.part[n];
    rect_struct r = base_rect(i);
    part.part_tex = (i >= 20 && i <= 39) || (i >= 57 && i <= 76) ? 1 : 0;
    if (is_old) {
      // s1 is larger than s2 here, which mirrors the picture from left to right.
      if (i <= 7) r = {16, 0, 262, 389};
      if (i >= 12 && i <= 15) {
        r.t1 = 262;
        r.t2 = 393;
      }
      // These two bodies move back to the first texture. That has to happen before H is chosen, or
      // their rows would be divided by 256 instead of 1024.
      if (i == 57 || i == 58) {
        part.part_tex = 0;
        r = {522, 772, 395, 520};
      }
    }
    // The second texture is 1024 wide but 256 high. Part 20 has rows 129 to 256, stored as about
    // 0.504 and 1.0.
    const float H = part.part_tex == 1 ? 256.0f : 1024.0f;
    part.top_s1 = part.bot_s1 = r.s1 / W;
    part.top_s2 = part.bot_s2 = r.s2 / W;
    part.top_t1 = part.bot_t1 = r.t1 / H;
    part.top_t2 = part.bot_t2 = r.t2 / H;
    // The bottom picture sits 252 pixels to the right of the top one: 18 to 268 becomes 270 to
    // 520.
    if (i == 18 || i == 19) {
      part.bot_s1 += 252.0f / W;
      part.bot_s2 += 252.0f / W;
    }
    // Here the bottom picture lies 252 rows lower in value: 774 to 1024 becomes 522 to 772. For
    // bodies 77 to 84 below, 126 rows turn 900 to 1024 into 774 to 898.
    if (i == 56) {
      part.bot_t1 -= 252.0f / H;
      part.bot_t2 -= 252.0f / H;
    }
    if (i >= 77 && i <= 84) {
      part.bot_t1 -= 126.0f / H;
      part.bot_t2 -= 126.0f / H;
    }
  }
}

void set_door_geo(const float* xyz1, const float* xyz2, const float* xyz3, const float* xyz4,
                  veh_door_struct& door) {
  for (int i = 0; i < ACF_DOOR_GRID; ++i)
    for (int j = 0; j < ACF_DOOR_GRID; ++j)
      for (int k = 0; k < 3; ++k) {
        // a runs along the edge from xyz2 to xyz3 and b along the edge from xyz1 to xyz4; j then
        // crosses from b to a. The 3.0 is the last grid index, so it must change together with
        // ACF_DOOR_GRID.
        const float a = interp(0.0f, xyz2[k], 3.0f, xyz3[k], static_cast<float>(i));
        const float b = interp(0.0f, xyz1[k], 3.0f, xyz4[k], static_cast<float>(i));
        door.geo[i][j][k] = interp(0.0f, b, 3.0f, a, static_cast<float>(j));
      }

  door.area = 0.0f;
  for (int i = 0; i < ACF_DOOR_GRID - 1; ++i)
    for (int j = 0; j < ACF_DOOR_GRID - 1; ++j) {
      // The cell is split along the diagonal from o to p3 into two triangles, each half the
      // product of two sides and the sine of the angle between them. For a unit square each gives
      // 0.5 * 1.414 * 1 * 0.707 = 0.5, together 1. A side of length 0 makes its triangle 0.
      const float* o = door.geo[i][j];
      const float* p1 = door.geo[i][j + 1];
      const float* p2 = door.geo[i + 1][j];
      const float* p3 = door.geo[i + 1][j + 1];
      const float d1x = p1[0] - o[0], d1y = p1[1] - o[1];
      const float d2x = p2[0] - o[0], d2y = p2[1] - o[1];
      const float d3x = p3[0] - o[0], d3y = p3[1] - o[1];
      const float L1 = pythag(d1x, d1y), L2 = pythag(d2x, d2y), L3 = pythag(d3x, d3y);
      const float A1 = std::atan2(d1x, d1y), A2 = std::atan2(d2x, d2y),
                  A3 = std::atan2(d3x, d3y);
      door.area += 0.5f * L3 * L1 * std::fabs(std::sin(A3 - A1)) +
                   0.5f * L3 * L2 * std::fabs(std::sin(A2 - A3));
    }
}

void copy_foil(int p, int e1, int e2, int opp_side) {
  if (!slot_ok(p) || e1 < 0 || e1 >= ACF_WINGS || e2 < 0 || e2 >= ACF_WINGS) return;
  veh_struct& v = veh[p];
  // Both containers must hold all the surfaces before any reference is taken; otherwise nothing is
  // copied.
  if (v.wing.size() < static_cast<size_t>(ACF_WINGS) ||
      v.part.size() < static_cast<size_t>(ACF_WINGS))
    return;
  const veh_wing_struct& ws = v.wing[static_cast<size_t>(e1)];
  veh_wing_struct& wd = v.wing[static_cast<size_t>(e2)];
  const veh_part_struct& ps = v.part[static_cast<size_t>(e1)];
  veh_part_struct& pd = v.part[static_cast<size_t>(e2)];

  // The fields hold 40 characters: a copy never reads or writes past them.
  if (e1 != e2) {
    C_to_C(ws.Rafl0, wd.Rafl0, sizeof(wd.Rafl0));
    C_to_C(ws.Rafl1, wd.Rafl1, sizeof(wd.Rafl1));
    C_to_C(ws.Tafl0, wd.Tafl0, sizeof(wd.Tafl0));
    C_to_C(ws.Tafl1, wd.Tafl1, sizeof(wd.Tafl1));
  }

  // With e1 equal to e2 and opp_side set, this mirrors the surface in place, as the other
  // assignments then change nothing.
  pd.part_x = opp_side ? -ps.part_x : ps.part_x;
  pd.part_y = ps.part_y;
  pd.part_z = ps.part_z;
  // The texture number must travel with the rectangle, because the t values are fractions of that
  // texture's height.
  pd.part_tex = ps.part_tex;
  pd.top_s1 = ps.top_s1;
  pd.bot_s1 = ps.bot_s1;
  pd.top_t1 = ps.top_t1;
  pd.bot_t1 = ps.bot_t1;
  pd.top_s2 = ps.top_s2;
  pd.bot_s2 = ps.bot_s2;
  pd.top_t2 = ps.top_t2;
  pd.bot_t2 = ps.bot_t2;

  wd.els = ws.els;
  wd.Croot = ws.Croot;
  wd.Ctip = ws.Ctip;
  wd.vardihed = ws.vardihed;
  wd.dihed1 = ws.dihed1;
  wd.dihed2 = ws.dihed2;
  wd.varsweep = ws.varsweep;
  wd.sweep1 = ws.sweep1;
  wd.sweep2 = ws.sweep2;
  wd.semilen_SEG = ws.semilen_SEG;
  wd.varinc = ws.varinc;
  wd.inc2 = ws.inc2;

  // wd.els takes the stored count as it is, while the loop is held to the array size. Elements of
  // e2 beyond the count keep their old values.
  const int els = intlim(ws.els, 0, ACF_WING_ELS);
  for (int k = 0; k < els; ++k) {
    wd.incidence[k] = ws.incidence[k];
    wd.ail1[k] = ws.ail1[k];
    wd.ail2[k] = ws.ail2[k];
    wd.spo1[k] = ws.spo1[k];
    wd.spo2[k] = ws.spo2[k];
    wd.yawb[k] = ws.yawb[k];
    wd.elev[k] = ws.elev[k];
    wd.rud1[k] = ws.rud1[k];
    wd.rud2[k] = ws.rud2[k];
    wd.fla1[k] = ws.fla1[k];
    wd.fla2[k] = ws.fla2[k];
    wd.slat[k] = ws.slat[k];
    wd.sbrk[k] = ws.sbrk[k];
    wd.inc_ail1[k] = ws.inc_ail1[k];
    wd.inc_ail2[k] = ws.inc_ail2[k];
    wd.inc_elev[k] = ws.inc_elev[k];
    wd.inc_rud1[k] = ws.inc_rud1[k];
    wd.inc_rud2[k] = ws.inc_rud2[k];
    wd.inc_vect[k] = ws.inc_vect[k];
    wd.inc_trim[k] = ws.inc_trim[k];
  }

  // Thickness ratios are copied only when the airfoil records exist for all surfaces; the rest of
  // the copy stands either way. ACF_prop_mass reads these ratios for blade thickness.
  if (v.afl.size() >= static_cast<size_t>(ACF_WINGS)) {
    v.afl[static_cast<size_t>(e2)].t_rat[0] = v.afl[static_cast<size_t>(e1)].t_rat[0];
    v.afl[static_cast<size_t>(e2)].t_rat[1] = v.afl[static_cast<size_t>(e1)].t_rat[1];
  }
}
