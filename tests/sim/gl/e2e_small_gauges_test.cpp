// The trainer's clock, fuel gauges, suction gauge and thermometer in the running simulator: the
// trainer, rewritten with them, starts at KSBD; a frame shows the clock's hour hand at the local
// time and each fuel needle at its tank's fraction; a person clicks the thermometer's unit button,
// and the next frame shows the Celsius label and the whole degrees of the outside air, which the
// screen shows changed.
#include <cmath>
#include <string>
#include <vector>

#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "flightmodel/propulsion/engine_systems.h"
#include "tests/sim/gl/e2e_panel_run.h"

namespace {

constexpr e2e::panel_slot_struct kSgClock = {290, 166, 120, 620};
constexpr e2e::panel_slot_struct kSgFuel1 = {291, 409, 260, 620};
constexpr e2e::panel_slot_struct kSgFuel2 = {292, 409, 350, 620};
constexpr e2e::panel_slot_struct kSgSuction = {293, 624, 440, 620};
constexpr e2e::panel_slot_struct kSgThermo = {294, 412, 560, 620};
constexpr int kSgLead = 14, kSgDash = 12;

// The difference of two dial angles, within one turn.
float sg_off(float a, float b) { return std::fabs(std::remainder(a - b, 360.0f)); }

// The needle of a round fuel gauge showing tank k with the bus powered: -135 empty to +135 full.
float sg_fuel_law(int k, bool powered) {
  const float cap = veh[0].m_fuel_tot * veh[0].tank_rat[k] + 0.01f;
  const float rat = powered ? flt[0].m_fuel[k] / cap : 0.0f;
  return -135.0f + 270.0f * std::fmin(std::fmax(rat, 0.0f), 1.0f);
}

// The cells the thermometer shows for t degrees: 3 digits, blank leading zeros, a dash for below.
std::vector<int> sg_temp_cells(float t) {
  const int v = static_cast<int>(std::trunc(std::fabs(t)));
  std::vector<int> out;
  if (t < 0.0f) out.push_back(kSgDash);
  const int d[3] = {v / 100 % 10, v / 10 % 10, v % 10};
  bool lead = true;
  for (int k = 0; k < 3; ++k) {
    lead = lead && d[k] == 0 && k < 2;
    out.push_back(lead ? kSgLead : d[k]);
  }
  return out;
}

std::vector<int> sg_cells(int slot) {
  std::vector<int> out;
  if (!e2e::panel_rec) return out;
  for (const panel_cell_struct& c : e2e::panel_rec->cells_of(slot, 3)) out.push_back(c.cell);
  return out;
}

// The frame of layer 0 drawn at the label's place (10 px right of the centre), -1 for none.
int sg_label_frame() {
  if (!e2e::panel_rec) return -1;
  for (const panel_frame_struct& f : e2e::panel_rec->frames_of(kSgThermo.slot, 0))
    if (std::fabs(f.x - (kSgThermo.x + 10.0f)) < 1.5f) return f.frame;
  return -1;
}

e2e::shot_struct sg_before;

class SmallGaugesEndToEnd : public e2e::PanelEndToEndTest {};

}  // namespace

TEST_F(SmallGaugesEndToEnd, ClockFuelAndThermometerShowTheFlight) {
  prepare_trainer({kSgClock, kSgFuel1, kSgFuel2, kSgSuction, kSgThermo});
  auto child = [&] {
    e2e::wait_for_forward_view();
    e2e::fresh_panel_frame("the instruments");
    e2e::add_shot(
        "the clock and fuel gauges", [] { return true; },
        [](const e2e::shot_struct& shot, const std::vector<e2e::drawn_string_struct>&) {
          const auto hands = e2e::panel_rec->frames_of(kSgClock.slot, 1);
          // Three hands a pass, the hour hand first.
          e2e::check(!hands.empty() && hands.size() % 3 == 0,
                     std::to_string(hands.size()) + " clock hands");
          const float want = 30.0f * mnw.locl_time / 3600.0f;
          for (size_t h = 0; h + 2 < hands.size(); h += 3)
            e2e::check(hands[h].frame == 2 && sg_off(hands[h].angle, want) <= 0.1f,
                       "hour hand at " + std::to_string(hands[h].angle) + ", local time gives " +
                           std::to_string(want));
          const bool powered = esys_working(0) != 0;
          const e2e::panel_slot_struct gauges[2] = {kSgFuel1, kSgFuel2};
          for (int k = 0; k < 2; ++k) {
            const auto n = e2e::panel_rec->frames_of(gauges[k].slot, 1);
            e2e::check(!n.empty(), "fuel gauge " + std::to_string(k + 1) + " drew no needle");
            if (n.empty()) continue;
            const float want = sg_fuel_law(k, powered);
            e2e::check(sg_off(n[0].angle, want) <= 0.1f,
                       "fuel needle " + std::to_string(k + 1) + " at " +
                           std::to_string(n[0].angle) + ", tank law " + std::to_string(want));
          }
          e2e::check(powered, "the trainer's bus is dead at the start");
          // Fahrenheit at first.
          e2e::check(sg_label_frame() == 1, "label frame " + std::to_string(sg_label_frame()));
          sg_before = shot;
          e2e::click_on_screen(kSgThermo.x + 30.0f, kSgThermo.y);
        });
    e2e::fresh_panel_frame("after the unit click");
    e2e::add_shot(
        "the thermometer in Celsius", [] { return true; },
        [](const e2e::shot_struct& shot, const std::vector<e2e::drawn_string_struct>&) {
          e2e::check(sg_label_frame() == 0, "label frame " + std::to_string(sg_label_frame()));
          const std::vector<int> want = sg_temp_cells(con.lcl_T_cel);
          std::string got;
          for (int c : sg_cells(kSgThermo.slot)) got += " " + std::to_string(c);
          // The same cells in every pass that drew the panel this frame.
          const std::vector<int> cells = sg_cells(kSgThermo.slot);
          bool same = !cells.empty() && cells.size() % want.size() == 0;
          for (size_t k = 0; same && k < cells.size(); ++k) same = cells[k] == want[k % want.size()];
          e2e::check(same, "the digit cells" + got +
                                                           " are not the whole degrees of " +
                                                           std::to_string(con.lcl_T_cel));
          const int x = static_cast<int>(kSgThermo.x + 10.0f), y = static_cast<int>(kSgThermo.y);
          const int d = e2e::changed_pixels(sg_before, shot, x - 8, y - 8, x + 8, y + 8);
          e2e::check(d >= 10, "the label changed in only " + std::to_string(d) + " pixels");
        });
    e2e::remove_panel_recorder();
    e2e::quit_and_run(tree_);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
  e2e::expect_nothing_missing(tree_);
  e2e::expect_no_box(tree_);
}
