// The input record a widget test hands to a widget's decision: the mouse at (mx, my) in window 5,
// no menu pulled down, no entry field, `clicked` the click state.
#pragma once
#include <cstring>

#include "core/mnw_struct.h"

inline mnw_struct WIDGET_TEST_input(float mx, float my, int clicked) {
  mnw_struct m;
  std::memset(&m, 0, sizeof m);
  m.menu_up = -1;
  m.entry_field = -1;
  m.top_win = 5;
  m.mx = mx;
  m.my = my;
  m.mouse_clicked = clicked;
  return m;
}
