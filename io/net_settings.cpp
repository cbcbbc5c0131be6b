// Remote settings, airport starts and sounds: "GSET" changes one display or rendering setting by
// number, "PAPT" starts the user's flight at an airport, "SOUN" plays a sound file.
//
// Each value is tested against what the setting windows and the airport list offer before
// anything is stored: a refused message leaves every target as it was.
#include <cmath>
#include <cstring>
#include <string>

#include "atc/data_sets.h"
#include "core/flt_struct.h"
#include "core/helpers.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "core/nav_data_struct.h"
#include "core/net_records.h"
#include "core/ren_struct.h"
#include "core/soun.h"
#include "core/start_codes.h"
#include "flightmodel/world/region_shift.h"
#include "io/io_hooks.h"
#include "io/io_settings.h"
#include "io/net_local.h"
#include "io/sound_paths.h"
#include "shell/sound_entry.h"
#include "shell/startwind.h"

namespace {

// A GSET target: an int or a float field; the values it takes are data_range::GSET's.
struct gset_target_struct {
  // A known setting has one of the two pointers set, which also tells the handler whether to
  // truncate. Both null means there is no target.
  int* i;
  float* f;
  bool depth;  // colour depth: 16 or 32 only
};

// The case numbers also index data_range::GSET, so a new case here needs its row there.
gset_target_struct gset_target(int index) {
  const io_settings_struct& s = IO_settings();
  switch (index) {
    case 0: return {&mnw.tex_res, nullptr, false};
    case 1: return {&mnw.x_res_req, nullptr, false};
    case 2: return {&mnw.y_res_req, nullptr, false};
    case 3: return {&mnw.col_res_req, nullptr, true};
    case 4: return {&mnw.set_res_req, nullptr, false};
    case 5: return {s.num_acf, nullptr, false};
    case 6: return {s.draw_reso_04, nullptr, false};
    case 7: return {s.draw_objs_06, nullptr, false};
    case 8: return {s.draw_vecs_03, nullptr, false};
    case 9: return {s.draw_boats, nullptr, false};
    case 10: return {s.draw_misc, nullptr, false};
    case 11: return {s.draw_fires, nullptr, false};
    case 12: return {s.draw_texlites, nullptr, false};
    case 13: return {&ren.draw_shadows, nullptr, false};
    case 14: return {s.draw_gload, nullptr, false};
    case 15: return {nullptr, &ren.off_lat_deg, false};
    case 16: return {nullptr, &ren.off_lat_rat, false};
    case 17: return {nullptr, &ren.off_vrt_deg, false};
    case 18: return {nullptr, &ren.off_vrt_rat, false};
    case 19: return {nullptr, &ren.FOV, false};
    case 20: return {&ren.vert1, nullptr, false};
    case 21: return {&ren.vert2, nullptr, false};
    default: return {nullptr, nullptr, false};
  }
}

}  // namespace

void handle_GSET(const net_rcv_struct& r) {
  const gset_struct g = net_gset;
  const gset_target_struct t = gset_target(g.index);
  // Must come before the range lookup: it keeps numbers outside 0..21 from indexing the table. A
  // null pointer from IO_settings ends here too.
  if (!t.i && !t.f) {
    NET_refuse(r, "no setting has this number");
    return;
  }
  const double value = g.change_it_to;
  // Needed before the conversion to int below, which is undefined for a value that is not finite.
  if (!std::isfinite(value)) {
    NET_refuse(r, "the value is not a finite number");
    return;
  }
  const data_range_struct& range = data_range::GSET[g.index];
  // Integer settings take the value truncated towards zero.
  const double taken = t.f ? value : std::trunc(value);
  // The test uses the truncated value, so a colour depth of 16.7 counts as 16 and passes, while 24
  // is refused.
  const bool ok = t.depth ? (taken == 16.0 || taken == 32.0) : (taken >= range.lo && taken <= range.hi);
  if (!ok) {
    NET_refuse(r, "the value is outside the setting's range");
    return;
  }
  if (t.f) *t.f = static_cast<float>(taken);
  else *t.i = static_cast<int>(taken);
}

// Everything is checked before the first store into msc, so a refusal leaves the current flight
// and its start selection alone.
void handle_PAPT(const net_rcv_struct& r) {
  const papt_struct p = net_papt;
  char id[NET_APT_ID_CHARS];
  std::memcpy(id, p.apt_ID, sizeof(id));
  // The last byte is overwritten, so an identifier has at most NET_APT_ID_CHARS - 1 characters
  // even when the field arrives without a terminator.
  id[NET_APT_ID_CHARS - 1] = 0;

  int apt = -1;
  if (!get_index_from_id(id, 1, &apt, static_cast<float>(flt[0].dob_lat),
                         static_cast<float>(flt[0].dob_lon))) {
    NET_refuse(r, "no airport has this identifier");
    return;
  }
  // The index is tested against the list itself before vec_apt is read with it.
  if (apt < 0 || apt >= static_cast<int>(vec_apt.size())) {
    NET_refuse(r, "airport index outside the airport list");
    return;
  }
  const vec_apt_struct& a = vec_apt[static_cast<size_t>(apt)];
  if (p.type_start < START_RAMP || p.type_start > START_IFR_FINAL) {
    NET_refuse(r, "placement outside 600..603");
    return;
  }
  // The same index field means a start location for a ramp start and a runway for the other
  // placements, so its limit depends on the type. With two runways 0 and 1 are valid; with an
  // empty list every index is refused.
  const int places =
      p.type_start == START_RAMP ? static_cast<int>(a.sta.size()) : static_cast<int>(a.rwy.size());
  if (p.lcl_rwy_ram < 0 || p.lcl_rwy_ram >= places) {
    NET_refuse(r, p.type_start == START_RAMP ? "no such start location" : "no such runway");
    return;
  }
  if (p.backwards != 0 && p.backwards != 1) {
    NET_refuse(r, "backwards must be 0 or 1");
    return;
  }
  // A ramp start can get this far at an airport that has start locations but no runway, and rwy[0]
  // is read below.
  if (a.rwy.empty()) {
    NET_refuse(r, "the airport has no runway");
    return;
  }

  // The selection is stored before flight_start is called, which receives only the kind of start
  // and the placement.
  msc.loc_apt_wrl = apt;
  msc.lcl_rwy_ram = p.lcl_rwy_ram;
  msc.backwards = p.backwards;
  if (mnw.top_win != 0)
    MACIBM_startwind(0,
                     "So we initflt to window 0 as needed for flying, not init with a subwindow up, "
                     "which would set our background and stuff up for the in-cockpit view with a "
                     "sub-window still in place!");
  // Uses the first runway's position whichever runway or ramp was chosen, and runs before the
  // flight starts.
  check_for_shift(a.rwy[0].lat, a.rwy[0].lon);
  IO_hooks().flight_start(START_AT_AIRPORT, p.type_start);
}

void handle_SOUN(const net_rcv_struct& r) {
  char path[NET_FILE_PATH_CHARS];
  std::memcpy(path, net_soun.path, sizeof(path));
  // Ends the path inside the buffer even if the sender filled the whole field.
  path[NET_FILE_PATH_CHARS - 1] = 0;
  if (mnw.track_net) {
    xer << "OK we have received a request to play the following sound: " << path << "\n";
    xer.flush();
  }
  const int slot = SOUND_path_slot(path);
  // A negative slot covers both a refused path and a lack of free slots, so the refusal names
  // both. It must not reach SOUND_set as an index.
  if (slot < 0) {
    NET_refuse(r, "the sound path is refused or every network sound slot is taken");
    return;
  }
  if (mnw.track_net) {
    // The logged number counts from the first network slot, so that slot appears as 0.
    xer << "OK playing net sound #" << slot - SOUND_PATH_FIRST_SLOT << "\n\n";
    xer.flush();
  }
  SOUND_set(slot, 1.0f, 1.0f);
}
