// The command vocabulary of object files and the command builder's batches, drops, resets and
// cockpit-texture brackets.
#include <sstream>

#include "tests/scenery/draw/obj_fixture.h"

namespace {

// Checks two stages of object reading: a command word or number is turned into a type and a count,
// and build_cmd then turns commands into a model's act list. The first half feeds small streams to
// get_poly_type and catches its fatal alerts. The second half writes commands as steps, replays
// them through build_cmd and compares the command numbers left in the list. build_cmd remembers
// earlier commands both in the obj_build_state passed to it and in globals such as prev_cmd, so
// what a test expects depends on what was built before.
class obj_vocab_test : public obj_test {};

// One row of the table below; count is checked only when type is nonzero, and bad_word only when
// it is 0.
struct word_case {
  const char* input;  // the stream get_poly_type reads
  int version;
  int type;   // 0: the bad-command alert
  int count;
  const char* bad_word;  // the alert's fourth line
};

TEST_F(obj_vocab_test, TypesOfWordsAndCodes) {
  // Version 700 rows hold words and version 2 rows hold numbers. Letter case is not ignored
  // everywhere: "Quad" and "Attr_Cull" pass, yet "attr_blend" is refused while "ATTR_blend" gives
  // 40. A comma ends a word, as in "quad,". In version 2 a code such as -3 gives type 9 with the
  // negated code, 3, as its count.
  const word_case cases[] = {
      {"QUAD\n", 700, 4, 4, ""},
      {"Quad\n", 700, 4, 4, ""},
      {"quad\n", 700, 4, 4, ""},
      {"Attr_Cull\n", 700, 34, 0, ""},
      {"quads\n", 700, 0, 0, "quads"},
      {"quad_\n", 700, 0, 0, "quad_"},
      {"shade_flat\n", 700, 24, 0, ""},
      {"ATTR_shade_flat\n", 700, 24, 0, ""},
      {"shade_smooth ", 700, 25, 0, ""},
      {"ATTR_shade_smooth\t", 700, 25, 0, ""},
      {"ATTR_blend\n", 700, 40, 0, ""},
      {"attr_blend\n", 700, 0, 0, "attr_blend"},
      {"quad,", 700, 4, 4, ""},
      {"polygon 6\n", 700, 8, 6, ""},
      {"tri_fan 0\n", 700, 11, 0, ""},
      {"quad_hard\r\n", 700, 7, 4, ""},
      {"end", 700, 99, 0, ""},
      {"5\n", 2, 7, 4, ""},
      {"6\n", 2, 4, 4, ""},
      {"7\n", 2, 4, 4, ""},
      {"8\n", 2, 6, 4, ""},
      {"99\n", 2, 99, 0, ""},
      {"0\n", 2, 9, 0, ""},
      {"-3\n", 2, 9, 3, ""},
      {"12\n", 2, 9, -12, ""},
      {"quad\n", 3, 0, 0, ""},   // no such version: nothing read
      {"", 700, 0, 0, ""},       // the data ends before "end"
      {"\n\n  ", 700, 0, 0, ""},
  };
  for (const word_case& c : cases) {
    SCOPED_TRACE(std::string(c.input) + " version " + std::to_string(c.version));
    std::istringstream in(c.input);
    // Starting at -1, which no row expects, shows up a call that returns without setting them.
    int type = -1, count = -1;
    auto fatal = TEST_fatal_of([&] { type = get_poly_type(in, "Objects:x.obj", c.version, &count); });
    if (c.type == 0) {
      ASSERT_TRUE(fatal.has_value());
      EXPECT_EQ(fatal->lines[0], "Bad polygon type in the following:");
      EXPECT_EQ(fatal->lines[1], "Objects:x.obj");
      EXPECT_EQ(fatal->lines[2], "I cannot find a poly type for:");
      EXPECT_EQ(fatal->lines[3], c.bad_word);
    } else {
      // The streamed text is evaluated only when the assertion fails, which is when fatal holds an
      // alert, so the dereference is sound.
      ASSERT_FALSE(fatal.has_value()) << fatal->lines[0];
      EXPECT_EQ(type, c.type);
      EXPECT_EQ(count, c.count);
    }
  }
}

TEST_F(obj_vocab_test, EveryVersionTwoCodeHasAType) {
  for (int code = -50; code <= 120; ++code) {
    int count = 0;
    EXPECT_NE(OBJ_type_of_code(code, &count), 0) << code;
  }
  int count = 0;
  // The lowest int, written this way because 2147483648 does not fit an int. Its plain negation
  // would overflow, yet the count must still come out positive.
  EXPECT_EQ(OBJ_type_of_code(-2147483647 - 1, &count), 9);
  EXPECT_GT(count, 0);
}

TEST_F(obj_vocab_test, AnUnreadableCountIsTheScanningAlert) {
  // The word itself is valid, so the alert must come from reading the count, and its first line
  // differs from the bad-command one.
  std::istringstream in("polygon six\n");
  int count = 0;
  auto fatal = TEST_fatal_of([&] { get_poly_type(in, "Objects:x.obj", 700, &count); });
  ASSERT_TRUE(fatal.has_value());
  EXPECT_EQ(fatal->lines[0], "File-scanning error!");
}

// ---- command building --------------------------------------------------------------------------

// One step of a building row: a command with up to three values.
struct step {
  int cmd;
  std::vector<float> dat;
};

// The acts expected from one whole quad, prim(4, 15, 4, 19): header, normal, four vertices, end.
std::vector<int> Q() { return {4, 12, 15, 15, 15, 15, 19}; }

// A primitive as the reader hands it over: header, normal, vertices, end.
std::vector<step> prim(int header, int vertex, int n, int end, bool normal = true) {
  std::vector<step> out = {{header, {}}};
  if (normal) out.push_back({12, {}});
  for (int i = 0; i < n; ++i) out.push_back({vertex, {1, 2, 3, 0, 0}});
  out.push_back({end, {}});
  return out;
}

// Joins step lists in order to make a row's input; the overload below does the same for expected
// command numbers.
std::vector<step> cat(std::vector<std::vector<step>> parts) {
  std::vector<step> out;
  for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

std::vector<int> cat(std::vector<std::vector<int>> parts) {
  std::vector<int> out;
  for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

struct build_case {
  const char* name;
  std::vector<step> steps;
  std::vector<int> acts;
};

TEST_F(obj_vocab_test, BuildingRows) {
  const std::vector<step> quad = prim(4, 15, 4, 19);
  const std::vector<step> cockpit = prim(5, 15, 4, 19);
  // Where neighbours join, the first one's end and the second one's header both vanish: two quads
  // give a single 4 and a single 19. Types 6, 7 and 8 stay separate. Act 39 comes before the first
  // cockpit primitive and 38 before the next ordinary one; a reset between cockpit quads breaks
  // the join but adds neither.
  const build_case cases[] = {
      {"three lights", cat({prim(1, 13, 1, 17, false), prim(1, 13, 1, 17, false),
                            prim(1, 13, 1, 17, false)}),
       {1, 13, 13, 13, 17}},
      {"quad, redundant smooth shading, quad", cat({quad, {{25, {}}}, quad}),
       {4, 12, 15, 15, 15, 15, 12, 15, 15, 15, 15, 19}},
      {"quad, flat shading, quad", cat({quad, {{24, {}}}, quad}), cat({Q(), {24}, Q()})},
      {"cockpit quad, quad", cat({cockpit, quad}),
       cat({{39, 5, 12, 15, 15, 15, 15, 19, 38}, Q()})},
      {"two cockpit quads", cat({cockpit, cockpit}),
       {39, 5, 12, 15, 15, 15, 15, 12, 15, 15, 15, 15, 19}},
      {"reset at the start", {{37, {}}}, {37}},
      {"emission then reset", {{29, {1, 1, 1}}, {37, {}}}, {29, 29, 37}},
      {"offset 2.7 twice", {{35, {2.7f}}, {35, {2.7f}}}, {35, 35}},
      {"offset 2 twice", {{35, {2}}, {35, {2}}}, {35}},
      {"reset keeps the cockpit texture", cat({cockpit, {{37, {}}}, cockpit, quad}),
       cat({{39, 5, 12, 15, 15, 15, 15, 19, 37, 5, 12, 15, 15, 15, 15, 19, 38}, Q()})},
      {"hard quads twice", cat({prim(7, 15, 4, 19), prim(7, 15, 4, 19)}),
       {7, 12, 15, 15, 15, 15, 19, 7, 12, 15, 15, 15, 15, 19}},
      {"movie quads twice", cat({prim(6, 16, 4, 20), prim(6, 16, 4, 20)}),
       {6, 12, 16, 16, 16, 16, 20, 6, 12, 16, 16, 16, 16, 20}},
      {"polygons twice", cat({prim(8, 15, 3, 19), prim(8, 15, 3, 19)}),
       {8, 12, 15, 15, 15, 19, 8, 12, 15, 15, 15, 19}},
  };
  for (const build_case& c : cases) {
    SCOPED_TRACE(c.name);
    vec_mod.clear();
    // Without this the last command of the previous row could join with, or suppress, the first of
    // this one.
    OBJ_reset_build_memory();
    const int M = OBJ_new_model("m");
    // A fresh state for each row, so that values set by an earlier row cannot make a command look
    // redundant.
    obj_build_state state;
    int C = 0;
    for (const step& s : c.steps)
      build_cmd(M, 0, &C, s.cmd, s.dat.empty() ? nullptr : s.dat.data(),
                static_cast<int>(s.dat.size()), &state);
    EXPECT_EQ(OBJT_acts(M), c.acts);
  }
}

TEST_F(obj_vocab_test, ResetRestoresTheDefaultValues) {
  const int M = OBJ_new_model("m");
  obj_build_state state;
  int C = 0;
  const float emission[3] = {1, 1, 1};
  build_cmd(M, 0, &C, 29, emission, 3, &state);
  build_cmd(M, 0, &C, 37, nullptr, 0, &state);
  const auto& list = vec_mod[M].vec_lod[0].vec_act;
  // Must stop the test on failure, since list[1] is indexed next. The three acts are the emission,
  // the restoring emission and the reset.
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[1].dat[0], 0.0f);
  EXPECT_EQ(list[1].dat[1], 0.0f);
  EXPECT_EQ(list[1].dat[2], 0.0f);
  // The remembered value must return to the default along with the list, or later emission
  // commands would be compared with a stale one.
  EXPECT_EQ(state.emission[0], 0.0f);
  EXPECT_EQ(C, 2);
}

TEST_F(obj_vocab_test, ANewLevelStartsAFreshRun) {
  const int M = OBJ_new_model("m");
  // The second level has to exist before build_cmd is given level 1.
  vec_mod[M].vec_lod.emplace_back();
  obj_build_state state;
  int C = 0;
  for (const step& s : prim(4, 15, 4, 19)) build_cmd(M, 0, &C, s.cmd, nullptr, 0, &state);
  // The same state and C carry on from level 0, whose last primitive was also a type 4, so only
  // the change of level keeps the first quad here from joining it.
  for (const step& s : cat({prim(4, 15, 4, 19), prim(4, 15, 4, 19)}))
    build_cmd(M, 1, &C, s.cmd, nullptr, 0, &state);
  EXPECT_EQ(OBJT_acts(M, 1), cat({Q(), Q()}));

}

TEST_F(obj_vocab_test, AJoinOnAnEmptyListIsTheBogusDeleteAlert) {
  const int M = OBJ_new_model("m");
  // Forges the memory of a type 4 just built at this model and level while its list is still
  // empty, so the join finds no end to delete.
  prev_M = M;
  prev_L = 0;
  prev_cmd = 4;
  obj_build_state state;
  int C = 0;
  auto fatal = TEST_fatal_of([&] { build_cmd(M, 0, &C, 4, nullptr, 0, &state); });
  ASSERT_TRUE(fatal.has_value());
  EXPECT_EQ(fatal->lines[0], "Bogus delete");
}

}  // namespace
