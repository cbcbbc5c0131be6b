// Converting an older aircraft (versions 700 and 740) into the current record of a slot, and the
// element and instrument numbering of the older files.
//
// The older record keeps each component's data in parallel arrays over 73 old elements (see
// old_struct.h); the current record has sub-record arrays. veh_700_to_740 first brings a
// version-700 record to version 740's meaning in place; veh_740_to_800 then repairs missing or
// out-of-range values in old_veh and fills the slot. Same-named fields go through the field table;
// the rest are placed here. Counts such as `els` and `flap_detents` are copied as they stand and
// bound nothing here: the reading sanitiser holds them to their arrays afterwards.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <ostream>

#include "aircraft/files/files_local.h"
#include "aircraft/files/old_fields.h"
#include "aircraft/files/old_io.h"
#include "aircraft/files/old_local.h"
#include "core/acf_parts_struct.h"
#include "core/acf_struct.h"
#include "core/hl_consts.h"
#include "core/hl_types.h"

namespace {

// Both hooks are shared by the conversions of all slots and start out null. While one is null its
// step is left out: door grids are not built, or the call that ends fill_slot is not made.
old_door_geo_fn door_geo_hook = nullptr;
old_base_st_fn base_st_hook = nullptr;

// ---- instrument codes ---------------------------------------------------------------------------

constexpr int OLD_CODES = 613;  // older instrument codes 0..612

// Runs of consecutive older codes that map to consecutive current codes: first..last -> to...
struct code_run_struct {
  short first, last, to;
};
// A code inside a run keeps its distance from the run's start. With {47, 57, 133}, older code 50
// is 3 past 47 and becomes 136. Rows must stay in order of older code, without gaps or overlaps,
// or expand_runs stops the build.
constexpr code_run_struct code_runs[] = {
    {0, 0, 0},       {1, 1, 5},       {2, 2, 60},      {3, 3, 40},      {4, 4, 36},
    {5, 6, 6},       {7, 7, 61},      {8, 8, 74},      {9, 9, 94},      {10, 11, 62},
    {12, 12, 21},    {13, 14, 64},    {15, 16, 11},    {17, 18, 30},    {19, 19, 66},
    {20, 20, 13},    {21, 21, 15},    {22, 22, 82},    {23, 23, 84},    {24, 28, 23},
    {29, 29, 68},    {30, 30, 67},    {31, 32, 92},    {33, 33, 90},    {34, 36, 87},
    {37, 37, 34},    {38, 38, 16},    {39, 39, 100},   {40, 40, 97},    {41, 41, 121},
    {42, 42, 106},   {43, 43, 109},   {44, 44, 115},   {45, 45, 118},   {46, 46, 124},
    {47, 57, 133},   {58, 58, 146},   {59, 59, 145},   {60, 60, 144},   {61, 64, 148},
    {65, 65, 153},   {66, 66, 158},   {67, 67, 162},   {68, 68, 159},   {69, 69, 163},
    {70, 70, 160},   {71, 71, 164},   {72, 72, 161},   {73, 73, 165},   {74, 79, 505},
    {80, 85, 499},   {86, 86, 513},   {87, 87, 512},   {88, 88, 514},   {89, 89, 518},
    {90, 90, 524},   {91, 93, 520},   {94, 99, 533},   {100, 100, 542}, {101, 108, 546},
    {109, 121, 556}, {122, 129, 571}, {130, 130, 580}, {131, 132, 583}, {133, 133, 593},
    {134, 135, 515}, {136, 136, 594}, {137, 137, 541}, {138, 138, 378}, {139, 139, 595},
    {140, 140, 79},  {141, 141, 619}, {142, 150, 596}, {151, 156, 608}, {157, 165, 209},
    {166, 166, 236}, {167, 169, 244}, {170, 170, 235}, {171, 171, 243}, {172, 172, 239},
    {173, 174, 259}, {175, 175, 250}, {176, 178, 256}, {179, 180, 251}, {181, 181, 240},
    {182, 184, 262}, {185, 187, 222}, {188, 190, 230}, {191, 191, 227}, {192, 192, 218},
    {193, 195, 265}, {196, 205, 328}, {206, 210, 268}, {211, 230, 173}, {231, 231, 198},
    {232, 234, 204}, {235, 238, 193}, {239, 241, 200}, {242, 247, 446}, {248, 249, 101},
    {250, 250, 98},  {251, 271, 452}, {272, 273, 419}, {274, 274, 99},  {275, 281, 421},
    {282, 293, 430}, {294, 294, 295}, {295, 295, 297}, {296, 300, 299}, {301, 301, 306},
    {302, 302, 308}, {303, 307, 310}, {308, 308, 317}, {309, 309, 319}, {310, 310, 305},
    {311, 314, 322}, {315, 315, 284}, {316, 316, 286}, {317, 321, 288}, {322, 324, 366},
    {325, 328, 370}, {329, 330, 614}, {331, 331, 225}, {332, 332, 620}, {333, 333, 226},
    {334, 336, 543}, {337, 337, 616}, {338, 338, 624}, {339, 339, 621}, {340, 341, 166},
    {342, 342, 172}, {343, 346, 168}, {347, 353, 408}, {354, 354, 622}, {355, 355, 377},
    {356, 356, 381}, {357, 359, 383}, {360, 362, 389}, {363, 364, 387}, {365, 366, 393},
    {367, 367, 386}, {368, 368, 376}, {369, 370, 32},  {371, 373, 219}, {374, 374, 207},
    {375, 375, 112}, {376, 376, 379}, {377, 377, 73},  {378, 378, 517}, {379, 379, 80},
    {380, 385, 402}, {386, 386, 392}, {387, 388, 1},   {389, 389, 69},  {390, 390, 208},
    {391, 392, 131}, {393, 396, 17},  {397, 397, 617}, {398, 398, 22},  {399, 401, 473},
    {402, 402, 429}, {403, 403, 35},  {404, 404, 273}, {405, 405, 275}, {406, 410, 277},
    {411, 411, 95},  {412, 412, 374}, {413, 413, 96},  {414, 414, 75},  {415, 415, 29},
    {416, 421, 395}, {422, 434, 45},  {435, 435, 229}, {436, 436, 3},   {437, 437, 519},
    {438, 439, 58},  {440, 440, 570}, {441, 443, 476}, {444, 444, 428}, {445, 445, 247},
    {446, 446, 76},  {447, 447, 91},  {448, 448, 528}, {449, 449, 623}, {450, 450, 72},
    {451, 452, 254}, {453, 453, 152}, {454, 454, 197}, {455, 455, 10},  {456, 456, 4},
    {457, 457, 81},  {458, 458, 147}, {459, 459, 70},  {460, 460, 526}, {461, 461, 296},
    {462, 462, 307}, {463, 463, 318}, {464, 464, 285}, {465, 465, 274}, {466, 466, 44},
    {467, 467, 43},  {468, 469, 37},  {470, 471, 41},  {472, 472, 39},  {473, 473, 71},
    {474, 474, 199}, {475, 475, 203}, {476, 476, 78},  {477, 477, 532}, {478, 478, 129},
    {479, 479, 555}, {480, 481, 581}, {482, 483, 587}, {484, 484, 237}, {485, 485, 618},
    {486, 486, 14},  {487, 487, 83},  {488, 488, 28},  {489, 491, 626}, {492, 492, 9},
    {493, 493, 8},   {494, 497, 442}, {498, 498, 629}, {499, 499, 401}, {500, 502, 103},
    {503, 503, 107}, {504, 504, 110}, {505, 505, 113}, {506, 506, 108}, {507, 507, 111},
    {508, 508, 114}, {509, 509, 116}, {510, 510, 119}, {511, 511, 117}, {512, 512, 120},
    {513, 514, 122}, {515, 518, 125}, {519, 519, 130}, {520, 520, 523}, {521, 521, 525},
    {522, 522, 527}, {523, 524, 529}, {525, 526, 539}, {527, 527, 511}, {528, 528, 554},
    {529, 529, 579}, {530, 531, 85},  {532, 532, 531}, {533, 533, 77},  {534, 534, 282},
    {535, 535, 276}, {536, 536, 293}, {537, 537, 287}, {538, 538, 304}, {539, 539, 298},
    {540, 540, 315}, {541, 541, 309}, {542, 542, 316}, {543, 543, 320}, {544, 545, 585},
    {546, 549, 589}, {550, 552, 605}, {553, 572, 479}, {573, 582, 350}, {583, 583, 569},
    {584, 584, 238}, {585, 585, 375}, {586, 586, 261}, {587, 587, 249}, {588, 588, 248},
    {589, 589, 228}, {590, 591, 241}, {592, 593, 417}, {594, 595, 415}, {596, 596, 253},
    {597, 597, 294}, {598, 599, 362}, {600, 600, 283}, {601, 604, 154}, {605, 605, 625},
    {606, 606, 369}, {607, 608, 364}, {609, 609, 382}, {610, 610, 380}, {611, 612, 233},
};
static_assert(std::size(code_runs) == 285);

// Unrolls the runs into one entry per older code, so that a lookup at run time is a single index.
// It runs only while compiling, so reaching a throw is a build error and not an exception.
consteval std::array<short, OLD_CODES> expand_runs() {
  std::array<short, OLD_CODES> table{};
  int next = 0;
  for (const code_run_struct& r : code_runs) {
    // `next` is the first older code not yet covered. Comparing it with r.first catches a gap and
    // an overlap alike, and the second test catches a run whose ends are swapped.
    if (r.first != next || r.last < r.first) throw "runs must cover the older codes in order";
    for (int k = r.first; k <= r.last; ++k) table[k] = static_cast<short>(r.to + (k - r.first));
    next = r.last + 1;
  }
  if (next != OLD_CODES) throw "runs must end at the last older code";
  return table;
}
constexpr std::array<short, OLD_CODES> new_code_of = expand_runs();

// Checks that each result lies in 0..653, the range ACF_sanitise_read accepts for ins_type, and
// that no two older codes share a current one. A mistyped `to` value that runs into another run
// therefore fails the build.
consteval bool codes_distinct() {
  std::array<bool, 654> seen{};
  for (short c : new_code_of) {
    if (c < 0 || c >= 654 || seen[c]) return false;
    seen[c] = true;
  }
  return true;
}
static_assert(codes_distinct(), "two older instrument codes give one current code");

// ---- version 700 --------------------------------------------------------------------------------

constexpr int V700_INS = 200;              // instrument slots of version 700
constexpr int V700_HUD_CODES_FIRST = 265;  // version 700's HUD codes, one kind since 740
constexpr int V700_HUD_CODES_LAST = 337;

// ---- repair defaults ----------------------------------------------------------------------------

constexpr float TRIM_UNSET = 0.005f;  // all six trim limits below this: none was ever set
// The same floor that ACF_sanitise_sim applies to the six trim limits.
constexpr float TRIM_MIN = 0.001f;
constexpr float CONTROL_VMAX_UNSET = 0.01f;
constexpr float CONTROL_VMAX_NONE = 9999.0f;
constexpr float CYCLE_TIME_MIN = 0.1f;  // s
constexpr float STATION_STEP = 0.001f;  // ft between fuselage stations that did not advance
constexpr float HUD_Y_UNSET = 555.0f;
constexpr float MIN_CHORD = 0.01f;        // ft
constexpr float MIN_TIRE_RADIUS = 0.01f;  // ft
constexpr float MIN_DOOR_SIZE = 1.0f;
constexpr float DEFAULT_FUEL_PRESSURE = 30.0f;
constexpr float DEFAULT_CHORD_PIVOT = 0.25f;
constexpr const char* DEFAULT_AIRFOIL = "NACA 0009 (symmetrical).afl";

// These are current part numbers, as oa_to_na returns them, not older element numbers: the
// fuselage, part 56, is older element 44.
constexpr int PART_FUSELAGE = 56;
constexpr int PART_LAST_BODY = 84;  // bodies 57-64 and nacelles 77-84: 12 x 18 grids
constexpr int PART_FIRST_FAIRING = 85;

// Only an exact zero counts as unset. A tiny or negative value is taken as the file's own and
// kept.
template <class T>
void set_if_zero(T* v, T value) {
  if (*v == 0) *v = value;
}

// Stage 1: missing or out-of-range values of the older record get the defaults later versions rely
// on. Tests are for exact values where the file left a field unset.
void repair_old(OLD_veh_struct& o) {
  set_if_zero(&o.fuel_intro_time_prop, 5.0f);
  set_if_zero(&o.fuel_intro_time_jet, 10.0f);
  set_if_zero(&o.throt_time_prop, 1.0f);
  set_if_zero(&o.throt_time_jet, 1.0f);
  set_if_zero(&o.inertia_rat_prop, 1.0f);
  set_if_zero(&o.spool_time_jet, 1.0f);

  float* trims[] = {&o.min_trim_elev, &o.max_trim_elev, &o.min_trim_ailn,
                    &o.max_trim_ailn, &o.min_trim_rudd, &o.max_trim_rudd};
  // All six must be below 0.005 for the defaults to apply. If one limit is 0.3 and the other five
  // are 0, the aircraft did set its trim: the 0.3 stays and the five only rise to the 0.001 floor
  // below.
  if (std::all_of(std::begin(trims), std::end(trims), [](float* t) { return *t < TRIM_UNSET; })) {
    o.min_trim_elev = o.max_trim_elev = 0.5f;
    o.min_trim_ailn = o.max_trim_ailn = o.min_trim_rudd = o.max_trim_rudd = 0.25f;
  }
  set_if_zero(&o.elev_trim_speedrat, 1.0f);
  set_if_zero(&o.ailn_trim_speedrat, 1.0f);
  set_if_zero(&o.rudd_trim_speedrat, 1.0f);
  for (float* t : trims)
    if (*t <= TRIM_MIN) *t = TRIM_MIN;

  // The rear fuselage stations must advance along z, or the body has no volume there.
  for (int s = 12; s < OLD_STATIONS; ++s)
    for (int r = 0; r < OLD_POINTS; ++r)
      if (o.body_Z[OLD_FUSELAGE][s][r] <= o.body_Z[OLD_FUSELAGE][s - 1][r]) {
        // Stations are taken in rising order, so each is compared with a neighbour that has
        // already been repaired. If station 11 has z = 20 and stations 12 to 14 have 0, they
        // become 20.001, 20.002 and 20.003, all with the x and y of station 11. The loop has to
        // run forwards for this to carry down the body.
        o.body_X[OLD_FUSELAGE][s][r] = o.body_X[OLD_FUSELAGE][s - 1][r];
        o.body_Y[OLD_FUSELAGE][s][r] = o.body_Y[OLD_FUSELAGE][s - 1][r];
        o.body_Z[OLD_FUSELAGE][s][r] = o.body_Z[OLD_FUSELAGE][s - 1][r] + STATION_STEP;
      }

  // The single older HUD height moves into entry 0 only when that entry is still 0, so a value in
  // the array wins over the single one. Entries 1 to 7 then get the 555 marker in place of a real
  // height.
  if (o.HUD_ctr_y_OLD != 0.0f && o.HUD_ctr_y[0] == 0.0f) {
    o.HUD_ctr_y[0] = o.HUD_ctr_y_OLD;
    o.HUD_ctr_y_OLD = 0.0f;
    for (int k = 1; k <= 7; ++k) o.HUD_ctr_y[k] = HUD_Y_UNSET;
  }

  // Negative values count as unset here as well, unlike the exact zero tests around it.
  for (float* vmax : {&o.ail1_vmax, &o.ail2_vmax, &o.spo1_vmax, &o.spo2_vmax})
    if (*vmax < CONTROL_VMAX_UNSET) *vmax = CONTROL_VMAX_NONE;

  // Both ends must be 0 before the disc range is taken over. A nacelle range of 0 to 90 has a real
  // lower end of 0 and stays as it is.
  if (o.vect_min_nace == 0.0f && o.vect_max_nace == 0.0f) {
    o.vect_min_nace = o.vect_min_disc;
    o.vect_max_nace = o.vect_max_disc;
  }

  // The numbers match those in ACF_sanitise_sim. Fuel pressure, which that function also repairs,
  // is set in fill_slot, where every converted aircraft gets the same value.
  set_if_zero(&o.max_ITT, 680.0f);
  set_if_zero(&o.max_EGT, 1450.0f);
  set_if_zero(&o.max_CHT, 500.0f);
  set_if_zero(&o.max_OILT, 245.0f);
  set_if_zero(&o.max_OILP, 115.0f);

  // A time that is too short becomes a full 1.0, not the 0.1 it is tested against: 0.05 becomes
  // 1.0, while 0.1 is kept.
  if (o.flap_deftime < CYCLE_TIME_MIN) o.flap_deftime = 1.0f;
  for (int i = OLD_FIRST_GEAR; i < OLD_ELEMS; ++i)
    if (o.gear_cyctim[i] < CYCLE_TIME_MIN) o.gear_cyctim[i] = 1.0f;
}

// The door hinge angle of the current record: the older angle turned by 90 degrees, within 0..360
// as repeated adding or subtracting of 360 would leave it (a multiple of 360 above 360 ends at
// 360). A value that is not finite has no angle to keep and becomes 90, that of an older 0.
float door_axis(float old_deg, int d) {
  // Worked values: 0 gives 90, 300 gives 390 and then 30, -100 gives -10 and then 350. 270 gives
  // exactly 360, which is in range and stays, and 630 gives 720, which ends at 360 and not 0.
  float v = old_deg + 90.0f;
  if (!std::isfinite(v)) {
    ACF_log() << "Older aircraft: door " << d << " hinge angle not finite, set to 90\n";
    return 90.0f;
  }
  if (v < 0.0f) {
    // fmod keeps the sign of its first argument, so -370 leaves -10 and needs one more turn added.
    // A loop of additions would not do for huge values: at 1e30 a step of 360 is lost in rounding
    // and the loop would never end.
    v = std::fmod(v, 360.0f);
    if (v < 0.0f) v += 360.0f;
  } else if (v > 360.0f) {
    v = std::fmod(v, 360.0f);
    if (v == 0.0f) v = 360.0f;
  }
  return v;
}

// Spreads the older per-engine arrays over the engine sub-records. The same index is used on both
// sides, so engines need no renumbering.
void fill_engines(const OLD_veh_struct& o, veh_struct& N) {
  for (int e = 0; e < OLD_ENGINES; ++e) {
    veh_engn_struct& g = N.engn[e];
    g.is_ducted = o.is_ducted[e];
    g.engn_type = o.engn_type[e];
    g.prop_type = o.prop_type[e];
    g.engn_mass = o.engn_mass[e];
    g.prop_clutch_EQ = o.prop_clutch_EQ[e];
    g.prop_gear_rat = o.prop_gear_rat[e];
    g.prop_dir = o.prop_dir[e];
    g.num_blades = o.num_blades[e];
    // The older record has one fuel consumption figure per engine, which serves as both the idle
    // and the maximum figure. The maximum is an array of the slot itself, not a field of the
    // engine record.
    g.SFC_idle = o.SFC[e];
    N.SFC_max[e] = o.SFC[e];
    g.vert_init = o.vert_init[e];
    g.side_init = o.side_init[e];
    g.min_pitch = o.min_pitch[e];
    g.max_pitch = o.max_pitch[e];
    g.des_rpm_prp = o.des_rpm_prp[e];
    g.des_kts_prp = o.des_kts_prp[e];
    g.des_kts_acf = o.des_kts_acf[e];
    g.prop_mass = o.prop_mass[e];
    g.mi_prop_rpm = o.mi_prop_rpm[e];
    g.mi_engn_rpm = o.mi_engn_rpm[e];
    g.discarea = o.discarea[e];
    // The sizes come from the current arrays, so the older row must be at least as long and hold
    // the same element type in the same order. The same goes for the sweep below.
    std::memcpy(g.ringarea, o.ringarea[e], sizeof(g.ringarea));
    std::memcpy(g.bladesweep, o.bladesweep[e], sizeof(g.bladesweep));
  }
}

// Doors: the older corners have x and z the other way round from the current grid.
void fill_doors(OLD_veh_struct& o, veh_struct& N) {
  for (int d = 0; d < OLD_DOORS; ++d) {
    veh_door_struct& door = N.door[d];
    door.type = o.gear_door_typ[d];
    door.ext_ang = o.gear_door_ext_ang[d];
    door.ret_ang = o.gear_door_ret_ang[d];
    door.ang_now = o.gear_door_ang_now[d];
    // The index is passed only so that the log line can name the door.
    door.axi_rot = door_axis(o.gear_door_axi_rot[d], d);
    std::memcpy(door.xyz, o.gear_door_loc[d], sizeof(door.xyz));
    // The swap is made in the older record itself, which is why it is not const here. Filling a
    // slot a second time from the same record, without a new read in between, would turn the
    // corners back.
    for (auto& corner : o.gear_door_geo[d]) std::swap(corner[0], corner[2]);
    // Called last for each door, when its type, angles and position are in place and the corners
    // are already in the current axis order. The hook is handed the four corners and the door to
    // work on.
    if (door_geo_hook)
      door_geo_hook(o.gear_door_geo[d][0], o.gear_door_geo[d][1], o.gear_door_geo[d][2],
                    o.gear_door_geo[d][3], door);
  }
}

// `i` is the older element number and selects the data to read; `n` is the current part number of
// the same component and selects the grid size. The caller must pass n = oa_to_na(i), or a body
// would get another kind's grid.
void fill_part(const OLD_veh_struct& o, int i, veh_part_struct& part, int n) {
  part.part_eq = o.part_eq[i];
  part.part_x = o.part_x[i];
  part.part_y = o.part_y[i];
  part.part_z = o.part_z[i];
  part.part_psi = o.part_psi[i];
  part.part_the = o.part_the[i];
  part.part_phi = o.part_phi[i];
  part.aero_x_os = o.aero_x_os[i];
  part.aero_y_os = o.aero_y_os[i];
  part.aero_z_os = o.aero_z_os[i];
  part.part_r = o.part_r[i];
  // Surfaces get their grid from their element count after the read.
  if (n == PART_FUSELAGE) {
    part.s_dim = OLD_STATIONS;
    part.r_dim = OLD_POINTS;
  } else if (n > PART_FUSELAGE && n <= PART_LAST_BODY) {
    // Covers older elements 45 to 52 (parts 57 to 64) and 53 to 60 (parts 77 to 84). Parts 65 to
    // 76 also pass the test, but oa_to_na never yields them.
    part.s_dim = 12;
    part.r_dim = OLD_POINTS;
  } else if (n >= PART_FIRST_FAIRING) {
    part.s_dim = 8;
    part.r_dim = 10;
  }
  part.scon = o.gear_con[i];
  part.damp = o.gear_dmp[i];
  // The whole older grid is copied whatever s_dim and r_dim say. Points outside those sizes may
  // hold leftover values, so the two sizes decide which points count.
  for (int s = 0; s < OLD_STATIONS; ++s)
    for (int r = 0; r < OLD_POINTS; ++r) {
      part.geo_xyz[s][r][0] = o.body_X[i][s][r];
      part.geo_xyz[s][r][1] = o.body_Y[i][s][r];
      part.geo_xyz[s][r][2] = o.body_Z[i][s][r];
    }
  // No older field supplies this ratio, so every converted part starts at 1.
  part.patt_rat = 1.0f;
}

// Legs share the older element numbering with parts, so `i` starts at OLD_FIRST_GEAR and the
// position comes from the part_x, part_y and part_z arrays. repair_old has already raised a too
// short cycle time.
void fill_gear(const OLD_veh_struct& o, int i, veh_gear_struct& g) {
  g.gear_type = o.gear_type[i];
  g.steers = o.gear_steers[i];
  g.scon = o.gear_con[i];
  g.damp = o.gear_dmp[i];
  g.leg_len = o.gear_leglen[i];
  g.cyc_time = o.gear_cyctim[i];
  g.stat_def = o.gearstatdef[i];
  g.strut_comp = o.strut_comp[i];
  // Same floor as in ACF_sanitise_sim, which also raises the wing's Croot to 0.01.
  g.tire_radius = o.tire_radius[i] < MIN_TIRE_RADIUS ? MIN_TIRE_RADIUS : o.tire_radius[i];
  g.tire_swidth = o.tire_swidth[i];
  g.tire_mi = o.tire_mi[i];
  g.gear_x = o.part_x[i];
  g.gear_y = o.part_y[i];
  g.gear_z = o.part_z[i];
  g.latE = o.gear_latE[i];
  g.lonE = o.gear_lonE[i];
  g.axiE = o.gear_axiE[i];
  g.latR = o.gear_latR[i];
  g.lonR = o.gear_lonR[i];
  g.axiR = o.gear_axiR[i];
  g.latN = o.gear_latN[i];
  g.lonN = o.gear_lonN[i];
  g.axiN = o.gear_axiN[i];
  g.x_nodef = o.gear_x_nodef[i];
  g.y_nodef = o.gear_y_nodef[i];
  g.z_nodef = o.gear_z_nodef[i];
}

// Takes the wing data of one older surface; its position and grid go through fill_part. The older
// rudder and flap fields have no number and fill the current rud1 and fla1 fields.
void fill_wing(const OLD_veh_struct& o, int i, veh_wing_struct& w) {
  w.is_left = o.is_left[i];
  w.lat_sign = o.lat_sign[i];
  w.els = o.els[i];
  w.Croot = o.Croot[i] < MIN_CHORD ? MIN_CHORD : o.Croot[i];
  w.Ctip = o.Ctip[i];
  w.semilen_SEG = o.semilen_SEG[i];
  w.semilen_JND = o.semilen_JND[i];
  w.element_len = o.element_len[i];
  w.dihed1 = o.dihed1[i];
  w.dihed2 = o.dihed2[i];
  w.dihednow = o.dihednow[i];
  w.vardihed = o.vardihed[i];
  w.sweep1 = o.sweep1[i];
  w.sweep2 = o.sweep2[i];
  w.sweepnow = o.sweepnow[i];
  w.varsweep = o.varsweep[i];
  w.e = o.e[i];
  w.AR = o.AR[i];
  w.al_D_al0 = o.al_D_al0[i];
  w.cl_D_cl0 = o.cl_D_cl0[i];
  w.cm_D_cm0 = o.cm_D_cm0[i];
  w.delta_fac = o.delta_fac[i];
  w.spec_wash = o.spec_wash[i];
  w.alpha_max = o.alpha_max[i];
  w.slat_effect = o.slat_effect[i];
  w.rev_con = o.rev_con[i];
  w.average_MAC = o.average_MAC[i];
  w.spo2_elR = o.spo2_elR[i];
  w.spo2_elT = o.spo2_elT[i];
  w.inc2 = o.inc2[i];
  w.incnow = o.incnow[i];
  w.varinc = o.varinc[i];
  w.TR = o.TR[i];
  w.ail1_elR = o.ail1_elR[i];
  w.ail1_elT = o.ail1_elT[i];
  w.ail2_elR = o.ail2_elR[i];
  w.ail2_elT = o.ail2_elT[i];
  w.elev_elR = o.elev_elR[i];
  w.elev_elT = o.elev_elT[i];
  w.rud1_elR = o.rudd_elR[i];
  w.rud1_elT = o.rudd_elT[i];
  w.yawb_elR = o.yawb_elR[i];
  w.yawb_elT = o.yawb_elT[i];
  w.sbrk_elR = o.sbrk_elR[i];
  w.sbrk_elT = o.sbrk_elT[i];
  w.fla1_elR = o.flap_elR[i];
  w.fla1_elT = o.flap_elT[i];
  w.spo1_elR = o.spo1_elR[i];
  w.spo1_elT = o.spo1_elT[i];
  // Runs over the full older element count and not over `els`, which is still unchecked at this
  // point.
  for (int k = 0; k < OLD_WING_ELS; ++k) {
    w.el_s[k] = o.s[i][k];
    w.mac[k] = o.mac[i][k];
    w.incidence[k] = o.incidence[i][k];
    w.spo2[k] = o.spo2[i][k];
    w.ail1[k] = o.ail1[i][k];
    w.ail2[k] = o.ail2[i][k];
    w.elev[k] = o.elev[i][k];
    w.rud1[k] = o.rudd[i][k];
    w.spo1[k] = o.spo1[i][k];
    w.yawb[k] = o.yawb[i][k];
    w.sbrk[k] = o.sbrk[i][k];
    w.fla1[k] = o.flap[i][k];
    w.inc_ail1[k] = o.inc_ail1[i][k];
    w.inc_ail2[k] = o.inc_ail2[i][k];
    w.inc_elev[k] = o.inc_elev[i][k];
    w.inc_rud1[k] = o.inc_rudd[i][k];
    w.inc_vect[k] = o.inc_vect[i][k];
    w.inc_trim[k] = o.inc_trim[i][k];
    w.slat[k] = o.slat[i][k];
  }
}

// Both sizes are taken from the array types, so a change to a field's length needs no edit at the
// calls. A plain pointer will not match and has to go through OLD_copy_text with its size given.
template <size_t FROM, size_t TO>
void copy_text(const char (&from)[FROM], char (&to)[TO]) {
  OLD_copy_text(from, FROM, to, TO);
}

// Tests the arrays that fill_slot writes by index without further checks. The speed brake array is
// left out because the conversion does not fill it. A new array written there needs a line here
// too.
bool slot_sized(const veh_struct& v) {
  return v.engn.size() >= static_cast<size_t>(ACF_ENGINES) &&
         v.wing.size() >= static_cast<size_t>(ACF_WINGS) &&
         v.part.size() >= static_cast<size_t>(ACF_PARTS) &&
         v.gear.size() >= static_cast<size_t>(ACF_GEAR) &&
         v.watt.size() >= static_cast<size_t>(ACF_WATTS) &&
         v.door.size() >= static_cast<size_t>(ACF_DOORS);
}

// Stage 2: the slot is filled from the repaired older record.
void fill_slot(OLD_veh_struct& o, veh_struct& N, int p) {
  copy_text(o.name, N.name);
  copy_text(o.path, N.path);
  copy_text(o.tailnum, N.tailnum);
  copy_text(o.author, N.author);
  copy_text(o.descrip, N.descrip);
  copy_text(o.ICAO, N.ICAO);
  for (int j = 0; j < OLD_SURFACES; ++j) {
    // Airfoil names must land in the same wing that fill_wing fills later, so both go through
    // oa_to_na.
    veh_wing_struct& w = N.wing[oa_to_na(j)];
    copy_text(o.Rafl0[j], w.Rafl0);
    copy_text(o.Rafl1[j], w.Rafl1);
    copy_text(o.Tafl0[j], w.Tafl0);
    copy_text(o.Tafl1[j], w.Tafl1);
  }
  for (int j = 0; j < OLD_WATTS; ++j) copy_text(o.wpn_name[j], N.watt[j].watt_name);

  // The inner cast first finds the image part of the slot, since the target of the copy is the
  // image and not the whole slot with its arrays. The assignments that follow must stay after this
  // call, so that their translated or renamed values are the ones that remain.
  OLD_copy_same(reinterpret_cast<const unsigned char*>(&o),
                reinterpret_cast<unsigned char*>(static_cast<veh_image_struct*>(&N)),
                old_veh_fields);

  // Older code 50 becomes 136. A -1 and any code outside 0 to 612 become -1, an empty slot.
  for (int k = 0; k < OLD_INS; ++k) N.ins_type[k] = oi_to_ni(o.ins_type[k]);
  for (size_t k = 0; k < std::size(o.flap_dn); ++k) N.fla1_dn[k] = o.flap_dn[k];
  fill_engines(o, N);

  N.hydraulic_sys = o.ff_hydraulic;
  N.stickshaker = o.ff_stickshaker;
  N.rud1_cratR = o.rudd_cratR;
  N.rud1_cratT = o.rudd_cratT;
  N.rud1_lr = o.rudd_lr;
  N.fla1_cratR = o.flap_cratR;
  N.fla1_cratT = o.flap_cratT;
  // The one older drag figure goes to every part of the slot, including parts that have no older
  // element.
  for (veh_part_struct& part : N.part) part.cd = o.fuse_cd;
  N.fla1_type = o.flap_type;
  N.fla1_cl = o.flap_cl;
  N.fla1_cd = o.flap_cd;
  N.fla1_cm = o.flap_cm;
  // The current record counts this distance with the opposite sign: 2.5 becomes -2.5.
  N.water_rud_Z = -o.water_rud_Z;

  fill_doors(o, N);
  for (int t = 0; t < OLD_TANKS; ++t) {
    N.tank_xyz[t][0] = o.tank_X[t];
    N.tank_xyz[t][1] = o.tank_Y[t];
    N.tank_xyz[t][2] = o.tank_Z[t];
  }
  N.flap1_roll = o.flap_roll;
  N.flap1_ptch = o.flap_ptch;
  N.cockpit_M_out = o.cockpit_M;  // the cockpit objects replace it after the read
  N.max_FUELP = DEFAULT_FUEL_PRESSURE;

  // The older elements are split by number: those before OLD_FIRST_GEAR become parts and the rest
  // become legs, counted again from 0. The surfaces are also read by the wing loop, and oa_to_na
  // gives their part and their wing the same number.
  for (int i = 0; i < OLD_FIRST_GEAR; ++i) {
    const int n = oa_to_na(i);
    fill_part(o, i, N.part[n], n);
  }
  for (int i = OLD_FIRST_GEAR; i < OLD_ELEMS; ++i) fill_gear(o, i, N.gear[i - OLD_FIRST_GEAR]);
  for (int i = 0; i < OLD_SURFACES; ++i) fill_wing(o, i, N.wing[oa_to_na(i)]);

  for (int j = 0; j < OLD_WATTS; ++j) {
    veh_watt_struct& a = N.watt[j];
    a.watt_x = o.x_wpn_att[j];
    a.watt_y = o.y_wpn_att[j];
    a.watt_z = o.z_wpn_att[j];
    a.watt_phi = o.phi_wpn_att[j];
    a.watt_the = o.the_wpn_att[j];
    a.watt_psi = o.psi_wpn_att[j];
    a.watt_prt = o.wpn_att_prt[j];
    a.watt_con = o.wpn_att_con[j];
  }

  // Display settings the older record does not supply; all three entries of each get the same
  // fixed value.
  for (int k = 0; k < 3; ++k) {
    N.plot_OBJ7_cock[k] = 1;
    N.plot_outer_acf[k] = 1;
    N.plot_inner_acf[k] = 0;
  }
  if (N.gear_door_size < MIN_DOOR_SIZE) N.gear_door_size = MIN_DOOR_SIZE;
  // Goes over every wing of the slot, not just the converted ones, so wings without an older
  // element also get a pivot and airfoil names.
  for (int w = 0; w < ACF_WINGS; ++w) {
    veh_wing_struct& wing = N.wing[w];
    wing.chord_piv = DEFAULT_CHORD_PIVOT;
    // Must come after the names were copied, since an empty first byte is what marks a missing
    // one. The pointer no longer carries the array's length, so 40 is given by hand and must not
    // exceed the size of these four fields. The added 1 takes in the terminator.
    for (char* afl : {wing.Rafl0, wing.Rafl1, wing.Tafl0, wing.Tafl1})
      if (afl[0] == 0) OLD_copy_text(DEFAULT_AIRFOIL, std::strlen(DEFAULT_AIRFOIL) + 1, afl, 40);
  }
  N.slat_dn[0] = 0.0f;
  // flap_detents is still the file's own number, so the loop uses a limited copy and leaves the
  // field alone. With 3 detents, entries 1 to 3 become 1 and entry 0 stays 0; a count of 0 or less
  // sets none.
  const int last_detent = std::min(N.flap_detents, ACF_FLAP_DETENTS - 1);
  for (int k = 1; k <= last_detent; ++k) N.slat_dn[k] = 1.0f;

  // Comes last, so the hook finds slot p completely filled.
  if (base_st_hook) base_st_hook(p, 1);
}

}  // namespace

// Returns the hook that was set before, so a caller can put it back when done. Passing null
// switches the step off. The setter below works the same way.
old_door_geo_fn OLD_set_door_geo_hook(old_door_geo_fn f) {
  old_door_geo_fn old = door_geo_hook;
  door_geo_hook = f;
  return old;
}

old_base_st_fn OLD_set_base_st_hook(old_base_st_fn f) {
  old_base_st_fn old = base_st_hook;
  base_st_hook = f;
  return old;
}

// Three blocks with growing shifts: 0 to 27 stay, 28 to 52 become 40 to 64, and 53 onwards become
// 77 onwards. Current numbers 28 to 39 and 65 to 76 therefore have no older element. Outside the
// older range the result is -1, which a caller must not use as an index.
int oa_to_na(int i) {
  if (i < 0 || i >= OLD_ELEMS) return -1;
  if (i <= 27) return i;
  if (i <= 52) return i + 12;
  return i + 24;
}

int oi_to_ni(int old_code) {
  if (old_code < 0 || old_code >= OLD_CODES) return -1;
  return new_code_of[old_code];
}

// Stops at the source's terminator, at the end of a source that has none, or one byte before the
// end of the target, whichever comes first. "ABCDEF" copied into 5 bytes gives "ABCD" and a
// terminator.
void OLD_copy_text(const char* from, size_t from_size, char* to, size_t to_size) {
  if (to_size == 0) return;
  size_t n = 0;
  while (n < from_size && n + 1 < to_size && from[n] != 0) ++n;
  std::memmove(to, from, n);
  // Always writes at least the terminator, because n is at most to_size - 1. Clearing the whole
  // tail also removes what a longer text left in the field before.
  std::memset(to + n, 0, to_size - n);
}

// Works in place on old_veh and must run exactly once per version-700 read, before veh_740_to_800.
// A second run would split the instrument arrays again at the wrong places and turn a HUD value of
// 2 first into 1 and then into 0.
void veh_700_to_740() {
  OLD_veh_struct& o = old_veh;
  bool steering_found = false;
  for (int i = OLD_FIRST_GEAR; i < OLD_ELEMS; ++i)
    if (o.part_eq[i] && o.gear_steers[i]) {
      steering_found = true;
      // Legs marked as steering get no strut compression, and their N angles are set equal to
      // their E angles. Legs chosen by the fallback below only get the steering mark.
      o.strut_comp[i] = 0.0f;
      o.gear_latN[i] = o.gear_latE[i];
      o.gear_lonN[i] = o.gear_lonE[i];
      o.gear_axiN[i] = o.gear_axiE[i];
    }
  // No leg was marked: the legs ahead of the centre of gravity steer, skids excepted.
  if (!steering_found)
    for (int i = OLD_FIRST_GEAR; i < OLD_ELEMS; ++i)
      if (o.part_eq[i]) o.gear_steers[i] = (o.gear_type[i] != 1 && o.part_z[i] < o.cgZ) ? 1 : 0;

  // Version 700 kept 200 slots as four arrays of 200 where version 740 has four of 300.
  static_assert(offsetof(OLD_veh_struct, ins_size) == offsetof(OLD_veh_struct, ins_type) + 1200 &&
                offsetof(OLD_veh_struct, ins_y) == offsetof(OLD_veh_struct, ins_type) + 3600);
  // Each older array takes 800 bytes, so the four lie at 0, 800, 1600 and 2400 from ins_type,
  // while the current ones start at 0, 1200, 2400 and 3600. The ranges overlap: writing the sizes
  // at 1200 would destroy x values not yet moved. All 3200 bytes are therefore saved first.
  constexpr size_t V700_ARRAY = V700_INS * 4;
  unsigned char saved[4 * V700_ARRAY];
  std::memcpy(saved,
              reinterpret_cast<const unsigned char*>(&o) + offsetof(OLD_veh_struct, ins_type),
              sizeof(saved));
  std::memcpy(o.ins_type, saved, V700_ARRAY);
  // Slots 200 to 299 did not exist before. Their size and position entries keep leftover bytes, so
  // the type of -1 is what marks them as empty.
  std::fill(o.ins_type + V700_INS, o.ins_type + OLD_INS, -1);
  std::memcpy(o.ins_size, saved + V700_ARRAY, V700_ARRAY);
  std::memcpy(o.ins_x, saved + 2 * V700_ARRAY, V700_ARRAY);
  std::memcpy(o.ins_y, saved + 3 * V700_ARRAY, V700_ARRAY);

  // The else matters: with two separate tests in the other order, a 2 would become 1 and then 0.
  // Other values stay as they are.
  if (o.has_HOOPS_HUD == 1)
    o.has_HOOPS_HUD = 0;
  else if (o.has_HOOPS_HUD == 2)
    o.has_HOOPS_HUD = 1;

  // The 73 codes from 265 to 337 all become 265. This has to happen while the types are still
  // older codes; oi_to_ni later turns 265 into 466.
  for (int k = 0; k < V700_INS; ++k)
    if (o.ins_type[k] >= V700_HUD_CODES_FIRST && o.ins_type[k] <= V700_HUD_CODES_LAST)
      o.ins_type[k] = V700_HUD_CODES_FIRST;
}

// Second and last step for a version-700 record, the only one for version 740. With a slot number
// out of range or arrays too short it returns without a message and leaves both old_veh and the
// slot untouched.
void veh_740_to_800(int p) {
  // The range test on p must come first, as slot_sized already indexes veh with it.
  if (p < 0 || p >= ACF_SLOTS || !slot_sized(veh[p])) return;
  // The repairs must precede the fill, which copies the values as it finds them. They change
  // old_veh itself, so afterwards it no longer holds what the file gave.
  repair_old(old_veh);
  fill_slot(old_veh, veh[p], p);
}
