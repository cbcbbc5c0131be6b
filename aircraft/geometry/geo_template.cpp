// The paint template of the aircraft editor: where each wing and body lies in the two paint
// textures, drawn as greys on red (a fresh template) or as the existing paint with everything
// outside the parts blacked out (a touch-up), and written as 24-bit BMP files.
#include <cmath>
#include <cstring>
#include <string>

#include "aircraft/geometry/geo_tex_iface.h"
#include "aircraft/geometry/geometry.h"
#include "aircraft/geometry/geometry_local.h"
#include "aircraft/geometry/part_ranges.h"
#include "aircraft/geometry/presence.h"
#include "core/acf_struct.h"
#include "core/hl_consts.h"
#include "core/hl_types.h"
#include "core/util.h"

using namespace geo_local;

namespace {

constexpr int CANVAS_SIDE = 1024;  // the canvas the paint reader lays rows out on
constexpr int G_UNSET = -1;
constexpr int G_SURFACE = 255;
constexpr int G_CONTROL = 200;  // control surface area; body quad outline
constexpr int G_LINE = 50;      // hinge line and the ends of a control run
constexpr int G_UNCOVERED = 0;

struct canvas_struct {
  unsigned char* px;
  int stride, dx, dy;
  void put(int x, int y, int g) const {
    unsigned char* d = px + (static_cast<size_t>(y) * stride + x) * 3;
    d[0] = d[1] = d[2] = static_cast<unsigned char>(g);
  }
};

// The pixel rectangle of a part side: columns x0..x1 and rows y0..y1, both included, before
// clipping. False when it covers nothing.
struct pix_rect_struct {
  int x0, x1, y0, y1;
};
bool pixel_rect(const veh_part_struct& part, int side, const canvas_struct& c, pix_rect_struct* r) {
  const float s1 = side ? part.bot_s1 : part.top_s1, s2 = side ? part.bot_s2 : part.top_s2;
  const float t1 = side ? part.bot_t1 : part.top_t1, t2 = side ? part.bot_t2 : part.top_t2;
  if (!std::isfinite(s1) || !std::isfinite(s2) || !std::isfinite(t1) || !std::isfinite(t2))
    return false;
  if (s2 <= s1 || t2 <= t1) return false;
  // Fractions far outside 0..1 are held where the truncation stays within int.
  auto px = [](float f, int n) { return static_cast<int>(fltlim(f, -2.0f, 2.0f) * static_cast<float>(n)); };
  r->x0 = px(s1, c.dx), r->x1 = px(s2, c.dx) - 1;
  r->y0 = px(t1, c.dy), r->y1 = px(t2, c.dy) - 1;
  return r->x0 <= r->x1 && r->y0 <= r->y1;
}

int trunc_px(float v) {
  if (!(v > -1.0e6f)) return -1000000;
  if (v > 1.0e6f) return 1000000;
  return static_cast<int>(v);
}

void wing_side(int p, int w, int side, int dump_start, const canvas_struct& c) {
  const veh_wing_struct& wing = veh[p].wing[w];
  const veh_part_struct& part = veh[p].part[w];
  const int els = els_of(wing);
  const int s_dim = s_dim_of(part);
  if (els < 1 || s_dim < 2) return;
  pix_rect_struct rc;
  if (!pixel_rect(part, side, c, &rc)) return;
  const int LE = side ? 13 : 0, H = side ? 8 : 5, TE = side ? 7 : 6;
  if (r_dim_of(part) <= LE) return;
  const float fy0 = static_cast<float>(rc.y0), fy1 = static_cast<float>(rc.y1);
  auto element = [&](int y) {
    return lim(trunc_px(extrap(fy0, 0.0f, fy1, static_cast<float>(els), static_cast<float>(y))), 0,
               els - 1);
  };
  auto carries = [&](int j, const int* kinds, int n) {
    for (int k = 0; k < n; ++k)
      if (control_flags(wing, kinds[k])[j]) return true;
    return false;
  };
  const int nt = static_cast<int>(sizeof TEMPLATE_KINDS / sizeof TEMPLATE_KINDS[0]);

  for (int y = rc.y0 < 0 ? 0 : rc.y0; y <= rc.y1 && y < c.dy; ++y) {
    const int j = element(y), jA = element(y - 1), jB = element(y + 1);
    const int sI = lim(2 * j, 0, s_dim - 1), sO = lim(2 * j + 1, 0, s_dim - 1);
    const float rI = static_cast<float>(trunc_px(static_cast<float>(c.dy) * part.st[sI][LE][1]));
    const float rO = static_cast<float>(trunc_px(static_cast<float>(c.dy) * part.st[sO][LE][1]));
    const float fy = static_cast<float>(y);
    auto column = [&](int pt) {
      return trunc_px(extrap(rI, part.st[sI][pt][0], rO, part.st[sO][pt][0], fy) *
                      static_cast<float>(c.dx));
    };
    const int xLE = column(LE), xH = column(H), xTE = column(TE);
    const bool control = carries(j, TEMPLATE_KINDS, nt);
    const bool run_end_row = jA != j || jB != j;
    bool run_end = false;
    if (run_end_row)
      for (int kind : HINGE_KINDS) {
        const int* f = control_flags(wing, kind);
        if (f[j] && !(f[jA] && f[jB])) run_end = true;
      }
    for (int x = rc.x0 < 0 ? 0 : rc.x0; x <= rc.x1 && x < c.dx; ++x) {
      int g = G_UNSET;
      const bool on_wing = x >= xLE - 1 && x <= xTE + 1;
      if (dump_start && on_wing) g = G_SURFACE;
      if (!on_wing) g = G_UNCOVERED;
      if (dump_start && control && x >= xH + 1 && x <= xTE + 1) g = G_CONTROL;
      if (control && x == xH) g = G_LINE;
      if (run_end && x >= xH && x <= xTE + 1) g = G_LINE;
      if (g != G_UNSET) c.put(x, y, g);
    }
  }
}

// Pixel marks of a body side: bit 0 inside a quad, bit 1 on a quad's outline.
unsigned char g_marks[CANVAS_SIDE * CANVAS_SIDE];

void body_side(const veh_part_struct& part, int side, int dump_start, const canvas_struct& c) {
  pix_rect_struct rc;
  if (!pixel_rect(part, side, c, &rc)) return;
  const int s_dim = s_dim_of(part), r_dim = r_dim_of(part), rsem = r_dim / 2;
  const int r0 = side ? rsem : 0;
  const int cx0 = lim(rc.x0, 0, c.dx), cx1 = lim(rc.x1, -1, c.dx - 1);
  const int cy0 = lim(rc.y0, 0, c.dy), cy1 = lim(rc.y1, -1, c.dy - 1);
  if (cx0 > cx1 || cy0 > cy1) return;
  const int w = cx1 - cx0 + 1;
  std::memset(g_marks, 0, static_cast<size_t>(w) * (cy1 - cy0 + 1));
  const float fdx = static_cast<float>(c.dx), fdy = static_cast<float>(c.dy);
  auto S = [&](int s, int r) { return fdx * part.st[s][r][0]; };
  auto T = [&](int s, int r) { return fdy * part.st[s][r][1]; };

  for (int s = 0; s + 1 < s_dim; ++s)
    for (int r = r0; r <= r0 + rsem - 2 && r + 1 < r_dim; ++r) {
      const int cA = trunc_px(S(s, r0)), cB = trunc_px(S(s + 1, r0));
      for (int x = cA > cx0 ? cA : cx0; x <= cB && x <= cx1; ++x) {
        const float fx = static_cast<float>(x);
        int d1 = trunc_px(extrap(S(s, r), T(s, r), S(s + 1, r), T(s + 1, r), fx));
        int d2 = trunc_px(extrap(S(s, r + 1), T(s, r + 1), S(s + 1, r + 1), T(s + 1, r + 1), fx));
        if (d1 > d2) std::swap(d1, d2);
        for (int y = d1 > cy0 ? d1 : cy0; y <= d2 && y <= cy1; ++y) {
          unsigned char& m = g_marks[static_cast<size_t>(y - cy0) * w + (x - cx0)];
          m |= 1;
          if (y == d1 || y == d2 || x == cA || x == cB) m |= 2;
        }
      }
    }

  for (int y = cy0; y <= cy1; ++y)
    for (int x = cx0; x <= cx1; ++x) {
      const unsigned char m = g_marks[static_cast<size_t>(y - cy0) * w + (x - cx0)];
      if (!m)
        c.put(x, y, G_UNCOVERED);
      else if (dump_start)
        c.put(x, y, (m & 2) ? G_CONTROL : G_SURFACE);
    }
}

int pow2_at_least(int n) {
  int k = 1;
  while (k < n && k < CANVAS_SIDE) k *= 2;
  return k;
}

void fill_red(unsigned char* px, int stride, int dx, int dy) {
  for (int y = 0; y < dy; ++y)
    for (int x = 0; x < dx; ++x) {
      unsigned char* d = px + (static_cast<size_t>(y) * stride + x) * 3;
      d[0] = 255, d[1] = 0, d[2] = 0;
    }
}

}  // namespace

void GEO_template_raster(int p, int t, int dump_start, unsigned char* canvas, int stride, int dx,
                         int dy) {
  if (p < 0 || p >= ACF_SLOTS || !canvas) return;
  const veh_struct& v = veh[p];
  if (v.part.size() < static_cast<size_t>(ACF_PARTS) || v.wing.size() < static_cast<size_t>(ACF_WINGS))
    return;
  const canvas_struct c{canvas, stride, lim(dx, 0, stride), lim(dy, 0, CANVAS_SIDE)};
  for (int i = ACF_ENGINES; i < ACF_PARTS; ++i) {
    if (!has_this_part(p, i) || v.part[i].part_tex != t) continue;
    for (int side = 0; side < 2; ++side) {
      if (i < ACF_FIRST_BODY)
        wing_side(p, i, side, dump_start, c);
      else
        body_side(v.part[i], side, dump_start, c);
    }
  }
}

int GEO_paint_template(int p, int dump_start, int touch_up, const geo_paths_struct& paths,
                       geo_tex_iface_class& tex) {
  if (!scratch_array) return 0;
  for (int t = 0; t < 2; ++t) {
    std::string path = paths.paint[t];
    // Red shows wherever the paint read leaves the canvas, beyond an image whose sides are not
    // powers of two.
    fill_red(scratch_array, CANVAS_SIDE, CANVAS_SIDE, CANVAS_SIDE);
    int fdx = 0, fdy = 0;
    const int read = tex.read_paint(path, &fdx, &fdy);
    int dx, dy;
    if (read) {
      dx = pow2_at_least(fdx);
      dy = pow2_at_least(fdy);
      // A fresh template of an existing paint never replaces a painted "_paint.bmp".
      if (dump_start) path += "new";
    } else {
      dx = CANVAS_SIDE;
      dy = t == 0 ? CANVAS_SIDE : CANVAS_SIDE / 4;
    }
    if (!(touch_up && read)) fill_red(scratch_array, CANVAS_SIDE, dx, dy);
    GEO_template_raster(p, t, dump_start, scratch_array, CANVAS_SIDE, dx, dy);
    // The writer takes tightly packed rows; each row moves down to its place, never over a row
    // still to be moved.
    for (int y = 1; y < dy; ++y)
      std::memmove(scratch_array + static_cast<size_t>(y) * dx * 3,
                   scratch_array + static_cast<size_t>(y) * CANVAS_SIDE * 3,
                   static_cast<size_t>(dx) * 3);
    if (!tex.write_bmp(path, dx, dy)) return 0;
  }
  return 1;
}
