// The aircraft editor's data windows as tables: each window lists the fields of the tab in force
// (what it edits, the widget, digits, limits, place, label and whether it shows this frame) and
// one loop draws them. Tests walk the same tables. Main thread only.
#pragma once
#include <string>
#include <vector>

enum hc_field_kind_enum {
  HCF_NUMBER = 0,  // a digit field on a float (BTN_flt / BTN_flt_range)
  HCF_WHOLE = 1,   // a digit field on an int (BTN_int_range)
  HCF_BOX = 2,     // a check box on an int
  HCF_LIST = 3,    // a pop-up list on an int
};

// One field. A number may be shown through a view: shown = (stored - base) * scale, written back
// only when the widget changed or limited what it showed, so an untouched value stays exact.
struct hc_field_struct {
  const char* name = "";
  int kind = HCF_NUMBER;
  float* f = nullptr;
  int* i = nullptr;
  int dig = 0, dec = 0;
  float lo = 0.0f, hi = 0.0f;
  float x = 0.0f, y = 0.0f;
  std::string label;
  std::string items;  // the '-'-separated items of a list
  bool shown = true;
  int tag = 0;        // what the window does after a change (its own codes; 0 nothing)
  float scale = 1.0f, base = 0.0f;
  const float* lo_from = nullptr;  // the lower limit is this value as it stands when drawn
};

// Text n of the editor's language table ("" outside it).
std::string HC_text(int n);

// A number field whose limits follow from its digits: +-(the largest value they show) when
// sign, else 0 up.
hc_field_struct HC_num(const char* name, float* f, float x, float y, int dig, int dec, int sign,
                       const std::string& label);
// A number field with its own limits.
hc_field_struct HC_range(const char* name, float* f, float x, float y, int dig, int dec, float lo,
                         float hi, const std::string& label);
hc_field_struct HC_whole(const char* name, int* i, float x, float y, int dig, float lo, float hi,
                         const std::string& label);
hc_field_struct HC_box(const char* name, int* i, float x, float y, const std::string& label);
hc_field_struct HC_list(const char* name, int* i, float x, float y, const std::string& items,
                        const std::string& label);

// Draws one field (nothing when hidden); 1 when the user changed it this frame (a list: picked).
int HC_draw_field(const hc_field_struct& f);
