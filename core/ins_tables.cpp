// Instrument image paths and power flags, indexed by instrument type.
#include "core/ins_tables.h"

namespace {

// One run of consecutive instrument types, with both ends included: {82, 86} covers the five types
// 82, 83, 84, 85 and 86, and a lone type is written with its number twice, as {623, 623}. The
// numbers are positions in ins_path_names below, so a range has to be changed together with any
// renumbering there; nothing ties the two tables together at compile time. A type in a gap between
// ranges is unpowered: 376, the annunciator test button, lies between {368, 375} and {377, 394}
// and keeps flag 0 while its neighbours on both sides get 1.
struct type_range_struct {
  int first, last;
};

// The types drawn with electrical and avionics power worked out first.
constexpr type_range_struct powered_types[] = {
    {82, 86},   {154, 157}, {168, 294}, {317, 360}, {368, 375}, {377, 394},
    {408, 429}, {438, 441}, {446, 613}, {616, 617}, {619, 621}, {623, 623},
    {631, 634}, {636, 636}, {645, 646}, {648, 651}};

// Expands the short range list into one flag per type, so a reader needs a single index instead of
// a search through the ranges. The braces on the local array zero it first, and that zero is the
// answer for each type no range mentions. Because the function is evaluated while compiling, a
// range whose last type is not below INS_TYPE_COUNT stops the build instead of writing past the
// array; the highest type listed now is 651.
constexpr std::array<unsigned char, INS_TYPE_COUNT> make_ins_powr() {
  std::array<unsigned char, INS_TYPE_COUNT> powr{};
  // The inner loop runs up to and including r.last. For {154, 157} it sets entries 154 to 157, the
  // four flap lights, and leaves 153, the linear flap indicator, and 158, the first trim entry, at
  // 0. The ranges are written in ascending order without overlap, but the result does not depend
  // on that: setting a flag twice still leaves 1. A range written with its ends swapped would set
  // nothing and raise no error.
  for (const type_range_struct& r : powered_types)
    for (int t = r.first; t <= r.last; ++t) powr[t] = 1;
  // With the ranges as listed, 417 entries hold 1 at this point. Similar instruments can differ:
  // the round engine gauges 295 to 316 stay 0 while the engine tapes from 317 on are 1, and the
  // clocks 166 and 167 stay 0 while the timers and chronographs from 168 on are 1. The flag
  // therefore cannot be deduced from the folder in the path; a new type needs its own decision
  // and, if powered, a place in a range.
  return powr;
}

}  // namespace

// The constinit keyword makes the build fail if this table ever needs code to run at start-up. The
// flags are thus in place before any global object is constructed, and code in another translation
// unit may read them during its own static initialisation without depending on the order in which
// units are initialised. The table is const, so the flags cannot be changed while the program
// runs; a different flag means editing powered_types.
constinit const std::array<unsigned char, INS_TYPE_COUNT> ins_powr = make_ins_powr();

// The position of a path is its instrument type, and the trailing numbers are only comments that
// must be kept in step by hand. Inserting or removing a line in the middle shifts every later
// type, and with it the ranges in powered_types. A dropped comma does the same silently, because
// adjacent string literals join into one. The list ends at 653, so INS_TYPE_COUNT must be exactly
// 654: a smaller count does not compile, and a larger one leaves null pointers at the end, which
// core/hl_types.cpp would then assign to std::string when it fills ins_path.
const char* const ins_path_names[INS_TYPE_COUNT] = {
    // cockpit:supplement
    "cockpit:supplement:tailnum.png",  // 0
    // cockpit:buttons:lights
    "cockpit:buttons:lights:but_nav_light.png",  // 1
    "cockpit:buttons:lights:but_beacon.png",  // 2
    "cockpit:buttons:lights:but_strobe_light.png",  // 3
    "cockpit:buttons:lights:but_taxi_light.png",  // 4
    "cockpit:buttons:lights:but_land_light.png",  // 5
    // cockpit:buttons
    "cockpit:buttons:but_autobrake.png",  // 6
    "cockpit:buttons:but_autofeather.png",  // 7
    // cockpit:autopilot
    "cockpit:autopilot:but_autopilot_test_HM.png",  // 8
    "cockpit:autopilot:but_autopilot_test_BC.png",  // 9
    "cockpit:autopilot:but_autopilot_test_GA.png",  // 10
    // cockpit:buttons:engine
    "cockpit:buttons:engine:but_prerotate.png",  // 11
    "cockpit:buttons:engine:but_prerotatelevel.png",  // 12
    // cockpit:buttons:landing gear
    "cockpit:buttons:landing gear:but_gear_handle_GA.png",  // 13
    "cockpit:buttons:landing gear:but_gear_handle_BC.png",  // 14
    "cockpit:buttons:landing gear:but_gear_handle_HM.png",  // 15
    // cockpit:buttons:fuel
    "cockpit:buttons:fuel:but_fuel_01.png",  // 16
    "cockpit:buttons:fuel:but_fuel_012.png",  // 17
    "cockpit:buttons:fuel:but_fuel_012_all.png",  // 18
    "cockpit:buttons:fuel:but_fuel_0123.png",  // 19
    "cockpit:buttons:fuel:but_fuel_0123_all.png",  // 20
    "cockpit:buttons:fuel:but_fueldump.png",  // 21
    "cockpit:buttons:fuel:but_fuel_xfr_0123.png",  // 22
    // cockpit:standard six:HSIs
    "cockpit:standard six:HSIs:but_hsi_12.png",  // 23
    "cockpit:standard six:HSIs:but_hsi_12GPS.png",  // 24
    // cockpit:nav displays:RMIs
    "cockpit:nav displays:RMIs:but_rmi_sel_12.png",  // 25
    "cockpit:nav displays:RMIs:but_rmi_sel_12GPS.png",  // 26
    // cockpit:EFIS
    "cockpit:EFIS:but_map_zoom.png",  // 27
    "cockpit:EFIS:but_map_mode.png",  // 28
    "cockpit:EFIS:but_map_mode_HSI.png",  // 29
    // cockpit:buttons
    "cockpit:buttons:but_rud_trim_reset.png",  // 30
    "cockpit:buttons:but_ail_trim_reset.png",  // 31
    // cockpit:EFIS
    "cockpit:EFIS:but_disp_VORADF1.png",  // 32
    "cockpit:EFIS:but_disp_VORADF2.png",  // 33
    // cockpit:buttons
    "cockpit:buttons:but_flitedir_modeSC.png",  // 34
    "cockpit:buttons:but_flitedir_modeDC.png",  // 35
    // cockpit:de-ice
    "cockpit:de-ice:all_systems.png",  // 36
    "cockpit:de-ice:inlet_heat.png",  // 37
    "cockpit:de-ice:prop_heat.png",  // 38
    "cockpit:de-ice:windshield_heat.png",  // 39
    "cockpit:de-ice:pitot_heat.png",  // 40
    "cockpit:de-ice:surface_bleed_air.png",  // 41
    "cockpit:de-ice:surface_pneumatic.png",  // 42
    "cockpit:de-ice:inertial_separator.png",  // 43
    "cockpit:de-ice:auto_ignition.png",  // 44
    // cockpit:weapons
    "cockpit:weapons:all.png",  // 45
    "cockpit:weapons:gun_roc.png",  // 46
    "cockpit:weapons:gun_mis.png",  // 47
    "cockpit:weapons:gun_bom.png",  // 48
    "cockpit:weapons:roc_mis.png",  // 49
    "cockpit:weapons:roc_bom.png",  // 50
    "cockpit:weapons:mis_bom.png",  // 51
    "cockpit:weapons:gun_roc_mis.png",  // 52
    "cockpit:weapons:gun_roc_bom.png",  // 53
    "cockpit:weapons:gun_mis_bom.png",  // 54
    "cockpit:weapons:roc_mis_bom.png",  // 55
    "cockpit:weapons:any.png",  // 56
    "cockpit:weapons:console.png",  // 57
    "cockpit:weapons:fire_mode.png",  // 58
    "cockpit:weapons:fire_rate.png",  // 59
    // cockpit:buttons
    "cockpit:buttons:but_HUD_power.png",  // 60
    "cockpit:buttons:but_yawdamp.png",  // 61
    "cockpit:buttons:but_arrest.png",  // 62
    "cockpit:buttons:but_jettison.png",  // 63
    "cockpit:buttons:but_chute.png",  // 64
    "cockpit:buttons:but_JATO.png",  // 65
    "cockpit:buttons:but_brakes.png",  // 66
    "cockpit:buttons:but_avionics.png",  // 67
    "cockpit:buttons:but_battery.png",  // 68
    "cockpit:buttons:but_artstab.png",  // 69
    "cockpit:buttons:but_water_scoop.png",  // 70
    "cockpit:buttons:but_drop_tank.png",  // 71
    "cockpit:buttons:but_puffer.png",  // 72
    "cockpit:buttons:but_beacon_mute.png",  // 73
    // cockpit:buttons:engine
    "cockpit:buttons:engine:but_propsync.png",  // 74
    "cockpit:buttons:engine:but_overspeed_test.png",  // 75
    "cockpit:buttons:engine:but_clutch.png",  // 76
    // cockpit:supplement
    "cockpit:supplement:but_totalenergy_audio.png",  // 77
    // cockpit:autopilot:autopilot select
    "cockpit:autopilot:autopilot select:but_knots_mach.png",  // 78
    // cockpit:standard six:HSIs
    "cockpit:standard six:HSIs:but_HSI_rose_arc.png",  // 79
    // cockpit:buttons:landing gear
    "cockpit:buttons:landing gear:but_gear_mute.png",  // 80
    // cockpit:buttons:engine
    "cockpit:buttons:engine:but_clutch_transit.png",  // 81
    // cockpit:buttons:landing gear
    "cockpit:buttons:landing gear:but_gear_light_GA.png",  // 82
    "cockpit:buttons:landing gear:but_gear_light_BC.png",  // 83
    "cockpit:buttons:landing gear:but_gear_light_HM.png",  // 84
    "cockpit:buttons:landing gear:but_gear_light_up.png",  // 85
    "cockpit:buttons:landing gear:but_gear_light_dn.png",  // 86
    // cockpit:buttons:starter
    "cockpit:buttons:starter:but_starter_GA.png",  // 87
    "cockpit:buttons:starter:but_starter_BC.png",  // 88
    "cockpit:buttons:starter:but_starter_HM.png",  // 89
    // cockpit:buttons:fuel
    "cockpit:buttons:fuel:but_fuelpump.png",  // 90
    // cockpit:buttons:engine
    "cockpit:buttons:engine:but_igniter.png",  // 91
    "cockpit:buttons:engine:but_generator.png",  // 92
    // cockpit:buttons
    "cockpit:buttons:but_inverter.png",  // 93
    // cockpit:buttons:engine
    "cockpit:buttons:engine:but_FADEC.png",  // 94
    "cockpit:buttons:engine:but_idle.png",  // 95
    "cockpit:buttons:engine:but_ammeter_volt.png",  // 96
    // cockpit:rheostats
    "cockpit:rheostats:rhe_HUD_brt_GA.png",  // 97
    "cockpit:rheostats:rhe_HUD_brt_BC.png",  // 98
    "cockpit:rheostats:rhe_HUD_brt_HM.png",  // 99
    "cockpit:rheostats:rhe_flood_brt_GA.png",  // 100
    "cockpit:rheostats:rhe_flood_brt_BC.png",  // 101
    "cockpit:rheostats:rhe_flood_brt_HM.png",  // 102
    "cockpit:rheostats:rhe_instrument_brt_GA.png",  // 103
    "cockpit:rheostats:rhe_instrument_brt_BC.png",  // 104
    "cockpit:rheostats:rhe_instrument_brt_HM.png",  // 105
    "cockpit:rheostats:rhe_OBS_1_GA.png",  // 106
    "cockpit:rheostats:rhe_OBS_1_BC.png",  // 107
    "cockpit:rheostats:rhe_OBS_1_HM.png",  // 108
    "cockpit:rheostats:rhe_OBS_2_GA.png",  // 109
    "cockpit:rheostats:rhe_OBS_2_BC.png",  // 110
    "cockpit:rheostats:rhe_OBS_2_HM.png",  // 111
    "cockpit:rheostats:rhe_OBS_any_GA.png",  // 112
    "cockpit:rheostats:rhe_OBS_any_BC.png",  // 113
    "cockpit:rheostats:rhe_OBS_any_HM.png",  // 114
    // cockpit:nav displays:ADFs
    "cockpit:nav displays:ADFs:rhe_ADF_1_GA.png",  // 115
    "cockpit:nav displays:ADFs:rhe_ADF_1_BC.png",  // 116
    "cockpit:nav displays:ADFs:rhe_ADF_1_HM.png",  // 117
    "cockpit:nav displays:ADFs:rhe_ADF_2_GA.png",  // 118
    "cockpit:nav displays:ADFs:rhe_ADF_2_BC.png",  // 119
    "cockpit:nav displays:ADFs:rhe_ADF_2_HM.png",  // 120
    // cockpit:rheostats
    "cockpit:rheostats:rhe_baro_GA.png",  // 121
    "cockpit:rheostats:rhe_baro_BC.png",  // 122
    "cockpit:rheostats:rhe_baro_HM.png",  // 123
    // cockpit:standard six:altimeters
    "cockpit:standard six:altimeters:radioalt_sel_GA.png",  // 124
    "cockpit:standard six:altimeters:radioalt_sel_BC.png",  // 125
    "cockpit:standard six:altimeters:radioalt_sel_HM.png",  // 126
    // cockpit:standard six:artificial horizons
    "cockpit:standard six:artificial horizons:rhe_horizon_Knob.png",  // 127
    "cockpit:standard six:artificial horizons:rhe_horizon_Knob_small.png",  // 128
    // cockpit:standard six:DGs
    "cockpit:standard six:DGs:Rhe_DG_HDG.png",  // 129
    "cockpit:standard six:DGs:Rhe_DG_SYN.png",  // 130
    // cockpit:handles
    "cockpit:handles:end_left.png",  // 131
    "cockpit:handles:end_rigt.png",  // 132
    "cockpit:handles:han_thro_vernier.png",  // 133
    "cockpit:handles:han_thro_linear.png",  // 134
    "cockpit:handles:han_prop_vernier.png",  // 135
    "cockpit:handles:han_prop_linear.png",  // 136
    "cockpit:handles:han_mixture_vernier.png",  // 137
    "cockpit:handles:han_mixture_linear.png",  // 138
    "cockpit:handles:han_cheat_vernier.png",  // 139
    "cockpit:handles:han_cheat_linear.png",  // 140
    "cockpit:handles:han_cowlflaps.png",  // 141
    "cockpit:handles:han_sbrake1.png",  // 142
    "cockpit:handles:han_sbrake2.png",  // 143
    "cockpit:handles:han_collective.png",  // 144
    "cockpit:handles:han_vect.png",  // 145
    "cockpit:handles:han_sweep.png",  // 146
    "cockpit:handles:han_incidence.png",  // 147
    "cockpit:handles:han_displacement.png",  // 148
    // cockpit:flaps
    "cockpit:flaps:han_flap_GA.png",  // 149
    "cockpit:flaps:han_flap_BC.png",  // 150
    "cockpit:flaps:han_flap_HM.png",  // 151
    "cockpit:flaps:indicate_flap_round.png",  // 152
    "cockpit:flaps:indicate_flap_linear.png",  // 153
    "cockpit:flaps:flap_light_TRANSIT.png",  // 154
    "cockpit:flaps:flap_light_UP.png",  // 155
    "cockpit:flaps:flap_light_APPROACH.png",  // 156
    "cockpit:flaps:flap_light_DOWN.png",  // 157
    // cockpit:trim
    "cockpit:trim:elv_trim_act.png",  // 158
    "cockpit:trim:rud_trim_act.png",  // 159
    "cockpit:trim:ail_trim_act.png",  // 160
    "cockpit:trim:rot_trim_act.png",  // 161
    "cockpit:trim:elv_trim_ind.png",  // 162
    "cockpit:trim:rud_trim_ind.png",  // 163
    "cockpit:trim:ail_trim_ind.png",  // 164
    "cockpit:trim:rot_trim_ind.png",  // 165
    // cockpit:clocks
    "cockpit:clocks:clock_GA.png",  // 166
    "cockpit:clocks:clock_BC.png",  // 167
    "cockpit:clocks:timer_GA.png",  // 168
    "cockpit:clocks:timer_BC.png",  // 169
    "cockpit:clocks:chrono_GA.png",  // 170
    "cockpit:clocks:chrono_BC.png",  // 171
    "cockpit:clocks:chrono_HM.png",  // 172
    // cockpit:radios
    "cockpit:radios:audiopanel_GA.png",  // 173
    "cockpit:radios:audiopanel_BC.png",  // 174
    "cockpit:radios:markers_GA.png",  // 175
    "cockpit:radios:markers_BC.png",  // 176
    // cockpit:radios:NAV COM
    "cockpit:radios:NAV COM:rad_nav1_GA.png",  // 177
    "cockpit:radios:NAV COM:rad_nav1_BC.png",  // 178
    "cockpit:radios:NAV COM:rad_nav2_GA.png",  // 179
    "cockpit:radios:NAV COM:rad_nav2_BC.png",  // 180
    "cockpit:radios:NAV COM:rad_com1_GA.png",  // 181
    "cockpit:radios:NAV COM:rad_com1_BC.png",  // 182
    "cockpit:radios:NAV COM:rad_com2_GA.png",  // 183
    "cockpit:radios:NAV COM:rad_com2_BC.png",  // 184
    "cockpit:radios:NAV COM:rad_navcom1_GA.png",  // 185
    "cockpit:radios:NAV COM:rad_navcom1_BC.png",  // 186
    "cockpit:radios:NAV COM:rad_navcom2_GA.png",  // 187
    "cockpit:radios:NAV COM:rad_navcom2_BC.png",  // 188
    "cockpit:radios:NAV COM:rad_ADF1_GA.png",  // 189
    "cockpit:radios:NAV COM:rad_ADF1_BC.png",  // 190
    "cockpit:radios:NAV COM:rad_ADF2_GA.png",  // 191
    "cockpit:radios:NAV COM:rad_ADF2_BC.png",  // 192
    // cockpit:radios:DME
    "cockpit:radios:DME:DME_frq_GA.png",  // 193
    "cockpit:radios:DME:DME_frq_BC.png",  // 194
    "cockpit:radios:DME:DME_N12_GA.png",  // 195
    "cockpit:radios:DME:DME_N12_BC.png",  // 196
    "cockpit:radios:DME:DME_all_GA.png",  // 197
    // cockpit:radios:NAV COM
    "cockpit:radios:NAV COM:rad_navcomadf_HM.png",  // 198
    "cockpit:radios:NAV COM:rad_NavComADF_HMs.png",  // 199
    // cockpit:radios:transponder
    "cockpit:radios:transponder:transponder_GA.png",  // 200
    "cockpit:radios:transponder:transponder_BC.png",  // 201
    "cockpit:radios:transponder:transponder_HM.png",  // 202
    "cockpit:radios:transponder:transponder_HMs.png",  // 203
    // cockpit:radios:GPS FMS
    "cockpit:radios:GPS FMS:GPS_GA.png",  // 204
    "cockpit:radios:GPS FMS:GPS_BC.png",  // 205
    "cockpit:radios:GPS FMS:GPS_HM.png",  // 206
    "cockpit:radios:GPS FMS:FMS.png",  // 207
    "cockpit:radios:GPS FMS:FMS_small.png",  // 208
    // cockpit:EFIS:EFIS panels
    "cockpit:EFIS:EFIS panels:blank_Small_GA.png",  // 209
    "cockpit:EFIS:EFIS panels:blank_Small_BC.png",  // 210
    "cockpit:EFIS:EFIS panels:blank_Small_HM.png",  // 211
    "cockpit:EFIS:EFIS panels:blank_Medium_GA.png",  // 212
    "cockpit:EFIS:EFIS panels:blank_Medium_BC.png",  // 213
    "cockpit:EFIS:EFIS panels:blank_Medium_HM.png",  // 214
    "cockpit:EFIS:EFIS panels:blank_Large_GA.png",  // 215
    "cockpit:EFIS:EFIS panels:blank_Large_BC.png",  // 216
    "cockpit:EFIS:EFIS panels:blank_Large_HM.png",  // 217
    // cockpit:EFIS
    "cockpit:EFIS:but_map_options.png",  // 218
    // cockpit:EFIS:EFIS maps
    "cockpit:EFIS:EFIS maps:map_s_GA.png",  // 219
    "cockpit:EFIS:EFIS maps:map_s_BC.png",  // 220
    "cockpit:EFIS:EFIS maps:map_s_HM.png",  // 221
    "cockpit:EFIS:EFIS maps:map_t_GA.png",  // 222
    "cockpit:EFIS:EFIS maps:map_t_BC.png",  // 223
    "cockpit:EFIS:EFIS maps:map_t_HM.png",  // 224
    // cockpit:supplement
    "cockpit:supplement:argus.png",  // 225
    "cockpit:supplement:radar.png",  // 226
    // cockpit:EFIS:EFIS elements primary
    "cockpit:EFIS:EFIS elements primary:HITS.png",  // 227
    // cockpit:EFIS
    "cockpit:EFIS:camera.png",  // 228
    // cockpit:weapons
    "cockpit:weapons:TV_guide.png",  // 229
    // cockpit:EFIS:orbiter
    "cockpit:EFIS:orbiter:ORBITER_prim.png",  // 230
    "cockpit:EFIS:orbiter:ORBITER_horz.png",  // 231
    "cockpit:EFIS:orbiter:ORBITER_vert.png",  // 232
    // cockpit:EFIS:Avidyne
    "cockpit:EFIS:Avidyne:Avidyne_PFD.png",  // 233
    "cockpit:EFIS:Avidyne:Avidyne_MFD.png",  // 234
    // cockpit:EFIS:EFIS elements primary
    "cockpit:EFIS:EFIS elements primary:el_airspeed.png",  // 235
    "cockpit:EFIS:EFIS elements primary:el_horizon.png",  // 236
    "cockpit:EFIS:EFIS elements primary:el_horizon_CDI.png",  // 237
    "cockpit:EFIS:EFIS elements primary:el_vvi_adaptive.png",  // 238
    "cockpit:EFIS:EFIS elements primary:el_vvi_vert.png",  // 239
    "cockpit:EFIS:EFIS elements primary:el_vvi_dig.png",  // 240
    "cockpit:EFIS:EFIS elements primary:el_vvi_dig_limit_lo.png",  // 241
    "cockpit:EFIS:EFIS elements primary:el_vvi_dig_limit_hi.png",  // 242
    "cockpit:EFIS:EFIS elements primary:el_altitude.png",  // 243
    "cockpit:EFIS:EFIS elements primary:el_hsi_tape.png",  // 244
    "cockpit:EFIS:EFIS elements primary:el_hsi_semi_Circle.png",  // 245
    "cockpit:EFIS:EFIS elements primary:el_hsi_full_Circle.png",  // 246
    // cockpit:EFIS:EFIS elements supplement
    "cockpit:EFIS:EFIS elements supplement:el_asi_trend.png",  // 247
    "cockpit:EFIS:EFIS elements supplement:el_wind.png",  // 248
    "cockpit:EFIS:EFIS elements supplement:el_TAS_GS.png",  // 249
    "cockpit:EFIS:EFIS elements supplement:el_TAS_GS_wind.png",  // 250
    "cockpit:EFIS:EFIS elements supplement:el_groundspeed.png",  // 251
    "cockpit:EFIS:EFIS elements supplement:el_machnumber.png",  // 252
    "cockpit:EFIS:EFIS elements supplement:el_heading.png",  // 253
    "cockpit:EFIS:EFIS elements supplement:el_OBS1.png",  // 254
    "cockpit:EFIS:EFIS elements supplement:el_OBS2.png",  // 255
    "cockpit:EFIS:EFIS elements supplement:el_DME_voradf1.png",  // 256
    "cockpit:EFIS:EFIS elements supplement:el_DME_voradf2.png",  // 257
    "cockpit:EFIS:EFIS elements supplement:el_DME_waypoint.png",  // 258
    "cockpit:EFIS:EFIS elements supplement:el_localizer.png",  // 259
    "cockpit:EFIS:EFIS elements supplement:el_glideslope.png",  // 260
    "cockpit:EFIS:EFIS elements supplement:el_baro.png",  // 261
    "cockpit:EFIS:EFIS elements supplement:el_dh.png",  // 262
    "cockpit:EFIS:EFIS elements supplement:el_flap.png",  // 263
    "cockpit:EFIS:EFIS elements supplement:el_gear.png",  // 264
    // cockpit:ECAM
    "cockpit:ECAM:ECAM.png",  // 265
    "cockpit:ECAM:ECAM_mode.png",  // 266
    "cockpit:ECAM:ECAM_carter.png",  // 267
    "cockpit:ECAM:mode_ENG.png",  // 268
    "cockpit:ECAM:mode_FUEL.png",  // 269
    "cockpit:ECAM:mode_FCON.png",  // 270
    "cockpit:ECAM:mode_HYD.png",  // 271
    "cockpit:ECAM:mode_FAIL.png",  // 272
    // cockpit:EFIS:EFIS elements engine
    "cockpit:EFIS:EFIS elements engine:dig_RPM_PROP.png",  // 273
    "cockpit:EFIS:EFIS elements engine:dig_RPM_engine.png",  // 274
    "cockpit:EFIS:EFIS elements engine:dig_N1.png",  // 275
    "cockpit:EFIS:EFIS elements engine:dig_N2.png",  // 276
    "cockpit:EFIS:EFIS elements engine:dig_MP.png",  // 277
    "cockpit:EFIS:EFIS elements engine:dig_EPR.png",  // 278
    "cockpit:EFIS:EFIS elements engine:dig_TRQ.png",  // 279
    "cockpit:EFIS:EFIS elements engine:dig_FF.png",  // 280
    "cockpit:EFIS:EFIS elements engine:dig_ITT.png",  // 281
    "cockpit:EFIS:EFIS elements engine:dig_EGT.png",  // 282
    "cockpit:EFIS:EFIS elements engine:dig_CHT.png",  // 283
    // cockpit:engine:engine number
    "cockpit:engine:engine number:dig_RPM_prop.png",  // 284
    "cockpit:engine:engine number:dig_RPM_engine.png",  // 285
    "cockpit:engine:engine number:dig_N1.png",  // 286
    "cockpit:engine:engine number:dig_N2.png",  // 287
    "cockpit:engine:engine number:dig_MP.png",  // 288
    "cockpit:engine:engine number:dig_EPR.png",  // 289
    "cockpit:engine:engine number:dig_TRQ.png",  // 290
    "cockpit:engine:engine number:dig_FF.png",  // 291
    "cockpit:engine:engine number:dig_ITT.png",  // 292
    "cockpit:engine:engine number:dig_EGT.png",  // 293
    "cockpit:engine:engine number:dig_CHT.png",  // 294
    // cockpit:engine:engine round
    "cockpit:engine:engine round:engine_RPM_prop.png",  // 295
    "cockpit:engine:engine round:engine_RPM_engine.png",  // 296
    "cockpit:engine:engine round:engine_N1.png",  // 297
    "cockpit:engine:engine round:engine_N2.png",  // 298
    "cockpit:engine:engine round:engine_MP.png",  // 299
    "cockpit:engine:engine round:engine_EPR.png",  // 300
    "cockpit:engine:engine round:engine_TRQ.png",  // 301
    "cockpit:engine:engine round:engine_FF.png",  // 302
    "cockpit:engine:engine round:engine_ITT.png",  // 303
    "cockpit:engine:engine round:engine_EGT.png",  // 304
    "cockpit:engine:engine round:engine_CHT.png",  // 305
    // cockpit:engine:engine round dig
    "cockpit:engine:engine round dig:engine_dig_RPM_prop.png",  // 306
    "cockpit:engine:engine round dig:engine_dig_RPM_engine.png",  // 307
    "cockpit:engine:engine round dig:engine_dig_N1.png",  // 308
    "cockpit:engine:engine round dig:engine_dig_N2.png",  // 309
    "cockpit:engine:engine round dig:engine_dig_MP.png",  // 310
    "cockpit:engine:engine round dig:engine_dig_EPR.png",  // 311
    "cockpit:engine:engine round dig:engine_dig_TRQ.png",  // 312
    "cockpit:engine:engine round dig:engine_dig_FF.png",  // 313
    "cockpit:engine:engine round dig:engine_dig_ITT.png",  // 314
    "cockpit:engine:engine round dig:engine_dig_EGT.png",  // 315
    "cockpit:engine:engine round dig:engine_dig_CHT.png",  // 316
    // cockpit:engine:engine tapes
    "cockpit:engine:engine tapes:tape_RPM_prop.png",  // 317
    "cockpit:engine:engine tapes:tape_RPM_engine.png",  // 318
    "cockpit:engine:engine tapes:tape_N1.png",  // 319
    "cockpit:engine:engine tapes:tape_N2.png",  // 320
    "cockpit:engine:engine tapes:tape_MP.png",  // 321
    "cockpit:engine:engine tapes:tape_EPR.png",  // 322
    "cockpit:engine:engine tapes:tape_TRQ.png",  // 323
    "cockpit:engine:engine tapes:tape_FF.png",  // 324
    "cockpit:engine:engine tapes:tape_ITT.png",  // 325
    "cockpit:engine:engine tapes:tape_EGT.png",  // 326
    "cockpit:engine:engine tapes:tape_CHT.png",  // 327
    // cockpit:ECAM:mode ENG:engine round
    "cockpit:ECAM:mode ENG:engine round:ECAM_rnd_RPM_prop.png",  // 328
    "cockpit:ECAM:mode ENG:engine round:ECAM_rnd_RPM_engine.png",  // 329
    "cockpit:ECAM:mode ENG:engine round:ECAM_rnd_N1.png",  // 330
    "cockpit:ECAM:mode ENG:engine round:ECAM_rnd_N2.png",  // 331
    "cockpit:ECAM:mode ENG:engine round:ECAM_rnd_mp.png",  // 332
    "cockpit:ECAM:mode ENG:engine round:ECAM_rnd_EPR.png",  // 333
    "cockpit:ECAM:mode ENG:engine round:ECAM_rnd_TRQ.png",  // 334
    "cockpit:ECAM:mode ENG:engine round:ECAM_rnd_FF.png",  // 335
    "cockpit:ECAM:mode ENG:engine round:ECAM_rnd_ITT.png",  // 336
    "cockpit:ECAM:mode ENG:engine round:ECAM_rnd_EGT.png",  // 337
    "cockpit:ECAM:mode ENG:engine round:ECAM_rnd_CHT.png",  // 338
    // cockpit:ECAM:mode ENG:engine pie
    "cockpit:ECAM:mode ENG:engine pie:ECAM_pie_RPM_prop.png",  // 339
    "cockpit:ECAM:mode ENG:engine pie:ECAM_pie_RPM_engine.png",  // 340
    "cockpit:ECAM:mode ENG:engine pie:ECAM_pie_N1.png",  // 341
    "cockpit:ECAM:mode ENG:engine pie:ECAM_pie_N2.png",  // 342
    "cockpit:ECAM:mode ENG:engine pie:ECAM_pie_mp.png",  // 343
    "cockpit:ECAM:mode ENG:engine pie:ECAM_pie_EPR.png",  // 344
    "cockpit:ECAM:mode ENG:engine pie:ECAM_pie_TRQ.png",  // 345
    "cockpit:ECAM:mode ENG:engine pie:ECAM_pie_FF.png",  // 346
    "cockpit:ECAM:mode ENG:engine pie:ECAM_pie_ITT.png",  // 347
    "cockpit:ECAM:mode ENG:engine pie:ECAM_pie_EGT.png",  // 348
    "cockpit:ECAM:mode ENG:engine pie:ECAM_pie_CHT.png",  // 349
    // cockpit:ECAM:mode ENG:engine linear
    "cockpit:ECAM:mode ENG:engine linear:ECAM_lin_RPM_prop.png",  // 350
    "cockpit:ECAM:mode ENG:engine linear:ECAM_lin_RPM_engine.png",  // 351
    "cockpit:ECAM:mode ENG:engine linear:ECAM_lin_N1.png",  // 352
    "cockpit:ECAM:mode ENG:engine linear:ECAM_lin_N2.png",  // 353
    "cockpit:ECAM:mode ENG:engine linear:ECAM_lin_mp.png",  // 354
    "cockpit:ECAM:mode ENG:engine linear:ECAM_lin_EPR.png",  // 355
    "cockpit:ECAM:mode ENG:engine linear:ECAM_lin_TRQ.png",  // 356
    "cockpit:ECAM:mode ENG:engine linear:ECAM_lin_FF.png",  // 357
    "cockpit:ECAM:mode ENG:engine linear:ECAM_lin_ITT.png",  // 358
    "cockpit:ECAM:mode ENG:engine linear:ECAM_lin_EGT.png",  // 359
    "cockpit:ECAM:mode ENG:engine linear:ECAM_lin_CHT.png",  // 360
    // cockpit:engine:engine round
    "cockpit:engine:engine round:engine_fuelP.png",  // 361
    "cockpit:engine:engine round:engine_oilP.png",  // 362
    "cockpit:engine:engine round:engine_oilT.png",  // 363
    "cockpit:engine:engine round:engine_oilT_oilP.png",  // 364
    "cockpit:engine:engine round:engine_CHT_EGT.png",  // 365
    // cockpit:engine
    "cockpit:engine:round_helo.png",  // 366
    "cockpit:engine:round_gyro.png",  // 367
    // cockpit:engine:engine supplement
    "cockpit:engine:engine supplement:sqr_EGT.png",  // 368
    "cockpit:engine:engine supplement:sqr_CHT.png",  // 369
    "cockpit:engine:engine supplement:sqr_oil_quan.png",  // 370
    "cockpit:engine:engine supplement:sqr_oil_press.png",  // 371
    "cockpit:engine:engine supplement:sqr_oil_temp.png",  // 372
    "cockpit:engine:engine supplement:sqr_batt_amps.png",  // 373
    "cockpit:engine:engine supplement:sqr_batt_volt.png",  // 374
    "cockpit:engine:engine supplement:sqr_gen_amps.png",  // 375
    // cockpit:annunciators
    "cockpit:annunciators:but_ann_test.png",  // 376
    "cockpit:annunciators:ann_master_caution.png",  // 377
    "cockpit:annunciators:ann_master_warning.png",  // 378
    "cockpit:annunciators:ann_master_accept.png",  // 379
    "cockpit:annunciators:ann_GPWS.png",  // 380
    "cockpit:annunciators:ann_AP_discon.png",  // 381
    "cockpit:annunciators:ann_speedbrake.png",  // 382
    "cockpit:annunciators:ann_low_vacuum.png",  // 383
    "cockpit:annunciators:ann_low_voltage.png",  // 384
    "cockpit:annunciators:ann_fuel_quantity.png",  // 385
    "cockpit:annunciators:ann_hydraulic_press.png",  // 386
    "cockpit:annunciators:ann_inverter.png",  // 387
    "cockpit:annunciators:ann_generator.png",  // 388
    "cockpit:annunciators:ann_fuel_press.png",  // 389
    "cockpit:annunciators:ann_oil_press.png",  // 390
    "cockpit:annunciators:ann_oil_temp.png",  // 391
    "cockpit:annunciators:ann_auto_ignition.png",  // 392
    "cockpit:annunciators:ann_chip_detect.png",  // 393
    "cockpit:annunciators:ann_engine_fire.png",  // 394
    // cockpit:pressurization
    "cockpit:pressurization:bleed_air.png",  // 395
    "cockpit:pressurization:press_test.png",  // 396
    "cockpit:pressurization:set_cabin_alt.png",  // 397
    "cockpit:pressurization:set_vvi.png",  // 398
    "cockpit:pressurization:cabin_alt.png",  // 399
    "cockpit:pressurization:cabin_vvi.png",  // 400
    "cockpit:pressurization:cabin_combo.png",  // 401
    // cockpit:buttons:rockets
    "cockpit:buttons:rockets:roc_pos_lon.png",  // 402
    "cockpit:buttons:rockets:roc_neg_lon.png",  // 403
    "cockpit:buttons:rockets:roc_pos_lat.png",  // 404
    "cockpit:buttons:rockets:roc_neg_lat.png",  // 405
    "cockpit:buttons:rockets:roc_pos_vrt.png",  // 406
    "cockpit:buttons:rockets:roc_neg_vrt.png",  // 407
    // cockpit:fuel
    "cockpit:fuel:fuel_linear_GA.png",  // 408
    "cockpit:fuel:fuel_round_GA.png",  // 409
    "cockpit:fuel:Fuel_Round_twin_GA.png",  // 410
    "cockpit:fuel:fuel_dig_GA.png",  // 411
    // cockpit:supplement
    "cockpit:supplement:thermo_digital.png",  // 412
    "cockpit:supplement:thermo_linear_C.png",  // 413
    "cockpit:supplement:thermo_linear_F.png",  // 414
    // cockpit:autopilot:autopilot select
    "cockpit:autopilot:autopilot select:EFIS_disp_ALT.png",  // 415
    "cockpit:autopilot:autopilot select:EFIS_disp_VVI.png",  // 416
    "cockpit:autopilot:autopilot select:EFIS_disp_SPD.png",  // 417
    "cockpit:autopilot:autopilot select:EFIS_disp_HDG.png",  // 418
    // cockpit:autopilot:autopilot annunciators
    "cockpit:autopilot:autopilot annunciators:ott_ann_ATR.png",  // 419
    "cockpit:autopilot:autopilot annunciators:ott_ann_HDG.png",  // 420
    "cockpit:autopilot:autopilot annunciators:ott_ann_HN.png",  // 421
    "cockpit:autopilot:autopilot annunciators:ott_ann_ALT.png",  // 422
    "cockpit:autopilot:autopilot annunciators:ott_ann_VVI.png",  // 423
    "cockpit:autopilot:autopilot annunciators:ott_ann_VN.png",  // 424
    "cockpit:autopilot:autopilot annunciators:ott_ann_BC.png",  // 425
    "cockpit:autopilot:autopilot annunciators:ott_ann_LCA.png",  // 426
    "cockpit:autopilot:autopilot annunciators:ott_ann_syn.png",  // 427
    "cockpit:autopilot:autopilot annunciators:ott_ann_asi.png",  // 428
    "cockpit:autopilot:autopilot annunciators:ott_ann_winglev.png",  // 429
    // cockpit:autopilot:autopilot select
    "cockpit:autopilot:autopilot select:ott_sel_SPD.png",  // 430
    "cockpit:autopilot:autopilot select:ott_sel_HDG.png",  // 431
    "cockpit:autopilot:autopilot select:ott_sel_ALT.png",  // 432
    "cockpit:autopilot:autopilot select:ott_sel_VVI.png",  // 433
    "cockpit:autopilot:autopilot select:ott_disp_SPD.png",  // 434
    "cockpit:autopilot:autopilot select:ott_disp_HDG.png",  // 435
    "cockpit:autopilot:autopilot select:ott_disp_ALT.png",  // 436
    "cockpit:autopilot:autopilot select:ott_disp_VVI.png",  // 437
    "cockpit:autopilot:autopilot select:ott_seldisp_SPD.png",  // 438
    "cockpit:autopilot:autopilot select:ott_seldisp_HDG.png",  // 439
    "cockpit:autopilot:autopilot select:ott_seldisp_ALT.png",  // 440
    "cockpit:autopilot:autopilot select:ott_seldisp_VVI.png",  // 441
    "cockpit:autopilot:autopilot select:ott_sel_SPD_HM.png",  // 442
    "cockpit:autopilot:autopilot select:ott_sel_HDG_HM.png",  // 443
    "cockpit:autopilot:autopilot select:ott_sel_ALT_HM.png",  // 444
    "cockpit:autopilot:autopilot select:ott_sel_VVI_HM.png",  // 445
    // cockpit:autopilot:autopilot engage
    "cockpit:autopilot:autopilot engage:ott_ATR_eng_GA.png",  // 446
    "cockpit:autopilot:autopilot engage:ott_ATR_eng_BC.png",  // 447
    "cockpit:autopilot:autopilot engage:ott_ATR_eng_HM.png",  // 448
    "cockpit:autopilot:autopilot engage:ott_HDG_eng_GA.png",  // 449
    "cockpit:autopilot:autopilot engage:ott_HDG_eng_BC.png",  // 450
    "cockpit:autopilot:autopilot engage:ott_HDG_eng_HM.png",  // 451
    "cockpit:autopilot:autopilot engage:ott_HN_eng_GA.png",  // 452
    "cockpit:autopilot:autopilot engage:ott_HN_eng_BC.png",  // 453
    "cockpit:autopilot:autopilot engage:ott_HN_eng_HM.png",  // 454
    "cockpit:autopilot:autopilot engage:ott_ALT_eng_GA.png",  // 455
    "cockpit:autopilot:autopilot engage:ott_ALT_eng_BC.png",  // 456
    "cockpit:autopilot:autopilot engage:ott_ALT_eng_HM.png",  // 457
    "cockpit:autopilot:autopilot engage:ott_VVI_eng_GA.png",  // 458
    "cockpit:autopilot:autopilot engage:ott_VVI_eng_BC.png",  // 459
    "cockpit:autopilot:autopilot engage:ott_VVI_eng_HM.png",  // 460
    "cockpit:autopilot:autopilot engage:ott_VN_eng_GA.png",  // 461
    "cockpit:autopilot:autopilot engage:ott_VN_eng_BC.png",  // 462
    "cockpit:autopilot:autopilot engage:ott_VN_eng_HM.png",  // 463
    "cockpit:autopilot:autopilot engage:ott_BC_eng_GA.png",  // 464
    "cockpit:autopilot:autopilot engage:ott_BC_eng_BC.png",  // 465
    "cockpit:autopilot:autopilot engage:ott_BC_eng_HM.png",  // 466
    "cockpit:autopilot:autopilot engage:ott_LCA_eng_GA.png",  // 467
    "cockpit:autopilot:autopilot engage:ott_LCA_eng_BC.png",  // 468
    "cockpit:autopilot:autopilot engage:ott_LCA_eng_HM.png",  // 469
    "cockpit:autopilot:autopilot engage:ott_syn_eng_GA.png",  // 470
    "cockpit:autopilot:autopilot engage:ott_syn_eng_BC.png",  // 471
    "cockpit:autopilot:autopilot engage:ott_syn_eng_HM.png",  // 472
    "cockpit:autopilot:autopilot engage:ott_winglev_eng_GA.png",  // 473
    "cockpit:autopilot:autopilot engage:ott_winglev_eng_BC.png",  // 474
    "cockpit:autopilot:autopilot engage:ott_winglev_eng_HM.png",  // 475
    "cockpit:autopilot:autopilot engage:ott_asi_eng_GA.png",  // 476
    "cockpit:autopilot:autopilot engage:ott_asi_eng_BC.png",  // 477
    "cockpit:autopilot:autopilot engage:ott_asi_eng_HM.png",  // 478
    // cockpit:HUD
    "cockpit:HUD:HUD.png",  // 479
    "cockpit:HUD:HUD_horizon.png",  // 480
    "cockpit:HUD:HUD_airspeed.png",  // 481
    "cockpit:HUD:HUD_altitude.png",  // 482
    "cockpit:HUD:HUD_hsi_round.png",  // 483
    "cockpit:HUD:HUD_hsi_tape.png",  // 484
    "cockpit:HUD:HUD_LNAV_localizer.png",  // 485
    "cockpit:HUD:HUD_VNAV_glideslope.png",  // 486
    "cockpit:HUD:HUD_asi_trend.png",  // 487
    "cockpit:HUD:HUD_groundspeed.png",  // 488
    "cockpit:HUD:HUD_machnumber.png",  // 489
    "cockpit:HUD:HUD_baro.png",  // 490
    "cockpit:HUD:HUD_radioalt.png",  // 491
    "cockpit:HUD:HUD_vvi_dig.png",  // 492
    "cockpit:HUD:HUD_wind.png",  // 493
    "cockpit:HUD:HUD_mins.png",  // 494
    "cockpit:HUD:HUD_marker_O.png",  // 495
    "cockpit:HUD:HUD_marker_M.png",  // 496
    "cockpit:HUD:HUD_marker_I.png",  // 497
    "cockpit:HUD:HUD_HSI_source_ann.png",  // 498
    // cockpit:standard six:airspeed
    "cockpit:standard six:airspeed:asi_adap_GA.png",  // 499
    "cockpit:standard six:airspeed:asi_adap_GA_dig.png",  // 500
    "cockpit:standard six:airspeed:asi_adap_BC.png",  // 501
    "cockpit:standard six:airspeed:asi_adap_BC_dig.png",  // 502
    "cockpit:standard six:airspeed:asi_adap_HM.png",  // 503
    "cockpit:standard six:airspeed:asi_adap_HM_dig.png",  // 504
    "cockpit:standard six:airspeed:asi_preset_GA_200.png",  // 505
    "cockpit:standard six:airspeed:asi_preset_GA_300.png",  // 506
    "cockpit:standard six:airspeed:asi_preset_BC.png",  // 507
    "cockpit:standard six:airspeed:asi_preset_BC_dig.png",  // 508
    "cockpit:standard six:airspeed:asi_preset_HM.png",  // 509
    "cockpit:standard six:airspeed:asi_preset_HM_dig.png",  // 510
    "cockpit:standard six:airspeed:ASI_preset_HM_small.png",  // 511
    "cockpit:standard six:airspeed:ASI_Linear.png",  // 512
    "cockpit:standard six:airspeed:mach_round.png",  // 513
    "cockpit:standard six:airspeed:Mach_linear.png",  // 514
    "cockpit:standard six:airspeed:Mach_display_HM.png",  // 515
    "cockpit:standard six:airspeed:Mach_display_BC.png",  // 516
    "cockpit:standard six:airspeed:AOA_round.png",  // 517
    "cockpit:standard six:airspeed:AOA_linear.png",  // 518
    "cockpit:standard six:airspeed:AOA_cue.png",  // 519
    // cockpit:standard six:artificial horizons
    "cockpit:standard six:artificial horizons:horizon_Glass_GA.png",  // 520
    "cockpit:standard six:artificial horizons:horizon_Glass_BC.png",  // 521
    "cockpit:standard six:artificial horizons:horizon_Glass_HM.png",  // 522
    "cockpit:standard six:artificial horizons:horizon_GA_vac.png",  // 523
    "cockpit:standard six:artificial horizons:horizon_GA_vac_adj.png",  // 524
    "cockpit:standard six:artificial horizons:horizon_GA_vac_flag.png",  // 525
    "cockpit:standard six:artificial horizons:horizon_GA_vac_flag_adj.png",  // 526
    "cockpit:standard six:artificial horizons:horizon_GA_elec_flag.png",  // 527
    "cockpit:standard six:artificial horizons:horizon_GA_elec_flag_adj.png",  // 528
    "cockpit:standard six:artificial horizons:horizon_small.png",  // 529
    "cockpit:standard six:artificial horizons:horizon_small_adj.png",  // 530
    "cockpit:standard six:artificial horizons:all_attitude.png",  // 531
    "cockpit:standard six:artificial horizons:world.png",  // 532
    // cockpit:standard six:altimeters
    "cockpit:standard six:altimeters:alt_GA.png",  // 533
    "cockpit:standard six:altimeters:alt_BC.png",  // 534
    "cockpit:standard six:altimeters:alt_HM.png",  // 535
    "cockpit:standard six:altimeters:alt_GA_dig.png",  // 536
    "cockpit:standard six:altimeters:alt_BC_dig.png",  // 537
    "cockpit:standard six:altimeters:alt_HM_dig.png",  // 538
    "cockpit:standard six:altimeters:alt_HM_small.png",  // 539
    "cockpit:standard six:altimeters:alt_HM_small_dig.png",  // 540
    "cockpit:standard six:altimeters:alt_ias_combo.png",  // 541
    "cockpit:standard six:altimeters:alt_Linear.png",  // 542
    "cockpit:standard six:altimeters:radioalt_round.png",  // 543
    "cockpit:standard six:altimeters:radioalt_linear.png",  // 544
    "cockpit:standard six:altimeters:radioalt_dig.png",  // 545
    // cockpit:standard six:turn slip
    "cockpit:standard six:turn slip:turn.png",  // 546
    "cockpit:standard six:turn slip:needle.png",  // 547
    "cockpit:standard six:turn slip:slip_GA.png",  // 548
    "cockpit:standard six:turn slip:slip_BC.png",  // 549
    "cockpit:standard six:turn slip:slip_HM.png",  // 550
    // cockpit:compass
    "cockpit:compass:compass_GA.png",  // 551
    "cockpit:compass:compass_BC.png",  // 552
    "cockpit:compass:compass_HM.png",  // 553
    // cockpit:standard six:DGs
    "cockpit:standard six:DGs:DG.png",  // 554
    "cockpit:standard six:DGs:DG_SYN.png",  // 555
    "cockpit:standard six:DGs:DG_HDG_SYN.png",  // 556
    // cockpit:standard six:HSIs
    "cockpit:standard six:HSIs:HSI_1_GA.png",  // 557
    "cockpit:standard six:HSIs:HSI_1_BC.png",  // 558
    "cockpit:standard six:HSIs:HSI_1_HM.png",  // 559
    "cockpit:standard six:HSIs:HSI_2_GA.png",  // 560
    "cockpit:standard six:HSIs:HSI_2_BC.png",  // 561
    "cockpit:standard six:HSIs:HSI_2_HM.png",  // 562
    "cockpit:standard six:HSIs:HSI_12GPS_GA.png",  // 563
    "cockpit:standard six:HSIs:HSI_12GPS_BC.png",  // 564
    "cockpit:standard six:HSIs:HSI_12GPS_HM.png",  // 565
    "cockpit:standard six:HSIs:HSI_glass_GA.png",  // 566
    "cockpit:standard six:HSIs:HSI_glass_BC.png",  // 567
    "cockpit:standard six:HSIs:HSI_glass_HM.png",  // 568
    "cockpit:standard six:HSIs:HSI_glass_Sandel.png",  // 569
    // cockpit:standard six:vertical speed
    "cockpit:standard six:vertical speed:vvi_adap.png",  // 570
    "cockpit:standard six:vertical speed:VVI_2000_GA.png",  // 571
    "cockpit:standard six:vertical speed:VVI_3000_GA.png",  // 572
    "cockpit:standard six:vertical speed:VVI_2000_BC.png",  // 573
    "cockpit:standard six:vertical speed:VVI_5000_BC.png",  // 574
    "cockpit:standard six:vertical speed:VVI_6000_BC.png",  // 575
    "cockpit:standard six:vertical speed:VVI_2000_HM.png",  // 576
    "cockpit:standard six:vertical speed:VVI_5000_HM.png",  // 577
    "cockpit:standard six:vertical speed:VVI_6000_HM.png",  // 578
    "cockpit:standard six:vertical speed:VVI_6000_HM_small.png",  // 579
    "cockpit:standard six:vertical speed:VVI_Linear.png",  // 580
    // cockpit:nav displays:VORs
    "cockpit:nav displays:VORs:VOR_1.png",  // 581
    "cockpit:nav displays:VORs:VOR_2.png",  // 582
    "cockpit:nav displays:VORs:VOR_1_OBS.png",  // 583
    "cockpit:nav displays:VORs:VOR_2_OBS.png",  // 584
    "cockpit:nav displays:VORs:VOR_1_OBS_wiper_LOC.png",  // 585
    "cockpit:nav displays:VORs:VOR_2_OBS_wiper_LOC.png",  // 586
    "cockpit:nav displays:VORs:VOR_1_OBS_wiper.png",  // 587
    "cockpit:nav displays:VORs:VOR_2_OBS_wiper.png",  // 588
    // cockpit:nav displays:DMEs
    "cockpit:nav displays:DMEs:DME1_dig.png",  // 589
    "cockpit:nav displays:DMEs:DME2_dig.png",  // 590
    "cockpit:nav displays:DMEs:DME1_disp.png",  // 591
    "cockpit:nav displays:DMEs:DME2_disp.png",  // 592
    // cockpit:nav displays:ADFs
    "cockpit:nav displays:ADFs:ADF_conven1_GA.png",  // 593
    "cockpit:nav displays:ADFs:ADF_conven2_GA.png",  // 594
    "cockpit:nav displays:ADFs:ADF_conven12_GA.png",  // 595
    "cockpit:nav displays:ADFs:ADF_slaved1_GA.png",  // 596
    "cockpit:nav displays:ADFs:ADF_slaved1_BC.png",  // 597
    "cockpit:nav displays:ADFs:ADF_slaved1_HM.png",  // 598
    "cockpit:nav displays:ADFs:ADF_slaved2_GA.png",  // 599
    "cockpit:nav displays:ADFs:ADF_slaved2_BC.png",  // 600
    "cockpit:nav displays:ADFs:ADF_slaved2_HM.png",  // 601
    "cockpit:nav displays:ADFs:ADF_slaved12_GA.png",  // 602
    "cockpit:nav displays:ADFs:ADF_slaved12_BC.png",  // 603
    "cockpit:nav displays:ADFs:ADF_slaved12_HM.png",  // 604
    // cockpit:nav displays:RMIs
    "cockpit:nav displays:RMIs:RMI_SEL_GA.png",  // 605
    "cockpit:nav displays:RMIs:RMI_SEL_BC.png",  // 606
    "cockpit:nav displays:RMIs:RMI_SEL_HM.png",  // 607
    "cockpit:nav displays:RMIs:RMI_N12_GA.png",  // 608
    "cockpit:nav displays:RMIs:RMI_N12_BC.png",  // 609
    "cockpit:nav displays:RMIs:RMI_N12_HM.png",  // 610
    "cockpit:nav displays:RMIs:RMI_NADF12_GA.png",  // 611
    "cockpit:nav displays:RMIs:RMI_NADF12_BC.png",  // 612
    "cockpit:nav displays:RMIs:RMI_NADF12_HM.png",  // 613
    // cockpit:supplement
    "cockpit:supplement:gmeter_round.png",  // 614
    "cockpit:supplement:gmeter_linear.png",  // 615
    "cockpit:supplement:totalenergy_inc.png",  // 616
    "cockpit:supplement:totalenergy_dec.png",  // 617
    "cockpit:supplement:baro_pressure_disp.png",  // 618
    "cockpit:supplement:baro_pressure_dig.png",  // 619
    "cockpit:supplement:stormscope.png",  // 620
    "cockpit:supplement:stall_GA.png",  // 621
    "cockpit:supplement:hobbs.png",  // 622
    "cockpit:supplement:Water.png",  // 623
    "cockpit:supplement:Suction_GA.png",  // 624
    "cockpit:supplement:sync.png",  // 625
    // cockpit:autopilot
    "cockpit:autopilot:console_autopilot_GA.png",  // 626
    "cockpit:autopilot:console_autopilot_BC.png",  // 627
    "cockpit:autopilot:console_autopilot_ann.png",  // 628
    // cockpit:annunciators
    "cockpit:annunciators:console_annunciator.png",  // 629
    // cockpit:buttons
    "cockpit:buttons:but_apu.png",  // 630
    // cockpit:engine:engine supplement
    "cockpit:engine:engine supplement:sqr_hyd_quan.png",  // 631
    "cockpit:engine:engine supplement:sqr_hyd_press.png",  // 632
    // cockpit:annunciators
    "cockpit:annunciators:ann_reverse.png",  // 633
    // cockpit:EFIS:EFIS elements supplement
    "cockpit:EFIS:EFIS elements supplement:el_ORBITAL_GS.png",  // 634
    // cockpit:handles
    "cockpit:handles:han_alt_air.png",  // 635
    // cockpit:buttons:fuel
    "cockpit:buttons:fuel:but_fuelpump_light.png",  // 636
    // cockpit:pressurization
    "cockpit:pressurization:bleed_air_full.png",  // 637
    "cockpit:pressurization:dump_all_pressure.png",  // 638
    "cockpit:pressurization:dump_to_emer_alt.png",  // 639
    "cockpit:pressurization:set_aircraft_alt.png",  // 640
    // cockpit:autopilot
    "cockpit:autopilot:but_autopilot_source.png",  // 641
    // cockpit:standard six:airspeed
    "cockpit:standard six:airspeed:AOA_round_bug.png",  // 642
    // cockpit:de-ice
    "cockpit:de-ice:pitot_heat_copilot.png",  // 643
    "cockpit:de-ice:AOA_heat.png",  // 644
    // cockpit:engine:engine supplement
    "cockpit:engine:engine supplement:xmsn_oil_press.png",  // 645
    "cockpit:engine:engine supplement:xmsn_oil_temp.png",  // 646
    // cockpit:buttons:engine
    "cockpit:buttons:engine:but_jetsync.png",  // 647
    // cockpit:nav displays:RMIs
    "cockpit:nav displays:RMIs:RMI_ADF1_VOR2_GA.png",  // 648
    "cockpit:nav displays:RMIs:RMI_ADF1_VOR2_BC.png",  // 649
    "cockpit:nav displays:RMIs:RMI_ADF1_VOR2_HM.png",  // 650
    // cockpit:autopilot:autopilot select
    "cockpit:autopilot:autopilot select:ott_seldisp_VVI_ALT.png",  // 651
    // cockpit:buttons:starter
    "cockpit:buttons:starter:but_ignition.png",  // 652
    // cockpit:autopilot
    "cockpit:autopilot:console_filled_GA.png",  // 653
};
