// A language click among the rendering options window's language buttons, with the simulator's own aircraft reload and
// recorders for the scenery and the flight: the texts and menus of the clicked language are
// read, the user's aircraft (not the default) is loaded again, the scenery reloads and the flight
// restarts; a click on the language already chosen does the same; a user aircraft whose file has
// gone gives the default aircraft.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/acf_struct.h"
#include "core/mnw_struct.h"
#include "core/ren_struct.h"
#include "shell/lang_texts.h"
#include "shell/macibm_init.h"
#include "sim/aviorna_app.h"
#include "sim/windows/windows.h"
#include "tests/aircraft/loader_fixture.h"
#include "tests/support/flight/flight_harness.h"
#include "tests/sim/win_fixture.h"

namespace win_lang_switch_test {

constexpr int kWork = 5;
constexpr const char* kUser = "Aircraft/Fixture/Fixture.acf";
constexpr const char* kDefault = "Aircraft/General Aviation/Trainer/Trainer.acf";
constexpr int kProbeText = 5;  // a text number both languages carry, with their own words

struct resets_struct {
  int scenery = 0, flights = 0;
};
resets_struct& resets() {
  static resets_struct r;
  return r;
}

class WinLangSwitch : public win_fixture::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    tree_ = std::make_unique<loader_fixture::tree_class>();
    MACIBM_align_image_areas();  // slot 0 brings its panel images
    // The default aircraft and the user's own, different files of the same small aircraft.
    loader_fixture::fill_fixture(kWork);
    tree_->write(kWork, kDefault);
    loader_fixture::fill_fixture(kWork);
    tree_->write(kWork, kUser);
    for (int lang : {LANG_ENGLISH, LANG_FRENCH}) {
      std::string folder = LANG_FOLDERS[lang];
      folder.pop_back();
      for (const char* kind : {"text", "menus"})
        std::filesystem::create_directories(app_path + "Resources/" + kind + "/" + folder);
      const std::string words = lang == LANG_ENGLISH ? "english words" : "mots francais";
      TEST_write_file(app_path + "Resources/text/" + folder + "/Aviorna.txt",
                      "I\n1 version\n" + std::to_string(kProbeText) + " " + words + "\n-1\n");
      TEST_write_file(app_path + "Resources/menus/" + folder + "/Aviorna.txt",
                      "I\n1 version\nfree\n");
    }
    FLIGHT_ensure_ins_specs();
    tree_->request(0, tree_->acf(kUser));
    ASSERT_EQ(load_plane(0, 0), 1) << "the user's aircraft loads";
    ASSERT_STREQ(veh[0].name, "Fixture.acf");
    user_path_ = veh[0].path;

    resets() = resets_struct{};
    lang_reset_hooks_struct hooks;
    hooks.reload_aircraft = AVIORNA_reload_user_aircraft;
    hooks.reload_scenery = [] { ++resets().scenery; };
    hooks.restart_flight = [] { ++resets().flights; };
    MACIBM_set_lang_reset_hooks(hooks);

    mnw.lang = LANG_ENGLISH;
    open_window(11, 87.0f, 1.0f, 850.0f, 766.0f);
  }
  void TearDown() override {
    MACIBM_set_lang_reset_hooks({});
    REN_take_kept_aircraft();
    mnw.lang = LANG_ENGLISH;
    tree_.reset();
    WindowTest::TearDown();
  }

  // A click on language `lang`'s button of the rendering window.
  static void click_language(int lang) {
    frame(REN_language_buttons, 750.0f, 597.0f - 20.0f * lang + 2.0f, true);
  }

  std::unique_ptr<loader_fixture::tree_class> tree_;
  std::string user_path_;
};

TEST_F(WinLangSwitch, KeepsTheUsersAircraftAndReloadsTheRest) {
  struct step {
    int lang;
    const char* words;
  };
  int n = 0;
  for (const step& s : {step{LANG_FRENCH, "mots francais"}, step{LANG_FRENCH, "mots francais"},
                        step{LANG_ENGLISH, "english words"}}) {
    SCOPED_TRACE("click " + std::to_string(++n));
    click_language(s.lang);
    EXPECT_EQ(mnw.lang, s.lang);
    EXPECT_EQ(stl.text[kProbeText], s.words) << "the clicked language's texts";
    EXPECT_STREQ(veh[0].name, "Fixture.acf") << "the user's aircraft, not the default";
    EXPECT_EQ(std::string(veh[0].path), user_path_);
    EXPECT_EQ(resets().scenery, n);
    EXPECT_EQ(resets().flights, n);
  }
}

TEST_F(WinLangSwitch, AGoneAircraftFileGivesTheDefault) {
  std::filesystem::remove(tree_->acf(kUser));
  click_language(LANG_FRENCH);
  EXPECT_STREQ(veh[0].name, "Trainer.acf");
  EXPECT_EQ(resets().scenery, 1);
  EXPECT_EQ(resets().flights, 1);
  EXPECT_FALSE(REN_take_kept_aircraft()) << "what was kept is used once";
}

}  // namespace win_lang_switch_test
