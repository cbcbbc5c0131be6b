// The rendering-statistics panel: a grid of small grey boxes over the frame, each with a
// two-line caption and one of the counters the drawing filled this frame. Main thread.
#pragma once
#include <string>

#include "render/overlay.h"

struct ren_struct;

// How a cell shows its value.
enum ren_stat_format_enum {
  RSTAT_INT,      // "% 8d"
  RSTAT_FLOAT,    // "%8.2f"
  RSTAT_PERCENT,  // "%4.1f%%" of 100 x numerator / denominator, "  - " for a denominator of 0
  RSTAT_RATE      // 1 / period as "%8.2f", "  - " for a period of 0 or less
};

// What a cell reads: a number, or a numerator and a denominator for the percentages. The frame
// period is passed in beside the record.
struct ren_stat_value_struct {
  double num = 0, den = 0;
};

struct ren_stat_cell_struct {
  float y;  // lower edge of the box
  float x;  // left edge of the box and of the texts
  const char* caption1;
  const char* caption2;
  int format;
  ren_stat_value_struct (*value)(const ren_struct& ren, float prd_FM);
};

inline constexpr int RSTAT_CELLS = 35;
inline constexpr float RSTAT_BOX_DX = 90.0f;
inline constexpr float RSTAT_BOX_DY = 40.0f;

// The cells, in drawing order.
const ren_stat_cell_struct* RSTAT_table();
// The text a cell shows for a value.
std::string RSTAT_format(int format, const ren_stat_value_struct& value);
// The panel's boxes and texts for the record and frame period.
ovl_items RSTAT_items(const ren_struct& ren, float prd_FM);

// The panel's items in the order they are drawn: every box first, then every text, when that
// gives the same picture, i.e. no text reaches a box that comes after it in `items` (glyphs
// `glyph_scale` times their size, as the text drawing scales them); otherwise `items` as they
// are. Boxes first, the texts are one rasteriser state instead of one per cell.
ovl_items RSTAT_draw_order(const ovl_items& items, float glyph_scale);

// Draws the panel from ren and the frame period.
void show_ren_stats();
