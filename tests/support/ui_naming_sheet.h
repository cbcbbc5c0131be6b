// An interface image whose every texel names itself: red is s and green is t (both modulo 256),
// so a pixel read back from the screen tells which texel of the interface was drawn there.
#pragma once
#include <vector>

#include "shell/ui_texels.h"

inline std::vector<unsigned char> TEST_ui_naming_sheet() {
  std::vector<unsigned char> texels(UI_IMAGE_SIDE * UI_IMAGE_SIDE * 4);
  for (int t = 0; t < UI_IMAGE_SIDE; ++t)
    for (int s = 0; s < UI_IMAGE_SIDE; ++s) {
      unsigned char* px = &texels[(t * UI_IMAGE_SIDE + s) * 4];  // rows bottom-up
      px[0] = static_cast<unsigned char>(s & 255);
      px[1] = static_cast<unsigned char>(t & 255);
      px[2] = 255;
      px[3] = 255;
    }
  return texels;
}
