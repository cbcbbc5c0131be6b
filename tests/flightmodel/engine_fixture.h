// The engine step tests' side of the flight harness: copies of slot 0's records the step runs
// on, with their own local air and pass, so a case sets exactly what it varies.
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "flightmodel/state/atmosphere.h"
#include "flightmodel/propulsion/engine_step.h"
#include "flightmodel/state/fm_settings.h"
#include "tests/flightmodel/aero_fixture.h"

namespace engine_fixture {

class EngineRecordsTest : public aero_fixture::AeroTest {
 protected:
  // A fresh pass of 0.01 s in this fixture's air, fresh step state, the settings reset with the
  // battery on and tank selector `tank_sel`, and engine 0's switches and ratios of a running
  // engine. v and f are made first.
  void switch_on(int tank_sel) {
    pass = engine_pass_struct{};
    pass.prd = 0.01f;
    pass.air = &air;
    pass.settings = &FM_settings();
    state = engine_step_state_struct{};
    FM_reset_settings();
    *s().battery = 1;
    *s().fuel_tank_sel = tank_sel;
    flt_engn_struct& e = eng();
    e.mixt = 1.0f;
    e.ignition = 3;
    e.sigma = 1.0f;
    e.bat_volt = 1.0f;
    e.oil_lube_rat = 1.0f;
  }

  // The standard day's air at height h (m).
  void set_air(float h) {
    flt[0].dob_y = flt[0].dob_ele = h;
    flt[0].AV_msc = 0.0f;
    update_local_air();
    air = con;
  }
  static const fm_settings_struct& s() { return FM_settings(); }
  flt_engn_struct& eng() { return f->engn[0]; }
  int supply() { return ENG_supply(0, *v, *f, pass, state); }
  void step(int passes = 1) {
    for (int i = 0; i < passes; ++i) ENG_step(0, *v, *f, pass, state);
  }

  std::unique_ptr<veh_struct> v;
  std::unique_ptr<flt_struct> f;
  con_struct air{};
  engine_pass_struct pass;
  engine_step_state_struct state;
};

}  // namespace engine_fixture
