// What the world-art kit's family files share: the family painters and the kit's own noise.
//
// Every image is painted from its row path alone (below the bitmaps folder), so images are
// independent of each other and of the order they are made in. Noise comes from an integer hash of
// a seed and a lattice point, never from a generator's running state, and the lattice wraps with
// its period, so noise built on it tiles.
#pragma once
#include <cmath>
#include <cstdint>
#include <string>

#include "tools/datagen/raster.h"

namespace world_art {

inline constexpr float kPi = 3.14159265358979f;

inline uint32_t hash3(uint32_t seed, uint32_t i, uint32_t j) {
  uint32_t h = seed * 0x9E3779B1u ^ i * 0x85EBCA77u ^ j * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return h;
}

// A value 0..1 for a lattice point.
inline float lattice(uint32_t seed, int i, int j) {
  return static_cast<float>(hash3(seed, static_cast<uint32_t>(i), static_cast<uint32_t>(j)) >> 8) /
         16777216.0f;
}

// Smooth value noise 0..1 at (u, v) in image units (0..1 across the image), on a lattice of
// `period` cells that wraps: the noise at u and u + 1 is the same.
inline float wrap_noise(uint32_t seed, float u, float v, int period) {
  const float x = u * period, y = v * period;
  const float fx = std::floor(x), fy = std::floor(y);
  const int i = static_cast<int>(fx), j = static_cast<int>(fy);
  auto wrap = [period](int k) { return ((k % period) + period) % period; };
  const float tx = x - fx, ty = y - fy;
  const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
  const float a = lattice(seed, wrap(i), wrap(j)), b = lattice(seed, wrap(i + 1), wrap(j));
  const float c = lattice(seed, wrap(i), wrap(j + 1)), d = lattice(seed, wrap(i + 1), wrap(j + 1));
  return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

// Octaves of wrap_noise, each of twice the period and half the weight; 0..1.
inline float wrap_fbm(uint32_t seed, float u, float v, int period, int octaves) {
  float sum = 0, weight = 0, w = 1;
  for (int o = 0; o < octaves; ++o) {
    sum += w * wrap_noise(seed + 101u * o, u, v, period << o);
    weight += w;
    w *= 0.5f;
  }
  return sum / weight;
}

// A seed from a name, so each image has noise of its own.
inline uint32_t name_seed(const std::string& name) {
  uint32_t h = 2166136261u;
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  return h;
}

inline float clamp01(float x) { return x < 0 ? 0 : (x > 1 ? 1 : x); }
inline int to_byte(float x) { return static_cast<int>(clamp01(x) * 255.0f + 0.5f); }

}  // namespace world_art

// The family painters: each returns the image of a row path of its family, or a 0 x 0 canvas for
// a path it does not paint.
raster_canvas_class WART_paint_runway(const std::string& path);
raster_canvas_class WART_paint_object(const std::string& path);
raster_canvas_class WART_paint_effect(const std::string& path);
raster_canvas_class WART_paint_sea(const std::string& path);

// The layout of "world:movie.png": cell f (0..34) at column f % 5, row f / 5, from the bottom.
inline constexpr int WART_MOVIE_SIDE = 512;
inline constexpr int WART_MOVIE_CELL_DX = 102;  // 204 / 1024 of the side
inline constexpr int WART_MOVIE_CELL_DY = 73;   // 146 / 1024 of the side
inline constexpr int WART_MOVIE_FRAMES = 35;
// The fire image: 12 frames stacked along t, frame k from row k * height / 12.
inline constexpr int WART_FIRE_FRAMES = 12;
