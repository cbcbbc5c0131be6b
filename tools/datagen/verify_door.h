// The scenery resource door of the verify pass: it only looks. Images are found beside the file
// that names them and must be power-of-two PNGs; names must be safe. Every fault is kept, and
// loads answer as if they had worked, so one read lists all that is wrong with a file. Objects
// are answered by the kit that uses the door.
#pragma once
#include <set>
#include <string>
#include <vector>

#include "core/helpers.h"
#include "platform/files.h"
#include "scenery/formats/io_locate.h"
#include "scenery/formats/scenery_res.h"
#include "tools/datagen/datagen.h"

class datagen_verify_door_class : public scn_res_class {
 public:
  std::vector<std::string> faults;
  std::set<std::string> loaded;

  int load_texture(int, int, int, int, const std::string& path) override {
    if (!PLAT_file_exists(path)) return 1;  // already a fault
    const std::string fault = DATAGEN_check_png(path, true);
    if (!fault.empty()) faults.push_back(fault);
    loaded.insert(path);
    return 1844 + static_cast<int>(loaded.size());
  }
  int has_alpha(int) override { return 0; }
  void unload_texture(int) override {}
  float tex_dx_tot(int) override { return 0.0f; }
  float tex_dy_tot(int) override { return 0.0f; }
  void set_state(int, int, int, int, int, int) override {}
  int build_obs(const std::string&, int, int) override { return -1; }
  int build_obs_lib(const std::string&) override { return -1; }
  void locate_secondary(int type, int, const std::string& parent_dir, const std::string& partial,
                        bool, std::string& out_path) override {
    out_path.clear();
    if (!scenery_path_is_safe(partial)) {
      faults.push_back("unsafe name " + partial);
      return;
    }
    std::string name = partial;
    if (type == ZAD_RES_TEXTURE && name.size() > 4)
      name = name.substr(0, name.size() - 4) + ".png";
    // A missing file is a fault of its own; the read goes on as if it were there.
    if (!PLAT_file_exists(parent_dir + name)) faults.push_back(name + " not found beside it");
    out_path = parent_dir + name;
  }
};
