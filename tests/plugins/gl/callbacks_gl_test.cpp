// The plug-in callbacks that drive GL: the cached graphics state, texture binding and names, and
// drawing an aircraft in a state of the plug-in's choosing, on the test window.
#include <GL/gl.h>
#include <dlfcn.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "aircraft/files/acf_defaults.h"
#include "core/acf_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/ren_struct.h"
#include "core/tex_refs.h"
#include "panel/legacy/old_text.h"
#include "plugins/callbacks.h"
#include "plugins/dataref_rows.h"
#include "shell/ogl_text.h"
#include "shell/tman.h"
#include "tests/support/flight/flight_harness.h"
#include "tests/support/flight/flight_traffic.h"
#include "tests/support/gl/shell_gl_fixture.h"
#include "tests/support/gl_fixture.h"

// Every glEnable, glDisable and glDepthMask of the program, noted while `g_gl_recording` is set and
// passed on to GL.
namespace {
bool g_gl_recording = false;
std::vector<std::string> g_gl_calls;
void (*g_draw_probe)() = nullptr;
struct vertex_struct {
  float x, y;
};
bool g_vertex_recording = false;
std::vector<vertex_struct> g_vertices;
}  // namespace

extern "C" {
void glEnable(GLenum cap) {
  static auto real = reinterpret_cast<void (*)(GLenum)>(dlsym(RTLD_NEXT, "glEnable"));
  if (g_gl_recording) g_gl_calls.push_back("enable " + std::to_string(cap));
  real(cap);
}
void glDisable(GLenum cap) {
  static auto real = reinterpret_cast<void (*)(GLenum)>(dlsym(RTLD_NEXT, "glDisable"));
  if (g_gl_recording) g_gl_calls.push_back("disable " + std::to_string(cap));
  real(cap);
}
void glDepthMask(GLboolean flag) {
  static auto real = reinterpret_cast<void (*)(GLboolean)>(dlsym(RTLD_NEXT, "glDepthMask"));
  if (g_gl_recording) g_gl_calls.push_back("mask " + std::to_string(int(flag)));
  real(flag);
}
// A matrix push or a primitive begun while `g_draw_probe` is set calls it: what the records hold
// at that moment is what the drawing is given.
void glPushMatrix() {
  static auto real = reinterpret_cast<void (*)()>(dlsym(RTLD_NEXT, "glPushMatrix"));
  if (g_draw_probe) g_draw_probe();
  real();
}
void glBegin(GLenum mode) {
  static auto real = reinterpret_cast<void (*)(GLenum)>(dlsym(RTLD_NEXT, "glBegin"));
  if (g_draw_probe) g_draw_probe();
  real(mode);
}
// Every 2-D vertex, noted while `g_vertex_recording` is set: the glyph quads of the text.
void glVertex2f(GLfloat x, GLfloat y) {
  static auto real = reinterpret_cast<void (*)(GLfloat, GLfloat)>(dlsym(RTLD_NEXT, "glVertex2f"));
  if (g_vertex_recording) g_vertices.push_back({x, y});
  real(x, y);
}
}

namespace {

using active_texture_fn = void (*)(GLenum);

void select_unit(int unit) {
  if (glext::glActiveTextureARB)
    reinterpret_cast<active_texture_fn>(glext::glActiveTextureARB)(GLenum(GL_TEXTURE0 + unit));
}

int active_unit() {
  GLint unit = GL_TEXTURE0;
  glGetIntegerv(GL_ACTIVE_TEXTURE, &unit);
  return unit - GL_TEXTURE0;
}

bool texturing_on(int unit) {
  const int was = active_unit();
  select_unit(unit);
  const bool on = glIsEnabled(GL_TEXTURE_2D) != 0;
  select_unit(was);
  return on;
}

class PluginGraphics : public gl_shell_test_class {
 protected:
  void SetUp() override {
    gl_shell_test_class::SetUp();
    saved_units_ = ren.num_tex_units;
    GLint units = 1;
    glGetIntegerv(GL_MAX_TEXTURE_UNITS, &units);
    ren.num_tex_units = std::min(units, 4);
  }
  void TearDown() override {
    g_gl_recording = false;
    ren.num_tex_units = saved_units_;
    GL_TEST_reset_gl_state(1024, 768);
    gl_shell_test_class::TearDown();
  }
  int saved_units_ = 0;
};

TEST_F(PluginGraphics, TheSameStateTwiceOnlySetsTheMaskAndTheColour) {
  AVSetGraphicsState(1, 1, 1, 1, 1, 1, 1);
  EXPECT_TRUE(glIsEnabled(GL_FOG));
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
  EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
  EXPECT_TRUE(glIsEnabled(GL_ALPHA_TEST));
  EXPECT_TRUE(glIsEnabled(GL_BLEND));
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
  g_gl_calls.clear();
  g_gl_recording = true;
  ren.current_alpha = 1.0f;
  AVSetGraphicsState(1, 1, 1, 1, 1, 1, 1);
  g_gl_recording = false;
  EXPECT_EQ(g_gl_calls, std::vector<std::string>{"mask 1"});
  float colour[4] = {};
  glGetFloatv(GL_CURRENT_COLOR, colour);
  EXPECT_FLOAT_EQ(colour[3], 1.0f);
  AVSetGraphicsState(0, 0, 0, 0, 0, 0, 0);
  for (GLenum cap :
       {GL_FOG, GL_LIGHTING, GL_LIGHT0, GL_ALPHA_TEST, GL_BLEND, GL_DEPTH_TEST, GL_TEXTURE_2D})
    EXPECT_FALSE(glIsEnabled(cap)) << cap;
  GLboolean mask = GL_TRUE;
  glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
  EXPECT_EQ(mask, GL_FALSE);
}

TEST_F(PluginGraphics, TextureUnitsAreClampedAndSwitchedUnitByUnit) {
  if (ren.num_tex_units < 3) GTEST_SKIP() << "the context has fewer than three texture units";
  struct row {
    int ask, want;
  };
  // From 1: more than the card holds is what it holds; then down to 1, up again, and off.
  const row rows[] = {{99, ren.num_tex_units}, {1, 1}, {3, 3}, {1, 1}, {-5, 0}, {2, 2}, {0, 0}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.ask);
    AVSetGraphicsState(0, r.ask, 0, 0, 0, 0, 1);
    EXPECT_EQ(num_units, r.want);
    for (int u = 0; u < ren.num_tex_units; ++u) EXPECT_EQ(texturing_on(u), u < r.want) << u;
    EXPECT_EQ(active_unit(), 0);  // unit 0 selected last
  }
}

TEST_F(PluginGraphics, BindingNameZeroUnbindsTheActiveUnitOnly) {
  GLuint names[2];
  glGenTextures(2, names);
  AVBindTexture2d(int(names[0]), 0);
  AVBindTexture2d(int(names[1]), 1);
  EXPECT_EQ(active_unit(), 0);  // a named bind goes back to unit 0
  GLint bound = 0;
  select_unit(1);
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  EXPECT_EQ(GLuint(bound), names[1]);
  tman.o_tex[0] = 5;
  AVBindTexture2d(0, 0);
  EXPECT_EQ(active_unit(), 1);
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  EXPECT_EQ(bound, 0);
  select_unit(0);
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  EXPECT_EQ(GLuint(bound), names[0]);
  for (int u = 0; u < TMAN_UNITS; ++u) EXPECT_EQ(tman.o_tex[u], -1) << u;  // cache forgotten
  // A unit the card does not have is refused.
  AVBindTexture2d(int(names[0]), 1000);
  EXPECT_EQ(active_unit(), 0);
  glDeleteTextures(2, names);
}

TEST_F(PluginGraphics, TextureNamesComeFromOneCounterSkippingNamesInUse) {
  AVP_restart_texture_names();
  int a = 0, b = 0;
  AVGenerateTextureIDs(&a, 1);
  AVGenerateTextureIDs(&b, 1);
  EXPECT_EQ(a, INT_MAX);
  EXPECT_EQ(b, INT_MAX - 1);  // not handed out again though nothing was bound
  glBindTexture(GL_TEXTURE_2D, GLuint(INT_MAX - 2));
  glBindTexture(GL_TEXTURE_2D, 0);
  int three[3] = {};
  AVGenerateTextureIDs(three, 3);
  EXPECT_EQ(three[0], INT_MAX - 3);
  EXPECT_EQ(three[1], INT_MAX - 4);
  EXPECT_EQ(three[2], INT_MAX - 5);
  int untouched = 7;
  AVGenerateTextureIDs(&untouched, 0);
  AVGenerateTextureIDs(&untouched, -3);
  AVGenerateTextureIDs(nullptr, 4);
  EXPECT_EQ(untouched, 7);
  const GLuint used = GLuint(INT_MAX - 2);
  glDeleteTextures(1, &used);
  AVP_restart_texture_names();
}

// ---- text
// ----------------------------------------------------------------------------------------

struct seen_string_struct {
  char who;  // 's' the shell's text, 'l' the legacy panel's
  int color;
  std::string text;
  int charset;
};
std::vector<seen_string_struct> g_strings;

class PluginText : public gl_shell_test_class {
 protected:
  void SetUp() override {
    gl_shell_test_class::SetUp();
    g_strings.clear();
    OGL_set_string_observer([](int color, float, float, const std::string& text, int charset) {
      g_strings.push_back({'s', color, text, charset});
    });
    OLD_set_string_observer([](int color, float, float, const std::string& text, int charset) {
      g_strings.push_back({'l', color, text, charset});
    });
  }
  void TearDown() override {
    OGL_set_string_observer(nullptr);
    OLD_set_string_observer(nullptr);
    gPropFontsSDK = 0;
    gl_shell_test_class::TearDown();
  }
};

TEST_F(PluginText, FontsPickTheirTextAndTheColourGoesToThePluginSlot) {
  struct row {
    int font, proportional;
    char who;
    int charset;
  };
  const row rows[] = {{0, 0, 's', 101},  {4, 0, 's', 102},  {3, 1, 's', 100},  {5, 0, 'l', 109},
                      {13, 1, 'l', 114}, {17, 0, 'l', 103}, {18, 0, 's', 101}, {-7, 1, 's', 100}};
  for (const row& r : rows) {
    SCOPED_TRACE(testing::Message() << "font " << r.font << " proportional " << r.proportional);
    g_strings.clear();
    gPropFontsSDK = r.proportional;
    float rgb[3] = {0.25f, 0.5f, 0.75f};
    char text[] = "sample";
    AVDrawString(rgb, 10, 20, text, nullptr, r.font);
    ASSERT_EQ(g_strings.size(), 1u);
    EXPECT_EQ(g_strings[0].who, r.who);
    EXPECT_EQ(g_strings[0].color, AVP_COLOUR_SLOT);
    EXPECT_EQ(g_strings[0].text, "sample");
    EXPECT_EQ(g_strings[0].charset, r.charset);
    EXPECT_FLOAT_EQ(col_rgb[AVP_COLOUR_SLOT][2], 0.75f);
  }
}

TEST_F(PluginText, MissingTextOrColourDrawsNothingAndLongTextIsCut) {
  float rgb[3] = {1, 1, 1};
  float bad[3] = {1, NAN, 1};
  char text[] = "x";
  AVDrawString(nullptr, 0, 0, text, nullptr, 0);
  AVDrawString(rgb, 0, 0, nullptr, nullptr, 0);
  AVDrawString(bad, 0, 0, text, nullptr, 5);
  AVDrawNumber(nullptr, 0, 0, 1.0, 3, 1, 0, 0);
  AVDrawNumber(bad, 0, 0, 1.0, 3, 1, 0, 6);
  EXPECT_TRUE(g_strings.empty());
  std::string huge(3000, 'w');
  int wrap = 300;
  AVDrawString(rgb, 0, 0, huge.data(), &wrap, 0);
  ASSERT_EQ(g_strings.size(), 1u);
  EXPECT_EQ(g_strings[0].text.size(), size_t(AVPI_TEXT_BUFFER - 1));
  // Numbers of any digit count, decimals or value, in every font, and the proportional panel
  // choice (whose numbers the shell draws mono-spaced) raise no alert.
  gPropFontsSDK = 1;
  for (int font : {0, 4, 5, 17, 99})
    for (int digits : {-5, 0, 3, 1000}) AVDrawNumber(rgb, 10, 10, 1e30, digits, digits, 1, font);
  GL_TEST_expect_no_error();
}

// The bottom edge of every glyph quad drawn while `draw` runs, and the right edge of the widest.
struct glyph_lines_struct {
  std::vector<float> bottoms;  // one per line, top line first
  float right = -1e9f;
  size_t quads = 0;
};
template <class F>
glyph_lines_struct glyph_lines(F draw) {
  g_vertices.clear();
  g_vertex_recording = true;
  draw();
  g_vertex_recording = false;
  glyph_lines_struct out;
  for (size_t q = 0; q + 4 <= g_vertices.size(); q += 4) {
    float bottom = g_vertices[q].y;
    for (size_t k = q; k < q + 4; ++k) {
      bottom = std::min(bottom, g_vertices[k].y);
      out.right = std::max(out.right, g_vertices[k].x);
    }
    ++out.quads;
    if (std::find(out.bottoms.begin(), out.bottoms.end(), bottom) == out.bottoms.end())
      out.bottoms.push_back(bottom);
  }
  std::sort(out.bottoms.rbegin(), out.bottoms.rend());
  return out;
}

TEST_F(PluginText, WithoutAWrapWidthTheTextStaysOnOneLine) {
  // Sixty five-letter words: 360 cells, some 2,000 pixels in any of the fonts, far past the
  // window's width and the 100 pixels of the narrow wrap, well inside the 10,000 of none.
  std::string words;
  for (int k = 0; k < 60; ++k) words += "WORD ";
  float white[3] = {1, 1, 1};
  int narrow = 100, wide = 10000;
  struct row {
    int font;
    int* wrap;
    bool one_line;
  };
  const row rows[] = {{0, nullptr, true},  {0, &wide, true},    {0, &narrow, false},
                      {4, nullptr, true},  {4, &narrow, false}, {5, nullptr, true},
                      {5, &wide, true},    {5, &narrow, false}};
  constexpr float x0 = 20.0f;
  for (const row& r : rows) {
    SCOPED_TRACE(testing::Message() << "font " << r.font << " wrap "
                                    << (r.wrap ? std::to_string(*r.wrap) : "none"));
    const glyph_lines_struct g = glyph_lines(
        [&] { AVDrawString(white, int(x0), 400, words.data(), r.wrap, r.font); });
    ASSERT_GE(g.quads, 240u);  // every letter drawn, whatever the spaces draw
    if (r.one_line) {
      EXPECT_EQ(g.bottoms.size(), 1u);
      EXPECT_GT(g.right, x0 + 240.0f * 5.0f);  // at least five pixels a letter, all on the line
    } else {
      // Lines ten pixels apart, none wider than the wrap width and a word.
      ASSERT_GE(g.bottoms.size(), 10u);
      for (size_t k = 1; k < g.bottoms.size(); ++k)
        EXPECT_FLOAT_EQ(g.bottoms[k - 1] - g.bottoms[k], 10.0f) << k;
      EXPECT_LT(g.right, x0 + float(*r.wrap) + 5.0f * 10.0f);
    }
  }
}

// ---- drawing an aircraft
// -------------------------------------------------------------------------

class PluginDrawPlane : public gl_shell_test_class {
 protected:
  void SetUp() override {
    gl_shell_test_class::SetUp();
    harness_ = std::make_unique<flight_harness_class>(std::string(CORVESSA_TREE) + "/");
    ASSERT_EQ(FLIGHT_load_slot(1, ACF_DEFAULT_AIRCRAFT), 1);
    // Values no draw uses, in every engine and gear, to see each put back.
    for (int g = 0; g < 10; ++g) veh[1].gear[g].dep_rat = 0.01f * float(g + 1);
    for (int e = 0; e < 8; ++e) {
      flt[1].engn[e].thro_ref = 0.05f * float(e + 1);
      flt[1].engn[e].tacrad_PROP = 3.0f * float(e);
    }
    flt[1].dat_x = 1.5f;
    flt[1].dob_x = 1.25;
    flt[1].dob_z = -7.0;
    flt[1].the = 3.0f;
    flt[1].FC_roll = -0.2f;
    flt[1].nav_lite = 0;
    flt[1].str_lite = 0;
    veh[1].spo1_up = 30.0f;
  }
  void TearDown() override {
    harness_.reset();
    gl_shell_test_class::TearDown();
  }
  std::unique_ptr<flight_harness_class> harness_;
};

// The 43 fields the draw swaps, as one text to compare.
std::string swapped_fields(int p) {
  const flt_struct& f = flt[p];
  const veh_struct& v = veh[p];
  std::string s;
  auto add = [&](double x) { s += std::to_string(x) + " "; };
  for (double x : {double(f.dat_x), double(f.dat_y), double(f.dat_z), f.dob_x, f.dob_y, f.dob_z,
                   double(f.the), double(f.phi), double(f.psi), double(f.fla1_rat),
                   double(v.spo1_up), double(f.sbrk_rat), double(f.slat_rat), double(f.swdi_rat),
                   double(f.FC_ptch), double(f.FC_roll), double(f.FC_hdng)})
    add(x);
  for (int g = 0; g < 10; ++g) add(v.gear[g].dep_rat);
  for (int e = 0; e < 8; ++e) add(f.engn[e].thro_ref), add(f.engn[e].tacrad_PROP);
  for (int l : {f.nav_lite, f.bea_lite, f.str_lite, f.lan_lite, f.tax_lite}) add(l);
  return s;
}

TEST_F(PluginDrawPlane, EverySwappedFieldComesBackAndThePartialDrawKeepsTheMatrix) {
  const std::string before = swapped_fields(1);
  AVPIPlaneDrawState_t state{};
  struct row {
    int32_t size;
    int full;
    bool null_state;
  };
  const row rows[] = {{44, 0, false},   {44, 1, false},  {32, 0, false}, {28, 0, false},
                      {1000, 0, false}, {-44, 0, false}, {0, 0, true}};
  for (const row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.size << " full " << r.full);
    state = {r.size, 1.0f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.9f, 0.3f, -0.3f, 0.7f};
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(1.0f, 2.0f, 3.0f);
    float m_before[16], m_after[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m_before);
    AVDrawPlane(1, 100.0f, 20.0f, -50.0f, 5.0f, 10.0f, 270.0f, r.full,
                r.null_state ? nullptr : &state);
    glGetFloatv(GL_MODELVIEW_MATRIX, m_after);
    if (r.full == 0) {
      for (int k = 0; k < 16; ++k) EXPECT_FLOAT_EQ(m_after[k], m_before[k]) << k;
    }
    EXPECT_EQ(swapped_fields(1), before);
    GL_TEST_expect_no_error();
  }
}

// What slot 1's records hold while the aircraft is being drawn: the draw-state fields as they
// were swapped in, and the position, attitude, propellers and lights.
struct drawn_struct {
  bool seen = false;
  float gear[10] = {}, thro[8] = {}, prop[8] = {};
  float flap = 0, spoiler = 0, sbrk = 0, slat = 0, sweep = 0, ptch = 0, hdng = 0, roll = 0;
  float dat[3] = {}, the = 0, phi = 0, psi = 0;
  double dob[3] = {};
  int lights[5] = {};
};
drawn_struct g_drawn;

void note_drawn_state() {
  if (g_drawn.seen) return;  // the first GL call of the draw; the records do not change within
  const flt_struct& f = flt[1];
  const veh_struct& v = veh[1];
  drawn_struct& d = g_drawn;
  d.seen = true;
  for (int g = 0; g < 10; ++g) d.gear[g] = v.gear[g].dep_rat;
  for (int e = 0; e < 8; ++e) d.thro[e] = f.engn[e].thro_ref, d.prop[e] = f.engn[e].tacrad_PROP;
  d.flap = f.fla1_rat, d.spoiler = v.spo1_up, d.sbrk = f.sbrk_rat, d.slat = f.slat_rat;
  d.sweep = f.swdi_rat, d.ptch = f.FC_ptch, d.hdng = f.FC_hdng, d.roll = f.FC_roll;
  d.dat[0] = f.dat_x, d.dat[1] = f.dat_y, d.dat[2] = f.dat_z;
  d.dob[0] = f.dob_x, d.dob[1] = f.dob_y, d.dob[2] = f.dob_z;
  d.the = f.the, d.phi = f.phi, d.psi = f.psi;
  const int l[5] = {f.nav_lite, f.bea_lite, f.str_lite, f.lan_lite, f.tax_lite};
  for (int k = 0; k < 5; ++k) d.lights[k] = l[k];
}

TEST_F(PluginDrawPlane, AShortDrawStateDrawsTheDefaultsOfWhatItLacks) {
  // The caller's values, every one distinct and none a default; the record's defaults are
  // 0 for every ratio and deflection and 0.3 for the thrust.
  struct values_struct {
    float gear, flap, spoiler, sbrk, slat, sweep, thrust, ptch, hdng, roll;
  };
  const values_struct caller = {0.8f, 0.6f, 0.4f, 0.35f, 0.25f, 0.15f, 0.9f, 0.3f, -0.2f, 0.7f};
  const values_struct defaults = {0, 0, 0, 0, 0, 0, 0.3f, 0, 0, 0};
  // A caller's record in a longer buffer whose bytes past the record are junk.
  struct long_record_struct {
    AVPIPlaneDrawState_t state;
    float junk[6];
  };
  struct row {
    int32_t size;
    bool null_state;
    int full;
    values_struct want;
  };
  const values_struct c = caller, d = defaults;
  const row rows[] = {
      {44, false, 0, c},
      {44, false, 1, c},
      {1000, false, 0, c},  // read to the record's end only
      {40, false, 0, {c.gear, c.flap, c.spoiler, c.sbrk, c.slat, c.sweep, c.thrust, c.ptch,
                      c.hdng, 0}},
      {32, false, 0, {c.gear, c.flap, c.spoiler, c.sbrk, c.slat, c.sweep, c.thrust, 0, 0, 0}},
      {32, false, 1, {c.gear, c.flap, c.spoiler, c.sbrk, c.slat, c.sweep, c.thrust, 0, 0, 0}},
      {28, false, 0, {c.gear, c.flap, c.spoiler, c.sbrk, c.slat, c.sweep, 0.3f, 0, 0, 0}},
      {8, false, 0, {c.gear, 0, 0, 0, 0, 0, 0.3f, 0, 0, 0}},
      {4, false, 0, d},
      {0, false, 0, d},
      {-44, false, 0, d},
      {0, true, 0, d},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(testing::Message() << "size " << r.size << (r.null_state ? " no state" : "")
                                    << " full " << r.full);
    long_record_struct rec;
    rec.state = {r.size,       caller.gear,  caller.flap,   caller.spoiler,
                 caller.sbrk,  caller.slat,  caller.sweep,  caller.thrust,
                 caller.ptch,  caller.hdng,  caller.roll};
    for (float& j : rec.junk) j = 123.0f;
    g_drawn = drawn_struct{};
    g_draw_probe = note_drawn_state;
    AVDrawPlane(1, 100.0f, 20.0f, -50.0f, 5.0f, 10.0f, 270.0f, r.full,
                r.null_state ? nullptr : &rec.state);
    g_draw_probe = nullptr;
    ASSERT_TRUE(g_drawn.seen) << "nothing was drawn";
    const drawn_struct& got = g_drawn;
    const values_struct& w = r.want;
    for (int g = 0; g < 5; ++g) EXPECT_FLOAT_EQ(got.gear[g], w.gear) << "gear " << g;
    for (int g = 5; g < 10; ++g)  // the other five keep their own
      EXPECT_FLOAT_EQ(got.gear[g], 0.01f * float(g + 1)) << "gear " << g;
    EXPECT_FLOAT_EQ(got.flap, w.flap);
    EXPECT_FLOAT_EQ(got.spoiler, w.spoiler);
    EXPECT_FLOAT_EQ(got.sbrk, w.sbrk);
    EXPECT_FLOAT_EQ(got.slat, w.slat);
    EXPECT_FLOAT_EQ(got.sweep, w.sweep);
    EXPECT_FLOAT_EQ(got.ptch, w.ptch);
    EXPECT_FLOAT_EQ(got.hdng, w.hdng);
    EXPECT_FLOAT_EQ(got.roll, w.roll);
    for (int e = 0; e < 8; ++e) {
      EXPECT_FLOAT_EQ(got.thro[e], w.thrust) << "engine " << e;
      EXPECT_FLOAT_EQ(got.prop[e], 20.0f) << "engine " << e;
    }
    // Where and how the plug-in asked, whatever the record's size.
    EXPECT_FLOAT_EQ(got.dat[0], 100.0f);
    EXPECT_FLOAT_EQ(got.dat[1], 20.0f);
    EXPECT_FLOAT_EQ(got.dat[2], -50.0f);
    EXPECT_DOUBLE_EQ(got.dob[0], 100.0);
    EXPECT_DOUBLE_EQ(got.dob[1], 20.0);
    EXPECT_DOUBLE_EQ(got.dob[2], -50.0);
    EXPECT_FLOAT_EQ(got.the, 5.0f);
    EXPECT_FLOAT_EQ(got.phi, 10.0f);
    EXPECT_FLOAT_EQ(got.psi, 270.0f);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(got.lights[k], 1) << "light " << k;
  }
}

TEST_F(PluginDrawPlane, LoadingTheUsersAircraftRebuildsThePanelBackgroundOnly) {
  // A mark in the texture manager's slot of the background, which a rebuild replaces.
  if (tman.ref_dat.size() <= size_t(TEX_REF_BACKGROUND))
    tman.ref_dat.resize(TEX_REF_BACKGROUND + 1);
  tman.ref_dat[TEX_REF_BACKGROUND].hard_path = "not rebuilt";
  std::string path = app_path + ACF_DEFAULT_AIRCRAFT;
  std::string name = "Trainer.acf";
  AVLoadPlane(3, path.data(), name.data());
  EXPECT_STREQ(veh[3].path, path.c_str());
  EXPECT_EQ(tman.ref_dat[TEX_REF_BACKGROUND].hard_path, "not rebuilt");
  AVLoadPlane(0, path.data(), name.data());
  EXPECT_STREQ(veh[0].path, path.c_str());
  EXPECT_NE(tman.ref_dat[TEX_REF_BACKGROUND].hard_path, "not rebuilt");
}

TEST_F(PluginDrawPlane, BadSlotsAndNumbersDrawNothing) {
  const std::string before = swapped_fields(1);
  GLint depth_before = 0, depth_after = 0;
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth_before);
  AVDrawPlane(10, 0, 0, 0, 0, 0, 0, 0, nullptr);
  AVDrawPlane(-1, 0, 0, 0, 0, 0, 0, 1, nullptr);
  AVDrawPlane(1, NAN, 0, 0, 0, 0, 0, 0, nullptr);
  AVDrawPlane(1, 0, 0, 0, 0, INFINITY, 0, 0, nullptr);
  AVPIPlaneDrawState_t bad{44, NAN, 0, 0, 0, 0, 0, 0.3f, 0, 0, 0};
  AVDrawPlane(1, 0, 0, 0, 0, 0, 0, 0, &bad);
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth_after);
  EXPECT_EQ(depth_after, depth_before);
  EXPECT_EQ(swapped_fields(1), before);
}

}  // namespace
