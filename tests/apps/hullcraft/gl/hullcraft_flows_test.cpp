// The aircraft editor run whole on a generated tree: the example aircraft on the first start,
// a data window with its tabs, the save question, and the state kept between runs.
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "aircraft/airfoils/airfoils.h"
#include "aircraft/files/acf_fields.h"
#include "aircraft/files/acf_io.h"
#include "apps/hullcraft/data_windows.h"
#include "apps/hullcraft/hullcraft_app.h"
#include "apps/hullcraft/hullcraft_docs.h"
#include "apps/hullcraft/stg_struct.h"
#include "core/acf_struct.h"
#include "core/file_io.h"
#include "core/flt_struct.h"
#include "core/ins_tables.h"
#include "core/records_reset.h"
#include "core/tex_refs.h"
#include "platform/files.h"
#include "platform/plat_test_seams.h"
#include "shell/dialog_opensave.h"
#include "shell/nuke_alert.h"
#include "shell/tex_scale.h"
#include "shell/tman.h"
#include "shell/undo.h"
#include "tests/aircraft/old_fixture.h"
#include "tests/apps/hullcraft/gl/acf_file_diff.h"
#include "tests/sim/gl/e2e_harness.h"
#include "tools/png/png_writer.h"

namespace {

using namespace e2e;

// Row shared by the runs in this file. The preferences file of 2185 bytes holds a 5-byte header,
// stg_struct from byte 5, the aircraft name at 1149, its path at 1649, three doubles at 2149 and
// the heading at 2177, as the tests below read or write it.
const program_row_struct kHullcraftRow = {"Hullcraft", PROG_HULLCRAFT, HC_CMD_QUIT,
                                          "Corvessa 8 Hullcraft.prf", 2185, WinMain};
const std::string kHcExample = "-EXAMPLE PLANE-/Example.acf";
// The same path as the preferences keep it: relative to the installation folder.
const std::string kHcExampleStored = "-EXAMPLE PLANE-:Example.acf";

// The usual wait condition between steps: no data window, browser or alert on top, and the main
// screen's overlay drawn.
bool hc_main_view() { return mnw.top_win == 0 && MACIBM_frame_overlay().drawn; }

// The length test comes first because the subtraction is unsigned and would wrap for a string
// shorter than the tail.
bool hc_ends_with(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Nanoseconds rather than seconds, so a rewrite within the same second still shows: 2 s and 500 ns
// give 2000000500. A file that cannot be examined gives -1.
long long hc_mtime_ns(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return -1;
  return static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
}

// The weapon under design on disk, "Weapons:Design.wpn", with a body radius of 3.25 m that the
// attachments can be told by; the records are cleared again. Its full path.
std::string hc_write_design(const std::string& tree) {
  // Starts from empty records, so the stored weapon differs from a blank one only in the two
  // fields set next.
  clear_acf(0);
  veh[0].wpn[24].type = 1;
  veh[0].wpn[24].part.part_r = 3.25f;
  std::string path = tree + "/Weapons/Design.wpn";
  // The folder has to exist before IO_wpn writes into it.
  fs::create_directories(tree + "/Weapons");
  EXPECT_EQ(IO_wpn(1, 0, 24, "Design.wpn", &path, 1), 1);
  // A 3.25 left in slot 24 could later pass for a value read from the file.
  clear_acf(0);
  return path;
}

// The first of two pictures of the moving preview.
shot_struct& hc_preview_shot() {
  // A function-local static, because the captureless lambdas of two separate steps share it.
  static shot_struct s;
  return s;
}

}  // namespace

using HullcraftRun = EndToEndTest;

// Two child runs share one tree: the first leaves its state in the preferences file, the parent
// inspects that file, and the second run must start from it.
TEST_F(HullcraftRun, ExampleOnFirstStartTabsQuestionAndStateBetweenRuns) {
  // Only the parent builds the tree. A child that runs this body again would otherwise replace the
  // files whose bytes and times are compared.
  if (death_folder_class::in_parent()) write_res(tree_, 0);
  const std::string example = tree_ + "/" + kHcExample;
  const std::string example_bytes = TEST_read_file(example);
  const long long example_time = hc_mtime_ns(example);
  // Size of a whole aircraft file in the current format; later tests use the same number to tell a
  // complete save.
  ASSERT_EQ(example_bytes.size(), 1409905u);

  auto child = [&] {
    reach_menu_bar(PROG_HULLCRAFT);
    add("the example on the main screen", hc_main_view, [] {
      const std::string path = veh[0].path;
      check(hc_ends_with(path, kHcExample), "aircraft " + path);
      check(std::string(veh[0].name) == "Example.acf", std::string("name ") + veh[0].name);
      check(stg.acf_mod == 0 && stg.wpn_mod == 0, "modified at start");
      check(last_frame_showed(path, 38), "the main screen does not show the path");
    });
    // The preview draws the example inside (10, 30)-(win_dx - 10, win_dy - 30). With "move
    // controls" on, two pictures a few frames apart differ where the moving aircraft is and
    // nowhere outside that rectangle: the screen around it is the program's own.
    add("move controls on", hc_main_view, [] { stg.move_cons = 1; });
    add_shot("the moving preview", hc_main_view,
             [](const shot_struct& shot, const std::vector<drawn_string_struct>&) {
               hc_preview_shot() = shot;
             });
    add_shot("the moving preview later", hc_main_view,
             [](const shot_struct& shot, const std::vector<drawn_string_struct>&) {
               const shot_struct& before = hc_preview_shot();
               // Leave before the pixel loop when the sizes differ, since the loop uses one pair
               // of coordinates for both pictures.
               if (shot.dx != before.dx || shot.dy != before.dy) return problem("shot sizes");
               // In a 1024 by 768 window this is x from 10 up to 1013 and y from 30 up to 737; x2
               // and y2 themselves lie outside.
               const int x1 = 10, y1 = 30, x2 = static_cast<int>(mnw.win_dx) - 10,
                         y2 = static_cast<int>(mnw.win_dy) - 30;
               int inside = 0, outside = 0;
               for (int y = 0; y < shot.dy; ++y)
                 for (int x = 0; x < shot.dx; ++x) {
                   if (shot.rgb(x, y) == before.rgb(x, y)) continue;
                   const bool in = x >= x1 && x < x2 && y >= y1 && y < y2;
                   (in ? inside : outside) += 1;
                 }
               // Asks for more than 20 changed pixels, so a few stray ones do not count as
               // movement.
               check(inside > 20, "the preview moved " + std::to_string(inside) + " pixels");
               check(outside == 0, "the preview drew " + std::to_string(outside) +
                                       " pixels outside its rectangle");
               // Switched off again because stg is stored in the preferences at exit and the
               // second run starts from them.
               stg.move_cons = 0;
             });
    add("the main screen again", hc_main_view, [] { APP_handlemenu(910); });
    // The new window may be on top before it has been updated once; its title and frame are
    // checked only after that.
    add("window 910", [] { return mnw.top_win == 910 && have_done_first_update; }, [] {
      check(window_is(910, 0, 0, 1024, 768), "window: " + window_text());
      check(stl.win_name == stl.text[660], "title " + stl.win_name);
      // Tabs are 88 apart and the first is centred at x 62, so counting from 0 tab 10 lies at 62 +
      // 10 * 88 = 942.
      click_at(942.0f, mnw.win_dy - 38.0f);
    });
    add("tab 10 chosen", [] { return stg.vistW_tab == 10; }, [] {
      // The tab click alone sets the aircraft's change flag, and that flag is what makes the quit
      // below ask.
      check(stg.acf_mod == 1 && stg.wpn_mod == 0, "a click in a window marks the aircraft only");
      // View 1203 must come before 1227: it sets the heading to 180, and the spin then starts from
      // there.
      APP_handlemenu(1203);
      APP_handlemenu(1227);
      // A close request with a change pending asks first.
      PLAT_push_quit();
    });
    add("the question", [] { return mnw.top_win == NUKE_ALERT_WINDOW && have_done_first_update; },
        [] {
          // Accepts the text from either record, as the question may have been drawn in an earlier
          // frame than the last one.
          check(state().texts_shown.count(MACIBM_nuke_question("Example.acf")) ||
                    last_frame_showed(MACIBM_nuke_question("Example.acf"), 37),
                "the question does not name Example.acf");
          click_at(80.0f, 25.0f);  // go on without saving
        });
    run_child(kHullcraftRow, tree_);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");

  const std::string prefs = TEST_read_file(tree_ + "/Resources/Preferences/Corvessa 8 Hullcraft.prf");
  ASSERT_EQ(prefs.size(), 2185u);
  stg_struct stored;
  // The settings record follows the 5 header bytes, a type byte and a 4-byte version.
  std::memcpy(&stored, prefs.data() + 5, sizeof stored);
  EXPECT_EQ(stored.vistW_tab, 10);
  EXPECT_EQ(stored.rotate_code, 1227);
  // Command 1227 sets this limit, so it shows that the spin was started and not merely its code
  // remembered.
  EXPECT_EQ(stored.rotate_max, 405.0f);
  // View 1203 turned the aircraft to heading 180; a frame of the main screen after the question
  // may already have started the spin from there.
  float psi = 0.0f;
  std::memcpy(&psi, prefs.data() + 2177, 4);
  // A rotate of 0 means that no frame advanced the spin. Otherwise the heading is 270 - rotate, so
  // 90 gives the starting 180 and 100 gives 170.
  if (stored.rotate == 0.0f)
    EXPECT_EQ(psi, 180.0f);
  else
    EXPECT_NEAR(psi, 270.0f - stored.rotate, 1e-3);
  // The path is a zero-terminated string at byte 1649, stored with colons and without the
  // installation folder.
  EXPECT_EQ(std::string(prefs.c_str() + 1649), kHcExampleStored);
  // Not saved: the file keeps its bytes and its time.
  EXPECT_EQ(TEST_read_file(example), example_bytes);
  EXPECT_EQ(hc_mtime_ns(example), example_time);

  // Runs on the tree the first child left behind, so the values checked here can only come from
  // its preferences file.
  auto again = [&] {
    reach_menu_bar(PROG_HULLCRAFT);
    add("the state is back", hc_main_view, [] {
      check(stg.vistW_tab == 10 && stg.rotate_code == 1227, "tab or spin not kept");
      // The zooms and the weapon flag are set afresh at each start, unlike the tab and the spin
      // code.
      check(stg.bod_zoom == 1.0f && stg.tex_zoom == 1.0f && stg.wpn_mod == 0, "start resets");
      check(stg.acf_mod == 0, "the re-read aircraft counts as changed");
      // The stored relative path gets the installation folder put back in front and keeps its
      // colons.
      check(std::string(veh[0].path) == app_path + kHcExampleStored,
            std::string("aircraft ") + veh[0].path);
      PLAT_push_quit();  // nothing changed: no question
    });
    run_child(kHullcraftRow, tree_);
  };
  EXPECT_EXIT(again(), ::testing::ExitedWithCode(0), "");
}

namespace {

std::string g_hc_first_tail;
// Number of entries when the browser opened; -1 until then.
int g_hc_count_at_open = -1;

// The list ends at its first empty name. The bound is tested first, so a full list stops at
// FILE_LIST_MAX without reading beyond it.
int hc_listed_count() {
  int count = 0;
  while (count < FILE_LIST_MAX && !g_file[count].empty()) ++count;
  return count;
}

// Clicks the listed entry `name` of the open browser, centred on the listing it opened with.
void hc_click_listed(const std::string& name, int count_at_open) {
  // Stays -1 if the name is not listed, which the check below reports by name.
  int k = -1;
  for (int i = 0; i < FILE_LIST_MAX && !g_file[i].empty(); ++i)
    if (g_file[i] == name) k = i;
  check(k >= 0, "the browser does not list " + name);
  // Rows are 10 high around y 180 with the first entry at the top. With 6 entries, entry 1 lies at
  // 180 + (3 - 1) * 10 = 200 and entry 4 at 170.
  click_at(100.0f, 180.0f + static_cast<float>(count_at_open / 2 - k) * 10.0f);
}

// Looks for a part of a shown string, so a file name or a single word is found inside a longer
// alert line.
bool hc_shown_containing(const std::string& part) {
  for (const std::string& t : state().texts_shown)
    if (t.find(part) != std::string::npos) return true;
  return false;
}

// Accepts forms like "N123AB" followed by two zero bytes. The tests run left to right and stop at
// the first mismatch, so a shorter terminated string is not read past its end.
bool hc_tail_form(const char* t) {
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  auto letter = [](char c) { return c >= 'A' && c <= 'Z'; };
  return t[0] == 'N' && digit(t[1]) && digit(t[2]) && digit(t[3]) && letter(t[4]) &&
         letter(t[5]) && t[6] == 0 && t[7] == 0;
}

}  // namespace

// After an open has failed, the aircraft in memory must not carry the bad file's path, or the next
// Save would write over that file. The child provokes just that order; the parent checks the bad
// file's bytes and time.
TEST_F(HullcraftRun, NewSaveAndAFailedOpenNeverWriteOverTheBadFile) {
  const std::string half = tree_ + "/Aircraft/Half.acf";
  if (death_folder_class::in_parent()) {
    write_res(tree_, 0);
    const std::string whole = TEST_read_file(tree_ + "/" + kHcExample);
    // Half of 1409905 bytes is 704952, so the header is intact and the record breaks off.
    TEST_write_file(half, whole.substr(0, whole.size() / 2));
  }
  const std::string half_bytes = TEST_read_file(half);
  const long long half_time = hc_mtime_ns(half);

  auto child = [&] {
    reach_menu_bar(PROG_HULLCRAFT);
    add("New", hc_main_view, [] {
      APP_handlemenu(HC_CMD_NEW);
      // Kept before the second New, which overwrites the tail number in the record.
      g_hc_first_tail = veh[0].tailnum;
      check(std::string(veh[0].name) == "Untitled.acf", std::string("name ") + veh[0].name);
      check(hc_tail_form(veh[0].tailnum), std::string("tail ") + veh[0].tailnum);
      APP_handlemenu(HC_CMD_NEW);
      check(g_hc_first_tail != veh[0].tailnum, "two News gave the same tail number");
      check(stg.acf_mod == 0, "a new aircraft counts as changed");
      // An untitled aircraft that was never stored is saved without a browser; the later step
      // finds it in the program folder.
      APP_handlemenu(HC_CMD_SAVE);
    });
    add("the check alert after the save",
        [] { return mnw.top_win == ALERT_WINDOW && have_done_first_update; }, [] {
          // A new aircraft has no never-exceed speed, so this alert is expected. It does not
          // prevent the save, as the next step shows.
          check(hc_shown_containing("You entered a Vne of zero!"), "not the Vne check");
          press_return();
        });
    add("saved in the program folder", hc_main_view, [] {
      check(stg.acf_mod == 0, "not saved");
      check(std::string(veh[0].path) == app_path + "Untitled.acf",
            std::string("path ") + veh[0].path);
      check(TEST_read_file(app_path + "Untitled.acf").size() == 1409905u, "no file written");
      // Nothing is pending after the save, so the browser comes up without a save question in
      // between.
      APP_handlemenu(HC_CMD_OPEN);
    });
    add("the open browser", [] { return mnw.top_win == 998 && have_done_first_update; }, [] {
      // Counted while the browser is fresh, because the click position depends on the length of
      // the listing.
      g_hc_count_at_open = hc_listed_count();
      hc_click_listed("Half.acf", g_hc_count_at_open);
    });
    add("the open alert", [] { return mnw.top_win == ALERT_WINDOW && have_done_first_update; },
        [] {
          check(hc_shown_containing("I could not open this airplane!"), "not the open alert");
          press_return();
        });
    add("a new aircraft in its place", hc_main_view, [] {
      check(std::string(veh[0].name) == "Untitled.acf", std::string("name ") + veh[0].name);
      // The decisive check: the path must not name the half file, since the save below goes
      // wherever this path points.
      check(std::string(veh[0].path).find("Half") == std::string::npos,
            std::string("path ") + veh[0].path);
      // Marks a change by hand, so that a zero flag after the save shows that the save went
      // through.
      stg.acf_mod = 1;
      APP_handlemenu(HC_CMD_SAVE);
    });
    add("the check alert again",
        [] { return mnw.top_win == ALERT_WINDOW && have_done_first_update; },
        [] { press_return(); });
    add("saved", hc_main_view, [] {
      check(stg.acf_mod == 0, "not saved");
      PLAT_push_quit();
    });
    run_child(kHullcraftRow, tree_);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(TEST_read_file(half), half_bytes);
  EXPECT_EQ(hc_mtime_ns(half), half_time);

  // The new aircraft as stored: the header, then the record's tail number at 1012.
  const std::string saved = TEST_read_file(tree_ + "/Untitled.acf");
  ASSERT_EQ(saved.size(), 1409905u);
  // The tail number is read straight from the file: 5 header bytes plus record offset 1012. The
  // test for its form covers 8 bytes.
  EXPECT_TRUE(hc_tail_form(saved.data() + 5 + 1012)) << std::string(saved.data() + 5 + 1012, 8);
}

namespace {

// Colon form of the trainer's path, as veh[0].path and the stored file hold it.
const std::string kHcTrainer = "Aircraft:General Aviation:Trainer:Trainer.acf";

// Clears the whole field before copying, so no bytes of an earlier, longer text remain. That
// matters because name and path go into the file at full width, and size - 1 leaves room for the
// terminator.
void hc_set_text(char* field, size_t size, const std::string& text) {
  std::memset(field, 0, size);
  std::memcpy(field, text.data(), std::min(text.size(), size - 1));
}

// A save can end with an alert or directly on the main screen. Steps waiting on this press Return
// only in the first case.
bool hc_save_done() {
  return (mnw.top_win == ALERT_WINDOW && have_done_first_update) || hc_main_view();
}

}  // namespace

// Save As through the browser writes a file that names itself inside the installation folder:
// byte for byte the trainer, but for the two fields a save under a new name is meant to change.
TEST_F(HullcraftRun, SaveAsOfTheTrainerDiffersOnlyInItsNameAndRelativePath) {
  // The child saves the trainer as Copy.acf through the browser; the parent then compares the two
  // files byte by byte and accounts for each difference.
  if (death_folder_class::in_parent()) write_res(tree_, 0);
  auto child = [&] {
    reach_menu_bar(PROG_HULLCRAFT);
    add("the trainer opened", hc_main_view, [] {
      // An aircraft is opened by filling in name and path first and then calling read_acf, which
      // takes them from the record.
      hc_set_text(veh[0].name, sizeof(veh[0].name), "Trainer.acf");
      hc_set_text(veh[0].path, sizeof(veh[0].path), app_path + kHcTrainer);
      check(read_acf(1, 0) == 1, "the trainer did not open");
      APP_handlemenu(HC_CMD_SAVE_AS);
    });
    add("the save browser",
        [] { return mnw.top_win == OPENSAVE_WIN_SAVE && have_done_first_update; }, [] {
          // The browser starts in the aircraft folder and answers with an absolute path.
          std::string start = acf_path;
          // Brings the separators into the form the browser uses, so that the two paths can be
          // compared as text.
          set_dir_chars(&start);
          check(wrk_path == start, "the browser starts in " + wrk_path);
          // Fills the browser's text entry directly; Return then accepts it as if it had been
          // typed.
          hc_set_text(C_s_input, TEXT_MAX, "Copy.acf");
          press_return();
        });
    add("the save is done", hc_save_done, [] {
      if (mnw.top_win == ALERT_WINDOW) press_return();
    });
    add("saved", hc_main_view, [] {
      check(stg.acf_mod == 0, "not saved");
      std::string saved = acf_path + "Copy.acf";
      set_dir_chars(&saved);
      check(std::string(veh[0].path) == saved, std::string("path ") + veh[0].path);
      PLAT_push_quit();
    });
    run_child(kHullcraftRow, tree_);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");

  const std::string original =
      TEST_read_file(tree_ + "/Aircraft/General Aviation/Trainer/Trainer.acf");
  const std::string copy = TEST_read_file(tree_ + "/Aircraft/Copy.acf");
  // Equal lengths are required first, because the comparison below pairs the files byte by byte.
  ASSERT_EQ(copy.size(), original.size());
  // The fields a save under a new name changes, with what they hold; every other byte is the
  // trainer's, but for the values the editor derives afresh whenever it opens an aircraft.
  struct field_row {
    const char* name;
    // The offset counts from the start of the file, header included.
    size_t offset, size;
    std::string stored;
  };
  const size_t header = HC_ACF_FILE_HEADER;
  const field_row changed[] = {
      {"name", header + offsetof(veh_image_struct, name), sizeof(veh_image_struct::name),
       "Copy.acf"},
      {"path", header + offsetof(veh_image_struct, path), sizeof(veh_image_struct::path),
       "Aircraft:Copy.acf"},
  };
  // Any other difference, named by the record's field table (or by its offset past the record).
  const std::set<std::string> other = hc_acf_other_differences(original, copy, [&](size_t i) {
    bool listed = false;
    // Each range is half open: a field of 4 bytes at offset 10 covers 10 to 13, and byte 14 counts
    // as another field.
    for (const field_row& f : changed) listed |= i >= f.offset && i < f.offset + f.size;
    return listed;
  });
  std::string named;
  for (const std::string& o : other) named += o + "; ";
  EXPECT_TRUE(other.empty()) << "other fields differ: " << named;
  for (const field_row& f : changed) {
    SCOPED_TRACE(f.name);
    std::string expect(f.stored);
    // Pads to the full field width, so leftovers fail too: "Copy.acf" has 8 characters and
    // "Trainer.acf" 11, and bytes 8 to 10 must now be zero.
    expect.resize(f.size, '\0');
    EXPECT_EQ(copy.substr(f.offset, f.size), expect);
  }
  // The trainer's own file names itself the same way.
  EXPECT_EQ(std::string(original.c_str() + changed[1].offset), kHcTrainer);
}

namespace {

// The textures an aircraft brings by its name: its paints, propeller and panel.
const int kHcOwnRefs[] = {GEO_REF_PAINT, GEO_REF_PAINT + 1, GEO_REF_PAINT + 2, GEO_REF_PAINT + 3,
                          GEO_REF_PROP, TEX_REF_EDITOR_PANEL};

// What the texture manager reports for one texture, copied so that it outlasts the next aircraft.
struct hc_loaded_struct {
  std::string path;
  float dx, dy;
};

// Keeps the order of kHcOwnRefs, so entry i of two snapshots is the same texture and they can be
// compared by index.
std::vector<hc_loaded_struct> hc_own_textures() {
  std::vector<hc_loaded_struct> out;
  for (int ref : kHcOwnRefs) out.push_back({tman.get_path(ref), tman.tex_dx_tot(ref), tman.tex_dy_tot(ref)});
  return out;
}

std::vector<hc_loaded_struct> g_hc_trainer_textures;
float g_hc_semilen = 0.0f;
long long g_hc_copy_time = 0;

// Fills each channel of each pixel, alpha included, with one value; 64 by 32 takes 8192 bytes. The
// ASSERT leaves only this helper, so the test itself goes on after a failed write, but it is
// marked as failed.
void hc_write_image(const std::string& path, int w, int h, unsigned char shade) {
  const std::vector<unsigned char> texels(static_cast<size_t>(w) * h * 4, shade);
  ASSERT_EQ(PNGW_write_texels(path, w, h, 4, texels.data()), "");
}

// Name and path have to be in the record before read_acf, which reads the file they point to.
void hc_open_trainer() {
  hc_set_text(veh[0].name, sizeof(veh[0].name), "Trainer.acf");
  hc_set_text(veh[0].path, sizeof(veh[0].path), app_path + kHcTrainer);
  check(read_acf(1, 0) == 1, "the trainer did not open");
}

}  // namespace

// Save As under a new name writes the aircraft's own images beside the copy, so the copy opens
// with the trainer's paint, propeller and panel; a second Save As onto that copy asks first, and
// its Cancel writes nothing and goes back to the browser.
TEST_F(HullcraftRun, SaveAsTakesTheOwnFilesAlongAndAsksBeforeReplacing) {
  // Runs through two saves under one new name: the first creates the copy and its images, the
  // second has to ask, is cancelled, and is then allowed to replace.
  const std::string folder = tree_ + "/Aircraft/General Aviation/Trainer/";
  if (death_folder_class::in_parent()) {
    write_res(tree_, 0);
    // Three images of different sizes, so that a mix-up between paint, propeller and panel would
    // show in the size check.
    hc_write_image(folder + "Trainer_paint_LIT.png", 64, 32, 90);
    hc_write_image(folder + "Trainer_prop.png", 32, 16, 120);
    hc_write_image(folder + "Trainer_panel.png", 128, 64, 150);
  }
  auto child = [&] {
    reach_menu_bar(PROG_HULLCRAFT);
    add("the trainer opened", hc_main_view, [] {
      hc_open_trainer();
      g_hc_trainer_textures = hc_own_textures();
      int own = 0;
      for (const hc_loaded_struct& t : g_hc_trainer_textures)
        own += t.path.find(":Trainer_") != std::string::npos ? 1 : 0;
      // Six textures are looked at and four must be the trainer's own: paint, its LIT companion,
      // propeller and panel. The others keep their path in the copy.
      check(own == 4, "the trainer shows " + std::to_string(own) + " images of its own");
      // Lengthens the first wing by 1 to make the copy distinguishable. The flag is set by hand
      // because this edit does not go through a window.
      veh[0].wing[0].semilen_SEG += 1.0f;
      g_hc_semilen = veh[0].wing[0].semilen_SEG;
      stg.acf_mod = 1;
      APP_handlemenu(HC_CMD_SAVE_AS);
    });
    add("the save browser",
        [] { return mnw.top_win == OPENSAVE_WIN_SAVE && have_done_first_update; }, [] {
          hc_set_text(C_s_input, TEXT_MAX, "TrainerLong.acf");
          press_return();
        });
    add("the save is done", hc_save_done, [] {
      if (mnw.top_win == ALERT_WINDOW) press_return();
    });
    add("saved and opened again", hc_main_view, [] {
      check(stg.acf_mod == 0, "not saved");
      // New stands between saving and reading, so that the values and textures found afterwards
      // come from the copy and not from memory.
      APP_handlemenu(HC_CMD_NEW);
      hc_set_text(veh[0].name, sizeof(veh[0].name), "TrainerLong.acf");
      hc_set_text(veh[0].path, sizeof(veh[0].path), app_path + "Aircraft:TrainerLong.acf");
      check(read_acf(1, 0) == 1, "the copy did not open");
      check(veh[0].wing[0].semilen_SEG == g_hc_semilen, "the edit is not in the copy");
      const std::vector<hc_loaded_struct> copy = hc_own_textures();
      for (size_t i = 0; i < copy.size(); ++i) {
        const hc_loaded_struct& was = g_hc_trainer_textures[i];
        const std::string ref = "texture " + std::to_string(kHcOwnRefs[i]) + ": ";
        check(copy[i].dx == was.dx && copy[i].dy == was.dy, ref + "another size");
        const size_t at = was.path.find(":Trainer_");
        if (at == std::string::npos) {
          // A texture that is not the trainer's own must still come from the same place after the
          // copy is opened.
          check(copy[i].path == was.path, ref + copy[i].path + " for " + was.path);
        } else {
          // ":Trainer_" is 9 characters long, so at + 9 starts the suffix: ":Trainer_prop.png"
          // becomes "Aircraft:TrainerLong_prop.png".
          check(hc_ends_with(copy[i].path, "Aircraft:TrainerLong_" + was.path.substr(at + 9)),
                ref + copy[i].path + " for " + was.path);
        }
      }
      // Taken before the second Save As, so that Cancel can be shown to have left the file alone.
      g_hc_copy_time = hc_mtime_ns(state().tree + "/Aircraft/TrainerLong.acf");
      veh[0].wing[0].semilen_SEG += 1.0f;
      stg.acf_mod = 1;
      APP_handlemenu(HC_CMD_SAVE_AS);
    });
    add("the save browser again",
        [] { return mnw.top_win == OPENSAVE_WIN_SAVE && have_done_first_update; }, [] {
          // Typed without an extension; the question names TrainerLong.acf, so the existing file
          // has to be found all the same.
          hc_set_text(C_s_input, TEXT_MAX, "TrainerLong");
          press_return();
        });
    add("the question", [] { return last_frame_showed("Replace TrainerLong.acf?", 37); },
        [] { click_at(240.0f, 220.0f); });
    add("back in the browser",
        [] {
          // Waits for the question's text to go as well, so the step cannot run on a frame that
          // still shows it.
          return mnw.top_win == OPENSAVE_WIN_SAVE &&
                 !last_frame_showed("Replace TrainerLong.acf?", 37);
        },
        [] {
          check(hc_mtime_ns(state().tree + "/Aircraft/TrainerLong.acf") == g_hc_copy_time,
                "Cancel wrote the file");
          check(stg.acf_mod == 1, "Cancel counts as saved");
          // The name is still in the entry, so Return alone brings the question up again.
          press_return();
        });
    add("the question again", [] { return last_frame_showed("Replace TrainerLong.acf?", 37); },
        [] { click_at(100.0f, 220.0f); });
    add("the replacing save is done", hc_save_done, [] {
      if (mnw.top_win == ALERT_WINDOW) press_return();
    });
    add("replaced", hc_main_view, [] {
      check(stg.acf_mod == 0, "not saved");
      PLAT_push_quit();
    });
    run_child(kHullcraftRow, tree_);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
  // The images beside the copy must equal the trainer's byte for byte, so they are compared as
  // files and not only as loaded textures.
  for (const char* own : {"_paint.png", "_paint_LIT.png", "_prop.png", "_panel.png"}) {
    SCOPED_TRACE(own);
    EXPECT_EQ(TEST_read_file(tree_ + "/Aircraft/TrainerLong" + own),
              TEST_read_file(folder + "Trainer" + own));
  }
  // The replacing save holds the second edit.
  std::vector<float> semilen;
  const std::string copy = TEST_read_file(tree_ + "/Aircraft/TrainerLong.acf");
  const std::string original = TEST_read_file(folder + "Trainer.acf");
  ASSERT_EQ(copy.size(), original.size());
  float was = 0.0f, now = 0.0f;
  // The file is laid out as header, vehicle record, ACF_ENGINES engine records, then the wings, so
  // this is the length of wing 0.
  const size_t at = HC_ACF_FILE_HEADER + sizeof(veh_image_struct) +
                    ACF_ENGINES * sizeof(veh_engn_struct) + offsetof(veh_wing_struct, semilen_SEG);
  std::memcpy(&was, original.data() + at, 4);
  std::memcpy(&now, copy.data() + at, 4);
  // Each save followed an edit of 1, while the trainer's own file was never saved, so the
  // difference is 2. The comparison allows for rounding in the two additions.
  EXPECT_FLOAT_EQ(now, was + 2.0f);
}

namespace {

// One file that must be refused. The name is used for the browser entry and for the search in the
// error log.
struct hc_bad_file_struct {
  const char* name;
  const char* fault;  // the alert's second line
};

// Files the editor cannot take, made from the example: cut short, noise, a version no reader
// takes.
const hc_bad_file_struct kHcBadFiles[] = {
    {"Half.acf", "The file is damaged: it is not a whole airplane file."},
    {"Noise.acf", "The file is damaged: it is not a whole airplane file."},
    {"Future.acf", "Perhaps it is an old version?"},
};

}  // namespace

// A chosen file the editor cannot read leaves the edited aircraft open and says what was wrong
// with which file, in the alert and in the error log; a file whose tail was flipped opens with a
// warning naming the repaired values and counts as changed, so Quit asks.
TEST_F(HullcraftRun, AFailedOpenKeepsTheAircraftAndADamagedOneWarns) {
  // Four files are derived from one good example, each broken in its own way, so what the editor
  // says can be traced to that one fault.
  if (death_folder_class::in_parent()) {
    write_res(tree_, 0);
    const std::string whole = TEST_read_file(tree_ + "/" + kHcExample);
    TEST_write_file(tree_ + "/Aircraft/Half.acf", whole.substr(0, whole.size() / 2));
    std::string noise(4096, '\0');
    uint32_t seed = 7;
    // A fixed seed gives the same bytes on each run. From 7 the first state is 4029102, and its
    // bits from 16 up are 61.
    for (char& c : noise) c = static_cast<char>((seed = seed * 214013u + 2531011u) >> 16);
    // The first byte holds the format letter, 'i' or 'a' in the other files written here; setting
    // it to 'x' keeps the noise from passing by chance.
    noise[0] = 'x';
    TEST_write_file(tree_ + "/Aircraft/Noise.acf", noise);
    std::string future = whole;
    const int32_t version = 9100;
    // Bytes 1 to 4 of the header are the version. With 9100 in place of it the rest of the file is
    // still whole, so only the version is at fault.
    std::memcpy(&future[1], &version, 4);
    TEST_write_file(tree_ + "/Aircraft/Future.acf", future);
    std::string flipped = whole;
    // Inverts bytes 1024 to 9215 and keeps the length, so the file passes as whole but holds
    // senseless values.
    for (size_t i = 1024; i < 1024 + 8192; ++i) flipped[i] = static_cast<char>(~flipped[i]);
    TEST_write_file(tree_ + "/Aircraft/Flipped.acf", flipped);
  }
  auto child = [&] {
    reach_menu_bar(PROG_HULLCRAFT);
    add("the trainer opened and edited", hc_main_view, [] {
      hc_open_trainer();
      veh[0].wing[0].semilen_SEG += 1.0f;
      g_hc_semilen = veh[0].wing[0].semilen_SEG;
      stg.acf_mod = 1;
    });
    // Each round begins and ends on the main screen with the edited trainer open, so the three
    // files can follow one another in a single run.
    for (const hc_bad_file_struct& bad : kHcBadFiles) {
      add(std::string("Open for ") + bad.name, hc_main_view,
          [] { APP_handlemenu(HC_CMD_OPEN); });
      // The edit is still pending, so each Open asks first. Going on without saving must not
      // discard the aircraft until a new one has been read.
      add("the save question", [] { return mnw.top_win == NUKE_ALERT_WINDOW && have_done_first_update; },
          [] { click_at(80.0f, 25.0f); });  // go on without saving
      add("the open browser", [] { return mnw.top_win == 998 && have_done_first_update; },
          [&bad] { hc_click_listed(bad.name, hc_listed_count()); });
      add("the open alert", [] { return mnw.top_win == ALERT_WINDOW && have_done_first_update; },
          [&bad] {
            check(last_frame_showed("I could not open this airplane!", 37), "not the open alert");
            check(last_frame_showed(bad.fault, 37), std::string("not the fault: ") + bad.fault);
            press_return();
          });
      add("the trainer is still open", hc_main_view, [&bad] {
        const std::string what = std::string("after ") + bad.name + ": ";
        check(std::string(veh[0].name) == "Trainer.acf", what + "name " + veh[0].name);
        check(hc_ends_with(veh[0].path, ":Trainer.acf"), what + "path " + veh[0].path);
        // The edit lives only in memory, so this value shows that the trainer was kept and not
        // read again from disk.
        check(veh[0].wing[0].semilen_SEG == g_hc_semilen, what + "the edit is lost");
        check(stg.acf_mod == 1, what + "the edit no longer counts");
        // The textures have to stay with the kept aircraft too, not just its record.
        check(tman.get_path(GEO_REF_PAINT).find(":Trainer_paint") != std::string::npos,
              what + "the paint is " + tman.get_path(GEO_REF_PAINT));
      });
    }
    add("Open for Flipped.acf", hc_main_view, [] { APP_handlemenu(HC_CMD_OPEN); });
    add("the save question", [] { return mnw.top_win == NUKE_ALERT_WINDOW && have_done_first_update; },
        [] { click_at(80.0f, 25.0f); });
    add("the open browser", [] { return mnw.top_win == 998 && have_done_first_update; },
        [] { hc_click_listed("Flipped.acf", hc_listed_count()); });
    // The flipped bytes zeroed the never-exceed speed: the reader's check says so first.
    add("the check alert",
        [] {
          // Waits for the text and not just for the window, because two alerts follow each other
          // in the same alert window.
          return mnw.top_win == ALERT_WINDOW && last_frame_showed("You entered a Vne of zero!", 37);
        },
        [] { press_return(); });
    add("the warning",
        [] {
          // The second alert of the pair, told from the first by its own text.
          return mnw.top_win == ALERT_WINDOW &&
                 last_frame_showed("This airplane file is damaged:", 37);
        },
        [] { press_return(); });
    add("the repaired aircraft is open and changed", hc_main_view, [] {
      check(std::string(veh[0].name) == "Flipped.acf", std::string("name ") + veh[0].name);
      // The repaired values differ from the file on disk, so the aircraft must count as changed
      // and Quit must ask in the next step.
      check(stg.acf_mod == 1, "the repaired aircraft counts as unchanged");
      PLAT_push_quit();
    });
    add("Quit asks", [] { return mnw.top_win == NUKE_ALERT_WINDOW && have_done_first_update; },
        [] { click_at(80.0f, 25.0f); });
    run_child(kHullcraftRow, tree_);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
  const std::vector<std::string> log = lines_of(TEST_read_file(tree_ + "/Error.out"));
  // Searches for one line that starts with the message and contains both other parts. rfind with
  // position 0 can match only at the start, so it serves as a prefix test.
  auto logged = [&](const std::string& start, const std::string& a, const std::string& b) {
    for (const std::string& l : log)
      if (l.rfind(start, 0) == 0 && l.find(a) != std::string::npos && l.find(b) != std::string::npos)
        return true;
    return false;
  };
  for (const hc_bad_file_struct& bad : kHcBadFiles)
    EXPECT_TRUE(logged("I could not open this airplane! ", bad.fault, bad.name)) << bad.name;
  EXPECT_TRUE(logged("This airplane file is damaged: ", "Flipped.acf", "Repaired: "));
}

// A weapon file the editor cannot read leaves the weapon under design as it was, kind included,
// and names the file and its fault.
TEST_F(HullcraftRun, AWeaponFileItCannotReadKeepsTheWeaponUnderDesign) {
  if (death_folder_class::in_parent()) {
    write_res(tree_, 0);
    // The explicit length of 20 counts the two control bytes and the 18 characters after them.
    TEST_write_file(tree_ + "/Weapons/Junk.wpn", std::string("\x01\x02junk and more junk", 20));
  }
  auto child = [&] {
    reach_menu_bar(PROG_HULLCRAFT);
    add("a weapon under design", hc_main_view, [] {
      veh[0].wpn[HC_WEAPON_SLOT].type = 8;
      veh[0].wpn[HC_WEAPON_SLOT].part.part_r = 1.75f;
      // Points the browser at the weapons folder before it opens, so that Junk.wpn is in its
      // listing.
      wrk_path = state().tree + "/Weapons/";
      weapons_design_open();
    });
    add("the open browser", [] { return mnw.top_win == 998 && have_done_first_update; },
        [] { hc_click_listed("Junk.wpn", hc_listed_count()); });
    add("the alert", [] { return mnw.top_win == ALERT_WINDOW && have_done_first_update; }, [] {
      check(last_frame_showed("This weapon file could not be read:", 37), "not the alert");
      check(last_frame_showed("The file is damaged: it is not a whole weapon file.", 37),
            "not the fault");
      press_return();
    });
    add("the weapon is as it was", hc_main_view, [] {
      check(veh[0].wpn[HC_WEAPON_SLOT].type == 8, "the weapon lost its kind");
      check(veh[0].wpn[HC_WEAPON_SLOT].part.part_r == 1.75f, "the weapon's body changed");
      // Neither change flag was set, so the program closes without a question.
      PLAT_push_quit();
    });
    run_child(kHullcraftRow, tree_);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
  // The log holds message, full path and fault on one line, joined by single spaces.
  EXPECT_NE(TEST_read_file(tree_ + "/Error.out")
                .find("This weapon file could not be read: " + tree_ + "/Weapons/Junk.wpn The "
                      "file is damaged: it is not a whole weapon file."),
            std::string::npos);
}

// Walks through each data window in table order, then tries the tab rows and the undo history of
// window 608, and finally which of the two change flags a click sets.
TEST_F(HullcraftRun, WindowsTabsAndWhatAClickMarks) {
  if (death_folder_class::in_parent()) write_res(tree_, 0);
  auto child = [&] {
    reach_menu_bar(PROG_HULLCRAFT);
    add("a click on the main screen", hc_main_view, [] { click_at(500.0f, 400.0f); });
    add("marks nothing", [] { return hc_main_view() && state().frame > 0; }, [] {
      check(stg.acf_mod == 0 && stg.wpn_mod == 0, "a main-screen click marked a change");
      // Opens the first window of the table; from there each step of the loop opens the next.
      APP_handlemenu(HC_WINDOWS[0].id);
    });
    for (int k = 0; k < HC_WINDOW_COUNT; ++k) {
      const hc_window_struct w = HC_WINDOWS[k];
      // The id is captured by value, since w belongs to one turn of the loop and is gone when the
      // step runs.
      add("window " + std::to_string(w.id),
          [id = w.id] { return mnw.top_win == id && have_done_first_update; }, [w, k] {
            // A negative size in the table stands for the full screen extent, 1024 or 768.
            const float dx = w.dx < 0 ? 1024.0f : w.dx, dy = w.dy < 0 ? 768.0f : w.dy;
            // Windows are centred and the corner is rounded to whole pixels: a width of 801 gives
            // 111.5, which rounds to 112.
            const float x = std::round((1024.0f - dx) * 0.5f), y = std::round((768.0f - dy) * 0.5f);
            check(window_is(w.id, x, y, dx, dy), "window: " + window_text());
            check(stl.win_name == stl.text[w.title], "title: " + stl.win_name);
            // After the last table entry the chain goes on to window 608 for the tab checks.
            APP_handlemenu(k + 1 < HC_WINDOW_COUNT ? HC_WINDOWS[k + 1].id : 608);
          });
    }
    add("window 608 for its two tab rows", [] { return mnw.top_win == 608; },
        [] { click_at(62.0f, mnw.win_dy - 38.0f - 32.0f); });
    add("tab 10 at the start of the second row", [] { return stg.addiW_tab == 10; },
        [] { click_at(62.0f + 88.0f * 9, mnw.win_dy - 70.0f); });
    add("tab 19 at its end", [] { return stg.addiW_tab == 19; }, [] {
      // An empty command is enough to leave one undo record for the next click to clear.
      UNDO_BeginCommand("an edit");
      UNDO_CompleteCommand();
      check(UNDO_undo_count() == 1, "no undo record");
      // The tab clicked is already the current one, so it is the click itself that empties the
      // history and not a change of tab.
      click_at(62.0f + 88.0f * 9, mnw.win_dy - 70.0f);
    });
    add("the same tab again empties the history", [] { return UNDO_undo_count() == 0; }, [] {
      check(stg.addiW_tab == 19, "tab changed");
      APP_handlemenu(HC_WIN_WEAPON);
    });
    add("window 908", [] { return mnw.top_win == HC_WIN_WEAPON && have_done_first_update; }, [] {
      // Both flags are cleared first, so whatever is set afterwards comes from this one click.
      stg.acf_mod = stg.wpn_mod = 0;
      click_at(500.0f, 300.0f);
    });
    add("a click in 908 marks the weapon", [] { return stg.wpn_mod == 1; }, [] {
      check(stg.acf_mod == 0, "the aircraft was marked too");
      APP_handlemenu(600);
    });
    add("window 600", [] { return mnw.top_win == 600 && have_done_first_update; }, [] {
      stg.acf_mod = stg.wpn_mod = 0;
      click_at(500.0f, 300.0f);
    });
    add("a click in another window marks the aircraft", [] { return stg.acf_mod == 1; }, [] {
      check(stg.wpn_mod == 0, "the weapon was marked too");
      // Clears the pending change so that the quit is not held up by a question.
      stg.acf_mod = 0;
      PLAT_push_quit();
    });
    run_child(kHullcraftRow, tree_);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
}

namespace {
std::string g_hc_path_before;
}  // namespace

// The batch command re-saves the aircraft files below the aircraft folder. The files laid out here
// cover one it cannot read, one that fails a check, one in an older format and a folder loop.
TEST_F(HullcraftRun, BatchResaveSkipsWhatItCannotReadAndKeepsTheOpenAircraft) {
  const std::string aircraft = tree_ + "/Aircraft/";
  const std::string half = aircraft + "Half.acf";
  if (death_folder_class::in_parent()) {
    write_res(tree_, 0);
    const std::string whole = TEST_read_file(tree_ + "/" + kHcExample);
    TEST_write_file(half, whole.substr(0, whole.size() / 2));
    std::string no_vne = whole;
    const float zero = 0.0f;
    // Sets only the never-exceed speed to zero; the file stays whole and readable, so the check
    // reports it while the re-save still happens.
    std::memcpy(&no_vne[5 + offsetof(veh_image_struct, Vne_kts)], &zero, 4);
    fs::create_directories(aircraft + "Checks");
    TEST_write_file(aircraft + "Checks/NoVne.acf", no_vne);
    // A link back to the folder above it makes a loop; a walk that followed it would come round to
    // the same files again.
    fs::create_directory_symlink(aircraft, aircraft + "Checks/Back");
    // An aircraft of the older format, stored in the other byte order.
    TEST_write_file(aircraft + "Checks/Old.acf",
                    old_fixture::aircraft_file(*old_fixture::make_aircraft(), 'a', 740));
  }
  const std::string half_bytes = TEST_read_file(half);
  const long long half_time = hc_mtime_ns(half);

  auto child = [&] {
    reach_menu_bar(PROG_HULLCRAFT);
    add("a changed aircraft is open", hc_main_view, [] {
      stg.acf_mod = 1;
      // A value that is not in any file written here, so finding it later shows that the weapon
      // was put back from memory.
      veh[0].wpn[24].part.part_r = 7.5f;
      g_hc_path_before = veh[0].path;
      APP_handlemenu(HC_CMD_BATCH);
    });
    // The notice and the summary use the same alert window; Return on the first starts the walk,
    // and the second appears when it is over.
    add("the notice", [] { return mnw.top_win == ALERT_WINDOW && have_done_first_update; },
        [] { press_return(); });
    add("the summary", [] { return mnw.top_win == ALERT_WINDOW && have_done_first_update; },
        [] {
          check(hc_shown_containing("Half.acf"), "the summary does not name the half file");
          check(hc_shown_containing("Vne"), "the summary does not name the failed check");
          press_return();
        });
    add("the open aircraft is back", hc_main_view, [] {
      check(!HC_batch_running(), "the walk is still running");
      // The walk reads other aircraft, so path, change flag and weapon are checked one by one for
      // having been restored.
      check(std::string(veh[0].path) == g_hc_path_before, std::string("path ") + veh[0].path);
      check(stg.acf_mod == 1, "the change flag was lost");
      check(veh[0].wpn[24].part.part_r == 7.5f, "the weapon under design was lost");
      // The flag was rightly kept as changed; it is cleared here only so that the quit does not
      // ask.
      stg.acf_mod = 0;
      PLAT_push_quit();
    });
    run_child(kHullcraftRow, tree_);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
  // A file that could not be read must not be written either, and the unchanged time shows that it
  // was not even rewritten with equal bytes.
  EXPECT_EQ(TEST_read_file(half), half_bytes);
  EXPECT_EQ(hc_mtime_ns(half), half_time);
  // The failing aircraft was still re-saved: a whole file.
  EXPECT_EQ(TEST_read_file(aircraft + "Checks/NoVne.acf").size(), 1409905u);
  // The older aircraft now reads as the current version.
  const std::string old = TEST_read_file(aircraft + "Checks/Old.acf");
  EXPECT_EQ(old.size(), 1409905u);
  // The file went in with header letter 'a' and version 740, and must come out with 'i' and 8000.
  EXPECT_EQ(old.substr(0, 5), old_fixture::header('i', 8000));
}

namespace {
std::string g_hc_picture_path;
shot_struct g_hc_shot_without;
}  // namespace

// The main screen's picture, once loaded, is drawn across the screen's width on a band centred on
// y 375 whose height follows the image's sides (here 2:1, so 375 +- 256); the rest stays as it was.
TEST_F(HullcraftRun, MainScreenDrawsItsPictureOnItsBand) {
  // Set outside the parent-only block, because the child needs the path as well.
  g_hc_picture_path = tree_ + "/picture.png";
  if (death_folder_class::in_parent()) {
    write_res(tree_, 0);
    std::vector<unsigned char> texels(64 * 32 * 4);
    // Each group of four bytes is one pixel; all 2048 become opaque magenta.
    for (size_t i = 0; i < texels.size(); i += 4) {
      texels[i] = 255;
      texels[i + 1] = 0;
      texels[i + 2] = 255;
      texels[i + 3] = 255;
    }
    ASSERT_EQ(PNGW_write_texels(g_hc_picture_path, 64, 32, 4, texels.data()), "");
  }
  auto child = [&] {
    reach_menu_bar(PROG_HULLCRAFT);
    add_shot("without a picture", hc_main_view,
             [](const shot_struct& shot, const std::vector<drawn_string_struct>&) {
               g_hc_shot_without = shot;
             });
    add("the picture loaded", hc_main_view, [] {
      // The drawing depends on this flag, so it is set only if the texture really loaded.
      stg.has_t_pln_totl_any =
          tman.load_texture(0, LOAD_TEXTURE, 338, FILTER_RGBA, g_hc_picture_path) ? 1 : 0;
      check(stg.has_t_pln_totl_any == 1, "the picture did not load");
    });
    add_shot("with the picture", [] { return hc_main_view() && stg.has_t_pln_totl_any == 1; },
             [](const shot_struct& shot, const std::vector<drawn_string_struct>&) {
               const shot_struct& before = g_hc_shot_without;
               check(shot.dx == before.dx && shot.dy == before.dy, "the shots differ in size");
               // The sample points below are valid only for pictures of equal size.
               if (shot.dx != before.dx || shot.dy != before.dy) return;
               // Beside the aircraft the preview leaves in the middle of the screen.
               for (int y : {150, 375, 600})
                 for (int x : {20, 100, 924, 1000})
                   check(shot.rgb(x, y) != before.rgb(x, y),
                         "no picture at (" + std::to_string(x) + ", " + std::to_string(y) + ")");
               // At a width of 1024 the 2:1 image is 512 high and covers y 119 to 631. The samples
               // at 150, 375 and 600 lie inside, and 100 and 650 outside.
               for (int y : {100, 650})
                 check(shot.rgb(512, y) == before.rgb(512, y),
                       "the picture reaches y " + std::to_string(y));
             });
    add("done", hc_main_view, [] {
      // Reset before the quit, because stg goes into the preferences file and the texture does not
      // outlive the run.
      stg.has_t_pln_totl_any = 0;
      PLAT_push_quit();
    });
    run_child(kHullcraftRow, tree_);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
}

// Attachments carry copies of the weapon on disk. The test gives the copies a radius of 1.0 and
// the file 3.25, so each re-read is visible in the number.
TEST_F(HullcraftRun, LeavingTheWeaponWindowRereadsTheAttachedDesign) {
  if (death_folder_class::in_parent()) {
    write_res(tree_, 0);
    hc_write_design(tree_);
  }
  auto child = [&] {
    reach_menu_bar(PROG_HULLCRAFT);
    add("attachments naming the design", hc_main_view, [] {
      std::strcpy(stg.weapn_name, "Design.wpn");
      // Slots 2 and 5 name the design and slot 9 another weapon, so the test sees both who is
      // re-read and who is left alone.
      for (int i : {2, 5, 9}) {
        std::memset(veh[0].watt[i].watt_name, 0, sizeof(veh[0].watt[i].watt_name));
        std::strcpy(veh[0].watt[i].watt_name, i == 9 ? "Other.wpn" : "Design.wpn");
        veh[0].wpn[i].part.part_r = 1.0f;
      }
      APP_handlemenu(HC_WIN_WEAPON);
    });
    add("window 908", [] { return mnw.top_win == HC_WIN_WEAPON && have_done_first_update; },
        [] {
          // An alert over the window is no leaving.
          HC_switch_effects(HC_WIN_WEAPON, 996, "alert");
          // With the alert as the new window the attachments must still hold 1.0; only the move to
          // window 600 below may read the file.
          check(veh[0].wpn[2].part.part_r == 1.0f, "re-read for the alert");
          APP_handlemenu(600);
        });
    add("window 600", [] { return mnw.top_win == 600 && have_done_first_update; }, [] {
      check(veh[0].wpn[2].part.part_r == 3.25f && veh[0].wpn[5].part.part_r == 3.25f,
            "the attachments carrying the design were not re-read");
      // Slot 9 names Other.wpn, so it keeps its 1.0.
      check(veh[0].wpn[9].part.part_r == 1.0f, "another weapon was re-read");
      stg.acf_mod = 0;
      PLAT_push_quit();
    });
    run_child(kHullcraftRow, tree_);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
}

// Starts from a hand-made preferences file that remembers a weapon, opens another aircraft over
// it, and then makes the save during Quit fail.
TEST_F(HullcraftRun, TheWeaponUnderDesignSurvivesAnOpenAndAFailedSaveAbandonsQuit) {
  if (death_folder_class::in_parent()) {
    write_res(tree_, 0);
    const std::string path = hc_write_design(tree_);
    // Remembered: the example and the weapon under design.
    stg_struct s;
    // Clears padding and all fields not set below, so the stored bytes are fully determined.
    std::memset(static_cast<void*>(&s), 0, sizeof s);
    std::strcpy(s.weapn_name, "Design.wpn");
    std::strcpy(s.weapn_path, path.c_str());
    s.bod_zoom = s.tex_zoom = 1.0f;
    // Starts as zeros at the full file size, so the name and path copied in without a terminator
    // are still terminated.
    std::string b(2185, '\0');
    b[0] = 'i';
    // The version takes bytes 1 to 4, after the format letter; the settings record follows at byte
    // 5.
    const int32_t version = 800;
    std::memcpy(&b[1], &version, 4);
    std::memcpy(&b[5], &s, sizeof s);
    const std::string example = tree_ + "/" + kHcExample;
    std::memcpy(&b[1149], "Example.acf", 11);
    std::memcpy(&b[1649], example.data(), example.size());
    const double dob[3] = {0.0, 0.0, -10.0};
    // Three doubles are 24 bytes and fill 2149 to 2172, which ends before the heading at 2177.
    std::memcpy(&b[2149], dob, sizeof dob);
    TEST_write_file(tree_ + "/Resources/Preferences/Corvessa 8 Hullcraft.prf", b);
  }
  const std::string design = tree_ + "/Weapons/Design.wpn";
  const std::string design_bytes = TEST_read_file(design);

  auto child = [&] {
    reach_menu_bar(PROG_HULLCRAFT);
    add("the remembered weapon is in slot 24", hc_main_view, [] {
      check(std::string(stg.weapn_name) == "Design.wpn", std::string("weapon ") + stg.weapn_name);
      // The preferences hold only the weapon's name and path, so 3.25 here means the file was read
      // at the start.
      check(veh[0].wpn[24].part.part_r == 3.25f, "slot 24 was not read");
      const std::string trainer = state().tree + "/Aircraft/General Aviation/Trainer/Trainer.acf";
      std::memset(veh[0].path, 0, sizeof(veh[0].path));
      std::memset(veh[0].name, 0, sizeof(veh[0].name));
      std::strcpy(veh[0].path, trainer.c_str());
      std::strcpy(veh[0].name, "Trainer.acf");
      check(read_acf(1, 0) == 1, "the trainer did not open");
      // The open replaces the aircraft record, and slot 24 belongs to the editor and not to that
      // aircraft, so it has to come through unchanged.
      check(veh[0].wpn[24].part.part_r == 3.25f, "the open emptied slot 24");
      check(std::string(stg.weapn_name) == "Design.wpn", "the open forgot the weapon's name");
      stg.wpn_mod = 1;
      // Makes the write fail; it has to be in place before the question is answered with save.
      PLAT_set_save_fault(PLAT_FAULT_WRITE);
      PLAT_push_quit();
    });
    add("the weapon question", [] { return mnw.top_win == NUKE_ALERT_WINDOW && have_done_first_update; },
        [] {
          check(last_frame_showed(MACIBM_nuke_question("Design.wpn"), 37) ||
                    state().texts_shown.count(MACIBM_nuke_question("Design.wpn")),
                "the question does not name the weapon");
          // The save button lies at y 60; the same column at y 25 goes on without saving.
          click_at(80.0f, 60.0f);  // save
        });
    add("the save alert", [] { return mnw.top_win == ALERT_WINDOW && have_done_first_update; },
        [] { press_return(); });
    add("the quit was abandoned", hc_main_view, [] {
      // A failed save has to stop the quit and leave the flag set, otherwise the weapon would be
      // lost with the program.
      check(!g_done && stg.wpn_mod == 1, "the program went on as if the weapon were saved");
      PLAT_set_save_fault(PLAT_FAULT_NONE);
      // With the fault gone the second quit has to ask again, because the weapon still counts as
      // changed.
      PLAT_push_quit();
    });
    add("asked again", [] { return mnw.top_win == NUKE_ALERT_WINDOW && have_done_first_update; },
        [] { click_at(80.0f, 25.0f); });  // go on without saving
    run_child(kHullcraftRow, tree_);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
  // The failed write must leave the earlier file whole, and the second quit did not save, so its
  // bytes are the original ones.
  EXPECT_EQ(TEST_read_file(design), design_bytes);
}

namespace {

// Index into ins_path; the matching texture number is 942 + 5 = 947.
constexpr int kHcArtType = 5;

// The instrument type's relative art path as a path below `folder`.
std::string hc_art_file(const std::string& folder) {
  // The table stores its paths with colons, while the file system calls need slashes. The copy is
  // changed, not the table.
  std::string rel = ins_path[kHcArtType];
  for (char& c : rel)
    if (c == ':') c = '/';
  return folder + rel;
}

// Creates the folders on the way, then writes one flat image. The caller chooses the sides, which
// later tell the images apart.
void hc_write_art(const std::string& path, int side_x, int side_y) {
  fs::create_directories(fs::path(path).parent_path());
  const std::vector<unsigned char> texels(static_cast<size_t>(side_x) * side_y * 4, 200);
  ASSERT_EQ(PNGW_write_texels(path, side_x, side_y, 4, texels.data()), "");
}

// A copy of the example with instrument slot 0 of type kHcArtType.
void hc_write_panel_aircraft(const std::string& tree, const std::string& path) {
  std::string bytes = TEST_read_file(tree + "/" + kHcExample);
  const int32_t type = kHcArtType;
  // The copy lands on the first element of ins_type, so instrument slot 0 gets the type; the other
  // slots stay as in the example.
  std::memcpy(&bytes[5 + offsetof(veh_image_struct, ins_type)], &type, 4);
  fs::create_directories(fs::path(path).parent_path());
  TEST_write_file(path, bytes);
}

// Zeroes both fields in full before the copy. strcpy does not check lengths, so path and name must
// fit their fields.
void hc_open(const std::string& path, const std::string& name) {
  std::memset(veh[0].path, 0, sizeof(veh[0].path));
  std::memset(veh[0].name, 0, sizeof(veh[0].name));
  std::strcpy(veh[0].path, path.c_str());
  std::strcpy(veh[0].name, name.c_str());
  check(read_acf(1, 0) == 1, "did not open " + path);
}

}  // namespace

// Opens an aircraft with art of its own and then one without, and follows a single texture through
// the change and back.
TEST_F(HullcraftRun, AnAircraftsOwnInstrumentArtComesAndGoesWithIt) {
  if (death_folder_class::in_parent()) {
    write_res(tree_, 0);
    // The standard art is 32 by 32 and the aircraft's own is 64 by 16, so the size alone tells
    // which one is loaded.
    hc_write_art(hc_art_file(tree_ + "/Resources/bitmaps/"), 32, 32);
    hc_write_art(hc_art_file(tree_ + "/Aircraft/Arty/"), 64, 16);
    hc_write_panel_aircraft(tree_, tree_ + "/Aircraft/Arty/Arty.acf");
    // Has the same instrument as Arty but no art in its folder, so it needs the standard image
    // back.
    hc_write_panel_aircraft(tree_, tree_ + "/Aircraft/Plain/Plain.acf");
  }
  auto child = [&] {
    reach_menu_bar(PROG_HULLCRAFT);
    add("the standard art at start", hc_main_view, [] {
      const int ref = 942 + kHcArtType;
      check(tman.get_path(ref) == ins_path[kHcArtType], "start: " + tman.get_path(ref));
      check(tman.tex_dx_tot(ref) == 32.0f, "standard art not loaded");
      hc_open(state().tree + "/Aircraft/Arty/Arty.acf", "Arty.acf");
      // Checked by size, since it is the image and not only the path that has to change.
      check(tman.tex_dx_tot(ref) == 64.0f && tman.tex_dy_tot(ref) == 16.0f,
            "the aircraft's own art is not shown: " + tman.get_path(ref));
      hc_open(state().tree + "/Aircraft/Plain/Plain.acf", "Plain.acf");
      // Both path and size are needed: the path could be reset while the texture of the aircraft
      // before still stood.
      check(tman.get_path(ref) == ins_path[kHcArtType] && tman.tex_dx_tot(ref) == 32.0f,
            "the standard art did not come back: " + tman.get_path(ref));
      PLAT_push_quit();
    });
    run_child(kHullcraftRow, tree_);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
}

namespace {
// Index of the wing under test, or -1 as long as none has been found.
int g_hc_part = -1;
}  // namespace

// Typing an airfoil name into a wing does not load the file by itself; switching the part off and
// on again does. The test makes one step for each of these states.
TEST_F(HullcraftRun, ATypedAirfoilLoadsWhenItsPartIsSwitchedOnAgain) {
  if (death_folder_class::in_parent()) {
    write_res(tree_, 0);
    auto a = std::make_unique<afl_struct>();
    std::memset(a.get(), 0, sizeof(afl_struct));
    ASSERT_NE(IO_afl(AFL_IO_READ, a.get(), 0, 0, tree_ + "/Airfoils/NACA 2412 (popular).afl"), 0);
    // Marks the copy with one value, so the first lift entry tells whether Custom.afl has been
    // loaded.
    a->clB[0][0] = 0.77f;
    ASSERT_EQ(IO_afl(AFL_IO_WRITE, a.get(), 0, 0, tree_ + "/Airfoils/Custom.afl"), 700);
  }
  auto child = [&] {
    reach_menu_bar(PROG_HULLCRAFT);
    add("a name typed into a present wing", hc_main_view, [] {
      // A wing edited directly: the left-hand ones follow their right-hand twins every frame.
      const std::set<int> derived = {8, 10, 12, 14, 16, 41, 42, 43, 44, 45, 46, 47,
                                     49, 50, 51, 52, 53, 54, 55};
      // Takes the first part from 8 to 55 that is present and is not derived from a twin, because
      // a name typed into a derived one would be overwritten in the next frame.
      for (int i = 8; i < 56 && g_hc_part < 0; ++i)
        if (veh[0].part[i].part_eq && !derived.count(i)) g_hc_part = i;
      check(g_hc_part >= 0, "the example has no wing");
      // Quits at once, because the lines and steps after this would otherwise use -1 as an index.
      if (g_hc_part < 0) return PLAT_push_quit();
      std::strcpy(veh[0].wing[g_hc_part].Rafl0, "Custom.afl");
    });
    add("a frame later", [] { return hc_main_view(); }, [] {
      // A frame has passed with the new name in place, yet the old airfoil must still be loaded.
      check(veh[0].afl[g_hc_part].clB[0][0] != 0.77f, "loaded while the part stayed on");
      veh[0].part[g_hc_part].part_eq = 0;
    });
    add("switched off", [] { return hc_main_view(); },
        [] { veh[0].part[g_hc_part].part_eq = 1; });
    // Waits for the marked value itself, so the step runs only once the file has been read. Exact
    // equality holds because 0.77f was stored as the same float.
    add("switched on again", [] { return veh[0].afl[g_hc_part].clB[0][0] == 0.77f; }, [] {
      stg.acf_mod = 0;
      PLAT_push_quit();
    });
    run_child(kHullcraftRow, tree_);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
}
