// The legacy flight instruments in the running simulator: the Trainer Classic is opened through
// the aircraft browser at KSBD, a person releases the brake and opens the throttle from the
// keyboard and lets it run for 20 simulated seconds; the screenshot then shows the airspeed
// needle on the dial's law for the indicated airspeed of that frame, and the clock's minute hand
// at the simulated local time.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/acf_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/program.h"
#include "core/ren_struct.h"
#include "core/win_ids.h"
#include "io/version_check.h"
#include "platform/sdl_app.h"
#include "shell/menu_commands.h"
#include "sim/aviorna_app.h"
#include "sim/stg_struct.h"
#include "tests/sim/gl/e2e_panel_run.h"
#include "tests/support/panel/panel_recorder.h"

namespace {

// The generated Classic's airspeed dial (slot 1) and clock (slot 23) (tools/datagen).
constexpr int kLfAsiSlot = 1, kLfAsiType = 499;
constexpr int kLfClockSlot = 23, kLfClockType = 166;
// The needle styles' columns on the linear sheet: the thin airspeed needle, the minute hand.
constexpr float kLfAsiNeedleS = 88.0f, kLfMinuteS = 328.0f;

bool lf_in_view() { return mnw.top_win == 0 && have_done_first_update; }
void lf_tap(int key) {
  PLAT_push_us_key(key, PLAT_MOD_NONE, true);
  PLAT_push_us_key(key, PLAT_MOD_NONE, false);
}

// A needle as a frame drew it: pivot on the screen and angle clockwise from up (NaN for none).
struct lf_needle_struct {
  float x = 0.0f, y = 0.0f, angle = NAN;
};
// What one frame drew and flew with.
struct lf_sample_struct {
  lf_needle_struct asi, minute;
  float ias = NAN, locl_time = NAN;
};

panel_recorder_class* g_lf_rec = nullptr;
lf_sample_struct g_lf_last;
float g_lf_throttle_from = -1.0f;

// The needle of `slot`/`type` whose art starts at column `s1`: its quad runs from the tail edge
// (v0, v3) to the tip edge (v1, v2), a third of it behind the pivot.
lf_needle_struct lf_needle(int slot, int type, float s1) {
  lf_needle_struct n;
  for (const panel_prim_struct& p : g_lf_rec->prims()) {
    if (p.slot != slot || p.type != type || p.v.size() != 4) continue;
    if (std::fabs(std::min(p.v[0].s, p.v[2].s) * 512.0f - s1) > 0.01f) continue;
    const float tx = (p.v[0].x + p.v[3].x) * 0.5f, ty = (p.v[0].y + p.v[3].y) * 0.5f;
    const float hx = (p.v[1].x + p.v[2].x) * 0.5f, hy = (p.v[1].y + p.v[2].y) * 0.5f;
    n.angle = std::atan2(hx - tx, hy - ty) * 180.0f / 3.14159265f;
    if (n.angle < 0.0f) n.angle += 360.0f;
    n.x = tx + (hx - tx) / 3.0f;
    n.y = ty + (hy - ty) / 3.0f;
  }
  return n;
}

// At the start of each frame the recorder holds the frame before, drawn with the flight state
// that still stands.
void lf_each_frame() {
  if (!g_lf_rec) return;
  lf_sample_struct s;
  s.asi = lf_needle(kLfAsiSlot, kLfAsiType, kLfAsiNeedleS);
  s.minute = lf_needle(kLfClockSlot, kLfClockType, kLfMinuteS);
  s.ias = flt[0].ind_v_kts[0];
  s.locl_time = mnw.locl_time;
  if (std::isfinite(s.asi.angle)) g_lf_last = s;
  g_lf_rec->clear();
}

// Brightness (0..255) of the screenshot at `r` pixels from (x, y) toward `deg`.
int lf_level(const e2e::shot_struct& shot, float x, float y, float deg, float r) {
  const float a = deg * 3.14159265f / 180.0f;
  const std::array<int, 3> p = shot.rgb(static_cast<int>(std::lround(x + r * std::sin(a))),
                                        static_cast<int>(std::lround(y + r * std::cos(a))));
  return (p[0] + p[1] + p[2]) / 3;
}

// The needle shows on the screen along its angle: brighter there than a quarter turn away (the
// darker side: another hand may lie on the other).
void lf_expect_on_screen(const e2e::shot_struct& shot, const lf_needle_struct& n, float r1,
                         float r2, const std::string& what) {
  int along = 0, left = 0, right = 0;
  for (float r = r1; r <= r2; r += 1.0f) {
    along += lf_level(shot, n.x, n.y, n.angle, r);
    left += lf_level(shot, n.x, n.y, n.angle - 90.0f, r);
    right += lf_level(shot, n.x, n.y, n.angle + 90.0f, r);
  }
  const int aside = std::min(left, right);
  e2e::check(along > aside + 40 * static_cast<int>(r2 - r1 + 1.0f) / 2,
             what + ": along " + std::to_string(along) + ", aside " + std::to_string(aside));
}

class LegacyFlightEndToEnd : public e2e::EndToEndTest {};

}  // namespace

TEST_F(LegacyFlightEndToEnd, AirspeedAndClockFollowTheFlight) {
  if (death_folder_class::in_parent()) e2e::write_res(tree_, 0);
  auto child = [&] {
    version_check_set_server("127.0.0.1", 1);
    e2e::state().frame_limit = 3000;
    e2e::state().each_frame = lf_each_frame;
    e2e::open_classic_from_browser();
    e2e::add(
        "the Classic loaded",
        e2e::classic_in_forward_view,
        [] {
          e2e::check(veh[0].old_cus_layers == 1, "the Classic's panel is not legacy");
          e2e::move_to(1000.0f, 760.0f);
        });
    e2e::add("the brake released", lf_in_view, [] {
      if (stg.parkbrake > 0.0f) lf_tap('b');
    });
    // F2 steps the throttle up: a press a frame until it is full.
    e2e::add("full throttle", [] {
      if (!lf_in_view()) return false;
      if (flt[0].engn[0].thro_ref < 0.999f) {
        lf_tap(PLAT_KEY_F1 + 1);
        return false;
      }
      return true;
    }, [] {
      g_lf_throttle_from = mnw.totl_time;
      g_lf_rec = new panel_recorder_class(true);
    });
    e2e::add("20 s at full throttle", [] { return mnw.totl_time >= g_lf_throttle_from + 20.0f; });
    e2e::add_shot(
        "the flight instruments", [] { return std::isfinite(g_lf_last.asi.angle); },
        [](const e2e::shot_struct& shot, const std::vector<e2e::drawn_string_struct>&) {
          const lf_sample_struct s = g_lf_last;
          // The Classic's dial: its slow end 10 kt rounded from Vso - 20, its fast end from
          // Vne + 20 (48 and 163 kt: 30 and 180), over 0..330 degrees. Without a panel picture
          // it draws its own scale, whose slow end moves to the nearest major mark: every 20 kt on
          // a 150-kt range, so 40.
          const float lo_file = 10.0f * std::round((veh[0].Vso_kts - 20.0f) / 10.0f);
          const float hi = 10.0f * std::round((veh[0].Vne_kts + 20.0f) / 10.0f);
          e2e::check(lo_file == 30.0f && hi == 180.0f, "the Classic's dial runs " +
                                                           std::to_string(lo_file) + " .. " +
                                                           std::to_string(hi));
          const float lo = 40.0f;
          e2e::check(s.ias > 35.0f, "20 s at full throttle gave " + std::to_string(s.ias) + " kt");
          const float want = 330.0f * std::clamp((s.ias - lo) / (hi - lo), 0.0f, 1.0f);
          e2e::check(std::fabs(s.asi.angle - want) <= 0.5f,
                     "airspeed needle at " + std::to_string(s.asi.angle) + " for " +
                         std::to_string(s.ias) + " kt, the law gives " + std::to_string(want));
          lf_expect_on_screen(shot, s.asi, 15.0f, 40.0f, "the airspeed needle");
          // The minute hand: 6 degrees a minute of the local time, a tenth of a degree a second.
          e2e::check(std::isfinite(s.minute.angle), "the clock drew no minute hand");
          const float minute = static_cast<float>(std::fmod(static_cast<double>(s.locl_time), 3600.0) / 10.0);
          float d = std::fabs(s.minute.angle - minute);
          d = std::min(d, 360.0f - d);
          e2e::check(d <= 0.5f, "minute hand at " + std::to_string(s.minute.angle) +
                                    ", local time " + std::to_string(s.locl_time) + " s gives " +
                                    std::to_string(minute));
          lf_expect_on_screen(shot, s.minute, 8.0f, 25.0f, "the minute hand");
          e2e::check(g_lf_rec->faults().empty(), "the panel's drawing left a fault");
        });
    e2e::add("recorder removed", [] { return true; }, [] {
      delete g_lf_rec;
      g_lf_rec = nullptr;
      e2e::move_to(512.0f, 760.0f);
    });
    e2e::choose_from_menu_0(MENU_CMD_QUIT_AVIORNA, "Quit");
    e2e::run_child(e2e::kPanelAviorna, tree_);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
}
