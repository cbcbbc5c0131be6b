// The texture stage through a recording texture door: order of calls, slots, fall-backs, the
// legacy-panel rule and the small naming services.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "aircraft/geometry/geo_names.h"
#include "aircraft/geometry/geometry.h"
#include "aircraft/load_plane_geo.h"
#include "core/hl_types.h"
#include "shell/macibm_init.h"
#include "tests/aircraft/geometry_fixture.h"

namespace {

using namespace geometry_fixture;
// Colon-separated folder path with no extension: load() adds ".acf" to name the aircraft, and the
// expected image names add their own suffixes to the same base.
const std::string kBase = "Corvessa:Aircraft:Test:Plane";

class GeometryTextures : public geometry_test_class {
 protected:
  tex_recorder_class rec;
  // The tweak runs after make_W so that it can override what the builder set, and before the load
  // that has to see it. The guard puts the recorder in place of the real texture door just for
  // this call.
  void load(int p, void (*tweak)(int) = nullptr) {
    make_W(p);
    if (tweak) tweak(p);
    set_path(p, kBase + ".acf");
    tex_guard_class guard(&rec);
    load_plane_geo(1, 0, 0, p);
  }
  void present(const std::vector<std::string>& names) {
    for (const std::string& n : names) rec.present.insert(n);
  }
  // Makes the stock images findable, so a load that misses the aircraft's own file succeeds on its
  // fallback. The aircraft's own files stay absent unless a test adds them.
  void present_defaults() {
    present({GEO_BLANK_IMAGE, GEO_PROP_DISC_IMAGE});
    for (const char* f : GEO_FLAME_IMAGES) rec.present.insert(f);
    for (const auto& l : GEO_LEGACY_IMAGES) rec.present.insert(l.fallback);
    rec.present.insert(GEO_SHADOW_SOURCE);
  }
  // Returns the recorded load attempts for one slot in call order, failed ones included. In "load
  // 1 -100 350 ..." the space before the slot number is character 11, so matching the key exactly
  // there keeps digits in a path or another field from counting. This relies on a one-digit
  // require flag and a four-character second field.
  std::vector<std::string> loads_into(int ref) const {
    std::vector<std::string> out;
    const std::string key = " " + std::to_string(ref) + " ";
    for (const std::string& c : rec.calls)
      if (c.rfind("load ", 0) == 0 && c.find(key) == 11) out.push_back(c);
    return out;
  }
};

// Builds the text the recorder writes for one load, so expected and recorded calls can be compared
// as plain strings.
std::string ld(int require, int ref, int filter, const std::string& path, bool ok) {
  return "load " + std::to_string(require) + " -100 " + std::to_string(ref) + " " +
         std::to_string(filter) + " " + path + (ok ? " ok" : " no");
}

TEST_F(GeometryTextures, UserAircraftCallOrder) {
  present_defaults();
  load(0);
  const std::string b = kBase;
  // The list is compared whole, so order and repeats count. All four paint slots are unloaded
  // before the first load. A day paint is tried as optional (0) and then replaced by a required
  // (1) blank, while a missing LIT image gets no substitute.
  std::vector<std::string> want = {
      "state 1 1 3 4 9 11", "color 43 1.000000",
      "unload 357", "unload 359", "unload 358", "unload 360",
      ld(0, 357, -109, b + "_paint.png", false), ld(1, 357, -109, "blank.png", true),
      ld(0, 359, -109, b + "_paint2.png", false), ld(1, 359, -109, "blank.png", true),
      ld(0, 358, -109, b + "_paint_LIT.png", false), ld(0, 360, -109, b + "_paint2_LIT.png", false),
      "unload 315",
      ld(0, 315, -109, b + "_prop.png", false), ld(1, 315, -109, GEO_PROP_DISC_IMAGE, true)};
  // The four flame slots share one custom file name but have separate defaults, so the same miss
  // is expected four times, each followed by that slot's own image.
  for (int k = 0; k < 4; ++k) {
    want.push_back(ld(0, 303 + k, -110, b + "_flame.png", false));
    want.push_back(ld(1, 303 + k, -110, GEO_FLAME_IMAGES[k], true));
  }
  // The aircraft's own seven sheets are all tried before any default, because finding even one
  // changes which defaults follow.
  for (int k = 0; k < 7; ++k)
    want.push_back(ld(0, 350 + k, -109, b + GEO_LEGACY_IMAGES[k].suffix, false));
  // Slots 351 and 353, whose own sheets were missing, try the plain nearest and linear sheets
  // before any default is used.
  want.push_back(ld(0, 351, -109, b + "_test_nearest.png", false));
  want.push_back(ld(0, 353, -109, b + "_test_linear.png", false));
  // No legacy art: the default font sheets for plug-in text, the panel stays current.
  for (int k = 0; k < 4; ++k)
    want.push_back(ld(0, 350 + k, -109, GEO_LEGACY_IMAGES[k].fallback, true));
  want.push_back("load 1 -100 278 -109 scratch_array-t_shadow0 ok");
  EXPECT_EQ(rec.calls, want);
  EXPECT_EQ(veh[0].old_cus_layers, 0);
  EXPECT_EQ(veh[0].has_litemap_tex_1, 0);
}

TEST_F(GeometryTextures, OtherAircraftLeaveSharedSlots) {
  present_defaults();
  present({kBase + "_paint.png", kBase + "_paint2_LIT.png"});
  // The flag is preset to 1 so that the check after the load can tell "left alone" from "reset to
  // 0"; the same files loaded as aircraft 0 would clear it.
  load(2, [](int p) { veh[p].old_cus_layers = 1; });
  const std::string b = kBase;
  const std::vector<std::string> want = {
      "state 1 1 3 4 9 11", "color 43 1.000000",
      "unload 365", "unload 367", "unload 366", "unload 368",
      ld(0, 365, -109, b + "_paint.png", true),
      ld(0, 367, -109, b + "_paint2.png", false), ld(1, 367, -109, "blank.png", true),
      ld(0, 366, -109, b + "_paint_LIT.png", false), ld(0, 368, -109, b + "_paint2_LIT.png", true),
      "load 1 -100 280 -109 scratch_array-t_shadow0 ok"};
  EXPECT_EQ(rec.calls, want);
  EXPECT_EQ(veh[2].has_litemap_tex_1, 0);
  EXPECT_NE(veh[2].has_litemap_tex_2, 0);
  EXPECT_EQ(veh[2].old_cus_layers, 1);
}

TEST_F(GeometryTextures, LegacyPanelRule) {
  struct case_struct {
    const char* name;
    std::vector<std::string> own;
    // Expected old_cus_layers. One sheet of the aircraft's own is enough for 1, and then all seven
    // slots are filled; with none it is 0 and just 350 to 353 get defaults.
    int flag;
    // What each of the slots 350..356 ends up holding: "own:<suffix>", "default" or "".
    std::vector<std::string> held;
  } cases[] = {
      {"none: the font sheets only", {}, 0,
       {"default", "default", "default", "default", "", "", ""}},
      {"only the lit nearest sheet",
       {"_test_nearest_LIT.png"},
       1,
       {"default", "own:_test_nearest_LIT.png", "default", "default", "default", "default",
        "default"}},
      {"only the nearest sheet",
       {"_test_nearest.png"},
       1,
       {"own:_test_nearest.png", "own:_test_nearest.png", "default", "default", "default",
        "default", "default"}},
  };
  for (const case_struct& c : cases) {
    SCOPED_TRACE(c.name);
    rec = tex_recorder_class();
    present_defaults();
    for (const std::string& s : c.own) rec.present.insert(kBase + s);
    load(0);
    EXPECT_EQ(veh[0].old_cus_layers, c.flag);
    for (int k = 0; k < 7; ++k) {
      // A slot can be loaded more than once, so the last successful attempt is what it holds;
      // failed attempts leave it unchanged.
      std::string last;
      for (const std::string& call : loads_into(350 + k))
        if (call.size() > 3 && call.compare(call.size() - 3, 3, " ok") == 0) last = call;
      std::string got;
      if (!last.empty()) {
        got = last.find(GEO_LEGACY_IMAGES[k].fallback) != std::string::npos ? "default" : "own:";
        // Cuts out what stands between the base path and the trailing " ok", leaving the bare
        // suffix, such as "_test_nearest.png".
        if (got == "own:") got += last.substr(last.find(kBase) + kBase.size(), last.size() - 3 - last.find(kBase) - kBase.size());
      }
      EXPECT_EQ(got, c.held[k]) << "slot " << 350 + k;
    }
  }
}

TEST_F(GeometryTextures, WeaponImages) {
  present_defaults();
  make_W(1);
  veh[1].wpn[3].type = 19;
  std::strcpy(veh[1].watt[3].watt_name, "bomb.wpn");
  veh[1].wpn[24].type = 19;
  set_path(1, kBase + ".acf");
  {
    tex_guard_class guard(&rec);
    load_plane_geo(1, 0, 0, 1);
  }
  // Weapon slots run 24 to an aircraft from 401, so weapon 3 of aircraft 1 is 401 + 24 + 3 = 428.
  const std::vector<std::string> calls = loads_into(401 + 24 + 3);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_NE(calls[0].find("bomb.png no"), std::string::npos) << calls[0];
  EXPECT_EQ(calls[0].find(".wpn"), std::string::npos);
  EXPECT_EQ(calls[1], ld(1, 428, -109, "blank.png", true));
  // Slot 24 is the editor's import slot: no image.
  EXPECT_TRUE(loads_into(401 + 24 + 24).empty());
}

TEST_F(GeometryTextures, NoTexturesWithoutLoadTex) {
  make_WB(0);
  rec.calls.clear();
  tex_guard_class guard(&rec);
  load_plane_geo(0, 0, 0, 0);
  EXPECT_TRUE(rec.calls.empty());
  EXPECT_NEAR(veh[0].size_x, 5.5f, 1e-5f);
  // A door without GL runs as load_tex 0.
  struct no_gl_class : tex_recorder_class {
    bool can_load() override { return false; }
  } no_gl;
  GEO_set_tex_iface(&no_gl);
  load_plane_geo(1, 0, 0, 0);
  EXPECT_TRUE(no_gl.calls.empty());
  EXPECT_NEAR(veh[0].size_x, 5.5f, 1e-5f);
}

TEST_F(GeometryTextures, SizesWithTheShadowScale) {
  present_defaults();
  // Halves the shadow from 512 to 256 pixels a side, which the scratch size below confirms.
  rec.scale = 0.5f;
  make_WB(5);
  set_path(5, kBase + ".acf");
  MACIBM_align_image_areas();
  tex_guard_class guard(&rec);
  load_plane_geo(1, 0, 0, 5);
  // The shadow pass widens the plan by 4 pixels' worth: 5.5 * (1 + 4/256) = 5.5859375, and 6.0
  // becomes 6.09375.
  EXPECT_NEAR(veh[5].size_x, 5.5859375f, 1e-5f);
  EXPECT_NEAR(veh[5].size_z, 6.09375f, 1e-5f);
  EXPECT_NEAR(veh[5].size_tot, 8.266589f, 1e-5f);
  EXPECT_EQ(scratch_dx, 256);
  EXPECT_EQ(scratch_dy, 256);
}

TEST(GeometryNames, PathsAndSlots) {
  // Each aircraft owns four consecutive paint slots from 357, so the last one of aircraft 9 is 357
  // + 4 * 9 + 3 = 396.
  EXPECT_EQ(tex_p_en(0, 0, 0), 357);
  EXPECT_EQ(tex_p_en(1, 1, 9), 396);
  struct case_struct {
    std::string in, out;
    int removed;
  } cases[] = {{"a.acf", "a", 1}, {"Plane.acf", "Plane", 1}, {".acf", ".acf", 0}, {"", "", 0}};
  for (const case_struct& c : cases) {
    SCOPED_TRACE(c.in);
    std::string s = c.in;
    // The extension goes only when a name remains in front of it: "a.acf" becomes "a", while
    // ".acf" and the empty string come back unchanged with 0.
    EXPECT_EQ(nuke_ext(&s), c.removed);
    EXPECT_EQ(s, c.out);
  }
  clear_acf(6);
  // This short name keeps its ending, so the image suffixes are added to all of it.
  set_path(6, "x.ac");
  geo_paths_struct paths;
  GEO_paths(6, &paths);
  EXPECT_EQ(paths.paint[0], "x.ac_paint.png");
  EXPECT_EQ(paths.legacy[6], "x.ac_HSI_rose.png");
  veh[6].wpn[0].type = 4;
  // Slot 24 gets a type as well, so its refusal below comes from the slot number and not from an
  // empty weapon.
  veh[6].wpn[24].type = 4;
  EXPECT_EQ(wpn_can_exist(6, 0), 1);
  EXPECT_EQ(wpn_can_exist(6, 1), 0);
  EXPECT_EQ(wpn_can_exist(6, 24), 0);
  // This test has no fixture to tidy up after it, and veh is shared by the tests that follow.
  clear_acf(6);
}

}  // namespace
