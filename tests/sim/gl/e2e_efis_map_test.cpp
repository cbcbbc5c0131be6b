// The moving map in the running simulator: the trainer, rewritten with a panel map (type 224, the
// heavy-metal art), the map's layer buttons and its range knob on its panel, starts at KSBD. The
// map shows the PDZ VOR where the projection puts it; a person clicks the VOR button and the VOR
// is gone from that place; two clicks on the upper half of the range knob step the range twice.
#include <cmath>
#include <string>
#include <vector>

#include "aircraft/ins_specs.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/nav_data_struct.h"
#include "core/nav_struct.h"
#include "core/tex_refs.h"
#include "core/util.h"
#include "panel/avionics/efis_map.h"
#include "shell/tman.h"
#include "tests/sim/gl/e2e_panel_run.h"

namespace {

constexpr int kEmMapSlot = 291, kEmButtonsSlot = 292, kEmKnobSlot = 293;
constexpr int kEmMapType = 224;
constexpr float kEmMapX = 512.0f, kEmMapY = 430.0f;
constexpr float kEmButtonsX = 512.0f, kEmButtonsY = 250.0f;
constexpr float kEmKnobX = 700.0f, kEmKnobY = 250.0f;

// Where the map puts PDZ now (screen pixels), and the VOR's index; false when it is not loaded.
float em_pdz_x = 0.0f, em_pdz_y = 0.0f;
int em_pdz = -1;

// The region loader does not list the region's navaids yet: the run lists the VORs within a
// degree of the aircraft, as the loader will.
void em_list_vors() {
  vor_lcl_max = -1;
  apt_lcl_max = ndb_lcl_max = fix_lcl_max = -1;
  for (int i = 0; i < static_cast<int>(vec_nav.size()) && vor_lcl_max < 299; ++i) {
    const vec_nav_struct& n = vec_nav[i];
    if (n.type != 3 || std::fabs(n.lat - flt[0].dob_lat) > 1.0 ||
        std::fabs(n.lon - flt[0].dob_lon) > 1.0)
      continue;
    vor_lcl_to_wrl[++vor_lcl_max] = i;
    if (std::string(n.nav_id) == "PDZ") em_pdz = i;
  }
}

// PDZ's place on the map: the map's frame for the slot (art sizes as loaded), its offset from the
// aircraft turned to the map's up, from the rose centre.
void em_place_pdz() {
  ins_type = kEmMapType;
  ins_index = kEmMapSlot;
  ins_size = 1.0f;
  for (int L = 0; L < 4; ++L) {
    tex_dx_vis[L] = tman.tex_dx_vis(INS_layer_ref(L, kEmMapSlot));
    tex_dy_vis[L] = tman.tex_dy_vis(INS_layer_ref(L, kEmMapSlot));
  }
  const efis_map_frame_struct f = EFIS_map_frame(kEmMapType);
  float dx = 0, dz = 0, x = 0, y = 0;
  e2e::check(EFIS_map_offset(vec_nav[em_pdz].lat, vec_nav[em_pdz].lon, &dx, &dz), "PDZ off");
  e2e::check(HS_place(dx, dz, f.sitx1, f.sity1, f.sitx2, f.sity2, f.pix_per_meter, f.psi_map, &x,
                      &y),
             "PDZ outside the map's box");
  em_pdz_x = kEmMapX + f.x_rose_ctr + static_cast<float>(intround(x));
  em_pdz_y = kEmMapY + EFIS_map_y_shift(kEmMapType) + f.y_rose_ctr + static_cast<float>(intround(y));
}

// Pixels about PDZ's place drawn in the VOR symbol's green.
int em_green_at_pdz(const e2e::shot_struct& shot) {
  int n = 0;
  for (int dy = -3; dy <= 3; ++dy)
    for (int dx = -3; dx <= 3; ++dx) {
      const auto p = shot.rgb(static_cast<int>(em_pdz_x) + dx, static_cast<int>(em_pdz_y) + dy);
      n += p[1] > 120 && p[1] > p[0] + 60 && p[1] > p[2] + 60;
    }
  return n;
}

bool em_ready() { return mnw.top_win == 0 && have_done_first_update; }

class EfisMapEndToEnd : public e2e::PanelEndToEndTest {};

}  // namespace

TEST_F(EfisMapEndToEnd, VorShownThenHiddenByItsButtonAndTheRangeKnobSteps) {
  prepare_trainer({{kEmMapSlot, kEmMapType, kEmMapX, kEmMapY},
                   {kEmButtonsSlot, 218, kEmButtonsX, kEmButtonsY},
                   {kEmKnobSlot, 27, kEmKnobX, kEmKnobY}});
  auto child = [&] {
    e2e::wait_for_forward_view();
    e2e::add("the region's VORs listed", em_ready, [] {
      em_list_vors();
      e2e::check(em_pdz >= 0, "PDZ is not in the region");
      e2e::check(nav.map_range_sel == 2 && nav.EFIS_vor == 1, "not the flight-start map fields");
    });
    e2e::add_shot("PDZ on the map", em_ready, [](const e2e::shot_struct& shot, const auto&) {
      em_place_pdz();
      e2e::check(em_green_at_pdz(shot) > 4, "no VOR symbol at " + std::to_string(em_pdz_x) +
                                                ", " + std::to_string(em_pdz_y));
    });
    // The fifth button: the VOR layer.
    e2e::add("the VOR button clicked", em_ready,
             [] { e2e::click_on_screen(kEmButtonsX + 30.0f, kEmButtonsY - 1.0f); });
    e2e::add_shot("PDZ hidden", [] { return em_ready() && nav.EFIS_vor == 0; },
                  [](const e2e::shot_struct& shot, const auto&) {
                    e2e::check(em_green_at_pdz(shot) == 0, "the VOR symbol is still drawn");
                  });
    // Above the knob's diagonal: one step up per click.
    e2e::add("the range knob turned up", em_ready,
             [] { e2e::click_on_screen(kEmKnobX + 6.0f, kEmKnobY + 6.0f); });
    e2e::add("and again", [] { return em_ready() && nav.map_range_sel == 3; },
             [] { e2e::click_on_screen(kEmKnobX + 6.0f, kEmKnobY + 6.0f); });
    e2e::add("the range follows", [] { return em_ready() && nav.map_range_sel != 3; }, [] {
      e2e::check(nav.map_range_sel == 4, "range step " + std::to_string(nav.map_range_sel));
    });
    e2e::quit_and_run(tree_);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
  e2e::expect_no_box(tree_);
}
