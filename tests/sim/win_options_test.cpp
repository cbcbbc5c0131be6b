// The start and warning options: each check box toggles its own switch and no other; the rows
// between the groups hold nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/windows/windows.h"
#include "tests/sim/win_fixture.h"

namespace win_options_test {

class WinOptions : public win_fixture::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    open_window(15, 325.0f, 158.0f, 374.0f, 452.0f);
  }
};

struct option_row {
  int row;
  int* field;
  const char* name;
};

std::vector<option_row> option_rows() {
  return {{1, &stg.start_ramp, "start_ramp"},      {2, &stg.start_running, "start_running"},
          {4, &stg.warn_oV, "warn_oV"},            {5, &stg.warn_oG, "warn_oG"},
          {6, &stg.warn_oVfe, "warn_oVfe"},        {7, &stg.warn_oVle, "warn_oVle"},
          {8, &stg.reset_on_crash, "reset_on_crash"}, {10, &stg.warn_text, "warn_text"},
          {11, &stg.warn_frame, "warn_frame"},     {13, &mnw.track_net, "track_net"},
          {14, &mnw.track_cpu, "track_cpu"}};
}

float row_y(int row) { return mnw.win_dy - 29.0f - 20.0f * row; }

TEST_F(WinOptions, EachBoxTogglesExactlyItsField) {
  const std::vector<option_row> rows = option_rows();
  for (const option_row& r : rows) {
    SCOPED_TRACE(r.name);
    for (const option_row& o : rows) *o.field = 0;
    *r.field = 1;  // a set switch among cleared ones, so a stray toggle shows either way
    frame(manage_wrn, 26.0f, row_y(r.row), true);
    for (const option_row& o : rows) EXPECT_EQ(*o.field, 0) << o.name;
    frame(manage_wrn, 26.0f, row_y(r.row), true);
    for (const option_row& o : rows) EXPECT_EQ(*o.field, o.field == r.field ? 1 : 0) << o.name;
  }
  // Every box is drawn where its row is.
  frame(manage_wrn);
  EXPECT_EQ(quads_at(UI_CHECK_BOX, row_y(1)).size(), 1u);
  int boxes = 0;
  for (const auto& q : win_fixture::quads()) boxes += from_cell(q, UI_CHECK_BOX);
  EXPECT_EQ(boxes, 11);
}

TEST_F(WinOptions, EmptyRowsHoldNothing) {
  const std::vector<option_row> rows = option_rows();
  for (int empty : {3, 9, 12}) {
    SCOPED_TRACE(empty);
    for (const option_row& o : rows) *o.field = 0;
    frame(manage_wrn, 26.0f, row_y(empty) - 6.0f, true);
    for (const option_row& o : rows) EXPECT_EQ(*o.field, 0) << o.name;
  }
}

}  // namespace win_options_test
