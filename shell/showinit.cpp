// The progress screen: the version banner, three notes, a bar that fills over the first hundred
// progress lines, and the current line, presented at once so start-up and long loads show where
// they are.
#include "shell/showinit.h"

#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/stl_struct.h"
#include "shell/btn_widgets.h"
#include "shell/macibm_init.h"
#include "shell/ogl_draw.h"
#include "shell/ogl_text.h"
#include "shell/text_ids.h"
#include "shell/ui_texels.h"

int counter_now = 0;

namespace {

std::string g_last_line;
int g_lines_shown = 0;
showinit_watcher_fn g_watcher = nullptr;

// Palette entries of the screen: white, light grey and the middle grey of the current line.
constexpr int WHITE = 43;
constexpr int LIGHT_GREY = 49;
constexpr int MID_GREY = 55;

// The info panel and its lines (screen positions), and the bar along the bottom.
constexpr float PANEL_X = 10.0f, PANEL_Y = 31.0f, PANEL_DX = 310.0f, PANEL_DY = 206.0f;
constexpr float TEXT_X = 22.0f;
constexpr float TEXT_DX = 280.0f;
constexpr float BAR_Y = 15.0f;

}  // namespace

float MACIBM_progress_fill_end(int counter) {
  float done = static_cast<float>(counter) / static_cast<float>(PROGRESS_LINES_TO_FILL);
  if (done < 0.02f) done = 0.02f;
  if (done > 1.0f) done = 1.0f;
  return PROGRESS_BAR_X1 + (PROGRESS_BAR_X2 - PROGRESS_BAR_X1) * done;
}

void MACIBM_showinit(const std::string& init_string) {
  g_last_line = init_string;
  ++g_lines_shown;
  if (g_watcher) g_watcher(init_string);
  // Drawn only once a window change has allowed it (plot_init_lights), and never before the
  // context exists: a line asked for that early is only recorded.
  if (plot_init_lights == 0 || g_OGL_inited == 0) return;

  if (mnw.top_win == -1) {
    OGL_plot_background();
  } else {
    OGL_fillrect(WHITE, 1.0f, mnw.x1_pix - mnw.win_x, mnw.y1_pix - mnw.win_y,
                 mnw.x2_pix - mnw.x1_pix, mnw.y2_pix - mnw.y1_pix);
  }

  // The primitives add the window's origin; these places are on the screen.
  const float ox = mnw.win_x;
  const float oy = mnw.win_y;
  BTN_frame2(UI_PANEL_DARK, PANEL_X - ox, PANEL_Y - oy, PANEL_DX, PANEL_DY, "");
  OGL_string(WHITE, TEXT_X - ox, 215.0f - oy, MACIBM_BANNER, TEXT_DX, CHARSET_PROP);
  OGL_string(WHITE, TEXT_X - ox, 185.0f - oy, stl.text[TXT_PROGRESS_HEADLINE], TEXT_DX,
             CHARSET_PROP);
  OGL_string(LIGHT_GREY, TEXT_X - ox, 155.0f - oy, stl.text[TXT_PROGRESS_NOTE_1], TEXT_DX,
             CHARSET_PROP);
  OGL_string(LIGHT_GREY, TEXT_X - ox, 105.0f - oy, stl.text[TXT_PROGRESS_NOTE_2], TEXT_DX,
             CHARSET_PROP);

  const float x2 = MACIBM_progress_fill_end(counter_now);
  ++counter_now;
  BTN_frame1(UI_BAR_SMALL, 0.5f * (PROGRESS_BAR_X1 + PROGRESS_BAR_X2) - ox, BAR_Y - oy,
             PROGRESS_BAR_X2 - PROGRESS_BAR_X1, 0);
  BTN_frame1(UI_BAR_SMALL_FILL, 0.5f * (x2 + PROGRESS_BAR_X1) - ox, BAR_Y - oy,
             x2 - PROGRESS_BAR_X1, 0);

  OGL_string(MID_GREY, TEXT_X - ox, 65.0f - oy, init_string, TEXT_DX, CHARSET_PROP);
  OGL_sbuf();
}

const std::string& MACIBM_showinit_last() { return g_last_line; }

int MACIBM_showinit_count() { return g_lines_shown; }

void MACIBM_set_showinit_watcher(showinit_watcher_fn watcher) { g_watcher = watcher; }
