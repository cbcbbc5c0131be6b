// Services of the simulator that the plug-in host reaches through a hook
// record, bound by the simulator at start (sim/ sits above plugins/).
#pragma once
#include <cstdint>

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

struct plugin_hooks_struct {
  // The settings field behind dataref settings row `id`; {null} for an unknown
  // id.
  AVP_field_struct (*stg_field)(int id) = nullptr;
  // A keyboard-style command (APP_handlekey).
  void (*handlekey)(int use_code, int int_key) = nullptr;
  // Starts or restarts the user's flight with the two start types (init_flt_0).
  void (*init_flt_0)(int type_start1, int type_start2) = nullptr;
};

void AVP_set_plugin_hooks(const plugin_hooks_struct& hooks);
const plugin_hooks_struct& AVP_plugin_hooks();

// First ids of the settings rows of the integer and float tables.
inline constexpr int INT_STG_BASE = 0;
inline constexpr int FLOAT_STG_BASE = 1000;
inline constexpr int ARRAY_STG_BASE = 2000;
