// The rendering state record: its field groups in their order with their types and sizes, and
// its state after the shell's start-up steps.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "core/ren_struct.h"
#include "shell/macibm_init.h"

namespace {

// Describes one record field by measuring it at compile time and judging it at run time. REN_FIELD
// fills the struct from offsetof, sizeof and ren_kind, so a field that is renamed or removed in
// ren_struct stops the build, while a changed type, size or position fails the layout test under
// the field's name. The start-up test is separate: it runs the shell's steps in a child process
// and learns the outcome only from the exit code. Neither test changes the parent's copy of the
// record.
struct ren_field_struct {
  const char* name;
  std::size_t offset, size;
  char kind;  // 'i' int, 'f' float, 'c' char or uchar, 'p' pointer
};

// Arrays are stripped to their innermost element first, so an int[36][8] and a plain int both give
// 'i'. The count given to REN_FIELD covers the array part.
template <typename T>
constexpr char ren_kind() {
  using E = std::remove_all_extents_t<T>;
  if constexpr (std::is_pointer_v<E>) return 'p';
  if constexpr (std::is_same_v<E, int>) return 'i';
  if constexpr (std::is_same_v<E, float>) return 'f';
  // Decided by size, not by type, so signed, unsigned and plain char all give 'c'.
  if constexpr (sizeof(E) == 1) return 'c';
  // A double or a short ends here; '?' equals no wanted kind, so such a field fails the kind
  // check.
  return '?';
}

// One field: its offset, its size over `count` elements, its element kind and the kind wanted.
#define REN_FIELD(name, count, kind)                                                    \
  ren_field_struct {                                                                    \
    #name, offsetof(ren_struct, name), sizeof(ren_struct::name) / (count),              \
        ren_kind<decltype(ren_struct::name)>() == (kind) ? (kind) : '?'                  \
  }

// Each group lists its fields in the record's order; every field is checked for its element type
// and count (the size divided by the count is the element's size).
TEST(RenRecord, FieldGroupsInOrderWithTheirTypesAndSizes) {
  // Taken from the building compiler, so the pointer rows hold for 32-bit and 64-bit builds alike.
  const std::size_t I = sizeof(int), F = sizeof(float), P = sizeof(void*);
  struct row_struct {
    ren_field_struct field;
    std::size_t element;
  };
  // Groups, and the rows in them, must follow ascending offsets, because the loop below compares
  // each row with the one before it. A field added to the table goes in at its place in the
  // record.
  const std::vector<std::pair<const char*, std::vector<row_struct>>> groups = {
      {"card capabilities",
       {{REN_FIELD(max_iso, 1, 'f'), F}, {REN_FIELD(num_tex_units, 1, 'i'), I}}},
      {"per-frame statistics",
       {{REN_FIELD(num_rwy_finds, 1, 'i'), I}, {REN_FIELD(num_slo_finds, 1, 'i'), I},
        {REN_FIELD(num_cloud_buckets, 1, 'i'), I}, {REN_FIELD(num_patches, 1, 'i'), I},
        {REN_FIELD(num_object_buckets, 1, 'i'), I}, {REN_FIELD(num_vis_buckets, 1, 'i'), I},
        {REN_FIELD(num_xdl_draw, 1, 'i'), I}, {REN_FIELD(num_xdl_group_bind, 1, 'i'), I},
        {REN_FIELD(num_total_xdl_group, 1, 'i'), I},
        {REN_FIELD(num_total_xdl_ind_mem, 1, 'i'), I}, {REN_FIELD(stat_near_clip, 1, 'f'), F},
        {REN_FIELD(stat_far_clip, 1, 'f'), F}, {REN_FIELD(stat_fakefar_clip, 1, 'f'), F},
        {REN_FIELD(stat_zoom_factor, 1, 'f'), F}, {REN_FIELD(stat_fov_rat, 1, 'f'), F},
        {REN_FIELD(stat_debug, 1, 'f'), F}}},
      {"camera and view",
       {{REN_FIELD(mouse_look, 1, 'i'), I}, {REN_FIELD(viewer_x, 1, 'f'), F},
        {REN_FIELD(FOV, 1, 'f'), F}, {REN_FIELD(view_type_act, 1, 'i'), I},
        {REN_FIELD(wpn_to_track, 1, 'i'), I}, {REN_FIELD(vert2, 1, 'i'), I},
        {REN_FIELD(view_xyz, 3, 'f'), F}, {REN_FIELD(trans_panel, 1, 'i'), I},
        {REN_FIELD(current_alpha, 1, 'f'), F}, {REN_FIELD(view_bmp_avail, 9, 'i'), I},
        {REN_FIELD(show_path, 1, 'i'), I}, {REN_FIELD(cockpit_the, 1, 'f'), F},
        {REN_FIELD(cos_final_phi, 1, 'f'), F}}},
      {"ground-probe cache",
       {{REN_FIELD(is_set, 189, 'c'), 1}, {REN_FIELD(is_wet, 189, 'c'), 1},
        {REN_FIELD(i_lat, 189, 'i'), I}, {REN_FIELD(i_patch, 189, 'p'), P},
        {REN_FIELD(i_geo2, 189, 'p'), P}, {REN_FIELD(rwy_pol, 189, 'i'), I}}},
      {"per-pass lighting and shadows",
       {{REN_FIELD(plot_lan_litemap, 1, 'i'), I}, {REN_FIELD(plot_sun_reflect, 1, 'i'), I},
        {REN_FIELD(draw_shadows, 1, 'i'), I}, {REN_FIELD(shadow_alpha, 1, 'f'), F},
        {REN_FIELD(shadow_build_tex, 1, 'i'), I}, {REN_FIELD(shadow_final_tex, 1, 'i'), I},
        {REN_FIELD(sha_or_lit_or_sun, 1, 'i'), I}, {REN_FIELD(cos_dec_any, 1, 'f'), F},
        {REN_FIELD(shadow_dz_by_dy, 1, 'f'), F}, {REN_FIELD(sel_cld_rad_rat, 1, 'f'), F}}},
      {"light sprites",
       {{REN_FIELD(tex_lites, 1, 'i'), I}, {REN_FIELD(size_prv, 1, 'f'), F},
        {REN_FIELD(z_matrix, 1, 'f'), F}, {REN_FIELD(matrix_is_tilted, 1, 'c'), 1},
        {REN_FIELD(phi_matrix, 1, 'f'), F}}},
      {"display lists and objects",
       {{REN_FIELD(DL_apt_shoulder, 300, 'i'), I}, {REN_FIELD(DL_apt_signs, 300, 'i'), I},
        {REN_FIELD(DL_balloon, 1, 'i'), I}, {REN_FIELD(DL_boat, 1, 'i'), I},
        {REN_FIELD(M_beacon1, 1, 'i'), I}, {REN_FIELD(M_dis_remaining, 3, 'i'), I},
        {REN_FIELD(M_taxi_sign, 36 * 8, 'i'), I}}},
      {"brightness and visual settings",
       {{REN_FIELD(hud_brt, 1, 'f'), F}, {REN_FIELD(night_vision_on, 1, 'i'), I},
        {REN_FIELD(stars_are_vis, 1, 'i'), I}, {REN_FIELD(apt_lite_rat, 1, 'f'), F},
        {REN_FIELD(glare_rat, 1, 'f'), F}, {REN_FIELD(car_size, 1, 'i'), I},
        {REN_FIELD(elum_renders, 1, 'i'), I}, {REN_FIELD(elum_dy, 1, 'i'), I},
        {REN_FIELD(elum_ref_phi, 1, 'f'), F}}},
  };
  // Kept across groups and not reset, so the first field of a group must also lie after the last
  // field of the group before.
  std::size_t last = 0;
  bool first = true;
  for (const auto& [group, rows] : groups) {
    SCOPED_TRACE(group);
    for (const row_struct& row : rows) {
      SCOPED_TRACE(row.field.name);
      // The first row is exempt because its offset may be 0, which is not greater than the
      // starting 0. Only the order is compared, not the distance, so fields left out of the table
      // may lie between two rows.
      if (!first) EXPECT_GT(row.field.offset, last) << "out of the record's order";
      first = false;
      last = row.field.offset;
      // With 4-byte ints, DL_apt_shoulder gives 1200 / 300 = 4 and M_taxi_sign 1152 / 288 = 4.
      EXPECT_EQ(row.field.size, row.element);
      EXPECT_NE(row.field.kind, '?');
    }
  }
  // Filling the record with raw bytes, as the next test does, is only well defined while this
  // holds.
  static_assert(std::is_trivially_copyable_v<ren_struct>);
}

// The shell's start-up clears the record and sets the opacity multiplier: no counter starts
// counted. Run in a child, as the start-up clears every record of the process.
TEST(RenRecord, AfterTheShellsStartUp) {
  // A lambda, since the commas in the counter list would otherwise split the arguments of the
  // EXPECT_EXIT macro.
  auto child = [] {
    // A global starts out zeroed, so without this fill the counters would read 0 even if start-up
    // never cleared them.
    std::memset(static_cast<void*>(&ren), 0x5a, sizeof ren);
    // Clearing comes before the constants; the other way round it would wipe the opacity
    // multiplier.
    MACIBM_clear_records();
    MACIBM_set_constants();
    const int counters[] = {ren.num_rwy_finds, ren.num_ins_finds, ren.num_fas_finds,
                            ren.num_slo_finds, ren.num_cloud_buckets, ren.num_cloud_buckets_vis,
                            ren.num_patches, ren.num_objects, ren.num_patches_test,
                            ren.num_objects_test, ren.num_patch_buckets, ren.num_object_buckets,
                            ren.num_vis_buckets, ren.num_xdl_draw, ren.num_tri_draw,
                            ren.num_quad_draw, ren.num_line_draw, ren.num_xdl_group_bind,
                            ren.num_total_xdl_group, ren.num_total_xdl, ren.num_total_xdl_tri,
                            ren.num_total_xdl_quad, ren.num_total_xdl_line,
                            ren.num_total_xdl_geo_mem, ren.num_total_xdl_ind_mem, ren.car_size,
                            ren.elum_renders};
    int counted = 0;
    // Counts the nonzero entries instead of adding their values, so 5 and -5 make 2 and cannot
    // cancel out.
    for (int c : counters) counted += c != 0;
    // Expectations failing in the child would not reach the parent, so the verdict travels as the
    // exit code: 0 only if all three conditions hold.
    std::exit(counted == 0 && ren.current_alpha == 1.0f && ren.glare_rat == 0.0f ? 0 : 1);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
