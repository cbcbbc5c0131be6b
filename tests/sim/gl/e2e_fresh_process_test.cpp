// The whole-program harness itself: the child in which a program's WinMain runs is a fresh
// process whatever the test process did before, and the harness refuses to start a program in a
// child that has the tests' state all the same.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "core/hl_types.h"
#include "core/program.h"
#include "platform/gl_window.h"
#include "platform/random.h"
#include "shell/tex_scale.h"
#include "shell/tman.h"
#include "tests/sim/gl/e2e_harness.h"
#include "tests/support/gl/shell_gl_fixture.h"
#include "tests/support/global_guard.h"
#include "tests/support/global_guard_shell.h"

namespace {

// The variables a user's start gets from the test program's environment, as the parent has them.
constexpr const char* kFpKept[] = {"ALSOFT_DRIVERS", "CORVESSA_LOOPBACK_ONLY", "SDL_VIDEODRIVER"};
const std::string kFpParentEnv = "parent environment.txt";

// WinMain's place: what the process holds when the program would start.
int fp_probe_win_main(void*, void*, char*, int) {
  e2e::check_fresh_process();
  e2e::check(app_path.empty(), "the installation folder is already set: " + app_path);
  // A generator seeded with 1 draws 41 first: the start of every run's sequence.
  const int first = PLAT_rand();
  e2e::check(first == 41, "the first random number is " + std::to_string(first));
  for (const char* name : e2e::user_environment_class::kTestOnly)
    if (const char* value = std::getenv(name))
      e2e::problem(std::string("the test variable ") + name + "=" + value + " reached the program");
  const std::vector<std::string> parent = e2e::lines_of(
      TEST_read_file(e2e::state().tree + "/" + kFpParentEnv));
  for (size_t k = 0; k < std::size(kFpKept); ++k) {
    const char* value = std::getenv(kFpKept[k]);
    const std::string seen = value ? std::string("=") + value : "";
    if (k >= parent.size() || seen != parent[k])
      e2e::problem(std::string(kFpKept[k]) + seen + " differs from the parent's");
  }
  return 0;
}

const e2e::program_row_struct kFpProbe = {"Aviorna", PROG_AVIORNA, 0, nullptr, 0, fp_probe_win_main};

// Loads the interface image through the texture manager on the window open now; its reference.
int fp_load_interface(const std::string& tree) {
  GL_TEST_start_shell();
  app_path = tree + "/";
  bmp_path = app_path + "Resources:bitmaps:";
  return tman.load_texture(1, LOAD_TEXTURE, TMAN_ALLOC_REF, FILTER_FILE, "interface.png");
}

// What a test could leave in the child before the program starts, done in the child.
void fp_open_test_window(const std::string&) { PLAT_gl_open(64, 64, true); }

void fp_texture_of_a_closed_window(const std::string& tree) {
  PLAT_gl_open(1024, 768, true);
  fp_load_interface(tree);
  PLAT_gl_close();
}

class FreshProcessHarness : public e2e::EndToEndTest {};

}  // namespace

// The parent holds what GL tests leave (the test window open, a texture loaded, the installation
// folder set, random numbers drawn); its child has none of it, nor the parent's test variables.
// A child given some of it before the program's start is refused with what it had.
TEST_F(FreshProcessHarness, TheChildStartsAsAUsersProcessAndIsRefusedOtherwise) {
  struct case_struct {
    const char* name;
    void (*before_run)(const std::string& tree);  // in the child; null: nothing
    int code;
    const char* report;
  };
  const case_struct cases[] = {
      {"fresh", nullptr, 0, ""},
      {"the test window opened", fp_open_test_window, 1,
       "the test window is open before the program starts(.|\n)*a GL context is current before "
       "the program starts"},
      {"a texture of a closed window", fp_texture_of_a_closed_window, 1,
       "textures loaded before the program starts: 1"},
  };
  // The guard too is the parent's: made in the child, it would reset what it keeps there.
  std::optional<global_guard_class> guard;
  int parent_ref = -1;
  if (death_folder_class::in_parent()) {
    guard.emplace();
    ASSERT_TRUE(PLAT_gl_is_open());
    parent_ref = fp_load_interface(tree_);
    ASSERT_GT(tman.ref_dat.at(parent_ref).tex_vram, 0);
    PLAT_rand();
    std::string kept;
    for (const char* name : kFpKept) {
      const char* value = std::getenv(name);
      kept += (value ? std::string("=") + value : std::string()) + "\n";
    }
    TEST_write_file(tree_ + "/" + kFpParentEnv, kept);
  }
  for (const case_struct& c : cases) {
    SCOPED_TRACE(c.name);
    auto child = [&] {
      if (c.before_run) c.before_run(tree_);
      e2e::run_child(kFpProbe, tree_);
    };
    EXPECT_EXIT(child(), ::testing::ExitedWithCode(c.code), c.report);
  }
  if (parent_ref >= 0) tman.unload_texture(parent_ref);
}
