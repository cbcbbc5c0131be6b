// The facade document without a window: the file writer against the reader, the texture's name,
// the counts held inside their lists, and the New, Open, Save and reopen commands with a browser
// that answers in code and the texture manager in its sizes-only mode.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "apps/geoweave/facade_doc.h"
#include "apps/geoweave/geoweave_local.h"
#include "apps/geoweave/stg_struct.h"
#include "core/hl_types.h"
#include "core/program.h"
#include "core/ren_struct.h"
#include "platform/files.h"
#include "platform/plat_test_seams.h"
#include "shell/btn_values.h"
#include "shell/macibm_init.h"
#include "shell/tman.h"
#include "tests/support/global_guard.h"
#include "tests/support/global_guard_shell.h"
#include "tests/support/test_support.h"
#include "tools/png/png_writer.h"

namespace {

// Binary mode keeps the \r\n line ends as they are on disk, which the text comparisons below rely
// on. A file that can't be opened gives an empty string.
std::string slurp(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// The browser's answer: the path it gives, or cancel when empty.
std::string g_browse_to;
// Counts cancelled calls as well as answered ones, and SetUp sets it back to zero for each test.
int g_browsed = 0;
// Stands in for the window's browser. A cancel returns 0 and leaves both outputs untouched;
// otherwise the path goes out whole and the file gets what follows the last slash, so
// ".../facades/n.fac" gives "n.fac".
int fake_browser(int, int, std::string* file, std::string* path) {
  ++g_browsed;
  if (g_browse_to.empty()) return 0;
  *path = g_browse_to;
  *file = g_browse_to.substr(g_browse_to.rfind('/') + 1);
  return 1;
}

// Sets the range alone; the roof and wall lists stay empty for the caller to fill.
FacadeLOD_t lod_of(float near_m, float far_m) {
  FacadeLOD_t lod;
  lod.lod_near = near_m;
  lod.lod_far = far_m;
  return lod;
}

// The example: wall.png, ring, one level 0..2000 with a roof point at the centre and the
// default wall.
FacadeObj_t example() {
  FacadeObj_t f;
  f.texture = "wall.png";
  f.is_ring = true;
  FacadeLOD_t lod = lod_of(0.0f, 2000.0f);
  lod.roof_s = {0.5};
  lod.roof_t = {0.5};
  lod.walls.push_back(GW_default_wall());
  f.lods.push_back(lod);
  return f;
}

// Numbers are compared exactly, so the documents passed here must hold values that come back
// unchanged from six written decimals. The two size checks are ASSERTs because the loops index
// both sides with one counter; a mismatch leaves this function, but the calling test carries on.
void expect_same(const FacadeObj_t& a, const FacadeObj_t& b) {
  EXPECT_EQ(a.texture, b.texture);
  EXPECT_EQ(a.texture_lit, b.texture_lit);
  EXPECT_EQ(a.is_ring, b.is_ring);
  EXPECT_EQ(a.two_sided, b.two_sided);
  ASSERT_EQ(a.lods.size(), b.lods.size());
  for (size_t i = 0; i < a.lods.size(); ++i) {
    const FacadeLOD_t &x = a.lods[i], &y = b.lods[i];
    EXPECT_EQ(x.lod_near, y.lod_near);
    EXPECT_EQ(x.lod_far, y.lod_far);
    EXPECT_EQ(x.roof_s, y.roof_s);
    EXPECT_EQ(x.roof_t, y.roof_t);
    ASSERT_EQ(x.walls.size(), y.walls.size());
    for (size_t j = 0; j < x.walls.size(); ++j) {
      const FacadeWall_t &v = x.walls[j], &w = y.walls[j];
      EXPECT_EQ(v.min_width, w.min_width);
      EXPECT_EQ(v.max_width, w.max_width);
      EXPECT_EQ(v.x_scale, w.x_scale);
      EXPECT_EQ(v.y_scale, w.y_scale);
      EXPECT_EQ(v.roof_slope, w.roof_slope);
      EXPECT_EQ(v.s_panels, w.s_panels);
      EXPECT_EQ(v.t_floors, w.t_floors);
      // Comparing the six counts as one vector makes a failure print all of them together.
      EXPECT_EQ(std::vector<int>({v.left, v.center, v.right, v.bottom, v.middle, v.top}),
                std::vector<int>({w.left, w.center, w.right, w.bottom, w.middle, w.top}));
    }
  }
}

// The commands work on globals, so the fixture copies them while it is being constructed, SetUp
// then overwrites them, and TearDown puts the copies back. Each test gets its own fixture object
// and with it its own temporary folder.
class FacadeDoc : public ::testing::Test {
 protected:
  global_guard_class guard_;
  stg_struct saved_stg_ = stg;
  gw_facade_doc_struct saved_doc_ = gw_fac;
  int saved_units_ = ren.num_tex_units;
  // Filled in SetUp, where installing the fake hands back the browser that was there before.
  btn_file_browser_fn saved_browser_ = nullptr;
  temp_folder_class tmp_;

  // Runs once for the whole suite, before the first fixture is constructed.
  static void SetUpTestSuite() { MACIBM_align_image_areas(); }

  void SetUp() override {
    app_program = PROG_GEOWEAVE;
    app_path = tmp_.path() + "/";
    // Zeroing leaves facade_file_name empty, so each test starts with no facade file chosen;
    // SaveWithoutAFileAsksForOneFirst depends on that.
    std::memset(static_cast<void*>(&stg), 0, sizeof(stg));
    gw_fac = gw_facade_doc_struct();
    TMAN_set_sizes_only(true);
    ren.num_tex_units = 2;
    saved_browser_ = BTN_set_file_browser(fake_browser);
    g_browse_to.clear();
    g_browsed = 0;
    // One buffer of 16 * 8 * 4 = 512 bytes serves all three images, since only their names and
    // places matter here.
    std::vector<unsigned char> texels(16 * 8 * 4, 200);
    // Creates the facades folder and its subfolder in one call, before the images are written into
    // them.
    std::filesystem::create_directories(dir() + "sub");
    ASSERT_EQ(PNGW_write_texels(dir() + "wall.png", 16, 8, 4, texels.data()), "");
    ASSERT_EQ(PNGW_write_texels(dir() + "sub/roof.png", 16, 8, 4, texels.data()), "");
    // This image lies beside the facades folder, not in it. It exists so that a refusal comes from
    // where it is and not from a missing file.
    ASSERT_EQ(PNGW_write_texels(tmp_.path() + "/elsewhere.png", 16, 8, 4, texels.data()), "");
  }
  void TearDown() override {
    // The fault is a global switch, so it is cleared here too in case a test ends before its own
    // reset.
    PLAT_set_save_fault(PLAT_FAULT_NONE);
    BTN_set_file_browser(saved_browser_);
    // The texture is unloaded while the sizes-only mode it was loaded under is still on.
    tman.unload_texture(GW_FACADE_TEX);
    TMAN_set_sizes_only(false);
    ren.num_tex_units = saved_units_;
    gw_fac = saved_doc_;
    stg = saved_stg_;
  }
  // Ends in a slash so that tests can append a file name directly.
  std::string dir() const { return tmp_.path() + "/facades/"; }
  // Only puts the name in place, without loading anything. The cleared buffer and the copy of at
  // most size - 1 characters keep the name terminated; a longer path would be cut short.
  void set_file(const std::string& p) {
    std::memset(stg.facade_file_name, 0, sizeof(stg.facade_file_name));
    std::strncpy(stg.facade_file_name, p.c_str(), sizeof(stg.facade_file_name) - 1);
  }
};

TEST_F(FacadeDoc, TheExampleIsWrittenLineForLine) {
  const std::string path = dir() + "ex.fac";
  ASSERT_TRUE(SaveFacadeObjFile(path.c_str(), example()));
  // Classes with a zero count get no line, so the default wall shows only CENTER and MIDDLE, and
  // an empty night texture gets no TEXTURE_LIT line.
  EXPECT_EQ(slurp(path),
            "A\r\n800\r\nFACADE\r\n\r\nTEXTURE wall.png\r\nRING 1\r\nTWO_SIDED 0\r\n"
            "LOD 0.000000 2000.000000\r\n  ROOF 0.500000 0.500000\r\n"
            "  WALL 0.000000 100.000000\r\n    SCALE 1.000000 1.000000\r\n"
            "    ROOF_SLOPE 0.000000\r\n    CENTER 0.000000 1.000000\r\n"
            "    MIDDLE 0.000000 1.000000\r\n");
}

TEST_F(FacadeDoc, WrittenFilesReadBackEqual) {
  std::vector<std::pair<const char*, FacadeObj_t>> docs;
  docs.emplace_back("example", example());
  {
    FacadeObj_t f = example();
    // A colon separates folders in a stored name, so this means roof.png in the folder sub.
    f.texture = "sub:roof.png";
    f.texture_lit = "night.png";
    f.two_sided = true;
    f.is_ring = false;
    FacadeWall_t w;
    w.min_width = 2.5;
    w.max_width = 40.0;
    w.x_scale = 3.0;
    w.y_scale = 4.0;
    w.roof_slope = 30.0;
    w.s_panels = {{0.0f, 0.25f}, {0.25f, 0.75f}, {0.75f, 1.0f}};
    // The counts add up to the list sizes, 1 + 1 + 1 = 3 panels here and 1 + 0 + 1 = 2 floors
    // below, so every range is written and can be read back.
    w.left = w.center = w.right = 1;
    w.t_floors = {{0.0f, 0.5f}, {0.5f, 1.0f}};
    w.bottom = 1;
    w.top = 1;
    f.lods[0].walls.push_back(w);
    FacadeLOD_t far = lod_of(2000.0f, 8000.0f);
    far.roof_s = {0.5, 0.4, 0.4};
    far.roof_t = {0.5, 0.5, 0.6};
    FacadeWall_t bare = GW_default_wall();
    bare.s_panels.clear();  // a wall without panels is written as it is
    // The count drops to zero along with the list, so that counts and panels still agree after the
    // read.
    bare.center = 0;
    far.walls.push_back(bare);
    f.lods.push_back(far);
    docs.emplace_back("levels, night texture, 1/1/1 panels", f);
  }
  {
    FacadeObj_t f;
    f.texture = "wall.png";
    docs.emplace_back("no levels", f);
  }
  // Each document overwrites the same rt.fac, so after the loop the file holds the last one, "no
  // levels".
  for (const auto& [what, doc] : docs) {
    SCOPED_TRACE(what);
    const std::string path = dir() + "rt.fac";
    ASSERT_TRUE(SaveFacadeObjFile(path.c_str(), doc));
    FacadeObj_t back;
    ASSERT_TRUE(ReadFacadeObjFile(path.c_str(), back));
    expect_same(doc, back);
  }
  // Panels go out under their class in order: LEFT panel 0, CENTER panel 1, RIGHT panel 2.
  const std::string text = slurp(dir() + "rt.fac");
  // The document left in the file has no walls, hence no LEFT line. The one with three panel
  // classes is saved again next to check their order.
  EXPECT_EQ(text.find("LEFT"), std::string::npos);
  SaveFacadeObjFile((dir() + "rt.fac").c_str(), docs[1].second);
  const std::string two = slurp(dir() + "rt.fac");
  EXPECT_NE(two.find("    LEFT 0.000000 0.250000\r\n    CENTER 0.250000 0.750000\r\n"
                     "    RIGHT 0.750000 1.000000\r\n"),
            std::string::npos);
}

TEST_F(FacadeDoc, CountsPastTheirListsWriteOnlyWhatTheListsHold) {
  FacadeObj_t f = example();
  FacadeWall_t& w = f.lods[0].walls[0];
  // The default wall holds one panel and one floor, so 5 + 1 + 7 counted panels and 0 + 1 + 3
  // counted floors both run past their lists.
  w.left = 5;
  w.right = 7;
  w.top = 3;
  const std::string path = dir() + "over.fac";
  ASSERT_TRUE(SaveFacadeObjFile(path.c_str(), f));
  FacadeObj_t back;
  ASSERT_TRUE(ReadFacadeObjFile(path.c_str(), back));
  EXPECT_EQ(back.lods[0].walls[0].s_panels.size(), 1u);
  EXPECT_EQ(back.lods[0].walls[0].t_floors.size(), 1u);
}

TEST_F(FacadeDoc, AFailedSaveKeepsTheOldFile) {
  const std::string path = dir() + "keep.fac";
  ASSERT_TRUE(SaveFacadeObjFile(path.c_str(), example()));
  const std::string before = slurp(path);
  FacadeObj_t other;
  other.texture = "other.png";
  // Whichever step is made to fail, the save must return false and the earlier file must keep its
  // exact text.
  for (plat_save_fault_enum fault : {PLAT_FAULT_WRITE, PLAT_FAULT_FLUSH, PLAT_FAULT_RENAME}) {
    SCOPED_TRACE(int(fault));
    PLAT_set_save_fault(fault);
    EXPECT_FALSE(SaveFacadeObjFile(path.c_str(), other));
    PLAT_set_save_fault(PLAT_FAULT_NONE);
    EXPECT_EQ(slurp(path), before);
  }
  // No fault is set here; the save fails because the folder doesn't exist.
  EXPECT_FALSE(SaveFacadeObjFile((dir() + "no/such/folder.fac").c_str(), other));
}

TEST_F(FacadeDoc, TextureNamesLieBelowTheFacadeFolder) {
  struct Case {
    const char* tex;
    bool ok;
    const char* name;
  } cases[] = {
      {"wall.png", true, "wall.png"},
      {"sub/roof.png", true, "sub:roof.png"},
      {"../elsewhere.png", false, ""},
      {"my wall.png", false, ""},
      {"a#b.png", false, ""},
      {"tab\tx.png", false, ""},
  };
  const std::string fac = dir() + "t.fac";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tex);
    // A refusal must leave the output alone, which this starting value makes visible.
    std::string name = "unchanged";
    EXPECT_EQ(GW_facade_texture_name(fac, dir() + c.tex, &name), c.ok);
    EXPECT_EQ(name, c.ok ? c.name : "unchanged");
  }
  std::string name;
  EXPECT_FALSE(GW_facade_texture_name(fac, "/tmp/wall.png", &name));
  // Refused are an empty name, a leading slash or colon, a part that is just two dots after either
  // separator, and a space.
  for (const char* bad : {"", "/abs.png", ":abs.png", "..:x.png", "a/../../x.png", "a b.png"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(GW_facade_texture_name_ok(bad));
  }
  // Two dots are refused only as a whole part; inside a longer part, as in "a..b", they are
  // ordinary characters.
  for (const char* good : {"wall.png", "sub:roof.png", "..x.png", "a..b:c.png"}) {
    SCOPED_TRACE(good);
    EXPECT_TRUE(GW_facade_texture_name_ok(good));
  }
}

TEST_F(FacadeDoc, CountsStayInsideTheirLists) {
  struct Case {
    // Left is served first, right gets what remains, and center takes the rest. With 3 panels,
    // left 1 and right 3 become 1 and 3 - 1 = 2, leaving center 0; with 4 panels, left -1 becomes
    // 0, right stays 1 and center gets 3.
    int n, left, right;
    int want_left, want_center, want_right;
  } cases[] = {
      {3, 1, 0, 1, 2, 0},   // left 1 on 0/3/0
      {3, 1, 3, 1, 0, 2},   // then right 3
      {3, 5, 0, 3, 0, 0},   // more left than panels
      {0, 2, 2, 0, 0, 0},   // no panels at all
      {4, -1, 1, 0, 3, 1},  // negative from a file
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.n << " " << c.left << " " << c.right);
    FacadeWall_t w;
    w.s_panels.assign(size_t(c.n), {0.0f, 1.0f});
    w.t_floors.assign(size_t(c.n), {0.0f, 1.0f});
    // Panels and floors get the same numbers, so one expected triple checks both. Center and
    // middle are not set, as their results follow from the list size.
    w.left = w.bottom = c.left;
    w.right = w.top = c.right;
    GW_hold_wall_counts(&w);
    EXPECT_EQ(std::vector<int>({w.left, w.center, w.right}),
              std::vector<int>({c.want_left, c.want_center, c.want_right}));
    EXPECT_EQ(std::vector<int>({w.bottom, w.middle, w.top}),
              std::vector<int>({c.want_left, c.want_center, c.want_right}));
  }
}

TEST_F(FacadeDoc, ASlopedRoofTakesOneTopFloorOnce) {
  FacadeWall_t w = GW_default_wall();
  w.roof_slope = 20.0;
  // The wall's single floor moves from middle to top, turning 0/1/0 into 0/0/1.
  GW_apply_roof_rule(&w);
  EXPECT_EQ(std::vector<int>({w.bottom, w.middle, w.top}), std::vector<int>({0, 0, 1}));
  // Applying the rule again with another slope must not claim a second top floor.
  w.roof_slope = 40.0;
  GW_apply_roof_rule(&w);
  EXPECT_EQ(std::vector<int>({w.bottom, w.middle, w.top}), std::vector<int>({0, 0, 1}));
  // A wall without floor ranges is left alone.
  FacadeWall_t bare;
  bare.roof_slope = 20.0;
  GW_apply_roof_rule(&bare);
  EXPECT_EQ(std::vector<int>({bare.bottom, bare.middle, bare.top}), std::vector<int>({0, 0, 0}));
}

TEST_F(FacadeDoc, NewStartsADocumentThatOnlySaveWrites) {
  // The browser offers the name of a facade that exists: New leaves it alone.
  const std::string path = dir() + "n.fac";
  ASSERT_TRUE(SaveFacadeObjFile(path.c_str(), example()));
  const std::string before = slurp(path);
  gw_fac.facade = example();
  // These values differ from what a new document might be expected to hold, so the text saved
  // below shows which of them New resets.
  gw_fac.facade.texture_lit = "night.png";
  gw_fac.facade.two_sided = true;
  gw_fac.facade.is_ring = false;
  g_browse_to = path;
  handle_new_facade();
  EXPECT_EQ(std::string(stg.facade_file_name), path);
  EXPECT_EQ(slurp(path), before);
  EXPECT_TRUE(gw_fac.facade.lods.empty());
  EXPECT_FALSE(gw_fac.is_dirty);
  EXPECT_FALSE(gw_fac.has_tex);
  // A new name: no file until Save, which writes the empty document.
  g_browse_to = dir() + "fresh.fac";
  handle_new_facade();
  EXPECT_FALSE(std::filesystem::exists(dir() + "fresh.fac"));
  // New left the document unmarked, yet Save still writes it.
  handle_save_facade();
  // New has emptied the texture and the levels and set the ring back to 1, while the night texture
  // and two_sided carry over from the previous document.
  EXPECT_EQ(slurp(dir() + "fresh.fac"),
            "A\r\n800\r\nFACADE\r\n\r\nTEXTURE \r\nTEXTURE_LIT night.png\r\nRING 1\r\n"
            "TWO_SIDED 1\r\n");
  EXPECT_EQ(slurp(path), before);
  // Cancelled: nothing changes.
  gw_fac.facade = example();
  // An empty answer makes the fake browser report a cancel.
  g_browse_to.clear();
  handle_new_facade();
  EXPECT_EQ(gw_fac.facade.lods.size(), 1u);
}

TEST_F(FacadeDoc, TheTextureIsChosenInsideTheFolderOnly) {
  // The facade's file name must be set first, because its folder decides which textures may be
  // chosen.
  set_file(dir() + "t.fac");
  alert_recorder_class alerts;
  struct Case {
    std::string path;
    const char* name;  // empty: refused, document unchanged
  } cases[] = {
      {dir() + "wall.png", "wall.png"},
      {dir() + "sub/roof.png", "sub:roof.png"},
      {tmp_.path() + "/elsewhere.png", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Name and dirty mark are reset for each case, so a refused choice can be told from one that
    // changed something.
    gw_fac.facade.texture = "before.png";
    gw_fac.is_dirty = false;
    alerts.clear();
    g_browse_to = c.path;
    GW_choose_facade_texture();
    if (*c.name) {
      EXPECT_EQ(gw_fac.facade.texture, c.name);
      EXPECT_EQ(gw_fac.texture_path, c.path);
      EXPECT_TRUE(gw_fac.has_tex);
      EXPECT_TRUE(gw_fac.is_dirty);
      EXPECT_TRUE(alerts.alerts().empty());
    } else {
      EXPECT_EQ(gw_fac.facade.texture, "before.png");
      EXPECT_FALSE(gw_fac.is_dirty);
      ASSERT_EQ(alerts.alerts().size(), 1u);
    }
  }
}

TEST_F(FacadeDoc, ReopenOpenAndSave) {
  const std::string path = dir() + "r.fac";
  ASSERT_TRUE(SaveFacadeObjFile(path.c_str(), example()));
  set_file(path);
  // Marked dirty beforehand to show that reopening clears the mark.
  gw_fac.is_dirty = true;
  GW_reopen_facade();
  EXPECT_TRUE(gw_fac.has_tex);
  EXPECT_FALSE(gw_fac.is_dirty);
  // The full path is put together from the facade's folder and the stored name.
  EXPECT_EQ(gw_fac.texture_path, dir() + "wall.png");
  expect_same(gw_fac.facade, example());

  // Open of a facade without a texture keeps the previous one on screen.
  FacadeObj_t bare = example();
  bare.texture.clear();
  ASSERT_TRUE(SaveFacadeObjFile((dir() + "bare.fac").c_str(), bare));
  g_browse_to = dir() + "bare.fac";
  handle_open_facade();
  EXPECT_EQ(std::string(stg.facade_file_name), dir() + "bare.fac");
  EXPECT_EQ(gw_fac.texture_path, dir() + "wall.png");
  EXPECT_TRUE(gw_fac.has_tex);

  // An unreadable file leaves the document as it was.
  std::ofstream(dir() + "junk.fac") << "not a facade\n";
  // The document now differs from bare.fac, the last file opened, so a failed Open that altered it
  // would show. The file name must stay at bare.fac too.
  gw_fac.facade = example();
  g_browse_to = dir() + "junk.fac";
  handle_open_facade();
  expect_same(gw_fac.facade, example());
  EXPECT_EQ(std::string(stg.facade_file_name), dir() + "bare.fac");

  // Save of an unchanged document writes it again.
  std::filesystem::remove(dir() + "bare.fac");
  handle_save_facade();
  EXPECT_TRUE(std::filesystem::exists(dir() + "bare.fac"));

  // A failed save is reported and the changes stay marked.
  alert_recorder_class alerts;
  gw_fac.is_dirty = true;
  PLAT_set_save_fault(PLAT_FAULT_RENAME);
  handle_save_facade();
  PLAT_set_save_fault(PLAT_FAULT_NONE);
  EXPECT_TRUE(gw_fac.is_dirty);
  EXPECT_EQ(alerts.alerts().size(), 1u);
}

TEST_F(FacadeDoc, AStoredTextureNameMayNotLeaveTheFolder) {
  FacadeObj_t f = example();
  // The writer stores this name as it is; the refusal comes on reopening. The image it points to
  // does exist, so the missing texture is due to the name.
  f.texture = "..:elsewhere.png";
  const std::string path = dir() + "esc.fac";
  ASSERT_TRUE(SaveFacadeObjFile(path.c_str(), f));
  set_file(path);
  alert_recorder_class alerts;
  GW_reopen_facade();
  EXPECT_FALSE(gw_fac.has_tex);
  EXPECT_EQ(alerts.alerts().size(), 1u);
  // A file that cannot be read is forgotten.
  set_file(dir() + "missing.fac");
  // When the read fails, the stored file name is emptied.
  GW_reopen_facade();
  EXPECT_EQ(std::string(stg.facade_file_name), "");
}

TEST_F(FacadeDoc, SaveWithoutAFileAsksForOneFirst) {
  gw_fac.facade = example();
  gw_fac.is_dirty = true;
  // No file has been set, so Save has to get this name from the browser, exactly once, before it
  // writes.
  g_browse_to = dir() + "first.fac";
  handle_save_facade();
  EXPECT_EQ(g_browsed, 1);
  EXPECT_EQ(std::string(stg.facade_file_name), dir() + "first.fac");
  EXPECT_FALSE(gw_fac.is_dirty);
  FacadeObj_t back;
  ASSERT_TRUE(ReadFacadeObjFile((dir() + "first.fac").c_str(), back));
  expect_same(back, example());
}

}  // namespace
