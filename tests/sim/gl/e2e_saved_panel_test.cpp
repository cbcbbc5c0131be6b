// The simulator on a panel another program saved: the aircraft file named by the environment
// variable CORVESSA_SAVED_PANEL_ACF takes the trainer's place in a fresh tree. The forward view's
// panel pass draws each placed instrument as its own type on its rectangle at the saved centre;
// the slot named in CORVESSA_SAVED_PANEL_MOVED ("slot x dx": moved from x by dx pixels right
// before the save) draws, and put back at x its whole drawing lands dx pixels left: it stood
// where the file put it, not where it was before. Hullcraft's panel editor run starts this test on the aircraft it
// saved; without the variables there is no saved panel to look at and the test is skipped.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/acf_struct.h"
#include "core/zoom.h"
#include "panel/art_contract.h"
#include "tests/sim/gl/e2e_panel_run.h"

namespace {

constexpr const char* kSpAcfEnv = "CORVESSA_SAVED_PANEL_ACF";
constexpr const char* kSpMovedEnv = "CORVESSA_SAVED_PANEL_MOVED";

// Slot n's drawing this frame (outside a 3-D view): its batches, a type other than the slot's
// seen on one of them (else -1) and the box around every vertex.
struct sp_drawn_struct {
  int batches = 0;
  int other_type = -1;
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
};

sp_drawn_struct sp_drawn(int slot) {
  sp_drawn_struct d;
  for (const panel_prim_struct& p : e2e::panel_rec->prims()) {
    if (p.slot != slot || p.three_d || p.v.empty()) continue;
    ++d.batches;
    if (p.type != veh[0].ins_type[slot]) d.other_type = p.type;
    for (const panel_vertex_struct& v : p.v) {
      d.x0 = std::fmin(d.x0, v.x);
      d.y0 = std::fmin(d.y0, v.y);
      d.x1 = std::fmax(d.x1, v.x);
      d.y1 = std::fmax(d.y1, v.y);
    }
  }
  return d;
}

std::string sp_box(const sp_drawn_struct& d) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "%.1f..%.1f x %.1f..%.1f", d.x0, d.x1, d.y0, d.y1);
  return buf;
}

// What is wrong with slot n's drawing, empty when nothing. A slot whose type draws nothing in
// this state (a light that is off, a display without power) has nothing to be wrong.
std::string sp_fault(int n) {
  const float cx = std::round(veh[0].ins_x[n]);
  const float cy = std::round(veh[0].ins_y[n] - zoom.Pscroll_pix);
  const std::string where = "slot " + std::to_string(n) + " (type " +
                            std::to_string(veh[0].ins_type[n]) + ", centre " +
                            std::to_string(static_cast<int>(cx)) + ", " +
                            std::to_string(static_cast<int>(cy)) + ")";
  const sp_drawn_struct d = sp_drawn(n);
  if (d.batches == 0) return "";
  if (d.other_type >= 0) return where + " drew as type " + std::to_string(d.other_type);
  // Parts of some instruments (a lamp's label, a needle's hub) lie off the centre, but every
  // drawing meets the instrument's own rectangle, its base art's size around the centre.
  const float hx = 0.5f * INS_art(veh[0].ins_type[n]).base_dx * veh[0].ins_size[n] + 1.0f;
  const float hy = 0.5f * INS_art(veh[0].ins_type[n]).base_dy * veh[0].ins_size[n] + 1.0f;
  if (d.x1 < cx - hx || d.x0 > cx + hx || d.y1 < cy - hy || d.y0 > cy + hy)
    return where + " drew over " + sp_box(d) + ", off its rectangle";
  return "";
}

int sp_moved_slot = -1;
float sp_moved_x = 0.0f, sp_moved_dx = 0.0f;
sp_drawn_struct sp_moved_drawn;

class SavedPanelEndToEnd : public e2e::PanelEndToEndTest {};

}  // namespace

TEST_F(SavedPanelEndToEnd, EveryPlacedInstrumentDrawsAtItsSavedCentre) {
  const char* saved = std::getenv(kSpAcfEnv);
  const char* moved = std::getenv(kSpMovedEnv);
  if (!saved || !*saved || !moved) GTEST_SKIP() << "no saved aircraft named in " << kSpAcfEnv;
  ASSERT_EQ(std::sscanf(moved, "%d %f %f", &sp_moved_slot, &sp_moved_x, &sp_moved_dx), 3)
      << moved;
  ASSERT_TRUE(sp_moved_slot >= 0 && sp_moved_slot < ACF_PANEL_INS) << moved;
  if (death_folder_class::in_parent()) {
    e2e::write_res(tree_, 0);
    std::filesystem::copy_file(saved, tree_ + e2e::kPanelTrainerFolder + "Trainer.acf",
                               std::filesystem::copy_options::overwrite_existing);
  }
  auto child = [&] {
    e2e::wait_for_forward_view();
    e2e::fresh_panel_frame("the saved panel");
    e2e::add("the saved panel drawn", [] { return true; }, [] {
      int drawn = 0;
      for (int n = 0; n < ACF_PANEL_INS; ++n) {
        if (veh[0].ins_type[n] < 0) continue;
        if (sp_drawn(n).batches > 0) ++drawn;
        const std::string fault = sp_fault(n);
        e2e::check(fault.empty(), fault);
      }
      e2e::check(drawn > 0, "no saved instrument was drawn");
      for (const std::string& f : e2e::panel_rec->faults()) e2e::check(false, f);
      sp_moved_drawn = sp_drawn(sp_moved_slot);
      e2e::check(sp_moved_drawn.batches > 0, "the moved slot drew nothing");
      veh[0].ins_x[sp_moved_slot] = sp_moved_x;
      e2e::panel_rec->clear();
    });
    e2e::add("the moved instrument put back", [] { return true; }, [] {
      const sp_drawn_struct back = sp_drawn(sp_moved_slot);
      const sp_drawn_struct& was = sp_moved_drawn;
      const bool shifted = std::fabs(back.x0 - (was.x0 - sp_moved_dx)) < 0.5f &&
                           std::fabs(back.x1 - (was.x1 - sp_moved_dx)) < 0.5f &&
                           std::fabs(back.y0 - was.y0) < 0.5f && std::fabs(back.y1 - was.y1) < 0.5f;
      e2e::check(shifted, "drawn over " + sp_box(was) + " as saved, over " + sp_box(back) +
                              " put back, not " + std::to_string(sp_moved_dx) + " apart");
    });
    e2e::remove_panel_recorder();
    e2e::quit_and_run(tree_);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
  e2e::expect_nothing_missing(tree_);
  e2e::expect_no_box(tree_);
}
