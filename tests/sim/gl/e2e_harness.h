// Whole-program runs for the end-to-end tests: a program's own WinMain on a copy of the generated
// tree, driven by a script of input steps, with a substitute clock that moves 0.02 s per frame and
// the program's folder pointed into the tree.
//
// Each run happens in a child process (a death-test child), since a program run leaves the
// process's globals, window and logs as a program leaves them. The child reports what it found
// wrong on standard error and exits 0 only when nothing was wrong; the parent then reads the
// files the run left in the tree.
//
// The child is a fresh process, as a user's start is: the threadsafe death-test style starts the
// test program anew for the one test, the test window stays closed there (the suite's set-up asks
// for that), the parent's test variables are taken out of the environment the child inherits,
// and the test's own preparations run in the parent only (death_folder_class::in_parent). So
// nothing runs before the program's WinMain but the script's installation, and run_child refuses
// to start the program when it finds a GL context or loaded textures all the same.
//
// The script: each step waits until its condition holds on the shell's state (checked once per
// frame, at the start of the frame's input), then acts once, typically by posting input events
// that take the same path real input takes. A step that never becomes ready within the frame
// limit ends the child with a report. Nothing waits on time.
#pragma once
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <set>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "core/alert.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/program.h"
#include "core/stl_struct.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/gl_window.h"
#include "platform/plat_test_seams.h"
#include "platform/sdl_app.h"
#include "shell/about_text.h"
#include "shell/event_proc.h"
#include "shell/lang_texts.h"
#include "shell/menus.h"
#include "shell/ogl_color.h"
#include "shell/ogl_draw.h"
#include "shell/ogl_text.h"
#include "shell/tman.h"
#include "shell/ui_texels.h"
#include "tests/support/death_folder.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/test_support.h"
#include "tests/support/threads_left.h"
#include "tools/png/png_writer.h"

namespace e2e {

namespace fs = std::filesystem;

// What differs between the programs in these runs.
struct program_row_struct {
  const char* name;      // the executable's and the language files' name
  int program;           // app_program
  int quit_command;      // the Quit item's code
  const char* main_prefs;  // the main preferences file written at a normal exit, or null
  int main_prefs_bytes;
  int (*win_main)(void*, void*, char*, int);
};

inline const std::string kResolutionFile = "Resources/Preferences/Corvessa 8 Resolution.prf";

// A copy of the tree the build generated, made by the parent; the child finds it in the shared
// folder. The run writes into the copy only.
inline std::string make_tree(const death_folder_class& folder) {
  const std::string tree = folder / "Corvessa";
  if (!death_folder_class::in_parent()) return tree;
  // The runs start on Earth: the Mars tiles are never read.
  EXPECT_FALSE(TEST_copy_generated_tree(tree, {TEST_MARS_TILES}).empty());
  return tree;
}

// ---- the script ---------------------------------------------------------------------------------

struct step_struct {
  std::string what;
  std::function<bool()> ready;
  std::function<void()> act;
};

// A string the program drew: colour, position on the screen (y up), text.
struct drawn_string_struct {
  int color;
  float x, y;
  std::string text;
};

struct script_state_struct {
  std::vector<step_struct> steps;
  size_t next = 0;
  int frame = 0;
  int frame_limit = 3000;
  std::string tree;                  // the run's installation folder
  std::function<void()> each_frame;  // runs at the start of every frame (a test server's turn)
  std::vector<std::string> problems;
  std::vector<std::string> urls;     // what the web-address opener was asked
  std::vector<std::string> boxes;    // message boxes shown
  std::vector<drawn_string_struct> pass_strings;  // drawn since the current frame began
  std::vector<drawn_string_struct> last_pass;     // drawn in the frame before
  std::set<std::string> texts_shown;              // every text drawn in the run
  std::vector<std::string> texts_in_order;        // the same in the order first drawn
  bool collecting = false;                        // a screenshot is pending
  std::vector<drawn_string_struct> shot_strings;  // drawn around the pending screenshot
  int shots = 0;                                  // screenshots taken
};

inline script_state_struct& state() {
  static script_state_struct s;
  return s;
}

// Records a problem the child reports at its end.
inline void problem(const std::string& text) { state().problems.push_back(text); }

inline void check(bool ok, const std::string& text) {
  if (!ok) problem(text);
}

[[noreturn]] inline void finish_child() {
  for (const std::string& p : state().problems) std::cerr << "E2E PROBLEM: " << p << "\n";
  std::cerr.flush();
  std::_Exit(state().problems.empty() ? 0 : 1);
}

inline double clock_now() { return state().frame * 0.02; }

inline void frame_hook() {
  script_state_struct& s = state();
  ++s.frame;
  s.last_pass.swap(s.pass_strings);
  s.pass_strings.clear();
  if (s.each_frame) s.each_frame();
  if (s.frame > s.frame_limit) {
    problem("step never became ready: " +
            (s.next < s.steps.size() ? s.steps[s.next].what : std::string("(program end)")));
    finish_child();
  }
  // One step per frame, so each step's input is handled before the next step looks.
  if (s.next < s.steps.size() && s.steps[s.next].ready()) {
    step_struct& step = s.steps[s.next++];
    if (step.act) step.act();
  }
}

inline bool record_url(const std::string& url) {
  state().urls.push_back(url);
  return true;
}

// A box is shown just before a fatal alert ends the process: it goes to a file the parent reads
// too.
inline const std::string kBoxFile = "message_boxes.txt";

inline void record_box(const std::string& title, const std::string& text) {
  state().boxes.push_back(title + ": " + text);
  const std::string path = state().tree + "/" + kBoxFile;
  TEST_write_file(path, TEST_read_file(path) + title + ": " + text + "\n");
}

inline void record_string(int color, float x, float y, const std::string& text, int) {
  script_state_struct& s = state();
  s.pass_strings.push_back({color, x, y, text});
  if (s.texts_shown.insert(text).second) s.texts_in_order.push_back(text);
  if (s.collecting) s.shot_strings.push_back({color, x, y, text});
}

// True when the frame just drawn showed `text` in palette colour `color`.
inline bool last_frame_showed(const std::string& text, int color) {
  for (const drawn_string_struct& d : state().last_pass)
    if (d.text == text && d.color == color) return true;
  return false;
}

// The window's first paint reopens the open window, which forgets input of the same frame; so
// every script starts acting once it has come (have_done_first_update).

// Seams for one run: the program's folder, the clock, the script, the opener and the box. The
// substitute clock needs the swaps unpaced: a paced swap would wait for the real clock.
inline void install(const std::string& tree, int program) {
  state().tree = tree;
  app_program = program;
  OGL_set_string_observer(record_string);
  PLAT_set_app_folder_override(tree + "/");
  PLAT_set_clock(clock_now);
  PLAT_set_frame_pacing(false);
  PLAT_set_url_hook(record_url);
  PLAT_set_message_box_hook(record_box);
  PLAT_events_reset();
  PLAT_set_frame_hook(frame_hook);
}

inline void add(const std::string& what, std::function<bool()> ready,
                std::function<void()> act = nullptr) {
  state().steps.push_back({what, std::move(ready), std::move(act)});
}

// ---- input in logical window coordinates ---------------------------------------------------------

// The window pixel of a point given in the open window's coordinates (y up, as mnw.mx, mnw.my).
inline void to_pixel(float x, float y, int* px, int* py) {
  const float scale = mnw.xy_scale > 0.0f ? mnw.xy_scale : 1.0f;
  *px = static_cast<int>(std::lround((x + mnw.win_x + mnw.x_off) * scale));
  *py = static_cast<int>(std::lround(mnw.y_res_now - (y + mnw.win_y) * scale));
}

inline void move_to(float x, float y) {
  int px = 0, py = 0;
  to_pixel(x, y, &px, &py);
  PLAT_push_mouse_move(px, py);
}

// A left click at a point of the open window: the move, the press and the release in one frame.
inline void click_at(float x, float y) {
  move_to(x, y);
  PLAT_push_button(0, true);
  PLAT_push_button(0, false);
}

inline void press_return() {
  PLAT_push_us_key(PLAT_KEY_RETURN, PLAT_MOD_NONE, true);
  PLAT_push_us_key(PLAT_KEY_RETURN, PLAT_MOD_NONE, false);
}

// ---- what the shell shows --------------------------------------------------------------------------

inline bool window_is(int id, float x, float y, float dx, float dy) {
  return mnw.top_win == id && mnw.win_x == x && mnw.win_y == y && mnw.win_dx == dx &&
         mnw.win_dy == dy;
}

inline std::string window_text() {
  return "window " + std::to_string(mnw.top_win) + " at (" + std::to_string(mnw.win_x) + ", " +
         std::to_string(mnw.win_y) + ") " + std::to_string(mnw.win_dx) + " x " +
         std::to_string(mnw.win_dy) + " titled \"" + stl.win_name + "\"";
}

// The item of menu m whose code is `code`, or -1.
inline int item_with_code(int m, int code) {
  if (m < 0 || m >= static_cast<int>(menu.size())) return -1;
  for (size_t i = 0; i < menu[m].item.size(); ++i)
    if (!menu[m].item[i].item_name.empty() && menu[m].item[i].item_code == code)
      return static_cast<int>(i);
  return -1;
}

inline void click_title(int m) {
  const menu_struct& t = menu[m];
  click_at((t.menux1 + t.menux2) * 0.5f, (t.menuy1 + t.menuy2) * 0.5f);
}

inline void click_item(int m, int i) {
  const item_struct& it = menu[m].item[i];
  click_at((it.itemx1 + it.itemx2) * 0.5f, (it.itemy1 + it.itemy2) * 0.5f);
}

// The program's own screenshot of a finished frame: "screenshot_N.bmp" in the program's folder,
// read from the back buffer just before the swap (so it shows what the frame drew on any driver).
// A 24-bit BMP of the centred 1024-wide box, rows bottom-up.
struct shot_struct {
  int dx = 0, dy = 0;
  std::vector<unsigned char> bgr;  // rows padded to 4 bytes
  bool read(const std::string& path) {
    const std::string bytes = TEST_read_file(path);
    if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M') return false;
    auto u32 = [&](size_t at) {
      return static_cast<int>(static_cast<unsigned char>(bytes[at]) |
                              static_cast<unsigned char>(bytes[at + 1]) << 8 |
                              static_cast<unsigned char>(bytes[at + 2]) << 16 |
                              static_cast<unsigned char>(bytes[at + 3]) << 24);
    };
    const int offset = u32(10);
    dx = u32(18);
    dy = u32(22);
    const size_t row = (static_cast<size_t>(dx) * 3 + 3) / 4 * 4;
    if (dx <= 0 || dy <= 0 || bytes.size() < offset + row * dy) return false;
    bgr.assign(bytes.begin() + offset, bytes.begin() + offset + row * dy);
    return true;
  }
  std::array<int, 3> rgb(int x, int y) const {
    const size_t row = (static_cast<size_t>(dx) * 3 + 3) / 4 * 4;
    const unsigned char* p = &bgr[row * y + static_cast<size_t>(x) * 3];
    return {p[2], p[1], p[0]};
  }
};

// True when some pixel of the logical rectangle (screen coordinates, 1024 x 768 window) shows
// palette colour c: as the palette holds it, or for the lit entries as the sky's light of the
// frame dims it (overcast, dusk).
inline bool shot_shows_colour(const shot_struct& shot, float x1, float y1, float x2, float y2,
                              int c) {
  const float light[3] = {r_manual_lighting, g_manual_lighting, b_manual_lighting};
  int want[2][3];
  for (int k = 0; k < 3; ++k) {
    want[0][k] = static_cast<int>(std::lround(col_rgb[c][k] * 255.0f));
    want[1][k] = c <= OGL_LIT_ENTRIES_MAX
                     ? static_cast<int>(std::lround(col_rgb[c][k] * light[k] * 255.0f))
                     : want[0][k];
  }
  for (int y = std::max(0, static_cast<int>(y1)); y <= std::min(shot.dy - 1, static_cast<int>(y2)); ++y)
    for (int x = std::max(0, static_cast<int>(x1)); x <= std::min(shot.dx - 1, static_cast<int>(x2)); ++x) {
      const auto p = shot.rgb(x, y);
      for (const int* w : want)
        if (std::abs(p[0] - w[0]) <= 2 && std::abs(p[1] - w[1]) <= 2 && std::abs(p[2] - w[2]) <= 2)
          return true;
    }
  return false;
}

// The interface image as the program's texture holds it (what the art is cut from), RGBA with
// row t of the table at row t.
inline std::vector<unsigned char> interface_texels() {
  std::vector<unsigned char> texels(static_cast<size_t>(UI_IMAGE_SIDE) * UI_IMAGE_SIDE * 4);
  glBindTexture(GL_TEXTURE_2D, UI_TEXTURE_REF);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  tman.reset_bind();
  return texels;
}

// Pixels of a screenshot against the interface art drawn one texel per pixel, white, over them.
struct art_check_struct {
  art_check_struct(const shot_struct* shot_in, const std::vector<unsigned char>* texels_in,
                   const std::vector<drawn_string_struct>* strings_in)
      : shot(shot_in), texels(texels_in), strings(strings_in) {}
  const shot_struct* shot;
  const std::vector<unsigned char>* texels;
  const std::vector<drawn_string_struct>* strings;  // text over the art: those pixels are skipped
  int compared = 0;
  std::vector<std::string> wrong;

  const unsigned char* texel(int s, int t) const {
    t = ((t % UI_IMAGE_SIDE) + UI_IMAGE_SIDE) % UI_IMAGE_SIDE;
    return &(*texels)[(static_cast<size_t>(t) * UI_IMAGE_SIDE + s) * 4];
  }
  bool under_text(int x, int y) const {
    for (const drawn_string_struct& d : *strings)
      if (x >= d.x - 2.0f && x <= d.x + str_dx(d.text) + 2.0f && y >= d.y - 4.0f &&
          y <= d.y + 11.0f)
        return true;
    return false;
  }
  // Texels s0 .. s1 - 1, t0 .. t1 - 1 drawn with texel (s0, t0) on pixel (x0, y0); `over`, when
  // given, is the same size of art drawn on top (an "on" mark): its opaque texels win. Only
  // pixels whose winning texel is opaque are compared.
  void check(const std::string& what, int s0, int t0, int s1, int t1, int x0, int y0,
             const ui_texel_rect_struct* over = nullptr) {
    for (int t = t0; t < t1; ++t)
      for (int s = s0; s < s1; ++s) {
        const int x = x0 + (s - s0), y = y0 + (t - t0);
        if (x < 0 || y < 0 || x >= shot->dx || y >= shot->dy || under_text(x, y)) continue;
        const unsigned char* want = texel(s, t);
        if (over) {
          const unsigned char* top = texel(over->s0 + (s - s0), over->t0 + (t - t0));
          if (top[3] == 255)
            want = top;
          else if (top[3] != 0)
            continue;
        }
        if (want[3] != 255) continue;
        ++compared;
        const auto p = shot->rgb(x, y);
        if (std::abs(p[0] - want[0]) > 2 || std::abs(p[1] - want[1]) > 2 ||
            std::abs(p[2] - want[2]) > 2)
          wrong.push_back(what + " pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                          ") is " + std::to_string(p[0]) + "/" + std::to_string(p[1]) + "/" +
                          std::to_string(p[2]) + ", texel (" + std::to_string(s) + ", " +
                          std::to_string(t) + ") " + std::to_string(want[0]) + "/" +
                          std::to_string(want[1]) + "/" + std::to_string(want[2]));
      }
  }
  // Reports what went wrong; a check that compared fewer than `at_least` pixels found nothing.
  void report(const std::string& what, int at_least) const {
    check_count(what, at_least);
    for (size_t i = 0; i < wrong.size() && i < 5; ++i) problem(wrong[i]);
    if (wrong.size() > 5) problem(what + ": " + std::to_string(wrong.size()) + " pixels differ");
  }
  void check_count(const std::string& what, int at_least) const {
    if (compared < at_least)
      problem(what + ": only " + std::to_string(compared) + " opaque art pixels to compare");
  }
};

// A screenshot of the next finished frame, then `check` on it (with the strings drawn around
// it) once the program has written it.
inline void add_shot(const std::string& what, std::function<bool()> ready,
                     std::function<void(const shot_struct&, const std::vector<drawn_string_struct>&)>
                         check) {
  add(what + ": screenshot asked", std::move(ready), [] {
    script_state_struct& s = state();
    s.collecting = true;
    s.shot_strings = s.last_pass;  // a modal window drew its pass before this frame began
    OGL_screenshot();
  });
  add(
      what + ": screenshot written",
      [] {
        return fs::exists(state().tree + "/screenshot_" + std::to_string(state().shots) + ".bmp");
      },
      [what, check] {
        script_state_struct& s = state();
        s.collecting = false;
        shot_struct shot;
        const std::string file = s.tree + "/screenshot_" + std::to_string(s.shots++) + ".bmp";
        if (!shot.read(file) || shot.dx != 1024 || shot.dy != 768)
          return problem(what + ": screenshot unreadable or not 1024 x 768");
        check(shot, s.shot_strings);
      });
}

// Textures the texture manager holds.
inline int loaded_textures() {
  int n = 0;
  for (const ref_dat_struct& r : tman.ref_dat) n += r.tex_vram != 0;
  return n;
}

// What a user's process has before WinMain and a test's could have left: the test window, a
// current context, textures. Each found is a problem of the run.
inline void check_fresh_process() {
  check(!PLAT_gl_is_open(), "the test window is open before the program starts");
  check(!PLAT_gl_context_current(), "a GL context is current before the program starts");
  const int textures = loaded_textures();
  check(textures == 0, "textures loaded before the program starts: " + std::to_string(textures));
}

// Runs the program's WinMain with the script in this (child) process and ends the child: 0 when
// the program returned 0 and the script found nothing wrong. A child that is not fresh ends at once.
[[noreturn]] inline void run_child(const program_row_struct& row, const std::string& tree) {
  check_fresh_process();
  if (!state().problems.empty()) finish_child();
  install(tree, row.program);
  const int code = row.win_main(nullptr, nullptr, nullptr, 1);
  check(code == 0, "WinMain returned " + std::to_string(code));
  if (state().next < state().steps.size())
    problem("the program ended before the step: " + state().steps[state().next].what);
  // A user's process ends when WinMain returns; under a sanitizer the leak checker then stops
  // every thread, and one still running or exiting can crash it.
  const std::vector<std::string> left = TEST_threads_left_beyond({});
  check(left.empty(), "threads still running after the program ended: " + TEST_thread_list(left));
  finish_child();
}

// ---- the shared scripts ----------------------------------------------------------------------------

// The language chooser: checks its window, picks `lang` and accepts.
// The chooser as drawn: a radio button for each of the seven languages (the stored one marked)
// with its name, and the "Accept" button below them.
inline void expect_chooser_drawn(const shot_struct& shot,
                                 const std::vector<drawn_string_struct>& strings) {
  const std::vector<unsigned char> texels = interface_texels();
  art_check_struct art{&shot, &texels, &strings};
  auto shows = [&](const std::string& text, float x, float y, float slack) {
    for (const drawn_string_struct& d : strings)
      if (d.text == text && std::abs(d.x - x) <= slack && std::abs(d.y - y) <= slack) return true;
    return false;
  };
  // Radio v is centred at (win_dx / 2 - 25, 184 - 20 v) in the window; its 18 x 18 cell is drawn
  // one texel per pixel.
  for (int v = 0; v < 7; ++v) {
    const int cx = static_cast<int>(mnw.win_x + mnw.win_dx / 2 - 25);
    const int cy = static_cast<int>(mnw.win_y + 184 - 20 * v);
    const std::string what = "radio " + std::to_string(v);
    art_check_struct one{&shot, &texels, &strings};
    one.check(what, UI_RADIO.s0, UI_RADIO.t0, UI_RADIO.s1, UI_RADIO.t1, cx - 9, cy - 9,
              v == mnw.lang ? &UI_RADIO_ON : nullptr);
    one.report(what, 20);
    check(shows(std::string(LANG_NAMES[v]), static_cast<float>(cx + 12), static_cast<float>(cy - 4),
                1.0f),
          "no language name beside " + what);
  }
  // The button: its left cap, and its label centred on it.
  const ui_bar_style_struct& b = *UI_bar_style(UI_BAR_BUTTON);
  const float width = 2.0f * std::round(0.5f * (str_dx("Accept") + 21.0f));
  const int x0 = static_cast<int>(mnw.win_x + mnw.win_dx / 2 - width / 2);
  const int y0 = static_cast<int>(mnw.win_y + 18 - b.dy_tex / 2);
  art.check("Accept button", b.s_base, b.t_base, b.s_base + b.dx_border, b.t_base + b.dy_tex, x0,
            y0);
  art.report("Accept button", 50);
  check(shows("Accept", mnw.win_x + mnw.win_dx / 2 - str_dx("Accept") / 2, mnw.win_y + 14.0f, 1.0f),
        "no \"Accept\" on the chooser's button");
}

inline void choose_language(int lang) {
  add_shot(
      "the language chooser",
      [] { return mnw.top_win == ALERT_WINDOW && have_done_first_update; },
      [](const shot_struct& shot, const std::vector<drawn_string_struct>& strings) {
        expect_chooser_drawn(shot, strings);
      });
  add(
      "the language chooser opens",
      [] { return mnw.top_win == ALERT_WINDOW && have_done_first_update; },
      [lang] {
        check(window_is(ALERT_WINDOW, 312, 274, 400, 220), "chooser: " + window_text());
        check(stl.win_name == "Language:", "chooser title: " + stl.win_name);
        // The radio buttons stand at x = win_dx / 2 - 25, y = 180 - 20 x language.
        click_at(mnw.win_dx / 2 - 25, 180.0f - 20.0f * lang + 4.0f);
      });
  add(
      "the chosen language is marked", [lang] { return mnw.lang == lang; },
      [] { click_at(mnw.win_dx / 2, 18.0f); });
}

// The main view with its menu bar; for the simulator the mouse goes to the top first.
inline void reach_menu_bar(int program) {
  add(
      "the main view is open", [] { return mnw.top_win == 0 && MACIBM_frame_overlay().drawn; },
      [program] {
        if (program == PROG_AVIORNA) move_to(512.0f, 760.0f);
      });
  add("the menu bar is drawn", [] { return MACIBM_frame_overlay().bar; });
}

// Opens menu 0 from its title and chooses the item with `code`.
inline void choose_from_menu_0(int code, const std::string& what) {
  add(
      "menu bar shown before choosing " + what, [] { return MACIBM_frame_overlay().bar; },
      [] { click_title(0); });
  add(
      "menu 0 open for " + what, [] { return mnw.menu_up == 0; },
      [code, what] {
        const int i = item_with_code(0, code);
        check(i >= 0, "menu 0 has no item " + what);
        if (i >= 0) click_item(0, i);
      });
}

// ---- the cases, run for each program --------------------------------------------------------------

inline std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    out.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

inline void expect_probe_log(const std::string& error_out) {
  const std::vector<std::string> log = lines_of(error_out);
  ASSERT_FALSE(log.empty());
  // The date is the one the program's own unit was compiled on, which differs from this file's
  // when a build runs past midnight: check its form, not its value.
  EXPECT_TRUE(std::regex_search(
      log[0], std::regex("^Corvessa Version 8\\.06 compiled on [A-Z][a-z]{2} [ 0-9][0-9] [0-9]{4}")))
      << log[0];
  // The probe follows the banner (after the display-mode line) in this order.
  const char* labels[] = {"OpenGL Situation :", "OpenGL Vendor    :", "OpenGL Render    :",
                          "OpenGL Version   :", "OpenGL Extensions:", "found_opengl_12  :1",
                          "found_opengl_13  :1", "found_clamp_SGI  :", "found_clamp_ARB  :",
                          "found_comb_ARB   :", "found_mul_tex    :", "found_env_add    :",
                          "found_dis_fog    :", "found_vbo        :", "found_var        :",
                          "num_tex_units    :", "max_iso_filtering:", "max texture size :",
                          "found_pbuffer    :0"};
  size_t at = 1;
  while (at < log.size() && log[at] != "OpenGL Situation :") ++at;
  ASSERT_LT(at, log.size()) << error_out.substr(0, 400);
  EXPECT_LE(at, 2u) << "the probe should follow the banner";
  for (const char* label : labels) {
    SCOPED_TRACE(label);
    ASSERT_LT(at, log.size());
    EXPECT_EQ(log[at].rfind(label, 0), 0u) << log[at].substr(0, 200);
    ++at;
  }
}

// In the child, with the program's context current: the log's extension line holds the driver's
// whole extension string (thousands of characters).
inline void expect_whole_extension_line() {
  const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  if (!extensions) return problem("no extension string from the program's context");
  xer.flush();
  const std::vector<std::string> log = lines_of(TEST_read_file(state().tree + "/Error.out"));
  const auto line = std::find_if(log.begin(), log.end(), [](const std::string& l) {
    return l.rfind("OpenGL Extensions:", 0) == 0;
  });
  if (line == log.end()) return problem("no extension line in the log");
  check(*line == std::string("OpenGL Extensions:") + extensions,
        "the extension line holds " + std::to_string(line->size()) + " characters, the driver's " +
            std::to_string(std::string(extensions).size()));
}

inline std::string res_text(const std::string& tree) {
  return TEST_read_file(tree + "/" + kResolutionFile);
}

inline void write_res(const std::string& tree, int lang) {
  char line[64];
  std::snprintf(line, sizeof line, "%6d%6d%6d%6d%6d%6d%12.6f%12.6f", 1024, 768, 32, 0, lang, 1,
                0.02, 0.02);
  TEST_write_file(tree + "/" + kResolutionFile, std::string("I\n804 version\n") + line);
}

inline std::string main_prefs_path(const std::string& tree, const program_row_struct& row) {
  return tree + "/Resources/Preferences/" + row.main_prefs;
}

// The variables the test programs set for their own sake (tests/CMakeLists.txt), taken out of the
// parent's environment while it lives, so its death-test children inherit a user's environment
// with only the display (SDL_VIDEODRIVER and the software GL driver), the silent sound output
// (ALSOFT_DRIVERS) and the loopback guard (CORVESSA_LOOPBACK_ONLY) added:
// - GLIBC_TUNABLES changes where large blocks come from (the heap, not fresh zeroed mappings), so
//   memory a program forgot to clear would read differently;
// - CORVESSA_NO_PACING: install() turns pacing off through its seam, for the substitute clock.
// What only the driver, the sanitizer runtime or GoogleTest reads stays, since the program does
// the same with it: LIBGL_ALWAYS_SOFTWARE and LP_NUM_THREADS choose the software rasteriser and
// keep its work on the calling thread (the same pixels and GL answers; a sanitizer build's leak
// check needs the latter), LSAN_OPTIONS and GTEST_*.
class user_environment_class {
 public:
  user_environment_class() {
    if (!death_folder_class::in_parent()) return;
    for (const char* name : kTestOnly) {
      const char* value = std::getenv(name);
      if (!value) continue;
      saved_.emplace_back(name, value);
      ::unsetenv(name);
    }
  }
  ~user_environment_class() {
    for (const auto& [name, value] : saved_) ::setenv(name.c_str(), value.c_str(), 1);
  }
  user_environment_class(const user_environment_class&) = delete;
  user_environment_class& operator=(const user_environment_class&) = delete;

  static constexpr const char* kTestOnly[] = {"GLIBC_TUNABLES", "CORVESSA_NO_PACING"};

 private:
  std::vector<std::pair<std::string, std::string>> saved_;
};

class EndToEndTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { GL_TEST_fresh_process_suite(); }
  void SetUp() override {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    tree_ = make_tree(tmp_);
  }
  user_environment_class environment_;
  death_folder_class tmp_;
  std::string tree_;
};

// The menu bar across the top of the screen: its art (caps and the repeated middle, one texel
// per pixel; the stretched last piece is not compared) under the titles, and the first title in
// the menu text colour.
inline void expect_menu_bar_drawn(const shot_struct& shot,
                                  const std::vector<drawn_string_struct>& strings) {
  const std::vector<unsigned char> texels = interface_texels();
  art_check_struct art{&shot, &texels, &strings};
  const ui_bar_style_struct& b = *UI_bar_style(UI_BAR_MENU);
  const frame_overlay_struct& o = MACIBM_frame_overlay();
  const int x0 = static_cast<int>(o.bar_x - 512.0f);
  const int y0 = static_cast<int>(o.bar_y - 3.0f) - b.dy_tex / 2;
  const int cap = b.dx_border, mid = b.dx_tex - 2 * b.dx_border;
  const int t1 = b.t_base + b.dy_tex;
  art.check("menu bar left cap", b.s_base, b.t_base, b.s_base + cap, t1, x0, y0);
  for (int x = x0 + cap; x + mid <= x0 + 1024 - cap - mid; x += mid)
    art.check("menu bar middle", b.s_base + cap, b.t_base, b.s_base + cap + mid, t1, x, y0);
  art.check("menu bar right cap", b.s_base + b.dx_tex - cap, b.t_base, b.s_base + b.dx_tex, t1,
            x0 + 1024 - cap, y0);
  art.report("menu bar", 1000);
  const menu_struct& t = menu[0];
  check(shot_shows_colour(shot, t.menux1, t.menuy1, t.menux2, t.menuy2, 32),
        "no pixel of colour 32 in the first title");
}

// The progress lines of start-up: the simulator opens the sound device and starts speech and
// joysticks, the tools none of them; every program reaches the plug-ins and the application.
inline void expect_start_up_lines(int program) {
  const std::set<std::string>& shown = state().texts_shown;
  for (const char* line : {"Will init plugins.", "Starting application."})
    check(shown.count(line) == 1, std::string("start-up line not shown: ") + line);
  for (const char* line : {"Will init sound.", "Will open the sound device.",
                           "Will create the sound context.", "Will init speech.",
                           "Did init speech synthesis.", "Will init joy."})
    check(shown.count(line) == (program == PROG_AVIORNA ? 1u : 0u),
          std::string("start-up line ") + line + (program == PROG_AVIORNA ? " missing" : " shown"));
}

// First start without a resolution file: the chooser, French, the menu bar, Quit from menu 0.
inline void first_start_then_quit(const program_row_struct& row, const std::string& tree) {
  if (death_folder_class::in_parent()) {
    ASSERT_FALSE(fs::exists(tree + "/" + kResolutionFile));
  }
  auto child = [&] {
    choose_language(1);
    reach_menu_bar(row.program);
    add_shot("the menu bar", [] { return MACIBM_frame_overlay().bar; },
             [](const shot_struct& shot, const std::vector<drawn_string_struct>& strings) {
               expect_menu_bar_drawn(shot, strings);
             });
    add("the start-up lines were shown and logged", [] { return true; }, [row] {
      expect_start_up_lines(row.program);
      expect_whole_extension_line();
    });
    choose_from_menu_0(row.quit_command, "Quit");
    run_child(row, tree);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");

  const std::string error_out = TEST_read_file(tree + "/Error.out");
  expect_probe_log(error_out);
  EXPECT_NE(error_out.find(std::string("french/") + row.name + ".txt lowest free text index="),
            std::string::npos);
  EXPECT_EQ(fs::exists(tree + "/Aviorna.out"), row.program == PROG_AVIORNA);

  const std::vector<std::string> res = lines_of(res_text(tree));
  ASSERT_EQ(res.size(), 3u) << res_text(tree);
  EXPECT_EQ(res[0], "I");
  EXPECT_EQ(res[1], "804 version");
  ASSERT_EQ(res[2].size(), 60u) << res[2];
  EXPECT_EQ(res[2].rfind("  1024   768    32     0     1     1", 0), 0u) << res[2];
  for (const std::string& period : {res[2].substr(36, 12), res[2].substr(48, 12)}) {
    SCOPED_TRACE(period);
    const float v = std::stof(period);
    EXPECT_GE(v, 0.001f);
    EXPECT_LE(v, 0.08f);
  }
  if (row.main_prefs) {
    EXPECT_EQ(fs::file_size(main_prefs_path(tree, row)), static_cast<uintmax_t>(row.main_prefs_bytes));
  }
  for (const auto& entry : fs::directory_iterator(tree + "/Resources/Preferences")) {
    const std::string name = entry.path().filename().string();
    // The serial port map is shipped with the default data; no program writes it.
    if (name.rfind("Corvessa 8 ", 0) != 0 || name == "Corvessa 8 Resolution.prf" ||
        name == "Corvessa 8 Serial Ports.txt")
      continue;
    EXPECT_TRUE(row.main_prefs && name == row.main_prefs) << "unexpected preferences " << name;
  }
}

// A start with French stored: no chooser, French files, the about box and its web button.
inline void second_start_with_about(const program_row_struct& row, const std::string& tree,
                                    void (*before_run)()) {
  if (death_folder_class::in_parent()) write_res(tree, 1);
  auto child = [&] {
    if (before_run) before_run();
    reach_menu_bar(row.program);
    choose_from_menu_0(0, "About");
    add(
        "the about box opens", [] { return mnw.top_win == 991; },
        [] {
          check(window_is(991, 262, 234, 500, 300), "about box: " + window_text());
          click_at(mnw.win_dx / 2, 17.0f);
        });
    add(
        "the web button was used", [] { return !state().urls.empty(); },
        [] {
          check(state().urls.size() == 1 && state().urls[0] == "http://www.corvessa.example/",
                "opener asked: " + (state().urls.empty() ? std::string() : state().urls[0]));
          click_at(10.0f, mnw.win_dy - 10.0f);
        });
    add(
        "the close box returns to the main view",
        [] { return mnw.top_win == 0 && MACIBM_frame_overlay().drawn; },
        [] { PLAT_push_quit(); });
    run_child(row, tree);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
  const std::string error_out = TEST_read_file(tree + "/Error.out");
  EXPECT_NE(error_out.find(std::string("french/") + row.name + ".txt lowest free text index="),
            std::string::npos);
  EXPECT_EQ(error_out.find("Language"), std::string::npos);
  EXPECT_EQ(lines_of(res_text(tree)).at(2).substr(24, 6), "     1");
}

// Closing the window while the chooser is open: a normal end with English stored.
inline void close_during_chooser(const program_row_struct& row, const std::string& tree) {
  auto child = [&] {
    add("the language chooser opens",
        [] { return mnw.top_win == ALERT_WINDOW && have_done_first_update; },
        [] { PLAT_push_quit(); });
    run_child(row, tree);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
  const std::vector<std::string> res = lines_of(res_text(tree));
  ASSERT_EQ(res.size(), 3u);
  EXPECT_EQ(res[2].substr(24, 6), "     0");
  EXPECT_EQ(fs::exists(tree + "/Resources/Preferences/Corvessa 8 Aviorna.prf"),
            row.program == PROG_AVIORNA);
}

// The chooser picks a language whose text file is gone: the fatal alert in the program's own
// window; its button ends the process with code 1, without saving anything, its report the end of
// the log.
inline void missing_text_file_is_fatal(const program_row_struct& row, const std::string& tree) {
  const std::string text_file = tree + "/Resources/text/french/" + row.name + ".txt";
  if (death_folder_class::in_parent()) {
    ASSERT_TRUE(fs::remove(text_file));
  }
  auto child = [&] {
    choose_language(1);
    add(
        "the fatal alert is drawn",
        [] { return mnw.top_win == ALERT_WINDOW && stl.win_name != "Language:"; },
        [] {
          check(window_is(ALERT_WINDOW, 312, 274, 400, 220), "alert: " + window_text());
          click_at(mnw.win_dx / 2, 18.0f);
        });
    run_child(row, tree);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(1), "");
  const std::string error_out = TEST_read_file(tree + "/Error.out");
  const size_t report = error_out.find("file: ");
  ASSERT_NE(report, std::string::npos) << error_out.substr(0, 300);
  const std::vector<std::string> lines = lines_of(error_out.substr(report));
  ASSERT_GE(lines.size(), 5u);
  EXPECT_NE(lines[0].find(", line: "), std::string::npos) << lines[0];
  EXPECT_EQ(lines[1], "Could not open text file!");
  EXPECT_NE(lines[2].find("french"), std::string::npos) << lines[2];
  const bool sim = row.program == PROG_AVIORNA;
  EXPECT_EQ(error_out.find("\nlat sou=") != std::string::npos, sim);
  EXPECT_EQ(error_out.find("\nlon wes=") != std::string::npos, sim);
  // The source line, the four alert lines and the simulator's two position lines end the log.
  ASSERT_EQ(lines.size(), sim ? 7u : 5u) << error_out.substr(report);
  EXPECT_EQ(error_out.back(), '\n');
  if (sim) {
    EXPECT_EQ(lines[5].rfind("lat sou=", 0), 0u) << lines[5];
    EXPECT_EQ(lines[6].rfind("lon wes=", 0), 0u) << lines[6];
  }
  EXPECT_FALSE(fs::exists(tree + "/" + kResolutionFile));
  if (row.main_prefs) {
    EXPECT_FALSE(fs::exists(main_prefs_path(tree, row)));
  }
}

// A start after a graphics failure: the header-only file is refused, the defaults apply and the
// chooser asks again.
inline void start_after_graphics_failure(const program_row_struct& row, const std::string& tree) {
  if (death_folder_class::in_parent())
    TEST_write_file(tree + "/" + kResolutionFile, std::string("i\x19\xfc\xff\xff", 5));
  auto child = [&] {
    add("the chooser asks again",
        [] { return mnw.top_win == ALERT_WINDOW && have_done_first_update; },
        [] {
          check(mnw.x_res_now == 1024 && mnw.y_res_now == 768,
                "mode " + std::to_string(mnw.x_res_now) + " x " + std::to_string(mnw.y_res_now));
          PLAT_push_quit();
        });
    run_child(row, tree);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
}

// A stored language past the seven folders counts as none chosen: the chooser asks, marks
// English, and its Accept stores English.
inline void start_with_language_out_of_range(const program_row_struct& row,
                                             const std::string& tree) {
  if (death_folder_class::in_parent()) write_res(tree, 9);
  auto child = [&] {
    add(
        "the chooser asks",
        [] { return mnw.top_win == ALERT_WINDOW && have_done_first_update; },
        [] {
          check(stl.win_name == "Language:", "chooser title: " + stl.win_name);
          check(mnw.lang == 0, "language marked: " + std::to_string(mnw.lang));
          click_at(mnw.win_dx / 2, 18.0f);
        });
    add(
        "the main view opens", [] { return mnw.top_win == 0 && MACIBM_frame_overlay().drawn; },
        [] { PLAT_push_quit(); });
    run_child(row, tree);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
  EXPECT_NE(TEST_read_file(tree + "/Error.out")
                .find(std::string("english/") + row.name + ".txt lowest free text index="),
            std::string::npos);
  const std::vector<std::string> res = lines_of(res_text(tree));
  ASSERT_EQ(res.size(), 3u) << res_text(tree);
  EXPECT_EQ(res[2].substr(24, 6), "     0");
}

// The interface image checked before the context is up: missing, then the wrong size; each is
// a fatal alert shown in the message box, and the process ends with code 1.
inline void interface_image_alerts(const program_row_struct& row, const std::string& tree) {
  const std::string image = tree + "/Resources/bitmaps/interface.png";
  struct case_struct {
    const char* name;
    int side;  // 0: the file is removed
    std::string box;
  };
  const std::string title = "Corvessa Message: ";
  const case_struct cases[] = {
      {"missing", 0,
       title + "I cannot open the graphics interface file!\n\nIt seems that you have moved "
               "Aviorna out of the Corvessa folder!\n\nNO! NO! Create a shortcut if you want, but "
               "do not move the Aviorna application itself out of the Corvessa folder that it "
               "came in!\n\n" + image + "\n"},
      {"256 x 256", 256,
       title + "interface image must be 512 x 512\n\n" + image + "\n\n256 x 256\n\n\n"},
  };
  for (const case_struct& c : cases) {
    SCOPED_TRACE(c.name);
    if (death_folder_class::in_parent()) {
      fs::remove(tree + "/" + kBoxFile);
      fs::remove(image);
      if (c.side) {
        const std::vector<unsigned char> texels(static_cast<size_t>(c.side) * c.side * 4, 200);
        ASSERT_EQ(PNGW_write_texels(image, c.side, c.side, 4, texels.data()), "");
      }
    }
    EXPECT_EXIT(run_child(row, tree), ::testing::ExitedWithCode(1), "");
    EXPECT_EQ(TEST_read_file(tree + "/" + kBoxFile), c.box);
    EXPECT_FALSE(fs::exists(tree + "/" + kResolutionFile));
  }
}

// The about box's version line once the program's version check has `settled`: `sentence` in
// the about text colour, and the other sentence not.
inline void about_box_version_sentence(const program_row_struct& row, const std::string& tree,
                                       void (*before_run)(), bool (*settled)(),
                                       const std::string& sentence) {
  if (death_folder_class::in_parent()) write_res(tree, 0);
  auto child = [&] {
    if (before_run) before_run();
    reach_menu_bar(row.program);
    choose_from_menu_0(0, "About");
    add(
        "the about box shows its settled version line",
        [settled] { return mnw.top_win == 991 && (!settled || settled()); }, [] {});
    add(
        "the about box draws once more", [] { return mnw.top_win == 991; },
        [sentence] {
          constexpr int kAboutText = 40;
          check(last_frame_showed(sentence, kAboutText), "the about box did not show: " + sentence);
          for (const std::string& other : {std::string(ABOUT_VERSION_NOT_FOUND),
                                           std::string(ABOUT_VERSION_FOUND)})
            for (const drawn_string_struct& d : state().last_pass)
              if (d.text != sentence && d.text.rfind(other, 0) == 0)
                problem("the about box also showed: " + d.text);
          PLAT_push_quit();
        });
    run_child(row, tree);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
}

}  // namespace e2e
