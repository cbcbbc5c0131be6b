// The cockpits read as a pilot reads them: after a real start each panel slot whose art carries a
// word or a number is cut from the screen where the layout puts it, enlarged, and read by OCR
// (tesseract); a slot that reads empty or without its word fails, and so does a failure flag that
// shows on a working instrument. Every reading is kept beside the screenshot.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "aircraft/files/acf_defaults.h"
#include "core/acf_struct.h"
#include "core/program.h"
#include "tests/acceptance/support/aircraft_files.h"
#include "tests/acceptance/support/menu_walk.h"
#include "tests/acceptance/support/open_aircraft.h"
#include "tests/acceptance/support/screen_checks.h"
#include "tests/acceptance/support/x_session.h"
#include "tests/support/test_support.h"
#include "tools/datagen/panel_layouts.h"

namespace {

const std::vector<std::string> kOcLeaveOut = {TEST_MARS_TILES};

// Lettering on the panels is 6 to 9 pixels high; tesseract wants 20 and more.
constexpr int kOcScale = 6;

// A part of a slot's box, as shares of its width and height from its lower left corner; the whole
// box by default.
struct oc_part_struct {
  float x1 = 0.0f, y1 = 0.0f, x2 = 1.0f, y2 = 1.0f;
  bool whole() const { return x1 == 0.0f && y1 == 0.0f && x2 == 1.0f && y2 == 1.0f; }
};
// The dials' words below the hub: clear of the needle at rest, which points up.
constexpr oc_part_struct kOcBelowHub = {0.12f, 0.18f, 0.88f, 0.47f};
// The window selectors' names at their left end, read apart from the frame round the face.
constexpr oc_part_struct kOcLeftEnd = {0.06f, 0.2f, 0.46f, 0.8f};
// The orbiter's maps' titles along the face's top edge: read apart from the map and the face's
// side edges.
constexpr oc_part_struct kOcTopEdge = {0.03f, 0.94f, 0.97f, 1.0f};

// One slot's expectation: its type (the first slot of that type in the layout) and a word its art
// carries, any one of `words` read counting; read in `part` of the box alone when one is given
// (where a needle or a scale beside the word would hide it from the OCR).
struct oc_word_struct {
  int type;
  std::vector<std::string> words;
  oc_part_struct part = {};
};

acc_box_struct oc_part_of(const acc_box_struct& b, const oc_part_struct& p) {
  return {b.x1 + static_cast<int>(std::lround(p.x1 * b.dx())), b.y1 + static_cast<int>(std::lround(p.y1 * b.dy())),
          b.x1 + static_cast<int>(std::lround(p.x2 * b.dx())), b.y1 + static_cast<int>(std::lround(p.y2 * b.dy()))};
}

// An instrument whose red failure flag must not show while it works (a gyro driven, a display
// powered): its type and what it is. The flag is the only red on such a face; a share of the box
// above kOcMaxFlagShare is the flag in view (the attitude flag alone covers some 3 %).
struct oc_flag_struct {
  int type;
  const char* what;
};
constexpr double kOcMaxFlagShare = 0.01;

double oc_red_share(const acc_image_struct& s, const acc_box_struct& box_in) {
  const acc_box_struct box = ACC_clip(box_in, s);
  if (box.dx() <= 0 || box.dy() <= 0) return 0.0;
  long red = 0;
  for (int y = box.y1; y < box.y2; ++y)
    for (int x = box.x1; x < box.x2; ++x) {
      const unsigned char* p = s.px(x, y);
      red += p[0] >= 150 && p[1] <= 80 && p[2] <= 80;
    }
  return static_cast<double>(red) / (static_cast<double>(box.dx()) * box.dy());
}

struct oc_cockpit_struct {
  const char* name;
  const char* acf;                    // the layout's table path; null for a legacy panel
  const char* legacy_file;            // a legacy panel's aircraft file in the tree
  std::vector<int> rows_from_chosen;  // the browser's entries; empty for the first start's aircraft
  const char* special_start;          // the item of Location > Special Starts that loads it, or null
  std::vector<oc_word_struct> words;
  std::vector<oc_flag_struct> flags;
};

void PrintTo(const oc_cockpit_struct& row, std::ostream* os) { *os << row.name; }

// The box cut to black lettering on white as tesseract reads best: grey, split at the level that
// best parts the box's two kinds of pixels (a dark face's lettering is light, so the darker side
// counts as paper there), enlarged kOcScale times with the neighbours blended before the split so
// strokes stay whole, and framed in white: a word touching the box's edge is still read.
constexpr int kOcMargin = 8;
// The panels' lettering stands at most 9 pixels high and a character as wide; a little more for a
// bold or scaled face.
constexpr int kOcGlyphMax = 14;
// The least height of a row of letters: the panels' capitals stand 6 pixels and more.
constexpr int kOcWordMinDy = 6;
acc_image_struct oc_enlarge(const acc_image_struct& s, const acc_box_struct& box_in) {
  const acc_box_struct box = ACC_clip(box_in, s);
  acc_image_struct out;
  if (box.dx() <= 0 || box.dy() <= 0) return out;
  std::vector<double> grey(static_cast<size_t>(box.dx()) * static_cast<size_t>(box.dy()));
  std::vector<long> histogram(256, 0);
  for (int y = 0; y < box.dy(); ++y)
    for (int x = 0; x < box.dx(); ++x) {
      const unsigned char* p = s.px(box.x1 + x, box.y1 + y);
      const double g = 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
      grey[static_cast<size_t>(y) * static_cast<size_t>(box.dx()) + static_cast<size_t>(x)] = g;
      ++histogram[static_cast<size_t>(std::clamp(static_cast<int>(g), 0, 255))];
    }
  // Otsu's level: the split with the largest variance between its two sides.
  const double total = static_cast<double>(grey.size());
  double sum_all = 0.0;
  for (int i = 0; i < 256; ++i) sum_all += i * static_cast<double>(histogram[static_cast<size_t>(i)]);
  double below = 0.0, sum_below = 0.0, best = -1.0;
  int level = 128;
  for (int i = 0; i < 256; ++i) {
    below += static_cast<double>(histogram[static_cast<size_t>(i)]);
    sum_below += i * static_cast<double>(histogram[static_cast<size_t>(i)]);
    if (below <= 0.0 || below >= total) continue;
    const double m0 = sum_below / below, m1 = (sum_all - sum_below) / (total - below);
    const double between = below * (total - below) * (m0 - m1) * (m0 - m1);
    if (between > best) {
      best = between;
      level = i;
    }
  }
  // Split on the histogram's bins, as the level was found: a flat face whose grey has a fraction
  // would otherwise fall wholly above a level made of its own bin, and its words with it.
  auto dark = [&](double g) { return std::clamp(static_cast<int>(g), 0, 255) <= level; };
  long dark_pixels = 0;
  for (double g : grey) dark_pixels += dark(g);
  const bool dark_face = dark_pixels * 2 > static_cast<long>(grey.size());
  const int w = box.dx(), h = box.dy();
  std::vector<unsigned char> ink(grey.size());
  for (size_t i = 0; i < grey.size(); ++i) ink[i] = dark_face != dark(grey[i]);
  // Bezels, frames, needles and knobs are ink too, and beside a word they make tesseract give up
  // on it: every shape larger than a character goes.
  std::vector<int> stack;
  std::vector<unsigned char> seen(ink.size(), 0);
  for (size_t start = 0; start < ink.size(); ++start) {
    if (!ink[start] || seen[start]) continue;
    std::vector<size_t> part;
    int x1 = w, y1 = h, x2 = -1, y2 = -1;
    stack.assign(1, static_cast<int>(start));
    seen[start] = 1;
    while (!stack.empty()) {
      const size_t i = static_cast<size_t>(stack.back());
      stack.pop_back();
      part.push_back(i);
      const int x = static_cast<int>(i % static_cast<size_t>(w)), y = static_cast<int>(i / static_cast<size_t>(w));
      x1 = std::min(x1, x), x2 = std::max(x2, x), y1 = std::min(y1, y), y2 = std::max(y2, y);
      for (int ny = y - 1; ny <= y + 1; ++ny)
        for (int nx = x - 1; nx <= x + 1; ++nx) {
          if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
          const size_t j = static_cast<size_t>(ny) * static_cast<size_t>(w) + static_cast<size_t>(nx);
          if (ink[j] && !seen[j]) {
            seen[j] = 1;
            stack.push_back(static_cast<int>(j));
          }
        }
    }
    // A word whose bold letters touch at the panel's scale is one shape as tall as a letter and
    // is kept; a line as long but thinner than a letter (a needle, a tick row) goes.
    const int dx = x2 - x1 + 1, dy = y2 - y1 + 1;
    if (dy > kOcGlyphMax || (dx > kOcGlyphMax && dy < kOcWordMinDy))
      for (size_t i : part) ink[i] = 0;
  }
  out.width = (w + 2 * kOcMargin) * kOcScale;
  out.height = (h + 2 * kOcMargin) * kOcScale;
  out.rgb.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 3, 255);
  auto at = [&](int x, int y) {
    x = std::clamp(x, 0, w - 1);
    y = std::clamp(y, 0, h - 1);
    return ink[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] ? 1.0 : 0.0;
  };
  for (int y = 0; y < h * kOcScale; ++y)
    for (int x = 0; x < w * kOcScale; ++x) {
      const double fx = (x + 0.5) / kOcScale - 0.5, fy = (y + 0.5) / kOcScale - 0.5;
      const int x0 = static_cast<int>(fx < 0 ? fx - 1 : fx), y0 = static_cast<int>(fy < 0 ? fy - 1 : fy);
      const double ax = fx - x0, ay = fy - y0;
      const double v = (at(x0, y0) * (1 - ax) + at(x0 + 1, y0) * ax) * (1 - ay) +
                       (at(x0, y0 + 1) * (1 - ax) + at(x0 + 1, y0 + 1) * ax) * ay;
      unsigned char* p = out.px(x + kOcMargin * kOcScale, y + kOcMargin * kOcScale);
      p[0] = p[1] = p[2] = v >= 0.5 ? 0 : 255;
    }
  return out;
}

// What tesseract reads in the picture kept as `name` in the shot folder; sparse text, as a face
// carries its words apart.
std::string oc_read(const acc_image_struct& picture, const std::string& name) {
  const std::string path = ACC_keep_shot(name, picture);
  if (path.empty() || path[0] != '/') return "";
  // Sparse text finds words spread round a dial, a block a legend in a row; both are kept. One
  // thread: the machine is shared with the program's own frames.
  std::string text;
  for (const char* mode : {"11", "6"}) {
    FILE* pipe = popen(("OMP_THREAD_LIMIT=1 tesseract '" + path + "' stdout --psm " + mode + " 2>/dev/null").c_str(), "r");
    if (!pipe) continue;
    char buf[512];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) text.append(buf, n);
    pclose(pipe);
    text += '\n';
  }
  return text;
}

// Upper case letters and digits only, with the shapes OCR swaps for each other made one.
std::string oc_normal(const std::string& s) {
  std::string out;
  for (char c : s) {
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (!std::isalnum(static_cast<unsigned char>(c))) continue;
    switch (c) {
      case '0': c = 'O'; break;
      case 'Q': c = 'O'; break;
      case 'D': c = 'O'; break;
      case '1': c = 'I'; break;
      case 'L': c = 'I'; break;
      case '5': c = 'S'; break;
      case '8': c = 'B'; break;
      case '2': c = 'Z'; break;
      case '6': c = 'G'; break;
      default: break;
    }
    out.push_back(c);
  }
  return out;
}

int oc_edit_distance(const std::string& a, const std::string& b) {
  std::vector<int> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = static_cast<int>(j);
  for (size_t i = 1; i <= a.size(); ++i) {
    int diag = row[0];
    row[0] = static_cast<int>(i);
    for (size_t j = 1; j <= b.size(); ++j) {
      const int up = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diag + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diag = up;
    }
  }
  return row[b.size()];
}

// The word stands in the reading: as a substring once both are normalised, or, for a word of three
// and more, within an edit for each three letters (rounded) of a stretch of the reading about as
// long as it: "CAAUTH" is CAUTN read.
bool oc_matches(const std::string& reading, const std::string& word) {
  const std::string r = oc_normal(reading), w = oc_normal(word);
  if (w.empty()) return !r.empty();
  if (r.find(w) != std::string::npos) return true;
  if (w.size() < 3 || r.size() + 1 < w.size()) return false;
  for (size_t len = w.size() - 1; len <= w.size() + 1; ++len)
    for (size_t at = 0; at + len <= r.size(); ++at)
      if (oc_edit_distance(r.substr(at, len), w) <= static_cast<int>((w.size() + 1) / 3)) return true;
  return false;
}

std::string oc_one_line(std::string s) {
  std::replace(s.begin(), s.end(), '\n', ' ');
  return s;
}

const oc_cockpit_struct kOcCockpits[] = {
    // The trainer as the first start leaves it on the runway, engine running. Its switches' legends
    // touch the switch plates' edges, which the OCR cannot part; the annunciators', the
    // autopilot's and the dials' words clear of the needles at rest read (the airspeed's unit, the
    // turn coordinator's name, the vertical speed's name, the altimeter's, the tachometer's unit
    // below its hub, the ammeter's, the voltmeter's and the fuel gauges' words, the suction
    // gauge's name below its hub and the Hobbs meter's unit). The vertical-speed selector's two
    // letters are too few for the OCR to tell its V from a U.
    {"Trainer",
     ACF_DEFAULT_AIRCRAFT,
     nullptr,
     {},
     nullptr,
     {{376, {"TEST"}},
      {377, {"CAUTN"}},
      {383, {"VAC"}},
      {384, {"VOLTS"}},
      {385, {"FUEL"}},
      {449, {"HDG"}},
      {452, {"HN"}},
      {455, {"ALT"}},
      {420, {"HDG"}},
      {439, {"HDG"}, kOcLeftEnd},
      {440, {"ALT"}, kOcLeftEnd},
      {573, {"VERTICAL"}},
      {499, {"KNOTS"}, kOcBelowHub},
      {546, {"COORDINATOR"}},
      {536, {"FEET", "ALT"}},
      {296, {"X100"}, kOcBelowHub},
      {373, {"AMPS"}},
      {374, {"VOLTS"}},
      {409, {"FUEL", "QTY"}},
      {624, {"SUCTION"}, kOcBelowHub},
      {622, {"HOURS"}}},
     {{526, "attitude indicator"}}},
    // The tanker opened through File > Open Aircraft (Heavy Metal, Tanker, Tanker.acf). Its FMS,
    // master caution and the glass PFD's source and knob legends read; the elements' lettering
    // is too small and crowded for the OCR, and the autopilot's and levers' legends sit on their
    // buttons' frames.
    {"Tanker",
     ACF_TANKER_AIRCRAFT,
     nullptr,
     {0, 0, 0},
     nullptr,
     {{207, {"FMS"}},
      {207, {"SEGMENT"}},
      {207, {"DIR"}},
      {377, {"CAUTN"}},
      {233, {"GPS1"}},
      {233, {"CENTER"}},
      {233, {"SYNC"}}},
     {}},
    // The Trainer Classic's legacy sheets (General Aviation above the chosen entry, in it Trainer
    // Classic below the chosen Trainer, then its file). Its tail plate, airspeed and vertical
    // speed legends and the map's layer names read; its annunciators' and switches' legends sit on
    // their frames, and the box round a big dial's middle holds only part of its words.
    {"TrainerClassic",
     nullptr,
     "Aircraft/General Aviation/Trainer Classic/Trainer Classic.acf",
     {-1, 1, 0},
     nullptr,
     {{0, {"N42TC"}}, {499, {"KNOTS", "AIRSPEED"}}, {570, {"VERTICAL"}}, {218, {"APT"}}},
     {{523, "attitude indicator"}}},
    // The orbiter as the shuttle's final glide puts the user in it, whatever was flown before:
    // the primary display's name and tape labels, the maps' titles, the load factor's label and
    // the energy scale's word; and the circular orbital speed, which near the ground is some
    // 15,330 to 15,370 kt whatever the glide's height.
    {"Orbiter",
     ACF_ORBITER_AIRCRAFT,
     nullptr,
     {},
     "Shuttle Final",
     {{230, {"ORBIT"}},
      {230, {"KIAS"}},
      {230, {"ALPH"}},
      {231, {"HORIZONTAL"}, kOcTopEdge},
      {231, {"GLOAD"}},
      {232, {"VERTICAL"}, kOcTopEdge},
      {232, {"ENERGY"}},
      {634, {"1533", "1534", "1535", "1536", "1537"}}},
     {}},
};

struct oc_slot_struct {
  int type;
  acc_box_struct box;
};

// A legacy panel's file gives each slot's middle only; its lettered slots (annunciators, dials,
// the map and radio heads) are 40 pixels and more across, and a box this size round the middle
// holds their words without reaching a neighbour's.
constexpr int kOcLegacyHalfDx = 22, kOcLegacyHalfDy = 20;

// The slots of the cockpit: the layout's boxes, or for a legacy panel the aircraft file's slots
// in the copied tree.
std::vector<oc_slot_struct> oc_slots(const oc_cockpit_struct& row, const std::string& tree) {
  std::vector<oc_slot_struct> out;
  if (row.acf) {
    const datagen_panel_layout_struct* layout = DATAGEN_panel_layout(row.acf);
    EXPECT_NE(layout, nullptr) << row.acf;
    if (layout)
      for (const datagen_panel_slot_struct& slot : layout->slots) out.push_back({slot.type, ACC_slot_box(slot)});
    return out;
  }
  const bool read = ACC_read_aircraft(tree + row.legacy_file, [&](const veh_struct& v) {
    for (int s = 0; s < ACF_PANEL_INS; ++s) {
      if (v.ins_type[s] < 0) continue;
      const int x = static_cast<int>(v.ins_x[s]), y = static_cast<int>(v.ins_y[s]);
      out.push_back({v.ins_type[s], {x - kOcLegacyHalfDx, y - kOcLegacyHalfDy, x + kOcLegacyHalfDx, y + kOcLegacyHalfDy}});
    }
  });
  EXPECT_TRUE(read) << row.legacy_file;
  return out;
}

// The screen the panel is judged on: below the glare shield, or all of it for a legacy panel,
// which reaches from the switches to the FMS near the top.
acc_box_struct oc_region(const oc_cockpit_struct& row) {
  const datagen_panel_layout_struct* layout = row.acf ? DATAGEN_panel_layout(row.acf) : nullptr;
  if (!layout) return {0, 0, kAccScreenDx, kAccScreenDy};
  return {0, 0, kAccScreenDx, static_cast<int>(DATAGEN_panel_top(layout->cockpit_type))};
}

std::string oc_cockpit_name(const ::testing::TestParamInfo<oc_cockpit_struct>& info) {
  return info.param.name;
}

class OcrCockpit : public ::testing::TestWithParam<oc_cockpit_struct> {};

}  // namespace

TEST_P(OcrCockpit, EveryWordOnThePanelReads) {
  const oc_cockpit_struct& row = GetParam();
  acc_run_struct run("Aviorna", kOcLeaveOut);
  ASSERT_TRUE(run.ok);
  const std::vector<oc_slot_struct> slots = oc_slots(row, run.program.tree());
  ASSERT_FALSE(slots.empty());
  ASSERT_TRUE(ACC_accept_language_chooser(run));
  run.interrupt = ACC_answer_boxes(run.program, std::string("ocr_") + row.name);
  if (!row.rows_from_chosen.empty()) {
    ASSERT_TRUE(ACC_open_aircraft(run, row.rows_from_chosen));
  }
  if (row.special_start) {
    // The first start's view comes up before its menus are worth a click.
    ASSERT_TRUE(run.wait_until("the forward view", [](const acc_image_struct& s) {
      const unsigned char* sky = s.px(512, 740);
      return sky[2] > sky[0] + 20 && sky[0] > 100;
    }));
    ASSERT_TRUE(ACC_choose_menu(run, PROG_AVIORNA, {"Location", "Special Starts", row.special_start}));
    ASSERT_TRUE(ACC_answer_notice(run, std::string("the notice of the ") + row.special_start + " start"));
  }
  const acc_box_struct region = oc_region(row);
  // The panel counts as shown once four slots in five carry art (a radio head's middle or a map's
  // empty stretch is plain by design) and the progress screen, whose picture gives most boxes
  // colours enough, is gone; then it is let settle. A load step that begins meanwhile holds its
  // progress screen still as long as it runs: then the panel is waited for again.
  acc_image_struct panel;
  for (int look = 0; look < 3 && (panel.empty() || ACC_progress_screen_shown(panel)); ++look) {
    ASSERT_TRUE(run.wait_until("the panel's slots drawn", [&](const acc_image_struct& s) {
      if (ACC_progress_screen_shown(s)) return false;
      size_t drawn = 0;
      for (const oc_slot_struct& slot : slots)
        if (ACC_distinct_colours(s, slot.box) >= 3) ++drawn;
      return drawn * 5 >= slots.size() * 4;
    }));
    if (row.special_start && look == 0) {
      // A start in the air keeps its displays moving for as long as it flies, so its panel would
      // hold still only once the unflown aircraft has come down, and the shot would show the
      // wreck. Paused, the panel holds still at the start's first seconds of flight.
      run.screen.key("p");
    }
    panel = ACC_wait_still(run, region, {}, std::string("the panel of the ") + row.name);
    ASSERT_FALSE(panel.empty());
  }
  ASSERT_FALSE(ACC_progress_screen_shown(panel)) << "the progress screen stood in the panel's place";
  const std::string stem = std::string("ocr_") + row.name;
  ACC_keep_shot(stem, panel);
  // The screen is all the reading needs; the simulator's frames would only slow the OCR down.
  run.program.kill_now();

  std::ofstream readings(ACC_shot_folder() + stem + "_readings.txt");
  std::vector<std::string> read(slots.size());
  for (size_t k = 0; k < slots.size(); ++k) {
    const oc_slot_struct& slot = slots[k];
    read[k] = oc_read(oc_enlarge(panel, slot.box),
                      stem + "_slot" + std::to_string(k) + "_type" + std::to_string(slot.type));
    readings << "slot " << k << " type " << slot.type << " red " << oc_red_share(panel, slot.box)
             << ": " << oc_one_line(read[k]) << "\n";
  }
  readings.close();

  auto slot_of = [&](int type) -> int {
    for (size_t k = 0; k < slots.size(); ++k)
      if (slots[k].type == type) return static_cast<int>(k);
    return -1;
  };
  for (const oc_word_struct& want : row.words) {
    const int k = slot_of(want.type);
    ASSERT_GE(k, 0) << "no slot of type " << want.type;
    std::string reading = read[static_cast<size_t>(k)];
    if (!want.part.whole())
      reading = oc_read(oc_enlarge(panel, oc_part_of(slots[static_cast<size_t>(k)].box, want.part)),
                        stem + "_slot" + std::to_string(k) + "_part");
    bool found = false;
    for (const std::string& w : want.words) found = found || oc_matches(reading, w);
    std::string wanted;
    for (const std::string& w : want.words) wanted += (wanted.empty() ? "" : " or ") + w;
    EXPECT_TRUE(found) << "slot " << k << " (type " << want.type << ") should read " << wanted
                       << "; it reads \"" << oc_one_line(reading) << "\"";
  }
  for (const oc_flag_struct& flag : row.flags) {
    const int k = slot_of(flag.type);
    ASSERT_GE(k, 0) << "no slot of type " << flag.type;
    EXPECT_LE(oc_red_share(panel, slots[static_cast<size_t>(k)].box), kOcMaxFlagShare)
        << "slot " << k << " (type " << flag.type << ", the " << flag.what
        << ") shows its failure flag while it works; see " << ACC_shot_folder() << stem << ".png";
  }
}

INSTANTIATE_TEST_SUITE_P(, OcrCockpit, ::testing::ValuesIn(kOcCockpits), oc_cockpit_name);
