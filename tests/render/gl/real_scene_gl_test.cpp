// The real scenes a user sees, kept as golden images: the simulator's own start on a copy of the
// generated tree, at a fixed date and time with the substitute clock, then the cockpit on runway 06
// at KSBD, the chase view 300 m above the airport, and the cockpit at 1,500 m over the shore
// looking out to sea under a scattered layer of heaped clouds (the same places and weather as the
// frame benchmark's real scenes). Each is shot a fixed number of frames after it was set, once
// the loads it caused have settled, and compared with its golden image (halved, at most 0.5 % of
// the pixels differing by more than 40 in a channel). The frame's drawing order, depth tests and
// states may change for speed; what these pictures show may not.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/start_codes.h"
#include "render/view_commands.h"
#include "shell/menu_commands.h"
#include "flightmodel/state/fm_settings.h"
#include "platform/clock.h"
#include "shell/program_hooks.h"
#include "shell/showinit.h"
#include "sim/stg_struct.h"
#include "tests/sim/gl/e2e_panel_run.h"
#include "tests/sim/gl/golden_image.h"
#include "tools/datagen/datagen.h"

namespace {

enum class rsc_case { runway, chase_above, coast_clouds };

struct rsc_row_struct {
  const char* name;  // the golden image's name
  rsc_case which;
  int view;  // the view the shot must show
};

const rsc_row_struct kRscRows[] = {
    {"real_runway06_cockpit", rsc_case::runway, MENU_CMD_VIEW_FORWARD},
    {"real_chase_300m", rsc_case::chase_above, MENU_CMD_VIEW_CHASE},
    {"real_coast_1500m_clouds", rsc_case::coast_clouds, MENU_CMD_VIEW_FORWARD},
};

// The shot comes this many frames after the case was set (3.6 s on the substitute clock), with no
// progress line in the last kRscQuietFrames of them: every load the place caused is drawn.
constexpr int kRscShotFrame = 180;
constexpr int kRscQuietFrames = 60;

// Midsummer, a little after local noon at KSBD (UTC-7 in summer).
plat_calendar_struct rsc_calendar(bool utc) {
  plat_calendar_struct c;
  c.year = 2026;
  c.month = 6;
  c.day = 21;
  c.hour = utc ? 19 : 12;
  c.minute = 30;
  return c;
}

// The trainer's autopilot holding `alt_ft`, heading `hdg` and 100 kt, the selectors it reads
// fitted; an air start as the map windows make one.
void rsc_air_start(double lat, double lon, float alt_msl, float psi) {
  stg.cus_lat = static_cast<float>(lat);
  stg.cus_lon = static_cast<float>(lon);
  stg.cus_alt = alt_msl;
  stg.cus_psi = psi;
  stg.cus_v = 100.0f * con.ktstomsc;
  const program_hooks_struct& h = MACIBM_program_hooks();
  if (h.check_for_shift) h.check_for_shift(lat, lon);
  if (h.init_flt_0) h.init_flt_0(START_CUSTOM, 0);
  veh[0].has_asi_set = veh[0].has_hdg_set = veh[0].has_vvi_set = veh[0].has_alt_set = 1;
  nav.asi_hold_kts_mac = 100.0f;
  nav.alt_hold_ft_dial = nav.alt_hold_ft_use = alt_msl * con.mtrstoft;
  nav.hdg_hold_mag[0] = nav.hdg_hold_mag[1] = psi;
  nav.mode_thro = 10;
  nav.mode_alt_ = 15;
  nav.mode_hdng = 11;
}

void rsc_set_case(rsc_case which) {
  switch (which) {
    case rsc_case::runway:  // the default start itself
      break;
    case rsc_case::chase_above:
      rsc_air_start(DATAGEN_KSBD_LAT, DATAGEN_KSBD_LON, static_cast<float>(flt[0].dob_y) + 300.0f,
                    60.0f);
      ZOOM_poke_view(MENU_CMD_VIEW_CHASE);
      break;
    case rsc_case::coast_clouds:
      atm.cld_type[0] = 3;
      atm.base_h_MSL[0] = 2100.0f;
      atm.tops_h_MSL[0] = 2100.0f;
      rsc_air_start(34.1, -118.40, 1500.0f, 270.0f);
      break;
  }
}

std::filesystem::path rsc_golden_path(const std::string& name) {
  std::filesystem::path here(__FILE__);
  if (here.is_relative()) here = std::filesystem::path(CORVESSA_TREE).parent_path() / here;
  return (here.parent_path() / "golden" / (name + ".png")).lexically_normal();
}

// "" when the shot matches golden image `name` (or, with CORVESSA_REGENERATE_GOLDEN=1, was
// written as it), else what differs.
std::string rsc_compare(const e2e::shot_struct& shot, const std::string& name) {
  const std::vector<uint16_t> now =
      GOLDEN_halve(shot.dx, shot.dy, [&](int x, int y) { return shot.rgb(x, y); });
  return GOLDEN_compare_halved(now, shot.dx / 2, shot.dy / 2, rsc_golden_path(name));
}

class RealScenes : public e2e::PanelEndToEndTest,
                   public ::testing::WithParamInterface<rsc_row_struct> {};

}  // namespace

TEST_P(RealScenes, DrawAsTheirGoldenImages) {
  const rsc_row_struct row = GetParam();
  if (death_folder_class::in_parent()) e2e::write_res(tree_, 0);
  auto child = [&] {
    PLAT_set_calendar(rsc_calendar);
    static int set_at = -1, lines = 0, quiet = 0;
    e2e::state().frame_limit = 4000;
    e2e::state().each_frame = [] {
      // The simulator shortens the visibility after slow frames; the picture is the case's.
      if (set_at >= 0) {
        atm.vis_frmult = 1.0f;
        *FM_settings().warn_frame = 0;
      }
      const int now = MACIBM_showinit_count();
      quiet = now == lines ? quiet + 1 : 0;
      lines = now;
    };
    e2e::wait_for_forward_view();
    e2e::add("the case set", [] { return true; }, [row] {
      rsc_set_case(row.which);
      set_at = e2e::state().frame;
    });
    e2e::add_shot(
        std::string("the scene ") + row.name,
        [] { return e2e::state().frame >= set_at + kRscShotFrame; },
        [row](const e2e::shot_struct& shot, const std::vector<e2e::drawn_string_struct>&) {
          e2e::check(quiet >= kRscQuietFrames, "the loads had not settled by the shot");
          e2e::check(mnw.top_win == 0 && !mnw.paused && ren.view_type_act == row.view,
                     "the shot does not show the case's view");
          const std::string diff = rsc_compare(shot, row.name);
          e2e::check(diff.empty(), diff);
        });
    e2e::quit_and_run(tree_);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(Scenes, RealScenes, ::testing::ValuesIn(kRscRows),
                         [](const ::testing::TestParamInfo<rsc_row_struct>& info) {
                           return std::string(info.param.name);
                         });
