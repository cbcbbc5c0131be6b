// Widgets only the editors use: number fields that begin an undo command just before a click
// changes their value, a row of character cells, a picture button from the interface texture,
// a check box on a byte and a whole-number field sized by its digits.
//
// As the widgets of shell/btn_values.h: one call per frame, window coordinates in logical units
// with y up, this frame's input from mnw. What each widget decides is a *_step function beside
// it that tests call without drawing. Main thread only.
#pragma once
#include <cstdint>
#include <string>

struct mnw_struct;

// ---- number fields with undo ---------------------------------------------------------------------

// What one frame of an undo-aware number field decided.
struct btn_undo_step_struct {
  double var;      // the new value, within lo..hi
  int changed;     // a digit cell was clicked (the widget's result)
  int begin_undo;  // the click changes the value: begin the command before applying it
  int show_help;
};
btn_undo_step_struct BTN_flt_range_undo_step(const mnw_struct& m, float x, float y, double var,
                                             int dig, int dec, double lo, double hi);

// BTN_flt_range that calls UNDO_BeginCommand(undo) (undo not null) just before a click changes
// *var. The caller completes the command in the same frame when the result is 1, so every digit
// click is one undo step; a click that changes nothing begins nothing.
int BTN_flt_range_undo(float x, float y, float* var, int dig, int dec, float lo, float hi,
                       const std::string& label0, const char* undo);
// The same with the limits the digits show (BTN_flt): +-BTN_flt_hi(dig, dec), 0 below unsigned.
int BTN_flt_undo(float x, float y, float* var, int dig, int dec, int sign,
                 const std::string& label0, const char* undo);

// ---- character cells -----------------------------------------------------------------------------

// What one frame of a row of `dim` character cells decided.
struct btn_chars_step_struct {
  int cell;      // the cell clicked, -1 none
  char value;    // its new character
  int help_cell; // the cell whose box the mouse is on, -1 none
};
// A click within x + 10d .. x + 10d + 10, y - 18 .. y + 24 steps cell d through the 38-code
// character set (code_to_char): below y + 3 one code up, at or above one code down, wrapping
// within 0..37. The character is upper-cased first. Nothing reacts while a menu is open.
btn_chars_step_struct BTN_chars_step(const mnw_struct& m, float x, float y, const char* chars,
                                     int dim);
// Draws and edits chars[0 .. dim - 1] in place; nothing is recorded for undo. 1 on a change.
int BTN_chars(float x, float y, char* chars, int dim, const std::string& label0);

// ---- picture button ------------------------------------------------------------------------------

struct btn_icon_step_struct {
  int hover;    // the mouse is within the centre +- (sdx, sdy) and no menu is open
  int clicked;  // ... and it was clicked this frame
};
btn_icon_step_struct BTN_icon_step(const mnw_struct& m, float x_center, float y_center, float sdx,
                                   float sdy);
// The interface-texture element (sc_on, tc_on) when var is set, else (sc_off, tc_off), at the
// centre with half-size (sdx, sdy) in `color`; shows the label's help on hover. 1 when clicked.
int BTN_icon(float x_center, float y_center, float sc_off, float tc_off, float sc_on, float tc_on,
             float sdx, float sdy, int color, int var, const std::string& label0);

// ---- byte check box and whole numbers ------------------------------------------------------------

// A check box on a one-byte flag: the low byte of BTN_bool's value is stored back.
int BTN_xbyt(float x, float y, std::uint8_t* var, const std::string& label0);

// The limits of a whole-number field of `dig` digits (held to 1..10): hi = 10^dig - 1 computed in
// float, lo = -hi when sign, else 0.
void BTN_int_limits(int dig, int sign, float* lo, float* hi);
// BTN_int_range within those limits; the digit count held to 1..10 as well.
int BTN_int(float x, float y, int* var, int dig, int sign, const std::string& label0);
