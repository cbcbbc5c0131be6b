// The logbook reader on a pilot's logbook file, which users copy, edit and share. No input may
// alert beyond the damaged-file and full-logbook notes, none may end the program, every entry
// read must be a terminated text or a finite number, and what the writer makes of it must read
// back clean and stay the same through a second write. The input is handed to the reader in
// memory (PLAT_set_memory_file); the writes are real saves in the scratch folder.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "core/hl_types.h"
#include "core/msc_struct.h"
#include "core/program.h"
#include "core/scan.h"
#include "flightmodel/world/logbook.h"
#include "platform/files.h"
#include "platform/plat_test_seams.h"
#include "tests/fuzz/fuzz_support.h"

int app_program = PROG_AVIORNA;

namespace {

const char* const LGBF_FILE = "fuzz pilot.txt";

void lgbf_require(bool ok) {
  if (!ok) std::abort();
}

// Every text field terminated within its size, every time finite.
void lgbf_check_entries() {
  lgbf_require(msc.log_index >= -1 && msc.log_index < MSC_LOG_ENTRIES);
  for (int i = 0; i <= msc.log_index; ++i) {
    lgbf_require(strnlen(msc.log_depa[i], MSC_APT_ID_CHARS) < MSC_APT_ID_CHARS);
    lgbf_require(strnlen(msc.log_dest[i], MSC_APT_ID_CHARS) < MSC_APT_ID_CHARS);
    lgbf_require(strnlen(msc.log_tail[i], MSC_LOG_TAIL_CHARS) < MSC_LOG_TAIL_CHARS);
    lgbf_require(strnlen(msc.log_acft[i], MSC_LOG_ACFT_CHARS) < MSC_LOG_ACFT_CHARS);
    for (float h : {msc.log_flit_time[i], msc.log_nigt_time[i], msc.log_inst_time[i],
                    msc.log_xcnt_time[i]})
      lgbf_require(std::isfinite(h));
  }
}

// The entries of one read, to compare with the next.
void lgbf_require_same(const msc_struct& a, const msc_struct& b) {
  lgbf_require(a.log_index == b.log_index);
  for (int i = 0; i <= a.log_index; ++i) {
    lgbf_require(a.log_date[i] == b.log_date[i] && a.log_numb_land[i] == b.log_numb_land[i]);
    lgbf_require(a.log_flit_time[i] == b.log_flit_time[i] &&
                 a.log_nigt_time[i] == b.log_nigt_time[i] &&
                 a.log_inst_time[i] == b.log_inst_time[i] &&
                 a.log_xcnt_time[i] == b.log_xcnt_time[i]);
    lgbf_require(!std::strcmp(a.log_depa[i], b.log_depa[i]) &&
                 !std::strcmp(a.log_dest[i], b.log_dest[i]) &&
                 !std::strcmp(a.log_tail[i], b.log_tail[i]) &&
                 !std::strcmp(a.log_acft[i], b.log_acft[i]));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::unique_ptr<msc_struct> first = std::make_unique<msc_struct>();
  app_path = FUZZ_folder();
  log_path = app_path;
  std::memset(msc.log_pilot, 0, sizeof msc.log_pilot);
  std::strcpy(msc.log_pilot, LGBF_FILE);
  LOGBOOK_reset_state();
  std::error_code ec;
  std::filesystem::remove_all(FUZZ_folder() + LGBF_FILE + ".damaged", ec);
  // The input is read from memory; what the writer makes of it goes to the scratch folder.
  const std::string path =
      FUZZ_memory_file(LGBF_FILE, std::string(reinterpret_cast<const char*>(data), size));
  if (path != logbook_file_path()) std::abort();

  fuzz_alerts_class alerts(false);
  logbook_read();
  PLAT_set_memory_file(path, nullptr);
  lgbf_check_entries();
  lgbf_require(alerts.count() <= 2);

  // The writer's file of what was read: clean, and the same after another round.
  const bool full = msc.log_index == MSC_LOG_ENTRIES - 1;
  int seen = alerts.count();
  logbook_write();
  lgbf_require(alerts.count() == seen);
  logbook_read();
  lgbf_check_entries();
  lgbf_require(alerts.count() == seen + (full ? 1 : 0));
  *first = msc;
  seen = alerts.count();
  logbook_write();
  logbook_read();
  lgbf_require(alerts.count() == seen + (full ? 1 : 0));
  lgbf_require_same(*first, msc);
  LOGBOOK_reset_state();
  return 0;
}
