// Every field the snapshot lists name (sim/snapshot.h) changed, saved, scrambled and recalled:
// each comes back within its byte's step, and the lists with the record's own loops cover the
// byte area, the flag word and the ten floats exactly once.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/nav_struct.h"
#include "core/ren_struct.h"
#include "core/snap_struct.h"
#include "sim/snapshot.h"
#include "sim/stg_struct.h"
#include "tests/sim/snapshot_fixture.h"

namespace {

using snapshot_fixture::SnapshotTest;

// A fraction of the byte's range that differs from byte to byte, so two fields decoded into
// each other's places show.
float sft_fraction(int n) { return 0.1f + 0.1f * static_cast<float>(n % 8); }

// The value each coding is given, from the byte number and full scale.
#define SFT_WANT_U(n, s) (sft_fraction(n) * (s))
#define SFT_WANT_A360(n, s) (sft_fraction(n) * (s))
#define SFT_WANT_S(n, s) ((2.0f * sft_fraction(n) - 1.0f) * 0.9f * (s))
#define SFT_WANT_BARO(n, s) (29.0f + 2.0f * sft_fraction(n))
#define SFT_WANT_RAW(n, s) (n)
// Half a step of the coding (a whole one for the signed forms, whose steps are twice as wide).
#define SFT_TOL_U(s) ((s) / 255.0f * 0.5f + 1e-4f)
#define SFT_TOL_A360(s) ((s) / 255.0f * 0.5f + 1e-3f)
#define SFT_TOL_S(s) ((s) / 255.0f + 1e-4f)
#define SFT_TOL_BARO(s) ((s) / 255.0f + 1e-4f)
#define SFT_TOL_RAW(s) 0.0f

// The engine bytes' full scales for the aircraft snapshot_fixture::load_lists builds (with the
// round-trip state's 1499 degree EGT limit): each limit plus one, N1 and N2 110 %, mixture 1,
// fuel flow 0.5 kg/s per unit of power times 2 plus 1, DVinc 350.
float sft_engine_scale(const std::string& member) {
  struct row {
    const char* name;
    float scale;
  };
  static const row rows[] = {{"thro_ref", 2.0f},  {"prop_rsc", 255.0f}, {"mixt", 1.0f},
                             {"N1", 110.0f},      {"N2", 110.0f},       {"MPR", 30.0f},
                             {"EPR", 1.0f},       {"TRQ_nm", 1.0f},     {"FF_kgs", 2.0f},
                             {"ITT", 900.0f},     {"EGT", 1500.0f},     {"pitch_deg_ref", 30.0f},
                             {"tacrad_PROP", 255.0f}, {"DVinc", 350.0f}};
  for (const row& r : rows)
    if (member == r.name) return r.scale;
  ADD_FAILURE() << member << " has no scale in the test's table";
  return 1.0f;
}

TEST_F(SnapshotTest, EveryListedFieldComesBackFromSaveAndRecall) {
  // Two passes: the flags in one pattern and then its complement, so a flag stuck at 0 or 1 or
  // read from its neighbour's bit shows.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    snapshot_fixture::set_round_trip_state(0);
    flt_struct& f = flt[0];
    const int em = 0;  // ins_emer01 is 0 in the fixture

#define SFT_SET_BYTE(n, coding, scale, member, value, gate) \
  value = static_cast<std::remove_reference_t<decltype(value)>>(SFT_WANT_##coding(n, scale));
    SNAP_BYTE_FIELDS(SFT_SET_BYTE)
#undef SFT_SET_BYTE
#define SFT_SET_FLAG(bit, member, value, gate) value = (bit + pass) % 2;
    SNAP_FLAG_FIELDS(SFT_SET_FLAG)
#undef SFT_SET_FLAG
#define SFT_SET_HI_DEF(k, value, gate) value = 100.0f + 11.5f * (k);
    SNAP_HI_DEF_FIELDS(SFT_SET_HI_DEF)
#undef SFT_SET_HI_DEF
    int field = 0;
#define SFT_SET_ENGINE(index, member)                                                      \
  for (int i = 0; i < SNAP_ENGINES; ++i)                                                   \
    f.engn[i].member = sft_fraction(field + i) * sft_engine_scale(#member);                \
  ++field;
    SNAP_ENGINE_FIELDS(SFT_SET_ENGINE)
#undef SFT_SET_ENGINE

    snap_struct s;
    std::memset(&s, 0, sizeof s);
    snap_save(&s, 0);

    // Everything the lists name set to a value no field was given.
#define SFT_SCRAMBLE_BYTE(n, coding, scale, member, value, gate) \
  value = static_cast<std::remove_reference_t<decltype(value)>>(-7);
    SNAP_BYTE_FIELDS(SFT_SCRAMBLE_BYTE)
#undef SFT_SCRAMBLE_BYTE
#define SFT_SCRAMBLE_FLAG(bit, member, value, gate) value = 1 - (bit + pass) % 2;
    SNAP_FLAG_FIELDS(SFT_SCRAMBLE_FLAG)
#undef SFT_SCRAMBLE_FLAG
#define SFT_SCRAMBLE_HI_DEF(k, value, gate) value = -1.0f;
    SNAP_HI_DEF_FIELDS(SFT_SCRAMBLE_HI_DEF)
#undef SFT_SCRAMBLE_HI_DEF
#define SFT_SCRAMBLE_ENGINE(index, member) \
  for (int i = 0; i < SNAP_ENGINES; ++i) f.engn[i].member = -5.0f;
    SNAP_ENGINE_FIELDS(SFT_SCRAMBLE_ENGINE)
#undef SFT_SCRAMBLE_ENGINE

    snap_recall(s, s, 0.0f);

#define SFT_CHECK_BYTE(n, coding, scale, member, value, gate)                                 \
  EXPECT_NEAR(static_cast<double>(value), static_cast<double>(SFT_WANT_##coding(n, scale)), \
              SFT_TOL_##coding(scale))                                                      \
      << "byte " << n << " " #member;
    SNAP_BYTE_FIELDS(SFT_CHECK_BYTE)
#undef SFT_CHECK_BYTE
#define SFT_CHECK_FLAG(bit, member, value, gate) \
  EXPECT_EQ(value, (bit + pass) % 2) << "bit " << bit << " " #member;
    SNAP_FLAG_FIELDS(SFT_CHECK_FLAG)
#undef SFT_CHECK_FLAG
#define SFT_CHECK_HI_DEF(k, value, gate) EXPECT_EQ(value, 100.0f + 11.5f * (k)) << "hi_defs " << k;
    SNAP_HI_DEF_FIELDS(SFT_CHECK_HI_DEF)
#undef SFT_CHECK_HI_DEF
    field = 0;
#define SFT_CHECK_ENGINE(index, member)                                                     \
  for (int i = 0; i < SNAP_ENGINES; ++i) {                                                  \
    const float scale = sft_engine_scale(#member);                                          \
    EXPECT_NEAR(f.engn[i].member, sft_fraction(field + i) * scale, scale / 255.0f * 0.5f + 1e-4f) \
        << "engine " << i << " " #member;                                                   \
  }                                                                                         \
  ++field;
    SNAP_ENGINE_FIELDS(SFT_CHECK_ENGINE)
#undef SFT_CHECK_ENGINE
  }
}

// The lists and the record's own loops (gear 13..22, rotors 23..26, steering 35, engines and
// failures 60..119, ship headings 120..121; engines' flags 13..20) name every byte from 2 to 121,
// every bit from 0 to 29 and every float of hi_defs once: a byte no entry writes would travel as
// whatever the record held.
TEST(SnapshotFieldLists, CoverTheRecordOnce) {
  int bytes[SNAP_BYTES] = {};
  for (int n = 13; n <= 26; ++n) ++bytes[n];
  ++bytes[35];
  for (int n = 60; n <= 121; ++n) ++bytes[n];
#define SFT_COUNT_BYTE(n, coding, scale, member, value, gate) ++bytes[n];
  SNAP_BYTE_FIELDS(SFT_COUNT_BYTE)
#undef SFT_COUNT_BYTE
  for (int n = 2; n < SNAP_BYTES; ++n) EXPECT_EQ(bytes[n], 1) << "byte " << n;

  int bits[32] = {};
  for (int b = 13; b <= 20; ++b) ++bits[b];
#define SFT_COUNT_FLAG(bit, member, value, gate) ++bits[bit];
  SNAP_FLAG_FIELDS(SFT_COUNT_FLAG)
#undef SFT_COUNT_FLAG
  for (int b = 0; b < 32; ++b) EXPECT_EQ(bits[b], b < 30 ? 1 : 0) << "bit " << b;

  int hi[10] = {};
#define SFT_COUNT_HI_DEF(k, value, gate) ++hi[k];
  SNAP_HI_DEF_FIELDS(SFT_COUNT_HI_DEF)
#undef SFT_COUNT_HI_DEF
  for (int k = 0; k < 10; ++k) EXPECT_EQ(hi[k], 1) << "hi_defs " << k;

  int engine_fields = 0;
#define SFT_COUNT_ENGINE(index, member) ++engine_fields;
  SNAP_ENGINE_FIELDS(SFT_COUNT_ENGINE)
#undef SFT_COUNT_ENGINE
  // Fourteen bytes per engine, four engines interleaved, then the four failure bytes: 60..119.
  EXPECT_EQ(60 + 4 * engine_fields + 4, 120);
}

}  // namespace
