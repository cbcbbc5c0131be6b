// The 2-D map and the airport diagram on a real GL context, with the interface image the
// generator paints: icons in their colours where their objects project, nothing outside the map's
// rectangle, the 2-D projection back afterwards, the hooks the map calls, the mouse point, and
// the generated KSBD's diagram and airport icon.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "core/con_struct.h"
#include "core/con_units.h"
#include "core/geo_convert.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "scenery/build/rwy_layout.h"
#include "scenery/draw/map_2d.h"
#include "scenery/formats/io_apt_nav.h"
#include "shell/ogl_color.h"
#include "shell/ogl_draw.h"
#include "shell/tman.h"
#include "shell/ui_texels.h"
#include "shell/xcam.h"
#include "tests/scenery/draw/map_fixture.h"
#include "tests/support/gl/shell_gl_fixture.h"
#include "tests/support/test_support.h"
#include "tools/datagen/datagen.h"

namespace {

namespace fs = std::filesystem;
constexpr int kMgW = 1024, kMgH = 768;
constexpr float kMgClear[3] = {0.0f, 1.0f, 0.0f};  // nothing on the map is pure green
// The map's rectangle: 600 x 400 from (200, 150).
constexpr float kMgX1 = 200, kMgY1 = 150, kMgX2 = 800, kMgY2 = 550;

// The generated tree's interface image, copied, and KSBD's airport file.
struct map_gl_files_struct {
  temp_folder_class folder;
  std::string interface_png, apt_dat;
};
map_gl_files_struct* g_mg_files = nullptr;

struct mg_hook_calls_struct {
  int radar = 0, path = 0;
  float radar_args[11] = {};
};
mg_hook_calls_struct g_mg_calls;

std::array<int, 3> mg_pixel(float x, float y) {
  const auto p = GL_TEST_read_pixel(int(std::lround(x)), int(std::lround(y)));
  return {p[0], p[1], p[2]};
}
bool mg_near_colour(const std::array<int, 3>& p, const float rgb[3], int tol = 14) {
  for (int i = 0; i < 3; ++i)
    if (std::abs(p[size_t(i)] - int(std::lround(rgb[i] * 255.0f))) > tol) return false;
  return true;
}
bool mg_is_clear(const std::array<int, 3>& p) { return mg_near_colour(p, kMgClear, 4); }

class MapGl : public gl_shell_test_class {
 protected:
  static void SetUpTestSuite() {
    g_mg_files = new map_gl_files_struct;
    const std::string tree = CORVESSA_TREE;
    g_mg_files->interface_png = g_mg_files->folder / "interface.png";
    g_mg_files->apt_dat = g_mg_files->folder / "apt.dat";
    fs::copy_file(tree + "/Resources/bitmaps/interface.png", g_mg_files->interface_png);
    fs::copy_file(tree + "/Resources/Earth nav data/apt.dat", g_mg_files->apt_dat);
  }
  static void TearDownTestSuite() {
    delete g_mg_files;
    g_mg_files = nullptr;
  }

  void SetUp() override {
    gl_shell_test_class::SetUp();
    OGL_set_fixed_colors();
    ren.current_alpha = 1.0f;
    ren.night_vision_on = 0;
    tman.unload_texture(UI_TEXTURE_REF);
    ASSERT_EQ(tman.load_texture(1, -100, UI_TEXTURE_REF, -113, g_mg_files->interface_png),
              UI_TEXTURE_REF);
    saved_con_ = con;
    CON_set_units(con);  // the unit factors the simulator's start sets
    map_fixture::build_region();
    mnw.top_win = MAP_WIN_MAP;
    mnw.mx = mnw.my = 0.0f;
    zoom.Pmap_x1_pix = kMgX1, zoom.Pmap_y1_pix = kMgY1, zoom.Pmap_x2_pix = kMgX2, zoom.Pmap_y2_pix = kMgY2;
    zoom.Pmap_dx_pix = kMgX2 - kMgX1, zoom.Pmap_dy_pix = kMgY2 - kMgY1;
    zoom.Pmap_osx_mtr = zoom.Pmap_osz_mtr = 0.0f;
    zoom.Pmap_zoom = 1.0f;
    g_mg_calls = mg_hook_calls_struct();
    terrain_hooks_struct h;
    h.radar_plot = [](float a, float b, float c, float d, float e, float f, float g, float hh,
                      int col, float alpha, float heading) {
      ++g_mg_calls.radar;
      const float args[11] = {a, b, c, d, e, f, g, hh, float(col), alpha, heading};
      std::copy(std::begin(args), std::end(args), g_mg_calls.radar_args);
    };
    h.flight_path_3d = [] { ++g_mg_calls.path; };
    TERRAIN_set_hooks(h);
  }
  void TearDown() override {
    con = saved_con_;
    tman.unload_texture(UI_TEXTURE_REF);
    glDisable(GL_SCISSOR_TEST);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    tman.reset_bind();
    gl_shell_test_class::TearDown();
  }

  // Only these navaids: a VOR and an NDB at local points (metres).
  static void navaids_at(float vor_x, float vor_z, float ndb_x, float ndb_z) {
    vec_nav.clear();
    for (const auto& [type, x, z] : {std::tuple{3, vor_x, vor_z}, std::tuple{2, ndb_x, ndb_z}}) {
      double lat, lon, ele;
      xdob_latlonel_with_xyz(&lat, &lon, &ele, x, 0.0, z);
      vec_nav.push_back(map_fixture::navaid(type, float(lat), float(lon), 0, type == 2 ? 365 : 11030,
                                            type == 2 ? "NB" : "VR", "beacon"));
      vec_nav.back().ele = 0.0f;
    }
  }

  void draw(float* mx = nullptr, float* mz = nullptr) {
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, kMgW, kMgH);
    glClearColor(kMgClear[0], kMgClear[1], kMgClear[2], 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    float x = 0, z = 0;
    plot_2d_map(mx ? mx : &x, mz ? mz : &z);
  }

  map_records_scope_class scope_;
  con_struct saved_con_{};
};

TEST_F(MapGl, IconsInTheirColoursInsideTheRectangleOnly) {
  DRAW_settings().mapW_tab[0] = 0;
  // The VOR and NDB well apart in the map; one NDB far east, whose icon and box the map's edge
  // must cut.
  navaids_at(-60000.0f, 30000.0f, 40000.0f, -40000.0f);
  double lat, lon, ele;
  xdob_latlonel_with_xyz(&lat, &lon, &ele, 164000.0, 0.0, 0.0);
  vec_nav.push_back(map_fixture::navaid(2, float(lat), float(lon), 0, 300, "EDGE", "edge"));
  // The airports at local points away from the navaids.
  for (const auto& [a, x, z] : {std::tuple{0, -20000.0, -60000.0}, std::tuple{2, 70000.0, 60000.0}}) {
    xdob_latlonel_with_xyz(&lat, &lon, &ele, x, 0.0, z);
    vec_apt[size_t(a)].rwy[0].lat = float(lat), vec_apt[size_t(a)].rwy[0].lon = float(lon);
    vec_apt[size_t(a)].ele = 0.0f;
  }
  vec_fix.clear();
  loa_lcl_max = -1;

  // The 2-D projection a program window draws in, to compare with what the map leaves.
  OGL_viewport(OGL_PASS_2D, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.0f);
  double ortho[16];
  glGetDoublev(GL_PROJECTION_MATRIX, ortho);
  draw();

  int seen[4] = {};  // airports, VORs, NDBs inside, the edge NDB
  for (size_t i = 2; i < plot_2d.size(); ++i) {
    const plot_2d_struct& m = plot_2d[i];
    if (m.type != 1 && m.type != 2 && m.type != 3) continue;
    const bool inside = m.x_pix > kMgX1 + 8 && m.x_pix < kMgX2 - 8 && m.y_pix > kMgY1 + 8 &&
                        m.y_pix < kMgY2 - 8;
    if (!inside) {
      ++seen[3];
      continue;
    }
    SCOPED_TRACE(testing::Message() << "type " << m.type << " index " << m.index << " at "
                                    << m.x_pix << ", " << m.y_pix);
    if (m.type == 1) ++seen[0];
    if (m.type == 3) ++seen[1];
    if (m.type == 2) ++seen[2];
    // Every picture has ink at its centre, tinted by the mark's colour.
    EXPECT_TRUE(mg_near_colour(mg_pixel(m.x_pix, m.y_pix), col_rgb[m.color]))
        << "mg_pixel " << mg_pixel(m.x_pix, m.y_pix)[0] << " " << mg_pixel(m.x_pix, m.y_pix)[1] << " "
        << mg_pixel(m.x_pix, m.y_pix)[2];
  }
  EXPECT_EQ(seen[0], 2);
  EXPECT_EQ(seen[1], 1);
  EXPECT_EQ(seen[2], 1);
  EXPECT_EQ(seen[3], 1) << "the edge NDB";
  // The edge NDB's picture is drawn up to the edge; its box, 7 pixels right of it, is cut away
  // by the scan below.
  const plot_2d_struct* edge = nullptr;
  for (const plot_2d_struct& m : plot_2d)
    if (m.type == 2 && m.index == 2) edge = &m;
  ASSERT_NE(edge, nullptr);
  EXPECT_GT(edge->x_pix, kMgX2 - 8);
  EXPECT_TRUE(mg_near_colour(mg_pixel(edge->x_pix, edge->y_pix), col_rgb[66]));

  // Nothing outside the rectangle: one mg_pixel past each edge, all round.
  int stray = 0;
  for (float x = kMgX1 - 1; x <= kMgX2; x += 3) stray += !mg_is_clear(mg_pixel(x, kMgY1 - 1)) +
                                                    !mg_is_clear(mg_pixel(x, kMgY2 + 1));
  for (float y = kMgY1 - 1; y <= kMgY2; y += 3) stray += !mg_is_clear(mg_pixel(kMgX1 - 1, y)) +
                                                    !mg_is_clear(mg_pixel(kMgX2 + 1, y));
  EXPECT_EQ(stray, 0);

  // Back in the 2-D window: the whole viewport, the same projection, no clipping left on.
  GLint vp[4];
  glGetIntegerv(GL_VIEWPORT, vp);
  EXPECT_EQ(vp[0], 0);
  EXPECT_EQ(vp[2], kMgW);
  EXPECT_EQ(vp[3], kMgH);
  double after[16];
  glGetDoublev(GL_PROJECTION_MATRIX, after);
  for (int k = 0; k < 16; ++k) EXPECT_DOUBLE_EQ(after[k], ortho[k]) << k;
  EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
  EXPECT_FLOAT_EQ(ren.final_the, -90.0f);
  EXPECT_EQ(ren.shadow_final_tex, 0);
  EXPECT_EQ(g_mg_calls.path, 1);
  EXPECT_EQ(g_mg_calls.radar, 0) << "the radar is tab 3's";
}

TEST_F(MapGl, MousePointAndAnEmptyRectangle) {
  // At zoom 1 the camera sees the region's 222 km height across the rectangle's 400 pixels:
  // 555 m a mg_pixel, from the map centre at the rectangle's centre; north is up.
  mnw.mx = 500.0f, mnw.my = 350.0f;
  float mx = 1, mz = 1;
  draw(&mx, &mz);
  EXPECT_NEAR(mx, 0.0f, 600.0f);
  EXPECT_NEAR(mz, 0.0f, 600.0f);
  mnw.mx = 200.0f, mnw.my = 550.0f;  // the top-left corner
  draw(&mx, &mz);
  EXPECT_NEAR(mx, -166500.0f, 600.0f);
  EXPECT_NEAR(mz, -111000.0f, 600.0f);
  mnw.mx = 100.0f;  // left of the map: still a point
  draw(&mx, &mz);
  EXPECT_NEAR(mx, -222000.0f, 600.0f);

  // No rectangle: nothing drawn, the middle of the region.
  env.reg_x1_mtr = -100000.0f;
  zoom.Pmap_dx_pix = 0.0f;
  draw(&mx, &mz);
  EXPECT_FLOAT_EQ(mx, 20000.0f);
  EXPECT_FLOAT_EQ(mz, 0.0f);
  EXPECT_TRUE(plot_2d.empty());
  for (float x = kMgX1; x < kMgX2; x += 37)
    for (float y = kMgY1; y < kMgY2; y += 37) EXPECT_TRUE(mg_is_clear(mg_pixel(x, y))) << x << "," << y;
  EXPECT_EQ(g_mg_calls.path, 3);
}

TEST_F(MapGl, RadarBetweenTheCloudCornersInTab3AndAircraftByTheHandledCount) {
  DRAW_settings().mapW_tab[0] = 3;
  DRAW_settings().num_acf[0] = 5;
  terrain_hooks_struct h = TERRAIN_hooks();
  h.planes_to_handle = [](int count) { return count == 5 ? 2 : 0; };
  TERRAIN_set_hooks(h);
  draw();
  ASSERT_EQ(g_mg_calls.radar, 1);
  const float want[11] = {kMgX1, kMgY1, kMgX2, kMgY2, plot_2d[0].x_pix, plot_2d[0].y_pix,
                          plot_2d[1].x_pix, plot_2d[1].y_pix, 43, 0.5f, 0};
  for (int k = 0; k < 11; ++k) EXPECT_FLOAT_EQ(g_mg_calls.radar_args[k], want[k]) << k;
  // The cloud field's corners lie 46.3 km west-south and east-north of the origin: 83.4 pixels
  // at 555 m a mg_pixel.
  EXPECT_NEAR(plot_2d[0].x_pix, 500.0f - 83.4f, 1.0f);
  EXPECT_NEAR(plot_2d[0].y_pix, 350.0f - 83.4f, 1.0f);
  int aircraft = 0;
  for (const plot_2d_struct& m : plot_2d) aircraft += m.type == 24;
  EXPECT_EQ(aircraft, 2);

  // A plug-in taking every aircraft still leaves the user's on the map.
  h.planes_to_handle = [](int) { return 0; };
  TERRAIN_set_hooks(h);
  draw();
  aircraft = 0;
  for (const plot_2d_struct& m : plot_2d) aircraft += m.type == 24;
  EXPECT_EQ(aircraft, 1);

  // The editor's map has no radar, flight path or aircraft.
  MAP_set_variant(MAP_VARIANT_EDITOR);
  mnw.top_win = MAP_WIN_EDITOR;
  g_mg_calls = mg_hook_calls_struct();
  draw();
  EXPECT_EQ(g_mg_calls.radar, 0);
  EXPECT_EQ(g_mg_calls.path, 0);
  for (const plot_2d_struct& m : plot_2d) EXPECT_NE(m.type, 24);
}

// The generated default airport, read from a copy of its file as the simulator reads it.
vec_apt_struct mg_ksbd() {
  std::ifstream in(g_mg_files->apt_dat, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<vec_apt_struct> apts;
  std::unordered_map<long, long> hash;
  std::string copyright;
  con_struct units{};
  CON_set_units(units);
  const apt_read_fault_struct f =
      IO_apt_read_bytes(reinterpret_cast<const unsigned char*>(bytes.data()), long(bytes.size()),
                        APT_IO_READ, true, units.fttomtrs, &apts, &hash, &copyright);
  EXPECT_EQ(f.failed, 0) << f.lines[0];
  for (const vec_apt_struct& a : apts)
    if (std::string(a.apt_id, strnlen(a.apt_id, APT_ID_CHARS)) == "KSBD") return a;
  ADD_FAILURE() << "no KSBD in the generated airports";
  return vec_apt_struct();
}

// The airport window's preview: a camera straight down over the first runway, the diagram drawn
// in colour 40. Along the runway's heading the quad is colour 40; beside it (to the south-east,
// away from the taxiways) it is not drawn.
TEST_F(MapGl, KsbdDiagramUnderATopDownCamera) {
  vec_apt = {mg_ksbd()};
  ASSERT_FALSE(vec_apt[0].rwy.empty());
  const vec_rwy_struct& r = vec_apt[0].rwy[0];
  env.lat_sou = float(std::lround(r.lat)), env.lon_wes = float(std::lround(r.lon));
  OGL_assigncolor(40, 0.9f, 0.5f, 0.1f);
  double cx, cy, cz;
  xdob_xyz_with_latlonel(&cx, &cy, &cz, r.lat, r.lon, vec_apt[0].ele);
  // 6 km up: the view is 4 km across the 600-mg_pixel rectangle, 6.7 m a mg_pixel.
  const float h = 6000.0f;
  glClearColor(kMgClear[0], kMgClear[1], kMgClear[2], 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  OGL_viewport(OGL_PASS_3D, -MAP_FOV_RAT, -MAP_FOV_RAT, MAP_FOV_RAT, MAP_FOV_RAT, kMgX1, kMgY1, kMgX2,
               kMgY2, 10.0f, 10000.0f, 1.0f);
  glRotatef(-90.0f, -1.0f, 0.0f, 0.0f);
  glTranslatef(float(-cx), float(-cy) - h, float(-cz));
  plot_apt_layout(0);
  // Screen pixels per metre and the runway's heading on screen (right of up, through the grid).
  const float px_per_m = 300.0f / (h / 3.0f);
  float c[4][3];
  build_rwy_layout(0, 0, c);
  const float dx = c[0][0] - c[2][0], dz = c[0][2] - c[2][2];  // from end 1 back to end 0
  const float len = std::hypot(dx, dz), ux = -dx / len, uz = -dz / len;  // along the heading
  const float sx = 500.0f, sy = 350.0f;
  for (float along : {-0.45f, -0.2f, 0.0f, 0.2f, 0.45f}) {
    SCOPED_TRACE(along);
    const float m = along * r.len;
    const auto p = mg_pixel(sx + m * ux * px_per_m, sy - m * uz * px_per_m);
    EXPECT_TRUE(mg_near_colour(p, col_rgb[40])) << p[0] << " " << p[1] << " " << p[2] << " at "
                                                << sx + m * ux * px_per_m << ", "
                                                << sy - m * uz * px_per_m;
  }
  // 150 m to the right of the heading (south-east of 06/24) and past the ends: ground.
  const float side = 150.0f;
  EXPECT_TRUE(mg_is_clear(mg_pixel(sx - side * uz * px_per_m, sy - side * ux * px_per_m)));
  const float beyond = 0.5f * r.len + 200.0f;
  EXPECT_TRUE(mg_is_clear(mg_pixel(sx + beyond * ux * px_per_m, sy - beyond * uz * px_per_m)));
  OGL_viewport(OGL_PASS_2D, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.0f);
}

// A tab-0 map over the generated KSBD: its airport icon where its first runway projects, and the
// interface image holds the map's pictures.
TEST_F(MapGl, KsbdAirportIconAndTheInterfacePictures) {
  vec_apt = {mg_ksbd()};
  apt_lcl_to_wrl[0] = 0;
  apt_lcl_max = 0;
  vec_nav.clear();
  env.lat_sou = float(DATAGEN_EARTH_REGION_LAT), env.lon_wes = float(DATAGEN_EARTH_REGION_LON);
  DRAW_settings().mapW_tab[0] = 0;
  double x, y, z;
  xdob_xyz_with_latlonel(&x, &y, &z, vec_apt[0].rwy[0].lat, vec_apt[0].rwy[0].lon, vec_apt[0].ele);
  zoom.Pmap_osx_mtr = float(x) + 3000.0f, zoom.Pmap_osz_mtr = float(z);
  zoom.Pmap_zoom = 6.0f;
  draw();
  ASSERT_GE(plot_2d.size(), 3u);
  const plot_2d_struct& apt = plot_2d[2];
  EXPECT_EQ(apt.type, 1);
  EXPECT_EQ(apt.color, vec_apt[0].atc_twr ? 64 : 59);
  // 3 km east of the map centre at zoom 6: 3000 / (555 / 6) = 32.4 pixels left of the centre.
  EXPECT_NEAR(apt.x_pix, 500.0f - 32.4f, 1.0f);
  EXPECT_NEAR(apt.y_pix, 350.0f, 1.0f);
  EXPECT_TRUE(mg_near_colour(mg_pixel(apt.x_pix, apt.y_pix), col_rgb[apt.color]));

  // Each new picture is opaque at its centre in the texture as loaded.
  tman.bind_ref(UI_TEXTURE_REF, 0, 0);
  std::vector<unsigned char> texels(size_t(UI_IMAGE_SIDE) * UI_IMAGE_SIDE * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  for (const ui_region_struct& reg : UI_REGIONS) {
    if (std::string(reg.name).rfind("map ", 0) != 0) continue;
    SCOPED_TRACE(reg.name);
    const int s = int(UI_rect_sc(reg.rect)), t = int(UI_rect_tc(reg.rect));
    EXPECT_GT(texels[(size_t(t) * UI_IMAGE_SIDE + size_t(s)) * 4 + 3], 200);
  }
  tman.reset_bind();
}

}  // namespace
