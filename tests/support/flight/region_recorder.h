// A recorder for the flight model's three region-load hooks, for tests of the region loader that
// run without the scenery: while it lives, region_start, region_tile and region_finish note their
// calls as stand-ins do ("start_region", "IO_scene" with the five numbers, "finish_region"; seen
// while stand-in recording is on) and load nothing. The other hooks stay as they were, and the
// whole record is put back when it goes. Free of GoogleTest.
#pragma once
#include "flightmodel/state/fm_hooks.h"

class region_recorder_class {
 public:
  region_recorder_class();
  ~region_recorder_class();
  region_recorder_class(const region_recorder_class&) = delete;
  region_recorder_class& operator=(const region_recorder_class&) = delete;

 private:
  fm_hooks_struct saved_;
};
