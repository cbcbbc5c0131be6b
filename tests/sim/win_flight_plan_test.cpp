// The flight-plan window's request text and its arrival-runway buttons.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "core/nav_data_struct.h"
#include "sim/windows/windows.h"
#include "tests/support/global_guard.h"

namespace win_flight_plan_test {

// Checks the wording of a flight-plan request and the placing and numbering of the buttons that
// pick an arrival runway. The text cases build on one complete request, in which a case changes
// just the fields its phrase depends on. The button tests fill the global airport list themselves,
// so their fixture empties it first and puts it back afterwards. A last test covers the line
// numbers behind the instruction tabs.
pln_request_struct base_request() {
  pln_request_struct r;
  r.locl_time = 10 * 3600.0f;
  r.zulu_time = 17 * 3600.0f;
  r.ifr = 1, r.vfr = 0;
  r.tailnum = "N172SP";
  r.acf_name = "Trainer.acf";
  r.vne_kts = 100.0f;
  r.engn_type = 3;
  r.dep_id = "KSBD";
  r.arr_id = "KLAX";
  r.cruise_ft = 5500.0f;
  r.fuel_hours = 4.2f;
  return r;
}

// Pins the values that are reworked on their way into the text: Trainer.acf loses its extension,
// 17 * 3600 seconds reads as 17 0 with the minutes unpadded, and 4.2 hours of fuel reads as 5.
TEST(WinFlightPlan, RequestTextReadsAsTheWholeSentence) {
  EXPECT_EQ(PLN_request_text(base_request()),
            "Good morning flight service! I would like to file an IFR plan please. This is "
            "N172SP, a Trainer. True airspeed 67 knots, departing KSBD. Proposed departure time "
            "is 17 0 Zulu, cruising at 5500 feet, flying direct to KLAX, no remarks. We have 5 "
            "hours fuel on board, no alternate airport filed.");
}

TEST(WinFlightPlan, RequestTextPieces) {
  struct text_case {
    const char* what;
    void (*change)(pln_request_struct&);
    const char* expect;
  };
  // The greeting changes exactly at 12:00:00 and 18:00:00, and 86400 stays evening instead of
  // wrapping to morning. Fuel reads as the whole hours plus one, so 2.0 gives 3 and 0 gives 1. A
  // time that is not a number reads as 0 0, and 1e12 feet is held at the largest 32-bit int. The
  // engine rows share a Vne of 100, so their different airspeeds come from the engine type alone.
  const text_case cases[] = {
      {"11:59:59 local", [](pln_request_struct& r) { r.locl_time = 11 * 3600 + 59 * 60 + 59; },
       "Good morning flight service! "},
      {"12:00:00 local", [](pln_request_struct& r) { r.locl_time = 12 * 3600; },
       "Good afternoon flight service! "},
      {"18:00:00 local", [](pln_request_struct& r) { r.locl_time = 18 * 3600; },
       "Good evening flight service! "},
      {"midnight at the day's end", [](pln_request_struct& r) { r.locl_time = 86400; },
       "Good evening flight service! "},
      {"VFR", [](pln_request_struct& r) { r.ifr = 0, r.vfr = 1; },
       "service! I would like to file an VFR plan please. This is "},
      {"no rules", [](pln_request_struct& r) { r.ifr = 0, r.vfr = 0; }, "service! This is "},
      {"09:05:30 UTC", [](pln_request_struct& r) { r.zulu_time = 9 * 3600 + 5 * 60 + 30; },
       "departure time is 9 5 Zulu"},
      {"no clock", [](pln_request_struct& r) { r.zulu_time = NAN; }, "departure time is 0 0 Zulu"},
      {"no fuel", [](pln_request_struct& r) { r.fuel_hours = 0; }, "We have 1 hours"},
      {"1.6 hours", [](pln_request_struct& r) { r.fuel_hours = 1.6f; }, "We have 2 hours"},
      {"2.0 hours", [](pln_request_struct& r) { r.fuel_hours = 2.0f; }, "We have 3 hours"},
      {"nothing burns", [](pln_request_struct& r) { r.fuel_hours = 999.9f; }, "We have 1000 hours"},
      {"extension dropped", [](pln_request_struct& r) { r.acf_name = "Jet.acf"; },
       ", a Jet. True airspeed"},
      {"engine 0", [](pln_request_struct& r) { r.engn_type = 0; }, "airspeed 73 knots"},
      {"engine 1", [](pln_request_struct& r) { r.engn_type = 1; }, "airspeed 73 knots"},
      {"engine 2", [](pln_request_struct& r) { r.engn_type = 2; }, "airspeed 100 knots"},
      {"engine 8", [](pln_request_struct& r) { r.engn_type = 8; }, "airspeed 100 knots"},
      {"engine 4", [](pln_request_struct& r) { r.engn_type = 4; }, "airspeed 134 knots"},
      {"engine 5", [](pln_request_struct& r) { r.engn_type = 5; }, "airspeed 134 knots"},
      {"engine 3", [](pln_request_struct& r) { r.engn_type = 3; }, "airspeed 67 knots"},
      {"no engine", [](pln_request_struct& r) { r.engn_type = -1; }, "airspeed 67 knots"},
      {"huge altitude", [](pln_request_struct& r) { r.cruise_ft = 1e12f; },
       "cruising at 2147483647 feet"},
  };
  for (const text_case& c : cases) {
    SCOPED_TRACE(c.what);
    pln_request_struct r = base_request();
    c.change(r);
    EXPECT_NE(PLN_request_text(r).find(c.expect), std::string::npos) << PLN_request_text(r);
  }
}

class WinFlightPlanRunways : public ::testing::Test {
 protected:
  // Leaves vec_apt empty, since saved_ starts empty, so the first airport a test adds has index 0.
  // The same swap in TearDown brings the old list back without copying it.
  void SetUp() override { saved_.swap(vec_apt); }
  void TearDown() override { saved_.swap(vec_apt); }
  // An airport whose runways carry the given numbers.
  static int airport(const std::vector<const char*>& numbers) {
    vec_apt_struct a;
    for (const char* n : numbers) {
      vec_rwy_struct r{};
      std::strncpy(r.num_str, n, sizeof r.num_str);
      a.rwy.push_back(r);
    }
    vec_apt.push_back(a);
    return static_cast<int>(vec_apt.size()) - 1;
  }

 private:
  global_guard_class guard_;
  std::vector<vec_apt_struct> saved_;
};

TEST_F(WinFlightPlanRunways, ThreeRunwaysFillAColumn) {
  const int apt = airport({"09", "18", "04L", "22"});
  const std::vector<pln_rwy_button_struct> b = PLN_runway_buttons(apt, 590.0f);
  ASSERT_EQ(b.size(), 8u);
  const float ys[] = {220, 200, 180, 160, 140, 120, 220, 200};
  // Two buttons per runway and three runways to a column: y falls by 20 from 220 to 120, then the
  // seventh button starts again at 220, 100 further right.
  for (size_t k = 0; k < b.size(); ++k) {
    EXPECT_EQ(b[k].target, static_cast<int>(k));
    EXPECT_FLOAT_EQ(b[k].x, k < 6 ? 100.0f : 200.0f);
    EXPECT_FLOAT_EQ(b[k].y, ys[k]);
  }
}

TEST_F(WinFlightPlanRunways, SkippedRunwaysStillCountInTheIndex) {
  const int apt = airport({"x1", "09", "x2", "18", "27"});
  const std::vector<pln_rwy_button_struct> b = PLN_runway_buttons(apt, 590.0f);
  // Only 09, 18 and 27 get buttons; the numbers beginning with x are passed over.
  ASSERT_EQ(b.size(), 6u);
  // The second end of the third listed usable runway picks runway 4, end 1.
  EXPECT_EQ(b[5].target, 2 * 4 + 1);
  EXPECT_FLOAT_EQ(b[5].y, 120.0f);
}

TEST_F(WinFlightPlanRunways, ColumnsPastTheWindowEdgeAreLeftOut) {
  std::vector<const char*> numbers(17, "01");
  const int apt = airport(numbers);
  const std::vector<pln_rwy_button_struct> b = PLN_runway_buttons(apt, 590.0f);
  // Seventeen runways would need a sixth column at x = 600, past the edge at 590, so its four
  // buttons are dropped: 34 - 4 = 30.
  EXPECT_EQ(b.size(), 30u);  // five columns of three runways
  for (const pln_rwy_button_struct& k : b) EXPECT_LT(k.x, 590.0f);
  EXPECT_TRUE(PLN_runway_buttons(-1, 590.0f).empty());
  EXPECT_TRUE(PLN_runway_buttons(apt + 1, 590.0f).empty());
}

TEST(WinInstructions, TabsPickTheirFourLines) {
  EXPECT_EQ(INS_first_line(0), 901);
  // Four lines per tab: 901 + 4 * 4 = 917.
  EXPECT_EQ(INS_first_line(4), 917);
  for (int other : {-1, 5, 1000}) EXPECT_EQ(INS_first_line(other), 0) << other;
}

}  // namespace win_flight_plan_test
