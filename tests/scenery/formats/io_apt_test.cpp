// The airport data file: reading as the simulator and as the tools, the simulator's checks, the
// completion of start locations, and writing back byte for byte.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/alert.h"
#include "core/metar.h"
#include "core/program.h"
#include "core/scan.h"
#include "platform/files.h"
#include "platform/plat_test_seams.h"
#include "scenery/formats/io_apt_nav.h"
#include "scenery/formats/io_apt_nav_internal.h"
#include "tests/scenery/formats/scenery_io_scope.h"
#include "tests/support/death_folder.h"
#include "tests/support/navdata/navdata_support.h"
#include "tests/support/test_support.h"

namespace {

// Metres per foot, handed to the reader as its scale. A simulator read turns an elevation of 433
// into 433 * 0.3048 = 131.9784, while a tools read leaves 433.
constexpr float kAptTestFt = 0.3048f;

// One byte-form read and what it left.
struct apt_t_read {
  std::vector<vec_apt_struct> apts;
  // Maps the key of an airport id to that airport's position in apts. With repeated ids it has
  // fewer entries than the list.
  std::unordered_map<long, long> hash;
  // A start value no test file contains. It tells a refused header, which leaves the string alone,
  // from an accepted header with no text, which makes it empty.
  std::string copyright = "unset";
  apt_read_fault_struct fault;
};

// Each call starts with empty lists. Tests that need airports already present, as when adding a
// second file, call IO_apt_read_bytes themselves on a result they keep.
apt_t_read apt_t_read_text(const std::string& text, bool as_sim, int io_type = APT_IO_READ) {
  apt_t_read r;
  r.fault = IO_apt_read_bytes(reinterpret_cast<const unsigned char*>(text.data()),
                              static_cast<long>(text.size()), io_type, as_sim, kAptTestFt,
                              &r.apts, &r.hash, &r.copyright);
  return r;
}

// The rows start with a blank line and end with "99", but carry no header. To read them back a
// test must first put the "I" and "715" lines in front.
std::string apt_t_write(const std::vector<vec_apt_struct>& apts) {
  std::ostringstream out;
  IO_apt_write_rows(out, apts);
  return out.str();
}

// A short header that the reader accepts. Bodies are appended directly, so it must end with a line
// end.
const char kAptHead[] = "I\n715 test\n";
// A runway row with every field given; the number and the field after it vary per test.
std::string apt_t_runway(const std::string& number, const std::string& tail = "") {
  // After the number come heading, length, two displacement fields, width, lighting code, surface,
  // shoulder, markings, roughness and signs. Lengths are in feet: a simulator read would refuse a
  // length or width of 3, as that is 0.9144 m.
  return "10 35.25 -106.5 " + number + " 81.5 6000 0 0 150 111111 1 0 3 0.25 1" + tail + "\n";
}

// The records as the writer sees them, field by field; floats at the written precision.
void apt_t_expect_same(const std::vector<vec_apt_struct>& a, const std::vector<vec_apt_struct>& b) {
  // The sizes are asserted, not just expected, since the loops below index both lists with one
  // counter. The same holds for the runways and start locations inside.
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    SCOPED_TRACE(i);
    const vec_apt_struct &x = a[i], &y = b[i];
    EXPECT_EQ(x.apt_type, y.apt_type);
    // Ids and runway numbers are compared over their full fixed width. A five-character id has no
    // terminator, and this way the zero padding of shorter ones is checked too.
    EXPECT_EQ(std::string(x.apt_id, 5), std::string(y.apt_id, 5));
    EXPECT_EQ(x.apt_name, y.apt_name);
    // Elevation, length and width are written as whole numbers, so a value may come back up to
    // half a unit off: -12.4 is written as -12. The other tolerances are likewise about half of
    // the last written decimal.
    EXPECT_NEAR(x.ele, y.ele, 0.5);
    // Compared as a flag: any nonzero value means the same here.
    EXPECT_EQ(x.atc_twr != 0, y.atc_twr != 0);
    ASSERT_EQ(x.rwy.size(), y.rwy.size());
    for (size_t k = 0; k < x.rwy.size(); ++k) {
      const vec_rwy_struct &r = x.rwy[k], &s = y.rwy[k];
      EXPECT_NEAR(r.lat, s.lat, 1e-6);
      EXPECT_NEAR(r.lon, s.lon, 1e-6);
      EXPECT_EQ(std::string(r.num_str, 3), std::string(s.num_str, 3));
      EXPECT_NEAR(r.psi_true, s.psi_true, 5e-4);
      EXPECT_NEAR(r.len, s.len, 0.5);
      EXPECT_NEAR(r.width, s.width, 0.5);
      // Four decimals allow an error of 5e-5 near zero. For large values the tolerance grows with
      // the number, as a float holds only about seven significant digits.
      EXPECT_NEAR(r.disp, s.disp, 5e-5 * std::max(1.0f, std::fabs(r.disp)));
      EXPECT_EQ(r.i_code, s.i_code);
      EXPECT_EQ(r.surf_tex, s.surf_tex);
      EXPECT_EQ(r.shoulder, s.shoulder);
      EXPECT_EQ(r.markings, s.markings);
      EXPECT_NEAR(r.roughness, s.roughness, 5e-3);
      EXPECT_EQ(r.dis_signs, s.dis_signs);
    }
    ASSERT_EQ(x.sta.size(), y.sta.size());
    for (size_t k = 0; k < x.sta.size(); ++k) {
      EXPECT_NEAR(x.sta[k].psi, y.sta[k].psi, 5e-3);
      EXPECT_EQ(x.sta[k].sta_name, y.sta[k].sta_name);
    }
    EXPECT_EQ(x.soc.size(), y.soc.size());
    EXPECT_NEAR(x.twr_lat, y.twr_lat, 1e-6);
    EXPECT_NEAR(x.bcn_lon, y.bcn_lon, 1e-6);
    EXPECT_EQ(x.bcn_typ, y.bcn_typ);
    EXPECT_EQ(x.int_ground, y.int_ground);
    EXPECT_EQ(x.str_ground, y.str_ground);
  }
}

// ---- completion ------------------------------------------------------------------------------

TEST(AptFinish, DefaultStartLocationInTheSimulatorOnly) {
  global_guard_class guard;
  // finish_apt takes no list and works on the global vec_apt, so the test swaps in its own
  // airports and puts the old ones back at the end.
  const std::vector<vec_apt_struct> saved = vec_apt;
  vec_apt.assign(2, vec_apt_struct{});
  vec_rwy_struct r1{}, r2{};
  r1.lat = 34.1f;
  r1.lon = -117.2f;
  r2.lat = 50.0f;
  // Two runways with different latitudes show which one is used: the start location must get 34.1
  // from the first, not 50 from the second. Airport 0 gets no runways.
  vec_apt[1].rwy = {r1, r2};

  // The same list is completed under both programs, the tool first. It must add nothing, or the
  // single start location expected from the simulator below would prove nothing.
  app_program = PROG_GEOWEAVE;
  finish_apt();
  EXPECT_TRUE(vec_apt[1].sta.empty());

  app_program = PROG_AVIORNA;
  finish_apt();
  finish_apt();  // a second call adds nothing
  ASSERT_EQ(vec_apt[1].sta.size(), 1u);
  EXPECT_EQ(vec_apt[1].sta[0].sta_name, "Default");
  EXPECT_EQ(vec_apt[1].sta[0].lat, 34.1f);
  EXPECT_EQ(vec_apt[1].sta[0].lon, -117.2f);
  EXPECT_EQ(vec_apt[1].sta[0].psi, 0.0f);
  EXPECT_TRUE(vec_apt[0].sta.empty());  // only the last airport

  // An airport with start locations keeps them; a last airport without runways and an empty list
  // are left alone.
  vec_apt[1].sta.resize(3);
  finish_apt();
  EXPECT_EQ(vec_apt[1].sta.size(), 3u);
  // Dropping the second airport makes the one without runways the last. It has no runway to take a
  // position from, so it must stay without a start location.
  vec_apt.resize(1);
  finish_apt();
  EXPECT_TRUE(vec_apt[0].sta.empty());
  // With an empty list there is no last airport to look at, so taking the back element unchecked
  // would be undefined behaviour.
  vec_apt.clear();
  finish_apt();
  EXPECT_TRUE(vec_apt.empty());
  vec_apt = saved;
}

// ---- reading -----------------------------------------------------------------------------------

TEST(AptRead, LineEndsGiveTheSameAirports) {
  // The builder writes CR LF; the LF-only and CR-only versions are made from it.
  const std::string crlf = NAVDATA_airport_text(3);
  // Removing every CR leaves LF line ends, and turning each LF into CR then gives the third form.
  // The three texts differ in nothing but their line ends.
  std::string lf, cr;
  for (char c : crlf)
    if (c != '\r') lf.push_back(c);
  for (char c : lf) cr.push_back(c == '\n' ? '\r' : c);
  const apt_t_read a = apt_t_read_text(crlf, true), b = apt_t_read_text(lf, true),
                   c = apt_t_read_text(cr, true);
  // Fixed values are checked as well as agreement between the three reads, since three equally
  // empty results would also agree.
  ASSERT_EQ(a.fault.failed, 0);
  ASSERT_EQ(a.apts.size(), 3u);
  apt_t_expect_same(a.apts, b.apts);
  apt_t_expect_same(a.apts, c.apts);
  EXPECT_EQ(a.apts[2].rwy.size(), 2u);
  EXPECT_EQ(a.apts[2].str_tower, "TWR");
  EXPECT_EQ(a.copyright, "Generated airports");
  EXPECT_EQ(c.copyright, "Generated airports");
}

// Each body follows kAptHead, and the check sees the first airport. Simulator cases carry a runway
// row because that read refuses an airport without one; tools cases may leave it out.
TEST(AptRead, FieldCases) {
  struct {
    const char* name;
    std::string body;
    bool as_sim;
    std::function<void(const vec_apt_struct&)> check;
  } cases[] = {
      {"elevation, simulator", " 1 433 1 1 KXYZ Field\n" + apt_t_runway("09"), true,
       [](const vec_apt_struct& a) { EXPECT_NEAR(a.ele, 131.9784f, 1e-4); }},
      {"elevation, tools", " 1 433 1 1 KXYZ Field\n", false,
       [](const vec_apt_struct& a) { EXPECT_EQ(a.ele, 433.0f); }},
      {"dash name, simulator", " 1 0 0 0 KXYZ -Field\n" + apt_t_runway("09"), true,
       [](const vec_apt_struct& a) { EXPECT_EQ(a.apt_name, " Field"); }},
      {"dash name, tools", " 1 0 0 0 KXYZ -Field\n", false,
       [](const vec_apt_struct& a) { EXPECT_EQ(a.apt_name, "-Field"); }},
      {"four-character id", " 1 0 0 0 KXYZ n\n", false,
       [](const vec_apt_struct& a) { EXPECT_EQ(std::string(a.apt_id, 5), std::string("KXYZ\0", 5)); }},
      {"three-character id", " 1 0 0 0 L20 n\n", false,
       [](const vec_apt_struct& a) {
         // Short ids are padded with zeros to five bytes. The key of the padded field must equal
         // the key of an ordinary terminated string, or a lookup by typed id would miss the
         // airport.
         EXPECT_EQ(std::string(a.apt_id, 5), std::string("L20\0\0", 5));
         EXPECT_EQ(apt_id_key(a.apt_id), apt_id_key(std::string("L20\0", 4).c_str()));
       }},
      {"long id", " 1 0 0 0 ABCDEFG n\n", false,
       [](const vec_apt_struct& a) { EXPECT_EQ(std::string(a.apt_id, 5), "ABCDE"); }},
      {"head row ends after the id", " 1 0 0 0 KXYZ\n", false,
       [](const vec_apt_struct& a) { EXPECT_EQ(a.apt_name, ""); }},
      {"runway numbers", " 1 0 0 0 A n\n" + apt_t_runway("09L") + apt_t_runway("9") +
                             apt_t_runway("09LX"),
       false,
       [](const vec_apt_struct& a) {
         // The number keeps its first three characters as written: "9" isn't widened to "09", and
         // the X of "09LX" is dropped.
         ASSERT_EQ(a.rwy.size(), 3u);
         EXPECT_EQ(std::string(a.rwy[0].num_str, 3), "09L");
         EXPECT_EQ(std::string(a.rwy[1].num_str, 3), std::string("9\0\0", 3));
         EXPECT_EQ(std::string(a.rwy[2].num_str, 3), "09L");
       }},
      {"limits", " 1 0 0 0 A n\n10 1 1 01 0 100 0 0 50 0 1 5 7 1.5 2\n"
                 "10 1 1 02 0 100 0 0 50 0 1 -1 0 -0.2 0\n",
       false,
       [](const vec_apt_struct& a) {
         // Values out of range are brought to the nearest limit, not refused. In the first row
         // shoulder 5 becomes 2, markings 7 become 3, roughness 1.5 becomes 1 and signs 2 become
         // 1; in the second, -1 and -0.2 become 0.
         ASSERT_EQ(a.rwy.size(), 2u);
         EXPECT_EQ(a.rwy[0].shoulder, 2);
         EXPECT_EQ(a.rwy[0].markings, 3);
         EXPECT_EQ(a.rwy[0].roughness, 1.0f);
         EXPECT_EQ(a.rwy[0].dis_signs, 1);
         EXPECT_EQ(a.rwy[1].shoulder, 0);
         EXPECT_EQ(a.rwy[1].roughness, 0.0f);
       }},
      {"surfaces", " 1 0 0 0 A n\n10 1 1 01 0 1 0 0 1 0 0 0 0 0 0\n10 1 1 02 0 1 0 0 1 0 1 0 0 0 0\n"
                   "10 1 1 03 0 1 0 0 1 0 14 0 0 0 0\n10 1 1 04 0 1 0 0 1 0 13 0 0 0 0\n",
       false,
       [](const vec_apt_struct& a) {
         // Several surface codes share one stored value: 0, 1 and 14 all give 113, while 13 gives
         // 128. Writing can't recover which of the three a file had.
         ASSERT_EQ(a.rwy.size(), 4u);
         for (int k = 0; k < 3; ++k) EXPECT_EQ(a.rwy[k].surf_tex, 113) << k;
         EXPECT_EQ(a.rwy[3].surf_tex, 128);
       }},
      {"headings", " 1 0 0 0 A n\n10 1 1 01 -90 100 0 0 50 0 1 0 0 0 0\n15 1 1 -90 a\n"
                   "15 1 1 360 b\n15 1 1 720 c\n15 1 1 -360 d\n",
       false,
       [](const vec_apt_struct& a) {
         // A runway heading is kept as written, but a start location's is turned by full circles
         // into 0 to 360, both ends included. So -90 gives 270, 720 gives 360 and -360 gives 0,
         // while 360 stays 360.
         EXPECT_EQ(a.rwy[0].psi_true, -90.0f);
         ASSERT_EQ(a.sta.size(), 4u);
         EXPECT_EQ(a.sta[0].psi, 270.0f);
         EXPECT_EQ(a.sta[1].psi, 360.0f);
         EXPECT_EQ(a.sta[2].psi, 360.0f);
         EXPECT_EQ(a.sta[3].psi, 0.0f);
         EXPECT_EQ(a.sta[3].sta_name, "d");
       }},
      {"frequencies", " 1 0 0 0 A n\n50 12345 ATIS\n55 70000 APP\n50 12000 ATIS 2\n", false,
       [](const vec_apt_struct& a) {
         // Frequencies are kept in 16 bits: 70000 - 65536 = 4464. A repeated row of one type
         // overwrites both number and name.
         EXPECT_EQ(a.int_AWOS, 12000);  // a second row replaces the first
         EXPECT_EQ(a.str_AWOS, "ATIS 2");
         EXPECT_EQ(a.int_approach, 4464);  // low 16 bits of 70000
       }},
      {"first frequency", " 1 0 0 0 A n\n50 12345 ATIS\n", false,
       [](const vec_apt_struct& a) { EXPECT_EQ(a.int_AWOS, 12345); }},
      {"tab joins two fields", " 1 0 0 0 A n\n10 1 1 01\t5 100 0 0 50 0 1 0 0 0 0\n", false,
       [](const vec_apt_struct& a) {
         // "01<tab>5" is the number, so every later field moves up by one.
         ASSERT_EQ(a.rwy.size(), 1u);
         // Blanks separate fields here and a tab does not. The length 100 is therefore read as the
         // heading, the first displacement as the length, and the 0 after the 50 as the width.
         EXPECT_EQ(a.rwy[0].psi_true, 100.0f);
         EXPECT_EQ(a.rwy[0].len, 0.0f);
         EXPECT_EQ(a.rwy[0].width, 0.0f);
       }},
      {"tower near the equator", " 1 0 0 0 A n\n14 0.005 20 30 1 T\n18 40 0.001 3 B\n", false,
       [](const vec_apt_struct& a) {
         // A coordinate close to 0 looks much like one never set. The reader therefore marks that
         // the row was present, and the writer relies on such a mark for a tower at latitude
         // 0.005.
         EXPECT_EQ(a.has_twr, 1);
         EXPECT_EQ(a.has_bcn, 1);
         EXPECT_EQ(a.bcn_typ, 3);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const apt_t_read r = apt_t_read_text(kAptHead + c.body, c.as_sim);
    ASSERT_EQ(r.fault.failed, 0) << r.fault.lines[0];
    ASSERT_FALSE(r.apts.empty());
    c.check(r.apts[0]);
  }
}

// Three things are pinned in turn: which headers are accepted, where reading stops, and how the id
// index treats repeated ids within one file and across an added one.
TEST(AptRead, HeadersEndRowsAndIds) {
  // Header cases: refused, or accepted with the header text.
  struct {
    std::string text;
    int accepted;
    const char* copyright;
  } headers[] = {
      {"X\n715 x\n99\n", 0, "unset"},   {"I\n810 x\n99\n", 0, "unset"},
      {"I\n7150 notice\n99\n", 1, "notice"}, {"I\n715\n99\n", 1, ""},
      {"A\n\n\r\n715 a  b  \n99\n", 1, "a  b  "}, {"", 0, "unset"},
  };
  for (const auto& h : headers) {
    SCOPED_TRACE(h.text);
    apt_t_read r = apt_t_read_text(h.text, true);
    EXPECT_EQ(r.fault.header, 1 - h.accepted);
    EXPECT_EQ(r.copyright, h.copyright);
    // Also true for the accepted headers: a file with no airports at all is no fault, even for the
    // simulator.
    EXPECT_TRUE(r.apts.empty());
  }

  // Rows after "99" are not read; " 99" is an ignored row code and reading goes on.
  apt_t_read r = apt_t_read_text(std::string(kAptHead) + " 1 0 0 0 AAA a\n 99\n" +
                                     " 1 0 0 0 BBB b\n99\n 1 0 0 0 CCC c\n",
                                 false);
  // AAA and BBB are stored. CCC follows the real end row and is left out.
  ASSERT_EQ(r.apts.size(), 2u);
  EXPECT_EQ(r.apts[1].apt_name, "b");

  // Two airports with one id are both stored; the index keeps the first. An added file's known id
  // is appended and the index keeps the earlier position.
  r = apt_t_read_text(std::string(kAptHead) + " 1 0 0 0 DUP one\n 1 0 0 0 DUP two\n", false);
  ASSERT_EQ(r.apts.size(), 2u);
  EXPECT_EQ(r.hash.at(apt_id_key("DUP")), 0);
  const std::string more = std::string(kAptHead) + " 1 0 0 0 NEW three\n 1 0 0 0 DUP four\n";
  // Adding works on the lists the last read filled. NEW lands at position 2 and the third DUP at
  // 3, yet the index for DUP stays at 0.
  r.fault = IO_apt_read_bytes(reinterpret_cast<const unsigned char*>(more.data()),
                              static_cast<long>(more.size()), APT_IO_ADD, false, kAptTestFt,
                              &r.apts, &r.hash, &r.copyright);
  ASSERT_EQ(r.apts.size(), 4u);
  EXPECT_EQ(r.hash.at(apt_id_key("DUP")), 0);
  EXPECT_EQ(r.hash.at(apt_id_key("NEW")), 2);

  // A refused added file changes nothing.
  const std::string bad = "I\n810\n 1 0 0 0 BAD x\n";
  r.fault = IO_apt_read_bytes(reinterpret_cast<const unsigned char*>(bad.data()),
                              static_cast<long>(bad.size()), APT_IO_ADD, false, kAptTestFt,
                              &r.apts, &r.hash, &r.copyright);
  EXPECT_EQ(r.fault.header, 1);
  EXPECT_EQ(r.apts.size(), 4u);
  // Four airports but two different ids, DUP and NEW, so the index holds two entries.
  EXPECT_EQ(r.hash.size(), 2u);
}

TEST(AptRead, RowsOutsideAnAirportAndDefaultStarts) {
  // Rows before the first head row belong to nothing, also when the list already holds airports.
  const std::string stray = std::string(kAptHead) + apt_t_runway("09") + "15 1 1 0 S\n50 1 A\n" +
                            " 1 0 0 0 AAA a\n" + apt_t_runway("27");
  // The list starts with one blank airport. A plain read discards it, so position 0 is AAA with
  // its one runway; an add keeps it in front. Stray rows must not end up in that older airport
  // merely because it is the last in the list.
  for (int io_type : {APT_IO_READ, APT_IO_ADD}) {
    SCOPED_TRACE(io_type);
    apt_t_read r;
    r.apts.resize(1);
    r.fault = IO_apt_read_bytes(reinterpret_cast<const unsigned char*>(stray.data()),
                                static_cast<long>(stray.size()), io_type, true, kAptTestFt,
                                &r.apts, &r.hash, &r.copyright);
    ASSERT_EQ(r.fault.failed, 0);
    const vec_apt_struct& first = r.apts[0];
    EXPECT_EQ(first.rwy.size(), io_type == APT_IO_READ ? 1u : 0u);
    EXPECT_EQ(first.int_AWOS, 0);
    EXPECT_EQ(r.apts.back().rwy.size(), 1u);
  }

  // A beacon before the first runway is kept and not checked; without a start-location row the
  // simulator adds "Default" and the tools add nothing.
  const std::string text = std::string(kAptHead) + " 1 0 0 0 AAA a\n18 80 80 1 B\n" +
                           apt_t_runway("09") + " 1 0 0 0 BBB b\n" + apt_t_runway("09");
  // A beacon's distance is measured from a runway, and this one comes before any runway, so even
  // 80, 80 passes. Moving the check to the end of the airport would make such files fail.
  const apt_t_read sim = apt_t_read_text(text, true), tools = apt_t_read_text(text, false);
  ASSERT_EQ(sim.fault.failed, 0);
  ASSERT_EQ(sim.apts.size(), 2u);
  EXPECT_EQ(sim.apts[0].bcn_lat, 80.0f);
  // Both the airport closed by the next head row and the one closed by the end of the file must be
  // completed. The position comes from the runway row, latitude 35.25.
  for (const vec_apt_struct& a : sim.apts) {
    ASSERT_EQ(a.sta.size(), 1u);
    EXPECT_EQ(a.sta[0].sta_name, "Default");
    EXPECT_EQ(a.sta[0].lat, 35.25f);
  }
  for (const vec_apt_struct& a : tools.apts) EXPECT_TRUE(a.sta.empty());
}

// The reader returns its complaint as four lines of text instead of raising an alert, so each
// message can be compared here. The checks apply to a simulator read; the tools must be able to
// open a faulty file, or nobody could repair it with them.
TEST(AptRead, SimulatorChecks) {
  struct {
    const char* name;
    std::string body;
    std::string lines[4];
  } cases[] = {
      {"duplicate runway", " 1 0 0 0 A Dup\n" + apt_t_runway("09L") + apt_t_runway("09L"),
       {"Oops!", "I found duplicate runways at the following airport:", "Dup",
        "You better delete the dup runways!"}},
      {"narrow runway", " 1 0 0 0 A Narrow\n10 1 1 09 0 100 0 0 3 0 1 0 0 0 0\n",
       {"The apt data file has a runway width  of less than 1 meter!", "NOT ACCEPTABLE!",
        "Fix this airport!", "Narrow"}},
      {"short runway", " 1 0 0 0 A Short\n10 1 1 09 0 3 0 0 50 0 1 0 0 0 0\n",
       {"The apt data file has a runway length of less than 1 meter!", "NOT ACCEPTABLE!",
        "Fix this airport!", "Short"}},
      {"far beacon", " 1 0 0 0 A Far\n" + apt_t_runway("09") + "18 35.5 -106.25 1 B\n",
       {"Found a bad-location beacon!", "Far",
        "Pull this bad-location beacon out of apt.dat or get it within 10 miles of the airport!",
        ""}},
      {"far windsock", " 1 0 0 0 A Far\n" + apt_t_runway("09") + "19 35.0 -106.75 1 W\n",
       {"Found a bad-location windsock!", "Far",
        "Pull this bad-location windsock out of apt.dat or get it within 10 miles of the "
        "airport!",
        ""}},
      {"no runway before a head row", " 1 0 0 0 A Bare\n 1 0 0 0 B Next\n" + apt_t_runway("09"),
       {"Airport found with no runways!", "Intolerable!", "It is:", "Bare"}},
      {"no runway at the end", " 1 0 0 0 A Good\n" + apt_t_runway("09") + " 1 0 0 0 B Last\n",
       {"Airport found with no runways!", "Intolerable!", "It is:", "Last"}},
      {"no runway before the end row", " 1 0 0 0 A End\n99\n",
       {"Airport found with no runways!", "Intolerable!", "It is:", "End"}},
      {"long runway number", " 1 0 0 0 A L\n10 1 1 " + std::string(500, 'N') + " 0\n",
       {"String too long!",
        "I can not repeat this entire string or I will overflow the alert procedure!",
        "Here is the first part of the string, though:", std::string(500, 'N')}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const apt_t_read r = apt_t_read_text(kAptHead + c.body, true);
    ASSERT_EQ(r.fault.failed, 1);
    // A separate flag tells a refused header from bad data further down, since both leave a failed
    // read.
    EXPECT_EQ(r.fault.header, 0);
    // All four lines are compared, so a message with fewer must leave the rest empty.
    for (int k = 0; k < 4; ++k) EXPECT_EQ(r.fault.lines[k], c.lines[k]) << k;
    // The tools read the same file without a fault (but for the over-long word).
    const apt_t_read t = apt_t_read_text(kAptHead + c.body, false);
    // The 500-character word fails while it is being read, before any airport check, so here the
    // tools stop as well.
    EXPECT_EQ(t.fault.failed, std::string(c.name) == "long runway number" ? 1 : 0);
  }

  // What passes: numbers beginning with 'x' may repeat; a beacon off in one coordinate only.
  const apt_t_read ok = apt_t_read_text(std::string(kAptHead) + " 1 0 0 0 A ok\n" +
                                            apt_t_runway("x1") + apt_t_runway("x1") +
                                            "18 35.5 -106.4 1 B\n19 35.26 -106.75 1 W\n",
                                        true);
  // The runway is at 35.25, -106.5. This beacon is 0.25 degrees off in latitude but 0.1 in
  // longitude and passes, while the refused one was 0.25 off in both. The distance check thus
  // needs both coordinates to be out, unlike the mileage its message names.
  EXPECT_EQ(ok.fault.failed, 0) << ok.fault.lines[0];
}

// The named entry point: the planet's default file, and the fatal alerts of a missing one and of
// bad data.
TEST(AptReadDeathTest, EntryPointReadsTheDefaultFileAndAlertsOnBadData) {
  death_folder_class folder;
  scenery_io_scope_class scope(folder.path());
  std::filesystem::create_directories(folder / "Resources/Earth nav data");
  TEST_write_file(folder / "Resources/Earth nav data/apt.dat", NAVDATA_airport_text(2));
  // An empty path means the default file of the current planet under Resources, here the Earth
  // one.
  ASSERT_EQ(IO_apt(APT_IO_READ, ""), 1);
  ASSERT_EQ(vec_apt.size(), 2u);
  EXPECT_EQ(copyright_apt, "Generated airports");
  // An unknown mode returns 0 without touching the list, so the two airports just read remain.
  EXPECT_EQ(IO_apt(7, ""), 0);
  EXPECT_EQ(vec_apt.size(), 2u);
  // A missing package file adds nothing, quietly.
  EXPECT_EQ(IO_apt(APT_IO_ADD, folder / "nowhere.dat"), 0);
  EXPECT_EQ(vec_apt.size(), 2u);

  env.planet = 1;  // no Mars file here
  // The statement runs in a child process, so the parent's airport list is unaffected. The pattern
  // lets the path stand on a later line than the message, and the path shows that the planet
  // number chose the folder.
  EXPECT_DEATH(IO_apt(APT_IO_READ, ""),
               "I am unable to access the airport data file!(.|\n)*Mars nav data/apt.dat");
  TEST_write_file(folder / "last.dat", std::string(kAptHead) + " 1 0 0 0 A Last\n");
  // The airport is the last in its file, with neither a head row nor an end row after it, so the
  // check must also run when the text simply stops.
  EXPECT_DEATH(IO_apt(APT_IO_ADD, folder / "last.dat"), "Airport found with no runways!");
}

// ---- writing -----------------------------------------------------------------------------------

// The records of one example airport, exact in single precision.
std::vector<vec_apt_struct> apt_t_example() {
  vec_apt_struct a;
  a.apt_type = 1;
  a.ele = 433;
  a.atc_twr = 1;
  // Five bytes take in the terminator and fill the whole field. The runway number below is copied
  // without one, as three characters fill it completely.
  std::memcpy(a.apt_id, "KXYZ", 5);
  a.apt_name = "Example Field";
  vec_rwy_struct r{};
  r.lat = 35.25f;
  r.lon = -106.5f;
  std::memcpy(r.num_str, "08L", 3);
  r.psi_true = 81.5f;
  r.len = 6000;
  r.width = 150;
  r.i_code = 111111;
  // The stored surface value, not the file's code: the writer turns 113 into code 1, as the
  // expected block shows.
  r.surf_tex = 113;
  r.markings = 3;
  r.roughness = 0.25f;
  r.dis_signs = 1;
  a.rwy.push_back(r);
  vec_sta_struct s;
  s.lat = 35.265625f;
  s.lon = -106.515625f;
  s.psi = 260;
  s.sta_name = "Ramp";
  a.sta.push_back(s);
  vec_soc_struct w{};
  w.lat = 35.234375f;
  w.lon = -106.484375f;
  w.lit = 1;
  a.soc.push_back(w);
  // The tower is set by position alone, without has_twr. The writer still gives it a row, because
  // these coordinates are well away from 0.
  a.twr_lat = 35.28125f;
  a.twr_lon = -106.53125f;
  a.twr_hgt = 50;
  a.int_AWOS = 12345;
  a.str_AWOS = "ATIS";
  return {a};
}

TEST(AptWrite, ExampleBlockByteForByte) {
  // The layout is fixed to the byte: a blank line before the airport, CR LF ends, padded columns,
  // and rows in the order runway, start, windsock, tower, frequency. "Windsock" and "Tower
  // Viewpoint" come from the writer, as the example sets no such names.
  EXPECT_EQ(apt_t_write(apt_t_example()),
            "\r\n"
            " 1    433 1 1 KXYZ Example Field\r\n"
            "10   35.250000  -106.500000 08L  81.500  6000    0.0000    0.0000  150   111111  1 0 "
            "3 0.25 1\r\n"
            "15   35.265625  -106.515625 260.00 Ramp\r\n"
            "19   35.234375  -106.484375 1 Windsock\r\n"
            "14   35.281250  -106.531250  50 1 Tower Viewpoint\r\n"
            "50 12345 ATIS\r\n"
            "99\r\n");
}

TEST(AptWrite, LayoutCases) {
  struct {
    const char* name;
    std::function<void(vec_apt_struct&)> edit;
    std::string want;    // must appear in the output
    std::string absent;  // must not
    // False for the two edits that lose data. Surface 7 is written as code 0, which reads back as
    // 113, and a tower at latitude 0.005 without its mark gets no row at all.
    bool reads_back = true;  // the tools read the same records back
  } cases[] = {
      {"two-character id", [](vec_apt_struct& a) { std::memcpy(a.apt_id, "AB\0\0", 5); },
       " 1 1  AB Example", ""},
      {"negative coordinates and elevation",
       [](vec_apt_struct& a) {
         a.rwy[0].lat = -0.5f;
         a.rwy[0].lon = -179.5f;
         a.ele = -12.4f;
       },
       "10   -0.500000  -179.500000 ", ""},
      {"negative elevation", [](vec_apt_struct& a) { a.ele = -12.4f; }, " 1    -12 1", ""},
      {"stored digits", [](vec_apt_struct& a) { a.rwy[0].lon = -122.309306f; }, " -122.309303 ",
       ""},
      {"wide elevation", [](vec_apt_struct& a) { a.ele = 1234567; }, " 1 1234567 1 1 KXYZ", ""},
      {"unknown surface", [](vec_apt_struct& a) { a.rwy[0].surf_tex = 7; }, "111111  0 0 3", "",
       false},
      {"two-character number", [](vec_apt_struct& a) { std::memcpy(a.rwy[0].num_str, "09\0", 3); },
       " 09  81.500 ", std::string(1, '\0')},
      {"short frequency", [](vec_apt_struct& a) { a.int_AWOS = 1225; }, "50  1225 ATIS", ""},
      {"no frequency", [](vec_apt_struct& a) { a.int_AWOS = 0; }, "", "\r\n50 "},
      {"empty frequency name", [](vec_apt_struct& a) { a.str_AWOS.clear(); }, "50 12345 \r\n",
       ""},
      {"tower near the equator, read", [](vec_apt_struct& a) {
         a.twr_lat = 0.005f;
         a.has_twr = 1;
       },
       "14    0.005000", ""},
      {"tower near the equator, unmarked", [](vec_apt_struct& a) { a.twr_lat = 0.005f; }, "",
       "\r\n14 ", false},
      {"no tower", [](vec_apt_struct& a) { a.twr_lat = a.twr_lon = 0; }, "", "\r\n14 "},
      {"beacon of type 3",
       [](vec_apt_struct& a) {
         a.bcn_lat = 35.5f;
         a.bcn_lon = -106.5f;
         a.bcn_typ = 3;
       },
       "18   35.500000  -106.500000 3 Rotating Beacon\r\n", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case edits a fresh example, so no change carries over to the next one.
    std::vector<vec_apt_struct> apts = apt_t_example();
    c.edit(apts[0]);
    const std::string out = apt_t_write(apts);
    // An empty text means there is nothing to check. The test for absence needs this guard most:
    // an empty string is found at position 0 in any output, so the check would always fail.
    if (!c.want.empty()) {
      EXPECT_NE(out.find(c.want), std::string::npos) << out;
    }
    if (!c.absent.empty()) {
      EXPECT_EQ(out.find(c.absent), std::string::npos) << out;
    }
    // Whatever the layout, the tools read it back to the same records.
    if (!c.reads_back) continue;
    // Reading as the tools keeps the file's own units and adds no default start location. A
    // simulator read would turn 433 feet into metres and the comparison would fail.
    const apt_t_read back = apt_t_read_text("I\r\n715 \r\n" + out, false);
    ASSERT_EQ(back.fault.failed, 0);
    apt_t_expect_same(back.apts, apts);
  }
}

// The comparison of records allows for rounding, but the second writing must match the first byte
// for byte. Opening and saving a file repeatedly therefore can't make its numbers drift.
TEST(AptWrite, RoundTripOfTheToolsReading) {
  const std::string text = NAVDATA_airport_text(20);
  const apt_t_read first = apt_t_read_text(text, false);
  const std::string written = apt_t_write(first.apts);
  const apt_t_read second = apt_t_read_text("I\r\n715 Generated airports\r\n" + written, false);
  apt_t_expect_same(first.apts, second.apts);
  EXPECT_EQ(apt_t_write(second.apts), written);
  // The builder writes the writer's own layout.
  EXPECT_EQ("I\r\n715 Generated airports\r\n" + written, text);
}

TEST(AptWrite, SavesThroughTheEntryPoint) {
  temp_folder_class tmp;
  scenery_io_scope_class scope(tmp.path());
  alert_recorder_class alerts;
  std::filesystem::create_directories(tmp / "Resources/Earth nav data");
  std::filesystem::create_directories(tmp / "Resources/Mars nav data");
  std::filesystem::create_directories(tmp / "custom");

  vec_apt.clear();
  copyright_apt.clear();
  ASSERT_EQ(IO_apt(APT_IO_WRITE, ""), 1);
  EXPECT_EQ(TEST_read_file(tmp / "Resources/Earth nav data/apt.dat"), "I\r\n715 \r\n99\r\n");

  vec_apt = apt_t_example();
  copyright_apt = "kept  text ";
  env.planet = 1;
  ASSERT_EQ(IO_apt(APT_IO_WRITE, ""), 1);
  const std::string mars = TEST_read_file(tmp / "Resources/Mars nav data/apt.dat");
  EXPECT_EQ(mars, "I\r\n715 kept  text \r\n" + apt_t_write(vec_apt));
  // The colon in the name acts as a folder separator: the file must appear as apt.dat inside
  // custom. A given path also overrides the planet's default.
  ASSERT_EQ(IO_apt(APT_IO_WRITE, tmp / "custom:apt.dat"), 1);
  EXPECT_EQ(TEST_read_file(tmp / "custom/apt.dat"), mars);
  EXPECT_TRUE(alerts.alerts().empty());

  // A save that fails at any step keeps the old file and says so.
  const std::vector<vec_apt_struct> saved = vec_apt;
  // With the list emptied, a save that went through would leave a much shorter file. The
  // comparison with the earlier Mars text then shows that the old one is still in place.
  vec_apt.clear();
  // Saving can fail while writing, while flushing or while renaming. In each case the call returns
  // 0, raises exactly one alert and leaves the old file whole.
  for (plat_save_fault_enum fault : {PLAT_FAULT_WRITE, PLAT_FAULT_FLUSH, PLAT_FAULT_RENAME}) {
    SCOPED_TRACE(fault);
    alerts.clear();
    PLAT_set_save_fault(fault);
    EXPECT_EQ(IO_apt(APT_IO_WRITE, ""), 0);
    // The fault is switched off before the checks so that it can't affect later saves. The alerts
    // are cleared at the start of each round, which keeps the expected count at one.
    PLAT_set_save_fault(PLAT_FAULT_NONE);
    EXPECT_EQ(alerts.alerts().size(), 1u);
    EXPECT_EQ(TEST_read_file(tmp / "Resources/Mars nav data/apt.dat"), mars);
  }
  vec_apt = saved;
}

}  // namespace
