// The menu commands on the headless flight harness: the generated trainer loaded, flat land round
// the local origin, airports and navaids made in code and listed as the loaded region's, and the
// flight start replaced by a recorder unless a test asks for the real one. Every record the
// commands write is put back when the test ends.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/alert.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/hl_types.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/nav_data_struct.h"
#include "core/scn_struct.h"
#include "core/snap_struct.h"
#include "core/stl_struct.h"
#include "core/zoom.h"
#include "sim/menu_commands.h"
#include "tests/sim/flight_start_fixture.h"
#include "tests/support/call_record.h"

namespace menu_fixture {

// Every call the commands make that a test orders, alerts included (as "alert" with the first
// line), in the order they happened.
inline std::vector<std::string>& mf_alert_lines() {
  static std::vector<std::string> lines;
  return lines;
}
inline void mf_alert_display(const alert_report_struct& r) {
  mf_alert_lines().push_back(r.lines[0]);
  STANDIN_note("alert", {double(r.type)}, r.lines[0] + "|" + r.lines[1] + "|" + r.lines[2] + "|" +
                                              r.lines[3]);
}

class MenuTest : public flight_start_fixture::FlightStartTest {
 public:
  // The region lists the given world airports, in order.
  static void list_airports(const std::vector<int>& wrl) {
    for (size_t i = 0; i < wrl.size(); i++) apt_lcl_to_wrl[i] = wrl[i];
    apt_lcl_max = static_cast<int>(wrl.size()) - 1;
  }

 protected:
  void SetUp() override {
    FlightStartTest::SetUp();
    if (HasFatalFailure()) return;
    saved_ = std::make_unique<saved_struct>();
    saved_->pat = std::make_unique<path_struct>(pat);
    saved_->snap = snap;
    saved_->stl = stl;
    saved_->scn = scn;
    saved_->net = net;
    saved_->atm = atm;
    saved_->env = env;
    saved_->con = con;
    saved_->mnw = mnw;
    saved_->zoom = zoom;
    saved_->vec_nav = vec_nav;
    saved_->log_path = log_path;
    saved_->g_done = g_done;
    std::copy(std::begin(apt_lcl_to_wrl), std::end(apt_lcl_to_wrl), saved_->apt);
    std::copy(std::begin(vor_lcl_to_wrl), std::end(vor_lcl_to_wrl), saved_->vor);
    std::copy(std::begin(ndb_lcl_to_wrl), std::end(ndb_lcl_to_wrl), saved_->ndb);
    saved_->maxima[0] = apt_lcl_max;
    saved_->maxima[1] = vor_lcl_max;
    saved_->maxima[2] = ndb_lcl_max;

    net = inet_struct{};
    mnw.replay_mode = 0;
    vec_nav.clear();
    apt_lcl_max = vor_lcl_max = ndb_lcl_max = -1;
    MENU_set_flight_start(FLIGHT_record_init_flt_0);
    previous_display_ = MACIBM_set_alert_display(mf_alert_display);
    mf_alert_lines().clear();
    STANDIN_record(true);
  }
  void TearDown() override {
    STANDIN_record(false);
    MENU_set_flight_start(nullptr);
    if (saved_) {
      MACIBM_set_alert_display(previous_display_);
      pat = *saved_->pat;
      snap = saved_->snap;
      stl = saved_->stl;
      scn = saved_->scn;
      net = saved_->net;
      atm = saved_->atm;
      env = saved_->env;
      con = saved_->con;
      mnw = saved_->mnw;
      zoom = saved_->zoom;
      vec_nav = saved_->vec_nav;
      log_path = saved_->log_path;
      g_done = saved_->g_done;
      std::copy(std::begin(saved_->apt), std::end(saved_->apt), apt_lcl_to_wrl);
      std::copy(std::begin(saved_->vor), std::end(saved_->vor), vor_lcl_to_wrl);
      std::copy(std::begin(saved_->ndb), std::end(saved_->ndb), ndb_lcl_to_wrl);
      apt_lcl_max = saved_->maxima[0];
      vor_lcl_max = saved_->maxima[1];
      ndb_lcl_max = saved_->maxima[2];
    }
    FlightStartTest::TearDown();
  }

  // The calls of the given names, "name args..." in order.
  static std::vector<std::string> calls(const std::vector<std::string>& names) {
    std::vector<std::string> out;
    for (const standin_call_struct& c : STANDIN_calls()) {
      bool wanted = false;
      for (const std::string& n : names) wanted = wanted || n == c.name;
      if (!wanted) continue;
      std::string line = c.name;
      if (c.name == "alert") {
        line += " " + c.text.substr(0, c.text.find('|'));
      } else {
        for (double a : c.args) line += " " + std::to_string(static_cast<long long>(a));
        if (!c.text.empty()) line += " " + c.text;
      }
      out.push_back(line);
    }
    return out;
  }

 private:
  struct saved_struct {
    std::unique_ptr<path_struct> pat;
    snap_struct snap;
    stl_struct stl;
    scn_struct scn;
    inet_struct net;
    atm_struct atm;
    env_struct env;
    con_struct con;
    mnw_struct mnw;
    zoom_class zoom;
    std::vector<vec_nav_struct> vec_nav;
    std::string log_path;
    int g_done;
    int apt[300], vor[300], ndb[300];
    int maxima[3];
  };
  std::unique_ptr<saved_struct> saved_;
  alert_display_fn previous_display_ = nullptr;
};

}  // namespace menu_fixture
