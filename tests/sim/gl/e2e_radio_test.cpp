// The radio stack in the running simulator: the trainer, rewritten with a NAV/COM head, an ADF
// head, a DME head, a transponder, an audio panel, marker lights and a GPS, starts at KSBD
// showing its NAV and COM frequencies; a person tunes the ILS by clicking the NAV knob and the
// flip-flop, selects NAV1 on the audio panel and squawks 4512 with the transponder's knobs; the
// frequency outlives the program in its preferences and shows again at the next start.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "aircraft/files/acf_io.h"
#include "core/acf_struct.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "core/program.h"
#include "core/records_reset.h"
#include "core/ren_struct.h"
#include "io/version_check.h"
#include "panel/art_contract.h"
#include "shell/menu_commands.h"
#include "sim/aviorna_app.h"
#include "sim/stg_struct.h"
#include "tests/sim/gl/e2e_harness.h"
#include "tests/support/global_guard.h"
#include "tests/support/panel/panel_recorder.h"

namespace {

const e2e::program_row_struct kRsAviorna = {
    "Aviorna", PROG_AVIORNA, MENU_CMD_QUIT_AVIORNA, "Corvessa 8 Aviorna.prf", 0, WinMain};

const std::string kRsTrainer = "/Aircraft/General Aviation/Trainer/Trainer.acf";

// The stack's slots and centres (screen pixels, y up), apart from each other and the menu bar.
struct rs_slot_struct {
  int slot, type;
  float x, y;
};
constexpr rs_slot_struct kRsNavCom = {290, 186, 512, 600};
constexpr rs_slot_struct kRsXpndr = {291, 200, 512, 520};
constexpr rs_slot_struct kRsAudio = {292, 173, 512, 440};
constexpr rs_slot_struct kRsAdf = {293, 190, 200, 600};
constexpr rs_slot_struct kRsDme = {294, 195, 200, 520};
constexpr rs_slot_struct kRsMarkers = {295, 175, 200, 440};
constexpr rs_slot_struct kRsGps = {296, 204, 820, 560};
constexpr rs_slot_struct kRsStack[] = {kRsNavCom, kRsXpndr, kRsAudio, kRsAdf,
                                       kRsDme,    kRsMarkers, kRsGps};

// The generated trainer with the radio stack, written back by the aircraft writer. Parent only.
void rs_add_stack(const std::string& tree) {
  global_guard_class guard;
  const int saved_program = app_program;
  app_program = PROG_METEODESK;  // reads and writes the file as it is: no post-read steps
  ACF_reset_post_read_policy();
  app_path = tree + "/";
  clear_acf(0);
  const std::string path = tree + kRsTrainer;
  std::snprintf(veh[0].path, sizeof veh[0].path, "%s", path.c_str());
  std::snprintf(veh[0].name, sizeof veh[0].name, "%s", "Trainer.acf");
  ASSERT_EQ(IO_acf(0, 0, 1), 1);
  for (const rs_slot_struct& s : kRsStack) {
    veh[0].ins_type[s.slot] = s.type;
    veh[0].ins_x[s.slot] = s.x;
    veh[0].ins_y[s.slot] = s.y;
    veh[0].ins_size[s.slot] = 1.0f;
    veh[0].ins_specs[s.slot] = 0;
  }
  ASSERT_EQ(IO_acf(1, 0, 1), 1);
  clear_acf(0);
  app_program = saved_program;
  ACF_reset_post_read_policy();
}

// The child's recorder, forwarding to the real drawing; cleared by a step so the next step sees
// exactly one frame.
panel_recorder_class* rs_rec = nullptr;

// The digit cells of one slot whose baseline is at art (x, y) from its centre, left to right,
// read as characters.
std::string rs_readout(const rs_slot_struct& s, float x, float y, int cells) {
  if (!rs_rec) return "(no recorder)";
  const float cw = 8.0f;  // the generated digit font's cell
  const float X = s.x + x, Y = s.y + y - 6.0f;
  // A frame may draw the panel in more than one pass: each place is read once.
  std::vector<panel_cell_struct> hits;
  for (const panel_cell_struct& c : rs_rec->cells_of(s.slot, 3)) {
    if (!(std::abs(c.y - Y) < 1.0f && c.x > X - 0.5f * cw && c.x < X + (cells - 0.5f) * cw))
      continue;
    bool seen = false;
    for (const panel_cell_struct& h : hits) seen = seen || std::abs(h.x - c.x) < 0.5f;
    if (!seen) hits.push_back(c);
  }
  std::sort(hits.begin(), hits.end(),
            [](const panel_cell_struct& a, const panel_cell_struct& b) { return a.x < b.x; });
  std::string out;
  for (const panel_cell_struct& c : hits) {
    if (c.cell >= 0 && c.cell <= 9) out += static_cast<char>('0' + c.cell);
    else if (c.cell == 10) out += '.';
    else if (c.cell == 14) out += ' ';
    else out += '?';
  }
  return out;
}

// Pixels of a readout's six cells (from its lower-left corner, screen pixels) that differ
// clearly between two pictures.
e2e::shot_struct rs_with_digits;
int rs_diff(const e2e::shot_struct& a, const e2e::shot_struct& b, float x0, float y0) {
  int n = 0;
  for (int y = static_cast<int>(y0); y < static_cast<int>(y0) + 12; ++y)
    for (int x = static_cast<int>(x0); x < static_cast<int>(x0) + 48; ++x) {
      const auto p = a.rgb(x, y), q = b.rgb(x, y);
      if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 24) ++n;
    }
  return n;
}

// A click at a screen point (the main view's origin is the screen's).
void rs_click(float x, float y) { e2e::click_at(x - mnw.win_x, y - mnw.win_y); }

// Steps that click once each, one frame apart.
void rs_clicks(const std::string& what, float x, float y, int times) {
  for (int k = 0; k < times; ++k)
    e2e::add(what + " " + std::to_string(k + 1), [] { return true; }, [x, y] { rs_click(x, y); });
}

// Starts the recorder, then lets one frame be drawn.
void rs_fresh_frame(const std::string& what) {
  e2e::add(what + ": recorder cleared", [] { return true; }, [] {
    if (!rs_rec) rs_rec = new panel_recorder_class(true);
    rs_rec->clear();
  });
}

void rs_start_steps() {
  version_check_set_server("127.0.0.1", 1);
  e2e::add("the forward view after start-up", [] {
    return have_done_first_update && mnw.top_win == 0 && mnw.totl_time > 1.0f &&
           ren.view_type_act == MENU_CMD_VIEW_FORWARD;
  });
}

void rs_quit() {
  e2e::add("recorder removed", [] { return true; }, [] {
    delete rs_rec;
    rs_rec = nullptr;
  });
  e2e::reach_menu_bar(kRsAviorna.program);
  e2e::choose_from_menu_0(kRsAviorna.quit_command, "Quit");
}

class RadioEndToEnd : public e2e::EndToEndTest {
 protected:
  void prepare() {
    if (!death_folder_class::in_parent()) return;
    e2e::write_res(tree_, 0);
    rs_add_stack(tree_);
  }
};

}  // namespace

TEST_F(RadioEndToEnd, TuneTheIlsSelectNavOneAndSquawkByClicking) {
  prepare();
  auto first = [&] {
    rs_start_steps();
    rs_fresh_frame("the start frequencies");
    e2e::add_shot(
        "the NAV/COM head at the start", [] { return true; },
        [](const e2e::shot_struct& shot, const std::vector<e2e::drawn_string_struct>&) {
          e2e::check(veh[0].ins_type[kRsNavCom.slot] == 186, "the trainer has no NAV/COM head");
          const std::string nav1 = rs_readout(kRsNavCom, 17, 26, 6);
          const std::string com1 = rs_readout(kRsNavCom, -62, 26, 6);
          e2e::check(nav1 == "111.70", "NAV1 reads \"" + nav1 + "\"");
          e2e::check(com1 == "121.00", "COM1 reads \"" + com1 + "\"");
          rs_with_digits = shot;
          // The next picture with both sections switched off, to see what the digits drew.
          nav.nav_power[0] = nav.com_power[0] = 0;
        });
    e2e::add_shot(
        "the NAV/COM head switched off", [] { return true; },
        [](const e2e::shot_struct& shot, const std::vector<e2e::drawn_string_struct>&) {
          nav.nav_power[0] = nav.com_power[0] = 1;
          const int nav_px = rs_diff(rs_with_digits, shot, kRsNavCom.x + 17, kRsNavCom.y + 20);
          const int com_px = rs_diff(rs_with_digits, shot, kRsNavCom.x - 62, kRsNavCom.y + 20);
          // Five digits and a point of the pixel font light some sixty pixels each readout.
          e2e::check(nav_px >= 30, "the NAV1 digits changed " + std::to_string(nav_px) + " pixels");
          e2e::check(com_px >= 30, "the COM1 digits changed " + std::to_string(com_px) + " pixels");
        });
    // NAV1's standby: two outer clicks down (111 -> 109), eight inner clicks down (.70 -> .50),
    // then the flip-flop.
    const float knob_x = kRsNavCom.x + 55, knob_y = kRsNavCom.y - 22;
    rs_clicks("outer NAV knob down", knob_x - 10, knob_y - 10, 2);
    rs_clicks("inner NAV knob down", knob_x - 2, knob_y - 2, 8);
    rs_clicks("NAV flip-flop", kRsNavCom.x + 66, kRsNavCom.y + 19, 1);
    e2e::add("NAV1 tuned to 109.50", [] { return true; }, [] {
      e2e::check(nav.Nfreq[0] == 10950, "NAV1 active " + std::to_string(nav.Nfreq[0]));
    });
    e2e::add("the ILS received", [] {
      return nav.nav_type[0] == 4 && std::string(nav.nav_id[0]) == "ISBD";
    });
    // The audio panel's NAV1 button, then the transponder: mode on if the start left it off,
    // and its four knobs up 3, 3, 1 and 2 from 1200.
    rs_clicks("audio panel NAV1", kRsAudio.x + 10, kRsAudio.y + 6, 1);
    e2e::add("transponder on", [] { return true; }, [] {
      if (stg.tran_mode == 0) rs_click(kRsXpndr.x + 65, kRsXpndr.y + 1);
    });
    const float knob[4] = {-37, -14, 9, 32};
    const int ups[4] = {3, 3, 1, 2};
    for (int k = 0; k < 4; ++k)
      rs_clicks("transponder knob " + std::to_string(k + 1), kRsXpndr.x + knob[k] + 3,
                kRsXpndr.y - 11 + 3, ups[k]);
    rs_fresh_frame("the squawk");
    e2e::add("the squawk shown", [] { return true; }, [] {
      e2e::check(nav.audio_sel == 0, "audio_sel " + std::to_string(nav.audio_sel));
      e2e::check(nav.transponder == 4512, "code " + std::to_string(nav.transponder));
      const float dx[4] = {-38, -15, 8, 31};
      std::string shown;
      for (float x : dx) shown += rs_readout(kRsXpndr, x, 10, 1);
      e2e::check(shown == "4512", "the transponder shows \"" + shown + "\"");
    });
    rs_quit();
    e2e::run_child(kRsAviorna, tree_);
  };
  EXPECT_EXIT(first(), ::testing::ExitedWithCode(0), "");

  // The next start reads NAV1's frequency back from the preferences.
  auto second = [&] {
    rs_start_steps();
    rs_fresh_frame("the kept frequency");
    e2e::add("NAV1 at 109.50 again", [] { return true; }, [] {
      e2e::check(nav.Nfreq[0] == 10950, "NAV1 active " + std::to_string(nav.Nfreq[0]));
      const std::string nav1 = rs_readout(kRsNavCom, 17, 26, 6);
      e2e::check(nav1 == "109.50", "NAV1 reads \"" + nav1 + "\"");
    });
    rs_quit();
    e2e::run_child(kRsAviorna, tree_);
  };
  EXPECT_EXIT(second(), ::testing::ExitedWithCode(0), "");
  const std::string error_out = TEST_read_file(tree_ + "/Error.out");
  EXPECT_EQ(error_out.find("ould not open"), std::string::npos) << error_out;
}
