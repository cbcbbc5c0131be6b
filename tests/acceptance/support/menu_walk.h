// Choosing from a program's menus as a person does: the bar title clicked, each submenu opened by
// a click on the item that carries it, the item clicked, every click made once the menu it needs
// is seen drawn.
//
// Where the titles and items lie is not written into the tests: the program's own menu file in
// the copied tree is laid out by the same reader the program uses, at the screen the tests run
// at, so a caption that moves in the generator moves here too.
#pragma once
#include <string>
#include <vector>

#include "tests/acceptance/support/screen_checks.h"
#include "tests/acceptance/support/x_session.h"

// One click of a menu walk: the caption and the box it answers in (screen pixels, y up).
struct acc_menu_step_struct {
  std::string caption;
  acc_box_struct box;
  int x() const { return (box.x1 + box.x2) / 2; }
  int y() const { return (box.y1 + box.y2) / 2; }
};

// The clicks that choose the item the captions lead to in `program`'s English menu file of the
// copied tree (`tree` with a trailing '/'): the title on the bar, the caption of each submenu's
// opening item, the item's own caption. Empty, with `fault` saying what was missing, when the
// menus lack any of them.
std::vector<acc_menu_step_struct> ACC_menu_steps(const std::string& tree, int program,
                                                 const std::vector<std::string>& captions,
                                                 std::string* fault);

// Walks the menus to the item and clicks it. Before each click after the first it waits until the
// box to be clicked differs from the screen the walk began on (the pull-down or submenu drawn over
// it). False (the test failed) when the menus lack a caption or a menu never shows.
bool ACC_choose_menu(acc_run_struct& run, int program, const std::vector<std::string>& captions);
