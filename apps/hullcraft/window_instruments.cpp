// The instruments window (601): custom scales of the first 29 dials and digital readouts.
#include <string>
#include <vector>

#include "apps/hullcraft/data_windows.h"
#include "apps/hullcraft/stg_struct.h"
#include "core/acf_struct.h"
#include "core/mnw_struct.h"
#include "shell/btn_widgets.h"

namespace {

// The halving value's label: no name, only the help.
const char* const WIN_INS_HALVE_HELP =
    "| { Fast aircraft often compress the high end of the airspeed dial: above this speed the "
    "scale is halved.";

}  // namespace

// Fifteen rows fill a column from the top down, 45 apart, and the rest go to a second column 514
// to the right. Row 14 is at (52, 40), row 15 at (566, 670) and row 28 at (566, 85).
void instruments_row_place(int i, float* x, float* y) {
  *x = 52.0f + 514.0f * static_cast<float>(i / 15);
  *y = 670.0f - 45.0f * static_cast<float>(i % 15);
}

// Each run covers the rows after the previous run up to its own last, so the table must stay in
// rising order. Row 5 passes 0, 1 and 4 and stops at 6, giving 3 digits and no decimals. A row
// past 28 gets 3 and 1.
void instruments_row_digits(int i, int* dig, int* dec) {
  static const struct {
    int last, dig, dec;
  } kRuns[] = {{0, 4, 0},  {1, 4, 2},  {4, 5, 0},  {6, 3, 0},  {7, 4, 1},  {8, 4, 2},
               {10, 5, 0}, {12, 4, 0}, {15, 3, 0}, {22, 3, 2}, {23, 5, 0}, {27, 3, 2},
               {28, 3, 1}};
  for (const auto& r : kRuns)
    if (i <= r.last) {
      *dig = r.dig;
      *dec = r.dec;
      return;
    }
  *dig = 3;
  *dec = 1;
}

namespace {

// Row i's fields: its switch first, then the fields it shows.
std::vector<hc_field_struct> win_ins_row(veh_struct& v, int tab, int i) {
  std::vector<hc_field_struct> out;
  float x = 0.0f, y = 0.0f;
  int d = 0, c = 0;
  instruments_row_place(i, &x, &y);
  instruments_row_digits(i, &d, &c);
  // The row names are consecutive texts from 467 on, so their order must match the rows.
  const std::string name = HC_text(467 + i) + HC_text(94);
  const float fd = static_cast<float>(d);
  if (tab == 0) {
    const bool on = v.cus_rnd_use[i] != 0;
    out.push_back(HC_box("cus_rnd_use", &v.cus_rnd_use[i], x + 5, y, name));
    // The start moves left by 10 per digit to line up the right-hand ends: the low value starts at
    // x + 40 with 5 digits and at x + 60 with 3.
    std::vector<hc_field_struct> row = {
        HC_num("cus_rnd_lo_val", &v.cus_rnd_lo_val[i], x + 90 - 10 * fd, y, d, c, 1, HC_text(284)),
        HC_num("cus_rnd_hi_val", &v.cus_rnd_hi_val[i], x + 160 - 10 * fd, y, d, c, 1,
               HC_text(285)),
        HC_num("cus_rnd_lo_ang", &v.cus_rnd_lo_ang[i], x + 205, y, 3, 0, 1, HC_text(292)),
        HC_num("cus_rnd_hi_ang", &v.cus_rnd_hi_ang[i], x + 255, y, 4, 0, 1, HC_text(293)),
        HC_box("cus_rnd_mirror", &v.cus_rnd_mirror[i], x + 315, y + 15, HC_text(297)),
        HC_box("cus_non_lin", &v.cus_non_lin[i], x + 315, y, "|-halve over"),
        HC_box("cus_rnd_label", &v.cus_rnd_label[i], x + 315, y - 15, HC_text(298))};
    for (hc_field_struct& f : row) f.shown = on;
    out.insert(out.end(), row.begin(), row.end());
    hc_field_struct halve =
        HC_num("cus_doub_val", &v.cus_doub_val[i], x + 440 - 10 * fd, y, d, c, 1,
               WIN_INS_HALVE_HELP);
    halve.shown = on && v.cus_non_lin[i] != 0;
    // This field must stay last in the row, because INSTRUMENTS_update reaches it through
    // row.back().
    out.push_back(halve);
  } else {
    const bool on = v.cus_dig_use[i] != 0;
    out.push_back(HC_box("cus_dig_use", &v.cus_dig_use[i], x + 5, y, name));
    std::vector<hc_field_struct> row = {
        HC_num("cus_dig_offset", &v.cus_dig_offset[i], x + 70, y, 6, 3, 1, HC_text(347)),
        HC_num("cus_dig_scale", &v.cus_dig_scale[i], x + 190, y, 6, 3, 1, HC_text(394)),
        HC_whole("cus_dig_dig", &v.cus_dig_dig[i], x + 320, y, 1, 1, 6, HC_text(395)),
        HC_whole("cus_dig_dec", &v.cus_dig_dec[i], x + 345, y, 1, 0, 6, HC_text(396))};
    for (hc_field_struct& f : row) f.shown = on;
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

}  // namespace

// Joins the rows into one list with the same builder that the drawing uses, so both have the same
// fields in the same order.
std::vector<hc_field_struct> instruments_fields(veh_struct& v, int tab) {
  std::vector<hc_field_struct> out;
  for (int i = 0; i < HC_INS_ROWS; ++i) {
    std::vector<hc_field_struct> row = win_ins_row(v, tab, i);
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

void INSTRUMENTS_update(float tab_dy) {
  float x2 = 0.0f, y2 = 0.0f, x3 = 0.0f, y3 = 0.0f;
  BTN_subwin(tab_dy, 13, 10, 10, mnw.win_dx / 2 - 18, -1, "", x2, y2);
  BTN_subwin(tab_dy, 13, x2, 10, -1, -1, "", x3, y3);
  // Drawn row by row: a switch turned on shows its row's fields in the same frame.
  veh_struct& v = veh[0];
  for (int i = 0; i < HC_INS_ROWS; ++i) {
    std::vector<hc_field_struct> row = win_ins_row(v, stg.limsW_tab, i);
    // The switch is drawn from the first list; a change rebuilds the row, since the shown flags
    // were set from the old value.
    if (HC_draw_field(row[0])) row = win_ins_row(v, stg.limsW_tab, i);
    // Starts at 1 because the switch is already drawn. The halve box comes before the halving
    // value in the row, so setting that flag here takes effect before the loop gets to it.
    for (size_t k = 1; k < row.size(); ++k)
      if (HC_draw_field(row[k]) && row[k].i == &v.cus_non_lin[i])
        row.back().shown = v.cus_rnd_use[i] != 0 && v.cus_non_lin[i] != 0;
  }
}
