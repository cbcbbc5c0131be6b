// The custom values of every instrument family's specification file: each generated file is
// claimed by the family whose handler reads it and passes the verify pass, and a file whose
// values the handler could not use (a pivot off the image, a lever running down, a deviation bar
// that never moves) is named with what is wrong.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "aircraft/ins_specs.h"
#include "tests/support/test_support.h"
#include "tests/tools/generated_tree.h"
#include "tests/tools/spec_damage.h"
#include "tools/datagen/datagen.h"
#include "tools/datagen/file_table.h"
#include "tools/datagen/ins_spec_table.h"

namespace {

const std::string kCsBitmaps = "Resources:bitmaps:";

TEST(CustomSpecs, EveryGeneratedFileHasItsFamilyAndPassesTheVerifyPass) {
  std::vector<std::string> faults;
  for (int i = 0; i < INS_SPEC_FILES; ++i) {
    const ins_spec_file_struct& f = INS_spec_files()[i];
    if (f.kind != INS_SPEC_CUSTOM) continue;
    SCOPED_TRACE(f.sub_path);
    EXPECT_NE(DATAGEN_ins_custom_family(f), nullptr);
    const datagen_file_struct* file = DATAGEN_find_file(kCsBitmaps + f.sub_path);
    ASSERT_NE(file, nullptr);
    DATAGEN_verify_ins_spec_file(CORVESSA_TREE, *file, &faults);
  }
  EXPECT_TRUE(faults.empty()) << TOOLS_joined(faults);
}

struct cs_damage_struct {
  const char* name;
  int type;
  const char* rows;     // the file's rows after its header
  const char* problem;  // words the fault must hold
};

const cs_damage_struct kCsDamage[] = {
    {"HSI card centre off the face", 557, "0 500\n0 0\n50 0\n16 12\n", "lies outside its"},
    {"HSI bar that never moves", 557, "0 0\n0 0\n50 0\n0 12\n",
     "deviation bar does not move"},
    {"glass rose bar that never moves", 245, "0 -40\n0 0\n0 0\n0 0\n",
     "deviation bar does not move"},
    {"map rose centre below the frame", 219, "0 -900\n0 0\n", "lies outside its"},
    {"course wiper hung off the face", 585, "0 300\n", "lies outside its"},
    {"HUD roll pointer off the glass", 480, "0 9000\n", "lies outside its"},
    {"ball on a straight line", 546, "0 -34\n", "arc does not curve"},
    {"flap needle that never turns", 152, "90 90\n", "flap needle does not turn"},
    {"throttle running down", 133, "12 -12\n", "does not run upward"},
    {"flap handle beyond its image", 149, "-12 40\n", "does not run upward inside the image"},
};

void PrintTo(const cs_damage_struct& c, std::ostream* os) { *os << c.name; }

class CustomSpecsDamage : public ::testing::TestWithParam<cs_damage_struct> {};

TEST_P(CustomSpecsDamage, TheVerifyPassNamesTheFileAndTheFault) {
  const cs_damage_struct& c = GetParam();
  const ins_spec_file_struct* f = TOOLS_custom_spec_file(c.type);
  ASSERT_NE(f, nullptr);
  const std::string spec = kCsBitmaps + f->sub_path;
  const datagen_file_struct* file = DATAGEN_find_file(spec);
  ASSERT_NE(file, nullptr);
  temp_folder_class tmp;
  const std::string tree = tmp.path() + "tree";
  const std::string out = DATAGEN_tree_path(tree, spec);
  std::filesystem::create_directories(std::filesystem::path(out).parent_path());
  std::ofstream(out, std::ios::binary) << "I\n750 version\n" << c.rows;
  std::vector<std::string> faults;
  DATAGEN_verify_ins_spec_file(tree, *file, &faults);
  ASSERT_FALSE(faults.empty());
  EXPECT_EQ(faults[0].rfind(spec + ": ", 0), 0u) << faults[0];
  EXPECT_NE(TOOLS_joined(faults).find(c.problem), std::string::npos) << TOOLS_joined(faults);
}

std::string cs_damage_name(const ::testing::TestParamInfo<cs_damage_struct>& info) {
  std::string n;
  for (const char* p = info.param.name; *p; ++p)
    if (std::isalnum(static_cast<unsigned char>(*p))) n += *p;
  return n;
}

INSTANTIATE_TEST_SUITE_P(, CustomSpecsDamage, ::testing::ValuesIn(kCsDamage), cs_damage_name);

}  // namespace
