// Loading an aircraft's airfoils: which folder wins, which names are refused, and the alerts each
// program raises for a missing, corrupt or negative-drag airfoil.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "aircraft/airfoils/airfoils.h"
#include "core/acf_parts_struct.h"
#include "core/acf_struct.h"
#include "core/hl_consts.h"
#include "core/hl_types.h"
#include "core/program.h"
#include "core/records_reset.h"
#include "core/scan.h"
#include "core/stl_struct.h"
#include "tests/support/test_support.h"

namespace {

// The tests load into this slot and part, and read the result back from the same global record.
constexpr int kFoilSlot = 3;
constexpr int kWing = 9;

// clB serves as a marker: files are written with different values, and the value found in the
// record afterwards tells which file was loaded.
std::unique_ptr<afl_struct> foil(float clB) {
  auto a = std::make_unique<afl_struct>();
  std::memset(a.get(), 0, sizeof(*a));
  a->re_num[0][0] = 3, a->t_rat[0] = 0.12f, a->mach_div[0] = 0.75f;
  a->clM[0][0] = 0.1f, a->clB[0][0] = clB, a->almin[0][0] = -15, a->almax[0][0] = 15;
  a->Llinrange = 10, a->Lpow = 2, a->Lstall = 1.4f, a->Ldrop1 = 0.1f, a->Lpowstl = 1.5f;
  a->Ldrop2 = 0.5f, a->Dmin = 0.01f, a->DminCL = clB, a->Dal10 = 0.02f, a->Dpow = 2;
  a->Bpower = 2, a->cmal2 = -10, a->cmal3 = 10;
  // This has to follow the assignments, since it works from the struct they fill.
  gen_cl_cd_cm(a.get(), 0, 0);
  return a;
}

// An aircraft "Plane.acf" in tmp/Plane/, the default airfoil folder tmp/Airfoils/.
struct foil_scene_class {
  temp_folder_class tmp;
  // Member initialisers run before the constructor's body, so this and program_was hold the
  // globals as they were before the scene changes them.
  std::string afl_path_was = afl_path;
  int program_was = app_program;

  foil_scene_class() {
    std::filesystem::create_directories(tmp / "Plane/airfoils");
    std::filesystem::create_directories(tmp / "Airfoils");
    // The stored paths use a colon between folders. This one ends in a colon so that a file name
    // can follow directly.
    afl_path = tmp / "Airfoils:";
    // Clearing comes first, as it would otherwise wipe the name and path written next.
    clear_acf(kFoilSlot);
    C_to_C("Plane.acf", veh[kFoilSlot].name, sizeof(veh[kFoilSlot].name));
    C_to_C((tmp / "Plane:Plane.acf").c_str(), veh[kFoilSlot].path, sizeof(veh[kFoilSlot].path));
  }
  ~foil_scene_class() {
    afl_path = afl_path_was;
    app_program = program_was;
    clear_acf(kFoilSlot);
  }
  // A failed ASSERT in here leaves only this helper; the calling test carries on.
  void put(const std::string& where, float clB) {
    ASSERT_EQ(IO_afl(AFL_IO_WRITE, foil(clB).get(), 0, 0, tmp / where), 700);
  }
  // Replaces the text of the row at the grid's zero.
  void damage_row(const std::string& where, const std::string& row) {
    std::string text = TEST_read_file(tmp / where);
    // The leading newline ties the match to the start of a row, so 10.0 or -10.0 cannot match. The
    // replacement starts at at + 1 and stops before the next newline, which keeps both line ends
    // whatever the length of the new row.
    const size_t at = text.find("\n   0.0 ");
    ASSERT_NE(at, std::string::npos);
    text.replace(at + 1, text.find('\n', at + 1) - at - 1, row);
    TEST_write_file(tmp / where, text);
  }
  float clB() const { return veh[kFoilSlot].afl[kWing].clB[0][0]; }
};

}  // namespace

TEST(FoilLoad, AircraftFolderWinsOverTheDefaultFolder) {
  foil_scene_class s;
  s.put("Plane/airfoils/Wing.afl", 0.3f);
  s.put("Airfoils/Wing.afl", 0.1f);
  s.put("Airfoils/Tail.afl", 0.2f);
  // Both folders hold a Wing.afl, so 0.3 proves that the aircraft's own was read. Tail.afl exists
  // only in the default folder and shows the fallback.
  EXPECT_EQ(load_foil_for_part("Wing.afl", kFoilSlot, kWing, 0, 0), 1);
  EXPECT_FLOAT_EQ(s.clB(), 0.3f);
  EXPECT_EQ(load_foil_for_part("Tail.afl", kFoilSlot, kWing, 0, 0), 1);
  EXPECT_FLOAT_EQ(s.clB(), 0.2f);
  // Letter case of the folder and the name is resolved on opening; sub-folders are allowed.
  std::filesystem::create_directories(s.tmp / "Airfoils/sub");
  s.put("Airfoils/sub/Fin.afl", 0.4f);
  EXPECT_EQ(load_foil_for_part("SUB:fin.AFL", kFoilSlot, kWing, 0, 0), 1);
  EXPECT_FLOAT_EQ(s.clB(), 0.4f);
}

TEST(FoilLoad, AircraftFolderIsFoundWhenNameAndPathDisagree) {
  foil_scene_class s;
  s.put("Plane/airfoils/Wing.afl", 0.3f);
  // "lane.acf" is a tail of the path's file name: cutting the name's 8 characters off the path
  // would leave "Plane:P" instead of the folder. The empty name would cut off nothing at all.
  const struct {
    const char* name;
    const char* tail;  // appended to the folder to give the path
  } cases[] = {{"Other.acf", "Plane:Plane.acf"},
               {"lane.acf", "Plane:Plane.acf"},
               {"", "Plane:Plane.acf"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Wipes the whole field first, so that no characters of a longer earlier name stay behind a
    // shorter one.
    std::memset(veh[kFoilSlot].name, 0, sizeof(veh[kFoilSlot].name));
    C_to_C(c.name, veh[kFoilSlot].name, sizeof(veh[kFoilSlot].name));
    // The first six characters of the tail are "Plane:", so the expected folder keeps its closing
    // colon.
    EXPECT_EQ(afl_aircraft_folder(kFoilSlot), s.tmp / (std::string(c.tail).substr(0, 6)));
    EXPECT_EQ(load_foil_for_part("Wing.afl", kFoilSlot, kWing, 0, 0), 1);
    EXPECT_FLOAT_EQ(s.clB(), 0.3f);
  }
}

TEST(FoilLoad, EditorWarnsAndKeepsGoing) {
  foil_scene_class s;
  // The program decides how severe an alert is: here it is a warning and the call returns, while
  // the death test below expects the process to end.
  app_program = PROG_HULLCRAFT;
  s.put("Airfoils/Nan.afl", 0.1f);
  s.damage_row("Airfoils/Nan.afl", "   0.0  0.10000      nan  0.00000");
  s.put("Airfoils/Huge.afl", 0.1f);
  // This number is finite, but must be reported with the same alert as a real nan.
  s.damage_row("Airfoils/Huge.afl", "   0.0  20000000000.0  0.01000  0.00000");
  s.put("Airfoils/Neg.afl", 0.1f);
  s.damage_row("Airfoils/Neg.afl", "   0.0  0.10000 -0.00100  0.00000");
  s.put("Airfoils/Good.afl", 0.25f);
  // Lies beside the Airfoils folder, so "../Odd.afl" points at a sound file that exists. Its
  // refusal therefore comes from the name and not from a missing file.
  s.put("Odd.afl", 0.5f);

  // The order of the rows matters. Good.afl loads first, because the refused names after it are
  // checked against its 0.25; the corrupt files come last, because they overwrite the record.
  const struct {
    const char* name;
    int result;
    const char* alert;  // first line, or "" for none
  } cases[] = {{"Good.afl", 1, ""},
               {"Missing.afl", 0, ""},
               {"../Odd.afl", 0, ""},
               {"/Odd.afl", 0, ""},
               {"Odd.txt", 0, ""},
               {"Nan.afl", 0, "I have found a NAN value for this aifoil:"},
               {"Huge.afl", 0, "I have found a NAN value for this aifoil:"},
               {"Neg.afl", 0, "I have found a NEGATIVE DRAG for this aifoil:"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new recorder for each row keeps the alert count to that row's load.
    alert_recorder_class alerts;
    EXPECT_EQ(load_foil_for_part(c.name, kFoilSlot, kWing, 0, 0), c.result);
    if (*c.alert) {
      ASSERT_EQ(alerts.alerts().size(), 1u);
      EXPECT_EQ(alerts.alerts()[0].lines[0], c.alert);
      EXPECT_EQ(alerts.alerts()[0].lines[1], c.name);
      EXPECT_EQ(alerts.alerts()[0].lines[2], "It is corrupt!");
      EXPECT_EQ(alerts.alerts()[0].type, ALERT_WARN);
    } else {
      // A refused or missing name leaves what the record held: the good load.
      EXPECT_TRUE(alerts.alerts().empty());
      EXPECT_FLOAT_EQ(s.clB(), 0.25f);
    }
  }
  // Missing now, after a bad load: the record keeps the bad table and is checked again.
  alert_recorder_class alerts;
  EXPECT_EQ(load_foil_for_part("Missing.afl", kFoilSlot, kWing, 0, 0), 0);
  ASSERT_EQ(alerts.alerts().size(), 1u);
  // The message speaks of negative drag because Neg.afl was the last row of the table; reordering
  // the rows changes this line.
  EXPECT_EQ(alerts.alerts()[0].lines[0], "I have found a NEGATIVE DRAG for this aifoil:");
}

// In the middle of editing, a file that is no airfoil must not end the editor: a warning naming
// it, and the part keeps the tables it had.
TEST(FoilLoad, EditorWarnsAboutAFileThatIsNoAirfoil) {
  foil_scene_class s;
  app_program = PROG_HULLCRAFT;
  s.put("Airfoils/Good.afl", 0.25f);
  // The opening lines have the form of a program file, but the type code is 999 where an airfoil
  // written by the scene has 1234. It is thus reported as unreadable, unlike Text.afl below, which
  // has no such header.
  TEST_write_file(s.tmp / "Airfoils/Junk.afl", "I\n700 version\n999 device type code\n");
  // The check for 0.25 below means nothing unless this load succeeded, hence the ASSERT.
  ASSERT_EQ(load_foil_for_part("Good.afl", kFoilSlot, kWing, 0, 0), 1);
  {
    alert_recorder_class alerts;
    EXPECT_EQ(load_foil_for_part("Junk.afl", kFoilSlot, kWing, 0, 0), 0);
    ASSERT_EQ(alerts.alerts().size(), 1u);
    EXPECT_EQ(alerts.alerts()[0].lines[0], "I could not read this airfoil:");
    EXPECT_NE(alerts.alerts()[0].lines[1].find("Junk.afl"), std::string::npos);
    EXPECT_EQ(alerts.alerts()[0].type, ALERT_WARN);
    EXPECT_FLOAT_EQ(s.clB(), 0.25f);
  }
  // A file without a program-file header counts as missing: the default folder's file is read.
  TEST_write_file(s.tmp / "Plane/airfoils/Text.afl", "no program file at all\n");
  s.put("Airfoils/Text.afl", 0.5f);
  alert_recorder_class alerts;
  EXPECT_EQ(load_foil_for_part("Text.afl", kFoilSlot, kWing, 0, 0), 1);
  EXPECT_TRUE(alerts.alerts().empty());
  EXPECT_FLOAT_EQ(s.clB(), 0.5f);
}

TEST(FoilLoad, CorruptTableNumbersCountAsCorrupt) {
  foil_scene_class s;
  app_program = PROG_HULLCRAFT;
  s.put("Airfoils/Wing.afl", 0.1f);
  std::string text = TEST_read_file(s.tmp / "Airfoils/Wing.afl");
  // The searched text is 22 characters long with its newline, so this is the position of the first
  // number after it. That number is replaced up to the next space.
  const size_t values = text.find("1234 device type code\n") + 22;
  text.replace(values, text.find(' ', values) - values, "inf");  // re_num
  TEST_write_file(s.tmp / "Airfoils/Wing.afl", text);
  alert_recorder_class alerts;
  // The rows of the table are untouched, so the check has to cover the numbers ahead of them as
  // well.
  EXPECT_EQ(load_foil_for_part("Wing.afl", kFoilSlot, kWing, 0, 0), 0);
  ASSERT_EQ(alerts.alerts().size(), 1u);
  EXPECT_EQ(alerts.alerts()[0].lines[0], "I have found a NAN value for this aifoil:");
}

TEST(FoilLoad, OutOfRangeRecordsAreRefused) {
  foil_scene_class s;
  // The file exists, so each 0 below comes from the index and not from a missing file. The slot is
  // tried just below and just past its range, the part just past its end.
  s.put("Airfoils/Wing.afl", 0.1f);
  EXPECT_EQ(load_foil_for_part("Wing.afl", -1, kWing, 0, 0), 0);
  EXPECT_EQ(load_foil_for_part("Wing.afl", ACF_SLOTS, kWing, 0, 0), 0);
  EXPECT_EQ(load_foil_for_part("Wing.afl", kFoilSlot, ACF_AFLS, 0, 0), 0);
  EXPECT_EQ(load_foil_for_part("Wing.afl", kFoilSlot, kWing, 2, 0), 0);
}

TEST(FoilLoadDeathTest, SimulatorAlertsAreFatal) {
  foil_scene_class s;
  // The alert names the part by this text, which the first pattern below expects after the
  // aircraft's name.
  stl.text[1200 + kWing] = "Wing 1 right";
  s.put("Airfoils/Neg.afl", 0.1f);
  s.damage_row("Airfoils/Neg.afl", "   0.0  0.10000 -0.00100  0.00000");
  s.put("Airfoils/Nan.afl", 0.1f);
  s.damage_row("Airfoils/Nan.afl", "   0.0  0.10000      nan  0.00000");
  s.put("Odd.afl", 0.1f);
  // EXPECT_DEATH runs the call in a child process, so nothing it changes reaches the later checks.
  // The pattern wants the aircraft's folder listed before the default one, and (.|\n)* lets it run
  // across lines.
  EXPECT_DEATH(load_foil_for_part("Missing.afl", kFoilSlot, kWing, 0, 0),
               "An airfoil file could not be found!(.|\n)*Plane:airfoils:Missing.afl"
               "(.|\n)*Airfoils:Missing.afl(.|\n)*Plane.acf Wing 1 right");
  EXPECT_DEATH(load_foil_for_part("../Odd.afl", kFoilSlot, kWing, 0, 0),
               "An airfoil file could not be found!");
  EXPECT_DEATH(load_foil_for_part("Neg.afl", kFoilSlot, kWing, 0, 0), "NEGATIVE DRAG");
  EXPECT_DEATH(load_foil_for_part("Nan.afl", kFoilSlot, kWing, 0, 0), "NAN value");
  // The scene does not restore this global text, so the test clears it by hand.
  stl.text[1200 + kWing].clear();
}
