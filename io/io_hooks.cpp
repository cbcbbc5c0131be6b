// The device layer's calls into the simulator.
#include "io/io_hooks.h"

namespace {

void ioh_no_key(int, int) {}
void ioh_no_menu(int) {}
void ioh_no_situation(const char*) {}

io_hooks_struct ioh_filled(const io_hooks_struct& h) {
  io_hooks_struct r;
  r.key_command = h.key_command ? h.key_command : ioh_no_key;
  r.menu_command = h.menu_command ? h.menu_command : ioh_no_menu;
  r.load_situation = h.load_situation ? h.load_situation : ioh_no_situation;
  return r;
}

io_hooks_struct ioh_bound = ioh_filled(io_hooks_struct());

}  // namespace

void IO_set_hooks(const io_hooks_struct& hooks) { ioh_bound = ioh_filled(hooks); }

const io_hooks_struct& IO_hooks() { return ioh_bound; }
