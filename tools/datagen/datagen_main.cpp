// The default-data generator: writes the Corvessa tree that the programs need, or checks one.
//   datagen TREE            make (or refresh) the tree
//   datagen --verify TREE   read the tree back through the programs' own code; exit 1 on a fault
//   datagen --list          every file the tree holds: path, the kit that makes it, its checks
#include <cstdio>
#include <cstring>
#include <string>

#include "core/program.h"
#include "tools/datagen/datagen.h"

int app_program = PROG_AVIORNA;

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--verify") == 0) {
    std::vector<std::string> faults = DATAGEN_verify(argv[2]);
    for (const std::string& f : faults) std::fprintf(stderr, "datagen: %s\n", f.c_str());
    if (!faults.empty()) return 1;
    std::printf("datagen: %s verified\n", argv[2]);
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
    for (const datagen_file_struct& f : DATAGEN_file_table())
      std::printf("%s\t%s\t%s\n", f.path.c_str(), f.producer,
                  DATAGEN_check_names(f.checks).c_str());
    return 0;
  }
  if (argc == 2 && argv[1][0] != '-') {
    std::string fault = DATAGEN_make(argv[1]);
    if (!fault.empty()) {
      std::fprintf(stderr, "datagen: %s\n", fault.c_str());
      return 1;
    }
    return 0;
  }
  std::fprintf(stderr, "usage: datagen TREE | datagen --verify TREE | datagen --list\n");
  return 2;
}
