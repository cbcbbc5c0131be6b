// Small shared routines of the panel.
#include "panel/panel_utils.h"

#include <algorithm>

#include "core/acf_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "shell/standins.h"

namespace {

// Engine records exist for this many engines.
constexpr int PU_MAX_ENGINES = FLT_ENGN_COUNT;
constexpr int PU_MAX_TRIES = 8;

// Quantities of the engine gauge families, in index order 0..10.
enum { PU_PRP, PU_ENG, PU_N1, PU_N2, PU_MP, PU_EPR, PU_TRQ, PU_FF, PU_ITT, PU_EGT, PU_CHT };

bool pu_propeller(int kind) { return (kind >= 0 && kind <= 3) || kind == 8; }
bool pu_piston(int kind) { return kind == 0 || kind == 1; }
bool pu_jet(int kind) { return kind == 4 || kind == 5; }

// Whether engine kind `kind` suits a gauge of instrument type `type`.
bool pu_suits(int type, int kind) {
  if (type >= 361 && type <= 365) return true;
  if (type < 273 || type > 360) return false;
  switch ((type - 273) % 11) {
    case PU_PRP:
    case PU_ENG:
    case PU_TRQ:
      return pu_propeller(kind);
    case PU_MP:
      return pu_piston(kind);
    case PU_EPR:
      return pu_jet(kind);
    default:
      return true;
  }
}

}  // namespace

int get_next_eng(int* current) {
  const int engines = std::min(veh[0].num_engines, PU_MAX_ENGINES);
  // Without engines there is nothing to choose; counting on would reach past the engine data.
  if (engines <= 0) return 0;
  int e = *current;
  for (int t = 0; t < PU_MAX_TRIES; t++) {
    e++;
    if (e >= engines) e -= engines;
    if (e < 0) e += engines;
    // A counter outside the engines (a caller's garbage) is brought back in before it is used.
    if (e < 0 || e >= engines) e = 0;
    const int kind = e < static_cast<int>(veh[0].engn.size()) ? veh[0].engn[e].engn_type : -1;
    if (pu_suits(ins_type, kind)) {
      *current = e;
      return e;
    }
  }
  *current = e;
  return 0;
}

int get_ann_code_eng(int code_to_mod, int en) {
  STANDIN_note("get_ann_code_eng", {double(code_to_mod), double(en)});
  return 0;
}

void plot_eng_slider(float x, float top_sett, float bot_sett, float top_trav, float bot_trav,
                     float semi_width, int grab_all, float* val, int han, float num_hans) {
  STANDIN_note("plot_eng_slider", {x, top_sett, bot_sett, top_trav, bot_trav, semi_width,
                                   double(grab_all), val ? *val : 0.0, double(han), num_hans});
}

void plot_CC_ecam(float x, float y, std::string& label, float val, int dig, int dec) {
  STANDIN_note("plot_CC_ecam", {x, y, val, double(dig), double(dec)}, label);
}
