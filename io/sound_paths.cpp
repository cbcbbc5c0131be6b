// The table of sound paths loaded into slots 121..221 on outside request.
#include "io/sound_paths.h"

#include "core/hl_types.h"
#include "core/soun.h"
#include "io/sound_engine.h"
#include "shell/sound_entry.h"

namespace {

std::string g_sound_path[SOUND_PATH_SLOTS];

}  // namespace

int SOUND_path_slot(const std::string& path) {
  const std::string fault = SOUND_outside_path_fault(path);
  if (!fault.empty()) {
    xer << "Sound path refused: " << fault << "\n";
    xer.flush();
    return -1;
  }
  for (int s = 0; s < SOUND_PATH_SLOTS; ++s)
    if (!g_sound_path[s].empty() && g_sound_path[s] == path) return SOUND_PATH_FIRST_SLOT + s;
  for (int s = 0; s < SOUND_PATH_SLOTS; ++s) {
    if (!g_sound_path[s].empty()) continue;
    g_sound_path[s] = path;
    // A file that cannot be read leaves the slot silent; the engine logs it.
    SOUND_fill_buffer(SOUND_PATH_FIRST_SLOT + s, "", path);
    return SOUND_PATH_FIRST_SLOT + s;
  }
  xer << "Sound path dropped, all " << SOUND_PATH_SLOTS << " outside sound slots are taken: "
      << path << "\n";
  xer.flush();
  return -1;
}

void SOUND_path_reset() {
  for (std::string& p : g_sound_path) p.clear();
}
