// Byte layouts of the aircraft, weapon and sub-records against the offsets their files use.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <iterator>
#include <memory>
#include <type_traits>
#include <vector>

#include "core/acf_struct.h"

namespace {

// Both program files put their record after a byte-order letter and a 32-bit version.
constexpr std::size_t FILE_HEADER_BYTES = 5;

// Pins the byte layout of the aircraft and weapon records to the offsets of their files, so that a
// record can be copied whole between file and memory. Each field_row sets what the compiler made
// of a field beside hand-written file numbers; ROW fills it in, and check_rows compares the two
// sides. Later tests add up the record sizes to find where the arrays start, check that a new slot
// is empty, and read values back through a raw byte buffer. Offsets for the two whole files count
// the header, while those for array elements start at 0.
struct field_row {
  const char* name;
  std::size_t offset;  // what the compiler made of the declaration
  std::size_t size;
  char kind;
  std::size_t expect_offset;  // what the file format says
  std::size_t expect_size;
  char expect_kind;  // i: 4-byte ints, f: 4-byte floats, c: bytes, s: an embedded part record
};

// Reduces a field's declared type to one letter, dropping every array dimension first, so that
// float[3][2] and a plain float both give 'f'. This catches a float turned into an int, which
// offset and size alone would miss because both take four bytes.
template <typename T>
constexpr char kind_of() {
  using E = std::remove_all_extents_t<T>;
  if constexpr (std::is_same_v<E, float>) return 'f';
  if constexpr (std::is_same_v<E, int>) return 'i';
  // Both character types share a letter because text and raw bytes take the same space in the
  // file.
  if constexpr (std::is_same_v<E, char> || std::is_same_v<E, unsigned char>) return 'c';
  if constexpr (std::is_same_v<E, veh_part_struct>) return 's';
  // No row expects this letter, so a field changed to a type not listed above, such as short or
  // double, fails its row instead of passing as something else.
  return '?';
}

// Naming the field once yields its text, offset, size and kind, so these can't drift apart; only
// the last three arguments are written by hand. The size is that of the whole array, not of one
// element: a row for three floats expects 12. Nothing is read from a record, since offsetof,
// sizeof and decltype all work on the declaration.
#define ROW(rec, field, pos, bytes, kind)                                                  \
  field_row {                                                                              \
    #field, offsetof(rec, field), sizeof(rec::field), kind_of<decltype(rec::field)>(), pos, \
        bytes, kind                                                                        \
  }

// Every array and text, every change between ints and floats, and the last field: a field
// missing, doubled, resized or retyped anywhere shows at the next row.
const field_row image_rows[] = {
    ROW(veh_image_struct, is_hm, 5, 4, 'i'),
    ROW(veh_image_struct, name, 17, 500, 'c'),
    ROW(veh_image_struct, path, 517, 500, 'c'),
    ROW(veh_image_struct, tailnum, 1017, 40, 'c'),
    ROW(veh_image_struct, author, 1057, 500, 'c'),
    ROW(veh_image_struct, descrip, 1557, 500, 'c'),
    ROW(veh_image_struct, ICAO, 2057, 40, 'c'),
    ROW(veh_image_struct, Vmca_kts, 2097, 4, 'f'),
    ROW(veh_image_struct, has_lanlite1, 2141, 4, 'i'),
    ROW(veh_image_struct, lanlite1_xyz, 2145, 12, 'f'),
    ROW(veh_image_struct, has_lanlite2, 2157, 4, 'i'),
    ROW(veh_image_struct, lanlite2_xyz, 2161, 12, 'f'),
    ROW(veh_image_struct, has_taxilite, 2173, 4, 'i'),
    ROW(veh_image_struct, taxilite_xyz, 2177, 12, 'f'),
    ROW(veh_image_struct, has_fuserb1, 2189, 4, 'i'),
    ROW(veh_image_struct, fuserb1_xyz, 2193, 12, 'f'),
    ROW(veh_image_struct, has_fuserb2, 2205, 4, 'i'),
    ROW(veh_image_struct, fuserb2_xyz, 2209, 12, 'f'),
    ROW(veh_image_struct, has_taillite, 2221, 4, 'i'),
    ROW(veh_image_struct, taillite_xyz, 2225, 12, 'f'),
    ROW(veh_image_struct, has_refuel, 2237, 4, 'i'),
    ROW(veh_image_struct, refuel_xyz, 2241, 12, 'f'),
    ROW(veh_image_struct, has_navlites, 2253, 4, 'i'),
    ROW(veh_image_struct, pe_xyz, 2257, 12, 'f'),
    ROW(veh_image_struct, cockpit_M_inn, 2269, 4, 'i'),
    ROW(veh_image_struct, cockpit_xyz, 2273, 12, 'f'),
    ROW(veh_image_struct, lanliteC_xyz, 2285, 12, 'f'),
    ROW(veh_image_struct, plot_OBJ7_cock, 2297, 12, 'i'),
    ROW(veh_image_struct, plot_outer_acf, 2309, 12, 'i'),
    ROW(veh_image_struct, plot_inner_acf, 2321, 12, 'i'),
    ROW(veh_image_struct, yawstring_x, 2333, 4, 'f'),
    ROW(veh_image_struct, HUD_ctr_y, 2345, 36, 'f'),
    ROW(veh_image_struct, lan_lite_steers, 2397, 4, 'i'),
    ROW(veh_image_struct, lan_lite_power, 2401, 4, 'f'),
    ROW(veh_image_struct, has_HOOPS_HUD, 2441, 4, 'i'),
    ROW(veh_image_struct, cus_rnd_use, 2465, 200, 'i'),
    ROW(veh_image_struct, cus_rnd_lo_val, 2665, 200, 'f'),
    ROW(veh_image_struct, cus_rnd_hi_val, 2865, 200, 'f'),
    ROW(veh_image_struct, cus_rnd_lo_ang, 3065, 200, 'f'),
    ROW(veh_image_struct, cus_rnd_hi_ang, 3265, 200, 'f'),
    ROW(veh_image_struct, cus_rnd_mirror, 3465, 200, 'i'),
    ROW(veh_image_struct, cus_non_lin, 3665, 200, 'i'),
    ROW(veh_image_struct, cus_doub_val, 3865, 200, 'f'),
    ROW(veh_image_struct, cus_rnd_label, 4065, 200, 'i'),
    ROW(veh_image_struct, cus_dig_use, 4265, 200, 'i'),
    ROW(veh_image_struct, cus_dig_offset, 4465, 200, 'f'),
    ROW(veh_image_struct, cus_dig_scale, 4665, 200, 'f'),
    ROW(veh_image_struct, cus_dig_dig, 4865, 200, 'i'),
    ROW(veh_image_struct, cus_dig_dec, 5065, 200, 'i'),
    ROW(veh_image_struct, ins_type, 5265, 1200, 'i'),
    ROW(veh_image_struct, ins_size, 6465, 1200, 'f'),
    ROW(veh_image_struct, ins_x, 7665, 1200, 'f'),
    ROW(veh_image_struct, ins_y, 8865, 1200, 'f'),
    ROW(veh_image_struct, num_engines, 10065, 4, 'i'),
    ROW(veh_image_struct, throt_max_FWD, 10073, 4, 'f'),
    ROW(veh_image_struct, idle_rat, 10081, 8, 'f'),
    ROW(veh_image_struct, linked_prop_EQ, 10089, 4, 'i'),
    ROW(veh_image_struct, feathered_pitch, 10117, 4, 'f'),
    ROW(veh_image_struct, exhaust_os_xyz, 10325, 12, 'f'),
    ROW(veh_image_struct, hydraulic_sys, 10349, 4, 'i'),
    ROW(veh_image_struct, manual_reversion_rat, 10357, 4, 'f'),
    ROW(veh_image_struct, con_smooth, 10505, 4, 'i'),
    ROW(veh_image_struct, sbrk_up, 10509, 4, 'f'),
    ROW(veh_image_struct, flap_detents, 10573, 4, 'i'),
    ROW(veh_image_struct, flap_deftime, 10577, 4, 'f'),
    ROW(veh_image_struct, slat_type, 10581, 4, 'i'),
    ROW(veh_image_struct, slat_inc, 10585, 4, 'f'),
    ROW(veh_image_struct, slat_dn, 10589, 40, 'f'),
    ROW(veh_image_struct, fla1_type, 10629, 4, 'i'),
    ROW(veh_image_struct, fla1_cl, 10633, 4, 'f'),
    ROW(veh_image_struct, fla1_dn, 10645, 40, 'f'),
    ROW(veh_image_struct, fla2_type, 10685, 4, 'i'),
    ROW(veh_image_struct, fla2_cl, 10689, 4, 'f'),
    ROW(veh_image_struct, fla2_dn, 10701, 40, 'f'),
    ROW(veh_image_struct, blow_all_controls, 10753, 4, 'i'),
    ROW(veh_image_struct, in_downwash, 10797, 125440, 'i'),
    ROW(veh_image_struct, gear_door_size, 136241, 4, 'f'),
    ROW(veh_image_struct, wheel_tire_s1, 136269, 8, 'f'),
    ROW(veh_image_struct, wheel_tire_t1, 136277, 8, 'f'),
    ROW(veh_image_struct, wheel_tire_s2, 136285, 8, 'f'),
    ROW(veh_image_struct, wheel_tire_t2, 136293, 8, 'f'),
    ROW(veh_image_struct, anchor_xyz, 136313, 12, 'f'),
    ROW(veh_image_struct, num_tanks, 136373, 4, 'i'),
    ROW(veh_image_struct, tank_rat, 136377, 12, 'f'),
    ROW(veh_image_struct, tank_xyz, 136389, 36, 'f'),
    ROW(veh_image_struct, jett_xyz, 136429, 12, 'f'),
    ROW(veh_image_struct, jett_is_slung, 136441, 4, 'i'),
    ROW(veh_image_struct, disp_rat, 136457, 4, 'f'),
    ROW(veh_image_struct, vect_EQ, 136465, 4, 'i'),
    ROW(veh_image_struct, vect_min_nace, 136477, 4, 'f'),
    ROW(veh_image_struct, puff_LMN, 136537, 12, 'f'),
    ROW(veh_image_struct, puff_xyz, 136549, 12, 'f'),
    ROW(veh_image_struct, phase_ptch_tvect_in_at_90, 136705, 4, 'i'),
    ROW(veh_image_struct, flap1_roll, 136729, 4, 'f'),
    ROW(veh_image_struct, sbrk_on_td_EQ, 136737, 4, 'i'),
    ROW(veh_image_struct, chute_area, 136789, 4, 'f'),
    ROW(veh_image_struct, lo_speed_is_position, 136801, 4, 'i'),
    ROW(veh_image_struct, ASlo_the_V, 136805, 4, 'f'),
    ROW(veh_image_struct, custom_autopilot, 136913, 4, 'i'),
    ROW(veh_image_struct, ott_asi_ratio, 136917, 4, 'f'),
    ROW(veh_image_struct, beacon_EQ, 137029, 4, 'i'),
    ROW(veh_image_struct, SFC_max, 137165, 32, 'f'),
    ROW(veh_image_struct, hydraulic_eng, 137197, 4, 'i'),
    ROW(veh_image_struct, ins_specs, 137205, 300, 'c'),
    ROW(veh_image_struct, alta_x_ctr, 137505, 4, 'f'),
    ROW(veh_image_struct, has_full_bleed_air, 137509, 4, 'i'),
    ROW(veh_image_struct, dump_altitude, 137513, 4, 'f'),
    ROW(veh_image_struct, flap1_ptch_above_50, 137525, 4, 'i'),
    ROW(veh_image_struct, xflt_overflow, 137553, 19596, 'f'),
};

// The expected offsets count the file header, as in image_rows. The last two rows also pin the
// embedded part record: it starts at 661 and takes 12004 bytes, so the overflow block has to start
// at 12665, and its 400 bytes end at 13065, the size of the weapon file.
const field_row weapon_rows[] = {
    ROW(wpn_struct, type, 5, 4, 'i'),
    ROW(wpn_struct, impact_time, 17, 4, 'f'),
    ROW(wpn_struct, warhead_type, 57, 4, 'i'),
    ROW(wpn_struct, added_mass, 61, 4, 'f'),
    ROW(wpn_struct, mis_fin_z, 85, 16, 'f'),
    ROW(wpn_struct, mis_fin_cr, 101, 16, 'f'),
    ROW(wpn_struct, mis_fin_ct, 117, 16, 'f'),
    ROW(wpn_struct, mis_fin_semilen, 133, 16, 'f'),
    ROW(wpn_struct, mis_fin_sweep, 149, 16, 'f'),
    ROW(wpn_struct, mis_fin_conrat, 165, 16, 'f'),
    ROW(wpn_struct, mis_fin_steer, 181, 16, 'f'),
    ROW(wpn_struct, mis_fin_dihed, 197, 32, 'f'),
    ROW(wpn_struct, mis_afl, 229, 160, 'c'),
    ROW(wpn_struct, mis_thrust, 389, 12, 'f'),
    ROW(wpn_struct, mis_duration, 401, 12, 'f'),
    ROW(wpn_struct, target_index, 497, 4, 'i'),
    ROW(wpn_struct, targ_lat, 501, 4, 'f'),
    ROW(wpn_struct, q, 633, 16, 'f'),
    ROW(wpn_struct, chute_vector_wrl, 649, 12, 'f'),
    ROW(wpn_struct, part, 661, 12004, 's'),
    ROW(wpn_struct, xflt_overflow, 12665, 400, 'f'),
};

// Offsets within one element of each array.
const field_row element_rows[] = {
    ROW(veh_engn_struct, engn_type, 0, 4, 'i'),
    ROW(veh_engn_struct, SFC_idle, 8, 4, 'f'),
    ROW(veh_engn_struct, is_ducted, 16, 4, 'i'),
    ROW(veh_engn_struct, num_blades, 20, 4, 'f'),
    ROW(veh_engn_struct, prop_clutch_EQ, 24, 4, 'i'),
    ROW(veh_engn_struct, prop_gear_rat, 28, 4, 'f'),
    ROW(veh_engn_struct, ringarea, 80, 40, 'f'),
    ROW(veh_engn_struct, bladesweep, 120, 40, 'f'),
    ROW(veh_wing_struct, is_left, 0, 4, 'i'),
    ROW(veh_wing_struct, lat_sign, 4, 4, 'f'),
    ROW(veh_wing_struct, manual_mac, 8, 4, 'i'),
    ROW(veh_wing_struct, Rafl0, 12, 40, 'c'),
    ROW(veh_wing_struct, Rafl1, 52, 40, 'c'),
    ROW(veh_wing_struct, Tafl0, 92, 40, 'c'),
    ROW(veh_wing_struct, Tafl1, 132, 40, 'c'),
    ROW(veh_wing_struct, els, 172, 4, 'i'),
    ROW(veh_wing_struct, Croot, 176, 4, 'f'),
    ROW(veh_wing_struct, vardihed, 216, 4, 'i'),
    ROW(veh_wing_struct, sweep1, 220, 4, 'f'),
    ROW(veh_wing_struct, varsweep, 232, 4, 'i'),
    ROW(veh_wing_struct, inc2, 236, 4, 'f'),
    ROW(veh_wing_struct, varinc, 244, 4, 'i'),
    ROW(veh_wing_struct, e, 248, 4, 'f'),
    ROW(veh_wing_struct, rev_con, 288, 1, 'c'),
    ROW(veh_wing_struct, el_s, 292, 40, 'f'),
    ROW(veh_wing_struct, mac, 332, 40, 'f'),
    ROW(veh_wing_struct, incidence, 372, 40, 'f'),
    ROW(veh_wing_struct, inc_ail1, 412, 40, 'i'),
    ROW(veh_wing_struct, inc_ail2, 452, 40, 'i'),
    ROW(veh_wing_struct, inc_elev, 492, 40, 'i'),
    ROW(veh_wing_struct, inc_rud1, 532, 40, 'i'),
    ROW(veh_wing_struct, inc_rud2, 572, 40, 'i'),
    ROW(veh_wing_struct, inc_vect, 612, 40, 'i'),
    ROW(veh_wing_struct, inc_trim, 652, 40, 'i'),
    ROW(veh_wing_struct, ail1, 692, 40, 'i'),
    ROW(veh_wing_struct, ail1_elR, 732, 4, 'f'),
    ROW(veh_wing_struct, ail2, 740, 40, 'i'),
    ROW(veh_wing_struct, ail2_elR, 780, 4, 'f'),
    ROW(veh_wing_struct, spo1, 788, 40, 'i'),
    ROW(veh_wing_struct, spo1_elR, 828, 4, 'f'),
    ROW(veh_wing_struct, spo2, 836, 40, 'i'),
    ROW(veh_wing_struct, spo2_elR, 876, 4, 'f'),
    ROW(veh_wing_struct, yawb, 884, 40, 'i'),
    ROW(veh_wing_struct, yawb_elR, 924, 4, 'f'),
    ROW(veh_wing_struct, elev, 932, 40, 'i'),
    ROW(veh_wing_struct, elev_elR, 972, 4, 'f'),
    ROW(veh_wing_struct, rud1, 980, 40, 'i'),
    ROW(veh_wing_struct, rud1_elR, 1020, 4, 'f'),
    ROW(veh_wing_struct, rud2, 1028, 40, 'i'),
    ROW(veh_wing_struct, rud2_elR, 1068, 4, 'f'),
    ROW(veh_wing_struct, fla1, 1076, 40, 'i'),
    ROW(veh_wing_struct, fla1_elR, 1116, 4, 'f'),
    ROW(veh_wing_struct, fla2, 1124, 40, 'i'),
    ROW(veh_wing_struct, fla2_elR, 1164, 4, 'f'),
    ROW(veh_wing_struct, slat, 1172, 40, 'i'),
    ROW(veh_wing_struct, sbrk, 1212, 40, 'i'),
    ROW(veh_wing_struct, sbrk_elR, 1252, 4, 'f'),
    ROW(veh_wing_struct, ca_xyz, 1260, 240, 'f'),
    ROW(veh_wing_struct, co_xyz, 1500, 240, 'f'),
    ROW(veh_part_struct, part_eq, 0, 4, 'i'),
    ROW(veh_part_struct, part_x, 4, 4, 'f'),
    ROW(veh_part_struct, patt_prt, 20, 4, 'i'),
    ROW(veh_part_struct, part_y, 24, 4, 'f'),
    ROW(veh_part_struct, patt_con, 40, 4, 'i'),
    ROW(veh_part_struct, part_z, 44, 4, 'f'),
    ROW(veh_part_struct, part_tex, 76, 4, 'i'),
    ROW(veh_part_struct, top_s1, 80, 4, 'f'),
    ROW(veh_part_struct, s_dim, 116, 4, 'i'),
    ROW(veh_part_struct, geo_xyz, 124, 4320, 'f'),
    ROW(veh_part_struct, nrm_xyz, 4444, 4320, 'f'),
    ROW(veh_part_struct, st, 8764, 2880, 'f'),
    ROW(veh_part_struct, locked, 11644, 360, 'c'),
    ROW(veh_gear_struct, gear_type, 0, 4, 'i'),
    ROW(veh_gear_struct, scon, 8, 4, 'f'),
    ROW(veh_gear_struct, z_nodef, 104, 4, 'f'),
    ROW(veh_door_struct, type, 0, 4, 'i'),
    ROW(veh_door_struct, area, 4, 4, 'f'),
    ROW(veh_door_struct, xyz, 8, 12, 'f'),
    ROW(veh_door_struct, geo, 20, 192, 'f'),
    ROW(veh_door_struct, nrm, 212, 192, 'f'),
    ROW(veh_door_struct, out_t2, 448, 4, 'f'),
    ROW(veh_watt_struct, watt_name, 0, 40, 'c'),
    ROW(veh_watt_struct, watt_prt, 40, 4, 'i'),
    ROW(veh_watt_struct, watt_x, 48, 4, 'f'),
    ROW(veh_watt_struct, watt_phi, 68, 4, 'f'),
};

// Compares each row's compiled layout with its expected one. The header argument is what the
// expected offsets include ahead of the record; it is subtracted, so no expected offset may be
// smaller than it, or the unsigned difference would wrap round.
void check_rows(const field_row* rows, std::size_t count, std::size_t header) {
  for (std::size_t i = 0; i < count; i++) {
    const field_row& r = rows[i];
    // Failures don't stop the loop, so one field of the wrong size is reported along with the rows
    // it shifts; the first name listed is the place to start looking.
    SCOPED_TRACE(r.name);
    // For example, num_engines is at 10065 in the file and so at 10060 in the record, once the 5
    // header bytes are taken off.
    EXPECT_EQ(r.offset, r.expect_offset - header);
    EXPECT_EQ(r.size, r.expect_size);
    EXPECT_EQ(r.kind, r.expect_kind);
    // The alignment check uses the offset in the record, because the 5-byte header puts these same
    // fields at odd positions in the file. Character fields may start anywhere.
    if (r.kind == 'i' || r.kind == 'f') {
      EXPECT_EQ(r.offset % 4, 0u);
    }
  }
}

// The last row closes the record: the overflow block starts at 137553 and takes 19596 bytes,
// ending at 157149, which is where the engine array has to start in the file.
TEST(record_layout, aircraft_image_fields_sit_at_their_file_offsets) {
  check_rows(image_rows, std::size(image_rows), FILE_HEADER_BYTES);
}

TEST(record_layout, weapon_fields_sit_at_their_file_offsets) {
  check_rows(weapon_rows, std::size(weapon_rows), FILE_HEADER_BYTES);
}

// These offsets count from the start of one array element, so there is no header to take off. Each
// record's last row also gives its full size, such as 120 + 40 = 160 bytes for an engine, and the
// array offsets in the next test build on those sizes.
TEST(record_layout, sub_record_fields_sit_at_their_element_offsets) {
  check_rows(element_rows, std::size(element_rows), 0);
}

// The aircraft file is the header, the image and the seven arrays in file order, with nothing
// between them; its published array offsets and total size follow from the record sizes.
TEST(record_layout, aircraft_file_offsets_follow_from_the_record_sizes) {
  // Sets the compiled element size and the count constant beside the offset the file format gives,
  // so a change to either moves every array after it.
  struct array_row {
    const char* name;
    std::size_t element_size;
    int count;
    std::size_t file_offset;
  };
  // The order of the rows is the order in the file, and the sum below depends on it. Speed brakes
  // use the door record, so a change to that record moves the end of both arrays.
  const array_row arrays[] = {
      {"engn", sizeof(veh_engn_struct), ACF_ENGINES, 157149},
      {"wing", sizeof(veh_wing_struct), ACF_WINGS, 158429},
      {"part", sizeof(veh_part_struct), ACF_PARTS, 255869},
      {"gear", sizeof(veh_gear_struct), ACF_GEAR, 1396249},
      {"watt", sizeof(veh_watt_struct), ACF_WATTS, 1397329},
      {"door", sizeof(veh_door_struct), ACF_DOORS, 1399057},
      {"sbrk", sizeof(veh_door_struct), ACF_SBRKS, 1408097},
  };
  // The first array starts right after the header and the image: 5 + 157144 = 157149.
  std::size_t pos = FILE_HEADER_BYTES + sizeof(veh_image_struct);
  for (const array_row& a : arrays) {
    SCOPED_TRACE(a.name);
    // The position is checked before this array's own size is added, so a first failure here
    // points to the record or count just before the named array.
    EXPECT_EQ(pos, a.file_offset);
    // Eight engines of 160 bytes, for example, take the position from 157149 to 158429, where the
    // wings start.
    pos += a.element_size * a.count;
  }
  // The final sum checks the last array too, which no later offset would do: 1408097 plus four
  // records of 452 bytes.
  EXPECT_EQ(pos, 1409905u);
  EXPECT_EQ(FILE_HEADER_BYTES + sizeof(wpn_struct), 13065u);
}

TEST(record_layout, a_new_aircraft_slot_has_empty_arrays_and_a_zero_image) {
  // Copying these records byte by byte is only valid while they are trivially copyable; giving one
  // a member such as std::string would stop the build here.
  static_assert(std::is_trivially_copyable_v<veh_image_struct>);
  static_assert(std::is_trivially_copyable_v<wpn_struct>);
  static_assert(std::is_trivially_copyable_v<afl_struct>);

  // The slot goes on the heap because its image alone takes over 150 KB. make_unique
  // value-initialises it, so the zero check below is about a record created in this way.
  auto v = std::make_unique<veh_struct>();
  EXPECT_TRUE(v->engn.empty());
  EXPECT_TRUE(v->wing.empty());
  EXPECT_TRUE(v->part.empty());
  EXPECT_TRUE(v->gear.empty());
  EXPECT_TRUE(v->door.empty());
  EXPECT_TRUE(v->sbrk.empty());
  EXPECT_TRUE(v->watt.empty());
  EXPECT_TRUE(v->afl.empty());
  EXPECT_TRUE(v->wpn.empty());

  // Taking the slot as its image leaves the array members out of the count; an empty container's
  // own bytes need not be zero.
  const veh_image_struct& image = *v;
  const auto* bytes = reinterpret_cast<const unsigned char*>(&image);
  std::size_t nonzero = 0;
  // Looking at bytes instead of named fields also covers those that no row lists. The total is
  // checked once after the loop, so a bad image gives one failure, not thousands.
  for (std::size_t i = 0; i < sizeof(veh_image_struct); i++) nonzero += bytes[i] != 0;
  EXPECT_EQ(nonzero, 0u);
}

// The file and the in-memory image are the same bytes: values placed at the file's offsets in a
// raw buffer read back through the field names, as a reader copying the image whole relies on.
TEST(record_layout, raw_image_bytes_read_back_as_named_fields) {
  // The buffer starts at zero and is exactly as long as the header and image together, so the last
  // write below ends on its final byte.
  std::vector<unsigned char> file(FILE_HEADER_BYTES + sizeof(veh_image_struct), 0);
  // The copy goes through memcpy because file positions such as 10065 are odd, and storing an int
  // there through a pointer would be misaligned. It doesn't check the range: position plus length
  // must stay within the buffer.
  auto put = [&](std::size_t file_pos, const void* src, std::size_t n) {
    std::memcpy(file.data() + file_pos, src, n);
  };
  const int engines = 4;
  // This value and -2.25 have exact binary forms, and memcpy keeps every bit, so the plain
  // equality checks below are enough.
  const float vne = 163.5f;
  const int last_instrument = 653;
  const float xflt_last = -2.25f;
  const unsigned char ins_byte = 0x5a;
  put(10065, &engines, 4);                                  // num_engines
  // Vne_kts has no row of its own in image_rows, so this value is what ties its name to its
  // offset.
  put(2125, &vne, 4);                                       // Vne_kts
  // Seven bytes are the six characters and the terminating zero, which EXPECT_STREQ relies on to
  // find the end.
  put(1017, "N172CV", 7);                                   // tailnum
  // Index 299 is the last of 300 ints, at 6461, right before ins_size at 6465; a shorter array
  // would not hold it.
  put(5265 + 299 * 4, &last_instrument, 4);                 // ins_type[299]
  put(137205 + 299, &ins_byte, 1);                          // ins_specs[299]
  // The index is flattened with the last dimension running fastest: (55 x 56 + 54) x 10 + 9 =
  // 31349, or byte 125396 of the field, so file position 136193. The differing first two indices
  // would show up a swap of those dimensions.
  put(10797 + ((55 * 56 + 54) * 10 + 9) * 4, &engines, 4);  // in_downwash[55][54][9]
  // The block's 19596 bytes are 4899 floats, so 4898 is the last index; its four bytes start at
  // 157145 and end with the image.
  put(137553 + 4898 * 4, &xflt_last, 4);                    // the last reserved float

  auto image = std::make_unique<veh_image_struct>();
  // The source starts after the header, so fields at odd file positions land on their aligned
  // places in the record. This is one copy with no conversion per field, and it works only while
  // the layout matches the file.
  std::memcpy(image.get(), file.data() + FILE_HEADER_BYTES, sizeof(veh_image_struct));
  EXPECT_EQ(image->num_engines, 4);
  EXPECT_EQ(image->Vne_kts, 163.5f);
  EXPECT_STREQ(image->tailnum, "N172CV");
  EXPECT_EQ(image->ins_type[299], 653);
  // The byte is below 0x80, so it compares equal whether the field's character type is signed or
  // unsigned.
  EXPECT_EQ(image->ins_specs[299], 0x5a);
  EXPECT_EQ(image->in_downwash[55][54][9], 4);
  EXPECT_EQ(image->xflt_overflow[4898], -2.25f);
}

}  // namespace
