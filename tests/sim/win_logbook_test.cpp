// The logbook window's rows and totals: which entries show where, the date split, and totals
// over every entry whether shown or not.
#include <gtest/gtest.h>

#include <memory>

#include "core/msc_struct.h"
#include "sim/windows/windows.h"
#include "tests/support/global_guard.h"

namespace win_logbook_test {

class WinLogbookRows : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = std::make_unique<msc_struct>(msc);
    msc.log_index = -1;
  }
  void TearDown() override { msc = *saved_; }
  // Entry e with every number telling which entry it is.
  static void fill(int last) {
    msc.log_index = last;
    for (int e = 0; e <= last; ++e) {
      msc.log_date[e] = 50115;
      msc.log_numb_land[e] = 1;
      msc.log_flit_time[e] = 1.5f;
      msc.log_nigt_time[e] = 0.25f;
      msc.log_inst_time[e] = 0.5f;
      msc.log_xcnt_time[e] = 2.0f;
    }
  }

 private:
  global_guard_class guard_;
  std::unique_ptr<msc_struct> saved_;
};

TEST_F(WinLogbookRows, RowsFromTheTopEntryAndTotalsOverAll) {
  struct rows_case {
    int log_index, center_index;
    int rows, first_entry;
  };
  const rows_case cases[] = {
      {0, 0, 1, 0},      // one entry, one row at the top
      {100, 10, 52, 10}, // a full window: entries 10..61
      {100, 90, 11, 90}, // the end of the logbook
      {-1, 0, 0, -1},    // nothing in memory
      {4999, 4990, 10, 4990},
  };
  for (const rows_case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.log_index << " from " << c.center_index);
    fill(c.log_index);
    const log_view_struct v = LOG_view(c.log_index, c.center_index);
    ASSERT_EQ(static_cast<int>(v.rows.size()), c.rows);
    const int n = c.log_index + 1;
    EXPECT_EQ(v.tot_numb_land, n);
    EXPECT_NEAR(v.tot_flit_time, 1.5f * n, 1e-2f);
    EXPECT_NEAR(v.tot_nigt_time, 0.25f * n, 1e-2f);
    EXPECT_NEAR(v.tot_inst_time, 0.5f * n, 1e-2f);
    EXPECT_NEAR(v.tot_xcnt_time, 2.0f * n, 1e-2f);
    for (size_t k = 0; k < v.rows.size(); ++k) {
      EXPECT_EQ(v.rows[k].entry, c.first_entry + static_cast<int>(k));
      EXPECT_FLOAT_EQ(v.rows[k].y, 540.0f - 10.0f * k);
    }
  }
}

TEST_F(WinLogbookRows, DateSplitsIntoYearMonthDay) {
  struct date_case {
    int date, year, month, day;
  };
  const date_case cases[] = {{50115, 5, 1, 15}, {261231, 26, 12, 31}, {101, 0, 1, 1}};
  for (const date_case& c : cases) {
    fill(0);
    msc.log_date[0] = c.date;
    const log_view_struct v = LOG_view(0, 0);
    ASSERT_EQ(v.rows.size(), 1u);
    EXPECT_EQ(v.rows[0].year, c.year) << c.date;
    EXPECT_EQ(v.rows[0].month, c.month) << c.date;
    EXPECT_EQ(v.rows[0].day, c.day) << c.date;
  }
}

TEST_F(WinLogbookRows, IndexBeyondTheEntriesReadsNoFurther) {
  fill(MSC_LOG_ENTRIES - 1);
  const log_view_struct v = LOG_view(MSC_LOG_ENTRIES + 20, 0);
  EXPECT_EQ(v.tot_numb_land, MSC_LOG_ENTRIES);
  EXPECT_EQ(v.rows.size(), 52u);
}

}  // namespace win_logbook_test
