/*
 * Turns a list of captions into mouse clicks in a running program. The menu file is first laid out
 * in this process's own global menu table, where each caption is looked up and its box copied into
 * a step. The globals are put back before the steps are used. The steps are then clicked one by
 * one, each after the first waiting until the screen at its box has changed.
 */
#include "tests/acceptance/support/menu_walk.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/menu_struct.h"
#include "core/mnw_struct.h"
#include "core/program.h"
#include "shell/lang_texts.h"
#include "shell/menu_commands.h"
#include "shell/menus.h"

namespace {

// The test process has a menu table of its own, which the walk borrows for the layout only.
class menu_table_guard_class {
 public:
  // Must be built before the globals are changed; the destructor then restores them on each return
  // path. References into `menu` end with the guard, so results have to be copies.
  menu_table_guard_class() : menus_(menu), lang_(mnw.lang), y_off_(mnw.y_off), program_(app_program) {}
  ~menu_table_guard_class() {
    menu = menus_;
    mnw.lang = lang_;
    mnw.y_off = y_off_;
    app_program = program_;
  }
  menu_table_guard_class(const menu_table_guard_class&) = delete;
  menu_table_guard_class& operator=(const menu_table_guard_class&) = delete;

 private:
  std::vector<menu_struct> menus_;
  int lang_;
  float y_off_;
  int program_;
};

// The empty test comes first so that index 0 is read only from a name that has one.
bool mw_choosable(const item_struct& it) {
  return !it.item_name.empty() && it.item_name[0] != '-' && it.item_name[0] != '=';
}

acc_box_struct mw_box(int x1, int y1, int x2, int y2) { return {x1, y1, x2, y2}; }

}  // namespace

std::vector<acc_menu_step_struct> ACC_menu_steps(const std::string& tree, int program,
                                                 const std::vector<std::string>& captions,
                                                 std::string* fault) {
  std::vector<acc_menu_step_struct> steps;
  if (captions.empty()) {
    *fault = "no captions";
    return steps;
  }
  std::string folder = LANG_folder(LANG_ENGLISH);
  folder.pop_back();  // the ':' separator
  const std::string path =
      tree + "Resources/menus/" + folder + "/" + LANG_program_file(program);
  if (!std::filesystem::is_regular_file(path)) {
    *fault = path + " is missing";
    return steps;
  }
  menu_table_guard_class guard;
  // The programs' window fills the 768-row screen, so their bar lies at its top with no offset.
  mnw.lang = LANG_ENGLISH;
  mnw.y_off = 0.0f;
  app_program = program;
  std::vector<lang_fault_struct> read_faults;
  MACIBM_read_menu_file(path, LANG_ENGLISH, &read_faults);
  if (!read_faults.empty()) {
    *fault = path + ": " + LANG_fault_text(read_faults.front());
    return steps;
  }
  // Only a menu without a parent (-1) can be the bar title, and the first with that name wins.
  int open = -1;
  for (size_t m = 0; m < menu.size(); ++m)
    if (menu[m].menu_prnt == -1 && menu[m].menu_name == captions[0]) {
      open = static_cast<int>(m);
      break;
    }
  if (open < 0) {
    *fault = "no menu \"" + captions[0] + "\" on the bar";
    return steps;
  }
  const menu_struct& title = menu[static_cast<size_t>(open)];
  steps.push_back({captions[0], mw_box(title.menux1, title.menuy1, title.menux2, title.menuy2)});
  for (size_t k = 1; k < captions.size(); ++k) {
    const menu_struct& mn = menu[static_cast<size_t>(open)];
    // The search runs on after a match, so of two items with the same caption the last is taken.
    const item_struct* found = nullptr;
    for (const item_struct& it : mn.item)
      if (mw_choosable(it) && it.item_name == captions[k]) found = &it;
    if (!found) {
      *fault = "no item \"" + captions[k] + "\" in the menu \"" + mn.menu_name + "\"";
      // The steps found so far are dropped, because an empty list is how the caller learns of a
      // failure.
      steps.clear();
      return steps;
    }
    steps.push_back({captions[k], mw_box(found->itemx1, found->itemy1, found->itemx2, found->itemy2)});
    // The last caption is the item itself and needs no submenu.
    if (k + 1 == captions.size()) break;
    // A submenu hangs from its opening item and takes that item's box as its own.
    int sub = -1;
    // Parent and all four edges must agree, since one menu can have several submenus.
    for (size_t m = 0; m < menu.size(); ++m) {
      const menu_struct& s = menu[m];
      if (s.menu_prnt == open && !s.menu_name.empty() && s.menux1 == found->itemx1 &&
          s.menuy1 == found->itemy1 && s.menux2 == found->itemx2 && s.menuy2 == found->itemy2)
        sub = static_cast<int>(m);
    }
    if (found->item_code != MENU_CMD_SUBMENU_PARENT || sub < 0) {
      *fault = "\"" + captions[k] + "\" opens no submenu";
      steps.clear();
      return steps;
    }
    open = sub;
  }
  return steps;
}

bool ACC_choose_menu(acc_run_struct& run, int program, const std::vector<std::string>& captions) {
  std::string fault;
  const std::vector<acc_menu_step_struct> steps =
      ACC_menu_steps(run.program.tree(), program, captions, &fault);
  if (steps.empty()) {
    ADD_FAILURE() << "the menus cannot be walked: " << fault;
    return false;
  }
  // Taken before the first click, so every later comparison is with the screen without menus.
  const acc_image_struct before = run.screen.grab();
  for (size_t k = 0; k < steps.size(); ++k) {
    const acc_menu_step_struct& step = steps[k];
    if (k > 0) {
      // A person looks for the caption before clicking it: the menu that holds it drawn over
      // what was there.
      const acc_box_struct box = ACC_clip(step.box, before);
      const bool shown = run.wait_until("the menu holding \"" + step.caption + "\" drawn",
                                        [&](const acc_image_struct& s) {
                                          // More than a tenth of the box must have changed: for
                                          // 100 x 20 pixels, at least 201 of the 2000.
                                          return ACC_same_share(s, before, box, 8) < 0.9;
                                        });
      if (!shown) return false;
    }
    run.screen.click(step.x(), step.y());
  }
  return true;
}
