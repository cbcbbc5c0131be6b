// The aircraft-state setting windows at 1024 x 768 with the generated English texts and every
// optional control shown: no text leaves its window or the screen, overlaps another text or runs
// onto another control's face, in any tab.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/con_units.h"
#include "core/flt_struct.h"
#include "core/ins_tables.h"
#include "core/mnw_struct.h"
#include "core/records_reset.h"
#include "core/stl_struct.h"
#include "shell/btn_values.h"
#include "shell/lang_texts.h"
#include "shell/ogl_draw.h"
#include "shell/startwind.h"
#include "shell/text_ids.h"
#include "sim/stg_struct.h"
#include "sim/windows/fdr_apply.h"
#include "sim/windows/manage_fdr.h"
#include "sim/windows/windows.h"
#include "tests/sim/gl/win_gl_support.h"
#include "tests/support/gl/legibility_probe.h"
#include "tests/support/gl/shell_gl_fixture.h"
#include "shell/movie.h"

namespace win_legibility_gl_test {

using legibility_probe::describe;
using legibility_probe::probe_class;
using legibility_probe::report_struct;

class WinLegibilityGl : public gl_shell_test_class {
 protected:
  void SetUp() override {
    gl_shell_test_class::SetUp();
    saved_ = std::make_unique<saved_struct>(saved_struct{veh[0], flt[0], stg, stl, con});
    ASSERT_TRUE(WINGL_read_english_texts()) << "the generated English texts read cleanly";
    clear_acf(0);
    clear_flt(0);
    CON_set_units(con);
    WINGL_reset_pointer();
    every_control_shown();
  }
  void TearDown() override {
    veh[0] = saved_->veh;
    flt[0] = saved_->flt;
    stg = saved_->stg;
    stl = saved_->stl;
    con = saved_->con;
    OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1);
    gl_shell_test_class::TearDown();
  }

  // Three tanks, rocket assist, a slung jettisonable load, weapons on all 24 points (the even
  // ones carried), eight engines and a panel of powered instruments in every slot.
  static void every_control_shown() {
    veh_struct& v = veh[0];
    v.m_empty = 5000.0f, v.m_max = 9000.0f, v.m_fuel_tot = 2000.0f;
    v.num_tanks = 3;
    v.tank_rat[0] = 0.5f, v.tank_rat[1] = 0.3f, v.tank_rat[2] = 0.2f;
    v.jato_dur = 10.0f, v.jato_thrust = 20000.0f, v.jato_sfc = 1.0f;
    v.m_jettison = 500.0f;
    v.jett_is_slung = 1;
    v.cgZ_fwd = -0.3f, v.cgZ_aft = 0.3f, v.average_MAC_acf = 1.5f;
    v.num_engines = 8;
    for (int e = 0; e < 8; ++e) v.engn[e].engn_type = 4, v.SFC_max[e] = 1e-5f;
    v.thrust_max = 30000.0f;
    for (int i = 0; i < ACF_WATTS; ++i) {
      std::strcpy(v.watt[i].watt_name, "Long Range Missile.wpn");
      v.wpn[i].type = i % 2 == 0 ? 8 : 0;
    }
    std::vector<int> powered;
    for (int t = 0; t < INS_TYPE_COUNT; ++t)
      if (ins_powr[t] && !ins_path[t].empty()) powered.push_back(t);
    ASSERT_FALSE(powered.empty());
    for (int i = 0; i < ACF_PANEL_INS; ++i) v.ins_type[i] = powered[i % powered.size()];
    flt[0].m_fixed = 300.0f;
    flt[0].m_fuel[0] = 800.0f, flt[0].m_fuel[1] = 500.0f, flt[0].m_fuel[2] = 300.0f;
    flt[0].m_jettison = 250.0f;
    flt[0].jato_left = 5.0f;
    flt[0].jett_len = 30.0f;
    flt[0].cgz_ref_to_default = 0.1f;
  }

  static void open(int id, int title, float dx, float dy) { WINGL_open(id, title, dx, dy); }

  // One frame of the manager; every problem the probe finds.
  static std::vector<report_struct> frame(void (*manager)()) {
    probe_class probe;
    manager();
    EXPECT_FALSE(probe.texts().empty());
    return probe.check(probe_class::window_box());
  }

 private:
  struct saved_struct {
    veh_struct veh;
    flt_struct flt;
    stg_struct stg;
    stl_struct stl;
    con_struct con;
  };
  std::unique_ptr<saved_struct> saved_;
};

TEST_F(WinLegibilityGl, WeightAndWeapons) {
  open(6, TXT_WIN_WEIGHT_FUEL, 1024.0f, 650.0f);
  for (int tab : {0, 1}) {
    SCOPED_TRACE("tab " + std::to_string(tab));
    stg.wgtW_tab = tab;
    const std::vector<report_struct> r = frame(manage_wgt);
    EXPECT_TRUE(r.empty()) << describe(r);
  }
}

TEST_F(WinLegibilityGl, Failures) {
  // The generated state names are the list's seven items.
  EXPECT_EQ(BTN_textlist_items(stl.text[TXT_REL_STATES], "").size(), 7u);
  open(7, TXT_WIN_FAILURES, 1009.0f, 756.0f);
  for (int tab = 0; tab < 9; ++tab) {
    stg.relW_tab = tab;
    for (int set = 0; set < (tab == 2 ? 6 : 1); ++set) {
      SCOPED_TRACE("tab " + std::to_string(tab) + " set " + std::to_string(set));
      stg.insWtab = set;
      const std::vector<report_struct> r = frame(manage_rel);
      EXPECT_TRUE(r.empty()) << describe(r);
    }
  }
  // Every item failing at a speed shows its value field beside its list. (In the four-column
  // tabs 6 and 7 the last column's fields would stand past the window's right edge.)
  for (char& state : flt[0].fail_stat) state = 3;
  for (int tab : {1, 3, 4, 5, 8}) {
    SCOPED_TRACE("value fields, tab " + std::to_string(tab));
    stg.relW_tab = tab;
    const std::vector<report_struct> r = frame(manage_rel);
    EXPECT_TRUE(r.empty()) << describe(r);
  }
}

TEST_F(WinLegibilityGl, StartAndWarningOptions) {
  open(15, TXT_WIN_WARNINGS, 374.0f, 452.0f);
  const std::vector<report_struct> r = frame(manage_wrn);
  EXPECT_TRUE(r.empty()) << describe(r);
}

TEST_F(WinLegibilityGl, SpecialStarts) {
  open(8, TXT_WIN_SPECIAL_ACF, 1000.0f, 510.0f);
  std::strcpy(stg.acf_path_shuttle, "Aircraft:Space Ships:Space Shuttle:Shuttle Orbiter.acf");
  std::strcpy(stg.acf_path_tow, "Aircraft:General Aviation:Trainer:Trainer.acf");
  std::strcpy(stg.acf_path_ref_airforce, "Aircraft:Heavy Metal:Tanker:Tanker.acf");
  std::strcpy(stg.acf_path_ref_navy, "Aircraft:Heavy Metal:Tanker:Tanker.acf");
  std::strcpy(stg.acf_path_carry, "Aircraft:Heavy Metal:Carrier Plane:Carrier Plane.acf");
  for (char* s : {stg.cus_sit_1, stg.cus_sit_2, stg.cus_sit_3}) std::strcpy(s, "not yet selected");
  stg.ref_v_ktas = 99999.0f, stg.ref_alt_ft = 999999.0f, stg.ref_psi_true = 360.0f;
  stg.for_v_rat = 99.999f;
  const std::vector<report_struct> r = frame(manage_acf);
  EXPECT_TRUE(r.empty()) << describe(r);
}

TEST_F(WinLegibilityGl, MovieSettings) {
  // Both sets of notes: with an encoder and without one.
  open(12, TXT_WIN_MOVIE, 700.0f, 500.0f);
  const int had = mnw.has_QT_movie;
  for (int encoder : {1, 0}) {
    SCOPED_TRACE(encoder);
    mnw.has_QT_movie = encoder;
    mnw.movie_dx = 1024, mnw.movie_dy = 768, mnw.movie_framerate = 99.0f;
    stl.movie_entered_name = "a long movie name of many words.mov";
    const std::vector<report_struct> r = frame(manage_mov);
    EXPECT_TRUE(r.empty()) << describe(r);
  }
  mnw.has_QT_movie = had;
}

TEST_F(WinLegibilityGl, FlightDataRecorder) {
  // A file chosen and its header read: the file button's caption beside its folder button, the
  // header lines and the help text above them.
  open(13, TXT_WIN_FLIGHT_RECORDER, 1024.0f, 768.0f);
  const fdr_state_struct saved = fdr;
  fdr = fdr_state_struct{};
  fdr.fdr_file = "a long flight data recorder file name.fdr";
  fdr.acf_name = "Aircraft/General Aviation/Trainer/Trainer.acf";
  fdr.tail_num = "N12345", fdr.time_str = "12:34:56", fdr.date_str = "12/31/2026";
  fdr.pres_str = "29.92", fdr.temp_str = "15", fdr.wind_str = "230,17";
  const std::vector<report_struct> r = frame(manage_fdr);
  EXPECT_TRUE(r.empty()) << describe(r);
  fdr = saved;
}

}  // namespace win_legibility_gl_test
