// Loading one airfoil file of an aircraft into its airfoil record, and the checks of the result.
#include <string>

#include "aircraft/airfoils/airfoils.h"
#include "aircraft/files/name_rule.h"
#include "core/acf_struct.h"
#include "core/alert.h"
#include "core/hl_consts.h"
#include "core/hl_types.h"
#include "core/program.h"
#include "core/stl_struct.h"

namespace {

bool is_sep(char c) { return c == ':' || c == '/' || c == '\\'; }

// Text fields of the record may lack their terminator when they came from a file.
std::string bounded(const char* field, size_t size) {
  size_t n = 0;
  while (n < size && field[n]) ++n;
  return std::string(field, n);
}

// Paths longer than this cannot be opened (the path conversion refuses them fatally).
constexpr size_t kPathMax = 499;

// Reads `path` unless it is too long to be a path at all; a refused or overlong path counts as
// not found.
int try_read(afl_struct* afl, int RT, int Re, const std::string& path, bool name_ok) {
  if (!name_ok || path.size() > kPathMax) return 0;
  return IO_afl(AFL_IO_READ, afl, RT, Re, path);
}

}  // namespace

std::string afl_aircraft_folder(int p) {
  if (p < 0 || p >= ACF_SLOTS) return "";
  const std::string path = bounded(veh[p].path, sizeof(veh[p].path));
  const std::string name = bounded(veh[p].name, sizeof(veh[p].name));
  // Plug-ins may set path and name apart: the name is cut only where it really is the tail.
  if (!name.empty() && path.size() >= name.size() &&
      path.compare(path.size() - name.size(), name.size(), name) == 0) {
    const std::string folder = path.substr(0, path.size() - name.size());
    if (folder.empty() || is_sep(folder.back())) return folder;
  }
  size_t cut = path.size();
  while (cut > 0 && !is_sep(path[cut - 1])) --cut;
  return path.substr(0, cut);
}

int load_foil_for_part(std::string foil_name, int p, int en, int RT, int Re) {
  if (p < 0 || p >= ACF_SLOTS) return 0;
  if (en < 0 || en >= static_cast<int>(veh[p].afl.size())) return 0;
  if (!((RT == 0 || RT == 1) && (Re == 0 || Re == 1))) return 0;
  afl_struct* afl = &veh[p].afl[en];

  const bool name_ok = name_is_safe(foil_name, ".afl") != 0;
  const std::string own_path = afl_aircraft_folder(p) + "airfoils:" + foil_name;
  const std::string def_path = afl_path + foil_name;

  const bool editor = app_program == PROG_HULLCRAFT;
  int version = 0;
  if (editor) {
    // The aircraft editor loads airfoils in the middle of editing: a file that is no airfoil
    // warns and the part keeps what it held, so the editor never ends with unsaved work.
    std::string bad_path, reason;
    for (const std::string& path : {own_path, def_path}) {
      if (version || !bad_path.empty() || !name_ok || path.size() > kPathMax) continue;
      std::string why;
      version = IO_afl_read_quiet(afl, RT, Re, path, &why);
      if (!version && why != AFL_REASON_NOT_OPENED) bad_path = path, reason = why;
    }
    if (!bad_path.empty()) {
      __MACIBM_alert(0, "I could not read this airfoil:", bad_path, reason,
                     "The part keeps the airfoil it had.", ALERT_WARN, "foil_load", __LINE__);
      return 0;
    }
  } else {
    version = try_read(afl, RT, Re, own_path, name_ok);
    if (!version) version = try_read(afl, RT, Re, def_path, name_ok);
  }

  const int type = editor ? ALERT_WARN : ALERT_FATAL;
  if (!version && !editor) {
    std::string wing = bounded(veh[p].name, sizeof(veh[p].name)) + " ";
    if (1200 + en < STL_TEXTS) wing += stl.text[1200 + en];
    __MACIBM_alert(0, "An airfoil file could not be found! The airfoil paths I checked are:",
                   own_path, def_path, wing, ALERT_FATAL, "foil_load", __LINE__);
    return 0;
  }

  const int state = afl_table_state(afl, RT, Re);
  if (state & AFL_TABLE_CORRUPT)
    __MACIBM_alert(0, "I have found a NAN value for this aifoil:", foil_name, "It is corrupt!",
                   "Throw it away or fix it in Cambrel!", type, "foil_load", __LINE__);
  if (state & AFL_TABLE_NEG_DRAG)
    __MACIBM_alert(0, "I have found a NEGATIVE DRAG for this aifoil:", foil_name,
                   "It is corrupt!", "Throw it away or fix it in Cambrel!", type, "foil_load",
                   __LINE__);
  return version && state == AFL_TABLE_OK ? 1 : 0;
}
