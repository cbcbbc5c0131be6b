// The flight model's view of the simulator settings.
#include "flightmodel/fm_settings.h"

namespace {

// The fields the view falls back to.
struct fm_own_settings_struct {
  int warn_bb = 0;
  int nw_steering = 0;
};
fm_own_settings_struct fm_own;

fm_settings_struct fm_own_binding() { return {&fm_own.warn_bb, &fm_own.nw_steering}; }

fm_settings_struct fm_bound = fm_own_binding();

}  // namespace

void FM_bind_settings(const fm_settings_struct& s) {
  const fm_settings_struct o = fm_own_binding();
  fm_bound.warn_bb = s.warn_bb ? s.warn_bb : o.warn_bb;
  fm_bound.nw_steering = s.nw_steering ? s.nw_steering : o.nw_steering;
}

const fm_settings_struct& FM_settings() { return fm_bound; }

void FM_reset_settings() {
  fm_own = fm_own_settings_struct();
  fm_bound = fm_own_binding();
}
