/*
 * Draws the recorder window afresh on each call, in a lower panel for the header and table and an
 * upper one for the help text and file button. Control runs from manage_fdr, which lays out both
 * panels and runs the sliders and the file button, to draw_table, which turns the visible
 * snapshots into cells and hands them one by one to fdr_display_dat. The functions share the
 * scroll globals, the header strings in fdr and the snapshots in pat. The table comes last, so
 * that it uses whatever the sliders and the file button changed in the same call.
 */
#include "sim/windows/manage_fdr.h"

#include "core/hl_types.h"
#include "core/snap_struct.h"
#include "core/win_ids.h"
#include "shell/btn_values.h"
#include "shell/btn_widgets.h"
#include "shell/ogl_draw.h"
#include "shell/ogl_text.h"
#include "shell/ui_texels.h"
#include "sim/snapshot.h"
#include "sim/windows/fdr_apply.h"
#include "sim/windows/fdr_file.h"

float fdr_x_os = 0.0f;
int fdr_f_cen = 0;

namespace {

constexpr int FILL_NONE = 19;
constexpr int LOWER_STYLE = 15, UPPER_STYLE = 13;
constexpr int FDR_FILE_TYPE = 7;
// Full scroll puts column 75 at the left clip edge (20 - 3000 + 40 * 75 = 20) and ends column 94
// at x 820, so the last column can be seen whole.
constexpr float X_OS_MAX = 3000.0f;
// Fixed heights, while the gray band behind them is placed from the header rows: adding or
// removing a header row moves the band but not these labels.
constexpr float LABEL_UPPER_Y = 297.0f, LABEL_LOWER_Y = 287.0f;
constexpr float CLIP_X1 = 20.0f, CLIP_X2 = 980.0f;

struct help_line_struct {
  bool gap_before;
  const char* text;
};
// The sample path names the project's own trainer.
constexpr help_line_struct HELP[] = {
    {false, "Create a text file with any name you like that ends in '.FDR'."},
    {false, "This is a flight data recorder file, storing data from an actual Flight Data "
            "Recorder, or perhaps just a simulated flight."},
    {false, "See the INSTRUCTIONS fodler for a sample FDR file. Here are the allowable FDR "
            "entries:"},
    {true, "\t  COMM : any comment"},
    {true, "\t  ACFT : the aircraft file to use, with directory path from Aviorna itself, for "
           "example: Aircraft/General Aviation/Trainer/Trainer.acf"},
    {false, "\t  TAIL : the tail number of the aircraft, for example: N8141Q. This line must come "
            "AFTER the ACFT line."},
    {true, "\t  TIME : the time of the beginning of the flight, for example: 18:54:32"},
    {false, "\t  DATE : the date of the flight, for example: 03/05/02"},
    {false, "\t  PRES : the sea-level pressure during the flight in inches HG, for example: "
            "29.92"},
    {false, "\t  TEMP : the sea-level temperature during the flight in degrees F, for example: "
            "65"},
    {false, "\t  WIND : the wind during the flight in degrees then knots, for example: 230,17"},
    {true, "\t  WARN : warning WAV file, with directory path from Aviorna itself, at a given "
           "time, for example: 10,aural_alarm.wav"},
    {false, "\t  TEXT : spoken text to be read aloud by the computer at a given time, for "
            "example: 10,Copilot left the cockpit here"},
    {false, "\t  MARK : text marker to appear in the time slider at a given time, for example: "
            "10,Approach began here"},
    {false, "\t  EVNT : flight path to be hilighted at a given time for the event duration, for "
            "example: 10,5"},
    {true, "\t  DATA : a bunch of comma-delimited floating-point numbers, following the labels "
           "in the screen below"},
    {true, "Once you have clicked below to read in the file, close this windows and play the "
           "flight in Aviorna with the VCR buttons at the top of the screen."},
};

struct header_line_struct {
  const char* caption;
  const std::string* value;  // null: the version number
  bool gap_after;
};

// The rows shown this frame, their values decoded from their snapshots without touching the
// live state.
void draw_table(float y) {
  OGL_scissors(CLIP_X1, 0.0f, CLIP_X2 - CLIP_X1, 9999.0f);
  float cells[FDR_COLUMNS];
  // Starts at -1 because with fdr_f_cen at 0 the label row is f = -1, which has no snapshot. With
  // fdr_f_cen at 10, row 9 gives the labels and rows 10 to 45 the values.
  for (int f = -1; f <= fdr.f_max; ++f) {
    if (!FDR_row_shown(f, fdr_f_cen)) continue;
    const int fdisp = FDR_row_place(f, fdr_f_cen);
    // Only shown rows move y down. The label row takes a step too, though its text ignores y, so
    // the first values land 20 below the y passed in.
    y -= 10.0f;
    // The f >= 0 test must come first, as it keeps -1 from indexing the snapshots.
    if (f >= 0 && pat.snap[f].byt_dat[0] != 0 && snap_is_usable(pat.snap[f])) {
      snap_view_struct v{};
      // The same snapshot is passed twice, so the view depends on this row alone and not on a
      // neighbour.
      snap_decode(pat.snap[f], pat.snap[f], 0.0f, &v);
      FDR_row_values(v, cells);
    } else {
      // cells outlives the row, so both branches must fill it or a row would repeat the values of
      // the one above.
      for (int col = 0; col < FDR_COLUMNS; ++col) cells[col] = FDR_live_value(col);
    }
    for (int col = 0; col < FDR_COLUMNS; ++col) {
      const float x = FDR_column_x(col, fdr_x_os);
      // Cells wholly outside the clip box draw nothing.
      if (x + 40.0f < CLIP_X1 || x > CLIP_X2) continue;
      fdr_display_dat(fdisp, x, y, FDR_column_label(col), cells[col]);
    }
  }
  OGL_scissors_end();
}

}  // namespace

// The sixth character is dropped as the separator: "pitch_rate" gives "pitch" and "rate". The size
// test matters because substr(6) throws on a label shorter than six characters.
void FDR_split_label(const std::string& label, std::string* upper, std::string* lower) {
  *upper = label.substr(0, 5);
  *lower = label.size() > 6 ? label.substr(6) : "";
}

float fdr_display_dat(int fdisp, float x, float y, const std::string& label, float input) {
  if (fdisp == -1) {
    std::string upper, lower;
    FDR_split_label(label, &upper, &lower);
    OGL_string(UI_COL_TEXT_DARK, x, LABEL_UPPER_Y, upper, OGL_NO_WRAP, CHARSET_MONO);
    OGL_string(UI_COL_TEXT_DARK, x, LABEL_LOWER_Y, lower, OGL_NO_WRAP, CHARSET_MONO);
  } else {
    OGL_number(UI_COL_TEXT_DARK, x, y, input, 5, FDR_cell_decimals(input), CHARSET_MONO);
  }
  return x + 40.0f;
}

void manage_fdr() {
  BTN_fillwin(1, FILL_NONE);
  float wx1 = 0.0f, wy1 = 0.0f, wy2 = 0.0f;
  // The lower panel goes first because the wy1 it yields sets the bottom of the upper panel and
  // the top of the header.
  BTN_subwin(0.0f, LOWER_STYLE, -1.0f, -1.0f, 980.0f, 410.0f, "", wx1, wy1);
  BTN_subwin(0.0f, UPPER_STYLE, -1.0f, wy1 + 20.0f, 980.0f, -1.0f, "", wx1, wy2);

  BTN_horz_slider(20.0f, wy1, 960.0f, UI_COL_NO_FILL, 0.0f, X_OS_MAX, fdr_x_os, 1, "", "");
  BTN_vert_slider(1005.0f, 20.0f, wy1 - 20.0f, 0, fdr.f_max, fdr_f_cen);

  float y = wy2 - 20.0f;
  for (const help_line_struct& h : HELP) {
    if (h.gap_before) y -= 10.0f;
    OGL_string(UI_COL_LABEL, 15.0f, y, h.text, 980.0f, CHARSET_PROP);
    y -= 10.0f;
  }
  // Follows the end of the help text, so a new HELP entry pushes the button down by itself.
  const float button_y = y - 10.0f;

  const header_line_struct header[] = {
      {"file version:", nullptr, true},       {"aircraft:", &fdr.acf_name, false},
      {"tail number:", &fdr.tail_num, true},  {"time:", &fdr.time_str, false},
      {"date:", &fdr.date_str, false},        {"pressure:", &fdr.pres_str, false},
      {"temperature:", &fdr.temp_str, false}, {"wind:", &fdr.wind_str, false},
  };
  float hy = wy1 - 25.0f;
  for (const header_line_struct& h : header) {
    OGL_string(UI_COL_TEXT_DARK, 15.0f, hy, h.caption, OGL_NO_WRAP, CHARSET_MONO);
    if (h.value == nullptr)
      OGL_number(UI_COL_TEXT_DARK, 100.0f, hy, float(fdr.version), 3, 0, CHARSET_MONO);
    else
      OGL_string(UI_COL_TEXT_DARK, 100.0f, hy, *h.value, OGL_NO_WRAP, CHARSET_MONO);
    hy -= h.gap_after ? 20.0f : 10.0f;
  }
  // The label band hangs ten below the "wind:" line, where hy stands now.
  const float band_y = hy;
  OGL_grayrect(15.0f, band_y - 20.0f, 985.0f, band_y, 0.5f);

  wrk_path = app_path;
  // The header above is already drawn, so a newly read file shows its rows now and its header
  // strings on the next call.
  if (BTN_select_file(120.0f, button_y, fdr.fdr_file, fdr.fdr_path, FDR_FILE_TYPE,
                      OPENSAVE_WIN_OPEN, "Flight Data Recorder file"))
    FDR_read_file(fdr.fdr_path);  // a cancelled browser reads the chosen file again

  draw_table(band_y - 10.0f);
}
