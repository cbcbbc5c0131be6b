// The special-start aircraft window: the names its file rows show, a chosen file taken at once
// and shown from the next frame, a cancelled or too long choice leaving the field as it was, and
// the ranges of the speed, altitude and heading fields.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "sim/windows/windows.h"
#include "tests/sim/win_fixture.h"

namespace win_special_starts_test {

class WinSpecialStarts : public win_fixture::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    open_window(8, 12.0f, 129.0f, 1000.0f, 510.0f);
    std::strcpy(stg.acf_path_ref_airforce, "Aircraft:Heavy Metal:Tanker:Tanker.acf");
    std::strcpy(stg.cus_sit_1, "not yet selected");
  }
  // A click on the folder button of the file row at height y.
  static void click_row(float y) { frame(manage_acf, 55.0f - 17.0f, y + 3.0f, true); }
};

TEST(WinDisplayName, LastComponentAfterAnySeparator) {
  struct row {
    const char* path;
    const char* name;
  } rows[] = {
      {"Aircraft:Heavy Metal:Tanker:Tanker.acf", "Tanker.acf"},
      {"C:\\a\\b.acf", "b.acf"},
      {"/home/pilot/Corvessa/Aircraft/Trainer.acf", "Trainer.acf"},
      {"mixed/a:b\\c.sit", "c.sit"},
      {"not yet selected", "not yet selected"},
      {":x", ":x"},
      {"", ""},
      {"folder:", ""},
  };
  for (const row& r : rows) EXPECT_EQ(WIN_display_name(r.path), r.name) << r.path;
}

TEST_F(WinSpecialStarts, RowsShowTheirNamesAndAChoiceShowsFromTheNextFrame) {
  frame(manage_acf);
  const auto* tanker = text("Tanker.acf");
  ASSERT_NE(tanker, nullptr);
  EXPECT_FLOAT_EQ(tanker->y, 400.0f);
  EXPECT_NE(text("not yet selected"), nullptr);

  win_fixture::browser() = {true, "Carrier Plane.acf",
                            "/opt/Corvessa/Aircraft/Heavy Metal/Carrier Plane/Carrier Plane.acf"};
  click_row(400.0f);
  EXPECT_EQ(win_fixture::browser().calls, 1);
  EXPECT_STREQ(stg.acf_path_ref_airforce,
               "/opt/Corvessa/Aircraft/Heavy Metal/Carrier Plane/Carrier Plane.acf");
  EXPECT_NE(text("Tanker.acf"), nullptr) << "the old name shows in the frame of the choice";
  frame(manage_acf);
  EXPECT_EQ(text("Tanker.acf"), nullptr);
  ASSERT_NE(text("Carrier Plane.acf"), nullptr);
  EXPECT_FLOAT_EQ(text("Carrier Plane.acf")->y, 400.0f);
}

TEST_F(WinSpecialStarts, CancelledOrTooLongChoiceLeavesTheFieldByteForByte) {
  // Bytes after the terminator too: nothing may write the field.
  for (int i = 0; i < 500; ++i) stg.cus_sit_2[i] = static_cast<char>('a' + i % 26);
  std::strcpy(stg.cus_sit_2, "Situations:Approach.sit");
  char before[500];
  std::memcpy(before, stg.cus_sit_2, sizeof before);

  win_fixture::browser() = {false, "", ""};
  click_row(275.0f);
  EXPECT_EQ(win_fixture::browser().calls, 1);
  EXPECT_EQ(std::memcmp(before, stg.cus_sit_2, sizeof before), 0);
  EXPECT_TRUE(win_fixture::alerts().empty());

  // A choice the 500-byte field cannot hold is refused with the selector's alert.
  win_fixture::browser() = {true, "deep.sit", "/" + std::string(560, 'd') + "/deep.sit"};
  click_row(275.0f);
  EXPECT_EQ(std::memcmp(before, stg.cus_sit_2, sizeof before), 0);
  ASSERT_EQ(win_fixture::alerts().size(), 1u);
  EXPECT_EQ(win_fixture::alerts()[0].lines[0], "This path is too long to use.");
  EXPECT_EQ(win_fixture::alerts()[0].type, ALERT_WARN);
}

TEST_F(WinSpecialStarts, NumberFieldsHoldTheirRanges) {
  // Out-of-range values, as a preferences file may hold them, are brought into range.
  struct row {
    float* field;
    float in, out;
    const char* name;
  } rows[] = {
      {&stg.ref_v_ktas, 250000.0f, 99999.0f, "ref_v_ktas"},
      {&stg.car_v_ktas, -4.0f, 0.0f, "car_v_ktas"},
      {&stg.ref_alt_ft, 5e6f, 999999.0f, "ref_alt_ft"},
      {&stg.for_alt_ft, 25000.0f, 25000.0f, "for_alt_ft"},
      {&stg.car_psi_true, 400.0f, 360.0f, "car_psi_true"},
      {&stg.for_psi_true, 360.0f, 360.0f, "for_psi_true"},
      {&stg.for_v_rat, 150.0f, 99.999f, "for_v_rat"},
      {&stg.for_v_rat, 1.25f, 1.25f, "for_v_rat"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    *r.field = r.in;
    frame(manage_acf);
    EXPECT_NEAR(*r.field, r.out, 1e-3f);
  }

  // A digit that would take the refuelling heading past 360 leaves 360; 0 stays reachable.
  stg.ref_psi_true = 350.0f;
  frame(manage_acf, 225.0f, 75.0f, true);  // hundreds digit, upper half: +100
  EXPECT_FLOAT_EQ(stg.ref_psi_true, 360.0f);
  stg.ref_psi_true = 50.0f;
  frame(manage_acf, 235.0f, 60.0f, true);  // tens digit, lower half: -10 five times
  for (int i = 0; i < 4; ++i) frame(manage_acf, 235.0f, 60.0f, true);
  EXPECT_FLOAT_EQ(stg.ref_psi_true, 0.0f);
}

}  // namespace win_special_starts_test
