// Instrument specification files: the table of the 165 names, the row parser and the loader.
#include "aircraft/ins_specs.h"

#include <cmath>
#include <cstring>
#include <istream>
#include <ostream>

#include "aircraft/load_plane.h"
#include "core/acf_struct.h"
#include "core/alert.h"
#include "core/file_io.h"
#include "core/hl_types.h"
#include "core/scan.h"

// Loads the instrument arrays from the table of specification files. init_tapes_specs clears the
// custom values and walks the table; for each file read_one tries the aircraft's copy and then the
// default one, INS_parse_spec fills a record, and INS_commit_spec spreads that record over the
// arrays. The record stands between parsing and the arrays so that a file failing halfway leaves
// them untouched. The loader's opens go through the shared stream inf[inf_use], so one copy must
// be closed before the next is opened. veh[0].path and bmp_path must already be set when the load
// starts.
float t_bot_tape[INS_TAPE_ENTRIES][INS_TAPE_ROWS];
float t_top_tape[INS_TAPE_ENTRIES][INS_TAPE_ROWS];
float v_bot_tape[INS_TAPE_ENTRIES][INS_TAPE_ROWS];
float v_top_tape[INS_TAPE_ENTRIES][INS_TAPE_ROWS];
// Written for entry INS_MISC1_TAPE alone; the other entries keep their initial zeros.
float misc1_tape[INS_TAPE_ENTRIES][INS_TAPE_ROWS];
float s_lft_scroll[INS_SCROLL_ENTRIES][INS_SCROLL_ROWS];
float s_rgt_scroll[INS_SCROLL_ENTRIES][INS_SCROLL_ROWS];
float t_bot_scroll[INS_SCROLL_ENTRIES][INS_SCROLL_ROWS];
float t_top_scroll[INS_SCROLL_ENTRIES][INS_SCROLL_ROWS];
// This and the next three arrays are sized for every scroll entry but filled for entries 10 to 13,
// so the scroll index works unshifted and the other entries stay 0.
float sma_tic_scroll[INS_SCROLL_ENTRIES];
int big_tic_scroll[INS_SCROLL_ENTRIES];
int num_mod_scroll[INS_SCROLL_ENTRIES];
float scale_scroll[INS_SCROLL_ENTRIES];
// Row r of a custom file, counted from 0, lands in arrays 2r+1 and 2r+2: the third row fills
// cus_dat_5 and cus_dat_6. A type whose file has one row has 0 in arrays 3 to 8 after a load.
float cus_dat_1[INS_CUS_TYPES], cus_dat_2[INS_CUS_TYPES], cus_dat_3[INS_CUS_TYPES],
    cus_dat_4[INS_CUS_TYPES], cus_dat_5[INS_CUS_TYPES], cus_dat_6[INS_CUS_TYPES],
    cus_dat_7[INS_CUS_TYPES], cus_dat_8[INS_CUS_TYPES];

namespace {

// The names are the loader's, letter for letter; some differ in case from their art files.
constexpr ins_spec_file_struct kSpecFiles[INS_SPEC_FILES] = {
    {INS_SPEC_TAPE, 0, 1, "cockpit:standard six:airspeed:AOA_linear.txt"},
    {INS_SPEC_TAPE, 1, 1, "cockpit:standard six:airspeed:ASI_linear.txt"},
    {INS_SPEC_TAPE, 2, 1, "cockpit:supplement:gmeter_linear.txt"},
    {INS_SPEC_TAPE, 3, 1, "cockpit:standard six:airspeed:Mach_linear.txt"},
    {INS_SPEC_TAPE, 4, 1, "cockpit:standard six:altimeters:radioalt_linear.txt"},
    {INS_SPEC_TAPE, 5, 1, "cockpit:standard six:vertical speed:vvi_linear.txt"},
    {INS_SPEC_TAPE, 6, 2, "cockpit:standard six:altimeters:alt_GA.txt"},
    {INS_SPEC_TAPE, 7, 1, "cockpit:standard six:artificial horizons:horizon_GA_vac.txt"},
    {INS_SPEC_TAPE, 8, 1, "cockpit:standard six:artificial horizons:horizon_GA_vac_adj.txt"},
    {INS_SPEC_TAPE, 9, 1, "cockpit:standard six:artificial horizons:horizon_GA_vac_flag.txt"},
    {INS_SPEC_TAPE, 10, 1, "cockpit:standard six:artificial horizons:horizon_GA_vac_flag_adj.txt"},
    {INS_SPEC_TAPE, 11, 1, "cockpit:standard six:artificial horizons:horizon_GA_elec_flag.txt"},
    {INS_SPEC_TAPE, 12, 1, "cockpit:standard six:artificial horizons:horizon_GA_elec_flag_adj.txt"},
    {INS_SPEC_TAPE, 13, 1, "cockpit:standard six:artificial horizons:horizon_glass_GA.txt"},
    {INS_SPEC_TAPE, 14, 1, "cockpit:standard six:artificial horizons:horizon_glass_BC.txt"},
    {INS_SPEC_TAPE, 15, 1, "cockpit:standard six:artificial horizons:horizon_glass_HM.txt"},
    {INS_SPEC_TAPE, 16, 1, "cockpit:standard six:artificial horizons:horizon_small.txt"},
    {INS_SPEC_TAPE, 17, 1, "cockpit:standard six:artificial horizons:horizon_small_adj.txt"},
    {INS_SPEC_TAPE, 18, 1, "cockpit:EFIS:EFIS elements primary:el_horizon.txt"},
    {INS_SPEC_TAPE, 19, 1, "cockpit:EFIS:EFIS elements primary:el_horizon_CDI.txt"},
    {INS_SPEC_TAPE, 20, 1, "cockpit:standard six:artificial horizons:all_attitude.txt"},
    {INS_SPEC_SCROLL, 0, 13, "cockpit:standard six:altimeters:alt_linear.txt"},
    {INS_SPEC_SCROLL, 1, 13, "cockpit:standard six:altimeters:alt_GA_dig.txt"},
    {INS_SPEC_SCROLL, 2, 13, "cockpit:standard six:altimeters:alt_BC_dig.txt"},
    {INS_SPEC_SCROLL, 3, 13, "cockpit:standard six:altimeters:alt_HM_dig.txt"},
    {INS_SPEC_SCROLL, 4, 13, "cockpit:standard six:altimeters:alt_HM_small_dig.txt"},
    {INS_SPEC_SCROLL, 5, 13, "cockpit:standard six:altimeters:alt_ias_combo.txt"},
    {INS_SPEC_SCROLL, 6, 4, "cockpit:autopilot:autopilot select:ott_disp_SPD.txt"},
    {INS_SPEC_SCROLL, 7, 3, "cockpit:autopilot:autopilot select:ott_disp_HDG.txt"},
    {INS_SPEC_SCROLL, 8, 4, "cockpit:autopilot:autopilot select:ott_disp_VVI.txt"},
    {INS_SPEC_SCROLL, 9, 3, "cockpit:autopilot:autopilot select:ott_disp_ALT.txt"},
    {INS_SPEC_SCROLL, 10, 4, "cockpit:EFIS:EFIS elements primary:el_altitude.txt"},
    {INS_SPEC_SCROLL, 11, 3, "cockpit:EFIS:EFIS elements primary:el_airspeed.txt"},
    {INS_SPEC_SCROLL, 12, 4, "cockpit:HUD:HUD_altitude.txt"},
    {INS_SPEC_SCROLL, 13, 3, "cockpit:HUD:HUD_airspeed.txt"},
    {INS_SPEC_SCROLL, 14, 3, "cockpit:pressurization:set_cabin_alt.txt"},
    {INS_SPEC_SCROLL, 15, 3, "cockpit:pressurization:set_aircraft_alt.txt"},
    {INS_SPEC_CUSTOM, 408, 1, "cockpit:fuel:fuel_linear_GA.txt"},
    {INS_SPEC_CUSTOM, 410, 1, "cockpit:fuel:fuel_round_twin_GA.txt"},
    {INS_SPEC_CUSTOM, 413, 1, "cockpit:supplement:thermo_linear_C.txt"},
    {INS_SPEC_CUSTOM, 414, 1, "cockpit:supplement:thermo_linear_F.txt"},
    {INS_SPEC_CUSTOM, 546, 1, "cockpit:standard six:turn slip:turn.txt"},
    {INS_SPEC_CUSTOM, 547, 1, "cockpit:standard six:turn slip:needle.txt"},
    {INS_SPEC_CUSTOM, 480, 1, "cockpit:HUD:HUD_horizon.txt"},
    {INS_SPEC_CUSTOM, 483, 4, "cockpit:HUD:HUD_HSI_round.txt"},
    {INS_SPEC_CUSTOM, 239, 2, "cockpit:EFIS:EFIS elements primary:el_vvi_vert.txt"},
    {INS_SPEC_CUSTOM, 238, 2, "cockpit:EFIS:EFIS elements primary:el_vvi_adaptive.txt"},
    {INS_SPEC_CUSTOM, 246, 4, "cockpit:EFIS:EFIS elements primary:el_HSI_full_circle.txt"},
    {INS_SPEC_CUSTOM, 245, 4, "cockpit:EFIS:EFIS elements primary:el_HSI_semi_circle.txt"},
    {INS_SPEC_CUSTOM, 133, 1, "cockpit:handles:han_thro_vernier.txt"},
    {INS_SPEC_CUSTOM, 134, 1, "cockpit:handles:han_thro_linear.txt"},
    {INS_SPEC_CUSTOM, 135, 1, "cockpit:handles:han_prop_vernier.txt"},
    {INS_SPEC_CUSTOM, 136, 1, "cockpit:handles:han_prop_linear.txt"},
    {INS_SPEC_CUSTOM, 137, 1, "cockpit:handles:han_mixture_vernier.txt"},
    {INS_SPEC_CUSTOM, 138, 1, "cockpit:handles:han_mixture_linear.txt"},
    {INS_SPEC_CUSTOM, 139, 1, "cockpit:handles:han_cheat_vernier.txt"},
    {INS_SPEC_CUSTOM, 140, 1, "cockpit:handles:han_cheat_linear.txt"},
    {INS_SPEC_CUSTOM, 141, 1, "cockpit:handles:han_cowlflaps.txt"},
    {INS_SPEC_CUSTOM, 635, 1, "cockpit:handles:han_alt_air.txt"},
    {INS_SPEC_CUSTOM, 142, 1, "cockpit:handles:han_sbrake1.txt"},
    {INS_SPEC_CUSTOM, 143, 1, "cockpit:handles:han_sbrake2.txt"},
    {INS_SPEC_CUSTOM, 146, 2, "cockpit:handles:han_sweep.txt"},
    {INS_SPEC_CUSTOM, 145, 2, "cockpit:handles:han_vect.txt"},
    {INS_SPEC_CUSTOM, 147, 2, "cockpit:handles:han_incidence.txt"},
    {INS_SPEC_CUSTOM, 144, 1, "cockpit:handles:han_collective.txt"},
    {INS_SPEC_CUSTOM, 148, 1, "cockpit:handles:han_displacement.txt"},
    {INS_SPEC_CUSTOM, 149, 1, "cockpit:flaps:han_flap_GA.txt"},
    {INS_SPEC_CUSTOM, 150, 1, "cockpit:flaps:han_flap_BC.txt"},
    {INS_SPEC_CUSTOM, 151, 1, "cockpit:flaps:han_flap_HM.txt"},
    {INS_SPEC_CUSTOM, 153, 1, "cockpit:flaps:indicate_flap_linear.txt"},
    {INS_SPEC_CUSTOM, 152, 1, "cockpit:flaps:indicate_flap_round.txt"},
    {INS_SPEC_CUSTOM, 557, 4, "cockpit:standard six:HSIs:HSI_1_GA.txt"},
    {INS_SPEC_CUSTOM, 558, 4, "cockpit:standard six:HSIs:HSI_1_BC.txt"},
    {INS_SPEC_CUSTOM, 559, 4, "cockpit:standard six:HSIs:HSI_1_HM.txt"},
    {INS_SPEC_CUSTOM, 560, 4, "cockpit:standard six:HSIs:HSI_2_GA.txt"},
    {INS_SPEC_CUSTOM, 561, 4, "cockpit:standard six:HSIs:HSI_2_BC.txt"},
    {INS_SPEC_CUSTOM, 562, 4, "cockpit:standard six:HSIs:HSI_2_HM.txt"},
    {INS_SPEC_CUSTOM, 563, 4, "cockpit:standard six:HSIs:HSI_12GPS_GA.txt"},
    {INS_SPEC_CUSTOM, 564, 4, "cockpit:standard six:HSIs:HSI_12GPS_BC.txt"},
    {INS_SPEC_CUSTOM, 565, 4, "cockpit:standard six:HSIs:HSI_12GPS_HM.txt"},
    {INS_SPEC_CUSTOM, 566, 4, "cockpit:standard six:HSIs:HSI_glass_GA.txt"},
    {INS_SPEC_CUSTOM, 567, 4, "cockpit:standard six:HSIs:HSI_glass_BC.txt"},
    {INS_SPEC_CUSTOM, 568, 4, "cockpit:standard six:HSIs:HSI_glass_HM.txt"},
    {INS_SPEC_CUSTOM, 569, 4, "cockpit:standard six:HSIs:HSI_glass_Sandel.txt"},
    {INS_SPEC_CUSTOM, 222, 2, "cockpit:EFIS:EFIS maps:map_t_GA.txt"},
    {INS_SPEC_CUSTOM, 223, 2, "cockpit:EFIS:EFIS maps:map_t_BC.txt"},
    {INS_SPEC_CUSTOM, 224, 2, "cockpit:EFIS:EFIS maps:map_t_HM.txt"},
    {INS_SPEC_CUSTOM, 219, 2, "cockpit:EFIS:EFIS maps:map_s_GA.txt"},
    {INS_SPEC_CUSTOM, 220, 2, "cockpit:EFIS:EFIS maps:map_s_BC.txt"},
    {INS_SPEC_CUSTOM, 221, 2, "cockpit:EFIS:EFIS maps:map_s_HM.txt"},
    {INS_SPEC_CUSTOM, 587, 2, "cockpit:nav displays:VORs:VOR_1_OBS_wiper.txt"},
    {INS_SPEC_CUSTOM, 588, 2, "cockpit:nav displays:VORs:VOR_2_OBS_wiper.txt"},
    {INS_SPEC_CUSTOM, 585, 1, "cockpit:nav displays:VORs:VOR_1_OBS_wiper_LOC.txt"},
    {INS_SPEC_CUSTOM, 586, 1, "cockpit:nav displays:VORs:VOR_2_OBS_wiper_LOC.txt"},
    {INS_SPEC_CUSTOM, 499, 2, "cockpit:standard six:airspeed:asi_adap_GA.txt"},
    {INS_SPEC_CUSTOM, 500, 2, "cockpit:standard six:airspeed:asi_adap_GA_dig.txt"},
    {INS_SPEC_CUSTOM, 501, 2, "cockpit:standard six:airspeed:asi_adap_BC.txt"},
    {INS_SPEC_CUSTOM, 502, 2, "cockpit:standard six:airspeed:asi_adap_BC_dig.txt"},
    {INS_SPEC_CUSTOM, 503, 2, "cockpit:standard six:airspeed:asi_adap_HM.txt"},
    {INS_SPEC_CUSTOM, 504, 2, "cockpit:standard six:airspeed:asi_adap_HM_dig.txt"},
    {INS_SPEC_CUSTOM, 513, 2, "cockpit:standard six:airspeed:Mach_round.txt"},
    {INS_SPEC_CUSTOM, 570, 2, "cockpit:standard six:vertical speed:VVI_adap.txt"},
    {INS_SPEC_CUSTOM, 296, 2, "cockpit:engine:engine round:engine_RPM_engine.txt"},
    {INS_SPEC_CUSTOM, 295, 2, "cockpit:engine:engine round:engine_RPM_prop.txt"},
    {INS_SPEC_CUSTOM, 297, 2, "cockpit:engine:engine round:engine_N1.txt"},
    {INS_SPEC_CUSTOM, 298, 2, "cockpit:engine:engine round:engine_N2.txt"},
    {INS_SPEC_CUSTOM, 299, 2, "cockpit:engine:engine round:engine_mp.txt"},
    {INS_SPEC_CUSTOM, 300, 2, "cockpit:engine:engine round:engine_EPR.txt"},
    {INS_SPEC_CUSTOM, 301, 2, "cockpit:engine:engine round:engine_TRQ.txt"},
    {INS_SPEC_CUSTOM, 302, 2, "cockpit:engine:engine round:engine_FF.txt"},
    {INS_SPEC_CUSTOM, 303, 2, "cockpit:engine:engine round:engine_ITT.txt"},
    {INS_SPEC_CUSTOM, 304, 2, "cockpit:engine:engine round:engine_EGT.txt"},
    {INS_SPEC_CUSTOM, 305, 2, "cockpit:engine:engine round:engine_CHT.txt"},
    {INS_SPEC_CUSTOM, 361, 2, "cockpit:engine:engine round:engine_FUELP.txt"},
    {INS_SPEC_CUSTOM, 363, 2, "cockpit:engine:engine round:engine_OILT.txt"},
    {INS_SPEC_CUSTOM, 362, 2, "cockpit:engine:engine round:engine_OILP.txt"},
    {INS_SPEC_CUSTOM, 364, 2, "cockpit:engine:engine round:engine_oilT_oilP.txt"},
    {INS_SPEC_CUSTOM, 365, 2, "cockpit:engine:engine round:engine_CHT_EGT.txt"},
    {INS_SPEC_CUSTOM, 307, 2, "cockpit:engine:engine round dig:engine_dig_RPM_engine.txt"},
    {INS_SPEC_CUSTOM, 306, 2, "cockpit:engine:engine round dig:engine_dig_RPM_prop.txt"},
    {INS_SPEC_CUSTOM, 308, 2, "cockpit:engine:engine round dig:engine_dig_N1.txt"},
    {INS_SPEC_CUSTOM, 309, 2, "cockpit:engine:engine round dig:engine_dig_N2.txt"},
    {INS_SPEC_CUSTOM, 310, 2, "cockpit:engine:engine round dig:engine_dig_mp.txt"},
    {INS_SPEC_CUSTOM, 311, 2, "cockpit:engine:engine round dig:engine_dig_EPR.txt"},
    {INS_SPEC_CUSTOM, 312, 2, "cockpit:engine:engine round dig:engine_dig_TRQ.txt"},
    {INS_SPEC_CUSTOM, 313, 2, "cockpit:engine:engine round dig:engine_dig_FF.txt"},
    {INS_SPEC_CUSTOM, 314, 2, "cockpit:engine:engine round dig:engine_dig_ITT.txt"},
    {INS_SPEC_CUSTOM, 315, 2, "cockpit:engine:engine round dig:engine_dig_EGT.txt"},
    {INS_SPEC_CUSTOM, 316, 2, "cockpit:engine:engine round dig:engine_dig_CHT.txt"},
    {INS_SPEC_CUSTOM, 328, 2, "cockpit:ECAM:mode ENG:engine round:ECAM_rnd_RPM_prop.txt"},
    {INS_SPEC_CUSTOM, 329, 2, "cockpit:ECAM:mode ENG:engine round:ECAM_rnd_RPM_engine.txt"},
    {INS_SPEC_CUSTOM, 330, 2, "cockpit:ECAM:mode ENG:engine round:ECAM_rnd_N1.txt"},
    {INS_SPEC_CUSTOM, 331, 2, "cockpit:ECAM:mode ENG:engine round:ECAM_rnd_N2.txt"},
    {INS_SPEC_CUSTOM, 332, 2, "cockpit:ECAM:mode ENG:engine round:ECAM_rnd_mp.txt"},
    {INS_SPEC_CUSTOM, 333, 2, "cockpit:ECAM:mode ENG:engine round:ECAM_rnd_EPR.txt"},
    {INS_SPEC_CUSTOM, 334, 2, "cockpit:ECAM:mode ENG:engine round:ECAM_rnd_TRQ.txt"},
    {INS_SPEC_CUSTOM, 335, 2, "cockpit:ECAM:mode ENG:engine round:ECAM_rnd_FF.txt"},
    {INS_SPEC_CUSTOM, 336, 2, "cockpit:ECAM:mode ENG:engine round:ECAM_rnd_ITT.txt"},
    {INS_SPEC_CUSTOM, 337, 2, "cockpit:ECAM:mode ENG:engine round:ECAM_rnd_EGT.txt"},
    {INS_SPEC_CUSTOM, 338, 2, "cockpit:ECAM:mode ENG:engine round:ECAM_rnd_CHT.txt"},
    {INS_SPEC_CUSTOM, 339, 2, "cockpit:ECAM:mode ENG:engine pie:ECAM_pie_RPM_prop.txt"},
    {INS_SPEC_CUSTOM, 340, 2, "cockpit:ECAM:mode ENG:engine pie:ECAM_pie_RPM_engine.txt"},
    {INS_SPEC_CUSTOM, 341, 2, "cockpit:ECAM:mode ENG:engine pie:ECAM_pie_N1.txt"},
    {INS_SPEC_CUSTOM, 342, 2, "cockpit:ECAM:mode ENG:engine pie:ECAM_pie_N2.txt"},
    {INS_SPEC_CUSTOM, 343, 2, "cockpit:ECAM:mode ENG:engine pie:ECAM_pie_mp.txt"},
    {INS_SPEC_CUSTOM, 344, 2, "cockpit:ECAM:mode ENG:engine pie:ECAM_pie_EPR.txt"},
    {INS_SPEC_CUSTOM, 345, 2, "cockpit:ECAM:mode ENG:engine pie:ECAM_pie_TRQ.txt"},
    {INS_SPEC_CUSTOM, 346, 2, "cockpit:ECAM:mode ENG:engine pie:ECAM_pie_FF.txt"},
    {INS_SPEC_CUSTOM, 347, 2, "cockpit:ECAM:mode ENG:engine pie:ECAM_pie_ITT.txt"},
    {INS_SPEC_CUSTOM, 348, 2, "cockpit:ECAM:mode ENG:engine pie:ECAM_pie_EGT.txt"},
    {INS_SPEC_CUSTOM, 349, 2, "cockpit:ECAM:mode ENG:engine pie:ECAM_pie_CHT.txt"},
    {INS_SPEC_CUSTOM, 366, 2, "cockpit:engine:round_helo.txt"},
    {INS_SPEC_CUSTOM, 367, 2, "cockpit:engine:round_gyro.txt"},
    {INS_SPEC_CUSTOM, 368, 1, "cockpit:engine:engine supplement:sqr_EGT.txt"},
    {INS_SPEC_CUSTOM, 369, 1, "cockpit:engine:engine supplement:sqr_CHT.txt"},
    {INS_SPEC_CUSTOM, 370, 1, "cockpit:engine:engine supplement:sqr_oil_quan.txt"},
    {INS_SPEC_CUSTOM, 371, 1, "cockpit:engine:engine supplement:sqr_oil_press.txt"},
    {INS_SPEC_CUSTOM, 631, 1, "cockpit:engine:engine supplement:sqr_hyd_quan.txt"},
    {INS_SPEC_CUSTOM, 632, 1, "cockpit:engine:engine supplement:sqr_hyd_press.txt"},
    {INS_SPEC_CUSTOM, 372, 1, "cockpit:engine:engine supplement:sqr_oil_temp.txt"},
    {INS_SPEC_CUSTOM, 373, 1, "cockpit:engine:engine supplement:sqr_batt_amps.txt"},
    {INS_SPEC_CUSTOM, 374, 1, "cockpit:engine:engine supplement:sqr_batt_volt.txt"},
    {INS_SPEC_CUSTOM, 375, 1, "cockpit:engine:engine supplement:sqr_gen_amps.txt"},
    {INS_SPEC_CUSTOM, 645, 1, "cockpit:engine:engine supplement:xmsn_oil_press.txt"},
    {INS_SPEC_CUSTOM, 646, 1, "cockpit:engine:engine supplement:xmsn_oil_temp.txt"},
};

// A number as the stream's extraction reads it; a non-finite one counts as no number.
bool spec_float(std::istream& in, float* v) {
  // The number goes into a local first because a failed extraction may still store a value in its
  // target; this way *v changes only on success.
  float f = 0.0f;
  if (!(in >> f) || !std::isfinite(f)) return false;
  *v = f;
  return true;
}

bool spec_int(std::istream& in, int* v) {
  // Extraction stops at the first character that cannot belong to an integer. From "12.5" it takes
  // 12 and leaves ".5", which the line skip after each tick number then drops. A value too large
  // for int fails the stream and returns false.
  int i = 0;
  if (!(in >> i)) return false;
  *v = i;
  return true;
}

// Skips the rest of a row with its line end (of CR LF the CR; the LF goes with the next number's
// leading white space). Running out of data counts as the line end: an editor may save the last
// row without one. A later number then finds no data and fails on its own.
void spec_skip_line(std::istream& in) {
  // c starts as neither line end, so at least one character is tried. With "3 4 note" followed by
  // CR LF and 5, the call after 4 eats " note" and the CR; the LF is passed over when 5 is read.
  // On a stream that has already failed, get fails at once and the loop ends.
  char c = 0;
  while (c != '\r' && c != '\n' && in.get(c)) {
  }
}

// Returns false in every case so that a parser can record the reason and leave in one statement. A
// null fault is accepted from callers that do not want the text.
bool spec_fault(std::string* fault, const std::string& what) {
  if (fault) *fault = what;
  return false;
}

// The header as inf_open checks a text file: letter, one character, the version, the rest of the
// line.
bool spec_header(std::istream& in) {
  // On an empty stream get returns the end-of-file value, which matches neither letter, so empty
  // input is refused here.
  const int letter = in.get();
  if (letter != 'A' && letter != 'I') return false;
  // Drops the one character after the letter, normally its line end. Of a CR LF pair this takes
  // the CR, and the extraction of the version skips the LF as white space.
  in.get();
  int version = 0;
  // The version must match exactly; an older or newer number is refused just like unreadable text.
  if (!(in >> version) || version != INS_SPEC_VERSION) return false;
  // Drops the word after the version number, which would otherwise be met by the first number of
  // the data rows and fail it.
  char c = 0;
  while (c != '\r' && c != '\n' && in.get(c)) {
  }
  return true;
}

// The installation's copy of a file: below bmp_path.
int open_default(const std::string& sub_path) {
  // Success leaves the stream open at the first data row, and the caller must close it. A refused
  // file ends with the stream closed, ready for another open.
  if (inf_open(bmp_path + sub_path, 0, INS_SPEC_VERSION, 0)) return 1;
  inf[inf_use].close();
  return 0;
}

int open_aircraft(const std::string& sub_path) {
  // The path is a fixed array that may be filled to its last byte, so the scan is bounded by the
  // array size and does not rely on a terminating zero.
  size_t len = 0;
  while (len < sizeof(veh[0].path) && veh[0].path[len]) ++len;
  // For a path such as "planes/one/one.acf" the folder is "planes/one/", and the sub path is
  // appended to it directly, since the folder keeps its separator. Slot 0 is the user's aircraft.
  const std::string folder = INS_aircraft_folder(std::string(veh[0].path, len));
  if (inf_open(folder + sub_path, 0, INS_SPEC_VERSION, 0)) return 1;
  inf[inf_use].close();
  return 0;
}

// The aircraft's copy did not read whole: logged, one warning naming it, and the default copy
// takes its place.
void report_broken_copy(const std::string& sub_path, const std::string& fault) {
  // The log line carries the parser's reason, which the alert leaves out. It is flushed before the
  // alert is raised, so it is written even if the program stops there.
  xer << "Instrument specification file " << sub_path
      << " beside the aircraft could not be read (" << fault
      << "); the default file is used instead.\n"
      << std::flush;
  __MACIBM_alert(0, "The aircraft's instrument specification file could not be read:", sub_path,
                 "The default file is used instead.", "", ALERT_WARN, "p_tapes_specs", __LINE__);
}

// The install-damage alert, as the scanners raise it.
void fatal_scan(const std::string& sub_path) {
  // Shared by the two fatal cases of read_one. Both go on to return false after it, so nothing is
  // committed should the alert return.
  __MACIBM_alert(0, "File-scanning error!", "", "file:", sub_path, ALERT_FATAL, "scan", __LINE__);
}

// Reads one file: the aircraft's copy when it reads whole, else the default copy. Returns true
// with `rec` filled; false when no copy exists (a custom file then stays 0); a default copy that
// is broken (or a missing tape or scroll file) is fatal.
bool read_one(const ins_spec_file_struct& f, ins_spec_record_struct* rec) {
  const std::string sub = f.sub_path;
  // An aircraft without its own copy is the ordinary case and passes silently to the default; a
  // warning needs a copy that opened and then failed to parse.
  if (open_aircraft(sub)) {
    // The parser writes numbers as it meets them, so it works on a temporary and rec is assigned
    // only after the whole file has been read.
    ins_spec_record_struct tmp;
    std::string fault;
    const bool ok = INS_parse_spec(inf[inf_use], f, &tmp, &fault);
    // Closed before the result is looked at, so both outcomes release the stream; the default copy
    // is opened on the same one.
    inf[inf_use].close();
    if (ok) {
      *rec = tmp;
      return true;
    }
    report_broken_copy(sub, fault);
  }
  if (!open_default(sub)) {
    // A custom file may be absent, since its type then keeps the zeros set at the start of the
    // load. Tape and scroll arrays are not cleared by the loader, so a missing file of those kinds
    // is fatal.
    if (f.kind != INS_SPEC_CUSTOM) fatal_scan(sub);
    return false;
  }
  // A fresh record, so that no number from a broken aircraft copy can mix with the default values.
  ins_spec_record_struct tmp;
  std::string fault;
  const bool ok = INS_parse_spec(inf[inf_use], f, &tmp, &fault);
  inf[inf_use].close();
  // Unlike absence, a default copy that exists but does not parse is fatal for custom files as
  // well.
  if (!ok) {
    fatal_scan(sub);
    return false;
  }
  *rec = tmp;
  return true;
}

}  // namespace

// The pointer is to static storage and carries no length; walk INS_SPEC_FILES entries. That
// constant also sizes the table: an extra row does not compile, but a row too few would leave a
// zeroed last entry with a null sub_path, so change the counts and the table together.
const ins_spec_file_struct* INS_spec_files() { return kSpecFiles; }

int INS_spec_row_width(const ins_spec_file_struct& f) {
  if (f.kind == INS_SPEC_CUSTOM) return 2;
  // The kind is tested along with the index because scroll files have an entry 6 too, and their
  // rows stay four numbers wide.
  if (f.kind == INS_SPEC_TAPE && f.index == INS_MISC1_TAPE) return 5;
  return 4;
}

bool INS_parse_spec(std::istream& in, const ins_spec_file_struct& f, ins_spec_record_struct* out,
                    std::string* fault) {
  const int width = INS_spec_row_width(f);
  int rows = f.rows;
  // The limits follow the destination arrays: 2 tape rows, 13 drum rows, and 4 custom rows because
  // the eight cus_dat arrays take two numbers per row. All of them fit the 13 rows of the record.
  const int max_rows = f.kind == INS_SPEC_TAPE     ? INS_TAPE_ROWS
                       : f.kind == INS_SPEC_SCROLL ? INS_SCROLL_ROWS
                                                   : 4;
  // Checked before the first read, so a bad table entry takes nothing from the stream and cannot
  // index past the record.
  if (rows < 1 || rows > max_rows) return spec_fault(fault, "bad row count in the table");
  for (int r = 0; r < rows; ++r) {
    // A custom file's rows follow one another; the last needs no line end.
    if (f.kind == INS_SPEC_CUSTOM && r > 0) spec_skip_line(in);
    // Extraction skips line ends like other white space, so a row with too few numbers goes on
    // into the next line instead of failing there. The fault text counts from 1: r = 1 and k = 2
    // report "row 2, number 3".
    for (int k = 0; k < width; ++k)
      if (!spec_float(in, &out->row[r][k]))
        return spec_fault(fault, "row " + std::to_string(r + 1) + ", number " +
                                     std::to_string(k + 1) + " is missing or not a number");
    // Tape and drum rows drop their trailing comment straight away, which also puts the stream at
    // the tick rows once the last drum row is done. If the data ends here, the skip fails the
    // stream but not the result, because success depends on the number reads alone.
    if (f.kind != INS_SPEC_CUSTOM) spec_skip_line(in);
  }
  // The four numbers stand one to a line in this fixed order, and each skip removes the comment
  // before the next read. Entry 10, with 4 drum rows, thus needs 16 + 4 = 20 numbers; a file that
  // ends after the drum rows fails at the tick step.
  if (INS_spec_has_ticks(f)) {
    if (!spec_float(in, &out->tick_step)) return spec_fault(fault, "the tick step is not a number");
    spec_skip_line(in);
    if (!spec_int(in, &out->big_mod)) return spec_fault(fault, "the big-tick modulus is not a number");
    spec_skip_line(in);
    if (!spec_int(in, &out->num_mod)) return spec_fault(fault, "the number modulus is not a number");
    spec_skip_line(in);
    if (!spec_float(in, &out->scale)) return spec_fault(fault, "the scale is not a number");
    spec_skip_line(in);
  }
  return true;
}

bool INS_parse_spec_file(std::istream& in, const ins_spec_file_struct& f,
                         ins_spec_record_struct* out, std::string* fault) {
  // For streams that nothing has checked yet. The loader calls INS_parse_spec directly instead,
  // because inf_open has by then consumed the header; checking it twice would eat data rows. A
  // refused header leaves out untouched.
  if (!spec_header(in)) return spec_fault(fault, "header");
  return INS_parse_spec(in, f, out, fault);
}

void INS_commit_spec(const ins_spec_file_struct& f, const ins_spec_record_struct& rec) {
  // Expects a record that parsed successfully with this same f, since f decides which rows and
  // columns are copied. An index outside the arrays of its kind is dropped without a message.
  const int e = f.index;
  switch (f.kind) {
    case INS_SPEC_TAPE:
      if (e < 0 || e >= INS_TAPE_ENTRIES) return;
      for (int r = 0; r < f.rows && r < INS_TAPE_ROWS; ++r) {
        t_bot_tape[e][r] = rec.row[r][0];
        t_top_tape[e][r] = rec.row[r][1];
        v_bot_tape[e][r] = rec.row[r][2];
        v_top_tape[e][r] = rec.row[r][3];
        // The fifth column is read from the file for this entry alone; elsewhere it holds the
        // record's default 0.
        if (e == INS_MISC1_TAPE) misc1_tape[e][r] = rec.row[r][4];
      }
      return;
    case INS_SPEC_SCROLL:
      if (e < 0 || e >= INS_SCROLL_ENTRIES) return;
      // Copies just the rows the file has: entry 11 with 3 rows sets drum rows 0 to 2 and leaves 3
      // to 12 as they were.
      for (int r = 0; r < f.rows && r < INS_SCROLL_ROWS; ++r) {
        s_lft_scroll[e][r] = rec.row[r][0];
        s_rgt_scroll[e][r] = rec.row[r][1];
        t_bot_scroll[e][r] = rec.row[r][2];
        t_top_scroll[e][r] = rec.row[r][3];
      }
      // The same test decides in the parser whether these fields are read, so defaults are not
      // committed for entries without tick rows.
      if (INS_spec_has_ticks(f)) {
        sma_tic_scroll[e] = rec.tick_step;
        big_tic_scroll[e] = rec.big_mod;
        num_mod_scroll[e] = rec.num_mod;
        scale_scroll[e] = rec.scale;
      }
      return;
    case INS_SPEC_CUSTOM: {
      if (e < 0 || e >= INS_CUS_TYPES) return;
      // Lists the arrays in file order so that a row can be addressed by arithmetic: row 1 goes to
      // dst[2] and dst[3], which are cus_dat_3 and cus_dat_4.
      float* dst[8] = {cus_dat_1, cus_dat_2, cus_dat_3, cus_dat_4,
                       cus_dat_5, cus_dat_6, cus_dat_7, cus_dat_8};
      // Arrays beyond the file's rows are not written here; their zeros come from the clearing in
      // init_tapes_specs.
      for (int r = 0; r < f.rows && r < 4; ++r) {
        dst[2 * r][e] = rec.row[r][0];
        dst[2 * r + 1][e] = rec.row[r][1];
      }
      return;
    }
  }
}

std::string INS_aircraft_folder(const std::string& acf_path) {
  if (acf_path.empty()) return "";
  // The comparison sees i before the decrement, so the body runs from the last index down to 1.
  // With "ab/c.acf" the separator is found at index 2 and the result is "ab/". Counting this way
  // also keeps the unsigned index from wrapping below 0.
  for (size_t i = acf_path.size(); i-- > 1;)
    if (is_a_dir_char(acf_path[i])) return acf_path.substr(0, i + 1);
  // For a file directly under the root, such as "/c.acf", the one separator is at index 0, which
  // the loop does not visit; the first character is then the right folder, "/".
  return acf_path.substr(0, 1);
}

int open_ins_file(const std::string& C_sub_path) {
  // The choice rests on opening alone. A copy beside the aircraft that opens but has bad rows is
  // still the one returned; falling back after a parse failure is done in read_one. On 1 the
  // caller reads from inf[inf_use] and closes it.
  if (open_aircraft(C_sub_path)) return 1;
  return open_default(C_sub_path);
}

void init_cus_specs(int en, const std::string& C_sub_path, int lines) {
  // Arguments outside the arrays or the row limit are ignored before a file is opened, and the
  // type's values stay as they were.
  if (en < 0 || en >= INS_CUS_TYPES || lines < 1 || lines > 4) return;
  // The entry borrows the characters of C_sub_path, which is sound because it does not outlive
  // this call; do not store it.
  const ins_spec_file_struct f{INS_SPEC_CUSTOM, en, lines, C_sub_path.c_str()};
  ins_spec_record_struct rec;
  // Without a readable copy nothing is written, not even zeros. Clearing is done by
  // init_tapes_specs, so a call made on its own leaves the type's earlier values in place.
  if (read_one(f, &rec)) INS_commit_spec(f, rec);
}

void init_tapes_specs() {
  // Must come before the walk: a type with no file for the new aircraft would otherwise show the
  // previous aircraft's numbers. The size is spelled out because a is a pointer here, and
  // sizeof(a) would give the pointer's size instead of the array's.
  for (float* a : {cus_dat_1, cus_dat_2, cus_dat_3, cus_dat_4, cus_dat_5, cus_dat_6, cus_dat_7,
                   cus_dat_8})
    std::memset(a, 0, sizeof(float) * INS_CUS_TYPES);
  for (const ins_spec_file_struct& f : kSpecFiles) {
    if (f.kind == INS_SPEC_CUSTOM) {
      // Custom files take the public route, which checks the type and row count again before
      // building its own entry.
      init_cus_specs(f.index, f.sub_path, f.rows);
      continue;
    }
    ins_spec_record_struct rec;
    // For these two kinds a false result means the fatal alert has been raised; should it return,
    // the entry keeps its previous values and the walk goes on to the next file.
    if (read_one(f, &rec)) INS_commit_spec(f, rec);
  }
}
