// The navaid data file: the simulator's and the editor's reading, the ship navaids, the frequency
// index, the navaid order and writing back.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/alert.h"
#include "core/program.h"
#include "core/scan.h"
#include "platform/files.h"
#include "platform/plat_test_seams.h"
#include "scenery/formats/io_apt_nav.h"
#include "tests/scenery/formats/scenery_io_scope.h"
#include "tests/support/navdata/navdata_support.h"
#include "tests/support/test_support.h"

namespace {

struct nav_t_read {
  std::vector<vec_nav_struct> navs;
  std::unordered_multimap<long, long> hash;
  std::string copyright = "unset";
  int result = -1;
};

// Reads from memory, with none of the program's own lists involved. Planet 0 is Earth and 1 is
// Mars, and 0.3048 is the factor from feet to metres that the simulator's reading applies to
// elevations.
nav_t_read nav_t_read_text(const std::string& text, bool as_sim, int planet = 0) {
  nav_t_read r;
  r.result = IO_nav_read_bytes(reinterpret_cast<const unsigned char*>(text.data()),
                               static_cast<long>(text.size()), as_sim, planet, 0.3048f, &r.navs,
                               &r.hash, &r.copyright);
  return r;
}

// The positions under a key, sorted: the order within one key is not defined.
std::vector<long> nav_t_under(const std::unordered_multimap<long, long>& hash, long key) {
  std::vector<long> out;
  auto [b, e] = hash.equal_range(key);
  for (auto it = b; it != e; ++it) out.push_back(it->second);
  std::sort(out.begin(), out.end());
  return out;
}

// One entry per record, each a valid position under its record's frequency.
void nav_t_expect_index(const std::vector<vec_nav_struct>& navs,
                        const std::unordered_multimap<long, long>& hash) {
  // Equal sizes and, below, the sorted positions 0, 1, 2 and so on together prove that no record
  // is missing from the index or entered twice.
  ASSERT_EQ(hash.size(), navs.size());
  std::vector<long> seen;
  for (const auto& [key, pos] : hash) {
    // The range is checked before the position is used as an index. A failed ASSERT leaves only
    // this helper, so the calling test goes on.
    ASSERT_GE(pos, 0);
    ASSERT_LT(pos, static_cast<long>(navs.size()));
    EXPECT_EQ(navs[static_cast<size_t>(pos)].frq, key);
    seen.push_back(pos);
  }
  std::sort(seen.begin(), seen.end());
  for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], static_cast<long>(i));
}

// Returns the rows and the end row without the two header lines. The writer sorts the caller's
// list in place, and passing no index means none is rebuilt.
std::string nav_t_write(std::vector<vec_nav_struct>* navs) {
  std::ostringstream out;
  IO_nav_write_rows(out, navs, nullptr);
  return out.str();
}

vec_nav_struct nav_t_make(int type, const char* id, const std::string& name, int frq = 11000) {
  vec_nav_struct n;
  n.type = type;
  n.frq = frq;
  // The identifier is a fixed array, so the copy is given its size, while the name is an ordinary
  // string.
  C_to_C(id, n.nav_id, NAV_ID_CHARS);
  n.nav_name = name;
  return n;
}

const char kNavHead[] = "I\n740 notice text\n";

TEST(NavRead, ShipRecordsAndMissingFiles) {
  const std::vector<vec_nav_struct> ships = nav_ship_records();
  // Reading for the simulator on Earth supplies the six ship records even when the file is missing
  // or its header is refused. The row under version 741 is not read, so the count stays at six.
  // Mars and the editor get no ships.
  struct {
    const char* name;
    std::string text;
    bool as_sim;
    int planet;
    size_t records;
  } cases[] = {{"earth, no file", "", true, 0, 6},
               {"earth, refused header", "I\n741 x\n2 1 1 1 300 40 0 AB N\n", true, 0, 6},
               {"mars, no file", "", true, 1, 0},
               {"editor, no file", "", false, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const nav_t_read r = nav_t_read_text(c.text, c.as_sim, c.planet);
    EXPECT_EQ(r.result, 0);
    EXPECT_EQ(r.copyright, "unset");
    ASSERT_EQ(r.navs.size(), c.records);
    // The ships must be in the frequency index as well, not only in the list.
    nav_t_expect_index(r.navs, r.hash);
  }
  const nav_t_read earth = nav_t_read_text("", true, 0);
  const char* names[] = {"USS Enterprise", "USS Orvane"};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const vec_nav_struct& s = earth.navs[static_cast<size_t>(i)];
    // Each ship has three records in this order of types, and the first three records belong to
    // the first ship. Record 4 is therefore type 6 of the second ship, on 10810.
    const int types[] = {4, 6, 12};
    EXPECT_EQ(s.type, types[i % 3]);
    EXPECT_EQ(s.frq, i < 3 ? 10800 : 10810);
    EXPECT_STREQ(s.nav_id, "----");
    EXPECT_EQ(s.nav_name, names[i / 3]);
    EXPECT_EQ(s.sqr_range_deg, 1.0f);
  }

  // The first row follows the ships on Earth and stands first on Mars.
  const std::string text = std::string(kNavHead) + "4 34 -117 1000 10800 18 63 IXYZ KXYZ 07 ILS\n" +
                           "3 34 -117 1000 11250 130 14 XYZ EXAMPLE\n";
  const nav_t_read sim = nav_t_read_text(text, true, 0);
  EXPECT_EQ(sim.result, 1);
  EXPECT_EQ(sim.copyright, "notice text");
  // Six ships and two rows.
  ASSERT_EQ(sim.navs.size(), 8u);
  EXPECT_STREQ(sim.navs[6].nav_id, "IXYZ");
  // The row's frequency is also that of the first ship, so its position 6 joins 0, 1 and 2 under
  // one key.
  EXPECT_EQ(nav_t_under(sim.hash, 10800), (std::vector<long>{0, 1, 2, 6}));
  EXPECT_EQ(nav_t_under(sim.hash, 10810), (std::vector<long>{3, 4, 5}));
  const nav_t_read mars = nav_t_read_text(text, true, 1);
  ASSERT_EQ(mars.navs.size(), 2u);
  EXPECT_STREQ(mars.navs[0].nav_id, "IXYZ");
  EXPECT_EQ(nav_t_under(mars.hash, 10810), std::vector<long>{});
}

TEST(NavRead, RowCasesForSimulatorAndEditor) {
  // The simulator stores a squared range, so doubling 40 to 80 takes 1.5 to 6.0, and a square too
  // large for a float is held at the largest one. It also converts elevations, 1000 to 304.8, and
  // stores 0 as a marker's frequency. The editor keeps all these as written. For both, headings
  // wrap, so 725 becomes 5, but 720 becomes 360 and not 0. Type 6 keeps its large number,
  // identifiers are cut to four characters, and names to 39.
  struct {
    const char* name;
    std::string row;
    float sim_range, ed_range;
    float sim_ele, ed_ele;
    float psi;
    int sim_frq, ed_frq;
    const char* id;
    size_t name_len;
  } cases[] = {
      {"range 40", "3 1 2 0 11000 40 0 ABC N", 1.5f, 40, 0, 0, 0, 11000, 11000, "ABC", 1},
      {"range 80", "3 1 2 0 11000 80 0 ABC N", 6.0f, 80, 0, 0, 0, 11000, 11000, "ABC", 1},
      {"range 0", "3 1 2 0 11000 0 0 ABC N", 0, 0, 0, 0, 0, 11000, 11000, "ABC", 1},
      {"range beyond the float square", "3 1 2 0 11000 1" + std::string(30, '0') + " 0 ABC N",
       std::numeric_limits<float>::max(), 1e30f, 0, 0, 0, 11000, 11000, "ABC", 1},
      {"elevation", "3 1 2 1000 11000 0 0 ABC N", 0, 0, 304.8f, 1000, 0, 11000, 11000, "ABC", 1},
      {"heading -10", "3 1 2 0 1 0 -10 A N", 0, 0, 0, 0, 350, 1, 1, "A", 1},
      {"heading 370", "3 1 2 0 1 0 370 A N", 0, 0, 0, 0, 10, 1, 1, "A", 1},
      {"heading 725", "3 1 2 0 1 0 725 A N", 0, 0, 0, 0, 5, 1, 1, "A", 1},
      {"heading 720", "3 1 2 0 1 0 720 A N", 0, 0, 0, 0, 360, 1, 1, "A", 1},
      {"heading 360", "3 1 2 0 1 0 360 A N", 0, 0, 0, 0, 360, 1, 1, "A", 1},
      {"glide slope", "6 1 2 0 1 0 300270.5 A N", 0, 0, 0, 0, 300270.5f, 1, 1, "A", 1},
      {"glide slope 240", "6 1 2 0 1 0 300240 A N", 0, 0, 0, 0, 300240, 1, 1, "A", 1},
      {"marker", "8 1 2 0 75 0 0 MM N", 0, 0, 0, 0, 0, 0, 75, "MM", 1},
      {"long id", "2 1 2 0 300 0 0 ABCDEF N", 0, 0, 0, 0, 0, 300, 300, "ABCD", 1},
      {"name 39", "2 1 2 0 300 0 0 A " + std::string(39, 'n'), 0, 0, 0, 0, 0, 300, 300, "A", 39},
      {"name 40", "2 1 2 0 300 0 0 A " + std::string(40, 'n'), 0, 0, 0, 0, 0, 300, 300, "A", 39},
      {"name 45", "2 1 2 0 300 0 0 A " + std::string(45, 'n'), 0, 0, 0, 0, 0, 300, 300, "A", 39},
      {"type 13 kept", "13 1 2 0 5 0 0 A N", 0, 0, 0, 0, 0, 5, 5, "A", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (bool as_sim : {true, false}) {
      SCOPED_TRACE(as_sim ? "simulator" : "editor");
      // Planet 1 keeps the ships out, so the row is record 0 in both readings.
      const nav_t_read r = nav_t_read_text(std::string(kNavHead) + c.row + "\r\n", as_sim, 1);
      ASSERT_EQ(r.navs.size(), 1u);
      const vec_nav_struct& n = r.navs[0];
      EXPECT_FLOAT_EQ(n.sqr_range_deg, as_sim ? c.sim_range : c.ed_range);
      EXPECT_FLOAT_EQ(n.ele, as_sim ? c.sim_ele : c.ed_ele);
      EXPECT_FLOAT_EQ(n.psi_true, c.psi);
      EXPECT_EQ(n.frq, as_sim ? c.sim_frq : c.ed_frq);
      // The index must use the frequency as stored: the marker is found under 0 for the simulator
      // and under 75 for the editor.
      EXPECT_EQ(nav_t_under(r.hash, n.frq), std::vector<long>{0});
      EXPECT_STREQ(n.nav_id, c.id);
      EXPECT_EQ(n.nav_name.size(), c.name_len);
      EXPECT_FLOAT_EQ(n.lat, 1);
      EXPECT_FLOAT_EQ(n.lon, 2);
    }
  }
  // Two navaids on one frequency are both under it; other types are kept as read.
  const nav_t_read r = nav_t_read_text(std::string(kNavHead) +
                                           "1 0 0 0 500 0 0 A a\n10 0 0 0 500 0 0 B b\n"
                                           "11 0 0 0 7 0 0 C c\n12 0 0 0 7 0 0 D d\n",
                                       true, 1);
  // The simulator keeps types 1, 10, 11 and 12 as well. Dropping one would shift the positions
  // that the index holds.
  ASSERT_EQ(r.navs.size(), 4u);
  EXPECT_EQ(r.navs[1].type, 10);
  EXPECT_EQ(nav_t_under(r.hash, 500), (std::vector<long>{0, 1}));
  EXPECT_EQ(nav_t_under(r.hash, 7), (std::vector<long>{2, 3}));
}

TEST(NavRead, TextRules) {
  // A line with nothing before its line end is skipped, but one of blanks starts a record. Its
  // type reads as 0, and the other fields come from the next line, each one place late, so the
  // identifier becomes "0" and AA falls into the name. A 99 row ends the list only if a line end
  // follows it.
  struct {
    const char* name;
    std::string text;
    int result;
    std::vector<std::string> ids;  // of the rows read, in order
  } cases[] = {
      {"empty lines skipped", "I\n\n\n740\n\n2 0 0 0 1 0 0 AA a\n\r\n\n3 0 0 0 1 0 0 BB b\n", 1,
       {"AA", "BB"}},
      {"blank line takes the next line's fields", "I\n740\n   \n2 0 0 0 1 0 0 AA a\n", 1, {"0"}},
      {"version with text after it", "I\n740x\n2 0 0 0 1 0 0 AA a\n", 1, {"AA"}},
      {"version after a blank", "I\n 740\n2 0 0 0 1 0 0 AA a\n", 0, {}},
      {"first line A", "A\n740\n2 0 0 0 1 0 0 AA a\n", 1, {"AA"}},
      {"end row", "I\n740\n2 0 0 0 1 0 0 AA a\n99\r\n3 0 0 0 1 0 0 BB b\n", 1, {"AA"}},
      {"99 as the last bytes", "I\n740\n2 0 0 0 1 0 0 AA a\n99", 1, {"AA", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Read as the editor, because the simulator on planet 0 would put the ships before these rows.
    const nav_t_read r = nav_t_read_text(c.text, false);
    EXPECT_EQ(r.result, c.result);
    ASSERT_EQ(r.navs.size(), c.ids.size());
    for (size_t i = 0; i < c.ids.size(); ++i) EXPECT_EQ(r.navs[i].nav_id, c.ids[i]);
    nav_t_expect_index(r.navs, r.hash);
  }
  // The blank line's record took the next line as its fields; "99" at the very end is a record.
  const nav_t_read blank = nav_t_read_text("I\n740\n   \n2 5 6 7 8 9 10 AA a\n", false);
  ASSERT_EQ(blank.navs.size(), 1u);
  EXPECT_EQ(blank.navs[0].type, 0);
  // The 2 was meant as the type of the second line and has moved into the latitude.
  EXPECT_FLOAT_EQ(blank.navs[0].lat, 2);
  const nav_t_read tail = nav_t_read_text("I\n740\n99", false);
  ASSERT_EQ(tail.navs.size(), 1u);
  EXPECT_EQ(tail.navs[0].type, 99);
  // Fields past the end of the data read as zero or empty, and the record is still added.
  EXPECT_EQ(tail.navs[0].frq, 0);
  EXPECT_EQ(tail.navs[0].nav_name, "");
}

TEST(NavWrite, RowLayoutOrderAndEveryTypeKept) {
  vec_nav_struct vor = nav_t_make(3, "XYZ", "EXAMPLE VOR", 11250);
  vor.lat = 34.2f;
  vor.lon = -117.5f;
  vor.ele = 1200;
  vor.sqr_range_deg = 130;
  vor.psi_true = 14;
  std::vector<vec_nav_struct> one{vor};
  // The latitude shows 34.200001 because 34.2 has no exact float and six decimals are printed. The
  // range is written as the number the list holds, which is why saving belongs to the editor's
  // unscaled values.
  EXPECT_EQ(nav_t_write(&one),
            "3   34.200001  -117.500000   1200.0    11250   130   14.00  XYZ EXAMPLE VOR\r\n"
            "99\r\n");

  // The list is shuffled on purpose. Types must come out in numeric order, and within a type names
  // go by character code, so ABC comes before ABCD and "alpha" after "Zeta". The two records named
  // SAME must keep their order.
  std::vector<vec_nav_struct> list{nav_t_make(3, "A1", "alpha"), nav_t_make(3, "A2", "ABCD"),
                                   nav_t_make(3, "A3", "Zeta"),  nav_t_make(3, "A4", "ABC"),
                                   nav_t_make(2, "A5", "ZULU"),  nav_t_make(3, "A6", "ALPHA"),
                                   nav_t_make(3, "E1", "SAME"),  nav_t_make(3, "E2", "SAME"),
                                   nav_t_make(11, "X", "eleven"),  nav_t_make(3, "", "NO ID HERE"),
                                   nav_t_make(1, "Y", "one"),
                                   nav_t_make(13, "U", "thirteen"),
                                   nav_t_make(10, "T", "ten")};
  std::unordered_multimap<long, long> hash;
  std::ostringstream out;
  IO_nav_write_rows(out, &list, &hash);
  std::vector<std::string> order;
  for (const vec_nav_struct& n : list) order.push_back(n.nav_id);
  EXPECT_EQ(order, (std::vector<std::string>{"Y", "A5", "A4", "A2", "A6", "", "E1", "E2", "A3",
                                             "A1", "T", "X", "U"}));
  // The writer moved the records, so the index it was handed must hold their new positions.
  nav_t_expect_index(list, hash);
  // Read back by the editor: every record, those of types the simulator does not tune (1, 10,
  // 11 and 13) too, the empty identifier as "----" with the whole name, and the same bytes once
  // more.
  const std::string file = "I\r\n740 \r\n" + out.str();
  nav_t_read back = nav_t_read_text(file, false);
  ASSERT_EQ(back.navs.size(), list.size());
  for (size_t i = 0; i < list.size(); ++i) {
    SCOPED_TRACE(list[i].nav_name);
    EXPECT_EQ(back.navs[i].type, list[i].type);
    EXPECT_EQ(back.navs[i].nav_name, list[i].nav_name);
  }
  EXPECT_STREQ(back.navs[0].nav_id, "Y");
  // The empty identifier is written as a placeholder. Were the field left blank, the next read
  // would take NO from the name as the identifier.
  EXPECT_STREQ(back.navs[5].nav_id, "----");
  EXPECT_EQ(back.navs[5].nav_name, "NO ID HERE");
  // Writing what was read changes nothing, so saving again and again cannot alter a file.
  EXPECT_EQ("I\r\n740 \r\n" + nav_t_write(&back.navs), file);
}

TEST(NavWrite, TheTextBuilderWritesTheWritersLayout) {
  const std::string text = NAVDATA_nav_text(40);
  nav_t_read r = nav_t_read_text(text, false);
  ASSERT_EQ(r.navs.size(), 40u);
  // The rows are sorted on writing, so equality also requires the generated navaids to be in the
  // writer's order already.
  EXPECT_EQ("I\r\n740 Generated navaids\r\n" + nav_t_write(&r.navs), text);
}

TEST(NavWrite, SavesThroughTheEntryPoint) {
  temp_folder_class tmp;
  scenery_io_scope_class scope(tmp.path());
  alert_recorder_class alerts;
  std::filesystem::create_directories(tmp / "Resources/Earth nav data");
  // This program reads and saves as the editor. The switch further down makes the same entry point
  // read as the simulator.
  app_program = PROG_GEOWEAVE;

  vec_nav.clear();
  copyright_nav.clear();
  ASSERT_EQ(IO_nav(1), 1);
  const std::string path = tmp / "Resources/Earth nav data/nav.dat";
  // An empty list still gives a complete file, with header and end row, and the blank after 740
  // stays when there is no notice.
  EXPECT_EQ(TEST_read_file(path), "I\r\n740 \r\n99\r\n");

  // A file's notice is written back; the editor reads what it wrote.
  TEST_write_file(path, "I\n740 kept  notice\n3 1 2 3 11000 40 5 B b\n2 1 2 3 300 20 5 A a\n");
  ASSERT_EQ(IO_nav(0), 1);
  ASSERT_EQ(vec_nav.size(), 2u);
  ASSERT_EQ(IO_nav(1), 1);
  // The save has sorted the program's own list, so the type 2 row now comes first, and `nav_hash`
  // has to match that order.
  EXPECT_STREQ(vec_nav[0].nav_id, "A");
  nav_t_expect_index(vec_nav, nav_hash);
  const std::string saved = TEST_read_file(path);
  // The double blank inside the notice survives, and the line ends have become CR LF.
  EXPECT_EQ(saved.rfind("I\r\n740 kept  notice\r\n2 ", 0), 0u) << saved;
  // A value other than 0 and 1 is answered with 1 and raises no alert.
  EXPECT_EQ(IO_nav(7), 1);
  EXPECT_TRUE(alerts.alerts().empty());

  // A save that fails at any step keeps the old file and says so.
  vec_nav.clear();
  for (plat_save_fault_enum fault : {PLAT_FAULT_WRITE, PLAT_FAULT_FLUSH, PLAT_FAULT_RENAME}) {
    SCOPED_TRACE(fault);
    alerts.clear();
    PLAT_set_save_fault(fault);
    EXPECT_EQ(IO_nav(1), 0);
    // The fault is switched off again before anything else is checked, so it cannot reach a later
    // save.
    PLAT_set_save_fault(PLAT_FAULT_NONE);
    EXPECT_EQ(alerts.alerts().size(), 1u);
    EXPECT_EQ(TEST_read_file(path), saved);
  }

  // The simulator's reading of the same file, and of none on Mars.
  app_program = PROG_AVIORNA;
  copyright_nav = "before";
  ASSERT_EQ(IO_nav(0), 1);
  // Six ships, then the two saved rows. Record 7 is the type 3 navaid with range 40, which the
  // simulator holds as 1.5.
  EXPECT_EQ(vec_nav.size(), 8u);
  EXPECT_FLOAT_EQ(vec_nav[7].sqr_range_deg, 1.5f);
  EXPECT_EQ(copyright_nav, "kept  notice");
  env.planet = 1;
  EXPECT_EQ(IO_nav(0), 0);
  EXPECT_TRUE(vec_nav.empty());
  EXPECT_TRUE(nav_hash.empty());
  // A failed read empties the list and the index but leaves the notice from the last good read.
  EXPECT_EQ(copyright_nav, "kept  notice");
}

}  // namespace
