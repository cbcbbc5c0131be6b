// The batch re-save: every airfoil file of an older version under "Airfoils:" and "Aircraft:"
// is read, its tables are built anew over the full circle and it is written back as version 700.
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "aircraft/airfoils/airfoils.h"
#include "apps/cambrel/cambrel_app.h"
#include "apps/cambrel/stg_struct.h"
#include "core/alert.h"
#include "core/file_io.h"
#include "core/hl_types.h"
#include "core/opensave.h"
#include "shell/event_proc.h"

namespace {

constexpr const char* BATCH_SOURCE = "afl_batch";
constexpr size_t PATH_MAX_CHARS = STG_AFL_PATH_CHARS - 1;

bool g_running = false;
// The folders the walk has entered, by their resolved path: a link back up the tree is not
// followed a second time.
std::set<std::string> g_visited;

void log_line(const std::string& text) {
  xer << "Cambrel batch: " << text << "\n";
  xer.flush();
}

// Re-saves one listed file; the document is the walk's working record.
void resave(const std::string& file, const std::string& path) {
  afl_struct* doc = AFL_doc();
  std::string reason;
  const int version = IO_afl_read_quiet(doc, 0, 0, path, &reason);
  if (!version) {
    if (reason != AFL_REASON_NOT_OPENED)
      __MACIBM_alert(0, "I could not re-save this airfoil:", reason, path, "", ALERT_WARN,
                     BATCH_SOURCE, __LINE__);
    return;
  }
  if (version >= AFL_VERSION || version < 1) return;
  // Versions without rows had their tables built by the read itself.
  const bool rows_read = version == 650 || version == 641;
  const bool good = rows_read ? gen_cl_cd_cm(doc, 0, 0) != 0
                              : (afl_table_state(doc, 0, 0) & AFL_TABLE_CORRUPT) == 0;
  if (!good) {
    log_line("not written, its tables would hold invalid values: " + path);
    return;
  }
  if (!IO_afl(AFL_IO_WRITE, doc, 0, 0, path)) return;
  AFL_set_name(stg.C_file, file);
  AFL_set_name(stg.C_path, path);
  MACIBM_event_proc();
}

}  // namespace

bool AFL_batch_running() { return g_running; }
void AFL_batch_reset_visits() { g_visited.clear(); }

void handle_level(const std::string& path) {
  if (path.size() > PATH_MAX_CHARS) {
    log_line("skipped, the path is too long: " + path);
    return;
  }
  std::error_code ec;
  const std::string resolved = std::filesystem::canonical(path, ec).string();
  if (ec || !g_visited.insert(resolved).second) return;

  wrk_path = path;
  const int n = opensave_getitems(FTYPE_AFL);
  for (int k = 0; k < n; ++k) {
    wrk_path = path;
    opensave_getitems(FTYPE_AFL);
    const std::string name = g_file[k], entry = g_path[k];
    if (entry.empty()) continue;
    if (entry.size() > PATH_MAX_CHARS) {
      log_line("skipped, the path is too long: " + entry);
      continue;
    }
    if (g_file_type[k] == OPENSAVE_FOLDER)
      handle_level(entry);
    else
      resave(name, entry);
  }
}

void batch_update() {
  __MACIBM_alert(0,
                 "OK I shall now re-save every PREVIOUS-VERSION (pre-version 7) airfoil in the "
                 "AIRFOILS AND AIRCRAFT folders.",
                 "This will get them all up to the latest format.",
                 "This new format has data all the way to plus and minus 180 degrees angle of "
                 "attack.",
                 "This improves realism on helos and gyros... especially the fast ones, where "
                 "parts of the rotor are moving BACKWARDS!",
                 ALERT_WARN, BATCH_SOURCE, __LINE__);
  // The open document is set aside whole and comes back afterwards, so neither its unsaved work
  // nor its name is lost to the walk.
  const auto saved_doc = std::make_unique<afl_struct>(*AFL_doc());
  const auto saved_stg = std::make_unique<stg_struct>(stg);
  const std::string saved_wrk = wrk_path;
  g_running = true;
  g_visited.clear();
  handle_level(app_path + "Airfoils/");
  handle_level(app_path + "Aircraft/");
  g_visited.clear();
  g_running = false;
  *AFL_doc() = *saved_doc;
  stg.airfoil_mod = saved_stg->airfoil_mod;
  AFL_set_name(stg.C_file, saved_stg->C_file);
  AFL_set_name(stg.C_path, saved_stg->C_path);
  wrk_path = saved_wrk;
}
