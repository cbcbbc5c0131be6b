// The generator's raster kit: canvas storage, blending and the shapes.
#include "tools/datagen/raster.h"

#include <algorithm>
#include <cmath>

#include "tools/png/png_writer.h"

namespace {

// Written as a negation so that a NaN also lands on 0; the cast then sees only values inside the
// byte range. Adding 0.5 before truncating rounds to nearest, so 127.5 becomes 128.
uint8_t clamp_byte(float v) {
  if (!(v > 0.0f)) return 0;
  if (v >= 255.0f) return 255;
  return static_cast<uint8_t>(v + 0.5f);
}

// Undoes the sRGB curve, because the weights in luminance hold only for linear light.
double linear_of(uint8_t c) {
  double v = c / 255.0;
  return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double luminance(rgba_struct c) {
  return 0.2126 * linear_of(c.r) + 0.7152 * linear_of(c.g) + 0.0722 * linear_of(c.b);
}

// Which of the 16 sub-sample points of a texel lie inside a shape: its coverage 0..1.
template <typename inside_fn>
float coverage(int x, int y, inside_fn inside) {
  // Samples sit at offsets 0.125, 0.375, 0.625 and 0.875 on both axes, so a texel spans x to x + 1
  // and a whole-number coordinate is a texel's edge, not its centre. Four points inside give 4 /
  // 16 = 0.25.
  int n = 0;
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i)
      if (inside(x + (i + 0.5f) / 4.0f, y + (j + 0.5f) / 4.0f)) ++n;
  return n / 16.0f;
}

}  // namespace

// Mixes alpha along with the colour. The difference q - p is taken as an int, so it may be
// negative: 200 towards 100 at 0.25 gives 175.
rgba_struct RASTER_mix(rgba_struct c0, rgba_struct c1, float a) {
  a = std::clamp(a, 0.0f, 1.0f);
  auto m = [a](uint8_t p, uint8_t q) { return clamp_byte(p + (q - p) * a); };
  return rgba_struct{m(c0.r, c1.r), m(c0.g, c1.g), m(c0.b, c1.b), m(c0.a, c1.a)};
}

// Factors above 1 brighten and saturate channel by channel, so 200 at 1.5 stops at 255 and the hue
// may shift. Alpha is kept.
rgba_struct RASTER_shade(rgba_struct c, float f) {
  return rgba_struct{clamp_byte(c.r * f), clamp_byte(c.g * f), clamp_byte(c.b * f), c.a};
}

// The WCAG contrast ratio, from 1 for equal colours to 21 for black against white. The swap makes
// the argument order irrelevant; alpha plays no part.
double RASTER_contrast(rgba_struct c0, rgba_struct c1) {
  double l0 = luminance(c0), l1 = luminance(c1);
  if (l0 < l1) std::swap(l0, l1);
  return (l0 + 0.05) / (l1 + 0.05);
}

// A negative side becomes 0 before the size is computed, as it would otherwise turn into a huge
// unsigned count.
raster_canvas_class::raster_canvas_class(int width, int height, rgba_struct fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)) {
  texels_.resize(static_cast<size_t>(width_) * height_ * 4);
  for (size_t i = 0; i < texels_.size(); i += 4) {
    texels_[i] = fill.r;
    texels_[i + 1] = fill.g;
    texels_[i + 2] = fill.b;
    texels_[i + 3] = fill.a;
  }
}

rgba_struct raster_canvas_class::get(int x, int y) const {
  if (!inside(x, y)) return RGBA(0, 0, 0, 0);
  const uint8_t* p = &texels_[(static_cast<size_t>(y) * width_ + x) * 4];
  return rgba_struct{p[0], p[1], p[2], p[3]};
}

void raster_canvas_class::set(int x, int y, rgba_struct c) {
  if (!inside(x, y)) return;
  uint8_t* p = &texels_[(static_cast<size_t>(y) * width_ + x) * 4];
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = c.a;
}

// Source-over blending with colours not premultiplied by alpha. White at cover 0.5 over opaque
// black gives 128 and stays opaque; over a fully transparent texel the source colour comes through
// unchanged, with only its alpha reduced.
void raster_canvas_class::blend(int x, int y, rgba_struct c, float cover) {
  if (!inside(x, y)) return;
  float sa = c.a / 255.0f * std::clamp(cover, 0.0f, 1.0f);
  // Leaving here also keeps oa above zero for the division below.
  if (sa <= 0.0f) return;
  rgba_struct d = get(x, y);
  float da = d.a / 255.0f;
  float oa = sa + da * (1.0f - sa);
  auto ch = [&](uint8_t s, uint8_t t) {
    return clamp_byte((s * sa + t * da * (1.0f - sa)) / oa);
  };
  set(x, y, rgba_struct{ch(c.r, d.r), ch(c.g, d.g), ch(c.b, d.b), clamp_byte(oa * 255.0f)});
}

// The x1 and y1 sides are exclusive, and alpha is overwritten with the rest; fill_over is the
// variant that blends.
void raster_canvas_class::fill(const raster_rect_struct& r, rgba_struct c) {
  for (int y = std::max(r.y0, 0); y < std::min(r.y1, height_); ++y)
    for (int x = std::max(r.x0, 0); x < std::min(r.x1, width_); ++x) set(x, y, c);
}

void raster_canvas_class::fill_over(const raster_rect_struct& r, rgba_struct c) {
  for (int y = std::max(r.y0, 0); y < std::min(r.y1, height_); ++y)
    for (int x = std::max(r.x0, 0); x < std::min(r.x1, width_); ++x) blend(x, y, c);
}

void raster_canvas_class::gradient(const raster_rect_struct& r, rgba_struct c0, rgba_struct c1,
                                   bool vertical) {
  // Measured to the last row or column, so both ends get their exact colours: with 5 rows the span
  // is 4 and row 2 mixes at 0.5. It comes from the unclipped rectangle, so clipping does not shift
  // the ramp.
  int span = vertical ? r.y1 - r.y0 - 1 : r.x1 - r.x0 - 1;
  for (int y = std::max(r.y0, 0); y < std::min(r.y1, height_); ++y)
    for (int x = std::max(r.x0, 0); x < std::min(r.x1, width_); ++x) {
      int at = vertical ? y - r.y0 : x - r.x0;
      set(x, y, RASTER_mix(c0, c1, span > 0 ? static_cast<float>(at) / span : 0.0f));
    }
}

void raster_canvas_class::frame(const raster_rect_struct& r, rgba_struct c, int width) {
  for (int k = 0; k < width; ++k) {
    fill({r.x0 + k, r.y0 + k, r.x1 - k, r.y0 + k + 1}, c);
    fill({r.x0 + k, r.y1 - k - 1, r.x1 - k, r.y1 - k}, c);
    fill({r.x0 + k, r.y0 + k, r.x0 + k + 1, r.y1 - k}, c);
    fill({r.x1 - k - 1, r.y0 + k, r.x1 - k, r.y1 - k}, c);
  }
}

void raster_canvas_class::bevel(const raster_rect_struct& r, rgba_struct light, rgba_struct dark,
                                int width) {
  for (int k = 0; k < width; ++k) {
    // Bottom and right first, so the light edge wins the top-right and bottom-left corners'
    // outer texel, as a light from the top left would.
    fill({r.x0 + k, r.y0 + k, r.x1 - k, r.y0 + k + 1}, dark);
    fill({r.x1 - k - 1, r.y0 + k, r.x1 - k, r.y1 - k}, dark);
    // Stops one texel short of the right edge, as the left strip starts one row above the bottom;
    // those two corner texels of each ring therefore stay dark.
    fill({r.x0 + k, r.y1 - k - 1, r.x1 - k - 1, r.y1 - k}, light);
    fill({r.x0 + k, r.y0 + k + 1, r.x0 + k + 1, r.y1 - k}, light);
  }
}

// Bresenham's line with both ends included. Each texel is blended once, so a translucent colour
// does not build up. From (0, 0) to (4, 2) it visits (0, 0), (1, 1), (2, 1), (3, 2) and (4, 2).
void raster_canvas_class::line(int x0, int y0, int x1, int y1, rgba_struct c) {
  int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    blend(x0, y0, c);
    if (x0 == x1 && y0 == y1) break;
    int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

void raster_canvas_class::thick_line(float x0, float y0, float x1, float y1, float thickness,
                                     rgba_struct c) {
  const float r = thickness * 0.5f;
  const float len2 = (x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0);
  int bx0 = static_cast<int>(std::floor(std::min(x0, x1) - r)) - 1;
  int bx1 = static_cast<int>(std::ceil(std::max(x0, x1) + r)) + 1;
  int by0 = static_cast<int>(std::floor(std::min(y0, y1) - r)) - 1;
  int by1 = static_cast<int>(std::ceil(std::max(y0, y1) + r)) + 1;
  // Distance from the segment, so the stroke has round ends and no gaps.
  auto inside = [&](float px, float py) {
    // Position of the nearest point along the segment, 0 to 1 after clamping. A segment of zero
    // length uses its start point, which draws a round dot.
    float t = len2 > 0.0f ? ((px - x0) * (x1 - x0) + (py - y0) * (y1 - y0)) / len2 : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    float qx = x0 + t * (x1 - x0) - px, qy = y0 + t * (y1 - y0) - py;
    return qx * qx + qy * qy <= r * r;
  };
  for (int y = by0; y <= by1; ++y)
    for (int x = bx0; x <= bx1; ++x) {
      float cov = coverage(x, y, inside);
      if (cov > 0.0f) blend(x, y, c, cov);
    }
}

void raster_canvas_class::disc(float cx, float cy, float r, rgba_struct c) {
  // A negative inner radius switches off the ring's hole test.
  ring(cx, cy, r, -1.0f, c);
}

void raster_canvas_class::ring(float cx, float cy, float r_outer, float r_inner, rgba_struct c) {
  auto inside = [&](float px, float py) {
    float d2 = (px - cx) * (px - cx) + (py - cy) * (py - cy);
    return d2 <= r_outer * r_outer && (r_inner < 0.0f || d2 >= r_inner * r_inner);
  };
  for (int y = static_cast<int>(std::floor(cy - r_outer)) - 1;
       y <= static_cast<int>(std::ceil(cy + r_outer)); ++y)
    for (int x = static_cast<int>(std::floor(cx - r_outer)) - 1;
         x <= static_cast<int>(std::ceil(cx + r_outer)); ++x) {
      // Coverage is gathered for the whole shape before the single blend, so translucent rings
      // have no overlaps.
      float cov = coverage(x, y, inside);
      if (cov > 0.0f) blend(x, y, c, cov);
    }
}

void raster_canvas_class::triangle(float x0, float y0, float x1, float y1, float x2, float y2,
                                   rgba_struct c) {
  // Twice the signed area of a, b and p; the sign tells on which side of the edge p lies.
  auto edge = [](float ax, float ay, float bx, float by, float px, float py) {
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
  };
  float area = edge(x0, y0, x1, y1, x2, y2);
  if (area == 0.0f) return;
  auto inside = [&](float px, float py) {
    float e0 = edge(x0, y0, x1, y1, px, py), e1 = edge(x1, y1, x2, y2, px, py),
          e2 = edge(x2, y2, x0, y0, px, py);
    // Either winding of the corners is accepted. For (0, 0), (4, 0), (0, 4) the area is 16 and the
    // point (1, 1) gives 4, 8 and 4, so it is inside.
    return area > 0 ? (e0 >= 0 && e1 >= 0 && e2 >= 0) : (e0 <= 0 && e1 <= 0 && e2 <= 0);
  };
  int bx0 = static_cast<int>(std::floor(std::min({x0, x1, x2})));
  int bx1 = static_cast<int>(std::ceil(std::max({x0, x1, x2})));
  int by0 = static_cast<int>(std::floor(std::min({y0, y1, y2})));
  int by1 = static_cast<int>(std::ceil(std::max({y0, y1, y2})));
  for (int y = by0; y <= by1; ++y)
    for (int x = bx0; x <= bx1; ++x) {
      float cov = coverage(x, y, inside);
      if (cov > 0.0f) blend(x, y, c, cov);
    }
}

// One offset is shared by the three colour channels, so the grain changes brightness rather than
// tint. An amount of 3 takes the draw modulo 7, less 3, for -3 to 3. Draws run row by row, so the
// pattern depends on the rectangle's width as well as the seed.
void raster_canvas_class::noise(const raster_rect_struct& r, uint32_t seed, int amount) {
  raster_random_class rnd(seed);
  for (int y = r.y0; y < r.y1; ++y)
    for (int x = r.x0; x < r.x1; ++x) {
      // Drawn for every position of the rectangle, clipped or not, so a clipped rectangle keeps
      // the pattern of the whole one.
      int d = amount > 0 ? rnd.next() % (2 * amount + 1) - amount : 0;
      if (!inside(x, y)) continue;
      rgba_struct c = get(x, y);
      set(x, y, rgba_struct{clamp_byte(c.r + d), clamp_byte(c.g + d), clamp_byte(c.b + d), c.a});
    }
}

// Copies alpha too, without blending, so transparent source texels erase what they land on.
// Positions outside the source are skipped and leave the target as it was.
void raster_canvas_class::paste(const raster_canvas_class& from, const raster_rect_struct& r,
                                int x, int y) {
  for (int j = r.y0; j < r.y1; ++j)
    for (int i = r.x0; i < r.x1; ++i)
      if (from.inside(i, j)) set(x + i - r.x0, y + j - r.y0, from.get(i, j));
}

std::string RASTER_write_png(const raster_canvas_class& canvas, const std::string& path) {
  return PNGW_write_texels(path, canvas.width(), canvas.height(), 4, canvas.texels().data());
}
