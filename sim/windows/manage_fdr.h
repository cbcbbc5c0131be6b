// The flight data recorder window (window 13): the file format explained, the file button, the
// file's header and a scrolling table of its rows. Main thread, once a frame while it is open.
#pragma once
#include <string>

// Scroll state, kept while the window is closed.
extern float fdr_x_os;  // horizontal scroll of the table, 0..3000
extern int fdr_f_cen;   // first row whose values are shown

// Draws the window and handles its controls for one frame; the file button reads the chosen
// file in the same frame.
void manage_fdr();

// The drawing decisions, apart from the drawing.
// A row's place relative to f_cen: -1 is the label row; rows outside -1..35 are not drawn.
inline int FDR_row_place(int f, int f_cen) { return f - f_cen; }
inline bool FDR_row_shown(int f, int f_cen) {
  return FDR_row_place(f, f_cen) >= -1 && FDR_row_place(f, f_cen) <= 35;
}
// Left edge of column k (0..94) at scroll x_os: 40 units a column from x 20.
inline float FDR_column_x(int k, float x_os) { return 20.0f - x_os + 40.0f * float(k); }
// A label in two lines: its first five characters above, from the seventh on below.
void FDR_split_label(const std::string& label, std::string* upper, std::string* lower);
// Decimals a cell shows: none above 9999, else one.
inline int FDR_cell_decimals(float v) { return v > 9999.0f ? 0 : 1; }

// One table cell: the label halves on the label row (place -1), else the value; returns the next
// column's x.
float fdr_display_dat(int fdisp, float x, float y, const std::string& label, float input);
