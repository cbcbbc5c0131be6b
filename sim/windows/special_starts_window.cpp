// Window 8: the aircraft and situation files the special starts and joystick buttons load, and
// the speed, altitude and heading of the refuelling, air-drop and formation starts. Nothing
// starts here; every field is read at its next use.
#include <string>

#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/scan.h"
#include "core/stl_struct.h"
#include "core/win_ids.h"
#include "shell/btn_values.h"
#include "shell/btn_widgets.h"
#include "shell/text_ids.h"
#include "sim/stg_struct.h"
#include "sim/windows/windows.h"

namespace special_starts_window {

constexpr int FILL_NONE = 19;
constexpr int PANEL_STYLE = 13;
constexpr int AIRCRAFT_FILES = 2, SITUATION_FILES = 8;
constexpr float FILE_X = 55.0f;

struct file_row_struct {
  float y;
  char* field;
  int file_type;
  int text;
};

struct number_row_struct {
  float x, y;
  float* field;
  int dig, dec;
  bool heading;
  int text;
};

}  // namespace special_starts_window

std::string WIN_display_name(const std::string& path) {
  for (size_t i = path.size(); i-- > 1;)
    if (path[i] == ':' || path[i] == '/' || path[i] == '\\') return path.substr(i + 1);
  return path;
}

void manage_acf() {
  namespace ss = special_starts_window;
  using ss::file_row_struct;
  using ss::number_row_struct;
  const file_row_struct files[] = {
      {450.0f, stg.acf_path_shuttle, ss::AIRCRAFT_FILES, TXT_ACF_SHUTTLE},
      {425.0f, stg.acf_path_tow, ss::AIRCRAFT_FILES, TXT_ACF_TOW},
      {400.0f, stg.acf_path_ref_airforce, ss::AIRCRAFT_FILES, TXT_ACF_TANKER_AIRFORCE},
      {375.0f, stg.acf_path_ref_navy, ss::AIRCRAFT_FILES, TXT_ACF_TANKER_NAVY},
      {350.0f, stg.acf_path_carry, ss::AIRCRAFT_FILES, TXT_ACF_CARRIER},
      {300.0f, stg.cus_sit_1, ss::SITUATION_FILES, TXT_ACF_SITUATION_1},
      {275.0f, stg.cus_sit_2, ss::SITUATION_FILES, TXT_ACF_SITUATION_2},
      {250.0f, stg.cus_sit_3, ss::SITUATION_FILES, TXT_ACF_SITUATION_3},
  };
  const number_row_struct numbers[] = {
      {200.0f, 165.0f, &stg.ref_v_ktas, 5, 0, false, TXT_ACF_REF_SPEED},
      {190.0f, 115.0f, &stg.ref_alt_ft, 6, 0, false, TXT_ACF_REF_ALT},
      {220.0f, 65.0f, &stg.ref_psi_true, 3, 0, true, TXT_ACF_REF_HEADING},
      {500.0f, 165.0f, &stg.car_v_ktas, 5, 0, false, TXT_ACF_CAR_SPEED},
      {490.0f, 115.0f, &stg.car_alt_ft, 6, 0, false, TXT_ACF_CAR_ALT},
      {520.0f, 65.0f, &stg.car_psi_true, 3, 0, true, TXT_ACF_CAR_HEADING},
      {800.0f, 165.0f, &stg.for_v_rat, 5, 3, false, TXT_ACF_FOR_SPEED},
      {790.0f, 115.0f, &stg.for_alt_ft, 6, 0, false, TXT_ACF_FOR_ALT},
      {820.0f, 65.0f, &stg.for_psi_true, 3, 0, true, TXT_ACF_FOR_HEADING},
  };

  BTN_fillwin(1, ss::FILL_NONE);
  float x2 = 0.0f, y2 = 0.0f;
  BTN_subwin(0.0f, ss::PANEL_STYLE, -1.0f, -1.0f, -1.0f, 206.0f, "", x2, y2);
  float x3 = 0.0f, y3 = 0.0f;
  BTN_subwin(0.0f, ss::PANEL_STYLE, -1.0f, y2, -1.0f, -1.0f, "", x3, y3);

  // Names are taken before any row runs: a file chosen this frame shows from the next.
  char names[std::size(files)][STG_PATH_CHARS];
  for (size_t r = 0; r < std::size(files); ++r)
    C_to_C(WIN_display_name(files[r].field).c_str(), names[r]);

  for (size_t r = 0; r < std::size(files); ++r) {
    const file_row_struct& row = files[r];
    char sel[STG_PATH_CHARS];
    C_to_C(row.field, sel);
    // The 500-byte selector refuses a choice that does not fit, so a row never overflows.
    if (BTN_select_file(ss::FILE_X, row.y, names[r], sel, row.file_type, OPENSAVE_WIN_OPEN,
                        stl.text[row.text]))
      C_to_C(sel, row.field);
  }

  for (const number_row_struct& n : numbers) {
    if (n.heading)
      BTN_flt_range(n.x, n.y, *n.field, n.dig, n.dec, 0.0f, 360.0f, stl.text[n.text]);
    else
      BTN_flt(n.x, n.y, *n.field, n.dig, n.dec, 0, stl.text[n.text]);
  }
}
