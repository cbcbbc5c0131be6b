// Calls from the instrument panel up into the program and the avionics.
#include "panel/panel_hooks.h"

namespace {

// The unbound body of an entry: does nothing.
template <class F>
struct ph_nothing;
template <class... A>
struct ph_nothing<void (*)(A...)> {
  static void call(A...) {}
};

panel_hooks_struct ph_filled(const panel_hooks_struct& h) {
  panel_hooks_struct r = h;
#define PH_FILL(ret, name, params) \
  if (!r.name) r.name = ph_nothing<decltype(r.name)>::call;
  PANEL_HOOK_ENTRIES(PH_FILL)
#undef PH_FILL
  return r;
}

panel_hooks_struct ph_given;  // as the program bound it: null entries are the unbound ones
panel_hooks_struct ph_bound = ph_filled(panel_hooks_struct());

}  // namespace

void PANEL_set_hooks(const panel_hooks_struct& hooks) {
  ph_given = hooks;
  ph_bound = ph_filled(hooks);
}

const panel_hooks_struct& PANEL_hooks() { return ph_bound; }

void PANEL_reset_hooks() { PANEL_set_hooks(panel_hooks_struct()); }

std::vector<hook_entry_struct> PANEL_hook_entries() {
  std::vector<hook_entry_struct> out;
#define PH_ENTRY(ret, name, params) out.push_back({"panel", #name, ph_given.name != nullptr});
  PANEL_HOOK_ENTRIES(PH_ENTRY)
#undef PH_ENTRY
  return out;
}
