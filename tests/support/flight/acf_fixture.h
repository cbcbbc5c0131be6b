// Aircraft fixtures made in code: a symmetric airfoil, surfaces with their airfoil names, and
// writing a record with its airfoil into an installation folder. Free of GoogleTest and
// header-only, so the aircraft loader tests and the flight harness share it without linking
// anything new.
#pragma once
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "aircraft/airfoils/airfoils.h"
#include "aircraft/files/acf_io.h"
#include "core/acf_parts_struct.h"
#include "core/acf_struct.h"
#include "core/afl_struct.h"
#include "core/app_paths.h"

namespace acf_fixture {

inline const char* const kFoil = "Sym12.afl";

inline std::unique_ptr<afl_struct> symmetric_foil() {
  auto a = std::make_unique<afl_struct>();
  std::memset(a.get(), 0, sizeof(*a));
  a->re_num[0][0] = 3, a->t_rat[0] = 0.12f, a->mach_div[0] = 0.75f;
  a->clM[0][0] = 0.1f, a->almin[0][0] = -16, a->almax[0][0] = 16;
  a->Llinrange = 10, a->Lpow = 2, a->Lstall = 1.4f, a->Ldrop1 = 0.1f, a->Lpowstl = 1.5f;
  a->Ldrop2 = 0.5f, a->Dmin = 0.01f, a->Dal10 = 0.02f, a->Dpow = 2;
  a->Bpower = 2, a->cmal2 = -10, a->cmal3 = 10;
  gen_cl_cd_cm(a.get(), 0, 0);
  return a;
}

inline void set_text(char* field, size_t size, const std::string& text) {
  std::memset(field, 0, size);
  std::memcpy(field, text.data(), std::min(text.size(), size - 1));
}

inline void foils(veh_wing_struct& w) {
  set_text(w.Rafl0, sizeof(w.Rafl0), kFoil);
  set_text(w.Rafl1, sizeof(w.Rafl1), kFoil);
  set_text(w.Tafl0, sizeof(w.Tafl0), kFoil);
  set_text(w.Tafl1, sizeof(w.Tafl1), kFoil);
}

inline void surface(veh_struct& v, int w, float x, float y, float z, float cr, float ct,
                    float semi, int els, float inc) {
  veh_wing_struct& s = v.wing[w];
  v.part[w].part_eq = 1;
  v.part[w].part_x = x, v.part[w].part_y = y, v.part[w].part_z = z;
  s.Croot = cr, s.Ctip = ct, s.semilen_SEG = semi, s.els = els;
  for (int k = 0; k < els; ++k) s.incidence[k] = inc;
  foils(s);
}

// The installation folders a load reads from, under the current paths (APP_set_paths), with the
// symmetric airfoil written into the airfoil folder. False when the airfoil did not write.
inline bool make_installation(const std::string& aircraft_folder) {
  std::filesystem::create_directories(app_path + "Airfoils");
  std::filesystem::create_directories(app_path + "Weapons");
  std::filesystem::create_directories(app_path + aircraft_folder);
  return IO_afl(AFL_IO_WRITE, symmetric_foil().get(), 0, 0, afl_path + kFoil) == 700;
}

// Writes slot `work`'s record (file units) to the full path through the aircraft writer, making
// its folder first; false when the write failed.
inline bool write_record(int work, const std::string& full_path) {
  std::filesystem::create_directories(std::filesystem::path(full_path).parent_path());
  set_text(veh[work].path, sizeof(veh[work].path), full_path);
  return IO_acf(1, work, 1) == 1;
}

}  // namespace acf_fixture
