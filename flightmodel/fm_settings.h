// The simulator settings the flight model reads and writes, as a bound view.
//
// Each program has a settings record of its own, and only the simulator's holds these fields,
// so the flight model never names it: the simulator binds the view to its record at start, and
// until then (in tests and in the editors, which link the flight model too) the view points into
// a zeroed record the flight model owns. Each pointer is named as the settings field it stands
// for. Main thread only.
#pragma once

struct fm_settings_struct {
  int* warn_bb = nullptr;      // warning voice and microburst warning switched on
  int* nw_steering = nullptr;  // nose-wheel steering switched on
};

// Binds the view; a null field falls back to the flight model's own record.
void FM_bind_settings(const fm_settings_struct& settings);
// The view in use; every pointer is valid.
const fm_settings_struct& FM_settings();
// Back to the flight model's own record, all fields 0.
void FM_reset_settings();
