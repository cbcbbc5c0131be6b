// The object drawer headless: the display-list pass, the per-frame pass, the drawing entries and
// their level choice, smoke and hard surfaces, and the point-light routines, all through the GL
// recorder.
#include <GL/gl.h>

#include <cmath>
#include <map>

#include "core/util.h"
#include "flightmodel/state/fm_hooks.h"
#include "scenery/draw/point_lights.h"
#include "shell/ogl_color.h"
#include "tests/scenery/draw/obj_fixture.h"
#include "tests/support/obj/obj_gl_recorder.h"

namespace {

// Base of the drawer tests: GL calls land in gl_ and smoke lands in puffs(), so a test draws
// something and then reads back what was sent.
class obj_draw_test : public obj_test {
 protected:
  void SetUp() override {
    obj_test::SetUp();
    saved_hooks_ = FM_hooks();
    // Starts from the installed hooks and replaces spawn_puff alone, so the remaining hooks keep
    // working.
    fm_hooks_struct h = saved_hooks_;
    h.spawn_puff = [](float x, float y, float z, float vx, float vy, float vz, float size,
                      int colour, float alpha) {
      // Layout of a stored puff: 0 to 2 position, 3 to 5 velocity, 6 size, 7 colour, 8 alpha. The
      // colour becomes a float so that one row can hold everything.
      puffs().push_back({x, y, z, vx, vy, vz, size, float(colour), alpha});
    };
    FM_set_hooks(h);
    // The store is static and outlives a test, so puffs left by an earlier one are dropped here.
    puffs().clear();
    corner_ = corner;
    ren.tex_lites = 0;
  }
  void TearDown() override {
    // Undoes SetUp in reverse: hooks and corner go back before the base class takes down its own
    // state.
    FM_set_hooks(saved_hooks_);
    corner = corner_;
    obj_test::TearDown();
  }
  static std::vector<std::vector<float>>& puffs() {
    static std::vector<std::vector<float>> p;
    return p;
  }
  // A model read from version-700 commands, with a day texture (and a night one when asked).
  static int model(const std::string& body, int tex1 = 1900, int tex2 = 0) {
    const int M = read("A\n700\nOBJ\nw\n" + body + "end\n");
    // The references are set by hand after reading, so the bind calls show numbers that the test
    // knows.
    vec_mod[M].tex_ref_1 = tex1;
    vec_mod[M].tex_ref_2 = tex2;
    return M;
  }
  // A model with its unlit and lit lists recorded, as a load records them.
  static int compiled(const std::string& body) {
    const int M = model(body, 1900, 1901);
    // The last argument 0 records the level's list instead of drawing the object; the argument
    // before it chooses the unlit (0) or the lit (1) list.
    plot_obj(M, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    plot_obj(M, 0, 0, 0, 0, 0, 0, 0, 1, 0);
    return M;
  }
  // The calls between the list's new_list and end_list.
  static std::vector<obj_gl_call_struct> inside_list(const obj_gl_recorder_class& rec) {
    std::vector<obj_gl_call_struct> out;
    bool in = false;
    for (const auto& c : rec.calls) {
      // The end is tested before the push and the start after it, so neither marker enters the
      // result.
      if (c.name == "end_list") in = false;
      if (in) out.push_back(c);
      if (c.name == "new_list") in = true;
    }
    return out;
  }
  static std::string names(const std::vector<obj_gl_call_struct>& calls) {
    std::string out;
    for (const auto& c : calls) out += (out.empty() ? "" : " ") + c.name;
    return out;
  }
  obj_gl_recorder_class gl_;

 private:
  fm_hooks_struct saved_hooks_;
  int corner_ = -1;
};

// Each corner row is x y z s t. A line's rows are x y z r g b with colours in tenths, so a file
// value of 10 is stored as 1.
const std::string kQuad = "quad\n0 0 0 0 0\n0 0 1 0 1\n1 0 1 1 1\n1 0 0 1 0\n";
const std::string kTri = "tri\n0 0 0 0 0\n0 0 1 0 1\n1 0 1 1 1\n";
const std::string kLine = "line\n0 0 0 10 0 0\n1 1 1 0 10 0\n";

// ---- display-list pass ------------------------------------------------------------------------

TEST_F(obj_draw_test, LinesThenTrianglesSwitchTexturing) {
  const int M = model(kLine + kTri);
  plot_obj(M, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  const auto in = inside_list(gl_);
  // Lines are drawn with texturing off. Before the triangles it comes on again and the colour goes
  // back to white, or the last line's colour would tint them. The run from material_fv to
  // depth_mask is the closing reset that ends a list with geometry.
  EXPECT_EQ(names(in),
            "disable begin color_rgba vertex color_rgba vertex end enable color begin normal "
            "tex_coord vertex tex_coord vertex tex_coord vertex end material_fv material_fv "
            "material_fv material_fv material_f shade_model enable enable depth_mask");
  EXPECT_EQ(in[0].args[0], GL_TEXTURE_2D);
  EXPECT_EQ(in[1].args[0], GL_LINES);
  EXPECT_EQ(in[2].args, (std::vector<double>{1, 0, 0, 0.5, 0}));
  EXPECT_EQ(in[8].args, (std::vector<double>{1, 1, 1, 1}));
  EXPECT_EQ(in[9].args[0], GL_TRIANGLES);
  EXPECT_EQ(gl_.faults(), "");
  // Before the list: the object state and the day texture; around it, the binding record cleared.
  EXPECT_EQ(gl_.calls[0].name, "setstate");
  EXPECT_EQ(gl_.calls[0].args, (std::vector<double>{0, 1, 2, 7, 8, 10}));
  EXPECT_EQ(gl_.calls[1].args, (std::vector<double>{1900, 0, 0}));
  EXPECT_EQ(gl_.calls[2].name, "reset_bind");
  EXPECT_EQ(gl_.calls.back().name, "reset_bind");
  EXPECT_EQ(vec_mod[M].vec_lod[0].dl_day, 1);
}

TEST_F(obj_draw_test, NoUnitSwitchesWithoutAChange) {
  const int two_tris = model(kTri + kTri);
  plot_obj(two_tris, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  auto in = inside_list(gl_);
  for (const auto& c : in)
    if (c.name == "active_texture" || c.name == "color") ADD_FAILURE() << c.name;
  // Neighbouring triangles share one begin and end block.
  EXPECT_EQ(gl_.count("begin"), 1u);

  // Untextured: no switch at all, so the quad takes the last line colour.
  gl_.clear();
  const int plain = model(kLine + kQuad, 0);
  plot_obj(plain, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  for (const auto& c : inside_list(gl_))
    if ((c.name == "enable" || c.name == "disable") && c.args[0] == GL_TEXTURE_2D)
      ADD_FAILURE() << "texturing switched";
  // The second number of setstate is the count of texture units: 0 untextured, 1 by day, 2 with a
  // night texture.
  EXPECT_EQ(gl_.of("setstate")[0].args[1], 0);
}

TEST_F(obj_draw_test, NightListsSendCoordinatesToBothUnits) {
  num_units = 2;
  ren.num_tex_units = 2;
  const int M = model(kQuad, 1900, 1901);
  plot_obj(M, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  auto day = inside_list(gl_);
  EXPECT_EQ(std::count_if(day.begin(), day.end(), [](auto& c) { return c.name == "tex_coord"; }), 4);
  EXPECT_EQ(std::count_if(day.begin(), day.end(), [](auto& c) { return c.name == "multi_tex_coord"; }), 0);
  gl_.clear();
  plot_obj(M, 0, 0, 0, 0, 0, 0, 0, 1, 0);
  auto night = inside_list(gl_);
  std::vector<double> units;
  for (auto& c : night)
    if (c.name == "multi_tex_coord") units.push_back(c.args[0]);
  // Each of the four corners sends its coordinates to unit 0 and then to unit 1, which makes eight
  // calls.
  EXPECT_EQ(units, (std::vector<double>{0, 1, 0, 1, 0, 1, 0, 1}));
  EXPECT_EQ(gl_.of("setstate")[0].args[1], 2);
  EXPECT_EQ(gl_.of("bind_ref")[1].args, (std::vector<double>{1901, 1, 1}));
  EXPECT_EQ(vec_mod[M].vec_lod[0].dl_nit, 2);

  // One unit only: the second unit's coordinates are left out.
  gl_.clear();
  num_units = 1;
  ren.num_tex_units = 1;
  plot_obj(M, 0, 0, 0, 0, 0, 0, 0, 1, 0);
  for (auto& c : inside_list(gl_)) {
    if (c.name == "multi_tex_coord") {
      EXPECT_EQ(c.args[0], 0);
    }
  }
}

TEST_F(obj_draw_test, PolygonOffsets) {
  // The amount is cut towards zero: 2.7 gives 2, -1.5 gives -1 and 0.9 gives 0. Depth writes
  // follow the value before the cut, so 0.9 still turns them off although its amount is 0, while
  // zero and negative values leave them on.
  struct {
    float value;
    double amount;
    double depth_writes;
  } cases[] = {{2.7f, 2, 0}, {-1.5f, -1, 1}, {0.9f, 0, 0}, {0.0f, 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    gl_.clear();
    vec_mod.clear();
    const int M = OBJ_new_model("po");
    vec_mod[M].vec_lod[0].vec_act.push_back({35, {c.value, 0, 0, 0, 0, 0}});
    plot_obj(M, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    const auto in = inside_list(gl_);
    // A level without geometry gets no closing reset, so the list holds just these two calls.
    ASSERT_EQ(names(in), "poly_offset depth_mask");
    EXPECT_EQ(in[0].args[0], c.amount);
    EXPECT_EQ(in[1].args[0], c.depth_writes);
  }
}

TEST_F(obj_draw_test, CockpitQuads) {
  num_units = 2;
  const int M = model("quad_cockpit\n0 0 0 0 0\n0 0 1 0 1\n1 0 1 1 1\n1 0 0 1 0\n" + kQuad);
  plot_obj(M, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  auto in = inside_list(gl_);
  ASSERT_GE(in.size(), 4u);
  EXPECT_EQ(in[0].name, "setstate");
  // Two units are switched on: texture 341 goes on unit 0 and 342 on unit 1, modulating it.
  EXPECT_EQ(in[0].args, (std::vector<double>{1, 2, 3, 6, 8, 10}));
  EXPECT_EQ(in[1].args, (std::vector<double>{341, 0, 0}));
  EXPECT_EQ(in[2].args, (std::vector<double>{342, 1, GL_MODULATE}));
  // The ordinary quad after it: the object state with the day texture again.
  bool saw_off = false;
  for (auto& c : in)
    if (c.name == "setstate" && c.args == std::vector<double>{0, 1, 2, 7, 8, 10}) saw_off = true;
  EXPECT_TRUE(saw_off);
  EXPECT_EQ(gl_.faults(), "");

  // A level ending in a cockpit quad leaves two units on.
  gl_.clear();
  const int ends = model("quad_cockpit\n0 0 0 0 0\n0 0 1 0 1\n1 0 1 1 1\n1 0 0 1 0\n");
  plot_obj(ends, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(old_tex, 2);

  // The editors: the scenery editor sends nothing for the cockpit texture, the aircraft editor
  // its own panel image on one unit.
  for (int program : {PROG_GEOWEAVE, PROG_HULLCRAFT}) {
    app_program = program;
    gl_.clear();
    plot_obj(ends, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    in = inside_list(gl_);
    if (program == PROG_GEOWEAVE) {
      EXPECT_NE(in[0].name, "setstate");
    } else {
      EXPECT_EQ(in[0].args, (std::vector<double>{1, 1, 3, 5, 8, 10}));
      EXPECT_EQ(in[1].args, (std::vector<double>{339, 0, 0}));
    }
  }
}

TEST_F(obj_draw_test, DrawingAnUnrecordedLevelAndTheListChoice) {
  skyc.lite_rat_on_priv = 1.0f;
  const int M = model("light\n0 0 0 10 10 10\n");
  // Copied before the cut, because OBJ_cut_to_per_frame shrinks vec_act in place.
  const std::vector<vec_act_struct> whole = vec_mod[M].vec_lod[0].vec_act;
  OBJ_cut_to_per_frame(M);
  // The whole list stays beside the per-frame commands, for the forests that plant the model.
  ASSERT_EQ(vec_mod[M].vec_lod[0].vec_act_whole.size(), whole.size());
  EXPECT_LT(vec_mod[M].vec_lod[0].vec_act.size(), whole.size());
  plot_obj(M, 0, 5, 0, 0, 0, 0, 0, 0, 1);
  // No list was recorded, so the name called is 0; the per-frame commands run all the same.
  EXPECT_EQ(gl_.of("call_list")[0].args[0], 0);
  EXPECT_EQ(gl_.count("vertex"), 1u);  // the light still drawn
  EXPECT_EQ(gl_.calls.back().name, "pop_matrix");
  // Made-up list names are enough, since the recorder just notes which one is called. Any lit
  // value other than 0 chooses the night list.
  vec_mod[M].vec_lod[0].dl_day = 7;
  vec_mod[M].vec_lod[0].dl_nit = 8;
  for (int lit : {0, 1, 2}) {
    gl_.clear();
    plot_obj(M, 0, 5, 0, 0, 0, 0, 0, lit, 1);
    EXPECT_EQ(gl_.of("call_list")[0].args[0], lit ? 8 : 7) << lit;
  }
}

TEST_F(obj_draw_test, APrimitiveWithoutVerticesLeavesNoBlockOpen) {
  // Written with no vertices, a polygon has no end record.
  const int M = model("polygon 0\n" + kQuad + "tri_fan 0\n");
  plot_obj(M, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(gl_.faults(), "");
  // The two empty primitives open a block just as the quad does, so the pass itself has to close
  // each of them, or the next begin would fall inside an open block.
  EXPECT_EQ(gl_.count("begin"), 3u);
  EXPECT_EQ(gl_.count("end"), 3u);
}

TEST_F(obj_draw_test, AFailedListLeavesZero) {
  // Makes the recorder hand out list name 0, which is how glGenLists reports failure.
  gl_.next_list = 0;
  const int M = model(kQuad);
  plot_obj(M, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(vec_mod[M].vec_lod[0].dl_day, 0);
  EXPECT_EQ(gl_.count("new_list"), 0u);
  EXPECT_EQ(gl_.count("begin"), 0u);  // nothing drawn outside a list
}

// ---- per-frame pass ---------------------------------------------------------------------------

class obj_frame_test : public obj_draw_test {
 protected:
  // Model of one light with the given stored colour (file values / 10).
  int light_model(float r, float g, float b) {
    // The reader divides light colours by ten, so they are written ten times larger: 9.9 goes out
    // as 99 and is stored as 9.9 again.
    char body[160];
    std::snprintf(body, sizeof(body), "light\n0 0 0 %g %g %g\n", r * 10, g * 10, b * 10);
    const int M = model(body);
    OBJ_cut_to_per_frame(M);
    return M;
  }
  // Draws it at (x, 0, z) at time t; the colour sent, or nothing when not plotted.
  std::vector<double> draw(int M, float x, float z, float t) {
    // Cleared first, so that the first color_rgba found afterwards belongs to this draw. An empty
    // result means that the light was off.
    gl_.clear();
    mnw.totl_time = t;
    plot_obj(M, 0, x, 0, z, 0, 0, 0, 0, 1);
    auto c = gl_.of("color_rgba");
    if (c.empty()) return {};
    return {c[0].args[0], c[0].args[1], c[0].args[2]};
  }
};

TEST_F(obj_frame_test, NoPerFrameCommandsOnlyPops) {
  const int M = model(kQuad);
  OBJ_cut_to_per_frame(M);
  skyc.lite_rat_on_priv = 1.0f;
  plot_obj(M, 0, 0, 0, 0, 0, 0, 0, 0, 1);
  EXPECT_EQ(gl_.calls.back().name, "pop_matrix");
  // The list call is followed directly by the pop: without per-frame commands no light state is
  // set, even with the lights on.
  EXPECT_EQ(gl_.calls[gl_.calls.size() - 2].name, "call_list");
}

TEST_F(obj_frame_test, LightKinds) {
  skyc.lite_rat_on_priv = 1.0f;
  // A negative colour makes a flasher, sent with its sign turned. It is on while z + 10t rounds to
  // a multiple of ten: z = 3 at t = 0.7 gives 10 and is on, z = 0 at t = 0.36 gives 3.6, rounds to
  // 4 and is off. Its place thus shifts its phase.
  const int flasher = light_model(-1, -1, 0);
  for (float z : {0.0f, 3.0f, -7.0f})
    for (float t : {0.0f, 0.05f, 0.1f, 0.36f, 0.7f, 1.0f, 1.04f, 2.55f})
      EXPECT_EQ(!draw(flasher, 0, z, t).empty(), intround(z + 10.0f * t) % 10 == 0)
          << z << " " << t;
  EXPECT_EQ(draw(flasher, 0, 0, 0), (std::vector<double>{1, 1, 0}));

  // -9.9 is a flasher, not the pulsing light.
  const int neg_pulse = light_model(-9.9f, 0, 0);
  EXPECT_TRUE(draw(neg_pulse, 0, 0, 0.15f).empty());
  EXPECT_NEAR(draw(neg_pulse, 0, 0, 0.0f)[0], 9.9, 1e-5);

  const int plain = light_model(1.0f, 0.5f, 0.25f);
  EXPECT_EQ(draw(plain, 3, 0, 0.37f), (std::vector<double>{1.0, 0.5, 0.25}));
  // 9.85 lies between the strobe's 9.8 and the pulsing light's 9.9 and must match neither, so the
  // colour goes out as stored.
  const int raw = light_model(9.85f, 0.1f, 0.1f);
  EXPECT_NEAR(draw(raw, 0, 0, 0.3f)[0], 9.85, 1e-5);

  const int pulsing = light_model(9.9f, 9.9f, 9.9f);
  const auto p = draw(pulsing, 0.5f, 0, 2.0f);
  // The phase is time plus x, 2.0 + 0.5, taken four times: 0.5 + 0.5 * sin(10) is about 0.23. The
  // light is drawn in red alone, whatever its green and blue.
  EXPECT_NEAR(p[0], 0.5 + 0.5 * std::sin(4.0 * 2.5), 1e-5);
  EXPECT_EQ(p[1], 0);

  const int strobe = light_model(9.8f, 9.8f, 9.8f);
  EXPECT_EQ(draw(strobe, 0, 0, 1.0f), (std::vector<double>{1, 1, 1}));
  EXPECT_TRUE(draw(strobe, 0, 0, 1.2f).empty());

  const int signal = light_model(9.7f, 9.7f, 9.7f);
  // The signal repeats every 10 seconds: green up to 4, yellow up to 6, then red, so 14.5 counts
  // as 4.5 and is yellow. Negative times are not wrapped into the cycle: -3 would become 7 and
  // show red, yet it is green.
  struct {
    float t;
    std::vector<double> colour;
  } times[] = {{0.0f, {0, 1, 0}}, {3.99f, {0, 1, 0}}, {4.0f, {1, 1, 0}}, {5.9f, {1, 1, 0}},
               {6.0f, {1, 0, 0}}, {9.9f, {1, 0, 0}}, {10.0f, {0, 1, 0}}, {14.5f, {1, 1, 0}},
               {-3.0f, {0, 1, 0}}, {-7.5f, {0, 1, 0}}};
  for (const auto& c : times) EXPECT_EQ(draw(signal, 0, 0, c.t), c.colour) << c.t;
}

// NaN and infinities must not reach a float to int conversion, which is undefined for them.
// Flashers and strobes stay dark, the signal shows green and the movie its frame 0. The huge
// values matter for the same reason: 3e9 no longer fits an int, and floats of that size lie 256
// apart, hence the steps of 256 and 512.
TEST_F(obj_frame_test, NonFiniteTimesAndPlaces) {
  skyc.lite_rat_on_priv = 1.0f;
  const int flasher = light_model(-1, -1, 0);
  const int strobe = light_model(9.8f, 9.8f, 9.8f);
  const int signal = light_model(9.7f, 9.7f, 9.7f);
  for (float bad : {NAN, INFINITY, -INFINITY}) {
    EXPECT_TRUE(draw(flasher, 0, 0, bad).empty());
    EXPECT_TRUE(draw(flasher, 0, bad, 1.0f).empty());
    EXPECT_TRUE(draw(strobe, bad, 0, 1.0f).empty());
    EXPECT_EQ(draw(signal, 0, 0, bad), (std::vector<double>{0, 1, 0}));
    EXPECT_EQ(OBJ_movie_frame(bad), 0);
  }
  // Huge but finite values keep the rule without an undefined conversion.
  EXPECT_FALSE(OBJ_flash_on(3e9f, 0.0f) && OBJ_flash_on(3e9f + 512.0f, 0.0f) &&
               OBJ_flash_on(3e9f + 256.0f, 0.0f));
  EXPECT_EQ(OBJ_flash_on(20.0f, 0.0f), true);
  EXPECT_EQ(OBJ_movie_frame(1e30f), OBJ_movie_frame(1e30f));
}

TEST_F(obj_frame_test, SeededAlphaAndLightsOff) {
  skyc.lite_rat_on_priv = 1.0f;
  const int M = model("light\n0 0 0 10 10 10\nlight\n1 0 0 10 10 10\n");
  OBJ_cut_to_per_frame(M);
  std::vector<double> alphas[2];
  // The same model is drawn at two places. The alphas must agree, because the seed is the model's
  // index plus the light's number, M + 1 and M + 2, and does not include the position.
  for (int i = 0; i < 2; ++i) {
    gl_.clear();
    plot_obj(M, 0, 100.0f * i, 0, 0, 0, 0, 0, 0, 1);
    for (auto& c : gl_.of("color_rgba")) alphas[i].push_back(c.args[3]);
  }
  EXPECT_EQ(alphas[0], alphas[1]);
  ASSERT_EQ(alphas[0].size(), 2u);
  EXPECT_FLOAT_EQ(alphas[0][0], flt_seedrand(0.35f, 1.0f, M + 1));
  EXPECT_FLOAT_EQ(alphas[0][1], flt_seedrand(0.35f, 1.0f, M + 2));
  // Points: one block, size 2 while drawing, 1 after; then the object state again.
  EXPECT_EQ(gl_.of("point_size").front().args[0], 2);
  EXPECT_EQ(gl_.of("point_size").back().args[0], 1);
  EXPECT_EQ(gl_.of("setstate").back().args, (std::vector<double>{0, 1, 2, 7, 8, 10}));
  EXPECT_EQ(gl_.faults(), "");

  // Off: no state, bind or block for the run.
  skyc.lite_rat_on_priv = 0.0f;
  gl_.clear();
  plot_obj(M, 0, 0, 0, 0, 0, 0, 0, 0, 1);
  EXPECT_EQ(gl_.count("setstate"), 1u);  // the entry's own
  EXPECT_EQ(gl_.count("begin"), 0u);
  EXPECT_EQ(gl_.count("bind_ref"), 1u);
}

TEST_F(obj_frame_test, MovieQuads) {
  ren.num_tex_units = 2;
  const int M = model("quad_movie\n0 0 0 0 0\n0 0 1 0 1\n1 0 1 1 1\n1 0 0 1 0\n");
  OBJ_cut_to_per_frame(M);
  EXPECT_EQ(OBJ_movie_frame(11.9f), 34);
  // corner counts on with every movie vertex sent at night and tells which corner of the picture
  // comes next; from -1 it reaches 3 after one quad.
  corner = -1;
  skyc.lite_rat_on_priv = 1.0f;
  mnw.totl_time = 11.9f;
  plot_obj(M, 0, 0, 0, 0, 0, 0, 0, 0, 1);
  std::vector<std::vector<double>> unit1;
  for (auto& c : gl_.of("multi_tex_coord"))
    if (c.args[0] == 1) unit1.push_back({c.args[1], c.args[2]});
  // Frame 34 is 6 * 5 + 4, so it lies in row 6 and column 4, counted from 0, of a sheet five
  // pictures wide. A picture is 102 by 73 texels of 512: s0 = 408 / 512 and t0 = 438 / 512.
  const double s0 = 0.796875, t0 = 0.85546875, s1 = s0 + 0.19921875, t1 = t0 + 0.142578125;
  ASSERT_EQ(unit1.size(), 4u);
  EXPECT_EQ(unit1[0], (std::vector<double>{s1, t1}));
  EXPECT_EQ(unit1[1], (std::vector<double>{s1, t0}));
  EXPECT_EQ(unit1[2], (std::vector<double>{s0, t0}));
  EXPECT_EQ(unit1[3], (std::vector<double>{s0, t1}));
  EXPECT_EQ(gl_.of("bind_ref").back().args, (std::vector<double>{309, 1, 1}));
  EXPECT_EQ(corner, 3);
  // By day: plain coordinates, the corner stays.
  skyc.lite_rat_on_priv = 0.0f;
  gl_.clear();
  plot_obj(M, 0, 0, 0, 0, 0, 0, 0, 0, 1);
  EXPECT_EQ(gl_.count("tex_coord"), 4u);
  EXPECT_EQ(corner, 3);
  // Entry 0 is the drawing entry's own state and entry 1 the movie quad's, which by day has one
  // texture unit.
  EXPECT_EQ(gl_.of("setstate")[1].args, (std::vector<double>{0, 1, 2, 6, 8, 10}));
  EXPECT_EQ(OBJ_movie_frame(-2.0f), 0);
  EXPECT_EQ(OBJ_movie_frame(1.0f), 3);
}

// ---- entries and levels -----------------------------------------------------------------------

TEST_F(obj_draw_test, LevelChoice) {
  // Builds a model with one level per band and names the day lists 10, 20, 30, so the number in
  // call_list tells which level was drawn. The bands are stored as squared distances.
  auto levels = [&](std::vector<std::pair<float, float>> bands) {
    vec_mod.clear();
    const int M = OBJ_new_model("lv");
    vec_mod[M].tex_ref_1 = 1900;
    vec_mod[M].vec_lod.clear();
    int list = 10;
    for (auto [n, f] : bands) {
      vec_lod_struct l;
      l.dis_near_sqr = n * n;
      l.dis_far_sqr = f * f;
      l.dl_day = list;
      list += 10;
      vec_mod[M].vec_lod.push_back(l);
    }
    return M;
  };
  auto drawn = [&](int M, float dis) {
    // The x position serves as the distance; 0 stands for no list called.
    gl_.clear();
    plot_obj(M, 0, dis, 0, 0, 0, 0, 0, 0, 1);
    auto c = gl_.of("call_list");
    return c.empty() ? 0 : static_cast<int>(c[0].args[0]);
  };
  // A model with one level is drawn at any distance, even 5000 when its band ends at 200.
  const int single = levels({{100, 200}});
  EXPECT_EQ(drawn(single, 5000), 10);
  // Both ends of a band belong to it. At exactly 1000 both levels fit and the later one wins, as
  // it does at 800 in the overlapping bands.
  const int two = levels({{0, 1000}, {1000, 4000}});
  EXPECT_EQ(drawn(two, 1000), 20);
  EXPECT_EQ(drawn(two, 4000), 20);
  EXPECT_EQ(drawn(two, 4000.1f), 0);
  EXPECT_TRUE(gl_.calls.empty());  // no state, no binds
  const int overlap = levels({{0, 2000}, {500, 1000}});
  EXPECT_EQ(drawn(overlap, 800), 20);
  EXPECT_EQ(drawn(overlap, 1500), 10);
  const int gap = levels({{0, 100}, {200, 300}});
  EXPECT_EQ(drawn(gap, 150), 0);
  EXPECT_TRUE(gl_.calls.empty());
  const int none = levels({});
  EXPECT_EQ(drawn(none, 0), 0);
  // A band whose near end lies beyond its far end contains no distance, so 200 finds nothing.
  const int reversed = levels({{300, 100}, {0, 10}});
  EXPECT_EQ(drawn(reversed, 200), 0);
  const int three = levels({{0, 10}, {10, 20}, {20, 30}});
  EXPECT_EQ(drawn(three, 25), 30);
}

TEST_F(obj_draw_test, NightTextureOnlyWhereItCanBeAdded) {
  const int with_night = model(kQuad, 1900, 1901);
  const int without = model(kQuad, 1900, 0);
  struct {
    int M;
    int add_env;
    double units;
    size_t binds;
  } cases[] = {{with_night, 1, 2, 2}, {without, 1, 1, 1}, {with_night, 0, 1, 1}};
  // The second unit needs both a night texture and add_env_avail. The lit list is called in all
  // three cases; just the state and the binds differ.
  for (const auto& c : cases) {
    gl_.clear();
    add_env_avail = c.add_env;
    vec_mod[c.M].vec_lod[0].dl_nit = 5;
    plot_obj(c.M, 0, 0, 0, 0, 0, 0, 0, 1, 1);
    EXPECT_EQ(gl_.of("setstate")[0].args[1], c.units);
    EXPECT_EQ(gl_.count("bind_ref"), c.binds);
    EXPECT_EQ(gl_.of("call_list")[0].args[0], 5);
  }
}

TEST_F(obj_draw_test, BadIndicesDrawNothing) {
  const int M = model(kQuad);
  // Model and level are checked before anything is sent, so not even a state call or a matrix push
  // may show up.
  plot_obj(M + 1, 0, 0, 0, 0, 0, 0, 0, 0, 1);
  plot_obj(-1, 0, 0, 0, 0, 0, 0, 0, 0, 1);
  plot_obj(M, 3, 0, 0, 0, 0, 0, 0, 0, 0);
  plot_obj(M, -1, 0, 0, 0, 0, 0, 0, 0, 0);
  plot_obj_inloop(M + 5, 0, 0, 0, 0, 0, 0, 0, 0);
  plot_obj_inloop(M, 1, 0, 0, 0, 0, 0, 0, 0);
  EXPECT_TRUE(gl_.calls.empty()) << gl_.names();
  // The same call with valid indices does draw, which shows that the silence above came from the
  // checks.
  plot_obj_inloop(M, 0, 0, 0, 0, 0, 0, 0, 1);
  EXPECT_EQ(gl_.count("call_list"), 1u);
}

// ---- object runs -------------------------------------------------------------------------------

// The lists recorded since the recorder was last cleared, by name: the calls between each
// new_list and its end_list.
std::map<double, std::vector<obj_gl_call_struct>> recorded_lists(const obj_gl_recorder_class& rec) {
  std::map<double, std::vector<obj_gl_call_struct>> out;
  // -1 means that no list is open. As in inside_list, the order of the tests keeps both markers
  // out.
  double open = -1;
  for (const auto& c : rec.calls) {
    if (c.name == "end_list") open = -1;
    if (open >= 0) out[open].push_back(c);
    if (c.name == "new_list") open = c.args[0];
  }
  return out;
}

TEST_F(obj_draw_test, RepeatsInARunLeaveOutTheStateTheirListSetsAroundItsGeometry) {
  const int M = compiled(kQuad + kTri);
  const int other = compiled(kTri);
  const auto lists = recorded_lists(gl_);
  // The reference stays valid because both models were added before it was taken; another one
  // could make vec_mod move its elements.
  const vec_lod_struct& lod = vec_mod[M].vec_lod[0];
  ASSERT_EQ(lists.count(lod.dl_day), 1u);
  const std::vector<obj_gl_call_struct>& whole = lists.at(lod.dl_day);

  // Outside a run every object calls its whole list.
  gl_.clear();
  for (int i = 0; i < 2; ++i) plot_obj_inloop(M, 0, 1, 2, 3, 0, 0, 0, 0);
  for (const auto& c : gl_.of("call_list")) EXPECT_EQ(c.args[0], lod.dl_day);
  EXPECT_EQ(gl_.count("new_list"), 0u);

  gl_.clear();
  // Within a run an object may use the short list when the one before it drew the same list. The
  // closing state then still holds, so setting it again changes nothing. Another model, or the lit
  // list after the unlit one, starts over with the whole list.
  OBJ_run_begin();
  plot_obj_inloop(M, 0, 1, 2, 3, 0, 0, 0, 0);
  plot_obj_inloop(M, 0, 4, 5, 6, 0, 0, 0, 0);
  plot_obj_inloop(M, 0, 7, 8, 9, 0, 0, 0, 0);
  plot_obj_inloop(other, 0, 0, 0, 0, 0, 0, 0, 0);
  plot_obj_inloop(M, 0, 1, 2, 3, 0, 0, 0, 0);
  plot_obj_inloop(M, 0, 1, 2, 3, 0, 0, 0, 1);  // lit: a list of its own
  plot_obj_inloop(M, 0, 1, 2, 3, 0, 0, 0, 1);
  OBJ_run_end();
  plot_obj_inloop(M, 0, 1, 2, 3, 0, 0, 0, 0);  // after the run: the whole list again
  EXPECT_EQ(gl_.faults(), "");
  // Read after the run, because the short lists are recorded at the first repeat and not at load.
  const double rest = lod.dl_day_rest, rest_lit = lod.dl_nit_rest;
  ASSERT_GT(rest, 0);
  ASSERT_GT(rest_lit, 0);
  std::vector<double> called;
  for (const auto& c : gl_.of("call_list")) called.push_back(c.args[0]);
  const double day = lod.dl_day, nit = lod.dl_nit, other_day = vec_mod[other].vec_lod[0].dl_day;
  EXPECT_EQ(called, (std::vector<double>{day, rest, rest, other_day, day, nit, rest_lit, day}));

  // The short list is the whole one without the closing reset, made once.
  const auto made = recorded_lists(gl_);
  // One short list for the unlit and one for the lit geometry, although the unlit one was called
  // twice.
  ASSERT_EQ(made.size(), 2u);
  const std::vector<obj_gl_call_struct>& short_list = made.at(rest);
  const std::string closing =
      " end material_fv material_fv material_fv material_fv material_f shade_model enable enable "
      "depth_mask";
  ASSERT_EQ(names(whole).substr(names(whole).size() - closing.size()), closing);
  // The reset is the nine calls from the first material_fv to depth_mask. The end before them
  // closes the geometry and stays in the short list.
  ASSERT_EQ(short_list.size() + 9, whole.size());
  for (size_t i = 0; i < short_list.size(); ++i) {
    EXPECT_EQ(short_list[i].name, whole[i].name) << i;
    EXPECT_EQ(short_list[i].args, whole[i].args) << i;
  }
}

TEST_F(obj_draw_test, WhichListsARepeatMayShorten) {
  struct case_struct {
    const char* what;
    std::string body;
    bool shortened;
  };
  // A list may be shortened when the state it leaves without its closing reset equals the state
  // the reset would leave. Settings that agree with the reset, such as ATTR_cull or smooth
  // shading, do no harm. Those that differ from it, or that change between the geometry, need the
  // whole list each time.
  const std::vector<case_struct> cases = {
      {"geometry, then the closing reset", kQuad + kTri, true},
      {"opening culling the closing reset also leaves", "ATTR_cull\n" + kQuad, true},
      {"opening state the closing reset leaves otherwise", "ATTR_no_cull\n" + kQuad, false},
      {"opening emission the reset clears", "ATTR_emission_rgb 1 0 0\n" + kQuad, false},
      {"opening offset, the reset writes depth again", "ATTR_poly_os 2\n" + kQuad, false},
      {"culling switched between the geometry", kQuad + "ATTR_no_cull\n" + kTri, false},
      {"flat shading between, smooth at the close", "ATTR_shade_flat\n" + kQuad +
                                                          "ATTR_shade_smooth\n" + kTri,
       false},
      {"smooth shading opening and between, as the reset leaves it",
       "ATTR_shade_smooth\n" + kQuad + "ATTR_shade_smooth\n" + kTri, true},
      {"lines switch texturing", kLine + kTri, false},
  };
  for (const case_struct& c : cases) {
    SCOPED_TRACE(c.what);
    const int M = compiled(c.body);
    gl_.clear();
    OBJ_run_begin();
    plot_obj_inloop(M, 0, 0, 0, 0, 0, 0, 0, 0);
    plot_obj_inloop(M, 0, 0, 0, 0, 0, 0, 0, 0);
    OBJ_run_end();
    const auto calls = gl_.of("call_list");
    ASSERT_EQ(calls.size(), 2u);
    // Both the call made and the stored name are checked: a list that cannot be shortened is
    // called whole again and leaves dl_day_rest without a usable name.
    EXPECT_EQ(calls[1].args[0] != vec_mod[M].vec_lod[0].dl_day, c.shortened);
    EXPECT_EQ(vec_mod[M].vec_lod[0].dl_day_rest > 0, c.shortened);
  }
}

// Per-frame lights set GL state of their own after the list, so the next object cannot rely on
// what the closing reset left. The day run comes first, so by the lit run a short list already
// exists and still must not be used.
TEST_F(obj_draw_test, LightsDrawnByAnObjectEndTheSaving) {
  const int M = compiled(kQuad + "light\n0 0 0 10 10 10\n");
  const double day = vec_mod[M].vec_lod[0].dl_day;
  auto lists_called = [&](float lite) {
    skyc.lite_rat_on_priv = lite;
    gl_.clear();
    OBJ_run_begin();
    for (int i = 0; i < 3; ++i) plot_obj_inloop(M, 0, 0, 0, 0, 0, 0, 0, 0);
    OBJ_run_end();
    std::vector<bool> whole;
    for (const auto& c : gl_.of("call_list")) whole.push_back(c.args[0] == day);
    return whole;
  };
  EXPECT_EQ(lists_called(0.0f), (std::vector<bool>{true, false, false}));  // by day: no lights
  EXPECT_EQ(lists_called(1.0f), (std::vector<bool>{true, true, true}));
}

TEST_F(obj_draw_test, ZeroAnglesTurnNothing) {
  const int M = compiled(kQuad);
  ren.deg_per_mtr_x = 0.001f;
  plot_obj_inloop(M, 0, 100, 0, 0, 0, 0, 0, 0);
  auto turns = gl_.of("rotate");
  ASSERT_EQ(turns.size(), 1u);
  // The turn grows with x: 100 m at 0.001 degrees per metre gives 0.1 degrees about -z. The three
  // zero angles send no rotate at all.
  EXPECT_NEAR(turns[0].args[0], 0.1, 1e-6);
  EXPECT_EQ(turns[0].args[3], -1);
  gl_.clear();
  ren.deg_per_mtr_x = 0.0f;
  plot_obj_inloop(M, 0, 100, 0, 0, 30, -5, 0, 0);
  turns = gl_.of("rotate");
  // With the position's turn at zero just the 30 and the -5 are sent; the third angle is 0 and
  // left out.
  ASSERT_EQ(turns.size(), 2u);
  EXPECT_EQ(turns[0].args, (std::vector<double>{30, 0, -1, 0}));
  EXPECT_EQ(turns[1].args, (std::vector<double>{-5, 1, 0, 0}));
}

// ---- smoke and hard surfaces ------------------------------------------------------------------

TEST_F(obj_draw_test, Smoke) {
  // The numbers after each smoke command are an offset x y z from the object and a size.
  const int M = model("smoke_white 1 0 0 3\nsmoke_black 0 2 0 5\n");
  OBJ_cut_to_per_frame(M);
  plot_obj(M, 0, 10, 20, 30, 90, 0, 0, 0, 1);
  EXPECT_TRUE(puffs().empty());  // not a puff frame
  mnw.puff05 = 1;
  plot_obj(M, 0, 10, 20, 30, 90, 0, 0, 0, 1);
  ASSERT_EQ(puffs().size(), 2u);
  const auto& w = puffs()[0];
  EXPECT_NEAR(w[0], 10, 1e-5);
  // At heading 90 the offset of 1 along x is turned onto z, so 30 becomes 31; at heading 0 further
  // down it stays on x, and 10 becomes 11.
  EXPECT_NEAR(w[2], 31, 1e-5);
  EXPECT_EQ(w[1], 20);
  EXPECT_EQ((std::vector<float>(w.begin() + 3, w.end())),
            (std::vector<float>{0, 3, 0, 3, 16, 1}));
  // The black smoke starts 2 above the object, 20 + 2, and has colour 17 where the white has 16.
  EXPECT_EQ(puffs()[1][1], 22);
  EXPECT_EQ(puffs()[1][7], 17);
  puffs().clear();
  plot_obj(M, 0, 10, 20, 30, 0, 0, 0, 0, 1);
  EXPECT_NEAR(puffs()[0][0], 11, 1e-5);
  EXPECT_NEAR(puffs()[0][2], 30, 1e-5);
}

TEST_F(obj_draw_test, HardSurfaces) {
  auto hard_model = [&](const std::vector<std::vector<float>>& xz, float h) {
    std::string body = "quad_hard\n";
    for (auto& p : xz) body += std::to_string(p[0]) + " " + std::to_string(h) + " " +
                               std::to_string(p[1]) + " 0 0\n";
    const int M = model(body);
    OBJ_cut_to_per_frame(M);
    return M;
  };
  auto over = [&](int M, double ax, double az, float psi = 0, bool loop = true) {
    // Cleared before each draw, because a miss leaves both fields alone; a surf_tex still at 5
    // means that no surface was found.
    env.over_obs_this = 0;
    env.surf_tex = 5;
    flt[0].dob_x = ax;
    flt[0].dob_z = az;
    if (loop)
      plot_obj_inloop(M, 0, 1000, 50, 2000, psi, 0, 0, 0);
    else
      plot_obj(M, 0, 1000, 50, 2000, psi, 0, 0, 0, 1);
    return env.over_obs_this == 1;
  };
  const int big = hard_model({{-150, -150}, {150, -150}, {150, 150}, {-150, 150}}, 3);
  EXPECT_TRUE(over(big, 1100, 2000));
  // The surface height is the object's y plus the quad's own: 50 + 3.
  EXPECT_EQ(env.obj_y_top, 53.0f);
  EXPECT_EQ(env.surf_tex, 107);
  // The quad reaches 150 m from the object, but positions more than 100 m away along an axis are
  // not tested against it; 1100 itself still counts.
  EXPECT_FALSE(over(big, 1100.5, 2000));  // beyond the 200 m square
  EXPECT_FALSE(over(big, 1000, 2000, 0, false));  // only through the loop entry
  const int unit = hard_model({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 0);
  EXPECT_TRUE(over(unit, 1010, 2005));  // on an edge
  EXPECT_TRUE(over(unit, 1005, 2005));
  // The test depends on the order of the corners: the same square listed the other way round is
  // not hit.
  const int anticlockwise = hard_model({{0, 0}, {0, 10}, {10, 10}, {10, 0}}, 0);
  EXPECT_FALSE(over(anticlockwise, 1005, 2005));
  // Two equal corners make an edge without length, and the quad then catches nothing, not even (2,
  // 8), which lies inside the triangle that remains.
  const int doubled = hard_model({{0, 0}, {0, 0}, {10, 10}, {0, 10}}, 0);
  EXPECT_FALSE(over(doubled, 1002, 2008));
  // Turned 90 degrees, the outline is still tested unturned.
  const int narrow = hard_model({{0, -50}, {10, -50}, {10, 50}, {0, 50}}, 0);
  // Unturned, the strip covers x 0 to 10 and z -50 to 50, so the offset (5, 30) hits and (30, 5)
  // misses; testing the turned outline would swap the two results.
  EXPECT_TRUE(over(narrow, 1005, 2030, 90));
  EXPECT_FALSE(over(narrow, 1030, 2005, 90));
  net.getting_terrain = 1;
  EXPECT_FALSE(over(unit, 1005, 2005));
  EXPECT_EQ(env.surf_tex, 5);
}

// ---- light routines ---------------------------------------------------------------------------

TEST_F(obj_draw_test, SeededRandomAndColours) {
  for (int seed : {0, 7, 9999, 123456}) {
    EXPECT_EQ(flt_seedrand(0.35f, 1.0f, seed), flt_seedrand(0.35f, 1.0f, seed));
    const float v = flt_seedrand(0.35f, 1.0f, seed);
    EXPECT_GE(v, 0.35f);
    EXPECT_LE(v, 1.0f);
  }
  // Seeds wrap into 0 to 9999, negative ones too: 10000 acts as 0 and -3 as 9997. any_lites_on
  // wraps in the same way.
  EXPECT_EQ(flt_seedrand(0, 1, 10000), flt_seedrand(0, 1, 0));
  EXPECT_EQ(flt_seedrand(0, 1, -3), flt_seedrand(0, 1, 9997));
  EXPECT_EQ(skyc.any_lites_on(-3), skyc.any_lites_on(9997));

  struct {
    int program;
    int night_vision;
    int flag;
    float in[4];
    float want[4];
  } cases[] = {
      {PROG_AVIORNA, 0, 0, {1, 1, 1, 1}, {0.5f, 0.25f, 1, 0.5f}},
      {PROG_AVIORNA, 0, 1, {1, 1, 1, 1}, {1, 1, 1, 0.5f}},
      {PROG_AVIORNA, 1, 1, {1, 0, 0, 0.8f}, {0, 1, 0, 0.4f}},
      {PROG_AVIORNA, 1, 1, {0.3f, 0.2f, 0, 1}, {0, 0.5f, 0, 0.5f}},
      {PROG_GEOWEAVE, 1, 1, {1, 0, 0, 0.8f}, {1, 0, 0, 0.8f}},
      {PROG_HULLCRAFT, 1, 0, {1, 1, 1, 0.8f}, {0.5f, 0.25f, 1, 0.8f}},
  };
  // With flag 0 red and green are scaled by these factors, giving 0.5 and 0.25. PROG_AVIORNA also
  // multiplies alpha by current_alpha, 0.8 * 0.5 = 0.4, and under night vision puts the sum of the
  // colours into green, 0.3 + 0.2 = 0.5. The other two programs leave alpha and night vision out.
  r_manual_lighting = 0.5f;
  g_manual_lighting = 0.25f;
  ren.current_alpha = 0.5f;
  for (const auto& c : cases) {
    app_program = c.program;
    ren.night_vision_on = c.night_vision;
    float out[4];
    OGL_colorRGBA_value(c.in[0], c.in[1], c.in[2], c.in[3], c.flag, out);
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(out[i], c.want[i]) << c.program << " " << i;
  }
}

TEST_F(obj_draw_test, Sprites) {
  // The settings hold a pointer to this variable, so it has to outlive every draw below.
  int texlites = 1;
  draw_settings_struct view;
  view.draw_texlites = &texlites;
  DRAW_bind_settings(view);
  const float at[3] = {0, 0, 0};
  // Draws one light at the owner's origin and returns half its width, which is the distance of the
  // last vertex from zero along x. The order is fixed: init, the reference, the lights, then
  // close.
  auto half_size = [&](float dis, float zoom_factor, int kind, float the = 0) {
    gl_.clear();
    zoom.Pact_zoom = zoom_factor;
    util_point_lite_init(0);
    util_point_lite_setref(dis, 0, 0, the, 0, 0);
    util_point_lite_draw(at, 1, 1, 1, 1, 2.0f, 0, 0, kind);
    util_point_lite_close();
    return std::fabs(gl_.of("vertex").back().args[0]);
  };
  const double h100 = half_size(100, 1, 0);
  // The size argument 2 times 0.02 times distance to the power 0.7: at 100 m that is 0.04 * 25.12,
  // about 1.005. Doubling the distance therefore enlarges the sprite by about 1.62, and doubling
  // the zoom halves it.
  EXPECT_NEAR(h100, 2.0 * 0.02 * std::pow(100.0, 0.7), 1e-4);
  EXPECT_NEAR(half_size(200, 1, 0) / h100, std::pow(2.0, 0.7), 1e-4);
  EXPECT_NEAR(half_size(100, 2, 0) / h100, 0.5, 1e-5);
  EXPECT_EQ(gl_.of("setstate")[0].args, (std::vector<double>{0, 1, 3, 5, 8, 11}));
  EXPECT_EQ(gl_.of("bind_ref")[0].args, (std::vector<double>{318, 0, 0}));
  EXPECT_EQ(gl_.count("point_size"), 0u);

  // The ground glow of kind 28 near the viewer only; the strobe's own corners.
  half_size(100, 1, PLITE_GLOW);
  // The glow is a second block beside the light itself. PLITE_has_glow takes a squared distance
  // with its limit at 150000, so 100 m (10000) has the glow and 400 m (160000) does not.
  EXPECT_EQ(gl_.count("begin"), 2u);
  half_size(400, 1, PLITE_GLOW);
  EXPECT_EQ(gl_.count("begin"), 1u);
  EXPECT_TRUE(PLITE_has_glow(PLITE_GLOW, 149999.0f));
  EXPECT_FALSE(PLITE_has_glow(PLITE_GLOW, 150000.0f));
  EXPECT_FALSE(PLITE_has_glow(26, 1.0f));
  half_size(100, 1, PLITE_STROBE);
  std::vector<std::vector<double>> st;
  for (auto& c : gl_.of("tex_coord")) st.push_back(c.args);
  ASSERT_EQ(st.size(), 4u);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(st[k][0], str_st[k][0]);
    EXPECT_EQ(st[k][1], str_st[k][1]);
  }
  // An owner with no attitude is not turned back; any angle is.
  half_size(100, 1, 0, 0.0f);
  // Two turns are sent when the owner's angles are all zero. With any other angle three more undo
  // the attitude, so that the sprite still faces the viewer.
  EXPECT_EQ(gl_.count("rotate"), 2u);
  half_size(100, 1, 0, 5.0f);
  EXPECT_EQ(gl_.count("rotate"), 5u);
}

}  // namespace
