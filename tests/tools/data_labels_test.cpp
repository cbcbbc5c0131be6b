// The generated data-set labels: each splits through the router into its description and a
// heading for every position its set fills, and the verify pass names a label that does not.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "atc/data_router.h"
#include "atc/data_sets.h"
#include "core/program.h"
#include "core/records_reset.h"
#include "platform/files.h"
#include "tests/support/test_support.h"
#include "tools/datagen/datagen.h"
#include "tools/datagen/file_table.h"

namespace {

const datagen_file_struct* sim_english_texts() {
  for (const datagen_file_struct& f : DATAGEN_file_table())
    if (f.program == PROG_AVIORNA && f.lang == 0 && (f.checks & DG_CHECK_DATA_LABELS)) return &f;
  return nullptr;
}

std::string tree_path(const std::string& tree, std::string rel) {
  for (char& c : rel)
    if (c == ':') c = '/';
  return tree + rel;
}

TEST(DataLabelsTest, EveryLabelSplitsIntoItsColumns) {
  // Fresh records: every engine, surface, gear and weapon element a set reads is there.
  clear_acf(0);
  clear_flt(0);
  for (int set = 0; set < DATA_SET_COUNT; ++set) {
    SCOPED_TRACE(set);
    const std::string text = DATAGEN_data_label(set);
    const data_label_struct l = DATA_split_label(text);
    EXPECT_EQ(l.description, DATA_SET_TABLE[set].description);
    EXPECT_EQ(text.size() - text.rfind('|') - 1, 95u);
    data_set_struct d;
    ASSERT_TRUE(DATA_describe(set, &d));
    for (int k = 0; k < DATA_POSITIONS; ++k)
      EXPECT_EQ(l.line1[k].empty(), d.pos[k].f == &empty_slot) << "position " << k + 1;
  }
  // Set 18: latitude first, longitude second.
  const data_label_struct l = DATA_split_label(DATAGEN_data_label(18));
  EXPECT_EQ(l.line1[0], "  lat");
  EXPECT_EQ(l.line2[1], "  deg");
}

TEST(DataLabelsTest, TheVerifyPassNamesADamagedLabel) {
  const datagen_file_struct* file = sim_english_texts();
  ASSERT_NE(file, nullptr);
  temp_folder_class tmp;
  const std::string tree = tmp.path();
  std::filesystem::create_directories(
      std::filesystem::path(tree_path(tree, file->path)).parent_path());
  ASSERT_EQ(DATAGEN_make_text_file(tree, *file), "");
  std::vector<std::string> faults;
  DATAGEN_verify_data_labels(tree, *file, &faults);
  EXPECT_TRUE(faults.empty()) << faults.front();

  // Set 13's label cut short, set 17's first heading blanked.
  const std::string path = tree_path(tree, file->path);
  std::string text = TEST_read_file(path);
  const std::string cut = "423 " + DATAGEN_data_label(13);
  const std::string blank = "413 " + DATAGEN_data_label(17);
  std::string blanked = blank;
  blanked.replace(blank.find('|') + 1, 5, "     ");
  ASSERT_NE(text.find(cut + "\n"), std::string::npos);
  text.replace(text.find(cut + "\n"), cut.size(), cut.substr(0, cut.size() - 10));
  text.replace(text.find(blank + "\n"), blank.size(), blanked);
  TEST_write_file(path, text);
  faults.clear();
  DATAGEN_verify_data_labels(tree, *file, &faults);
  ASSERT_EQ(faults.size(), 2u);
  EXPECT_NE(faults[0].find("data set 13 (text 423) has a column block of 85 characters"),
            std::string::npos)
      << faults[0];
  EXPECT_NE(faults[1].find("data set 17 (text 413) has no heading for position 1"),
            std::string::npos)
      << faults[1];
}

}  // namespace
