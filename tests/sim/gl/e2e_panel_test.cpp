// The instrument panel in the running simulator: the trainer, rewritten with a tail-number plate in
// one slot, starts in the forward view and its panel pass draws the registration there; taken out
// of the slot, the plate's box shows no lettering.
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "aircraft/files/acf_io.h"
#include "core/acf_struct.h"
#include "core/mnw_struct.h"
#include "core/program.h"
#include "core/records_reset.h"
#include "core/ren_struct.h"
#include "io/version_check.h"
#include "shell/menu_commands.h"
#include "sim/aviorna_app.h"
#include "tests/sim/gl/e2e_harness.h"
#include "tests/support/global_guard.h"

namespace {

const e2e::program_row_struct kPeAviorna = {
    "Aviorna", PROG_AVIORNA, MENU_CMD_QUIT_AVIORNA, "Corvessa 8 Aviorna.prf", 0, WinMain};

const std::string kPeTrainer = "/Aircraft/General Aviation/Trainer/Trainer.acf";
constexpr int kPeSlot = 299;
constexpr float kPeX = 512.0f, kPeY = 200.0f;
// The plate's lettering: "N101TR" from 18 pixels left of and 7 below the slot centre, six cells of
// the generated text font (8 x 12 pixels each), with a few pixels to spare.
constexpr int kPeBoxX1 = 512 - 18 - 3, kPeBoxX2 = 512 - 18 + 6 * 8 + 3;
constexpr int kPeBoxY1 = 200 - 7 - 3, kPeBoxY2 = 200 - 7 + 12 + 3;

void pe_set_text(char* field, size_t size, const std::string& text) {
  std::memset(field, 0, size);
  std::memcpy(field, text.data(), std::min(text.size(), size - 1));
}

// The generated trainer with a tail-number plate in slot kPeSlot, written back by the aircraft
// writer. Parent only.
void pe_add_plate(const std::string& tree) {
  global_guard_class guard;
  const int saved_program = app_program;
  app_program = PROG_METEODESK;  // reads and writes the file as it is: no post-read steps
  ACF_reset_post_read_policy();
  app_path = tree + "/";
  clear_acf(0);
  pe_set_text(veh[0].path, sizeof(veh[0].path), tree + kPeTrainer);
  pe_set_text(veh[0].name, sizeof(veh[0].name), "Trainer.acf");
  ASSERT_EQ(IO_acf(0, 0, 1), 1);
  ASSERT_EQ(std::string(veh[0].tailnum), "N101TR");
  veh[0].ins_type[kPeSlot] = 0;
  veh[0].ins_x[kPeSlot] = kPeX;
  veh[0].ins_y[kPeSlot] = kPeY;
  veh[0].ins_size[kPeSlot] = 1.0f;
  veh[0].ins_specs[kPeSlot] = 0;
  ASSERT_EQ(IO_acf(1, 0, 1), 1);
  clear_acf(0);
  app_program = saved_program;
  ACF_reset_post_read_policy();
}

// Pixels of the plate's box that differ clearly between two pictures.
struct pe_diff_struct {
  int in_box = 0;
};
pe_diff_struct pe_diff(const e2e::shot_struct& a, const e2e::shot_struct& b) {
  pe_diff_struct d;
  for (int y = kPeBoxY1; y <= kPeBoxY2; ++y)
    for (int x = kPeBoxX1; x <= kPeBoxX2; ++x) {
      const auto p = a.rgb(x, y), q = b.rgb(x, y);
      if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 24) ++d.in_box;
    }
  return d;
}

e2e::shot_struct pe_with_plate;

class PanelEndToEnd : public e2e::EndToEndTest {
 protected:
  void prepare() {
    if (!death_folder_class::in_parent()) return;
    e2e::write_res(tree_, 0);
    pe_add_plate(tree_);
  }
};

}  // namespace

// The forward view after start-up: the plate's box holds lettering while the slot holds the plate,
// and none once the slot is emptied.
TEST_F(PanelEndToEnd, TailNumberPlateShowsInTheForwardView) {
  prepare();
  auto child = [&] {
    version_check_set_server("127.0.0.1", 1);
    e2e::add_shot(
        "the forward view with the plate",
        [] {
          return have_done_first_update && mnw.top_win == 0 && mnw.totl_time > 1.0f &&
                 ren.view_type_act == MENU_CMD_VIEW_FORWARD;
        },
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
    e2e::reach_menu_bar(kPeAviorna.program);
    e2e::choose_from_menu_0(kPeAviorna.quit_command, "Quit");
    e2e::run_child(kPeAviorna, tree_);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
  const std::string error_out = TEST_read_file(tree_ + "/Error.out");
  EXPECT_EQ(error_out.find("ould not open"), std::string::npos) << error_out;
  EXPECT_FALSE(std::filesystem::exists(tree_ + "/" + e2e::kBoxFile))
      << TEST_read_file(tree_ + "/" + e2e::kBoxFile);
}
