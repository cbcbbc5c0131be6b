// The road network definition reader: small ".net" files made in code, read through the bytes
// form with a substitute resource door, and the two heading functions.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/alert.h"
#include "core/con_struct.h"
#include "core/geometry.h"
#include "core/hl_types.h"
#include "scenery/formats/road_extrude.h"
#include "tests/scenery/formats/fatal_alert_catch.h"
#include "tests/scenery/formats/scenery_io_scope.h"
#include "tests/support/scenery_res_fake.h"
#include "tests/support/test_support.h"

namespace {

const std::string kRoadHead = "I\n800\nROADS\n";

// A test's installation, door and alerts; `pkg` is the folder the definition is read from.
class RoadDef : public ::testing::Test {
 protected:
  RoadDef() : scope_(tmp_.path()), pkg_(tmp_.path() + "pkg/") { door_.find_all = true; }

  // Reads `text` as the file's bytes. Fatal alerts come back as scenery_fatal_struct.
  bool read(const std::string& text, RoadDef_t* def) {
    return def->ReadFromBytes(reinterpret_cast<const unsigned char*>(text.data()),
                              static_cast<long>(text.size()), pkg_);
  }
  // The fatal alert a read raises; its type is -1 when there was none.
  alert_report_struct read_fatal(const std::string& text) {
    RoadDef_t def;
    try {
      read(text, &def);
    } catch (const scenery_fatal_struct& f) {
      return f.report;
    }
    alert_report_struct none{};
    none.type = -1;
    return none;
  }

  temp_folder_class tmp_;
  scenery_io_scope_class scope_;
  std::string pkg_;
  scenery_res_fake_class door_;
  scenery_alerts_class alerts_;
};

std::string road_t_crlf(std::string s) {
  std::string out;
  for (char c : s) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return out;
}
std::string road_t_cr(std::string s) {
  for (char& c : s)
    if (c == '\n') c = '\r';
  return s;
}

TEST_F(RoadDef, HeaderChecks) {
  const struct {
    const char* name;
    std::string text;
    bool ok;
  } cases[] = {
      {"empty", "", false},
      {"other letter", "X\n800\nROADS\nTEXTURE 0 a.png\n", false},
      {"version 700", "I\n700\nROADS\nTEXTURE 0 a.png\n", false},
      {"type word ROAD", "I\n800\nROAD\nTEXTURE 0 a.png\n", false},
      {"type word ROADSX", "I\n800\nROADSX\n", false},
      {"letter A", "A\n800\nROADS\n", true},
      {"header only", kRoadHead, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RoadDef_t def;
    // Whatever was there before goes.
    def.texes = {7};
    def.road_types[3].width = 1.0f;
    EXPECT_EQ(read(c.text, &def), c.ok);
    EXPECT_TRUE(def.texes.empty());
    EXPECT_TRUE(def.texes_lit.empty());
    EXPECT_TRUE(def.offsets.empty());
    EXPECT_TRUE(def.road_types.empty());
  }
  EXPECT_TRUE(door_.calls.empty());
  EXPECT_TRUE(alerts_.alerts.empty());
}

// One body, three kinds of line end; the lines the reader must skip, and the end row.
TEST_F(RoadDef, LineEndsSkippedLinesAndEndRow) {
  const std::string body =
      "# a comment line\n"
      "\n"
      "TEXTURE\tbad.png\n"
      "TEXTURE\n"
      "NOTAKEYWORD 1 2 3\n"
      "  TEXTURE -3 road.png\n"
      "ROAD_TYPE 5 12.5 100 0 0.5 0.25 1\n"
      "SEGMENT 0 8000 0 0 0 1 0.5 1\n"
      "  99\n"
      "TEXTURE_LIT road_lit.png\n"
      "99\n"
      "TEXTURE 0 after.png\n";
  std::vector<RoadDef_t> defs(3);
  const std::string texts[3] = {kRoadHead + body, road_t_crlf(kRoadHead + body), road_t_cr(kRoadHead + body)};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(read(texts[i], &defs[i]));
    const RoadDef_t& d = defs[i];
    ASSERT_EQ(d.texes.size(), 1u);
    EXPECT_EQ(d.texes[0], 1844u);
    EXPECT_EQ(int32_t(d.offsets[0]), -3);
    ASSERT_EQ(d.texes_lit.size(), 1u);  // the "  99" row did not end the body
    ASSERT_EQ(d.road_types.size(), 1u);
    const RoadType& rt = d.road_types.at(5);
    EXPECT_FLOAT_EQ(rt.width, 12.5f);
    EXPECT_FLOAT_EQ(rt.length, 100.0f);
    EXPECT_EQ(rt.tex_index, 0);
    EXPECT_FLOAT_EQ(rt.color[0], 0.5f);
    EXPECT_FLOAT_EQ(rt.color[1], 0.25f);
    EXPECT_FLOAT_EQ(rt.color[2], 1.0f);
    ASSERT_EQ(rt.segments.size(), 1u);
    const SegPart& sp = rt.segments[0];
    EXPECT_FLOAT_EQ(sp.lod_far, 8000.0f);
    EXPECT_FLOAT_EQ(sp.dx[1], 1.0f);
    EXPECT_FLOAT_EQ(sp.dy[1], 0.5f);
    EXPECT_FLOAT_EQ(sp.s[1], 1.0f);
  }
  // Only the two names after the skipped lines were looked for, in order.
  const auto locs = door_.calls_of("locate_secondary");
  ASSERT_EQ(locs.size(), 6u);  // two per read
  EXPECT_EQ(locs[0].path, "road.png");
  EXPECT_EQ(locs[0].args, (std::vector<int>{ZAD_RES_TEXTURE, ZAD_RES_NETWORK, 1}));
  EXPECT_EQ(locs[1].path, "road_lit.png");
}

TEST_F(RoadDef, TexturesLitTexturesAndLoadArguments) {
  door_.find_all = false;  // the real locator: only the files on disk are found
  std::filesystem::create_directories(pkg_);
  TEST_write_file(pkg_ + "a.png", "x");
  TEST_write_file(pkg_ + "b.png", "x");
  RoadDef_t def;
  ASSERT_TRUE(read(kRoadHead + "TEXTURE 1 a.png\nTEXTURE_LIT nolit.png\nTEXTURE 2 b.bmp\n"
                           "TEXTURE_LIT a.png\n",
                   &def));
  EXPECT_EQ(def.texes, (std::vector<uint32_t>{1844, 1845}));
  EXPECT_EQ(def.offsets, (std::vector<uint32_t>{1, 2}));
  // The missing lit image is a 0 entry; a lit image loaded before shares its reference.
  EXPECT_EQ(def.texes_lit, (std::vector<uint32_t>{0, 1844}));
  EXPECT_TRUE(alerts_.alerts.empty());
  const auto loads = door_.calls_of("load_texture");
  ASSERT_EQ(loads.size(), 3u);
  EXPECT_EQ(loads[0].args, (std::vector<int>{1, -100, 1844, -114}));
  EXPECT_EQ(loads[0].path, pkg_ + "a.png");
  EXPECT_EQ(loads[1].path, pkg_ + "b.png");  // found in its PNG form
  EXPECT_EQ(loads[2].args, (std::vector<int>{0, -100, 1844, -114}));
}

TEST_F(RoadDef, ScaleDividesTextureS) {
  RoadDef_t def;
  ASSERT_TRUE(read(kRoadHead +
                       "SEGMENT 0 1 0 0 4 1 0 128\n"
                       "SCALE 256\n"
                       "SEGMENT 0 1000 0 0 0 1 0 128\n"
                       "SCALE 1.0\n"
                       "SEGMENT 0 1 0 0 3 1 0 7\n"
                       "SCALE 0\n"
                       "SEGMENT 0 1 0 0 2 1 0 9\n",
                   &def));
  const auto& segs = def.road_types.at(0).segments;  // before any ROAD_TYPE: type 0
  ASSERT_EQ(segs.size(), 4u);
  EXPECT_FLOAT_EQ(segs[0].s[0], 4.0f);
  EXPECT_FLOAT_EQ(segs[0].s[1], 128.0f);
  EXPECT_FLOAT_EQ(segs[1].s[0], 0.0f);
  EXPECT_FLOAT_EQ(segs[1].s[1], 0.5f);
  EXPECT_FLOAT_EQ(segs[2].s[1], 7.0f);
  // SCALE 0 would divide by zero: s stays as written, with a line in the log.
  EXPECT_FLOAT_EQ(segs[3].s[0], 2.0f);
  EXPECT_FLOAT_EQ(segs[3].s[1], 9.0f);
  EXPECT_NE(scope_.take_log().find("SCALE 0"), std::string::npos);
}

TEST_F(RoadDef, RoadTypesPartsAndWires) {
  RoadDef_t def;
  ASSERT_TRUE(read(kRoadHead +
                       "TEXTURE 0 a.png\n"
                       "TEXTURE_LIT a_lit.png\n"
                       "SEGMENT 1 2 0 0 0 1 0 1\n"
                       "ROAD_TYPE 7 10 50 0 1 1 1\n"
                       "SEGMENT 0 100 0 0 0 1 0 1\n"
                       "WIRE 0 5000 0.1 9 0.4\n"
                       "ROAD_TYPE 7 20 60 3 0 0.5 0\n"
                       "SEGMENT 0 200 0 0 0 1 0 1\n"
                       "ROAD_TYPE 8 1 0 0 0 0 0\n",
                   &def));
  ASSERT_EQ(def.road_types.size(), 3u);
  // A part before any ROAD_TYPE keeps the zero values of a type no ROAD_TYPE line set.
  const RoadType& t0 = def.road_types.at(0);
  EXPECT_EQ(t0.segments.size(), 1u);
  EXPECT_EQ(t0.width, 0.0f);
  EXPECT_EQ(t0.tex_index, 0);
  EXPECT_FALSE(t0.has_wires);

  const RoadType& t7 = def.road_types.at(7);
  EXPECT_FLOAT_EQ(t7.width, 20.0f);
  EXPECT_FLOAT_EQ(t7.length, 60.0f);
  EXPECT_EQ(t7.tex_index, 3);
  EXPECT_FLOAT_EQ(t7.color[1], 0.5f);
  EXPECT_FALSE(t7.has_wires);  // the second ROAD_TYPE line cleared it
  ASSERT_EQ(t7.segments.size(), 2u);
  EXPECT_FLOAT_EQ(t7.segments[1].lod_far, 200.0f);
  ASSERT_EQ(t7.wires.size(), 1u);
  const WireSpec& w = t7.wires[0];
  EXPECT_FLOAT_EQ(w.lod_far, 5000.0f);
  EXPECT_FLOAT_EQ(w.dx, 0.1f);
  EXPECT_FLOAT_EQ(w.dy, 9.0f);
  EXPECT_FLOAT_EQ(w.droop_rat, 0.4f);
  EXPECT_FLOAT_EQ(w.min_dis, 100.0f);
  EXPECT_NEAR(w.max_dis, 8 * 1852.0, 0.5);  // eight nautical miles

  // The wire texture closes the lists; the lit list grows because it has entries.
  EXPECT_EQ(def.texes, (std::vector<uint32_t>{1844, 349}));
  EXPECT_EQ(def.offsets, (std::vector<uint32_t>{0, 0}));
  EXPECT_EQ(def.texes_lit, (std::vector<uint32_t>{1845, 0}));
  // A length of 0 keeps t at 0: the read says so in the log.
  EXPECT_NE(scope_.take_log().find("road type 8"), std::string::npos);

  // Without lit textures the lit list stays empty; without wires there is no extra entry.
  RoadDef_t plain, wired;
  ASSERT_TRUE(read(kRoadHead + "TEXTURE 0 a.png\nROAD_TYPE 1 5 5 0 0 0 0\n", &plain));
  EXPECT_EQ(plain.texes.size(), 1u);
  ASSERT_TRUE(read(kRoadHead + "WIRE 0 1 0 5 0\n", &wired));
  EXPECT_EQ(wired.texes, (std::vector<uint32_t>{349}));
  EXPECT_TRUE(wired.texes_lit.empty());
}

TEST_F(RoadDef, FieldsAcrossLinesAndNumberForms) {
  RoadDef_t lf, crlf_def;
  // Five fields on the ROAD_TYPE line: the colour's last two come from the next line.
  const std::string text = kRoadHead + "ROAD_TYPE 3 -0.5x 7 1 .25\n+3 12.\n";
  // A width of 0 or less is fatal; give a positive one with the odd forms in the other fields.
  const std::string good = kRoadHead + "ROAD_TYPE 3 +3 12. 1 .25\n-0.5 0.75\n";
  ASSERT_TRUE(read(good, &lf));
  const RoadType& a = lf.road_types.at(3);
  EXPECT_FLOAT_EQ(a.width, 3.0f);
  EXPECT_FLOAT_EQ(a.length, 12.0f);
  EXPECT_EQ(a.tex_index, 1);
  EXPECT_FLOAT_EQ(a.color[0], 0.25f);
  EXPECT_FLOAT_EQ(a.color[1], -0.5f);
  EXPECT_FLOAT_EQ(a.color[2], 0.75f);
  // With CR LF the CR ends the last real field and the LF reads as a field of 0.
  ASSERT_TRUE(read(road_t_crlf(good), &crlf_def));
  const RoadType& b = crlf_def.road_types.at(3);
  EXPECT_FLOAT_EQ(b.color[0], 0.25f);
  EXPECT_FLOAT_EQ(b.color[1], 0.0f);
  EXPECT_FLOAT_EQ(b.color[2], -0.5f);
  // "-0.5x": the 'x' folds in as a digit, and the sign still holds.
  const alert_report_struct r = read_fatal(text);
  EXPECT_EQ(r.lines[0], "Road segment not greater than 0!");
}

TEST_F(RoadDef, ObjectsLoadWithProgramRelativePaths) {
  RoadDef_t def;
  ASSERT_TRUE(read(kRoadHead +
                       "ROAD_TYPE 2 10 10 0 0 0 0\n"
                       "OBJECT lamp.obj 0.25 90 1 30 5\n"
                       "OBJECT lamp.obj 1 0 0 0 0\n"
                       "OBJECT pole.obj 0 0 -1 0 0\n",
                   &def));
  const auto& objs = def.road_types.at(2).objects;
  ASSERT_EQ(objs.size(), 3u);
  EXPECT_FLOAT_EQ(objs[0].dx, 0.25f);
  EXPECT_DOUBLE_EQ(objs[0].rotation, 90.0);
  EXPECT_TRUE(objs[0].on_ground);
  EXPECT_FLOAT_EQ(objs[0].dist, 30.0f);
  EXPECT_FLOAT_EQ(objs[0].offset, 5.0f);
  EXPECT_FALSE(objs[1].on_ground);
  EXPECT_FALSE(objs[2].on_ground);
  EXPECT_EQ(objs[0].model_index, objs[1].model_index);  // one model per path
  EXPECT_NE(objs[0].model_index, objs[2].model_index);
  ASSERT_GE(objs[2].model_index, 0);
  EXPECT_EQ(vec_mod[objs[2].model_index].path, "pkg/pole.obj");
  const auto builds = door_.calls_of("build_obs");
  ASSERT_EQ(builds.size(), 3u);
  EXPECT_EQ(builds[0].path, "pkg/lamp.obj");
  EXPECT_EQ(builds[0].args, (std::vector<int>{1, 0}));
  const auto locs = door_.calls_of("locate_secondary");
  EXPECT_EQ(locs[0].args, (std::vector<int>{ZAD_RES_OBJECT, ZAD_RES_NETWORK, 1}));

  // An unloaded model is stored as -1.
  door_.missing_objects.insert("pkg/gone.obj");
  ASSERT_TRUE(read(kRoadHead + "OBJECT gone.obj 0 0 0 0 0\n", &def));
  EXPECT_EQ(def.road_types.at(0).objects.at(0).model_index, -1);
}

TEST_F(RoadDef, FatalAlertsNameTheFile) {
  door_.find_all = false;
  std::filesystem::create_directories(pkg_);
  TEST_write_file(pkg_ + "bad.png", "x");
  door_.unloadable.insert(pkg_ + "bad.png");
  const struct {
    const char* name;
    std::string body;
    std::vector<std::string> lines;
  } cases[] = {
      {"missing day texture", "TEXTURE 0 none.png\n",
       {"Error, could not locate image for terrain", "", pkg_, "none.png"}},
      {"unsafe name", "TEXTURE 0 ../x.png\n",
       {"Error, could not locate image for terrain", "", pkg_, "../x.png"}},
      {"texture that does not load", "TEXTURE 0 bad.png\n",
       {"Error, could not load image for terrain", pkg_, "bad.png", pkg_ + "bad.png"}},
      {"zero width", "ROAD_TYPE 1 0 10 0 0 0 0\n", {"Road segment not greater than 0!", "", "", ""}},
      {"negative width", "ROAD_TYPE 1 -2 10 0 0 0 0\n",
       {"Road segment not greater than 0!", "", "", ""}},
      {"missing object", "OBJECT lamp.obj 0 0 0 0 0\n",
       {"Unable to locate object definition", "", "", "lamp.obj"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    scope_.take_log();
    const alert_report_struct r = read_fatal(kRoadHead + c.body);
    ASSERT_EQ(r.type, ALERT_FATAL);
    EXPECT_EQ(r.file, "road_extrude");
    EXPECT_EQ(std::vector<std::string>(r.lines, r.lines + 4), c.lines);
    const std::string log = scope_.take_log();
    EXPECT_NE(log.find(c.lines[0]), std::string::npos);
    if (std::string(c.name) == "missing object") {  // the locator's tries come first
      EXPECT_NE(log.find("lamp.obj"), log.rfind("lamp.obj"));
    }
  }
}

// The editor's preview mode: the same refusals without any alert, the definition empty and the
// textures taken before the refusal given back; a sound file reads as the simulator reads it.
TEST_F(RoadDef, PreviewModeRefusesSilentlyAndGivesBackItsTextures) {
  door_.find_all = false;
  std::filesystem::create_directories(pkg_);
  for (const char* name : {"good.png", "lit.png", "bad.png"}) TEST_write_file(pkg_ + name, "x");
  door_.unloadable.insert(pkg_ + "bad.png");
  const std::string good = "TEXTURE 0 good.png\nTEXTURE_LIT lit.png\n";
  const struct {
    const char* name;
    std::string body;
  } cases[] = {
      {"missing day texture", good + "TEXTURE 0 none.png\n"},
      {"texture that does not load", good + "TEXTURE 0 bad.png\n"},
      {"zero width", good + "ROAD_TYPE 1 0 10 0 0 0 0\n"},
      {"missing object", good + "ROAD_TYPE 1 6 10 0 0 0 0\nOBJECT lamp.obj 0 0 0 0 0\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    door_.calls.clear();
    RoadDef_t def;
    const std::string text = kRoadHead + c.body;
    bool ok = true;
    EXPECT_NO_THROW(ok = def.ReadFromBytes(reinterpret_cast<const unsigned char*>(text.data()),
                                           long(text.size()), pkg_, true));
    EXPECT_FALSE(ok);
    EXPECT_TRUE(def.texes.empty() && def.texes_lit.empty() && def.offsets.empty() &&
                def.road_types.empty());
    std::vector<int> unloaded;
    for (const auto& call : door_.calls_of("unload_texture")) unloaded.push_back(call.args[0]);
    std::sort(unloaded.begin(), unloaded.end());
    EXPECT_EQ(unloaded, (std::vector<int>{door_.refs.at(pkg_ + "good.png"),
                                          door_.refs.at(pkg_ + "lit.png")}));
    // Nothing the preview loads is required.
    for (const auto& call : door_.calls_of("load_texture")) EXPECT_EQ(call.args[0], 0);
  }
  RoadDef_t def;
  const std::string text = kRoadHead + good + "ROAD_TYPE 1 6 10 0 0 0 0\n";
  EXPECT_TRUE(def.ReadFromBytes(reinterpret_cast<const unsigned char*>(text.data()),
                                long(text.size()), pkg_, true));
  EXPECT_EQ(def.texes.size(), 1u);
  EXPECT_EQ(def.road_types.at(1).width, 6.0f);
}

// A found object outside the program folder cannot be made relative to it by cutting a prefix:
// it counts as not found.
TEST_F(RoadDef, ObjectOutsideTheProgramFolderIsNotFound) {
  RoadDef_t def;
  const std::string text = kRoadHead + "OBJECT lamp.obj 0 0 0 0 0\n";
  alert_report_struct r{};
  try {
    def.ReadFromBytes(reinterpret_cast<const unsigned char*>(text.data()), long(text.size()),
                      "/elsewhere/x/");
  } catch (const scenery_fatal_struct& f) {
    r = f.report;
  }
  EXPECT_EQ(r.lines[0], "Unable to locate object definition");
  EXPECT_TRUE(door_.calls_of("build_obs").empty());
}

TEST_F(RoadDef, ReadFromDefMapsTheFile) {
  door_.find_all = false;
  std::filesystem::create_directories(pkg_);
  TEST_write_file(pkg_ + "road.png", "x");
  TEST_write_file(pkg_ + "roads.net", road_t_crlf(kRoadHead + "TEXTURE 0 road.png\nROAD_TYPE 1 6 50 0 0 0 0\n"));
  RoadDef_t def;
  EXPECT_TRUE(def.ReadFromDef((pkg_ + "roads.net").c_str()));
  EXPECT_EQ(def.texes, (std::vector<uint32_t>{1844}));
  EXPECT_EQ(door_.calls_of("load_texture").at(0).path, pkg_ + "road.png");
  // A missing file is refused and leaves the definition empty.
  EXPECT_FALSE(def.ReadFromDef((pkg_ + "none.net").c_str()));
  EXPECT_TRUE(def.texes.empty());
  EXPECT_TRUE(def.road_types.empty());
  def.texes = {1};
  def.Clear();
  def.Clear();
  EXPECT_TRUE(def.texes.empty());
}

TEST(RoadHeadings, FromDirections) {
  con_struct saved = con;
  con.radtodeg = static_cast<float>(180.0 / M_PI);
  const struct {
    double x, z, want;
  } cases[] = {{0, -1, 0}, {1, 0, 90}, {0, 1, 180}, {-1, 0, -90}, {2, -2, 45}, {0, 0, 180}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.z);
    Vector2 d(c.x, c.z);
    EXPECT_NEAR(heading_from_one_dir(d), c.want, 1e-4);
  }
  Vector2 east(1, 0), north(0, -1);
  EXPECT_NEAR(heading_from_two_dirs(east, north), 45.0, 1e-4);
  Vector2 south(0, 1);
  EXPECT_NEAR(heading_from_two_dirs(north, south), 180.0, 1e-4);  // opposite: the zero vector
  con = saved;
}

}  // namespace
