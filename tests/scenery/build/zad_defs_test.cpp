// The ZAD load's definition callbacks and pass changes, driven directly with a load state over a
// tile record of the test's own, against files of a temporary scenery package.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/obj_model_struct.h"
#include "scenery/build/zad_load_state.h"
#include "shell/xdl.h"
#include "tests/scenery/build/zad_tile_fixture.h"

namespace {

// Every test gets its own environment, tile and load state, feeds definitions in through terrain()
// or the ZAD_Accept callbacks, and then inspects the load state. A definition's index is its place
// in the order of calls, so the helpers and the expectations both depend on that order.
class ZadDefs : public ::testing::Test {
 protected:
  ZadDefs() { env_.start(ls_, tile_); }
  // Groups with no references left are destroyed by hand, and the pointer is set to null at once
  // so that clear_degree does not meet a dangling one. Groups with a nonzero count are skipped
  // here.
  ~ZadDefs() override {
    for (xlay_struct& l : tile_.tex_layers)
      if (l.dl_group && l.dl_group->ref_count == 0) {
        xdl_destroy_group(l.dl_group);
        l.dl_group = nullptr;
      }
    clear_degree(tile_);
  }
  void terrain(const char* name) { ZAD_AcceptTerrainDef(name, &ls_); }
  // Each terrain definition has two neighbouring slots, the base layer first and the overlay
  // second: definition 2 reads slots 4 and 5. The index is not checked, so the definition must
  // have been accepted before.
  xlay_struct* base(size_t t) const { return ls_.shared_layer_mapping[2 * t]; }
  xlay_struct* over(size_t t) const { return ls_.shared_layer_mapping[2 * t + 1]; }
  // Looks up the package root plus rel, using find so that asking adds no entry. A path that was
  // not recorded gives 0, the same value a layer key has for an absent texture.
  int ref(const std::string& rel) const {
    auto it = env_.door.refs.find(env_.pkg + rel);
    return it == env_.door.refs.end() ? 0 : it->second;
  }

  // Declared first, so it is built before the tile and the load state and outlives both.
  zad_tile_env_class env_;
  xdeg_struct tile_;
  ZAD_LoadState ls_;
};

// The code holds four bytes from the top down: frequency 1, amplitude 1, frequency 2, amplitude 2.
// Frequencies lose their fraction and amplitudes are scaled by 256 first, so the defaults 1,
// 0.025, 4, 0.025 give 01 06 04 06. A wet surface sets all bits and ignores the waves.
TEST(EncodeSurface, PacksWetFlagAndBumpBytes) {
  struct row_struct {
    const char* name;
    int wet;
    float f1, a1, f2, a2;
    unsigned int code;
  };
  // The last three rows each change one input of the defaults row, so just one byte may differ:
  // amplitude 1 becomes 256, whose low byte is 0, frequency -1.5 is cut to -1, which is FF, and a
  // NaN gives 0.
  const row_struct kRows[] = {
      {"wet whatever the waves", 1, 3.0f, 0.5f, 2.0f, 0.25f, 0xFFFFFFFFu},
      {"the defaults", 0, 1.0f, 0.025f, 4.0f, 0.025f, 0x01060406u},  // 0.025 x 256 = 6.4
      {"amplitude 1 wraps to byte 0", 0, 1.0f, 1.0f, 4.0f, 0.025f, 0x01000406u},
      {"negative frequency", 0, -1.5f, 0.025f, 4.0f, 0.025f, 0xFF060406u},  // -1 as a byte
      {"not a number", 0, std::nanf(""), 0.025f, 4.0f, 0.025f, 0x00060406u},
  };
  for (const row_struct& r : kRows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(encode_surface(r.wet, r.f1, r.a1, r.f2, r.a2), r.code);
  }
}

TEST_F(ZadDefs, LayerKeysOfEachKind) {
  // Texture names are relative to the folder of the .ter file, so sand.png is looked for below as
  // terrain/sand.png.
  env_.put_ter("terrain/sand.ter",
               "BASE_TEX sand.png\nBORDER_TEX mask.png\nCOMPOSITE_TEX c.png\nLIT_TEX l.png\n"
               "PROJECTED 500 250\nBUMPY 2 0.5 8 0.25\n");
  // pic.png has a _LIT companion beside it and dark.png has none. For plain textures that file
  // alone decides the night texture and has_night_lite.
  env_.put("textures/pic.png", "png");
  env_.put("textures/pic_LIT.png", "png");
  env_.put("textures/dark.png", "png");
  terrain("water");
  terrain("terrain_VirtualOrtho01");
  terrain("terrain/sand.ter");
  terrain("textures/pic.png");
  terrain("textures/dark.png");
  // Five definitions with two slots each. The check is fatal because base() and over() index this
  // vector without a range check.
  ASSERT_EQ(ls_.shared_layer_mapping.size(), 10u);
  // Accepting a definition also appends its two counters to each size vector. They stay at zero
  // until geometry is counted, which this test does not do.
  EXPECT_EQ(ls_.layer_sizes_i, std::vector<int64_t>(10, 0));
  EXPECT_EQ(ls_.layer_sizes_g, std::vector<int64_t>(10, 0));

  // plane, compo, night, border, sectional, before, alpha, two-sided, offset, project,
  // composite, lite, mask, zap
  auto keys = [](const xlay_struct* l) {
    return std::vector<int>{l->plane_tex_ref,   l->compo_tex_ref,   l->night_tex_ref,
                            l->plane_bor_ref,   l->on_sectional,    l->before_airports,
                            l->alpha_blnd,      l->two_sided,       l->poly_offset,
                            l->project_texes,   l->composite_texes, l->has_night_lite,
                            l->has_border_mask, l->zap_base_alpha};
  };
  // The references are read after the definitions have run, since ref() answers 0 for a path not
  // yet recorded.
  const int sand = ref("terrain/sand.png"), mask = ref("terrain/mask.png"),
            comp = ref("terrain/c.png"), lit = ref("terrain/l.png");
  const int pic = ref("textures/pic.png"), pic_lit = ref("textures/pic_LIT.png"),
            dark = ref("textures/dark.png");
  struct row_struct {
    const char* name;
    const xlay_struct* layer;
    std::vector<int> keys;
    unsigned int surface;
  };
  // Base and overlay of one definition differ in poly_offset, 0 against 1, while the virtual ortho
  // has -1. The border texture and its mask flag belong to the overlay, which for a .ter with a
  // border also leaves the sectional. BUMPY 2 0.5 8 0.25 packs to 02 80 08 40, because 0.5 x 256
  // is 128 and 0.25 x 256 is 64; plain textures get the default waves.
  const row_struct kRows[] = {
      {"water base", base(0), {128, 0, 0, 0, 1, 1, 0, 0, 0, 1, 0, 0, 0, 0}, 0xFFFFFFFFu},
      {"water overlay", over(0), {128, 0, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 0, 0}, 0xFFFFFFFFu},
      {"virtual ortho", base(1), {0, 0, 0, 0, 0, 1, 0, 0, -1, 1, 0, 0, 0, 0}, 0xFFFFFFFFu},
      {"terrain base", base(2), {sand, comp, lit, 0, 1, 1, 1, 0, 0, 1, 1, 1, 0, 0}, 0x02800840u},
      {"terrain overlay", over(2), {sand, comp, lit, mask, 0, 1, 1, 0, 1, 1, 1, 1, 1, 0},
       0x02800840u},
      {"texture base", base(3), {pic, 0, pic_lit, 0, 1, 1, 0, 0, 0, 0, 0, 1, 0, 0}, 0x01060406u},
      {"texture overlay", over(3), {pic, 0, pic_lit, 0, 1, 1, 0, 0, 1, 0, 0, 1, 0, 0},
       0x01060406u},
      {"texture without lit", base(4), {dark, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}, 0x01060406u},
  };
  for (const row_struct& r : kRows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(keys(r.layer), r.keys);
    EXPECT_EQ(r.layer->layer_surface, r.surface);
  }
  EXPECT_EQ(base(1), over(1)) << "a virtual ortho has one layer in both slots";
  // PROJECTED gives the x size first and the y size second. One is checked on the base and the
  // other on the overlay, so both layers must have received the projection.
  EXPECT_FLOAT_EQ(base(2)->cus_proj.x_tex_size_m, 500.0f);
  EXPECT_FLOAT_EQ(over(2)->cus_proj.y_tex_size_m, 250.0f);
  // Without this, a _LIT file that was not found would make both sides of the texture rows 0 and
  // they would still match.
  EXPECT_NE(pic_lit, 0);
  // Plain textures load clamped.
  for (const auto& c : env_.door.calls_of("load_texture")) {
    if (c.path == env_.pkg + "textures/pic.png") {
      EXPECT_EQ(c.args[3], -115);
    }
  }
}

TEST_F(ZadDefs, SharingAndSubstitution) {
  // a.ter and b.ter name the same texture and the same set of commands; they differ in projection
  // size and waves, which do not take part in the comparison for sharing.
  env_.put_ter("a.ter", "BASE_TEX g.png\nPROJECTED 100 100\nBUMPY 1 0.1 2 0.1\n");
  env_.put_ter("b.ter", "BASE_TEX g.png\nPROJECTED 300 300\nBUMPY 3 0.2 5 0.2\n");
  env_.put_ter("wet.ter", "BASE_TEX w.png\nWET\nBUMPY 3 0.2 5 0.2\n");
  env_.put_ter("lib/terrain/rock_gray.ter", "BASE_TEX rock.png\n");
  terrain("water");
  terrain("a.ter");
  terrain("terrain_Water");
  terrain("b.ter");
  terrain("wet.ter");
  terrain("unknown token");
  // Definitions 0 and 2 are two spellings of water and end in the same pair of layers, yet base
  // and overlay of that pair remain separate.
  EXPECT_EQ(base(0), base(2));
  EXPECT_EQ(over(0), over(2));
  EXPECT_NE(base(0), over(0));
  EXPECT_EQ(base(1), base(3)) << "equal textures and flags share layers";
  EXPECT_FLOAT_EQ(base(1)->cus_proj.x_tex_size_m, 300.0f) << "the later definition stands";
  // The shared layer also takes the later waves: 0.2 x 256 is 51.2, cut to 51, so the code is 03
  // 33 05 33.
  EXPECT_EQ(base(1)->layer_surface, encode_surface(0, 3, 0.2f, 5, 0.2f));
  // WET overrides the BUMPY line of the same file, on the base and on the overlay.
  EXPECT_EQ(base(4)->layer_surface, 0xFFFFFFFFu);
  EXPECT_EQ(over(4)->layer_surface, 0xFFFFFFFFu);
  EXPECT_EQ(base(5)->plane_tex_ref, ref("lib/terrain/rock.png"));

  // Outside pass 0 nothing changes, not even the counters.
  ls_.pass = 1;
  terrain("water");
  ZAD_AcceptObjectDef("o.obj", &ls_);
  ZAD_AcceptPolygonDef("p.fac", &ls_);
  // Still the six definitions of pass 0 at two slots each. The callbacks run again in later
  // passes, and a second append there would shift every index.
  EXPECT_EQ(ls_.shared_layer_mapping.size(), 12u);
  EXPECT_EQ(ls_.layer_sizes_i.size(), 12u);
  EXPECT_TRUE(ls_.ZAD_to_SIM.empty());
  EXPECT_TRUE(ls_.is_forest.empty());
}

// Each row fails at another point: the file is not found, its header is not accepted, the library
// names a file that is absent, or the texture does not load. The alert's first line tells the kind
// of failure and its fourth the definition.
TEST_F(ZadDefs, DefinitionAlertsNameTheDefinition) {
  env_.put("bad.ter", "I\n700\nTERRAIN\nBASE_TEX a.png\n");
  env_.put("lib/terrain/none.txt", "");
  env_.put("unloadable.png", "png");
  env_.door.unloadable.insert(env_.pkg + "unloadable.png");
  // The export makes lib/gone.ter resolvable although its target does not exist, so this row
  // passes the locating step and fails on loading.
  env_.put("library.txt", "I\n800\nLIBRARY\nEXPORT lib/gone.ter terrain/gone.ter\n");
  env_.scan();
  struct row_struct {
    const char* name;
    const char* line1;
    const char* line4;
  };
  // For the unknown token the alert names the substitute rock_gray.ter, not the token, because the
  // substitution happens before the search.
  const row_struct kRows[] = {
      {"missing.ter", "Unable to locate terrain definition", "missing.ter"},
      {"unknown token", "Unable to locate terrain definition", "lib/terrain/rock_gray.ter"},
      {"bad.ter", "Unable to load terrain definition", "bad.ter"},
      {"lib/gone.ter", "Unable to load terrain definition", "lib/gone.ter"},
      {"nothing.png", "Unable to locate terrain definition", "nothing.png"},
      {"unloadable.png", "Could not load the texture!", "unloadable.png"},
  };
  for (const row_struct& r : kRows) {
    SCOPED_TRACE(r.name);
    // The load state is shared by all rows, so the vector keeps growing and only the difference of
    // 2 per row is meaningful.
    const size_t before = ls_.layer_sizes_g.size();
    try {
      terrain(r.name);
      // ADD_FAILURE records the failure without throwing, so a callback that returns normally is
      // reported here and the remaining rows still run.
      ADD_FAILURE() << "no alert";
    } catch (const scenery_fatal_struct& f) {
      EXPECT_EQ(f.report.lines[0], r.line1);
      EXPECT_EQ(f.report.lines[3], r.line4);
    }
    EXPECT_EQ(ls_.layer_sizes_g.size(), before + 2) << "counters come before anything can fail";
  }
}

TEST_F(ZadDefs, ObjectsFromLibraryAndPackage) {
  // One library name with three exports, the first and third to the same file. Each export becomes
  // a variant of the definition, so duplicates are kept and the chance of picking t1 stays two in
  // three.
  env_.put("library.txt",
           "I\n800\nLIBRARY\nEXPORT lib/tree.obj objects/t1.obj\nEXPORT lib/tree.obj "
           "objects/t2.obj\nEXPORT lib/tree.obj objects/t1.obj\n");
  env_.put("objects/house.obj", "obj");
  env_.scan();
  // The door's model supplies the texture references: 3000 for day and 3001 for lit. Changing only
  // the lit one before the next definition makes the two files disagree about the partner of 3000.
  env_.door.model.tex_ref_1 = 3000;
  env_.door.model.tex_ref_2 = 3001;
  ZAD_AcceptObjectDef("lib/tree.obj", &ls_);
  env_.door.model.tex_ref_2 = 3002;
  ZAD_AcceptObjectDef("objects/house.obj", &ls_);
  ZAD_AcceptObjectDef("objects/house.obj", &ls_);
  ASSERT_EQ(ls_.ZAD_to_SIM.size(), 3u);
  ASSERT_EQ(ls_.ZAD_to_SIM[0].size(), 3u);
  // Variants hold indices into vec_mod, and the repeated export reuses the index of the first
  // instead of adding a model.
  EXPECT_EQ(ls_.ZAD_to_SIM[0][0], ls_.ZAD_to_SIM[0][2]);
  EXPECT_NE(ls_.ZAD_to_SIM[0][0], ls_.ZAD_to_SIM[0][1]);
  EXPECT_EQ(vec_mod[ls_.ZAD_to_SIM[0][1]].path, "Custom Scenery/pkg/objects/t2.obj");
  EXPECT_EQ(ls_.ZAD_to_SIM[1], ls_.ZAD_to_SIM[2]) << "one file, one model";
  // tex_refs is keyed by the day texture. The library models wrote 3000 to 3001 and house.obj then
  // replaced the value with 3002.
  EXPECT_EQ(ls_.tex_refs.size(), 1u);
  EXPECT_EQ(ls_.tex_refs[3000], 3002) << "the last model with the day texture names the lit one";

  try {
    ZAD_AcceptObjectDef("objects/none.obj", &ls_);
    ADD_FAILURE() << "no alert";
  } catch (const scenery_fatal_struct& f) {
    EXPECT_EQ(f.report.lines[0], "Unable to locate object definition");
    EXPECT_EQ(f.report.lines[3], "objects/none.obj");
  }
  env_.door.missing_objects.insert("Custom Scenery/pkg/objects/house.obj");
  // house.obj was loaded above, so its index entry must go as well; otherwise the known model
  // would be reused and the missing file would not be noticed.
  vec_mod_index.erase("Custom Scenery/pkg/objects/house.obj");
  EXPECT_THROW(ZAD_AcceptObjectDef("objects/house.obj", &ls_), scenery_fatal_struct);
}

// A polygon definition's index selects an entry in is_forest, facade_defs, forest_defs and both
// texture lists. Each accepted name therefore adds an entry to every one of them, an empty one
// where the kind does not fit.
TEST_F(ZadDefs, PolygonDefinitionsStayAligned) {
  const std::string fac = "A\n800\nFACADE\nTEXTURE wall.png\n";
  env_.put("f/a.fac", fac);
  env_.put("f/lit.fac", fac + "TEXTURE_LIT wall_lit.png\n");
  // Only the ending .for, in either case, makes a forest. The endings .forest and .for with a
  // trailing blank are read as facades, which is why these two files have facade content.
  env_.put("f/b.forest", fac);
  env_.put("f/c.for ", fac);
  env_.put("f/trees.FOR", "I\n800\nFOREST\nTREE tree.obj 1 2 3\nX_SPACE 5\n");
  // Three exports under one name give definition 4 three variants, with the lit wall in the
  // middle.
  env_.put("library.txt", "I\n800\nLIBRARY\nEXPORT lib/v.fac f/a.fac\nEXPORT lib/v.fac f/lit.fac\n"
                          "EXPORT lib/v.fac f/a.fac\n");
  env_.scan();
  // A forest takes its texture from its tree model, so 4000 is expected as the texture of
  // definition 0, with lit 0.
  env_.door.model.tex_ref_1 = 4000;
  for (const char* name : {"f/trees.FOR", "f/a.fac", "f/b.forest", "f/c.for ", "lib/v.fac"})
    ZAD_AcceptPolygonDef(name, &ls_);
  EXPECT_EQ(ls_.is_forest, (std::vector<int>{1, 0, 0, 0, 0}));
  ASSERT_EQ(ls_.facade_defs.size(), 5u);
  ASSERT_EQ(ls_.forest_defs.size(), 5u);
  EXPECT_TRUE(ls_.facade_defs[0].empty());
  ASSERT_EQ(ls_.forest_defs[0].size(), 1u);
  EXPECT_FLOAT_EQ(ls_.forest_defs[0][0].x_spacing_m, 5.0f);
  EXPECT_EQ(ls_.facade_forest_tex_refs[0], (std::vector<int>{4000}));
  EXPECT_EQ(ls_.facade_forest_lit_refs[0], (std::vector<int>{0}));
  for (size_t k = 1; k < 4; ++k) {
    EXPECT_TRUE(ls_.forest_defs[k].empty());
    EXPECT_EQ(ls_.facade_defs[k].size(), 1u);
  }
  const int wall = ref("f/wall.png"), wall_lit = ref("f/wall_lit.png");
  EXPECT_EQ(ls_.facade_forest_tex_refs[4], (std::vector<int>{wall, wall, wall}));
  // The lit list runs parallel to the texture list, one entry per variant. Variants without a lit
  // texture hold 0 so that the positions still match.
  EXPECT_EQ(ls_.facade_forest_lit_refs[4], (std::vector<int>{0, wall_lit, 0}));
  EXPECT_EQ(ls_.facade_defs[4].size(), 3u);

  try {
    ZAD_AcceptPolygonDef("f/none.for", &ls_);
    ADD_FAILURE() << "no alert";
  } catch (const scenery_fatal_struct& f) {
    // A missing forest is reported with the facade wording; the fourth line carries the name.
    EXPECT_EQ(f.report.lines[0], "Could not locate facade");
    EXPECT_EQ(f.report.lines[3], "f/none.for");
  }
}

// do_flatten starts true and properties can clear it but not set it again. That makes the outcome
// of the last row independent of the acceptable creator name that follows the revision.
TEST_F(ZadDefs, PropertiesDecideFlatteningAndBounds) {
  struct row_struct {
    const char* name;
    std::vector<std::pair<const char*, const char*>> props;
    bool flatten;
  };
  const row_struct kRows[] = {
      {"none", {}, true},
      {"our creator", {{"sim/creation_agent", "Aviorna Scenery Creator 0.9"}}, true},
      {"another creator", {{"sim/creation_agent", "Aviorna Scenery Creator 1.0"}}, false},
      {"revision 0", {{"orvane/internal_revision", "0"}}, true},
      {"revision 1", {{"orvane/internal_revision", "1"}}, false},
      {"cleared stays cleared",
       {{"orvane/internal_revision", "2"}, {"sim/creation_agent", "Aviorna Scenery Creator 0.9"}},
       false},
  };
  for (const row_struct& r : kRows) {
    SCOPED_TRACE(r.name);
    // A fresh state for each row, because a cleared flag would carry over to the next one.
    ZAD_LoadState ls;
    for (const auto& [n, v] : r.props) ZAD_AcceptProperty(n, v, &ls);
    EXPECT_EQ(ls.do_flatten, r.flatten);
  }
  ZAD_LoadState ls;
  // Bounds are read as a leading number: text after it is ignored, a plus sign is accepted, and a
  // value without a number gives 0.
  ZAD_AcceptProperty("sim/west", "-72.5abc", &ls);
  ZAD_AcceptProperty("sim/east", "+3", &ls);
  ZAD_AcceptProperty("sim/south", "north", &ls);
  ZAD_AcceptProperty("sim/north", "43", &ls);
  EXPECT_DOUBLE_EQ(ls.west, -72.5);
  EXPECT_DOUBLE_EQ(ls.east, 3.0);
  EXPECT_DOUBLE_EQ(ls.south, 0.0);
  EXPECT_DOUBLE_EQ(ls.north, 43.0);
  // In later passes properties are ignored, so neither the foreign creator nor the new northern
  // bound has an effect.
  ls.pass = 1;
  ZAD_AcceptProperty("sim/creation_agent", "other", &ls);
  ZAD_AcceptProperty("sim/north", "44", &ls);
  EXPECT_TRUE(ls.do_flatten);
  EXPECT_DOUBLE_EQ(ls.north, 43.0);
}

// Definition t owns counters 2t and 2t+1. The pass change adds up the counters of slots that share
// a layer, allocates buffers of exactly that size and removes layers that would draw nothing.
TEST_F(ZadDefs, PassChangeSizesGroupsAndDropsEmptyLayers) {
  env_.put_ter("proj.ter", "BASE_TEX p.png\nPROJECTED 10 10\n");
  env_.put_ter("plain.ter", "BASE_TEX q.png\n");
  env_.put_ter("full.ter", "BASE_TEX r.png\nBORDER_TEX m.png\nCOMPOSITE_TEX c.png\n");
  env_.put_ter("plain2.ter", "BASE_TEX q.png\nBUMPY 9 0 9 0\n");
  terrain("proj.ter");               // 0
  terrain("plain.ter");              // 1
  terrain("full.ter");               // 2
  terrain("plain2.ter");             // 3: shares terrain 1's layers
  terrain("terrain_VirtualOrtho00");  // 4
  // Counts as pass 0 would leave them: vertices per shared slot, triangles alike.
  ls_.layer_sizes_g = {10, 0, 20, 0, 0, 30, 5, 0, 7, 7};
  ls_.layer_sizes_i = {8, 0, 18, 0, 0, 28, 3, 0, 5, 5};
  // The count sizes object_instances and is then set back to 0, ready to serve the storing pass.
  ls_.obj_count = 3;
  ls_.patch_sizes_i = {1, 2};
  ASSERT_TRUE(ZAD_NextPass(0, &ls_));
  EXPECT_EQ(ls_.pass, 1);
  EXPECT_EQ(ls_.object_instances.size(), 3u);
  EXPECT_EQ(ls_.obj_count, 0);

  // Capacities are in bytes. A vertex takes 24 bytes on the projected layer, 32 on the unprojected
  // one and 44 on the one with border and composite; each counted triangle takes 12.
  auto geo_bytes = [](const xlay_struct* l) { return l->dl_group->geo_buffer->capacity(); };
  auto ind_bytes = [](const xlay_struct* l) { return l->dl_group->ind_buffer->capacity(); };
  ASSERT_NE(ls_.terrain_to_layer[0], nullptr);
  EXPECT_EQ(geo_bytes(ls_.terrain_to_layer[0]), 24u * 10) << "projected plain";
  EXPECT_EQ(ind_bytes(ls_.terrain_to_layer[0]), 12u * 8);
  // Terrains 1 and 3 use one layer, so 20 + 5 vertices need 800 bytes and 18 + 3 triangles need
  // 252.
  EXPECT_EQ(geo_bytes(ls_.terrain_to_layer[1]), 32u * (20 + 5)) << "shared by two definitions";
  EXPECT_EQ(ind_bytes(ls_.terrain_to_layer[1]), 12u * (18 + 3));
  EXPECT_EQ(ls_.terrain_to_layer[1], ls_.terrain_to_layer[3]);
  EXPECT_EQ(ls_.terrain_to_layer[2], nullptr) << "a base without vertices goes";
  ASSERT_NE(ls_.terrain_to_border[2], nullptr) << "its border is judged alone";
  EXPECT_EQ(geo_bytes(ls_.terrain_to_border[2]), 44u * 30);
  EXPECT_EQ(ls_.terrain_to_border[0], nullptr);
  EXPECT_EQ(ls_.terrain_to_layer[4], nullptr) << "no texture, dropped though it has vertices";
  EXPECT_EQ(ls_.terrain_to_border[4], nullptr);
  // What remains is the base of proj.ter, the base shared by the two plain files, and the border
  // of full.ter.
  EXPECT_EQ(tile_.tex_layers.size(), 3u);

  // The road pass change preallocates even an empty network.
  ASSERT_TRUE(ZAD_NextPass(1, &ls_));
  ASSERT_TRUE(ZAD_NextPass(2, &ls_));
  EXPECT_EQ(ls_.chain_counts[0][0], 0);
  ASSERT_TRUE(ZAD_NextPass(3, &ls_));
  EXPECT_EQ(ls_.pass, 4);
}

TEST_F(ZadDefs, TooManyCountedVerticesRefuseBeforeAllocating) {
  env_.put_ter("plain.ter", "BASE_TEX q.png\n");
  terrain("plain.ter");
  // The limit is global, so the old value is kept and put back before the expectations on the
  // state. 101 is the smallest count that exceeds 100.
  const int64_t old = ZAD_SetVertexLimit(100);
  ls_.counted_vertices = 101;
  ls_.layer_sizes_g = {101, 0};
  ls_.layer_sizes_i = {99, 0};
  EXPECT_FALSE(ZAD_NextPass(0, &ls_));
  ZAD_SetVertexLimit(old);
  EXPECT_TRUE(ls_.refused);
  EXPECT_NE(ls_.refuse_reason.find("more than 100"), std::string::npos);
  // No layer has a group, which shows that the refusal came before the buffers were made.
  for (const xlay_struct& l : tile_.tex_layers) EXPECT_EQ(l.dl_group, nullptr);
}

// The two alerts name the file differently: one that is not found appears as the tile wrote it,
// one that is found but not loadable appears with its package path.
TEST_F(ZadDefs, NetworkDefinitions) {
  try {
    ZAD_AcceptNetworkDef("roads/none.net", &ls_);
    ADD_FAILURE() << "no alert";
  } catch (const scenery_fatal_struct& f) {
    EXPECT_EQ(f.report.lines[0], "Could not locate network defs");
    EXPECT_EQ(f.report.lines[3], "roads/none.net");
  }
  env_.put("roads/bad.net", "I\n700\nROADS\n");
  try {
    ZAD_AcceptNetworkDef("roads/bad.net", &ls_);
    ADD_FAILURE() << "no alert";
  } catch (const scenery_fatal_struct& f) {
    EXPECT_EQ(f.report.lines[0], "Could not load network def!");
    EXPECT_EQ(f.report.lines[3], env_.pkg + "roads/bad.net");
  }
}

}  // namespace
