// The start-up world-art table and its steps, headless: the rows against the published reference
// scheme, the simulator's load sequence with its three draws, and the scenery editor's short run.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/program.h"
#include "platform/random.h"
#include "scenery/draw/world_tex_table.h"
#include "shell/tex_scale.h"
#include "tests/scenery/draw/world_tex_recorder.h"
#include "tests/support/global_guard.h"

namespace {

// Tests the world texture table and the steps that load from it, without loading a real texture.
// The table tests read WORLD_tex_table and WORLD_tex_row directly; the step tests set app_program,
// put a world_tex_recorder_class in place of the load and draw seams, run steps and compare the
// log with the table. Rows are grouped by reference because three cloud references hold several
// variants, 9 + 2 + 2 rows, which is why 315 rows give only 305 references. The recorder's log is
// one static state that each new recorder clears, so a test must finish with one log before it
// builds the next recorder.
std::map<int, std::vector<const world_tex_row_struct*>> rows_by_ref() {
  std::map<int, std::vector<const world_tex_row_struct*>> m;
  for (const world_tex_row_struct& r : WORLD_tex_table()) m[r.ref].push_back(&r);
  return m;
}

// Gives the index of the row in table order, which the order checks compare, or -1 when no row has
// this path.
int position_of(const std::string& path) {
  const auto& t = WORLD_tex_table();
  for (size_t i = 0; i < t.size(); ++i)
    if (t[i].path == path) return static_cast<int>(i);
  return -1;
}

// Runs steps 5 to 12 as the running program, with the given draws.
void run_all_steps() {
  // The steps act through whatever program and seams are set at the time, so app_program and the
  // recorder must be in place before this call.
  for (int step = WTEX_FIRST_STEP; step <= WTEX_LAST_STEP; ++step) WORLD_load_texture_step(step);
}

TEST(WorldTexTable, SizesAndTheRunwayRange) {
  const auto& t = WORLD_tex_table();
  EXPECT_EQ(t.size(), 315u);
  const auto by_ref = rows_by_ref();
  EXPECT_EQ(by_ref.size(), 305u);
  std::set<std::string> paths;
  // Paths are unique even where references are not, so a path is enough to identify one variant in
  // WORLD_tex_row.
  for (const world_tex_row_struct& r : t) EXPECT_TRUE(paths.insert(r.path).second) << r.path;

  // 1-127 and 241 once each, all in step 5; nothing of 128-240 in step 5, and 240 nowhere.
  for (int ref = 1; ref <= 241; ++ref) {
    SCOPED_TRACE(ref);
    // References 1 to 127 and the lone 241 make 128, the number of loads the simulator sequence
    // below expects of step 5.
    const bool runway = ref <= 127 || ref == 241;
    if (runway) {
      // Asserted rather than expected, because at() on the next line throws for a missing
      // reference.
      ASSERT_EQ(by_ref.count(ref), 1u);
      ASSERT_EQ(by_ref.at(ref).size(), 1u);
      EXPECT_EQ(by_ref.at(ref)[0]->step, WTEX_STEP_RUNWAYS);
    } else if (by_ref.count(ref)) {
      // A reference outside the runway set may be absent, but if it is present none of its rows
      // may belong to the runway step.
      for (const world_tex_row_struct* r : by_ref.at(ref)) EXPECT_NE(r->step, WTEX_STEP_RUNWAYS);
    }
  }
  EXPECT_EQ(by_ref.count(240), 0u);
  EXPECT_EQ(by_ref.count(0), 0u);
}

TEST(WorldTexTable, NamedRows) {
  const struct {
    int ref;
    const char* path;
  } cases[] = {
      {1, "runways:asphalt:rway_blas.png"},
      {8, "runways:concrete:rway_dis3.png"},
      {15, "runways:asphalt:numbers:rway_L.png"},
      {22, "runways:concrete:numbers:rway_space.png"},
      {23, "runways:asphalt:numbers:rway_1.png"},
      {39, "runways:asphalt:numbers:rway_9.png"},
      {40, "runways:concrete:numbers:rway_9.png"},
      {92, "runways:concrete:numbers:rway_35.png"},
      {93, "runways:asphalt:numbers:rway_36.png"},
      {94, "runways:concrete:numbers:rway_36.png"},
      {95, "runways:asphalt:numbers:rway_semi.png"},
      {103, "runways:asphalt:rway_tdz3.png"},
      {108, "runways:concrete:rway_pave.png"},
      {109, "runways:asphalt:rway_shoulder_l.png"},
      {112, "runways:concrete:rway_shoulder_r.png"},
      {113, "runways:asphalt:rway_line.png"},
      {117, "runways:grav:rway_line.png"},
      {126, "runways:lakebed:rway_thr1.png"},
      {120, "runways:concrete:helipad.png"},
      {127, "runways:skids.png"},
      {241, "runways:taxiline.png"},
      {128, "terrain:water:1 Calm:sea01.png"},
      {143, "terrain:water:1 Calm:sea16.png"},
      {144, "terrain:water:2 Smooth:sea01.png"},
      {164, "terrain:water:3 Slight:sea05.png"},
      {183, "terrain:water:4 Moderate:sea08.png"},
      {223, "terrain:water:6 Very Rough:sea16.png"},
      {239, "terrain:water:7 High:sea16.png"},
      {255, "world:moon:moon01.png"},
      {266, "world:moon:moon12.png"},
      {277, "world:moon:moon23.png"},
      {288, "world:overlays:aurora_1.png"},
      {291, "world:overlays:aurora_4.png"},
      {292, "world:balloons:balloon1.png"},
      {295, "world:balloons:balloon4.png"},
      {318, "world:lites:lights.png"},
      {333, "world:maps:sec_colors.png"},
      {349, "world:powerlines.png"},
  };
  // Every reference in the list above has exactly one row; the cloud references with variants are
  // checked apart, after the loop.
  const auto by_ref = rows_by_ref();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ref);
    ASSERT_EQ(by_ref.count(c.ref), 1u);
    ASSERT_EQ(by_ref.at(c.ref).size(), 1u);
    EXPECT_EQ(by_ref.at(c.ref)[0]->path, c.path);
    // Compares pointers, not contents: the lookup must return the table's own row, the same one
    // the grouping points to.
    EXPECT_EQ(WORLD_tex_row(c.path), by_ref.at(c.ref)[0]);
  }
  // The three choices hold their variants under one reference each.
  EXPECT_EQ(by_ref.at(296).size(), 9u);
  EXPECT_EQ(by_ref.at(299).size(), 2u);
  EXPECT_EQ(by_ref.at(297).size(), 2u);
  // The grouping keeps table order, so index 8 is the ninth variant and the variants must stand in
  // the table in ascending number.
  EXPECT_EQ(by_ref.at(296)[8]->path, "world:clouds:cld_cirrus_9.png");
  EXPECT_EQ(by_ref.at(297)[1]->path, "world:clouds:cld_stratus_2.png");
  // One past the last cirrus variant; an unknown path gives a null pointer.
  EXPECT_EQ(WORLD_tex_row("world:clouds:cld_cirrus_10.png"), nullptr);
}

TEST(WorldTexTable, SeriesAndOrder) {
  // Every number 1 to 36 at 21 + 2N (asphalt) and one more (concrete).
  const auto by_ref = rows_by_ref();
  for (int n = 1; n <= 36; ++n) {
    SCOPED_TRACE(n);
    const std::string name = "numbers:rway_" + std::to_string(n) + ".png";
    // Asphalt takes the odd references and concrete the even ones: 9 gives 39 and 40, 36 gives 93
    // and 94, where the series ends.
    EXPECT_EQ(by_ref.at(21 + 2 * n)[0]->path, "runways:asphalt:" + name);
    EXPECT_EQ(by_ref.at(22 + 2 * n)[0]->path, "runways:concrete:" + name);
  }
  // The sea without a gap, state by state, frame by frame, in load order.
  const char* folders[7] = {"1 Calm", "2 Smooth", "3 Slight", "4 Moderate",
                            "5 Rough", "6 Very Rough", "7 High"};
  // Index of reference 128. From here on a sea row's index and its reference differ by a constant,
  // which the loop relies on.
  const int first_sea = position_of("terrain:water:1 Calm:sea01.png");
  for (int t = 1; t <= 7; ++t)
    for (int w = 1; w <= 16; ++w) {
      // Sixteen frames to a state: state 3, frame 5 gives 128 + 32 + 4 = 164, and state 7, frame
      // 16 gives 239.
      const int ref = 128 + 16 * (t - 1) + (w - 1);
      SCOPED_TRACE(ref);
      const world_tex_row_struct& r = WORLD_tex_table()[first_sea + ref - 128];
      EXPECT_EQ(r.ref, ref);
      EXPECT_EQ(r.path, std::string("terrain:water:") + folders[t - 1] + ":sea" +
                            (w < 10 ? "0" : "") + std::to_string(w) + ".png");
    }
  // 7 states of 16 frames are 112 rows, so the sea starts at index 203 and a row added after it
  // breaks this check.
  EXPECT_EQ(first_sea + 112, 315);  // the sea closes the table
  for (int n = 1; n <= 23; ++n)
    EXPECT_EQ(by_ref.at(254 + n)[0]->path,
              std::string("world:moon:moon") + (n < 10 ? "0" : "") + std::to_string(n) + ".png");
  for (int k = 1; k <= 4; ++k)
    EXPECT_EQ(by_ref.at(287 + k)[0]->path,
              "world:overlays:aurora_" + std::to_string(k) + ".png");
  // The centre-line pair comes before the shoulders.
  EXPECT_LT(position_of("runways:concrete:rway_line.png"),
            position_of("runways:asphalt:rway_shoulder_l.png"));
  // Exactly one row stands between the asphalt line and the first shoulder.
  EXPECT_EQ(position_of("runways:asphalt:rway_line.png") + 2,
            position_of("runways:asphalt:rway_shoulder_l.png"));
}

TEST(WorldTexTable, FilterOfEveryReference) {
  // Written out by hand instead of read from the table, so a changed filter shows up. References
  // left out of the ranges, such as 240, get no entry, and a table row using one fails the count
  // check below.
  std::map<int, int> want;
  auto set = [&want](int lo, int hi, int filter) {
    for (int r = lo; r <= hi; ++r) want[r] = filter;
  };
  set(1, 114, FILTER_RGB);
  set(115, 118, FILTER_RGBA);
  set(119, 120, FILTER_RGB);
  set(121, 127, FILTER_RGBA);
  set(128, 239, FILTER_RGB_MIP);
  set(241, 241, FILTER_RGB);
  set(255, 277, FILTER_RGBA);
  set(288, 291, FILTER_RGBA_MIP);
  set(292, 295, FILTER_RGB_MIP);
  set(296, 297, FILTER_RGBA_MIP);
  set(298, 298, FILTER_RGB_MIP);
  set(299, 300, FILTER_RGBA_MIP);
  set(303, 306, FILTER_RGBA_MIP);
  set(307, 308, FILTER_RGB);
  set(309, 309, FILTER_RGB_MIP);
  set(310, 311, FILTER_RGB);
  set(312, 312, FILTER_RGB_MIP);
  set(313, 314, FILTER_RGBA_MIP);
  set(316, 318, FILTER_RGBA_MIP);
  set(319, 319, FILTER_RGB_MIP);
  set(320, 321, FILTER_RGBA);
  set(322, 324, FILTER_RGBA_MIP);
  set(327, 333, FILTER_RGB);
  set(349, 349, FILTER_RGBA);
  // Equal to the number of distinct references in the table; since every row's reference must also
  // be found here, neither side can hold one the other lacks.
  EXPECT_EQ(want.size(), 305u);
  for (const world_tex_row_struct& r : WORLD_tex_table()) {
    SCOPED_TRACE(r.path);
    ASSERT_EQ(want.count(r.ref), 1u);
    // Runs for each row, so all variants of one cloud reference must share the same filter.
    EXPECT_EQ(r.filter, want.at(r.ref));
  }
}

class WorldTexSteps : public ::testing::Test {
 protected:
  global_guard_class guard_;
};

// First and last load of each of the simulator's steps, and how many it makes.
TEST_F(WorldTexSteps, SimulatorLoadSequence) {
  app_program = PROG_AVIORNA;
  const struct {
    // Step 8 makes 5 loads though its references cover 13 rows, as each of the three choices loads
    // a single variant.
    int step, count, first, last;
  } cases[] = {{5, 128, 1, 241},   {6, 8, 327, 349},  {7, 10, 310, 307}, {8, 5, 296, 300},
               {9, 8, 313, 318},   {10, 23, 255, 277}, {11, 11, 288, 322}, {12, 112, 128, 239}};
  int total = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    // Built anew for each step, so the log and the draw count start from zero and hold this step
    // alone.
    world_tex_recorder_class rec(false);
    WORLD_load_texture_step(c.step);
    const auto& loads = world_tex_recorder_class::loads();
    ASSERT_EQ(static_cast<int>(loads.size()), c.count);
    EXPECT_EQ(loads.front().ref, c.first);
    EXPECT_EQ(loads.back().ref, c.last);
    for (const wtex_load_record_struct& l : loads) {
      EXPECT_EQ(l.require_tex, 1);
      EXPECT_EQ(l.load_type, LOAD_TEXTURE);
      // Looked up by path because a cloud reference alone would not tell which variant was loaded.
      const world_tex_row_struct* row = WORLD_tex_row(l.path);
      ASSERT_NE(row, nullptr) << l.path;
      EXPECT_EQ(row->ref, l.ref);
      EXPECT_EQ(row->filter, l.filter);
    }
    EXPECT_EQ(world_tex_recorder_class::draws_taken(), c.step == 8 ? 3 : 0);
    total += c.count;
  }
  // Ten fewer than the table's 315 rows: the variants not chosen, 8 cirrus, 1 puff and 1 stratus.
  EXPECT_EQ(total, 305);

  // Every reference once across the whole run; the step boundaries and the runway order.
  world_tex_recorder_class rec(false);
  run_all_steps();
  std::set<int> refs;
  std::vector<int> order;
  for (const wtex_load_record_struct& l : world_tex_recorder_class::loads()) {
    // A second load of the same reference, in the same step or a later one, fails here.
    EXPECT_TRUE(refs.insert(l.ref).second) << l.ref;
    order.push_back(l.ref);
  }
  EXPECT_EQ(refs.size(), 305u);
  // Position of a reference in the load order. The set above has no order, hence the separate
  // vector.
  auto at = [&order](int ref) { return std::find(order.begin(), order.end(), ref) - order.begin(); };
  for (int shoulder = 109; shoulder <= 112; ++shoulder) {
    EXPECT_LT(at(113), at(shoulder));
    EXPECT_LT(at(114), at(shoulder));
  }
  // Adding one demands direct succession: the last load of one step is followed at once by the
  // first load of the next.
  EXPECT_EQ(at(241) + 1, at(327));  // charts follow the taxi line
  EXPECT_EQ(at(307) + 1, at(296));
  EXPECT_EQ(at(300) + 1, at(313));
  EXPECT_EQ(at(318) + 1, at(255));
  EXPECT_EQ(at(277) + 1, at(288));
  EXPECT_EQ(at(322) + 1, at(128));
}

// The draws: before the cirrus load, after the overcast load, directly after the puff load.
TEST_F(WorldTexSteps, DrawsSitWhereTheCloudStepTakesThem) {
  app_program = PROG_AVIORNA;
  // The values are small enough to pick the first variants; only the places of the draws matter
  // here, since events hold references and not paths.
  world_tex_recorder_class rec(false, {5, 6, 7});
  WORLD_load_texture_step(WTEX_STEP_CLOUDS);
  const int D = world_tex_recorder_class::kDraw;
  EXPECT_EQ(world_tex_recorder_class::events(), (std::vector<int>{D, 296, 298, D, 299, D, 297, 300}));
}

TEST_F(WorldTexSteps, DrawPicksTheVariant) {
  app_program = PROG_AVIORNA;
  const struct {
    int cirrus_draw, puff_draw, stratus_draw;
    const char *cirrus, *puff, *stratus;
  } cases[] = {
      {0, 0, 0, "cld_cirrus_1", "cld_puff_1", "cld_stratus_1"},
      {3640, 16383, 16383, "cld_cirrus_1", "cld_puff_1", "cld_stratus_1"},
      {3641, 16384, 16384, "cld_cirrus_2", "cld_puff_2", "cld_stratus_2"},
      {29127, 16384, 16383, "cld_cirrus_8", "cld_puff_2", "cld_stratus_1"},
      {29128, 16383, 16384, "cld_cirrus_9", "cld_puff_1", "cld_stratus_2"},
      {32767, 32767, 32767, "cld_cirrus_9", "cld_puff_2", "cld_stratus_2"},
  };
  // The rows sit on both sides of each boundary and agree with draw * variants / 32768, rounded
  // down, plus one. For cirrus, 3640 * 9 = 32760 still gives 1 and 3641 * 9 = 32769 gives 2; for
  // the pairs, 16383 gives 1 and 16384 gives 2.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cirrus_draw);
    world_tex_recorder_class rec(false, {c.cirrus_draw, c.puff_draw, c.stratus_draw});
    WORLD_load_texture_step(WTEX_STEP_CLOUDS);
    const auto& loads = world_tex_recorder_class::loads();
    ASSERT_EQ(loads.size(), 5u);
    // Draws are taken in the order cirrus, puff, stratus; the loads they decide are numbers 0, 2
    // and 3, with fixed loads at 1 and 4.
    EXPECT_EQ(loads[0].path, std::string("world:clouds:") + c.cirrus + ".png");
    EXPECT_EQ(loads[2].path, std::string("world:clouds:") + c.puff + ".png");
    EXPECT_EQ(loads[3].path, std::string("world:clouds:") + c.stratus + ".png");
  }
  // The real generator takes three draws from its sequence, whatever they pick.
  world_tex_recorder_class rec(false);
  // Undoes the recorder's seams to get the default draw back; the load is then replaced again so
  // no texture is loaded. The recorder still serves to restore the defaults when the test ends.
  WORLD_tex_reset_seams();
  world_tex_seams.load = [](int, int, int ref, int, const std::string&) { return ref; };
  PLAT_rand_reset();
  WORLD_load_texture_step(WTEX_STEP_CLOUDS);
  // The fourth value of the sequence if the step took exactly three. The replay below resets the
  // generator, discards three and must meet the same value.
  const int next = PLAT_rand();
  PLAT_rand_reset();
  for (int i = 0; i < 3; ++i) PLAT_rand();
  EXPECT_EQ(PLAT_rand(), next);
}

TEST_F(WorldTexSteps, EditorAndOtherPrograms) {
  app_program = PROG_GEOWEAVE;
  world_tex_recorder_class rec(false, {1, 2, 3});
  run_all_steps();
  const auto& loads = world_tex_recorder_class::loads();
  // The editor loads only the eight references of step 6 and the 112 sea frames of step 12, 120 in
  // all, in that order.
  std::vector<int> want = {327, 328, 329, 330, 331, 332, 333, 349};
  for (int ref = 128; ref <= 239; ++ref) want.push_back(ref);
  std::vector<int> got;
  for (const wtex_load_record_struct& l : loads) got.push_back(l.ref);
  EXPECT_EQ(got, want);
  EXPECT_EQ(loads.size(), 120u);
  // Three draws were on offer and none was used, as the editor's run skips the cloud step.
  EXPECT_EQ(world_tex_recorder_class::draws_taken(), 0);

  for (int program : {PROG_HULLCRAFT, PROG_METEODESK, PROG_CAMBREL}) {
    // Clears the state that loads refers to, so the editor's checks must all come before this
    // loop.
    world_tex_recorder_class other(false);
    app_program = program;
    run_all_steps();
    EXPECT_TRUE(world_tex_recorder_class::loads().empty()) << program;
  }
}

}  // namespace
