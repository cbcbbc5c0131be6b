// The set-up of the data file and the graph recorder.
#include "atc/data_file.h"

#include "atc/data_output.h"
#include "atc/data_router.h"
#include "core/data_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"

void set_dataoutput_params() {
  for (auto& slot : grf_data)
    for (auto& var : slot)
      for (float& v : var) v = empty_slot;
  // Only existing sets write headings or values, so only they open a stretch of the file.
  mnw.disk_out = 0;
  for (int set = 0; set < DATA_SET_COUNT; ++set)
    if (mnw.Bdisk[set]) mnw.disk_out = 1;
  if (mnw.disk_out) {
    dat << "\n";
    for (int set = 0; set < DATA_SET_COUNT; ++set)
      if (mnw.Bdisk[set]) in_out_dat(3, set, 0);
    dat << "\n";
  }
  grf_time_start = mnw.totl_time;
  mnw.dis_travelled = 0.0f;
}
