// The airport objects of the world-rendering start-up, headless: the runway-sign names, the load
// order and the fields it fills through a recording door, the stop at the first object that does
// not load, and the real loader over a package written in the test.
#include <cctype>
#include <filesystem>
#include <optional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "scenery/draw/world_objects.h"
#include "scenery/formats/io_locate.h"
#include "tests/scenery/draw/obj_fixture.h"
#include "tests/scenery/formats/scenery_io_scope.h"
#include "tests/support/obj/obj_gl_recorder.h"
#include "tests/support/obj/obj_writer.h"
#include "tests/support/scenery_res_fake.h"
#include "tests/support/test_support.h"

namespace {

const char kWobjSigns[] = "lib/airport/taxi_signs/";

std::string wobj_sign(const std::string& name) { return kWobjSigns + name + ".obj"; }

// ---- names ------------------------------------------------------------------------------------

TEST(TaxiSignName, WorkedRows) {
  const struct {
    int row;
    std::vector<std::string> names;
  } rows[] = {
      {0, {"36", "36L", "36C", "36R", "36_18_hold", "36L_18R_hold", "36C_18C_hold", "36R_18L_hold"}},
      {1, {"01", "01L", "01C", "01R", "01_19_hold", "01L_19R_hold", "01C_19C_hold", "01R_19L_hold"}},
      {9, {"09", "09L", "09C", "09R", "09_27_hold", "09L_27R_hold", "09C_27C_hold", "09R_27L_hold"}},
      {17, {"17", "17L", "17C", "17R", "17_35_hold", "17L_35R_hold", "17C_35C_hold", "17R_35L_hold"}},
      {18, {"18", "18L", "18C", "18R", "18_36_hold", "18L_36R_hold", "18C_36C_hold", "18R_36L_hold"}},
      {19, {"19", "19L", "19C", "19R", "19_01_hold", "19L_01R_hold", "19C_01C_hold", "19R_01L_hold"}},
      {27, {"27", "27L", "27C", "27R", "27_09_hold", "27L_09R_hold", "27C_09C_hold", "27R_09L_hold"}},
      {35, {"35", "35L", "35C", "35R", "35_17_hold", "35L_17R_hold", "35C_17C_hold", "35R_17L_hold"}},
  };
  for (const auto& r : rows)
    for (int k = 0; k < TAXI_SIGN_KINDS; ++k) EXPECT_EQ(TAXI_sign_name(r.row, k), r.names[k]) << r.row;
  for (const auto& [s, k] : std::vector<std::pair<int, int>>{{-1, 0}, {36, 0}, {0, -1}, {0, 8}})
    EXPECT_EQ(TAXI_sign_name(s, k), "") << s << " " << k;
}

// Splits a sign name into its numbers with their side letters ("09L_27R_hold" gives 09L, 27R).
std::vector<std::string> wobj_ends(const std::string& name) {
  std::vector<std::string> out;
  size_t at = 0;
  while (at < name.size()) {
    const size_t cut = name.find('_', at);
    const std::string part = name.substr(at, cut == std::string::npos ? std::string::npos : cut - at);
    if (part != "hold") out.push_back(part);
    if (cut == std::string::npos) break;
    at = cut + 1;
  }
  return out;
}

TEST(TaxiSignName, EveryNameTwoDigitsDistinctAndEveryPairFromBothEnds) {
  std::set<std::string> names;
  std::map<std::string, int> holds;  // "F_R" end pair to how often it appears
  for (int s = 0; s < TAXI_SIGN_ROWS; ++s)
    for (int k = 0; k < TAXI_SIGN_KINDS; ++k) {
      const std::string name = TAXI_sign_name(s, k);
      SCOPED_TRACE(name);
      EXPECT_TRUE(names.insert(name).second);
      const std::vector<std::string> ends = wobj_ends(name);
      ASSERT_EQ(ends.size(), k < 4 ? 1u : 2u);
      for (const std::string& e : ends) {
        ASSERT_GE(e.size(), 2u);
        ASSERT_LE(e.size(), 3u);
        const int n = std::stoi(e.substr(0, 2));
        EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(e[0])) && n >= 1 && n <= 36);
        if (e.size() == 3) {
          EXPECT_NE(std::string("LCR").find(e[2]), std::string::npos);
        }
      }
      // The row's own number first: row s is runway s, row 0 runway 36.
      EXPECT_EQ(std::stoi(ends[0].substr(0, 2)) % 36, s);
      if (k >= 4) ++holds[ends[0] + "_" + ends[1]];
    }
  EXPECT_EQ(names.size(), 288u);
  // Each hold-short pair appears once from each of its ends, the side letters swapped.
  const std::map<char, char> other = {{'L', 'R'}, {'C', 'C'}, {'R', 'L'}};
  for (const auto& [pair, count] : holds) {
    SCOPED_TRACE(pair);
    EXPECT_EQ(count, 1);
    const std::string a = pair.substr(0, pair.find('_')), b = pair.substr(pair.find('_') + 1);
    EXPECT_EQ(std::stoi(a.substr(0, 2)) % 36, (std::stoi(b.substr(0, 2)) + 18) % 36);
    // Seen from the other end the sides swap too: 09L_27R from 09, 27R_09L from 27.
    EXPECT_EQ(a.size(), b.size());
    if (a.size() == 3) {
      EXPECT_EQ(other.at(a[2]), b[2]);
    }
    EXPECT_EQ(holds.count(b + "_" + a), 1u) << "the other end of " << pair;
  }
  EXPECT_EQ(holds.size(), 144u);
}

// ---- the table of paths and fields ------------------------------------------------------------

TEST(WorldObjectPaths, OrderAndFieldsFollowTheRecord) {
  const auto& t = WORLD_airport_object_paths();
  ASSERT_EQ(t.size(), 297u);
  const std::vector<std::string> named = {
      "lib/airport/landscape/beacon1.obj",       "lib/airport/landscape/beacon2.obj",
      "lib/airport/landscape/beacon3.obj",       "lib/airport/landscape/buoy.obj",
      "lib/airport/landscape/windsock_pole.obj", "lib/airport/landscape/windsock_sock.obj",
      "lib/airport/taxi_signs/dis_remain_1.obj", "lib/airport/taxi_signs/dis_remain_2.obj",
      "lib/airport/taxi_signs/dis_remain_3.obj"};
  for (size_t i = 0; i < named.size(); ++i) EXPECT_EQ(t[i].path, named[i]);
  EXPECT_EQ(t[9].path, wobj_sign("36"));
  EXPECT_EQ(t[296].path, wobj_sign("35R_17L_hold"));
  // The fields stand in the record in load order, one int after the other, from M_beacon1 to the
  // last runway sign, and are filled each once.
  EXPECT_EQ(t[3].field, &ren.M_bouy);
  EXPECT_EQ(t[6].field, &ren.M_dis_remaining[0]);
  for (size_t i = 0; i < t.size(); ++i) EXPECT_EQ(t[i].field, &ren.M_beacon1 + i) << t[i].path;
  EXPECT_EQ(t[9 + 8 * 9 + 1].field, &ren.M_taxi_sign[9][1]);
  EXPECT_EQ(t[9 + 8 * 9 + 1].path, wobj_sign("09L"));
  EXPECT_EQ(&ren.M_taxi_sign[35][7] + 1, reinterpret_cast<const int*>(&ren.hud_brt));
}

// ---- the step through a recording door --------------------------------------------------------

class world_objects_test : public obj_test {
 protected:
  void SetUp() override {
    obj_test::SetUp();
    for (const world_object_path_struct& o : WORLD_airport_object_paths()) *o.field = kUnset;
  }
  std::vector<std::string> loaded(const scenery_res_fake_class& door) const {
    std::vector<std::string> out;
    for (const auto& c : door.calls_of("build_obs_lib")) out.push_back(c.path);
    return out;
  }
  static constexpr int kUnset = 12345;
};

TEST_F(world_objects_test, LoadsEveryPathInOrderIntoItsField) {
  for (int program : {PROG_AVIORNA, PROG_GEOWEAVE}) {
    SCOPED_TRACE(program);
    app_program = program;
    scenery_res_fake_class door;
    std::optional<alert_report_struct> alert = TEST_fatal_of([] { WORLD_load_airport_objects(); });
    EXPECT_FALSE(alert.has_value());
    const auto& t = WORLD_airport_object_paths();
    const std::vector<std::string> calls = loaded(door);
    ASSERT_EQ(calls.size(), 297u);
    EXPECT_EQ(door.calls.size(), 297u);  // nothing but the loads
    for (size_t i = 0; i < t.size(); ++i) {
      EXPECT_EQ(calls[i], t[i].path);
      // The door answered 0 (no alert for it) for the first, then one index more each.
      EXPECT_EQ(*t[i].field, static_cast<int>(i)) << t[i].path;
    }
    EXPECT_EQ(ren.M_beacon1, 0);
    EXPECT_EQ(ren.M_taxi_sign[0][0], 9);
    EXPECT_EQ(ren.M_taxi_sign[35][7], 296);

    // Run again, as a test may: every path is cached and each field gets the same index.
    for (const world_object_path_struct& o : t) *o.field = kUnset;
    WORLD_load_airport_objects();
    EXPECT_EQ(loaded(door).size(), 594u);
    EXPECT_EQ(vec_mod.size(), 297u);
    for (size_t i = 0; i < t.size(); ++i) EXPECT_EQ(*t[i].field, static_cast<int>(i));
  }
}

TEST_F(world_objects_test, TheFirstObjectThatDoesNotLoadStopsTheStep) {
  const struct {
    const char* what;
    std::vector<std::string> missing;
    std::string named;
  } cases[] = {
      {"buoy", {"lib/airport/landscape/buoy.obj"}, "lib/airport/landscape/buoy.obj"},
      {"pole, sock present",
       {"lib/airport/landscape/windsock_pole.obj"},
       "lib/airport/landscape/windsock_pole.obj"},
      {"last distance sign", {wobj_sign("dis_remain_3")}, wobj_sign("dis_remain_3")},
      {"two signs", {wobj_sign("02"), wobj_sign("01C")}, wobj_sign("01C")},
      {"last hold sign", {wobj_sign("35R_17L_hold")}, wobj_sign("35R_17L_hold")},
      {"several",
       {wobj_sign("35"), wobj_sign("09L_27R_hold"), "lib/airport/landscape/beacon2.obj"},
       "lib/airport/landscape/beacon2.obj"},
  };
  const auto& t = WORLD_airport_object_paths();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const world_object_path_struct& o : t) *o.field = kUnset;
    scenery_res_fake_class door;
    door.missing_objects.insert(c.missing.begin(), c.missing.end());
    std::optional<alert_report_struct> alert = TEST_fatal_of([] { WORLD_load_airport_objects(); });
    ASSERT_TRUE(alert.has_value());
    EXPECT_EQ(alert->type, ALERT_FATAL);
    EXPECT_EQ(alert->close_to, 0);
    EXPECT_EQ(alert->lines[0], "Could not open object!");
    EXPECT_EQ(alert->lines[1], "");
    EXPECT_EQ(alert->lines[2], "");
    EXPECT_EQ(alert->lines[3], c.named);

    // Every object up to the failed one was tried, nothing after it.
    size_t failed = 0;
    while (failed < t.size() && t[failed].path != c.named) ++failed;
    ASSERT_LT(failed, t.size());
    const std::vector<std::string> calls = loaded(door);
    ASSERT_EQ(calls.size(), failed + 1);
    EXPECT_EQ(calls.back(), c.named);
    for (size_t i = 0; i < t.size(); ++i) {
      const int want = i < failed ? static_cast<int>(i) : i == failed ? -1 : kUnset;
      EXPECT_EQ(*t[i].field, want) << t[i].path;
    }
  }
}

// ---- the real loader over a package made in the test ------------------------------------------

// The scenery door of the tests with the real library loader behind its build_obs_lib; textures
// still go to the fake.
class wobj_real_door_class : public scenery_res_fake_class {
 public:
  int build_obs_lib(const std::string& virtual_path) override {
    calls.push_back({"build_obs_lib", {}, virtual_path});
    return ::build_obs_lib(virtual_path);
  }
};

class world_objects_real_test : public world_objects_test {
 protected:
  void put(const std::string& rel, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(tmp_.path() + rel).parent_path());
    TEST_write_file(tmp_.path() + rel, bytes);
  }
  // A package library exporting every airport object: the beacons to files of their own, the
  // rest to one shared file, and `extra` lines after them.
  void write_default_package(const std::string& extra = "") {
    const std::string box = OBJW_write_700(OBJW_box_object(2, 1.0f));
    const std::string pkg = "Resources/default scenery/Default/";
    put(pkg + "objects/b1.obj", box);
    put(pkg + "objects/b2.obj", box);
    put(pkg + "objects/shared.obj", box);
    std::string lib = "I\r\n800\r\nLIBRARY\r\n";
    for (const world_object_path_struct& o : WORLD_airport_object_paths()) {
      const std::string file = o.field == &ren.M_beacon1   ? "objects/b1.obj"
                               : o.field == &ren.M_beacon2 ? "objects/b2.obj"
                                                           : "objects/shared.obj";
      lib += "EXPORT " + o.path + " " + file + "\r\n";
    }
    put(pkg + "library.txt", lib + extra);
  }
  temp_folder_class tmp_;
  scenery_io_scope_class scope_{tmp_.path()};
  obj_gl_recorder_class gl_;
};

TEST_F(world_objects_real_test, IndicesFromTheLibrary) {
  write_default_package();
  ZAD_ScanSceneryFolder();
  wobj_real_door_class door;
  door.find_all = true;
  std::optional<alert_report_struct> alert = TEST_fatal_of([] { WORLD_load_airport_objects(); });
  ASSERT_FALSE(alert.has_value()) << alert->lines[0] << " " << alert->lines[3];
  EXPECT_EQ(ren.M_beacon1, 0);
  EXPECT_EQ(ren.M_beacon2, 1);
  // Every path exported to the one shared file has its one model.
  for (const world_object_path_struct& o : WORLD_airport_object_paths())
    if (o.field != &ren.M_beacon1 && o.field != &ren.M_beacon2) {
      EXPECT_EQ(*o.field, 2) << o.path;
    }
  EXPECT_EQ(vec_mod.size(), 3u);
  EXPECT_EQ(gl_.faults(), "");
}

TEST_F(world_objects_real_test, ACustomPackageOwnsOnlyWhatItExports) {
  write_default_package();
  // The custom package exports one sign and a beacon twice, to two files.
  const std::string box = OBJW_write_700(OBJW_box_object(1, 2.0f));
  put("Custom Scenery/Mine/signs/my09L.obj", box);
  put("Custom Scenery/Mine/b/one.obj", box);
  put("Custom Scenery/Mine/b/two.obj", box);
  put("Custom Scenery/Mine/library.txt",
      "I\n800\nLIBRARY\nEXPORT lib/airport/taxi_signs/09L.obj signs/my09L.obj\n"
      "EXPORT lib/airport/landscape/beacon3.obj b/one.obj\n"
      "EXPORT lib/airport/landscape/beacon3.obj b/two.obj\n");
  ZAD_ScanSceneryFolder();
  wobj_real_door_class door;
  door.find_all = true;
  std::optional<alert_report_struct> alert = TEST_fatal_of([] { WORLD_load_airport_objects(); });
  ASSERT_FALSE(alert.has_value());
  ASSERT_GE(ren.M_taxi_sign[9][1], 0);
  EXPECT_EQ(vec_mod[ren.M_taxi_sign[9][1]].path, "Custom Scenery/Mine/signs/my09L.obj");
  ASSERT_GE(ren.M_beacon3, 0);
  const std::string beacon = vec_mod[ren.M_beacon3].path;
  EXPECT_TRUE(beacon == "Custom Scenery/Mine/b/one.obj" || beacon == "Custom Scenery/Mine/b/two.obj")
      << beacon;
  for (const world_object_path_struct& o : WORLD_airport_object_paths()) {
    if (o.field == &ren.M_taxi_sign[9][1] || o.field == &ren.M_beacon3) continue;
    ASSERT_GE(*o.field, 0);
    EXPECT_EQ(vec_mod[*o.field].path.rfind("Resources/default scenery/Default/", 0), 0u) << o.path;
  }
}

TEST_F(world_objects_real_test, AFileThatIsNoObjectIsNamedByItsLibraryPath) {
  // A later export line of the same path adds a second file; with one export only, the lookup
  // cannot pick another.
  write_default_package();
  put("Custom Scenery/Bad/broken.obj", "I\n800\nLIBRARY\n");
  put("Custom Scenery/Bad/library.txt",
      "I\n800\nLIBRARY\nEXPORT lib/airport/taxi_signs/09L.obj broken.obj\n");
  ZAD_ScanSceneryFolder();
  wobj_real_door_class door;
  door.find_all = true;
  std::optional<alert_report_struct> alert = TEST_fatal_of([] { WORLD_load_airport_objects(); });
  ASSERT_TRUE(alert.has_value());
  EXPECT_EQ(alert->lines[0], "Could not open object!");
  EXPECT_EQ(alert->lines[3], wobj_sign("09L"));
  EXPECT_EQ(ren.M_taxi_sign[9][1], -1);
  EXPECT_EQ(ren.M_taxi_sign[9][2], kUnset);
  EXPECT_EQ(loaded(door).back(), wobj_sign("09L"));
}

}  // namespace
