// Making a read aircraft or weapon safe to use.
#include "aircraft/files/acf_sanitise.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "aircraft/files/acf_autopilot_tuning.h"
#include "aircraft/files/acf_fields.h"
#include "core/acf_struct.h"

// Highest instrument type of the panel's table and cockpit kind known to the programs.
static constexpr int ACF_INS_TYPE_MAX = 653;
static constexpr int ACF_COCKPIT_TYPE_MAX = 7;

void fix_list_class::note(const char* field) {
  ++total_;
  for (int i = 0; i < used_; ++i)
    if (std::strcmp(entries_[i].field, field) == 0) {
      ++entries_[i].count;
      return;
    }
  if (used_ < static_cast<int>(sizeof(entries_) / sizeof(entries_[0])))
    entries_[used_++] = {field, 1};
  else
    ++dropped_;
}

std::string fix_list_class::text() const {
  std::string s;
  for (int i = 0; i < used_; ++i) {
    if (!s.empty()) s += ", ";
    s += entries_[i].field;
    if (entries_[i].count > 1) s += "(" + std::to_string(entries_[i].count) + ")";
  }
  if (dropped_ > 0) s += " and " + std::to_string(dropped_) + " more";
  return s;
}

static void note(fix_list_class* fixes, const char* field) {
  if (fixes) fixes->note(field);
}

static int clamp_int(int* value, int lo, int hi, const char* field, fix_list_class* fixes) {
  int v = *value < lo ? lo : (*value > hi ? hi : *value);
  if (v == *value) return 0;
  *value = v;
  note(fixes, field);
  return 1;
}

// Whether every float word of a block is finite (its exponent bits not all set), without a
// branch per word: almost every read has nothing to repair, and a slot holds over a megabyte of
// floats. Words are taken in pairs, eight at a step, so that a checking build tests a step's
// memory a few times rather than each word. Words as the repairing loop below takes them.
// Its only branches are the loop's own, which tell a coverage-guided fuzzer nothing about the
// file; traced they cost more than the check, so a fuzzing build (clang) leaves them untraced.
#if defined(__clang__)
#define ACF_UNTRACED __attribute__((no_sanitize("coverage")))
#else
#define ACF_UNTRACED
#endif
ACF_UNTRACED static bool floats_all_finite(const unsigned char* p, int size) {
  // An all-set exponent carries into the word's top bit; no other exponent reaches it, nor
  // carries into the other word of a pair.
  constexpr uint64_t exponents = 0x7f8000007f800000u, carry_in = 0x0080000000800000u;
  const int words = (size + 3) / 4;
  uint64_t carry = 0;
  int i = 0;
  for (; i + 8 <= words; i += 8) {
    const unsigned char* step = p + 4 * i;
    for (int k = 0; k < 4; ++k) {
      uint64_t pair;
      std::memcpy(&pair, step + 8 * k, 8);
      carry |= (pair & exponents) + carry_in;
    }
  }
  for (; i < words; ++i) {
    uint32_t bits;
    std::memcpy(&bits, p + 4 * i, 4);
    carry |= (bits & 0x7f800000u) + 0x00800000u;
  }
  return (carry & 0x8000000080000000u) == 0;
}

// Texts end at their last byte at the latest; non-finite floats become 0.
static int sanitise_fields(unsigned char* rec, fld_table table, fix_list_class* fixes) {
  int n = 0;
  for (const fld_struct& f : table) {
    unsigned char* p = rec + f.offset;
    if (f.kind == FLD_TEXT) {
      for (int at = f.text_len - 1; at < f.size; at += f.text_len)
        if (p[at] != 0) {
          p[at] = 0;
          note(fixes, f.name);
          ++n;
        }
    } else if (f.kind == FLD_FLT) {
      if (floats_all_finite(p, f.size)) continue;
      for (int at = 0; at < f.size; at += 4) {
        float v;
        std::memcpy(&v, p + at, 4);
        if (!std::isfinite(v)) {
          v = 0.0f;
          std::memcpy(p + at, &v, 4);
          note(fixes, f.name);
          ++n;
        }
      }
    } else if (f.kind == FLD_PART) {
      n += sanitise_fields(p, acf_part_fields, fixes);
    }
  }
  return n;
}

template <class T>
static unsigned char* bytes_of(T& rec) {
  return reinterpret_cast<unsigned char*>(&rec);
}

static int sanitise_part_grid(veh_part_struct& part, fix_list_class* fixes) {
  return clamp_int(&part.s_dim, 0, ACF_PART_STATIONS, "s_dim", fixes) +
         clamp_int(&part.r_dim, 0, ACF_PART_POINTS, "r_dim", fixes);
}

template <class T>
static int sanitise_array(std::vector<T>& vec, size_t count, fld_table table,
                          fix_list_class* fixes) {
  int n = 0;
  for (size_t i = 0; i < count && i < vec.size(); ++i)
    n += sanitise_fields(bytes_of(vec[i]), table, fixes);
  return n;
}

int ACF_sanitise_read(veh_struct& v, fix_list_class* fixes) {
  veh_image_struct& img = v;
  int n = sanitise_fields(bytes_of(img), acf_image_fields, fixes);
  n += sanitise_array(v.engn, ACF_ENGINES, acf_engn_fields, fixes);
  n += sanitise_array(v.wing, ACF_WINGS, acf_wing_fields, fixes);
  n += sanitise_array(v.part, ACF_PARTS, acf_part_fields, fixes);
  n += sanitise_array(v.gear, ACF_GEAR, acf_gear_fields, fixes);
  n += sanitise_array(v.watt, ACF_WATTS, acf_watt_fields, fixes);
  n += sanitise_array(v.door, ACF_DOORS, acf_door_fields, fixes);
  n += sanitise_array(v.sbrk, ACF_SBRKS, acf_door_fields, fixes);

  n += clamp_int(&v.num_engines, 0, ACF_ENGINES, "num_engines", fixes);
  n += clamp_int(&v.num_thrustpoints, 0, ACF_ENGINES, "num_thrustpoints", fixes);
  n += clamp_int(&v.num_tanks, 0, ACF_TANKS, "num_tanks", fixes);
  n += clamp_int(&v.flap_detents, 0, ACF_FLAP_DETENTS - 1, "flap_detents", fixes);
  for (veh_wing_struct& w : v.wing) n += clamp_int(&w.els, 0, ACF_WING_ELS, "els", fixes);
  for (veh_part_struct& part : v.part) n += sanitise_part_grid(part, fixes);

  for (int& t : v.ins_type)
    if (t < -1 || t > ACF_INS_TYPE_MAX) {
      t = -1;
      note(fixes, "ins_type");
      ++n;
    }
  // Both panels divide by a used slot's scale: one that is not a positive number becomes 1.
  for (int s = 0; s < ACF_PANEL_INS; ++s) {
    float& size = v.ins_size[s];
    if (v.ins_type[s] != -1 && (!(size > 0.0f) || !std::isfinite(size))) {
      size = 1.0f;
      note(fixes, "ins_size");
      ++n;
    }
  }
  if (v.cockpit_type < 0 || v.cockpit_type > ACF_COCKPIT_TYPE_MAX) {
    v.cockpit_type = 0;
    note(fixes, "cockpit_type");
    ++n;
  }
  return n;
}

int WPN_sanitise_read(wpn_struct& w, fix_list_class* fixes) {
  int n = sanitise_fields(bytes_of(w), wpn_fields, fixes);
  return n + sanitise_part_grid(w.part, fixes);
}

static int raise_zero(float* value, float repaired, const char* field, fix_list_class* fixes) {
  if (*value != 0.0f) return 0;
  *value = repaired;
  note(fixes, field);
  return 1;
}

static int raise_below(float* value, float floor, bool or_equal, const char* field,
                       fix_list_class* fixes) {
  if (or_equal ? *value > floor : *value >= floor) return 0;
  *value = floor;
  note(fixes, field);
  return 1;
}

int ACF_sanitise_sim(veh_struct& v, fix_list_class* fixes) {
  int n = 0;
  n += raise_zero(&v.fuel_intro_time_prop, 5.0f, "fuel_intro_time_prop", fixes);
  n += raise_zero(&v.fuel_intro_time_jet, 10.0f, "fuel_intro_time_jet", fixes);
  n += raise_zero(&v.throt_time_prop, 1.0f, "throt_time_prop", fixes);
  n += raise_zero(&v.throt_time_jet, 1.0f, "throt_time_jet", fixes);
  n += raise_zero(&v.inertia_rat_prop, 1.0f, "inertia_rat_prop", fixes);
  n += raise_zero(&v.spool_time_jet, 1.0f, "spool_time_jet", fixes);

  constexpr float trim_floor = 0.001f;
  n += raise_below(&v.min_trim_elev, trim_floor, true, "min_trim_elev", fixes);
  n += raise_below(&v.max_trim_elev, trim_floor, true, "max_trim_elev", fixes);
  n += raise_below(&v.min_trim_ailn, trim_floor, true, "min_trim_ailn", fixes);
  n += raise_below(&v.max_trim_ailn, trim_floor, true, "max_trim_ailn", fixes);
  n += raise_below(&v.min_trim_rudd, trim_floor, true, "min_trim_rudd", fixes);
  n += raise_below(&v.max_trim_rudd, trim_floor, true, "max_trim_rudd", fixes);

  n += raise_zero(&v.max_ITT, 680.0f, "max_ITT", fixes);
  n += raise_zero(&v.max_EGT, 1450.0f, "max_EGT", fixes);
  n += raise_zero(&v.max_CHT, 500.0f, "max_CHT", fixes);
  n += raise_zero(&v.max_OILT, 245.0f, "max_OILT", fixes);
  n += raise_zero(&v.max_OILP, 115.0f, "max_OILP", fixes);
  n += raise_zero(&v.max_FUELP, 30.0f, "max_FUELP", fixes);

  // Tuning of the aircraft's own that the autopilot divides by; without it the loader's
  // defaults replace the whole set anyway.
  if (v.custom_autopilot)
    for (const acf_ott_default_struct& d : ACF_OTT_DEFAULTS)
      if (d.divisor && !(v.*d.field > 0.0f)) {
        v.*d.field = d.value;
        note(fixes, d.name);
        ++n;
      }

  constexpr float size_floor = 0.01f;
  for (veh_gear_struct& g : v.gear) {
    n += raise_zero(&g.cyc_time, 1.0f, "cyc_time", fixes);
    n += raise_below(&g.tire_radius, size_floor, false, "tire_radius", fixes);
  }
  for (veh_wing_struct& w : v.wing) n += raise_below(&w.Croot, size_floor, false, "Croot", fixes);
  return n;
}
