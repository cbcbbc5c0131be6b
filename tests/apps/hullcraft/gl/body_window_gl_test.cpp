// The body windows' station view drawn on the test window, named by what it writes: a gear
// fairing that is not there shows its tabs, the hint and the import buttons and nothing to edit;
// the weapon's body (window 908, tab 3) shows the body's own controls but none of the aircraft's
// placing, attaching or import controls.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "apps/hullcraft/body_outline.h"
#include "apps/hullcraft/hullcraft_ids.h"
#include "apps/hullcraft/pln_body.h"
#include "apps/hullcraft/stg_struct.h"
#include "core/acf_struct.h"
#include "core/mnw_struct.h"
#include "core/records_reset.h"
#include "core/ren_struct.h"
#include "shell/ogl_color.h"
#include "shell/ogl_draw.h"
#include "shell/ogl_text.h"
#include "tests/support/gl/shell_gl_fixture.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/global_guard_aircraft.h"

namespace {

std::set<std::string>& bwg_shown() {
  static std::set<std::string> s;
  return s;
}

const char* const kBwgHint =
    "(Double-click on a node to 'LOCK' it, preventing smoothing operations from moving that node)";

// How the labels of the controls an aircraft body has and the weapon's body does not begin (a
// long label is shown on two lines).
const char* const kBwgAircraftOnly[] = {"Import Weapon", "Import Body", "attach", "heading",
                                        "pitch",         "roll",        "copy",   "use"};
// How the labels of the body's own controls begin: the station and point counts and the texture
// ratios, in every body window where the body is there.
const char* const kBwgBodyControls[] = {"number", "texture"};

class BodyWindowGl : public ::testing::Test {
 protected:
  global_guard_class guard_;
  void SetUp() override {
    GL_TEST_start_shell(1024, 768);
    OGL_set_fixed_colors();
    saved_alpha_ = ren.current_alpha;
    ren.current_alpha = 1.0f;
    OGL_viewport(OGL_PASS_2D, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.0f);
    clear_acf(0);
    std::memset(static_cast<void*>(&stg), 0, sizeof(stg));
    stg.bod_zoom = 1.0f;
    g_body_edit = body_edit_state_struct{};
    g_body_outline = body_outline_state_struct{};
    mnw.win_x = mnw.win_y = 0.0f;
    mnw.win_dx = 1024.0f;
    mnw.win_dy = 768.0f;
    mnw.menu_up = -1;
    mnw.mx = mnw.my = 0.0f;
    mnw.mouse_clicked = mnw.now_dragging = mnw.mouse_lifted = 0;
    bwg_shown().clear();
    OGL_set_string_observer(
        [](int, float, float, const std::string& text, int) { bwg_shown().insert(text); });
  }
  void TearDown() override {
    OGL_set_string_observer(nullptr);
    OGL_scissors_end();
    ren.current_alpha = saved_alpha_;
  }
  float saved_alpha_ = 1.0f;

  // One frame of window `win` as the program draws it, below one row of tabs.
  static void frame(int win) {
    mnw.top_win = win;
    int en = -1;
    veh_part_struct* part = BODY_window_part(win, &en);
    ASSERT_NE(part, nullptr);
    BODY_update(part, en, 32.0f);
  }
  static bool shown_starting(const std::string& label) {
    for (const std::string& s : bwg_shown())
      if (s.rfind(label, 0) == 0) return true;
    return false;
  }
};

// A three-station body of ten points a foot across.
void bwg_body(veh_part_struct* p) {
  p->s_dim = 3;
  p->r_dim = 10;
  p->part_r = 1.0f;
  for (int s = 0; s < 3; ++s)
    for (int r = 0; r < 10; ++r) p->geo_xyz[s][r][2] = static_cast<float>(s);
}

TEST_F(BodyWindowGl, AFairingThatIsNotThereShowsOnlyTabsHintAndImports) {
  stg.fairW_tab = 2;
  veh_part_struct& p = veh[0].part[87];
  bwg_body(&p);
  p.part_eq = 0;
  frame(614);
  EXPECT_TRUE(bwg_shown().count(kBwgHint));
  EXPECT_TRUE(shown_starting("Import Weapon"));
  EXPECT_TRUE(shown_starting("Import Body"));
  for (const char* label : kBwgBodyControls) {
    SCOPED_TRACE(label);
    EXPECT_FALSE(shown_starting(label));
  }
  for (const char* label : {"attach", "heading", "copy"}) {
    SCOPED_TRACE(label);
    EXPECT_FALSE(shown_starting(label));
  }
  // A click where the station count would be changes nothing.
  mnw.mx = 115.0f;
  mnw.my = 605.0f + 8.0f;
  mnw.mouse_clicked = 1;
  frame(614);
  mnw.mouse_clicked = 0;
  EXPECT_EQ(p.s_dim, 3);

  // The same fairing once there shows its controls.
  p.part_eq = 1;
  bwg_shown().clear();
  frame(614);
  for (const char* label : kBwgBodyControls) {
    SCOPED_TRACE(label);
    EXPECT_TRUE(shown_starting(label));
  }
  EXPECT_TRUE(shown_starting("copy"));
}

TEST_F(BodyWindowGl, TheWeaponBodyShowsItsOwnControlsOnly) {
  stg.wbldW_tab = 3;
  veh_part_struct& p = veh[0].wpn[24].part;
  bwg_body(&p);
  p.part_eq = 0;  // the weapon's body is edited whether flagged or not
  const veh_part_struct part_24 = veh[0].part[24];
  frame(HC_WIN_WEAPON);
  EXPECT_TRUE(bwg_shown().count(kBwgHint));
  for (const char* label : kBwgBodyControls) {
    SCOPED_TRACE(label);
    EXPECT_TRUE(shown_starting(label));
  }
  for (const char* label : kBwgAircraftOnly) {
    SCOPED_TRACE(label);
    EXPECT_FALSE(shown_starting(label));
  }
  // Its station count is edited like any body's: the last digit up by one.
  mnw.mx = 90.0f + 15.0f;
  mnw.my = 605.0f + 8.0f;
  mnw.mouse_clicked = 1;
  frame(HC_WIN_WEAPON);
  mnw.mouse_clicked = 0;
  EXPECT_EQ(p.s_dim, 4);
  // Nothing of the aircraft's part 24 moved.
  EXPECT_EQ(std::memcmp(&veh[0].part[24], &part_24, sizeof(part_24)), 0);
}

}  // namespace
