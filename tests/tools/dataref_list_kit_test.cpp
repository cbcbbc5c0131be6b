// The plug-in kit's dataref list: written from the simulator's dataref tables, read back by the
// verify pass, which catches a list that has drifted from what the simulator serves.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/test_support.h"
#include "tools/datagen/datagen.h"
#include "tools/datagen/file_table.h"

namespace {

std::string dl_joined(const std::vector<std::string>& faults) {
  std::string all;
  for (const std::string& s : faults) all += s + "\n";
  return all;
}

// The text with the first line that starts with `head` replaced (or dropped when `with` is
// empty), or with `with` added at the end when `head` is empty.
std::string dl_edited(std::string text, const std::string& head, const std::string& with) {
  if (head.empty()) return text + with;
  const size_t at = text.find("\n" + head) + 1;
  const size_t end = text.find('\n', at) + 1;
  return text.replace(at, end - at, with);
}

TEST(DatarefListKit, ListsEveryDatarefAndVerifyCatchesDrift) {
  temp_folder_class tmp;
  const std::string tree = tmp / "tree";
  const datagen_file_struct* f = DATAGEN_find_file(DATAGEN_dataref_list_path());
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(f->make(tree, *f), "");
  const std::string path = DATAGEN_tree_path(tree, f->path);
  const std::string text = TEST_read_file(path);
  std::vector<std::string> faults;
  DATAGEN_verify_dataref_list(tree, *f, &faults);
  EXPECT_TRUE(faults.empty()) << dl_joined(faults);

  // What the simulator serves, seen through the list: a read-only value, an array with its
  // length, a double and the throttle override with what it stops.
  const std::vector<datagen_dref_struct> read = DATAGEN_read_dataref_list(text, &faults);
  EXPECT_TRUE(faults.empty()) << dl_joined(faults);
  const struct {
    const char* name;
    const char* type;
    int length;
    bool writable;
  } known[] = {
      {"sim/operation/sound/has_sound", "int", 1, false},
      {"sim/flightmodel/engine/ENGN_thro", "float_array", 8, true},
      {"sim/flightmodel/position/latitude", "double", 1, true},
      {"sim/operation/override/override_throttles", "int", 1, true},
  };
  for (const auto& k : known) {
    SCOPED_TRACE(k.name);
    const std::string head = std::string("\n") + k.name + "\t" + k.type + "\t" +
                             std::to_string(k.length) + "\t" + (k.writable ? "yes" : "no") + "\t";
    EXPECT_NE(text.find(head), std::string::npos);
  }
  // Units as the program's records keep them, where the name alone does not say: heights above
  // the ground, another aircraft's position and controls, the brakes, the radios, switches.
  const struct {
    const char* name;
    const char* unit;
  } units[] = {
      {"sim/flightmodel/position/y_agl", "m"},
      {"sim/flightmodel/misc/h_ind", "ft"},
      {"sim/flightmodel/position/theta", "degrees"},
      {"sim/multiplayer/position/plane3_x", "m"},
      {"sim/multiplayer/position/plane3_psi", "degrees"},
      {"sim/multiplayer/position/plane1_yolk_pitch", "ratio -1..1"},
      {"sim/flightmodel/controls/parkbrake", "ratio"},
      {"sim/cockpit/radios/nav1_hdef_dot", "dots"},
      {"sim/cockpit/radios/nav1_dme_dist_m", "nm"},
      {"sim/cockpit/electrical/battery_on", "flag"},
      {"sim/flightmodel/failures/onground_any", "flag"},
  };
  for (const auto& u : units) {
    SCOPED_TRACE(u.name);
    const auto it = std::find_if(read.begin(), read.end(),
                                 [&](const datagen_dref_struct& d) { return d.name == u.name; });
    ASSERT_NE(it, read.end());
    EXPECT_EQ(it->unit, u.unit);
  }
  const size_t thro = text.find("\nsim/operation/override/override_throttles\t");
  ASSERT_NE(thro, std::string::npos);
  EXPECT_NE(text.substr(thro, text.find('\n', thro + 1) - thro).find("ENGN_thro_use"),
            std::string::npos);

  const struct {
    const char* what;
    const char* head;  // the line changed ("" adds one)
    const char* with;
    const char* fault;
  } cases[] = {
      {"a dataref left out", "sim/operation/sound/has_sound\t", "",
       "sim/operation/sound/has_sound missing"},
      {"read-only listed as writable", "sim/operation/sound/has_sound\t",
       "sim/operation/sound/has_sound\tint\t1\tyes\tflag\tsound\n",
       "sim/operation/sound/has_sound listed as int 1 writable"},
      {"a wrong array length", "sim/flightmodel/engine/ENGN_thro\t",
       "sim/flightmodel/engine/ENGN_thro\tfloat_array\t4\tyes\tratio\tthrottle\n",
       "sim/flightmodel/engine/ENGN_thro listed as float_array 4 writable"},
      {"a unit other than the record's", "sim/flightmodel/position/y_agl\t",
       "sim/flightmodel/position/y_agl\tfloat\t1\tno\tft\theight\n",
       "sim/flightmodel/position/y_agl listed in ft, not m"},
      {"a name the simulator has not", "", "sim/no/such/dataref\tint\t1\tno\t-\tnothing\n",
       "sim/no/such/dataref is no dataref of the simulator"},
      {"a name twice", "", "sim/operation/sound/has_sound\tint\t1\tno\t-\tsound\n",
       "sim/operation/sound/has_sound twice"},
      {"a line of five fields", "", "sim/operation/sound/has_sound\tint\t1\tno\tsound\n",
       "5 fields, not 6"},
      {"an unknown type", "", "sim/x\tshort\t1\tno\t-\tx\n", "type short"},
      {"a length that is no number", "", "sim/x\tint\tone\tno\t-\tx\n", "length one"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TEST_write_file(path, dl_edited(text, c.head, c.with));
    faults.clear();
    DATAGEN_verify_dataref_list(tree, *f, &faults);
    const std::string all = dl_joined(faults);
    EXPECT_NE(all.find(c.fault), std::string::npos) << all;
  }
}

}  // namespace
