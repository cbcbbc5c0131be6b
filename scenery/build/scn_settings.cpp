// Scene assembly's view of the program's settings.
#include "scenery/build/scn_settings.h"

namespace {

// Holds one pointer per setting, aimed at the binder's variable or at this file's own storage,
// which readers reach through SCN_settings.
struct scn_own_settings_struct {
  SCN_SETTINGS_FIELDS(SETTINGS_OWN_MEMBER)
};
scn_own_settings_struct scn_own;

scn_settings_struct scn_own_binding() {
  scn_settings_struct s;
#define SCN_POINT_AT_OWN(type, name, count) s.name = scn_own.name;
  SCN_SETTINGS_FIELDS(SCN_POINT_AT_OWN)
#undef SCN_POINT_AT_OWN
  return s;
}

scn_settings_struct scn_bound = scn_own_binding();

}  // namespace

void SCN_bind_settings(const scn_settings_struct& s) {
  const scn_settings_struct o = scn_own_binding();
  SCN_settings_each_field([&](const char*, auto field, int) {
    // A null field falls back to own storage, not to whatever an earlier bind supplied.
    scn_bound.*field = s.*field ? s.*field : o.*field;
  });
}

const scn_settings_struct& SCN_settings() { return scn_bound; }

void SCN_reset_settings() {
  // Assigned in place, so pointers into scn_own stay valid.
  scn_own = scn_own_settings_struct();
  scn_bound = scn_own_binding();
}
