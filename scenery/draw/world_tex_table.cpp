// The world-art table, built from its naming rules, and the start-up steps that load it.
#include "scenery/draw/world_tex_table.h"

#include <string>
#include <unordered_map>

#include "core/program.h"
#include "core/tex_refs.h"
#include "platform/random.h"
#include "shell/tex_scale.h"
#include "shell/tman.h"

namespace {

// Expands naming rules into one static list of image rows, then loads that list one start-up step
// at a time. The builder runs on the first request and fixes both reference numbers and load
// order; the path lookup and the step loader read the same finished list. The loader filters rows
// by step and by running program, draws a variant where several rows share a reference, and hands
// each chosen row to a replaceable load function. The list never changes afterwards, so the only
// mutable shared state is the pair of function pointers.
const int REQUIRED = 1;

// The asphalt and concrete set: each name is two rows, asphalt then concrete. The first 54 take
// the references 1 to 108 in pairs; the last three are the centre line and the shoulders, whose
// references the surface codes fix (113/114, 109/110, 111/112), loaded in this order.
std::vector<std::string> paved_names() {
  // Position decides the reference, so inserting or moving a name here shifts every later pair.
  // These 11 names take indices 0 to 10.
  std::vector<std::string> names = {"rway_blas.png", "rway_dis1.png", "rway_dis2.png",
                                    "rway_dis3.png", "rway_thr0.png", "rway_thr1.png",
                                    "rway_thr2.png", "numbers:rway_L.png", "numbers:rway_C.png",
                                    "numbers:rway_R.png", "numbers:rway_space.png"};
  // Number n lands at index 10 + n, so its asphalt reference is 21 + 2n: number 1 gets 23, number
  // 36 gets 93. WORLD_tex_number_ref counts on this even spacing of two.
  for (int n = 1; n <= WTEX_RUNWAY_NUMBERS; ++n)
    names.push_back("numbers:rway_" + std::to_string(n) + ".png");
  // The first seven names fill indices 47 to 53 and end the regular pairs. The last three, at 54
  // to 56, must stay last and in this order to match last_pairs in build_table.
  for (const char* s : {"numbers:rway_semi.png", "rway_fdmk.png", "rway_tdz1.png",
                        "rway_tdz2.png", "rway_tdz3.png", "rway_turn.png", "rway_pave.png",
                        "rway_line.png", "rway_shoulder_l.png", "rway_shoulder_r.png"})
    names.push_back(s);
  return names;
}

// Pads one-digit numbers only: 7 gives "07" and 23 gives "23". The moon and sea file names rely on
// it.
std::string two_digits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// Rows are appended in load order, and WORLD_load_texture_step keeps that order within a step. The
// helpers called here must not call WORLD_tex_table, because its static table is still being
// initialised while this runs.
std::vector<world_tex_row_struct> build_table() {
  std::vector<world_tex_row_struct> t;
  // The defaults describe an ordinary row: simulator only, one file for its reference, variant 0.
  auto add = [&t](int ref, const std::string& path, int filter, int step, bool editor = false,
                  int choice = WTEX_FIXED, int variant = 0) {
    t.push_back({ref, path, filter, step, editor, choice, variant});
  };

  // Step 5: runways.
  const std::vector<std::string> paved = paved_names();
  // Asphalt references for indices 54, 55 and 56; the concrete twin is one higher.
  const int last_pairs[3] = {113, 109, 111};
  for (size_t i = 0; i < paved.size(); ++i) {
    // Index 0 gives 1 and index 53 gives 107, so the regular pairs end at 107/108. Index 54 then
    // reads last_pairs[0], which is 113. A 58th name would read past that array.
    const int asphalt = i < 54 ? 2 * static_cast<int>(i) + 1 : last_pairs[i - 54];
    add(asphalt, "runways:asphalt:" + paved[i], FILTER_RGB, WTEX_STEP_RUNWAYS);
    add(asphalt + 1, "runways:concrete:" + paved[i], FILTER_RGB, WTEX_STEP_RUNWAYS);
  }
  const char* unpaved[4] = {"grass", "dirt", "grav", "lakebed"};
  for (int k = 0; k < 4; ++k)
    add(115 + k, std::string("runways:") + unpaved[k] + ":rway_line.png", FILTER_RGBA,
        WTEX_STEP_RUNWAYS);
  // References 123 to 126; they start there because 119 to 122 belong to the helipads below.
  for (int k = 0; k < 4; ++k)
    add(123 + k, std::string("runways:") + unpaved[k] + ":rway_thr1.png", FILTER_RGBA,
        WTEX_STEP_RUNWAYS);
  add(119, "runways:asphalt:helipad.png", FILTER_RGB, WTEX_STEP_RUNWAYS);
  add(120, "runways:concrete:helipad.png", FILTER_RGB, WTEX_STEP_RUNWAYS);
  add(121, "runways:grass:helipad.png", FILTER_RGBA, WTEX_STEP_RUNWAYS);
  add(122, "runways:dirt:helipad.png", FILTER_RGBA, WTEX_STEP_RUNWAYS);
  add(WTEX_REF_SKIDS, "runways:skids.png", FILTER_RGBA, WTEX_STEP_RUNWAYS);
  add(WTEX_REF_TAXILINE, "runways:taxiline.png", FILTER_RGB, WTEX_STEP_RUNWAYS);

  // Step 6: the charts and the power lines, which the scenery editor loads too.
  const char* charts[7] = {"rad_land", "rad_water", "nrt_land", "nrt_water",
                           "sec_land", "sec_water", "sec_colors"};
  for (int k = 0; k < 7; ++k)
    add(327 + k, std::string("world:maps:") + charts[k] + ".png", FILTER_RGB, WTEX_STEP_CHARTS,
        true);
  add(349, "world:powerlines.png", FILTER_RGBA, WTEX_STEP_CHARTS, true);

  // Step 7: world objects.
  add(310, "world:cars.png", FILTER_RGB, WTEX_STEP_OBJECTS);
  add(312, "world:chute.png", FILTER_RGB_MIP, WTEX_STEP_OBJECTS);
  add(309, "world:movie.png", FILTER_RGB_MIP, WTEX_STEP_OBJECTS);
  add(311, "world:person.png", FILTER_RGB, WTEX_STEP_OBJECTS);
  for (int b = 1; b <= 4; ++b)
    add(291 + b, "world:balloons:balloon" + std::to_string(b) + ".png", FILTER_RGB_MIP,
        WTEX_STEP_OBJECTS);
  add(WTEX_REF_DECK, "world:buildings:deck.png", FILTER_RGB, WTEX_STEP_OBJECTS);
  add(WTEX_REF_SURFACES, "world:buildings:surfaces.png", FILTER_RGB, WTEX_STEP_OBJECTS);

  // Step 8: clouds and smoke; every variant of a choice is a row of its own.
  for (int v = 1; v <= WORLD_tex_variant_count(WTEX_CIRRUS); ++v)
    add(WTEX_REF_CIRRUS, "world:clouds:cld_cirrus_" + std::to_string(v) + ".png", FILTER_RGBA_MIP,
        WTEX_STEP_CLOUDS, false, WTEX_CIRRUS, v);
  add(WTEX_REF_OVERCAST, "world:clouds:cld_ocast_1.png", FILTER_RGB_MIP, WTEX_STEP_CLOUDS);
  for (int v = 1; v <= WORLD_tex_variant_count(WTEX_PUFF); ++v)
    add(299, "world:clouds:cld_puff_" + std::to_string(v) + ".png", FILTER_RGBA_MIP,
        WTEX_STEP_CLOUDS, false, WTEX_PUFF, v);
  for (int v = 1; v <= WORLD_tex_variant_count(WTEX_STRATUS); ++v)
    add(WTEX_REF_STRATUS, "world:clouds:cld_stratus_" + std::to_string(v) + ".png", FILTER_RGBA_MIP,
        WTEX_STEP_CLOUDS, false, WTEX_STRATUS, v);
  add(300, "world:clouds:smoke_puff.png", FILTER_RGBA_MIP, WTEX_STEP_CLOUDS);

  // Step 9: fire, flames and lights.
  add(313, "world:fire:fire.png", FILTER_RGBA_MIP, WTEX_STEP_FIRE);
  add(303, "world:fire:flame_burner_fast.png", FILTER_RGBA_MIP, WTEX_STEP_FIRE);
  add(304, "world:fire:flame_burner_slow.png", FILTER_RGBA_MIP, WTEX_STEP_FIRE);
  add(305, "world:fire:flame_rocket_liq.png", FILTER_RGBA_MIP, WTEX_STEP_FIRE);
  add(306, "world:fire:flame_rocket_sol.png", FILTER_RGBA_MIP, WTEX_STEP_FIRE);
  add(TEX_REF_LANDING_LIGHT, "world:lites:landing_light.png", FILTER_RGB_MIP, WTEX_STEP_FIRE);
  add(WTEX_REF_SUN_GLOW, "world:lites:sun_glow.png", FILTER_RGBA_MIP, WTEX_STEP_FIRE);
  add(TEX_REF_LIGHTS, "world:lites:lights.png", FILTER_RGBA_MIP, WTEX_STEP_FIRE);

  // Step 10: the moon phases, phase n under 254 + n.
  for (int n = 1; n <= WTEX_MOON_PHASES; ++n)
    add(WTEX_REF_MOON_BASE + n, "world:moon:moon" + two_digits(n) + ".png", FILTER_RGBA,
        WTEX_STEP_MOON);

  // Step 11: overlays, in the order of their file names.
  for (int k = 1; k <= WTEX_AURORAS; ++k)
    add(WTEX_REF_AURORA_BASE + k, "world:overlays:aurora_" + std::to_string(k) + ".png",
        FILTER_RGBA_MIP, WTEX_STEP_OVERLAYS);
  add(314, "world:overlays:fence.png", FILTER_RGBA_MIP, WTEX_STEP_OVERLAYS);
  add(320, "world:overlays:ice.png", FILTER_RGBA, WTEX_STEP_OVERLAYS);
  add(321, "world:overlays:scratches.png", FILTER_RGBA, WTEX_STEP_OVERLAYS);
  add(316, "world:overlays:snow.png", FILTER_RGBA_MIP, WTEX_STEP_OVERLAYS);
  add(323, "world:overlays:static.png", FILTER_RGBA_MIP, WTEX_STEP_OVERLAYS);
  add(317, "world:overlays:wake.png", FILTER_RGBA_MIP, WTEX_STEP_OVERLAYS);
  add(322, "world:overlays:win_damage.png", FILTER_RGBA_MIP, WTEX_STEP_OVERLAYS);

  // Step 12: the sea, state by state, frame by frame; the scenery editor loads it too.
  for (int s = 1; s <= WTEX_SEA_STATES; ++s)
    for (int w = 1; w <= WTEX_SEA_FRAMES; ++w)
      add(WORLD_tex_sea_ref(s, w),
          std::string("terrain:water:") + WORLD_tex_sea_folder(s) + "sea" + two_digits(w) + ".png",
          FILTER_RGB_MIP, WTEX_STEP_SEA, true);
  return t;
}

// A plain function with the signature of world_tex_load_fn, needed because a member call on tman
// cannot be stored in an ordinary function pointer.
int load_through_manager(int require_tex, int load_type, int manual_ref, int filter_type,
                         const std::string& hard_path) {
  return tman.load_texture(require_tex, load_type, manual_ref, filter_type, hard_path);
}

}  // namespace

const std::vector<world_tex_row_struct>& WORLD_tex_table() {
  static const std::vector<world_tex_row_struct> table = build_table();
  return table;
}

const world_tex_row_struct* WORLD_tex_row(const std::string& path) {
  // Built once, on the first lookup. It stores positions in the table; emplace would keep the
  // earliest row if a path appeared twice.
  static const std::unordered_map<std::string, int> index = [] {
    std::unordered_map<std::string, int> m;
    const std::vector<world_tex_row_struct>& t = WORLD_tex_table();
    for (int i = 0; i < static_cast<int>(t.size()); ++i) m.emplace(t[i].path, i);
    return m;
  }();
  const auto it = index.find(path);
  // The pointer stays valid for later use because the static table is not altered after it is
  // built.
  return it == index.end() ? nullptr : &WORLD_tex_table()[it->second];
}

const char* WORLD_tex_sea_folder(int t) {
  static const char* const folders[WTEX_SEA_STATES] = {
      "1 Calm:", "2 Smooth:", "3 Slight:", "4 Moderate:", "5 Rough:", "6 Very Rough:", "7 High:"};
  // States count from 1 and the array from 0, so state 4 reads folders[3], "4 Moderate:". A state
  // outside 1 to 7 gives an empty string instead of reading outside the array.
  return t >= 1 && t <= WTEX_SEA_STATES ? folders[t - 1] : "";
}

// Changing a count changes both the rows build_table makes and the range of the pick, so an image
// file must exist for each number up to it.
int WORLD_tex_variant_count(int choice) {
  switch (choice) {
    case WTEX_CIRRUS: return 9;
    case WTEX_PUFF:
    case WTEX_STRATUS: return 2;
    default: return 0;
  }
}

int WORLD_tex_pick_variant(int choice, int r) {
  // r is 0..32767, so n r stays far inside an int and the shift is the floor of n r / 32768.
  return 1 + ((WORLD_tex_variant_count(choice) * r) >> 15);
}

world_tex_seams_struct world_tex_seams = {load_through_manager, PLAT_rand};

void WORLD_tex_reset_seams() { world_tex_seams = {load_through_manager, PLAT_rand}; }

void WORLD_load_texture_step(int step) {
  // Programs other than the simulator and the scenery editor leave here, before any draw or load.
  const bool sim = app_program == PROG_AVIORNA;
  if (!sim && app_program != PROG_GEOWEAVE) return;
  int picked_choice = WTEX_FIXED, picked_variant = 0;
  for (const world_tex_row_struct& row : WORLD_tex_table()) {
    // The editor's filter comes before the choice handling. Cloud rows are not marked for the
    // editor, so it skips them without using up a random number.
    if (row.step != step || (!sim && !row.editor)) continue;
    if (row.choice != WTEX_FIXED) {
      // The first row of a choice draws once; only the picked variant's file is opened.
      if (row.choice != picked_choice) {
        // Remembering the choice stops its later rows from drawing again. Fixed rows in between,
        // such as the overcast one, leave it untouched.
        picked_choice = row.choice;
        // The mask keeps the draw within 0 to 32767, the range the pick needs, whatever a
        // substituted draw function returns.
        picked_variant = WORLD_tex_pick_variant(row.choice, world_tex_seams.draw() & 0x7fff);
      }
      if (row.variant != picked_variant) continue;
    }
    // The load function's result is not looked at here, so dealing with a failed load is left to
    // that function.
    world_tex_seams.load(REQUIRED, LOAD_TEXTURE, row.ref, row.filter, row.path);
  }
}
