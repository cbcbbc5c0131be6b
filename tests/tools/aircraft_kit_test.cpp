// The generator's aircraft kit: the default airfoils and trainer, and the verify pass over them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "aircraft/acf_contact_rule.h"
#include "aircraft/airfoils/airfoils.h"
#include "aircraft/files/acf_defaults.h"
#include "aircraft/geometry/presence.h"
#include "core/acf_parts_struct.h"
#include "core/acf_struct.h"
#include "core/records_reset.h"
#include "tests/support/test_support.h"
#include "tests/tools/generated_tree.h"
#include "tools/datagen/aircraft_kit_local.h"
#include "tools/datagen/datagen.h"
#include "tools/datagen/file_table.h"
#include "tools/datagen/raster.h"

namespace fs = std::filesystem;

namespace {

const char* const kAircraftFiles[] = {
    "Airfoils/NACA 2412 (popular).afl", "Airfoils/NACA 0009 (symmetrical).afl",
    "Airfoils/Clark-Y (good propeller).afl", "Aircraft/General Aviation/Trainer/Trainer.acf",
    "Airfoils/NACA 2412 (trainer).afl", "Aircraft/Heavy Metal/Tanker/Tanker.acf",
    "Aircraft/Heavy Metal/Carrier Plane/Carrier Plane.acf",
    "Aircraft/Space Ships/Space Shuttle/Shuttle Orbiter.acf"};

}  // namespace

TEST(AircraftKit, TreeHoldsTheAirfoilsAndTheTrainerAndVerifies) {
  temp_folder_class tmp;
  const std::string one = TOOLS_generated_tree(tmp, "one");
  // The kit run a second time on its own, in table order, writes the same bytes (the whole tree's
  // determinism has a test of its own).
  const std::string two = tmp / "two";
  for (const datagen_file_struct& f : DATAGEN_file_table()) {
    if (std::strcmp(f.producer, "aircraft") == 0) {
      ASSERT_EQ(f.make(two, f), "") << f.path;
    }
  }
  for (const char* file : kAircraftFiles) {
    SCOPED_TRACE(file);
    ASSERT_TRUE(fs::is_regular_file(one + "/" + file));
    EXPECT_EQ(TEST_read_file(one + "/" + file), TEST_read_file(two + "/" + file));
  }
  EXPECT_EQ(fs::file_size(one + "/" + kAircraftFiles[3]), 1409905u);
  EXPECT_EQ(TOOLS_joined(DATAGEN_verify(one, DG_CHECK_SCENERY_TILE)), "");
}

TEST(AircraftKit, EveryGeneratedRowIsFiniteWithPositiveDrag) {
  ASSERT_EQ(DATAGEN_default_foils().size(), 4u);
  for (const datagen_foil_struct& f : DATAGEN_default_foils()) {
    SCOPED_TRACE(f.name);
    afl_struct a;
    DATAGEN_fill_foil(f, &a);
    EXPECT_EQ(afl_table_state(&a, 0, 0), AFL_TABLE_OK);
    for (int i = 0; i < AFL_ROWS; ++i) ASSERT_GT(a.cd[0][0][i], 0.0f) << i;
    EXPECT_FLOAT_EQ(a.cl[0][0][360], f.clB);
  }
}

TEST(AircraftKit, TrainerHasTheDefaultPaintLayout) {
  constexpr int kSlot = 5;
  DATAGEN_fill_trainer(kSlot);
  const veh_struct& v = veh[kSlot];
  int present = 0;
  for (int i = 0; i < ACF_PARTS; ++i) {
    if (!has_this_part(kSlot, i)) continue;
    SCOPED_TRACE(i);
    ++present;
    const veh_part_struct& q = v.part[i];
    EXPECT_GT(q.top_s2, q.top_s1);
    EXPECT_GT(q.top_t2, q.top_t1);
    EXPECT_GT(q.bot_s2, q.bot_s1);
    EXPECT_GT(q.bot_t2, q.bot_t1);
    EXPECT_EQ(q.part_tex, 0);
  }
  EXPECT_GT(present, 3);
  clear_acf(kSlot);
}

TEST(AircraftKit, TrainerStandsOnItsGear) {
  constexpr int kSlot = 5;
  DATAGEN_fill_trainer(kSlot);
  veh_struct& v = veh[kSlot];
  // The springs carry the maximum weight at their static deflection, the nose leg about its
  // lever's share about the centre of gravity (the pitch settles to 0.01 degree a step, which
  // leaves a small moment); one more step of the contact rule moves nothing.
  float load = 0;
  for (int g = 0; g < 3; ++g) load += v.gear[g].scon * v.gear[g].stat_def;
  EXPECT_NEAR(load, v.m_max, 0.02f * v.m_max);
  const float nose_share = (v.gear[1].gear_z - v.cgZ) / (v.gear[1].gear_z - v.gear[0].gear_z);
  EXPECT_NEAR(v.gear[0].scon * v.gear[0].stat_def, nose_share * v.m_max, 0.05f * v.m_max);
  EXPECT_NEAR(v.gear[1].scon * v.gear[1].stat_def, v.gear[2].scon * v.gear[2].stat_def, 1.0f);
  // Attached 2.2 ft below the thrust line, 1.3 ft of leg, 0.65 ft of tyre, a little sunk in,
  // nearly level.
  EXPECT_GT(v.h_eqlbm, 3.8f);
  EXPECT_LT(v.h_eqlbm, 4.15f);
  EXPECT_LT(std::fabs(v.the_eqlbm), 2.0f);
  EXPECT_FLOAT_EQ(v.nw_cutoff_omega, 15.0f);
  veh_struct settled = v;
  ACF_contact_rest_step(kSlot);
  EXPECT_LT(std::fabs(v.h_eqlbm - settled.h_eqlbm), 0.001f);
  EXPECT_LT(std::fabs(v.the_eqlbm - settled.the_eqlbm), 0.01f);
  for (int i = 0; i < ACF_PARTS; ++i)
    if (v.part[i].part_eq) { EXPECT_GT(v.part[i].scon, 0.0f) << i; }
  // The left wing and stabiliser mirror the right ones.
  EXPECT_FLOAT_EQ(v.part[8].part_x, -1.9f);
  EXPECT_EQ(v.wing[8].is_left, 1);
  EXPECT_EQ(v.wing[8].lat_sign, -1.0f);
  EXPECT_FLOAT_EQ(v.part[16].part_x, -0.5f);
  EXPECT_EQ(std::string(v.wing[9].Rafl0), DATAGEN_TRAINER_WING);
  EXPECT_EQ(std::string(v.wing[8].Tafl1), DATAGEN_TRAINER_WING);
  EXPECT_EQ(std::string(v.wing[0].Tafl1), AFL_DEFAULT_PROP);
  // The fuselage's widest ring is the cabin's.
  float widest = 0;
  for (int s = 0; s < v.part[56].s_dim; ++s) widest = std::fmax(widest, v.part[56].geo_xyz[s][4][0]);
  EXPECT_NEAR(widest, 2.1f, 1e-5);
  EXPECT_NEAR(v.part[56].geo_xyz[0][0][1], 1.0f, 1e-5);
  EXPECT_NEAR(v.part[56].geo_xyz[19][0][2], 24.5f, 1e-5);
  clear_acf(kSlot);
}

// Every generated aircraft seats its pilot's eye inside its fuselage; an eye moved out of the
// trainer's cabin (2.1 ft about the datum from z 5 to 10, the body 0.5 to 24.5 ft) is named.
TEST(AircraftKit, PilotsEyeSitsInsideTheFuselage) {
  constexpr int kSlot = 5;
  for (const std::string& path : DATAGEN_start_aircraft()) {
    SCOPED_TRACE(path);
    ASSERT_TRUE(DATAGEN_fill_start_aircraft(path, kSlot));
    std::vector<std::string> faults;
    DATAGEN_eye_faults(veh[kSlot], path, &faults);
    EXPECT_TRUE(faults.empty()) << faults.front();
  }
  const struct {
    const char* name;
    float eye[3];  // ft; NAN keeps the generated value
    const char* fault;
  } cases[] = {
      {"as generated", {NAN, NAN, NAN}, nullptr},
      {"centred under the roof", {0.0f, 2.0f, 7.5f}, nullptr},
      {"an unset eye: the nose tip", {0.0f, 0.0f, 0.0f}, "ahead of or behind"},
      {"behind the tail cone", {0.0f, 0.0f, 25.0f}, "ahead of or behind"},
      {"through the cabin roof", {0.0f, 2.2f, 7.5f}, "outside the fuselage's outline"},
      {"beside the cabin", {-2.2f, 0.0f, 7.5f}, "outside the fuselage's outline"},
      {"under the floor", {0.0f, -2.2f, 7.5f}, "outside the fuselage's outline"},
      {"in the thin tail at cabin height", {0.0f, 1.9f, 20.0f}, "outside the fuselage's outline"},
  };
  DATAGEN_fill_trainer(kSlot);
  const veh_struct generated = veh[kSlot];
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    veh[kSlot] = generated;
    for (int i = 0; i < 3; ++i)
      if (!std::isnan(c.eye[i])) veh[kSlot].pe_xyz[i] = c.eye[i];
    std::vector<std::string> faults;
    DATAGEN_eye_faults(veh[kSlot], "Trainer.acf", &faults);
    if (!c.fault) {
      EXPECT_TRUE(faults.empty()) << faults.front();
    } else {
      ASSERT_EQ(faults.size(), 1u);
      EXPECT_NE(faults[0].find(c.fault), std::string::npos) << faults[0];
      EXPECT_NE(faults[0].find("Trainer.acf: the pilot's eye"), std::string::npos) << faults[0];
    }
  }
  clear_acf(kSlot);
}

TEST(AircraftKit, VerifyReportsACutTrainerAndNegativeDragInOneRun) {
  temp_folder_class tmp;
  const std::string tree = TOOLS_generated_tree(tmp, "tree");
  const std::string trainer = tree + "/" + kAircraftFiles[3];
  std::string bytes = TEST_read_file(trainer);
  bytes.pop_back();
  TEST_write_file(trainer, bytes);

  const std::string foil = tree + "/" + kAircraftFiles[1];
  std::string text = TEST_read_file(foil);
  const size_t row = text.find("\n   0.0 ");
  ASSERT_NE(row, std::string::npos);
  text.replace(row + 1, text.find('\n', row + 1) - row - 1, "   0.0  0.00000 -0.00500  0.00000");
  TEST_write_file(foil, text);

  const std::string faults = TOOLS_joined(DATAGEN_verify(tree, DG_CHECK_SCENERY_TILE));
  EXPECT_NE(faults.find("Trainer.acf: 1409904 bytes"), std::string::npos) << faults;
  EXPECT_NE(faults.find("NACA 0009 (symmetrical).afl: a row has negative drag"), std::string::npos)
      << faults;

  const std::string report = tmp / "report.txt";
  const int status = std::system(("'" + std::string(DATAGEN_EXE) + "' --verify '" + tree +
                                  "' 2> '" + report + "'")
                                     .c_str());
  EXPECT_NE(status, 0);
  const std::string printed = TEST_read_file(report);
  EXPECT_NE(printed.find("Trainer.acf"), std::string::npos) << printed;
  EXPECT_NE(printed.find("negative drag"), std::string::npos) << printed;
}

// A generated aircraft loads without a repair: the verify pass loads it as the simulator does and
// reports every line the loader writes to "Error.out". A trainer with a divisor of zero on a gear
// or surface it does not have is repaired (and the repair logged) on every load.
TEST(AircraftKit, VerifyReportsATrainerTheLoaderRepairs) {
  struct case_struct {
    const char* name;
    void (*spoil)(veh_struct& v);
    const char* field;
  };
  const case_struct cases[] = {
      {"tyre radius 0", [](veh_struct& v) { v.gear[7].tire_radius = 0.0f; }, "tire_radius"},
      {"gear cycle time 0", [](veh_struct& v) { v.gear[6].cyc_time = 0.0f; }, "cyc_time"},
      {"root chord 0", [](veh_struct& v) { v.wing[30].Croot = 0.0f; }, "Croot"},
  };
  temp_folder_class tmp;
  const std::string tree = TOOLS_generated_tree(tmp, "tree");
  const std::string trainer = tree + "/" + kAircraftFiles[3];
  const std::string generated = TEST_read_file(trainer);
  constexpr int kSlot = 5;
  for (const case_struct& c : cases) {
    SCOPED_TRACE(c.name);
    DATAGEN_fill_trainer(kSlot);
    c.spoil(veh[kSlot]);
    ASSERT_EQ(DATAGEN_acf_write(kSlot, tree, ACF_DEFAULT_AIRCRAFT), 1);
    clear_acf(kSlot);
    const std::string faults = TOOLS_joined(DATAGEN_verify(tree, DG_CHECK_SCENERY_TILE));
    EXPECT_NE(faults.find("Trainer.acf: the loader writes to Error.out: Zero divisors set"),
              std::string::npos)
        << faults;
    EXPECT_NE(faults.find(c.field), std::string::npos) << faults;
    TEST_write_file(trainer, generated);
  }
  EXPECT_EQ(TOOLS_joined(DATAGEN_verify(tree, DG_CHECK_SCENERY_TILE)), "");
}

TEST(AircraftKit, VerifyCollectsReaderAlertsWithoutEnding) {
  temp_folder_class tmp;
  const std::string tree = TOOLS_generated_tree(tmp, "tree");
  // An airfoil the reader refuses fatally, and one the trainer names that has gone.
  TEST_write_file(tree + "/" + kAircraftFiles[0], "I\n700 version\n4321 device type code\n");
  fs::remove(tree + "/" + kAircraftFiles[2]);
  const std::string faults = TOOLS_joined(DATAGEN_verify(tree, DG_CHECK_SCENERY_TILE));
  EXPECT_NE(faults.find("This does not appear to be a valid Airfoil"), std::string::npos) << faults;
  EXPECT_NE(faults.find("Clark-Y (good propeller).afl: missing file"), std::string::npos) << faults;
  EXPECT_NE(faults.find("An airfoil file could not be found!"), std::string::npos) << faults;
}

// The aircraft drawing reads the gear struts, tyres, doors and speed brakes from the paint outside
// the parts' rectangles: the trainer's paint holds them, and verify finds one painted over with
// the background.
TEST(AircraftKit, TrainerPaintHoldsTheDrawingsDetails) {
  temp_folder_class tmp;
  const std::string tree = TOOLS_generated_tree(tmp, "tree");
  const datagen_checks_t only = DG_CHECK_IMAGE | DG_CHECK_PAINT_DETAILS;
  EXPECT_EQ(TOOLS_joined(DATAGEN_verify(tree, ~only)), "");

  const std::string paint = DATAGEN_tree_path(tree, DATAGEN_TRAINER_PAINT);
  raster_canvas_class c(1, 1);
  ASSERT_EQ(DATAGEN_read_image(paint, &c), "");
  // The strut strip's lower half back to the background.
  c.fill({0, 132, 16, 196}, RGBA(236, 236, 236));
  ASSERT_EQ(RASTER_write_png(c, paint), "");
  const std::string faults = TOOLS_joined(DATAGEN_verify(tree, ~only));
  EXPECT_NE(faults.find("1024 texels of the gear struts are the paint's background"),
            std::string::npos)
      << faults;
  EXPECT_EQ(faults.find("tyre"), std::string::npos) << faults;
}
