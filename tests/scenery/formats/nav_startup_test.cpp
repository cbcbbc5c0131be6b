// The navigation start-up of a planet: the order of its steps and seams, the readers on workers,
// the packages' airports merged in, the GPS limits, time-outs and a worker's failure.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/hl_thread.h"
#include "core/mem_map.h"
#include "core/metar.h"
#include "core/nav_struct.h"
#include "core/program.h"
#include "scenery/formats/io_apt_nav.h"
#include "scenery/formats/planet.h"
#include "tests/scenery/formats/scenery_io_scope.h"
#include "tests/support/death_folder.h"
#include "tests/support/test_support.h"

namespace {

// What the recording seams saw, in order.
std::vector<std::string> g_navst_calls;
int g_navst_reader_on_main = -1;

void navst_progress(const std::string& line) { g_navst_calls.push_back("line " + line); }
void navst_start_airport() { g_navst_calls.push_back("start airport"); }
void navst_region(int typeshift) { g_navst_calls.push_back("region " + std::to_string(typeshift)); }
void navst_stars() { g_navst_calls.push_back("stars"); }
void navst_sky() { g_navst_calls.push_back("sky"); }
int navst_texture(int require, int load_type, int ref, int filter, const std::string& name) {
  g_navst_calls.push_back("texture " + std::to_string(require) + " " + std::to_string(load_type) +
                          " " + std::to_string(ref) + " " + std::to_string(filter) + " " + name);
  return ref;
}
int navst_fix_reader(int io) {
  g_navst_calls.push_back("fix reader");
  g_navst_reader_on_main = THREAD_IsMainThread();
  return IO_fix(io);
}
int navst_nav_reader(int io) {
  g_navst_calls.push_back("nav reader");
  if (THREAD_IsMainThread()) g_navst_reader_on_main = 1;
  return IO_nav(io);
}
// The airway and airport reads belong on the main thread; what they read is noted apart from
// g_navst_calls, which the fix reader's worker writes meanwhile.
std::vector<std::string> g_navst_main_reads;
std::atomic<int> g_navst_main_read_elsewhere{0};
int navst_awy_reader(int io) {
  if (!THREAD_IsMainThread()) {
    g_navst_main_read_elsewhere = 1;
  } else {
    g_navst_main_reads.push_back("awy");
  }
  return IO_awy(io);
}
int navst_apt_reader(int io, std::string path) {
  if (!THREAD_IsMainThread()) {
    g_navst_main_read_elsewhere = 1;
  } else {
    g_navst_main_reads.push_back("apt " + std::to_string(io) + (path.empty() ? "" : " package"));
  }
  return IO_apt(io, path);
}
int navst_nothing(int) { return 1; }
// Lets the fix reader's wait pass and gives the navaid reader's none.
void navst_no_wait_for_navaids(const std::string& line) {
  if (line != "Will read airports and NAVAIDs.") return;
  nav_startup_seams_struct s = NAV_startup_seams();
  s.wait_seconds = 0;
  NAV_set_startup_seams(s);
}

// Recording seams installed; the defaults back when the fixture ends.
class NavStartup : public ::testing::Test {
 protected:
  void SetUp() override {
    g_navst_calls.clear();
    g_navst_reader_on_main = -1;
    g_navst_main_reads.clear();
    g_navst_main_read_elsewhere = 0;
    nav_startup_seams_struct s = NAV_startup_seams();
    s.progress = navst_progress;
    s.start_airport = navst_start_airport;
    s.first_region = navst_region;
    s.stars = navst_stars;
    s.sky = navst_sky;
    s.load_texture = navst_texture;
    s.fix_reader = navst_fix_reader;
    s.nav_reader = navst_nav_reader;
    s.awy_reader = navst_awy_reader;
    s.apt_reader = navst_apt_reader;
    NAV_set_startup_seams(s);
  }
  void TearDown() override {
    NAV_reset_startup_seams();
    THREAD_Cleanup();
  }
};

// One airport head row and a runway, the id and a latitude telling it apart.
std::string navst_airport(const std::string& id, int tag) {
  return " 1 100 0 1 " + id + " Field " + std::to_string(tag) + "\n10 " +
         std::to_string(30 + tag) + ".5 -117 06 60 5000 0 0 100 0 1 0 0 0.25 0\n";
}

std::string navst_apt_file(const std::vector<std::pair<std::string, int>>& airports) {
  std::string text = "I\n715 test\n";
  for (const auto& [id, tag] : airports) text += navst_airport(id, tag);
  return text + "99\n";
}

// The planet's four files and two packages' airport files under `root`.
void navst_write_tree(const std::string& root, const char* planet_folder) {
  const std::string nav = root + "Resources/" + planet_folder + "/";
  std::filesystem::create_directories(nav);
  TEST_write_file(nav + "apt.dat",
                  navst_apt_file({{"KAAA", 0}, {"KBBB", 1}, {"KCCC", 2}, {"KBBB", 3}}));
  TEST_write_file(nav + "nav.dat", "I\n740\n3 34 -117 0 11250 100 0 VOR A VOR\n99\n");
  TEST_write_file(nav + "fix.dat", "I\n600\n34 -117 FIXA\n35 -117 FIXB\n36 -117 FIXC\n99\n");
  TEST_write_file(nav + "awy.dat", "I\n640\nA 34 -117 B 35 -117 1 1 1 V1\n99\n");
  for (const char* pkg : {"Alpha", "beta"})
    std::filesystem::create_directories(root + "Custom Scenery/" + pkg + "/" + planet_folder);
  const std::string alpha = root + "Custom Scenery/Alpha/" + planet_folder + "/apt.dat";
  const std::string beta = root + "Custom Scenery/beta/" + planet_folder + "/apt.dat";
  TEST_write_file(beta, navst_apt_file({{"KBBB", 10}, {"KNEW", 11}, {"KNEW", 12}, {"XXXX", 13}}));
  TEST_write_file(alpha, navst_apt_file({{"KBBB", 20}, {"KNEW", 21}, {"KZZZ", 22}}));
}

// The airports' ids and tags (the runway latitude's whole degrees less 30).
std::vector<std::pair<std::string, int>> navst_airports() {
  std::vector<std::pair<std::string, int>> out;
  for (const vec_apt_struct& a : vec_apt)
    out.push_back({field_text(a.apt_id, APT_ID_CHARS),
                   a.rwy.empty() ? -1 : static_cast<int>(a.rwy[0].lat) - 30});
  return out;
}

TEST_F(NavStartup, SimulatorSequenceMergeAndPlanetSwitch) {
  temp_folder_class tmp;
  scenery_io_scope_class scope(tmp.path());
  app_program = PROG_AVIORNA;
  navst_write_tree(tmp.path(), "Earth nav data");
  navst_write_tree(tmp.path(), "Mars nav data");
  scenery_packages = {tmp / "Custom Scenery/Alpha/", tmp / "Custom Scenery/beta/"};
  set_planet_specs(0);
  THREAD_Init();

  read_planet_nav();
  const std::vector<std::string> earth = {
      "line Will read fixes and airways.",
      "fix reader",
      "line Will read airports and NAVAIDs.",
      "nav reader",
      "line Will read custom airports.",
      "line Will read scenery files.",
      "start airport",
      "region 1",
      "stars",
      "sky",
      "texture 1 -100 301 -107 earth1.png",
      "texture 1 -100 302 -107 earth2.png",
      "line Will set nav limits."};
  EXPECT_EQ(g_navst_calls, earth);
  EXPECT_EQ(g_navst_reader_on_main, 0);  // both readers ran on workers
  const std::vector<std::string> main_reads = {"awy", "apt " + std::to_string(APT_IO_READ),
                                               "apt " + std::to_string(APT_IO_ADD) + " package",
                                               "apt " + std::to_string(APT_IO_ADD) + " package"};
  EXPECT_EQ(g_navst_main_reads, main_reads);
  EXPECT_EQ(g_navst_main_read_elsewhere, 0);

  // Alpha is the higher priority: beta is read first, Alpha replaces in place after it.
  const std::vector<std::pair<std::string, int>> merged = {
      {"KAAA", 0}, {"KBBB", 20}, {"KCCC", 2}, {"KBBB", 3}, {"KNEW", 21}, {"KNEW", 12}, {"KZZZ", 22}};
  EXPECT_EQ(navst_airports(), merged);
  EXPECT_EQ(apt_hash.size(), 5u);
  const std::pair<const char*, long> index[] = {
      {"KAAA", 0}, {"KBBB", 1}, {"KCCC", 2}, {"KNEW", 4}, {"KZZZ", 6}};
  for (const auto& [id, pos] : index) {
    SCOPED_TRACE(id);
    auto it = apt_hash.find(apt_id_key(id));
    ASSERT_NE(it, apt_hash.end());
    EXPECT_EQ(it->second, pos);
  }
  EXPECT_EQ(vec_fix.size(), 3u);
  EXPECT_EQ(vec_loa.size(), 1u);
  EXPECT_EQ(vec_nav.size(), 7u);  // the ships and one VOR

  // Mars: its files, its packages' files and its textures; every list replaced.
  TEST_write_file(tmp / "Resources/Mars nav data/fix.dat", "I\n600\n1 2 MFIX\n");
  TEST_write_file(tmp / "Custom Scenery/beta/Mars nav data/apt.dat", "I\n716\n");
  g_navst_calls.clear();
  set_planet_specs(1);
  read_planet_nav();
  EXPECT_EQ(g_navst_calls[10], "texture 1 -100 301 -107 mars1.png");
  EXPECT_EQ(g_navst_calls[11], "texture 1 -100 302 -107 mars2.png");
  ASSERT_EQ(vec_fix.size(), 1u);
  EXPECT_STREQ(vec_fix[0].fix_name, "MFIX");
  EXPECT_EQ(vec_nav.size(), 1u);
  // The refused package file is skipped: Alpha alone merged.
  const std::vector<std::pair<std::string, int>> mars = {
      {"KAAA", 0}, {"KBBB", 20}, {"KCCC", 2}, {"KBBB", 3}, {"KNEW", 21}, {"KZZZ", 22}};
  EXPECT_EQ(navst_airports(), mars);

  // No packages: the default file's airports in file order; the editor stops after the merge.
  scenery_packages.clear();
  app_program = PROG_GEOWEAVE;
  nav.gps_apt_index = 99;
  g_navst_calls.clear();
  read_planet_nav();
  const std::vector<std::string> editor = {
      "line Will read fixes and airways.", "fix reader", "line Will read airports and NAVAIDs.",
      "nav reader", "line Will read custom airports.", "line Will read scenery files.",
      "line Will set nav limits."};
  EXPECT_EQ(g_navst_calls, editor);
  EXPECT_EQ(nav.gps_apt_index, 99);
  EXPECT_EQ(navst_airports(), (std::vector<std::pair<std::string, int>>{
                                  {"KAAA", 0}, {"KBBB", 1}, {"KCCC", 2}, {"KBBB", 3}}));
}

TEST_F(NavStartup, WorkerFailureAndCallOnAWorker) {
  temp_folder_class tmp;
  scenery_io_scope_class scope(tmp.path());
  app_program = PROG_AVIORNA;
  navst_write_tree(tmp.path(), "Earth nav data");
  TEST_write_file(tmp / "Resources/Earth nav data/fix.dat",
                  "I\n600\n1 2 A\n1 2 " + std::string(600, 'N') + "\n");
  scenery_packages.clear();
  set_planet_specs(0);
  THREAD_Init();
  bool thrown = false;
  try {
    read_planet_nav();
  } catch (const XException& e) {
    thrown = true;
    EXPECT_EQ(e.c1_, "String too long!");
  }
  EXPECT_TRUE(thrown);
  EXPECT_TRUE(vec_fix.empty());
  // The call was forgotten: no call number up to the next one has a value or a stored failure.
  const int next = THREAD_RunAsync(navst_nothing, 0, 1);
  ASSERT_EQ(THREAD_IsDone(next, 60.0f), 1);
  for (int call = 0; call < next; ++call) EXPECT_NO_THROW(EXPECT_EQ(THREAD_IsDone(call, 0.01f), 0));
  THREAD_Cleanup(next);

  // Run as a worker call, it refuses at once, before queueing a reader.
  g_navst_calls.clear();
  const int call = THREAD_RunAsync(
      [](int) {
        read_planet_nav();
        return 1;
      },
      0, 1);
  std::string line;
  try {
    THREAD_IsDone(call, 60.0f);
  } catch (const XException& e) {
    line = e.c1_;
  }
  THREAD_Cleanup(call);
  EXPECT_NE(line.find("read_planet_nav"), std::string::npos) << line;
  EXPECT_TRUE(g_navst_calls.empty());
}

TEST(NavStartupDeathTest, WorkerNotDoneInTimeIsFatal) {
  death_folder_class folder;
  scenery_io_scope_class scope(folder.path());
  navst_write_tree(folder.path(), "Earth nav data");
  scenery_packages.clear();
  // Without the pool the readers have run when the wait begins, but a limit of 0 never waits.
  struct {
    void (*progress)(const std::string&);
    float wait;
    const char* line;
  } cases[] = {{nullptr, 0, "Timed out IO_fix thread after 60 seconds.\n\n\n\n"},
               {navst_no_wait_for_navaids, 60, "Timed out IO_nav thread after 60 seconds.\n\n\n\n"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    nav_startup_seams_struct s = NAV_startup_seams();
    s.progress = c.progress;
    s.wait_seconds = c.wait;
    NAV_set_startup_seams(s);
    EXPECT_DEATH(read_planet_nav(), c.line);
    NAV_reset_startup_seams();
  }
}

TEST(NavStartupParts, GpsLimits) {
  struct {
    const char* name;
    int type, use, apt, vor, ndb, fix;
    int want_use, want_apt, want_vor, want_ndb, want_fix;
  } cases[] = {
      {"airport above, vor with no navaids", 1, 9, 10, 5, -3, 2, 6, 6, -1, -1, 2},
      {"negatives", 1, -4, -2, -3, 0, -1, 0, 0, -1, -1, 0},
      {"fix page", 11, 9, 0, 0, 0, 2, 2, 0, -1, -1, 2},
      {"vor page with nothing selected", 3, 4, 0, 0, 0, 0, -1, 0, -1, -1, 0},
      {"other page untouched", 5, 77, 0, 0, 0, 0, 77, 0, -1, -1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    nav_struct n{};
    n.gps_type = c.type;
    n.gps_use_index = c.use;
    n.gps_apt_index = c.apt;
    n.gps_vor_index = c.vor;
    n.gps_ndb_index = c.ndb;
    n.gps_fix_index = c.fix;
    nav_limit_gps(&n, 7, 0, 3);
    EXPECT_EQ(n.gps_use_index, c.want_use);
    EXPECT_EQ(n.gps_apt_index, c.want_apt);
    EXPECT_EQ(n.gps_vor_index, c.want_vor);
    EXPECT_EQ(n.gps_ndb_index, c.want_ndb);
    EXPECT_EQ(n.gps_fix_index, c.want_fix);
  }
  // An empty airport list selects nothing, whatever was selected.
  for (int v : {5, 0, -3}) {
    nav_struct n{};
    n.gps_apt_index = v;
    nav_limit_gps(&n, 0, 1, 1);
    EXPECT_EQ(n.gps_apt_index, -1);
  }
}

TEST(NavStartupParts, MergeEdgeCases) {
  auto make = [](std::initializer_list<const char*> ids) {
    std::vector<vec_apt_struct> list;
    int tag = 0;
    for (const char* id : ids) {
      vec_apt_struct a;
      std::memcpy(a.apt_id, id, std::strlen(id));
      a.apt_name = std::to_string(tag++);
      list.push_back(a);
    }
    return list;
  };
  auto names = [](const std::vector<vec_apt_struct>& list) {
    std::string out;
    for (const vec_apt_struct& a : list) out += field_text(a.apt_id, 5) + "=" + a.apt_name + " ";
    return out;
  };
  // A five-character id has no terminator: it matches only the same five characters; a
  // package's "XXXX" and an earlier marked entry are gone in the end.
  std::vector<vec_apt_struct> list = make({"ABCDE", "ABCD", "XXXX", "ABCDF", "ABCD", "XXXX", "NEW"});
  nav_merge_package(&list, 3);
  std::unordered_map<long, long> hash;
  nav_remove_replaced(&list, &hash);
  EXPECT_EQ(names(list), "ABCDE=0 ABCD=4 ABCDF=3 NEW=6 ");
  // Keys are the first four bytes: ABCDE, ABCD and ABCDF share one, owned by the first.
  EXPECT_EQ(hash.size(), 2u);
  EXPECT_EQ(hash.at(apt_id_key("ABCD")), 0);
}

}  // namespace
