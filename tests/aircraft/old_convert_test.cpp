// Converting an older aircraft into a current slot: element and instrument numbering, the field
// mapping, the repairs and defaults, the doors, and what version 700 changes first.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "aircraft/acf_checks.h"
#include "aircraft/files/acf_io.h"
#include "aircraft/files/old_local.h"
#include "core/acf_struct.h"
#include "core/hl_types.h"
#include "core/records_reset.h"
#include "tests/aircraft/old_fixture.h"

using namespace old_fixture;

namespace {

// Current instrument code of every older code 0..612, in order.
const int expected_codes[613] = {
    0,   5,   60,  40,  36,  6,   7,   61,  74,  94,  62,  63,  21,  64,  65,  11,  12,  30,  31,
    66,  13,  15,  82,  84,  23,  24,  25,  26,  27,  68,  67,  92,  93,  90,  87,  88,  89,  34,
    16,  100, 97,  121, 106, 109, 115, 118, 124, 133, 134, 135, 136, 137, 138, 139, 140, 141, 142,
    143, 146, 145, 144, 148, 149, 150, 151, 153, 158, 162, 159, 163, 160, 164, 161, 165, 505, 506,
    507, 508, 509, 510, 499, 500, 501, 502, 503, 504, 513, 512, 514, 518, 524, 520, 521, 522, 533,
    534, 535, 536, 537, 538, 542, 546, 547, 548, 549, 550, 551, 552, 553, 556, 557, 558, 559, 560,
    561, 562, 563, 564, 565, 566, 567, 568, 571, 572, 573, 574, 575, 576, 577, 578, 580, 583, 584,
    593, 515, 516, 594, 541, 378, 595, 79,  619, 596, 597, 598, 599, 600, 601, 602, 603, 604, 608,
    609, 610, 611, 612, 613, 209, 210, 211, 212, 213, 214, 215, 216, 217, 236, 244, 245, 246, 235,
    243, 239, 259, 260, 250, 256, 257, 258, 251, 252, 240, 262, 263, 264, 222, 223, 224, 230, 231,
    232, 227, 218, 265, 266, 267, 328, 329, 330, 331, 332, 333, 334, 335, 336, 337, 268, 269, 270,
    271, 272, 173, 174, 175, 176, 177, 178, 179, 180, 181, 182, 183, 184, 185, 186, 187, 188, 189,
    190, 191, 192, 198, 204, 205, 206, 193, 194, 195, 196, 200, 201, 202, 446, 447, 448, 449, 450,
    451, 101, 102, 98,  452, 453, 454, 455, 456, 457, 458, 459, 460, 461, 462, 463, 464, 465, 466,
    467, 468, 469, 470, 471, 472, 419, 420, 99,  421, 422, 423, 424, 425, 426, 427, 430, 431, 432,
    433, 434, 435, 436, 437, 438, 439, 440, 441, 295, 297, 299, 300, 301, 302, 303, 306, 308, 310,
    311, 312, 313, 314, 317, 319, 305, 322, 323, 324, 325, 284, 286, 288, 289, 290, 291, 292, 366,
    367, 368, 370, 371, 372, 373, 614, 615, 225, 620, 226, 543, 544, 545, 616, 624, 621, 166, 167,
    172, 168, 169, 170, 171, 408, 409, 410, 411, 412, 413, 414, 622, 377, 381, 383, 384, 385, 389,
    390, 391, 387, 388, 393, 394, 386, 376, 32,  33,  219, 220, 221, 207, 112, 379, 73,  517, 80,
    402, 403, 404, 405, 406, 407, 392, 1,   2,   69,  208, 131, 132, 17,  18,  19,  20,  617, 22,
    473, 474, 475, 429, 35,  273, 275, 277, 278, 279, 280, 281, 95,  374, 96,  75,  29,  395, 396,
    397, 398, 399, 400, 45,  46,  47,  48,  49,  50,  51,  52,  53,  54,  55,  56,  57,  229, 3,
    519, 58,  59,  570, 476, 477, 478, 428, 247, 76,  91,  528, 623, 72,  254, 255, 152, 197, 10,
    4,   81,  147, 70,  526, 296, 307, 318, 285, 274, 44,  43,  37,  38,  41,  42,  39,  71,  199,
    203, 78,  532, 129, 555, 581, 582, 587, 588, 237, 618, 14,  83,  28,  626, 627, 628, 9,   8,
    442, 443, 444, 445, 629, 401, 103, 104, 105, 107, 110, 113, 108, 111, 114, 116, 119, 117, 120,
    122, 123, 125, 126, 127, 128, 130, 523, 525, 527, 529, 530, 539, 540, 511, 554, 579, 85,  86,
    531, 77,  282, 276, 293, 287, 304, 298, 315, 309, 316, 320, 585, 586, 589, 590, 591, 592, 605,
    606, 607, 479, 480, 481, 482, 483, 484, 485, 486, 487, 488, 489, 490, 491, 492, 493, 494, 495,
    496, 497, 498, 350, 351, 352, 353, 354, 355, 356, 357, 358, 359, 569, 238, 375, 261, 249, 248,
    228, 241, 242, 417, 418, 415, 416, 253, 294, 362, 363, 283, 154, 155, 156, 157, 625, 369, 364,
    365, 382, 380, 233, 234,
};

// Converts `o` into slot p as the reader does, after the slot was cleared.
void convert(const OLD_veh_struct& o, int p, int version = 740) {
  // Both conversion steps read the global old_veh, so the record is copied there first and the
  // caller's record stays unchanged for another conversion. The slot is cleared next, so nothing
  // from an earlier conversion into p can show up in the result. The version 700 step takes no
  // slot: it reworks old_veh itself and so has to run before veh_740_to_800 reads it.
  old_veh = o;
  clear_acf(p);
  if (version == 700) veh_700_to_740();
  veh_740_to_800(p);
}

// Gives each test its own heap copy of the fixture aircraft to edit, and catches the log in a
// string. The slots in veh and the global old_veh are shared by the tests, which is why they
// convert before they look at a slot.
class OldConvertTest : public ::testing::Test {
 protected:
  std::unique_ptr<OLD_veh_struct> o = make_aircraft();
  geometry_hooks_class geometry;
  std::ostringstream log;
  // The stream is a member of the fixture, so TearDown has to detach it: it runs before the
  // members are destroyed, and a later log call must not reach a dead stream.
  void SetUp() override { ACF_set_log(&log); }
  void TearDown() override { ACF_set_log(nullptr); }
};

// Walks the whole older range 0..612 against the listing, then tries codes at and beyond its ends.
// A shifted or swapped row shows up with its older code in the trace.
TEST(OldCodes, TranslationFollowsTheFullListing) {
  std::set<int> seen;
  int largest = -1;
  for (int k = 0; k < 613; ++k) {
    SCOPED_TRACE(k);
    const int c = oi_to_ni(k);
    EXPECT_EQ(c, expected_codes[k]);
    EXPECT_GE(c, 0);
    // A loose upper bound for a current code; the exact largest one is pinned after the loop.
    EXPECT_LE(c, 653);
    seen.insert(c);
    largest = std::max(largest, c);
  }
  // The set drops duplicates, so 613 distinct results for 613 inputs proves the translation one to
  // one.
  EXPECT_EQ(seen.size(), 613u);  // no two older codes share a current one
  EXPECT_EQ(largest, 629);

  // Codes outside 0..612 give -1 on both sides, 613 being the first one past the end. The extreme
  // int values make sure the range check comes before any table access or arithmetic on the code.
  const struct {
    int old_code, code;
  } edges[] = {{-1, -1},
               {613, -1},
               {-5, -1},
               {0, 0},
               {1, 5},
               {265, 466},
               {612, 234},
               {std::numeric_limits<int>::min(), -1},
               {std::numeric_limits<int>::max(), -1}};
  for (const auto& e : edges) {
    SCOPED_TRACE(e.old_code);
    EXPECT_EQ(oi_to_ni(e.old_code), e.code);
  }
}

TEST(OldElements, OldElementsLandInTheirCurrentParts) {
  // The pairs sit on the edges of the renumbered blocks. Elements 0..27 keep their number, 28..52
  // move up by 12 (28 to 40, 52 to 64) and 53..66 move up by 24 (53 to 77, 66 to 90). Numbers
  // outside the older 0..72, such as -1 and 73, give -1.
  const struct {
    int old_element, part;
  } cases[] = {{0, 0},   {27, 27}, {28, 40}, {30, 42}, {43, 55}, {44, 56}, {52, 64},
               {53, 77}, {60, 84}, {61, 85}, {66, 90}, {-1, -1}, {73, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.old_element);
    EXPECT_EQ(oa_to_na(c.old_element), c.part);
  }
}

TEST_F(OldConvertTest, ElementArraysLandInPartsWingsAndGear) {
  convert(*o, 1);
  const veh_struct& N = veh[1];
  // Older elements 0..66 become parts. The remaining six, 67..72, are landing gear legs and are
  // compared with the gear array further down.
  for (int i = 0; i < 67; ++i) {
    SCOPED_TRACE("old element " + std::to_string(i));
    const veh_part_struct& part = N.part[oa_to_na(i)];
    EXPECT_EQ(part.part_eq, o->part_eq[i]);
    EXPECT_EQ(part.part_x, o->part_x[i]);
    EXPECT_EQ(part.part_y, o->part_y[i]);
    EXPECT_EQ(part.part_z, o->part_z[i]);
    EXPECT_EQ(part.part_psi, o->part_psi[i]);
    EXPECT_EQ(part.part_the, o->part_the[i]);
    EXPECT_EQ(part.part_phi, o->part_phi[i]);
    EXPECT_EQ(part.aero_x_os, o->aero_x_os[i]);
    EXPECT_EQ(part.aero_y_os, o->aero_y_os[i]);
    EXPECT_EQ(part.aero_z_os, o->aero_z_os[i]);
    EXPECT_EQ(part.part_r, o->part_r[i]);
    EXPECT_EQ(part.scon, o->gear_con[i]);
    EXPECT_EQ(part.damp, o->gear_dmp[i]);
    // These two do not come from per-element data: patt_rat is a constant, and cd is the
    // aircraft's single fuse_cd copied to every part.
    EXPECT_EQ(part.patt_rat, 1.0f);
    EXPECT_EQ(part.cd, o->fuse_cd);
    // ASSERT leaves the test at the first wrong grid point, since one misplaced body would
    // otherwise report up to 20 * 18 * 3 = 1080 failures.
    for (int s = 0; s < 20; ++s)
      for (int r = 0; r < 18; ++r) {
        ASSERT_EQ(part.geo_xyz[s][r][0], o->body_X[i][s][r]);
        ASSERT_EQ(part.geo_xyz[s][r][1], o->body_Y[i][s][r]);
        ASSERT_EQ(part.geo_xyz[s][r][2], o->body_Z[i][s][r]);
      }
  }
  // Only elements 0..43 are lifting surfaces. A wing uses the same index as its part, so older
  // surface 43 is found in wing 55 as well as part 55.
  for (int i = 0; i < 44; ++i) {
    SCOPED_TRACE("old surface " + std::to_string(i));
    const veh_wing_struct& w = N.wing[oa_to_na(i)];
    EXPECT_EQ(w.els, o->els[i]);
    EXPECT_EQ(w.Ctip, o->Ctip[i]);
    EXPECT_EQ(w.rev_con, o->rev_con[i]);
    EXPECT_EQ(w.average_MAC, o->average_MAC[i]);
    // From here the names differ between the records: the older rudd and flap fields are the
    // current rud1 and fla1 ones.
    EXPECT_EQ(w.rud1_elR, o->rudd_elR[i]);
    EXPECT_EQ(w.fla1_elT, o->flap_elT[i]);
    EXPECT_EQ(w.spo2_elT, o->spo2_elT[i]);
    EXPECT_EQ(w.TR, o->TR[i]);
    for (int k = 0; k < 10; ++k) {
      EXPECT_EQ(w.el_s[k], o->s[i][k]);
      EXPECT_EQ(w.mac[k], o->mac[i][k]);
      EXPECT_EQ(w.incidence[k], o->incidence[i][k]);
      EXPECT_EQ(w.rud1[k], o->rudd[i][k]);
      EXPECT_EQ(w.fla1[k], o->flap[i][k]);
      EXPECT_EQ(w.spo2[k], o->spo2[i][k]);
      EXPECT_EQ(w.inc_rud1[k], o->inc_rudd[i][k]);
      EXPECT_EQ(w.inc_trim[k], o->inc_trim[i][k]);
      EXPECT_EQ(w.slat[k], o->slat[i][k]);
    }
  }
  // The leg number is the older element less 67, so 67..72 fill gear 0..5. Position comes from the
  // general part arrays, the rest from the gear arrays, and all of them are indexed by the older
  // element number.
  for (int i = 67; i < 73; ++i) {
    SCOPED_TRACE("old gear " + std::to_string(i));
    const veh_gear_struct& g = N.gear[i - 67];
    EXPECT_EQ(g.gear_type, o->gear_type[i]);
    EXPECT_EQ(g.steers, o->gear_steers[i]);
    EXPECT_EQ(g.scon, o->gear_con[i]);
    EXPECT_EQ(g.cyc_time, o->gear_cyctim[i]);
    EXPECT_EQ(g.stat_def, o->gearstatdef[i]);
    EXPECT_EQ(g.tire_mi, o->tire_mi[i]);
    EXPECT_EQ(g.gear_x, o->part_x[i]);
    EXPECT_EQ(g.gear_z, o->part_z[i]);
    EXPECT_EQ(g.latE, o->gear_latE[i]);
    EXPECT_EQ(g.axiN, o->gear_axiN[i]);
    EXPECT_EQ(g.z_nodef, o->gear_z_nodef[i]);
  }

  // Grid sizes are set by the kind of part: 20 by 18 for part 56, 12 by 18 at both ends of 57..64
  // and 77..84, and 8 by 10 at both ends of 85..90. The surfaces 8 and 42 still have 0 by 0 here,
  // because their grids are only sized by ACF_autoset.
  const struct {
    int part, s_dim, r_dim;
  } grids[] = {{56, 20, 18}, {57, 12, 18}, {64, 12, 18}, {77, 12, 18}, {84, 12, 18},
               {85, 8, 10},  {90, 8, 10},  {8, 0, 0},    {42, 0, 0}};
  for (const auto& g : grids) {
    SCOPED_TRACE("grid of part " + std::to_string(g.part));
    EXPECT_EQ(N.part[g.part].s_dim, g.s_dim);
    EXPECT_EQ(N.part[g.part].r_dim, g.r_dim);
  }
}

// Surface grids get their size from ACF_autoset and not from the conversion, so the order of the
// two calls matters.
TEST_F(OldConvertTest, SurfaceGridsFollowTheirElementsAfterAutoset) {
  convert(*o, 1);
  ACF_autoset(1);
  EXPECT_EQ(veh[1].part[E_WING_R].s_dim, 2 * 4);
  EXPECT_EQ(veh[1].part[E_WING_R].r_dim, 14);
}

// Parts, wings and gear with no older counterpart get what every element gets and nothing of the
// file: converting an empty older record gives them the same bytes.
TEST_F(OldConvertTest, ElementsWithoutOldCounterpartGetOnlyDefaults) {
  auto empty = std::make_unique<OLD_veh_struct>();
  std::memset(empty.get(), 0, sizeof(OLD_veh_struct));
  // The drag coefficient is copied to every part, including those with no older counterpart.
  // Without the same value in both records the byte comparison of the parts would fail for a
  // correct conversion.
  empty->fuse_cd = o->fuse_cd;
  convert(*o, 1);
  convert(*empty, 2);
  const veh_struct &A = veh[1], &B = veh[2];
  std::vector<int> parts, wings;
  // These ranges are the gaps left by the renumbering: 28 moves to 40, which frees 28..39; 52 goes
  // to 64 but 53 to 77, which frees 65..76; and the last older part, 66, ends at 90. Only the
  // first gap also exists among the wings.
  for (int n = 28; n <= 39; ++n) parts.push_back(n), wings.push_back(n);
  for (int n = 65; n <= 76; ++n) parts.push_back(n);
  for (int n = 91; n <= 94; ++n) parts.push_back(n);
  for (int n : parts) {
    SCOPED_TRACE("part " + std::to_string(n));
    // Comparing whole records instead of chosen fields catches a stray write to any field,
    // including ones this test does not name.
    EXPECT_EQ(std::memcmp(&A.part[n], &B.part[n], sizeof(veh_part_struct)), 0);
    EXPECT_EQ(A.part[n].cd, o->fuse_cd);
    EXPECT_EQ(A.part[n].part_eq, 0);
  }
  for (int n : wings) {
    SCOPED_TRACE("wing " + std::to_string(n));
    EXPECT_EQ(std::memcmp(&A.wing[n], &B.wing[n], sizeof(veh_wing_struct)), 0);
    // Unused wings are not left at zero: they still receive the pivot and the airfoil name that
    // the filling step gives to wings without them.
    EXPECT_EQ(A.wing[n].chord_piv, 0.25f);
    EXPECT_STREQ(A.wing[n].Tafl1, "NACA 0009 (symmetrical).afl");
    EXPECT_EQ(A.wing[n].els, 0);
  }
  // The older record has six legs, so gear 6..9 have no source.
  for (int g = 6; g < 10; ++g) {
    SCOPED_TRACE("gear " + std::to_string(g));
    EXPECT_EQ(std::memcmp(&A.gear[g], &B.gear[g], sizeof(veh_gear_struct)), 0);
  }
  // Likewise the ten older doors fill 0..9 and leave 10..19 to the defaults.
  for (int d = 10; d < 20; ++d) {
    SCOPED_TRACE("door " + std::to_string(d));
    EXPECT_EQ(std::memcmp(&A.door[d], &B.door[d], sizeof(veh_door_struct)), 0);
  }
}

TEST_F(OldConvertTest, RenamedFieldsEnginesAndDragArrive) {
  convert(*o, 1);
  const veh_struct& N = veh[1];
  // Integers and floats are both widened to double so that one table can hold them; the widening
  // is exact, so EXPECT_EQ remains a strict comparison. Two rows are not plain copies: water_rud_Z
  // changes sign, and max_FUELP is a fixed default of 30.
  const struct {
    const char* what;
    double got, want;
  } scalars[] = {
      {"hydraulic_sys", double(N.hydraulic_sys), double(o->ff_hydraulic)},
      {"stickshaker", double(N.stickshaker), double(o->ff_stickshaker)},
      {"rud1_cratR", N.rud1_cratR, o->rudd_cratR},
      {"rud1_cratT", N.rud1_cratT, o->rudd_cratT},
      {"rud1_lr", N.rud1_lr, o->rudd_lr},
      {"fla1_cratR", N.fla1_cratR, o->flap_cratR},
      {"fla1_cratT", N.fla1_cratT, o->flap_cratT},
      {"fla1_type", double(N.fla1_type), double(o->flap_type)},
      {"fla1_cl", N.fla1_cl, o->flap_cl},
      {"fla1_cd", N.fla1_cd, o->flap_cd},
      {"fla1_cm", N.fla1_cm, o->flap_cm},
      {"flap1_roll", N.flap1_roll, o->flap_roll},
      {"flap1_ptch", N.flap1_ptch, o->flap_ptch},
      {"water_rud_Z", N.water_rud_Z, -o->water_rud_Z},
      {"cockpit_M_out", double(N.cockpit_M_out), double(o->cockpit_M)},
      {"max_FUELP", N.max_FUELP, 30.0},
  };
  for (const auto& s : scalars) {
    SCOPED_TRACE(s.what);
    EXPECT_EQ(s.got, s.want);
  }
  for (int k = 0; k < 8; ++k) EXPECT_EQ(N.fla1_dn[k], o->flap_dn[k]) << k;
  // Covers the whole part array, so parts without an older element are included.
  for (int n = 0; n < ACF_PARTS; ++n) EXPECT_EQ(N.part[n].cd, o->fuse_cd) << n;
  for (int t = 0; t < 3; ++t) {
    EXPECT_EQ(N.tank_xyz[t][0], o->tank_X[t]);
    EXPECT_EQ(N.tank_xyz[t][1], o->tank_Y[t]);
    EXPECT_EQ(N.tank_xyz[t][2], o->tank_Z[t]);
  }

  for (int e = 0; e < 8; ++e) {
    SCOPED_TRACE("engine " + std::to_string(e));
    const veh_engn_struct& g = N.engn[e];
    EXPECT_EQ(g.is_ducted, o->is_ducted[e]);
    EXPECT_EQ(g.engn_type, o->engn_type[e]);
    EXPECT_EQ(g.prop_type, o->prop_type[e]);
    EXPECT_EQ(g.engn_mass, o->engn_mass[e]);
    EXPECT_EQ(g.prop_clutch_EQ, o->prop_clutch_EQ[e]);
    EXPECT_EQ(g.prop_gear_rat, o->prop_gear_rat[e]);
    EXPECT_EQ(g.prop_dir, o->prop_dir[e]);
    EXPECT_EQ(g.num_blades, o->num_blades[e]);
    // The single older SFC supplies two current values, the idle figure in the engine record and
    // SFC_max in the aircraft's own array.
    EXPECT_EQ(g.SFC_idle, o->SFC[e]);
    EXPECT_EQ(N.SFC_max[e], o->SFC[e]);
    EXPECT_EQ(g.vert_init, o->vert_init[e]);
    EXPECT_EQ(g.side_init, o->side_init[e]);
    EXPECT_EQ(g.min_pitch, o->min_pitch[e]);
    EXPECT_EQ(g.max_pitch, o->max_pitch[e]);
    EXPECT_EQ(g.des_rpm_prp, o->des_rpm_prp[e]);
    EXPECT_EQ(g.des_kts_prp, o->des_kts_prp[e]);
    EXPECT_EQ(g.des_kts_acf, o->des_kts_acf[e]);
    EXPECT_EQ(g.prop_mass, o->prop_mass[e]);
    EXPECT_EQ(g.mi_prop_rpm, o->mi_prop_rpm[e]);
    EXPECT_EQ(g.mi_engn_rpm, o->mi_engn_rpm[e]);
    EXPECT_EQ(g.discarea, o->discarea[e]);
    for (int k = 0; k < 10; ++k) {
      EXPECT_EQ(g.ringarea[k], o->ringarea[e][k]);
      EXPECT_EQ(g.bladesweep[k], o->bladesweep[e][k]);
    }
  }
  // The older parallel arrays, one per quantity, are gathered into one watt record per attachment.
  for (int j = 0; j < 24; ++j) {
    SCOPED_TRACE("attachment " + std::to_string(j));
    const veh_watt_struct& a = N.watt[j];
    EXPECT_EQ(a.watt_x, o->x_wpn_att[j]);
    EXPECT_EQ(a.watt_y, o->y_wpn_att[j]);
    EXPECT_EQ(a.watt_z, o->z_wpn_att[j]);
    EXPECT_EQ(a.watt_phi, o->phi_wpn_att[j]);
    EXPECT_EQ(a.watt_the, o->the_wpn_att[j]);
    EXPECT_EQ(a.watt_psi, o->psi_wpn_att[j]);
    EXPECT_EQ(a.watt_prt, o->wpn_att_prt[j]);
    EXPECT_EQ(a.watt_con, o->wpn_att_con[j]);
  }
  EXPECT_STREQ(N.watt[0].watt_name, "Bomb.wpn");
  EXPECT_STREQ(N.watt[1].watt_name, "");
}

using old_edit = std::function<void(OLD_veh_struct&)>;
using slot_check = std::function<void(const veh_struct&)>;

// One row of a table-driven test: edit changes a copy of the fixture aircraft before conversion,
// and check looks at the converted slot.
struct repair_case {
  const char* what;
  old_edit edit;
  slot_check check;
};

// Each case edits a fresh copy of base, so cases do not build on each other and can be reordered
// or removed freely. They all convert into slot 1, which convert clears first.
void run_cases(const OLD_veh_struct& base, const std::vector<repair_case>& cases) {
  for (const repair_case& c : cases) {
    SCOPED_TRACE(c.what);
    auto o = std::make_unique<OLD_veh_struct>(base);
    c.edit(*o);
    convert(*o, 1);
    c.check(veh[1]);
  }
}

// Sets all six trim limits together, because the conversion treats "all of them 0" differently
// from "some of them 0".
void set_trims(OLD_veh_struct& o, float v) {
  o.min_trim_elev = o.max_trim_elev = o.min_trim_ailn = v;
  o.max_trim_ailn = o.min_trim_rudd = o.max_trim_rudd = v;
}

TEST_F(OldConvertTest, MissingValuesGetTheirDefaults) {
  run_cases(
      *o,
      {
          {"all trim limits 0", [](OLD_veh_struct& o) { set_trims(o, 0.0f); },
           [](const veh_struct& N) {
             // With all six limits at 0 the aircraft counts as having no trim data, and gets 0.5
             // for the elevator and 0.25 for the other two axes.
             EXPECT_EQ(N.min_trim_elev, 0.5f);
             EXPECT_EQ(N.max_trim_elev, 0.5f);
             for (float t : {N.min_trim_ailn, N.max_trim_ailn, N.min_trim_rudd, N.max_trim_rudd})
               EXPECT_EQ(t, 0.25f);
           }},
          {"one elevator trim limit set",
           [](OLD_veh_struct& o) {
             set_trims(o, 0.0f);
             // A single non-zero limit is enough to switch the full defaults off. The 0.3 is kept
             // and the five zeros are only raised to 0.001, not to 0.5 or 0.25.
             o.max_trim_elev = 0.3f;
           },
           [](const veh_struct& N) {
             EXPECT_EQ(N.max_trim_elev, 0.3f);
             for (float t : {N.min_trim_elev, N.min_trim_ailn, N.max_trim_ailn, N.min_trim_rudd,
                             N.max_trim_rudd})
               EXPECT_EQ(t, 0.001f);
           }},
          {"engine times 0",
           [](OLD_veh_struct& o) {
             // Zero stands for a time that was not given. Fuel introduction has separate defaults
             // for propeller and jet engines, 5 and 10, while the other four go to 1.
             o.fuel_intro_time_prop = o.fuel_intro_time_jet = 0.0f;
             o.throt_time_prop = o.throt_time_jet = o.inertia_rat_prop = o.spool_time_jet = 0.0f;
           },
           [](const veh_struct& N) {
             EXPECT_EQ(N.fuel_intro_time_prop, 5.0f);
             EXPECT_EQ(N.fuel_intro_time_jet, 10.0f);
             EXPECT_EQ(N.throt_time_prop, 1.0f);
             EXPECT_EQ(N.throt_time_jet, 1.0f);
             EXPECT_EQ(N.inertia_rat_prop, 1.0f);
             EXPECT_EQ(N.spool_time_jet, 1.0f);
           }},
          {"engine times 0.5 kept",
           [](OLD_veh_struct& o) {
             // Guards against turning the default into a lower limit: 0.5 is below the default of
             // 1 and must still survive.
             o.throt_time_prop = o.throt_time_jet = o.inertia_rat_prop = o.spool_time_jet = 0.5f;
           },
           [](const veh_struct& N) {
             EXPECT_EQ(N.throt_time_prop, 0.5f);
             EXPECT_EQ(N.throt_time_jet, 0.5f);
             EXPECT_EQ(N.inertia_rat_prop, 0.5f);
             EXPECT_EQ(N.spool_time_jet, 0.5f);
           }},
          {"trim speed ratios 0 and small control speeds",
           [](OLD_veh_struct& o) {
             o.elev_trim_speedrat = o.ailn_trim_speedrat = o.rudd_trim_speedrat = 0.0f;
             // The replacement is decided by a threshold, not by equality with 0: 0.005 counts as
             // no limit and becomes 9999, whereas 0.01 is already large enough to be kept.
             o.ail1_vmax = 0.005f;
             o.spo2_vmax = 0.0f;
             o.ail2_vmax = 0.01f;
           },
           [](const veh_struct& N) {
             EXPECT_EQ(N.elev_trim_speedrat, 1.0f);
             EXPECT_EQ(N.ailn_trim_speedrat, 1.0f);
             EXPECT_EQ(N.rudd_trim_speedrat, 1.0f);
             EXPECT_EQ(N.ail1_vmax, 9999.0f);
             EXPECT_EQ(N.spo2_vmax, 9999.0f);
             EXPECT_EQ(N.ail2_vmax, 0.01f);
           }},
          {"nacelle vectoring limits 0",
           [](OLD_veh_struct& o) {
             // When both nacelle limits are 0 they are taken from the disc limits, here -10 and
             // 95.
             o.vect_min_nace = o.vect_max_nace = 0.0f;
             o.vect_min_disc = -10.0f;
             o.vect_max_disc = 95.0f;
           },
           [](const veh_struct& N) {
             EXPECT_EQ(N.vect_min_nace, -10.0f);
             EXPECT_EQ(N.vect_max_nace, 95.0f);
           }},
          {"one nacelle vectoring limit set",
           [](OLD_veh_struct& o) {
             // With one limit set, the 0 in the other is a real angle and must not be replaced by
             // the disc limit.
             o.vect_min_nace = 0.0f;
             o.vect_max_nace = 80.0f;
           },
           [](const veh_struct& N) {
             EXPECT_EQ(N.vect_min_nace, 0.0f);
             EXPECT_EQ(N.vect_max_nace, 80.0f);
           }},
          {"engine limits 0",
           [](OLD_veh_struct& o) {
             o.max_ITT = o.max_EGT = o.max_CHT = o.max_OILT = o.max_OILP = 0;
           },
           [](const veh_struct& N) {
             EXPECT_EQ(N.max_ITT, 680.0f);
             EXPECT_EQ(N.max_EGT, 1450.0f);
             EXPECT_EQ(N.max_CHT, 500.0f);
             EXPECT_EQ(N.max_OILT, 245.0f);
             EXPECT_EQ(N.max_OILP, 115.0f);
           }},
          {"short cycle times",
           [](OLD_veh_struct& o) {
             // Times of 0.05 are replaced by 1, while 0.1 is kept as the smallest accepted value
             // tried here. The leg times are indexed by older element, so 67 and 72 are read back
             // from gear 0 and gear 5.
             o.flap_deftime = 0.05f;
             o.gear_cyctim[67] = 0.05f;
             o.gear_cyctim[72] = 0.1f;
           },
           [](const veh_struct& N) {
             EXPECT_EQ(N.flap_deftime, 1.0f);
             EXPECT_EQ(N.gear[0].cyc_time, 1.0f);
             EXPECT_EQ(N.gear[5].cyc_time, 0.1f);
           }},
          {"HUD position from the single older value",
           [](OLD_veh_struct& o) {
             // The single older position is used only while entry 0 of the array is 0. It then
             // goes to entry 0, and entries 1..7 are set to 555; entry 8 is checked to show that
             // the fill stops there.
             o.HUD_ctr_y_OLD = 240.0f;
             o.HUD_ctr_y[0] = 0.0f;
           },
           [](const veh_struct& N) {
             EXPECT_EQ(N.HUD_ctr_y[0], 240.0f);
             for (int k = 1; k <= 7; ++k) EXPECT_EQ(N.HUD_ctr_y[k], 555.0f) << k;
             EXPECT_NE(N.HUD_ctr_y[8], 555.0f);
           }},
          {"HUD position already in the array",
           [](OLD_veh_struct& o) {
             // A non-zero entry 0 means the array is in use, so the single value of 240 is ignored
             // and entry 1 is not overwritten with 555.
             o.HUD_ctr_y_OLD = 240.0f;
             o.HUD_ctr_y[0] = 300.0f;
             o.HUD_ctr_y[1] = 310.0f;
           },
           [](const veh_struct& N) {
             EXPECT_EQ(N.HUD_ctr_y[0], 300.0f);
             EXPECT_EQ(N.HUD_ctr_y[1], 310.0f);
           }},
      });
}

TEST_F(OldConvertTest, FillingGivesTheCurrentDefaults) {
  run_cases(*o, {
                    {"small root chord and tire",
                     [](OLD_veh_struct& o) {
                       // Sizes below 0.01 are raised to 0.01, so 0.005 changes and 0.02 does not.
                       // Tire 68 belongs to the second leg, gear 1.
                       o.Croot[E_WING_R] = 0.005f;
                       o.Croot[E_STAB] = 0.02f;
                       o.tire_radius[68] = 0.001f;
                     },
                     [](const veh_struct& N) {
                       EXPECT_EQ(N.wing[E_WING_R].Croot, 0.01f);
                       EXPECT_EQ(N.wing[E_STAB].Croot, 0.02f);
                       EXPECT_EQ(N.gear[1].tire_radius, 0.01f);
                     }},
                    {"small door size", [](OLD_veh_struct& o) { o.gear_door_size = 0.5f; },
                     [](const veh_struct& N) { EXPECT_EQ(N.gear_door_size, 1.0f); }},
                    {"pivots, fuel pressure and drawing flags", [](OLD_veh_struct&) {},
                     [](const veh_struct& N) {
                       // No edit is needed for this case, since these values are set whatever the
                       // older record holds. The loop covers all wings, including those with no
                       // older surface.
                       for (int w = 0; w < ACF_WINGS; ++w)
                         EXPECT_EQ(N.wing[w].chord_piv, 0.25f) << w;
                       EXPECT_EQ(N.max_FUELP, 30.0f);
                       for (int k = 0; k < 3; ++k) {
                         EXPECT_EQ(N.plot_OBJ7_cock[k], 1);
                         EXPECT_EQ(N.plot_outer_acf[k], 1);
                         EXPECT_EQ(N.plot_inner_acf[k], 0);
                       }
                     }},
                    {"empty airfoil names",
                     [](OLD_veh_struct& o) {
                       // A zero first character is enough to make a name empty. The older surfaces
                       // 28 and 43 are the two ends of the block that moves up by 12, so their
                       // names are looked up in wings 40 and 55.
                       o.Tafl1[E_WING_R][0] = 0;
                       o.Rafl0[28][0] = 0;
                       o.Rafl0[43][0] = 0;
                     },
                     [](const veh_struct& N) {
                       EXPECT_STREQ(N.wing[E_WING_R].Tafl1, "NACA 0009 (symmetrical).afl");
                       // The low tip name of the same wing was not emptied and must stay, which
                       // shows that each name is judged on its own.
                       EXPECT_STREQ(N.wing[E_WING_R].Tafl0, "Tip Low.afl");
                       EXPECT_STREQ(N.wing[40].Rafl0, "NACA 0009 (symmetrical).afl");
                       EXPECT_STREQ(N.wing[55].Rafl0, "NACA 0009 (symmetrical).afl");
                       // Wing 42, from older surface 30, must hold a name of exactly 39
                       // characters: neither cut short nor run on into the following bytes.
                       EXPECT_EQ(std::string(N.wing[42].Rafl0).size(), 39u);
                     }},
                    {"three flap detents", [](OLD_veh_struct& o) { o.flap_detents = 3; },
                     [](const veh_struct& N) {
                       // Slats are out at every detent after the first: three detents give entries
                       // 1..3 the value 1, and entry 0 stays retracted.
                       const float want[10] = {0, 1, 1, 1, 0, 0, 0, 0, 0, 0};
                       for (int k = 0; k < 10; ++k) EXPECT_EQ(N.slat_dn[k], want[k]) << k;
                     }},
                    {"twelve flap detents", [](OLD_veh_struct& o) { o.flap_detents = 12; },
                     [](const veh_struct& N) {
                       EXPECT_EQ(N.slat_dn[0], 0.0f);
                       // Twelve detents would reach entry 12 of a ten-entry array, so the fill has
                       // to stop at entry 9.
                       for (int k = 1; k < 10; ++k) EXPECT_EQ(N.slat_dn[k], 1.0f) << k;
                       EXPECT_EQ(N.flap_detents,
                                 12);  // held to the array by the reading sanitiser
                     }},
                    {"no flap detents", [](OLD_veh_struct& o) { o.flap_detents = 0; },
                     [](const veh_struct& N) {
                       for (int k = 0; k < 10; ++k) EXPECT_EQ(N.slat_dn[k], 0.0f) << k;
                     }},
                    {"negative detents and element counts",
                     [](OLD_veh_struct& o) {
                       // Counts outside the valid range must not drive the slat fill or be altered
                       // by the conversion: -1 detents fill nothing, and element counts of 50 and
                       // -3 arrive as they were.
                       o.flap_detents = -1;
                       o.els[E_WING_R] = 50;
                       o.els[E_WING_L] = -3;
                     },
                     [](const veh_struct& N) {
                       for (int k = 0; k < 10; ++k) EXPECT_EQ(N.slat_dn[k], 0.0f) << k;
                       EXPECT_EQ(N.wing[E_WING_R].els, 50);
                       EXPECT_EQ(N.wing[E_WING_L].els, -3);
                     }},
                    {"instrument codes out of the older table",
                     [](OLD_veh_struct& o) {
                       // Codes beyond 612 become -1 just as an empty slot does. Slot 299 is the
                       // last one, so its translation shows that the loop covers the whole panel.
                       o.ins_type[0] = 613;
                       o.ins_type[1] = 1000;
                       o.ins_type[2] = -1;
                       o.ins_type[3] = 265;
                       o.ins_type[299] = 612;
                     },
                     [](const veh_struct& N) {
                       EXPECT_EQ(N.ins_type[0], -1);
                       EXPECT_EQ(N.ins_type[1], -1);
                       EXPECT_EQ(N.ins_type[2], -1);
                       EXPECT_EQ(N.ins_type[3], 466);
                       EXPECT_EQ(N.ins_type[299], 234);
                     }},
                });
}

TEST_F(OldConvertTest, DoorAnglesWrapAndTheConversionAlwaysEnds) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // The conversion adds 90 degrees and wraps the sum: 300 gives 390 and then 30, -100 gives -10
  // and then 350. A sum of exactly 360 is kept, so 270 gives 360, and 630 gives 720 and then 360,
  // while -450 gives -360 and then 0. NaN and infinity are treated as 0 and give 90.
  const float old_angles[10] = {300, -100, 270, 630, 1e30f, nan, inf, 0, -450, -1e30f};
  for (int d = 0; d < 10; ++d) o->gear_door_axi_rot[d] = old_angles[d];
  convert(*o, 1);
  const veh_struct& N = veh[1];
  const struct {
    int door;
    float want;
  } exact[] = {{0, 30}, {1, 350}, {2, 360}, {3, 360}, {5, 90}, {6, 90}, {7, 90}, {8, 0}};
  for (const auto& e : exact) {
    SCOPED_TRACE(e.door);
    EXPECT_EQ(N.door[e.door].axi_rot, e.want);
  }
  // At 1e30 a float cannot register a change of 360, so wrapping by repeated steps would never
  // finish. The exact remainder has no meaning at this size, and only the range is checked.
  for (int d : {4, 9}) {
    SCOPED_TRACE(d);
    EXPECT_GT(N.door[d].axi_rot, 0.0f);
    EXPECT_LE(N.door[d].axi_rot, 360.0f);
  }
  // Doors 5 and 6 held NaN and infinity; replacing such an angle must be reported with the door's
  // number.
  EXPECT_NE(log.str().find("door 5"), std::string::npos);
  EXPECT_NE(log.str().find("door 6"), std::string::npos);
}

TEST_F(OldConvertTest, DoorCornersBecomeTheGridWithXAndZExchanged) {
  // Corners at constant x spanning 3 along z and 2 along y: after the exchange the door lies in the
  // x-y plane, 3 by 2.
  const float corners[4][3] = {{5, 0, 1}, {5, 2, 1}, {5, 2, 4}, {5, 0, 4}};
  // Only door 0 is overwritten; the other doors keep the fixture's corners.
  std::memcpy(o->gear_door_geo[0], corners, sizeof(corners));
  o->gear_door_loc[0][0] = 1.5f;
  o->gear_door_loc[0][1] = -2.0f;
  o->gear_door_loc[0][2] = 7.0f;
  convert(*o, 1);
  const veh_door_struct& door = veh[1].door[0];
  EXPECT_NEAR(door.area, 6.0f, 1e-4f);
  // The first corner (5, 0, 1) becomes (1, 0, 5): the older z is now x, and the older x is the
  // constant z.
  EXPECT_EQ(door.geo[0][0][0], 1.0f);
  EXPECT_EQ(door.geo[0][0][2], 5.0f);
  // The exchange applies to the corner geometry only; the door's location keeps its axis order.
  EXPECT_EQ(door.xyz[0], 1.5f);
  EXPECT_EQ(door.xyz[1], -2.0f);
  EXPECT_EQ(door.xyz[2], 7.0f);
  EXPECT_EQ(door.type, o->gear_door_typ[0]);
  EXPECT_EQ(door.ext_ang, o->gear_door_ext_ang[0]);
  EXPECT_EQ(door.ret_ang, o->gear_door_ret_ang[0]);
  EXPECT_EQ(door.ang_now, o->gear_door_ang_now[0]);
}

TEST_F(OldConvertTest, RearFuselageStationsAdvanceAlongZ) {
  // Builds older element 44, which becomes part 56, with stations 2 apart along z. Adding s to y
  // makes neighbouring stations differ in y too, so a copied station can be told from an untouched
  // one.
  for (int s = 0; s < 20; ++s)
    for (int r = 0; r < 18; ++r) {
      o->body_X[44][s][r] = 0.1f * r;
      o->body_Y[44][s][r] = 0.2f * r + s;
      o->body_Z[44][s][r] = 2.0f * s;
    }
  // Station 13 now lies at the same z as station 12, which is 24, and so does not advance.
  for (int r = 0; r < 18; ++r) o->body_Z[44][13][r] = o->body_Z[44][12][r];
  o->body_Z[44][5][3] = o->body_Z[44][4][3];  // ahead of station 12: left alone
  convert(*o, 1);
  const veh_part_struct& fuselage = veh[1].part[56];
  for (int r = 0; r < 18; ++r) {
    SCOPED_TRACE(r);
    // The repair replaces the whole point, not just its z: x and y come from station 12 and z
    // becomes 24 + 0.001. Station 14, at 28, already lies behind that and keeps its own value.
    EXPECT_EQ(fuselage.geo_xyz[13][r][0], o->body_X[44][12][r]);
    EXPECT_EQ(fuselage.geo_xyz[13][r][1], o->body_Y[44][12][r]);
    EXPECT_EQ(fuselage.geo_xyz[13][r][2], o->body_Z[44][12][r] + 0.001f);
    EXPECT_EQ(fuselage.geo_xyz[14][r][2], o->body_Z[44][14][r]);
  }
  EXPECT_EQ(fuselage.geo_xyz[5][3][2], o->body_Z[44][4][3]);
  // Its y is still that of station 5, so the point was not copied from station 4 even though their
  // z values are equal.
  EXPECT_EQ(fuselage.geo_xyz[5][3][1], o->body_Y[44][5][3]);
}

TEST_F(OldConvertTest, Version700SteeringFollowsTheMarkedLegOrTheNoseLegs) {
  // Sets up exactly three legs: one at z = 2, ahead of the centre of gravity at 10, and two behind
  // it at 12. The E and N angles have different values so that a check on latN can tell which set
  // it came from.
  auto legs = [](OLD_veh_struct& o) {
    o.cgZ = 10.0f;
    for (int i = 67; i < 73; ++i) o.part_eq[i] = 0;
    const float z[3] = {2.0f, 12.0f, 12.0f};  // nose leg ahead of the centre of gravity
    for (int g = 0; g < 3; ++g) {
      const int i = 67 + g;
      o.part_eq[i] = 1;
      o.part_z[i] = z[g];
      o.gear_type[i] = 2;
      o.gear_steers[i] = 0;
      o.strut_comp[i] = 0.4f;
      o.gear_latE[i] = 1.0f, o.gear_lonE[i] = 2.0f, o.gear_axiE[i] = 3.0f;
      o.gear_latN[i] = 7.0f, o.gear_lonN[i] = 8.0f, o.gear_axiN[i] = 9.0f;
    }
  };
  struct steer_case {
    const char* what;
    old_edit edit;
    int steers[3];
    float strut_comp[3];
    float latN[3];
  };
  // A marked leg steers, has its strut_comp cleared and takes its E angles as N angles, so latN
  // goes from 7 to 1. With no mark, a leg ahead of the centre of gravity steers if its type is 2,
  // and its strut and angles are left alone. The same leg with type 1 does not steer.
  const steer_case cases[] = {
      {"marked leg",
       [&](OLD_veh_struct& o) { legs(o), o.gear_steers[68] = 1; },
       {0, 1, 0},
       {0.4f, 0.0f, 0.4f},
       {7, 1, 7}},
      {"no mark: nose leg steers",
       [&](OLD_veh_struct& o) { legs(o); },
       {1, 0, 0},
       {0.4f, 0.4f, 0.4f},
       {7, 7, 7}},
      {"no mark, nose skid",
       [&](OLD_veh_struct& o) { legs(o), o.gear_type[67] = 1; },
       {0, 0, 0},
       {0.4f, 0.4f, 0.4f},
       {7, 7, 7}},
  };
  for (const steer_case& c : cases) {
    SCOPED_TRACE(c.what);
    auto v = std::make_unique<OLD_veh_struct>(*o);
    c.edit(*v);
    convert(*v, 1, 700);
    for (int g = 0; g < 3; ++g) {
      SCOPED_TRACE(g);
      EXPECT_EQ(veh[1].gear[g].steers, c.steers[g]);
      EXPECT_EQ(veh[1].gear[g].strut_comp, c.strut_comp[g]);
      EXPECT_EQ(veh[1].gear[g].latN, c.latN[g]);
    }
  }
}

TEST_F(OldConvertTest, Version700InstrumentsAndHud) {
  // Version 700's 200 slots: types, sizes, x and y one after another.
  int types[200];
  float sizes[200], xs[200], ys[200];
  for (int k = 0; k < 200; ++k) {
    types[k] = k;
    sizes[k] = 1.0f + k;
    xs[k] = 300.0f + k;
    ys[k] = 600.0f + k;
  }
  // Codes 265..337 all fold to 265 before translation: 300 gives 466, where a direct lookup would
  // give 303. 265 and 337 are the ends of that range, and 264 and 338 just outside it translate
  // normally, to 465 and 624.
  types[5] = 300;
  types[6] = 265;
  types[7] = 337;
  types[8] = 264;
  types[9] = 338;
  types[10] = -1;
  // A byte pointer is needed because version 700 lays its panel out differently from the struct.
  // Its four blocks have 200 four-byte values, so they start at 0, 800, 1600 and 2400, whereas the
  // struct's ins_type has 300 entries and overlaps the start of the sizes block.
  unsigned char* block =
      reinterpret_cast<unsigned char*>(o.get()) + offsetof(OLD_veh_struct, ins_type);
  std::memcpy(block, types, sizeof(types));
  std::memcpy(block + 800, sizes, sizeof(sizes));
  std::memcpy(block + 1600, xs, sizeof(xs));
  std::memcpy(block + 2400, ys, sizeof(ys));

  // The HUD value is renumbered as well: 1 becomes 0 and 2 becomes 1, while 0 and 5 pass through.
  const struct { int hud, want; } huds[] = {{1, 0}, {2, 1}, {5, 5}, {0, 0}};
  for (const auto& h : huds) {
    SCOPED_TRACE(h.hud);
    o->has_HOOPS_HUD = h.hud;
    // The version 700 step works on the copy in old_veh, so o still has the 200-slot layout for
    // the next pass.
    convert(*o, 1, 700);
    const veh_struct& N = veh[1];
    EXPECT_EQ(N.has_HOOPS_HUD, h.want);
    const struct {
      int slot, code;
    } codes[] = {{0, 0},   {1, 5},   {5, 466},
                 {6, 466}, {7, 466}, {8, 465},
                 {9, 624}, {10, -1}, {199, oi_to_ni(199)}};
    for (const auto& c : codes) EXPECT_EQ(N.ins_type[c.slot], c.code) << c.slot;
    // Sizes and positions must be moved to the 300-slot arrays without one block overwriting
    // another before it has been read.
    for (int k = 0; k < 200; ++k) {
      ASSERT_EQ(N.ins_size[k], sizes[k]) << k;
      ASSERT_EQ(N.ins_x[k], xs[k]) << k;
      ASSERT_EQ(N.ins_y[k], ys[k]) << k;
    }
    // Entries 200..299 of ins_type lie over the version 700 sizes, so they must be set to -1
    // explicitly or the bits of those floats would be read as instrument codes.
    for (int k = 200; k < 300; ++k) ASSERT_EQ(N.ins_type[k], -1) << k;
  }
}

}  // namespace
