// Fixtures of the older aircraft and weapon file tests: a small, distinctive older aircraft and
// weapon built in code, and the writer that stores them as files of either byte order. The writer
// walks the same field table as the reader, but reverses the words itself.
#pragma once
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "aircraft/acf_geometry_util.h"
#include "aircraft/files/old_fields.h"
#include "aircraft/files/old_io.h"
#include "aircraft/files/old_struct.h"

namespace old_fixture {

inline constexpr size_t OLD_ACF_FILE_BYTES = 647101;
inline constexpr size_t OLD_WPN_FILE_BYTES = 13885;

// Old elements of the fixture aircraft.
inline constexpr int E_PROP = 0;  // the propeller disc of the one engine
inline constexpr int E_WING_R = 8;
inline constexpr int E_WING_L = 9;
inline constexpr int E_STAB = 12;
inline constexpr int E_FIN = 30;  // a further surface: wing and part 42
inline constexpr int E_FUSELAGE = 44;
inline constexpr int E_GEAR[3] = {67, 68, 69};

// Every 4-byte number of the record a value no other word has: ints from int_base and floats from
// float_base up, counted by word, so that no repair threshold is met and any misplaced word shows.
inline void fill_distinct(void* rec, old_fld_table table, int32_t int_base = 2000,
                          float float_base = 1000.25f) {
  unsigned char* base = static_cast<unsigned char*>(rec);
  for (const old_fld_struct& r : table) {
    for (int at = r.fld.offset; at + 4 <= r.fld.offset + r.fld.size; at += 4) {
      const int word = at / 4;
      if (r.fld.kind == FLD_INT) {
        const int32_t v = int_base + word;
        std::memcpy(base + at, &v, 4);
      } else if (r.fld.kind == FLD_FLT || r.fld.kind == FLD_RESERVED) {
        const float v = float_base + 0.5f * static_cast<float>(word);
        std::memcpy(base + at, &v, 4);
      }
    }
  }
}

// `size - 1` characters starting at `first`, cycling through 23 letters, then a terminator.
inline void fill_text(char* field, size_t size, char first) {
  for (size_t i = 0; i + 1 < size; ++i) field[i] = static_cast<char>(first + i % 23);
  field[size - 1] = 0;
}

inline void set_text(char* field, size_t size, const char* text) {
  std::memset(field, 0, size);
  std::strncpy(field, text, size - 1);
}

// The fixture aircraft: a fuselage, two wings, a stabiliser and a fin, one propeller engine, three
// gear legs, two doors and one weapon attachment. Every numeric field is distinct (see
// fill_distinct), counts and codes are within their ranges, texts are at their longest. Variant 1
// is another aircraft of the same shape: every number and text differs from variant 0's.
inline std::unique_ptr<OLD_veh_struct> make_aircraft(int variant = 0) {
  auto o = std::make_unique<OLD_veh_struct>();
  std::memset(o.get(), 0, sizeof(OLD_veh_struct));
  if (variant == 0)
    fill_distinct(o.get(), old_veh_fields);
  else
    fill_distinct(o.get(), old_veh_fields, 400000, 200000.75f);
  const char shift = static_cast<char>(variant ? 3 : 0);

  set_text(o->name, sizeof(o->name), "Old Trainer.acf");
  set_text(o->path, sizeof(o->path), "Aircraft:Old:Old Trainer.acf");
  fill_text(o->tailnum, sizeof(o->tailnum), 'A' + shift);  // 39 characters
  fill_text(o->author, sizeof(o->author), 'a' + shift);    // 499 characters
  fill_text(o->descrip, sizeof(o->descrip), 'B' + shift);
  fill_text(o->ICAO, sizeof(o->ICAO), 'C' + shift);  // 39 characters
  o->ICAO_unused[0] = 'x';
  o->ICAO_unused[1] = 'y';
  o->is_hm = 'h';
  o->is_ga = 'g';
  for (int i = 0; i < OLD_ELEMS; ++i) o->rev_con[i] = static_cast<char>(1 + (i * 5 + shift) % 101);
  for (int i = 0; i < 7; ++i) o->xchr_overflow[i] = static_cast<char>('p' + i);

  for (int i = 0; i < OLD_ELEMS; ++i) {
    o->part_eq[i] = 0;
    o->els[i] = 0;
  }
  for (int i :
       {E_PROP, E_WING_R, E_WING_L, E_STAB, E_FIN, E_FUSELAGE, E_GEAR[0], E_GEAR[1], E_GEAR[2]})
    o->part_eq[i] = 1;
  for (int i : {E_PROP, E_WING_R, E_WING_L, E_STAB, E_FIN}) {
    o->els[i] = 4;
    set_text(o->Rafl0[i], 40, "Root Low.afl");
    set_text(o->Rafl1[i], 40, "Root High.afl");
    set_text(o->Tafl0[i], 40, "Tip Low.afl");
    set_text(o->Tafl1[i], 40, "Tip High.afl");
  }
  fill_text(o->Rafl0[E_FIN], 40,
            'D' + shift);  // the fin's names: 39 characters each
  fill_text(o->Rafl1[E_FIN], 40, 'E' + shift);
  fill_text(o->Tafl0[E_FIN], 40, 'F' + shift);
  fill_text(o->Tafl1[E_FIN], 40, 'G' + shift);
  o->is_left[E_WING_L] = 1;
  o->is_left[E_WING_R] = 0;
  for (int i = 0; i < OLD_ELEMS; ++i) o->gear_type[i] = 2;

  o->num_engines = 1;
  o->num_thrustpoints = 1;
  o->num_tanks = 2;
  o->flap_detents = 3;
  o->cockpit_type = 2;
  o->has_HOOPS_HUD = 2;
  for (int k = 0; k < OLD_INS; ++k) o->ins_type[k] = k % 2 ? -1 : (k * 7 + variant) % 613;
  for (int d = 0; d < OLD_DOORS; ++d) o->gear_door_typ[d] = d < 2 ? 1 + d : 0;
  set_text(o->wpn_name[0], 500, variant ? "Rocket.wpn" : "Bomb.wpn");
  return o;
}

// The fixture weapon: a missile with four named fins and a body of 20 x 18 points.
inline OLD_wpn_struct make_weapon() {
  OLD_wpn_struct w;
  std::memset(&w, 0, sizeof(w));
  fill_distinct(&w, old_wpn_fields);
  w.type = 8;
  w.free_flyer = 7;
  w.action_mode = 2;
  w.warhead_type = 1;
  for (int f = 0; f < OLD_FINS; ++f) fill_text(w.mis_afl[f], 40, static_cast<char>('K' + f));
  for (int i = 0; i < 1000; ++i) w.xchr_overflow[i] = static_cast<char>(i % 97 + 1);
  return w;
}

inline std::string header(char order, int version) {
  const uint32_t v = static_cast<uint32_t>(version);
  if (order == 'a')
    return std::string{'a', char(v >> 24), char(v >> 16 & 0xff), char(v >> 8 & 0xff),
                       char(v & 0xff)};
  return std::string{'i', char(v & 0xff), char(v >> 8 & 0xff), char(v >> 16 & 0xff), char(v >> 24)};
}

// The record stored as a file: header, then the image; in the "a" order every 4-byte number of the
// table is reversed and texts and bytes stay as they are.
inline std::string file_bytes(const void* rec, size_t size, old_fld_table table, char order,
                              int version) {
  std::string image(static_cast<const char*>(rec), size);
  if (order == 'a')
    for (const old_fld_struct& r : table) {
      if (r.fld.kind != FLD_INT && r.fld.kind != FLD_FLT && r.fld.kind != FLD_RESERVED) continue;
      for (int at = r.fld.offset; at + 4 <= r.fld.offset + r.fld.size; at += 4) {
        std::swap(image[at], image[at + 3]);
        std::swap(image[at + 1], image[at + 2]);
      }
    }
  return header(order, version) + image;
}

inline std::string aircraft_file(const OLD_veh_struct& o, char order, int version) {
  return file_bytes(&o, sizeof(o), old_veh_fields, order, version);
}

inline std::string weapon_file(const OLD_wpn_struct& w, char order) {
  return file_bytes(&w, sizeof(w), old_wpn_fields, order, 1);
}

// Plugs the aircraft library's door grid and texture services into the conversion, as each
// program's start does, and unplugs them when the test ends.
class geometry_hooks_class {
 public:
  geometry_hooks_class()
      : door_(OLD_set_door_geo_hook(set_door_geo)), st_(OLD_set_base_st_hook(set_base_st)) {}
  ~geometry_hooks_class() {
    OLD_set_door_geo_hook(door_);
    OLD_set_base_st_hook(st_);
  }
  geometry_hooks_class(const geometry_hooks_class&) = delete;
  geometry_hooks_class& operator=(const geometry_hooks_class&) = delete;

 private:
  old_door_geo_fn door_;
  old_base_st_fn st_;
};

}  // namespace old_fixture
