// Flight-data-recorder files a user wrote or shared: the reader takes any bytes into its record,
// and the record is put into the replay recording of an aircraft slot set up in code (without
// the aircraft and sound loads, which have targets of their own). Neither may raise a fatal
// alert; the record stays within the recording's room and its sound slots; every number read is
// finite; the paths it keeps may be opened below the installation folder.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/file_io.h"
#include "core/hl_thread.h"
#include "core/program.h"
#include "core/snap_struct.h"
#include "sim/flight_start.h"
#include "sim/stg_struct.h"
#include "sim/windows/fdr_apply.h"
#include "sim/windows/fdr_file.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/snapshot_setup.h"

int app_program = PROG_AVIORNA;

namespace {

struct ffz_base_struct {
  flt_struct flt0;
  std::vector<veh_gear_struct> gear0;
  nav_struct nav_rec;
  con_struct con_rec;
  mnw_struct mnw_rec;
  atm_struct atm_rec;
  stg_struct stg_rec;
};

const ffz_base_struct& base() {
  static const std::unique_ptr<ffz_base_struct> b = [] {
    THREAD_Init();
    FUZZ_snapshot_setup();
    auto s = std::make_unique<ffz_base_struct>();
    s->flt0 = flt[0];
    s->gear0 = veh[0].gear;
    s->nav_rec = nav;
    s->con_rec = con;
    s->mnw_rec = mnw;
    s->atm_rec = atm;
    s->stg_rec = stg;
    return s;
  }();
  return *b;
}

void ffz_require(bool ok) {
  if (!ok) std::abort();
}

bool ffz_finite(float v) { return std::isfinite(v); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const ffz_base_struct& b = base();
  fuzz_alerts_class alerts(false);

  fdr_file_struct f;
  FDR_parse(std::string(reinterpret_cast<const char*>(data), size), &f);
  ffz_require(f.rows.size() <= size_t(FDR_ROWS_MAX) + 1);
  ffz_require(f.warn.size() <= size_t(FDR_WARN_MAX));
  for (const fdr_row_struct& r : f.rows) {
    ffz_require(ffz_finite(r.start_time_of_day));
    for (float v : r.v) ffz_require(ffz_finite(v));
  }
  for (const fdr_timed_text_struct& w : f.warn) {
    ffz_require(ffz_finite(w.time));
    ffz_require(outside_path_fault(w.text, ".wav").empty());
  }
  for (float t : f.evnt) ffz_require(ffz_finite(t));
  ffz_require(!f.has_acft || outside_path_fault(f.acft, ".acf").empty());
  ffz_require(f.tail.size() <= size_t(FDR_TAIL_MAX));
  ffz_require(ffz_finite(f.pres_inhg) && ffz_finite(f.temp_f) && ffz_finite(f.wind_dir) &&
              ffz_finite(f.wind_kts) && ffz_finite(f.start_time_of_day));
  ffz_require(f.date_jan1 >= 0 && f.date_jan1 <= 364);

  FDR_apply(f, "fuzz.fdr", 0);
  ffz_require(fdr.f_max >= -1 && fdr.f_max < FDR_ROWS_MAX);
  for (const warn_struct& w : pat.warn)
    ffz_require(w.warn_index >= FDR_WARN_SLOT && w.warn_index < FDR_WARN_SLOT + FDR_WARN_MAX);
  ffz_require(std::isfinite(flt[0].dob_lat) && std::isfinite(flt[0].dob_ele));

  // The recording is not cleared here: the next applied file clears it first itself, and its
  // 6,000 snapshots are most of what an input costs.
  pat.got_file = 0;
  fdr = fdr_state_struct{};
  flt[0] = b.flt0;
  veh[0].gear = b.gear0;
  nav = b.nav_rec;
  con = b.con_rec;
  mnw = b.mnw_rec;
  atm = b.atm_rec;
  stg = b.stg_rec;
  return 0;
}
