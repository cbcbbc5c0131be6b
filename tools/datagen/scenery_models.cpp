// The default scenery's own files in the default package: the airport buildings, the water tower,
// the radio mast and the sheds (object models), the navaid objects the tile loader stands at the
// navaids, the town's facades and the forest with its two trees, each with its texture beside it.
// The check reads every one back through the programs' own readers.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "core/alert.h"
#include "core/hl_types.h"
#include "core/mem_map.h"
#include "core/obj_model_struct.h"
#include "scenery/draw/obj_read.h"
#include "scenery/draw/obj_vocab.h"
#include "scenery/formats/facade_obj.h"
#include "scenery/formats/forest_def.h"
#include "scenery/formats/scenery_res.h"
#include "tools/datagen/datagen.h"
#include "tools/datagen/file_table.h"
#include "tools/datagen/raster.h"
#include "tools/datagen/scenery_content.h"

namespace {

// Generates a scenery package from code and checks the written result. One table, makers(), ties
// each package path to a function that returns either text or a painted canvas; listing, byte
// lookup, writing and checking all walk that table. Object functions collect commands in a list,
// which object_text() turns into the file's text, with texture coordinates taken from regions that
// must agree with the painters. The check picks a test by file kind. For the forest it swaps
// process-wide state (resource door, app_path, alert display) and puts it back, so nothing else
// may use that state meanwhile.
constexpr double kPi = 3.14159265358979323846;

// ---- texture atlases ----------------------------------------------------------------------------

// The buildings' atlas: four quarters (s, t from 0 to 1, t up).
struct atlas_region_struct {
  float s0, s1, t0, t1;
};
constexpr atlas_region_struct kWall = {0.0f, 0.5f, 0.0f, 0.5f};   // concrete with windows
constexpr atlas_region_struct kMetal = {0.5f, 1.0f, 0.0f, 0.5f};  // corrugated sheet
constexpr atlas_region_struct kGlass = {0.0f, 0.5f, 0.5f, 1.0f};  // tinted glass
constexpr atlas_region_struct kPaint = {0.5f, 1.0f, 0.5f, 1.0f};  // white with red bands

// Canvas row 0 is t = 0, so the quarters painted here must stay in step with kWall (lower left),
// kMetal (lower right), kGlass (upper left) and kPaint (upper right). Moving one without its
// constant puts the wrong material on the buildings.
raster_canvas_class paint_buildings() {
  const int n = 256, h = n / 2;
  raster_canvas_class c(n, n, RGBA(200, 192, 176));
  c.noise({0, 0, h, h}, 71, 8);
  // Four rows of five windows: the last row ends at 112 + 14 = 126 and the last column at 104 + 12
  // = 116, so none spills out of the 128-texel quarter.
  for (int y = 16; y < h; y += 32)
    for (int x = 8; x < h; x += 24) c.fill({x, y, x + 12, y + 14}, RGBA(60, 72, 84));
  c.fill({h, 0, n, h}, RGBA(150, 156, 160));
  for (int x = h; x < n; x += 8) c.fill({x, 0, x + 2, h}, RGBA(118, 124, 128));
  c.gradient({0, h, h, n}, RGBA(40, 70, 80), RGBA(90, 130, 140));
  for (int y = h; y < n; y += 16) c.fill({0, y, h, y + 2}, RGBA(30, 34, 38));
  c.fill({h, h, n, n}, RGBA(238, 238, 234));
  // Four red bands of 16 texels alternate with white ones. A box side stretches the quarter over
  // its full height, so on the 120 m mast each band is 15 m tall.
  for (int y = h; y < n; y += 32) c.fill({h, y, n, y + 16}, RGBA(196, 40, 32));
  return c;
}

// The layout follows kNavHut (whole left half), kNavGrey (lower right) and kNavMast (upper right,
// banded); change painter and constants together.
raster_canvas_class paint_navaids() {
  const int n = 128;
  raster_canvas_class c(n, n, RGBA(226, 226, 220));
  c.noise({0, 0, n / 2, n}, 73, 6);
  c.fill({n / 2, 0, n, n / 2}, RGBA(170, 172, 168));
  for (int y = n / 2; y < n; y += 16) c.fill({n / 2, y, n, y + 8}, RGBA(200, 50, 40));
  return c;
}

// A facade texture: wall panels in the lower half, the roof in the upper half.
raster_canvas_class paint_facade(int kind) {
  const int n = 256, h = n / 2;
  // `kind` indexes both colour tables without a check, so it must be 0, 1 or 2; makers() passes 0
  // for the house, 1 for the office and 2 for the terminal.
  static const rgba_struct wall[3] = {RGBA(214, 200, 170), RGBA(176, 180, 186), RGBA(206, 206, 200)};
  static const rgba_struct roof[3] = {RGBA(150, 70, 52), RGBA(96, 98, 100), RGBA(120, 122, 124)};
  raster_canvas_class c(n, n, wall[kind]);
  c.noise({0, 0, n, h}, 80u + static_cast<uint32_t>(kind), 8);
  // Windows: one per panel and floor; the ground floor's first panel holds a door.
  const int panel = n / 4, floor = h / 4;
  for (int fy = 0; fy < 4; ++fy)
    for (int px = 0; px < 4; ++px) {
      const int x0 = px * panel, y0 = fy * floor;
      // Only kind 0 gets the door. For the other kinds each cell, ground floor included, gets one
      // wide window of 56 by 20 texels.
      if (kind == 0 && fy == 0 && px == 0)
        c.fill({x0 + 20, y0, x0 + 44, y0 + 26}, RGBA(90, 60, 40));
      else if (kind == 0)
        c.fill({x0 + 18, y0 + 10, x0 + 46, y0 + 24}, RGBA(70, 84, 96));
      else
        c.fill({x0 + 4, y0 + 6, x0 + panel - 4, y0 + floor - 6}, RGBA(54, 82, 98));
    }
  c.fill({0, h, n, n}, roof[kind]);
  c.noise({0, h, n, n}, 90u + static_cast<uint32_t>(kind), 10);
  return c;
}

// Two trees side by side on a clear ground: a conifer on the left half, a broad tree right.
raster_canvas_class paint_trees() {
  const int n = 256, h = n / 2;
  // Alpha starts at zero and only the tree shapes are painted over it, which leaves the rest of
  // each quad clear.
  raster_canvas_class c(n, n, RGBA(0, 0, 0, 0));
  c.fill({h / 2 - 4, 0, h / 2 + 4, 40}, RGBA(92, 64, 40));
  c.triangle(10, 24, h - 10, 24, h / 2, n - 6, RGBA(36, 86, 44));
  c.fill({h + h / 2 - 5, 0, h + h / 2 + 5, 90}, RGBA(100, 70, 44));
  // The three discs together span columns 134 to 250, inside the right half that tree_2 samples.
  // The crown ends at row 208, so on a 10 m quad the tree looks about 8.1 m tall.
  c.disc(h + h / 2, 150, 58, RGBA(58, 110, 50));
  c.disc(h + h / 2 - 22, 120, 36, RGBA(50, 100, 44));
  c.disc(h + h / 2 + 24, 124, 34, RGBA(64, 118, 54));
  return c;
}

// ---- object geometry ---------------------------------------------------------------------------

// One command of a version-700 object: its keyword, the numbers on its line and its vertex rows.
struct obj_cmd_struct {
  std::string head;
  std::vector<float> values;
  // One output line per row: x y z s t for a surface corner, x y z r g b for a light. The row's
  // length is the caller's business.
  std::vector<std::vector<float>> vertices;
  bool write_count = false;  // the vertex count behind the keyword (polygon)
};
using cmds_t = std::vector<obj_cmd_struct>;

// For keywords whose vertex count is implied, such as quad with its four rows.
obj_cmd_struct OBJW_prim(const std::string& word, const std::vector<std::vector<float>>& xyzst) {
  return {word, {}, xyzst, false};
}
// For polygon, whose number of corners varies and so has to be written behind the keyword.
obj_cmd_struct OBJW_counted(const std::string& word, const std::vector<std::vector<float>>& xyzst) {
  return {word, {}, xyzst, true};
}
obj_cmd_struct OBJW_attr(const std::string& word, const std::vector<float>& values = {}) {
  return {word, values, {}, false};
}
// A light: its position and its colour 0..10 a channel; a negative colour flashes.
obj_cmd_struct OBJW_light(float x, float y, float z, float r, float g, float b) {
  return {"light", {}, {{x, y, z, r, g, b}}, false};
}

// Six significant digits without trailing zeros: 35.6f is really 35.5999985 but comes out as
// "35.6".
std::string number(float v) {
  char b[32];
  std::snprintf(b, sizeof(b), "%g", static_cast<double>(v));
  return b;
}

// A box from (x0, z0) to (x1, z1) between heights y0 and y1: four sides clockwise seen from
// outside, and a lid when `lid`, the sides from region `side`, the lid from region `top`.
void box(cmds_t* out, float x0, float z0, float x1, float z1, float y0, float y1,
         const atlas_region_struct& side, const atlas_region_struct& top, bool lid = true) {
  // The first corner is repeated at the end so that side i can use corner i + 1 without wrapping.
  // Callers pass x0 < x1, z0 < z1 and y0 < y1; swapping one pair reverses the winding and turns
  // the sides inwards.
  const float xs[5] = {x0, x1, x1, x0, x0}, zs[5] = {z0, z0, z1, z1, z0};
  // Each side shows its whole region once, whatever its size: the hangar's 40 m and 50 m sides
  // both carry the same 16 ribs, 2.5 m and about 3.1 m apart.
  for (int i = 0; i < 4; ++i)
    out->push_back(OBJW_prim("quad", {{xs[i], y0, zs[i], side.s0, side.t0},
                                      {xs[i], y1, zs[i], side.s0, side.t1},
                                      {xs[i + 1], y1, zs[i + 1], side.s1, side.t1},
                                      {xs[i + 1], y0, zs[i + 1], side.s1, side.t0}}));
  // No bottom face is made. Callers drop the lid where another part sits on top and hides it.
  if (lid)
    out->push_back(OBJW_prim("quad", {{x0, y1, z0, top.s0, top.t1},
                                      {x1, y1, z0, top.s1, top.t1},
                                      {x1, y1, z1, top.s1, top.t0},
                                      {x0, y1, z1, top.s0, top.t0}}));
}

// An upright prism of `sides` faces around (cx, cz), radius r, from y0 to y1, with a lid.
void prism(cmds_t* out, float cx, float cz, float r, float y0, float y1, int sides,
           const atlas_region_struct& reg) {
  std::vector<std::vector<float>> lid;
  for (int i = 0; i < sides; ++i) {
    // Angle 0 points to -z and grows towards +x, the same way round as the sides of box(). The
    // radius reaches the corners, not the flats: 8 sides at r = 6 have their flats about 5.54 from
    // the centre.
    const double a0 = 2.0 * kPi * i / sides, a1 = 2.0 * kPi * (i + 1) / sides;
    const float xa = cx + r * static_cast<float>(std::sin(a0)), za = cz - r * static_cast<float>(std::cos(a0));
    const float xb = cx + r * static_cast<float>(std::sin(a1)), zb = cz - r * static_cast<float>(std::cos(a1));
    // The region wraps once around the prism, each face taking an equal slice; with 8 sides of
    // kPaint the first face gets s from 0.5 to 0.5625.
    const float sa = reg.s0 + (reg.s1 - reg.s0) * static_cast<float>(i) / static_cast<float>(sides);
    const float sb = reg.s0 + (reg.s1 - reg.s0) * static_cast<float>(i + 1) / static_cast<float>(sides);
    out->push_back(OBJW_prim("quad", {{xa, y0, za, sa, reg.t0},
                                      {xa, y1, za, sa, reg.t1},
                                      {xb, y1, zb, sb, reg.t1},
                                      {xb, y0, zb, sb, reg.t0}}));
    // All lid corners share the region's centre point, so the lid has one flat colour and no
    // pattern.
    lid.push_back({xa, y1, za, (reg.s0 + reg.s1) * 0.5f, (reg.t0 + reg.t1) * 0.5f});
  }
  out->push_back(OBJW_counted("polygon", lid));
}

// `texture` is a bare word without folder or extension; the forest check looks for it as a .png in
// the object's own folder. The commands follow in list order, which matters because attributes
// have to come before the quads they govern.
std::string object_text(const std::string& texture, const cmds_t& cmds) {
  std::string out = "A\n700 version\nOBJ default scenery\n" + texture + "  // texture\n";
  for (const obj_cmd_struct& c : cmds) {
    out += c.head;
    // The count goes before any values: a lid of 8 corners starts with "polygon 8" and eight rows
    // follow.
    if (c.write_count) out += " " + std::to_string(c.vertices.size());
    for (float v : c.values) out += " " + number(v);
    out += "\n";
    for (const std::vector<float>& row : c.vertices) {
      for (size_t i = 0; i < row.size(); ++i) out += (i ? " " : "") + number(row[i]);
      out += "\n";
    }
  }
  return out + "end\n";
}

// Shaft, cab and roof slab are stacked by hand: each box starts at the height where the one below
// ends, so a new shaft height means moving the parts above it and the light.
std::string control_tower() {
  cmds_t c;
  box(&c, -3, -3, 3, 3, 0, 30, kWall, kPaint);
  box(&c, -5, -5, 5, 5, 30, 35, kGlass, kMetal);
  box(&c, -5.5f, -5.5f, 5.5f, 5.5f, 35, 35.6f, kMetal, kMetal);
  c.push_back(OBJW_light(0, 36.5f, 0, -10, 0, 0));
  return object_text("buildings", c);
}

std::string hangar() {
  cmds_t c;
  box(&c, -20, -25, 20, 25, 0, 14, kMetal, kMetal);
  return object_text("buildings", c);
}

// Two storeys on one footprint; the lower has no lid because the upper covers it entirely.
std::string terminal() {
  cmds_t c;
  box(&c, -45, -15, 45, 15, 0, 5, kWall, kWall, false);
  box(&c, -45, -15, 45, 15, 5, 10, kGlass, kMetal);
  return object_text("buildings", c);
}

// Centres 16 m apart with a radius of 6 leave a 4 m gap between the tanks.
std::string fuel_tanks() {
  cmds_t c;
  prism(&c, -8, 0, 6, 0, 10, 8, kPaint);
  prism(&c, 8, 0, 6, 0, 10, 8, kPaint);
  return object_text("buildings", c);
}

// The legs reach about 4.67 m from the axis at their outer corners, while the tank's flats lie at
// 5 * cos(15 degrees), about 4.83 m, so the legs stay under it. They need no lid, since the tank
// begins at 24 m where they end.
std::string water_tower() {
  cmds_t c;
  for (float x : {-3.0f, 3.0f})
    for (float z : {-3.0f, 3.0f}) box(&c, x - 0.3f, z - 0.3f, x + 0.3f, z + 0.3f, 0, 24, kMetal, kMetal, false);
  prism(&c, 0, 0, 5, 24, 32, 12, kPaint);
  return object_text("buildings", c);
}

// A lattice mast of 120 m with flashing red lights (negative colours) at three levels.
std::string radio_mast() {
  cmds_t c;
  box(&c, -0.8f, -0.8f, 0.8f, 0.8f, 0, 120, kPaint, kPaint);
  box(&c, -4, -3, 4, 3, 0, 3, kWall, kMetal);
  for (float y : {40.0f, 80.0f, 121.0f}) c.push_back(OBJW_light(0, y, 0, -10, 0, 0));
  return object_text("buildings", c);
}

std::string shed() {
  cmds_t c;
  box(&c, -4, -3, 4, 3, 0, 4, kMetal, kWall);
  return object_text("buildings", c);
}

// The navaid objects: a hut with antennas in the navaids' texture.
constexpr atlas_region_struct kNavHut = {0.0f, 0.5f, 0.0f, 1.0f};
constexpr atlas_region_struct kNavMast = {0.5f, 1.0f, 0.5f, 1.0f};
constexpr atlas_region_struct kNavGrey = {0.5f, 1.0f, 0.0f, 0.5f};

// `mast_m` is the height of the two masts, which stand 24 m apart; the lights follow it 0.3 m
// above each top. The three NDB objects differ only in this value.
std::string ndb(float mast_m) {
  cmds_t c;
  box(&c, -2, -1.5f, 2, 1.5f, 0, 2.5f, kNavHut, kNavGrey);
  for (float x : {-12.0f, 12.0f}) box(&c, x - 0.2f, -0.2f, x + 0.2f, 0.2f, 0, mast_m, kNavMast, kNavMast);
  c.push_back(OBJW_light(-12, mast_m + 0.3f, 0, -10, 0, 0));
  c.push_back(OBJW_light(12, mast_m + 0.3f, 0, -10, 0, 0));
  return object_text("navaids", c);
}

std::string vor() {
  cmds_t c;
  prism(&c, 0, 0, 4, 0, 3, 8, kNavHut);
  prism(&c, 0, 0, 1.5f, 3, 5, 8, kNavHut);
  return object_text("navaids", c);
}

// The localizer: a row of antennas across the course (x), 30 m wide.
std::string localizer() {
  cmds_t c;
  for (int i = 0; i < 8; ++i) {
    // Eight antennas at x = -14, -10 and so on to 14, so the outer ones stand 1 m in from the ends
    // of the 30 m bar below.
    const float x = -14.0f + 4.0f * static_cast<float>(i);
    box(&c, x - 0.15f, -0.15f, x + 0.15f, 0.15f, 0, 3, kNavMast, kNavMast);
  }
  box(&c, -15, -0.3f, 15, 0.3f, 2.6f, 2.9f, kNavGrey, kNavGrey);
  box(&c, -2, 6, 2, 9, 0, 2.5f, kNavHut, kNavGrey);
  return object_text("navaids", c);
}

std::string glideslope() {
  cmds_t c;
  box(&c, -0.3f, -0.3f, 0.3f, 0.3f, 0, 15, kNavMast, kNavMast);
  box(&c, 2, -1.5f, 6, 1.5f, 0, 2.5f, kNavHut, kNavGrey);
  c.push_back(OBJW_light(0, 15.3f, 0, -10, 0, 0));
  return object_text("navaids", c);
}

// `width_m` is half the bar's length: marker(3) makes a bar from -3 to 3, 6 m long, with a post at
// each end.
std::string marker(float width_m) {
  cmds_t c;
  box(&c, -1.5f, -1, 1.5f, 1, 0, 2.2f, kNavHut, kNavGrey);
  box(&c, -width_m, 3, width_m, 3.2f, 4, 4.2f, kNavGrey, kNavGrey);
  for (float x : {-width_m, width_m}) box(&c, x - 0.1f, 3, x + 0.1f, 3.2f, 0, 4, kNavGrey, kNavGrey, false);
  return object_text("navaids", c);
}

// A tree of two crossed quads, drawn from both sides, far distance 3 km.
std::string tree(float width_m, float height_m, float s0, float s1) {
  cmds_t c;
  // The range comes before the quads it covers. check_forest() accepts a far distance from 2000 to
  // 4000 m, so a new value must stay within that.
  c.push_back(OBJW_attr("ATTR_LOD", {0, 3000}));
  c.push_back(OBJW_attr("ATTR_no_cull"));
  const float w = width_m * 0.5f;
  // Both quads take the same slice of the texture, s0 to s1 over the full t range, and cross on
  // the vertical axis at x = z = 0.
  c.push_back(OBJW_prim("quad", {{-w, 0, 0, s0, 0}, {-w, height_m, 0, s0, 1}, {w, height_m, 0, s1, 1}, {w, 0, 0, s1, 0}}));
  c.push_back(OBJW_prim("quad", {{0, 0, -w, s0, 0}, {0, height_m, -w, s0, 1}, {0, height_m, w, s1, 1}, {0, 0, w, s1, 0}}));
  return object_text("trees", c);
}

// ---- facades and the forest --------------------------------------------------------------------

// A facade of one wall type: four panels across (one left, two centre, one right) and four
// floor rows (a ground floor, two middle floors, a top floor), a flat roof from the upper half.
std::string facade(const char* texture, double x_scale, double y_scale) {
  char b[128];
  std::string out = "I\r\n800\r\nFACADE\r\n";
  // Unlike the objects, a facade names its texture with the extension, and check_facade() joins
  // that word to the folder as it stands.
  out += std::string("TEXTURE ") + texture + "\r\nRING 1\r\nTWO_SIDED 1\r\nLOD 0 4000\r\n";
  out += "  ROOF 0 0.5\r\n  ROOF 1 0.5\r\n  ROOF 1 1\r\n  ROOF 0 1\r\n";
  out += "  WALL 0 1000\r\n";
  std::snprintf(b, sizeof b, "    SCALE %g %g\r\n", x_scale, y_scale);
  out += b;
  out += "    ROOF_SLOPE 0\r\n    LEFT 0 0.25\r\n    CENTER 0.25 0.5\r\n    CENTER 0.5 0.75\r\n"
         "    RIGHT 0.75 1\r\n    BOTTOM 0 0.125\r\n    MIDDLE 0.125 0.25\r\n    MIDDLE 0.25 0.375\r\n"
         "    TOP 0.375 0.5\r\n";
  return out;
}

// The trees are named by file name alone and lie in the forest's own folder. The spacing of 24
// clears the 20 m minimum in check_forest().
std::string forest() {
  return "I\r\n800\r\nFOREST\r\nTREE tree_1.obj 8 14 60\r\nTREE tree_2.obj 6 10 40\r\n"
         "DENSITY 1\r\nNOISE_CURVE 0\r\nX_SPACE 24\r\nY_SPACE 24\r\n";
}

// ---- the file list -----------------------------------------------------------------------------

struct content_maker_struct {
  const char* package_path;
  // Also empty for the two tree objects, which are reached through the forest and not by a virtual
  // path.
  const char* virtual_path;  // "" for an image
  // Each row sets exactly one of `text` and `image` and leaves the other null. Both are plain
  // function pointers, so a lambda in the table cannot capture anything.
  std::string (*text)();
  raster_canvas_class (*image)();
};

// Built on the first call and kept until the program ends, so pointers that maker_of() returns
// into it stay valid. A file needs a row here to be listed, written and checked.
const std::vector<content_maker_struct>& makers() {
  static const std::vector<content_maker_struct> list = {
      {"objects/control_tower.obj", DATAGEN_TOWER_OBJ, control_tower, nullptr},
      {"objects/hangar.obj", DATAGEN_HANGAR_OBJ, hangar, nullptr},
      {"objects/terminal.obj", DATAGEN_TERMINAL_OBJ, terminal, nullptr},
      {"objects/fuel_tanks.obj", DATAGEN_FUEL_TANKS_OBJ, fuel_tanks, nullptr},
      {"objects/water_tower.obj", DATAGEN_WATER_TOWER_OBJ, water_tower, nullptr},
      {"objects/radio_mast.obj", DATAGEN_RADIO_MAST_OBJ, radio_mast, nullptr},
      {"objects/shed.obj", DATAGEN_SHED_OBJ, shed, nullptr},
      {"objects/buildings.png", "", nullptr, paint_buildings},
      {"lib/airport/NAVAIDS/NDB_1.obj", "lib/airport/NAVAIDS/NDB_1.obj", [] { return ndb(10); }, nullptr},
      {"lib/airport/NAVAIDS/NDB_2.obj", "lib/airport/NAVAIDS/NDB_2.obj", [] { return ndb(12); }, nullptr},
      {"lib/airport/NAVAIDS/NDB_3.obj", "lib/airport/NAVAIDS/NDB_3.obj", [] { return ndb(15); }, nullptr},
      {"lib/airport/NAVAIDS/VOR.obj", "lib/airport/NAVAIDS/VOR.obj", vor, nullptr},
      {"lib/airport/NAVAIDS/ILS.obj", "lib/airport/NAVAIDS/ILS.obj", localizer, nullptr},
      {"lib/airport/NAVAIDS/glideslope.obj", "lib/airport/NAVAIDS/glideslope.obj", glideslope, nullptr},
      {"lib/airport/NAVAIDS/Marker1.obj", "lib/airport/NAVAIDS/Marker1.obj", [] { return marker(3); }, nullptr},
      {"lib/airport/NAVAIDS/Marker2.obj", "lib/airport/NAVAIDS/Marker2.obj", [] { return marker(2); }, nullptr},
      {"lib/airport/NAVAIDS/navaids.png", "", nullptr, paint_navaids},
      {"facades/house.fac", DATAGEN_HOUSE_FAC, [] { return facade("house.png", 16, 24); }, nullptr},
      {"facades/house.png", "", nullptr, [] { return paint_facade(0); }},
      {"facades/office.fac", DATAGEN_OFFICE_FAC, [] { return facade("office.png", 20, 28); }, nullptr},
      {"facades/office.png", "", nullptr, [] { return paint_facade(1); }},
      {"facades/terminal.fac", DATAGEN_TERMINAL_FAC, [] { return facade("terminal.png", 40, 36); }, nullptr},
      {"facades/terminal.png", "", nullptr, [] { return paint_facade(2); }},
      {"forests/trees.for", DATAGEN_FOREST_FOR, forest, nullptr},
      {"forests/tree_1.obj", "", [] { return tree(7, 14, 0.0f, 0.5f); }, nullptr},
      {"forests/tree_2.obj", "", [] { return tree(9, 10, 0.5f, 1.0f); }, nullptr},
      {"forests/trees.png", "", nullptr, paint_trees},
  };
  return list;
}

const content_maker_struct* maker_of(const std::string& package_path) {
  for (const content_maker_struct& m : makers())
    if (package_path == m.package_path) return &m;
  return nullptr;
}

// A file that cannot be opened gives an empty string, the same as an empty file; build_obs()
// treats both as a failed read.
std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool ends_with(const std::string& s, const char* tail) {
  // The length is compared first because s.size() - n would wrap around for a string shorter than
  // the tail.
  const size_t n = std::char_traits<char>::length(tail);
  return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

// ---- the forest's door -------------------------------------------------------------------------

struct content_alert_struct {
  // Two lines of a fatal alert. The alert display in check_forest() throws this to get out of the
  // reader, and the same function catches it.
  std::string text;
};

// Reads the tree objects a forest names through the object reader; each distinct texture word of
// a folder gets a reference of its own, so trees of two textures are told apart as the loader
// tells them apart.
class forest_check_door_class : public scn_res_class {
 public:
  // Gathered while the reader runs, since build_obs() can only hand back a model index;
  // check_forest() copies them out afterwards.
  std::vector<std::string> faults;
  std::map<std::string, int> tex_refs;

  // The texture calls give fixed answers and load nothing, so the check needs no graphics context.
  int load_texture(int, int, int, int, const std::string&) override { return 1; }
  int has_alpha(int) override { return 1; }
  void unload_texture(int) override {}
  float tex_dx_tot(int) override { return 0.0f; }
  float tex_dy_tot(int) override { return 0.0f; }
  void set_state(int, int, int, int, int, int) override {}
  int build_obs(const std::string& rel, int, int) override {
    // `rel` counts from app_path, which check_forest() points at the package before it starts the
    // reader.
    const std::string path = app_path + rel;
    const std::string bytes = read_file(path);
    if (bytes.empty()) return -1;
    std::string tex;
    const int M = OBJ_read_bytes(bytes.data(), bytes.size(), path, 1.0f, &tex);
    if (M < 0) return -1;
    // Keeps the last slash. Without any slash rfind gives npos, npos + 1 is 0, and the folder is
    // empty.
    std::string folder = path.substr(0, path.rfind('/') + 1);
    // The number is worked out before the insert, so the first texture gets 1 and the next 2. A
    // known key keeps its old number: both trees use "trees" in one folder and share 1.
    auto it = tex_refs.emplace(folder + tex, static_cast<int>(tex_refs.size()) + 1).first;
    vec_mod[static_cast<size_t>(M)].tex_ref_1 = it->second;
    if (!std::filesystem::is_regular_file(folder + tex + ".png"))
      faults.push_back(rel + ": its texture " + tex + ".png is not beside it");
    return M;
  }
  int build_obs_lib(const std::string&) override { return -1; }
  void locate_secondary(int, int, const std::string& parent_dir, const std::string& partial, bool,
                        std::string& out_path) override {
    out_path = parent_dir + partial;
  }
};

void check_forest(const std::string& pkg, const std::string& rel, std::vector<std::string>* out) {
  auto fault = [&](const std::string& what) { out->push_back(rel + ": " + what); };
  const std::string path = pkg + rel;
  const std::string bytes = read_file(path);
  // Remembers where the shared model list ended, so that the models this check adds can be cut off
  // again at the end.
  const size_t models = vec_mod.size();
  scn_res_class* previous_door = &SCN_res();
  forest_check_door_class door;
  // `door` is a local object, so the previous door has to be back in place before this function
  // returns.
  SCN_set_res(&door);
  const std::string saved_app_path = app_path;
  app_path = pkg;
  // Only a fatal alert throws; for the other types the display returns and reading goes on.
  const alert_display_fn previous = MACIBM_set_alert_display([](const alert_report_struct& r) {
    if (r.type == ALERT_FATAL) throw content_alert_struct{r.lines[0] + " / " + r.lines[3]};
  });
  forest_info_struct f;
  bool read = false;
  std::string alert;
  try {
    read = io_read_forest_bytes(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                                path, f);
  } catch (const content_alert_struct& a) {
    // The throw skips whatever the alert code does after its display returns, so the flag is
    // cleared by hand.
    in_alert = 0;
    alert = a.text;
  } catch (const XException& e) {
    alert = e.c1_ + " / " + e.c4_;
  }
  // The state goes back before any result is judged, on the normal path and after either catch.
  MACIBM_set_alert_display(previous);
  app_path = saved_app_path;
  SCN_set_res(previous_door);

  if (!alert.empty()) {
    fault("the forest reader stopped: " + alert);
  } else if (!read) {
    fault("the forest reader refuses its header");
  } else {
    if (f.tree_models.empty()) fault("plants no tree");
    // Written as "not at least 20" so that a NaN spacing is a fault too.
    if (!(f.x_spacing_m >= 20.0f) || !(f.y_spacing_m >= 20.0f)) fault("trees closer than 20 m");
    for (int M : f.tree_models) {
      const vec_mod_struct& m = vec_mod[static_cast<size_t>(M)];
      // The reader keeps the distance squared: 3000 m is stored as 9,000,000. A model without
      // levels counts as 0 and fails. The max matters because the root of a negative number is
      // NaN, which would pass both comparisons below.
      const float far = m.vec_lod.empty() ? 0.0f : std::sqrt(std::max(0.0f, m.vec_lod[0].dis_far_sqr));
      if (far < 2000.0f || far > 4000.0f) fault("a tree's far distance is not about 3 km");
      for (const vec_lod_struct& l : m.vec_lod) {
        int run = 0;
        for (const vec_act_struct& a : l.vec_act) {
          // Counts textured vertices in a row; any other action starts again from zero. The break
          // limits this to one fault per level.
          run = (a.act == OBJ_ACT_TEX_VRT) ? run + 1 : 0;
          if (run >= 64) {
            fault("a tree's primitive is too long");
            break;
          }
        }
      }
    }
  }
  for (const std::string& s : door.faults) fault(s);
  // Must come after the loop above, which still indexes these models. Shrinking to the old size
  // leaves the models of other users untouched.
  if (vec_mod.size() > models) vec_mod.resize(models);
  // Index entries that point at the removed models go as well, or a later lookup would return a
  // number past the end of the list.
  for (auto it = vec_mod_index.begin(); it != vec_mod_index.end();)
    it = it->second >= static_cast<int>(models) ? vec_mod_index.erase(it) : std::next(it);
}

void check_facade(const std::string& pkg, const std::string& rel, std::vector<std::string>* out) {
  auto fault = [&](const std::string& what) { out->push_back(rel + ": " + what); };
  FacadeObj_t f;
  // Nothing below makes sense without a parsed facade, so this fault ends the check; the ones in
  // the loop only add to the list.
  if (!ReadFacadeObjFile((pkg + rel).c_str(), f)) return fault("the facade reader refuses its header");
  if (f.lods.empty()) fault("no level of detail");
  for (const FacadeLOD_t& l : f.lods) {
    if (l.walls.empty()) fault("a level without walls");
    for (const FacadeWall_t& w : l.walls)
      if (w.s_panels.empty() || w.t_floors.empty() || !(w.x_scale > 0) || !(w.y_scale > 0))
        fault("a wall without panels, floors or scale");
    if (l.roof_s.empty()) fault("a level without a roof");
  }
  const std::string folder = (pkg + rel).substr(0, (pkg + rel).rfind('/') + 1);
  if (f.texture.empty()) return fault("names no texture");
  const std::string tex = folder + f.texture;
  if (!std::filesystem::is_regular_file(tex)) return fault("its texture " + f.texture + " is not beside it");
  const std::string png = DATAGEN_check_png(tex, true);
  if (!png.empty()) fault(png);
}

}  // namespace

// Made once from makers(), in the same order, with an empty virtual path where the table has one.
const std::vector<datagen_content_file_struct>& DATAGEN_scenery_content_files() {
  static const std::vector<datagen_content_file_struct> files = [] {
    std::vector<datagen_content_file_struct> out;
    for (const content_maker_struct& m : makers()) out.push_back({m.package_path, m.virtual_path});
    return out;
  }();
  return files;
}

// Generates the text afresh and reads nothing from disk. An unknown path and an image both give an
// empty string.
std::string DATAGEN_scenery_content_bytes(const std::string& package_path) {
  const content_maker_struct* m = maker_of(package_path);
  return m != nullptr && m->text != nullptr ? m->text() : std::string();
}

// `package_dir` must end in a slash, because the relative path is appended directly. The first
// failure stops the run, and files written before it stay.
std::string DATAGEN_write_scenery_content(const std::string& package_dir) {
  for (const content_maker_struct& m : makers()) {
    const std::string path = package_dir + m.package_path;
    std::error_code ec;
    // The error code is not looked at here: if the folder could not be made, writing the file
    // fails and that is reported.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    if (m.image != nullptr) {
      const std::string fault = RASTER_write_png(m.image(), path);
      if (!fault.empty()) return fault;
      continue;
    }
    // Binary mode keeps line ends as generated: a bare line feed in objects, carriage return and
    // line feed in facades and the forest.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << m.text();
    // Closing flushes the buffer, so the test below also catches a write that fails only at that
    // point.
    out.close();
    if (!out) return "cannot write " + path;
  }
  return "";
}

std::string DATAGEN_make_scenery_content_file(const std::string& tree,
                                             const datagen_file_struct& file) {
  const std::string pkg = DATAGEN_default_package();
  if (file.path.compare(0, pkg.size(), pkg) != 0) return "not in the default package";
  std::string rel = file.path.substr(pkg.size());
  // The file table separates folders with colons and makers() with slashes: "objects:hangar.obj"
  // becomes "objects/hangar.obj" before the lookup.
  std::replace(rel.begin(), rel.end(), ':', '/');
  for (const content_maker_struct& m : makers()) {
    if (m.package_path != rel) continue;
    const std::string path = DATAGEN_tree_path(tree, file.path);
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    if (m.image != nullptr) return RASTER_write_png(m.image(), path);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << m.text();
    out.close();
    return out ? "" : "cannot write " + path;
  }
  return "not a file of the default scenery's content";
}

std::string DATAGEN_make_scenery_content(const std::string& tree) {
  return DATAGEN_write_scenery_content(DATAGEN_tree_path(tree, DATAGEN_default_package()));
}

// Goes through the whole table and collects faults instead of stopping at the first; an empty
// result means that all tests passed. The closing slash is added when it is absent.
std::vector<std::string> DATAGEN_check_scenery_content(const std::string& package_dir) {
  std::vector<std::string> faults;
  std::string pkg = package_dir;
  if (!pkg.empty() && pkg.back() != '/') pkg += '/';
  for (const content_maker_struct& m : makers()) {
    const std::string rel = m.package_path;
    if (!std::filesystem::is_regular_file(pkg + rel)) {
      faults.push_back(rel + ": missing");
      continue;
    }
    if (m.image != nullptr) {
      const std::string png = DATAGEN_check_png(pkg + rel, true);
      if (!png.empty()) faults.push_back(rel + ": " + png);
    } else if (ends_with(rel, ".fac")) {
      check_facade(pkg, rel, &faults);
    } else if (ends_with(rel, ".for")) {
      check_forest(pkg, rel, &faults);
    } else if (ends_with(rel, ".obj")) {
      // The object check over the package as its tree; the shared textures are read by their own
      // entries.
      datagen_file_struct file{};
      // The object check takes a path in the file table's form, so the slashes become colons and
      // the package folder serves as the tree.
      file.path = rel;
      for (char& c : file.path)
        if (c == '/') c = ':';
      std::vector<std::string> object_faults;
      DATAGEN_verify_object(pkg, file, &object_faults, false);
      // A fault that begins with the colon path gets the slash path back, so "objects:shed.obj:
      // ..." is reported as "objects/shed.obj: ..." like the other kinds.
      for (const std::string& f : object_faults)
        faults.push_back(f.rfind(file.path, 0) == 0 ? rel + f.substr(file.path.size()) : f);
    }
  }
  return faults;
}

void DATAGEN_verify_scenery_content(const std::string& tree, std::vector<std::string>& errors) {
  // `pkg` is the folder on disk, used for reading; `prefix` is the package's name in the file
  // table, put before each fault.
  const std::string pkg = DATAGEN_tree_path(tree, DATAGEN_default_package());
  const std::string prefix = DATAGEN_default_package();
  for (const std::string& f : DATAGEN_check_scenery_content(pkg)) errors.push_back(prefix + f);
  // Every export row of the content names a file of the package.
  if (!std::filesystem::is_regular_file(pkg + DATAGEN_ROAD_NET))
    errors.push_back(prefix + DATAGEN_ROAD_NET + ": the road network the tiles name is missing");
}
