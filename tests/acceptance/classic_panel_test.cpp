// The Trainer Classic opened through File > Open Aircraft: each instrument its file places on the
// legacy panel shows its art where the file puts it, slot by slot.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/acf_struct.h"
#include "tests/acceptance/support/aircraft_files.h"
#include "tests/acceptance/support/screen_checks.h"
#include "tests/acceptance/support/x_session.h"
#include "tests/support/test_support.h"

namespace {

constexpr const char* kClTrainerClassic =
    "Aircraft/General Aviation/Trainer Classic/Trainer Classic.acf";

struct cl_slot_struct {
  int type;
  acc_box_struct box;
};

// A legacy slot's position is its instrument's middle; the smallest of them (a switch, a lamp)
// is some 30 pixels across, so a box of 28 around the middle lies on its art.
constexpr int kClHalfBox = 14;
// Art is not one flat fill (the legacy sheets' lettering is drawn without shading: two colours
// suffice), and enough of it changes as Clear Panel ('k') draws the panel translucent over the
// world.
constexpr int kClMinColours = 2;
constexpr double kClMinPanelShare = 0.05;

// The GPS (type 207) shows no page text in its middle until a flight plan is entered: there its
// screen is one dark fill, which still hides the world behind it.
bool cl_blank_middle(int type) { return type == 207; }

std::vector<cl_slot_struct> cl_slots(const std::string& acf) {
  std::vector<cl_slot_struct> out;
  const bool read = ACC_read_aircraft(acf, [&](const veh_struct& v) {
    for (int s = 0; s < ACF_PANEL_INS; ++s) {
      if (v.ins_type[s] < 0) continue;
      const int x = static_cast<int>(v.ins_x[s]), y = static_cast<int>(v.ins_y[s]);
      out.push_back({v.ins_type[s], {x - kClHalfBox, y - kClHalfBox, x + kClHalfBox, y + kClHalfBox}});
    }
  });
  EXPECT_TRUE(read) << acf;
  return out;
}

}  // namespace

TEST(AviornaTrainerClassic, EverySlotShowsItsArt) {
  acc_run_struct run("Aviorna", {TEST_MARS_TILES});
  ASSERT_TRUE(run.ok);
  const std::vector<cl_slot_struct> slots = cl_slots(run.program.tree() + kClTrainerClassic);
  ASSERT_FALSE(slots.empty());
  ASSERT_TRUE(ACC_accept_language_chooser(run));
  run.interrupt = ACC_answer_boxes(run.program, "aviorna_classic_slots");
  acc_image_struct before;
  ASSERT_TRUE(run.wait_until("the forward view", [&](const acc_image_struct& s) {
    before = s;
    const unsigned char* sky = s.px(512, 740);
    return sky[2] > sky[0] + 20 && sky[0] > 100;
  }));
  // File > Open Aircraft: General Aviation above the chosen entry, in it Trainer Classic below
  // the chosen Trainer, then its file.
  run.screen.click(14, 763);
  run.screen.click(60, 731);
  ASSERT_TRUE(ACC_browse(run, before, {-1, 1, 0}));
  // The Classic's sheets drawn: most of its slots show something other than the trainer's
  // panel there did.
  const acc_box_struct lower{0, 0, kAccScreenDx, kAccScreenDy / 2};
  ASSERT_TRUE(run.wait_until("the Classic's panel", [&](const acc_image_struct& s) {
    size_t moved = 0;
    for (const cl_slot_struct& slot : slots)
      if (ACC_same_share(s, before, slot.box, 12) < 0.5) ++moved;
    return moved * 2 >= slots.size();
  }));
  const acc_image_struct panel = ACC_wait_still(run, lower, {}, "the Classic's panel");
  ASSERT_FALSE(panel.empty());
  run.screen.key("k");
  acc_image_struct clear;
  ASSERT_TRUE(run.wait_until("the panel turning translucent", [&](const acc_image_struct& s) {
    clear = s;
    return ACC_same_share(s, panel, lower, 4) < 0.5;
  }));
  for (const cl_slot_struct& slot : slots) {
    SCOPED_TRACE("type " + std::to_string(slot.type) + " at " + std::to_string(slot.box.x1 + kClHalfBox) +
                 ", " + std::to_string(slot.box.y1 + kClHalfBox));
    if (!cl_blank_middle(slot.type)) {
      EXPECT_GE(ACC_distinct_colours(panel, slot.box), kClMinColours);
    }
    EXPECT_GE(1.0 - ACC_same_share(panel, clear, slot.box, 6), kClMinPanelShare);
  }
}
