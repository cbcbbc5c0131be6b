// The generator's image check: sides and readability of a PNG, through the programs' own reader.
#include <algorithm>
#include <cstdint>

#include "core/hl_types.h"
#include "core/mem_map.h"
#include "shell/image_files.h"
#include "shell/macibm_init.h"
#include "shell/tex_scale.h"
#include "tools/datagen/datagen.h"

// Checks one PNG in two stages, returning an empty string on success or a message ending in the
// path. The mapped header gives the sides, which must pass the limits before load_png_into_scratch
// decodes the file and its reported size is compared with them.
static bool is_pow2(uint32_t n) { return n != 0 && (n & (n - 1)) == 0; }

// PNG stores integers high byte first; casting before shifting keeps a top byte of 0x80 or more
// out of a signed int. Bytes 0, 0, 4, 0 give 1024.
static uint32_t be32(const unsigned char* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

std::string DATAGEN_check_png(const std::string& path, bool must_be_pow2) {
  static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  uint32_t width = 0, height = 0;
  {
    // The sides come from the header first: the reader treats an oversized image as fatal.
    unsigned char* add = nullptr;
    XMappedFile map(path, &add);
    if (!add) return "missing image " + path;
    // The length test must come first: the sides end at byte 23, so 24 bytes cover every read
    // below.
    if (map.size() < 24 || std::equal(signature, signature + 8, add) == false ||
        !std::equal(add + 12, add + 16, reinterpret_cast<const unsigned char*>("IHDR")))
      return "not a PNG image: " + path;
    width = be32(add + 16);
    height = be32(add + 20);
  }
  if (width < 1 || height < 1 || width > 1024 || height > 1024)
    return "image sides " + std::to_string(width) + " x " + std::to_string(height) +
           " outside 1 to 1024: " + path;
  if (must_be_pow2 && (!is_pow2(width) || !is_pow2(height)))
    return "texture image sides " + std::to_string(width) + " x " + std::to_string(height) +
           " are not powers of two: " + path;

  // The loader's scratch area is set up only while the pointer is null, so later calls reuse it.
  if (!scratch_array) MACIBM_align_image_areas();
  unsigned char bytes = 4;
  int dx_vis = 0, dy_vis = 0, dx_tot = 0, dy_tot = 0;
  if (!load_png_into_scratch(path, 0, LOAD_CANVAS, bytes, 0, &dx_vis, &dy_vis, &dx_tot, &dy_tot))
    return "unreadable image " + path;
  if (static_cast<uint32_t>(dx_vis) != width || static_cast<uint32_t>(dy_vis) != height)
    return "image read at the wrong size: " + path;
  return "";
}
