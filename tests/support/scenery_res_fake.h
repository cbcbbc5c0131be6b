// A substitute scenery resource door for tests, fuzz targets and benchmarks: textures get
// references from 1844 up, one per path as the texture manager gives them; alpha comes from a
// table by path; object models are appended to vec_mod with chosen textures, cull sphere and
// levels of detail; every call is recorded. Installs itself while it lives.
//
// Finding files goes to the real locator unless find_all is set: then every name the locator
// would accept is found beside its parent file. Free of GoogleTest.
#pragma once
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/helpers.h"
#include "core/obj_model_struct.h"
#include "scenery/formats/io_locate.h"
#include "scenery/formats/scenery_res.h"

class scenery_res_fake_class : public scn_res_class {
 public:
  struct call_struct {
    std::string what;  // the member's name
    std::vector<int> args;
    std::string path;
  };

  // What a model made by build_obs carries.
  struct model_struct {
    int tex_ref_1 = 0;
    int tex_ref_2 = 0;
    float cull_center[3] = {0.0f, 0.0f, 0.0f};
    float cull_radius = 1.0f;
    std::vector<vec_lod_struct> lods = {vec_lod_struct{}};
  };

  scenery_res_fake_class() : mod_size_(vec_mod.size()) { SCN_set_res(this); }
  ~scenery_res_fake_class() override {
    SCN_set_res(nullptr);
    // The models this door appended go again, so a test leaves the list as it found it.
    if (vec_mod.size() > mod_size_) vec_mod.resize(mod_size_);
    for (auto it = vec_mod_index.begin(); it != vec_mod_index.end();)
      it = it->second >= static_cast<int>(mod_size_) ? vec_mod_index.erase(it) : std::next(it);
  }
  scenery_res_fake_class(const scenery_res_fake_class&) = delete;
  scenery_res_fake_class& operator=(const scenery_res_fake_class&) = delete;

  // ---- what the fake answers ----
  bool find_all = false;
  std::set<std::string> unloadable;       // texture paths load_texture answers 0 for
  std::map<std::string, bool> alpha;      // has_alpha by texture path
  std::map<std::string, std::pair<float, float>> image_size;  // width, height by path
  std::pair<float, float> default_size = {256.0f, 256.0f};    // any other loaded path
  std::set<std::string> missing_objects;  // object paths build_obs answers -1 for
  model_struct model;                     // what each new model carries

  std::vector<call_struct> calls;
  std::map<std::string, int> refs;  // texture path to reference

  std::vector<call_struct> calls_of(const std::string& what) const {
    std::vector<call_struct> out;
    for (const call_struct& c : calls)
      if (c.what == what) out.push_back(c);
    return out;
  }

  int load_texture(int require_tex, int load_type, int manual_ref, int filter_type,
                   const std::string& path) override {
    calls.push_back({"load_texture", {require_tex, load_type, manual_ref, filter_type}, path});
    if (unloadable.count(path)) return 0;
    auto it = refs.find(path);
    if (it != refs.end()) return it->second;
    const int ref = kFirstRef + static_cast<int>(refs.size());
    refs[path] = ref;
    return ref;
  }
  int has_alpha(int ref) override {
    calls.push_back({"has_alpha", {ref}, ""});
    for (const auto& r : refs)
      if (r.second == ref) {
        auto a = alpha.find(r.first);
        return a != alpha.end() && a->second ? 1 : 0;
      }
    return 0;
  }
  void unload_texture(int ref) override { calls.push_back({"unload_texture", {ref}, ""}); }
  float tex_dx_tot(int ref) override { return size_of(ref).first; }
  float tex_dy_tot(int ref) override { return size_of(ref).second; }
  void set_state(int fog, int tex, int lit, int al, int deR, int deW) override {
    calls.push_back({"set_state", {fog, tex, lit, al, deR, deW}, ""});
  }

  int build_obs(const std::string& path, int unused, int force_load) override {
    calls.push_back({"build_obs", {unused, force_load}, path});
    return make_model(path);
  }
  int build_obs_lib(const std::string& virtual_path) override {
    calls.push_back({"build_obs_lib", {}, virtual_path});
    return make_model(virtual_path);
  }

  void locate_secondary(int type, int parent_type, const std::string& parent_dir,
                        const std::string& partial, bool debug, std::string& out_path) override {
    calls.push_back({"locate_secondary", {type, parent_type, debug ? 1 : 0}, partial});
    if (!find_all) {
      ZAD_LocateResourceSecondary(type, parent_type, parent_dir, partial, debug, out_path);
      return;
    }
    out_path = scenery_path_is_safe(partial) ? parent_dir + partial : std::string();
  }

  static constexpr int kFirstRef = 1844;

 private:
  std::pair<float, float> size_of(int ref) const {
    for (const auto& r : refs)
      if (r.second == ref) {
        auto s = image_size.find(r.first);
        return s != image_size.end() ? s->second : default_size;
      }
    return {0.0f, 0.0f};
  }

  int make_model(const std::string& path) {
    if (missing_objects.count(path)) return -1;
    auto it = vec_mod_index.find(path);
    if (it != vec_mod_index.end()) return it->second;
    vec_mod_struct m;
    m.path = path;
    m.tex_ref_1 = model.tex_ref_1;
    m.tex_ref_2 = model.tex_ref_2;
    for (int a = 0; a < 3; ++a) m.cull_center_xyz[a] = model.cull_center[a];
    m.cull_radius = model.cull_radius;
    m.vec_lod = model.lods;
    vec_mod.push_back(m);
    const int index = static_cast<int>(vec_mod.size()) - 1;
    vec_mod_index[path] = index;
    return index;
  }

  size_t mod_size_;
};
