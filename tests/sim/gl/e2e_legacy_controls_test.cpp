// The legacy controls in the running simulator: the Trainer Classic is opened through the aircraft
// browser at KSBD, and a person drags its legacy throttle lever from the bottom of its travel to
// the top (the throttle opens fully and the engine dial's needle moves as the engine runs up),
// then clicks the autopilot's heading engage button (heading hold comes on through the key
// command and the button's lamp shows the engaged green on the screen).
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/acf_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "core/ren_struct.h"
#include "core/win_ids.h"
#include "panel/legacy/old_art.h"
#include "panel/legacy/old_text.h"
#include "tests/sim/gl/e2e_panel_run.h"
#include "tests/support/test_support.h"

namespace {

// Where the generated Classic has these slots (screen pixels, y up; tools/datagen).
constexpr int kLcDialSlot = 12;  // the engine speed dial (type 296)
constexpr float kLcThrottleX = 540, kLcThrottleY = 60;  // the vernier throttle (133)
constexpr float kLcHdgX = 836, kLcHdgY = 112;           // the heading engage button (449)

bool lc_in_view() { return mnw.top_win == 0 && have_done_first_update; }

// The engine dial's needles as the last recorded frame drew them: the centre of the quads cut as
// needles from the linear sheet, which swings with the needle about its pivot.
bool lc_needle(float* x, float* y) {
  if (!e2e::panel_rec) return false;
  float sx = 0.0f, sy = 0.0f;
  int n = 0;
  for (const panel_prim_struct& p : e2e::panel_rec->prims()) {
    if (p.slot != kLcDialSlot || (p.ref != 352 && p.ref != 353)) continue;
    for (size_t q = 0; q + 4 <= p.v.size(); q += 4) {
      float s1 = 1e9f, s2 = -1e9f, t1 = 1e9f, t2 = -1e9f;
      for (size_t k = q; k < q + 4; ++k) {
        s1 = std::min(s1, p.v[k].s * 512.0f);
        s2 = std::max(s2, p.v[k].s * 512.0f);
        t1 = std::min(t1, p.v[k].t * 512.0f);
        t2 = std::max(t2, p.v[k].t * 512.0f);
      }
      bool needle = false;
      for (const old_needle_struct& c : OLD_NEEDLES)
        needle = needle || (std::fabs(c.s1 - s1) < 0.01f && std::fabs(c.s2 - s2) < 0.01f &&
                            std::fabs(c.t1 - t1) < 0.01f && std::fabs(c.t2 - t2) < 0.01f);
      if (!needle) continue;
      for (size_t k = q; k < q + 4; ++k) {
        sx += p.v[k].x;
        sy += p.v[k].y;
        ++n;
      }
    }
  }
  if (n == 0) return false;
  *x = sx / static_cast<float>(n);
  *y = sy / static_cast<float>(n);
  return true;
}

// Clearly green pixels (the engaged lamp's colour on its white glass) around the button.
int lc_green(const e2e::shot_struct& shot) {
  int n = 0;
  for (int y = static_cast<int>(kLcHdgY) - 14; y <= static_cast<int>(kLcHdgY) + 14; ++y)
    for (int x = static_cast<int>(kLcHdgX) - 16; x <= static_cast<int>(kLcHdgX) + 16; ++x) {
      const auto p = shot.rgb(x, y);
      if (p[1] > 150 && p[0] < 110 && p[2] < 110) ++n;
    }
  return n;
}

float lc_needle_x = 0.0f, lc_needle_y = 0.0f;
float lc_speed = 0.0f;
int lc_green_before = 0;

class LegacyControlsEndToEnd : public e2e::EndToEndTest {};

}  // namespace

TEST_F(LegacyControlsEndToEnd, DragTheThrottleUpAndEngageHeadingHold) {
  if (death_folder_class::in_parent()) e2e::write_res(tree_, 0);
  auto child = [&] {
    version_check_set_server("127.0.0.1", 1);
    e2e::state().frame_limit = 2000;
    OLD_set_string_observer(e2e::record_string);
    e2e::open_classic_from_browser();
    e2e::add("the Classic loaded", e2e::classic_in_forward_view, [] {
      e2e::check(veh[0].old_cus_layers == 1, "the Classic's panel is not legacy");
      flt[0].engn[0].thro_ref = 0.0f;
      nav.mode_hdng = 9;
    });
    e2e::fresh_panel_frame("the dial at idle", lc_in_view);
    e2e::add_shot("the panel at idle", lc_in_view,
                  [](const e2e::shot_struct& shot, const std::vector<e2e::drawn_string_struct>&) {
                    e2e::check(lc_needle(&lc_needle_x, &lc_needle_y), "no engine dial needle");
                    lc_green_before = lc_green(shot);
                    lc_speed = flt[0].engn[0].tacrad_ENGN;
                  });

    // The throttle: pressed at the bottom of its travel, moved to the top, let go.
    e2e::add("press on the throttle", lc_in_view, [] {
      e2e::move_to(kLcThrottleX - mnw.win_x, kLcThrottleY - 31.0f - mnw.win_y);
      PLAT_push_button(0, true);
    });
    for (int k = 1; k <= 4; ++k)
      e2e::add("drag the throttle up " + std::to_string(k), lc_in_view, [k] {
        e2e::move_to(kLcThrottleX - mnw.win_x, kLcThrottleY - 31.0f + 8.0f * k - mnw.win_y);
      });
    e2e::add("let go of the throttle", lc_in_view, [] { PLAT_push_button(0, false); });
    e2e::add("the throttle open", lc_in_view, [] {
      const float full = veh[0].throt_max_FWD > 0.0f ? veh[0].throt_max_FWD : 1.0f;
      e2e::check(flt[0].engn[0].thro_ref >= 0.99f * full,
                 "throttle ratio " + std::to_string(flt[0].engn[0].thro_ref / full));
    });
    e2e::add("the engine runs up",
             [] { return lc_in_view() && flt[0].engn[0].tacrad_ENGN > lc_speed + 20.0f; });
    e2e::fresh_panel_frame("the dial run up", lc_in_view);
    e2e::add("the needle moved", lc_in_view, [] {
      float x = 0.0f, y = 0.0f;
      e2e::check(lc_needle(&x, &y), "no engine dial needle");
      e2e::check(std::hypot(x - lc_needle_x, y - lc_needle_y) > 1.0f,
                 "the engine dial's needle stayed at " + std::to_string(x) + ", " +
                     std::to_string(y));
    });

    // The heading engage button.
    e2e::add("click on HDG", lc_in_view, [] { e2e::click_on_screen(kLcHdgX + 3, kLcHdgY - 3); });
    e2e::add("heading hold on", [] { return lc_in_view() && nav.mode_hdng == 11; });
    e2e::fresh_panel_frame("the lamp lit", lc_in_view);
    e2e::add_shot("the heading lamp", lc_in_view,
                  [](const e2e::shot_struct& shot, const std::vector<e2e::drawn_string_struct>&) {
                    const int green = lc_green(shot);
                    e2e::check(green >= 20 && green > lc_green_before + 15,
                               "the lamp shows " + std::to_string(green) + " green pixels, " +
                                   std::to_string(lc_green_before) + " before");
                  });
    e2e::remove_panel_recorder();
    e2e::quit_and_run(tree_);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
  e2e::expect_nothing_missing(tree_);
  e2e::expect_no_box(tree_);
}
