// The movie settings window: frame rate, movie size, the output file and the notes under them.
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/stl_struct.h"
#include "core/win_ids.h"
#include "shell/btn_values.h"
#include "shell/btn_widgets.h"
#include "shell/movie.h"
#include "shell/ogl_text.h"
#include "shell/text_ids.h"
#include "shell/ui_texels.h"

namespace {

constexpr float NOTE_X = 20.0f;
constexpr float NOTE_DX = 600.0f;
constexpr float MOV_PANEL_DY = 296.0f;
constexpr int PANEL_STYLE = 15;
constexpr int FILL_NONE = 19;

constexpr float FRAMERATE_MIN = 10.0f, FRAMERATE_MAX = 99.0f;
constexpr float SIDE_MIN = 160.0f, SIDE_MAX = 1024.0f;

// The file selector lists every file and opens the saving browser.
constexpr int ANY_FILE_TYPE = 0;

struct note_struct {
  int text;
  float y;
};
constexpr note_struct READY_NOTES[] = {{TXT_MOV_NOTE_READY, 285.0f}};
constexpr note_struct NO_ENCODER_NOTES[] = {
    {TXT_MOV_NO_ENCODER_1, 285.0f}, {TXT_MOV_NO_ENCODER_2, 255.0f}, {TXT_MOV_NO_ENCODER_3, 245.0f}};
constexpr note_struct COMMON_NOTES[] = {{TXT_MOV_NOTE_1, 225.0f},
                                        {TXT_MOV_NOTE_2, 195.0f},
                                        {TXT_MOV_NOTE_3, 165.0f},
                                        {TXT_MOV_NOTE_4, 125.0f},
                                        {TXT_MOV_NOTE_5, 75.0f}};

template <size_t N>
void draw_notes(const note_struct (&notes)[N]) {
  for (const note_struct& n : notes)
    OGL_string(UI_COL_TEXT_DARK, NOTE_X, n.y, stl.text[n.text], NOTE_DX, CHARSET_PROP);
}

}  // namespace

void manage_mov() {
  BTN_fillwin(1, FILL_NONE);
  float x2 = 0.0f, y2 = 0.0f;
  BTN_subwin(0.0f, PANEL_STYLE, -1.0f, -1.0f, -1.0f, MOV_PANEL_DY, "", x2, y2);

  // The file selector starts in the program's folder.
  wrk_path = app_path;

  BTN_flt_range(150.0f, 415.0f, mnw.movie_framerate, 2, 0, FRAMERATE_MIN, FRAMERATE_MAX,
                stl.text[TXT_MOV_FRAMERATE]);
  BTN_int_range(130.0f, 365.0f, mnw.movie_dx, 4, SIDE_MIN, SIDE_MAX, stl.text[TXT_MOV_WIDTH]);
  BTN_int_range(197.0f, 365.0f, mnw.movie_dy, 4, SIDE_MIN, SIDE_MAX, stl.text[TXT_MOV_HEIGHT]);
  // A new file starts its takes from 1 again (past any that exist already); a cancelled browser
  // keeps the count.
  if (BTN_select_file(35.0f, 321.0f, stl.movie_entered_name, stl.movie_entered_path, ANY_FILE_TYPE,
                      OPENSAVE_WIN_SAVE, stl.text[TXT_MOV_FILE]) &&
      BTN_select_file_chosen())
    mnw.movie_take = 0;

  if (mnw.has_QT_movie)
    draw_notes(READY_NOTES);
  else
    draw_notes(NO_ENCODER_NOTES);
  draw_notes(COMMON_NOTES);
}
