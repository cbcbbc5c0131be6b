// The set-up of the data outputs: the heading line of "Data.out", the graph recorder emptied and
// its clock restarted, and the stretches of a run kept one after another.
#include "atc/data_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "atc/data_output.h"
#include "atc/data_router.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/records_reset.h"
#include "core/stl_struct.h"
#include "tests/support/global_guard.h"
#include "tests/support/test_support.h"

namespace {

// A label whose eight columns are given as (line 1, line 2), each right-aligned in five
// characters; an empty line 1 leaves the column blank.
std::string label(const char* description, const char* const (&heads)[8][2]) {
  std::string block;
  for (int k = 0; k < 8; ++k)
    for (int l = 0; l < 2; ++l) {
      const std::string h = heads[k][l];
      block += std::string(5 - h.size(), ' ') + h + (l == 0 || k < 7 ? " " : "");
    }
  return std::string(description) + "|" + block;
}

class DataFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clear_acf(0);
    clear_flt(0);
    std::memset(mnw.Bdisk, 0, sizeof mnw.Bdisk);
    std::memset(mnw.Bgraf, 0, sizeof mnw.Bgraf);
    con.mtrstoft = 3.2808399f;
    con.lcl_a = 340.0f;
    const char* const set3[8][2] = {{"Mach", "ratio"}, {"norml", "G"}, {"axial", "G"},
                                    {"side", "G"},     {"", ""},       {"", ""},
                                    {"", ""},          {"", ""}};
    const char* const set18[8][2] = {{"lat", "deg"}, {"lon", "deg"}, {"", ""}, {"", ""},
                                     {"", ""},       {"", ""},       {"", ""}, {"", ""}};
    saved_[0] = stl.text[412];
    saved_[1] = stl.text[427];
    stl.text[412] = label("Mach and loads", set3);
    stl.text[427] = label("position", set18);
    dat.open(folder_ / "Data.out");
  }
  void TearDown() override {
    dat.close();
    stl.text[412] = saved_[0];
    stl.text[427] = saved_[1];
    clear_acf(0);
    clear_flt(0);
  }
  std::string file() {
    dat.flush();
    return TEST_read_file(folder_ / "Data.out");
  }

  global_guard_class guard_;
  temp_folder_class folder_;
  std::string saved_[2];
};

TEST_F(DataFileTest, WithoutFileSetsNothingIsWrittenAndTheNoticeGoesOff) {
  mnw.disk_out = 1;
  mnw.Bdisk[150] = 1;  // a number without a set
  set_dataoutput_params();
  EXPECT_EQ(mnw.disk_out, 0);
  EXPECT_EQ(file(), "");
}

TEST_F(DataFileTest, EachSetUpAddsAHeadingLineAndValuesFollowIt) {
  mnw.Bdisk[3] = mnw.Bdisk[18] = 1;
  set_dataoutput_params();
  EXPECT_EQ(mnw.disk_out, 1);
  const std::string heading =
      "  _Mach,ratio |   norml,____G |   axial,____G |   _side,____G |   __lat,__deg |   "
      "__lon,__deg | \n";
  EXPECT_EQ(file(), "\n" + heading);
  // One value line as the world step writes it: set 3's four values, set 18's eight positions
  // with the fifth empty.
  flt[0].AV_msc = 170.0f;
  in_out_dat(2, 3, 0);
  in_out_dat(2, 18, 1);
  dat << "\n";
  set_dataoutput_params();
  const std::string text = file();
  const size_t first = text.find(heading), second = text.rfind(heading);
  ASSERT_NE(first, std::string::npos);
  EXPECT_NE(first, second) << "the file keeps the first stretch";
  const std::string values = text.substr(first + heading.size(), second - first - heading.size());
  EXPECT_EQ(values.substr(0, 16), "      0.50000 | ") << values;
  EXPECT_EQ(values.size(), 16u * 11u + 2u) << "4 + 7 entries, the line end, the empty line";
}

TEST_F(DataFileTest, TheGraphIsEmptiedAndItsClockRestarts) {
  cntr = 41;
  grf_time[41] = 3.0f;
  grf_data[2][5][41] = 7.0f;
  grf_data[4][7][1799] = 8.0f;
  mnw.totl_time = 125.0f;
  mnw.dis_travelled = 5000.0f;
  set_dataoutput_params();
  EXPECT_EQ(grf_data[2][5][41], -999.0f);
  EXPECT_EQ(grf_data[4][7][1799], -999.0f);
  EXPECT_EQ(grf_time_start, 125.0f);
  EXPECT_EQ(mnw.dis_travelled, 0.0f);
  EXPECT_EQ(cntr, 41) << "the sample counter and times stay";
  EXPECT_EQ(grf_time[41], 3.0f);

  // The 1801st sample of a pulse overwrites the first; all sets of one pulse share its index.
  mnw.Bgraf[3] = mnw.Bgraf[18] = 1;
  cntr = 0;
  for (int sample = 1; sample <= 1801; ++sample) {
    mnw.totl_time = 125.0f + 0.05f * static_cast<float>(sample);
    flt[0].g_nrml = static_cast<float>(sample);
    flt[0].dat_lat = static_cast<float>(-sample);
    in_out_dat(4, 3, 0);
    in_out_dat(4, 18, 1);
  }
  EXPECT_EQ(cntr, 1801 % 1800);
  EXPECT_EQ(grf_data[0][1][1], 1801.0f);
  EXPECT_EQ(grf_data[1][0][1], -1801.0f);
  EXPECT_EQ(grf_data[0][1][2], 2.0f) << "the second sample is still there";
  EXPECT_NEAR(grf_time[1], 0.05f * 1801.0f, 1e-2f);
}

}  // namespace
