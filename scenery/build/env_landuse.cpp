// Reading the land-use table of the legacy tiles, through the shared text scanners.
#include "scenery/build/env_landuse.h"

#include <istream>

#include "core/alert.h"
#include "core/file_io.h"
#include "core/hl_types.h"
#include "core/scan.h"

// Loads the land-use table into two maps keyed by land-use number. read_land_use_table guards the
// single read and opens the file, then the stream form parses the records into whichever maps it
// is handed.
std::map<int, std::string> landuse_path;
std::map<int, int> landuse_rank;
int land_use_inited = 0;

void ENV_read_land_use_stream(std::istream& in, const std::string& path,
                              std::map<int, std::string>* paths, std::map<int, int>* ranks) {
  char line[TEXT_MAX];
  for (int k = 0; k < ENV_LANDUSE_FREE_LINES; ++k) str_scan(in, 0, line, TEXT_MAX, 0);
  for (int rank = 0; rank < ENV_LANDUSE_RECORDS; ++rank) {
    wrd_scan(in, line, TEXT_MAX, 0);  // the description, not used
    const int number = int_scan(in, 0, 0, path);
    if (!in.good()) return;  // the scanner's alert has been raised
    if (number < 0 || number > ENV_LANDUSE_MAX) {
      __MACIBM_alert(0, "Invalid land-use!", "A 'land_use7.txt' file is corrupted!",
                     "Re-install it or revert to backup of it!", path, ALERT_FATAL, "io_env",
                     __LINE__);
      return;
    }
    // Drops the description word still in the buffer, so it cannot pass for a texture name if the
    // scan stores nothing.
    line[0] = 0;
    str_scan(in, 0, line, TEXT_MAX, 0);
    paths->emplace(number, std::string("terrain:") + line + "0_000");
    // A repeated number still uses up a rank: if records 4 and 9 both carry 30, it keeps rank 4
    // and no number gets 9.
    ranks->emplace(number, rank);
  }
}

void read_land_use_table() {
  if (land_use_inited) return;
  // Set before the open, so a failed read is not tried again.
  land_use_inited = 1;
  const std::string path = bmp_path + ENV_LANDUSE_FILE;
  if (!inf_open(path, FTYPE_ANY, ENV_LANDUSE_VERSION, 1)) {
    __MACIBM_alert(0, "Could not open the land_use7 file!", "You should re-install Aviorna!",
                   "Exact path is:", path, ALERT_FATAL, "io_env", __LINE__);
    return;
  }
  ENV_read_land_use_stream(inf[inf_use], path, &landuse_path, &landuse_rank);
  inf[inf_use].close();
}
