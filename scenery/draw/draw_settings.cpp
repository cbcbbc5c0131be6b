// The drawing's view of the program's settings.
#include "scenery/draw/draw_settings.h"

namespace {

struct draw_own_settings_struct {
  DRAW_SETTINGS_FIELDS(SETTINGS_OWN_MEMBER)
};
draw_own_settings_struct draw_own;

draw_settings_struct draw_own_binding() {
  draw_settings_struct s;
#define DRAW_POINT_AT_OWN(type, name, count) s.name = draw_own.name;
  DRAW_SETTINGS_FIELDS(DRAW_POINT_AT_OWN)
#undef DRAW_POINT_AT_OWN
  return s;
}

draw_settings_struct draw_bound = draw_own_binding();

}  // namespace

// Keeps the pointers, not the values: the bound record must outlive the binding, and later changes
// to it show through without rebinding.
void DRAW_bind_settings(const draw_settings_struct& s) {
  const draw_settings_struct o = draw_own_binding();
  DRAW_settings_each_field([&](const char*, auto field, int) {
    // A null field takes the own record's address, not the one bound earlier, so successive binds
    // don't add up.
    draw_bound.*field = s.*field ? s.*field : o.*field;
  });
}

const draw_settings_struct& DRAW_settings() { return draw_bound; }

void DRAW_reset_settings() {
  // Zeroes the values in place, so pointers into this record stay valid.
  draw_own = draw_own_settings_struct();
  draw_bound = draw_own_binding();
}
