// Calls from the frame rendering up into the program that runs it.
#include "render/render_hooks.h"

namespace {

// The entries whose default answers something other than nothing: a run without a plug-in
// manager.
render_hooks_struct rh_defaults() {
  render_hooks_struct d;
  d.drawing_hook = [](int) { return 1; };
  d.camera_hook = [](float*, float*, float*, float*, float*, float*, float*) { return 1; };
  d.planes_to_handle = [](int count) { return count; };
  return d;
}

render_hooks_struct rh_filled(const render_hooks_struct& h) {
  static const render_hooks_struct defaults = rh_defaults();
  render_hooks_struct r = h;
#define RH_FILL(ret, name, params) \
  if (!r.name) r.name = defaults.name ? defaults.name : hook_nothing<decltype(r.name)>::call;
  RENDER_HOOK_ENTRIES(RH_FILL)
#undef RH_FILL
  return r;
}

render_hooks_struct rh_given;  // as the program bound it: null entries are the unbound ones
render_hooks_struct rh_bound = rh_filled(render_hooks_struct());

}  // namespace

void RENDER_set_hooks(const render_hooks_struct& hooks) {
  rh_given = hooks;
  rh_bound = rh_filled(hooks);
}

const render_hooks_struct& RENDER_hooks() { return rh_bound; }

void RENDER_reset_hooks() { RENDER_set_hooks(render_hooks_struct()); }

std::vector<hook_entry_struct> RENDER_hook_entries() {
  std::vector<hook_entry_struct> out;
#define RH_ENTRY(ret, name, params) out.push_back({"render", #name, rh_given.name != nullptr});
  RENDER_HOOK_ENTRIES(RH_ENTRY)
#undef RH_ENTRY
  return out;
}
