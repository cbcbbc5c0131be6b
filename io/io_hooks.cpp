// The device layer's calls into the simulator.
#include "io/io_hooks.h"

namespace {

io_hooks_struct ioh_filled(const io_hooks_struct& h) {
  io_hooks_struct r = h;
#define IOH_FILL(ret, name, params) if (!r.name) r.name = hook_nothing<decltype(r.name)>::call;
  IO_HOOK_ENTRIES(IOH_FILL)
#undef IOH_FILL
  return r;
}

io_hooks_struct ioh_given;  // as the program bound it: null entries are the unbound ones
io_hooks_struct ioh_bound = ioh_filled(io_hooks_struct());

}  // namespace

void IO_set_hooks(const io_hooks_struct& hooks) {
  ioh_given = hooks;
  ioh_bound = ioh_filled(hooks);
}

const io_hooks_struct& IO_hooks() { return ioh_bound; }

std::vector<hook_entry_struct> IO_hook_entries() {
  std::vector<hook_entry_struct> out;
#define IOH_ENTRY(ret, name, params) out.push_back({"io", #name, ioh_given.name != nullptr});
  IO_HOOK_ENTRIES(IOH_ENTRY)
#undef IOH_ENTRY
  return out;
}
