// Shared pieces of the custom-file checks of generated dials and gauges: the custom file of a
// type, and the run that writes a damaged file or needle into a scratch tree and expects the
// verify check to name the file and the problem.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "aircraft/ins_specs.h"
#include "core/ins_tables.h"
#include "panel/art_contract.h"
#include "tests/support/test_support.h"
#include "tests/tools/generated_tree.h"
#include "tools/datagen/datagen.h"
#include "tools/datagen/file_table.h"
#include "tools/datagen/ins_spec_table.h"

// The custom file of instrument `type`; nullptr when it has none.
inline const ins_spec_file_struct* TOOLS_custom_spec_file(int type) {
  for (int i = 0; i < INS_SPEC_FILES; ++i)
    if (INS_spec_files()[i].kind == INS_SPEC_CUSTOM && INS_spec_files()[i].index == type)
      return &INS_spec_files()[i];
  return nullptr;
}

// One damage: the file's rows after its header, whether the needle image is turned upside down,
// and the words the check's fault must hold.
struct spec_damage_case {
  const char* name;
  const char* rows;
  bool flip;
  const char* problem;
};

// For each case, a scratch tree holding instrument `type`'s custom file with the case's rows and
// its generated needle (layer 1, flipped when asked); `verify(tree, file, faults)`, `file` the
// custom file's entry of the generator's table, must report a fault that starts with the file's
// name and holds the case's problem.
template <class Verify>
void TOOLS_expect_damage_named(int type, const std::vector<spec_damage_case>& cases,
                               Verify verify) {
  const ins_spec_file_struct* f = TOOLS_custom_spec_file(type);
  ASSERT_NE(f, nullptr);
  const std::string bitmaps = "Resources:bitmaps:";
  const std::string spec = bitmaps + f->sub_path;
  const std::string needle = bitmaps + INS_layer_path(ins_path[type], 1);
  const datagen_file_struct* file = DATAGEN_find_file(spec);
  ASSERT_NE(file, nullptr);
  raster_canvas_class good(1, 1);
  ASSERT_EQ(DATAGEN_read_image(DATAGEN_tree_path(CORVESSA_TREE, needle), &good), "");
  for (const spec_damage_case& c : cases) {
    SCOPED_TRACE(c.name);
    temp_folder_class tmp;
    const std::string tree = tmp.path() + "tree";
    const std::string spec_out = DATAGEN_tree_path(tree, spec);
    std::filesystem::create_directories(std::filesystem::path(spec_out).parent_path());
    std::ofstream(spec_out, std::ios::binary) << "I\n750 version\n" << c.rows;
    raster_canvas_class img = good;
    if (c.flip)
      for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) img.set(x, y, good.get(x, img.height() - 1 - y));
    ASSERT_EQ(RASTER_write_png(img, DATAGEN_tree_path(tree, needle)), "");
    std::vector<std::string> faults;
    verify(tree, *file, &faults);
    ASSERT_FALSE(faults.empty());
    EXPECT_EQ(faults[0].rfind(spec + ": ", 0), 0u) << faults[0];
    EXPECT_NE(TOOLS_joined(faults).find(c.problem), std::string::npos) << TOOLS_joined(faults);
  }
}
