// The device layer's view of the simulator settings.
#include "io/io_settings.h"

namespace {

struct io_own_settings_struct {
  IO_SETTINGS_FIELDS(SETTINGS_OWN_MEMBER)
};
io_own_settings_struct io_own;

io_settings_struct io_own_binding() {
  io_settings_struct s;
#define IO_POINT_AT_OWN(type, name, count) s.name = io_own.name;
  IO_SETTINGS_FIELDS(IO_POINT_AT_OWN)
#undef IO_POINT_AT_OWN
  return s;
}

io_settings_struct io_bound = io_own_binding();

}  // namespace

void IO_bind_settings(const io_settings_struct& s) {
  const io_settings_struct o = io_own_binding();
// A null entry goes back to this layer's own array even if an earlier call had bound it, so no
// pointer in the view is ever null.
#define IO_BIND_ONE(type, name, count) io_bound.name = s.name ? s.name : o.name;
  IO_SETTINGS_FIELDS(IO_BIND_ONE)
#undef IO_BIND_ONE
}

const io_settings_struct& IO_settings() { return io_bound; }

void IO_reset_settings() {
  // Assigning in place zeroes the values but keeps their addresses, so pointers already taken into
  // the record stay valid.
  io_own = io_own_settings_struct();
  io_bound = io_own_binding();
}
