// Terrain definition files (".ter"): which images one kind of ground is drawn with, whether its
// base image is projected by position or loses its alpha, whether it is water, and the two bump
// waves the ground height test adds.
//
// Text, read in place: "A" or "I", then version 800, then "TERRAIN", then keyword lines
// (BASE_TEX, COMPOSITE_TEX, LIT_TEX, BORDER_TEX with an image name; PROJECTED with two whole
// numbers; NO_ALPHA; WET; BUMPY with four numbers) up to the end of the data or a line "99".
// Images are found beside the definition (and in the places the resource finder adds) and loaded
// through the scenery resource door, which hands one reference per image file.
#pragma once
#include <cstddef>
#include <string>

#include "core/geometry.h"

struct terrain_info_struct {
  int plane_tex_ref = 0;  // base image; 0 none
  int compo_tex_ref = 0;  // composite image; 0 none
  int night_tex_ref = 0;  // lit (night) image; 0 none
  int plane_bor_ref = 0;  // border mask, an alpha-only texture; 0 none
  int projected = 0;      // 1: the base image is projected by position with `projection`
  int zap_alpha = 0;      // 1: the base image's alpha channel is not used
  ogl_proj_struct projection = {};  // metres per repeat along x and z; read only when projected
  int is_water = 0;
  float bump_freq1 = 1.0f;
  float bump_amp1 = 0.025f;
  float bump_freq2 = 4.0f;
  float bump_amp2 = 0.025f;
};

// Reads the file at inPath (':' '/' or '\' separators). False, with `terrain` at the starting
// values above (its projection untouched), when the file is missing or empty or its header is
// refused; nothing is reported then. True when the body was read. An image found nowhere, an
// image the texture manager does not load and a body without BASE_TEX are fatal alerts.
bool io_read_terrain(const std::string& inPath, terrain_info_struct& terrain);

// The same over `size` bytes that stand for the file at inPath (its folder is where images are
// sought first).
bool io_read_terrain_bytes(const unsigned char* data, size_t size, const std::string& inPath,
                           terrain_info_struct& terrain);
