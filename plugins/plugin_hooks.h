// Services of the simulator that the plug-in host reaches through a hook
// record, bound by the simulator at start (sim/ sits above plugins/); one of
// the hook tables (core/hook_table.h), so an unbound entry is reported.
#pragma once
#include <cstdint>
#include <vector>

#include "core/hook_table.h"

struct AVP_field_struct {
  void* data = nullptr;
  int32_t kind = 0;   // AVDataKind of plugins/datarefs.h
  int32_t count = 1;  // elements, for an array field
};

// The address and kind of a field, for the simulator's side of the settings
// rows.
inline AVP_field_struct AVP_field_of(int* p) { return {p, 1}; }
inline AVP_field_struct AVP_field_of(float* p) { return {p, 2}; }
template <int K>
AVP_field_struct AVP_field_of(int (&a)[K]) {
  return {a, 1, K};
}
template <int K>
AVP_field_struct AVP_field_of(float (&a)[K]) {
  return {a, 2, K};
}

// A variable a setting window edits, and the range its number field or slider keeps.
struct AVP_setting_range_struct {
  const void* data = nullptr;
  double lo = 0.0, hi = 0.0;
};

#define PLUGIN_HOOK_ENTRIES(X)                                                                     \
  /* The settings field behind dataref settings row `id`; {null} for an unknown id. */           \
  X(AVP_field_struct, stg_field, (int id))                                                         \
  /* The setting windows' ranges, for the variables no data set gives one. */                    \
  X(std::vector<AVP_setting_range_struct>, setting_ranges, ())                                    \
  /* A keyboard-style command (APP_handlekey). */                                                  \
  X(void, handlekey, (int use_code, int int_key))                                                  \
  /* Starts or restarts the user's flight with the two start types (init_flt_0). */              \
  X(void, init_flt_0, (int type_start1, int type_start2))

// An entry left null is unbound: its callers skip it (a settings row gets no address, a key or a
// restart does nothing), and the start-up log line names it.
struct plugin_hooks_struct {
  PLUGIN_HOOK_ENTRIES(HOOK_MEMBER)
};

inline constexpr int PLUGIN_HOOK_COUNT = 0 PLUGIN_HOOK_ENTRIES(HOOK_COUNT_ONE);

void AVP_set_plugin_hooks(const plugin_hooks_struct& hooks);
const plugin_hooks_struct& AVP_plugin_hooks();
// The entries by name (record "plugin"), each bound or not.
std::vector<hook_entry_struct> AVP_plugin_hook_entries();

// First ids of the settings rows of the integer and float tables.
inline constexpr int INT_STG_BASE = 0;
inline constexpr int FLOAT_STG_BASE = 1000;
inline constexpr int ARRAY_STG_BASE = 2000;
