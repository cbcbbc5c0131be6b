// Texture sizing and the load range checks.
#include "shell/tex_scale.h"

#include <cmath>

#include "core/acf_struct.h"
#include "core/alert.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/program.h"
#include "core/tex_refs.h"

int max_tex_size = 1024;

float tex_res_factor(int tex_res) {
  switch (tex_res) {
    case 4: return 0.5f;
    case 3: return 0.25f;
    case 2: return 0.125f;
    case 1: return 0.0625f;
    case 0: return 0.03125f;
    default: return 1.0f;
  }
}

// A path shorter than the 13-character prefix compares unequal, so an empty path is not scratch.
bool is_scratch(const std::string& path) { return path.compare(0, 13, "scratch_array") == 0; }

// Both ends count as inside. Each check passes its own __LINE__, so the alert's line tells which
// check failed, not who called it.
static void range_alert(int value, int lo, int hi, const char* message, const std::string& path,
                        int line) {
  if (value < lo || value > hi)
    __MACIBM_alert(0, message, path, "", "", ALERT_FATAL, "tex_scale", line);
}

void check_manual_ref(int v, const std::string& path) {
  range_alert(v, 0, 1844, "Trying to bind too low or high a manual_ref!", path, __LINE__);
}
void check_load_type(int v, const std::string& path) {
  // LOAD_EMPTY is -104, just below the range, so an empty slot's marker is rejected.
  range_alert(v, -103, -100, "Trying to creata an invalid texture load_type!", path, __LINE__);
}
void check_filter_type(int v, const std::string& path) {
  range_alert(v, -115, -107, "Trying to bind an invalid filter type!", path, __LINE__);
}
void check_off(int v, const std::string& path) {
  range_alert(v, -1024, 1024,
              "Trying to offset a texture either less than -1024 or greater than 1024!", path,
              __LINE__);
}
void check_dxy(int v, const std::string& path) {
  range_alert(v, 1, 1024, "Trying to create a texture either less than 1 or greater than 1024!",
              path, __LINE__);
}
void check_bytes(int v, const std::string& path) {
  range_alert(v, 1, 4, "Trying to bind too low or high a number of bytes!", path, __LINE__);
}

// Instrument sizes and places come from aircraft files: a NaN or huge value must reach the range
// checks as an out-of-range number, not as an undefined conversion.
static int cut_to_int(double v) {
  // Only NaN differs from itself. The result lies below the lower bounds of both check_off and
  // check_dxy, so either one reports it.
  if (!(v == v)) return -(1 << 30);
  if (v > 1e9) return 1000000000;
  if (v < -1e9) return -1000000000;
  return static_cast<int>(v);
}

// Gives 512 for 300, and 1 for zero or less. Doubling stops at TEX_SIDE_MAX, so a huge n cannot
// overflow tot; get_scale catches it by checking the visible size.
static int pow2_at_least(int n) {
  int tot = 1;
  while (tot < n && tot < TEX_SIDE_MAX) tot *= 2;
  return tot;
}

// References that always load at full size: the fence overlay, the map colours, the interface
// and menu-text images, the legacy panels and all instrument art.
static bool always_full_size(int ref) {
  return ref == 314 || ref == 333 || ref == UI_TEXTURE_REF || ref == TEX_REF_TWO_BYTE_GLYPHS ||
         (ref >= TEX_REF_INS_FIRST && ref <= TEX_REF_INS_LAST) ||
         (ref >= GEO_REF_LEGACY && ref <= GEO_REF_LEGACY + 6);
}

float get_scale(const std::string& path, int index, int load_type, int dx_file, int dy_file,
                int* dx_vis, int* dy_vis, int* dx_tot, int* dy_tot, int* x_off, int* y_off,
                int data_src) {
  float scale = 1.0f;
  *x_off = 0;
  *y_off = 0;
  check_load_type(load_type, path);

  if (is_sim() && load_type == LOAD_TEXTURE) {
    scale = tex_res_factor(mnw.tex_res);
    // Aircraft paint is seen close up: one step finer than the setting.
    if (index >= 357 && index <= 400) scale = std::fmin(1.0f, std::fmax(0.0f, scale * 2.0f));
    // Comes after the paint rule so that it overrides it; the driver's limit below can still
    // shrink these images.
    if (data_src == DATA_SRC_SCRATCH || always_full_size(index)) scale = 1.0f;
    // Keeps a short side from truncating to 0 texels, which check_dxy rejects: 8 texels at 1/32
    // would be a quarter texel, so the scale rises to 1/8. Both sides share the scale, so the
    // proportions hold.
    if (dx_file > 0 && scale < 1.0f / dx_file) scale = 1.0f / dx_file;
    if (dy_file > 0 && scale < 1.0f / dy_file) scale = 1.0f / dy_file;
    // A limit below 1 counts as 1; with 0 the loop would halve the scale down to nothing. For a
    // 1024 x 512 image and a limit of 256, scale 1 drops to 0.5, then 0.25.
    const float max_side = static_cast<float>(max_tex_size < 1 ? 1 : max_tex_size);
    while (scale > 0.0f && (dx_file * scale > max_side || dy_file * scale > max_side))
      scale *= 0.5f;
  } else if (is_sim() && load_type == LOAD_INSTRUMENT) {
    int ins = index - INS_layer_ref(0, 0);
    if (ins < 0 || ins >= ACF_PANEL_INS)
      __MACIBM_alert(0, "Bad instrument index!", "", "", path, ALERT_FATAL, "tex_scale", __LINE__);
    // ins_x and ins_y are the instrument's centre, so half the scaled size comes off: centre 512
    // with a 200-texel image at scale 0.5 starts at 462.
    scale = veh[0].ins_size[ins];
    *x_off = cut_to_int(veh[0].ins_x[ins] - dx_file * static_cast<double>(scale) * 0.5);
    *y_off = cut_to_int(veh[0].ins_y[ins] - dy_file * static_cast<double>(scale) * 0.5);
  }

  *dx_vis = cut_to_int(static_cast<float>(dx_file * scale));
  *dy_vis = cut_to_int(static_cast<float>(dy_file * scale));
  *dx_tot = pow2_at_least(*dx_vis);
  *dy_tot = pow2_at_least(*dy_vis);

  // The file's own size is checked only after the arithmetic, which cut_to_int keeps defined for
  // bad input.
  check_dxy(dx_file, path);
  check_dxy(dy_file, path);
  check_dxy(*dx_vis, path);
  check_dxy(*dy_vis, path);
  check_dxy(*dx_tot, path);
  check_dxy(*dy_tot, path);
  check_off(*x_off, path);
  check_off(*y_off, path);
  return scale;
}
