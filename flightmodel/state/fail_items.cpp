// The failure items' name table.
#include "flightmodel/state/fail_items.h"

#include <array>

#include "flightmodel/state/fail_items_internal.h"

namespace {

using fail_table = std::array<fail_item_struct, FLT_FAIL_ITEMS>;

// Names `first`..`first + count - 1` as prefix followed by the number base, base + 1, ...
void fail_run(fail_table& t, int first, int count, const char* prefix, int base) {
  // With first 344, count 5, prefix "rel_tire" and base 1, items 344 to 348 become rel_tire1 to
  // rel_tire5. The index is not range-checked, so first + count must stay within FLT_FAIL_ITEMS.
  for (int k = 0; k < count; ++k) t[first + k].name = prefix + std::to_string(base + k);
}

void fail_one(fail_table& t, int item, const char* name) { t[item].name = name; }

fail_table build_fail_table() {
  // Value-initialised, so an item that no step below names keeps the record's defaults.
  fail_table t{};
  static const char* const instruments[] = {
      "rel_vacuum",  "rel_vacuum2",     "rel_pitot",       "rel_pitot2", "rel_static",
      "rel_static2", "rel_static1_err", "rel_static2_err", "rel_ss_asi", "rel_ss_ahz",
      "rel_ss_alt",  "rel_ss_tsi",      "rel_ss_dgy",      "rel_ss_vvi", "rel_efis_1",
      "rel_efis_2"};
  // The literal bounds of these loops must match their lists: a longer list would be cut short, a
  // shorter one read past its end.
  for (int i = 0; i < 16; ++i) fail_one(t, i, instruments[i]);
  // Item 16 has no name.
  static const char* const radios[] = {"rel_nav1", "rel_nav2", "rel_adf1", "rel_adf2", "rel_gps",
                                       "rel_dme",  "rel_loc",  "rel_gls",  "rel_xpndr"};
  for (int i = 0; i < 9; ++i) fail_one(t, 17 + i, radios[i]);

  static const char* const controls[] = {
      "rel_fc_ail_L", "rel_fc_ail_R", "rel_fc_elv_U",  "rel_fc_elv_D",  "rel_fc_rud_L",
      "rel_fc_rud_R", "rel_trim_ail", "rel_trim_elv",  "rel_trim_rud",  "rel_fc_L_flp",
      "rel_fc_R_flp", "rel_L_flp_off", "rel_R_flp_off"};
  // Items 326 to 338.
  for (int i = 0; i < 13; ++i) fail_one(t, 326 + i, controls[i]);
  fail_run(t, FAIL_GEAR_LEG, 5, "rel_lagear", 1);
  fail_run(t, 344, 5, "rel_tire", 1);
  static const char* const systems[] = {
      "rel_lbrakes",   "rel_rbrakes",    "rel_fc_slt",      "rel_antice",      "rel_clights",
      "rel_stbaug",    "rel_otto",       "rel_trotor",      "rel_feather",     "rel_throt_lo",
      "rel_fc_thr",    "rel_throt_hi",   "rel_APU_press",   "rel_depres_slow", "rel_depres_fast",
      "rel_hydsys",    "rel_hydsys2",    "rel_hydleak",     "rel_hydleak2",    "rel_hydoverp",
      "rel_hydoverp2", "rel_esys",       "rel_esys2",       "rel_invert0",     "rel_invert1"};
  // Items 349 to 373, ending just before the engine block at 374.
  for (int i = 0; i < 25; ++i) fail_one(t, 349 + i, systems[i]);
  // Item 359 is entry 10 of the list above, rel_fc_thr, and answers to this second name as well.
  t[359].alt_name = "rel_throt_now";

  // Per engine, eight items each from 374 on.
  static const char* const engines[] = {"rel_engfai", "rel_engfir", "rel_pshaft", "rel_seize_",
                                        "rel_revdep", "rel_engsep", "rel_oilpmp", "rel_fuepmp",
                                        "rel_lobatt", "rel_genera", "rel_fadec_", "rel_runITT",
                                        "rel_comsta", "rel_fuelfl", "rel_ENGind", "rel_PRPind",
                                        "rel_N1_ind", "rel_N2_ind", "rel_TRQind", "rel_FF_ind",
                                        "rel_EPRind", "rel_ITTind"};
  // An item is 374 + 8 * k + engine, engines counted from 0: rel_seize_ has k = 3, so engine 2
  // gives item 400, rel_seize_2. The last block ends at 549.
  for (int k = 0; k < 22; ++k) fail_run(t, 374 + 8 * k, 8, engines[k], 0);

  static const char* const surfaces[] = {"rel_wing1L", "rel_wing1R", "rel_wing2L", "rel_wing2R",
                                         "rel_wing3L", "rel_wing3R", "rel_wing4L", "rel_wing4R",
                                         "rel_hstbL",  "rel_hstbR",  "rel_vstb1",  "rel_vstb2"};
  for (int i = 0; i < 12; ++i) fail_one(t, 550 + i, surfaces[i]);
  fail_run(t, 562, 8, "rel_mwing", 1);
  // Items 570 and 571 have no name; the pylons follow, a side then b side.
  for (int k = 0; k < 8; ++k) {
    // Pylon numbers start at 1 and the two sides lie eight items apart: rel_pyl3a is 574,
    // rel_pyl3b 582.
    t[572 + k].name = "rel_pyl" + std::to_string(k + 1) + "a";
    t[580 + k].name = "rel_pyl" + std::to_string(k + 1) + "b";
  }
  return t;
}

const fail_table& fail_names() {
  // Built on the first call and constant afterwards, so references handed out stay valid between
  // calls.
  static const fail_table table = build_fail_table();
  return table;
}

}  // namespace

const fail_item_struct& FAIL_item(int item) {
  static const fail_item_struct none;
  // Tested while item is still signed, since a negative number cast to size_t would become a huge
  // index. Callers get a shared default record instead of an error.
  if (item < 0 || item >= FLT_FAIL_ITEMS) return none;
  return fail_names()[static_cast<size_t>(item)];
}

// An item out of range yields the default record's name, so the reference can always be read.
const std::string& FAIL_item_name(int item) { return FAIL_item(item).name; }
