// The object reader: header, texture line, commands of both versions, levels of detail, the
// culling sphere, the default far distance and the normals; the safety of malformed numbers and
// short primitives; the cache, textures and the per-frame cut of build_obs; build_obs_lib.
#include <cfloat>
#include <cmath>
#include <filesystem>

#include "tests/scenery/draw/obj_fixture.h"
#include "tests/scenery/formats/scenery_io_scope.h"
#include "tests/support/obj/obj_gl_recorder.h"
#include "tests/support/obj/obj_writer.h"
#include "tests/support/scenery_res_fake.h"
#include "tests/support/test_support.h"

namespace {

// Adds nothing to the fixture; it gives the reader tests a suite name of their own.
class obj_read_test : public obj_test {};

// Finds the nth record with the given code, counted from 0. The && tests the code first, so nth
// drops on matches alone: nth 1 skips one match and returns the second. The pointer leads into the
// model's own list, so use it before that model is cleared.
const vec_act_struct* first_of(int M, int act, int L = 0, int nth = 0) {
  for (const vec_act_struct& a : vec_mod[M].vec_lod[L].vec_act)
    if (a.act == act && nth-- == 0) return &a;
  // Fewer than nth + 1 matches end here, so check the result where the record might be absent.
  return nullptr;
}

TEST_F(obj_read_test, HeaderAndTextureLine) {
  // A lower-case platform letter, an unknown version, a file that stops after its first line and a
  // letter with text stuck to it are each turned down with -1 and no new model.
  EXPECT_EQ(read("a\n700\nOBJ\nwall\nend\n"), -1);
  EXPECT_EQ(read("A\n701\nOBJ\nwall\nend\n"), -1);
  EXPECT_EQ(read("A\n"), -1);
  EXPECT_EQ(read("Ix"), -1);
  EXPECT_TRUE(vec_mod.empty());

  std::string tex;
  const int M = read("A\n700 // the version\nOBJ a comment\nwall // the texture\nquad\n"
                     "0 0 0 0 0\n0 0 1 0 1\n1 0 1 1 1\n1 0 0 1 0\nend\n",
                     "Objects:t.obj", 1.0f, &tex);
  // Index 0 also shows that the four refused texts above left no entry behind.
  ASSERT_EQ(M, 0);
  EXPECT_EQ(tex, "wall");
  // How to read the expected lists here: 4 opens the quad batch, 12 is a normal, each 15 is a
  // vertex, 19 closes the batch and 37 ends the model's last list.
  EXPECT_EQ(OBJT_acts(M), (std::vector<int>{4, 12, 15, 15, 15, 15, 19, 37}));

  // Version 2 has no OBJ line: its texture name follows the version.
  const int M2 = read("I\n2\nbrick\n4 0 1 0 1\n0 0 0\n0 0 1\n1 0 1\n1 0 0\n99\n", "Objects:b.obj",
                      1.0f, &tex);
  ASSERT_GE(M2, 0);
  EXPECT_EQ(tex, "brick");
  EXPECT_EQ(OBJT_acts(M2), (std::vector<int>{4, 12, 15, 15, 15, 15, 19, 37}));

  // A name of more than 149 characters is cut.
  read("A\n700\nOBJ\n" + std::string(200, 'n') + "\nend\n", "Objects:long.obj", 1.0f, &tex);
  // The 200 characters on the line come back as the first 149, and the reader still goes on to the
  // end keyword behind them.
  EXPECT_EQ(tex, std::string(149, 'n'));
}

TEST_F(obj_read_test, LineEndsAndSeparators) {
  const std::string quad_lines = "0 0 0 0 0\n0 0 1 0 1\n1 0 1 1 1\n1 0 0 1 0\n";
  // The cases below differ in separators, line ends and comments alone, so they must all produce
  // this one list.
  const std::vector<int> one_quad = {4, 12, 15, 15, 15, 15, 19, 37};
  struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"keyword then a tab", "A\n700\nOBJ\nw\nquad\t// c\n" + quad_lines + "end"},
      {"keyword then a comma", "A\n700\nOBJ\nw\nquad,\n" + quad_lines + "end\n"},
      {"CR LF throughout", "A\r\n700\r\nOBJ\r\nw\r\nquad\r\n" +
                               OBJW_replace(OBJW_replace(OBJW_replace(OBJW_replace(quad_lines,
                               "0\n", "0\r\n"), "1\n", "1\r\n"), "0\n", "0\r\n"), "1\n", "1\r\n") +
                               "end\r\n"},
      {"blank lines", "A\n700\nOBJ\n\nw\n\n\nquad\n" + quad_lines + "\n\nend"},
      {"comment behind the fourth vertex",
       "A\n700\nOBJ\nw\nquad // a comment\n0 0 0 0 0\n0 0 1 0 1\n1 0 1 1 1\n1 0 0 1 0 // last\nend\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // With the list emptied for each case, a successful read has to return index 0.
    vec_mod.clear();
    vec_mod_index.clear();
    int M = -1;
    // A fatal alert inside the lambda is caught and reported, which leaves M at -1; without the
    // catch a single bad case would hide the ones after it.
    auto fatal = TEST_fatal_of([&] { M = read(c.text); });
    ASSERT_FALSE(fatal.has_value()) << fatal->lines[0] << " / " << fatal->lines[3];
    ASSERT_EQ(M, 0);
    EXPECT_EQ(OBJT_acts(M), one_quad);
    // Record 3 is the second vertex (after the batch header, the normal and the first vertex), and
    // its z is 1 in the text. A separator taken as a value would shift the numbers and show up
    // here.
    EXPECT_EQ(vec_mod[M].vec_lod[0].vec_act[3].dat[2], 1.0f);
  }
}

TEST_F(obj_read_test, MalformedFilesEndInTheirAlerts) {
  // Valid up to and including the texture name, so in the cases that start with it the alert must
  // come from the body that follows.
  const std::string head = "A\n700\nOBJ\nw\n";
  struct {
    const char* name;
    std::string text;
    const char* first_line;
  } cases[] = {
      {"words behind the second vertex",
       head + "quad\n0 0 0 0 0\n0 0 1 0 1 words here\n1 0 1 1 1\n1 0 0 1 0\nend\n",
       "File-scanning error!"},
      {"nan", head + "quad\n0 0 0 0 0\nnan 0 1 0 1\n1 0 1 1 1\n1 0 0 1 0\nend\n",
       "File-scanning error!"},
      {"inf", head + "light\n0 inf 0 1 1 1\nend\n", "File-scanning error!"},
      {"1e999", head + "ATTR_LOD 0 1e999\nend\n", "File-scanning error!"},
      {"overflow by the factor", head + "light\n3e38 0 0 1 1 1\nend\n", "File-scanning error!"},
      {"cut inside a vertex", head + "quad\n0 0 0 0 0\n0 0", "File-scanning error!"},
      {"no end", head + "light\n0 0 0 1 1 1\n", "Bad polygon type in the following:"},
      {"a bad word", head + "qaud\n", "Bad polygon type in the following:"},
      {"version 2 cut", "I\n2\nw\n4 0 1 0 1\n0 0 0\n", "File-scanning error!"},
      {"version 2 without 99", "I\n2\nw\n1 10 10 10\n0 0 0\n", "File-scanning error!"},
      {"cut after the version", "A\n700\n", "File-scanning error!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // 3e38 fits in a float, but times 3.28 it is about 9.8e38, past the float limit of roughly
    // 3.4e38. The overflow therefore arises after parsing, when the factor is applied; the other
    // cases keep 1 so that their own defect is what triggers the alert.
    const float factor = std::string(c.name) == "overflow by the factor" ? 3.28f : 1.0f;
    auto fatal = TEST_fatal_of([&] { read(c.text, "Objects:bad.obj", factor); });
    ASSERT_TRUE(fatal.has_value());
    EXPECT_EQ(fatal->lines[0], c.first_line);
    bool names_file = false;
    for (int i = 1; i < 4; ++i) names_file |= fatal->lines[i] == "Objects:bad.obj";
    EXPECT_TRUE(names_file);
  }
}

TEST_F(obj_read_test, ValuesAsStored) {
  // Light colours are tenths, without a limit.
  int M = read("A\n700\nOBJ\nw\nlight\n0 5 0 10 10 10\nlight\n0 5 0 150 0 0\nend\n");
  ASSERT_GE(M, 0);
  // In a light record dat[0] to dat[2] hold the position and dat[3] to dat[5] the colour. The
  // file's 10 becomes 1.0 and its 150 becomes 15.0, which shows that nothing clamps the value to
  // 1.
  const vec_act_struct* l1 = first_of(M, 13, 0, 0);
  const vec_act_struct* l2 = first_of(M, 13, 0, 1);
  ASSERT_TRUE(l1 && l2);
  EXPECT_FLOAT_EQ(l1->dat[3], 1.0f);
  EXPECT_FLOAT_EQ(l1->dat[5], 1.0f);
  EXPECT_FLOAT_EQ(l2->dat[3], 15.0f);
  EXPECT_EQ(l2->dat[4], 0.0f);

  // Version-2 texture values 1 0 1 0 on the corners.
  M = read("I\n2\nw\n4 1 0 1 0\n0 0 0\n0 0 1\n1 0 1\n1 0 0\n99\n");
  // Each row is s, then t, in the order the corners stand in the file. The first corner gets 0 0
  // although the code line begins with 1, so the order in which the four numbers are handed out
  // matters.
  const float want_st[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  for (int v = 0; v < 4; ++v) {
    const vec_act_struct* a = first_of(M, 15, 0, v);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->dat[3], want_st[v][0]) << v;
    EXPECT_EQ(a->dat[4], want_st[v][1]) << v;
  }

  // Code -3: three pairs of ten numbers, a normal before each pair.
  std::string pairs;
  // A line holds two positions, then both s values, then both t values. For p = 1 that is (1,0,0)
  // and (1,0,1), with s 0.1 and 0.2 and t 0.3 and 0.4.
  for (int p = 0; p < 3; ++p) pairs += std::to_string(p) + " 0 0 " + std::to_string(p) + " 0 1 0.1 0.2 0.3 0.4\n";
  M = read("I\n2\nw\n-3\n" + pairs + "99\n");
  // After the header 9 the group 12, 15, 15 comes three times, once per pair, before the closing
  // 19 and 37.
  EXPECT_EQ(OBJT_acts(M), (std::vector<int>{9, 12, 15, 15, 12, 15, 15, 12, 15, 15, 19, 37}));
  const vec_act_struct* second = first_of(M, 15, 0, 1);
  EXPECT_FLOAT_EQ(second->dat[2], 1.0f);
  EXPECT_FLOAT_EQ(second->dat[3], 0.2f);  // s of the pair's second vertex
  EXPECT_FLOAT_EQ(second->dat[4], 0.4f);  // t of the pair's second vertex

  // Version-2 lines take their code line's colour; 7 and 6 are plain quads, 5 hard, 8 movie.
  M = read("I\n2\nw\n2 10 0 5\n0 0 0\n1 1 1\n5 0 1 0 1\n0 0 0\n0 0 1\n1 0 1\n1 0 0\n"
           "8 0 1 0 1\n0 0 0\n0 0 1\n1 0 1\n1 0 0\n99\n");
  // Three batches with their own opening and closing codes: 2 to 18 for the line, 7 to 19 for the
  // hard quad and 6 to 20 for the movie quad, whose corners are 16 instead of 15.
  EXPECT_EQ(OBJT_acts(M), (std::vector<int>{2, 14, 14, 18, 7, 12, 15, 15, 15, 15, 19, 6, 12, 16,
                                            16, 16, 16, 20, 37}));
  // The second end point has a position alone in the file, so its colour must come from the code
  // line: 10 0 5 gives 1.0, 0 and 0.5.
  EXPECT_FLOAT_EQ(first_of(M, 14, 0, 1)->dat[3], 1.0f);
  EXPECT_FLOAT_EQ(first_of(M, 14, 0, 1)->dat[5], 0.5f);

  // Version-700 coordinates take the factor; smoke offsets and distances do not.
  M = read("A\n700\nOBJ\nw\nsmoke_white 1 2 3 4\nlight\n1 2 3 1 1 1\nATTR_LOD 0 10\nend\n",
           "Objects:f.obj", 2.0f);
  // With a factor of 2 the light's y goes from 2 to 4, while the smoke record keeps its 1 and 4.
  // The far distance of 10 is stored as 100; had it been scaled too, it would be 400.
  EXPECT_EQ(first_of(M, 23)->dat[0], 1.0f);
  EXPECT_EQ(first_of(M, 23)->dat[3], 4.0f);
  EXPECT_EQ(first_of(M, 13)->dat[1], 4.0f);
  EXPECT_EQ(vec_mod[M].vec_lod[0].dis_far_sqr, 100.0f);
}

TEST_F(obj_read_test, LevelsOfDetail) {
  const std::string quad = "quad\n0 0 0 0 0\n0 0 1 0 1\n1 0 1 1 1\n1 0 0 1 0\n";
  int M = read("A\n700\nOBJ\nw\nATTR_LOD 0 500\n" + quad + "ATTR_LOD 500 2000\n" + quad + "end\n");
  ASSERT_EQ(vec_mod[M].vec_lod.size(), 2u);
  // Distances are stored squared: 500 gives 250000 and 2000 gives 4000000. The far limit of level
  // 0 equals the near limit of level 1, so no gap lies between them.
  EXPECT_EQ(vec_mod[M].vec_lod[0].dis_near_sqr, 0.0f);
  EXPECT_EQ(vec_mod[M].vec_lod[0].dis_far_sqr, 250000.0f);
  EXPECT_EQ(vec_mod[M].vec_lod[1].dis_near_sqr, 250000.0f);
  EXPECT_EQ(vec_mod[M].vec_lod[1].dis_far_sqr, 4000000.0f);
  // ATTR_LOD leaves a 36 in the list that is current when it is read. The first one therefore
  // opens level 0, and the second one closes it before level 1 begins.
  EXPECT_EQ(OBJT_acts(M, 0), (std::vector<int>{36, 4, 12, 15, 15, 15, 15, 19, 36}));
  EXPECT_EQ(OBJT_acts(M, 1), (std::vector<int>{4, 12, 15, 15, 15, 15, 19, 37}));

  // A first ATTR_LOD after geometry leaves it in level 0.
  M = read("A\n700\nOBJ\nw\n" + quad + "ATTR_LOD 0 300\n" + quad + "end\n");
  // The range given late applies to the whole level, including the quad in front of it, and no
  // second level is made. In the list the 36 sits between the two quads.
  ASSERT_EQ(vec_mod[M].vec_lod.size(), 1u);
  EXPECT_EQ(vec_mod[M].vec_lod[0].dis_far_sqr, 90000.0f);
  EXPECT_EQ(OBJT_acts(M, 0), (std::vector<int>{4, 12, 15, 15, 15, 15, 19, 36, 4, 12, 15, 15, 15,
                                               15, 19, 37}));
}

TEST_F(obj_read_test, SphereAndFarDistance) {
  // The centre is the middle of the bounding box and the radius its full diagonal, not half of it.
  // For the 10 x 4 x 2 box that is the root of 100 + 16 + 4 = 120, about 10.95. A single point has
  // no extent, so its radius and far distance are 0; without vertices the centre stays at the
  // origin.
  struct {
    const char* name;
    std::string body;
    float centre[3];
    float radius;
    float far_dis;  // m; -1: not checked
  } cases[] = {
      {"one light", "light\n3 4 5 1 1 1\n", {3, 4, 5}, 0.0f, 0.0f},
      {"no vertices", "ATTR_shade_flat\n", {0, 0, 0}, 0.0f, 0.0f},
      {"a 10 x 4 x 2 box", "line\n0 0 0 1 1 1\n10 4 2 1 1 1\n", {5, 2, 1},
       std::sqrt(120.0f), 2.0f * 512.0f / std::tan(30.0f * float(M_PI) / 180.0f) * 1.5f},
      {"-1..3, 0..4, 2..2", "tri\n-1 0 2 0 0\n3 4 2 0 0\n0 0 2 0 0\n", {1, 2, 2},
       std::sqrt(32.0f), -1.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int M = read("A\n700\nOBJ\nw\n" + c.body + "end\n");
    ASSERT_GE(M, 0);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(vec_mod[M].cull_center_xyz[i], c.centre[i]);
    EXPECT_NEAR(vec_mod[M].cull_radius, c.radius, 1e-4f);
    // A case with -1 skips this check. The stored value is squared, hence the root before
    // comparing in metres.
    if (c.far_dis >= 0.0f) {
      EXPECT_NEAR(std::sqrt(vec_mod[M].vec_lod[0].dis_far_sqr), c.far_dis, 0.01f);
    }
  }
  // Half of 1024 pixels is 512 and half of 60 degrees is 30, whose tangent is about 0.577: 2 * 512
  // / 0.577 * 1.5 gives about 2660.4.
  EXPECT_NEAR(OBJ_default_far_dis(10, 4, 2, 60, 1024), 2660.4f, 0.1f);
}

TEST_F(obj_read_test, FarDistanceIsAlwaysFinite) {
  // The reference for the fallbacks below: a 45 degree view on a window 1024 pixels wide.
  const float fine = OBJ_default_far_dis(10, 4, 2, 45, 1024);
  // An unusable angle is replaced by 45 degrees. 0.5 and 179.5 count as unusable too, though their
  // tangents are finite, so the accepted range is narrower than 0 to 180.
  for (float fov : {0.0f, 180.0f, -5.0f, 0.5f, 179.5f, NAN, INFINITY})
    EXPECT_EQ(OBJ_default_far_dis(10, 4, 2, fov, 1024), fine) << fov;
  // A width of zero or less is replaced by 1024, again giving exactly the reference value.
  EXPECT_EQ(OBJ_default_far_dis(10, 4, 2, 45, 0), fine);
  EXPECT_EQ(OBJ_default_far_dis(10, 4, 2, 45, -7), fine);
  // Sizes near the float limit, a tiny angle and a huge width together would overflow a plain
  // float product; the result must still be finite.
  EXPECT_TRUE(std::isfinite(OBJ_default_far_dis(3e38f, 3e38f, 3e38f, 1, 1 << 30)));
  EXPECT_EQ(OBJ_default_far_dis(0, 0, 0, 60, 1024), 0.0f);
  // A model read before the window exists still gets a finite far distance.
  ren.FOV = 0.0f;
  // Both fallbacks apply at once here. The line's end points span the same 10 x 4 x 2 box as the
  // reference, so the stored value has to be the square of fine.
  mnw.x_res_now = 0;
  const int M = read("A\n700\nOBJ\nw\nline\n0 0 0 1 1 1\n10 4 2 1 1 1\nend\n");
  EXPECT_FLOAT_EQ(vec_mod[M].vec_lod[0].dis_far_sqr, fine * fine);
}

// One primitive or more as object text, with the normals expected from the records of code 12.
struct normal_case {
  const char* name;
  std::string body;
  std::vector<std::vector<float>> normals;  // in list order
};

TEST_F(obj_read_test, Normals) {
  // The flat shapes lie in the plane y = 0 and give (0,-1,0), whereas a shape too short or too
  // degenerate for a normal gets (0,1,0). The opposite signs tell a computed normal from the
  // default. A strip of five vertices yields two computed normals and one default, and a fan of
  // three has defaults on both sides of its computed one.
  const normal_case cases[] = {
      {"quad", "quad\n0 0 0 0 0\n0 0 1 0 0\n1 0 1 0 0\n1 0 0 0 0\n", {{0, -1, 0}}},
      {"three equal points", "quad\n1 1 1 0 0\n1 1 1 0 0\n1 1 1 0 0\n2 0 0 0 0\n", {{0, 1, 0}}},
      {"polygon of two", "polygon 2\n0 0 0 0 0\n1 0 0 0 0\nquad\n0 0 0 0 0\n0 0 1 0 0\n1 0 1 0 0\n"
                         "1 0 0 0 0\n",
       {{0, 1, 0}, {0, -1, 0}}},
      {"polygon of none at the end", "polygon 0\n", {{0, 1, 0}}},
      {"tri strip, odd count",
       "tri_strip 5\n0 0 0 0 0\n0 0 1 0 0\n1 0 0 0 0\n1 0 1 0 0\n2 0 0 0 0\n",
       {{0, -1, 0}, {0, -1, 0}, {0, 1, 0}}},
      {"tri strip of two", "tri_strip 2\n0 0 0 0 0\n0 0 1 0 0\n", {{0, 1, 0}}},
      {"quad strip", "quad_strip 4\n0 0 0 0 0\n0 0 1 0 0\n1 0 0 0 0\n1 0 1 0 0\n",
       {{0, -1, 0}, {0, -1, 0}}},
      {"quad strip of one pair", "quad_strip 2\n0 0 0 0 0\n0 0 1 0 0\n", {{0, 1, 0}}},
      {"fan of three", "tri_fan 3\n0 0 0 0 0\n0 0 1 0 0\n1 0 0 0 0\n",
       {{0, 1, 0}, {0, -1, 0}, {0, 1, 0}}},
      {"fan of two", "tri_fan 2\n0 0 0 0 0\n0 0 1 0 0\n", {{0, 1, 0}, {0, 1, 0}}},
  };
  for (const normal_case& c : cases) {
    SCOPED_TRACE(c.name);
    vec_mod.clear();
    vec_mod_index.clear();
    const int M = read("A\n700\nOBJ\nw\n" + c.body + "end\n");
    ASSERT_EQ(M, 0);
    std::vector<std::vector<float>> got;
    for (const vec_act_struct& a : vec_mod[M].vec_lod[0].vec_act)
      if (a.act == 12) got.push_back({a.dat[0], a.dat[1], a.dat[2]});
    // An ASSERT, because the loop below indexes both lists by the same i.
    ASSERT_EQ(got.size(), c.normals.size());
    for (size_t i = 0; i < got.size(); ++i)
      for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[i][k], c.normals[i][k], 1e-6f) << i << " " << k;
  }
}

TEST_F(obj_read_test, TenThousandPrimitivesReadInOnePass) {
  // The writer helpers build the text, so the count given here must agree with the 10000 in the
  // expected size below.
  const std::string text = OBJW_write_700(OBJW_box_object(10000, 1.0f));
  const int M = read(text);
  // The sum is 50003: one header, five records for each quad, one batch end and one list end. A
  // batch per quad would take seven records each and come to 70001.
  ASSERT_GE(M, 0);
  // Consecutive quads share one batch: one header, a normal and four corners per quad.
  EXPECT_EQ(vec_mod[M].vec_lod[0].vec_act.size(), 1u + 10000u * 5u + 1u + 1u);
}

// ---- the cache --------------------------------------------------------------------------------

class obj_cache_test : public obj_test {
 protected:
  // The folder path and rel are joined without a separator, so the folder path has to end in one.
  // Parent folders are made first because writing a file does not create them.
  void put(const std::string& rel, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(tmp_.path() + rel).parent_path());
    TEST_write_file(tmp_.path() + rel, bytes);
  }
  // Must stay ahead of scope_, which takes its path on construction. Members are destroyed in
  // reverse order, so the folder also outlives the scope that points to it.
  temp_folder_class tmp_;
  scenery_io_scope_class scope_{tmp_.path()};
  // Records the drawing calls a load makes, so that tests can count them and check their order.
  obj_gl_recorder_class gl_;
};

const char kQuadObj[] = "A\n700\nOBJ\nwall\nquad\n0 0 0 0 0\n0 0 1 0 1\n1 0 1 1 1\n1 0 0 1 0\nend\n";

TEST_F(obj_cache_test, OnePathOneModel) {
  // Stands in for the texture lookup and loading and keeps a record of the calls; with find_all
  // set, the lookups succeed.
  scenery_res_fake_class door;
  door.find_all = true;
  put("Objects/wall.obj", kQuadObj);
  const int M = build_obs("Objects/wall.obj", 1, 0);
  ASSERT_EQ(M, 0);
  EXPECT_EQ(build_obs("Objects/wall.obj", 1, 0), M);
  EXPECT_EQ(vec_mod.size(), 1u);
  // The last argument 1 bypasses the cache and adds a second model for the same path. The index
  // goes on naming the first one, so later plain calls still get M.
  const int forced = build_obs("Objects/wall.obj", 1, 1);
  EXPECT_EQ(forced, 1);
  EXPECT_EQ(vec_mod_index.at("Objects/wall.obj"), M);
  EXPECT_EQ(vec_mod[M].path, "Objects/wall.obj");

  // A missing file adds nothing and is tried again.
  EXPECT_EQ(build_obs("Objects/late.obj", 1, 0), -1);
  // Still the first model and the forced one: the failed load left neither an empty model nor a
  // remembered failure, which is why the same call succeeds once the file exists.
  EXPECT_EQ(vec_mod.size(), 2u);
  put("Objects/late.obj", kQuadObj);
  EXPECT_EQ(build_obs("Objects/late.obj", 1, 0), 2);

  // A file of another kind is refused quietly.
  put("Objects/other.obj", "I\n800\nLIBRARY\n");
  // The header belongs to a library, so the answer is -1 without an alert, and the list keeps its
  // three models.
  EXPECT_EQ(build_obs("Objects/other.obj", 1, 0), -1);
  EXPECT_EQ(vec_mod.size(), 3u);
}

TEST_F(obj_cache_test, Textures) {
  put("Objects/wall.obj", kQuadObj);
  {
    // No texture beside it: the blank texture and no night texture.
    scenery_res_fake_class door;
    const int M = build_obs("Objects/wall.obj", 1, 0);
    EXPECT_EQ(vec_mod[M].tex_ref_1, 1843);
    EXPECT_EQ(vec_mod[M].tex_ref_2, 0);
    const auto locates = door.calls_of("locate_secondary");
    // One lookup for the day texture, then two spellings for the night one. The last argument is 1
    // for the day texture and 0 for both night names, so a missing night texture goes unlogged.
    ASSERT_EQ(locates.size(), 3u);
    EXPECT_EQ(locates[0].path, "wall.png");
    EXPECT_EQ(locates[0].args, (std::vector<int>{1, 3, 1}));  // texture of an object, logged
    EXPECT_EQ(locates[1].path, "wall_LIT.png");
    EXPECT_EQ(locates[1].args[2], 0);
    EXPECT_EQ(locates[2].path, "wallLIT.png");
    EXPECT_EQ(locates[2].args[2], 0);
  }
  // Without this the next build_obs would return the cached model, still carrying the blank
  // texture, and no lookup would take place.
  vec_mod.clear();
  vec_mod_index.clear();
  {
    // wall_LIT.png cannot be loaded, wallLIT.png can.
    scenery_res_fake_class door;
    door.find_all = true;
    const std::string dir = tmp_.path() + "Objects/";
    // The file is found but its load fails, so the loader has to go on to the second spelling
    // instead of stopping at the first one located.
    door.unloadable.insert(dir + "wall_LIT.png");
    const int M = build_obs("Objects/wall.obj", 1, 0);
    EXPECT_EQ(vec_mod[M].tex_ref_1, door.refs.at(dir + "wall.png"));
    EXPECT_EQ(vec_mod[M].tex_ref_2, door.refs.at(dir + "wallLIT.png"));
    for (const auto& c : door.calls_of("load_texture"))
      EXPECT_EQ(c.args, (std::vector<int>{0, -100, 1844, -114}));
  }
}

TEST_F(obj_cache_test, ListsPerLevelAndTheStateLeft) {
  scenery_res_fake_class door;
  door.find_all = true;
  ren.num_tex_units = 2;
  put("Objects/two.obj", "A\n700\nOBJ\nwall\nATTR_LOD 0 100\nquad_hard\n0 0 0 0 0\n0 0 1 0 1\n"
                         "1 0 1 1 1\n1 0 0 1 0\nlight\n0 1 0 10 0 0\nATTR_LOD 100 200\ntri\n"
                         "0 0 0 0 0\n0 0 1 0 1\n1 0 1 1 1\nquad_hard\n0 0 0 0 0\n0 0 1 0 1\n"
                         "1 0 1 1 1\n1 0 0 1 0\nend\n");
  // Drops what was recorded before the load, so the counts below belong to this build_obs alone.
  gl_.clear();
  const int M = build_obs("Objects/two.obj", 1, 0);
  ASSERT_EQ(M, 0);
  // Two levels with a day and a night list each make four. They are numbered in order: 1 and 2 for
  // level 0, 3 and 4 for level 1.
  EXPECT_EQ(gl_.count("gen_lists"), 4u);
  EXPECT_EQ(gl_.count("new_list"), 4u);
  EXPECT_EQ(gl_.count("end_list"), 4u);
  EXPECT_EQ(vec_mod[M].vec_lod[0].dl_day, 1);
  EXPECT_EQ(vec_mod[M].vec_lod[0].dl_nit, 2);
  EXPECT_EQ(vec_mod[M].vec_lod[1].dl_nit, 4);
  EXPECT_EQ(gl_.faults(), "");
  // The load's state first, then the state every load leaves at its end.
  EXPECT_EQ(gl_.of("setstate")[0].args, (std::vector<double>{1, 1, 3, 4, 9, 11}));
  // Checked from the end backwards: the last three calls select texture unit 0, disable a state
  // and set the colour to white. Any call added behind them in the loader moves these positions.
  const auto& c = gl_.calls;
  ASSERT_GE(c.size(), 3u);
  EXPECT_EQ(c[c.size() - 1].name, "color_rgba");
  EXPECT_EQ(c[c.size() - 1].args, (std::vector<double>{1, 1, 1, 1, 1}));
  EXPECT_EQ(c[c.size() - 2].name, "disable");
  EXPECT_EQ(c[c.size() - 3].name, "active_texture");
  EXPECT_EQ(c[c.size() - 3].args[0], 0);
  // In the simulator only the per-frame records stay: the hard quad's header, normal and
  // corners, and the light run.
  EXPECT_EQ(OBJT_acts(M, 0), (std::vector<int>{7, 12, 15, 15, 15, 15, 1, 13, 17}));
  // The tri in front of the hard quad is gone, as are the batch end and the list end, so code that
  // walks a cut list cannot rely on a closing 37.
  EXPECT_EQ(OBJT_acts(M, 1), (std::vector<int>{7, 12, 15, 15, 15, 15}));
  // Record 5 is the hard quad's fourth corner, 1 0 0 in the file, so its z is 0.
  EXPECT_EQ(vec_mod[M].vec_lod[1].vec_act[5].dat[2], 0.0f);

  // The editors keep the full lists.
  app_program = PROG_GEOWEAVE;
  // The forced load is needed because the cached model under this path has already been cut for
  // the simulator.
  const int E = build_obs("Objects/two.obj", 1, 1);
  EXPECT_EQ(OBJT_acts(E, 1).back(), 37);
  // Nine is the length of level 0 after the simulator's cut, checked above.
  EXPECT_GT(OBJT_acts(E, 0).size(), 9u);
}

TEST_F(obj_cache_test, EditorCoordinatesInFeet) {
  scenery_res_fake_class door;
  app_program = PROG_HULLCRAFT;
  put("Objects/l.obj", "A\n700\nOBJ\nw\nsmoke_white 1 1 1 1\nline\n1 0 0 1 1 1\n2 0 0 1 1 1\nend\n");
  put("Objects/l2.obj", "I\n2\nw\n2 1 1 1\n1 0 0\n2 0 0\n99\n");
  const int M = build_obs("Objects/l.obj", 1, 0);
  const int M2 = build_obs("Objects/l2.obj", 1, 0);
  // In this program a version 700 x of 1 is stored as the metres-to-feet factor. The smoke offset
  // in the same file stays 1, and so does the coordinate from the version 2 file.
  EXPECT_FLOAT_EQ(first_of(M, 14)->dat[0], con.mtrstoft);
  EXPECT_FLOAT_EQ(first_of(M, 22 + 1)->dat[0], 1.0f);
  EXPECT_FLOAT_EQ(first_of(M2, 14)->dat[0], 1.0f);
}

TEST_F(obj_cache_test, LibraryPaths) {
  scenery_res_fake_class door;
  door.find_all = true;
  // Two library names share one file, and a third name is exported three times with different
  // files, which makes it a choice among variants.
  put("Custom Scenery/P/library.txt",
      "I\n800\nLIBRARY\nEXPORT lib/a.obj objects/x.obj\nEXPORT lib/b.obj objects/x.obj\n"
      "EXPORT lib/three.obj objects/t1.obj\nEXPORT lib/three.obj objects/t2.obj\n"
      "EXPORT lib/three.obj objects/t3.obj\n");
  for (const char* f : {"x", "t1", "t2", "t3"})
    put(std::string("Custom Scenery/P/objects/") + f + ".obj", kQuadObj);
  // Has to follow the writing of library.txt and come before the first build_obs_lib call, since
  // the scan is what makes the exported names known.
  ZAD_ScanSceneryFolder();

  EXPECT_EQ(build_obs_lib("lib/none.obj"), -1);
  EXPECT_TRUE(vec_mod.empty());
  EXPECT_TRUE(door.calls.empty());  // nothing was opened

  const int a = build_obs_lib("lib/a.obj");
  ASSERT_GE(a, 0);
  // The cache works on the real file, not on the library name: both names lead to x.obj and share
  // one model, stored under its path relative to the program folder.
  EXPECT_EQ(build_obs_lib("lib/b.obj"), a);
  EXPECT_EQ(vec_mod[a].path, "Custom Scenery/P/objects/x.obj");

  // One of the three, the same for the same start of the generator.
  const int t = build_obs_lib("lib/three.obj");
  ASSERT_GE(t, 0);
  const std::string picked = vec_mod[t].path;
  // Which variant comes up is left open; the check accepts t1, t2 or t3.
  EXPECT_NE(picked.find("objects/t"), std::string::npos);
}

TEST_F(obj_cache_test, ALibraryExportOutsideTheProgramFolderIsRefused) {
  scenery_res_fake_class door;
  put("Custom Scenery/P/library.txt", "I\n800\nLIBRARY\nEXPORT lib/x.obj x.obj\n");
  put("Custom Scenery/P/x.obj", kQuadObj);
  ZAD_ScanSceneryFolder();
  // The program folder under another spelling of the same length: cutting its length off the
  // export would name some other file.
  const std::string kept = app_path;
  // Alters the character before the last one. The conditional guarantees a real change even when
  // that character is already x, and the length stays the same, so a check on length alone would
  // not notice the difference.
  app_path[app_path.size() - 2] = app_path[app_path.size() - 2] == 'x' ? 'y' : 'x';
  const int M = build_obs_lib("lib/x.obj");
  // Put back before the checks, so the last call runs with the true folder.
  app_path = kept;
  EXPECT_EQ(M, -1);
  EXPECT_TRUE(vec_mod.empty());
  // The same export loads once the folder matches again, which shows that the refusal came from
  // the differing prefix and not from the file or the scan.
  EXPECT_GE(build_obs_lib("lib/x.obj"), 0);
}

}  // namespace
