// The preference files are written field by field at each field's width, so the types and array
// sizes of the settings fields fix the byte size of every block of the main preferences file.
// Each block's size is summed from the record fields it carries and compared with the layout
// of the file (11 493 bytes of fields in all).
#include <gtest/gtest.h>

#include <cstddef>

#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "core/nav_struct.h"
#include "core/ren_struct.h"
#include "sim/stg_struct.h"

namespace {

// Checks at build-time cost the byte size of preference blocks by adding sizeof over struct
// members and comparing the totals with literal numbers in one test. Each constant below is one
// block, the table in the test pairs it with its expected size, and a loop compares the pairs. No
// settings object is created and no file is opened, so nothing depends on run order. Members are
// summed one by one, not whole structs, so padding inside the structs does not count. This
// constant stands for file slots that have no struct member to measure.
constexpr std::size_t INT_W = 4;  // a reserved int

// Fields of each block in file order; reserved ints count as INT_W.
constexpr std::size_t block1 = sizeof(veh_struct::name) + sizeof(veh_struct::path) +
    sizeof(msc_struct::apt_id_str) + sizeof(msc_struct::log_pilot) +
    sizeof(msc_struct::lcl_rwy_ram) + sizeof(msc_struct::backwards) +
    sizeof(msc_struct::show_hotspots) + sizeof(mnw_struct::zulu_time) +
    sizeof(mnw_struct::locl_date_jan1);

// The block draws on three records and goes back to mnw_struct after the ren_struct fields, so the
// terms follow the file and not any one struct. The INT_W after use_sys_time holds the place of a
// reserved int: without it the sum would be 5332 instead of 5336. In the same way, widening one
// 4-byte field here to 8 bytes would give 5340.
constexpr std::size_t block2 = sizeof(mnw_struct::use_sys_time) + INT_W +
    sizeof(mnw_struct::sound_on) + sizeof(mnw_struct::voice_on) + sizeof(mnw_struct::headset_on) +
    sizeof(mnw_struct::radio_chatter_on) + sizeof(mnw_struct::vol_rat) +
    sizeof(mnw_struct::movie_dx) + sizeof(mnw_struct::movie_dy) +
    sizeof(mnw_struct::movie_framerate) +
    sizeof(ren_struct::FOV) + sizeof(ren_struct::off_lat_rat) + sizeof(ren_struct::off_vrt_rat) +
    sizeof(ren_struct::off_lat_deg) + sizeof(ren_struct::off_vrt_deg) +
    sizeof(ren_struct::sel_cld_num_rat) + sizeof(ren_struct::sel_cld_rad_rat) +
    sizeof(ren_struct::draw_shadows) + sizeof(ren_struct::elum_renders) +
    sizeof(ren_struct::elum_dx) + sizeof(ren_struct::elum_dy) + sizeof(ren_struct::elum_ref_psi) +
    sizeof(ren_struct::elum_ref_the) + sizeof(ren_struct::elum_ref_phi) +
    sizeof(ren_struct::off_phi_deg) +
    sizeof(mnw_struct::Binet) + sizeof(mnw_struct::Bdisk) + sizeof(mnw_struct::Bgraf) +
    sizeof(mnw_struct::Breal) + sizeof(mnw_struct::Psumm) + sizeof(mnw_struct::PFC_thro_min) +
    sizeof(mnw_struct::PFC_thro_max) + sizeof(mnw_struct::joy_AXIS_use) +
    sizeof(mnw_struct::joy_BUTN_use) + sizeof(mnw_struct::joy_rev_axis) +
    sizeof(mnw_struct::lo_raw_dat) + sizeof(mnw_struct::hi_raw_dat) +
    sizeof(mnw_struct::joy_null_rat) + sizeof(mnw_struct::joy_power_rat) +
    sizeof(mnw_struct::damp_rat) +
    sizeof(inet_struct::ser_com_PFC) + sizeof(inet_struct::ser_com_NMEA) +
    sizeof(inet_struct::data_rate) + sizeof(inet_struct::use_ip) +
    sizeof(inet_struct::their_ip_str) + sizeof(inet_struct::their_port_str);

// sizeof on an array member gives its full capacity, not the length of the text in it. A member
// changed to a pointer or std::string would add only the size of that object, and the sum would no
// longer be the width in the file.
constexpr std::size_t block6 = sizeof(stg_struct::text_out) + sizeof(stg_struct::warn_frame) +
    sizeof(stg_struct::warn_oV) + sizeof(stg_struct::warn_oG) + sizeof(stg_struct::warn_oVfe) +
    sizeof(stg_struct::warn_oVle) + sizeof(stg_struct::warn_bb) + sizeof(stg_struct::num_acf) +
    sizeof(stg_struct::LOD_bias_rat) + sizeof(stg_struct::flat_airports) +
    sizeof(stg_struct::draw_reso_04) + sizeof(stg_struct::draw_objs_06) +
    sizeof(stg_struct::draw_vecs_03) + sizeof(stg_struct::draw_planet) +
    sizeof(stg_struct::draw_boats) + sizeof(stg_struct::draw_misc) +
    sizeof(stg_struct::draw_fires) + sizeof(stg_struct::draw_texlites) +
    sizeof(stg_struct::draw_gload) + sizeof(stg_struct::start_running) +
    sizeof(stg_struct::auto_coord_helos) + sizeof(stg_struct::reset_on_crash) +
    sizeof(stg_struct::start_ramp) + sizeof(stg_struct::warn_text) +
    sizeof(stg_struct::acf_path_shuttle) + sizeof(stg_struct::acf_path_tow) +
    sizeof(stg_struct::acf_path_ref_airforce) + sizeof(stg_struct::acf_path_ref_navy) +
    sizeof(stg_struct::acf_path_carry) + sizeof(stg_struct::cus_sit_1) +
    sizeof(stg_struct::cus_sit_2) + sizeof(stg_struct::cus_sit_3) +
    sizeof(stg_struct::ref_v_ktas) + sizeof(stg_struct::ref_alt_ft) +
    sizeof(stg_struct::ref_psi_true) + sizeof(stg_struct::car_v_ktas) +
    sizeof(stg_struct::car_alt_ft) + sizeof(stg_struct::car_psi_true) +
    sizeof(stg_struct::mapW_tab);

// Array members count with all their elements, so the three fields together must fill exactly 12
// bytes.
constexpr std::size_t block7 = sizeof(stg_struct::battery) + sizeof(stg_struct::avionics) +
    sizeof(stg_struct::fuel_tank_sel);

// A block of a single field, so its 4 bytes are the width of that one member.
constexpr std::size_t block8 = sizeof(stg_struct::real_MTBF_hours);

// These 26 fields must total 236 bytes. At 4 bytes each they would give only 104, so some are
// wider, and changing an array length in nav_struct moves this sum.
constexpr std::size_t block9 = sizeof(nav_struct::mode_thro) + sizeof(nav_struct::mode_hdng) +
    sizeof(nav_struct::mode_alt_) + sizeof(nav_struct::mode_hnav) +
    sizeof(nav_struct::mode_vnav) + sizeof(nav_struct::loc_is_back) +
    sizeof(nav_struct::asi_hold_kts_mac) + sizeof(nav_struct::hdg_hold_mag) +
    sizeof(nav_struct::vvi_hold_fpm) + sizeof(nav_struct::alt_hold_ft_dial) +
    sizeof(nav_struct::alt_hold_ft_use) + sizeof(nav_struct::syn_hold_deg) +
    sizeof(nav_struct::Nfreq) + sizeof(nav_struct::NfreqSTDBY) + sizeof(nav_struct::Cfreq) +
    sizeof(nav_struct::CfreqSTDBY) + sizeof(nav_struct::OBS_mag) +
    sizeof(nav_struct::transponder) + sizeof(nav_struct::gps_type) +
    sizeof(nav_struct::gps_use_index) + sizeof(nav_struct::gps_apt_index) +
    sizeof(nav_struct::gps_vor_index) + sizeof(nav_struct::gps_ndb_index) +
    sizeof(nav_struct::gps_fix_index) + sizeof(nav_struct::baro_setting_HG) +
    sizeof(nav_struct::km_is_mach);

// The 95 reserved ints at the end take 380 of the 504 bytes and the single one after eq_NMEA takes
// 4, which leaves 120 for the 27 named fields. If a new field takes over reserved space, lower the
// 95 by as many ints as the field fills, so that the total stays 504.
constexpr std::size_t block10 = sizeof(mnw_struct::prd_max) +
    sizeof(mnw_struct::eq_ped_nobrk) + sizeof(mnw_struct::eq_ped_wibrk) +
    sizeof(mnw_struct::eq_FLcollec) + sizeof(mnw_struct::eq_FLradios) +
    sizeof(mnw_struct::eq_FLthroquad) + sizeof(mnw_struct::eq_VRFseat) +
    sizeof(mnw_struct::eq_rcjoy) + sizeof(mnw_struct::eq_eDimensional) +
    sizeof(mnw_struct::eq_pfc_yoke) + sizeof(mnw_struct::eq_pfc_pedals) +
    sizeof(mnw_struct::eq_pfc_throt) + sizeof(mnw_struct::eq_pfc_centercon) +
    sizeof(mnw_struct::eq_pfc_switches) + sizeof(mnw_struct::eq_pfc_brake_tog) +
    sizeof(mnw_struct::eq_NMEA) + INT_W + sizeof(mnw_struct::track_net) +
    sizeof(mnw_struct::track_cpu) + sizeof(mnw_struct::tex_res) + sizeof(env_struct::planet) +
    sizeof(inet_struct::auto_set_mp) + sizeof(inet_struct::mp_dig) +
    sizeof(stg_struct::store_geo_in_VRAM) + sizeof(stg_struct::output_ren_specs) +
    sizeof(stg_struct::for_v_rat) + sizeof(stg_struct::for_alt_ft) +
    sizeof(stg_struct::for_psi_true) + 95 * INT_W;

// The sums are fixed when this file is compiled, so a failure points to a changed member type,
// array length or term list, not to run-time state.
TEST(settings_records, preference_blocks_have_the_file_widths) {
  struct block_case {
    const char* name;
    std::size_t summed;
    std::size_t bytes;
  };
  // The last column is written as plain numbers on purpose: taken from sizeof, it would change
  // along with the structs and the comparison could not fail. The seven sizes add up to 11 281
  // bytes.
  const block_case cases[] = {
      {"1 aircraft, airport, time", block1, 1065},
      {"2 sound, rendering, joystick, network", block2, 5336},
      {"6 options and special starts", block6, 4124},
      {"7 electrical and fuel", block7, 12},
      {"8 failures", block8, 4},
      {"9 radios and autopilot", block9, 236},
      {"10 equipment and tracing", block10, 504},
  };
  for (const block_case& c : cases) {
    // Every row is checked by the same line, so the block's name has to be attached to tell which
    // one failed.
    SCOPED_TRACE(c.name);
    // EXPECT rather than ASSERT lets the loop go on, so one run reports every block whose size
    // differs.
    EXPECT_EQ(c.summed, c.bytes);
  }
}

}  // namespace
