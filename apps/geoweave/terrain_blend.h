// The terrain-texture blend preview's state and steps, open to the tests.
#pragma once
#include <string>

struct gw_terrain_blend_struct {
  std::string tex1_path, tex2_path;  // full paths of the two images
  int tex1_ref = 0, tex2_ref = 0;    // 0 none; the blank texture once drawn without one
  float fade_tl = 0.5f, fade_tr = 0.5f, fade_bl = 0.5f, fade_br = 0.5f;  // corner fades, 0..1
  int preview_mode = 0;    // 0 the blend, 1 texture 1, 2 texture 2, 3 texture 1's alpha
  int unsafe_combine = 0;  // nonzero: the mixed band narrowed to a quarter
  float zoomm = 0.0f, zoom1 = 0.0f, zoom2 = 0.0f;  // powers of two, -3..3
};
extern gw_terrain_blend_struct gw_ter;

// Releases both textures and loads both paths again, warning for each that fails.
void GW_ter_reload();
// The texture coordinate ranges of units 0 and 1 for the current mode and zooms.
void GW_ter_ranges(float* lo1, float* hi1, float* lo2, float* hi2);
// The backing and the test square in the current mode (2-D view).
void GW_ter_draw();
