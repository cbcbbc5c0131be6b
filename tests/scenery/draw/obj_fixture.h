// What the object reader and drawer tests share: a fixture that keeps the model list, the run
// memory and the rendering globals they change, and small helpers over action lists (fatal
// alerts are caught with TEST_fatal_of).
#pragma once
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/alert.h"
#include "core/atmosphere_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/obj_model_struct.h"
#include "core/program.h"
#include "core/ren_struct.h"
#include "core/skyc.h"
#include "core/zoom.h"
#include "scenery/draw/draw_settings.h"
#include "scenery/draw/obj_draw.h"
#include "scenery/draw/obj_read.h"
#include "scenery/draw/obj_vocab.h"
#include "tests/support/global_guard.h"
#include "tests/support/test_support.h"

// The act codes of a level's list.
inline std::vector<int> OBJT_acts(int M, int L = 0) {
  // M and L index the lists unchecked, so assert that a read gave an index before passing it on;
  // -1 would reach outside vec_mod.
  std::vector<int> out;
  for (const vec_act_struct& a : vec_mod[M].vec_lod[L].vec_act) out.push_back(a.act);
  return out;
}

// Keeps and clears what the object code touches.
class obj_test : public ::testing::Test {
 protected:
  // Saving comes first, since the lines below overwrite the same globals with the baseline that
  // expected values in the tests are worked out from.
  void SetUp() override {
    saved_ren_ = ren;
    saved_mnw_totl_ = mnw.totl_time;
    saved_puff05_ = mnw.puff05;
    saved_x_res_ = mnw.x_res_now;
    saved_env_ = env;
    saved_getting_ = net.getting_terrain;
    saved_dob_x_ = flt[0].dob_x;
    saved_dob_z_ = flt[0].dob_z;
    saved_lite_rat_ = skyc.lite_rat_on_priv;
    saved_zoom_ = zoom.Pact_zoom;
    saved_add_env_ = add_env_avail;
    saved_num_units_ = num_units;
    saved_manual_[0] = r_manual_lighting;
    saved_manual_[1] = g_manual_lighting;
    saved_manual_[2] = b_manual_lighting;
    for (int i = 0; i < 10000; ++i) saved_randrat_[i] = randrat[i];
    // A rising ramp replaces the table, so a lookup has a predictable result: entry 2500 holds
    // 0.25 and the last entry about 0.9999.
    for (int i = 0; i < 10000; ++i) randrat[i] = static_cast<float>(i) * 0.0001f;
    // The list and its path index go together: the index holds positions in vec_mod, so an entry
    // left behind would name a model that is gone.
    vec_mod.clear();
    vec_mod_index.clear();
    OBJ_reset_build_memory();
    old_tex = 0;
    app_program = PROG_AVIORNA;
    // The default far distance depends on this angle and on the 1024 pixel width set below;
    // changing either one shifts the 2660.4 m expected by the sphere test.
    ren.FOV = 60.0f;
    ren.num_tex_units = 4;
    ren.current_alpha = 1.0f;
    ren.night_vision_on = 0;
    ren.deg_per_mtr_x = 0.0f;
    ren.deg_per_mtr_z = 0.0f;
    for (float& v : ren.view_xyz) v = 0.0f;
    mnw.x_res_now = 1024;
    mnw.totl_time = 0.0f;
    mnw.puff05 = 0;
    add_env_avail = 1;
    num_units = 1;
    r_manual_lighting = g_manual_lighting = b_manual_lighting = 1.0f;
    skyc.lite_rat_on_priv = 0.0f;
    zoom.Pact_zoom = 1.0f;
    DRAW_reset_settings();
  }
  // Runs after a failed ASSERT too, so a test may change the saved globals without putting them
  // back itself. Models are dropped before the old values return.
  void TearDown() override {
    vec_mod.clear();
    vec_mod_index.clear();
    OBJ_reset_build_memory();
    old_tex = 0;
    DRAW_reset_settings();
    ren = saved_ren_;
    mnw.totl_time = saved_mnw_totl_;
    mnw.puff05 = saved_puff05_;
    mnw.x_res_now = saved_x_res_;
    env = saved_env_;
    net.getting_terrain = saved_getting_;
    flt[0].dob_x = saved_dob_x_;
    flt[0].dob_z = saved_dob_z_;
    skyc.lite_rat_on_priv = saved_lite_rat_;
    zoom.Pact_zoom = saved_zoom_;
    add_env_avail = saved_add_env_;
    num_units = saved_num_units_;
    r_manual_lighting = saved_manual_[0];
    g_manual_lighting = saved_manual_[1];
    b_manual_lighting = saved_manual_[2];
    for (int i = 0; i < 10000; ++i) randrat[i] = saved_randrat_[i];
  }

  // Reads the text as an object file into a new model; its index or -1.
  static int read(const std::string& text, const std::string& path = "Objects:t.obj",
                  float factor = 1.0f, std::string* tex = nullptr) {
    // Parses straight from memory. The path is a label that shows up in alerts, and repeated reads
    // under one path each add a new model.
    return OBJ_read_bytes(text.data(), text.size(), path, factor, tex);
  }

 private:
  // As the first member it is built before the others and destroyed after them, so it spans both
  // SetUp and TearDown.
  global_guard_class guard_;
  ren_struct saved_ren_;
  float saved_mnw_totl_ = 0;
  int saved_puff05_ = 0;
  int saved_x_res_ = 0;
  env_struct saved_env_;
  int saved_getting_ = 0;
  double saved_dob_x_ = 0, saved_dob_z_ = 0;
  float saved_lite_rat_ = 0;
  float saved_zoom_ = 1;
  int saved_add_env_ = 0;
  int saved_num_units_ = 1;
  float saved_manual_[3] = {};
  // Its length must match the 10000 of the save and restore loops, which index it without a bounds
  // check.
  std::vector<float> saved_randrat_ = std::vector<float>(10000);
};
