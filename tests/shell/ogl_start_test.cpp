// Start-up steps that need no GL context: the logical screen, the palette and gamma tables, and
// what the driver's strings are taken to mean.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "shell/macibm_init.h"
#include "shell/ogl_start.h"

// Runs the start-up routines on fixed inputs and compares the globals they fill with values worked
// out by hand. Each test sets its inputs, calls the routine and reads back mnw, col_rgb, win_gamma
// or the availability flags, which live on between tests in the same process. The GL tests go
// through an ogl_probe_struct: the strings go in, MACIBM_gl_findings turns them into findings, and
// MACIBM_set_gl_flags then copies those to the globals, so the two calls must keep that order.
TEST(ScreenMapping, WindowSizes) {
  struct {
    int w, h;
    float scale, x_off, y_off;
  } const cases[] = {
      {1024, 768, 1.0f, 0.0f, 0.0f},       {1920, 1080, 1.40625f, 170.6667f, 0.0f},
      {800, 600, 1.0f, -112.0f, -168.0f},  {1280, 1024, 1.25f, 0.0f, 51.2f},
      {2048, 1536, 2.0f, 0.0f, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
    // The scale is the smaller of w / 1024 and h / 768 but not below 1: 1920 x 1080 gives
    // min(1.875, 1.40625). The spare width is halved, (1920 / 1.40625 - 1024) / 2 = 170.67, while
    // the spare height is kept whole, 1024 / 1.25 - 768 = 51.2 for 1280 x 1024.
    MACIBM_map_screen(c.w, c.h);
    EXPECT_EQ(mnw.x_res_now, c.w);
    EXPECT_EQ(mnw.y_res_now, c.h);
    EXPECT_FLOAT_EQ(mnw.xy_scale, c.scale);
    EXPECT_NEAR(mnw.x_off, c.x_off, 1e-3);
    EXPECT_NEAR(mnw.y_off, c.y_off, 1e-3);
    // x_off widens the rectangle at both ends but y_off only at the y2 end, so y1_pix stays
    // exactly 0. A small window has negative offsets and sees less: 800 wide runs from 112 to 912.
    EXPECT_NEAR(mnw.x1_pix, -c.x_off, 1e-3);
    EXPECT_EQ(mnw.y1_pix, 0.0f);
    EXPECT_NEAR(mnw.x2_pix, 1024.0f + c.x_off, 1e-3);
    EXPECT_NEAR(mnw.y2_pix, 768.0f + c.y_off, 1e-3);
    // The visible logical rectangle fills the window exactly.
    EXPECT_NEAR((mnw.x2_pix - mnw.x1_pix) * mnw.xy_scale, c.w, 1e-2);
    EXPECT_NEAR((mnw.y2_pix - mnw.y1_pix) * mnw.xy_scale, c.h, 1e-2);
  }
}

TEST(Palette, StartupEntriesAndGamma) {
  float saved[94][3];
  std::memcpy(saved, col_rgb, sizeof(col_rgb));
  // No palette colour is negative, so -1 marks an entry that nobody has written.
  for (int i = 0; i < 94; ++i) col_rgb[i][0] = col_rgb[i][1] = col_rgb[i][2] = -1.0f;
  MACIBM_set_constants();

  struct entry {
    int index;
    float r, g, b;
  };
  // Entries sharing a colour are listed once per index.
  const entry fixed[] = {
      {0, 1, 1, 1},        {20, 1, 1, 1},       {21, 1, 1, 1},       {22, 1, 1, 1},
      {25, 1, 1, 1},       {26, 1, 1, 1},       {27, 1, 1, 1},       {43, 1, 1, 1},
      {1, 0.8f, 0, 0},     {2, 1, 1, 0.2f},     {52, 1, 1, 0.2f},    {3, 0.7f, 0.7f, 0.7f},
      {4, 0.4f, 0, 0},     {5, 1, 1, 0},        {58, 1, 1, 0},       {6, 0.3f, 0.3f, 0.3f},
      {7, 0.2f, 0, 0},     {8, 1, 0.8f, 0.2f},  {9, 0.1f, 0.1f, 0.1f}, {17, 0.1f, 0.1f, 0.1f},
      {10, 0, 0.8f, 0},    {50, 0, 0.8f, 0},    {11, 0, 0, 0},       {18, 0, 0, 0},
      {19, 0, 0, 0},       {23, 0, 0, 0},       {24, 0, 0, 0},       {66, 0, 0, 0},
      {73, 0, 0, 0},       {12, 0.4f, 0.4f, 1}, {53, 0.4f, 0.4f, 1}, {13, 0, 0, 0.6f},
      {14, 0.9f, 0.9f, 0.9f}, {16, 0.9f, 0.9f, 0.9f}, {15, 0.9f, 0.9f, 1}, {44, 0.1f, 1, 0.1f},
      {45, 1, 0.4f, 0.4f}, {46, 1, 1, 0.6f},    {47, 0.6f, 0.6f, 1}, {48, 1, 0.5f, 0},
      {49, 0.8f, 0.8f, 0.8f}, {51, 1, 0.2f, 0.2f}, {54, 0.5f, 0.3f, 0}, {55, 0.5f, 0.5f, 0.5f},
      {56, 0, 0.6f, 0},    {57, 0.6f, 0.2f, 0}, {59, 0.2f, 0.2f, 0.8f}, {60, 0.5f, 0, 0.5f},
      {61, 0.2f, 0.2f, 0.2f}, {62, 0, 0.2f, 0}, {63, 0.6f, 0.6f, 0},  {64, 0.15f, 0.15f, 0.6f},
      {65, 1, 0.2f, 1},    {67, 0, 0.1f, 0},    {68, 0.49f, 0.43f, 0.24f}, {74, 1, 0, 0},
      {87, 0.5f, 0.5f, 0.4f}, {89, 0.5f, 0.5f, 0.4f}, {88, 1, 0.3f, 0}, {90, 0.8f, 0.8f, 0.7f},
      {91, 1, 1, 0.9f},
  };
  // Marks the listed entries, so that the loop after the table can demand the sentinel in the
  // others.
  bool assigned[94] = {};
  for (const entry& e : fixed) {
    SCOPED_TRACE("entry " + std::to_string(e.index));
    assigned[e.index] = true;
    EXPECT_FLOAT_EQ(col_rgb[e.index][0], e.r);
    EXPECT_FLOAT_EQ(col_rgb[e.index][1], e.g);
    EXPECT_FLOAT_EQ(col_rgb[e.index][2], e.b);
  }
  // The interface, pulsing, lighting and plug-in entries are not start-up's to set.
  for (int i = 0; i < 94; ++i) {
    if (assigned[i]) continue;
    SCOPED_TRACE("entry " + std::to_string(i) + " left alone");
    EXPECT_EQ(col_rgb[i][0], -1.0f);
  }
  // The palette is shared with other tests and has to be put back. The checks above are all
  // EXPECTs, which carry on after a failure, so this copy is reached either way.
  std::memcpy(col_rgb, saved, sizeof(col_rgb));

  struct {
    int in, out;
  } const gamma[] = {{0, 0}, {64, 82}, {128, 145}, {255, 255}};
  for (const auto& g : gamma) {
    SCOPED_TRACE(g.in);
    // The ends of the range stay put and the middle is lifted: 64 becomes 82 and 128 becomes 145.
    EXPECT_EQ(win_gamma[g.in], g.out);
  }
}

TEST(GlProbe, VersionFindingsAreNumbers) {
  struct {
    const char* version;
    bool parsed;
    int major, minor, gl12, gl13;
  } const cases[] = {
      {"4.5 (Compatibility Profile) Mesa 22.3.6", true, 4, 5, 1, 1},
      {"1.1.0", true, 1, 1, 0, 0},
      {"1.2", true, 1, 2, 1, 0},
      {"1.3.1 Vendor build", true, 1, 3, 1, 1},
      {"1.5.0 NVIDIA 66.93", true, 1, 5, 1, 1},
      {"2.0", true, 2, 0, 1, 1},
      {"1.10", true, 1, 10, 1, 1},
      {"", false, 0, 0, 0, 0},
      {"OpenGL ES 3.2", false, 0, 0, 0, 0},
      {"3", false, 0, 0, 0, 0},
      {"3.", false, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    // Starting from -1 shows that a failed parse writes 0 to both numbers instead of leaving them
    // untouched.
    int major = -1, minor = -1;
    EXPECT_EQ(MACIBM_parse_gl_version(c.version, &major, &minor), c.parsed);
    EXPECT_EQ(major, c.major);
    EXPECT_EQ(minor, c.minor);
    ogl_probe_struct p;
    p.version = c.version;
    MACIBM_gl_findings(&p);
    // The parts compare as integers, major first: 1.10 has minor 10 and so counts as above 1.3,
    // and 2.0 passes although its minor is 0.
    EXPECT_EQ(p.found_opengl_12, c.gl12);
    EXPECT_EQ(p.found_opengl_13, c.gl13);
  }
}

TEST(GlProbe, FlagsFromExtensions) {
  struct {
    const char* version;
    const char* extensions;
    // Edge clamping comes from either extension or from version 1.2, combining from its extension
    // or from 1.3. Version 1.3 with no extensions still leaves add_env at 0.
    int clamp, add_env, combine, dis_fog, comp, vbo, var;
  } const cases[] = {
      {"1.1", "", 0, 0, 0, 0, 0, 0, 0},
      {"1.1", "GL_SGIS_texture_edge_clamp", 1, 0, 0, 0, 0, 0, 0},
      {"1.1", "GL_EXT_texture_edge_clamp", 1, 0, 0, 0, 0, 0, 0},
      {"1.2", "", 1, 0, 0, 0, 0, 0, 0},
      {"1.3", "", 1, 0, 1, 0, 0, 0, 0},
      // Adding textures needs the extension and multitexture both.
      {"1.1", "GL_EXT_texture_env_add", 0, 0, 0, 0, 0, 0, 0},
      {"1.1", "GL_ARB_multitexture GL_EXT_texture_env_add", 0, 1, 0, 0, 0, 0, 0},
      {"1.1", "GL_ARB_multitexture GL_ARB_texture_env_add", 0, 1, 0, 0, 0, 0, 0},
      {"1.1", "GL_EXT_texture_env_combine", 0, 0, 1, 0, 0, 0, 0},
      {"1.1", "GL_NV_fog_distance GL_EXT_texture_compression_s3tc", 0, 0, 0, 1, 1, 0, 0},
      {"1.1", "GL_ARB_texture_compression GL_ARB_vertex_buffer_object", 0, 0, 0, 0, 1, 1, 0},
      {"1.1", "GL_APPLE_vertex_array_range", 0, 0, 0, 0, 0, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.version) + " / " + c.extensions);
    ogl_probe_struct p;
    p.version = c.version;
    p.extensions = c.extensions;
    // Starts at 1 so that the 0 expected below must have been written by the calls. The other
    // flags carry over from row to row, which tests clearing as well: clamp is 1 in the 1.3 row
    // and must be 0 in the next.
    pbuffer_avail = 1;
    MACIBM_gl_findings(&p);
    MACIBM_set_gl_flags(p);
    EXPECT_EQ(tex_clamp_avail, c.clamp);
    EXPECT_EQ(add_env_avail, c.add_env);
    EXPECT_EQ(combine_avail, c.combine);
    EXPECT_EQ(dis_fog_avail, c.dis_fog);
    EXPECT_EQ(tex_comp_avail, c.comp);
    EXPECT_EQ(vbo_avail, c.vbo);
    EXPECT_EQ(var_avail, c.var);
    EXPECT_EQ(pbuffer_avail, 0);
  }
}
