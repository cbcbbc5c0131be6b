// The region driver: the region start, the tile entry point with its source order, and the
// region finish (runways, beacons and windsocks, the region menus and the local lists).
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/alert.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/geo_convert.h"
#include "core/helpers.h"
#include "core/hl_consts.h"
#include "core/hl_types.h"
#include "core/msc_struct.h"
#include "core/nav_data_struct.h"
#include "core/program.h"
#include "core/rwy_geo_struct.h"
#include "flightmodel/contact/terrain_query.h"
#include "flightmodel/propulsion/engine_controls.h"
#include "flightmodel/weapons/weapons.h"
#include "platform/memory.h"
#include "scenery/build/env_tile.h"
#include "scenery/build/region_airports.h"
#include "scenery/build/region_default_tile.h"
#include "scenery/build/region_edges.h"
#include "scenery/build/region_load.h"
#include "scenery/build/rwy_build.h"
#include "scenery/build/tile_record.h"
#include "scenery/build/zad_tile.h"
#include "scenery/formats/scenery_res.h"
#include "shell/menus.h"
#include "shell/showinit.h"

std::vector<int> old_cus_texes;

namespace {

region_readers_struct region_readers;

// Menus of the region (command code = menu x 300 + item).
constexpr int MENU_APT_FIRST = 7;        // menus 7..11: one item per local airport
constexpr int MENU_APT_LAST = 11;
constexpr int MENU_VOR = 12;
constexpr int MENU_NDB = 13;
constexpr int MENU_STA_BASE = 20;        // 20 + apt_lcl: its start locations
constexpr int MENU_RWY_BASES[3] = {320, 620, 920};  // + apt_lcl: its runway ends
constexpr int REGION_APT_NAME_CHARS = 25;
// Runway items are 2r and 2r + 1, so a runway at this position or later has no item.
constexpr int REGION_RWY_POSITIONS = MENU_ITEMS_MAX / 2;

constexpr int NAV_TYPE_NDB = 2;
constexpr int NAV_TYPE_VOR = 3;
// Height-query slot of scenery placement.
constexpr int REGION_TERRAIN_SLOT = 26;
// No scenery file is read at or above this height above ground.
constexpr float REGION_NO_FILES_FT = 100000.0f;

struct region_box_struct {
  float lo_lat, lo_lon, hi_lat, hi_lon;
  bool holds(float lat, float lon) const {
    return flt_box(lat, lon, lo_lat, lo_lon, hi_lat, hi_lon) != 0;
  }
};

region_box_struct region_box() {
  const int pl = env.planet == 1 ? 1 : 0;
  return {env.lat_sou, env.lon_wes, env.lat_sou + lat_secs[pl], env.lon_wes + lon_secs[pl]};
}

// What the menu system cannot hold, counted so each kind writes one log line per region.
struct region_menu_cuts_struct {
  int captions_cut = 0;
  int starts_left_out = 0;
  int runways_left_out = 0;
};

std::string region_caption(std::string text, size_t max_chars, region_menu_cuts_struct& cuts,
                           bool count_cut) {
  if (text.size() > max_chars) {
    text.resize(max_chars);
    if (count_cut) ++cuts.captions_cut;
  }
  return text;
}

void region_log_cuts(const region_menu_cuts_struct& cuts) {
  if (cuts.captions_cut)
    xer << "Region menus: " << cuts.captions_cut << " names cut to " << MENU_ITEM_MAX
        << " characters." << std::endl;
  if (cuts.starts_left_out)
    xer << "Region menus: " << cuts.starts_left_out << " start locations beyond item "
        << MENU_ITEMS_MAX - 1 << " left out." << std::endl;
  if (cuts.runways_left_out)
    xer << "Region menus: " << cuts.runways_left_out << " runways at position "
        << REGION_RWY_POSITIONS << " or beyond left out." << std::endl;
}

// Local x, y, z of a place, y on the loaded terrain under it.
void region_place_on_terrain(double lat, double lon, double ele, float xyz[3]) {
  double x, y, z;
  xdob_xyz_with_latlonel(&x, &y, &z, lat, lon, ele);
  xyz[0] = static_cast<float>(x);
  xyz[1] = return_terrain_y(static_cast<float>(x), static_cast<float>(z), REGION_TERRAIN_SLOT);
  xyz[2] = static_cast<float>(z);
}

// Pavement and light records the runways' builds write between two progress lines: a region of
// many large lit airports takes several steps.
constexpr size_t REGION_RWY_RECORDS_PER_STEP = 25000;

void region_place_airport_items() {
  MACIBM_showinit("Placing beacons and windsocks.");
  size_t records_in_step = 0;
  for (int apt_lcl = 0; apt_lcl <= apt_lcl_max; ++apt_lcl) {
    if (records_in_step >= REGION_RWY_RECORDS_PER_STEP) {
      MACIBM_showinit("Placing more beacons and windsocks.");
      records_in_step = 0;
    }
    const int apt_wrl = apt_lcl_to_wrl[apt_lcl];
    const size_t geo_before = vec_rwy_geo.size();
    UTIL_build_runways(apt_wrl);
    for (size_t g = geo_before; g < vec_rwy_geo.size(); ++g)
      records_in_step += vec_rwy_geo[g].vec_rwy_pol.size() + vec_rwy_geo[g].vec_apt_lit.size();
    if (apt_wrl < 0 || apt_wrl >= static_cast<int>(vec_apt.size())) continue;
    vec_apt_struct& apt = vec_apt[apt_wrl];
    if (std::fabs(apt.bcn_lat) > 0.01f || std::fabs(apt.bcn_lon) > 0.01f)
      region_place_on_terrain(apt.bcn_lat, apt.bcn_lon, apt.ele, apt.bcn_xyz);
    for (vec_soc_struct& soc : apt.soc) region_place_on_terrain(soc.lat, soc.lon, apt.ele, soc.soc_xyz);
  }
}

void region_airport_menus(region_menu_cuts_struct& cuts) {
  MACIBM_showinit("Creating airport menus.");
  msc.radio_busy_fac = 0.0f;
  const int apts = static_cast<int>(vec_apt.size());
  auto listed = [apts](int i) { return apt_lcl_to_wrl[i] >= 0 && apt_lcl_to_wrl[i] < apts; };
  for (int i = 0; i <= apt_lcl_max; ++i) {
    if (!listed(i)) continue;
    const vec_apt_struct& apt = vec_apt[apt_lcl_to_wrl[i]];
    const std::string name = region_caption(apt.apt_name, REGION_APT_NAME_CHARS, cuts, false);
    for (int m = MENU_APT_FIRST; m <= MENU_APT_LAST; ++m)
      MACIBM_append_menu(m, i, MENU_parent_code(m, i), name, 1);
  }
  for (int i = 0; i <= apt_lcl_max; ++i) {
    if (!listed(i)) continue;
    const int apt_wrl = apt_lcl_to_wrl[i];
    const vec_apt_struct& apt = vec_apt[apt_wrl];
    MACIBM_create_menu(MENU_STA_BASE + i, MENU_parent_code(8, i), "");
    for (int k = 0; k < 3; ++k)
      MACIBM_create_menu(MENU_RWY_BASES[k] + i, MENU_parent_code(9 + k, i), "");

    const int sta_menu = MENU_STA_BASE + i;
    for (size_t s = 0; s < apt.sta.size(); ++s) {
      if (s >= static_cast<size_t>(MENU_ITEMS_MAX)) {
        ++cuts.starts_left_out;
        continue;
      }
      const int item = static_cast<int>(s);
      MACIBM_append_menu(sta_menu, item, MENU_parent_code(sta_menu, item),
                         region_caption(apt.sta[s].sta_name, MENU_ITEM_MAX, cuts, true), 1);
    }

    for (size_t r = 0; r < apt.rwy.size(); ++r) {
      const vec_rwy_struct& rwy = apt.rwy[r];
      if (rwy.num_str[0] == 'x') continue;
      msc.radio_busy_fac += rwy.len;
      if (r >= static_cast<size_t>(REGION_RWY_POSITIONS)) {
        ++cuts.runways_left_out;
        continue;
      }
      std::string end_name[2], call_sign[2];
      get_rway_strings(apt_wrl, static_cast<int>(r), &end_name[0], &end_name[1]);
      for (int e = 0; e < 2; ++e) rway_to_cs(end_name[e], &call_sign[e]);
      for (int base : MENU_RWY_BASES)
        for (int e = 0; e < 2; ++e) {
          const int m = base + i, item = 2 * static_cast<int>(r) + e;
          MACIBM_append_menu(m, item, MENU_parent_code(m, item),
                             region_caption(call_sign[e], MENU_ITEM_MAX, cuts, true), 1);
        }
    }
  }
  float fac = msc.radio_busy_fac / 200000.0f;
  if (!(fac >= 0.0f)) fac = 0.0f;  // a runway length that is not a number counts as none
  msc.radio_busy_fac = std::min(fac, 1.0f);
}

void region_navaid_lists(const region_box_struct& box, region_menu_cuts_struct& cuts) {
  MACIBM_showinit("Creating NAVAID menus.");
  vor_lcl_max = ndb_lcl_max = fix_lcl_max = loa_lcl_max = hia_lcl_max = -1;
  const int vor_cap = static_cast<int>(std::size(vor_lcl_to_wrl));
  const int ndb_cap = static_cast<int>(std::size(ndb_lcl_to_wrl));
  for (size_t n = 0; n < vec_nav.size(); ++n) {
    const vec_nav_struct& nav = vec_nav[n];
    if (!nav.in_reg) continue;
    if (nav.type == NAV_TYPE_VOR && vor_lcl_max < vor_cap - 1) {
      vor_lcl_to_wrl[++vor_lcl_max] = static_cast<int>(n);
      MACIBM_append_menu(MENU_VOR, vor_lcl_max, MENU_parent_code(MENU_VOR, vor_lcl_max),
                         region_caption(nav.nav_name, MENU_ITEM_MAX, cuts, true), 1);
    }
    if (nav.type == NAV_TYPE_NDB && ndb_lcl_max < ndb_cap - 1) {
      ndb_lcl_to_wrl[++ndb_lcl_max] = static_cast<int>(n);
      MACIBM_append_menu(MENU_NDB, ndb_lcl_max, MENU_parent_code(MENU_NDB, ndb_lcl_max),
                         region_caption(nav.nav_name, MENU_ITEM_MAX, cuts, true), 1);
    }
  }
  const int fix_cap = static_cast<int>(std::size(fix_lcl_to_wrl));
  for (size_t f = 0; f < vec_fix.size() && fix_lcl_max < fix_cap - 1; ++f)
    if (box.holds(vec_fix[f].lat, vec_fix[f].lon)) fix_lcl_to_wrl[++fix_lcl_max] = static_cast<int>(f);
  auto list_airways = [&box](const std::vector<vec_awy_struct>& awys, int* to_wrl, int cap,
                             int& last) {
    for (size_t a = 0; a < awys.size() && last < cap - 1; ++a)
      if (box.holds(awys[a].lat[0], awys[a].lon[0]) || box.holds(awys[a].lat[1], awys[a].lon[1]))
        to_wrl[++last] = static_cast<int>(a);
  };
  list_airways(vec_loa, loa_lcl_to_wrl, static_cast<int>(std::size(loa_lcl_to_wrl)), loa_lcl_max);
  list_airways(vec_hia, hia_lcl_to_wrl, static_cast<int>(std::size(hia_lcl_to_wrl)), hia_lcl_max);
}

// The loading grid's sizes, for checking a tile's row and column.
constexpr int REGION_LON_TILES = 12;
constexpr int REGION_LAT_TILES = 8;

}  // namespace

void REGION_set_readers(const region_readers_struct& readers) { region_readers = readers; }

// Runs on the main thread while load_region's worker moves the aircraft into the new frame
// (shift_region). Nothing is locked, so the two keep to their own data:
// - The worker writes the aircraft's flight records (flt), their free-flying weapons
//   (veh[].wpn), the rounds (vec_bro), the fires (scn.firexyz), the ships and their wakes
//   (env.boat_x, boat_y, boat_z, boat_psi, scn.xlast, scn.zlast, scn.cp), ren.view_xyz,
//   zoom.Pspot_x/y/z, the puffs and the cloud origin; it reads the region corner and planet, con
//   and the flight model's settings view.
// - This function and all it calls (handle_airport with build_rwy_layout, handle_edge, the menus,
//   the texture unloads) read only the region corner and planet (env.planet, env.lat_sou,
//   env.lon_wes), the region extent load_region wrote before it started the worker
//   (env.reg_*_mtr, ren.deg_per_mtr_*), con, vec_apt, vec_nav and the scenery settings view; they
//   write only scenery state: old_cus_texes and the texture manager, vec_rwy_geo, the region
//   menus, the in_reg flags, the local airport list, the airport grid, the edge records, the
//   progress screen and the error log. They read no flight record, call no terrain query and
//   touch no tile record; the height above ground is read in IO_scene, after the join.
void start_region() {
  // The tiles' loads reuse what the old region's tiles and each other free.
  PLAT_keep_freed_memory();
  for (int ref : old_cus_texes) SCN_res().unload_texture(ref);
  old_cus_texes.clear();
  vec_rwy_geo.clear();
  MACIBM_clear_menus(3);
  const region_box_struct box = region_box();
  MACIBM_showinit("Finding airports in region.");

  // An airport without runways (the editor's reader lets one through) is never in the region.
  for (vec_apt_struct& apt : vec_apt)
    apt.in_reg = !apt.rwy.empty() && box.holds(apt.rwy[0].lat, apt.rwy[0].lon) ? 1 : 0;
  for (vec_nav_struct& nav : vec_nav) nav.in_reg = box.holds(nav.lat, nav.lon) ? 1 : 0;

  apt_lcl_max = -1;
  const int apt_cap = static_cast<int>(std::size(apt_lcl_to_wrl));
  for (size_t j = 0; j < vec_apt.size() && apt_lcl_max < apt_cap - 1; ++j)
    if (vec_apt[j].in_reg) apt_lcl_to_wrl[++apt_lcl_max] = static_cast<int>(j);

  d3_struct scratch = {};
  handle_airport(&scratch, APT_GRID_BUILD);
  handle_edge(0, 0, &scratch, &scratch, EDGE_CLEAR_ALL);
}

void IO_scene(int IO_type, int lat_file, int lat_os, int lon_file, int lon_os) {
  // The values as passed, before they are corrected below.
  std::string line(64, '\0');
  line.resize(std::snprintf(line.data(), line.size(), "Will read scenery file lat=%2.0f, lon=%3.0f.",
                            static_cast<double>(lat_file), static_cast<double>(lon_file)));
  MACIBM_showinit(line);

  lat_file = std::clamp(lat_file, -90, 90);
  // Into -179..180, as repeated steps of 360 would bring it.
  long long lon = lon_file;
  if (lon < -179) lon += 360LL * ((-179 - lon + 359) / 360);
  if (lon > 180) lon -= 360LL * ((lon - 180 + 359) / 360);
  lon_file = static_cast<int>(lon);

  if (IO_type == 1) {
    __MACIBM_alert(0, "ZAD-file saving not yet supported!", "", "", "", ALERT_WARN, __FILE__,
                   __LINE__);
    return;
  }
  if (IO_type != 0) return;
  if (lon_os < 0 || lon_os >= REGION_LON_TILES || lat_os < 0 || lat_os >= REGION_LAT_TILES) {
    xer << "Tile " << lat_os << ", " << lon_os << " lies outside the region grid." << std::endl;
    return;
  }

  const bool read_file = !is_sim() || flt[0].y_agl_mtr < con.fttomtrs * REGION_NO_FILES_FT;
  xdeg_struct& deg = xdeg[lon_os][lat_os];
  clear_degree(deg);

  auto read_zad = region_readers.read_zad ? region_readers.read_zad : read_ZAD_file;
  auto read_env = region_readers.read_env ? region_readers.read_env : read_ENV_file;
  auto supplies = [&](const std::string& package) {
    return read_zad(lat_file, lat_os, lon_file, lon_os, package) != 0 ||
           read_env(lat_file, lat_os, lon_file, lon_os, package) != 0;
  };
  bool got_it = false;
  if (read_file) {
    for (const std::string& package : scenery_packages)
      if ((got_it = supplies(package))) break;
    if (!got_it) got_it = supplies(scn_path);
  }
  if (!got_it) make_DEF_file(lat_file, lat_os, lon_file, lon_os);
  finish_degree(deg);
}

void finish_region() {
  if (is_sim()) {
    const region_box_struct box = region_box();
    region_menu_cuts_struct cuts;
    region_place_airport_items();
    region_airport_menus(cuts);
    region_navaid_lists(box, cuts);
    region_log_cuts(cuts);
  }
  d3_struct scratch = {};
  handle_airport(&scratch, APT_GRID_RELEASE);
  handle_edge(0, 0, &scratch, &scratch, EDGE_CLEAR_ALL);
}
