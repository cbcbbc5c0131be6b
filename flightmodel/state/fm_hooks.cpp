// The flight model's calls into the program that runs it.
#include "flightmodel/state/fm_hooks.h"

#include "core/snap_struct.h"
#include "shell/standins.h"

namespace {

void fmh_no_key(int, int) {}
void fmh_no_dashbool(int, int) {}
void fmh_no_start(int, int) {}
void fmh_no_slot(int) {}
void fmh_no_snap_save(snap_struct*, int) {}
void fmh_no_snap_recall(snap_struct, snap_struct, float) {}
void fmh_no_request(std::string) {}
void fmh_nothing() {}

// The services' stand-ins: each answers as its service does without an owner and notes the call
// under the service's name.
int fmh_all_planes(int num_planes) {
  // Asked every pass: the note's name and arguments are only built while notes are kept.
  if (STANDIN_recording()) STANDIN_note("AVPGetNumberPlanesToHandle", {double(num_planes)});
  return num_planes;
}
int fmh_no_manager_event(int type, float, float, long, long) {
  STANDIN_note("AVPEventHook", {double(type)});
  return 1;
}
void fmh_no_region_tile(int, int, int, int, int) {}
void fmh_no_spawn_puff(float x, float y, float z, float vx, float vy, float vz, float size,
                       int colour, float alpha) {
  STANDIN_note("spawn_puff", {x, y, z, vx, vy, vz, size, double(colour), alpha});
}
void fmh_no_shift_puffs(const float q_shift[4]) {
  STANDIN_note("shift_puffs", {q_shift[0], q_shift[1], q_shift[2], q_shift[3]});
}
void fmh_no_joy_get() { STANDIN_note("JOY_get"); }
void fmh_no_data_out(int kind, int set, int row) {
  STANDIN_note("in_out_dat", {double(kind), double(set), double(row)});
}
void fmh_no_fms(int plot) { STANDIN_note("update_FMS", {double(plot)}); }

HTTPClient* fmh_no_transfer_start(const std::string&, int, const std::string&,
                                  const std::string&) {
  return nullptr;
}
void fmh_no_transfer(HTTPClient*) {}
void fmh_no_transfer_state(HTTPClient*, int* status, int* response, float* percent) {
  if (status) *status = 0;
  if (response) *response = 0;
  if (percent) *percent = 0.0f;
}

fm_hooks_struct fmh_filled(const fm_hooks_struct& h) {
  fm_hooks_struct r;
  r.key_command = h.key_command ? h.key_command : fmh_no_key;
  r.dashbool = h.dashbool ? h.dashbool : fmh_no_dashbool;
  r.init_flt_0 = h.init_flt_0 ? h.init_flt_0 : fmh_no_start;
  r.init_flt_p_other_ai = h.init_flt_p_other_ai ? h.init_flt_p_other_ai : fmh_no_slot;
  r.snap_save = h.snap_save ? h.snap_save : fmh_no_snap_save;
  r.snap_recall = h.snap_recall ? h.snap_recall : fmh_no_snap_recall;
  r.handle_plan = h.handle_plan ? h.handle_plan : fmh_no_slot;
  r.controller_respond = h.controller_respond ? h.controller_respond : fmh_no_request;
  r.LSO_respond = h.LSO_respond ? h.LSO_respond : fmh_nothing;
  r.handle_menu = h.handle_menu ? h.handle_menu : fmh_no_slot;
  r.planes_to_handle = h.planes_to_handle ? h.planes_to_handle : fmh_all_planes;
  r.plugin_event = h.plugin_event ? h.plugin_event : fmh_no_manager_event;
  r.region_start = h.region_start ? h.region_start : fmh_nothing;
  r.region_tile = h.region_tile ? h.region_tile : fmh_no_region_tile;
  r.region_finish = h.region_finish ? h.region_finish : fmh_nothing;
  r.spawn_puff = h.spawn_puff ? h.spawn_puff : fmh_no_spawn_puff;
  r.shift_puffs = h.shift_puffs ? h.shift_puffs : fmh_no_shift_puffs;
  r.joy_get = h.joy_get ? h.joy_get : fmh_no_joy_get;
  r.data_out = h.data_out ? h.data_out : fmh_no_data_out;
  r.update_fms = h.update_fms ? h.update_fms : fmh_no_fms;
  r.transfer_start = h.transfer_start ? h.transfer_start : fmh_no_transfer_start;
  r.transfer_step = h.transfer_step ? h.transfer_step : fmh_no_transfer;
  r.transfer_state = h.transfer_state ? h.transfer_state : fmh_no_transfer_state;
  r.transfer_delete = h.transfer_delete ? h.transfer_delete : fmh_no_transfer;
  return r;
}

fm_hooks_struct fmh_bound = fmh_filled(fm_hooks_struct());

}  // namespace

void FM_set_hooks(const fm_hooks_struct& hooks) { fmh_bound = fmh_filled(hooks); }

const fm_hooks_struct& FM_hooks() { return fmh_bound; }
