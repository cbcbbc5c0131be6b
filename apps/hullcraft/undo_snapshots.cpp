// Undo records of the aircraft editor: the panel editor's slots and the body editors' nodes.
#include "apps/hullcraft/undo_snapshots.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "apps/hullcraft/hullcraft_docs.h"
#include "apps/hullcraft/hullcraft_ids.h"
#include "apps/hullcraft/pln_panel.h"
#include "apps/hullcraft/stg_struct.h"
#include "apps/hullcraft/undo_snapshots_internal.h"
#include "core/acf_struct.h"
#include "core/alert.h"
#include "core/mnw_struct.h"
#include "core/wpn_struct.h"
#include "shell/undo.h"

namespace {

// Moves editor state between veh[0] and an undo record, with the open window, mnw.top_win,
// choosing what takes part. Saving empties the record's vectors, copies the slots when the panel
// window is open, then appends the nodes of the bodies that hus_undo_bodies lists. Restoring
// builds that list again and walks it in the same order. Nothing here writes the window or body
// number into the record, so a restore relies on the window, tab and body dimensions being those
// of the save, and compares vector lengths before it writes.
constexpr const char* HUS_SOURCE = "undo_snapshots";
// The aircraft's body parts: the fuselage, the further bodies, the nacelles and the fairings.
constexpr int HUS_FIRST_BODY = 56, HUS_LAST_BODY = 94;

// What comes with a panel besides its slots: the panel class (and so its background), the HUD
// and yaw string, and the custom gauges the instruments read.
struct hus_panel_setup_struct {
  int cockpit_type, has_HOOPS_HUD, asi_is_kts;
  float yawstring_x, yawstring_y, HUD_ctr_x, HUD_ctr_y0, HUD_del_x, HUD_del_y;
  int cus_rnd_use[ACF_CUS_GAUGES];
  float cus_rnd_lo_val[ACF_CUS_GAUGES], cus_rnd_hi_val[ACF_CUS_GAUGES];
  float cus_rnd_lo_ang[ACF_CUS_GAUGES], cus_rnd_hi_ang[ACF_CUS_GAUGES];
  int cus_rnd_mirror[ACF_CUS_GAUGES], cus_rnd_label[ACF_CUS_GAUGES];
  int cus_dig_use[ACF_CUS_GAUGES];
  float cus_dig_offset[ACF_CUS_GAUGES], cus_dig_scale[ACF_CUS_GAUGES];
  int cus_dig_dig[ACF_CUS_GAUGES], cus_dig_dec[ACF_CUS_GAUGES];
  int cus_non_lin[ACF_CUS_GAUGES];
  float cus_doub_val[ACF_CUS_GAUGES];
};
// The record keeps this struct as raw bytes moved with memcpy, which is only defined for trivially
// copyable types; a std::string or vector member would break that.
static_assert(std::is_trivially_copyable_v<hus_panel_setup_struct>);

// Both arrays are taken by reference with one shared N, so a record field whose length or element
// type differs from the aircraft's fails to compile.
template <typename T, size_t N>
void hus_copy(T (&to)[N], const T (&from)[N]) {
  std::copy(from, from + N, to);
}

// Copies between the record and the aircraft in one direction, so both ways list the same fields.
template <typename Setup, typename Veh>
void hus_setup_fields(Setup& s, Veh& v, bool to_setup) {
  // The first argument is the record's field and the second the aircraft's; to_setup alone decides
  // which side is written. A new setting needs a struct member and a line below, or it is silently
  // left out of undo.
  auto one = [&](auto& a, auto& b) {
    if (to_setup)
      a = b;
    else
      b = a;
  };
  auto arr = [&](auto& a, auto& b) {
    if (to_setup)
      hus_copy(a, b);
    else
      hus_copy(b, a);
  };
  one(s.cockpit_type, v.cockpit_type);
  one(s.has_HOOPS_HUD, v.has_HOOPS_HUD);
  one(s.asi_is_kts, v.asi_is_kts);
  one(s.yawstring_x, v.yawstring_x);
  one(s.yawstring_y, v.yawstring_y);
  one(s.HUD_ctr_x, v.HUD_ctr_x);
  // Only element 0 of HUD_ctr_y is kept; a restore leaves the other elements as they are.
  one(s.HUD_ctr_y0, v.HUD_ctr_y[0]);
  one(s.HUD_del_x, v.HUD_del_x);
  one(s.HUD_del_y, v.HUD_del_y);
  arr(s.cus_rnd_use, v.cus_rnd_use);
  arr(s.cus_rnd_lo_val, v.cus_rnd_lo_val);
  arr(s.cus_rnd_hi_val, v.cus_rnd_hi_val);
  arr(s.cus_rnd_lo_ang, v.cus_rnd_lo_ang);
  arr(s.cus_rnd_hi_ang, v.cus_rnd_hi_ang);
  arr(s.cus_rnd_mirror, v.cus_rnd_mirror);
  arr(s.cus_rnd_label, v.cus_rnd_label);
  arr(s.cus_dig_use, v.cus_dig_use);
  arr(s.cus_dig_offset, v.cus_dig_offset);
  arr(s.cus_dig_scale, v.cus_dig_scale);
  arr(s.cus_dig_dig, v.cus_dig_dig);
  arr(s.cus_dig_dec, v.cus_dig_dec);
  arr(s.cus_non_lin, v.cus_non_lin);
  arr(s.cus_doub_val, v.cus_doub_val);
}

// The comparison is by text, so a command gets its panel settings saved only if its name equals
// one of these constants exactly.
bool hus_whole_panel_command(const std::string& name) {
  return name == HC_UNDO_RESET_PANEL || name == HC_UNDO_IMPORT_PANEL;
}

void hus_alert(const char* line2, const std::string& field) {
  __MACIBM_alert(0, "Internal undo problem in HC", line2, field, "", ALERT_WARN, HUS_SOURCE,
                 __LINE__);
}

constexpr const char* HUS_PANEL_LINE = "Expected last cmd to be a panel command, but it is not.";
constexpr const char* HUS_BODY_LINE = "Expected last cmd to be a body cmd, but it was not.";

// The first vector of the panel part whose length does not fit, reported; true when all fit.
bool hus_panel_lengths_fit(const xundo_t& rec) {
  const size_t n = ACF_PANEL_INS;
  // The comma expression raises the alert and then yields false, so the check ends at the first
  // vector that does not fit.
  if (rec.ins_type.size() != n) return hus_alert(HUS_PANEL_LINE, "ins_type"), false;
  if (rec.ins_size.size() != n) return hus_alert(HUS_PANEL_LINE, "ins_size"), false;
  if (rec.ins_x.size() != n) return hus_alert(HUS_PANEL_LINE, "ins_x\t"), false;
  if (rec.ins_y.size() != n) return hus_alert(HUS_PANEL_LINE, "ins_y\t"), false;
  if (rec.ins_specs.size() != n) return hus_alert(HUS_PANEL_LINE, "ins_specs"), false;
  // An empty panel_setup is valid: it is what every command other than the two whole-panel ones
  // leaves.
  if (!rec.panel_setup.empty() && rec.panel_setup.size() != sizeof(hus_panel_setup_struct))
    return hus_alert(HUS_PANEL_LINE, "panel_setup"), false;
  return true;
}

void hus_save_panel(xundo_t* rec) {
  const veh_struct& v = veh[0];
  rec->ins_type.assign(v.ins_type, v.ins_type + ACF_PANEL_INS);
  rec->ins_size.assign(v.ins_size, v.ins_size + ACF_PANEL_INS);
  rec->ins_x.assign(v.ins_x, v.ins_x + ACF_PANEL_INS);
  rec->ins_y.assign(v.ins_y, v.ins_y + ACF_PANEL_INS);
  rec->ins_specs.assign(v.ins_specs, v.ins_specs + ACF_PANEL_INS);
  rec->selection = glo_ins_sel;
  // rec->cmd must already be set when the record is filled. For other commands panel_setup stays
  // empty, as HC_save_undo cleared it.
  if (!hus_whole_panel_command(rec->cmd)) return;
  hus_panel_setup_struct setup{};
  hus_setup_fields(setup, veh[0], true);
  rec->panel_setup.resize(sizeof(setup));
  std::memcpy(rec->panel_setup.data(), &setup, sizeof(setup));
}

void hus_restore_panel(const xundo_t& rec) {
  // All lengths are checked before the first write, so a record that does not fit leaves both
  // slots and selection unchanged.
  if (!hus_panel_lengths_fit(rec)) return;
  veh_struct& v = veh[0];
  std::copy(rec.ins_type.begin(), rec.ins_type.end(), v.ins_type);
  std::copy(rec.ins_size.begin(), rec.ins_size.end(), v.ins_size);
  std::copy(rec.ins_x.begin(), rec.ins_x.end(), v.ins_x);
  std::copy(rec.ins_y.begin(), rec.ins_y.end(), v.ins_y);
  std::copy(rec.ins_specs.begin(), rec.ins_specs.end(), v.ins_specs);
  glo_ins_sel.clear();
  // Slot numbers outside the instrument arrays are dropped, so the live selection names only real
  // slots.
  for (int s : rec.selection)
    if (s >= 0 && s < ACF_PANEL_INS) glo_ins_sel.insert(s);
  if (rec.panel_setup.empty()) return;
  hus_panel_setup_struct setup;
  std::memcpy(&setup, rec.panel_setup.data(), sizeof(setup));
  // Read before hus_setup_fields overwrites it, since v and veh[0] are the same object; taken
  // later, the two classes would always compare equal.
  const int old_class = v.cockpit_type;
  hus_setup_fields(setup, veh[0], false);
  // The background belongs to the panel class.
  if (v.cockpit_type != old_class) set_base_panel(0);
}

// Maps the open window and its tab to a part: tab 3 of the bodies window gives 57 + 3 = 60.
// Returns a pointer into veh[0], or null with *body untouched when the window edits no body or the
// part does not exist.
veh_part_struct* hus_edit_body(int* body) {
  const int w = mnw.top_win;
  int part = -1;
  if (w == HC_WIN_FUSELAGE) part = 56;
  if (w == HC_WIN_BODIES) part = 57 + stg.bodyW_tab;
  if (w == HC_WIN_NACELLES) part = 77 + stg.naceW_tab;
  if (w == HC_WIN_FAIRINGS) part = 85 + stg.fairW_tab;
  if (w == HC_WIN_WEAPON) {
    if (veh[0].wpn.size() <= static_cast<size_t>(HC_WEAPON_SLOT)) return nullptr;
    *body = HC_WEAPON_SLOT;
    return &veh[0].wpn[HC_WEAPON_SLOT].part;
  }
  // The negative test has to come first: cast to size_t, -1 would become a huge number.
  if (part < 0 || static_cast<size_t>(part) >= veh[0].part.size()) return nullptr;
  *body = part;
  return &veh[0].part[part];
}

// Saving, counting and restoring all take their loop limits from here, so they agree on the node
// count and stay inside the node arrays. A negative dimension becomes 0 and the body adds no
// nodes.
void hus_body_dims(const veh_part_struct& p, int* sdim, int* rdim) {
  *sdim = std::clamp(p.s_dim, 0, ACF_PART_STATIONS);
  *rdim = std::clamp(p.r_dim, 0, ACF_PART_POINTS);
}

// The bodies an undo record keeps: the open body window's, or with no window open every aircraft
// body and the weapon's (a smoothing command there reaches all the bodies of a kind).
std::vector<veh_part_struct*> hus_undo_bodies() {
  std::vector<veh_part_struct*> bodies;
  if (mnw.top_win == HC_WIN_MAIN) {
    // The order of this list is the layout of the record's node vectors, so changing it would put
    // saved nodes into the wrong bodies.
    for (int en = HUS_FIRST_BODY; en <= HUS_LAST_BODY; ++en)
      if (static_cast<size_t>(en) < veh[0].part.size()) bodies.push_back(&veh[0].part[en]);
    if (veh[0].wpn.size() > static_cast<size_t>(HC_WEAPON_SLOT))
      bodies.push_back(&veh[0].wpn[HC_WEAPON_SLOT].part);
    return bodies;
  }
  int body = -1;
  if (veh_part_struct* p = hus_edit_body(&body)) bodies.push_back(p);
  return bodies;
}

}  // namespace

// Outside callers get the number and the clamped dimensions, not the pointer that hus_edit_body
// returns.
int get_edit_body(int* sdim, int* rdim) {
  int body = -1;
  const veh_part_struct* p = hus_edit_body(&body);
  if (!p) return -1;
  hus_body_dims(*p, sdim, rdim);
  return body;
}

void HC_save_undo(xundo_t* rec) {
  // Vectors are emptied first because the nodes are appended and because their lengths are what a
  // restore checks; leftovers from an earlier use would make it refuse the record.
  rec->ins_type.clear();
  rec->ins_size.clear();
  rec->ins_x.clear();
  rec->ins_y.clear();
  rec->ins_specs.clear();
  rec->panel_setup.clear();
  rec->body_X.clear();
  rec->body_Y.clear();
  rec->body_Z.clear();
  rec->body_l.clear();
  if (mnw.top_win == HC_WIN_PANEL) hus_save_panel(rec);
  // Body after body, each station-major: entry s * rdim + r of its own block.
  for (const veh_part_struct* p : hus_undo_bodies()) {
    // With sdim 4 and rdim 10, node s = 2, r = 3 lands at entry 23 of its block, and the next body
    // starts 40 entries after this one.
    int sdim = 0, rdim = 0;
    hus_body_dims(*p, &sdim, &rdim);
    for (int s = 0; s < sdim; ++s)
      for (int r = 0; r < rdim; ++r) {
        rec->body_X.push_back(p->geo_xyz[s][r][0]);
        rec->body_Y.push_back(p->geo_xyz[s][r][1]);
        rec->body_Z.push_back(p->geo_xyz[s][r][2]);
        rec->body_l.push_back(static_cast<std::uint8_t>(p->locked[s][r]));
      }
  }
}

void HC_restore_undo(const xundo_t* rec) {
  if (!rec) return;
  if (mnw.top_win == HC_WIN_PANEL) hus_restore_panel(*rec);
  const std::vector<veh_part_struct*> bodies = hus_undo_bodies();
  // The panel window edits no body, so its restore ends here.
  if (bodies.empty()) return;
  // First pass: adds up the nodes the current bodies need, for example 4 x 10 and 2 x 10 give 60.
  // Each of the four vectors must have exactly that length before any node is written.
  size_t n = 0;
  for (const veh_part_struct* p : bodies) {
    int sdim = 0, rdim = 0;
    hus_body_dims(*p, &sdim, &rdim);
    n += static_cast<size_t>(sdim) * static_cast<size_t>(rdim);
  }
  if (rec->body_X.size() != n) return hus_alert(HUS_BODY_LINE, "body_X");
  if (rec->body_Y.size() != n) return hus_alert(HUS_BODY_LINE, "body_Y");
  if (rec->body_Z.size() != n) return hus_alert(HUS_BODY_LINE, "body_Z");
  if (rec->body_l.size() != n) return hus_alert(HUS_BODY_LINE, "body_l");
  // k runs on across the bodies and is not reset, which retraces the order in which HC_save_undo
  // appended the nodes.
  size_t k = 0;
  for (veh_part_struct* p : bodies) {
    int sdim = 0, rdim = 0;
    hus_body_dims(*p, &sdim, &rdim);
    for (int s = 0; s < sdim; ++s)
      for (int r = 0; r < rdim; ++r, ++k) {
        p->geo_xyz[s][r][0] = rec->body_X[k];
        p->geo_xyz[s][r][1] = rec->body_Y[k];
        p->geo_xyz[s][r][2] = rec->body_Z[k];
        p->locked[s][r] = static_cast<char>(rec->body_l[k]);
      }
  }
}
