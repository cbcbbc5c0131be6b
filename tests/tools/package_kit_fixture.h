// What the tests of the generator's default-package kits share: making some of the package's
// files in a tree through their file-table entries, and the verify faults as one text.
#pragma once
#include <string>
#include <vector>

#include "tools/datagen/datagen.h"
#include "tools/datagen/file_table.h"

// "" once every named file of the default package is made in `tree`, else the first fault.
inline std::string PKG_T_make(const std::string& tree, const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    const datagen_file_struct* f = DATAGEN_find_file(DATAGEN_default_package() + name);
    if (f == nullptr) return name + " is not in the file table";
    const std::string fault = f->make(tree, *f);
    if (!fault.empty()) return fault;
  }
  return "";
}

inline std::string PKG_T_joined(const std::vector<std::string>& faults) {
  std::string out;
  for (const std::string& f : faults) out += f + "\n";
  return out;
}
