// Derived settings and checks of an aircraft record.
#include "aircraft/acf_checks.h"

#include <cmath>
#include <cstring>

#include "aircraft/acf_geometry_util.h"
#include "aircraft/files/acf_autopilot_tuning.h"
#include "aircraft/files/acf_io.h"
#include "aircraft/files/old_io.h"
#include "aircraft/geometry/engine_kinds.h"
#include "aircraft/geometry/presence.h"
#include "core/acf_parts_struct.h"
#include "core/acf_struct.h"
#include "core/alert.h"
#include "core/ins_types.h"
#include "core/nav_struct.h"
#include "core/program.h"
#include "core/util.h"

namespace {

constexpr float deg_to_rad = 0.017453292f;
// Below this semi-span (ft) a surface is not there.
constexpr float MIN_SEMILEN = 0.05f;

// Zero counts as positive, so a part on the centre line belongs to the positive side and the
// result can be used as a factor.
float sign_of(float x) { return x < 0.0f ? -1.0f : 1.0f; }

// ---- derived settings, step by step ------------------------------------------------------------

void set_part_existence(veh_struct& v) {
  // Parts outside the four index ranges below keep the flag they came with. The spans must already
  // be final, so the mirrored copies are made first.
  const int thrustpoints = v.num_thrustpoints;
  for (int i = 0; i < ACF_PARTS; ++i) {
    veh_part_struct& part = v.part[i];
    if (i < 8) {
      part.part_eq = 0;
    } else if (i < 40) {
      // Span alone decides here; whatever flag the file stored is overwritten.
      part.part_eq = v.wing[i].semilen_SEG > MIN_SEMILEN ? 1 : 0;
    } else if (i < 56) {
      const int k = i < 48 ? i - 40 : i - 48;
      // Records 40..47 and 48..55 both map to thrust points 0..7. The stored flag can be cleared
      // here but not raised: part 50 has k = 2 and stays only if it was set, there are at least
      // three thrust points and it has a span.
      part.part_eq = part.part_eq && thrustpoints > k && v.wing[i].semilen_SEG > MIN_SEMILEN;
    } else if (i >= 77 && i <= 84) {
      // Parts 77..84 belong to thrust points 0..7 in order, so part 79 needs at least three of
      // them.
      part.part_eq = part.part_eq && thrustpoints > i - 77;
    }
  }
}

void copy_mirrored_and_engine_surfaces(int p, veh_struct& v) {
  // The odd record is the source and the even one below it is overwritten, 9 into 8 up to 17 into
  // 16. Edits made to 8, 10, 12, 14 or 16 do not outlast this call.
  for (int right = 9; right <= 17; right += 2) copy_foil(p, right, right - 1, 1);
  const float side0 = sign_of(v.part[0].part_x);
  for (int k = 1; k < 8; ++k) {
    // Mirrored when the thrust point lies on the other side from thrust point 0. Records 40 and 48
    // are the masters for their groups of eight.
    const int opp = sign_of(v.part[k].part_x) != side0 ? 1 : 0;
    copy_foil(p, 40, 40 + k, opp);
    copy_foil(p, 48, 48 + k, opp);
  }
}

// The engine-carried surfaces keep the offset from their thrust point that the first one has,
// mirrored across for a thrust point on the other side.
void place_engine_surfaces(int p, veh_struct& v) {
  const veh_part_struct& tp0 = v.part[0];
  for (int first : {40, 48}) {
    const veh_part_struct& lead = v.part[first];
    const float dx = lead.part_x - tp0.part_x;
    const float dy = lead.part_y - tp0.part_y;
    const float dz = lead.part_z - tp0.part_z;
    for (int k = 1; k < 8; ++k) {
      if (!has_this_wing(p, first + k)) continue;
      const veh_part_struct& tp = v.part[k];
      veh_part_struct& part = v.part[first + k];
      // With thrust point 0 at x = -3 and its surface at -4, dx is -1. A thrust point at x = 3
      // flips that to +1 and puts its surface at 4. Height and length offsets are not flipped.
      const float flip = sign_of(tp.part_x) != sign_of(tp0.part_x) ? -1.0f : 1.0f;
      part.part_x = tp.part_x + dx * flip;
      part.part_y = tp.part_y + dy;
      part.part_z = tp.part_z + dz;
    }
  }
}

// Parts 77..84 sit exactly on their thrust points and parts 85 onward on their gear legs, so
// positions stored in the file for these parts are replaced.
void place_nacelles_and_tires(int p, veh_struct& v) {
  for (int k = 0; k < 8; ++k) {
    v.part[77 + k].part_x = v.part[k].part_x;
    v.part[77 + k].part_y = v.part[k].part_y;
    v.part[77 + k].part_z = v.part[k].part_z;
  }
  for (int g = 0; g < ACF_GEAR; ++g) {
    veh_gear_struct& gear = v.gear[g];
    // Set before the position calls below, so that a position depending on these fields uses the
    // new values.
    gear.latN = gear.latE;
    gear.lonN = gear.lonE;
    gear.dep_rat = 1.0f;
    veh_part_struct& tire = v.part[85 + g];
    tire.part_x = ret_gear_x_nodef(p, g);
    // The static deflection is added to the height alone.
    tire.part_y = ret_gear_y_nodef(p, g) + gear.stat_def;
    tire.part_z = ret_gear_z_nodef(p, g);
  }
}

// Cuts the texts to 6, 112, 112 and 39 characters. Without the terminator, code that reads them as
// C strings could run past the field.
void limit_texts(veh_struct& v) {
  v.tailnum[6] = 0;
  v.author[112] = 0;
  v.descrip[112] = 0;
  v.ICAO[39] = 0;
}

// The count comes from the record and indexes the per-element arrays, so a negative one becomes 0
// and a large one stops at the array size.
int elements(const veh_wing_struct& w) { return intlim(w.els, 0, ACF_WING_ELS); }

// Picks the steering gear farthest from z = 0, ahead or behind. The search starts at -1 so that a
// steering gear at exactly 0 still qualifies; a tie keeps the lower index, and without any
// steering gear the index stays 0.
void set_gear_flags(veh_struct& v) {
  v.gear_EQ = 0;
  v.gear_steer_EN = 0;
  float steer_z = -1.0f;
  for (int g = 0; g < ACF_GEAR; ++g) {
    const veh_gear_struct& gear = v.gear[g];
    if (gear.gear_type == 0) continue;
    v.gear_EQ = 1;
    if (gear.steers && std::fabs(gear.gear_z) > steer_z) {
      steer_z = std::fabs(gear.gear_z);
      v.gear_steer_EN = g;
    }
  }
}

void set_surface_flags(int p, veh_struct& v) {
  // Cleared first because the code below only raises these flags; otherwise equipment removed
  // since the last run would still be reported.
  v.flap_EQ = v.slat_EQ = v.vardihed_EQ = v.varsweep_EQ = v.varinc_EQ = v.sbrk_EQ = 0;
  for (const veh_door_struct& brake : v.sbrk)
    if (brake.type) v.sbrk_EQ = 1;
  for (int w = 8; w < 40; ++w) {
    if (!has_this_wing(p, w)) continue;
    veh_wing_struct& wing = v.wing[w];
    for (int e = 0; e < elements(wing); ++e) {
      // An aileron counts as a flap when it is set to droop with the flaps by more than 0.01.
      if (wing.fla1[e] || wing.fla2[e] || (wing.ail1[e] && v.ail1_flaps > 0.01f) ||
          (wing.ail2[e] && v.ail2_flaps > 0.01f))
        v.flap_EQ = 1;
      if (wing.slat[e]) v.slat_EQ = 1;
      if (wing.sbrk[e]) v.sbrk_EQ = 1;
      // These three belong to the whole wing but are tested inside the element loop, so a wing
      // without elements does not raise them.
      if (wing.vardihed) v.vardihed_EQ = 1;
      if (wing.varsweep) v.varsweep_EQ = 1;
      if (wing.varinc) v.varinc_EQ = 1;
      // delta_fac, which ACF_build_wings computes, moves the point from 25% to 50% of the root
      // chord. A 2 m chord with a factor of 0.5 puts it 0.75 m behind part_z.
      const float quarter_chord = v.part[w].part_z + wing.Croot * (0.25f + 0.25f * wing.delta_fac);
      wing.rev_con = v.cgZ > quarter_chord ? 1 : 0;
    }
  }
}

// When several discs have prop_type 3, collective_en ends at the last of them. It is also 0 when
// there is none, so read it together with collective_EQ.
void set_rotor_flags(int p, veh_struct& v) {
  v.tailrotor_EQ = v.collective_EQ = v.collective_en = 0;
  const int points = intlim(v.num_thrustpoints, 0, ACF_ENGINES);
  for (int e = 0; e < points; ++e) {
    if (!has_this_thru(p, e, THRU_DISC)) continue;
    if (v.engn[e].prop_type == 5) v.tailrotor_EQ = 1;
    if (v.engn[e].prop_type == 3) {
      v.collective_EQ = 1;
      v.collective_en = e;
    }
  }
}

void set_stab_and_jet_nacelles(int p, veh_struct& v) {
  v.flying_stab_EQ = 0;
  // Record 16 is the copy made from 17, so a trim flag entered on the right side is seen here as
  // well.
  const veh_wing_struct& stab = v.wing[16];
  for (int e = 0; e < elements(stab); ++e)
    if (stab.inc_trim[e]) v.flying_stab_EQ = 1;
  // The nacelle drag coefficient from the file is overwritten for jets; other engine kinds keep
  // theirs.
  for (int k = 0; k < 8; ++k)
    if (en_is_jet(p, k)) v.part[77 + k].cd = 0.0f;
}

// First element and one past the last element that carry a control; 10 and 0 when none does.
void control_span(const int* flags, int els, float* elR, float* elT) {
  *elR = 10.0f;
  *elT = 0.0f;
  // Flags on elements 2 and 3 give 2 and 4. Gaps are not kept: elements 1 and 4 give 1 and 5, with
  // everything between inside the span. With no flag the start lies beyond the end, which marks
  // the span as empty.
  for (int k = 0; k < els; ++k) {
    if (!flags[k]) continue;
    *elR = fltmin2(*elR, static_cast<float>(k));
    *elT = fltmax2(*elT, static_cast<float>(k + 1));
  }
}

// Runs after the mirroring and placing steps, since it reads copied spans and chords and the final
// x of the engine surfaces.
void set_wing_values(int p, veh_struct& v) {
  for (int w = 0; w < ACF_WINGS; ++w) {
    if (!has_this_wing(p, w)) continue;
    veh_wing_struct& wing = v.wing[w];
    if (w <= 17) {
      // Up to record 17 the even index is the left one, matching the pairs that the mirroring step
      // copies.
      wing.is_left = w % 2 == 0 ? 1 : 0;
    } else if (w <= 19) {
      wing.is_left = 0;
    } else if (w >= 40) {
      // The side follows from the placed position; within a centimetre of the centre line, or
      // right of it, counts as not left. Records 20..39 match no branch and keep their stored
      // side.
      wing.is_left = v.part[w].part_x < -0.01f ? 1 : 0;
    }
    wing.lat_sign = wing.is_left ? -1.0f : 1.0f;

    const int els = elements(wing);
    // The spans are set before the zero-element exit below, so a surface without elements gets
    // empty spans instead of stale ones.
    control_span(wing.ail1, els, &wing.ail1_elR, &wing.ail1_elT);
    control_span(wing.ail2, els, &wing.ail2_elR, &wing.ail2_elT);
    control_span(wing.elev, els, &wing.elev_elR, &wing.elev_elT);
    control_span(wing.rud1, els, &wing.rud1_elR, &wing.rud1_elT);
    control_span(wing.rud2, els, &wing.rud2_elR, &wing.rud2_elT);
    control_span(wing.spo1, els, &wing.spo1_elR, &wing.spo1_elT);
    control_span(wing.spo2, els, &wing.spo2_elR, &wing.spo2_elT);
    control_span(wing.yawb, els, &wing.yawb_elR, &wing.yawb_elT);
    control_span(wing.sbrk, els, &wing.sbrk_elR, &wing.sbrk_elT);
    control_span(wing.fla1, els, &wing.fla1_elR, &wing.fla1_elT);
    control_span(wing.fla2, els, &wing.fla2_elR, &wing.fla2_elT);

    // A surface without elements has no element length: nothing to divide.
    if (els == 0) {
      wing.element_len = 0.0f;
      // The element areas and chords of such a surface are left as they were.
      continue;
    }
    const float n = static_cast<float>(els);
    wing.element_len = wing.semilen_SEG / n;
    const float cos_sweep = std::cos(wing.sweep1 * deg_to_rad);
    for (int k = 0; k < els; ++k) {
      // The chord runs linearly from root at border 0 to tip at border n. Chords of 2 and 1 over
      // four elements give the first element 2 and 1.75.
      const float cr = extrap(0.0f, wing.Croot, n, wing.Ctip, static_cast<float>(k));
      const float ct = extrap(0.0f, wing.Croot, n, wing.Ctip, static_cast<float>(k + 1));
      const float sum = cr + ct;
      // Mean chord times width, where the cosine turns length along the sweep into width across
      // the flow. A 6 m unswept wing with the chords above gives 6 * 3.75 * 0.5 / 4 = 2.8125 for
      // the first element; its mean aerodynamic chord comes to about 1.878.
      wing.el_s[k] = wing.semilen_SEG * sum * 0.5f * cos_sweep / n;
      // Both end chords 0 (a pointed tip element of a zero-chord surface): no chord, not NaN.
      wing.mac[k] = sum != 0.0f ? (sum - cr * ct / sum) * 2.0f / 3.0f : 0.0f;
    }
  }
}

// ---- panel equipment of the user's aircraft ----------------------------------------------------

struct ins_flag_struct {
  // A pointer to member lets one table drive many fields. Several rows may name the same field,
  // and any match raises it.
  int veh_image_struct::*flag;
  int lo, hi;     // instrument types lo..hi set the flag
  bool has_flag;  // a has_ flag: the editor sets it too
};

// beacon_EQ is set but never cleared here: a file's own value stands unless the panel shows it.
const ins_flag_struct ins_flags[] = {
    {&veh_image_struct::has_hsi, 557, 568, true},
    {&veh_image_struct::has_hsi, 569, 569, true},
    {&veh_image_struct::has_hsi, 244, 246, true},
    {&veh_image_struct::has_hsi, 483, 484, true},
    {&veh_image_struct::has_hdg_set, 557, 568, true},
    {&veh_image_struct::has_hdg_set, 431, 431, true},
    {&veh_image_struct::has_hdg_set, 439, 439, true},
    {&veh_image_struct::has_hdg_set, 443, 443, true},
    {&veh_image_struct::has_radalt, 543, 545, true},
    {&veh_image_struct::has_radar, 219, 224, true},
    {&veh_image_struct::has_radar, 226, 227, true},
    {&veh_image_struct::has_SC_fd, 34, 34, true},
    {&veh_image_struct::has_DC_fd, 35, 35, true},
    {&veh_image_struct::has_stallwarn, 621, 621, true},
    {&veh_image_struct::has_press_controls, 640, 640, true},
    {&veh_image_struct::has_press_controls, 397, 398, true},
    {&veh_image_struct::has_igniter, 91, 91, true},
    {&veh_image_struct::has_idlespeed, 95, 95, true},
    {&veh_image_struct::has_FADEC_switch, 94, 94, true},
    {&veh_image_struct::has_clutch_switch, 76, 76, true},
    {&veh_image_struct::has_pre_rotate, 11, 11, true},
    {&veh_image_struct::has_mixture, 137, 138, true},
    {&veh_image_struct::has_kts_mac, 78, 78, true},
    {&veh_image_struct::has_asi_set, 430, 430, true},
    {&veh_image_struct::has_asi_set, 438, 438, true},
    {&veh_image_struct::has_asi_set, 442, 442, true},
    {&veh_image_struct::has_vvi_set, 441, 441, true},
    {&veh_image_struct::has_alt_set, 432, 432, true},
    {&veh_image_struct::has_alt_set, 440, 440, true},
    {&veh_image_struct::has_alt_set, 444, 444, true},
    {&veh_image_struct::beacon_EQ, 175, 176, true},
    {&veh_image_struct::has_FMS, 207, 208, true},
    {&veh_image_struct::has_APU, 630, 630, true},
    {&veh_image_struct::has_full_bleed_air, 637, 637, true},
    {&veh_image_struct::has_ignition, 87, 88, true},
    {&veh_image_struct::has_ignition, 652, 652, true},
    {&veh_image_struct::auto_fea_EQ, 7, 7, false},
    {&veh_image_struct::battery_EQ, 68, 68, false},
    {&veh_image_struct::avionics_EQ, 67, 67, false},
    {&veh_image_struct::generator_EQ, 92, 92, false},
    {&veh_image_struct::inverter_EQ, 93, 93, false},
    {&veh_image_struct::fuelpump_EQ, 90, 90, false},
};

constexpr int ORBITER_DISPLAY = 230;

// Whatever the slot held before is lost.
void put_instrument(veh_struct& v, int slot, int type, float x, float y) {
  v.ins_type[slot] = type;
  v.ins_size[slot] = 1.0f;
  v.ins_x[slot] = x;
  v.ins_y[slot] = y;
}

// Clears the flags, then scans the panel slots once to raise them again. In the editor just the
// has_ rows take part, so the other equipment flags keep the values from the file; the lever
// centres and nav settings are also left alone there.
void set_panel_equipment(veh_struct& v, bool editor) {
  // Clearing has to finish before the scan, because a field with several rows could otherwise be
  // raised by one and cleared by the next.
  for (const ins_flag_struct& f : ins_flags)
    if (f.flag != &veh_image_struct::beacon_EQ && (f.has_flag || !editor)) v.*(f.flag) = 0;
  float lever_sum[INS_GRAB_ALL_ROWS] = {};
  int lever_count[INS_GRAB_ALL_ROWS] = {};
  if (!editor) {
    // Assumed electric until the scan finds an instrument type that says otherwise.
    nav.otto_ah_is_elec = 1;
    nav.otto_dg_is_elec = 1;
  }

  // One pass: overlays placed at the end of the table are scanned like any other slot.
  for (int s = 0; s < ACF_PANEL_INS; ++s) {
    const int type = v.ins_type[s];
    for (const ins_flag_struct& f : ins_flags)
      if ((f.has_flag || !editor) && type >= f.lo && type <= f.hi) v.*(f.flag) = 1;
    if (editor) continue;
    // A negative row means the type has no lever group. The x positions are summed here and
    // averaged after the scan.
    if (const int k = INS_grab_all_row(type); k >= 0) {
      lever_sum[k] += v.ins_x[s];
      ++lever_count[k];
    }
    if (type == 524) nav.otto_ah_is_elec = 0;
    if (type >= 554 && type <= 556) nav.otto_dg_is_elec = 0;
    // Brings three overlays with it. A display at (100, 300) puts them at (100, 370), (100, 230)
    // and (40, 290), replacing the contents of slots 299, 298 and 297. Type 246 also raises
    // has_hsi, provided its slot is scanned after this one.
    if (type == ORBITER_DISPLAY) {
      const float x = v.ins_x[s], y = v.ins_y[s];
      put_instrument(v, 299, 236, x, y + 70.0f);
      put_instrument(v, 298, 246, x, y - 70.0f);
      put_instrument(v, 297, 252, x - 60.0f, y - 10.0f);
    }
  }
  if (editor) return;
  // Levers at x = 100 and 140 give a centre of 120; a group with no lever on the panel gets 0,
  // which also avoids dividing by zero.
  for (int k = 0; k < INS_GRAB_ALL_ROWS; ++k)
    v.*(INS_GRAB_ALL[k].ctr) =
        lever_count[k] ? lever_sum[k] / static_cast<float>(lever_count[k]) : 0.0f;
}

void set_fallbacks(veh_struct& v) {
  // Without a custom autopilot the default table overwrites its fields on each run, so values
  // stored there do not survive.
  if (v.custom_autopilot == 0)
    for (const acf_ott_default_struct& d : ACF_OTT_DEFAULTS) v.*d.field = d.value;
  // Happens once per record: raising the selector keeps a later run from overwriting hydraulic_eng
  // with hydraulic_sys again.
  if (v.hydraulic_eng_sel == 0) {
    v.hydraulic_eng_sel = 1;
    v.hydraulic_eng = v.hydraulic_sys;
  }
  // An engine without a full-power figure borrows its idle figure; if that is 0 too, the value
  // stays 0.
  for (int e = 0; e < ACF_ENGINES; ++e)
    if (v.SFC_max[e] == 0.0f) v.SFC_max[e] = v.engn[e].SFC_idle;
}

// The setup steps index these containers by fixed numbers, such as part 77 + k, without further
// bounds checks. A record sized for less would be written past its end.
bool record_sized(const veh_struct& v) {
  return v.engn.size() >= static_cast<size_t>(ACF_ENGINES) &&
         v.wing.size() >= static_cast<size_t>(ACF_WINGS) &&
         v.part.size() >= static_cast<size_t>(ACF_PARTS) &&
         v.gear.size() >= static_cast<size_t>(ACF_GEAR) &&
         v.sbrk.size() >= static_cast<size_t>(ACF_SBRKS);
}

// ---- checks ------------------------------------------------------------------------------------

acf_check_failure_struct failure(int check, const char* l1, const char* l2, const char* l3) {
  acf_check_failure_struct f;
  f.check = check;
  f.lines[0] = l1;
  f.lines[1] = l2;
  f.lines[2] = l3;
  return f;
}

// An empty field and one of spaces alone both count as blank. The scan also stops at the field
// size, so it needs no terminator.
bool tailnum_blank(const veh_struct& v) {
  for (size_t i = 0; i < sizeof(v.tailnum) && v.tailnum[i] != 0; ++i)
    if (v.tailnum[i] != ' ') return false;
  return true;
}

std::string text_of(const char* field, size_t size) {
  return std::string(field, strnlen(field, size));
}

}  // namespace

// The file code reaches this module through these hooks, so install them before loading anything
// that relies on the derived settings or checks.
void ACF_install_hooks() {
  ACF_set_autoset_hook(ACF_autoset);
  ACF_set_check_hook(ACF_check);
  ACF_set_body_measure_hook(get_MI_S_body);
  OLD_set_door_geo_hook(set_door_geo);
  OLD_set_base_st_hook(set_base_st);
}

// Rebuilds the derived fields from the stored ones. Order matters: copies give the spans that
// decide existence, existence selects the surfaces to place, and the placed x decides their side.
// A slot out of range or a record not yet sized is left untouched, without a message.
void ACF_autoset(int p) {
  if (p < 0 || p >= ACF_SLOTS) return;
  veh_struct& v = veh[p];
  if (!record_sized(v)) return;
  const bool editor = app_program == PROG_HULLCRAFT;

  // Existence follows the copies: a left wing is its right wing's mirror image, so a file that
  // describes only the right one still flies with both.
  copy_mirrored_and_engine_surfaces(p, v);
  set_part_existence(v);
  place_engine_surfaces(p, v);
  place_nacelles_and_tires(p, v);
  limit_texts(v);
  for (int w = 0; w < ACF_WINGS; ++w) {
    // Two rows per element, using the clamped count, so 4 elements give 8. Absent surfaces get a
    // size as well.
    v.part[w].s_dim = 2 * elements(v.wing[w]);
    v.part[w].r_dim = 14;
  }
  set_gear_flags(v);
  set_surface_flags(p, v);
  set_rotor_flags(p, v);
  set_stab_and_jet_nacelles(p, v);
  set_wing_values(p, v);
  // Slot 0 alone, because this step also writes the shared nav settings, which another aircraft's
  // panel must not change.
  if (p == 0) set_panel_equipment(v, editor);
  set_fallbacks(v);
}

// Tests in ascending check number and stops at the first failure, so an earlier problem hides
// later ones. The record is not changed. A default result, whose check is 0, means nothing failed;
// an out-of-range slot gives the same.
acf_check_failure_struct ACF_check_first_failure(int p) {
  if (p < 0 || p >= ACF_SLOTS) return {};
  const veh_struct& v = veh[p];

  if (tailnum_blank(v))
    return failure(1, "This plane has no tail number!", "You must have a tail number!",
                   "This is needed for ATC, logbooks, etc.");
  // The small limit instead of a comparison with 0 also catches negative entries.
  if (v.Vne_kts < 0.01f)
    return failure(2, "You entered a Vne of zero!",
                   "You need to change this or the plane will over-stress just sitting there!",
                   "");
  if (v.m_empty < 0.01f)
    return failure(3, "You have entered an empty weight of zero!",
                   "This defies the immutable laws of physics!",
                   "Please do not defy the immutable laws of physics!");
  if (v.m_max < 0.01f)
    return failure(4, "You have entered a maximum weight of zero!",
                   "This defies the immutable laws of physics!",
                   "Please do not defy the immutable laws of physics!");
  if (v.m_empty > v.m_max)
    return failure(5,
                   "You have selected an empty weight that is greater than the maximum weight "
                   "for this airplane!",
                   "I know some planes cannot carry much, but this is out of control!", "");

  // With zero engines the loop does not run, so a glider passes without any throttle, thrust or
  // power entered, as the messages advise.
  const int engines = intlim(v.num_engines, 0, ACF_ENGINES);
  for (int e = 0; e < engines; ++e) {
    if (v.rev_thrust_EQ && v.throt_max_REV < 0.001f)
      return failure(6,
                     "This aircraft has reverse-thrust capability as decided in the ENGINES "
                     "screen.",
                     "But there is a problem: The max THROTTLE available for reverse thrust as "
                     "decided in the ENGINES screen is ZERO PERCENT! OOPS!",
                     "We won't get much reverse thrust when the maximum allowable throttle while "
                     "in reverse is zero percent!");
    if (v.throt_max_FWD < 0.001f)
      return failure(6,
                     "Problem: The max THROTTLE available as decided in Hullcraft is ZERO "
                     "PERCENT! OOPS!",
                     "Fix this in the ENGINES screen in Hullcraft.",
                     "If you are trying to make a glider, enter a number of engines of zero.");
    // One missing thrust figure out of the three is enough to fail.
    if (en_is_roc(p, e) &&
        (v.rock_max_sl < 0.001f || v.rock_max_opt < 0.001f || v.rock_max_vac < 0.001f))
      return failure(6,
                     "You requested a rocket engine in the ENGINES screen, but have entered an "
                     "engine thrust of zero!",
                     "This is not good. To fly a glider, enter a number of engines of ZERO.", "");
    if (en_is_jet(p, e) && v.thrust_max < 0.001f)
      return failure(6,
                     "You requested a jet engine in the ENGINES screen, but have entered an "
                     "engine thrust of zero!",
                     "This is not good. To fly a glider, enter a number of engines of ZERO. To "
                     "fly a prop plane, enter that as the engine type.",
                     "");
    if (en_is_prop(p, e) && v.power_max < 0.001f)
      return failure(6,
                     "You requested a reciprocating or turbine engine in the ENGINES screen, but "
                     "have entered an engine power of zero!",
                     "This is not good. To fly a glider, enter a number of engines of ZERO. To "
                     "fly a jet, enter that as the engine type.",
                     "");
    if (en_is_recip(p, e) && v.MP_max < 0.001f)
      return failure(6, "You have entered a maximum manifold pressure in the ENGINES screen of 0!",
                     "It is not possible for a reciprocating engine to operate at full power "
                     "with zero manifold pressure!",
                     "Enter a correct maximum manifold pressure in the ENGINES screen... probably "
                     "29.92 for normally-aspirated engines.");
    if (en_is_jet(p, e) && v.face_jet < 0.001f)
      return failure(6, "Do not enter zero as a compressor area for a jet engine!",
                     "You are asking for thrust from zero area!",
                     "I hate it when my users try to break the laws of physics!");
    if (en_is_prop(p, e)) {
      // An electric motor needs no idle speed.
      if ((v.RSC_idlespeed_ENGN < 1.0f && v.engn[e].engn_type != 3) ||
          v.RSC_redline_ENGN < 1.0f || v.RSC_mingreen_ENGN < 1.0f ||
          v.RSC_maxgreen_ENGN < 1.0f)
        return failure(6,
                       "You have entered zero for some of the engine RPM parameters in the "
                       "ENGINES screen!",
                       "Do not tell me the props turn at zero rpm in flight!", "");
      // Reached once the figures above are known to be at least 1, so the comparison is between
      // real entries. An electric motor, whose idle may be 0, passes it.
      if (v.RSC_idlespeed_ENGN > v.RSC_redline_ENGN)
        return failure(6,
                       "You entered an idle rpm greater then the maximum engine rpm in the "
                       "ENGINES screen!",
                       "That is not possible.", "You must fix this.");
    }
  }

  // Pitch belongs to the props, so this walks the thrust points and not the engines.
  const int points = intlim(v.num_thrustpoints, 0, ACF_ENGINES);
  for (int e = 0; e < points; ++e) {
    if (!en_is_prop(p, e)) continue;
    const veh_engn_struct& en = v.engn[e];
    const float d = en.max_pitch - en.min_pitch;
    const int t = en.prop_type;
    // These types need a pitch range, while type 0 must not have one: 10 to 25 degrees passes for
    // type 1 and fails for type 0. A maximum below the minimum makes d negative and fails here
    // too. Types outside both lists are not tested.
    if ((t == 1 || t == 2 || t == 3 || t == 4 || t == 7) && d < 0.01f)
      return failure(7,
                     "This design is either a helicopter or a plane with a variable-pitch prop.",
                     "The problem is, you have entered the same coarse and fine pitch!",
                     "This will make prop or rotor control impossible!");
    if (t == 0 && d > 0.01f)
      return failure(7,
                     "This design has a fixed-pitch prop, but you entered different fine and "
                     "coarse pitches in the props screen!",
                     "Duh-OH!", "");
  }

  if (v.m_fuel_tot > 0.0f) {
    float sum = 0.0f;
    const int tanks = intlim(v.num_tanks, 0, ACF_TANKS);
    for (int t = 0; t < tanks; ++t) sum += v.tank_rat[t];
    // Allows half a percent of rounding: three tanks at 0.333 pass with 0.999, three at 0.33 fail
    // with 0.99. The negated form makes a NaN sum fail as well.
    if (!(sum >= 0.995f && sum <= 1.005f))
      return failure(8,
                     "Look at the WEIGHT AND BALANCE window. Then look at the RATIO of fuel in "
                     "each fuel tank.",
                     "Those numbers indicate the fraction of your total fuel in each tank. Those "
                     "ratios must all add up to 1.00... right now they do not!",
                     "Your fuel must be 100% distributed across the fuel tanks!");
  }
  return {};
}

// Shows one alert for the first failure, so several problems come up one after another as each is
// corrected. The wording and severity depend on the running program.
void ACF_check(int p, int is_batch) {
  const acf_check_failure_struct f = ACF_check_first_failure(p);
  if (f.check == 0) return;
  const std::string path = text_of(veh[p].path, sizeof(veh[p].path));
  std::string fourth;
  // Stays fatal for the first case below, which does not change it; the other programs lower it to
  // a warning unless they run as a batch.
  int type = ALERT_FATAL;
  switch (app_program) {
    case PROG_AVIORNA:
      fourth = "Fix this problem in Hullcraft. The plane in question is: " + path;
      break;
    case PROG_HULLCRAFT:
      fourth =
          "I CAN READ AND WRITE THE FILE, but you must fix this before you can fly this "
          "aircraft in Aviorna! " +
          path;
      type = is_batch ? ALERT_FATAL : ALERT_WARN;
      break;
    // No fourth line for this program; the alert carries just the three lines of the failure.
    case PROG_METEODESK:
      type = is_batch ? ALERT_FATAL : ALERT_WARN;
      break;
    default:
      fourth = "Fix this problem in Hullcraft. The plane in question is: " + path;
      type = is_batch ? ALERT_FATAL : ALERT_WARN;
      break;
  }
  __MACIBM_alert(0, f.lines[0], f.lines[1], f.lines[2], fourth, type, "acf_checks", __LINE__);
}
