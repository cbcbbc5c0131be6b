// The panel loop: slot by slot, the current instrument and its handler.
//
// Sections: current instrument; once per frame; counters; dispatch; the loop.
#include "panel/panel_loop.h"

#include <cmath>
#include <cstring>
#include <string>

#include "core/acf_struct.h"
#include "core/alert.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/ins_tables.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "core/ren_struct.h"
#include "core/tex_refs.h"
#include "core/zoom.h"
#include "flightmodel/propulsion/engine_systems.h"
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
#include "panel/panel_gl.h"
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
#include "render/cockpit_obj.h"
#include "render/effects.h"
#include "render/view_class.h"
#include "shell/menu_commands.h"
#include "shell/tman.h"

int is_3dc = 0;

namespace {

// Art layers of a slot, each in its texture reference INS_layer_ref(L, slot).
constexpr int PL_LAYERS = TEX_REF_INS_LAYERS;
static_assert(TEX_REF_INS_LAYER_STEP == ACF_PANEL_INS, "one art reference per panel slot");
// Failure item of slot n.
constexpr int PL_FAIL_SLOT0 = 26;
constexpr unsigned char PL_FAILED = 6;
// Engine data exist for this many engines; wrap counters of an engineless aircraft wrap here too.
constexpr int PL_MAX_ENGINES = FLT_ENGN_COUNT;
// Fixed wraps: gear lights, inverters, hydraulic systems.
constexpr int PL_GEAR_LIGHTS = 10;
constexpr int PL_INVERTERS = 2;
constexpr int PL_HYD_SYSTEMS = 3;
// The tail-number plate's text origin, art pixels from the slot centre.
constexpr float PL_TAIL_X = -18.0f, PL_TAIL_Y = -7.0f;
// The compass card of type 553 sits off centre in its art.
constexpr float PL_COMPASS_HM_X = 9.0f, PL_COMPASS_HM_Y = 3.0f;
// Hobbs meter: seconds of airframe time per shown unit.
constexpr float PL_HOBBS_SEC = 360.0f;

}  // namespace

// ---- current instrument -------------------------------------------------------------------------

void set_cur_ins(int slot) {
  if (slot < 0) {
    ins_index = 0;
    ins_type = -1;
    ins_size = 1.0f;
    ins_copi01 = 0;
    ins_emer01 = 0;
    // Commands between passes find the main bus's avionics power, as the legacy callers expect.
    ins_esys = ins_avio = ins_ac = avio_working(0);
    return;
  }
  if (slot >= ACF_PANEL_INS) slot = ACF_PANEL_INS - 1;
  ins_index = slot;
  ins_type = veh[0].ins_type[slot];
  ins_size = veh[0].ins_size[slot];
  // Instruments divide by the scale; the aircraft reader already mends a bad one.
  if (!(ins_size > 0.0f) || !std::isfinite(ins_size)) ins_size = 1.0f;
  int wiring = veh[0].ins_specs[slot];
  ins_copi01 = wiring >= 2 ? 1 : 0;
  if (ins_copi01) wiring -= 2;
  ins_emer01 = wiring >= 1 ? 1 : 0;
  ins_esys = ins_avio = ins_ac = 0;
  if (ins_type >= 0 && ins_type < INS_TYPE_COUNT && ins_powr[ins_type]) {
    ins_esys = esys_working(ins_emer01);
    ins_avio = avio_working(ins_emer01);
    ins_ac = ac_working(ins_emer01);
    if (flt[0].fail_stat[PL_FAIL_SLOT0 + slot] == PL_FAILED) ins_esys = ins_avio = ins_ac = 0;
  }
  for (int L = 0; L < PL_LAYERS; L++) {
    const int ref = INS_layer_ref(L, slot);
    tex_dx_vis[L] = tman.tex_dx_vis(ref);
    tex_dy_vis[L] = tman.tex_dy_vis(ref);
    tex_dx_tot[L] = tman.tex_dx_tot(ref);
    tex_dy_tot[L] = tman.tex_dy_tot(ref);
  }
}

// ---- once per frame -----------------------------------------------------------------------------

int PANEL_new_frame(float* stamp) {
  if (*stamp == mnw.real_time) return 0;
  *stamp = mnw.real_time;
  return 1;
}

// ---- counters -----------------------------------------------------------------------------------

namespace {

// The counters of one pass. Wrap counters start at 0 and move on after their slot's handler;
// engine-gauge counters start at -1 and get_next_eng moves them before use.
struct pl_counters_struct {
  int gear = 0, ignition = 0, fuel_pump = 0, igniter = 0, generator = 0, inverter = 0, fadec = 0,
      idle = 0, showvolt = 0, fuelpump = 0;
  int thro = 0, prop = 0, mixt = 0, heat = 0, cowl = 0, alta = 0;
  int min_EGT = 0, min_CHT = 0, min_OILQ = 0, min_OILP = 0, min_OILT = 0, min_batt_amps = 0,
      min_batt_volt = 0, min_gen_amps = 0, min_hyd_qty = 0, min_hyd_prd = 0;
  int ann_inverter = 0, ann_generator = 0, ann_fuel_press = 0, ann_oil_press = 0, ann_oil_temp = 0,
      ann_auto_ignite = 0, ann_chip_detect = 0, ann_engine_fire = 0, ann_reverse = 0;
  int num_eng[11] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  int eng[11] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  int eng_OILP = -1, eng_OILT = -1, eng_FUELP = -1;
  int min_fuel = 0;
};

// Indices into the engine-gauge counters of the eleven quantities.
constexpr int PL_Q_EGT = 9, PL_Q_CHT = 10;

// The wrap of the per-engine counters: the aircraft's engines, or the engine data's size when it
// has none (counting on without bound would reach past the engine data).
int pl_engine_wrap() {
  const int n = veh[0].num_engines;
  return n > 0 && n <= PL_MAX_ENGINES ? n : PL_MAX_ENGINES;
}

// Moves a wrap counter on after its slot's handler ran.
void pl_wrap(int& counter, int n) {
  counter++;
  if (counter >= n) counter -= n;
  if (counter < 0) counter += n;
}

// update_dashbool's drawing request with a per-engine (or fixed-wrap) counter.
void pl_dashbool(int& counter, int n) {
  update_dashbool(-1, counter);
  pl_wrap(counter, n);
}

void pl_econs(int& counter) {
  update_econs(counter);
  pl_wrap(counter, pl_engine_wrap());
}

void pl_sqr(int& counter, int n) {
  update_sqr_eng(counter);
  pl_wrap(counter, n);
}

void pl_ann(int& counter) {
  update_annunciator(counter);
  pl_wrap(counter, pl_engine_wrap());
}

// ---- dispatch -----------------------------------------------------------------------------------

// The radio heads, types 177-199: receiver and what the head shows; the second type of each pair is
// the "_BC" art.
void pl_radio(int t) {
  const panel_hooks_struct& h = PANEL_hooks();
  const int ff = (t & 1) == 0 ? 1 : 0;  // 178, 180, ... 192
  if (t <= 178) return h.nav_com_adf(0, 1, 0, 0, 0, ff);
  if (t <= 180) return h.nav_com_adf(1, 1, 0, 0, 0, ff);
  if (t <= 182) return h.nav_com_adf(0, 0, 1, 0, 0, ff);
  if (t <= 184) return h.nav_com_adf(1, 0, 1, 0, 0, ff);
  if (t <= 186) return h.nav_com_adf(0, 1, 1, 0, 0, ff);
  if (t <= 188) return h.nav_com_adf(1, 1, 1, 0, 0, ff);
  if (t <= 190) return h.nav_com_adf(2, 0, 0, 1, 0, ff);
  if (t <= 192) return h.nav_com_adf(3, 0, 0, 1, 0, ff);
  if (t == 193) return h.nav_com_adf(5, 0, 0, 0, 1, 0);
  if (t == 194) return h.nav_com_adf(5, 0, 0, 0, 1, 1);
  if (t == 195) return h.nav_com_adf(nav.DME_01, 0, 0, 0, 1, 0);
  if (t == 196) return h.nav_com_adf(nav.DME_01, 0, 0, 0, 1, 1);
  if (t == 197) return h.nav_com_adf(nav.DME_mode == 1 ? 5 : nav.DME_01, 0, 0, 0, 1, 0);
  h.nav_com_adf(0, 1, 1, 1, 0, 1);  // 198-199, the combined head
}

// The tail-number plate: the aircraft's registration, which may fill its field unterminated.
void pl_tail_number() {
  const std::string tail(veh[0].tailnum, strnlen(veh[0].tailnum, sizeof(veh[0].tailnum)));
  TEXT_plot_string(PL_TAIL_X, PL_TAIL_Y, tail, 0.0f, 1.0f);
}

// The handler of the current slot's type, in the table's order of ranges.
void pl_dispatch(int t, pl_counters_struct& c) {
  const panel_hooks_struct& h = PANEL_hooks();
  const int engines = pl_engine_wrap();
  if (t == 0) return pl_tail_number();
  if (t <= 81) return update_dashbool(-1, 0);
  if (t <= 86) return pl_dashbool(c.gear, PL_GEAR_LIGHTS);
  if (t <= 89) return pl_dashbool(c.ignition, engines);
  if (t == 90) return pl_dashbool(c.fuel_pump, engines);
  if (t == 91) return pl_dashbool(c.igniter, engines);
  if (t == 92) return pl_dashbool(c.generator, engines);
  if (t == 93) return pl_dashbool(c.inverter, PL_INVERTERS);
  if (t == 94) return pl_dashbool(c.fadec, engines);
  if (t == 95) return pl_dashbool(c.idle, engines);
  if (t == 96) return pl_dashbool(c.showvolt, engines);
  if (t <= 130) return update_rhe(0.0f, 0.0f, t);
  if (t <= 132) return;  // handle end caps: baked into the background
  if (t <= 134) return pl_econs(c.thro);
  if (t <= 136) return pl_econs(c.prop);
  if (t <= 138) return pl_econs(c.mixt);
  if (t <= 140) return pl_econs(c.heat);
  if (t == 141) return pl_econs(c.cowl);
  if (t <= 148) return update_econs(0);
  if (t <= 157) return update_flaps();
  if (t <= 165) return update_trims(-1, mnw.delay_dragging);
  if (t <= 167) return update_clock();
  if (t <= 171) return update_timer();
  if (t == 172) return update_HM_chrono();
  if (t <= 174) return h.audio_panel();
  if (t <= 176) return h.markers();
  if (t <= 199) return pl_radio(t);
  if (t <= 203) return h.transponder(0);
  if (t <= 206) return h.gps(0);
  if (t <= 208) return h.fms(1);
  if (t <= 217) return;  // blank EFIS panels
  if (t == 218) return h.efis_mode();
  if (t <= 226) return h.efis_map();
  if (t <= 229) return h.synthetic_vision();
  if (t == 230) return h.orbiter_primary();
  if (t == 231) return h.orbiter_horizontal();
  if (t == 232) return h.orbiter_vertical();
  if (t == 233) return h.glass_pfd();
  if (t == 234) return h.glass_mfd();
  if (t <= 264) return h.efis_element();
  if (t <= 266) return h.ecam();
  if (t == 267) return h.rotorcraft_page();
  if (t <= 272) return h.ecam_mode();
  if (t <= 294) return update_num_eng(get_next_eng(&c.num_eng[(t - 273) % 11]));
  if (t <= 360) return update_eng_asi(get_next_eng(&c.eng[(t - 295) % 11]), 0);
  if (t == 361) return update_eng_asi(get_next_eng(&c.eng_FUELP), 0);
  if (t == 362) return update_eng_asi(get_next_eng(&c.eng_OILP), 0);
  if (t == 363) return update_eng_asi(get_next_eng(&c.eng_OILT), 0);
  if (t == 364) {
    update_eng_asi(get_next_eng(&c.eng_OILT), 0);
    return update_eng_asi(get_next_eng(&c.eng_OILP), 1);
  }
  if (t == 365) {
    update_eng_asi(get_next_eng(&c.eng[PL_Q_CHT]), 0);
    return update_eng_asi(get_next_eng(&c.eng[PL_Q_EGT]), 1);
  }
  if (t <= 367) return update_eng_asi(0, 0);
  if (t == 368) return pl_sqr(c.min_EGT, engines);
  if (t == 369) return pl_sqr(c.min_CHT, engines);
  if (t == 370) return pl_sqr(c.min_OILQ, engines);
  if (t == 371) return pl_sqr(c.min_OILP, engines);
  if (t == 372) return pl_sqr(c.min_OILT, engines);
  if (t == 373) return pl_sqr(c.min_batt_amps, engines);
  if (t == 374) return pl_sqr(c.min_batt_volt, engines);
  if (t == 375) return pl_sqr(c.min_gen_amps, engines);
  if (t <= 386) return update_annunciator(0);
  if (t == 387) return pl_ann(c.ann_inverter);
  if (t == 388) return pl_ann(c.ann_generator);
  if (t == 389) return pl_ann(c.ann_fuel_press);
  if (t == 390) return pl_ann(c.ann_oil_press);
  if (t == 391) return pl_ann(c.ann_oil_temp);
  if (t == 392) return pl_ann(c.ann_auto_ignite);
  if (t == 393) return pl_ann(c.ann_chip_detect);
  if (t == 394) return pl_ann(c.ann_engine_fire);
  if (t <= 396) return update_dashbool(-1, 0);
  if (t <= 401) return update_cabin_press();
  if (t <= 407) return update_rocket(0, -1, 2.0f * mnw.prd_FM);
  if (t <= 411) return update_fuel(&c.min_fuel);
  if (t <= 414) return update_thermo();
  if (t <= 478) return update_otto();
  if (t <= 498) return;  // drawn by the head-up display
  if (t <= 514) return update_eng_asi(0, 0);
  if (t <= 516) return plot_solid_0_10_vert(0.0f, 0.0f, flt[0].Mach * 100.0f, 3, 0, 1, 0);
  if (t <= 519) return update_AOA();
  if (t <= 532) return update_art_horiz();
  if (t <= 542) return update_altitude();
  if (t <= 545) return update_radalt();
  if (t == 546) return update_turn();
  if (t == 547) return update_needle();
  if (t <= 550) return update_slip();
  if (t <= 552) return plot_solid_tape_horz(0.0f, 0.0f, flt[0].ind_compass, 0, 1, ins_esys);
  if (t == 553)
    return plot_solid_tape_horz(PL_COMPASS_HM_X, PL_COMPASS_HM_Y, flt[0].ind_compass, 0, 1,
                                ins_esys);
  if (t <= 556) return update_DG();
  if (t <= 569) return update_HSI();
  if (t == 570) return update_eng_asi(0, 0);
  if (t <= 580) return update_VVI();
  if (t <= 588) return update_VOR();
  if (t <= 592) return update_dme_dig_disp();
  if (t <= 613) return update_RMI_ADF();
  if (t <= 615) return update_Gmeter();
  if (t <= 617) return update_totenergy();
  if (t == 618) {
    const float scale = con.metric_press ? con.hg_tomil : 100.0f;
    return plot_solid_0_10_vert(0.0f, 0.0f, nav.baro_setting_HG[ins_copi01] * scale, 4, 0, 1, 0);
  }
  if (t == 619) return update_baro_pressdig();
  if (t == 620) return update_stormscope();
  if (t == 621) return update_stall();
  if (t == 622) {
    // Tenths, rounded with halves away from zero.
    const float hobbs = std::round(mnw.hobs_time / PL_HOBBS_SEC * 10.0f) / 10.0f;
    return plot_solid_0_10_vert(0.0f, 0.0f, hobbs, 4, 1, 1, 0);
  }
  if (t == 623) return update_water_quan();
  if (t == 624) return update_suction();
  if (t == 625) return update_engine_sync();
  if (t <= 629) return;  // autopilot and annunciator consoles: baked into the background
  if (t == 630) return update_dashbool(-1, 0);
  if (t == 631) return pl_sqr(c.min_hyd_qty, PL_HYD_SYSTEMS);
  if (t == 632) return pl_sqr(c.min_hyd_prd, PL_HYD_SYSTEMS);
  if (t == 633) return pl_ann(c.ann_reverse);
  if (t == 634) return h.efis_element();
  if (t == 635) return pl_econs(c.alta);
  if (t == 636) return pl_dashbool(c.fuelpump, engines);
  if (t <= 639) return update_dashbool(-1, 0);
  if (t == 640) return update_cabin_press();
  if (t == 641) return update_dashbool(-1, 0);
  if (t == 642) return update_AOA();
  if (t <= 644) return update_dashbool(-1, 0);
  if (t <= 646) return update_sqr_eng(0);
  if (t == 647) return update_dashbool(-1, 0);
  if (t <= 650) return update_RMI_ADF();
  if (t == 651) return update_otto();
  if (t == 652) return pl_dashbool(c.ignition, engines);
  update_otto_console();  // 653
}

// Whether the panel of this pass is the 3-D cockpit's texture.
int pl_is_3dc() {
  if (ren.view_type_act != MENU_CMD_VIEW_FORWARD) return 1;
  return plot_OBJ7_cock() || plot_AV3D_cock() ? 1 : 0;
}

}  // namespace

// ---- the loop -----------------------------------------------------------------------------------

void APP_update_panel() {
  // The pass's quads are drawn grouped (panel/panel_gl.h); everything is on screen on return.
  panel_gl_batch_class batch;
  if (veh[0].old_cus_layers) {
    PANEL_hooks().old_ins_loop();
    return;
  }
  pl_counters_struct counters;
  const float saved_x = mnw.win_x, saved_y = mnw.win_y;
  set_lit_ins(0);
  is_3dc = pl_is_3dc();
  for (int n = 0; n < ACF_PANEL_INS; n++) {
    const int t = veh[0].ins_type[n];
    if (t == -1) continue;
    if (t < 0 || t >= INS_TYPE_COUNT) {
      mnw.win_x = saved_x;
      mnw.win_y = saved_y;
      set_cur_ins(-1);
      const std::string name(veh[0].name, strnlen(veh[0].name, sizeof(veh[0].name)));
      __MACIBM_alert(0, "Bad instrument type!", "(no art path)", name, "", ALERT_FATAL, "p_update",
                     __LINE__);
      return;
    }
    set_cur_ins(n);
    // Rounded in floating point: a file's huge position only lands the instrument off screen.
    mnw.win_x = std::round(saved_x + veh[0].ins_x[n]);
    mnw.win_y = std::round(saved_y + veh[0].ins_y[n] - zoom.Pscroll_pix);
    pl_dispatch(t, counters);
  }
  mnw.win_x = saved_x;
  mnw.win_y = saved_y;
  set_cur_ins(-1);
}
