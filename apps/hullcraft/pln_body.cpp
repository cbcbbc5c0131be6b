// The body editor's station view and the copy and import operations of the body windows.
#include "apps/hullcraft/pln_body.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "aircraft/files/acf_io.h"
#include "aircraft/load_plane_geo.h"
#include "apps/hullcraft/body_outline.h"
#include "apps/hullcraft/hullcraft_docs.h"
#include "apps/hullcraft/hullcraft_ids.h"
#include "apps/hullcraft/labels.h"
#include "apps/hullcraft/stg_struct.h"
#include "core/acf_struct.h"
#include "core/mnw_struct.h"
#include "core/opensave.h"
#include "core/stl_struct.h"
#include "core/util.h"
#include "shell/btn_editor.h"
#include "shell/btn_widgets.h"
#include "shell/dialog_opensave.h"
#include "shell/ogl_draw.h"
#include "shell/ogl_text.h"
#include "shell/undo.h"

// Edits body parts as a strip of cross sections, the stations. BODY_window_part turns a window and
// its tab into a part, and BODY_update shows that part in the station view or hands it to the
// outline view. In the station view a column edits the first half of its station's points, mirrors
// them to the other half and draws them; body_bounds then clamps the whole part. g_body_edit
// carries the scroll, the point in use per station, the copied station and the open drag from
// frame to frame. Imports read into a side slot, slot 1 or the weapon slot, before veh[0]'s part
// is replaced.
body_edit_state_struct g_body_edit;

namespace {

std::string pbd_text(int n) { return n >= 0 && n < STL_TEXTS ? stl.text[n] : std::string(); }

// Stored counts are held to the array sizes here. Loops over geo_xyz should take their limits from
// these two helpers, not from s_dim and r_dim.
int pbd_sdim(const veh_part_struct& p) { return intlim(p.s_dim, 0, ACF_PART_STATIONS); }
int pbd_rdim(const veh_part_struct& p) { return intlim(p.r_dim, 0, ACF_PART_POINTS); }

// A part without points gives 0 instead of a division by zero.
float pbd_mean_z(const veh_part_struct& p, int s) {
  const int rdim = pbd_rdim(p);
  if (rdim == 0) return 0.0f;
  float sum = 0.0f;
  for (int r = 0; r < rdim; ++r) sum += p.geo_xyz[s][r][2];
  return sum / static_cast<float>(rdim);
}

}  // namespace

// ---- strip geometry -----------------------------------------------------------------------------

int body_strip_scroll(int s_os, int s_dim, int arrow) {
  // When the stations fit the strip, the arrow is ignored and the limit below is 0, so a part that
  // has lost stations scrolls back to its start.
  if (s_dim > BODY_STRIP_COLS) s_os += arrow;
  return intlim(s_os, 0, std::max(s_dim - BODY_STRIP_COLS, 0));
}

// Columns lie 80 pixels apart: column 0 starts at 37, column 3 at 277.
int body_column_x(int i) { return 37 + 80 * i; }

float body_station_scale(const veh_part_struct& part, float bod_zoom) {
  // A zero size would give an unbounded scale; the range widget keeps it at 0.1 or more.
  const float r = part.part_r > 0.1f ? part.part_r : 0.1f;
  // Pixels per foot: at zoom 1 a point part_r feet from the centre is drawn BODY_EDIT_DXY pixels
  // from it. The drag code divides by this to get back to feet.
  return static_cast<float>(BODY_EDIT_DXY) / r * bod_zoom;
}

// ---- layout invariants --------------------------------------------------------------------------

void body_mirror_station(veh_part_struct* part, int s) {
  if (!part || s < 0 || s >= pbd_sdim(*part)) return;
  // Points are paired from both ends. With 10 points h is 5, and points 0 to 4 are written to 9
  // down to 5 with x negated. With an odd count the middle point has no twin and is left alone.
  const int rdim = pbd_rdim(*part), h = rdim / 2;
  if (h == 0) return;
  for (int r = 0; r < h; ++r) {
    const float* q = part->geo_xyz[s][r];
    float* m = part->geo_xyz[s][rdim - 1 - r];
    m[0] = -q[0];
    m[1] = q[1];
    m[2] = q[2];
    part->locked[s][rdim - 1 - r] = part->locked[s][r];
  }
  // The first and last point of the edited half belong on the centre line, so an x given to them
  // by a field or a drag does not last.
  part->geo_xyz[s][0][0] = 0.0f;
  part->geo_xyz[s][h - 1][0] = 0.0f;
}

// Keeps the halves on their own sides: with part_r 3, a first-half point at x -0.5 goes to 0 and
// one at 4 goes to 3. z is not limited here.
void body_bounds(veh_part_struct* part) {
  if (!part) return;
  const int sdim = pbd_sdim(*part), rdim = pbd_rdim(*part), h = rdim / 2;
  const float pr = part->part_r;
  for (int s = 0; s < sdim; ++s)
    for (int r = 0; r < rdim; ++r) {
      float* q = part->geo_xyz[s][r];
      q[0] = r < h ? fltlim(q[0], 0.0f, pr) : fltlim(q[0], -pr, 0.0f);
      q[1] = fltlim(q[1], -pr, pr);
    }
}

// ---- station edits ------------------------------------------------------------------------------

void body_station_drag(veh_part_struct* part, int s, float x_ft, float y_ft, bool click,
                       bool double_click) {
  if (!part || s < 0 || s >= pbd_sdim(*part)) return;
  const int sdim = pbd_sdim(*part), rdim = pbd_rdim(*part), h = rdim / 2;
  if (h == 0) return;
  int& use = g_body_edit.r_use[s];
  // The nearest point is picked on the click alone. Later frames of the drag keep it, so passing
  // close to another point does not switch to that one.
  if (click) {
    float mindist = 9999.0f;
    for (int r = 0; r < h; ++r) {
      const float d = pythag(x_ft - part->geo_xyz[s][r][0], y_ft - part->geo_xyz[s][r][1]);
      if (d < mindist) {
        mindist = d;
        use = r;
      }
    }
  }
  // The stored index may come from a time when the part had more points.
  use = intlim(use, 0, h - 1);
  if (double_click) part->locked[s][use] = part->locked[s][use] ? 0 : 1;
  // The lock is not asked here: it holds a point against smoothing, not against the mouse.
  part->geo_xyz[s][use][0] = x_ft;
  part->geo_xyz[s][use][1] = y_ft;
  // Keeps the first point of the half no lower than the last. If the first is dragged to -2 while
  // the last is at -1, they end at -1 and -2.
  if (part->geo_xyz[s][0][1] < part->geo_xyz[s][h - 1][1])
    std::swap(part->geo_xyz[s][0][1], part->geo_xyz[s][h - 1][1]);
  // The end stations are closed to a single point on the centre line, so dragging one point moves
  // the whole half in y.
  if (s == 0 || s == sdim - 1)
    for (int r = 0; r < h; ++r) {
      part->geo_xyz[s][r][0] = 0.0f;
      part->geo_xyz[s][r][1] = y_ft;
    }
}

void body_station_slide(veh_part_struct* part, int s, float o_z) {
  if (!part || s < 0 || s >= pbd_sdim(*part)) return;
  const float dz = part->geo_xyz[s][0][2] - o_z;
  for (int r = 1; r < pbd_rdim(*part); ++r) part->geo_xyz[s][r][2] += dz;
}

void copy_body(int src, veh_part_struct* part) {
  if (!part || src < 0 || static_cast<size_t>(src) >= veh[0].part.size()) return;
  UNDO_Command command("Copy part");
  // The whole struct is taken, so placement, texture ratios and locks come along with the shape.
  // For a part copied onto itself the assignment is skipped, but the undo step is still made.
  if (&veh[0].part[src] != part) *part = veh[0].part[src];
  command.commit();
}

void copy_station(veh_part_struct* part, int s_src, int s_dst) {
  if (!part) return;
  const int sdim = pbd_sdim(*part), rdim = pbd_rdim(*part);
  if (s_src < 0 || s_src >= sdim || s_dst < 0 || s_dst >= sdim) return;
  UNDO_Command command("Copy station");
  // The target keeps its mean z and takes the source's outline. With means 4 and 7, dz is 3 and a
  // source point at 4.2 lands at 7.2. It is computed before the loop, which overwrites the
  // target's z values. Locks are not copied.
  const float dz = pbd_mean_z(*part, s_dst) - pbd_mean_z(*part, s_src);
  for (int r = 0; r < rdim; ++r) {
    part->geo_xyz[s_dst][r][0] = part->geo_xyz[s_src][r][0];
    part->geo_xyz[s_dst][r][1] = part->geo_xyz[s_src][r][1];
    part->geo_xyz[s_dst][r][2] = part->geo_xyz[s_src][r][2] + dz;
  }
  command.commit();
}

void body_paste_station(veh_part_struct* part, int s) {
  if (!part) return;
  // This is an index, not a stored shape: pasting takes that station as it is now, in the part
  // passed in. -1 means nothing has been copied, and an index beyond this part's stations is
  // ignored.
  const int c = g_body_edit.copied;
  if (c != -1 && c < pbd_sdim(*part)) copy_station(part, c, s);
}

// ---- imports ------------------------------------------------------------------------------------

void body_take_part_from_slot1(int en) {
  if (en < 8 || en > 94) return;
  if (static_cast<size_t>(en) >= veh[0].part.size() || static_cast<size_t>(en) >= veh[1].part.size())
    return;
  veh[0].part[en] = veh[1].part[en];
  // Indexes up to 55 have a wing record as well, which has to move together with the part.
  if (en <= 55 && static_cast<size_t>(en) < veh[0].wing.size() &&
      static_cast<size_t>(en) < veh[1].wing.size())
    veh[0].wing[en] = veh[1].wing[en];
}

void import_wepn(int en) {
  std::string file, path;
  if (!dialog_opensave(998, 4, &file, &path)) return;
  if (veh[0].wpn.size() <= static_cast<size_t>(HC_WEAPON_SLOT)) return;
  // IO_wpn reads straight into the slot, so the old weapon is set aside and put back if the read
  // fails.
  const auto kept = std::make_unique<wpn_struct>(veh[0].wpn[HC_WEAPON_SLOT]);
  if (!IO_wpn(0, 0, HC_WEAPON_SLOT, file, &path, 1)) {
    veh[0].wpn[HC_WEAPON_SLOT] = *kept;
    opensave_report_file_fault("This weapon file could not be read:", path,
                               HC_weapon_fault_text(path), "", mnw.top_win);
    return;
  }
  // An en without a part ends here, with the new weapon already in the slot.
  if (en < 0 || static_cast<size_t>(en) >= veh[0].part.size()) return;
  veh[0].part[en] = veh[0].wpn[HC_WEAPON_SLOT].part;
  // Switches the part on whatever the weapon's own flag says, since the station view hides the
  // fields of a part that is off.
  veh[0].part[en].part_eq = 1;
  load_plane_geo(1, 0, 0, 0);
}

void import_part(int en) {
  if (!dialog_opensave(998, 2, veh[1].name, veh[1].path)) return;
  // The file goes into slot 1, so a failed read leaves the part in veh[0] as it was.
  if (!IO_acf(0, 1, 0)) {
    opensave_report_file_fault("I could not open this airplane!",
                               HC_read_fault_text(ACF_last_read_report().fault),
                               std::string(veh[1].path, strnlen(veh[1].path, sizeof(veh[1].path))),
                               "", mnw.top_win);
    return;
  }
  body_take_part_from_slot1(en);
}

// ---- the window ---------------------------------------------------------------------------------

veh_part_struct* BODY_window_part(int window, int* en) {
  int part = -1;
  if (window == HC_WIN_FUSELAGE) part = 56;
  if (window == HC_WIN_BODIES) part = 57 + intlim(stg.bodyW_tab, 0, 19);
  if (window == HC_WIN_NACELLES) part = 77 + intlim(stg.naceW_tab, 0, 7);
  if (window == HC_WIN_FAIRINGS) part = 85 + intlim(stg.fairW_tab, 0, 9);
  if (window == HC_WIN_WEAPON) {
    if (stg.wbldW_tab != 3 || veh[0].wpn.size() <= static_cast<size_t>(HC_WEAPON_SLOT))
      return nullptr;
    if (en) *en = HC_WEAPON_SLOT;
    return &veh[0].wpn[HC_WEAPON_SLOT].part;
  }
  if (part < 0 || static_cast<size_t>(part) >= veh[0].part.size()) return nullptr;
  if (en) *en = part;
  return &veh[0].part[part];
}

namespace {

void pbd_station_column(veh_part_struct* part, int i) {
  body_edit_state_struct& st = g_body_edit;
  // The column number plus the scroll gives the station. Columns beyond the last station return
  // below without drawing.
  const int s = i + st.s_os;
  const int sdim = pbd_sdim(*part), rdim = pbd_rdim(*part), h = rdim / 2;
  if (s < 0 || s >= sdim || h == 0) return;
  const int x_ref = body_column_x(i);
  const float scale = body_station_scale(*part, stg.bod_zoom);
  const float o_z = part->geo_xyz[s][0][2];
  int& use = st.r_use[s];
  // Clamped before the fields below use it as an index, as the number of points may have shrunk.
  use = intlim(use, 0, h - 1);

  if (BTN_flt_undo(x_ref + 7, 100, &part->geo_xyz[s][use][0], 5, 2, 1, xyz_name(pbd_text(535), 'x'),
                   "Edit X"))
    UNDO_CompleteCommand();
  if (BTN_flt_undo(x_ref + 7, 58, &part->geo_xyz[s][use][1], 5, 2, 1, xyz_name(pbd_text(535), 'y'),
                   "Edit Y"))
    UNDO_CompleteCommand();
  if (BTN_flt_undo(x_ref + 7, 335, &part->geo_xyz[s][0][2], 5, 2, 1, xyz_name(pbd_text(535), 'z'),
                   "Edit Z")) {
    body_station_slide(part, s, o_z);
    UNDO_CompleteCommand();
  }

  BTN_util_element(x_ref + 35, 236, 41, 213, 40, 75, 0);

  if (s > 0) BTN_util_element(x_ref + 15, 155, 22, 84, 20, 10, 0);
  if (s < sdim - 1) BTN_util_element(x_ref + 55, 155, 61, 84, 20, 10, 0);
  if (mnw.mouse_clicked && mnw.mx >= x_ref + 5 && mnw.mx <= x_ref + 65 && mnw.my >= 145 &&
      mnw.my <= 165) {
    // The click area is split at x_ref + 45: left copies to the previous station, right to the
    // next. At the ends dest is clamped to s itself, and the copy changes no value.
    const int dest = intlim(mnw.mx < x_ref + 45 ? s - 1 : s + 1, 0, sdim - 1);
    copy_station(part, s, dest);
    if (dest < s) BTN_util_element(x_ref + 15, 155, 22, 84, 20, 10, 10);
    if (dest > s) BTN_util_element(x_ref + 55, 155, 61, 84, 20, 10, 10);
  }

  BTN_util_element(x_ref + 15, 135, 21, 126, 20, 10, 0);
  BTN_util_element(x_ref + 55, 135, 61, 126, 20, 10, 0);
  if (mnw.mouse_clicked && mnw.mx >= x_ref + 5 && mnw.mx <= x_ref + 65 && mnw.my >= 125 &&
      mnw.my <= 145) {
    const bool ispaste = mnw.mx >= x_ref + 45;
    if (ispaste) {
      body_paste_station(part, s);
      BTN_util_element(x_ref + 55, 135, 61, 105, 20, 10, 0);
    } else {
      // Remembers the index alone; body_paste_station reads the points when the paste happens.
      st.copied = s;
      BTN_util_element(x_ref + 15, 135, 21, 105, 20, 10, 0);
    }
  }

  const bool inside = mnw.mx >= x_ref && mnw.mx <= x_ref + 70 && mnw.my >= 167 && mnw.my <= 307;
  if (inside) {
    if (mnw.mouse_clicked) {
      // Records that a step was opened by a press in a station box, so a release after a press
      // elsewhere completes nothing. The columns share the flag, so a release in a neighbouring
      // box completes the step too.
      st.did_drag = 1;
      UNDO_BeginCommand("Edit point.");
    }
    if (mnw.now_dragging) {
      // Turns the mouse position back into feet, the reverse of the drawing below. At scale 20
      // without panning, a mouse 42 pixels right of x_ref gives (42 - 2) / 20 = 2 feet.
      const float x_ft = (mnw.mx - x_ref - stg.bod_osx - 2.0f) / scale;
      const float y_ft = (mnw.my - BODY_Y_REF - stg.bod_osy + 2.0f) / scale;
      body_station_drag(part, s, x_ft, y_ft, mnw.mouse_clicked != 0,
                        mnw.mouse_double_clicked != 0);
    }
    if (mnw.mouse_lifted && st.did_drag) {
      st.did_drag = 0;
      UNDO_CompleteCommand();
    }
  }

  // Runs outside the mouse tests, so edits from the fields and pasted stations reach the other
  // half as well.
  body_mirror_station(part, s);

  // Zoom and panning can push points out of the box; clipping keeps them off the neighbouring
  // columns.
  OGL_scissors(x_ref, 167, 70, 140);
  int px_prev = 0, py_prev = 0;
  for (int r = 0; r < h; ++r) {
    const int px = intround(part->geo_xyz[s][r][0] * scale) + x_ref + static_cast<int>(stg.bod_osx);
    const int py =
        intround(part->geo_xyz[s][r][1] * scale) + BODY_Y_REF + static_cast<int>(stg.bod_osy);
    if (r > 0) OGL_line(38, 1.0f, px_prev, py_prev, px, py);
    // A filled square marks a locked point, an open one a free point.
    if (part->locked[s][r])
      OGL_fillrect(38, 1.0f, px - 2, py - 2, 5, 5);
    else
      OGL_framerect(38, 1.0f, px - 2, py - 2, 5, 5);
    px_prev = px;
    py_prev = py;
  }
  OGL_scissors_end();
}

void pbd_station_view(veh_part_struct* part, int en, float tab_dy) {
  const int w = mnw.top_win;
  const bool weapon = w == HC_WIN_WEAPON;
  const float H = mnw.win_dy - tab_dy;
  float x2 = 0.0f, y2 = 0.0f, xa = 0.0f, xb = 0.0f;
  BTN_subwin(tab_dy, 13, -1, 34, -1, 372, pbd_text(weapon ? 466 : 414), x2, y2);
  // xa and xb come back from one frame and are handed to the next, so these calls depend on their
  // order.
  BTN_subwin(tab_dy, 13, -1, 416, 270, -1, pbd_text(412), xa, y2);
  BTN_subwin(tab_dy, 13, xa, 416, 320, -1, pbd_text(413), xb, y2);
  BTN_subwin(tab_dy, 13, xb, 416, -1, -1, pbd_text(586), x2, y2);
  OGL_string(37, 275, 370,
             "(Double-click on a node to 'LOCK' it, preventing smoothing operations from moving "
             "that node)",
             9999, 100);
  // The weapon window offers no imports: they would land on an aircraft wing part and replace
  // the weapon under design.
  if (!weapon) {
    if (BTN_action(880, H - 32, 0, 1, "Import Weapon")) import_wepn(en);
    if (BTN_action(978, H - 32, 0, 1, "Import Body")) import_part(en);
    if (w == HC_WIN_FUSELAGE) BTN_bool(300, H - 40, part->part_eq, pbd_text(120), 0);
    if (w == HC_WIN_BODIES) BTN_bool(300, H - 40, part->part_eq, pbd_text(123), 0);
    if (w == HC_WIN_NACELLES) BTN_bool(300, H - 40, part->part_eq, pbd_text(121), 0);
  }
  // A part that is switched off shows little more than its switch. The weapon has no switch here
  // and goes on regardless.
  if (!part->part_eq && !weapon) return;

  if (BTN_action(mnw.win_dx / 2, 18, 0, 0, pbd_text(300))) {
    stg.bod_osx = 0.0f;
    stg.bod_osy = 0.0f;
    stg.bod_zoom = 1.0f;
  }
  BTN_flt(90, 455, part->cd, 4, 3, 0, pbd_text(125));
  BTN_int_range(90, 605, part->s_dim, 2, 3, 20, "number stations|#");
  BTN_int_range(90, 555, part->r_dim, 2, 10, 18, "number radii|#");
  BTN_flt_range(90, 505, part->part_r, 4, 2, 0.1f, 999.9f, pbd_text(124));
  if (!weapon) {
    int list = -1, base = 0;
    const char* items = nullptr;
    if (en >= 57 && en <= 76) { list = 0; base = 57; items = "1-2-3-4-5-6-7-8-9-10-11-12-13-14-15-16-17-18-19-20"; }
    if (en >= 77 && en <= 84) { list = 1; base = 77; items = "1-2-3-4-5-6-7-8"; }
    if (en >= 85 && en <= 94) { list = 2; base = 85; items = "1-2-3-4-5-6-7-8-9-10"; }
    if (list >= 0) {
      // src keeps part indexes and the list counts from 0: for bodies with base 57, src 59 is
      // choice 2, shown as "3".
      int choice = g_body_edit.src[list] - base;
      if (BTN_textlist(240, 555, choice, items, "copy geo from part #")) {
        g_body_edit.src[list] = base + choice;
        copy_body(base + choice, part);
        // The copy brings the source's flag along, which may be off.
        part->part_eq = 1;
      }
    }
    // Entries 1 to 13 of the attach list below run from ail1 to stab. The wing list shows for
    // these, not for none or the gears.
    if (part->patt_con >= 1 && part->patt_con <= 13)
      BTN_textlist(335, 605, part->patt_prt,
                   "wing1L-wing1R-wing2L-wing2R-wing3L-wing3R-wing4L-wing4R-hstbL-hstbR-vstb1-vstb2",
                   "");
    BTN_textlist(430, 605, part->patt_con,
                 "none-ail1-ail2-spo1-spo2-yawb-elev-rud1-rud2-flap1-flap2-slat-sbrk-stab-gear1-"
                 "gear2-gear3-gear4-gear5-gear6-gear7-gear8-gear9-gear10",
                 "attach");
    BTN_flt(500, 605, part->patt_rat, 3, 2, 1, "|movement ratio");
    if (w != HC_WIN_NACELLES && w != HC_WIN_FAIRINGS) {
      BTN_flt(350, 555, part->part_z, 5, 2, 1, xyz_name(pbd_text(532), 'z'));
      BTN_flt(350, 505, part->part_x, 5, 2, 1, xyz_name(pbd_text(533), 'x'));
      BTN_flt(350, 455, part->part_y, 5, 2, 1, xyz_name(pbd_text(534), 'y'));
    }
    BTN_flt(510, 555, part->part_psi, 5, 2, 1, "heading offset|(deg)");
    BTN_flt(510, 505, part->part_the, 5, 2, 1, "pitch offset|(deg)");
    BTN_flt(510, 455, part->part_phi, 5, 2, 1, "roll offset|(deg)");
    BTN_bool(810, 605, part->part_tex, "use second aircraft texture|for this part", 0);
  }
  BTN_flt_range(700, 555, part->bot_t2, 4, 3, 0, 1, "texture top|(ratio, left side of part)");
  BTN_flt_range(675, 505, part->bot_s1, 4, 3, 0, 1, "left");
  BTN_flt_range(725, 505, part->bot_s2, 4, 3, 0, 1, "|right (ratio)");
  BTN_flt_range(700, 455, part->bot_t1, 4, 3, 0, 1, "texture bot|(ratio, left side of part)");
  BTN_flt_range(890, 555, part->top_t2, 4, 3, 0, 1, "texture top|(ratio, right side of part)");
  BTN_flt_range(865, 505, part->top_s1, 4, 3, 0, 1, "left");
  BTN_flt_range(915, 505, part->top_s2, 4, 3, 0, 1, "|right (ratio)");
  BTN_flt_range(890, 455, part->top_t1, 4, 3, 0, 1, "texture bot|(ratio, right side of part)");

  // Read after the count field above, so a number changed in this frame already governs the strip.
  const int sdim = pbd_sdim(*part);
  int arrow = 0;
  if (sdim > BODY_STRIP_COLS) {
    BTN_util_element(28, 237, 22, 84, 20, 10, 0);
    BTN_util_element(mnw.win_dx - 28, 237, 61, 84, 20, 10, 0);
    if (mnw.mouse_clicked && mnw.my >= 227 && mnw.my <= 247) {
      if (mnw.mx >= 18 && mnw.mx <= 38) arrow = -1;
      if (mnw.mx >= mnw.win_dx - 38 && mnw.mx <= mnw.win_dx - 18) arrow = 1;
    }
  }
  // Called without a click too, so the scroll is corrected when the station count drops.
  g_body_edit.s_os = body_strip_scroll(g_body_edit.s_os, sdim, arrow);
  for (int i = 0; i < BODY_STRIP_COLS; ++i) pbd_station_column(part, i);
  // Comes after the columns so that it also limits this frame's drags and field edits, as well as
  // points left outside by a smaller part_r.
  body_bounds(part);
}

}  // namespace

void BODY_update(veh_part_struct* part, int en, float tab_dy) {
  if (!part) return;
  // The number of 32-pixel rows above this one: tab_dy 64 gives row 2. The height then grows by
  // this window's own row.
  const int ten = intround(tab_dy / 32.0f);
  tab_dy += 32.0f;
  BTN_frame1(1, mnw.win_dx / 2, mnw.win_dy - tab_dy + 32.0f - 50.0f, mnw.win_dx, 0);
  BTN_tab(0, ten, g_body_edit.body_edit_view, 0, pbd_text(356));
  BTN_tab(1, ten, g_body_edit.body_edit_view, 1, pbd_text(357));
  BTN_tab(2, ten, g_body_edit.body_edit_view, 2, pbd_text(360));
  // The station view gets the height with this tab row included, the outline view the height
  // without it.
  if (g_body_edit.body_edit_view == 0)
    pbd_station_view(part, en, tab_dy);
  else
    BODY_outline_update(part, g_body_edit.body_edit_view, tab_dy - 32.0f);
}
