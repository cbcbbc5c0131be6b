// The instrument panel in the running simulator: the trainer, rewritten with a tail-number plate in
// one slot, starts in the forward view and its panel pass draws the registration there; taken out
// of the slot, the plate's box shows no lettering.
#include <string>
#include <vector>

#include "tests/sim/gl/e2e_panel_run.h"

namespace {

constexpr int kPeSlot = 299;
constexpr float kPeX = 512.0f, kPeY = 200.0f;
// The plate's lettering: "N101TR" from 18 pixels left of and 7 below the slot centre, six cells of
// the generated text font (8 x 12 pixels each), with a few pixels to spare.
constexpr int kPeBoxX1 = 512 - 18 - 3, kPeBoxX2 = 512 - 18 + 6 * 8 + 3;
constexpr int kPeBoxY1 = 200 - 7 - 3, kPeBoxY2 = 200 - 7 + 12 + 3;

// Pixels of the plate's box that differ clearly between two pictures.
struct pe_diff_struct {
  int in_box = 0;
};
pe_diff_struct pe_diff(const e2e::shot_struct& a, const e2e::shot_struct& b) {
  pe_diff_struct d;
  d.in_box = e2e::changed_pixels(a, b, kPeBoxX1, kPeBoxY1, kPeBoxX2 + 1, kPeBoxY2 + 1);
  return d;
}

e2e::shot_struct pe_with_plate;

// The generated trainer with a tail-number plate in slot kPeSlot.
class PanelEndToEnd : public e2e::PanelEndToEndTest {
 protected:
  void prepare() {
    prepare_trainer({{kPeSlot, 0, kPeX, kPeY}},
                    [] { ASSERT_EQ(std::string(veh[0].tailnum), "N101TR"); });
  }
};

}  // namespace

// The forward view after start-up: the plate's box holds lettering while the slot holds the plate,
// and none once the slot is emptied.
TEST_F(PanelEndToEnd, TailNumberPlateShowsInTheForwardView) {
  prepare();
  auto child = [&] {
    e2e::add_shot(
        "the forward view with the plate", e2e::in_forward_view,
        [](const e2e::shot_struct& shot, const std::vector<e2e::drawn_string_struct>&) {
          e2e::check(veh[0].ins_type[kPeSlot] == 0, "the loaded trainer has no plate in its slot");
          e2e::check(std::string(veh[0].tailnum) == "N101TR",
                     std::string("tail number ") + veh[0].tailnum);
          pe_with_plate = shot;
          veh[0].ins_type[kPeSlot] = -1;
        });
    e2e::add_shot(
        "the forward view without the plate", [] { return true; },
        [](const e2e::shot_struct& shot, const std::vector<e2e::drawn_string_struct>&) {
          const pe_diff_struct d = pe_diff(pe_with_plate, shot);
          // Six letters of the pixel font change about eighty pixels; an empty slot none.
          e2e::check(d.in_box >= 40,
                     "the plate's box changed in only " + std::to_string(d.in_box) + " pixels");
        });
    e2e::quit_and_run(tree_);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
  e2e::expect_nothing_missing(tree_);
  e2e::expect_no_box(tree_);
}
