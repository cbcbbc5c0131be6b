// The image readers' surroundings as the programs set them up before the first texture: the
// image areas, the colour tables, and each load form the texture manager asks for.
#pragma once
#include "core/hl_types.h"
#include "shell/macibm_init.h"
#include "shell/tex_scale.h"

struct fuzz_image_load_struct {
  int load_type;
  int bytes;
  int tex_res;  // 5 keeps the size, 4 and below scale the texture down
};

// A texture of each depth at full and reduced size, a canvas, and an overlay composited on it.
inline constexpr fuzz_image_load_struct FUZZ_IMAGE_LOADS[] = {
    {LOAD_TEXTURE, 4, 5}, {LOAD_TEXTURE, 3, 3}, {LOAD_TEXTURE, 1, 5},
    {LOAD_CANVAS, 3, 5},  {LOAD_OVERLAY, 4, 5}, {LOAD_TEXTURE, 2, 4}};

inline void FUZZ_image_setup() {
  static const bool done = [] {
    MACIBM_align_image_areas();
    MACIBM_set_constants();
    max_tex_size = 1024;
    return true;
  }();
  (void)done;
}
