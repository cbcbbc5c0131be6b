// Comparing two stored aircraft files field by field: which named fields differ, leaving out the
// values the editor derives afresh whenever it opens an aircraft and stores as it derived them.
#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <set>
#include <string>

#include "aircraft/files/acf_fields.h"
#include "core/acf_struct.h"

// The bytes before the record in a stored aircraft file.
inline constexpr size_t HC_ACF_FILE_HEADER = 5;

// The field of an aircraft file's body (after its header) holding byte `at`: the record's own
// fields, then the element arrays in file order.
inline std::string hc_acf_field_at(size_t at) {
  auto in = [](size_t at, fld_table fields, const std::string& prefix) {
    for (const fld_struct& f : fields)
      if (at >= static_cast<size_t>(f.offset) && at < static_cast<size_t>(f.offset + f.size))
        return prefix + f.name;
    return prefix + "offset " + std::to_string(at);
  };
  if (at < sizeof(veh_image_struct)) return in(at, acf_image_fields, "");
  at -= sizeof(veh_image_struct);
  struct array_row {
    const char* name;
    size_t count, size;
    fld_table fields;
  };
  const array_row arrays[] = {
      {"engine", ACF_ENGINES, sizeof(veh_engn_struct), acf_engn_fields},
      {"wing", ACF_WINGS, sizeof(veh_wing_struct), acf_wing_fields},
      {"part", ACF_PARTS, sizeof(veh_part_struct), acf_part_fields},
      {"gear", ACF_GEAR, sizeof(veh_gear_struct), acf_gear_fields},
      {"attachment", ACF_WATTS, sizeof(veh_watt_struct), acf_watt_fields},
      {"door", ACF_DOORS, sizeof(veh_door_struct), acf_door_fields},
      {"speed brake", ACF_SBRKS, sizeof(veh_door_struct), acf_door_fields},
  };
  for (const array_row& a : arrays) {
    if (at < a.count * a.size)
      return in(at % a.size, a.fields,
                std::string(a.name) + " " + std::to_string(at / a.size) + " ");
    at -= a.count * a.size;
  }
  return "past the end";
}

// Whether a field named by hc_acf_field_at is one the editor derives on opening: its mesh and
// extents (from the design), the tyres' heights (from the gear and its deflection) and the
// cockpit object it looked up.
inline bool hc_acf_derived_on_opening(const std::string& field) {
  static const std::set<std::string> derived = {"cockpit_M_inn", "size_tot", "size_x", "size_z",
                                                "geo_xyz",       "nrm_xyz",  "st",     "ca_xyz",
                                                "co_xyz"};
  const std::string name = field.substr(field.rfind(' ') + 1);
  if (derived.count(name)) return true;
  // The tyre bodies, parts 85 to 94, stand where their gear puts them.
  int part = -1;
  return name == "part_y" && std::sscanf(field.c_str(), "part %d", &part) == 1 && part >= 85 &&
         part < 85 + ACF_GEAR;
}

// The fields in which two stored files differ, but for the derived ones and any byte for which
// `expected` (given the byte's offset in the file) is true. Files of different sizes differ in
// "the file's size".
inline std::set<std::string> hc_acf_other_differences(
    const std::string& before, const std::string& after,
    const std::function<bool(size_t)>& expected = {}) {
  std::set<std::string> other;
  if (before.size() != after.size()) {
    other.insert("the file's size");
    return other;
  }
  for (size_t i = 0; i < after.size(); ++i) {
    if (after[i] == before[i] || (expected && expected(i))) continue;
    if (i < HC_ACF_FILE_HEADER) {
      other.insert("header");
      continue;
    }
    const std::string field = hc_acf_field_at(i - HC_ACF_FILE_HEADER);
    if (!hc_acf_derived_on_opening(field)) other.insert(field);
  }
  return other;
}
