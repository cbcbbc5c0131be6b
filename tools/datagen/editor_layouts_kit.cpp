// The aircraft editor's two default instrument layouts against the tree: every row's type names
// the art its row expects, and the base image of every type they place has the size the art
// table draws it at (the size the editor lays instruments out by).
#include <set>
#include <string>
#include <vector>

#include "apps/hullcraft/default_layouts.h"
#include "core/ins_tables.h"
#include "panel/art_contract.h"
#include "tools/datagen/datagen.h"
#include "tools/datagen/file_table.h"

namespace {

// The file name of a suite path without its folders and extension.
std::string elk_art_name(const std::string& path) {
  std::string name = path.substr(path.find_last_of(':') + 1);
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

}  // namespace

void DATAGEN_verify_editor_layouts(const std::string& tree, const datagen_file_struct& file,
                                   std::vector<std::string>* faults) {
  const std::string where = file.path + ": default layout ";
  std::set<int> types;
  constexpr int rows = HC_LAYOUT_AIRLINER_ROWS + HC_LAYOUT_GENERAL_ROWS;
  for (int n = 0; n < rows; ++n) {
    const hc_layout_row_struct& row = HC_DEFAULT_LAYOUTS[n];
    const std::string at = where + "row " + std::to_string(n) + ": ";
    if (row.type < 0 || row.type >= INS_TYPE_COUNT) {
      faults->push_back(at + "type " + std::to_string(row.type) + " is no instrument type");
      continue;
    }
    const std::string art = elk_art_name(ins_path[static_cast<size_t>(row.type)]);
    if (art != row.art)
      faults->push_back(at + "type " + std::to_string(row.type) + " is \"" + art +
                        "\", the row expects \"" + row.art + "\"");
    types.insert(row.type);
  }
  for (int t : types) {
    std::string rel = "Resources:bitmaps:" + ins_path[static_cast<size_t>(t)];
    raster_canvas_class c(1, 1);
    const std::string fault = DATAGEN_read_image(DATAGEN_tree_path(tree, rel), &c);
    if (!fault.empty()) {
      faults->push_back(where + "type " + std::to_string(t) + ": " + fault);
      continue;
    }
    const ins_art_struct& a = INS_art(t);
    if (c.width() != a.base_dx || c.height() != a.base_dy)
      faults->push_back(where + "type " + std::to_string(t) + " art is " +
                        std::to_string(c.width()) + " x " + std::to_string(c.height()) +
                        ", its art row draws " + std::to_string(a.base_dx) + " x " +
                        std::to_string(a.base_dy));
  }
}
