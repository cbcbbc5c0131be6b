// The fixture of the legacy controls, autopilot, timer and systems tests: a recorder in place of
// GL, the records these handlers read and write kept and put back (aircraft, flight, navigation,
// constants, environment, renderer, lightning and both settings views), the handlers' shared
// memories back at program start, the origin on a slot, no menu, and the stand-in record of
// sound and key calls.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/ligt.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "core/nav_struct.h"
#include "core/ren_struct.h"
#include "core/skyc.h"
#include "flightmodel/state/fm_settings.h"
#include "panel/legacy/old_air_data.h"
#include "panel/legacy/old_air_data_internal.h"
#include "panel/legacy/old_levers.h"
#include "panel/legacy/old_levers_internal.h"
#include "panel/legacy/old_prims.h"
#include "panel/legacy/old_systems.h"
#include "panel/legacy/old_systems_internal.h"
#include "panel/legacy/old_timers.h"
#include "panel/legacy/old_timers_internal.h"
#include "panel/panel_settings.h"
#include "panel/trims.h"
#include "tests/support/call_record.h"
#include "tests/support/global_guard.h"
#include "tests/support/panel/panel_fixture.h"
#include "tests/support/panel/panel_hook_recorder.h"
#include "tests/support/panel/panel_recorder.h"
#include "tests/support/sound_recorder.h"

inline constexpr float OC_OX = 300.0f, OC_OY = 400.0f;

// One piece of knob art drawn: the state whose cut it is and its centre from the origin.
struct oc_handle_struct {
  int state;
  float x, y;
};

class old_controls_test : public ::testing::Test {
 protected:
  global_guard_class guard_;
  veh_struct veh_saved_ = veh[0];
  flt_struct flt_saved_ = flt[0];
  nav_struct nav_saved_ = nav;
  con_struct con_saved_ = con;
  env_struct env_saved_ = env;
  ren_struct ren_saved_ = ren;
  ligt_class ligt_saved_ = ligt;
  skyc_class skyc_saved_ = skyc;
  int hot_saved_ = msc.show_hotspots;
  std::vector<std::function<void()>> fm_restore_;
  panel_recorder_class rec_;

  void SetUp() override {
    // The flight model's settings view falls back to a record of its own in tests: keep it.
    FM_settings_each_field([this](const char*, auto member, int count) {
      auto* p = FM_settings().*member;
      using value_t = std::remove_pointer_t<decltype(p)>;
      std::vector<value_t> kept(p, p + count);
      fm_restore_.push_back([p, kept] { std::copy(kept.begin(), kept.end(), p); });
    });
    PANEL_reset_settings();
    reset_statics();
    PANELT_aircraft({});
    skyc.cockpit_lites_on_priv = 0;
    mnw.win_x = OC_OX;
    mnw.win_y = OC_OY;
    mnw.menu_up = -1;
    mnw.totl_time = 100.0f;
    mnw.prd_FM = 0.05f;
    msc.show_hotspots = 0;
    ins_size = 1.0f;
    ins_esys = ins_avio = ins_ac = 1;
    ins_emer01 = ins_copi01 = 0;
    mouse(-1000.0f, -1000.0f, 0, 0, 0);
    PANEL_set_hooks(PANELT_noting_hooks());
    STANDIN_reset();
    STANDIN_record(true);
  }
  void TearDown() override {
    STANDIN_record(false);
    STANDIN_reset();
    PANEL_reset_hooks();
    reset_statics();
    PANEL_reset_settings();
    for (auto& r : fm_restore_) r();
    veh[0] = veh_saved_;
    flt[0] = flt_saved_;
    nav = nav_saved_;
    con = con_saved_;
    env = env_saved_;
    ren = ren_saved_;
    ligt = ligt_saved_;
    skyc = skyc_saved_;
    msc.show_hotspots = hot_saved_;
    ins_size = 1.0f;
    ins_type = -1;
  }
  static void reset_statics() {
    OLD_reset_timer_mode();
    OLD_reset_trim_wheels();
    OLD_reset_systems_state();
    OLD_reset_air_data_state();
    TRIM_reset_actuators();
  }

  // The mouse at (dx, dy) from the origin with the frame's button flags.
  static void mouse(float dx, float dy, int clicked, int held, int delayed) {
    PANELT_mouse(OC_OX + dx, OC_OY + dy, clicked, held, delayed);
  }
  // Forgets the recorded stand-in calls and goes on recording.
  static void restart_record() {
    STANDIN_reset();
    STANDIN_record(true);
  }
  // One frame of slot type `type` drawn by `draw`, the recorder cleared first.
  void frame(int type, const std::function<void()>& draw) {
    rec_.clear();
    ins_type = type;
    draw();
    ins_type = type;
  }
  // The knob art the frame drew on the nearest sheet, as states of the current type.
  std::vector<oc_handle_struct> handles(int type) const {
    std::vector<oc_handle_struct> out;
    for (const panel_quad_struct& q : rec_.quads_on(350)) {
      float s1 = 1e9f, s2 = -1e9f, t1 = 1e9f, t2 = -1e9f, x = 0.0f, y = 0.0f;
      for (const panel_vertex_struct& v : q.v) {
        s1 = std::min(s1, v.s * 512.0f);
        s2 = std::max(s2, v.s * 512.0f);
        t1 = std::min(t1, v.t * 512.0f);
        t2 = std::max(t2, v.t * 512.0f);
        x += v.x / 4.0f;
        y += v.y / 4.0f;
      }
      int state = -1;
      for (int k = 0; k < 16 && state < 0; ++k) {
        old_cut_struct c;
        if (!OLD_handle_cut(type, k, &c)) continue;
        // Pieces that share a cut differ in their colour (the lamps' armed and engaged).
        if (std::fabs(c.s - (s1 + s2) / 2.0f) < 0.01f && std::fabs(c.t - (t1 + t2) / 2.0f) < 0.01f &&
            (!q.prim || q.prim->color_index == c.col))
          state = k;
      }
      if (state < 0) continue;  // not this type's art (a glyph, a needle)
      old_cut_struct c;
      OLD_handle_cut(type, state, &c);
      out.push_back({state, x - OC_OX, y - OC_OY - c.shift});
    }
    return out;
  }
  std::vector<int> states(int type) const {
    std::vector<int> out;
    for (const oc_handle_struct& h : handles(type)) out.push_back(h.state);
    return out;
  }
  // Needle angles in drawing order (the needles turn by minus their angle).
  std::vector<float> needles() const {
    std::vector<float> out;
    for (const panel_call_struct& c : rec_.calls_named("rotate")) out.push_back(-c.args[0]);
    return out;
  }
  // The sound calls recorded since the last reset: number, frequency and volume ratios.
  static std::vector<std::vector<double>> sounds(int snd) {
    std::vector<std::vector<double>> out;
    for (const standin_call_struct& c : STANDIN_calls_of("SOUND_set"))
      if (!c.args.empty() && static_cast<int>(c.args[0]) == snd) out.push_back(c.args);
    return out;
  }
};
