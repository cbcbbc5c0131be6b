// The legacy orbiter displays.
#include "panel/legacy/old_orbiter.h"

#include <cmath>

#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/util.h"
#include "panel/legacy/old_attitude.h"
#include "panel/legacy/old_heading.h"
#include "panel/legacy/old_tapes.h"
#include "panel/legacy/old_text.h"
#include "panel/panel_gl.h"
#include "shell/standins.h"

namespace {

// ---- primary display ----------------------------------------------------------------------------

// The two rows (attitude indicator with four tapes above, HSI with the deceleration tape below)
// and, relative to a tape's centre, the heights of its label, readout and unit text. Offsets are
// panel pixels at every slot size: the instruments and glyphs size themselves.
constexpr float OB_TOP_ROW_Y = 70.0f, OB_BOT_ROW_Y = -75.0f;
constexpr float OB_TAPE_LABEL_Y = 70.0f, OB_TAPE_NUMBER_Y = 56.0f, OB_TAPE_UNITS_Y = -65.0f;
constexpr int OB_WHITE = 43, OB_TAPE_BG = 61, OB_DEC_BG = 49, OB_DEC_INK = 66, OB_POINTER = 65;
constexpr int OB_FONT = 110;
constexpr float OB_NO_WRAP = 9999.0f;
// A readout never needs more than this; beyond it (and for a non-finite value) the cells would
// only show the scientific form or nothing.
constexpr float OB_SHOWN_LIMIT = 1e6f;

struct ob_tape_struct {
  const char* label;
  const char* units;
  float x, y;              // centre from the slot
  int ink, bg;
  float step;
  int modnum;
  float pix_per_unit;
  int dir;
  float label_x, label_y, units_x, units_y, number_x, number_y;
  int dec;
};
constexpr ob_tape_struct OB_TAPES[] = {
    {"ALPH", "deg", -100, OB_TOP_ROW_Y, OB_WHITE, OB_TAPE_BG, 1.0f, 5, 10.0f, 2, -12,
     OB_TAPE_LABEL_Y, -9, OB_TAPE_UNITS_Y, -9, OB_TAPE_NUMBER_Y, 1},
    {"KIAS", "kt", -70, OB_TOP_ROW_Y, OB_WHITE, OB_TAPE_BG, 5.0f, 10, 2.0f, 1, -12, OB_TAPE_LABEL_Y,
     -6, OB_TAPE_UNITS_Y, -9, OB_TAPE_NUMBER_Y, 0},
    {"VERT", "ft/s", 70, OB_TOP_ROW_Y, OB_WHITE, OB_TAPE_BG, 1.0f, 5, 10.0f, 2, -12,
     OB_TAPE_LABEL_Y, -12, OB_TAPE_UNITS_Y, -6, OB_TAPE_NUMBER_Y, 0},
    {"ALT", "ft", 100, OB_TOP_ROW_Y, OB_WHITE, OB_TAPE_BG, 1.0f, 5, 10.0f, 1, -9, OB_TAPE_LABEL_Y,
     -6, OB_TAPE_UNITS_Y, -12, OB_TAPE_NUMBER_Y, 0},
    {"DEC", "f/s", -100, OB_BOT_ROW_Y, OB_DEC_INK, OB_DEC_BG, 0.5f, 1, 20.0f, 2, 14, 6, 14, -12,
     14, -3, 1},
};
constexpr int OB_ALPH = 0, OB_KIAS = 1, OB_VERT = 2, OB_ALT = 3, OB_DEC = 4;

float ob_fin(float v) { return std::isfinite(v) ? v : 0.0f; }
float ob_shown(float v) { return fltlim(ob_fin(v), -OB_SHOWN_LIMIT, OB_SHOWN_LIMIT); }

}  // namespace

void OLD_update_orb_prim() {
  STANDIN_note("OLD_update_orb_prim");
  const flt_struct& f = flt[0];
  const int e = ins_emer01 ? 1 : 0;
  const float x0 = mnw.win_x, y0 = mnw.win_y;
  // The attitude indicator and HSI draw their glass forms for this type, centred on the origin.
  mnw.win_y = y0 + OB_TOP_ROW_Y;
  OLD_update_arthoriz();
  mnw.win_x = x0;
  mnw.win_y = y0 + OB_BOT_ROW_Y;
  OLD_update_DG_HSI();
  mnw.win_x = x0;
  mnw.win_y = y0;

  // The angle of attack fades in over the first metre per second, so it reads 0 at rest.
  float value[5];
  value[OB_ALPH] = ob_shown(f.alpha * fltlim(ob_fin(f.V_msc), 0.0f, 1.0f));
  value[OB_KIAS] = ob_shown(f.ind_v_kts[e]);
  value[OB_VERT] = ob_shown(f.ind_vvi_fpm[e] / 60.0f);
  value[OB_ALT] = ob_shown(f.ind_h_ft[e] * 0.001f);
  value[OB_DEC] = ob_shown(-f.g_axil * con.g * con.mtrstoft);
  const panel_gl_struct& gl = PANEL_gl();
  for (int k = 0; k < 5; ++k) {
    const ob_tape_struct& t = OB_TAPES[k];
    mnw.win_x = x0 + t.x;
    mnw.win_y = y0 + t.y;
    gl.fillrect(t.bg, 1.0f, mnw.win_x - 12.0f, mnw.win_y - 50.0f, 24.0f, 100.0f);
    OLD_plot_clear_tape(t.ink, OB_POINTER, -11.0f, 10.0f, 0.0f, 50.0f, -999.0f, value[k], t.step,
                        t.modnum, t.pix_per_unit, t.dir, 0, OB_FONT);
    OLD_OGL_string(OB_WHITE, t.label_x, t.label_y, t.label, OB_NO_WRAP, OB_FONT);
    if (k == OB_ALT) OLD_OGL_string(OB_WHITE, 6.0f, OB_TAPE_NUMBER_Y, "k", OB_NO_WRAP, OB_FONT);
    OLD_OGL_string(OB_WHITE, t.units_x, t.units_y, t.units, OB_NO_WRAP, OB_FONT);
    OLD_OGL_number(OB_WHITE, t.number_x, t.number_y, value[k], 3, t.dec, 1, OB_FONT);
  }
  mnw.win_x = x0;
  mnw.win_y = y0;
  OLD_OGL_number(OB_WHITE, -82.0f, -20.0f, ob_shown(f.Mach), 4, 2, 0, OB_FONT);
  OLD_OGL_string(OB_WHITE, -82.0f, -29.0f, "MACH", OB_NO_WRAP, OB_FONT);
}

void OLD_update_orb_horz() {
  STANDIN_note("OLD_update_orb_horz");
}

void OLD_update_orb_vert() {
  STANDIN_note("OLD_update_orb_vert");
}
