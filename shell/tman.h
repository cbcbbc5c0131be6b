// The texture manager: owns every OpenGL texture of a program, known by reference number.
//
// Reference numbers 0 to 1843 are chosen by the callers; 1844 asks for one to be allocated,
// shared by path. The GL texture name of a loaded slot is its reference number. One instance,
// the global tman, used on the main thread with the GL context current.
#pragma once

#include <string>
#include <vector>

// One texture reference. An empty slot reads "un-inited", load type -104 and zeros.
struct ref_dat_struct {
  std::string hard_path = "un-inited";  // the path exactly as the caller passed it
  int load_type = -104;                 // -100 once a GL texture was made here
  int ogl_num = 0;                      // GL texture name: the reference number while loaded
  // Image size in texels inside the texture, after resolution scaling.
  float tex_dx_vis = 0.0f;
  float tex_dy_vis = 0.0f;
  // Full texture size, powers of two 1..1024.
  float tex_dx_tot = 0.0f;
  float tex_dy_tot = 0.0f;
  int tex_vram = 0;  // estimated bytes of video memory; 0 marks the slot free
  int tex_mode = 0;  // GL_RGB, GL_RGBA or GL_ALPHA; 0 when empty
};

// Texture units whose binding the manager caches.
const int TMAN_UNITS = 6;

class tman_class {
 public:
  tman_class();

  int load_texture(int require_tex, int load_type, int manual_ref, int filter_type,
                   const std::string& hard_path);
  void bind_ref(int ref, int unit, int multi_tex_mode);
  void unload_texture(int ref);
  void reset_bind();
  int tot_vram();
  std::string get_path(int ref);
  float tex_dx_vis(int ref);
  float tex_dy_vis(int ref);
  float tex_dx_tot(int ref);
  float tex_dy_tot(int ref);
  int has_alpha(int ref);
  float scale_rat();

  // Indexed by reference number; grows when a larger number is loaded, never shrinks.
  std::vector<ref_dat_struct> ref_dat;
  // Per texture unit, the GL texture and environment mode bind_ref last set; -1 nothing cached.
  int o_tex[TMAN_UNITS];
  int o_mod[TMAN_UNITS];
};

// The path table starts empty by its own construction; it is constructed after this object,
// so the constructor leaves it alone. The destructor frees the table only: GL textures are not
// deleted.
inline tman_class::tman_class() : ref_dat() {
  for (int unit = 0; unit < TMAN_UNITS; ++unit) {
    o_tex[unit] = -1;
    o_mod[unit] = -1;
  }
}
