// PNG writer for the generator and the tests; the programs themselves never write PNG.
//
// Takes rows bottom-up, as the scratch image holds them, and writes them in the file's top-down
// order. By default the file carries a gAMA chunk of 1/2.2, which the reader's gamma step leaves
// unchanged, so written colours read back exactly; without it the reader assumes gamma 1.8.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

enum png_write_color_enum {
  PNGW_GREY = 0,        // 1 sample per texel; depths 1, 2, 4, 8, 16
  PNGW_GREY_ALPHA = 1,  // 2 samples; depths 8, 16
  PNGW_RGB = 2,         // 3 samples; depths 8, 16
  PNGW_RGBA = 3,        // 4 samples; depths 8, 16
  PNGW_PALETTE = 4      // 1 sample, a palette index; depths 1, 2, 4, 8
};

struct png_write_struct {
  int width = 0;
  int height = 0;
  int color = PNGW_RGBA;
  int bit_depth = 8;
  bool interlaced = false;
  bool gamma_chunk = true;  // gAMA 1/2.2; false leaves it out
  // Palette images: R, G, B per entry (at most 256 entries, as the depth allows), and optionally
  // an alpha per entry (tRNS; may be shorter than the palette: later entries stay opaque).
  std::vector<unsigned char> palette;
  std::vector<unsigned char> palette_alpha;
  // Grey and RGB images: one fully transparent sample value (tRNS); for grey only [0] counts.
  bool has_trns_color = false;
  uint16_t trns_color[3] = {0, 0, 0};
};

// Writes `samples` (width x height texels of the colour type's sample count, each sample at most
// 2^depth - 1, rows bottom-up) as a PNG file. Returns "" or what went wrong; a failure leaves no
// file behind.
std::string PNGW_write(const std::string& path, const png_write_struct& image,
                       const std::vector<uint16_t>& samples);

// The common case: 8-bit texels of `bytes` bytes (1 grey, 2 grey and alpha, 3 RGB, 4 RGBA), rows
// bottom-up and tightly packed, as in the scratch image.
std::string PNGW_write_texels(const std::string& path, int width, int height, int bytes,
                              const unsigned char* texels, bool gamma_chunk = true);

// The same, into memory instead of a file (tests corrupt and cut such images).
std::string PNGW_encode(const png_write_struct& image, const std::vector<uint16_t>& samples,
                        std::vector<unsigned char>* png_bytes);
