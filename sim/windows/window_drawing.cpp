// What the setting windows draw through services that paint with GL themselves.
#include "sim/windows/window_drawing.h"

namespace {

window_drawing_struct wd_filled(const window_drawing_struct& d) {
  window_drawing_struct r = d;
#define WD_FILL(ret, name, params) \
  if (!r.name) r.name = hook_nothing<decltype(r.name)>::call;
  WINDOW_DRAWING_ENTRIES(WD_FILL)
#undef WD_FILL
  return r;
}

window_drawing_struct wd_given;  // as the program bound it: null entries are the unbound ones
window_drawing_struct wd_bound = wd_filled(window_drawing_struct());

}  // namespace

void WINDOW_set_drawing(const window_drawing_struct& drawing) {
  wd_given = drawing;
  wd_bound = wd_filled(drawing);
}

const window_drawing_struct& WINDOW_drawing() { return wd_bound; }

void WINDOW_reset_drawing() { WINDOW_set_drawing(window_drawing_struct()); }

std::vector<hook_entry_struct> WINDOW_drawing_entries() {
  std::vector<hook_entry_struct> out;
#define WD_ENTRY(ret, name, params) out.push_back({"windows", #name, wd_given.name != nullptr});
  WINDOW_DRAWING_ENTRIES(WD_ENTRY)
#undef WD_ENTRY
  return out;
}
