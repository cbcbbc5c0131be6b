// The airport objects of the default scenery package and its library file.
//
// The package's "library.txt" is written from one export table, to which every kit that ships
// into the package adds its rows; this kit adds the 297 airport objects the world-rendering
// start-up loads, each at a path inside the package that mirrors its virtual path.
//
// The landscape objects (beacon towers, the rotating lamp head, the buoy, the windsock pole and
// sock) share one texture beside them. Every sign uses one atlas, "signs.png" with its lit form,
// because the airport drawing binds the textures of the first runway sign (36.obj) for all signs:
// a sign's texture coordinates address only the atlas cells of its own designators.
//
// The objects are version-700 text written by the small writer below (the tests' object writer
// lives with the tests, which the generator may not include).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <set>
#include <sstream>

#include "core/alert.h"
#include "core/mem_map.h"
#include "core/obj_model_struct.h"
#include "scenery/draw/obj_read.h"
#include "scenery/draw/obj_vocab.h"
#include "scenery/draw/world_objects.h"
#include "scenery/formats/io_locate.h"
#include "tools/datagen/datagen.h"
#include "tools/datagen/pixel_font.h"
#include "tools/datagen/raster.h"
#include "tools/datagen/scenery_content.h"

namespace {

const char kLandscapeFolder[] = "lib/airport/landscape/";
const char kLandscapeTexture[] = "landscape";
const int kLandscapeSide = 256;

// ---- a small version-700 writer ---------------------------------------------------------------

struct obj_vertex_struct {
  float x, y, z, s, t;
};

std::string number(float v) {
  char b[32];
  std::snprintf(b, sizeof(b), "%.7g", static_cast<double>(v == 0.0f ? 0.0f : v));
  return b;
}

std::string vertex_line(const obj_vertex_struct& v) {
  return number(v.x) + " " + number(v.y) + " " + number(v.z) + " " + number(v.s) + " " +
         number(v.t) + "\n";
}

// The outward normal a polygon's corner order gives with clockwise front faces.
void front_normal(const obj_vertex_struct* v, float n[3]) {
  const float a[3] = {v[1].x - v[0].x, v[1].y - v[0].y, v[1].z - v[0].z};
  const float b[3] = {v[2].x - v[0].x, v[2].y - v[0].y, v[2].z - v[0].z};
  n[0] = -(a[1] * b[2] - a[2] * b[1]);
  n[1] = -(a[2] * b[0] - a[0] * b[2]);
  n[2] = -(a[0] * b[1] - a[1] * b[0]);
}

class obj_text_class {
 public:
  explicit obj_text_class(const std::string& texture, const std::string& what)
      : text_("A\n700 version\nOBJ " + what + "\n" + texture + "  // texture\n") {}

  void line(const std::string& l) { text_ += l + "\n"; }

  // A quad or triangle whose front faces `out`: the corner order is reversed when it would face
  // the other way.
  void poly(std::vector<obj_vertex_struct> v, const float out[3]) {
    float n[3];
    front_normal(v.data(), n);
    if (n[0] * out[0] + n[1] * out[1] + n[2] * out[2] < 0) std::reverse(v.begin(), v.end());
    text_ += v.size() == 4 ? "quad\n" : "tri\n";
    for (const obj_vertex_struct& c : v) text_ += vertex_line(c);
  }

  // An upright face with outward horizontal normal (nx, nz) centred on (cx, cz): width w0 at y0,
  // w1 at y1; s0..s1 from the viewer's left to right, t0..t1 from bottom to top.
  void upright(float cx, float cz, float nx, float nz, float w0, float w1, float y0, float y1,
               float s0, float s1, float t0, float t1) {
    // The viewer's right, looking at the face from outside: up x out.
    const float rx = nz, rz = -nx;
    const float out[3] = {nx, 0.0f, nz};
    poly({{cx - rx * w0 / 2, y0, cz - rz * w0 / 2, s0, t0},
          {cx - rx * w1 / 2, y1, cz - rz * w1 / 2, s0, t1},
          {cx + rx * w1 / 2, y1, cz + rz * w1 / 2, s1, t1},
          {cx + rx * w0 / 2, y0, cz + rz * w0 / 2, s1, t0}},
         out);
  }

  // The four sides of a square prism (half-widths h0 at y0, h1 at y1) around (cx, cz), each
  // side textured with the same s and t range; and its top when `top`.
  void prism(float cx, float cz, float h0, float h1, float y0, float y1, float s0, float s1,
             float t0, float t1, bool top) {
    const float dirs[4][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
    for (const auto& d : dirs) {
      const float dx0 = d[0] * h0, dz0 = d[1] * h0;
      const float dx1 = d[0] * h1, dz1 = d[1] * h1;
      // The tapered side: the face's centre moves in with height.
      const float rx = d[1], rz = -d[0];
      const float out[3] = {d[0], 0.0f, d[1]};
      poly({{cx + dx0 - rx * h0, y0, cz + dz0 - rz * h0, s0, t0},
            {cx + dx1 - rx * h1, y1, cz + dz1 - rz * h1, s0, t1},
            {cx + dx1 + rx * h1, y1, cz + dz1 + rz * h1, s1, t1},
            {cx + dx0 + rx * h0, y0, cz + dz0 + rz * h0, s1, t0}},
           out);
    }
    if (top) {
      const float up[3] = {0, 1, 0};
      poly({{cx - h1, y1, cz + h1, s0, t0},
            {cx - h1, y1, cz - h1, s0, t1},
            {cx + h1, y1, cz - h1, s1, t1},
            {cx + h1, y1, cz + h1, s1, t0}},
           up);
    }
  }

  std::string done() const { return text_ + "end\n"; }

 private:
  std::string text_;
};

// ---- the landscape texture --------------------------------------------------------------------

// Regions of the landscape texture, in texels (x0, y0, x1, y1).
const raster_rect_struct kTowerBands = {0, 0, 128, 128};     // red and white bands
const raster_rect_struct kConcrete = {128, 0, 256, 64};      // grey mast
const raster_rect_struct kHousing = {128, 64, 192, 128};     // dark lamp housing
const raster_rect_struct kGreenGlass = {192, 64, 224, 128};  // the beacon's green lens
const raster_rect_struct kWhiteGlass = {224, 64, 256, 128};  // and its white lens
const raster_rect_struct kBuoy = {0, 128, 128, 192};         // orange, a white band
const raster_rect_struct kSock = {0, 192, 128, 256};         // five stripes along s
const raster_rect_struct kPole = {128, 128, 256, 256};       // white paint

// The s or t of a texel position of the landscape texture.
float lt(int texel) { return static_cast<float>(texel) / kLandscapeSide; }

raster_canvas_class paint_landscape(bool lit) {
  raster_canvas_class c(kLandscapeSide, kLandscapeSide, RGBA(0, 0, 0));
  if (lit) {
    // Only the lamp's lenses glow.
    c.fill(kGreenGlass, RGBA(60, 255, 120));
    c.fill(kWhiteGlass, RGBA(255, 250, 230));
    return c;
  }
  for (int b = 0; b < 8; ++b)
    c.fill({0, b * 16, 128, b * 16 + 16}, b % 2 ? RGBA(236, 236, 232) : RGBA(200, 40, 30));
  c.fill(kConcrete, RGBA(160, 160, 156));
  c.noise(kConcrete, 71, 12);
  c.fill(kHousing, RGBA(50, 52, 56));
  c.fill(kGreenGlass, RGBA(40, 150, 70));
  c.fill(kWhiteGlass, RGBA(220, 220, 210));
  c.fill(kBuoy, RGBA(240, 110, 20));
  c.fill({0, 176, 128, 184}, RGBA(240, 240, 240));
  for (int k = 0; k < 5; ++k)
    c.fill({k * 26, 192, k * 26 + 26, 256}, k % 2 ? RGBA(245, 245, 245) : RGBA(245, 100, 20));
  c.fill(kPole, RGBA(230, 230, 226));
  return c;
}

// ---- the landscape objects --------------------------------------------------------------------

// A lattice-look tower about 16 m tall, tapering, in red and white bands, with a platform.
std::string beacon1_bytes() {
  obj_text_class o(kLandscapeTexture, "airport beacon tower, banded");
  o.prism(0, 0, 1.2f, 0.45f, 0.0f, 16.0f, lt(0), lt(128), lt(0), lt(128), false);
  o.prism(0, 0, 0.8f, 0.8f, 15.8f, 16.0f, lt(128), lt(256), lt(0), lt(64), true);
  return o.done();
}

// A plain concrete mast about 16 m tall with a platform.
std::string beacon2_bytes() {
  obj_text_class o(kLandscapeTexture, "airport beacon mast, concrete");
  o.prism(0, 0, 0.5f, 0.35f, 0.0f, 15.8f, lt(128), lt(256), lt(0), lt(64), false);
  o.prism(0, 0, 0.9f, 0.9f, 15.8f, 16.0f, lt(128), lt(256), lt(0), lt(64), true);
  return o.done();
}

// The lamp head on top of either tower: a housing with a green lens on +x and a white one on -x,
// turned about the vertical by the drawing.
std::string beacon3_bytes() {
  obj_text_class o(kLandscapeTexture, "airport beacon lamp head");
  const float y0 = 16.0f, y1 = 17.6f, h = 0.45f;
  o.upright(h, 0, 1, 0, 2 * h, 2 * h, y0, y1, lt(192), lt(224), lt(64), lt(128));
  o.upright(-h, 0, -1, 0, 2 * h, 2 * h, y0, y1, lt(224), lt(256), lt(64), lt(128));
  o.upright(0, h, 0, 1, 2 * h, 2 * h, y0, y1, lt(128), lt(192), lt(64), lt(128));
  o.upright(0, -h, 0, -1, 2 * h, 2 * h, y0, y1, lt(128), lt(192), lt(64), lt(128));
  const float up[3] = {0, 1, 0};
  o.poly({{-h, y1, h, lt(128), lt(64)},
          {-h, y1, -h, lt(128), lt(128)},
          {h, y1, -h, lt(192), lt(128)},
          {h, y1, h, lt(192), lt(64)}},
         up);
  return o.done();
}

// An orange float: a six-sided body from 0.6 m under the water to 0.7 m above it, under a cone.
// The waterline lies 2 m below the origin.
std::string buoy_bytes() {
  obj_text_class o(kLandscapeTexture, "buoy");
  const int sides = 6;
  const float r = 0.6f, y0 = -2.6f, y1 = -1.3f, apex = -0.4f;
  for (int i = 0; i < sides; ++i) {
    const float a0 = 2.0f * 3.14159265f * i / sides, a1 = 2.0f * 3.14159265f * (i + 1) / sides;
    const float x0 = r * std::cos(a0), z0 = r * std::sin(a0);
    const float x1 = r * std::cos(a1), z1 = r * std::sin(a1);
    const float am = (a0 + a1) / 2;
    const float out[3] = {std::cos(am), 0.0f, std::sin(am)};
    o.poly({{x0, y0, z0, lt(0), lt(128)},
            {x0, y1, z0, lt(0), lt(192)},
            {x1, y1, z1, lt(128), lt(192)},
            {x1, y0, z1, lt(128), lt(128)}},
           out);
    const float slope[3] = {std::cos(am), 0.7f, std::sin(am)};
    o.poly({{x0, y1, z0, lt(0), lt(130)}, {0, apex, 0, lt(64), lt(170)}, {x1, y1, z1, lt(128), lt(130)}},
           slope);
  }
  return o.done();
}

// A 3.5 m mast standing on its origin with a red obstacle light at its top.
std::string windsock_pole_bytes() {
  obj_text_class o(kLandscapeTexture, "windsock pole");
  o.prism(0, 0, 0.06f, 0.04f, 0.0f, 3.5f, lt(128), lt(256), lt(128), lt(256), true);
  o.line("light");
  o.line("0 3.62 0 10 0 0");
  return o.done();
}

// A striped cone, its mouth ring around the origin and its body along -z, 2.5 m long. Seen from
// either side, since the drawing swings it in the wind.
std::string windsock_sock_bytes() {
  obj_text_class o(kLandscapeTexture, "windsock");
  o.line("ATTR_no_cull");
  const int sides = 8;
  const float r0 = 0.35f, r1 = 0.12f, len = 2.5f;
  for (int i = 0; i < sides; ++i) {
    const float a0 = 2.0f * 3.14159265f * i / sides, a1 = 2.0f * 3.14159265f * (i + 1) / sides;
    const float am = (a0 + a1) / 2;
    const float out[3] = {std::cos(am), std::sin(am), 0.0f};
    // s runs along the sock, across the stripes.
    o.poly({{r0 * std::cos(a0), r0 * std::sin(a0), 0.0f, lt(1), lt(194)},
            {r1 * std::cos(a0), r1 * std::sin(a0), -len, lt(127), lt(194)},
            {r1 * std::cos(a1), r1 * std::sin(a1), -len, lt(127), lt(254)},
            {r0 * std::cos(a1), r0 * std::sin(a1), 0.0f, lt(1), lt(254)}},
           out);
  }
  return o.done();
}

// ---- the sign atlas ---------------------------------------------------------------------------

const char kSignTexture[] = "signs";
const int kAtlasSide = 1024;
const int kCellDx = 128, kCellDy = 32;
const int kCellsPerRow = kAtlasSide / kCellDx;
// The face of a sign inside its cell: the rest of the cell is the grey of the legs and edges.
const int kFaceX0 = 20, kFaceX1 = 108, kFaceY0 = 2, kFaceY1 = 30;
// Where the legs and edges take their grey, inside the cell.
const int kGreyX = 8, kGreyY = 16;
const int kRunwayCells = 36 * 4;
const int kUsedCells = kRunwayCells + 3;

// The cell of runway number n (1..36) with side 0 none, 1 L, 2 C, 3 R; of distance numeral d (1..3).
int runway_cell(int n, int side) { return (n - 1) * 4 + side; }
int distance_cell(int d) { return kRunwayCells + d - 1; }

void cell_origin(int cell, int* x, int* y) {
  *x = (cell % kCellsPerRow) * kCellDx;
  *y = (cell / kCellsPerRow) * kCellDy;
}

std::string cell_text(int cell) {
  if (cell >= kRunwayCells) return std::to_string(cell - kRunwayCells + 1);
  static const char* const kSide[4] = {"", "L", "C", "R"};
  char b[8];
  std::snprintf(b, sizeof(b), "%02d%s", cell / 4 + 1, kSide[cell % 4]);
  return b;
}

raster_canvas_class paint_signs(bool lit) {
  raster_canvas_class c(kAtlasSide, kAtlasSide, RGBA(0, 0, 0));
  const rgba_struct white = lit ? RGBA(255, 246, 220) : RGBA(245, 245, 240);
  for (int cell = 0; cell < kUsedCells; ++cell) {
    int x = 0, y = 0;
    cell_origin(cell, &x, &y);
    const bool runway = cell < kRunwayCells;
    if (!lit) {
      c.fill({x, y, x + kCellDx, y + kCellDy}, RGBA(70, 70, 72));
      c.fill({x + kFaceX0, y + kFaceY0, x + kFaceX1, y + kFaceY1},
             runway ? RGBA(205, 25, 30) : RGBA(12, 12, 12));
    }
    c.frame({x + kFaceX0 + 1, y + kFaceY0 + 1, x + kFaceX1 - 1, y + kFaceY1 - 1}, white, 2);
    const std::string text = cell_text(cell);
    const int scale = 3;
    const int w = PFONT_text_dx(text) * scale;
    // Capitals and digits are rows 2..8 of the glyph cell: centred in the face.
    const int ink_y = y + (kFaceY0 + kFaceY1 - 7 * scale) / 2;
    PFONT_draw_text(&c, x + (kFaceX0 + kFaceX1 - w) / 2 + scale / 2, ink_y - 2 * scale, text, white,
                    scale);
  }
  return c;
}

// ---- the sign objects -------------------------------------------------------------------------

float at(int texel) { return static_cast<float>(texel) / kAtlasSide; }

// A board 0.9 m high on two short legs in the x-y plane, its faces towards +z and -z, each
// showing the cells left to right as read from in front of it.
std::string sign_bytes(const std::vector<int>& cells, const std::string& what) {
  obj_text_class o(kSignTexture, what);
  const float part_w = 2.8f, board_h = 0.9f, leg_h = 0.35f, half_t = 0.04f;
  const float w = part_w * static_cast<float>(cells.size());
  const float y0 = leg_h, y1 = leg_h + board_h;
  const int n = static_cast<int>(cells.size());
  int gx = 0, gy = 0;
  cell_origin(cells[0], &gx, &gy);
  const float gs = at(gx + kGreyX), gt = at(gy + kGreyY);
  for (int i = 0; i < n; ++i) {
    int x = 0, y = 0;
    cell_origin(cells[i], &x, &y);
    const float s0 = at(x + kFaceX0), s1 = at(x + kFaceX1), t0 = at(y + kFaceY0), t1 = at(y + kFaceY1);
    // In front (+z) part i sits i parts from the left; from behind, i parts from the viewer's left
    // too, which is the +x end.
    const float front_cx = -w / 2 + part_w * (static_cast<float>(i) + 0.5f);
    o.upright(front_cx, half_t, 0, 1, part_w, part_w, y0, y1, s0, s1, t0, t1);
    o.upright(-front_cx, -half_t, 0, -1, part_w, part_w, y0, y1, s0, s1, t0, t1);
  }
  // The board's top and ends, and the legs, in the cell's grey.
  const float up[3] = {0, 1, 0};
  o.poly({{-w / 2, y1, half_t, gs, gt}, {-w / 2, y1, -half_t, gs, gt}, {w / 2, y1, -half_t, gs, gt},
          {w / 2, y1, half_t, gs, gt}},
         up);
  o.upright(w / 2, 0, 1, 0, 2 * half_t, 2 * half_t, y0, y1, gs, gs, gt, gt);
  o.upright(-w / 2, 0, -1, 0, 2 * half_t, 2 * half_t, y0, y1, gs, gs, gt, gt);
  for (float lx : {-w / 2 + 0.3f, w / 2 - 0.3f})
    o.prism(lx, 0, 0.04f, 0.04f, 0.0f, y0, gs, gs, gt, gt, false);
  return o.done();
}

// The atlas cells a runway-sign file shows: its designator, or both of a hold-short pair.
std::vector<int> taxi_sign_cells(int s, int k) {
  const int f = s == 0 ? 36 : s, r = (s + 18 - 1) % 36 + 1;
  static const int kOpposite[4] = {0, 3, 2, 1};
  if (k < 4) return {runway_cell(f, k)};
  return {runway_cell(f, k - 4), runway_cell(r, kOpposite[k - 4])};
}

// ---- the kit's files --------------------------------------------------------------------------

// What a file of the kit holds: an object's text, or an image.
struct airport_file_struct {
  std::string name;  // inside the package, '/' separators
  std::string (*object)();
  std::vector<int> cells;  // the atlas cells of a sign
  int image;               // 0 none, 1 landscape, 2 landscape lit, 3 signs, 4 signs lit
};

std::vector<airport_file_struct> build_files() {
  const std::string land = kLandscapeFolder, signs = TAXI_SIGN_FOLDER;
  std::vector<airport_file_struct> t = {
      {land + "beacon1.obj", beacon1_bytes, {}, 0},
      {land + "beacon2.obj", beacon2_bytes, {}, 0},
      {land + "beacon3.obj", beacon3_bytes, {}, 0},
      {land + "buoy.obj", buoy_bytes, {}, 0},
      {land + "windsock_pole.obj", windsock_pole_bytes, {}, 0},
      {land + "windsock_sock.obj", windsock_sock_bytes, {}, 0},
  };
  for (int d = 1; d <= 3; ++d)
    t.push_back({signs + "dis_remain_" + std::to_string(d) + ".obj", nullptr, {distance_cell(d)}, 0});
  for (int s = 0; s < TAXI_SIGN_ROWS; ++s)
    for (int k = 0; k < TAXI_SIGN_KINDS; ++k)
      t.push_back({signs + TAXI_sign_name(s, k) + ".obj", nullptr, taxi_sign_cells(s, k), 0});
  t.push_back({land + kLandscapeTexture + ".png", nullptr, {}, 1});
  t.push_back({land + kLandscapeTexture + "_LIT.png", nullptr, {}, 2});
  t.push_back({signs + kSignTexture + ".png", nullptr, {}, 3});
  t.push_back({signs + kSignTexture + "_LIT.png", nullptr, {}, 4});
  return t;
}

const std::vector<airport_file_struct>& files() {
  static const std::vector<airport_file_struct> t = build_files();
  return t;
}

const airport_file_struct* file_named(const std::string& name) {
  for (const airport_file_struct& f : files())
    if (f.name == name) return &f;
  return nullptr;
}

// The name inside the package of a file-table path, '/' separators; "" outside the package.
std::string package_name(const std::string& table_path) {
  const std::string pkg = DATAGEN_default_package();
  if (table_path.compare(0, pkg.size(), pkg) != 0) return "";
  std::string name = table_path.substr(pkg.size());
  std::replace(name.begin(), name.end(), ':', '/');
  return name;
}


std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string write_text(const std::string& path, const std::string& bytes) {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  out.close();
  return out ? "" : "cannot write " + path;
}

// A fatal alert of the object reader, turned into a fault of the file being checked.
struct airport_alert_struct {
  std::string text;
};

// Reads an object's bytes into a model for a look at its primitives; the model list is put back
// before it returns. Faults of the read go to *fault.
template <class F>
void with_model(const std::string& bytes, const std::string& name, std::string* fault, F&& look) {
  const alert_display_fn previous = MACIBM_set_alert_display([](const alert_report_struct& r) {
    if (r.type == ALERT_FATAL) throw airport_alert_struct{r.lines[0] + " / " + r.lines[3]};
  });
  const size_t models = vec_mod.size();
  std::string tex;
  int M = -1;
  try {
    M = OBJ_read_bytes(bytes.data(), bytes.size(), name, 1.0f, &tex);
    if (M >= 0) look(vec_mod[M], tex);
  } catch (const airport_alert_struct& a) {
    in_alert = 0;
    *fault = "the object reader stopped: " + a.text;
  } catch (const XException& e) {
    *fault = "the object reader stopped: " + e.c1_ + " / " + e.c4_;
  }
  MACIBM_set_alert_display(previous);
  if (vec_mod.size() > models) vec_mod.resize(models);
  for (auto it = vec_mod_index.begin(); it != vec_mod_index.end();)
    it = it->second >= static_cast<int>(models) ? vec_mod_index.erase(it) : std::next(it);
  if (M < 0 && fault->empty()) *fault = "not an object file";
}

// The sign's texture and every quad's texture coordinates: each quad inside one used cell.
void check_sign(const std::string& bytes, const std::string& name, std::vector<std::string>* out) {
  std::string fault;
  with_model(bytes, name, &fault, [&](const vec_mod_struct& m, const std::string& tex) {
    if (tex != kSignTexture) out->push_back("names the texture '" + tex + "', not 'signs'");
    std::vector<std::pair<float, float>> prim;
    auto close = [&] {
      if (prim.empty()) return;
      float cs = 0, ct = 0;
      for (const auto& st : prim) {
        cs += st.first;
        ct += st.second;
      }
      cs = cs * kAtlasSide / static_cast<float>(prim.size());
      ct = ct * kAtlasSide / static_cast<float>(prim.size());
      const int col = static_cast<int>(std::floor(cs / kCellDx));
      const int row = static_cast<int>(std::floor(ct / kCellDy));
      const int cell = row * kCellsPerRow + col;
      bool inside = col >= 0 && col < kCellsPerRow && row >= 0 && cell < kUsedCells;
      const float tol = 0.25f;  // texels
      for (const auto& st : prim) {
        const float s = st.first * kAtlasSide, t = st.second * kAtlasSide;
        inside = inside && std::isfinite(s) && std::isfinite(t) && s >= col * kCellDx - tol &&
                 s <= (col + 1) * kCellDx + tol && t >= row * kCellDy - tol &&
                 t <= (row + 1) * kCellDy + tol;
      }
      if (!inside) {
        char b[96];
        std::snprintf(b, sizeof(b), "texture coordinates near (%.4f, %.4f) leave the atlas cells",
                      static_cast<double>(prim[0].first), static_cast<double>(prim[0].second));
        out->push_back(b);
      }
      prim.clear();
    };
    for (const vec_lod_struct& l : m.vec_lod)
      for (const vec_act_struct& a : l.vec_act) {
        if (a.act == OBJ_ACT_NORMAL || a.act == OBJ_ACT_END) close();
        if (a.act == OBJ_ACT_TEX_VRT || a.act == OBJ_ACT_MOVIE_VRT)
          prim.push_back({a.dat[3], a.dat[4]});
      }
    close();
  });
  if (!fault.empty()) out->push_back(fault);
}

std::string library_header() { return "I\r\n800\r\nLIBRARY\r\n"; }

}  // namespace

// ---- the export table and the library file -----------------------------------------------------

std::vector<datagen_export_struct> DATAGEN_library_exports() {
  std::vector<datagen_export_struct> rows;
  // The airport objects, each at the package path its virtual path names.
  for (const world_object_path_struct& o : WORLD_airport_object_paths()) rows.push_back({o.path, o.path});
  // The default scenery's objects, facades, forest and the road network its tiles name.
  for (const datagen_content_file_struct& f : DATAGEN_scenery_content_files())
    if (!f.virtual_path.empty()) rows.push_back({f.virtual_path, f.package_path});
  rows.push_back({DATAGEN_ROADS_NET, DATAGEN_ROAD_NET});
  // The legacy tiles' road network definition and models.
  for (const datagen_export_struct& e : DATAGEN_legacy_exports()) rows.push_back(e);
  return rows;
}

std::string DATAGEN_library_bytes() {
  std::string out = library_header();
  for (const datagen_export_struct& e : DATAGEN_library_exports())
    out += "EXPORT " + e.virtual_path + " " + e.package_path + "\r\n";
  return out;
}

std::string DATAGEN_make_library_file(const std::string& tree, const datagen_file_struct& file) {
  return write_text(DATAGEN_tree_path(tree, file.path), DATAGEN_library_bytes());
}

// ---- the airport objects ----------------------------------------------------------------------

std::vector<std::string> DATAGEN_airport_object_files() {
  std::vector<std::string> out;
  for (const airport_file_struct& f : files()) out.push_back(f.name);
  return out;
}

std::string DATAGEN_airport_object_bytes(const std::string& name) {
  const airport_file_struct* f = file_named(name);
  if (f == nullptr || f->image != 0) return "";
  if (f->object) return f->object();
  const size_t cut = name.rfind('/');
  return sign_bytes(f->cells, name.substr(cut + 1, name.size() - cut - 5));
}

std::string DATAGEN_make_airport_object(const std::string& tree, const datagen_file_struct& file) {
  const std::string name = package_name(file.path);
  const airport_file_struct* f = file_named(name);
  if (f == nullptr) return "no airport object " + name;
  const std::string path = DATAGEN_tree_path(tree, file.path);
  if (f->image == 0) return write_text(path, DATAGEN_airport_object_bytes(name));
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  const raster_canvas_class image =
      f->image <= 2 ? paint_landscape(f->image == 2) : paint_signs(f->image == 4);
  return RASTER_write_png(image, path);
}

void DATAGEN_verify_airport_objects(const std::string& tree, const datagen_file_struct& file,
                                    std::vector<std::string>* faults) {
  auto fault = [&](const std::string& what) { faults->push_back(file.path + ": " + what); };
  const std::string name = package_name(file.path);
  const std::string pkg_dir = DATAGEN_tree_path(tree, DATAGEN_default_package());

  if (name == DATAGEN_LIBRARY_FILE) {
    const std::string bytes = read_file(DATAGEN_tree_path(tree, file.path));
    zad_library_map library;
    std::ostringstream log;
    if (!ZAD_ReadLibraryBytes(reinterpret_cast<const unsigned char*>(bytes.data()),
                              static_cast<long>(bytes.size()), 0, name, &library, log))
      return fault("the library reader refuses its header");
    if (!log.str().empty()) fault("the library reader logged: " + log.str());
    std::set<std::string> wanted, own;
    for (const datagen_export_struct& e : DATAGEN_library_exports()) wanted.insert(e.virtual_path);
    for (const world_object_path_struct& o : WORLD_airport_object_paths()) own.insert(o.path);
    wanted.insert(own.begin(), own.end());
    for (const std::string& v : wanted) {
      auto it = library.find(v);
      if (it == library.end() || it->second.second.empty()) {
        fault("'" + v + "' is not exported");
        continue;
      }
      if (it->second.second.size() != 1) fault("'" + v + "' is exported more than once");
      const std::string& real = it->second.second[0];
      // The other kits' files are theirs to check (the default scenery's check finds its own).
      if (own.count(v) != 0 && !std::filesystem::is_regular_file(pkg_dir + real))
        fault("'" + v + "' is exported to '" + real + "', which is not in the package");
    }
    return;
  }

  const airport_file_struct* f = file_named(name);
  if (f == nullptr || f->image != 0) return fault("not an airport object of the kit");
  // The object check, without reading the shared texture again for each of the 297 objects.
  DATAGEN_verify_object(tree, file, faults, false);
  const std::string bytes = read_file(DATAGEN_tree_path(tree, file.path));
  if (!f->cells.empty()) {
    std::vector<std::string> sign_faults;
    check_sign(bytes, file.path, &sign_faults);
    for (const std::string& s : sign_faults) fault(s);
  }
  // The first runway sign lends its textures to every sign the airport drawing places.
  if (name == std::string(TAXI_SIGN_FOLDER) + TAXI_sign_name(0, 0) + ".obj") {
    const std::string folder = pkg_dir + TAXI_SIGN_FOLDER;
    for (const char* form : {".png", "_LIT.png"}) {
      std::string found;
      ZAD_LocateResourceSecondary(ZAD_RES_TEXTURE, ZAD_RES_OBJECT, folder,
                                  std::string(kSignTexture) + form, false, found);
      if (found.empty()) {
        fault(std::string("has no ") + (form[0] == '.' ? "day" : "lit") + " texture " +
              kSignTexture + form);
        continue;
      }
      const std::string png = DATAGEN_check_png(found, true);
      if (!png.empty()) fault(png);
    }
  }
}
