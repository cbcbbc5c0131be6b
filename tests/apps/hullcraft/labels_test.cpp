// The data windows' label builders.
#include "apps/hullcraft/labels.h"

#include <gtest/gtest.h>

#include <string>

namespace {
// The text opens with a space and " is." because it is joined straight onto the help name. Whole
// strings are compared, so one changed word here fails the tests.
const std::string kHcReference =
    " is. The reference point may be any point on the aircraft, but you have to use the SAME "
    "reference point for ALL the data you enter on the aircraft. The nose of the aircraft is a "
    "typical reference point.";
}

TEST(Labels, LocationPhrasesByAxis) {
  struct row {
    char dir;
    const char* phrase;
  };
  // An axis letter outside lower-case x, y and z, such as 'q' or 'X', adds no phrase, yet the name
  // and the reference sentence still follow.
  const row rows[] = {{'x', "This is how far to the side of the reference point the "},
                      {'y', "This is how far above the reference point the "},
                      {'z', "This is how far behind the reference point the "},
                      {'q', ""},
                      {'X', ""}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.dir);
    // The input has "ft{" and the result "ft {": the builder puts a space before the brace.
    EXPECT_EQ(xyz_name("Rudder|ft{ water rudder attach location", r.dir),
              std::string("Rudder|ft { ") + r.phrase + "water rudder attach location" +
                  kHcReference);
  }
  // Without '{' there is no help: the name before " is." is empty.
  EXPECT_EQ(xyz_name("Arm|ft", 'z'),
            "Arm|ft { This is how far behind the reference point the " + kHcReference);
}

TEST(Labels, RowsShowTheNameAndUnitOnlyWhereAsked) {
  const std::string l = "Flap|deg{ flap deflection";
  // The bar and the help stay even when both name and unit are left out.
  EXPECT_EQ(label_part(l, 0, 0), "| { flap deflection");
  EXPECT_EQ(label_part(l, 1, 0), "Flap| { flap deflection");
  EXPECT_EQ(label_part(l, 0, 1), "|deg { flap deflection");
  EXPECT_EQ(label_part(l, 1, 1), "Flap|deg { flap deflection");
}

TEST(Labels, LongLabelsComeBackWhole) {
  // At 600 characters the help would show a cut made by any shorter fixed buffer.
  const std::string help(600, 'h');
  const std::string out = label_part("N|U{ " + help, 1, 1);
  EXPECT_EQ(out, "N|U { " + help);
  EXPECT_EQ(xyz_name("N|U{ " + help, 'x').size(),
            std::string("N|U { This is how far to the side of the reference point the ").size() +
                600 + kHcReference.size());
}
