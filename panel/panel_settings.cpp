// The instrument panel's view of the simulator settings.
#include "panel/panel_settings.h"

namespace {

// Expands one field list three ways: into storage that starts zeroed, into a view pointing at that
// storage, and into a bind that picks each pointer, so readers never meet a null.
struct panel_own_settings_struct {
  PANEL_SETTINGS_FIELDS(SETTINGS_OWN_MEMBER)
};
panel_own_settings_struct ps_own;

panel_settings_struct ps_own_binding() {
  panel_settings_struct s;
#define PS_POINT_AT_OWN(type, name, count) s.name = ps_own.name;
  PANEL_SETTINGS_FIELDS(PS_POINT_AT_OWN)
#undef PS_POINT_AT_OWN
  return s;
}

panel_settings_struct ps_bound = ps_own_binding();

}  // namespace

void PANEL_bind_settings(const panel_settings_struct& s) {
  const panel_settings_struct o = ps_own_binding();
// The fallback is the own storage, not the previous binding: a field null in this call loses its
// earlier target.
#define PS_BIND_ONE(type, name, count) ps_bound.name = s.name ? s.name : o.name;
  PANEL_SETTINGS_FIELDS(PS_BIND_ONE)
#undef PS_BIND_ONE
}

const panel_settings_struct& PANEL_settings() { return ps_bound; }

void PANEL_reset_settings() {
  ps_own = panel_own_settings_struct();
  ps_bound = ps_own_binding();
}
