// The aircraft editor run whole on a generated tree: an aircraft settles on its gear on screen and
// is saved where it rests, the batch re-save settles what it writes, and a new aircraft stays
// savable.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "aircraft/acf_checks.h"
#include "aircraft/acf_contact_rule.h"
#include "aircraft/files/acf_fields.h"
#include "aircraft/files/acf_io.h"
#include "apps/hullcraft/hullcraft_app.h"
#include "apps/hullcraft/hullcraft_docs.h"
#include "apps/hullcraft/stg_struct.h"
#include "core/acf_struct.h"
#include "core/alert.h"
#include "core/app_paths.h"
#include "core/con_struct.h"
#include "core/con_units.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/program.h"
#include "core/records_reset.h"
#include "shell/dialog_opensave.h"
#include "tests/sim/gl/e2e_harness.h"
#include "tests/support/global_guard.h"
#include "tests/support/global_guard_aircraft.h"

namespace {

using namespace e2e;

const program_row_struct kHcPsRow = {"Hullcraft", PROG_HULLCRAFT, HC_CMD_QUIT,
                                     "Corvessa 8 Hullcraft.prf", 2185, WinMain};
const std::string kHcPsTrainer = "/Aircraft/General Aviation/Trainer/Trainer.acf";
const std::string kHcPsZeroed = "/Aircraft/Zeroed/Zeroed.acf";

struct hc_ps_rest {
  float h = NAN, the = NAN;
};

// The resting height and pitch a stored aircraft file carries.
hc_ps_rest hc_ps_rest_in_file(const std::string& path) {
  const std::string bytes = TEST_read_file(path);
  hc_ps_rest r;
  if (bytes.size() < 5 + sizeof(veh_image_struct)) return r;
  std::memcpy(&r.h, &bytes[5 + offsetof(veh_image_struct, h_eqlbm)], 4);
  std::memcpy(&r.the, &bytes[5 + offsetof(veh_image_struct, the_eqlbm)], 4);
  return r;
}

void hc_ps_set_text(char* field, size_t size, const std::string& text) {
  std::memset(field, 0, size);
  std::memcpy(field, text.data(), std::min(text.size(), size - 1));
}

// The generated trainer with its resting values and tyre deflections zeroed, written by the
// aircraft writer at `to`. Parent only.
void hc_ps_write_zeroed(const std::string& tree, const std::string& to) {
  global_guard_class guard;
  app_program = PROG_HULLCRAFT;
  app_path = tree + "/";  // the writer keeps paths inside the installation folder
  clear_acf(0);
  hc_ps_set_text(veh[0].path, sizeof(veh[0].path), tree + kHcPsTrainer);
  hc_ps_set_text(veh[0].name, sizeof(veh[0].name), "Trainer.acf");
  ASSERT_EQ(IO_acf(0, 0, 1), 1);
  veh[0].h_eqlbm = veh[0].the_eqlbm = 0.0f;
  for (veh_gear_struct& g : veh[0].gear) g.stat_def = 0.0f;
  std::filesystem::create_directories(std::filesystem::path(to).parent_path());
  hc_ps_set_text(veh[0].path, sizeof(veh[0].path), to);
  hc_ps_set_text(veh[0].name, sizeof(veh[0].name), std::filesystem::path(to).filename());
  ASSERT_EQ(IO_acf(1, 0, 1), 1);
  clear_acf(0);
}

// Where the shared contact rule rests the trainer, run from nothing until a step moves nothing:
// the values the screen and the files are to reach. Uses slot 0, cleared again.
hc_ps_rest hc_ps_rule_rest(const std::string& tree) {
  global_guard_class guard;
  app_program = PROG_HULLCRAFT;
  clear_acf(0);
  hc_ps_set_text(veh[0].path, sizeof(veh[0].path), tree + kHcPsTrainer);
  hc_ps_set_text(veh[0].name, sizeof(veh[0].name), "Trainer.acf");
  hc_ps_rest r;
  if (IO_acf(0, 0, 1) != 1) return r;
  veh_struct& v = veh[0];
  v.h_eqlbm = v.the_eqlbm = 0.0f;
  for (veh_gear_struct& g : v.gear) g.stat_def = 0.0f;
  ACF_autoset(0);
  for (int i = 0; i < 5000; ++i) {
    const float h = v.h_eqlbm, the = v.the_eqlbm;
    ACF_contact_rest_step(0);
    if (std::fabs(v.h_eqlbm - h) < 1e-6f && std::fabs(v.the_eqlbm - the) < 1e-5f) break;
  }
  r.h = v.h_eqlbm, r.the = v.the_eqlbm;
  clear_acf(0);
  return r;
}

// The two numbers of the main screen's resting line, read from what the last frame drew there.
bool hc_ps_shown_rest(hc_ps_rest* shown) {
  for (const drawn_string_struct& d : state().last_pass) {
    if (d.color != 38 || d.x != 792.0f) continue;
    std::vector<float> numbers;
    const char* c = d.text.c_str();
    while (*c) {
      char* end = nullptr;
      const bool starts = (*c >= '0' && *c <= '9') ||
                          ((*c == '-' || *c == '.') && (c[1] >= '0' && c[1] <= '9'));
      const float f = starts ? std::strtof(c, &end) : 0.0f;
      if (starts && end != c) {
        numbers.push_back(f);
        c = end;
      } else {
        ++c;
      }
    }
    if (numbers.size() != 2) continue;
    shown->the = numbers[0];
    shown->h = numbers[1];
    return true;
  }
  return false;
}

bool hc_ps_main_view() { return mnw.top_win == 0 && MACIBM_frame_overlay().drawn; }

bool hc_ps_shown_containing(const std::string& part) {
  for (const std::string& t : state().texts_shown)
    if (t.find(part) != std::string::npos) return true;
  return false;
}

hc_ps_rest g_hc_ps_at_rest;
int g_hc_ps_opened_at = -1;
hc_ps_rest g_hc_ps_shown;

}  // namespace

using HullcraftSettling = EndToEndTest;

TEST_F(HullcraftSettling, AnOpenedAircraftSettlesOnScreenAndIsSavedWhereItRests) {
  const std::string zeroed = tree_ + kHcPsZeroed;
  if (death_folder_class::in_parent()) {
    write_res(tree_, 0);
    hc_ps_write_zeroed(tree_, zeroed);
  }
  // The generator stores the trainer where the shared rule rests it; the screen and the saved file
  // are to reach those values. The rule settles the aircraft in the parent only: the child starts
  // the program with nothing read.
  g_hc_ps_at_rest = hc_ps_rest_in_file(tree_ + kHcPsTrainer);
  if (death_folder_class::in_parent()) {
    const hc_ps_rest rule = hc_ps_rule_rest(tree_);
    ASSERT_GT(g_hc_ps_at_rest.h, 1.0f);
    ASSERT_NEAR(rule.h, g_hc_ps_at_rest.h, 0.001f);
    ASSERT_NEAR(rule.the, g_hc_ps_at_rest.the, 0.01f);
    ASSERT_EQ(hc_ps_rest_in_file(zeroed).h, 0.0f);
  }

  auto child = [&] {
    reach_menu_bar(PROG_HULLCRAFT);
    add("the zeroed trainer opened", hc_ps_main_view, [] {
      hc_ps_set_text(veh[0].path, sizeof(veh[0].path), state().tree + kHcPsZeroed);
      hc_ps_set_text(veh[0].name, sizeof(veh[0].name), "Zeroed.acf");
      check(read_acf(1, 0) == 1, "the zeroed trainer did not open");
      check(veh[0].h_eqlbm == 0.0f && veh[0].the_eqlbm == 0.0f, "not its own stored values");
      g_hc_ps_opened_at = state().frame;
    });
    add("400 frames later",
        [] { return hc_ps_main_view() && state().frame - g_hc_ps_opened_at >= 400; }, [] {
          check(hc_ps_shown_rest(&g_hc_ps_shown), "the main screen shows no resting line");
          check(std::fabs(g_hc_ps_shown.the - g_hc_ps_at_rest.the) <= 0.1f &&
                    std::fabs(g_hc_ps_shown.h - g_hc_ps_at_rest.h) <= 0.02f,
                "the screen shows pitch " + std::to_string(g_hc_ps_shown.the) + ", height " +
                    std::to_string(g_hc_ps_shown.h) + "; at rest " +
                    std::to_string(g_hc_ps_at_rest.the) + ", " + std::to_string(g_hc_ps_at_rest.h));
          APP_handlemenu(HC_CMD_SAVE);
        });
    add("saved", hc_ps_main_view, [] {
      check(stg.acf_mod == 0, "not saved");
      PLAT_push_quit();
    });
    run_child(kHcPsRow, tree_);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");

  const hc_ps_rest saved = hc_ps_rest_in_file(zeroed);
  EXPECT_NEAR(saved.h, g_hc_ps_at_rest.h, 0.01f);
  EXPECT_NEAR(saved.the, g_hc_ps_at_rest.the, 0.05f);

  // The simulator reads it with every check passing.
  global_guard_class guard;
  app_program = PROG_AVIORNA;
  CON_set_units(con);
  APP_set_paths(tree_ + "/");
  ACF_install_hooks();
  for (int s = 0; s < ACF_SLOTS; ++s) clear_flt(s);
  clear_acf(1);
  hc_ps_set_text(veh[1].path, sizeof(veh[1].path), zeroed);
  hc_ps_set_text(veh[1].name, sizeof(veh[1].name), "Zeroed.acf");
  ASSERT_EQ(IO_acf(0, 1, 1), 1);
  EXPECT_EQ(ACF_check_first_failure(1).check, 0);
  EXPECT_NEAR(veh[1].h_eqlbm, g_hc_ps_at_rest.h, 0.01f);
  EXPECT_NEAR(veh[1].the_eqlbm, g_hc_ps_at_rest.the, 0.05f);
  clear_acf(1);
}

TEST_F(HullcraftSettling, TheBatchResaveWritesSettledValues) {
  const std::string zeroed = tree_ + kHcPsZeroed;
  if (death_folder_class::in_parent()) {
    write_res(tree_, 0);
    hc_ps_write_zeroed(tree_, zeroed);
  }
  const hc_ps_rest generated = hc_ps_rest_in_file(tree_ + kHcPsTrainer);

  auto child = [&] {
    reach_menu_bar(PROG_HULLCRAFT);
    add("the walk", hc_ps_main_view, [] { APP_handlemenu(HC_CMD_BATCH); });
    add("the notice", [] { return mnw.top_win == ALERT_WINDOW && have_done_first_update; },
        [] { press_return(); });
    add("the walk is done", [] { return hc_ps_main_view() && !HC_batch_running(); }, [] {
      check(!hc_ps_shown_containing("could not"), "the walk left an aircraft out");
      stg.acf_mod = 0;
      PLAT_push_quit();
    });
    run_child(kHcPsRow, tree_);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");

  // The zeroed copy: its height, which settles first, nearer the generator's; its pitch, which
  // swings up before it settles, a number within the rule's limits.
  const hc_ps_rest after = hc_ps_rest_in_file(zeroed);
  ASSERT_TRUE(std::isfinite(after.h) && std::isfinite(after.the));
  EXPECT_LT(std::fabs(after.h - generated.h), 0.5f * std::fabs(generated.h));
  EXPECT_LE(std::fabs(after.the), 30.0f);
  // The trainer, starting from its stored values, keeps them.
  const hc_ps_rest trainer = hc_ps_rest_in_file(tree_ + kHcPsTrainer);
  EXPECT_NEAR(trainer.h, generated.h, 0.001f);
  EXPECT_NEAR(trainer.the, generated.the, 0.01f);
}

namespace {
int g_hc_ps_new_at = -1;
std::string g_hc_ps_saved_path;
}  // namespace

TEST_F(HullcraftSettling, ANewAircraftRunForAWhileCanBeSavedAs) {
  if (death_folder_class::in_parent()) write_res(tree_, 0);
  auto child = [&] {
    reach_menu_bar(PROG_HULLCRAFT);
    add("New", hc_ps_main_view, [] {
      APP_handlemenu(HC_CMD_NEW);
      g_hc_ps_new_at = state().frame;
    });
    add("200 frames later",
        [] { return hc_ps_main_view() && state().frame >= g_hc_ps_new_at + 200; }, [] {
          const std::string bad = FLD_first_non_finite(0);
          check(bad.empty(), "not finite after 200 frames: " + bad);
          APP_handlemenu(HC_CMD_SAVE_AS);
        });
    add("the save browser",
        [] { return mnw.top_win == OPENSAVE_WIN_SAVE && have_done_first_update; }, [] {
          hc_ps_set_text(C_s_input, TEXT_MAX, "N.acf");
          press_return();
        });
    // The aircraft checks run after the write; their alert may already have taken the Return.
    add("the save is done",
        [] { return (mnw.top_win == ALERT_WINDOW && have_done_first_update) || hc_ps_main_view(); },
        [] {
          if (mnw.top_win == ALERT_WINDOW) press_return();
        });
    add("saved", hc_ps_main_view, [] {
      check(stg.acf_mod == 0, "not saved");
      check(std::string(veh[0].name) == "N.acf", std::string("name ") + veh[0].name);
      g_hc_ps_saved_path = veh[0].path;
      check(TEST_read_file(g_hc_ps_saved_path).size() == 1409905u,
            "no whole file at " + g_hc_ps_saved_path);
      check(!hc_ps_shown_containing("I cannot save this airplane"), "the save was refused");
      check(hc_ps_shown_containing("You entered a Vne of zero!"), "the checks did not run");
      for (int g = 0; g < 3; ++g)
        check(std::isfinite(veh[0].gear[g].scon) && std::isfinite(veh[0].gear[g].damp),
              "gear " + std::to_string(g) + " spring not finite");
      PLAT_push_quit();
    });
    run_child(kHcPsRow, tree_);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");

  // The file as written: its resting values are numbers, and so is every float the simulator's
  // reader would otherwise have to repair.
  std::string found;
  for (const auto& e : std::filesystem::recursive_directory_iterator(tree_))
    if (e.path().filename() == "N.acf") found = e.path().string();
  ASSERT_FALSE(found.empty()) << "no N.acf in the tree";
  const hc_ps_rest rest = hc_ps_rest_in_file(found);
  EXPECT_TRUE(std::isfinite(rest.h));
  EXPECT_TRUE(std::isfinite(rest.the));
}
