// What panel tests share: an aircraft whose panel is a few slots made in code, its art loaded
// from a generated tree through the sizes-only texture manager (no GL context), and the mouse.
// Fatal alerts are caught with TEST_fatal_of (tests/support/test_support.h).
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "aircraft/acf_panel_images.h"
#include "aircraft/geometry/geo_tex_iface.h"
#include "core/acf_struct.h"
#include "core/app_paths.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/program.h"
#include "core/records_reset.h"
#include "shell/macibm_init.h"
#include "shell/tex_scale.h"
#include "shell/tman.h"

// One panel slot: its type, centre, scale and wiring byte (0..3).
struct panelt_slot_struct {
  int type;
  float x = 0.0f, y = 0.0f;
  float size = 1.0f;
  int specs = 0;
};

// Clears aircraft 0 and its flight record and fills its first slots; every other slot is empty.
inline void PANELT_aircraft(const std::vector<panelt_slot_struct>& slots) {
  clear_acf(0);
  clear_flt(0);
  veh_struct& v = veh[0];
  for (int s = 0; s < ACF_PANEL_INS; ++s) {
    v.ins_type[s] = -1;
    v.ins_x[s] = v.ins_y[s] = 0.0f;
    v.ins_size[s] = 1.0f;
    v.ins_specs[s] = 0;
  }
  for (size_t s = 0; s < slots.size() && s < static_cast<size_t>(ACF_PANEL_INS); ++s) {
    v.ins_type[s] = slots[s].type;
    v.ins_x[s] = slots[s].x;
    v.ins_y[s] = slots[s].y;
    v.ins_size[s] = slots[s].size;
    v.ins_specs[s] = static_cast<unsigned char>(slots[s].specs);
  }
}

// While it lives the texture manager only sizes what it loads (no GL calls).
class panelt_sizes_only_class {
 public:
  panelt_sizes_only_class() : was_(TMAN_sizes_only()) { TMAN_set_sizes_only(true); }
  ~panelt_sizes_only_class() { TMAN_set_sizes_only(was_); }
  panelt_sizes_only_class(const panelt_sizes_only_class&) = delete;
  panelt_sizes_only_class& operator=(const panelt_sizes_only_class&) = delete;

 private:
  bool was_;
};

// The texture door of the panel art over the sizes-only texture manager.
class panelt_tex_door_class : public geo_tex_iface_class {
 public:
  bool can_load() override { return true; }
  void setstate(int, int, int, int, int, int) override {}
  void setcolor(int, float) override {}
  int load(int require_tex, int load_type, int ref, int filter_type,
           const std::string& path) override {
    return tman.load_texture(require_tex, load_type, ref, filter_type, path);
  }
  void unload(int ref) override { tman.unload_texture(ref); }
  float tex_dx_vis(int ref) override { return tman.tex_dx_vis(ref); }
  float tex_dy_vis(int ref) override { return tman.tex_dy_vis(ref); }
  float scale_rat() override { return tman.scale_rat(); }
  int read_paint(const std::string&, int*, int*) override { return 0; }
  int write_bmp(const std::string&, int, int) override { return 0; }
};

// Loads the art of aircraft 0's slots from the installation tree `tree` (its folder, ending in
// '/') through the aircraft loader's panel stage, sizes only: the layer sizes are then those of
// the real images. The aircraft is taken to sit in the tree's trainer folder, so its own art is
// the default art. Leaves the texture manager in sizes-only mode, the program the simulator and
// the paths set to `tree` (a test's global guard puts the last two back).
inline void PANELT_load_art(const std::string& tree) {
  TMAN_set_sizes_only(true);
  app_program = PROG_AVIORNA;  // the simulator's image areas include the cockpit pictures
  MACIBM_align_image_areas();  // the loader reads images into the scratch areas
  APP_set_paths(tree);
  const std::string acf = app_path + "Aircraft:General Aviation:Trainer:Trainer.acf";
  std::strncpy(veh[0].path, acf.c_str(), sizeof veh[0].path - 1);
  veh[0].path[sizeof veh[0].path - 1] = 0;
  static panelt_tex_door_class door;
  GEO_set_tex_iface(&door);
  ACF_panel_images();
  GEO_set_tex_iface(nullptr);
}

// The mouse at (x, y) in logical pixels with the frame's button flags.
inline void PANELT_mouse(float x, float y, int clicked, int held, int delayed) {
  mnw.mx = x;
  mnw.my = y;
  mnw.mouse_clicked = clicked;
  mnw.now_dragging = held;
  mnw.delay_dragging = delayed;
}
