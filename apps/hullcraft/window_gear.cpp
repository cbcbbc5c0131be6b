// The gear and door window (618) and the door editor it shares with the controls window's speed
// brakes.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "aircraft/acf_geometry_util.h"
#include "aircraft/geometry/engine_kinds.h"
#include "apps/hullcraft/data_windows.h"
#include "apps/hullcraft/hullcraft_ids.h"
#include "apps/hullcraft/labels.h"
#include "apps/hullcraft/stg_struct.h"
#include "core/acf_struct.h"
#include "core/mnw_struct.h"
#include "shell/btn_values.h"
#include "shell/btn_widgets.h"
#include "shell/ogl_draw.h"
#include "shell/ogl_text.h"

namespace {

// The door drawing box is 240 wide and 138 high. edit_door rules it into cells of 24 by 13.8,
// frames it at 252 by 150 (6 more on each side) and limits points to 120 either side of the
// middle. Those numbers are written out there, so a new size here must be carried into them.
constexpr float WIN_GEAR_BOX_DX = 240.0f;
constexpr float WIN_GEAR_BOX_DY = 138.0f;

// The skid stations: z and rise as fractions of the skid's length; the middle six carry the
// tyre's radius, the two ends close to a point.
const float WIN_GEAR_SKID_Z[8] = {-0.60f, -0.58f, -0.55f, -0.52f, -0.48f, 0.50f, 1.18f, 1.20f};
// The rise lifts the first four stations along a curve. With a skid length of 10, station 0 lies
// at z -6.0 and 0.48 up, and station 4 at z -4.8 with no rise.
const float WIN_GEAR_SKID_RISE[8] = {0.048f, 0.030f, 0.013f, 0.005f, 0.0f, 0.0f, 0.0f, 0.0f};

// Rewrites the part's points in place from the two station tables, as one ring of points per
// station. It keeps the part's own s_dim and r_dim, clamped to the array sizes so that a bad count
// cannot run past geo_xyz.
void win_gear_skid_body(veh_part_struct& p, float ls, float tyre) {
  const int sdim = std::clamp(p.s_dim, 0, ACF_PART_STATIONS);
  const int rdim = std::clamp(p.r_dim, 0, ACF_PART_POINTS);
  // The last point of a ring falls on the first, which closes it: with 9 points the step is 360 /
  // 8 = 45 degrees and point 8 is back at point 0. A count of 0 or 1 gives 1 here, to keep the
  // division below from meeting zero.
  const float around = rdim > 1 ? static_cast<float>(rdim - 1) : 1.0f;
  for (int s = 0; s < sdim; ++s)
    for (int r = 0; r < rdim; ++r) {
      float* g = p.geo_xyz[s][r];
      // The tables hold eight stations, so this test must come before they are read. Later
      // stations collapse onto the x = 0, y = 0 line and keep the z they had.
      if (s > 7) {
        g[0] = g[1] = 0.0f;
        continue;
      }
      const float rad = s >= 1 && s <= 6 ? tyre : 0.0f;
      const float a = 2.0f * 3.14159265f * static_cast<float>(r) / around;
      g[2] = ls * WIN_GEAR_SKID_Z[s];
      // Point 0 is at the top of the ring and the angle turns toward positive x. With a tyre
      // radius of 0.2, point 0 is 0.2 above the centre, and a quarter turn on x is 0.2 and the
      // height is the rise alone.
      g[0] = rad * std::sin(a);
      g[1] = rad * std::cos(a) + ls * WIN_GEAR_SKID_RISE[s];
    }
}

}  // namespace

// Gives 1 when gears 0 to 3 all have type 1; the first one that differs ends the search with 0.
// Gears from 4 up play no part in the answer.
int gear_skid_eq(const veh_struct& v) {
  for (int n = 0; n < 4; ++n)
    if (v.gear[static_cast<size_t>(n)].gear_type != 1) return 0;
  return 1;
}

// Finds the highest gear index in use, not a count: with gears 0, 1 and 4 in use it returns 4. It
// also returns 0 when no gear is in use, so the result cannot tell that case from gear 0 alone.
int gear_max_en(const veh_struct& v) {
  int m = 0;
  for (int n = 0; n < ACF_GEAR; ++n)
    if (v.gear[static_cast<size_t>(n)].gear_type > 0) m = n;
  return m;
}

// Clears the whole gear set before switching on gears 0 and 1, so nothing of an earlier layout
// stays enabled. The shapes of parts 85 and 86 are overwritten and the old points are not kept;
// positions and tyre sizes stay as they were.
void gear_default_skids(veh_struct& v) {
  for (veh_gear_struct& g : v.gear) g.gear_type = 0;
  // Part 85 + n belongs to gear n, the same pairing that the part_eq box in gear_fields uses, so
  // this range covers gears 0 to 9.
  for (int p = 85; p <= 94; ++p) v.part[static_cast<size_t>(p)].part_eq = 0;
  v.gear[0].gear_type = v.gear[1].gear_type = 1;
  v.part[85].part_eq = v.part[86].part_eq = 1;
  // The skid's length is the difference of two gear z values. It scales both z and rise in
  // win_gear_skid_body, so a length of zero would flatten the body into a single ring at z = 0.
  const float ls = ret_gear_z_nodef(0, 2) - ret_gear_z_nodef(0, 0);
  win_gear_skid_body(v.part[85], ls, v.gear[0].tire_radius);
  win_gear_skid_body(v.part[86], ls, v.gear[1].tire_radius);
}

// Builds the field table for tab 0 (a column per gear) or tab 1 (the shared settings); other tabs
// get an empty list, since the doors have door_fields. The entries point into v, so edits land
// there directly and the list must not outlive it.
std::vector<hc_field_struct> gear_fields(veh_struct& v, int tab) {
  std::vector<hc_field_struct> f;
  if (tab == 0) {
    const int max_en = gear_max_en(v);
    for (int n = 0; n < ACF_GEAR; ++n) {
      veh_gear_struct& g = v.gear[static_cast<size_t>(n)];
      // Columns stand 85 apart: gear 0 at x = 85, gear 3 at x = 340.
      const float x = 85.0f + 85.0f * static_cast<float>(n);
      // The type list stays out of the hiding below, because it is the way to switch an unused
      // gear on. Its label therefore ends at the fixed last column, 9, and not at the last gear in
      // use.
      f.push_back(HC_list("gear_type", &g.gear_type, x + 8, 665, HC_text(166),
                          label_part(HC_text(167), n == 0, n == 9)));
      // Marks the first column and the last gear in use for label_part. With gears 0, 1 and 4 in
      // use, columns 0 and 4 are marked and column 1 is neither.
      auto lab = [&](const std::string& l) { return label_part(l, n == 0, n == max_en); };
      std::vector<hc_field_struct> col = {
          HC_num("gear_z", &g.gear_z, x, 615, 5, 2, 1, lab(xyz_name(HC_text(169), 'z'))),
          HC_num("gear_x", &g.gear_x, x, 565, 5, 2, 1, lab(xyz_name(HC_text(170), 'x'))),
          HC_num("gear_y", &g.gear_y, x, 515, 5, 2, 1, lab(xyz_name(HC_text(171), 'y'))),
          HC_num("lonE", &g.lonE, x + 20, 465, 3, 0, 1, lab(HC_text(172))),
          HC_num("latE", &g.latE, x + 20, 415, 3, 0, 1, lab(HC_text(173))),
          HC_num("lonR", &g.lonR, x + 20, 365, 3, 0, 1, lab(HC_text(174))),
          HC_num("latR", &g.latR, x + 20, 315, 3, 0, 1, lab(HC_text(175))),
          HC_num("leg_len", &g.leg_len, x + 10, 265, 4, 2, 0, lab(HC_text(176))),
          HC_range("tire_radius", &g.tire_radius, x + 10, 215, 4, 2, 0.01f, 99.99f,
                   lab(HC_text(177))),
          HC_range("tire_swidth", &g.tire_swidth, x + 10, 165, 4, 2, 0.01f, 99.99f,
                   lab(HC_text(93))),
          // At x + 15 rather than x + 20, so that its face ends where the strut's begins.
          HC_num("axiR", &g.axiR, x + 15, 115, 3, 0, 1, lab(HC_text(178))),
          HC_num("strut_comp", &g.strut_comp, x + 65, 115, 2, 1, 1, lab(HC_text(465))),
          HC_range("cyc_time", &g.cyc_time, x + 30, 65, 3, 1, 0.1f, 99.9f, lab(HC_text(179))),
          HC_box("steers", &g.steers, x + 45, 30, lab(HC_text(51))),
          HC_box("part_eq", &v.part[static_cast<size_t>(85 + n)].part_eq, x + 45, 15,
                 lab(HC_text(168))),
      };
      // Fields of an unused gear are hidden but stay in the list, so its length and order do not
      // depend on the types. GEAR_update relies on this when it replaces the list in the middle of
      // its loop.
      for (hc_field_struct& c : col) c.shown = g.gear_type > 0;
      f.insert(f.end(), col.begin(), col.end());
    }
  } else if (tab == 1) {
    // Positions are absolute and fit the four panels that GEAR_update stacks from the bottom up:
    // the row at 65, then 165 to 265, 365 to 465, and 565 to 615. Moving a panel means moving its
    // rows here.
    f = {
        HC_box("gear_retract", &v.gear_retract, 135, 615, HC_text(180)),
        HC_range("gear_door_size", &v.gear_door_size, 120, 565, 3, 1, 1, 99.9f, HC_text(181)),
        HC_num("nw_steerdeg1", &v.nw_steerdeg1, 450, 615, 3, 1, 0, HC_text(182)),
        HC_num("nw_cutoff_omega", &v.nw_cutoff_omega, 450, 565, 3, 0, 0, HC_text(183)),
        HC_num("nw_steerdeg2", &v.nw_steerdeg2, 750, 615, 3, 1, 0, HC_text(184)),
        HC_num("nw_side_k", &v.nw_side_k, 750, 565, 3, 0, 0, HC_text(498)),
        HC_num("water_rud_Z", &v.water_rud_Z, 350, 265, 4, 1, 1,
               xyz_name("long water rudder attach location|(ft) { water rudder attach location",
                        'z')),
        HC_num("water_rud_area", &v.water_rud_area, 350, 215, 4, 1, 0, HC_text(186)),
        HC_num("water_rud_maxdef", &v.water_rud_maxdef, 350, 165, 3, 1, 0, HC_text(187)),
        HC_num("anchor_xyz[2]", &v.anchor_xyz[2], 650, 265, 5, 2, 1,
               xyz_name("long anchor attach location|(ft) { anchor attach location", 'z')),
        HC_num("anchor_xyz[0]", &v.anchor_xyz[0], 650, 215, 5, 2, 1,
               xyz_name("lat anchor attach location|(ft) { anchor attach location", 'x')),
        HC_num("anchor_xyz[1]", &v.anchor_xyz[1], 650, 165, 5, 2, 1,
               xyz_name("vert anchor attach location|(ft) { anchor attach location", 'y')),
        HC_num("roll_co", &v.roll_co, 450, 65, 4, 3, 0, HC_text(122)),
        HC_num("brake_co", &v.brake_co, 510, 65, 3, 2, 0, HC_text(496)),
        HC_range("wheel_tire_t2[0]", &v.wheel_tire_t2[0], 300, 465, 3, 2, 0, 1,
                 "texture top|(ratio, WHEEL)"),
        HC_range("wheel_tire_s1[0]", &v.wheel_tire_s1[0], 275, 415, 3, 2, 0, 1, "left"),
        HC_range("wheel_tire_s2[0]", &v.wheel_tire_s2[0], 325, 415, 3, 2, 0, 1,
                 "|right (ratio, WHEEL)"),
        HC_range("wheel_tire_t1[0]", &v.wheel_tire_t1[0], 300, 365, 3, 2, 0, 1,
                 "texture bot|(ratio, WHEEL)"),
        HC_range("wheel_tire_t2[1]", &v.wheel_tire_t2[1], 650, 465, 3, 2, 0, 1,
                 "texture top|(ratio, TIRE TREAD)"),
        HC_range("wheel_tire_s1[1]", &v.wheel_tire_s1[1], 625, 415, 3, 2, 0, 1, "left"),
        HC_range("wheel_tire_s2[1]", &v.wheel_tire_s2[1], 675, 415, 3, 2, 0, 1,
                 "|right (ratio, TIRE TREAD)"),
        HC_range("wheel_tire_t1[1]", &v.wheel_tire_t1[1], 650, 365, 3, 2, 0, 1,
                 "texture bot|(ratio, TIRE TREAD)"),
    };
  }
  return f;
}

float gear_door_scale(const veh_struct& v) {
  // A size below 1 (only from a file written elsewhere) is drawn and dragged as 1.
  const float size = v.gear_door_size >= 1.0f && std::isfinite(v.gear_door_size)
                         ? v.gear_door_size
                         : 1.0f;
  // Window units per unit of door geometry. A size of 3 gives 138 / 3 = 46, so the box is 3 deep
  // and about 5.2 wide. The result is above zero, which edit_door needs when it divides by it.
  return WIN_GEAR_BOX_DY / size;
}

std::vector<hc_field_struct> door_fields(veh_door_struct& door, int d) {
  const float x = 10.0f + 505.0f * static_cast<float>(d % 2);
  // Four doors share a page, two by two. Door 6 gives column 0 and row 1, so its panel starts at x
  // = 10, y = 10, the lower left. edit_door repeats this arithmetic, and the two must agree or the
  // fields leave their panel.
  const float y = 360.0f - 350.0f * static_cast<float>((d % 4) / 2);
  return {
      HC_num("axi_rot", &door.axi_rot, x + 120, y + 275, 3, 0, 1, HC_text(189)),
      // The location's three fields and the two angles stand 60 apart, as wide as a field of
      // four digits: the row's name goes left of its first field, the unit right of its last.
      // Ten right of where they once stood, so that the location's name stays in its panel.
      HC_num("xyz[2]", &door.xyz[2], x + 60, y + 225, 4, 1, 1, xyz_name(HC_text(190), 'z')),
      HC_num("xyz[0]", &door.xyz[0], x + 120, y + 225, 4, 1, 1, xyz_name(HC_text(538), 'x')),
      HC_num("xyz[1]", &door.xyz[1], x + 180, y + 225, 4, 1, 1, xyz_name(HC_text(244), 'y')),
      HC_num("ret_ang", &door.ret_ang, x + 120, y + 175, 4, 1, 1, HC_text(539)),
      HC_num("ext_ang", &door.ext_ang, x + 180, y + 175, 4, 1, 1, HC_text(191)),
      HC_range("out_t2", &door.out_t2, x + 360, y + 300, 3, 2, 0, 1,
               "texture top|(ratio, outside of door)"),
      HC_range("out_s1", &door.out_s1, x + 335, y + 250, 3, 2, 0, 1, "left"),
      HC_range("out_s2", &door.out_s2, x + 385, y + 250, 3, 2, 0, 1, "|right (ratio)"),
      HC_range("out_t1", &door.out_t1, x + 360, y + 200, 3, 2, 0, 1,
               "texture bot|(ratio, outside of door)"),
      HC_range("inn_t2", &door.inn_t2, x + 360, y + 125, 3, 2, 0, 1,
               "texture top|(ratio, inside of door)"),
      HC_range("inn_s1", &door.inn_s1, x + 335, y + 75, 3, 2, 0, 1, "left"),
      HC_range("inn_s2", &door.inn_s2, x + 385, y + 75, 3, 2, 0, 1, "|right (ratio)"),
      HC_range("inn_t1", &door.inn_t1, x + 360, y + 25, 3, 2, 0, 1,
               "texture bot|(ratio, inside of door)"),
  };
}

// One state serves all the door panels, and it lives until the program ends. d_sel tells which
// door the picked corner belongs to, and src is the copy list's value, shared by the panels too.
hc_door_state_struct& HC_door_state() {
  static hc_door_state_struct state;
  return state;
}

// Draws one door's panel, applies the mouse to its corners and rebuilds its grid. It returns the
// index of the door to copy from, or -1 for none; the copy itself is left to the caller, which has
// the door array.
int edit_door(int d, veh_door_struct& door) {
  hc_door_state_struct& st = HC_door_state();
  const float x = 10.0f + 505.0f * static_cast<float>(d % 2);
  const float y = 360.0f - 350.0f * static_cast<float>((d % 4) / 2);
  float px2 = 0.0f, py2 = 0.0f;
  BTN_subwin(0, 13, x, y, 495, 340, "", px2, py2);
  const bool brakes = mnw.top_win == HC_WIN_CONTROLS;
  const std::string kinds = HC_text(brakes ? 246 : 188);
  const std::string copies =
      brakes ? "1-2-3-4" : "1-2-3-4-5-6-7-8-9-10-11-12-13-14-15-16-17-18-19-20";
  // A pick leaves at once, before the rest of the panel is drawn and before the grid is rebuilt,
  // because the caller is about to replace the whole door.
  if (BTN_textlist(x + 80, y + 315, st.src, copies, "copy from #")) return st.src;
  // At x + 190 rather than x + 180: the kind list's caption then clears the copy list.
  BTN_textlist(x + 190, y + 315, door.type, kinds, HC_text(540));

  // Type 0 draws no fields or shape, but the rebuild at the end of the method still runs for it.
  if (door.type != 0) {
    const float x1 = x + 10, y1 = y + 10;
    const float x2 = x1 + WIN_GEAR_BOX_DX, y2 = y1 + WIN_GEAR_BOX_DY;
    const float scale = gear_door_scale(veh[0]);
    const float mid = (x1 + x2) * 0.5f;
    BTN_frame2(15, x1 - 6, y1 - 6, 252, 150, "");
    for (const hc_field_struct& f : door_fields(door, d)) HC_draw_field(f);

    // The selection is dropped before the click and drag tests, so a corner released in this frame
    // no longer follows the mouse, while a new click can still pick one.
    if (mnw.mouse_lifted) st.d_sel = st.i_sel = st.j_sel = -1;
    for (int k = 0; k <= 10; ++k) {
      OGL_line(55, 0.5f, x1 + 24.0f * static_cast<float>(k), y1, x1 + 24.0f * static_cast<float>(k),
               y2);
      OGL_line(55, 0.5f, x1, y1 + 13.8f * static_cast<float>(k), x2,
               y1 + 13.8f * static_cast<float>(k));
    }
    // Door x is measured from the middle of the box and door y from its top edge, downward as
    // negative. At scale 46 the point (1, -1.5) is drawn 46 right of the middle and 69 below the
    // top.
    auto sx = [&](int i, int j) { return mid + door.geo[i][j][0] * scale; };
    auto sy = [&](int i, int j) { return y2 + door.geo[i][j][1] * scale; };
    float best = 9.9e9f;
    // A click anywhere inside the box counts, since the nearest corner is picked without a limit
    // on distance.
    const bool click_in = mnw.mouse_clicked && mnw.mx >= x1 && mnw.mx <= x2 && mnw.my >= y1 &&
                          mnw.my <= y2;
    for (int i = 0; i < ACF_DOOR_GRID; ++i)
      for (int j = 0; j < ACF_DOOR_GRID; ++j) {
        float* g = door.geo[i][j];
        // This changes the door itself and not just the drawing: lowering gear_door_size pulls
        // points in for good. At size 3 the scale is 46, so x is held to about 2.61 either way and
        // y to between -3 and 0.
        g[0] = std::clamp(g[0], -120.0f / scale, 120.0f / scale);
        g[1] = std::clamp(g[1], -WIN_GEAR_BOX_DY / scale, 0.0f);
        // At the far edge the neighbour is the point itself, so the line has no length and the
        // read stays inside the grid.
        const int i2 = std::min(i + 1, 3), j2 = std::min(j + 1, 3);
        OGL_line(40, j == 0 || j == 3 ? 1.0f : 0.2f, sx(i, j), sy(i, j), sx(i2, j), sy(i2, j));
        OGL_line(40, i == 0 || i == 3 ? 1.0f : 0.2f, sx(i, j), sy(i, j), sx(i, j2), sy(i, j2));
        const bool corner = (i == 0 || i == 3) && (j == 0 || j == 3);
        // Handles are offered on the four corners alone, because the rebuild at the end takes
        // nothing but the corners from this grid.
        if (!corner) continue;
        OGL_framerect(40, 1.0f, sx(i, j) - 2, sy(i, j) - 2, 5, 5);
        if (click_in) {
          const float dist = std::hypot(mnw.mx - sx(i, j), mnw.my - sy(i, j));
          if (dist < best) {
            best = dist;
            st.d_sel = d;
            st.i_sel = i;
            st.j_sel = j;
          }
        }
      }
    // Testing d_sel keeps the other panels from moving their own corner of the same index. The
    // drag may run 10 past the box; the clamp above brings such a point back at the next draw.
    if (mnw.now_dragging && st.d_sel == d && st.i_sel >= 0 && st.j_sel >= 0 &&
        mnw.mx >= x1 - 10 && mnw.mx <= x2 + 10 && mnw.my >= y1 - 10 && mnw.my <= y2 + 10) {
      // The inverse of sx and sy: at scale 46, a mouse 46 right of the middle gives x = 1.
      door.geo[st.i_sel][st.j_sel][0] = (mnw.mx - mid) / scale;
      door.geo[st.i_sel][st.j_sel][1] = (mnw.my - y2) / scale;
    }
    char area[64];
    // The area is the stored value from before this frame's rebuild, rounded to a whole number.
    std::snprintf(area, sizeof(area), "area=%1.0f square feet", static_cast<double>(door.area));
    OGL_string(40, x1 + 5, y1 + 5, area, 99999, 100);
  }
  // The corners are copied first: the grid is rebuilt over them.
  float c00[3], c03[3], c33[3], c30[3];
  for (int k = 0; k < 3; ++k) {
    c00[k] = door.geo[0][0][k];
    c03[k] = door.geo[0][3][k];
    c33[k] = door.geo[3][3][k];
    c30[k] = door.geo[3][0][k];
  }
  // The corners go round the outline: 00, 03, 33, 30. This runs at each call that reaches it,
  // dragged or not, so the inner points follow any change to a corner.
  set_door_geo(c00, c03, c33, c30, door);
  return -1;
}

void GEAR_update(float tab_dy) {
  veh_struct& v = veh[0];
  float x2 = 0.0f, y2 = 0.0f;
  const int tab = stg.gearW_tab;
  if (tab == 0) {
    BTN_subwin(tab_dy, 13, -1, -1, -1, -1, "", x2, y2);
    // Derived anew whenever this tab is drawn, and before the lists, so a type picked in this
    // frame counts from the next one.
    v.skid_EQ = gear_skid_eq(v);
    std::vector<hc_field_struct> f = gear_fields(v, 0);
    for (size_t k = 0; k < f.size(); ++k)
      // A type picked from a list shows or hides its column's fields at once.
      if (HC_draw_field(f[k]) && f[k].kind == HCF_LIST) f = gear_fields(v, 0);
  } else if (tab == 1) {
    float y3 = 0.0f, y4 = 0.0f, y5 = 0.0f;
    // The panels are stacked from the bottom: the y that one call hands back is the start of the
    // next, so their order cannot be changed freely.
    BTN_subwin(tab_dy, 13, -1, -1, -1, 110, HC_text(497), x2, y2);
    BTN_subwin(tab_dy, 13, -1, y2, -1, 190, HC_text(426), x2, y3);
    BTN_subwin(tab_dy, 13, -1, y3, -1, 190, HC_text(425), x2, y4);
    BTN_subwin(tab_dy, 13, -1, y4, -1, -1, HC_text(424), x2, y5);
    for (const hc_field_struct& f : gear_fields(v, 1)) HC_draw_field(f);
    if (BTN_action(500, 25, 0, 1, "set to default skids")) gear_default_skids(v);
  } else {
    // Tabs 2 to 6 are five pages of four doors: tab 4 starts at door 8 and shows 8 to 11. A tab
    // outside that range is held to the nearest page.
    const int first = 4 * (std::clamp(tab, 2, 6) - 2);
    for (int d = first; d < first + 4; ++d) {
      veh_door_struct& door = v.door[static_cast<size_t>(d)];
      const int src = edit_door(d, door);
      // The -1 for no pick fails the first test. Since door is a reference into v.door, the
      // assignment replaces the whole door, its type and texture limits included.
      if (src >= 0 && src < ACF_DOORS) door = v.door[static_cast<size_t>(src)];
    }
  }
}
