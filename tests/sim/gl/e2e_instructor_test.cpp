// The instructor station as a person runs it: the simulator flies at KSBD with destination 17 set
// to a loopback listener; the instructor opens the station from the Tools menu, types "ksbd" into
// the reference field, clicks "short" on runway 24's row, then clicks a point of the map with the
// user's aircraft to place. Each start moves the user's aircraft (its map mark moves) while the
// station stays open, the listener hears "PAPT" and "PMAP", and the quit button sends "QUIT"
// before the simulator ends normally.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <string>

#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "core/nav_data_struct.h"
#include "core/zoom.h"
#include "io/network.h"
#include "platform/udp_socket.h"
#include "scenery/draw/map_2d.h"
#include "scenery/draw/map_icons.h"
#include "shell/menu_commands.h"
#include "sim/aviorna_app.h"
#include "sim/stg_struct.h"
#include "sim/windows/windows.h"
#include "tests/sim/gl/e2e_harness.h"
#include "tests/support/udp_peer.h"

namespace {

const e2e::program_row_struct kInsAviorna = {
    "Aviorna", PROG_AVIORNA, MENU_CMD_QUIT_AVIORNA, "Corvessa 8 Aviorna.prf", 0, WinMain};

struct ins_run_state {
  std::unique_ptr<udp_peer_class> listener;
  std::set<std::string> heard;
  std::string pmap_text;
  double start_x = 0.0, start_z = 0.0;
  float mark_x = -1.0f, mark_y = -1.0f;
  int frames = 0;
};
ins_run_state& run_state() {
  static ins_run_state s;
  return s;
}

// The listener's turn each frame: the labels of everything that arrived.
void ins_listen() {
  ins_run_state& s = run_state();
  ++s.frames;
  if (!s.listener) return;
  udp_bytes got;
  while (s.listener->receive_one(&got, 0)) {
    if (got.size() < 5) continue;
    const std::string label(got.begin(), got.begin() + 4);
    s.heard.insert(label);
    if (label == "PMAP") s.pmap_text.assign(got.begin() + 5, got.end());
  }
}

// Where the map drew the user's aircraft in the last frame; false when it drew none.
bool user_mark(float* x, float* y) {
  for (const plot_2d_struct& m : plot_2d)
    if (m.type == MAP_MARK_AIRCRAFT && m.index == 0) {
      *x = m.x_pix, *y = m.y_pix;
      return true;
    }
  return false;
}

void tap(int key) {
  PLAT_push_us_key(key, PLAT_MOD_NONE, true);
  PLAT_push_us_key(key, PLAT_MOD_NONE, false);
}

bool moved_from_start() {
  const ins_run_state& s = run_state();
  return std::hypot(flt[0].dob_x - s.start_x, flt[0].dob_z - s.start_z) > 100.0;
}

bool mark_moved() {
  float x = 0.0f, y = 0.0f;
  const ins_run_state& s = run_state();
  return user_mark(&x, &y) && std::hypot(x - s.mark_x, y - s.mark_y) > 2.0f;
}

void keep_mark() {
  ins_run_state& s = run_state();
  if (!user_mark(&s.mark_x, &s.mark_y)) e2e::problem("the map shows no mark of the aircraft");
  s.start_x = flt[0].dob_x, s.start_z = flt[0].dob_z;
}

class InstructorEndToEnd : public e2e::EndToEndTest {};

}  // namespace

TEST_F(InstructorEndToEnd, StartsOnARunwayAndFromTheMapAndRepeatsThemToThePartner) {
  if (death_folder_class::in_parent()) {
    e2e::write_res(tree_, 0);
    std::filesystem::remove(tree_ + "/Resources/Preferences/" + kInsAviorna.main_prefs);
  }
  auto run = [&] {
    e2e::state().each_frame = ins_listen;
    e2e::reach_menu_bar(PROG_AVIORNA);
    e2e::add(
        "destination 17 set to the listener as the network window sets it",
        [] { return have_done_first_update && mnw.top_win == 0; },
        [] {
          ins_run_state& s = run_state();
          s.listener = std::make_unique<udp_peer_class>("127.0.0.6");
          e2e::check(s.listener->ok(), "no listener socket");
          net.use_ip[17] = 1;
          std::snprintf(net.their_ip_str[17], NET_IP_CHARS, "127.0.0.6");
          std::snprintf(net.their_port_str[17], NET_PORT_CHARS, "%s",
                        s.listener->port_text().c_str());
          NET_re_init();
          e2e::check(net.got_ip[17] == 1, "destination 17 has no address");
        });
    // The Tools menu holds the station's item.
    e2e::add(
        "the menu bar again", [] { return MACIBM_frame_overlay().bar; },
        [] {
          for (int m = 0; m < static_cast<int>(menu.size()); ++m)
            if (e2e::item_with_code(m, MENU_CMD_WIN_MAP_2) >= 0) return e2e::click_title(m);
          e2e::problem("no menu holds the instructor station");
        });
    e2e::add(
        "the Tools menu is open", [] { return mnw.menu_up >= 0; },
        [] {
          const int i = e2e::item_with_code(mnw.menu_up, MENU_CMD_WIN_MAP_2);
          e2e::check(i >= 0, "the open menu has no instructor item");
          if (i >= 0) e2e::click_item(mnw.menu_up, i);
        });
    // The reference field's box runs from (17, y2 - 6) 36 pixels across.
    e2e::add(
        "window 18 is open and drawn",
        [] { return mnw.top_win == 18 && zoom.Pmap_y2_pix > 0.0f && run_state().frames > 0; },
        [] { e2e::click_at(30.0f, zoom.Pmap_y2_pix - 2.0f); });
    e2e::add(
        "the reference field has the keyboard", [] { return mnw.entry_field == 0; },
        [] {
          for (char c : std::string("ksbd")) tap(c);
        });
    e2e::add("the identifier is shown in capitals and KSBD's rows are drawn", [] {
      if (std::strcmp(ins_state.ref_apt_str, "KSBD") != 0) return false;
      for (const e2e::drawn_string_struct& d : e2e::state().last_pass)
        if (d.text == "short") return true;
      return false;
    });
    e2e::add_shot(
        "the runway rows", [] { return true; },
        [](const e2e::shot_struct&, const std::vector<e2e::drawn_string_struct>& strings) {
          int shorts = 0;
          bool heading = false;
          for (const e2e::drawn_string_struct& d : strings) {
            shorts += d.text == "short";
            heading = heading || d.text == "TAKEOFF    FINAL APPROACH";
          }
          e2e::check(heading, "no heading line over the runway rows");
          e2e::check(shorts >= 2, "fewer than two runway rows");
        });
    // Runway 06/24 is KSBD's first: its second row starts on 24.
    e2e::add(
        "the rows stand", [] { return true; },
        [] {
          keep_mark();
          const std::vector<ins_runway_row_struct> rows =
              INS_runway_rows(ins_state.ref_apt_wrl, zoom.Pmap_y2_pix - 41.0f);
          e2e::check(rows.size() >= 2 && rows[1].rwy == 0 && rows[1].backwards == 1,
                     "runway 24's row is not the second");
          if (rows.size() >= 2) e2e::click_at(91.0f, rows[1].y);
        });
    e2e::add(
        "on final to 24: the aircraft moved, its mark too, the station open",
        [] { return moved_from_start() && mark_moved(); },
        [] {
          e2e::check(mnw.top_win == 18, "the station closed after the runway start");
          e2e::check(msc.backwards == 1 && msc.lcl_rwy_ram == 0, "not the start asked for");
          keep_mark();
          stg.cus_acf_to_place = 0;
          stg.cus_alt = 1500.0f;
          // A point of the map away from the aircraft.
          e2e::click_at(0.5f * (zoom.Pmap_x1_pix + zoom.Pmap_x2_pix) + 150.0f,
                        0.5f * (zoom.Pmap_y1_pix + zoom.Pmap_y2_pix) + 120.0f);
        });
    e2e::add_shot(
        "placed from the map", [] { return moved_from_start() && mark_moved(); },
        [](const e2e::shot_struct&, const std::vector<e2e::drawn_string_struct>&) {
          e2e::check(mnw.top_win == 18, "the station closed after the map placement");
          e2e::check(std::fabs(flt[0].dob_lat - stg.cus_lat) < 0.01 &&
                         std::fabs(flt[0].dob_lon - stg.cus_lon) < 0.01,
                     "the aircraft is not at the clicked point");
        });
    e2e::add(
        "the partner heard both starts",
        [] { return run_state().heard.count("PAPT") && run_state().heard.count("PMAP"); },
        [] {
          e2e::check(run_state().pmap_text.size() == 33, "the placement is not 33 characters");
          // The quit button: the last of the command column.
          e2e::click_at(79.0f, 38.0f);
        });
    e2e::run_child(kInsAviorna, tree_);
  };
  EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
}
