// The double, array and strided dataref tables, in registration order.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "plugins/dataref_rows.h"
#include "plugins/plugin_host.h"

namespace {

// Each row is a name, a write flag and the address of one field, and AVP_row picks the row's kind
// by overload from that field's type. Index 0 of flt backs the sim/flightmodel names and indexes 1
// to 9 back plane1 to plane9, so plane4_x reads flt[4].dob_x. The plane rows come in two passes,
// first x, y, z and then lat, lon, el, so a plane's six values are not adjacent. The list ends
// with null names; a walk that stops at a null name ends at the first of the two.
AVDataItem gDoubleItems[] = {
    AVP_row("sim/flightmodel/position/local_x", 1, &flt[0].dob_x),
    AVP_row("sim/flightmodel/position/local_y", 1, &flt[0].dob_y),
    AVP_row("sim/flightmodel/position/local_z", 1, &flt[0].dob_z),
    AVP_row("sim/flightmodel/position/latitude", 1, &flt[0].dob_lat),
    AVP_row("sim/flightmodel/position/longitude", 1, &flt[0].dob_lon),
    AVP_row("sim/flightmodel/position/elevation", 1, &flt[0].dob_ele),
    AVP_row("sim/multiplayer/position/plane1_x", 1, &flt[1].dob_x),
    AVP_row("sim/multiplayer/position/plane1_y", 1, &flt[1].dob_y),
    AVP_row("sim/multiplayer/position/plane1_z", 1, &flt[1].dob_z),
    AVP_row("sim/multiplayer/position/plane2_x", 1, &flt[2].dob_x),
    AVP_row("sim/multiplayer/position/plane2_y", 1, &flt[2].dob_y),
    AVP_row("sim/multiplayer/position/plane2_z", 1, &flt[2].dob_z),
    AVP_row("sim/multiplayer/position/plane3_x", 1, &flt[3].dob_x),
    AVP_row("sim/multiplayer/position/plane3_y", 1, &flt[3].dob_y),
    AVP_row("sim/multiplayer/position/plane3_z", 1, &flt[3].dob_z),
    AVP_row("sim/multiplayer/position/plane4_x", 1, &flt[4].dob_x),
    AVP_row("sim/multiplayer/position/plane4_y", 1, &flt[4].dob_y),
    AVP_row("sim/multiplayer/position/plane4_z", 1, &flt[4].dob_z),
    AVP_row("sim/multiplayer/position/plane5_x", 1, &flt[5].dob_x),
    AVP_row("sim/multiplayer/position/plane5_y", 1, &flt[5].dob_y),
    AVP_row("sim/multiplayer/position/plane5_z", 1, &flt[5].dob_z),
    AVP_row("sim/multiplayer/position/plane6_x", 1, &flt[6].dob_x),
    AVP_row("sim/multiplayer/position/plane6_y", 1, &flt[6].dob_y),
    AVP_row("sim/multiplayer/position/plane6_z", 1, &flt[6].dob_z),
    AVP_row("sim/multiplayer/position/plane7_x", 1, &flt[7].dob_x),
    AVP_row("sim/multiplayer/position/plane7_y", 1, &flt[7].dob_y),
    AVP_row("sim/multiplayer/position/plane7_z", 1, &flt[7].dob_z),
    AVP_row("sim/multiplayer/position/plane8_x", 1, &flt[8].dob_x),
    AVP_row("sim/multiplayer/position/plane8_y", 1, &flt[8].dob_y),
    AVP_row("sim/multiplayer/position/plane8_z", 1, &flt[8].dob_z),
    AVP_row("sim/multiplayer/position/plane9_x", 1, &flt[9].dob_x),
    AVP_row("sim/multiplayer/position/plane9_y", 1, &flt[9].dob_y),
    AVP_row("sim/multiplayer/position/plane9_z", 1, &flt[9].dob_z),
    AVP_row("sim/multiplayer/position/plane1_lat", 1, &flt[1].dob_lat),
    AVP_row("sim/multiplayer/position/plane1_lon", 1, &flt[1].dob_lon),
    AVP_row("sim/multiplayer/position/plane1_el", 1, &flt[1].dob_ele),
    AVP_row("sim/multiplayer/position/plane2_lat", 1, &flt[2].dob_lat),
    AVP_row("sim/multiplayer/position/plane2_lon", 1, &flt[2].dob_lon),
    AVP_row("sim/multiplayer/position/plane2_el", 1, &flt[2].dob_ele),
    AVP_row("sim/multiplayer/position/plane3_lat", 1, &flt[3].dob_lat),
    AVP_row("sim/multiplayer/position/plane3_lon", 1, &flt[3].dob_lon),
    AVP_row("sim/multiplayer/position/plane3_el", 1, &flt[3].dob_ele),
    AVP_row("sim/multiplayer/position/plane4_lat", 1, &flt[4].dob_lat),
    AVP_row("sim/multiplayer/position/plane4_lon", 1, &flt[4].dob_lon),
    AVP_row("sim/multiplayer/position/plane4_el", 1, &flt[4].dob_ele),
    AVP_row("sim/multiplayer/position/plane5_lat", 1, &flt[5].dob_lat),
    AVP_row("sim/multiplayer/position/plane5_lon", 1, &flt[5].dob_lon),
    AVP_row("sim/multiplayer/position/plane5_el", 1, &flt[5].dob_ele),
    AVP_row("sim/multiplayer/position/plane6_lat", 1, &flt[6].dob_lat),
    AVP_row("sim/multiplayer/position/plane6_lon", 1, &flt[6].dob_lon),
    AVP_row("sim/multiplayer/position/plane6_el", 1, &flt[6].dob_ele),
    AVP_row("sim/multiplayer/position/plane7_lat", 1, &flt[7].dob_lat),
    AVP_row("sim/multiplayer/position/plane7_lon", 1, &flt[7].dob_lon),
    AVP_row("sim/multiplayer/position/plane7_el", 1, &flt[7].dob_ele),
    AVP_row("sim/multiplayer/position/plane8_lat", 1, &flt[8].dob_lat),
    AVP_row("sim/multiplayer/position/plane8_lon", 1, &flt[8].dob_lon),
    AVP_row("sim/multiplayer/position/plane8_el", 1, &flt[8].dob_ele),
    AVP_row("sim/multiplayer/position/plane9_lat", 1, &flt[9].dob_lat),
    AVP_row("sim/multiplayer/position/plane9_lon", 1, &flt[9].dob_lon),
    AVP_row("sim/multiplayer/position/plane9_el", 1, &flt[9].dob_ele),
    {nullptr, 0, nullptr},
    {nullptr, 0, nullptr},
};

// Builds the float array rows afresh on each call; GetFloatArrayItems calls it once and keeps the
// result. The counts given to AVP_arr are upper limits, cut to what the fixed array holds: asking
// for 200 of an array of 150 gives 150. The gear row is different: AVP_gear_arr takes its address
// and count from veh[0].gear at this moment, so a gear vector that is still empty leaves the row
// with no data and a count of 0.
std::vector<AVArrayDataItem> make_float_array_items() {
  // The starter_duration row has only an id and a wanted count here, and its address stays null
  // until complete_stg_arrays fills it. Ids are offsets from ARRAY_STG_BASE shared with the int
  // table: this list uses 0 and the int list uses 1 to 6, so a new settings array in either list
  // needs a number free in both. The colour rows use col_rgb indexes 28 to 38, then 40, 73 and 74,
  // so the index cannot be worked out from a row's place in the list.
  return {
    AVP_arr("sim/aircraft/panel/acf_ins_size", 1, veh[0].ins_size, 200),
    AVP_arr("sim/aircraft/panel/acf_ins_x", 1, veh[0].ins_x, 200),
    AVP_arr("sim/aircraft/panel/acf_ins_y", 1, veh[0].ins_y, 200),
    AVP_arr("sim/aircraft/controls/acf_flap_dn", 1, veh[0].fla1_dn, 8),
    AVP_arr("sim/aircraft/controls/acf_flap2_dn", 1, veh[0].fla2_dn, 8),
    AVP_gear_arr("sim/aircraft/overflow/acf_gear_cyc_time", 1, offsetof(veh_gear_struct, cyc_time),
                 AVD_FLOAT_FIELD),
    AVP_arr("sim/aircraft/overflow/acf_tank_rat", 1, veh[0].tank_rat, 3),
    AVP_arr("sim/aircraft/overflow/acf_cus_rnd_lo_val", 1, veh[0].cus_rnd_lo_val, 50),
    AVP_arr("sim/aircraft/overflow/acf_cus_rnd_hi_val", 1, veh[0].cus_rnd_hi_val, 50),
    AVP_arr("sim/aircraft/overflow/acf_cus_rnd_lo_ang", 1, veh[0].cus_rnd_lo_ang, 50),
    AVP_arr("sim/aircraft/overflow/acf_cus_rnd_hi_ang", 1, veh[0].cus_rnd_hi_ang, 50),
    AVP_arr("sim/aircraft/overflow/acf_cus_dig_offset", 1, veh[0].cus_dig_offset, 50),
    AVP_arr("sim/aircraft/overflow/acf_cus_dig_scale", 1, veh[0].cus_dig_scale, 50),
    AVP_stg_arr("sim/cockpit/engine/starter_duration", 1, ARRAY_STG_BASE + 0, 8),
    AVP_arr("sim/flightmodel/ground/plugin_ground_center", 1, env.terrain_ctr, 3),
    AVP_arr("sim/flightmodel/ground/plugin_ground_slope_normal", 1, env.terrain_nrm, 3),
    AVP_arr("sim/flightmodel/ground/plugin_ground_terrain_velocity", 1, env.terrain_vel, 3),
    AVP_arr("sim/flightmodel/position/q", 1, flt[0].q, 4),
    AVP_arr("sim/graphics/colors/background_rgb", 0, col_rgb[28], 3),
    AVP_arr("sim/graphics/colors/menu_dark_rgb", 0, col_rgb[29], 3),
    AVP_arr("sim/graphics/colors/menu_hilite_rgb", 0, col_rgb[30], 3),
    AVP_arr("sim/graphics/colors/menu_lite_rgb", 0, col_rgb[31], 3),
    AVP_arr("sim/graphics/colors/menu_text_rgb", 0, col_rgb[32], 3),
    AVP_arr("sim/graphics/colors/menu_text_disabled_rgb", 0, col_rgb[33], 3),
    AVP_arr("sim/graphics/colors/subtitle_text_rgb", 0, col_rgb[34], 3),
    AVP_arr("sim/graphics/colors/tab_front_rgb", 0, col_rgb[35], 3),
    AVP_arr("sim/graphics/colors/tab_back_rgb", 0, col_rgb[36], 3),
    AVP_arr("sim/graphics/colors/caption_text_rgb", 0, col_rgb[37], 3),
    AVP_arr("sim/graphics/colors/list_text_rgb", 0, col_rgb[38], 3),
    AVP_arr("sim/graphics/colors/glass_text_rgb", 0, col_rgb[40], 3),
    AVP_arr("sim/graphics/colors/plane_path1_3d_rgb", 1, col_rgb[73], 3),
    AVP_arr("sim/graphics/colors/plane_path2_3d_rgb", 1, col_rgb[74], 3),
    AVP_arr("sim/joystick/joystick_axis_values", 0, mnw.joy_raw_dat, 15),
    AVP_arr("sim/joystick/joystick_axis_minimum", 1, mnw.lo_raw_dat, 15),
    AVP_arr("sim/joystick/joystick_axis_maximum", 1, mnw.hi_raw_dat, 15),
    {nullptr, 0, 0, nullptr},
  };
}

// Builds the int array rows, with the same clamping and the same two-step filling of settings rows
// as the float list. AVP_arr marks a row as int whenever its 4-byte element is not float, so the
// kind comes from the field and not from the list a row is put in. Moving a float field here would
// still give a float row.
std::vector<AVArrayDataItem> make_int_array_items() {
  // The failures row is written out by hand and does not pass through AVP_arr, so its count of 137
  // is used as it stands and its kind is the row type's default. A change to the size of fail_stat
  // therefore has to be carried over to this number by hand. The closing row has a null name,
  // which marks the end for a reader that gets only a pointer and no length.
  return {
    AVP_arr("sim/aircraft/panel/acf_ins_type", 1, veh[0].ins_type, 200),
    AVP_arr("sim/aircraft/parts/acf_in_downwash", 1, veh[0].in_downwash, 53290),
    AVP_gear_arr("sim/aircraft/overflow/acf_gear_steers", 1, offsetof(veh_gear_struct, steers),
                 AVD_INT_FIELD),
    AVP_arr("sim/aircraft/overflow/acf_cus_rnd_use", 1, veh[0].cus_rnd_use, 50),
    AVP_arr("sim/aircraft/overflow/acf_cus_rnd_mirror", 1, veh[0].cus_rnd_mirror, 50),
    AVP_arr("sim/aircraft/overflow/acf_cus_rnd_label", 1, veh[0].cus_rnd_label, 50),
    AVP_arr("sim/aircraft/overflow/acf_cus_dig_use", 1, veh[0].cus_dig_use, 50),
    AVP_arr("sim/aircraft/overflow/acf_cus_dig_dig", 1, veh[0].cus_dig_dig, 50),
    AVP_arr("sim/aircraft/overflow/acf_cus_dig_dec", 1, veh[0].cus_dig_dec, 50),
    AVP_stg_arr("sim/cockpit/electrical/generator_on", 1, ARRAY_STG_BASE + 1, 8),
    AVP_stg_arr("sim/cockpit/engine/inverter_on", 1, ARRAY_STG_BASE + 2, 2),
    AVP_stg_arr("sim/cockpit/engine/fuel_pump_on", 1, ARRAY_STG_BASE + 3, 8),
    AVP_stg_arr("sim/cockpit/engine/fadec_on", 1, ARRAY_STG_BASE + 4, 8),
    AVP_stg_arr("sim/cockpit/engine/idle_speed", 1, ARRAY_STG_BASE + 5, 8),
    AVP_stg_arr("sim/cockpit/engine/igniters_on", 1, ARRAY_STG_BASE + 6, 8),
    AVP_arr("sim/cockpit/radios/nav_type", 1, nav.nav_type, 6),
    AVP_arr("sim/joystick/joystick_axis_assignments", 1, mnw.joy_AXIS_use, 15),
    AVP_arr("sim/joystick/joystick_button_assignments", 1, mnw.joy_BUTN_use, 64),
    AVP_arr("sim/joystick/joystick_axis_reverse", 1, mnw.joy_rev_axis, 15),
    AVP_arr("sim/joystick/joystick_button_values", 0, mnw.n_button_pressed, 64),
    AVP_arr("sim/network/dataout/data_to_internet", 1, mnw.Binet, 200),
    AVP_arr("sim/network/dataout/data_to_disk", 1, mnw.Bdisk, 200),
    AVP_arr("sim/network/dataout/data_to_graph", 1, mnw.Bgraf, 200),
    AVP_arr("sim/network/dataout/data_to_screen", 1, mnw.Breal, 200),
    {"sim/operation/failures/failures", 1, 137, flt[0].fail_stat},
    AVP_arr("sim/operation/prefs/has_view_bitmap", 0, ren.view_bmp_avail, 9),
    {nullptr, 0, 0, nullptr},
  };
}

// The record addresses are native pointers, 8 bytes each, and never writable.
AVArrayDataItem gByteArrayItems[] = {
    {"sim/aircraft/view/acf_tailnum", 1, 40, veh[0].tailnum},
    {"sim/aircraft/view/acf_author", 1, 500, veh[0].author},
    {"sim/aircraft/view/acf_descrip", 1, 500, veh[0].descrip},
    {"sim/version/sim_build_string", 0, AVP_BUILD_STRING, gBuildInfoStringSim},
    {"sim/version/avpi_build_string", 0, AVP_BUILD_STRING, gBuildInfoStringAVPI},
    {"sim/aircraft/acf_struct", 0, int32_t(sizeof(AircraftStructs)), AircraftStructs},
    {"sim/weapons/wpn_struct", 0, int32_t(sizeof(WeaponStructs)), WeaponStructs},
    {"sim/private/globals/flightmodel_ptr", 0, int32_t(sizeof(FlightStructs)), FlightStructs},
    {nullptr, 0, 0, nullptr},
};

// Turns a field's C++ type into the kind stored in a strided row. The match is exact, so F must
// come without const or reference: const float or float& would fall through to -1. An enum or an
// unsigned field also gives -1, even though it passes the 4-byte check in off_row, so a new field
// type needs its own branch here.
template <class F>
int32_t kind_of() {
  // The choice is made at compile time, so the kind is a constant for each field type and costs
  // nothing while the tables are built.
  if constexpr (std::is_same_v<F, int>)
    return AVD_INT_FIELD;
  else if constexpr (std::is_same_v<F, float>)
    return AVD_FLOAT_FIELD;
  else
    return -1;
}

// A strided row over one field of every element of a record vector. The vectors
// keep their storage once sized, so the address stays valid; a row never serves
// more elements than the vector holds.
template <class E, class F>
AVOffsetArrayDataItem off_row(const char* name, int w, std::vector<E>& v, size_t field_at,
                              int count) {
  // The check runs for each field type used with AVP_OFF, so a row over a double or a one-byte
  // field stops the build. Size is all it tests; the difference between int and float is left to
  // kind_of.
  static_assert(sizeof(F) == 4, "strided rows serve 4-byte fields");
  // The row starts out empty, with a count of 0 and a null address, and stays that way if the
  // vector has no elements. The stride is the size of the whole record and not of the field,
  // because neighbouring values of one field lie one record apart.
  AVOffsetArrayDataItem row{name, w, 0, nullptr, int32_t(sizeof(E)), kind_of<F>()};
  // An empty vector has no first element to point into, so adding the field offset to its data
  // pointer would give a meaningless address.
  if (!v.empty()) {
    // The address is that of the field inside element 0, and element i follows i strides later.
    // With a record of 400 bytes and a field at offset 24, element 0 is at byte 24 of the storage
    // and element 2 is at 24 + 2 * 400 = 824. The cast to a byte pointer is what makes the offset
    // count in bytes and not in records.
    row.data = reinterpret_cast<uint8_t*>(v.data()) + field_at;
    // The smaller of the wanted count and the vector's size wins. A request for 73 over a vector
    // of 10 gives 10, and a request for 8 over a vector of 56 gives 8. The size is read once,
    // here, so elements added to the vector afterwards are not served by this row.
    row.count = count < int(v.size()) ? count : int(v.size());
  }
  // The row holds a raw pointer into the vector and does not own or copy the values, so the record
  // vector has to outlive the row.
  return row;
}

// Works out the three things off_row needs from one member name: the record type from the vector,
// the field type from the member expression, and the byte offset. The member may be a nested path
// or an array element, as in part.part_x or mis_thrust[0]. For an array element decltype yields a
// reference such as float&, and remove_cvref_t strips it so that kind_of can match. The vec
// argument must be a plain member such as veh[0].engn; a reference variable would make
// decltype(vec)::value_type fail to compile.
#define AVP_OFF(name, w, vec, member, count)                                                 \
  off_row<decltype(vec)::value_type,                                                         \
          std::remove_cvref_t<decltype(std::declval<decltype(vec)::value_type&>().member)>>( \
      name, w, vec, offsetof(decltype(vec)::value_type, member), count)

// Makes a strided row over floats that lie side by side, for data that is a fixed array and not a
// vector of records. The stride is one float, so a row of 3 starting at tank_xyz[1][0] covers that
// float and the two right after it. Nothing here knows the array's size, so the caller must pass a
// count that fits behind the first pointer.
AVOffsetArrayDataItem AVP_off_static(const char* name, int w, float* first, int count) {
  // The values are positional: the count comes before the address, then the stride, then the kind.
  // The kind is fixed to float because the parameter accepts only a float pointer.
  return {name, w, count, first, int32_t(sizeof(float)), AVD_FLOAT_FIELD};
}

// Builds the strided rows whose fields lie inside vectors of engine, gear, wing, part, door and
// weapon records. Addresses and counts are taken while this runs, so the vectors in veh and flt
// must have their final size first; one that is empty now gives a row that stays empty, since
// GetOffsetFloatItems keeps the list for good. The last argument is a ceiling for the element
// count, which off_row lowers to the real size.
std::vector<AVOffsetArrayDataItem> make_offset_float_items() {
  // Several names may point at one field. Both acf_Xarm and acf_gear_xnodef use gear_x, and
  // the_con and gun_del_the_deg_now use the same field of the weapon record, so the names in such
  // a pair show the same values. The write flag belongs to the name and not to the field: rudd_def
  // has 1 and rudd_cont_def has 0 although both cover rud1_def. The ceiling can differ too, as
  // with 24 for acf_Xwpn_att and 25 for x_wpn_att over the same part.part_x.
  return {
      AVP_OFF("sim/aircraft/prop/acf_prop_gear_rat", 1, veh[0].engn, prop_gear_rat, 8),
      AVP_OFF("sim/aircraft/prop/acf_prop_dir", 1, veh[0].engn, prop_dir, 8),
      AVP_OFF("sim/aircraft/prop/acf_num_blades", 1, veh[0].engn, num_blades, 8),
      AVP_OFF("sim/aircraft/prop/acf_SFC", 1, veh[0].engn, SFC_idle, 8),
      AVP_OFF("sim/aircraft/prop/acf_min_pitch", 1, veh[0].engn, min_pitch, 8),
      AVP_OFF("sim/aircraft/prop/acf_max_pitch", 1, veh[0].engn, max_pitch, 8),
      AVP_OFF("sim/aircraft/prop/acf_sidecant", 1, veh[0].engn, side_init, 8),
      AVP_OFF("sim/aircraft/prop/acf_vertcant", 1, veh[0].engn, vert_init, 8),
      AVP_OFF("sim/aircraft/prop/acf_prop_mass", 1, veh[0].engn, prop_mass, 8),
      AVP_OFF("sim/aircraft/prop/acf_miprop_rpm", 1, veh[0].engn, mi_prop_rpm, 8),
      AVP_OFF("sim/aircraft/prop/acf_discarea", 1, veh[0].engn, discarea, 8),
      AVP_OFF("sim/aircraft/prop/acf_des_rpm_prp", 1, veh[0].engn, des_rpm_prp, 8),
      AVP_OFF("sim/aircraft/prop/acf_des_kts_prp", 1, veh[0].engn, des_kts_prp, 8),
      AVP_OFF("sim/aircraft/prop/acf_des_kts_acf", 1, veh[0].engn, des_kts_acf, 8),
      AVP_OFF("sim/aircraft/parts/acf_Xarm", 1, veh[0].gear, gear_x, 73),
      AVP_OFF("sim/aircraft/parts/acf_Yarm", 1, veh[0].gear, gear_y, 73),
      AVP_OFF("sim/aircraft/parts/acf_Zarm", 1, veh[0].gear, gear_z, 73),
      AVP_OFF("sim/aircraft/parts/acf_X_body_aero", 1, veh[0].part, aero_x_os, 73),
      AVP_OFF("sim/aircraft/parts/acf_Y_body_aero", 1, veh[0].part, aero_y_os, 73),
      AVP_OFF("sim/aircraft/parts/acf_Z_body_aero", 1, veh[0].part, aero_z_os, 73),
      AVP_OFF("sim/aircraft/parts/acf_Croot", 1, veh[0].wing, Croot, 73),
      AVP_OFF("sim/aircraft/parts/acf_Ctip", 1, veh[0].wing, Ctip, 73),
      AVP_OFF("sim/aircraft/parts/acf_dihed1", 1, veh[0].wing, dihed1, 73),
      AVP_OFF("sim/aircraft/parts/acf_sweep1", 1, veh[0].wing, sweep1, 73),
      AVP_OFF("sim/aircraft/parts/acf_sweep2", 1, veh[0].wing, sweep2, 73),
      AVP_OFF("sim/aircraft/parts/acf_sweepnow", 1, veh[0].wing, sweepnow, 73),
      AVP_OFF("sim/aircraft/parts/acf_semilen_SEG", 1, veh[0].wing, semilen_SEG, 73),
      AVP_OFF("sim/aircraft/parts/acf_semilen_JND", 1, veh[0].wing, semilen_JND, 73),
      AVP_OFF("sim/aircraft/parts/acf_e", 1, veh[0].wing, e, 73),
      AVP_OFF("sim/aircraft/parts/acf_AR", 1, veh[0].wing, AR, 73),
      AVP_OFF("sim/aircraft/parts/acf_al_D_al0", 1, veh[0].wing, al_D_al0, 73),
      AVP_OFF("sim/aircraft/parts/acf_cl_D_cl0", 1, veh[0].wing, cl_D_cl0, 73),
      AVP_OFF("sim/aircraft/parts/acf_cm_D_cm0", 1, veh[0].wing, cm_D_cm0, 73),
      AVP_OFF("sim/aircraft/parts/acf_delta_fac", 1, veh[0].wing, delta_fac, 73),
      AVP_OFF("sim/aircraft/parts/acf_spec_wash", 1, veh[0].wing, spec_wash, 73),
      AVP_OFF("sim/aircraft/parts/acf_alpha_max", 1, veh[0].wing, alpha_max, 73),
      AVP_OFF("sim/aircraft/parts/acf_slat_effect", 1, veh[0].wing, slat_effect, 73),
      AVP_OFF("sim/aircraft/parts/acf_body_r", 1, veh[0].part, part_r, 73),
      AVP_OFF("sim/aircraft/parts/acf_gear_latE", 1, veh[0].gear, latE, 73),
      AVP_OFF("sim/aircraft/parts/acf_gear_lonE", 1, veh[0].gear, lonE, 73),
      AVP_OFF("sim/aircraft/parts/acf_gear_axiE", 1, veh[0].gear, axiE, 73),
      AVP_OFF("sim/aircraft/parts/acf_gear_latR", 1, veh[0].gear, latR, 73),
      AVP_OFF("sim/aircraft/parts/acf_gear_lonR", 1, veh[0].gear, lonR, 73),
      AVP_OFF("sim/aircraft/parts/acf_gear_axiR", 1, veh[0].gear, axiR, 73),
      AVP_OFF("sim/aircraft/parts/acf_gear_latN", 1, veh[0].gear, latN, 73),
      AVP_OFF("sim/aircraft/parts/acf_gear_lonN", 1, veh[0].gear, lonN, 73),
      AVP_OFF("sim/aircraft/parts/acf_gear_axiN", 1, veh[0].gear, axiN, 73),
      AVP_OFF("sim/aircraft/parts/acf_gear_leglen", 1, veh[0].gear, leg_len, 73),
      AVP_OFF("sim/aircraft/parts/acf_gear_tirrad", 1, veh[0].gear, tire_radius, 73),
      AVP_OFF("sim/aircraft/parts/acf_gearcon", 1, veh[0].gear, scon, 73),
      AVP_OFF("sim/aircraft/parts/acf_geardmp", 1, veh[0].gear, damp, 73),
      AVP_OFF("sim/aircraft/parts/acf_gearstatdef", 1, veh[0].gear, stat_def, 73),
      AVP_OFF("sim/aircraft/parts/acf_gear_deploy", 1, veh[0].gear, dep_rat, 73),
      AVP_OFF("sim/aircraft/parts/acf_gear_xnodef", 1, veh[0].gear, gear_x, 73),
      AVP_OFF("sim/aircraft/parts/acf_gear_ynodef", 1, veh[0].gear, gear_y, 73),
      AVP_OFF("sim/aircraft/parts/acf_gear_znodef", 1, veh[0].gear, gear_z, 73),
      AVP_OFF("sim/aircraft/gear/acf_gear_door_axi_rot", 1, veh[0].door, axi_rot, 10),
      AVP_OFF("sim/aircraft/gear/acf_gear_door_ext_ang", 1, veh[0].door, ext_ang, 10),
      AVP_OFF("sim/aircraft/gear/acf_gear_door_ret_ang", 1, veh[0].door, ret_ang, 10),
      AVP_OFF("sim/aircraft/gear/acf_gear_door_ang_now", 1, veh[0].door, ang_now, 10),
      AVP_OFF("sim/aircraft/overflow/acf_element_len", 1, veh[0].wing, element_len, 73),
      AVP_OFF("sim/aircraft/overflow/acf_dihed2", 1, veh[0].wing, dihed2, 73),
      AVP_OFF("sim/aircraft/overflow/acf_dihednow", 1, veh[0].wing, dihednow, 73),
      AVP_off_static("sim/aircraft/overflow/acf_tank_X", 1, &veh[0].tank_xyz[0][0], 3),
      AVP_off_static("sim/aircraft/overflow/acf_tank_Y", 1, &veh[0].tank_xyz[1][0], 3),
      AVP_off_static("sim/aircraft/overflow/acf_tank_Z", 1, &veh[0].tank_xyz[2][0], 3),
      AVP_OFF("sim/aircraft/overflow/acf_eng_mass", 1, veh[0].engn, engn_mass, 8),
      AVP_OFF("sim/aircraft/overflow/acf_Xwpn_att", 1, veh[0].wpn, part.part_x, 24),
      AVP_OFF("sim/aircraft/overflow/acf_Ywpn_att", 1, veh[0].wpn, part.part_y, 24),
      AVP_OFF("sim/aircraft/overflow/acf_Zwpn_att", 1, veh[0].wpn, part.part_z, 24),
      AVP_OFF("sim/flightmodel/controls/ail1_def", 1, flt[0].wing, ail1_def, 73),
      AVP_OFF("sim/flightmodel/controls/ail2_def", 1, flt[0].wing, ail2_def, 73),
      AVP_OFF("sim/flightmodel/controls/splr_def", 1, flt[0].wing, spo1_def, 73),
      AVP_OFF("sim/flightmodel/controls/yawb_def", 1, flt[0].wing, yawb_def, 73),
      AVP_OFF("sim/flightmodel/controls/rudd_def", 1, flt[0].wing, rud1_def, 73),
      AVP_OFF("sim/flightmodel/controls/rudd2_def", 1, flt[0].wing, rud2_def, 73),
      AVP_OFF("sim/flightmodel/cyclic/cyclic_ailn_blad_alph", 0, flt[0].engn, cyclic_ailn_blad_alph,
              8),
      AVP_OFF("sim/flightmodel/cyclic/cyclic_ailn_disc_tilt", 0, flt[0].engn, cyclic_ailn_disc_tilt,
              8),
      AVP_OFF("sim/flightmodel/cyclic/cyclic_elev_blad_alph", 0, flt[0].engn, cyclic_elev_blad_alph,
              8),
      AVP_OFF("sim/flightmodel/cyclic/cyclic_elev_disc_tilt", 0, flt[0].engn, cyclic_elev_disc_tilt,
              8),
      AVP_OFF("sim/flightmodel/cyclic/cyclic_elev_command", 0, flt[0].engn, cyclic_elev_command, 8),
      AVP_OFF("sim/flightmodel/cyclic/cyclic_ailn_command", 0, flt[0].engn, cyclic_ailn_command, 8),
      AVP_OFF("sim/flightmodel/cyclic/sidecant", 1, flt[0].engn, side_disc_cyclic, 8),
      AVP_OFF("sim/flightmodel/cyclic/vertcant", 1, flt[0].engn, vert_disc_cyclic, 8),
      AVP_OFF("sim/flightmodel/engine/ENGN_N2_", 1, flt[0].engn, N2, 8),
      AVP_OFF("sim/flightmodel/engine/ENGN_EGT_c", 1, flt[0].engn, EGT, 8),
      AVP_OFF("sim/flightmodel/engine/ENGN_ITT_c", 1, flt[0].engn, ITT, 8),
      AVP_OFF("sim/flightmodel/engine/ENGN_CHT_c", 1, flt[0].engn, CHT, 8),
      AVP_OFF("sim/flightmodel/engine/ENGN_bat_amp", 1, flt[0].engn, bat_amp, 8),
      AVP_OFF("sim/flightmodel/engine/ENGN_bat_volt", 1, flt[0].engn, bat_volt, 8),
      AVP_OFF("sim/flightmodel/engine/ENGN_cowl", 1, flt[0].engn, cowl, 8),
      AVP_OFF("sim/flightmodel/engine/ENGN_EPR", 1, flt[0].engn, EPR, 8),
      AVP_OFF("sim/flightmodel/engine/ENGN_FF_", 1, flt[0].engn, FF_kgs, 8),
      AVP_OFF("sim/flightmodel/engine/ENGN_gen_amp", 1, flt[0].engn, gen_amp, 8),
      AVP_OFF("sim/flightmodel/engine/ENGN_heat", 1, flt[0].engn, heat, 8),
      AVP_OFF("sim/flightmodel/engine/ENGN_mixt", 1, flt[0].engn, mixt, 8),
      AVP_OFF("sim/flightmodel/engine/ENGN_MPR", 1, flt[0].engn, MPR, 8),
      AVP_OFF("sim/flightmodel/engine/ENGN_N1_", 1, flt[0].engn, N1, 8),
      AVP_OFF("sim/flightmodel/engine/ENGN_oil_press_psi", 1, flt[0].engn, OILP, 8),
      AVP_OFF("sim/flightmodel/engine/ENGN_oil_temp_c", 0, flt[0].engn, OILT, 8),
      AVP_OFF("sim/flightmodel/engine/ENGN_power", 1, flt[0].engn, power, 8),
      AVP_OFF("sim/flightmodel/engine/ENGN_prop", 1, flt[0].engn, prop_rsc, 8),
      AVP_OFF("sim/flightmodel/engine/ENGN_sigma", 1, flt[0].engn, sigma, 8),
      AVP_OFF("sim/flightmodel/engine/ENGN_thro", 1, flt[0].engn, thro_ref, 8),
      AVP_OFF("sim/flightmodel/engine/ENGN_thro_use", 1, flt[0].engn, thro_use, 8),
      AVP_OFF("sim/flightmodel/engine/ENGN_TRQ", 1, flt[0].engn, TRQ_nm, 8),
      AVP_OFF("sim/flightmodel/engine/ENGN_burnrat", 1, flt[0].engn, burner_rat, 8),
      AVP_OFF("sim/flightmodel/engine/ENGN_oil_quan", 1, flt[0].engn, OILQ, 8),
      AVP_OFF("sim/flightmodel/engine/ENGN_oil_lube_rat", 1, flt[0].engn, oil_lube_rat, 8),
      AVP_OFF("sim/flightmodel/engine/ENGN_crbice", 1, flt[0].engn, carb_ice, 8),
      AVP_OFF("sim/flightmodel/engine/ENGN_tacrad", 1, flt[0].engn, tacrad_ENGN, 8),
      AVP_OFF("sim/flightmodel/engine/ENGN_omegadot", 1, flt[0].engn, omegadot_ENGN, 8),
      AVP_OFF("sim/flightmodel/engine/POINT_pitch_deg", 1, flt[0].engn, pitch_deg_ref, 8),
      AVP_OFF("sim/flightmodel/engine/POINT_prop_eff", 1, flt[0].engn, prop_eff, 8),
      AVP_OFF("sim/flightmodel/engine/POINT_tacrad", 1, flt[0].engn, tacrad_PROP, 8),
      AVP_OFF("sim/flightmodel/engine/POINT_thrust", 1, flt[0].engn, thrust, 8),
      AVP_OFF("sim/flightmodel/engine/POINT_drag_TRQ", 1, flt[0].engn, drag_TRQ, 8),
      AVP_OFF("sim/flightmodel/engine/POINT_omegadot", 1, flt[0].engn, omegadot_PROP, 8),
      AVP_OFF("sim/flightmodel/engine/POINT_cone_rad", 1, flt[0].engn, cone_rad, 8),
      AVP_OFF("sim/flightmodel/engine/POINT_side_wash", 0, flt[0].engn, side_wash, 8),
      AVP_OFF("sim/flightmodel/forces/Q_rotor_rad", 1, flt[0].engn, Q_rotor_rad, 8),
      AVP_OFF("sim/flightmodel/forces/R_rotor_rad", 1, flt[0].engn, R_rotor_rad, 8),
      AVP_OFF("sim/flightmodel/jetwash/DVinc", 0, flt[0].engn, DVinc, 8),
      AVP_OFF("sim/flightmodel/parts/CL_grndeffect", 0, flt[0].wing, CL_grndeffect, 73),
      AVP_OFF("sim/flightmodel/parts/CD_grndeffect", 0, flt[0].wing, CD_grndeffect, 73),
      AVP_OFF("sim/flightmodel/parts/stalled", 0, flt[0].wing, stalled, 73),
      AVP_OFF("sim/flightmodel/parts/tire_drag_dis", 0, flt[0].gear, tire_drag_dis, 73),
      AVP_OFF("sim/flightmodel/parts/tire_speed_term", 0, flt[0].gear, term_omega, 73),
      AVP_OFF("sim/flightmodel/parts/tire_speed_now", 0, flt[0].gear, tire_omega, 73),
      AVP_OFF("sim/flightmodel/parts/tire_prop_rot", 0, flt[0].gear, tire_rot_deg, 73),
      AVP_OFF("sim/flightmodel/parts/nrml_force", 0, flt[0].wing, nrml_force_path, 73),
      AVP_OFF("sim/flightmodel/parts/axil_force", 0, flt[0].wing, axil_force_path, 73),
      AVP_OFF("sim/flightmodel/parts/flap_def", 0, flt[0].wing, fla1_def, 73),
      AVP_OFF("sim/flightmodel/parts/flap2_def", 0, flt[0].wing, fla2_def, 73),
      AVP_OFF("sim/flightmodel/parts/elev_cont_def", 0, flt[0].wing, elev_def, 73),
      AVP_OFF("sim/flightmodel/parts/elev_trim_def", 0, flt[0].wing, elev_def, 73),
      AVP_OFF("sim/flightmodel/parts/rudd_cont_def", 0, flt[0].wing, rud1_def, 73),
      AVP_OFF("sim/flightmodel/parts/rudd2_cont_def", 0, flt[0].wing, rud2_def, 73),
      AVP_OFF("sim/flightmodel/parts/foil_swe", 0, flt[0].wing, foil_swe_inc, 73),
      AVP_OFF("sim/flightmodel/parts/foil_dih", 0, flt[0].wing, foil_dih_inc, 73),
      AVP_OFF("sim/flightmodel/parts/foil_inc", 0, flt[0].wing, foil_swe_inc, 73),
      AVP_OFF("sim/multiplayer/position/plane1_gear_deploy", 1, veh[1].gear, dep_rat, 6),
      AVP_OFF("sim/multiplayer/position/plane1_throttle", 1, flt[1].engn, thro_ref, 8),
      AVP_OFF("sim/multiplayer/position/plane2_gear_deploy", 1, veh[2].gear, dep_rat, 6),
      AVP_OFF("sim/multiplayer/position/plane2_throttle", 1, flt[2].engn, thro_ref, 8),
      AVP_OFF("sim/multiplayer/position/plane3_gear_deploy", 1, veh[3].gear, dep_rat, 6),
      AVP_OFF("sim/multiplayer/position/plane3_throttle", 1, flt[3].engn, thro_ref, 8),
      AVP_OFF("sim/multiplayer/position/plane4_gear_deploy", 1, veh[4].gear, dep_rat, 6),
      AVP_OFF("sim/multiplayer/position/plane4_throttle", 1, flt[4].engn, thro_ref, 8),
      AVP_OFF("sim/multiplayer/position/plane5_gear_deploy", 1, veh[5].gear, dep_rat, 6),
      AVP_OFF("sim/multiplayer/position/plane5_throttle", 1, flt[5].engn, thro_ref, 8),
      AVP_OFF("sim/multiplayer/position/plane6_gear_deploy", 1, veh[6].gear, dep_rat, 6),
      AVP_OFF("sim/multiplayer/position/plane6_throttle", 1, flt[6].engn, thro_ref, 8),
      AVP_OFF("sim/multiplayer/position/plane7_gear_deploy", 1, veh[7].gear, dep_rat, 6),
      AVP_OFF("sim/multiplayer/position/plane7_throttle", 1, flt[7].engn, thro_ref, 8),
      AVP_OFF("sim/multiplayer/position/plane8_gear_deploy", 1, veh[8].gear, dep_rat, 6),
      AVP_OFF("sim/multiplayer/position/plane8_throttle", 1, flt[8].engn, thro_ref, 8),
      AVP_OFF("sim/multiplayer/position/plane9_gear_deploy", 1, veh[9].gear, dep_rat, 6),
      AVP_OFF("sim/multiplayer/position/plane9_throttle", 1, flt[9].engn, thro_ref, 8),
      AVP_OFF("sim/operation/failures/oil_power_thrust_ratio", 0, flt[0].engn, oil_lube_rat, 8),
      AVP_OFF("sim/weapons/type", 1, veh[0].wpn, type, 25),
      AVP_OFF("sim/weapons/x_wpn_att", 1, veh[0].wpn, part.part_x, 25),
      AVP_OFF("sim/weapons/y_wpn_att", 1, veh[0].wpn, part.part_y, 25),
      AVP_OFF("sim/weapons/z_wpn_att", 1, veh[0].wpn, part.part_z, 25),
      AVP_OFF("sim/weapons/cgY", 1, veh[0].wpn, cgY, 25),
      AVP_OFF("sim/weapons/cgZ", 1, veh[0].wpn, cgZ, 25),
      AVP_OFF("sim/weapons/las_range", 1, veh[0].wpn, las_range, 25),
      AVP_OFF("sim/weapons/conv_range", 1, veh[0].wpn, conv_range, 25),
      AVP_OFF("sim/weapons/bul_rounds_per_sec", 1, veh[0].wpn, bul_rounds_per_sec, 25),
      AVP_OFF("sim/weapons/bul_rounds", 1, veh[0].wpn, bul_rounds, 25),
      AVP_OFF("sim/weapons/bul_muzzle_speed", 1, veh[0].wpn, bul_muzzle_speed, 25),
      AVP_OFF("sim/weapons/bul_area", 1, veh[0].wpn, bul_area, 25),
      AVP_OFF("sim/weapons/added_mass", 1, veh[0].wpn, added_mass, 25),
      AVP_OFF("sim/weapons/total_weapon_mass_max", 1, veh[0].wpn, total_weapon_mass_max, 25),
      AVP_OFF("sim/weapons/fuel_warhead_mass_max", 1, veh[0].wpn, fuel_warhead_mass_max, 25),
      AVP_OFF("sim/weapons/mis_drag_co", 1, veh[0].wpn, part.cd, 25),
      AVP_OFF("sim/weapons/mis_drag_chute_S", 1, veh[0].wpn, mis_drag_chute_S, 25),
      AVP_OFF("sim/weapons/mis_cone_width", 1, veh[0].wpn, mis_cone_width, 25),
      AVP_OFF("sim/weapons/mis_crat_per_deg_bore", 1, veh[0].wpn, mis_crat_per_deg_bore, 25),
      AVP_OFF("sim/weapons/mis_crat_per_degpersec_bore", 1, veh[0].wpn, mis_crat_per_degpersec_bore,
              25),
      AVP_OFF("sim/weapons/mis_crat_per_degpersec", 1, veh[0].wpn, mis_crat_per_degpersec, 25),
      AVP_OFF("sim/weapons/gun_del_psi_deg_max", 1, veh[0].wpn, gun_del_psi_deg_max, 25),
      AVP_OFF("sim/weapons/gun_del_the_deg_max", 1, veh[0].wpn, gun_del_the_deg_max, 25),
      AVP_OFF("sim/weapons/gun_del_psi_deg_now", 1, veh[0].wpn, psi_con, 25),
      AVP_OFF("sim/weapons/gun_del_the_deg_now", 1, veh[0].wpn, the_con, 25),
      AVP_OFF("sim/weapons/s_frn", 1, veh[0].wpn, s_frn, 25),
      AVP_OFF("sim/weapons/s_sid", 1, veh[0].wpn, s_sid, 25),
      AVP_OFF("sim/weapons/s_top", 1, veh[0].wpn, s_top, 25),
      AVP_OFF("sim/weapons/X_body_aero", 1, veh[0].wpn, part.aero_x_os, 25),
      AVP_OFF("sim/weapons/Y_body_aero", 1, veh[0].wpn, part.aero_y_os, 25),
      AVP_OFF("sim/weapons/Z_body_aero", 1, veh[0].wpn, part.aero_z_os, 25),
      AVP_OFF("sim/weapons/Jxx_unitmass", 1, veh[0].wpn, Jxx_unitmass, 25),
      AVP_OFF("sim/weapons/Jyy_unitmass", 1, veh[0].wpn, Jyy_unitmass, 25),
      AVP_OFF("sim/weapons/Jzz_unitmass", 1, veh[0].wpn, Jzz_unitmass, 25),
      AVP_OFF("sim/weapons/targ_lat", 1, veh[0].wpn, targ_lat, 25),
      AVP_OFF("sim/weapons/targ_lon", 1, veh[0].wpn, targ_lon, 25),
      AVP_OFF("sim/weapons/targ_h", 1, veh[0].wpn, targ_h, 25),
      AVP_OFF("sim/weapons/del_psi", 1, veh[0].wpn, del_psi, 25),
      AVP_OFF("sim/weapons/del_the", 1, veh[0].wpn, del_the, 25),
      AVP_OFF("sim/weapons/rudd_rat", 1, veh[0].wpn, rudd_rat, 25),
      AVP_OFF("sim/weapons/elev_rat", 1, veh[0].wpn, elev_rat, 25),
      AVP_OFF("sim/weapons/V_msc", 1, veh[0].wpn, V_msc, 25),
      AVP_OFF("sim/weapons/AV_msc", 1, veh[0].wpn, AV_msc, 25),
      AVP_OFF("sim/weapons/dist_targ", 1, veh[0].wpn, dist_targ, 25),
      AVP_OFF("sim/weapons/dist_point", 1, veh[0].wpn, dist_point, 25),
      AVP_OFF("sim/weapons/time_point", 1, veh[0].wpn, time_point, 25),
      AVP_OFF("sim/weapons/fx_axis", 1, veh[0].wpn, fx_axis, 25),
      AVP_OFF("sim/weapons/fy_axis", 1, veh[0].wpn, fy_axis, 25),
      AVP_OFF("sim/weapons/fz_axis", 1, veh[0].wpn, fz_axis, 25),
      AVP_OFF("sim/weapons/vx", 1, veh[0].wpn, vx, 25),
      AVP_OFF("sim/weapons/vy", 1, veh[0].wpn, vy, 25),
      AVP_OFF("sim/weapons/vz", 1, veh[0].wpn, vz, 25),
      AVP_OFF("sim/weapons/x", 1, veh[0].wpn, x, 25),
      AVP_OFF("sim/weapons/y", 1, veh[0].wpn, y, 25),
      AVP_OFF("sim/weapons/z", 1, veh[0].wpn, z, 25),
      AVP_OFF("sim/weapons/L", 1, veh[0].wpn, L, 25),
      AVP_OFF("sim/weapons/M", 1, veh[0].wpn, M, 25),
      AVP_OFF("sim/weapons/N", 1, veh[0].wpn, N, 25),
      AVP_OFF("sim/weapons/Prad", 1, veh[0].wpn, Prad, 25),
      AVP_OFF("sim/weapons/Qrad", 1, veh[0].wpn, Qrad, 25),
      AVP_OFF("sim/weapons/Rrad", 1, veh[0].wpn, Rrad, 25),
      AVP_OFF("sim/weapons/the", 0, veh[0].wpn, the_acf, 25),
      AVP_OFF("sim/weapons/psi", 0, veh[0].wpn, psi_acf, 25),
      AVP_OFF("sim/weapons/phi", 0, veh[0].wpn, phi_acf, 25),
      AVP_OFF("sim/weapons/the_con", 1, veh[0].wpn, the_con, 25),
      AVP_OFF("sim/weapons/psi_con", 1, veh[0].wpn, psi_con, 25),
      AVP_OFF("sim/weapons/phi_con", 1, veh[0].wpn, phi_con, 25),
      AVP_OFF("sim/weapons/next_bull_time", 1, veh[0].wpn, next_bull_time, 25),
      AVP_OFF("sim/weapons/total_weapon_mass_now", 1, veh[0].wpn, total_weapon_mass_now, 25),
      AVP_OFF("sim/weapons/fuel_warhead_mass_now", 1, veh[0].wpn, fuel_warhead_mass_now, 25),
      AVP_OFF("sim/weapons/impact_time", 1, veh[0].wpn, impact_time, 25),
      AVP_OFF("sim/weapons/mis_thrust1", 1, veh[0].wpn, mis_thrust[0], 25),
      AVP_OFF("sim/weapons/mis_thrust2", 1, veh[0].wpn, mis_thrust[1], 25),
      AVP_OFF("sim/weapons/mis_thrust3", 1, veh[0].wpn, mis_thrust[2], 25),
      AVP_OFF("sim/weapons/mis_duration1", 1, veh[0].wpn, mis_duration[0], 25),
      AVP_OFF("sim/weapons/mis_duration2", 1, veh[0].wpn, mis_duration[1], 25),
      AVP_OFF("sim/weapons/mis_duration3", 1, veh[0].wpn, mis_duration[2], 25),
      AVP_OFF("sim/weapons/q1", 1, veh[0].wpn, q[0], 25),
      AVP_OFF("sim/weapons/q2", 1, veh[0].wpn, q[1], 25),
      AVP_OFF("sim/weapons/q3", 1, veh[0].wpn, q[2], 25),
      AVP_OFF("sim/weapons/q4", 1, veh[0].wpn, q[3], 25),
      {nullptr, 0, 0, nullptr, 0},
  };
}

// The counterpart of make_offset_float_items for whole-number fields, with the same need for sized
// vectors before the call. Each kind is derived from the field's own type by kind_of, so if a
// field here changes from int to float its row follows without an edit.
std::vector<AVOffsetArrayDataItem> make_offset_int_items() {
  // The ceilings go with the record vector: 8 for engines, 73 for parts, wings and gear, 10 for
  // doors and 25 for weapons. A new row over one of these vectors should use the same number, so
  // that it does not serve fewer elements than its neighbours.
  return {
      AVP_OFF("sim/aircraft/prop/acf_en_type", 1, veh[0].engn, engn_type, 8),
      AVP_OFF("sim/aircraft/prop/acf_prop_type", 1, veh[0].engn, prop_type, 8),
      AVP_OFF("sim/aircraft/prop/acf_part_eq", 1, veh[0].part, part_eq, 73),
      AVP_OFF("sim/aircraft/parts/acf_els", 1, veh[0].wing, els, 73),
      AVP_OFF("sim/aircraft/parts/acf_gear_type", 1, veh[0].gear, gear_type, 73),
      AVP_OFF("sim/aircraft/gear/acf_gear_door_typ", 1, veh[0].door, type, 10),
      AVP_OFF("sim/cockpit/engine/ignition_on", 1, flt[0].engn, ignition, 8),
      AVP_OFF("sim/flightmodel/engine/ENGN_running", 1, flt[0].engn, burning_fuel, 8),
      AVP_OFF("sim/flightmodel/engine/ENGN_burning", 1, flt[0].engn, burner_on, 8),
      AVP_OFF("sim/flightmodel/engine/ENGN_propmode", 1, flt[0].engn, prop_mode, 8),
      AVP_OFF("sim/weapons/free_flyer", 1, veh[0].wpn, free_flyer, 25),
      AVP_OFF("sim/weapons/action_mode", 1, veh[0].wpn, action_mode, 25),
      AVP_OFF("sim/weapons/warhead_type", 1, veh[0].wpn, warhead_type, 25),
      AVP_OFF("sim/weapons/target_index", 1, veh[0].wpn, target_index, 25),
      {nullptr, 0, 0, nullptr, 0},
  };
}

// There are no strided byte rows, but the table still holds its end row. GetOffsetByteItems can
// thus return a real pointer, and a loop that tests the name stops at once without a special case
// for a missing table.
AVOffsetArrayDataItem gOffsetByteItems[] = {
    {nullptr, 0, 0, nullptr, 0},
};

}  // namespace

// Hands out the table itself and not a copy, so a change made through the pointer is seen by later
// callers. None of its rows carries a settings id, so there is no completion step before it is
// returned.
AVDataItem* GetDoubleItems() { return gDoubleItems; }
// The settings arrays get their addresses from the simulator; a row never serves more than
// the field holds.
void complete_stg_arrays(std::vector<AVArrayDataItem>& rows) {
  // This refers to the live hook record, so the hooks must have been set before the first call to
  // GetFloatArrayItems or GetIntArrayItems.
  const plugin_hooks_struct& hooks = AVP_plugin_hooks();
  // The rows are taken by reference because they are completed in place; a copy would be thrown
  // away at the end of each pass.
  for (AVArrayDataItem& row : rows) {
    // Two sorts of row are passed over: the end row, known by its null name, and rows whose stg_id
    // is negative, which marks a row that already has its address from a field. Without the second
    // test those addresses would be overwritten below. The end row is skipped and does not break
    // the loop, since the vector's own size ends it.
    if (!row.name || row.stg_id < 0) continue;
    // A new record for each row keeps the result of one lookup from leaking into the next.
    AVP_field_struct field;
    // When no hook is installed the field keeps its default values, and the row is filled from
    // those, so the lines below need no branch of their own for that case.
    if (hooks.stg_field) field = hooks.stg_field(row.stg_id);
    // The simulator keeps ownership of this storage. Only the address is stored, so reads through
    // the row see the setting's current value.
    row.data = field.data;
    // The kind also comes from the hook, because AVP_stg_arr knows nothing but an id and cannot
    // derive the element type as AVP_arr does.
    row.kind = field.kind;
    // The count set by AVP_stg_arr was only a wish. If a row asks for 8 and the field holds 6, it
    // serves 6; if the field holds 16, it still serves 8. A null address forces the count to 0, so
    // a loop over the row's elements never starts on a null pointer.
    row.count = field.data ? std::min(row.count, field.count) : 0;
  }
}

// The list is built on the first call and the same rows are returned on later calls. The building
// runs inside the initialiser of a static local, which C++ carries out once even if several
// threads arrive together. The first call fixes everything: the record vectors must be sized and
// the hooks set before it.
AVArrayDataItem* GetFloatArrayItems() {
  // The lambda lets both steps, making and completing, finish before the static counts as
  // initialised, so no caller can get a list whose settings rows are still without addresses.
  static std::vector<AVArrayDataItem> rows = [] {
    std::vector<AVArrayDataItem> made = make_float_array_items();
    // This has to follow the making step, since it works on the ids placed there. It runs once for
    // this list, so a hook installed later does not reach these rows.
    complete_stg_arrays(made);
    return made;
  }();
  // The pointer stays valid until the program shuts down, because nothing here adds or removes
  // rows once the static is set. The length is not passed along, so the caller has to rely on the
  // null name at the end.
  return rows.data();
}
// Follows the same build-once pattern as GetFloatArrayItems but keeps its own static list. The two
// are filled independently, each at its own first call, so hooks set between those calls would
// show up in only one of them.
AVArrayDataItem* GetIntArrayItems() {
  static std::vector<AVArrayDataItem> rows = [] {
    std::vector<AVArrayDataItem> made = make_int_array_items();
    // Fills the six settings rows of this list, the ids ARRAY_STG_BASE + 1 to + 6. The other rows
    // have a negative id and are left as they were made.
    complete_stg_arrays(made);
    return made;
  }();
  return rows.data();
}
// The byte rows need no build step at the first call: their addresses and sizes are written
// straight into the table, and none of them is a settings row.
AVArrayDataItem* GetByteArrayItems() { return gByteArrayItems; }
// Builds the strided float rows at the first call and keeps them. There is no completion step as
// in the plain array getters, because neither off_row nor AVP_off_static makes a settings row.
AVOffsetArrayDataItem* GetOffsetFloatItems() {
  // Waiting for the first call, and not building at program start, gives the record vectors time
  // to be sized; off_row copies their address and size just once.
  static std::vector<AVOffsetArrayDataItem> rows = make_offset_float_items();
  return rows.data();
}
// Works as GetOffsetFloatItems does, with a static list of its own. Ask for it only after the
// engine, wing, gear, part, door and weapon vectors have their size.
AVOffsetArrayDataItem* GetOffsetIntItems() {
  static std::vector<AVOffsetArrayDataItem> rows = make_offset_int_items();
  return rows.data();
}
// Returns a table that holds only the end row, so a caller can treat it like the other strided
// tables.
AVOffsetArrayDataItem* GetOffsetByteItems() { return gOffsetByteItems; }

// The settings record belongs to the simulator: its rows get their addresses
// from its hook.
void AVP_complete_stg_rows(AVDataItem* rows) {
  // Hooks are looked up when the function runs, so it has to be called after AVP_set_plugin_hooks.
  // Calling it again on the same table is allowed and refreshes the addresses, since the ids are
  // left in place.
  const plugin_hooks_struct& hooks = AVP_plugin_hooks();
  // The table comes without a length, so it must end in a row with a null name; without one the
  // loop would run past the end. A table that holds only the end row is left untouched.
  for (AVDataItem* row = rows; row->name; ++row) {
    // A negative id marks an ordinary row that already points at its field, so it must keep that
    // address and kind.
    if (row->stg_id < 0) continue;
    AVP_field_struct field;
    // The same hook serves single values and arrays; the id alone tells it which setting is meant.
    // With no hook set, the row takes the default values of the field record.
    if (hooks.stg_field) field = hooks.stg_field(row->stg_id);
    // Unlike complete_stg_arrays, nothing is clamped here, because a row of this type stands for a
    // single value and has no count. The write flag is also left as the table gave it.
    row->data = field.data;
    row->kind = field.kind;
  }
}

namespace {
// The one copy of the hooks, shared by the setter, the getter, both completion functions and the
// entry list below. It has static storage and is hidden in this unnamed namespace, so other code
// reaches it through the functions that follow.
plugin_hooks_struct g_plugin_hooks;
}

// Copies the whole record, so the caller's object may go away afterwards. It replaces and does not
// merge: a hook left null in the new record clears one set earlier. Rows completed before this
// call keep the addresses they were given. There is no lock, so set the hooks before other threads
// start to read them.
void AVP_set_plugin_hooks(const plugin_hooks_struct& hooks) { g_plugin_hooks = hooks; }
// Returns a reference to the shared record and not a snapshot, so a caller that holds on to it
// sees hooks set later. A caller that needs a fixed state has to make its own copy.
const plugin_hooks_struct& AVP_plugin_hooks() { return g_plugin_hooks; }

// Lists the hooks by name, each with a flag that tells whether it is set at the moment of the
// call. The result is a fresh vector that does not follow later changes, so call it again after
// setting hooks.
std::vector<hook_entry_struct> AVP_plugin_hook_entries() {
  std::vector<hook_entry_struct> out;
// One use of this macro adds one entry. The hook's name serves twice, as text through #name and as
// the member to test, so the two cannot drift apart; the return type and parameters are accepted
// but not used. For a hook called stg_field that is set, it adds "plugin", "stg_field" and true.
#define AVPH_ENTRY(ret, name, params) out.push_back({"plugin", #name, g_plugin_hooks.name != nullptr});
  // The list macro applies AVPH_ENTRY to each hook it names, so a hook added there appears in the
  // result without a change here, in the order of that list. Each name in it must also be a member
  // of plugin_hooks_struct, or this line does not compile. The helper macro is undefined right
  // after use to keep its name free.
  PLUGIN_HOOK_ENTRIES(AVPH_ENTRY)
#undef AVPH_ENTRY
  return out;
}
