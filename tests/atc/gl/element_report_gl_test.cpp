// The element report under GL, read through the strings it draws: which parts show, the rows of
// a propeller and of a wing block, the heights it leaves, and a part without elements.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "atc/element_report.h"
#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/fail_items.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/records_reset.h"
#include "core/stl_struct.h"
#include "shell/ogl_text.h"
#include "tests/support/gl/shell_gl_fixture.h"

namespace {

struct er_seen_struct {
  float x, y;
  std::string text;
};
std::vector<er_seen_struct> g_er_seen;
void er_see(int, float x, float y, const std::string& text, int) {
  g_er_seen.push_back({x, y, text});
}

class ElementReportGL : public gl_shell_test_class {
 protected:
  void SetUp() override {
    gl_shell_test_class::SetUp();
    clear_acf(0);
    clear_flt(0);
    for (int i = 0; i < 20; ++i) {
      saved_names_[i] = stl.text[1200 + i];
      stl.text[1200 + i] = "part " + std::to_string(i);
    }
    con.msctokts = 1.9438445f;
    con.lcl_a = 340.0f;
    part_rep_reset();
    g_er_seen.clear();
    OGL_set_string_observer(er_see);
  }
  void TearDown() override {
    OGL_set_string_observer(nullptr);
    for (int i = 0; i < 20; ++i) stl.text[1200 + i] = saved_names_[i];
    clear_acf(0);
    clear_flt(0);
    part_rep_reset();
    gl_shell_test_class::TearDown();
  }
  // The row titles drawn at x 289, in order.
  static std::vector<std::string> titles() {
    std::vector<std::string> t;
    for (const er_seen_struct& s : g_er_seen)
      if (s.x > 288.0f && s.x < 290.0f) t.push_back(s.text);
    return t;
  }
  std::string saved_names_[20];
};

// A twin: propellers on thrust points 0 and 1 with 3 elements each; propeller 1 failed.
TEST_F(ElementReportGL, APropellerBlockHasEightLinesAndOnlyPresentPartsShow) {
  veh_struct& v = veh[0];
  v.num_engines = v.num_thrustpoints = 2;
  for (int e = 0; e < 2; ++e) {
    v.engn[static_cast<size_t>(e)].engn_type = 0;
    v.wing[static_cast<size_t>(e)].els = 3;
  }
  flt[0].fail_stat[FAIL_ENGINE_SEPARATED + 1] = FLT_FAILED;
  float y = 735.0f;
  part_rep(0, &y);
  EXPECT_EQ(titles(), (std::vector<std::string>{"part 0", "Element:", "V (KTAS)", "Alpha (deg)",
                                                "Flow Dir (deg)", "Propwash (KTAS)",
                                                "Tip Speed (Mach)", "Q center (span)"}));
  // Eight lines 10 apart, then the gap of 20.
  EXPECT_EQ(y, 735.0f - 70.0f - 20.0f);
}

TEST_F(ElementReportGL, AWingBlockHasSevenLinesAndAnEmptySectionLeavesY) {
  veh[0].part[8].part_eq = 1;
  veh[0].wing[8].els = 3;
  veh[0].part[9].part_eq = 1;
  veh[0].wing[9].els = 0;  // no elements: the name alone
  float y = 700.0f;
  part_rep(2, &y);  // parts 16..19: none present
  EXPECT_EQ(y, 700.0f);
  EXPECT_TRUE(titles().empty());
  part_rep(1, &y);
  EXPECT_EQ(titles(), (std::vector<std::string>{"part 8", "Element:", "V (KTAS)", "Alpha (deg)",
                                                "Flow Dir (deg)", "Downwash (deg)",
                                                "Q center (span)", "part 9"}));
  EXPECT_EQ(y, 700.0f - 60.0f - 20.0f - 20.0f);
  for (const er_seen_struct& s : g_er_seen) {
    EXPECT_NE(s.text, "Propwash (KTAS)");
    EXPECT_NE(s.text, "Tip Speed (Mach)");
  }
}

}  // namespace
