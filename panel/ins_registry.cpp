// The instrument-type registry: each family's handler, and the rows joining a type's facts, its
// handler and its art.
//
// Sections: handlers by family; the family table; the rows; counters.
#include "panel/ins_registry.h"

#include <array>
#include <cmath>
#include <cstring>
#include <string>

#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "panel/altimeter.h"
#include "panel/annunciators.h"
#include "panel/attitude.h"
#include "panel/autopilot_panel.h"
#include "panel/clocks.h"
#include "panel/dashbool.h"
#include "panel/dg_cdi.h"
#include "panel/engine_dials.h"
#include "panel/engine_readouts.h"
#include "panel/flaps.h"
#include "panel/fuel_temp.h"
#include "panel/hsi.h"
#include "panel/knobs.h"
#include "panel/levers.h"
#include "panel/panel_hooks.h"
#include "panel/panel_text.h"
#include "panel/panel_utils.h"
#include "panel/radalt.h"
#include "panel/rmi_adf.h"
#include "panel/rockets.h"
#include "panel/small_gauges.h"
#include "panel/sync_console.h"
#include "panel/tapes.h"
#include "panel/trims.h"
#include "panel/turn_slip.h"
#include "panel/vsi.h"

namespace {

// Engine data exist for this many engines; wrap counters of an engineless aircraft wrap here too.
constexpr int IR_MAX_ENGINES = FLT_ENGN_COUNT;
// The tail-number plate's text origin, art pixels from the slot centre.
constexpr float IR_TAIL_X = -18.0f, IR_TAIL_Y = -7.0f;
// The compass card of the "_HM" compass sits off centre in its art.
constexpr float IR_COMPASS_HM_X = 9.0f, IR_COMPASS_HM_Y = 3.0f;
// Hobbs meter: seconds of airframe time per shown unit.
constexpr float IR_HOBBS_SEC = 360.0f;

// ---- handlers by family -------------------------------------------------------------------------

int ir_value(const int* counter) { return counter ? *counter : 0; }
// An engine counter is moved to the next engine that suits the gauge before use.
int ir_next_engine(int* counter) { return counter ? get_next_eng(counter) : 0; }

// The tail-number plate: the aircraft's registration, which may fill its field unterminated.
void ir_tail_number(const ins_ctx_struct&, int*, int*) {
  // strnlen stops at the first zero byte or at the field's size, whichever comes first, so the
  // string gets an explicit length and the read never runs on past tailnum.
  const std::string tail(veh[0].tailnum, strnlen(veh[0].tailnum, sizeof(veh[0].tailnum)));
  TEXT_plot_string(IR_TAIL_X, IR_TAIL_Y, tail, 0.0f, 1.0f);
}
// The counter value goes out as it stands, since the loop moves it on only after the handler has
// run. A row that names no counter passes 0.
void ir_switch(const ins_ctx_struct&, int* c, int*) { update_dashbool(-1, ir_value(c)); }
// The type itself is the knob code. update_rhe knows codes 97 to 130 and raises its alert for
// others, so a type given this family also needs a row in rhe_rows.
void ir_knob(const ins_ctx_struct& ctx, int*, int*) { update_rhe(0.0f, 0.0f, ctx.type); }
void ir_lever(const ins_ctx_struct&, int* c, int*) { update_econs(ir_value(c)); }
void ir_flaps(const ins_ctx_struct&, int*, int*) { update_flaps(); }
void ir_trim(const ins_ctx_struct&, int*, int*) { update_trims(-1, mnw.delay_dragging); }
void ir_clock(const ins_ctx_struct&, int*, int*) { update_clock(); }
void ir_timer(const ins_ctx_struct&, int*, int*) { update_timer(); }
void ir_chronometer(const ins_ctx_struct&, int*, int*) { update_HM_chrono(); }
// Reached through the hook table instead of a direct call. The entry is called without a null
// test, so it has to be filled in before the panel loop runs a slot of this family.
void ir_audio_panel(const ins_ctx_struct&, int*, int*) { PANEL_hooks().audio_panel(); }
void ir_markers(const ins_ctx_struct&, int*, int*) { PANEL_hooks().markers(); }

// The radio heads from the first NAV head on: receiver, NAV, COM, ADF, DME, and the flip-flop of
// the "_BC" art. A receiver of -1 is the DME's N1/N2 selection, -2 the DME mode's choice.
struct ir_radio_row_struct {
  // w is the receiver handed to the radio hook, or one of the two negative codes that ir_radio
  // resolves at draw time. It is signed char because plain char may be unsigned, which would turn
  // -1 into 255 and defeat those tests. The other fields are 0 or 1 and pass straight through.
  signed char w, is_nav, is_com, is_adf, is_dme, is_ff;
};
// The type number that maps to row 0. The rows are found by subtraction, so the radio types must
// stay consecutive from here.
constexpr int IR_RADIO_FIRST = INST_RAD_NAV1_GA;
// The rows stand in type order. The first twenty form pairs that differ only in is_ff, plain head
// first; the last three are single. A new head goes in at the position of its type number, not
// simply at the end.
constexpr ir_radio_row_struct IR_RADIO_ROWS[] = {
    {0, 1, 0, 0, 0, 0},  {0, 1, 0, 0, 0, 1},  {1, 1, 0, 0, 0, 0},  {1, 1, 0, 0, 0, 1},
    {0, 0, 1, 0, 0, 0},  {0, 0, 1, 0, 0, 1},  {1, 0, 1, 0, 0, 0},  {1, 0, 1, 0, 0, 1},
    {0, 1, 1, 0, 0, 0},  {0, 1, 1, 0, 0, 1},  {1, 1, 1, 0, 0, 0},  {1, 1, 1, 0, 0, 1},
    {2, 0, 0, 1, 0, 0},  {2, 0, 0, 1, 0, 1},  {3, 0, 0, 1, 0, 0},  {3, 0, 0, 1, 0, 1},
    {5, 0, 0, 0, 1, 0},  {5, 0, 0, 0, 1, 1},  {-1, 0, 0, 0, 1, 0}, {-1, 0, 0, 0, 1, 1},
    {-2, 0, 0, 0, 1, 0}, {0, 1, 1, 1, 0, 1},  {0, 1, 1, 1, 0, 1}};
// Ties the row count to the type numbers, so a head added on one side alone stops the build. It
// checks the count only: two rows swapped with each other still compile and would draw the wrong
// radio.
static_assert(IR_RADIO_FIRST + std::size(IR_RADIO_ROWS) == INST_RAD_NAVCOMADF_HMS + 1,
              "one row per radio head");
// The receiver number that the -2 code resolves to in DME mode 1, the same 5 that the fixed DME
// rows carry.
constexpr int IR_DME_UNIT = 5;

// Looks up the head by type, resolves a negative receiver code and forwards the flags. For the
// type 18 past the first, the row holds -1, so the receiver is whatever nav.DME_01 holds in this
// frame; the row for NAV 2 simply sends 1.
void ir_radio(const ins_ctx_struct& ctx, int*, int*) {
  const int k = ctx.type - IR_RADIO_FIRST;
  // A type that is given the radio family but lies outside the block draws nothing instead of
  // reading past the table.
  if (k < 0 || k >= static_cast<int>(std::size(IR_RADIO_ROWS))) return;
  const ir_radio_row_struct& r = IR_RADIO_ROWS[k];
  int w = r.w;
  // The codes are resolved into a local copy because the rows are constant and the pilot's
  // selection can change from frame to frame.
  if (w == -1) w = nav.DME_01;
  // In mode 1 the DME has its own receiver, 5; in the other modes it follows the N1/N2 selection,
  // as code -1 does.
  if (w == -2) w = nav.DME_mode == 1 ? IR_DME_UNIT : nav.DME_01;
  PANEL_hooks().nav_com_adf(w, r.is_nav, r.is_com, r.is_adf, r.is_dme, r.is_ff);
}
void ir_transponder(const ins_ctx_struct&, int*, int*) { PANEL_hooks().transponder(0); }
void ir_gps(const ins_ctx_struct&, int*, int*) { PANEL_hooks().gps(0); }
void ir_fms(const ins_ctx_struct&, int*, int*) { PANEL_hooks().fms(1); }
void ir_efis_mode(const ins_ctx_struct&, int*, int*) { PANEL_hooks().efis_mode(); }
void ir_efis_map(const ins_ctx_struct&, int*, int*) { PANEL_hooks().efis_map(); }
void ir_synthetic_vision(const ins_ctx_struct&, int*, int*) { PANEL_hooks().synthetic_vision(); }
void ir_orbiter_primary(const ins_ctx_struct&, int*, int*) { PANEL_hooks().orbiter_primary(); }
void ir_orbiter_horizontal(const ins_ctx_struct&, int*, int*) {
  PANEL_hooks().orbiter_horizontal();
}
void ir_orbiter_vertical(const ins_ctx_struct&, int*, int*) { PANEL_hooks().orbiter_vertical(); }
void ir_glass_pfd(const ins_ctx_struct&, int*, int*) { PANEL_hooks().glass_pfd(); }
void ir_glass_mfd(const ins_ctx_struct&, int*, int*) { PANEL_hooks().glass_mfd(); }
void ir_efis_element(const ins_ctx_struct&, int*, int*) { PANEL_hooks().efis_element(); }
void ir_ecam(const ins_ctx_struct&, int*, int*) { PANEL_hooks().ecam(); }
void ir_rotorcraft_page(const ins_ctx_struct&, int*, int*) { PANEL_hooks().rotorcraft_page(); }
void ir_ecam_page_button(const ins_ctx_struct&, int*, int*) { PANEL_hooks().ecam_mode(); }
// The engine counter enters the pass at -1 and is moved here, before the draw. INS_counter_advance
// leaves this kind alone, so the move happens once per slot; moving it there as well would skip
// engines.
void ir_engine_readout(const ins_ctx_struct&, int* c, int*) { update_num_eng(ir_next_engine(c)); }
void ir_scale_dial(const ins_ctx_struct&, int* c, int*) { update_eng_asi(ir_next_engine(c), 0); }
// Two draws on one face, told apart by the last argument. Each needle moves its own counter first,
// so with separate counters both walk the engines independently. If both pointers named one
// counter, the second needle would show the engine after the first needle's.
void ir_twin_needle_dial(const ins_ctx_struct&, int* c, int* c2) {
  update_eng_asi(ir_next_engine(c), 0);
  update_eng_asi(ir_next_engine(c2), 1);
}
// Uses the counter without stepping it to a suitable engine, unlike the readouts and dials above,
// so its row needs a counter that the loop moves on.
void ir_square_gauge(const ins_ctx_struct&, int* c, int*) { update_sqr_eng(ir_value(c)); }
void ir_annunciator(const ins_ctx_struct&, int* c, int*) { update_annunciator(ir_value(c)); }
void ir_cabin_pressure(const ins_ctx_struct&, int*, int*) { update_cabin_press(); }
void ir_rocket(const ins_ctx_struct&, int*, int*) { update_rocket(0, -1, 2.0f * mnw.prd_FM); }
// Hands over the pointer, not the value, so update_fuel can move the counter itself. The pointer
// is null when the row names no counter.
void ir_fuel(const ins_ctx_struct&, int* c, int*) { update_fuel(c); }
void ir_thermometer(const ins_ctx_struct&, int*, int*) { update_thermo(); }
void ir_autopilot(const ins_ctx_struct&, int*, int*) { update_otto(); }
// The drum counts hundredths of Mach: Mach 0.82 is passed as 82.
void ir_mach_drum(const ins_ctx_struct&, int*, int*) {
  plot_solid_0_10_vert(0.0f, 0.0f, flt[0].Mach * 100.0f, 3, 0, 1, 0);
}
void ir_aoa(const ins_ctx_struct&, int*, int*) { update_AOA(); }
void ir_attitude(const ins_ctx_struct&, int*, int*) { update_art_horiz(); }
void ir_altimeter(const ins_ctx_struct&, int*, int*) { update_altitude(); }
void ir_radio_altimeter(const ins_ctx_struct&, int*, int*) { update_radalt(); }
void ir_turn_coordinator(const ins_ctx_struct&, int*, int*) { update_turn(); }
void ir_turn_needle(const ins_ctx_struct&, int*, int*) { update_needle(); }
void ir_slip(const ins_ctx_struct&, int*, int*) { update_slip(); }
// Only the "_HM" type is shifted; the other types of the family draw their card at the slot
// centre.
void ir_compass(const ins_ctx_struct& ctx, int*, int*) {
  const bool off_centre = ctx.type == INST_COMPASS_HM;
  plot_solid_tape_horz(off_centre ? IR_COMPASS_HM_X : 0.0f, off_centre ? IR_COMPASS_HM_Y : 0.0f,
                       flt[0].ind_compass, 0, 1, ctx.esys);
}
void ir_dg(const ins_ctx_struct&, int*, int*) { update_DG(); }
void ir_hsi(const ins_ctx_struct&, int*, int*) { update_HSI(); }
void ir_vsi(const ins_ctx_struct&, int*, int*) { update_VVI(); }
void ir_vor(const ins_ctx_struct&, int*, int*) { update_VOR(); }
void ir_dme_display(const ins_ctx_struct&, int*, int*) { update_dme_dig_disp(); }
void ir_rmi_adf(const ins_ctx_struct&, int*, int*) { update_RMI_ADF(); }
void ir_g_meter(const ins_ctx_struct&, int*, int*) { update_Gmeter(); }
void ir_total_energy(const ins_ctx_struct&, int*, int*) { update_totenergy(); }
// The setting is kept in inches of mercury for each side, and ctx.copi01 picks the side. Without
// metric_press the drum gets hundredths, so 29.92 is passed as 2992; with it the factor is
// con.hg_tomil.
void ir_baro_drum(const ins_ctx_struct& ctx, int*, int*) {
  const float scale = con.metric_press ? con.hg_tomil : 100.0f;
  plot_solid_0_10_vert(0.0f, 0.0f, nav.baro_setting_HG[ctx.copi01] * scale, 4, 0, 1, 0);
}
void ir_baro_digital(const ins_ctx_struct&, int*, int*) { update_baro_pressdig(); }
void ir_stormscope(const ins_ctx_struct&, int*, int*) { update_stormscope(); }
void ir_stall(const ins_ctx_struct&, int*, int*) { update_stall(); }
void ir_hobbs(const ins_ctx_struct&, int*, int*) {
  // Tenths, rounded with halves away from zero.
  const float hobbs = std::round(mnw.hobs_time / IR_HOBBS_SEC * 10.0f) / 10.0f;
  // The value is already rounded, so the reading steps by tenths instead of creeping between them:
  // 500 s / 360 = 1.389, which becomes 14 tenths and is drawn as 1.4.
  plot_solid_0_10_vert(0.0f, 0.0f, hobbs, 4, 1, 1, 0);
}
void ir_water(const ins_ctx_struct&, int*, int*) { update_water_quan(); }
void ir_suction(const ins_ctx_struct&, int*, int*) { update_suction(); }
void ir_prop_sync(const ins_ctx_struct&, int*, int*) { update_engine_sync(); }
void ir_autopilot_console(const ins_ctx_struct&, int*, int*) { update_otto_console(); }

// ---- the family table ---------------------------------------------------------------------------

struct ir_family_struct {
  // Lookups go by position and never read this key. It is there so that ir_families_in_order can
  // prove that each position matches its enum value.
  ins_family_enum family;
  // Null is a valid entry and reaches the registry rows unchanged, so whoever dispatches must test
  // for it before calling.
  ins_handler_fn handler;
};

// In the family enum's order, so the table indexes by family.
constexpr ir_family_struct IR_FAMILIES[] = {
    {FAM_BACKGROUND, nullptr},
    {FAM_HUD, nullptr},
    {FAM_TAIL_NUMBER, ir_tail_number},
    {FAM_SWITCH, ir_switch},
    {FAM_KNOB, ir_knob},
    {FAM_LEVER, ir_lever},
    {FAM_FLAPS, ir_flaps},
    {FAM_TRIM, ir_trim},
    {FAM_CLOCK, ir_clock},
    {FAM_TIMER, ir_timer},
    {FAM_CHRONOMETER, ir_chronometer},
    {FAM_AUDIO_PANEL, ir_audio_panel},
    {FAM_MARKERS, ir_markers},
    {FAM_RADIO, ir_radio},
    {FAM_TRANSPONDER, ir_transponder},
    {FAM_GPS, ir_gps},
    {FAM_FMS, ir_fms},
    {FAM_EFIS_MODE, ir_efis_mode},
    {FAM_EFIS_MAP, ir_efis_map},
    {FAM_SYNTHETIC_VISION, ir_synthetic_vision},
    {FAM_ORBITER_PRIMARY, ir_orbiter_primary},
    {FAM_ORBITER_HORIZONTAL, ir_orbiter_horizontal},
    {FAM_ORBITER_VERTICAL, ir_orbiter_vertical},
    {FAM_GLASS_PFD, ir_glass_pfd},
    {FAM_GLASS_MFD, ir_glass_mfd},
    {FAM_EFIS_ELEMENT, ir_efis_element},
    {FAM_ECAM, ir_ecam},
    {FAM_ROTORCRAFT_PAGE, ir_rotorcraft_page},
    {FAM_ECAM_PAGE_BUTTON, ir_ecam_page_button},
    {FAM_ENGINE_READOUT, ir_engine_readout},
    {FAM_SCALE_DIAL, ir_scale_dial},
    {FAM_TWIN_NEEDLE_DIAL, ir_twin_needle_dial},
    {FAM_SQUARE_GAUGE, ir_square_gauge},
    {FAM_ANNUNCIATOR, ir_annunciator},
    {FAM_CABIN_PRESSURE, ir_cabin_pressure},
    {FAM_ROCKET, ir_rocket},
    {FAM_FUEL, ir_fuel},
    {FAM_THERMOMETER, ir_thermometer},
    {FAM_AUTOPILOT, ir_autopilot},
    {FAM_MACH_DRUM, ir_mach_drum},
    {FAM_AOA, ir_aoa},
    {FAM_ATTITUDE, ir_attitude},
    {FAM_ALTIMETER, ir_altimeter},
    {FAM_RADIO_ALTIMETER, ir_radio_altimeter},
    {FAM_TURN_COORDINATOR, ir_turn_coordinator},
    {FAM_TURN_NEEDLE, ir_turn_needle},
    {FAM_SLIP, ir_slip},
    {FAM_COMPASS, ir_compass},
    {FAM_DG, ir_dg},
    {FAM_HSI, ir_hsi},
    {FAM_VSI, ir_vsi},
    {FAM_VOR, ir_vor},
    {FAM_DME_DISPLAY, ir_dme_display},
    {FAM_RMI_ADF, ir_rmi_adf},
    {FAM_G_METER, ir_g_meter},
    {FAM_TOTAL_ENERGY, ir_total_energy},
    {FAM_BARO_DRUM, ir_baro_drum},
    {FAM_BARO_DIGITAL, ir_baro_digital},
    {FAM_STORMSCOPE, ir_stormscope},
    {FAM_STALL, ir_stall},
    {FAM_HOBBS, ir_hobbs},
    {FAM_WATER, ir_water},
    {FAM_SUCTION, ir_suction},
    {FAM_PROP_SYNC, ir_prop_sync},
    {FAM_AUTOPILOT_CONSOLE, ir_autopilot_console},
};

// Evaluated at compile time. The size is compared first so that the loop cannot index past a table
// that is too short. A family added to the enum without a row fails on the size, and two swapped
// rows fail on the key.
constexpr bool ir_families_in_order() {
  if (std::size(IR_FAMILIES) != FAM_COUNT) return false;
  for (int f = 0; f < FAM_COUNT; ++f)
    if (IR_FAMILIES[f].family != f) return false;
  return true;
}
// Everything that indexes IR_FAMILIES by family rests on this check; without it a misplaced row
// would quietly run another family's handler.
static_assert(ir_families_in_order(), "one handler row per family, in the family enum's order");

// ---- the rows -----------------------------------------------------------------------------------

std::array<ins_registry_row_struct, INS_TYPE_COUNT> ir_build_rows() {
  // The rows start zeroed, and the loop then fills in every type, so no row keeps a null facts or
  // art pointer.
  std::array<ins_registry_row_struct, INS_TYPE_COUNT> rows{};
  for (int t = 0; t < INS_TYPE_COUNT; ++t) {
    // Bound by reference because the registry row keeps the address of this entry, not a copy of
    // it.
    const ins_type_row_struct& facts = INS_TYPE_ROWS[t];
    // The values follow the field order of ins_registry_row_struct: facts, handler, counter, art.
    // The family indexes the table unchecked, so it must be below FAM_COUNT. The art address is
    // kept for the life of the registry, so INS_art must return a reference to lasting storage.
    rows[t] = {&facts, IR_FAMILIES[facts.family].handler, INS_counter_info(facts.counter),
               &INS_art(t)};
  }
  return rows;
}

}  // namespace

// The local static is built by the first call and lives until the program ends, so callers may
// keep the reference. The index is not checked: a type below 0 or from INS_TYPE_COUNT up is
// undefined behaviour.
const ins_registry_row_struct& INS_registry(int type) {
  static const std::array<ins_registry_row_struct, INS_TYPE_COUNT> rows = ir_build_rows();
  return rows[type];
}

// A family at or past FAM_COUNT gives null, the same answer as a family that draws nothing, so a
// caller cannot tell the two apart.
ins_handler_fn INS_family_handler(ins_family_enum family) {
  return family < FAM_COUNT ? IR_FAMILIES[family].handler : nullptr;
}

// ---- counters -----------------------------------------------------------------------------------

ins_pass_counters_struct::ins_pass_counters_struct() {
  // v is indexed by ins_counter_enum. An engine counter starts one before engine 0 because it is
  // moved before its first use; starting it at 0 would pass over the first engine.
  for (int c = 0; c < CTR_COUNT; ++c)
    v[c] = INS_counter_info(static_cast<ins_counter_enum>(c)).kind == CK_NEXT_ENGINE ? -1 : 0;
}

// n is the length of the cycle. Only the two wrap kinds set it; for other kinds it stays 0 and the
// counter is left as it is.
void INS_counter_advance(const ins_counter_info_struct& info, int* c, int engines) {
  int n = 0;
  if (info.kind == CK_WRAP_FIXED) n = info.wrap;
  // With 2 engines the counter runs 0, 1, 0, 1. A count of 0, or one above IR_MAX_ENGINES, wraps
  // at IR_MAX_ENGINES instead, so the index stays inside the engine data.
  if (info.kind == CK_WRAP_ENGINES) n = engines > 0 && engines <= IR_MAX_ENGINES ? engines : IR_MAX_ENGINES;
  // This return also covers a slot without a counter, so the loop may call this for every slot.
  if (n <= 0 || c == nullptr) return;
  (*c)++;
  // One subtraction is enough because the counter grows by one per call: with n = 4, 3 becomes 4
  // and then 0.
  if (*c >= n) *c -= n;
  // Brings a counter that was below -1 back up by one cycle: with n = 4, -3 becomes -2 and then 2.
  if (*c < 0) *c += n;
}
