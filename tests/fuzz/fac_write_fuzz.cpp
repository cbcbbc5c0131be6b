// Fuzz target of the facade editor's round trip: the input read as a facade file, its counts
// held inside their lists as the editor holds them, written by the editor's writer and read
// back. The writer must never fail on a folder it may write, the file it writes must read, and
// a second write of what was read must give the same bytes (the text form is stable).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "apps/geoweave/facade_doc.h"
#include "core/program.h"
#include "tests/fuzz/fuzz_support.h"

int app_program = PROG_GEOWEAVE;

namespace {

void fw_check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "facade write fuzz: %s\n", what);
    std::abort();
  }
}

std::string fw_slurp(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string in = FUZZ_memory_file("in.fac", std::string(reinterpret_cast<const char*>(data), size));
  FacadeObj_t obj;
  if (!ReadFacadeObjFile(in.c_str(), obj)) return 0;
  for (FacadeLOD_t& lod : obj.lods)
    for (FacadeWall_t& w : lod.walls) {
      GW_hold_wall_counts(&w);
      fw_check(w.left >= 0 && w.right >= 0 && w.center >= 0 &&
                   size_t(w.left + w.center + w.right) == w.s_panels.size(),
               "panel counts");
      fw_check(w.bottom >= 0 && w.top >= 0 && w.middle >= 0 &&
                   size_t(w.bottom + w.middle + w.top) == w.t_floors.size(),
               "floor counts");
    }
  const std::string out1 = FUZZ_folder() + "out1.fac", out2 = FUZZ_folder() + "out2.fac";
  fw_check(SaveFacadeObjFile(out1.c_str(), obj), "first write");
  FacadeObj_t back;
  fw_check(ReadFacadeObjFile(out1.c_str(), back), "written file unreadable");
  fw_check(back.lods.size() == obj.lods.size(), "level count");
  fw_check(SaveFacadeObjFile(out2.c_str(), back), "second write");
  // The texture names come back as read; a name the reader cut at a blank is the first word.
  fw_check(fw_slurp(out1) == fw_slurp(out2), "second write differs");
  return 0;
}
