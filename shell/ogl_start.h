// The start-up steps that bring up drawing: the logical screen on the window, the GL driver
// probe, the fixed GL state and the extension entry points. Start-up calls them in that order
// once the context is current; tests call them one by one.
#pragma once
#include <string>

// The logical screen's size: what the interface lays itself out on, whatever the window.
inline constexpr float OGL_LOGICAL_DX = 1024.0f;
inline constexpr float OGL_LOGICAL_DY = 768.0f;

// Maps the logical 1024 x 768 screen onto a window of width x height real pixels: sets
// x_res_now, y_res_now, xy_scale (at least 1), the margins x_off (each side) and y_off (above),
// and the visible logical rectangle x1_pix..y2_pix of mnw. A window smaller than the logical
// screen keeps scale 1 and cuts the screen (negative margins).
void MACIBM_map_screen(int width, int height);

// What the driver said and what was concluded from it, kept for the log.
struct ogl_probe_struct {
  std::string vendor, renderer, version;
  std::string extensions;  // whole, however long
  int version_major = 0, version_minor = 0;  // 0.0 when the version string has no number
  int found_opengl_12 = 0, found_opengl_13 = 0;
  int found_clamp_SGI = 0, found_clamp_ARB = 0;
  int found_comb_ARB = 0, found_mul_tex = 0, found_env_add = 0, found_dis_fog = 0;
  int found_vbo = 0, found_var = 0;
  int found_aniso = 0;
  int num_tex_units = 0;
  float max_iso = 0.0f;
  int max_tex_size = 0;
};

// The last probe (step 14), read by the shell when it writes the log.
extern ogl_probe_struct ogl_probe;

// Reads "major.minor" at the start of a GL version string; false (and 0, 0) when it does not
// start that way.
bool MACIBM_parse_gl_version(const std::string& version, int* major, int* minor);

// Fills the findings of `probe` from its version and extension strings (no GL needed): the
// version findings compare major.minor as numbers (1.2 or higher, 1.3 or higher), the rest are
// substring tests of the extension string.
void MACIBM_gl_findings(ogl_probe_struct* probe);

// Sets the availability flags (tex_clamp_avail, add_env_avail, dis_fog_avail, tex_comp_avail,
// combine_avail, vbo_avail, var_avail) from the findings; pbuffer_avail is always 0.
// vbo_avail is cleared again by MACIBM_resolve_gl_procs when an entry point is missing.
void MACIBM_set_gl_flags(const ogl_probe_struct& probe);

// Step 14 on the current context: the driver strings, findings, flags, ren.num_tex_units,
// ren.max_iso and the largest texture side (max_tex_size, which texture sizing obeys). Asks GL
// only for limits its version or extensions provide, so the probe leaves no GL error.
void MACIBM_probe_gl();

// Step 17: the GL state every program relies on and no drawing routine changes (blend, alpha
// and depth functions, linear fog, clockwise front faces with back-face culling, alignment 1,
// colour material, and the switches that stay off).
void MACIBM_gl_fixed_state();

// Step 18: the multitexture and buffer entry points into glext, each group only when the
// version or extension string offers it (the lookup answers for any name); vbo_avail needs all
// eleven buffer entry points. Pbuffers are never looked up: pbuffer_avail stays 0.
void MACIBM_resolve_gl_procs();
