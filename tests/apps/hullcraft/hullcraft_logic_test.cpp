// The aircraft editor without a window: its keys, the view commands, the main screen's format,
// the save path rule and the preferences file.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>

#include "apps/hullcraft/hullcraft_app.h"
#include "apps/hullcraft/hullcraft_docs.h"
#include "apps/hullcraft/stg_struct.h"
#include "core/acf_struct.h"
#include "core/alert.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/program.h"
#include "core/records_reset.h"
#include "core/zoom.h"
#include "tests/support/global_guard.h"
#include "tests/support/test_support.h"

namespace {

// Gives each test the same start: the aircraft editor as the running program, aircraft 0 cleared,
// no window open and the 3-D view at a known place and attitude. The tests below build on these
// values, for example on dob_x and dob_y being 0 before the first pan.
class HullcraftLogic : public ::testing::Test {
 protected:
  global_guard_class guard_;
  void SetUp() override {
    app_program = PROG_HULLCRAFT;
    clear_acf(0);
    // Zeroed as raw bytes so that padding has a known value too; the tests compare whole stg
    // images with memcmp.
    std::memset(static_cast<void*>(&stg), 0, sizeof(stg));
    mnw.top_win = 0;
    flt[0].the = 0.0f;
    flt[0].psi = 250.0f;
    flt[0].phi = -30.0f;
    flt[0].dob_x = flt[0].dob_y = 0.0;
    flt[0].dob_z = -10.0;
    // The memset has just made both zooms 0. The zoom tests count from 1, such as the 1.005
    // expected after one fine step.
    stg.bod_zoom = stg.tex_zoom = 1.0f;
  }
  std::string prefs() const { return tmp_ / "h.prf"; }
  temp_folder_class tmp_;
};

// ---- preferences images ----------------------------------------------------------------------

struct hc_prefs_view {
  // Stored in the file as three 8-byte values from offset 2149, in the order dob_x, dob_y, dob_z.
  double dob[3];
  // Three 4-byte values from offset 2173, in the order the, psi, phi.
  float att[3];
};

// Builds the bytes of a preferences file without calling handle_prefs, so that writing and reading
// are each checked against an independent layout. Letter 'i' keeps this machine's byte order, 'a'
// gives the opposite one. The fields stand at unaligned offsets, which is why they are copied in
// with memcpy.
std::string hc_prefs_image(char letter, const stg_struct& s, const std::string& name,
                           const std::string& path, const hc_prefs_view& v) {
  // 1 letter + 4 version + 1144 for stg + 500 name + 500 path + 24 position + 12 attitude = 2185.
  // The zero fill also supplies the unused tails of the name and path. A change in the size of
  // stg_struct moves everything from offset 1149 on.
  std::string b(2185, '\0');
  b[0] = letter;
  int32_t version = 800;
  std::memcpy(&b[1], &version, 4);
  std::memcpy(&b[5], &s, sizeof s);
  // A text of 500 or more characters fills its field and leaves no terminator; the damaged-file
  // test depends on that.
  std::memcpy(&b[1149], name.data(), std::min<size_t>(name.size(), 500));
  std::memcpy(&b[1649], path.data(), std::min<size_t>(path.size(), 500));
  std::memcpy(&b[2149], v.dob, 24);
  std::memcpy(&b[2173], v.att, 12);
  if (letter != 'a') return b;
  auto rev = [&b](size_t at, size_t n) { std::reverse(b.begin() + at, b.begin() + at + n); };
  rev(1, 4);
  // The first two 4-byte members of stg are turned one by one. The bytes between them and
  // move_cons are left alone, since text has no byte order.
  rev(5, 4);
  rev(9, 4);
  // Takes everything from move_cons to the end of the struct as 4-byte values. A member of another
  // width added there would need its own step.
  for (size_t off = 5 + offsetof(stg_struct, move_cons); off < 5 + sizeof(stg_struct); off += 4)
    rev(off, 4);
  // Each double is reversed across all its 8 bytes; two reversals of 4 would leave its halves in
  // the wrong order.
  for (int i = 0; i < 3; ++i) rev(2149 + 8 * i, 8);
  for (int i = 0; i < 3; ++i) rev(2173 + 4 * i, 4);
  return b;
}

// A state that survives a round trip unchanged. Members not set here, and the padding, are zero,
// so the result can be compared byte by byte.
stg_struct hc_sample_stg() {
  stg_struct s;
  std::memset(static_cast<void*>(&s), 0, sizeof s);
  s.acf_mod = 1;
  std::strcpy(s.weapn_name, "Bomb.wpn");
  std::strcpy(s.weapn_path, "/w/Bomb.wpn");
  s.draw_wire = 1;
  s.rotate = 12.5f;
  s.rotate_max = 405.0f;
  s.bod_zoom = 3.0f;
  s.tex_zoom = 2.0f;
  s.interface_x = 512.0f;
  s.interface_y = 384.0f;
  // Both tab numbers have to exist in their windows: reading resets a tab out of range to 0, and
  // the comparison with the original would then fail.
  s.bodyW_tab = 7;
  s.vistW_tab = 10;
  return s;
}

}  // namespace

TEST_F(HullcraftLogic, KeysAsATable) {
  struct row {
    int use_code, key, top_win, want;
  };
  // The same key means different things by use code and window. Under use code 4 the characters
  // run on past '9' to ':' and ';', and '<' is the first one beyond the range; the results skip
  // 1505 between '6' and '7'. Undo and redo need an open window, window 999 drops the letters and
  // the space but keeps '=', and window 602 gets its keys passed on whatever the use code.
  const row rows[] = {
      {4, '2', 0, 1500}, {4, '3', 0, 1501}, {4, '4', 0, 1502}, {4, '5', 0, 1503},
      {4, '6', 0, 1504}, {4, '7', 0, 1506}, {4, '8', 0, 1507}, {4, '9', 0, 1508},
      {4, ':', 0, 1509}, {4, ';', 0, 1510}, {4, '<', 0, HC_KEY_NOTHING},
      {1, 0x7e00, 0, 1213}, {1, 0x7b00, 0, 1211}, {1, 0x7d00, 0, 1214}, {1, 0x7c00, 0, 1212},
      {1, 50000, 0, 1218}, {1, 50001, 0, 1216}, {1, 50002, 0, 1219}, {1, 50003, 0, 1217},
      {0, '=', 0, 1221}, {0, '+', 0, 1224}, {0, '-', 0, 1222}, {0, '_', 0, 1225},
      {0, 'z', 0, HC_KEY_NOTHING}, {0, 'y', 0, HC_KEY_NOTHING},
      {0, 'z', 600, HC_KEY_UNDO}, {0, 'Z', 612, HC_KEY_UNDO},
      {0, 'y', 600, HC_KEY_REDO}, {0, 'Y', 998, HC_KEY_REDO},
      {0, ' ', 0, 1513}, {0, 't', 0, 1516}, {0, 'C', 0, 1517}, {0, 'd', 0, 1207},
      {0, 'A', 600, 1206}, {0, 'w', 0, 1208}, {0, 'S', 0, 1209},
      {0, 'a', 998, HC_KEY_NOTHING}, {0, 'd', 999, HC_KEY_NOTHING}, {0, ' ', 999, HC_KEY_NOTHING},
      {0, '=', 999, 1221}, {3, 'a', 0, HC_KEY_NOTHING},
      {0, 'a', 602, HC_KEY_TO_PANEL}, {4, '2', 602, HC_KEY_TO_PANEL}, {1, 0x7e00, 602, HC_KEY_TO_PANEL},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(testing::Message() << "use " << r.use_code << " key " << r.key << " window "
                                    << r.top_win);
    // The window is passed as an argument, so mnw.top_win can stay 0 for all rows.
    EXPECT_EQ(HC_key_command(r.use_code, r.key, r.top_win), r.want);
  }
}

TEST_F(HullcraftLogic, FixedViewsAndTurns) {
  struct row {
    int item;
    float the, psi, phi;
  };
  // Neighbouring rows differ in psi or phi, so a command that did nothing could not pass on the
  // angles left by the row before.
  const row views[] = {{1200, 0, 270, -90}, {1201, 0, 270, 90}, {1202, 0, 270, 0},
                       {1203, 0, 180, 0},   {1204, 0, 0, 0}};
  for (const row& r : views) {
    SCOPED_TRACE(r.item);
    // Set away from 0 so that the zeros checked below must come from the command, which recentres
    // the view as well as turning it.
    flt[0].the = 5.0f;
    flt[0].dob_x = 3.0;
    flt[0].dob_y = 4.0;
    ASSERT_TRUE(HC_view_command(r.item));
    EXPECT_EQ(flt[0].the, r.the);
    EXPECT_EQ(flt[0].psi, r.psi);
    EXPECT_EQ(flt[0].phi, r.phi);
    EXPECT_EQ(flt[0].dob_x, 0.0);
    EXPECT_EQ(flt[0].dob_y, 0.0);
  }
  // 355 + 10 has to come out as 5, not 365. The two steps back then cross zero the other way: 5 -
  // 20 = -15, expected as 345.
  flt[0].psi = 355.0f;
  HC_view_command(1206);
  EXPECT_NEAR(flt[0].psi, 5.0f, 1e-4);
  HC_view_command(1207);
  HC_view_command(1207);
  EXPECT_NEAR(flt[0].psi, 345.0f, 1e-4);
  // The same wrap in both directions for phi, with the other pair of commands.
  flt[0].phi = 355.0f;
  HC_view_command(1208);
  EXPECT_NEAR(flt[0].phi, 5.0f, 1e-4);
  HC_view_command(1209);
  HC_view_command(1209);
  EXPECT_NEAR(flt[0].phi, 345.0f, 1e-4);
}

TEST_F(HullcraftLogic, PansAndZoomsFollowTheOpenView) {
  // A section view holds its zoom within 1..100.
  mnw.top_win = 612;
  // Far more steps than the range needs, so the value ends on the limit itself and the next loop
  // starts from exactly 100.
  for (int i = 0; i < 100; ++i) HC_view_command(1221);
  EXPECT_FLOAT_EQ(stg.bod_zoom, 100.0f);
  for (int i = 0; i < 100; ++i) HC_view_command(1222);
  EXPECT_FLOAT_EQ(stg.bod_zoom, 1.0f);
  HC_view_command(1211);
  EXPECT_FLOAT_EQ(stg.bod_osx, 10.0f);
  HC_view_command(1213);
  EXPECT_FLOAT_EQ(stg.bod_osy, -10.0f);

  mnw.top_win = 910;
  struct row {
    int item;
    float dx, dy;
  };
  // The first four commands are coarse pans of 100 and the last four are fine ones of 10 in the
  // same directions. Command 1211 moved the section view by 10, so the step depends on the window
  // as well as the command.
  const row pans[] = {{1211, 100, 0},  {1212, -100, 0}, {1213, 0, -100}, {1214, 0, 100},
                      {1216, 10, 0},   {1217, -10, 0},  {1218, 0, -10},  {1219, 0, 10}};
  for (const row& r : pans) {
    SCOPED_TRACE(r.item);
    // Cleared for each row because pans add up.
    stg.tex_osx = stg.tex_osy = 0.0f;
    HC_view_command(r.item);
    EXPECT_FLOAT_EQ(stg.tex_osx, r.dx);
    EXPECT_FLOAT_EQ(stg.tex_osy, r.dy);
  }
  HC_view_command(1224);
  EXPECT_FLOAT_EQ(stg.tex_zoom, 1.005f);
  // The body zoom is still the 1 left by the section view, which shows that window 910 zooms its
  // own value.
  EXPECT_FLOAT_EQ(stg.bod_zoom, 1.0f);

  // No window: the 3-D view's offsets and the requested zoom.
  mnw.top_win = 0;
  // The signs are opposite to those of the flat views: 1211 raised tex_osx but lowers dob_x, and
  // 1218 lowered tex_osy but raises dob_y.
  HC_view_command(1211);
  EXPECT_NEAR(flt[0].dob_x, -0.1, 1e-12);
  HC_view_command(1218);
  EXPECT_NEAR(flt[0].dob_y, 0.01, 1e-12);
  // The coarse step in takes 1 to 1.5, and the fine step out takes 1.5 to 1.125, a factor of 0.75.
  // The loops after them run into the limits 1000 and 0.001.
  zoom.Preq_zoom = 1.0f;
  HC_view_command(1221);
  EXPECT_FLOAT_EQ(zoom.Preq_zoom, 1.5f);
  HC_view_command(1225);
  EXPECT_FLOAT_EQ(zoom.Preq_zoom, 1.125f);
  for (int i = 0; i < 100; ++i) HC_view_command(1221);
  EXPECT_FLOAT_EQ(zoom.Preq_zoom, 1000.0f);
  for (int i = 0; i < 100; ++i) HC_view_command(1222);
  EXPECT_FLOAT_EQ(zoom.Preq_zoom, 0.001f);
  zoom.Preq_zoom = 1.0f;
}

TEST_F(HullcraftLogic, SpinsStopAtTheirEnd) {
  const struct {
    int item;
    int frames;
    // Steps of 1.2 degrees reach 765.6 after 638 frames and 405.6 after 338, that is two turns and
    // one turn, each with about 45 degrees more. The final psi and phi are the same for both.
    float psi, phi;
  } spins[] = {{1228, 638, 225.0f, 315.0f}, {1227, 338, 225.0f, 315.0f}};
  for (const auto& s : spins) {
    SCOPED_TRACE(s.item);
    // The command has to restart the angle. The second spin has the nearer end, so an angle left
    // over from the first would already be past it and the loop would count no frames.
    ASSERT_TRUE(HC_view_command(s.item));
    EXPECT_EQ(stg.rotate_code, s.item);
    int frames = 0;
    float last = stg.rotate;
    // The frame cap makes a spin that never reaches its end fail the count instead of hanging the
    // test.
    while (stg.rotate < stg.rotate_max && frames < 10000) {
      HC_spin_step(0.02f);
      EXPECT_NEAR(stg.rotate - last, 1.2f, 1e-3);
      last = stg.rotate;
      ++frames;
    }
    EXPECT_EQ(frames, s.frames);
    HC_spin_step(0.02f);  // stopped
    EXPECT_EQ(stg.rotate, last);
    // The spin stops on the first step at or past its end, so the attitude may be off by up to one
    // step of 1.2 degrees.
    EXPECT_NEAR(flt[0].psi, s.psi, 1.2f);
    EXPECT_NEAR(flt[0].phi, s.phi, 1.2f);
    EXPECT_EQ(flt[0].the, 0.0f);
  }
}

TEST_F(HullcraftLogic, SwitchesAndUnknownCommands) {
  for (int item : {1512, 1513, 1514}) {
    SCOPED_TRACE(item);
    // Two calls must bring back the whole of stg, which also shows that a switch changes nothing
    // else for good.
    const stg_struct before = stg;
    ASSERT_TRUE(HC_view_command(item));
    ASSERT_TRUE(HC_view_command(item));
    EXPECT_EQ(std::memcmp(&before, &stg, sizeof stg), 0);
  }
  HC_view_command(1512);
  HC_view_command(1513);
  HC_view_command(1514);
  // All three started at 0, so a sum of 3 means that one call each has switched them on.
  EXPECT_EQ(stg.move_cons + stg.draw_wire + stg.lite_tex, 3);
  const stg_struct before = stg;
  EXPECT_FALSE(HC_view_command(304));
  EXPECT_FALSE(HC_view_command(1500));
  EXPECT_EQ(std::memcmp(&before, &stg, sizeof stg), 0);
}

TEST_F(HullcraftLogic, MainScreenFormatIsCheckedBeforeUse) {
  // A format passes when it consumes exactly two floating-point arguments, the two numbers
  // HC_main_line supplies. "%%" consumes none. "%s" and "%d" would read an argument of the wrong
  // type, "%n" would write through one, and "*" would take an extra int for the width or
  // precision.
  const struct {
    const char* format;
    bool ok;
  } rows[] = {{"resting pitch %1.1f deg, height %1.2f ft", true},
              {"%g %e", true},
              {"100%% %f %f", true},
              {"%-+08.3E and % #G", true},
              {"%s %f", false},
              {"%f", false},
              {"%f %f %f", false},
              {"%n %f", false},
              {"%f %d", false},
              {"%*f %f", false},
              {"%f %.*f", false},
              {"%lf %f", false},
              {"%f %f %", false},
              {"", false}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.format);
    EXPECT_EQ(HC_main_format_ok(r.format), r.ok);
    const std::string line = HC_main_line(r.format, 2.5f, 1.25f);
    if (!r.ok) {
      // A refused format never reaches the output; the two numbers are shown plainly instead.
      EXPECT_EQ(line, "2.5 1.25");
    }
  }
  // A NUL inside the text would end the format in the middle of a directive.
  EXPECT_FALSE(HC_main_format_ok(std::string("%f %\0f", 6)));
  EXPECT_EQ(HC_main_line("resting pitch %1.1f deg, height %1.2f ft", 2.5f, 1.25f),
            "resting pitch 2.5 deg, height 1.25 ft");
}

TEST_F(HullcraftLogic, SavePathExtension) {
  const struct {
    // The ending counts in all lower or all upper case. A mixed one such as ".Acf" is treated as
    // part of the name and gets ".acf" added.
    const char* in;
    const char* out;
  } rows[] = {{"A.ACF", "A.ACF"},        {"x.acf", "x.acf"},   {"Plane.Acf", "Plane.Acf.acf"},
              {"abc", "abc.acf"},        {"Plane", "Plane.acf"}, {"", ".acf"},
              {"/d/Untitled.acf", "/d/Untitled.acf"}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.in);
    EXPECT_EQ(HC_acf_save_path(r.in), r.out);
  }
  // The folder is put straight in front of a bare name, so it must end in its separator. A path
  // that starts with "/" is returned as it is.
  wrk_path = "Corvessa/Aircraft/";
  EXPECT_EQ(HC_in_working_folder("Untitled.acf"), "Corvessa/Aircraft/Untitled.acf");
  EXPECT_EQ(HC_in_working_folder("/a/b.acf"), "/a/b.acf");
}

TEST_F(HullcraftLogic, WindowTableAndTabGlobals) {
  EXPECT_EQ(HC_WINDOW_COUNT, 22);
  for (const hc_window_struct& w : HC_WINDOWS) {
    SCOPED_TRACE(w.id);
    // Compares addresses: the lookup must return the table's own entry, which also fails if two
    // entries share an id.
    EXPECT_EQ(HC_window(w.id), &w);
    EXPECT_EQ(HC_tab_global(w.id) != nullptr, w.tab_count > 0);
    float dx = 1, dy = 1;
    std::string title;
    EXPECT_TRUE(HC_window_size(w.id, &dx, &dy, &title));
    // An entry with no width of its own takes the size the caller offers, as window 602 does
    // below.
    if (w.dx > 0) {
      EXPECT_EQ(dx, w.dx);
      EXPECT_EQ(dy, w.dy);
    }
  }
  float dx = 1234, dy = 999;
  std::string title;
  EXPECT_TRUE(HC_window_size(602, &dx, &dy, &title));
  EXPECT_EQ(dx, 1234);  // the screen's size, as the shell offered it
  EXPECT_FALSE(HC_window_size(606, &dx, &dy, &title));
  EXPECT_FALSE(HC_window_size(0, &dx, &dy, &title));
}

TEST_F(HullcraftLogic, PreferencesRoundTrip) {
  // The paths held inside the installation folder; the file keeps them relative to it.
  app_path = "/inst/";
  // Two versions of one state: want is what memory holds, with the full path, and stored is what
  // the file must hold, with the installation folder taken off.
  stg_struct want = hc_sample_stg();
  std::strcpy(want.weapn_path, "/inst/Weapons:Bomb.wpn");
  stg_struct stored = hc_sample_stg();
  std::strcpy(stored.weapn_path, "Weapons:Bomb.wpn");
  stg = want;
  std::strcpy(veh[0].name, "Trainer.acf");
  std::strcpy(veh[0].path, "/inst/Aircraft:Trainer.acf");
  flt[0].dob_x = 1.5;
  flt[0].dob_y = -2.0;
  flt[0].dob_z = -12.0;
  flt[0].the = 1.0f;
  flt[0].psi = 180.0f;
  flt[0].phi = 45.0f;
  // Code 7 writes the file and code 6, used further down, reads it.
  ASSERT_EQ(handle_prefs(1, 7, prefs()), 1);
  const hc_prefs_view view = {{1.5, -2.0, -12.0}, {1.0f, 180.0f, 45.0f}};
  const std::string written = TEST_read_file(prefs());
  ASSERT_EQ(written.size(), 2185u);
  EXPECT_EQ(written, hc_prefs_image('i', stored, "Trainer.acf", "Aircraft:Trainer.acf", view));

  std::memset(static_cast<void*>(&stg), 0, sizeof(stg));
  flt[0].dob_z = 0.0;
  flt[0].psi = 0.0f;
  // Filled without a terminator, so the name matches afterwards only if reading ends the text
  // itself.
  std::memset(veh[0].name, 'x', sizeof(veh[0].name));
  ASSERT_EQ(handle_prefs(1, 6, prefs()), 1);
  EXPECT_EQ(std::memcmp(&stg, &want, sizeof stg), 0);
  EXPECT_STREQ(veh[0].name, "Trainer.acf");
  EXPECT_STREQ(veh[0].path, "/inst/Aircraft:Trainer.acf");
  EXPECT_EQ(flt[0].dob_z, -12.0);
  EXPECT_EQ(flt[0].psi, 180.0f);

  // The other byte order reads as the same state.
  TEST_write_file(prefs(), hc_prefs_image('a', want, "Trainer.acf", "/a/Trainer.acf", view));
  std::memset(static_cast<void*>(&stg), 0, sizeof(stg));
  ASSERT_EQ(handle_prefs(1, 6, prefs()), 1);
  // This file held the full weapon path, so a path that is not relative must come through
  // unchanged.
  EXPECT_EQ(std::memcmp(&stg, &want, sizeof stg), 0);
  EXPECT_EQ(flt[0].dob_x, 1.5);
  EXPECT_EQ(flt[0].phi, 45.0f);
}

TEST_F(HullcraftLogic, DamagedPreferencesLeaveSoundValues) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const hc_prefs_view view = {{0.0, 0.0, -10.0}, {0.0f, 250.0f, -30.0f}};
  const std::string good = hc_prefs_image('i', hc_sample_stg(), "T.acf", "/a/T.acf", view);

  // Two tabs out of range, one on each side, and addiW_tab at 19, a legal value that must survive
  // next to them.
  stg_struct tabs = hc_sample_stg();
  tabs.bodyW_tab = 99;
  tabs.vistW_tab = -5;
  tabs.addiW_tab = 19;
  stg_struct nans = hc_sample_stg();
  nans.rotate = nan;
  nans.bod_zoom = nan;
  nans.tex_osx = std::numeric_limits<float>::infinity();
  stg_struct long_names = hc_sample_stg();
  std::memset(long_names.weapn_name, 'w', sizeof long_names.weapn_name);
  std::memset(long_names.weapn_path, 'p', sizeof long_names.weapn_path);
  const hc_prefs_view bad_view = {{std::nan(""), 1.0, -5.0}, {nan, 10.0f, nan}};
  std::string other_version = good;
  // 800 is 0x320 and its lowest byte comes first here, so 0x1f in that place makes 0x31f, which is
  // 799.
  other_version[1] = 0x1f;  // 799

  // Result 0 means the file is refused as a whole; 1 means it is read and its bad values are
  // replaced one by one.
  const struct {
    const char* what;
    std::string bytes;
    int result;
  } cases[] = {
      {"cut short", good.substr(0, 2000), 0},
      {"another version", other_version, 0},
      {"tabs past their windows", hc_prefs_image('i', tabs, "T.acf", "/a/T.acf", view), 1},
      {"non-finite spin, pan and zoom", hc_prefs_image('i', nans, "T.acf", "/a/T.acf", view), 1},
      {"unterminated names", hc_prefs_image('i', long_names, std::string(500, 'n'),
                                            std::string(500, 'q'), view), 1},
      {"non-finite view", hc_prefs_image('i', hc_sample_stg(), "T.acf", "/a/T.acf", bad_view), 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::memset(static_cast<void*>(&stg), 0, sizeof(stg));
    stg.interface_x = 512.0f;
    std::strcpy(veh[0].name, "Example.acf");
    flt[0].psi = 250.0f;
    TEST_write_file(prefs(), c.bytes);
    EXPECT_EQ(handle_prefs(1, 6, prefs()), c.result);
    if (!c.result) {
      EXPECT_EQ(stg.interface_x, 512.0f);
      // The sample file has acf_mod at 1 but the same interface_x as the state set up above, so
      // this is the check that shows nothing was loaded.
      EXPECT_EQ(stg.acf_mod, 0);
      EXPECT_STREQ(veh[0].name, "Example.acf");
      continue;
    }
    for (const hc_window_struct& w : HC_WINDOWS) {
      if (!w.tab_count) continue;
      const int tab = *HC_tab_global(w.id);
      EXPECT_TRUE(tab >= 0 && tab < w.tab_count) << w.id << " tab " << tab;
    }
    EXPECT_TRUE(std::isfinite(stg.rotate) && std::isfinite(stg.bod_zoom) &&
                std::isfinite(stg.tex_osx));
    EXPECT_LT(std::strlen(stg.weapn_name), 500u);
    EXPECT_LT(std::strlen(stg.weapn_path), 500u);
    EXPECT_LT(std::strlen(veh[0].name), 500u);
    EXPECT_LT(std::strlen(veh[0].path), 500u);
    EXPECT_TRUE(std::isfinite(flt[0].dob_x) && std::isfinite(flt[0].the) &&
                std::isfinite(flt[0].phi));
  }
  // The clamped and reset values themselves.
  TEST_write_file(prefs(), hc_prefs_image('i', tabs, "T.acf", "/a/T.acf", view));
  handle_prefs(1, 6, prefs());
  // A tab out of range goes back to the first one, not to the nearest: 99 becomes 0, not the
  // window's last tab.
  EXPECT_EQ(stg.bodyW_tab, 0);
  EXPECT_EQ(stg.vistW_tab, 0);
  EXPECT_EQ(stg.addiW_tab, 19);
  TEST_write_file(prefs(), hc_prefs_image('i', nans, "T.acf", "/a/T.acf", view));
  handle_prefs(1, 6, prefs());
  EXPECT_EQ(stg.rotate, 0.0f);
  // A bad zoom becomes 1, not 0 like the spin and the pan, since 1 is the neutral zoom.
  EXPECT_EQ(stg.bod_zoom, 1.0f);
  EXPECT_EQ(stg.tex_osx, 0.0f);
  TEST_write_file(prefs(), hc_prefs_image('i', hc_sample_stg(), "T.acf", "/a/T.acf", bad_view));
  handle_prefs(1, 6, prefs());
  EXPECT_EQ(flt[0].dob_x, 0.0);
  // Good numbers beside a bad one are kept: dob_y stays 1 and psi stays 10 although their
  // neighbours were not finite.
  EXPECT_EQ(flt[0].dob_y, 1.0);
  EXPECT_EQ(flt[0].the, 0.0f);
  EXPECT_EQ(flt[0].psi, 10.0f);
  EXPECT_EQ(flt[0].phi, -30.0f);
  TEST_write_file(prefs(), hc_prefs_image('i', long_names, std::string(500, 'n'),
                                          std::string(500, 'q'), view));
  handle_prefs(1, 6, prefs());
  // Of 500 characters 499 remain, because the last byte of the field is given up to the
  // terminator.
  EXPECT_EQ(std::string(stg.weapn_name), std::string(499, 'w'));
  EXPECT_EQ(std::string(veh[0].path), std::string(499, 'q'));
  EXPECT_EQ(handle_prefs(1, 6, tmp_ / "none.prf"), 0);
}

TEST_F(HullcraftLogic, ANonFiniteValueRefusesTheSave) {
  alert_recorder_class alerts;
  std::strcpy(veh[0].name, "Plane.acf");
  const std::string path = tmp_ / "Plane.acf";
  std::strcpy(veh[0].path, path.c_str());
  // Deep inside nested arrays, so the check has to walk through the wings and their elements to
  // find it.
  veh[0].wing[12].incidence[3] = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(write_acf(0), 0);
  ASSERT_EQ(alerts.alerts().size(), 1u);
  EXPECT_EQ(alerts.alerts()[0].type, ALERT_WARN);
  EXPECT_NE(alerts.alerts()[0].lines[2].find("incidence"), std::string::npos)
      << alerts.alerts()[0].lines[2];
  // Refusing has to come before the file is created, or a partial aircraft would be left on disk.
  EXPECT_FALSE(std::filesystem::exists(path));
  veh[0].wing[12].incidence[3] = 0.0f;

  // The weapon under design likewise; wpn_mod stays set.
  stg.wpn_mod = 1;
  std::strcpy(stg.weapn_name, "Bomb.wpn");
  const std::string wpn = tmp_ / "Bomb.wpn";
  std::strcpy(stg.weapn_path, wpn.c_str());
  veh[0].wpn[HC_WEAPON_SLOT].part.part_r = std::numeric_limits<float>::infinity();
  EXPECT_EQ(HC_write_weapon(), 0);
  EXPECT_EQ(stg.wpn_mod, 1);
  EXPECT_FALSE(std::filesystem::exists(wpn));
  // One alert per refused save: the aircraft's and the weapon's.
  EXPECT_EQ(alerts.alerts().size(), 2u);
  veh[0].wpn[HC_WEAPON_SLOT].part.part_r = 2.0f;
}

TEST_F(HullcraftLogic, WeaponSaveClearsTheFlagOnlyWhenWritten) {
  alert_recorder_class alerts;
  std::memset(static_cast<void*>(&veh[0].wpn[HC_WEAPON_SLOT]), 0, sizeof(wpn_struct));
  std::strcpy(stg.weapn_name, "Bomb.wpn");
  // A folder that does not exist: the safe save fails and says so.
  const std::string gone = tmp_ / "gone/Bomb.wpn";
  std::strcpy(stg.weapn_path, gone.c_str());
  stg.wpn_mod = 1;
  EXPECT_EQ(HC_write_weapon(), 0);
  // The flag marks unsaved work, so a failed save must leave it set.
  EXPECT_EQ(stg.wpn_mod, 1);
  // The file the user opened is the one written.
  const std::string here = tmp_ / "Bomb.wpn";
  std::memset(stg.weapn_path, 0, sizeof(stg.weapn_path));
  std::strcpy(stg.weapn_path, here.c_str());
  EXPECT_EQ(HC_write_weapon(), 1);
  EXPECT_EQ(stg.wpn_mod, 0);
  EXPECT_EQ(TEST_read_file(here).size(), 13065u);
}

// A copy under a new name takes every file that belongs to the aircraft by its name, whatever its
// folder, and nothing that only shares the start of the name.
TEST_F(HullcraftLogic, TheAircraftsOwnFilesFollowItToANewName) {
  namespace fs = std::filesystem;
  fs::create_directories(tmp_ / "a");
  fs::create_directories(tmp_ / "b");
  const char* own[] = {"_paint.png",         "_paint2.png",    "_paint_LIT.png",
                       "_paint2_LIT.bmp",    "_prop.png",      "_flame.bmp",
                       "_panel.png",         "_panel_LF.png",  "_panel-1.png",
                       "_panel_RB-4.png",    "_test_nearest.png", "_cockpit.obj",
                       "_cockpit_inn.obj",   "_cockpit_out.obj"};
  // Made into full names these are an unknown suffix, a known suffix with another extension,
  // "PlaneLong_paint.png", which belongs to an aircraft called PlaneLong, and the bare
  // "Plane.png".
  const char* not_own[] = {"_notes.txt", "_paint.jpg", "Long_paint.png", ".png"};
  int n = 0;
  // Each file gets its own content, "own0" to "own13", so a copy that landed under the wrong
  // suffix is noticed when they are read back in the same order.
  for (const char* s : own) TEST_write_file(tmp_ / (std::string("a/Plane") + s), "own" + std::to_string(n++));
  for (const char* s : not_own) TEST_write_file(tmp_ / (std::string("a/Plane") + s), "other");
  EXPECT_EQ(HC_copy_own_files(tmp_ / "a/Plane.acf", tmp_ / "b/Copy.acf"),
            static_cast<int>(std::size(own)));
  n = 0;
  for (const char* s : own) {
    SCOPED_TRACE(s);
    EXPECT_EQ(TEST_read_file(tmp_ / (std::string("b/Copy") + s)), "own" + std::to_string(n++));
  }
  // The count must match exactly, so none of the other files may have come along.
  size_t in_b = 0;
  for (const auto& e : fs::directory_iterator(tmp_ / "b")) in_b += e.is_regular_file() ? 1 : 0;
  EXPECT_EQ(in_b, std::size(own));
  // The same aircraft copies nothing; a folder that cannot be written is reported.
  EXPECT_EQ(HC_copy_own_files(tmp_ / "a/Plane.acf", tmp_ / "a/Plane.acf"), 0);
  alert_recorder_class alerts;
  // -1 keeps a failure apart from 0, which means there was nothing to copy. One alert covers the
  // whole attempt, however many files it involved.
  EXPECT_EQ(HC_copy_own_files(tmp_ / "a/Plane.acf", tmp_ / "missing/Copy.acf"), -1);
  EXPECT_EQ(alerts.alerts().size(), 1u);
}
