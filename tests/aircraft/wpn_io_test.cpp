// The weapon file, the simulator's weapon load and where a weapon file is looked for.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "aircraft/files/acf_fields.h"
#include "aircraft/files/acf_io.h"
#include "aircraft/files/name_rule.h"
#include "platform/plat_test_seams.h"
#include "tests/aircraft/acf_files_fixture.h"
#include "tests/support/test_support.h"

using namespace acf_fixture;

namespace {

// A body whose measures are known: areas 0.5, 1.25 and 2 m2, centroid (0.1, -0.2, 0.3) m, wetted
// area 4 m2 and moment sums giving radii of gyration 3 (pitch), 4 (yaw) and 2 (roll) m.
float g_wetted = 4.0f;
// Ignores its inputs, so expected results can be worked out by hand. Inertia per unit mass is the
// moment sum over the wetted area: 36 / 4 = 9, 64 / 4 = 16 and 16 / 4 = 4. The roots of these are
// the radii 3, 4 and 2.
void standin_body(int, int, int, float, float, float, float* s_frn, float* s_sid, float* s_top,
                  float* x_aero, float* y_aero, float* z_aero, float* swet, float* Jxx, float* Jyy,
                  float* Jzz) {
  *s_frn = 0.5f;
  *s_sid = 1.25f;
  *s_top = 2.0f;
  *x_aero = 0.1f;
  *y_aero = -0.2f;
  *z_aero = 0.3f;
  *swet = g_wetted;
  *Jxx = 36.0f;
  *Jyy = 64.0f;
  *Jzz = 16.0f;
}

// Each test starts with two cleared aircraft, an empty log, and a folder of its own that also
// holds the weapons path.
class WpnIoTest : public ::testing::Test {
 protected:
  settings_guard_class guard;
  temp_folder_class dir;
  std::ostringstream log;
  void SetUp() override {
    app_path = dir.path();
    // Folders in these paths are separated by colons, and the closing colon lets a weapon's name
    // be appended directly.
    wpn_path = dir.path() + "Weapons:";
    ACF_set_log(&log);
    clear_acf(0);
    clear_acf(1);
    // This is a global and outlives the fixture, so a test that sets it to 0 would otherwise
    // affect the next one.
    g_wetted = 4.0f;
  }
  // Weapon slot en of aircraft p patterned and saved to `file` in the test folder.
  std::string save_pattern(int p, int en, const std::string& file, int type = 8) {
    // Leaves the pattern in the slot and returns the file's bytes, so a test can compare later
    // records and files against either.
    fill_pattern_wpn(&veh[p].wpn[en], type);
    std::string path = dir / file;
    EXPECT_EQ(IO_wpn(1, p, en, file, &path, 1), 1);
    return TEST_read_file(path);
  }
};

TEST_F(WpnIoTest, EditorReadAndWriteGiveTheSameBytes) {
  // Slot 24 is the last one an aircraft has, so the round trip also covers the end of the array.
  const std::string original = save_pattern(0, 24, "gun.wpn");
  ASSERT_EQ(original.size(), WPN_FILE_BYTES);
  // The header is the letter i and the version, low byte first: 0x20 + 3 * 256 = 800. The length
  // of 5 is given because the text contains zero bytes, which would otherwise end it early.
  EXPECT_EQ(original.substr(0, 5), std::string("i\x20\x03\x00\x00", 5));

  // A cleared slot makes sure that what is saved below came from the file.
  clear_acf(1);
  std::string path = dir / "gun.wpn";
  ASSERT_EQ(IO_wpn(0, 1, 24, "", &path, 1), 1);
  std::string copy = dir / "copy.wpn";
  ASSERT_EQ(IO_wpn(1, 1, 24, "", &copy, 1), 1);
  EXPECT_TRUE(TEST_read_file(copy) == original);
  // An intact weapon needs no repair, so reading it must not log anything.
  EXPECT_EQ(log.str(), "");
}

// The twin holds the same weapon in the other byte order. Numbers must be swapped on reading while
// names and locked bytes stay in place.
TEST_F(WpnIoTest, OtherByteOrderKeepsNamesAndLockedBytes) {
  const std::string i_file = save_pattern(0, 3, "missile.wpn");
  TEST_write_file(dir / "twin.wpn", wpn_a_twin(i_file));
  std::string path = dir / "twin.wpn";
  ASSERT_EQ(IO_wpn(0, 1, 3, "", &path, 1), 1);
  EXPECT_TRUE(same_bytes(&veh[0].wpn[3], &veh[1].wpn[3], sizeof(wpn_struct)));
  std::string resaved = dir / "resaved.wpn";
  ASSERT_EQ(IO_wpn(1, 1, 3, "", &resaved, 1), 1);
  // Saving produces the i form again, even though this weapon was read from its twin.
  EXPECT_TRUE(TEST_read_file(resaved) == i_file);

  // A fourth fin name that fills all 40 bytes keeps its first 39 in order and gets an end.
  std::string full = i_file;
  // The header takes 5 bytes, the names start at byte 224 of the record, and three names of 40
  // bytes come before this one: 5 + 224 + 120 = 349.
  const size_t name3 = 5 + 224 + 3 * 40;
  // Running letters make a swap of bytes inside the name visible, which a single repeated letter
  // would hide.
  for (size_t i = 0; i < 40; ++i) full[name3 + i] = static_cast<char>('a' + i % 26);
  TEST_write_file(dir / "full.wpn", wpn_a_twin(full));
  path = dir / "full.wpn";
  ASSERT_EQ(IO_wpn(0, 1, 3, "", &path, 1), 1);
  EXPECT_EQ(std::string(veh[1].wpn[3].mis_afl[3]), full.substr(name3, 39));
  EXPECT_NE(log.str().find("mis_afl"), std::string::npos);
}

// A refused file must leave a slot that counts as empty, without wiping the other fields.
TEST_F(WpnIoTest, FailedReadEmptiesTheSlotAndKeepsTheRest) {
  const std::string good = save_pattern(0, 0, "w.wpn");
  struct case_row {
    const char* what;
    std::string bytes;
    bool missing;
  };
  // The rows fail for different reasons: no file, a body one byte short, no body, and a version of
  // 0x21 + 3 * 256 = 801 on a file of the right length.
  const case_row cases[] = {
      {"missing", "", true},
      {"one byte short", good.substr(0, WPN_FILE_BYTES - 1), false},
      {"header only", good.substr(0, 5), false},
      {"version 801", std::string("i\x21\x03\x00\x00", 5) + good.substr(5), false}};
  for (const case_row& c : cases) {
    SCOPED_TRACE(c.what);
    std::string path = dir / "bad.wpn";
    // Each row uses the same file name, so the old file has to go first. Removing a file that does
    // not exist is no error.
    std::filesystem::remove(path);
    if (!c.missing) TEST_write_file(path, c.bytes);
    // The slot starts with type 4, so the type of 0 checked below can only come from the failed
    // read.
    fill_pattern_wpn(&veh[1].wpn[5], 4);
    wpn_struct before = veh[1].wpn[5];
    EXPECT_EQ(IO_wpn(0, 1, 5, "", &path, 1), 0);
    const wpn_struct& w = veh[1].wpn[5];
    EXPECT_EQ(w.type, 0);
    EXPECT_EQ(w.free_flyer, 1);
    // The fields that a failed read resets lie in the first 12 bytes; from byte 12 on the record
    // must be unchanged.
    EXPECT_TRUE(same_bytes(reinterpret_cast<const char*>(&w) + 12,
                           reinterpret_cast<const char*>(&before) + 12, sizeof(wpn_struct) - 12));
  }
}

TEST_F(WpnIoTest, SlotsOutsideTheArraysAreRefusedUntouched) {
  save_pattern(0, 0, "w.wpn");
  std::string path = dir / "w.wpn";
  fill_pattern_wpn(&veh[1].wpn[24], 2);
  // The final step of IO_wpn sets this field to 0. Starting from 1 shows whether that step ran.
  veh[1].wpn[24].action_mode = 1;
  wpn_struct before = veh[1].wpn[24];
  // 25 is one past the last weapon slot, and ACF_SLOTS is one past the last aircraft. A refused
  // call returns before the final step, so even action_mode keeps its 1.
  EXPECT_EQ(IO_wpn(0, 1, 25, "", &path, 1), 0);
  EXPECT_EQ(IO_wpn(0, 1, -1, "", &path, 1), 0);
  EXPECT_EQ(IO_wpn(0, ACF_SLOTS, 24, "", &path, 1), 0);
  EXPECT_TRUE(same_bytes(&veh[1].wpn[24], &before, sizeof(wpn_struct)));

  // Any other operation runs only the final step.
  EXPECT_EQ(IO_wpn(7, 1, 24, "", &path, 1), 0);
  EXPECT_EQ(veh[1].wpn[24].action_mode, 0);
  EXPECT_EQ(veh[1].wpn[24].type, 2);
}

TEST_F(WpnIoTest, FailedSaveKeepsTheOldFile) {
  const std::string before = save_pattern(0, 0, "w.wpn");
  for (plat_save_fault_enum fault : {PLAT_FAULT_WRITE, PLAT_FAULT_FLUSH}) {
    SCOPED_TRACE(static_cast<int>(fault));
    // The weapon now differs from the one on disk, so a save that got through in spite of the
    // fault would change the file.
    veh[0].wpn[0].cgZ = 42.0f;
    alert_recorder_class alerts;
    PLAT_set_save_fault(fault);
    std::string path = dir / "w.wpn";
    EXPECT_EQ(IO_wpn(1, 0, 0, "", &path, 1), 0);
    // The fault is switched off before the checks, so it cannot reach later saves.
    PLAT_set_save_fault(PLAT_FAULT_NONE);
    EXPECT_EQ(alerts.alerts().size(), 1u);
    EXPECT_TRUE(TEST_read_file(path) == before);
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
      names.insert(e.path().filename().string());
    // The old file must be the only one in the folder, so a failed save may not leave a partly
    // written file beside it.
    EXPECT_EQ(names, std::set<std::string>{"w.wpn"});
  }
  alert_recorder_class alerts;
  // Here the target folder does not exist, so the save fails without a planted fault and must also
  // raise exactly one alert.
  std::string missing = dir / "nowhere/w.wpn";
  EXPECT_EQ(IO_wpn(1, 0, 0, "", &missing, 1), 0);
  EXPECT_EQ(alerts.alerts().size(), 1u);
}

// A weapon in file units with the values the conversion is checked against.
void unit_fixture(wpn_struct* w, int type) {
  // Fields not set below are zero. The frontal area of 9 is a marker: it is replaced when the body
  // is measured and stays when it is not.
  std::memset(w, 0, sizeof(*w));
  w->type = type;
  w->cgY = 1.0f;
  w->cgZ = 2.0f;
  w->part.part_y = 3.0f;
  w->part.part_z = 5.0f;
  w->bul_muzzle_speed = 1000.0f;
  w->bul_area = 1.0f;
  w->total_weapon_mass_max = 100.0f;
  w->fuel_warhead_mass_max = 10.0f;
  w->mis_thrust[0] = 100.0f;
  w->mis_fin_z[0] = 4.0f;
  w->part.geo_xyz[0][0][2] = 10.0f;
  w->s_frn = 9.0f;
}

// Saves a weapon in file units and loads it the way the simulator does. The load converts to
// metric, moves positions to the weapon's cg and fills in the measured areas and inertia.
TEST_F(WpnIoTest, SimulatorLoadConvertsToMetric) {
  ACF_set_body_measure_hook(standin_body);
  unit_fixture(&veh[1].wpn[2], 8);
  std::string path = dir / "m.wpn";
  ASSERT_EQ(IO_wpn(1, 1, 2, "", &path, 1), 1);
  clear_acf(1);
  ASSERT_EQ(load_weapon(1, 2, "m.wpn", &path, 1), 1);
  const wpn_struct& w = veh[1].wpn[2];
  // 2 ft * 0.3048 = 0.6096 m. The cg itself is only scaled; positions on the weapon are scaled and
  // then measured from it.
  EXPECT_FLOAT_EQ(w.cgZ, 0.6096f);
  EXPECT_FLOAT_EQ(w.part.part_z, 0.9144f);  // 5 ft from the reference, 3 ft aft of the cg
  EXPECT_FLOAT_EQ(w.part.part_y, 0.6096f);
  EXPECT_FLOAT_EQ(w.bul_muzzle_speed, 304.8f);
  // One square inch is 0.0254 * 0.0254 = 0.00064516 square metres, so an area takes the square of
  // the length factor.
  EXPECT_NEAR(w.bul_area, 6.4516e-4f, 1e-9f);
  EXPECT_FLOAT_EQ(w.total_weapon_mass_max, 45.35925f);
  // The current masses start at their maximum, so a loaded weapon is full.
  EXPECT_FLOAT_EQ(w.total_weapon_mass_now, 45.35925f);
  EXPECT_FLOAT_EQ(w.fuel_warhead_mass_now, 4.535925f);
  EXPECT_NEAR(w.mis_thrust[0], 444.44f, 0.01f);
  // The fin lies at 4 ft and the cg at 2 ft, which leaves 2 ft, or 0.6096 m.
  EXPECT_FLOAT_EQ(w.mis_fin_z[0], 0.6096f);
  EXPECT_FLOAT_EQ(w.part.geo_xyz[0][0][2], 3.048f - 0.6096f);
  // The marker of 9 is gone: the value measured by the hook replaced what the file held.
  EXPECT_FLOAT_EQ(w.s_frn, 0.5f);
  EXPECT_FLOAT_EQ(w.Jxx_unitmass, 9.0f);
  EXPECT_EQ(w.free_flyer, 1);

  struct kind_row {
    int type, free_flyer;
  };
  // The load derives free_flyer from the type: 8 and 14 fly on their own, 4 and 1 do not.
  for (kind_row k : {kind_row{4, 0}, kind_row{8, 1}, kind_row{1, 0}, kind_row{14, 1}}) {
    SCOPED_TRACE(k.type);
    unit_fixture(&veh[1].wpn[2], k.type);
    ASSERT_EQ(IO_wpn(1, 1, 2, "", &path, 1), 1);
    ASSERT_EQ(load_weapon(1, 2, "m.wpn", &path, 1), 1);
    EXPECT_EQ(veh[1].wpn[2].free_flyer, k.free_flyer);
  }
}

// The first float of the record, its body included, that is not finite; "" when all are.
std::string first_non_finite(const unsigned char* rec, fld_table table) {
  // Returns the field's name rather than a flag, so a failed check says which value was bad.
  for (const fld_struct& f : table) {
    if (f.kind == FLD_PART) {
      // The body is a record inside the record. Moving the pointer to its start lets the part
      // table's own offsets apply.
      const std::string in_part = first_non_finite(rec + f.offset, acf_part_fields);
      if (!in_part.empty()) return in_part;
    } else if (f.kind == FLD_FLT) {
      for (int at = f.offset; at < f.offset + f.size; at += 4) {
        float v;
        std::memcpy(&v, rec + at, 4);
        if (!std::isfinite(v)) return f.name;
      }
    }
  }
  return "";
}

float g_huge_inertia = 0.0f;
void huge_inertia_body(int p, int slot, int is_wpn, float x, float y, float z, float* s_frn,
                       float* s_sid, float* s_top, float* x_aero, float* y_aero, float* z_aero,
                       float* swet, float* Jxx, float* Jyy, float* Jzz) {
  // The ordinary measures are filled in first and two of them are then replaced, so the order
  // matters. With a wetted area of 0.5, a sum of 8 gives 8 / 0.5 = 16, while 3.0e38 gives 6.0e38,
  // beyond the float limit of about 3.4e38.
  standin_body(p, slot, is_wpn, x, y, z, s_frn, s_sid, s_top, x_aero, y_aero, z_aero, swet, Jxx,
               Jyy, Jzz);
  *swet = 0.5f;
  *Jyy = g_huge_inertia;
}

// A file value near the end of the float range is finite when read but not once it is scaled
// (thrust in newtons is 4.45 times the pounds) or divided by a small wetted area: it becomes 0
// like a value that is not finite, and nothing else of the weapon changes.
TEST_F(WpnIoTest, ValuesBeyondTheFloatRangeInMetricBecomeZero) {
  ACF_set_body_measure_hook(huge_inertia_body);
  struct case_row {
    const char* what;
    float thrust1, inertia;
  };
  // Each row lets one value overflow and keeps the other ordinary, so the two conversions are
  // tested apart.
  const case_row cases[] = {{"thrust", 3.0e38f, 8.0f}, {"inertia", 100.0f, 3.0e38f}};
  for (const case_row& c : cases) {
    SCOPED_TRACE(c.what);
    unit_fixture(&veh[1].wpn[2], 8);
    veh[1].wpn[2].mis_thrust[1] = c.thrust1;
    // Set before the load, because the hook reads it while the weapon is being converted.
    g_huge_inertia = c.inertia;
    std::string path = dir / "huge.wpn";
    ASSERT_EQ(IO_wpn(1, 1, 2, "", &path, 1), 1);
    clear_acf(1);
    ASSERT_EQ(load_weapon(1, 2, "huge.wpn", &path, 1), 1);
    const wpn_struct& w = veh[1].wpn[2];
    EXPECT_EQ(first_non_finite(reinterpret_cast<const unsigned char*>(&w), wpn_fields), "");
    // The neighbouring thrust must keep its converted value; only the element that overflowed
    // becomes 0.
    EXPECT_FLOAT_EQ(w.mis_thrust[0], 100.0f * con.lbstontn);
    EXPECT_FLOAT_EQ(w.mis_thrust[1], c.thrust1 > 1e30f ? 0.0f : 100.0f * con.lbstontn);
    EXPECT_FLOAT_EQ(w.Jyy_unitmass, c.inertia > 1e30f ? 0.0f : 16.0f);
    EXPECT_FLOAT_EQ(w.cgZ, 0.6096f);
  }
  EXPECT_NE(log.str().find("huge.wpn"), std::string::npos);
}

// For this type the cg in the file, 1 and 2 ft, is replaced by the body's position, 3 and 5 ft.
// Offsets from the cg to the body are then 0, and the body is not measured although a hook is set.
TEST_F(WpnIoTest, BodylessGunTakesItsCgFromTheBodyAndGetsNoAreasOrReport) {
  ACF_set_body_measure_hook(standin_body);
  unit_fixture(&veh[0].wpn[0], 3);
  std::ostringstream report;
  convert_weapon(0, 0, "gun.wpn", &report);
  const wpn_struct& w = veh[0].wpn[0];
  EXPECT_FLOAT_EQ(w.cgY, 0.9144f);
  EXPECT_FLOAT_EQ(w.cgZ, 1.524f);
  EXPECT_EQ(w.part.part_y, 0.0f);
  EXPECT_EQ(w.part.part_z, 0.0f);
  EXPECT_EQ(w.s_frn, 9.0f);  // as the file had it
  EXPECT_EQ(w.Jzz_unitmass, 0.0f);
  EXPECT_EQ(report.str(), "");
}

TEST_F(WpnIoTest, ReportGoesOutForTheUsersAircraftOnly) {
  ACF_set_body_measure_hook(standin_body);
  unit_fixture(&veh[0].wpn[0], 8);
  unit_fixture(&veh[1].wpn[0], 8);
  std::ostringstream report0, report1;
  convert_weapon(0, 0, "Missiles:AIM.wpn", &report0);
  convert_weapon(1, 0, "Missiles:AIM.wpn", &report1);
  // The ruled lines are 100 bytes of 0xA5. The whole report is compared byte for byte, so
  // spelling, the tab and the spacing must stay as they are.
  const std::string rule(100, '\xA5');
  const std::string cg = " meters from the CG OF THE WEAPON.\n";
  const std::string golden = "\n" + rule + "\nWeaapon Missiles:AIM.wpn:\n" + rule + "\n" +
                             "The frontal area                is    0.500 square meters.\n"
                             "The side area\t                  is    1.250 square meters.\n"
                             "The top area                    is    2.000 square meters.\n"
                             "The longitudinal centroid       is    0.300" +
                             cg + "The lateral      centroid       is    0.100" + cg +
                             "The vertical     centroid       is   -0.200" + cg +
                             "The radius of gyration in roll  is    2.00 meters.\n"
                             "The radius of gyration in pitch is    3.00 meters.\n"
                             "The radius of gyration in yaw   is    4.00 meters.\n\n";
  EXPECT_EQ(report0.str(), golden);
  EXPECT_EQ(report1.str(), "");
  // The second aircraft's weapon is converted as usual; only its report is held back.
  EXPECT_FLOAT_EQ(veh[1].wpn[0].cgZ, 0.6096f);
}

TEST_F(WpnIoTest, BodyWithoutWettedAreaGetsNoInertia) {
  ACF_set_body_measure_hook(standin_body);
  // Inertia per unit mass is divided by the wetted area, so an area of 0 must give 0 and not an
  // infinite value.
  g_wetted = 0.0f;
  unit_fixture(&veh[1].wpn[0], 10);
  convert_weapon(1, 0, "x.wpn", nullptr);
  const wpn_struct& w = veh[1].wpn[0];
  EXPECT_EQ(w.Jxx_unitmass, 0.0f);
  EXPECT_EQ(w.Jyy_unitmass, 0.0f);
  EXPECT_EQ(w.Jzz_unitmass, 0.0f);
}

TEST_F(WpnIoTest, WeaponPathPrefersTheAircraftsOwnFolder) {
  std::filesystem::create_directories(dir / "Planes/Jet/Weapons/sub");
  std::filesystem::create_directories(dir / "Weapons");
  // These files hold only a header, which is enough because the lookup goes by name and version
  // and does not read the body.
  TEST_write_file(dir / "Planes/Jet/Weapons/own800.wpn", std::string("i\x20\x03\x00\x00", 5));
  TEST_write_file(dir / "Planes/Jet/Weapons/own1.wpn", std::string("i\x01\x00\x00\x00", 5));
  TEST_write_file(dir / "Planes/Jet/Weapons/v2.wpn", std::string("i\x02\x00\x00\x00", 5));
  TEST_write_file(dir / "Planes/Jet/Weapons/sub/x.WPN", std::string("i\x20\x03\x00\x00", 5));
  clear_acf(0);
  std::snprintf(veh[0].path, sizeof(veh[0].path), "%s",
                (dir.path() + "Planes:Jet:Jet.acf").c_str());
  // The expected folder is the aircraft file's own folder with Weapons added, written with colons
  // although the files above were made with slashes.
  const std::string own = dir.path() + "Planes:Jet:Weapons:";
  struct case_row {
    std::string name;
    int result;
    std::string path;
  };
  // A file in the aircraft's folder wins with version 800 or 1, but the one with version 2 is
  // passed over for the shared folder. A name found in neither folder still gives 1 and the shared
  // path, so success does not mean that the file exists.
  const case_row cases[] = {
      {"own800.wpn", 1, own + "own800.wpn"},
      {"own1.wpn", 1, own + "own1.wpn"},
      {"v2.wpn", 1, wpn_path + "v2.wpn"},
      {"elsewhere.wpn", 1, wpn_path + "elsewhere.wpn"},
      {"sub:x.WPN", 1, own + "sub:x.WPN"},
      {"../x.wpn", 0, ""},
      {"sub:..:x.wpn", 0, ""},
      {"/x.wpn", 0, ""},
      {":x.wpn", 0, ""},
      {"x.txt", 0, ""},
      {".wpn", 0, ""},
      {"", 0, ""},
  };
  for (const case_row& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts with old text to show that a refused name also clears the result, so a caller cannot
    // go on with an earlier path.
    std::string out = "stale";
    EXPECT_EQ(get_wpn_path(0, c.name, &out), c.result);
    EXPECT_EQ(out, c.path);
  }

  // A refused name leaves the weapon slot empty and says so in the log.
  fill_pattern_wpn(&veh[0].wpn[1], 8);
  std::string path;
  EXPECT_EQ(IO_wpn(0, 0, 1, "../../etc/x.wpn", &path, 0), 0);
  // The refusal happens before a file is opened, yet the slot is emptied just as after a failed
  // read.
  EXPECT_EQ(veh[0].wpn[1].type, 0);
  EXPECT_NE(log.str().find("../../etc/x.wpn"), std::string::npos);
}

TEST(NameRuleTest, AcceptsOnlyRelativeNamesWithTheExtension) {
  struct case_row {
    const char* name;
    const char* ext;
    int ok;
  };
  // Colon, slash and backslash all separate folders, and an empty part or a part of two dots is
  // refused. In the last row the dots are only the start of a longer name, so it passes. The
  // extension is compared without regard to case and needs a name before it.
  const case_row cases[] = {
      {"NACA 2412 (popular).afl", ".afl", 1},
      {"sub:dir/x.AFL", ".afl", 1},
      {"x.wpn", ".afl", 0},
      {"x.afl.txt", ".afl", 0},
      {"..", ".afl", 0},
      {"..:x.afl", ".afl", 0},
      {"a/../x.afl", ".afl", 0},
      {"a\\..\\x.afl", ".afl", 0},
      {"a::x.afl", ".afl", 0},
      {"\\x.afl", ".afl", 0},
      {"C:x.afl", ".afl", 0},
      {"x\n.afl", ".afl", 0},
      {"sub:.afl", ".afl", 0},
      {"..x.afl", ".afl", 1},
  };
  for (const case_row& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(name_is_safe(c.name, c.ext), c.ok);
  }
}

}  // namespace
