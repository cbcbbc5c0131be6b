// The scenery resource door: the one narrow way every scenery loader finds files named inside
// other files, loads and asks about textures, and loads object models. The real door goes to the
// resource locator, the texture manager and the object loaders; tests put a fake in its place so
// every loader runs headless and none links upward.
//
// The object loaders live above this folder, so the real door reaches them through a hook record
// (scn_obj_hooks_struct) that every program loading scenery binds at start. Unbound, a hook
// answers -1: no model.
//
// Main thread only, as tile loading and the editor's previews run there.
#pragma once
#include <string>

class scn_res_class {
 public:
  virtual ~scn_res_class() = default;

  // As tman_class::load_texture: the texture's reference number, 0 when the image could not be
  // read and require_tex is 0 (with require_tex set that is the texture manager's fatal alert).
  virtual int load_texture(int require_tex, int load_type, int manual_ref, int filter_type,
                           const std::string& path) = 0;
  // 1 when the texture behind ref has an alpha channel.
  virtual int has_alpha(int ref) = 0;
  virtual void unload_texture(int ref) = 0;
  // The full image width and height of the texture behind ref, pixels (0 for none).
  virtual float tex_dx_tot(int ref) = 0;
  virtual float tex_dy_tot(int ref) = 0;
  // As OGL_setstate: fog, texture units, lighting, blend mode, depth test and depth writes.
  virtual void set_state(int fog, int tex, int lit, int al, int deR, int deW) = 0;

  // Loads the object file at `path`, relative to the program folder with ':' separators, into the
  // model list vec_mod; its index there, or -1. With force_load 0 a path loaded before returns
  // its index without reading. The int between them is not read.
  virtual int build_obs(const std::string& path, int unused, int force_load) = 0;
  // The same for a library path (a virtual path a package exports); -1 when none loads.
  virtual int build_obs_lib(const std::string& virtual_path) = 0;

  // As ZAD_LocateResourceSecondary: the file `partial` names inside a file of type `parent_type`
  // in folder `parent_dir`, or "" (names that leave their folder find nothing).
  virtual void locate_secondary(int type, int parent_type, const std::string& parent_dir,
                                const std::string& partial, bool debug, std::string& out_path) = 0;
};

// The door in use: the one SCN_set_res installed, else the real one.
scn_res_class& SCN_res();
// Replaces the door; null restores the real one. The caller keeps ownership.
void SCN_set_res(scn_res_class* res);

// The object loaders the real door calls. A null pointer answers -1: no model.
struct scn_obj_hooks_struct {
  int (*build_obs)(const std::string& path, int unused, int force_load) = nullptr;
  int (*build_obs_lib)(const std::string& virtual_path) = nullptr;
};

// Replaces the whole record (copied); a default-made record unbinds both.
void SCN_set_obj_hooks(const scn_obj_hooks_struct& hooks);
const scn_obj_hooks_struct& SCN_obj_hooks();
