// The airport-objects kit alone: the library file and the 297 objects made into a small tree and
// read back through the kit's checks, the shapes the airport drawing relies on, and one damaged
// copy whose every damage the checks name.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "core/obj_model_struct.h"
#include "scenery/draw/obj_read.h"
#include "scenery/draw/obj_vocab.h"
#include "scenery/draw/world_objects.h"
#include "tests/support/test_support.h"
#include "tests/tools/package_kit_fixture.h"
#include "tools/datagen/datagen.h"
#include "tools/datagen/file_table.h"

namespace {

std::string apto_t_table_name(std::string name) {
  std::replace(name.begin(), name.end(), '/', ':');
  return name;
}

std::string apto_t_make(const std::string& tree) {
  std::vector<std::string> names;
  for (const std::string& n : DATAGEN_airport_object_files()) names.push_back(apto_t_table_name(n));
  // The files the library exports for the legacy tiles.
  for (std::string n : DATAGEN_legacy_files()) {
    std::replace(n.begin(), n.end(), '/', ':');
    names.push_back(n);
  }
  names.push_back(DATAGEN_ROAD_NET);
  names.push_back(DATAGEN_LIBRARY_FILE);
  return PKG_T_make(tree, names);
}

// Every check of the table the kit's files carry, over the files named (all when empty).
std::vector<std::string> apto_t_verify(const std::string& tree,
                                       const std::vector<std::string>& only = {}) {
  std::vector<std::string> faults;
  for (const datagen_file_struct& f : DATAGEN_file_table()) {
    if (std::string(f.producer) != "airport objects") continue;
    if (!only.empty() &&
        std::find(only.begin(), only.end(), f.path.substr(DATAGEN_default_package().size())) ==
            only.end())
      continue;
    // A missing file is the whole pass's fault to name; the kit's checks name what it misses.
    if ((f.checks & DG_CHECK_IMAGE) &&
        std::filesystem::exists(DATAGEN_tree_path(tree, f.path))) {
      const std::string png = DATAGEN_check_png(DATAGEN_tree_path(tree, f.path), true);
      if (!png.empty()) faults.push_back(f.path + ": " + png);
    }
    if (f.checks & DG_CHECK_OBJECT) DATAGEN_verify_object(tree, f, &faults);
    if (f.checks & DG_CHECK_AIRPORT_OBJECTS) DATAGEN_verify_airport_objects(tree, f, &faults);
  }
  return faults;
}

TEST(DatagenAirportObjects, TheTableAndTheLibraryFile) {
  // One entry per airport object, each at the package path of its virtual path, and the library.
  std::vector<std::string> kit;
  for (const datagen_file_struct& f : DATAGEN_file_table())
    if (std::string(f.producer) == "airport objects") kit.push_back(f.path);
  EXPECT_EQ(kit.size(), 297u + 4u + 1u);
  for (const world_object_path_struct& o : WORLD_airport_object_paths()) {
    const datagen_file_struct* f =
        DATAGEN_find_file(DATAGEN_default_package() + apto_t_table_name(o.path));
    ASSERT_NE(f, nullptr) << o.path;
    EXPECT_EQ(f->checks, datagen_checks_t(DG_CHECK_AIRPORT_OBJECTS));
  }
  EXPECT_EQ(DATAGEN_check_names(DG_CHECK_AIRPORT_OBJECTS), "airport objects");

  const std::string lib = DATAGEN_library_bytes();
  EXPECT_EQ(lib.rfind("I\r\n800\r\nLIBRARY\r\n", 0), 0u);
  EXPECT_NE(lib.find("\r\nEXPORT lib/airport/landscape/buoy.obj lib/airport/landscape/buoy.obj\r\n"),
            std::string::npos);
  // The header, the airport objects, the default scenery's 19 files and its road network, and
  // the legacy tiles' exports.
  const long rows = 3 + 297 + 20 + static_cast<long>(DATAGEN_legacy_exports().size());
  EXPECT_EQ(std::count(lib.begin(), lib.end(), '\n'), rows);
  EXPECT_EQ(std::count(lib.begin(), lib.end(), '\r'), rows);
  // One row per virtual path.
  std::vector<std::string> paths;
  for (const datagen_export_struct& e : DATAGEN_library_exports()) paths.push_back(e.virtual_path);
  std::sort(paths.begin(), paths.end());
  EXPECT_EQ(std::adjacent_find(paths.begin(), paths.end()), paths.end());
}

TEST(DatagenAirportObjects, MadeFilesPassTheChecksTwiceTheSame) {
  temp_folder_class tmp;
  const std::string a = tmp / "a", b = tmp / "b";
  ASSERT_EQ(apto_t_make(a), "");
  ASSERT_EQ(apto_t_make(b), "");
  const size_t models = vec_mod.size();
  EXPECT_EQ(PKG_T_joined(apto_t_verify(a)), "");
  EXPECT_EQ(vec_mod.size(), models);

  // Two runs, the same bytes; the whole kit well under 5 MB.
  uintmax_t total = 0;
  for (const std::string& n : DATAGEN_airport_object_files()) {
    const std::string rel = apto_t_table_name(n);
    const std::string pa = DATAGEN_tree_path(a, DATAGEN_default_package() + rel);
    const std::string pb = DATAGEN_tree_path(b, DATAGEN_default_package() + rel);
    EXPECT_EQ(TEST_read_file(pa), TEST_read_file(pb)) << n;
    total += std::filesystem::file_size(pa);
  }
  EXPECT_LT(total, 5u * 1024u * 1024u);
}

// The extent of an object's vertices, and its light positions.
struct apto_t_shape_struct {
  float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
  std::vector<std::array<float, 6>> lights;
  int prims = 0;
};

apto_t_shape_struct apto_t_shape(const std::string& name) {
  apto_t_shape_struct out;
  const std::string bytes = DATAGEN_airport_object_bytes(name);
  const size_t models = vec_mod.size();
  const int M = OBJ_read_bytes(bytes.data(), bytes.size(), "apto:" + name, 1.0f);
  EXPECT_GE(M, 0) << name;
  if (M < 0) return out;
  for (const vec_act_struct& a : vec_mod[M].vec_lod[0].vec_act) {
    out.prims += a.act == OBJ_ACT_NORMAL;
    if (a.act == OBJ_ACT_LIGHT_VRT) out.lights.push_back({a.dat[0], a.dat[1], a.dat[2], a.dat[3], a.dat[4], a.dat[5]});
    if (a.act != OBJ_ACT_TEX_VRT) continue;
    for (int i = 0; i < 3; ++i) {
      out.lo[i] = std::min(out.lo[i], a.dat[i]);
      out.hi[i] = std::max(out.hi[i], a.dat[i]);
    }
  }
  vec_mod.resize(models);
  vec_mod_index.erase("apto:" + name);
  return out;
}

TEST(DatagenAirportObjects, ShapesFitHowTheDrawingPlacesThem) {
  const std::string land = "lib/airport/landscape/";
  for (const char* tower : {"beacon1.obj", "beacon2.obj"}) {
    SCOPED_TRACE(tower);
    const apto_t_shape_struct s = apto_t_shape(land + tower);
    EXPECT_NEAR(s.lo[1], 0.0f, 0.01f);
    EXPECT_NEAR(s.hi[1], 16.0f, 0.5f);
  }
  EXPECT_NE(DATAGEN_airport_object_bytes(land + "beacon1.obj"),
            DATAGEN_airport_object_bytes(land + "beacon2.obj"));
  // The lamp head sits on either tower's top, below the flash 17.5 m up.
  const apto_t_shape_struct head = apto_t_shape(land + "beacon3.obj");
  EXPECT_NEAR(head.lo[1], 16.0f, 0.1f);
  EXPECT_GT(head.hi[1], 17.0f);
  // The buoy's waterline is 2 m under its origin: part of it below, part above.
  const apto_t_shape_struct buoy = apto_t_shape(land + "buoy.obj");
  EXPECT_LT(buoy.lo[1], -2.0f);
  EXPECT_GT(buoy.hi[1], -2.0f);
  EXPECT_LT(buoy.hi[1], 0.0f);
  // The pole: 3.5 m with a red light at its top.
  const apto_t_shape_struct pole = apto_t_shape(land + "windsock_pole.obj");
  EXPECT_NEAR(pole.lo[1], 0.0f, 0.01f);
  EXPECT_NEAR(pole.hi[1], 3.5f, 0.01f);
  ASSERT_EQ(pole.lights.size(), 1u);
  EXPECT_NEAR(pole.lights[0][1], 3.5f, 0.2f);
  EXPECT_GT(pole.lights[0][3], 0.5f);
  EXPECT_EQ(pole.lights[0][4], 0.0f);
  // The sock: its mouth ring around the origin and its body along -z, about 2.5 m.
  const apto_t_shape_struct sock = apto_t_shape(land + "windsock_sock.obj");
  EXPECT_NEAR(sock.hi[2], 0.0f, 0.01f);
  EXPECT_NEAR(sock.lo[2], -2.5f, 0.2f);
  EXPECT_NEAR(sock.hi[1], -sock.lo[1], 0.05f);
  // Signs: a board about 0.9 m high standing on the ground in the x-y plane.
  for (const std::string& sign : {std::string("09L"), std::string("09L_27R_hold"), std::string("dis_remain_2")}) {
    SCOPED_TRACE(sign);
    const apto_t_shape_struct s = apto_t_shape(TAXI_SIGN_FOLDER + sign + ".obj");
    EXPECT_NEAR(s.lo[1], 0.0f, 0.01f);
    EXPECT_GT(s.hi[1], 0.9f);
    EXPECT_LT(s.hi[1] - s.lo[1], 1.6f);
    EXPECT_LT(s.hi[2] - s.lo[2], 0.2f);
  }
  // A few dozen primitives at most, each.
  for (const std::string& n : DATAGEN_airport_object_files())
    if (n.size() > 4 && n.compare(n.size() - 4, 4, ".obj") == 0) {
      EXPECT_LE(apto_t_shape(n).prims, 40) << n;
    }
}

TEST(DatagenAirportObjects, VerifyNamesEachDamage) {
  temp_folder_class tmp;
  const std::string tree = tmp / "tree";
  ASSERT_EQ(apto_t_make(tree), "");
  const std::string pkg = DATAGEN_tree_path(tree, DATAGEN_default_package());
  // One copy, damaged four ways.
  std::string lib = TEST_read_file(pkg + DATAGEN_LIBRARY_FILE);
  const std::string dropped = "EXPORT lib/airport/taxi_signs/27C.obj lib/airport/taxi_signs/27C.obj\r\n";
  ASSERT_NE(lib.find(dropped), std::string::npos);
  lib.erase(lib.find(dropped), dropped.size());
  const std::string moved = " lib/airport/landscape/beacon2.obj\r\n";
  ASSERT_NE(lib.find(moved), std::string::npos);
  lib.replace(lib.find(moved), moved.size(), " lib/airport/landscape/beacon9.obj\r\n");
  TEST_write_file(pkg + DATAGEN_LIBRARY_FILE, lib);
  std::string sign = TEST_read_file(pkg + "lib/airport/taxi_signs/09L.obj");
  const size_t quad = sign.find("quad\n");
  ASSERT_NE(quad, std::string::npos);
  // The first corner's s far outside the atlas.
  const size_t eol = sign.find('\n', quad + 5);
  std::string corner = sign.substr(quad + 5, eol - quad - 5);
  const size_t s_at = corner.rfind(' ', corner.rfind(' ') - 1);
  corner = corner.substr(0, s_at) + " 1.5" + corner.substr(corner.rfind(' '));
  sign.replace(quad + 5, eol - quad - 5, corner);
  TEST_write_file(pkg + "lib/airport/taxi_signs/09L.obj", sign);
  std::filesystem::remove(pkg + "lib/airport/taxi_signs/signs_LIT.png");

  const std::string faults = PKG_T_joined(apto_t_verify(tree));
  for (const char* problem :
       {"'lib/airport/taxi_signs/27C.obj' is not exported",
        "'lib/airport/landscape/beacon2.obj' is exported to 'lib/airport/landscape/beacon9.obj'",
        "09L.obj: texture coordinates near (1.5000",
        "36.obj: has no lit texture signs_LIT.png"})
    EXPECT_NE(faults.find(problem), std::string::npos) << problem << "\n" << faults;
  // Nothing else is wrong.
  EXPECT_EQ(std::count(faults.begin(), faults.end(), '\n'), 4) << faults;
}

}  // namespace
