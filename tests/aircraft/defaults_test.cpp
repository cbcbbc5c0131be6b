// The default new aircraft and the default body.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "aircraft/files/acf_defaults.h"
#include "core/acf_parts_struct.h"
#include "core/acf_struct.h"
#include "core/hl_types.h"
#include "core/records_reset.h"
#include "core/wpn_struct.h"
#include "platform/random.h"

namespace {

// The tests here all build into this one slot of the global veh array, so each opens with a
// slot_guard_class to leave the slot cleared for whatever runs next.
constexpr int kDefaultsSlot = 4;

// The length is bounded by the field's size, so a fixed array filled to its last byte without a
// terminator does not read on into the next field.
std::string text(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

// Accepts N, three digits and two capitals, such as N123AB. The other 34 of the 40 bytes must be
// zero, so leftovers of a longer number also fail.
bool tail_has_form(const char* t) {
  if (t[0] != 'N') return false;
  for (int k = 1; k <= 3; ++k)
    if (t[k] < '0' || t[k] > '9') return false;
  for (int k = 4; k <= 5; ++k)
    if (t[k] < 'A' || t[k] > 'Z') return false;
  for (int k = 6; k < 40; ++k)
    if (t[k]) return false;
  return true;
}

// The clearing sits in a destructor so that it also runs when a failed ASSERT returns early from a
// test.
struct slot_guard_class {
  ~slot_guard_class() { clear_acf(kDefaultsSlot); }
};

}  // namespace

TEST(NewAircraft, TailNumbersAreRandomButRepeatable) {
  slot_guard_class guard;
  PLAT_rand_reset();
  setup_base_acf_record(kDefaultsSlot);
  const std::string first = text(veh[kDefaultsSlot].tailnum, 40);
  EXPECT_TRUE(tail_has_form(veh[kDefaultsSlot].tailnum)) << first;
  // There is no reset before this build: it draws further along the random sequence, so its number
  // has to differ from the first.
  setup_base_acf_record(kDefaultsSlot);
  EXPECT_TRUE(tail_has_form(veh[kDefaultsSlot].tailnum));
  EXPECT_NE(text(veh[kDefaultsSlot].tailnum, 40), first);
  // Starting the sequence again must bring back the very first number.
  PLAT_rand_reset();
  setup_base_acf_record(kDefaultsSlot);
  EXPECT_EQ(text(veh[kDefaultsSlot].tailnum, 40), first);
}

TEST(NewAircraft, RecordValues) {
  slot_guard_class guard;
  // Leftovers of an earlier aircraft must not survive.
  clear_acf(kDefaultsSlot);
  // Neither value is a default. The checks below expect 0 for both, the second one through the
  // table row for wing 30.
  veh[kDefaultsSlot].Vne_kts = 300;
  veh[kDefaultsSlot].wing[30].els = 7;
  setup_base_acf_record(kDefaultsSlot);
  const veh_struct& v = veh[kDefaultsSlot];
  EXPECT_EQ(text(v.name, 500), "Untitled.acf");
  EXPECT_EQ(text(v.path, 500), "Untitled.acf");
  EXPECT_EQ(v.Vne_kts, 0.0f);
  EXPECT_EQ(v.cockpit_M_out, -1);
  EXPECT_EQ(v.plot_outer_acf[0], 0);
  EXPECT_EQ(v.plot_outer_acf[2], 1);
  EXPECT_FLOAT_EQ(v.MP_max, 29.92f);
  EXPECT_FLOAT_EQ(v.max_CHT, 500);
  EXPECT_FLOAT_EQ(v.fuel_intro_time_jet, 10);
  EXPECT_FLOAT_EQ(v.min_trim_rudd, 0.25f);
  EXPECT_FLOAT_EQ(v.HUD_ctr_y[8], 590);
  EXPECT_FLOAT_EQ(v.cus_rnd_hi_ang[49], 360);
  EXPECT_EQ(v.flap_detents, 3);
  EXPECT_EQ(v.part[56].part_eq, 1);
  EXPECT_EQ(v.gear[2].gear_type, 2);
  EXPECT_EQ(v.gear[3].gear_type, 0);
  // ASSERT stops at the first wrong entry, so one fault does not print a failure for each
  // instrument.
  for (int k = 0; k < ACF_PANEL_INS; ++k) ASSERT_EQ(v.ins_type[k], -1) << k;
  EXPECT_FLOAT_EQ(v.engn[7].des_kts_prp, 600);

  // The rows sample groups of wings that share defaults: 0 and 7 have 10 elements and the
  // propeller foil, 8 and 15 have 6 and the wing foil. Wing 30 has no elements but still gets its
  // foils.
  const struct {
    int wing;
    int els;
    float dihed1;
    const char* foil;
  } wings[] = {{0, 10, 0, AFL_DEFAULT_PROP},  {7, 10, 0, AFL_DEFAULT_PROP},
               {8, 6, 0, AFL_DEFAULT_WING},   {15, 6, 0, AFL_DEFAULT_WING},
               {16, 4, 0, AFL_DEFAULT_TAIL},  {18, 4, 90, AFL_DEFAULT_TAIL},
               {30, 0, 0, AFL_DEFAULT_TAIL},  {40, 1, 90, AFL_DEFAULT_TAIL},
               {55, 1, 90, AFL_DEFAULT_TAIL}};
  for (const auto& w : wings) {
    SCOPED_TRACE(w.wing);
    const veh_wing_struct& wing = v.wing[w.wing];
    EXPECT_EQ(wing.els, w.els);
    // Exact comparison works here because 0, 90 and 0.25 have exact float values.
    EXPECT_EQ(wing.dihed1, w.dihed1);
    EXPECT_EQ(wing.chord_piv, 0.25f);
    for (const char* name : {wing.Rafl0, wing.Rafl1, wing.Tafl0, wing.Tafl1})
      EXPECT_EQ(text(name, 40), w.foil);
  }
  for (const veh_door_struct* d : {&v.door[0], &v.door[19], &v.sbrk[3]}) {
    // The first index moves component 0, from -1 at [0][3] to 1 at [3][3]. Component 1 is -1 at
    // both [0][0] and [3][0], where the second index is 0.
    EXPECT_EQ(d->geo[0][0][1], -1.0f);
    EXPECT_EQ(d->geo[3][3][0], 1.0f);
    EXPECT_EQ(d->geo[0][3][0], -1.0f);
    EXPECT_EQ(d->geo[3][0][1], -1.0f);
  }
}

TEST(NewAircraft, BodiesAndWeapons) {
  slot_guard_class guard;
  setup_base_acf_record(kDefaultsSlot);
  const veh_struct& v = veh[kDefaultsSlot];
  // Part 30 has no stations, yet must still get its ring count, drag and radius like the others.
  const struct {
    int part;
    int s_dim, r_dim;
  } bodies[] = {{0, 20, 14}, {9, 12, 14}, {17, 8, 14}, {30, 0, 14}, {45, 2, 14},
                {56, 20, 18}, {70, 12, 18}, {84, 12, 18}, {85, 8, 10}, {94, 8, 10}};
  for (const auto& b : bodies) {
    SCOPED_TRACE(b.part);
    EXPECT_EQ(v.part[b.part].s_dim, b.s_dim);
    EXPECT_EQ(v.part[b.part].r_dim, b.r_dim);
    EXPECT_FLOAT_EQ(v.part[b.part].cd, 0.075f);
    EXPECT_FLOAT_EQ(v.part[b.part].part_r, 2.0f);
  }
  // The fuselage's rings: radius 2, one foot apart, the middle pair and the ends coincide.
  const veh_part_struct& body = v.part[56];
  // The 18 points make 16 steps round the circle, so point 4 lies at 90 degrees: x is the full
  // radius and y is 0.
  EXPECT_NEAR(body.geo_xyz[3][4][0], 2.0f, 1e-6);
  EXPECT_NEAR(body.geo_xyz[3][4][1], 0.0f, 1e-6);
  EXPECT_EQ(body.geo_xyz[3][4][2], 3.0f);
  EXPECT_NEAR(body.geo_xyz[0][0][1], 2.0f, 1e-6);
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(body.geo_xyz[5][8][k], body.geo_xyz[5][9][k], 1e-6);
    EXPECT_NEAR(body.geo_xyz[5][0][k], body.geo_xyz[5][17][k], 1e-6);
  }
  EXPECT_NEAR(body.geo_xyz[5][8][1], -2.0f, 1e-6);

  // The loop below indexes up to 24, so a shorter vector must end the test here.
  ASSERT_EQ(v.wpn.size(), 25u);
  for (int w : {0, 23, 24}) {
    SCOPED_TRACE(w);
    EXPECT_EQ(v.wpn[w].type, 0);
    EXPECT_EQ(v.wpn[w].part.s_dim, 12);
    EXPECT_EQ(v.wpn[w].part.r_dim, 18);
    for (int f = 0; f < WPN_FINS; ++f) EXPECT_EQ(text(v.wpn[w].mis_afl[f], 40), AFL_DEFAULT_TAIL);
  }
}
