// The radio stack in the running simulator: the trainer, rewritten with a NAV/COM head, an ADF
// head, a DME head, a transponder, an audio panel, marker lights and a GPS, starts at KSBD
// showing its NAV and COM frequencies; a person tunes the ILS by clicking the NAV knob and the
// flip-flop, selects NAV1 on the audio panel and squawks 4512 with the transponder's knobs; the
// frequency outlives the program in its preferences and shows again at the next start.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "sim/stg_struct.h"
#include "tests/sim/gl/e2e_panel_run.h"
#include "tests/support/panel/panel_recorder.h"

namespace {

// The stack's slots and centres (screen pixels, y up), apart from each other and the menu bar.
constexpr e2e::panel_slot_struct kRsNavCom = {290, 186, 512, 600};
constexpr e2e::panel_slot_struct kRsXpndr = {291, 200, 512, 520};
constexpr e2e::panel_slot_struct kRsAudio = {292, 173, 512, 440};
constexpr e2e::panel_slot_struct kRsAdf = {293, 190, 200, 600};
constexpr e2e::panel_slot_struct kRsDme = {294, 195, 200, 520};
constexpr e2e::panel_slot_struct kRsMarkers = {295, 175, 200, 440};
constexpr e2e::panel_slot_struct kRsGps = {296, 204, 820, 560};
constexpr e2e::panel_slot_struct kRsStack[] = {kRsNavCom, kRsXpndr,   kRsAudio, kRsAdf,
                                               kRsDme,    kRsMarkers, kRsGps};

// The digit cells of one slot whose baseline is at art (x, y) from its centre, left to right,
// read as characters.
std::string rs_readout(const e2e::panel_slot_struct& s, float x, float y, int cells) {
  if (!e2e::panel_rec) return "(no recorder)";
  const float cw = 8.0f;  // the generated digit font's cell
  const float X = s.x + x, Y = s.y + y - 6.0f;
  // A frame may draw the panel in more than one pass: each place is read once.
  std::vector<panel_cell_struct> hits;
  for (const panel_cell_struct& c : e2e::panel_rec->cells_of(s.slot, 3)) {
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
  const int x = static_cast<int>(x0), y = static_cast<int>(y0);
  return e2e::changed_pixels(a, b, x, y, x + 48, y + 12);
}

// Steps that click once each, one frame apart.
void rs_clicks(const std::string& what, float x, float y, int times) {
  for (int k = 0; k < times; ++k)
    e2e::add(what + " " + std::to_string(k + 1), [] { return true; },
             [x, y] { e2e::click_on_screen(x, y); });
}

class RadioEndToEnd : public e2e::PanelEndToEndTest {
 protected:
  void prepare() { prepare_trainer({std::begin(kRsStack), std::end(kRsStack)}); }
};

}  // namespace

TEST_F(RadioEndToEnd, TuneTheIlsSelectNavOneAndSquawkByClicking) {
  prepare();
  auto first = [&] {
    e2e::wait_for_forward_view();
    e2e::fresh_panel_frame("the start frequencies");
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
      if (stg.tran_mode == 0) e2e::click_on_screen(kRsXpndr.x + 65, kRsXpndr.y + 1);
    });
    const float knob[4] = {-37, -14, 9, 32};
    const int ups[4] = {3, 3, 1, 2};
    for (int k = 0; k < 4; ++k)
      rs_clicks("transponder knob " + std::to_string(k + 1), kRsXpndr.x + knob[k] + 3,
                kRsXpndr.y - 11 + 3, ups[k]);
    e2e::fresh_panel_frame("the squawk");
    e2e::add("the squawk shown", [] { return true; }, [] {
      e2e::check(nav.audio_sel == 0, "audio_sel " + std::to_string(nav.audio_sel));
      e2e::check(nav.transponder == 4512, "code " + std::to_string(nav.transponder));
      const float dx[4] = {-38, -15, 8, 31};
      std::string shown;
      for (float x : dx) shown += rs_readout(kRsXpndr, x, 10, 1);
      e2e::check(shown == "4512", "the transponder shows \"" + shown + "\"");
    });
    e2e::remove_panel_recorder();
    e2e::quit_and_run(tree_);
  };
  EXPECT_EXIT(first(), ::testing::ExitedWithCode(0), "");

  // The next start reads NAV1's frequency back from the preferences.
  auto second = [&] {
    e2e::wait_for_forward_view();
    e2e::fresh_panel_frame("the kept frequency");
    e2e::add("NAV1 at 109.50 again", [] { return true; }, [] {
      e2e::check(nav.Nfreq[0] == 10950, "NAV1 active " + std::to_string(nav.Nfreq[0]));
      const std::string nav1 = rs_readout(kRsNavCom, 17, 26, 6);
      e2e::check(nav1 == "109.50", "NAV1 reads \"" + nav1 + "\"");
    });
    e2e::remove_panel_recorder();
    e2e::quit_and_run(tree_);
  };
  EXPECT_EXIT(second(), ::testing::ExitedWithCode(0), "");
  e2e::expect_nothing_missing(tree_);
}
