// The generator's raster kit: an RGBA canvas and the few shapes its art is made of.
//
// Rows are stored bottom-up, row 0 first, exactly as the scratch image and the PNG writer take
// them, so a canvas position (x, y) is the texel (s, t) the programs name: x from the left, y from
// the bottom. Every operation clips to the canvas; nothing wraps. Shapes are drawn with fixed
// sub-sample patterns and noise comes from a seeded generator of our own, so the same calls give
// the same bytes on every machine.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct rgba_struct {
  uint8_t r = 0, g = 0, b = 0, a = 255;
};

constexpr rgba_struct RGBA(int r, int g, int b, int a = 255) {
  return rgba_struct{static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b),
                     static_cast<uint8_t>(a)};
}

// The colour a of the way from c0 to c1 (a 0..1), alpha included.
rgba_struct RASTER_mix(rgba_struct c0, rgba_struct c1, float a);

// The same colour with its red, green and blue scaled by f (clamped to 0..255).
rgba_struct RASTER_shade(rgba_struct c, float f);

// Contrast ratio of two opaque colours from their relative luminance (sRGB), 1 to 21.
double RASTER_contrast(rgba_struct c0, rgba_struct c1);

// A rectangle of canvas positions: x0 .. x1 - 1, y0 .. y1 - 1.
struct raster_rect_struct {
  int x0, y0, x1, y1;
};

class raster_canvas_class {
 public:
  raster_canvas_class(int width, int height, rgba_struct fill = RGBA(0, 0, 0, 0));

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& texels() const { return texels_; }

  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  // Outside the canvas: transparent black.
  rgba_struct get(int x, int y) const;
  void set(int x, int y, rgba_struct c);
  // Source-over blend of c, its alpha scaled by `cover` (0..1).
  void blend(int x, int y, rgba_struct c, float cover = 1.0f);

  // Replaces every texel of the rectangle.
  void fill(const raster_rect_struct& r, rgba_struct c);
  // Blends c over the rectangle.
  void fill_over(const raster_rect_struct& r, rgba_struct c);
  // Replaces the rectangle by a gradient: from c0 at the bottom row to c1 at the top row
  // (vertical), or from the left column to the right column.
  void gradient(const raster_rect_struct& r, rgba_struct c0, rgba_struct c1, bool vertical = true);
  // The outline of the rectangle, `width` texels thick, replaced.
  void frame(const raster_rect_struct& r, rgba_struct c, int width = 1);
  // A raised edge: light on the top and left, dark on the bottom and right, `width` texels.
  // Swap the two colours for a sunken edge.
  void bevel(const raster_rect_struct& r, rgba_struct light, rgba_struct dark, int width = 1);
  // A one-texel line between two positions, ends included, blended.
  void line(int x0, int y0, int x1, int y1, rgba_struct c);
  // A line `thickness` texels wide: discs along the path.
  void thick_line(float x0, float y0, float x1, float y1, float thickness, rgba_struct c);
  // A disc of radius r around the point (cx, cy) in canvas units (texel centres at +0.5),
  // its edge smoothed by 4 x 4 sub-samples and blended.
  void disc(float cx, float cy, float r, rgba_struct c);
  // A ring between the two radii.
  void ring(float cx, float cy, float r_outer, float r_inner, rgba_struct c);
  // A filled triangle, smoothed like the disc.
  void triangle(float x0, float y0, float x1, float y1, float x2, float y2, rgba_struct c);
  // Adds to red, green and blue a value of -amount .. +amount per texel from the generator
  // seeded with `seed`; alpha is kept. The same seed gives the same pattern.
  void noise(const raster_rect_struct& r, uint32_t seed, int amount);
  // Copies a rectangle of another canvas with its lower-left corner at (x, y), replacing.
  void paste(const raster_canvas_class& from, const raster_rect_struct& r, int x, int y);

 private:
  int width_, height_;
  std::vector<uint8_t> texels_;
};

// The noise generator: the suite's linear congruential step, 0..32767 per draw.
class raster_random_class {
 public:
  explicit raster_random_class(uint32_t seed) : seed_(seed) {}
  int next() {
    seed_ = seed_ * 214013u + 2531011u;
    return static_cast<int>((seed_ >> 16) & 0x7fff);
  }

 private:
  uint32_t seed_;
};

// Writes the canvas as an RGBA PNG (no time stamp, so equal canvases give equal files).
std::string RASTER_write_png(const raster_canvas_class& canvas, const std::string& path);
