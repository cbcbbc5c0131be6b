// The facade file reader: the editor's layout (plain and zipped), header and record rules, and
// the locale-free number reading.
#include <gtest/gtest.h>
#include <zip.h>

#include <cstdio>
#include <locale>
#include <string>
#include <vector>

#include "scenery/formats/facade_obj.h"
#include "tests/support/test_support.h"

namespace {

// The three header lines that the rule tests put before their own records. They end in LF alone,
// while fct_editor_file writes CR LF, so both line ends go through the reader.
const char* const kFctHeader = "A\n800\nFACADE\n";

// Six decimals as "%f" gives them: 12.5 becomes "12.500000". Text beyond 63 characters would be
// cut by snprintf, far above the values used here.
std::string fct_f(double v) {
  char buf[64];
  std::snprintf(buf, sizeof(buf), "%f", v);
  return buf;
}

// The editor's layout: CR LF ends, two-blank and four-blank indents, six decimals.
std::string fct_editor_file(const FacadeObj_t& o) {
  std::string s = "A\r\n800\r\nFACADE\r\n\r\n";
  s += "TEXTURE " + o.texture + "\r\n";
  // An empty lit texture writes no line at all, because a bare keyword would be a different input
  // from an absent record.
  if (!o.texture_lit.empty()) s += "TEXTURE_LIT " + o.texture_lit + "\r\n";
  s += std::string("RING ") + (o.is_ring ? "1" : "0") + "\r\n";
  s += std::string("TWO_SIDED ") + (o.two_sided ? "1" : "0") + "\r\n";
  for (const FacadeLOD_t& l : o.lods) {
    s += "LOD " + fct_f(l.lod_near) + " " + fct_f(l.lod_far) + "\r\n";
    // roof_t is indexed by the length of roof_s, so a record handed in must have both lists
    // equally long.
    for (size_t k = 0; k < l.roof_s.size(); ++k)
      s += "  ROOF " + fct_f(l.roof_s[k]) + " " + fct_f(l.roof_t[k]) + "\r\n";
    for (const FacadeWall_t& w : l.walls) {
      s += "  WALL " + fct_f(w.min_width) + " " + fct_f(w.max_width) + "\r\n";
      s += "    SCALE " + fct_f(w.x_scale) + " " + fct_f(w.y_scale) + "\r\n";
      s += "    ROOF_SLOPE " + fct_f(w.roof_slope) + "\r\n";
      // k runs on across the three panel groups, since s_panels holds left, center and right pairs
      // end to end. With counts 1, 2, 1, pair 0 is written as LEFT, pairs 1 and 2 as CENTER and
      // pair 3 as RIGHT. The counts must not add up to more than the list holds.
      size_t k = 0;
      const char* panel_names[3] = {"LEFT", "CENTER", "RIGHT"};
      const int panel_counts[3] = {w.left, w.center, w.right};
      for (int c = 0; c < 3; ++c)
        for (int i = 0; i < panel_counts[c]; ++i, ++k)
          s += std::string("    ") + panel_names[c] + " " + fct_f(w.s_panels[k].first) + " " +
               fct_f(w.s_panels[k].second) + "\r\n";
      // The floors have their own list, again bottom to top in one run, so the index starts over.
      k = 0;
      const char* floor_names[3] = {"BOTTOM", "MIDDLE", "TOP"};
      const int floor_counts[3] = {w.bottom, w.middle, w.top};
      for (int c = 0; c < 3; ++c)
        for (int i = 0; i < floor_counts[c]; ++i, ++k)
          s += std::string("    ") + floor_names[c] + " " + fct_f(w.t_floors[k].first) + " " +
               fct_f(w.t_floors[k].second) + "\r\n";
    }
  }
  return s;
}

// Compares two records field by field without tolerance. The size assertions come before the loops
// because the loops index both lists by the length of the first; a failed one leaves this helper
// but not the test that called it.
void fct_expect_equal(const FacadeObj_t& a, const FacadeObj_t& b) {
  EXPECT_EQ(a.texture, b.texture);
  EXPECT_EQ(a.texture_lit, b.texture_lit);
  EXPECT_EQ(a.is_ring, b.is_ring);
  EXPECT_EQ(a.two_sided, b.two_sided);
  ASSERT_EQ(a.lods.size(), b.lods.size());
  for (size_t i = 0; i < a.lods.size(); ++i) {
    SCOPED_TRACE(i);
    const FacadeLOD_t &la = a.lods[i], &lb = b.lods[i];
    EXPECT_EQ(la.lod_near, lb.lod_near);
    EXPECT_EQ(la.lod_far, lb.lod_far);
    EXPECT_EQ(la.roof_s, lb.roof_s);
    EXPECT_EQ(la.roof_t, lb.roof_t);
    ASSERT_EQ(la.walls.size(), lb.walls.size());
    for (size_t j = 0; j < la.walls.size(); ++j) {
      SCOPED_TRACE(j);
      const FacadeWall_t &wa = la.walls[j], &wb = lb.walls[j];
      EXPECT_EQ(wa.min_width, wb.min_width);
      EXPECT_EQ(wa.max_width, wb.max_width);
      EXPECT_EQ(wa.x_scale, wb.x_scale);
      EXPECT_EQ(wa.y_scale, wb.y_scale);
      EXPECT_EQ(wa.roof_slope, wb.roof_slope);
      EXPECT_EQ(wa.s_panels, wb.s_panels);
      EXPECT_EQ(wa.t_floors, wb.t_floors);
      EXPECT_EQ(wa.left, wb.left);
      EXPECT_EQ(wa.center, wb.center);
      EXPECT_EQ(wa.right, wb.right);
      EXPECT_EQ(wa.bottom, wb.bottom);
      EXPECT_EQ(wa.middle, wb.middle);
      EXPECT_EQ(wa.top, wb.top);
    }
  }
}

// A wall whose counts agree with its lists: 1 + 2 + 1 panels and 1 + 1 + 1 floors. The seed shifts
// x_scale and roof_slope, so seed 1 gives 13.5 and 31, and a wall read into the wrong place shows
// up. The fractions are multiples of one eighth, which six decimals hold exactly.
FacadeWall_t fct_wall(double min_w, double max_w, int seed) {
  FacadeWall_t w;
  w.min_width = min_w;
  w.max_width = max_w;
  w.x_scale = 12.5 + seed;
  w.y_scale = 3.25;
  w.roof_slope = 30.0 + seed;
  w.s_panels = {{0.0f, 0.125f}, {0.125f, 0.625f}, {0.625f, 0.75f}, {0.75f, 1.0f}};
  w.left = 1;
  w.center = 2;
  w.right = 1;
  w.t_floors = {{0.0f, 0.25f}, {0.25f, 0.5f}, {0.5f, 0.75f}};
  w.bottom = 1;
  w.middle = 1;
  w.top = 1;
  return w;
}

// Numbers the editor writes with six decimals read back exactly at their stored widths.
FacadeObj_t fct_editor_record() {
  FacadeObj_t o;
  o.texture = "walls/brick.png";
  o.texture_lit = "walls/brick_lit.png";
  o.is_ring = true;
  o.two_sided = false;
  for (int l = 0; l < 2; ++l) {
    FacadeLOD_t lod;
    lod.lod_near = l == 0 ? 0.0f : 2000.0f;
    lod.lod_far = l == 0 ? 2000.0f : 500.0f;  // far below near is kept as read
    lod.roof_s = {0.0, 0.5, 1.0};
    lod.roof_t = {0.25, 0.75, 0.5};
    // The second wall of level 0 and the first of level 1 share seed 1, but their width ranges
    // differ, so no two walls of the record are equal.
    lod.walls = {fct_wall(0.0, 20.0, l), fct_wall(20.0, 1000.0, l + 1)};
    o.lods.push_back(lod);
  }
  return o;
}

// Packs the text as one deflated entry. The entry is called brick.fac whatever the archive is
// called, so the reader cannot depend on the two names matching. Closing the entry and then the
// archive is what writes the zip directory; the file cannot be read as a zip before that.
void fct_write_zip(const std::string& path, const std::string& data) {
  zipFile z = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
  ASSERT_NE(z, nullptr);
  zip_fileinfo zi = {};
  ASSERT_EQ(zipOpenNewFileInZip64(z, "brick.fac", &zi, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                  Z_DEFAULT_COMPRESSION, 0),
            ZIP_OK);
  ASSERT_EQ(zipWriteInFileInZip(z, data.data(), static_cast<unsigned>(data.size())), ZIP_OK);
  ASSERT_EQ(zipCloseFileInZip(z), ZIP_OK);
  ASSERT_EQ(zipClose(z, nullptr), ZIP_OK);
}

// Rewrites the same t.fac at each call and hands obj over as it stands, so a caller can fill it
// beforehand and see which fields the reader resets.
bool fct_read(const temp_folder_class& dir, const std::string& text, FacadeObj_t& obj) {
  TEST_write_file(dir / "t.fac", text);
  return ReadFacadeObjFile((dir / "t.fac").c_str(), obj);
}

}  // namespace

TEST(FacadeFile, ReadsTheEditorsLayoutPlainAndZipped) {
  temp_folder_class dir;
  const FacadeObj_t expected = fct_editor_record();
  const std::string text = fct_editor_file(expected);
  TEST_write_file(dir / "brick.fac", text);
  fct_write_zip(dir / "brick_zipped.fac", text);
  for (const char* name : {"brick.fac", "brick_zipped.fac"}) {
    SCOPED_TRACE(name);
    // A new record for each file, so the zipped read cannot pass on values left by the plain one.
    FacadeObj_t got;
    ASSERT_TRUE(ReadFacadeObjFile((dir / name).c_str(), got));
    fct_expect_equal(got, expected);
  }
}

TEST(FacadeFile, HeaderCases) {
  temp_folder_class dir;
  const struct {
    const char* name;
    std::string text;
    bool ok;
  } cases[] = {
      {"three lines alone", kFctHeader, true},
      {"blank and comment lines around", "\n# c\nI\n\n  # x\n800\n\nFACADE\n", true},
      {"two tokens first", "A B\n800\nFACADE\n", false},
      {"lower-case a", "a\n800\nFACADE\n", false},
      {"another letter", "B\n800\nFACADE\n", false},
      {"800 and more", "A\n800 x\nFACADE extra\n", true},
      {"801", "A\n801\nFACADE\n", false},
      {"0800", "A\n0800\nFACADE\n", false},
      {"first line only", "A\n", false},
      {"first two only", "A\n800\n", false},
      {"first two, no end", "A\n800", false},
      {"CR CR LF", "A\r\r\n800\r\r\nFACADE\r\r\nRING 0\r\r\n", true},
      {"empty file", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FacadeObj_t o;
    // Values a reader could leave behind. Apart from the texture name they must be gone
    // afterwards, even when the header is refused or the file is empty.
    o.texture = "kept.png";
    o.texture_lit = "lit.png";
    o.two_sided = true;
    o.lods.resize(2);
    EXPECT_EQ(fct_read(dir, c.text, o), c.ok);
    EXPECT_TRUE(o.lods.empty());
    // A ring is what a file gets without a RING line, and the CR CR LF case is the one that
    // carries RING 0. Comparing with a std::string compares the text and not the pointers.
    EXPECT_EQ(o.is_ring, c.name != std::string("CR CR LF"));
    EXPECT_FALSE(o.two_sided);
    EXPECT_TRUE(o.texture_lit.empty());
    EXPECT_EQ(o.texture, "kept.png");
  }
  FacadeObj_t o;
  EXPECT_FALSE(ReadFacadeObjFile((dir / "missing.fac").c_str(), o));
}

TEST(FacadeFile, RecordRules) {
  temp_folder_class dir;
  FacadeObj_t o;
  // One file with a good record beside each bad one, so the checks below show both what is taken
  // and what is dropped. A record with the wrong number of operands, an unknown keyword, or a wall
  // or panel line without its parent is skipped and reading goes on.
  ASSERT_TRUE(fct_read(dir,
                       std::string(kFctHeader) +
                           "TEXTURE a.png # the wall\n"
                           "TEXTURE b.png c.png\n"
                           "RING word\n"
                           "WALL 1 2\n"        // no level yet
                           "LOD 0 far\n"
                           "SCALE 1 1\n"       // no wall in this level yet
                           "ROOF 1 2 3\n"      // three operands
                           "ROOF 0.5 0.25\n"
                           "WALL 0 10\n"
                           "SCALE 1 2\n"
                           "SCALE 3 4\n"
                           "LEFT 0 0.1\n"
                           "CENTER 0.1 0.9\n"
                           "RIGHT 0.9 1\n"
                           "BOTTOM 0 0.2\n"
                           "BOTTOM 0.2 0.4\n"
                           "TOP 0.8 1\n"
                           "MIDDLE 1\n"        // one operand short
                           "ZOOM 1 2\n"
                           "LOD 5 6\n"
                           "LEFT 0 1\n",        // the new level has no wall yet
                       o));
  // The comment after a.png is cut before the operands are counted, while the line with two names
  // is dropped and does not replace the first.
  EXPECT_EQ(o.texture, "a.png");
  EXPECT_FALSE(o.is_ring);
  ASSERT_EQ(o.lods.size(), 2u);
  EXPECT_EQ(o.lods[0].lod_near, 0.0f);
  // The operand "far" has no leading number and reads as 0; the level itself is still made.
  EXPECT_EQ(o.lods[0].lod_far, 0.0f);
  EXPECT_EQ(o.lods[0].roof_s, std::vector<double>{0.5});
  EXPECT_EQ(o.lods[0].roof_t, std::vector<double>{0.25});
  ASSERT_EQ(o.lods[0].walls.size(), 1u);
  const FacadeWall_t& w = o.lods[0].walls[0];
  // A second SCALE replaces the first, unlike panel and floor lines, which add to their lists.
  EXPECT_EQ(w.x_scale, 3.0);
  EXPECT_EQ(w.y_scale, 4.0);
  // Three pairs also show that the LEFT after the second LOD was not added to the last wall of the
  // level before.
  EXPECT_EQ(w.s_panels, (std::vector<std::pair<float, float>>{{0.0f, 0.1f}, {0.1f, 0.9f}, {0.9f, 1.0f}}));
  // Packs three counts into decimal digits: 1 + 10 + 100 is 111 when each is one.
  EXPECT_EQ(w.left + w.center * 10 + w.right * 100, 111);
  // Two BOTTOM lines and one TOP make three; the short MIDDLE line adds neither a pair nor a
  // count.
  EXPECT_EQ(w.t_floors.size(), 3u);
  EXPECT_EQ(w.bottom, 2);
  EXPECT_EQ(w.middle, 0);
  EXPECT_EQ(w.top, 1);
  EXPECT_TRUE(o.lods[1].walls.empty());

  // The operand is read as a decimal whole number and anything but zero means true. A number too
  // long for an integer still counts as true, and x1 has no leading digits, so it is 0. Since a
  // read starts with ring true and two-sided false, the two checks together show that both lines
  // were really used.
  const struct {
    const char* operand;
    bool ring;
  } rings[] = {{"0", false}, {"2", true}, {"-1", true}, {"000", false},
               {"123456789012345678901234567890", true}, {"x1", false}};
  for (const auto& r : rings) {
    SCOPED_TRACE(r.operand);
    ASSERT_TRUE(fct_read(dir, std::string(kFctHeader) + "RING " + r.operand + "\nTWO_SIDED " + r.operand + "\n", o));
    EXPECT_EQ(o.is_ring, r.ring);
    EXPECT_EQ(o.two_sided, r.ring);
  }

  // A NUL inside a TEXTURE line ends its tokens.
  ASSERT_TRUE(fct_read(dir, std::string(kFctHeader) + std::string("TEXTURE x.png\0 y\n", 16), o));
  EXPECT_EQ(o.texture, "x.png");
}

// A locale facet that makes streams expect "12,5", so a reader relying on the global locale would
// stop at the point in "12.5".
class comma_decimal_class : public std::numpunct<char> {
 protected:
  char do_decimal_point() const override { return ','; }
};

TEST(FacadeFile, NumbersAreDecimalAndLocaleFree) {
  temp_folder_class dir;
  // The longest decimal number at the start of the token counts and the rest is ignored: "1e"
  // gives 1 and "2.5e-1x" gives 0.25. Hexadecimal stops at the x and leaves 0. Words such as inf
  // and nan, and values beyond a double, give 0 and never a non-finite number.
  const struct {
    const char* token;
    double value;
  } cases[] = {
      {"12.5abc", 12.5}, {"abc", 0.0}, {"-.5", -0.5}, {".5", 0.5}, {"5.", 5.0}, {"1e3", 1000.0},
      {"1e", 1.0},       {"+2", 2.0},  {"inf", 0.0},  {"nan", 0.0}, {"0x1p3", 0.0}, {"0x10", 0.0},
      {"1e999", 0.0},    {"-", 0.0},   {"2.5e-1x", 0.25},
  };
  for (int pass = 0; pass < 2; ++pass) {
    std::locale was;
    // The new locale takes over the facet and deletes it with its last reference. The previous
    // global locale is kept for the restore at the end of the pass.
    if (pass == 1) was = std::locale::global(std::locale(std::locale::classic(), new comma_decimal_class));
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.token) + (pass ? " (decimal comma)" : ""));
      FacadeObj_t o;
      ASSERT_TRUE(fct_read(dir, std::string(kFctHeader) + "LOD 0 1\nWALL 0 1\nSCALE " + c.token + " 0\n", o));
      ASSERT_EQ(o.lods.size(), 1u);
      ASSERT_EQ(o.lods[0].walls.size(), 1u);
      // x_scale is a double, so the token's value is compared without any narrowing to float.
      EXPECT_EQ(o.lods[0].walls[0].x_scale, c.value);
    }
    FacadeObj_t o;
    // Level distances are floats: 1e39 fits a double but exceeds the float maximum of about
    // 3.4e38, while 1e38 stays in range.
    ASSERT_TRUE(fct_read(dir, std::string(kFctHeader) + "LOD 1e39 1e38\n", o));
    EXPECT_EQ(o.lods[0].lod_near, 0.0f);  // beyond a float
    EXPECT_EQ(o.lods[0].lod_far, 1e38f);
    if (pass == 1) std::locale::global(was);
  }
}
