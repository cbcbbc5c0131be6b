// The forest definition reader.
#include "scenery/formats/forest_def.h"

#include "core/alert.h"
#include "core/file_io.h"
#include "core/helpers.h"
#include "core/hl_types.h"
#include "core/mem_map.h"
#include "core/obj_model_struct.h"
#include "scenery/formats/scenery_res.h"

namespace {

// The array goes to the header check without a length, so the closing 0 marks its end; a further
// accepted version belongs before it.
const int kForestVersions[] = {800, 0};

// Resets just what TREE lines build up. tex_ref has to return to 0 because that value tells the
// reader that the next tree sets the texture.
void for_reset(forest_info_struct& f) {
  f.tex_ref = 0;
  f.tree_models.clear();
  f.tree_sizes_min.clear();
  f.tree_sizes_max.clear();
  f.tree_percent.clear();
}

// The tree object's path relative to the program folder, as the object loader takes it; empty
// when the object would lie outside the program folder (the definition's folder outside it, or a
// name that climbs out of its folder).
std::string for_relative_object(const std::string& folder, const std::string& token) {
  if (!scenery_path_is_safe(token)) return std::string();
  // Both sides of the comparison have had set_dir_chars applied, so they differ only in real
  // content. With '/' as separator, program folder "/sim/", folder "/sim/lib/trees/" and token
  // "oak.obj" give "lib/trees/oak.obj".
  std::string app = app_path;
  set_dir_chars(&app);
  if (folder.compare(0, app.size(), app) != 0) return std::string();
  return folder.substr(app.size()) + token;
}

}  // namespace

bool io_read_forest_bytes(const unsigned char* data, size_t size, const std::string& inPath,
                          forest_info_struct& outForest) {
  for_reset(outForest);
  std::string path = inPath;
  set_dir_chars(&path);
  strip_to_path(&path);

  int c_use = 0, c_max = 0;
  // The cursor and its limit are ints and the size is cast to long, so anything above 2147483647
  // bytes is refused before the cast.
  if (!data || size == 0 || size > 0x7FFFFFFF) return false;
  if (!MAP_check_bytes_text_typed(data, static_cast<long>(size), &c_use, &c_max, kForestVersions,
                                  "FOREST", nullptr))
    return false;

  // A keyword branch reads its own values and does not skip to the line's end; what is left there
  // falls to a later pass.
  while (TXT_MAP_continue(data, c_use, c_max)) {
    if (TXT_MAP_str_match_space(data, &c_use, c_max, "TREE", 0)) {
      std::string token;
      TXT_MAP_str_scan_space(data, &c_use, c_max, &token);
      const std::string obj_name = for_relative_object(path, token);
      // A refused path becomes model -1 without calling the loader, so the range check below
      // catches both kinds of failure before vec_mod is indexed.
      const int model = obj_name.empty() ? -1 : SCN_res().build_obs(obj_name, 0, 0);
      if (model < 0 || model >= static_cast<int>(vec_mod.size())) {
        __MACIBM_alert(0, "Could not load object for forest", "", inPath,
                       obj_name.empty() ? token : obj_name, ALERT_FATAL, __FILE__, __LINE__);
        return false;
      }
      const int tex = vec_mod[static_cast<size_t>(model)].tex_ref_1;
      // The first tree sets the texture and later ones must equal it: after a tree with texture
      // 12, another 12 passes and a 15 ends the read.
      if (outForest.tex_ref == 0) {
        outForest.tex_ref = tex;
      } else if (tex != outForest.tex_ref) {
        __MACIBM_alert(0, "Error: tree object doesn't match other tree texture", "", inPath,
                       obj_name, ALERT_FATAL, __FILE__, __LINE__);
        return false;
      }
      // Nothing is appended until both checks have passed, so the four lists stay equally long and
      // one index describes one tree. The scans are separate statements because each moves the
      // cursor: minimum, maximum, percentage, in file order.
      outForest.tree_models.push_back(model);
      outForest.tree_sizes_min.push_back(TXT_MAP_flt_scan(data, &c_use, c_max));
      outForest.tree_sizes_max.push_back(TXT_MAP_flt_scan(data, &c_use, c_max));
      outForest.tree_percent.push_back(TXT_MAP_flt_scan(data, &c_use, c_max));
    } else if (TXT_MAP_str_match_space(data, &c_use, c_max, "DENSITY", 0)) {
      outForest.density = TXT_MAP_flt_scan(data, &c_use, c_max);
    } else if (TXT_MAP_str_match_space(data, &c_use, c_max, "NOISE_CURVE", 0)) {
      outForest.noise_curve = TXT_MAP_flt_scan(data, &c_use, c_max);
    } else if (TXT_MAP_str_match_space(data, &c_use, c_max, "X_SPACE", 0)) {
      outForest.x_spacing_m = TXT_MAP_flt_scan(data, &c_use, c_max);
    } else if (TXT_MAP_str_match_space(data, &c_use, c_max, "Y_SPACE", 0)) {
      outForest.y_spacing_m = TXT_MAP_flt_scan(data, &c_use, c_max);
    } else {
      // Blanks, the rest of the line, then the line break: always moves on.
      while (c_use < c_max && !TXT_MAP_eoln(data, c_use, c_max)) ++c_use;
      TXT_MAP_finish_line(data, &c_use, c_max);
    }
  }
  return true;
}

bool io_read_forest(const std::string& inPath, forest_info_struct& outForest) {
  std::string file = inPath;
  set_dir_chars(&file);
  unsigned char* add = nullptr;
  XMappedFile map(file, &add);
  // The byte form is not reached without a mapping, so the reset it would do is done here.
  if (!add) {
    for_reset(outForest);
    return false;
  }
  // The bytes belong to `map`, which lives until this call has returned. The caller's own spelling
  // of the path is passed on, as the alerts show it.
  return io_read_forest_bytes(add, static_cast<size_t>(map.size()), inPath, outForest);
}
