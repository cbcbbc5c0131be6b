// Fixtures shared by the aircraft and weapon file tests: patterned records, byte-order twins
// built from the tests' own list of byte fields, and a guard that restores every setting the
// file modules keep.
#pragma once
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "aircraft/files/acf_io.h"
#include "aircraft/files/old_io.h"
#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/con_units.h"
#include "core/hl_types.h"
#include "core/program.h"
#include "core/records_reset.h"
#include "platform/files.h"
#include "platform/plat_test_seams.h"
#include "tests/support/global_guard.h"
#include "tests/support/global_guard_aircraft.h"

namespace acf_fixture {

inline constexpr size_t ACF_FILE_BYTES = 1409905;
inline constexpr size_t WPN_FILE_BYTES = 13065;

// Where the stored arrays start in an aircraft file, their element size and count.
struct stored_array_row {
  size_t file_offset, element, count;
};
inline const stored_array_row stored_arrays[] = {
    {157149, 160, 8},   {158429, 1740, 56}, {255869, 12004, 95}, {1396249, 108, 10},
    {1397329, 72, 24},  {1399057, 452, 20}, {1408097, 452, 4}};

// Byte ranges that hold text or single bytes, relative to the start of their record.
struct byte_range {
  size_t offset, size;
};
inline const std::vector<byte_range> image_bytes = {
    {12, 500}, {512, 500}, {1012, 40}, {1052, 500}, {1552, 500}, {2052, 40}, {137200, 300}};
inline const std::vector<byte_range> wing_bytes = {{12, 40}, {52, 40}, {92, 40}, {132, 40},
                                                   {288, 4}};
inline const std::vector<byte_range> part_bytes = {{11644, 360}};
inline const std::vector<byte_range> watt_bytes = {{0, 40}};
inline const std::vector<byte_range> no_bytes = {};
inline const std::vector<byte_range> weapon_bytes = {{224, 160}, {656 + 11644, 360}};

inline bool in_ranges(const std::vector<byte_range>& ranges, size_t at) {
  for (const byte_range& r : ranges)
    if (at >= r.offset && at < r.offset + r.size) return true;
  return false;
}

// Reverses every 4-byte word of the record at `rec` outside the byte ranges.
inline void swap_record(char* rec, size_t size, const std::vector<byte_range>& bytes) {
  for (size_t at = 0; at + 4 <= size; at += 4) {
    if (in_ranges(bytes, at)) continue;
    std::swap(rec[at], rec[at + 3]);
    std::swap(rec[at + 1], rec[at + 2]);
  }
}

inline std::string a_header(int version) {
  uint32_t v = static_cast<uint32_t>(version);
  return std::string{'a', char(v >> 24), char(v >> 16 & 0xff), char(v >> 8 & 0xff),
                     char(v & 0xff)};
}

// The same aircraft file in the other byte order.
inline std::string acf_a_twin(const std::string& i_file) {
  std::string a = i_file;
  a.replace(0, 5, a_header(8000));
  swap_record(&a[5], 157144, image_bytes);
  const std::vector<byte_range>* arrays[] = {&no_bytes,   &wing_bytes, &part_bytes, &no_bytes,
                                             &watt_bytes, &no_bytes,   &no_bytes};
  for (int k = 0; k < 7; ++k)
    for (size_t i = 0; i < stored_arrays[k].count; ++i)
      swap_record(&a[stored_arrays[k].file_offset + i * stored_arrays[k].element],
                  stored_arrays[k].element, *arrays[k]);
  return a;
}

inline std::string wpn_a_twin(const std::string& i_file) {
  std::string a = i_file;
  a.replace(0, 5, a_header(800));
  swap_record(&a[5], 13060, weapon_bytes);
  return a;
}

// Every 4-byte word a distinct finite float whose bytes do not read the same backwards.
inline void fill_words(void* rec, size_t size, uint32_t seed) {
  unsigned char* p = static_cast<unsigned char*>(rec);
  for (size_t at = 0; at + 4 <= size; at += 4) {
    float v = 1.25f + static_cast<float>((seed + at / 4) % 100000) * 0.5f;
    std::memcpy(p + at, &v, 4);
  }
}

inline void fill_text(char* field, size_t size, char first) {
  for (size_t i = 0; i + 1 < size; ++i) field[i] = static_cast<char>(first + i % 23);
  field[size - 1] = 0;
}

// Slot p patterned in every field, with counts and indices inside their ranges, texts of full
// length with their terminator, no cockpit objects, and name and path as given.
inline void fill_pattern_acf(int p, const std::string& name, const std::string& path) {
  clear_acf(p);
  veh_struct& v = veh[p];
  fill_words(static_cast<veh_image_struct*>(&v), sizeof(veh_image_struct), 1);
  uint32_t seed = 7;
  for (auto& e : v.engn) fill_words(&e, sizeof(e), seed += 131);
  for (auto& e : v.wing) fill_words(&e, sizeof(e), seed += 131);
  for (auto& e : v.part) fill_words(&e, sizeof(e), seed += 131);
  for (auto& e : v.gear) fill_words(&e, sizeof(e), seed += 131);
  for (auto& e : v.watt) fill_words(&e, sizeof(e), seed += 131);
  for (auto& e : v.door) fill_words(&e, sizeof(e), seed += 131);
  for (auto& e : v.sbrk) fill_words(&e, sizeof(e), seed += 131);

  std::strcpy(v.name, name.c_str());
  std::memset(v.name + name.size(), 0, sizeof(v.name) - name.size());
  std::strcpy(v.path, path.c_str());
  std::memset(v.path + path.size(), 0, sizeof(v.path) - path.size());
  fill_text(v.tailnum, sizeof(v.tailnum), 'A');
  fill_text(v.author, sizeof(v.author), 'a');
  fill_text(v.descrip, sizeof(v.descrip), 'B');
  fill_text(v.ICAO, sizeof(v.ICAO), 'C');
  for (int i = 0; i < ACF_PANEL_INS; ++i) {
    v.ins_specs[i] = static_cast<unsigned char>(i * 7 + 1);
    v.ins_type[i] = i % 2 ? -1 : (i * 3) % 654;
  }
  v.num_engines = 2;
  v.num_thrustpoints = 3;
  v.num_tanks = 3;
  v.flap_detents = 9;
  v.cockpit_type = 7;
  v.cockpit_M_inn = -1;
  v.cockpit_M_out = -1;
  for (int i = 0; i < ACF_WINGS; ++i) {
    veh_wing_struct& w = v.wing[i];
    w.els = i % 11;
    fill_text(w.Rafl0, 40, 'D');
    fill_text(w.Rafl1, 40, 'E');
    fill_text(w.Tafl0, 40, 'F');
    fill_text(w.Tafl1, 40, 'G');
    w.rev_con = static_cast<char>(i % 2);
    w.rev_con_unused[0] = 3;
    w.rev_con_unused[1] = 5;
    w.rev_con_unused[2] = 9;
  }
  for (int i = 0; i < ACF_PARTS; ++i) {
    veh_part_struct& part = v.part[i];
    part.s_dim = i % 21;
    part.r_dim = i % 19;
    for (int s = 0; s < ACF_PART_STATIONS; ++s)
      for (int r = 0; r < ACF_PART_POINTS; ++r)
        part.locked[s][r] = static_cast<char>((s * 18 + r + i) % 4);
  }
  for (int i = 0; i < ACF_WATTS; ++i) fill_text(v.watt[i].watt_name, 40, 'H');
}

// A weapon record patterned in every field, in range, with fin names of full length.
inline void fill_pattern_wpn(wpn_struct* w, int type) {
  fill_words(w, sizeof(*w), 11);
  w->type = type;
  w->action_mode = 0;
  w->free_flyer = (type >= 1 && type <= 4) ? 0 : 1;
  w->warhead_type = 2;
  w->target_index = 5;
  for (int f = 0; f < WPN_FINS; ++f) fill_text(w->mis_afl[f], 40, static_cast<char>('K' + f));
  w->part.s_dim = 20;
  w->part.r_dim = 18;
  w->part.part_eq = 1;
  for (int s = 0; s < ACF_PART_STATIONS; ++s)
    for (int r = 0; r < ACF_PART_POINTS; ++r) w->part.locked[s][r] = static_cast<char>(s + r);
}

// Restores the programs' settings and the file modules' hooks when a test ends (the shared guard),
// and the reader's policy and the save fault, which have no saved form: they go back to the
// defaults every test starts from.
class settings_guard_class {
 public:
  settings_guard_class() { CON_set_units(con); }
  ~settings_guard_class() {
    ACF_reset_post_read_policy();
    PLAT_set_save_fault(PLAT_FAULT_NONE);
  }
  settings_guard_class(const settings_guard_class&) = delete;
  settings_guard_class& operator=(const settings_guard_class&) = delete;

 private:
  global_guard_class guard_;
};

inline bool same_bytes(const void* a, const void* b, size_t n) {
  return std::memcmp(a, b, n) == 0;
}

}  // namespace acf_fixture
