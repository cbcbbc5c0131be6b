// The region-load hooks noting their calls.
#include "tests/support/flight/region_recorder.h"

#include "tests/support/call_record.h"

namespace {

// Swaps three region hooks for functions that only note their calls, and puts the saved record
// back at the end.
void rr_start() { STANDIN_note("start_region"); }
void rr_tile(int IO_type, int lat_file, int lat_os, int lon_file, int lon_os) {
  STANDIN_note("IO_scene", {double(IO_type), double(lat_file), double(lat_os), double(lon_file),
                            double(lon_os)});
}
void rr_finish() { STANDIN_note("finish_region"); }

}  // namespace

region_recorder_class::region_recorder_class() : saved_(FM_hooks()) {
  // Starting from a copy of the saved record carries the other hooks over unchanged.
  fm_hooks_struct h = saved_;
  h.region_start = rr_start;
  h.region_tile = rr_tile;
  h.region_finish = rr_finish;
  FM_set_hooks(h);
}

region_recorder_class::~region_recorder_class() { FM_set_hooks(saved_); }
