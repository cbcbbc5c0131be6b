// The navigation start-up of a planet: the four data files, the packages' airports merged in, and
// in the simulator the first region and the planet's sky around the start airport.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <unordered_map>

#include "core/alert.h"
#include "core/atmosphere_struct.h"
#include "core/hl_thread.h"
#include "core/hl_types.h"
#include "core/metar.h"
#include "core/nav_struct.h"
#include "core/program.h"
#include "scenery/formats/io_apt_nav.h"
#include "scenery/formats/io_locate.h"
#include "shell/showinit.h"

namespace {

// The id an airport carries once a package's airport has taken its place.
const char kNavReplacedId[APT_ID_CHARS] = {'X', 'X', 'X', 'X', 0};

// Planet texture references: the two halves of the planet drawn from afar.
enum { NAV_PLANET_TEX_1 = 301, NAV_PLANET_TEX_2 = 302 };

void nav_startup_showinit(const std::string& line) { MACIBM_showinit(line); }

nav_startup_seams_struct nav_startup_defaults() {
  nav_startup_seams_struct s{};
  s.progress = nav_startup_showinit;
  s.start_airport = nullptr;
  s.first_region = nullptr;  // the program binds its region loader
  s.stars = nullptr;
  s.sky = nullptr;
  s.load_texture = nullptr;
  s.fix_reader = IO_fix;
  s.nav_reader = IO_nav;
  s.awy_reader = IO_awy;
  s.apt_reader = IO_apt;
  s.wait_seconds = 60.0f;
  return s;
}

nav_startup_seams_struct& nav_startup_table() {
  static nav_startup_seams_struct table = nav_startup_defaults();
  return table;
}

bool nav_is_replaced(const vec_apt_struct& a) {
  return std::memcmp(a.apt_id, kNavReplacedId, APT_ID_CHARS) == 0;
}

// The whole 5-byte id field as one number: equal fields, equal keys.
uint64_t nav_id_field(const vec_apt_struct& a) {
  uint64_t key = 0;
  std::memcpy(&key, a.apt_id, APT_ID_CHARS);
  return key;
}

void nav_progress(const nav_startup_seams_struct& s, const char* line) {
  if (s.progress) s.progress(line);
}

// Waits for a worker call; a time-out is fatal. The call is forgotten whatever happens, also
// when its XException goes on to the caller.
void nav_wait_for(int call, float seconds, const char* timeout_line) {
  int done = 0;
  try {
    done = THREAD_IsDone(call, seconds);
  } catch (...) {
    THREAD_Cleanup(call);
    throw;
  }
  if (!done) {
    THREAD_Cleanup(call);
    __MACIBM_alert(0, timeout_line, "", "", "", ALERT_FATAL, "io_apt_nav", __LINE__);
    return;
  }
  THREAD_DoneValue(call);  // the readers' results are not needed
  THREAD_Cleanup(call);
}

int nav_limit(int v, int hi) { return v < 0 ? 0 : std::min(v, hi); }

// An empty list selects nothing.
int nav_limit_selection(int v, size_t size) {
  if (size == 0) return -1;
  return nav_limit(v, static_cast<int>(std::min<size_t>(size, 0x7fffffff)) - 1);
}

}  // namespace

const nav_startup_seams_struct& NAV_startup_seams() { return nav_startup_table(); }
void NAV_set_startup_seams(const nav_startup_seams_struct& seams) { nav_startup_table() = seams; }
void NAV_reset_startup_seams() { nav_startup_table() = nav_startup_defaults(); }

void nav_merge_package(std::vector<vec_apt_struct>* apts, size_t def_size) {
  std::vector<vec_apt_struct>& list = *apts;
  def_size = std::min(def_size, list.size());
  if (def_size == list.size()) return;
  // The first position of each id among the entries before the package; marked entries are
  // removed anyway and never replaced.
  std::unordered_map<uint64_t, size_t> first;
  first.reserve(def_size);
  for (size_t i = 0; i < def_size; ++i)
    if (!nav_is_replaced(list[i])) first.try_emplace(nav_id_field(list[i]), i);
  for (size_t k = def_size; k < list.size(); ++k) {
    auto it = first.find(nav_id_field(list[k]));
    if (it == first.end()) continue;
    // The added record is removed afterwards: its contents move, its id becomes the mark.
    list[it->second] = std::move(list[k]);
    std::memcpy(list[k].apt_id, kNavReplacedId, APT_ID_CHARS);
  }
}

void nav_remove_replaced(std::vector<vec_apt_struct>* apts, std::unordered_map<long, long>* hash) {
  apts->erase(std::remove_if(apts->begin(), apts->end(), nav_is_replaced), apts->end());
  hash->clear();
  hash->reserve(apts->size());
  for (size_t i = 0; i < apts->size(); ++i)
    hash->try_emplace(apt_id_key((*apts)[i].apt_id), static_cast<long>(i));
}

void nav_limit_gps(nav_struct* n, size_t apts, size_t navs, size_t fixes) {
  n->gps_apt_index = nav_limit_selection(n->gps_apt_index, apts);
  n->gps_vor_index = nav_limit_selection(n->gps_vor_index, navs);
  n->gps_ndb_index = nav_limit_selection(n->gps_ndb_index, navs);
  n->gps_fix_index = nav_limit_selection(n->gps_fix_index, fixes);
  int page = 0;
  switch (n->gps_type) {
    case 1: page = n->gps_apt_index; break;
    case 2: page = n->gps_ndb_index; break;
    case 3: page = n->gps_vor_index; break;
    case 11: page = n->gps_fix_index; break;
    default: return;
  }
  n->gps_use_index = page < 0 ? -1 : nav_limit(n->gps_use_index, page);
}

namespace {
int g_nav_generation = 0;
}  // namespace

int NAV_data_generation() { return g_nav_generation; }

void read_planet_nav() {
  // Whatever this call ends with, the positions kept into the three lists name other records.
  ++g_nav_generation;
  // Run on a worker, the readers would queue behind this call and never start.
  if (THREAD_IsInited() && !THREAD_IsMainThread()) {
    __MACIBM_alert(0, "read_planet_nav was called away from the main thread!",
                   "It waits for workers of its own and must run on the main thread.", "", "",
                   ALERT_FATAL, "io_apt_nav", __LINE__);
    return;
  }
  const nav_startup_seams_struct s = nav_startup_table();

  nav_progress(s, "Will read fixes and airways.");
  const int fix_call = THREAD_RunAsync(s.fix_reader, 0, 1);
  s.awy_reader(0);
  nav_wait_for(fix_call, nav_startup_table().wait_seconds, "Timed out IO_fix thread after 60 seconds.");

  nav_progress(s, "Will read airports and NAVAIDs.");
  const int nav_call = THREAD_RunAsync(s.nav_reader, 0, 1);
  s.apt_reader(APT_IO_READ, "");
  nav_wait_for(nav_call, nav_startup_table().wait_seconds, "Timed out IO_nav thread after 60 seconds.");

  nav_progress(s, "Will read custom airports.");
  // Lowest priority first, so the package nearest the front of the list has the last word.
  const char* apt_file = env.planet == 1 ? "Mars nav data:apt.dat" : "Earth nav data:apt.dat";
  for (size_t i = scenery_packages.size(); i-- > 0;) {
    const size_t def_size = vec_apt.size();
    if (!s.apt_reader(APT_IO_ADD, scenery_packages[i] + apt_file)) continue;
    nav_merge_package(&vec_apt, def_size);
  }
  nav_remove_replaced(&vec_apt, &apt_hash);

  nav_progress(s, "Will read scenery files.");
  if (is_sim()) {
    if (s.start_airport) s.start_airport();
    if (s.first_region) s.first_region(1);
    if (s.stars) s.stars();
    if (s.sky) s.sky();
    if (s.load_texture) {
      const bool mars = env.planet == 1;
      s.load_texture(1, -100, NAV_PLANET_TEX_1, -107, mars ? "mars1.png" : "earth1.png");
      s.load_texture(1, -100, NAV_PLANET_TEX_2, -107, mars ? "mars2.png" : "earth2.png");
    }
  }
  nav_progress(s, "Will set nav limits.");
  if (is_sim()) nav_limit_gps(&nav, vec_apt.size(), vec_nav.size(), vec_fix.size());
}
