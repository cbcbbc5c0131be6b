// The settings scene assembly reads, as a bound view.
//
// Each program has a settings record of its own; scene assembly never names one. The program
// binds the view to its record at start; until then (tests, tools) the view points into a zeroed
// record of scene assembly's own. Each pointer is named as the settings field it stands for; the
// fields are the list in scn_settings_fields.h. Main thread only.
#pragma once
#include "core/settings_view.h"
#include "scenery/build/scn_settings_fields.h"

struct scn_settings_struct {
  SCN_SETTINGS_FIELDS(SETTINGS_VIEW_MEMBER)
};

// Binds the view; a null field falls back to scene assembly's own record.
void SCN_bind_settings(const scn_settings_struct& settings);
// The view in use; every pointer is valid.
const scn_settings_struct& SCN_settings();
// Back to scene assembly's own record, all fields 0.
void SCN_reset_settings();

// Calls visit(name, field, count) for each field in the list's order: `field` is the view's
// pointer to member, `count` its element count.
template <typename visitor>
void SCN_settings_each_field(visitor&& visit) {
#define SCN_SETTINGS_VISIT(type, name, count) visit(#name, &scn_settings_struct::name, count);
  SCN_SETTINGS_FIELDS(SCN_SETTINGS_VISIT)
#undef SCN_SETTINGS_VISIT
}
