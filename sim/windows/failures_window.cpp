// Window 7: the failure state of each of the user's aircraft's 588 failure items, tab by tab,
// the program-wide mean time between failures, and a button that clears every failure.
#include <algorithm>
#include <string>
#include <vector>

#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/ins_tables.h"
#include "core/mnw_struct.h"
#include "core/stl_struct.h"
#include "shell/btn_values.h"
#include "shell/btn_widgets.h"
#include "shell/text_ids.h"
#include "sim/stg_struct.h"
#include "sim/windows/windows.h"

namespace failures_window {

// Lays out the failure items of the open tab and lets the user set the state and trigger value of
// each. manage_rel draws the tabs, handles the clear button, then takes the rows from
// REL_tab_items and passes each to util_set_fail_sit, which edits fail_stat and fail_tm_v of
// flt[0] at the item's slot. Tab 2 builds its rows from the aircraft's instruments, the others
// from the RUNS table; tab 0 has no rows, only the mean-time field. Choices are kept in flt and
// stg, so the rows can be rebuilt on each call.
constexpr int FILL_TAB_BAR = 1;
constexpr int TABS = 9;
constexpr int INSTRUMENT_TAB = 2;
constexpr int INSTRUMENT_SETS = 6;
constexpr int SET_SIZE = 50;
// Instruments own slots 26 to 325: 6 sets of 50 make 300, and the first systems run starts at 326.
// A larger set size or count would run into it.
constexpr int FIRST_INSTRUMENT_ITEM = 26;
// The largest number of five digits, matching the width of 5 given to the trigger field.
constexpr float VALUE_TOP = 99999.0f;
// Engine blocks start 8 slots apart (374, 382, 390), whatever number of engines the aircraft has.
constexpr int ENGINE_BLOCK = 8;

// A run of items laid out down one column: `count` slots from `slot`, rows from `row`. The
// caption is text `text` (stepping with the slot when `step_text`), or the literal when text is
// -1. An engine block holds one row per engine the aircraft has, all with the block's caption.
struct run_struct {
  int tab;
  int slot;
  // Not used for an engine block, where the number of engines decides how many rows appear.
  int count;
  float x;
  int row;
  int text;
  bool step_text;
  const char* literal;
  bool engine_block;
};

// The braces fill run_struct by position, so a change in its field order has to be followed in all
// four builders.
constexpr run_struct text_run(int tab, int slot, int count, float x, int row, int text) {
  return {tab, slot, count, x, row, text, true, nullptr, false};
}
constexpr run_struct literal(int tab, int slot, float x, int row, const char* caption) {
  return {tab, slot, 1, x, row, -1, false, caption, false};
}
constexpr run_struct block_text(int tab, int slot, float x, int row, int text) {
  return {tab, slot, ENGINE_BLOCK, x, row, text, false, nullptr, true};
}
constexpr run_struct block_literal(int tab, int slot, float x, int row, const char* caption) {
  return {tab, slot, ENGINE_BLOCK, x, row, -1, false, caption, true};
}

// Slots index fail_stat and fail_tm_v, so renumbering a run attaches its caption to another item.
// For example, text_run(8, 572, 16, ...) covers slots 572 to 587 with 16 successive texts, while
// block_text(5, 374, ...) on a twin gives slots 374 and 375 with the same text.
constexpr run_struct RUNS[] = {
    // Tab 1: flight instruments and their sources.
    text_run(1, 0, 1, 160, 0, TXT_REL_ITEM_0),
    text_run(1, 1, 1, 160, 1, TXT_REL_ITEM_1),
    literal(1, 2, 160, 2, "pitot-tube #1 blockage"),
    literal(1, 3, 160, 3, "pitot-tube #2 blockage"),
    literal(1, 4, 160, 4, "static-port #1 blockage"),
    literal(1, 5, 160, 5, "static-port #2 blockage"),
    literal(1, 6, 160, 6, "static-port #1 error"),
    literal(1, 7, 160, 7, "static-port #2 error"),
    text_run(1, 8, 8, 480, 0, TXT_REL_ITEMS_8),
    literal(1, 16, 480, 8, "AOA indicator"),
    text_run(1, 17, 8, 800, 0, TXT_REL_ITEMS_17),
    literal(1, 25, 800, 8, "transponder"),
    // Tab 3: systems.
    text_run(3, 326, 13, 160, 0, TXT_REL_ITEMS_326),
    text_run(3, 339, 10, 480, 0, TXT_REL_ITEMS_339),
    literal(3, 349, 480, 10, "left brakes"),
    literal(3, 350, 480, 11, "right brakes"),
    text_run(3, 351, 7, 800, 0, TXT_REL_ITEMS_351),
    literal(3, 358, 800, 7, "throttle jam at idle"),
    literal(3, 359, 800, 8, "throttle jam at max"),
    literal(3, 360, 800, 9, "throttle jam at current"),
    literal(3, 361, 800, 10, "APU pressurization pump"),
    literal(3, 362, 800, 11, "slow depressurization"),
    literal(3, 363, 800, 12, "rapid depressurization"),
    // Tab 4: hydraulics and electrics.
    literal(4, 364, 160, 0, "hydraulic pump #1"),
    literal(4, 365, 160, 1, "hydraulic pump #2"),
    literal(4, 366, 160, 2, "hydraulic containment #1"),
    literal(4, 367, 160, 3, "hydraulic containment #2"),
    literal(4, 368, 160, 4, "hydraulic overpressure #1"),
    literal(4, 369, 160, 5, "hydraulic overpressure #2"),
    text_run(4, 370, 1, 480, 0, TXT_REL_ITEM_370),
    text_run(4, 371, 1, 480, 1, TXT_REL_ITEM_371),
    literal(4, 372, 480, 2, "inverter #1"),
    literal(4, 373, 480, 3, "inverter #2"),
    // Tabs 5 to 7: one block of eight per engine item.
    block_text(5, 374, 160, 0, TXT_REL_BLOCK_374),
    block_text(5, 382, 160, 8, TXT_REL_BLOCK_382),
    block_text(5, 390, 480, 0, TXT_REL_BLOCK_390),
    block_text(5, 398, 480, 8, TXT_REL_BLOCK_398),
    block_text(5, 406, 800, 0, TXT_REL_BLOCK_406),
    block_text(5, 414, 800, 8, TXT_REL_BLOCK_414),
    block_text(6, 422, 150, 0, TXT_REL_BLOCK_422),
    block_text(6, 430, 150, 8, TXT_REL_BLOCK_430),
    block_literal(6, 438, 400, 0, "lo batt voltage"),
    block_text(6, 446, 400, 8, TXT_REL_BLOCK_446),
    block_text(6, 454, 650, 0, TXT_REL_BLOCK_454),
    block_literal(6, 462, 650, 8, "runway ITT"),
    block_literal(6, 470, 900, 0, "compressor stall"),
    block_literal(6, 478, 900, 8, "fuel fluctuation"),
    block_literal(7, 486, 150, 0, "engine RPM indication"),
    block_literal(7, 494, 150, 8, "prop RPM indication"),
    block_literal(7, 502, 400, 0, "N1 indication"),
    block_literal(7, 510, 400, 8, "N2 indication"),
    block_literal(7, 518, 650, 0, "torque indication"),
    block_literal(7, 526, 650, 8, "fuel flow indication"),
    block_literal(7, 534, 900, 0, "MPR/EPR indication"),
    block_literal(7, 542, 900, 8, "ITT indication"),
    // Tab 8: the airframe, by the parts' own names.
    text_run(8, 550, 12, 160, 0, TXT_REL_ITEMS_550),
    text_run(8, 562, 10, 480, 0, TXT_REL_ITEMS_562),
    text_run(8, 572, 16, 800, 0, TXT_REL_ITEMS_572),
};

// Ordered by tab number, the same number that RUNS holds in its tab field.
constexpr int TAB_TEXTS[TABS] = {
    TXT_REL_TAB_GENERAL,   TXT_REL_TAB_FLIGHT,    TXT_REL_TAB_PANEL,
    TXT_REL_TAB_SYSTEMS,   TXT_REL_TAB_HYDRAULIC, TXT_REL_TAB_ENGINES_1,
    TXT_REL_TAB_ENGINES_2, TXT_REL_TAB_ENGINES_3, TXT_REL_TAB_AIRFRAME};

float row_y(float win_dy, int row) { return win_dy - 90.0f - 40.0f * row; }

std::string instrument_label(int type) { return REL_instrument_name(ins_path[type]); }

// Adds one row per instrument of the set that passes the type checks; a set number out of range
// adds none.
void instrument_items(int num_set, float win_dy, std::vector<rel_item_struct>* out) {
  if (num_set < 0 || num_set >= INSTRUMENT_SETS) return;
  const veh_struct& v = veh[0];
  for (int os = 0; os < SET_SIZE; ++os) {
    const int i = SET_SIZE * num_set + os;
    const int type = v.ins_type[i];
    // The range test must come first, since type indexes ins_powr here and ins_path in the label.
    if (type < 0 || type >= INS_TYPE_COUNT || !ins_powr[type]) continue;
    // Two columns of 25, placed by position in the set, so a skipped instrument leaves a gap.
    // Position 30 stands at x 750 and 245 below the window's top.
    out->push_back({FIRST_INSTRUMENT_ITEM + i, 300.0f + 450.0f * (os / 25),
                    win_dy - 120.0f - 25.0f * (os % 25), instrument_label(type)});
  }
}

// The shared trigger field's low bound on the frame a state is picked.
float picked_minimum(int state) {
  // Speed and altitude start above the present value, so that the trigger is not already met when
  // picked: at 120 knots the bound is 130. dob_ele is converted to feet before 100 is added.
  switch (state) {
    case 1:
    case 2:
      return 1.0f;
    case 3:
      return flt[0].ind_v_kts[0] + 10.0f;
    case 4:
      return static_cast<float>(flt[0].dob_ele) * con.mtrstoft + 100.0f;
    default:
      return 0.0f;
  }
}

// Indexed by state. Entry 0 is no text id and is not reached, because util_set_fail_sit returns
// early for state 0.
constexpr int VALUE_TEXTS[5] = {-1, TXT_REL_VALUE_MTBF, TXT_REL_VALUE_MINUTES,
                                TXT_REL_VALUE_KNOTS, TXT_REL_VALUE_FEET};

}  // namespace failures_window

// Works out slots, positions and captions without drawing anything. The instrument tab takes its
// set from stg.insWtab and ignores num_engines; a tab without runs gives an empty list.
std::vector<rel_item_struct> REL_tab_items(int tab, int num_engines, float win_dy) {
  namespace fw = failures_window;
  std::vector<rel_item_struct> out;
  if (tab == fw::INSTRUMENT_TAB) {
    fw::instrument_items(stg.insWtab, win_dy, &out);
    return out;
  }
  for (const fw::run_struct& r : fw::RUNS) {
    if (r.tab != tab) continue;
    // The clamp keeps a block within its 8 slots; a ninth engine would otherwise reach the first
    // slot of the next block.
    const int count = r.engine_block ? std::clamp(num_engines, 0, fw::ENGINE_BLOCK) : r.count;
    for (int k = 0; k < count; ++k) {
      // Only the two literal builders set text to -1, and they always supply the literal.
      const std::string label =
          r.text < 0 ? std::string(r.literal) : stl.text[r.text + (r.step_text ? k : 0)];
      out.push_back({r.slot + k, r.x, fw::row_y(win_dy, r.row + k), label});
    }
  }
  // Rows come out in slot order even if a run is added to the table out of order.
  std::sort(out.begin(), out.end(),
            [](const rel_item_struct& a, const rel_item_struct& b) { return a.slot < b.slot; });
  return out;
}

// c is the item's slot. One number per item, fail_tm_v[c], serves states 1 to 4 with a meaning
// that depends on the state; any other state shows no value field.
void util_set_fail_sit(int c, float x, float y, const std::string& label) {
  namespace fw = failures_window;
  flt_struct& f = flt[0];
  // Read as unsigned so that a stored value above 127 does not become negative where char is
  // signed. The list works on this int, which is then written back.
  int state = static_cast<unsigned char>(f.fail_stat[c]);
  const int picked = BTN_textlist(x, y, state, stl.text[TXT_REL_STATES], label);
  f.fail_stat[c] = static_cast<char>(state);
  if (state < 1 || state > 4) return;
  // The minimum of a picked speed or altitude may lie above the field's top: it is held there
  // so that the range never turns over.
  const float lo = picked ? std::min(fw::picked_minimum(state), fw::VALUE_TOP) : 0.0f;
  BTN_flt_range(x + 85.0f, y, f.fail_tm_v[c], 5, 0, lo, fw::VALUE_TOP,
                stl.text[fw::VALUE_TEXTS[state]]);
}

void manage_rel() {
  namespace fw = failures_window;
  BTN_fillwin(1, fw::FILL_TAB_BAR);
  for (int t = 0; t < fw::TABS; ++t) BTN_tab(t, 0, stg.relW_tab, t, stl.text[fw::TAB_TEXTS[t]]);

  if (stg.relW_tab == 0)
    BTN_flt(mnw.win_dx / 2.0f - 100.0f, mnw.win_dy / 2.0f, stg.real_MTBF_hours, 5, 0, 0,
            stl.text[TXT_REL_MTBF]);

  if (stg.relW_tab == fw::INSTRUMENT_TAB) {
    BTN_frame1(1, mnw.win_dx / 2.0f, mnw.win_dy - 82.0f, mnw.win_dx, 0);
    for (int s = 0; s < fw::INSTRUMENT_SETS; ++s)
      BTN_tab(s, 1, stg.insWtab, s, "Set " + std::to_string(s + 1));
  }

  // Handled before the rows are drawn, so they show the cleared states at once. The trigger values
  // in fail_tm_v are left as they were.
  if (BTN_action(918.0f, mnw.win_dy - 35.0f, 0, 0, stl.text[TXT_REL_CLEAR])) {
    std::fill(std::begin(flt[0].fail_stat), std::end(flt[0].fail_stat), 0);
    stg.over_g = stg.over_vne = stg.over_vfe = stg.over_vle = 0;
  }

  for (const rel_item_struct& item : REL_tab_items(stg.relW_tab, veh[0].num_engines, mnw.win_dy))
    util_set_fail_sit(item.slot, item.x, item.y, item.label);

  // Runs on every call while the window is open, not only after the clear button.
  for (flt_gear_struct& g : flt[0].gear) g.tire_drag_dis = 0.0f;
}

// Turns an instrument's file name into words: the extension goes, the rest is split at underscores
// and spaces, and each word is looked up in the table. The stem GA_alt_rnd becomes "altimeter
// round".
std::string REL_instrument_name(const std::string& path) {
  std::string stem = WIN_display_name(path);
  const size_t dot = stem.rfind('.');
  // A dot in first place is kept, since cutting there would leave an empty name.
  if (dot != std::string::npos && dot > 0) stem.erase(dot);
  // Words of the art names that a pilot does not say as they stand; an empty one is left off.
  static const struct {
    // Compared with the whole word and case-sensitively: radioalt has its own row and is not read
    // as rad and alt. A word without a row is kept as it is.
    const char* word;
    const char* says;
  } kWords[] = {{"GA", ""},          {"BC", ""},
                {"HM", ""},          {"but", ""},
                {"asi", "airspeed"}, {"alt", "altimeter"},
                {"VVI", "vertical speed"}, {"DG", "directional gyro"},
                {"horizon", "attitude"},   {"rad", "radio"},
                {"ann", "annunciator"},    {"dig", "digital"},
                {"el", "EFIS"},            {"batt", "battery"},
                {"volt", "volts"},         {"sqr", "square"},
                {"rnd", "round"},          {"lin", "linear"},
                {"disp", "display"},       {"eng", "engine"},
                {"vac", "vacuum"},         {"adj", "adjustable"},
                {"thermo", "thermometer"}, {"radioalt", "radio altimeter"}};
  std::string out, word;
  auto flush = [&] {
    // Two separators in a row, or one at either end, leave an empty word, which must not add a
    // space.
    if (word.empty()) return;
    std::string says = word;
    for (const auto& w : kWords)
      if (word == w.word) says = w.says;
    if (!says.empty()) out += (out.empty() ? "" : " ") + says;
    word.clear();
  };
  for (char c : stem) {
    if (c == '_' || c == ' ')
      flush();
    else
      word += c;
  }
  // The last word has no separator after it, so it is added here.
  flush();
  // A name of only style marks keeps its file name.
  return out.empty() ? stem : out;
}
