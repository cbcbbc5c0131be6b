// Calls from the terrain drawing up into the program that runs it.
#include "scenery/draw/terrain_hooks.h"

namespace {

// The entries whose default answers something other than nothing: a run without a plug-in
// manager.
terrain_hooks_struct th_defaults() {
  terrain_hooks_struct d;
  d.drawing_hook = [](int) { return 1; };
  d.planes_to_handle = [](int count) { return count; };
  return d;
}

terrain_hooks_struct th_filled(const terrain_hooks_struct& h) {
  static const terrain_hooks_struct defaults = th_defaults();
  terrain_hooks_struct r = h;
#define TH_FILL(ret, name, params) \
  if (!r.name) r.name = defaults.name ? defaults.name : hook_nothing<decltype(r.name)>::call;
  TERRAIN_HOOK_ENTRIES(TH_FILL)
#undef TH_FILL
  return r;
}

terrain_hooks_struct th_given;  // as the program bound it: null entries are the unbound ones
terrain_hooks_struct th_bound = th_filled(terrain_hooks_struct());

}  // namespace

void TERRAIN_set_hooks(const terrain_hooks_struct& hooks) {
  th_given = hooks;
  th_bound = th_filled(hooks);
}

const terrain_hooks_struct& TERRAIN_hooks() { return th_bound; }

void TERRAIN_reset_hooks() { TERRAIN_set_hooks(terrain_hooks_struct()); }

std::vector<hook_entry_struct> TERRAIN_hook_entries() {
  std::vector<hook_entry_struct> out;
#define TH_ENTRY(ret, name, params) out.push_back({"terrain", #name, th_given.name != nullptr});
  TERRAIN_HOOK_ENTRIES(TH_ENTRY)
#undef TH_ENTRY
  return out;
}
