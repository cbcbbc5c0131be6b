// What the setting windows draw through services that paint with GL themselves, beside the
// widgets: a record of function pointers the simulator binds once at start
// (AVIORNA_bind_window_drawing), one of the hook tables (core/hook_table.h), so an entry the
// simulator leaves unbound is named in its start-up line. Every entry is always callable: an
// unbound one draws nothing. Tests without a GL context bind recorders of their own and put the
// record back. Main thread only.
#pragma once
#include <vector>

#include "core/hook_table.h"

#define WINDOW_DRAWING_ENTRIES(X)                                                                  \
  /* The weather radar's picture (CLOU_radar_plot, render/clou.h): clipped to (x1_clip, y1_clip)  \
     ..(x2_clip, y2_clip), the field's corners at (x1_text, y1_text) and (x2_text, y2_text), all   \
     from the open window's origin, turned by -psi degrees about it, in palette colour `col` at    \
     `alpha`. Unbound: nothing. */                                                                 \
  X(void, radar_plot, (float x1_clip, float x1_text, float y1_clip, float y1_text, float x2_clip,  \
      float x2_text, float y2_clip, float y2_text, int col, float alpha, float psi))

struct window_drawing_struct {
  WINDOW_DRAWING_ENTRIES(HOOK_MEMBER)
};
inline constexpr int WINDOW_DRAWING_COUNT = 0 WINDOW_DRAWING_ENTRIES(HOOK_COUNT_ONE);

// The entries by name (record "windows"), each bound or left to its default.
std::vector<hook_entry_struct> WINDOW_drawing_entries();

// Replaces the whole record (copied); a null entry takes its unbound behaviour.
void WINDOW_set_drawing(const window_drawing_struct& drawing);
// The record in use; every entry is non-null.
const window_drawing_struct& WINDOW_drawing();
// Back to the unbound record.
void WINDOW_reset_drawing();
