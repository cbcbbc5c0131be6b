// The serial port map the generator writes: the default device of every port number, and the
// verify pass catching a changed file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "io/serial_map.h"
#include "tests/support/test_support.h"
#include "tools/datagen/datagen.h"
#include "tools/datagen/file_table.h"

namespace {

// One file goes through the whole test: the kit makes it, its bytes are compared in full, the
// verify pass must accept it, and then each case overwrites it and must draw its own fault.
TEST(SerialMapKit, WritesTheDefaultsAndVerifyCatchesChanges) {
  temp_folder_class tmp;
  const std::string tree = tmp / "tree";
  const datagen_file_struct* f = DATAGEN_find_file(DATAGEN_serial_map_path());
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(f->make(tree, *f), "");
  const std::string path = DATAGEN_tree_path(tree, f->path);
  EXPECT_EQ(TEST_read_file(path),
            "/dev/ttyS0\r\n/dev/ttyS1\r\n/dev/ttyS2\r\n/dev/ttyS3\r\n/dev/ttyS4\r\n/dev/ttyS5\r\n"
            "/dev/ttyS6\r\n/dev/ttyS7\r\n/dev/ttyS8\r\n");
  std::vector<std::string> faults;
  DATAGEN_verify_serial_map(tree, *f, &faults);
  // The text after << is evaluated only when the expectation fails, so front() is never called on
  // an empty vector.
  EXPECT_TRUE(faults.empty()) << faults.front();

  const struct {
    const char* text;
    const char* fault;
  } cases[] = {
      {"COM1\r\n", "refused line 1: COM1"},
      {"/dev/ttyUSB0\r\n", "port 0 reads /dev/ttyUSB0"},
      {"/dev/ttyS0\n", "not the default map's text"},
  };
  // Every case puts a single line in place of all nine. The last one names the right device for
  // port 0 but ends in a bare line feed.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    TEST_write_file(path, c.text);
    faults.clear();
    DATAGEN_verify_serial_map(tree, *f, &faults);
    std::string all;
    for (const std::string& s : faults) all += s + "\n";
    EXPECT_NE(all.find(c.fault), std::string::npos) << all;
  }
}

}  // namespace
