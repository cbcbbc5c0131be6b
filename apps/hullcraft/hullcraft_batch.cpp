// The batch re-save: every aircraft file below the program's "Aircraft:" folder is read and
// written again in the current format, with the open aircraft set aside and put back afterwards.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "aircraft/load_plane_geo.h"
#include "apps/hullcraft/hullcraft_docs.h"
#include "apps/hullcraft/stg_struct.h"
#include "core/acf_struct.h"
#include "core/alert.h"
#include "core/file_io.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/opensave.h"
#include "shell/event_proc.h"

namespace {

constexpr const char* HCB_SOURCE = "hullcraft_batch";
constexpr size_t HCB_PATH_MAX = STG_WEAPON_PATH_CHARS - 1;

bool g_hcb_running = false;
// Frames per file, so the derived values settle while the aircraft is shown.
constexpr int HCB_FRAMES = 100;
std::set<std::string> g_hcb_visited;
// What the walk met: unreadable files, failed checks and other warnings, for the one summary.
std::vector<std::string> g_hcb_summary;
alert_display_fn g_hcb_previous_display = nullptr;

// While the walk runs its warnings are collected instead of each waiting for the user.
void hcb_collect(const alert_report_struct& report) {
  if (report.type == ALERT_FATAL) {
    if (g_hcb_previous_display) g_hcb_previous_display(report);
    return;
  }
  std::string line;
  for (const std::string& l : report.lines)
    if (!l.empty()) line += (line.empty() ? "" : " ") + l;
  g_hcb_summary.push_back(line);
}

void hcb_set_name(char* field, size_t size, const std::string& text) {
  std::memset(field, 0, size);
  std::memcpy(field, text.data(), std::min(text.size(), size - 1));
}

void hcb_resave(const std::string& file, const std::string& path) {
  hcb_set_name(veh[0].path, sizeof(veh[0].path), path);
  hcb_set_name(veh[0].name, sizeof(veh[0].name), file);
  // A file that cannot be read is never written: the cleared record would replace it.
  if (!read_acf(0, 0)) {
    g_hcb_summary.push_back("I could not read this airplane, it was left as it was: " + path);
    return;
  }
  for (veh_gear_struct& g : veh[0].gear) g.stat_def = 0.0f;
  for (int i = 0; i < HCB_FRAMES && !g_done; ++i) MACIBM_event_proc();
  if (!write_acf(0)) g_hcb_summary.push_back("I could not save this airplane: " + path);
}

}  // namespace

bool HC_batch_running() { return g_hcb_running; }

void handle_level(const std::string& path) {
  if (path.size() > HCB_PATH_MAX) return;
  std::error_code ec;
  const std::string resolved = std::filesystem::canonical(path, ec).string();
  if (ec || !g_hcb_visited.insert(resolved).second) return;

  wrk_path = path;
  const int n = opensave_getitems(FTYPE_ACF);
  for (int k = 0; k < n && !g_done; ++k) {
    wrk_path = path;
    opensave_getitems(FTYPE_ACF);
    const std::string name = g_file[k], entry = g_path[k];
    if (entry.empty() || entry.size() > HCB_PATH_MAX) continue;
    if (g_file_type[k] == OPENSAVE_FOLDER)
      handle_level(entry);
    else
      hcb_resave(name, entry);
  }
}

void batch_update() {
  __MACIBM_alert(0,
                 "OK I shall now look inside your 'Aircraft' in the same directory as this "
                 "program.",
                 "I shall then open and then resave every single plane in that folder or any "
                 "folders within that folder, saving it in the latest file format.",
                 "This will update your 7.x aircraft to the new 8.x format.",
                 "This new format is the format that all airplanes are automatically saved in "
                 "whenever you save them.",
                 ALERT_WARN, HCB_SOURCE, __LINE__);
  // The open aircraft (with the weapon under design), its view, the flags and names and the
  // browser's folder come back after the walk, so nothing unsaved is lost to it.
  const auto kept_veh = std::make_unique<veh_struct>(veh[0]);
  const double dob[3] = {flt[0].dob_x, flt[0].dob_y, flt[0].dob_z};
  const float att[3] = {flt[0].the, flt[0].psi, flt[0].phi};
  const auto kept_stg = std::make_unique<stg_struct>(stg);
  const std::string kept_wrk = wrk_path;

  g_hcb_running = true;
  g_hcb_visited.clear();
  g_hcb_summary.clear();
  g_hcb_previous_display = MACIBM_set_alert_display(hcb_collect);
  handle_level(app_path + "Aircraft/");
  MACIBM_set_alert_display(g_hcb_previous_display);
  g_hcb_visited.clear();
  g_hcb_running = false;

  veh[0] = *kept_veh;
  flt[0].dob_x = dob[0];
  flt[0].dob_y = dob[1];
  flt[0].dob_z = dob[2];
  flt[0].the = att[0];
  flt[0].psi = att[1];
  flt[0].phi = att[2];
  stg = *kept_stg;
  wrk_path = kept_wrk;
  set_base_panel(0);
  HC_refresh_instrument_art();
  load_plane_geo(1, 0, 0, 0);

  if (g_hcb_summary.empty()) return;
  std::string lines[3];
  for (size_t i = 0; i < g_hcb_summary.size(); ++i) {
    std::string& to = lines[std::min<size_t>(i, 2)];
    to += (to.empty() ? "" : " / ") + g_hcb_summary[i];
  }
  __MACIBM_alert(0, "The re-save is done, but not every airplane could be re-saved:", lines[0],
                 lines[1], lines[2], ALERT_WARN, HCB_SOURCE, __LINE__);
  g_hcb_summary.clear();
}
