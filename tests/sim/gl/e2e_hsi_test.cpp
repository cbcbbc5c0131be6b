// The trainer's HSI on the KSBD localizer, as a pilot sets it up on runway 06: NAV1 tuned to
// 109.50 with the radio keys, the HSI's course knob clicked round to the localizer's 060. The
// receiver then has the localizer, the HSI shows no NAV flag, and its course arrow stands at the
// course less the heading, on the screen too.
#include <cmath>
#include <string>
#include <vector>

#include "aircraft/files/acf_defaults.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "core/hl_types.h"
#include "tests/sim/gl/e2e_panel_run.h"
#include "tools/datagen/panel_layouts.h"

namespace {

constexpr int kHeHsi = 563;
constexpr int kHeNavFlagFrame = 10;  // of the mechanical HSI's strip of twelve
constexpr int kHeIlsFreq = 10950;    // KSBD's localizer
constexpr float kHeCourse = 60.0f;

const datagen_panel_layout_struct& he_trainer() { return *DATAGEN_panel_layout(ACF_DEFAULT_AIRCRAFT); }

int he_hsi_index() {
  const std::vector<datagen_panel_slot_struct>& s = he_trainer().slots;
  for (size_t k = 0; k < s.size(); ++k)
    if (s[k].type == kHeHsi) return static_cast<int>(k);
  e2e::problem("the trainer's layout has no HSI");
  return 0;
}
const datagen_panel_slot_struct& he_hsi() { return he_trainer().slots[size_t(he_hsi_index())]; }

float he_turn(float a) {
  float d = std::fmod(a, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d < -180.0f) d += 360.0f;
  return d;
}

void he_key(char key, int mods) {
  PLAT_push_us_key(key, mods, true);
  PLAT_push_us_key(key, mods, false);
}

// The course knob stands at (-55, -59) of the HSI; a click on its upper right turns it up, on its
// lower left down.
void he_click_course(bool up) {
  const datagen_panel_slot_struct& s = he_hsi();
  const float d = up ? 4.0f : -4.0f;
  e2e::click_on_screen(s.x - 55.0f * s.size + d, s.y - 59.0f * s.size + d);
}

bool he_amber(const std::array<int, 3>& p) { return p[0] > 180 && p[1] > 100 && p[2] < 110; }

class HsiEndToEnd : public e2e::PanelEndToEndTest {
 protected:
  void prepare() {
    if (death_folder_class::in_parent()) e2e::write_res(tree_, 0);
  }
};

}  // namespace

TEST_F(HsiEndToEnd, Nav1OnTheKsbdLocalizerShowsItsCourse) {
  prepare();
  auto child = [&] {
    e2e::state().frame_limit = 1500;
    e2e::wait_for_forward_view();
    for (int k = 0; k < 2; ++k)
      e2e::add("NAV1 a megahertz down", [] { return true; }, [] { he_key('9', PLAT_MOD_NONE); });
    e2e::add("NAV1 at 109", [] { return nav.Nfreq[0] / 100 == kHeIlsFreq / 100; });
    for (int k = 0; k < 12; ++k)
      e2e::add("NAV1 a channel down", [] { return true; }, [] {
        if (nav.Nfreq[0] > kHeIlsFreq) he_key('1', PLAT_MOD_SHIFT);
      });
    e2e::add("NAV1 on 109.50", [] { return nav.Nfreq[0] == kHeIlsFreq; });
    for (int k = 0; k < 400; ++k)
      e2e::add("click the course knob", [] { return true; }, [] {
        const float off = he_turn(nav.OBS_mag[0][0] - kHeCourse);
        if (std::fabs(off) >= 0.5f) he_click_course(off < 0.0f);
      });
    e2e::add("the course at 060", [] { return std::fabs(he_turn(nav.OBS_mag[0][0] - kHeCourse)) < 0.5f; });
    e2e::add("the localizer received", [] { return nav.nav_type[0] == 4 || nav.nav_type[0] == 5; });
    e2e::fresh_panel_frame("the HSI on the localizer");
    e2e::add_shot(
        "the HSI", [] { return true; },
        [](const e2e::shot_struct& shot, const std::vector<e2e::drawn_string_struct>&) {
          const int slot = he_hsi_index();
          const float H = flt[0].ind_psi_mag[2];
          const float want = he_turn(nav.OBS_mag[0][0] - H);
          float arrow = NAN;
          bool flag = false;
          for (const panel_frame_struct& f : e2e::panel_rec->frames_of(slot, 1)) {
            if (f.frame == 0 && std::isnan(arrow)) arrow = f.angle;
            if (f.frame == kHeNavFlagFrame) flag = true;
          }
          e2e::check(!flag, "the HSI shows its NAV flag on the localizer");
          e2e::check(std::isfinite(arrow) && std::fabs(he_turn(arrow - want)) <= 0.5f,
                     "the course arrow at " + std::to_string(arrow) + ", the course less the heading " +
                         std::to_string(want));
          // The arrow's shaft and head, amber, along its direction from the card's centre.
          const datagen_panel_slot_struct& s = he_hsi();
          const float a = want * 3.14159265f / 180.0f;
          int amber = 0, probed = 0;
          for (float r = 22.0f; r <= 40.0f; r += 3.0f, ++probed) {
            const int x = static_cast<int>(std::lround(s.x + r * s.size * std::sin(a)));
            const int y = static_cast<int>(std::lround(s.y + r * s.size * std::cos(a)));
            int near = 0;
            for (int dy = -1; dy <= 1; ++dy)
              for (int dx = -1; dx <= 1; ++dx) near += he_amber(shot.rgb(x + dx, y + dy)) ? 1 : 0;
            amber += near > 0 ? 1 : 0;
          }
          e2e::check(amber * 2 >= probed, "the course arrow's pixels: " + std::to_string(amber) +
                                              " of " + std::to_string(probed) + " points amber");
        });
    e2e::remove_panel_recorder();
    e2e::add("done", [] { return mnw.top_win == 0; }, [] { e2e::move_to(512.0f, 760.0f); });
    e2e::quit_and_run(tree_);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
  e2e::expect_nothing_missing(tree_);
  e2e::expect_no_box(tree_);
}
