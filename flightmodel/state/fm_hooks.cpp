// The flight model's calls into the program that runs it.
#include "flightmodel/state/fm_hooks.h"

#include "core/snap_struct.h"

namespace {

// The services' stand-ins: each answers as its service does without an owner.
int fmh_all_planes(int num_planes) { return num_planes; }
int fmh_no_manager_event(int, float, float, long, long) { return 1; }

void fmh_no_transfer_state(HTTPClient*, int* status, int* response, float* percent) {
  if (status) *status = 0;
  if (response) *response = 0;
  if (percent) *percent = 0.0f;
}

// The entries whose default answers something other than nothing: the services' stand-ins.
fm_hooks_struct fmh_defaults() {
  fm_hooks_struct d;
  d.planes_to_handle = fmh_all_planes;
  d.plugin_event = fmh_no_manager_event;
  d.transfer_state = fmh_no_transfer_state;
  return d;
}

fm_hooks_struct fmh_filled(const fm_hooks_struct& h) {
  static const fm_hooks_struct defaults = fmh_defaults();
  fm_hooks_struct r = h;
#define FMH_FILL(ret, name, params) \
  if (!r.name) r.name = defaults.name ? defaults.name : hook_nothing<decltype(r.name)>::call;
  FM_HOOK_ENTRIES(FMH_FILL)
#undef FMH_FILL
  return r;
}

fm_hooks_struct fmh_given;  // as the program bound it: null entries are the unbound ones
fm_hooks_struct fmh_bound = fmh_filled(fm_hooks_struct());

}  // namespace

void FM_set_hooks(const fm_hooks_struct& hooks) {
  fmh_given = hooks;
  fmh_bound = fmh_filled(hooks);
}

const fm_hooks_struct& FM_hooks() { return fmh_bound; }

std::vector<hook_entry_struct> FM_hook_entries() {
  std::vector<hook_entry_struct> out;
#define FMH_ENTRY(ret, name, params) out.push_back({"fm", #name, fmh_given.name != nullptr});
  FM_HOOK_ENTRIES(FMH_ENTRY)
#undef FMH_ENTRY
  return out;
}
