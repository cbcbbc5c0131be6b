// Helpers that build plain dataref rows from field addresses: the row's kind
// follows the field's type, so a row over a field of the other type converts by
// value.
#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_consts.h"
#include "core/hl_types.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "core/nav_struct.h"
#include "core/plug_struct.h"
#include "core/ren_struct.h"
#include "core/scn_struct.h"
#include "plugins/datarefs.h"
#include "plugins/plugin_hooks.h"

inline AVDataItem AVP_row(const char* n, int w, int* p) { return {n, w, p, AVD_INT_FIELD}; }
inline AVDataItem AVP_row(const char* n, int, const int* p) {
  return {n, 0, const_cast<int*>(p), AVD_INT_FIELD};
}
inline AVDataItem AVP_row(const char* n, int w, float* p) { return {n, w, p, AVD_FLOAT_FIELD}; }
inline AVDataItem AVP_row(const char* n, int w, double* p) { return {n, w, p, AVD_NATIVE}; }
// A pointer field is never served: it reads 0 and takes no writes.
template <class T>
AVDataItem AVP_row(const char* n, int, T**) {
  return {n, 0, nullptr, AVD_NATIVE};
}
inline AVDataItem AVP_fail_row(const char* n, int w, int item) {
  return {n, w, &flt[0].fail_stat[item], AVD_BYTE_ITEMS};
}
inline AVDataItem AVP_stg_row(const char* n, int w, int id) {
  AVDataItem row{n, w, nullptr, AVD_NATIVE};
  row.stg_id = id;
  return row;
}

// Element `index` of a record vector, one field of it; an index past the
// vector's size gives a row that reads 0 and takes no writes.
#define AVP_ELEM(name, w, vec, index, member)                            \
  (size_t(index) < (vec).size() ? AVP_row(name, w, &(vec)[index].member) \
                                : AVDataItem{name, 0, nullptr, AVD_NATIVE})

// A contiguous array row over a fixed array (of any rank, walked as stored): never more
// elements than the array holds.
template <class A>
AVArrayDataItem AVP_arr(const char* n, int w, A& a, int count) {
  using T = std::remove_all_extents_t<A>;
  static_assert(sizeof(T) == 4, "array rows serve 4-byte elements");
  constexpr int held = int(sizeof(A) / sizeof(T));
  return {n, w, count < held ? count : held, reinterpret_cast<T*>(&a),
          std::is_same_v<T, float> ? int32_t(AVD_FLOAT_FIELD) : int32_t(AVD_INT_FIELD)};
}
// One field of each gear leg of the aircraft, one value per leg: an array row that steps by the
// gear record.
inline AVArrayDataItem AVP_gear_arr(const char* n, int w, size_t field_at, int32_t kind) {
  AVArrayDataItem row{n, w, 0, nullptr, kind};
  std::vector<veh_gear_struct>& g = veh[0].gear;
  if (!g.empty()) {
    row.data = reinterpret_cast<uint8_t*>(g.data()) + field_at;
    row.count = int32_t(g.size() < size_t(ACF_GEAR) ? g.size() : size_t(ACF_GEAR));
  }
  row.stride = int32_t(sizeof(veh_gear_struct));
  return row;
}
inline AVArrayDataItem AVP_stg_arr(const char* n, int w, int id, int count) {
  AVArrayDataItem row{n, w, count, nullptr};
  row.stg_id = id;
  return row;
}

extern int AVP_zero_int;
extern int AVP_weapon_count;
extern int gPropFontsSDK;

// Fills the settings rows' addresses from the simulator's hook.
void AVP_complete_stg_rows(AVDataItem* rows);
