// The simulator settings the flight model reads and writes, as a bound view.
//
// Each program has a settings record of its own, and only the simulator's holds these fields,
// so the flight model never names it: the simulator binds the view to its record at start, and
// until then (in tests and in the editors, which link the flight model too) the view points into
// a zeroed record the flight model owns. Each pointer is named as the settings field it stands
// for; the fields, their types, counts and meanings are the list in fm_settings_fields.h.
// Main thread only.
#pragma once
#include "core/settings_view.h"
#include "flightmodel/state/fm_settings_fields.h"

struct fm_settings_struct {
  FM_SETTINGS_FIELDS(SETTINGS_VIEW_MEMBER)
};

// Binds the view; a null field falls back to the flight model's own record.
void FM_bind_settings(const fm_settings_struct& settings);
// The view in use; every pointer is valid.
const fm_settings_struct& FM_settings();
// Back to the flight model's own record, all fields 0.
void FM_reset_settings();

// Calls visit(name, field, count) for each field in the list's order: `field` is the view's
// pointer to member (int* or float* of fm_settings_struct), `count` its element count.
template <typename visitor>
void FM_settings_each_field(visitor&& visit) {
#define FM_SETTINGS_VISIT(type, name, count) visit(#name, &fm_settings_struct::name, count);
  FM_SETTINGS_FIELDS(FM_SETTINGS_VISIT)
#undef FM_SETTINGS_VISIT
}
