// The flight model's view of the simulator settings.
#include "flightmodel/state/fm_settings.h"

namespace {

// The fields the view falls back to.
struct fm_own_settings_struct {
  FM_SETTINGS_FIELDS(SETTINGS_OWN_MEMBER)
};
fm_own_settings_struct fm_own;

fm_settings_struct fm_own_binding() {
  fm_settings_struct s;
#define FM_POINT_AT_OWN(type, name, count) s.name = fm_own.name;
  FM_SETTINGS_FIELDS(FM_POINT_AT_OWN)
#undef FM_POINT_AT_OWN
  return s;
}

fm_settings_struct fm_bound = fm_own_binding();

}  // namespace

// Each call decides every field afresh: a null one goes to the own record even if an earlier call
// had bound it elsewhere, and that record keeps its values.
void FM_bind_settings(const fm_settings_struct& s) {
  const fm_settings_struct o = fm_own_binding();
  FM_settings_each_field([&](const char*, auto field, int) {
    fm_bound.*field = s.*field ? s.*field : o.*field;
  });
}

const fm_settings_struct& FM_settings() { return fm_bound; }

void FM_reset_settings() {
  // Assigning in place keeps the addresses, so pointers already taken into this record stay good.
  fm_own = fm_own_settings_struct();
  fm_bound = fm_own_binding();
}
