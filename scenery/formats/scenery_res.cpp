// The real scenery resource door and the switch between it and a substitute.
#include "scenery/formats/scenery_res.h"

#include "scenery/formats/io_locate.h"
#include "shell/ogl_setstate.h"
#include "shell/tman.h"

namespace {

// Both pointers start null, so build_obs and build_obs_lib below answer -1 until SCN_set_obj_hooks
// copies a record in.
scn_obj_hooks_struct g_obj_hooks;

class real_res_class : public scn_res_class {
 public:
  int load_texture(int require_tex, int load_type, int manual_ref, int filter_type,
                   const std::string& path) override {
    return tman.load_texture(require_tex, load_type, manual_ref, filter_type, path);
  }
  int has_alpha(int ref) override { return tman.has_alpha(ref); }
  void unload_texture(int ref) override { tman.unload_texture(ref); }
  float tex_dx_tot(int ref) override { return tman.tex_dx_tot(ref); }
  float tex_dy_tot(int ref) override { return tman.tex_dy_tot(ref); }
  void set_state(int fog, int tex, int lit, int al, int deR, int deW) override {
    OGL_setstate(fog, tex, lit, al, deR, deW);
  }

  int build_obs(const std::string& path, int unused, int force_load) override {
    // The hook is looked up on each call, so a new binding takes effect at once, even for code
    // that already holds a reference to this door.
    if (g_obj_hooks.build_obs) return g_obj_hooks.build_obs(path, unused, force_load);
    return -1;
  }
  int build_obs_lib(const std::string& virtual_path) override {
    if (g_obj_hooks.build_obs_lib) return g_obj_hooks.build_obs_lib(virtual_path);
    return -1;
  }

  void locate_secondary(int type, int parent_type, const std::string& parent_dir,
                        const std::string& partial, bool debug, std::string& out_path) override {
    ZAD_LocateResourceSecondary(type, parent_type, parent_dir, partial, debug, out_path);
  }
};

real_res_class g_real_res;
// Never null: it starts at g_real_res and SCN_set_res turns null back into that address, so
// SCN_res dereferences it without a test.
scn_res_class* g_res = &g_real_res;

}  // namespace

scn_res_class& SCN_res() { return *g_res; }

// Only the pointer is kept, so a substitute must stay alive until another door, or null, is
// installed.
void SCN_set_res(scn_res_class* res) { g_res = res ? res : &g_real_res; }

// Both pointers are overwritten together: a record with only one set unbinds the other.
void SCN_set_obj_hooks(const scn_obj_hooks_struct& hooks) { g_obj_hooks = hooks; }

const scn_obj_hooks_struct& SCN_obj_hooks() { return g_obj_hooks; }
