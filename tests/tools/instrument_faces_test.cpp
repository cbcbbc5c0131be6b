// The instrument faces: one legend table row per type, no face printing its type's number, the
// trainer's instruments saying what they show, and the fixed-law dials' numerals standing where
// the handlers' own laws turn the needles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/acf_struct.h"
#include "core/hl_types.h"
#include "core/ins_tables.h"
#include "panel/altimeter.h"
#include "panel/art_contract.h"
#include "panel/engine_dials.h"
#include "panel/ins_draw.h"
#include "panel/vsi.h"
#include "tools/datagen/datagen.h"
#include "aircraft/ins_specs.h"
#include "tools/datagen/ins_spec_table.h"
#include "tools/datagen/pixel_font.h"

namespace {

bool ift_ink(const raster_canvas_class& c, int x, int y) {
  if (!c.inside(x, y)) return false;
  const rgba_struct p = c.get(x, y);
  return p.a > 128 && p.r > 200 && p.g > 200 && p.b > 200;
}

TEST(InstrumentFaces, EveryTypeHasOneRowAndNoFacePrintsItsTypeNumber) {
  std::vector<std::string> faults;
  DATAGEN_verify_face_table(&faults);
  EXPECT_TRUE(faults.empty()) << faults.front();

  // Everything the painters print, base images and every layer that repeats a face.
  std::vector<std::pair<int, std::string>> printed;
  DATAGEN_set_face_text_sink(
      [&printed](int type, const std::string& text) { printed.emplace_back(type, text); });
  for (int t = 0; t < INS_TYPE_COUNT; ++t) {
    DATAGEN_paint_instrument(t);
    for (int L = 0; L < 4; ++L)
      if (INS_art(t).layer[L].kind != ART_NONE) DATAGEN_paint_instrument_layer(t, L);
  }
  DATAGEN_set_face_text_sink({});
  ASSERT_FALSE(printed.empty());
  for (const auto& p : printed) EXPECT_NE(p.second, std::to_string(p.first)) << "type " << p.first;

  // What a pilot reads on the trainer's instruments.
  struct said_case {
    int type;
    std::vector<std::string> words;
  };
  const said_case said[] = {
      {499, {"AIRSPEED", "KNOTS"}},
      {536, {"ALT", "FEET", "0", "5", "9", "MB", "IN"}},
      {573, {"VERTICAL", "SPEED", "100 FT", "PER MIN", "5", "10", "20"}},
      {546, {"TURN", "COORDINATOR", "L", "R"}},
      {296, {"RPM", "X100"}},
      {299, {"MANIFOLD", "PRESS", "IN HG"}},
      {364, {"OIL TEMP", "OIL PRESS"}},
      {409, {"FUEL", "QTY", "E", "F"}},
      {373, {"AMPS"}},
      {624, {"SUCTION"}},
      {166, {"CLOCK", "12", "3"}},
      {186, {"NAV/COM 1", "MHZ"}},
      {188, {"NAV/COM 2", "MHZ"}},
      {190, {"ADF 1", "KHZ"}},
      {195, {"DME"}},
      {200, {"XPDR"}},
      {204, {"GPS"}},
      {173, {"AUDIO"}},
      {377, {"CAUTN"}},
      {383, {"VAC"}},
      {68, {"BATT"}},
      {67, {"AVN"}},
      {92, {"GEN"}},
      {40, {"PITOT"}},
  };
  for (const said_case& s : said)
    for (const std::string& w : s.words) {
      SCOPED_TRACE(testing::Message() << "type " << s.type << " \"" << w << "\"");
      EXPECT_NE(std::find(printed.begin(), printed.end(), std::make_pair(s.type, w)), printed.end());
    }
}

// The altimeters name their pressure windows where a pilot reads them: each name's ink on the
// face, clear of every window plate the handler draws over the face (centred on the windows the
// handler drums into, the art contract's plate size), inside the numerals' tick ring, and nearer
// its own window than any other.
TEST(InstrumentFaces, AltimeterPressureWindowsAreNamedBesideTheirPlates) {
  struct window_case {
    int type;
    std::vector<std::string> names;  // in the handler's window order, the counter left out
  };
  const window_case cases[] = {
      {534, {"BARO"}},     {536, {"MB", "IN"}}, {537, {"MB", "IN"}},
      {538, {"MB", "IN"}}, {540, {"MB", "IN"}}, {541, {"MB", "IN"}},
  };
  for (const window_case& wc : cases) {
    SCOPED_TRACE(testing::Message() << "type " << wc.type);
    alt_window_struct w[ALT_MAX_WINDOWS];
    const int n = ALT_windows(wc.type, w);
    const ins_art_struct& a = INS_art(wc.type);
    const ins_layer_art_struct& plates = a.layer[2];
    ASSERT_GT(plates.frames, 0);
    const float half_dx = 0.5f * static_cast<float>(plates.width / plates.frames);
    const float half_dy = 0.5f * static_cast<float>(plates.height);
    const float cx = a.base_dx / 2.0f, cy = a.base_dy / 2.0f;
    const raster_canvas_class face = DATAGEN_paint_instrument(wc.type);
    const std::vector<datagen_face_label_struct> names = DATAGEN_alt_window_names(wc.type);
    std::vector<std::string> texts;
    for (const datagen_face_label_struct& l : names) texts.push_back(l.text);
    EXPECT_EQ(texts, wc.names);
    for (const datagen_face_label_struct& l : names) {
      SCOPED_TRACE(l.text);
      ASSERT_GE(l.value, 0);
      ASSERT_LT(l.value, n);
      // The name's own cell: its ink half its width either side, its capitals 7 rows high.
      const float half = 0.5f * static_cast<float>(PFONT_text_dx(l.text));
      int ink = 0;
      for (int y = static_cast<int>(std::floor(l.y - 4.0f)); y <= static_cast<int>(l.y + 4.0f); ++y)
        for (int x = static_cast<int>(std::floor(l.x - half)); x <= static_cast<int>(l.x + half); ++x) {
          if (!ift_ink(face, x, y)) continue;
          ++ink;
          for (int k = 0; k < n; ++k) {
            const bool under = std::fabs(x + 0.5f - (cx + w[k].x)) < half_dx &&
                               std::fabs(y + 0.5f - (cy + w[k].y)) < half_dy;
            EXPECT_FALSE(under) << "ink at " << x << ", " << y << " under plate " << k;
          }
          EXPECT_LT(std::hypot(x + 0.5f - cx, y + 0.5f - cy), std::min(cx, cy) - 15.0f);
        }
      EXPECT_GT(ink, 8);
      const float own = std::hypot(l.x - (cx + w[l.value].x), l.y - (cy + w[l.value].y));
      for (int k = 0; k < n; ++k)
        if (k != l.value) EXPECT_LT(own, std::hypot(l.x - (cx + w[k].x), l.y - (cy + w[k].y)));
    }
    // No hundreds numeral's ink lies where a plate covers the face: the pilot reads every one.
    for (const datagen_face_label_struct& l : DATAGEN_face_numerals(wc.type)) {
      SCOPED_TRACE("numeral " + l.text);
      const float half = 0.5f * static_cast<float>(PFONT_text_dx(l.text));
      for (int y = static_cast<int>(std::floor(l.y - 4.0f)); y <= static_cast<int>(l.y + 4.0f); ++y)
        for (int x = static_cast<int>(std::floor(l.x - half)); x <= static_cast<int>(l.x + half); ++x) {
          if (!ift_ink(face, x, y)) continue;
          for (int k = 0; k < n; ++k)
            EXPECT_FALSE(std::fabs(x + 0.5f - (cx + w[k].x)) < half_dx &&
                         std::fabs(y + 0.5f - (cy + w[k].y)) < half_dy)
                << "ink at " << x << ", " << y << " under plate " << k;
        }
    }
  }
}

// Keeps aircraft 0's custom dials off while a test reads the built-in laws.
class ift_builtin_laws_class {
 public:
  ift_builtin_laws_class() {
    for (int k = 0; k < ACF_CUS_GAUGES; ++k) {
      saved_[k] = veh[0].cus_rnd_use[k];
      veh[0].cus_rnd_use[k] = 0;
    }
  }
  ~ift_builtin_laws_class() {
    for (int k = 0; k < ACF_CUS_GAUGES; ++k) veh[0].cus_rnd_use[k] = saved_[k];
  }

 private:
  int saved_[ACF_CUS_GAUGES];
};

TEST(InstrumentFaces, PaintedNumeralsStandWhereTheNeedlePoints) {
  const ift_builtin_laws_class builtin;
  // Each dial with the law its handler turns the needle by (degrees, 0 up, clockwise), the
  // values at the bottom, middle and top of its scale, and the label value the face files each
  // under (the fuel and suction fractions and the ammeter's marks times 100).
  struct dial_case {
    const char* name;
    int type;
    std::function<float(float)> needle;
    float values[3];
    float label_scale;
  };
  const dial_case cases[] = {
      {"altimeter", 536, [](float h) { float a[3]; ALT_needle_angles(h, a); return a[0]; },
       {0.0f, 500.0f, 900.0f}, 1.0f},
      {"vertical speed 2000", 573, [](float v) { return VSI_round_angle(573, v) - 90.0f; },
       {-2000.0f, 0.0f, 2000.0f}, 1.0f},
      {"vertical speed 3000", 572, [](float v) { return VSI_round_angle(572, v) - 90.0f; },
       {-3000.0f, 0.0f, 3000.0f}, 1.0f},
      {"vertical speed 5000", 577, [](float v) { return VSI_round_angle(577, v) - 90.0f; },
       {-5000.0f, 0.0f, 5000.0f}, 1.0f},
      {"airspeed 200", 505, [](float v) { return asi_to_ang_of(505, v); }, {40.0f, 120.0f, 200.0f}, 1.0f},
      {"fuel quantity", 409, [](float v) { return val_to_ang(-1, 0.0f, -135.0f, 1.0f, 135.0f, 0, v); },
       {0.0f, 0.5f, 1.0f}, 100.0f},
      {"suction", 624, [](float v) { return val_to_ang(-1, 0.0f, -180.0f, 1.0f, 45.0f, 0, v); },
       {0.0f, 0.5f, 1.0f}, 100.0f},
      {"ammeter", 373, [](float v) { return val_to_ang(-1, -1.0f, -27.0f, 1.0f, 27.0f, 0, v); },
       {-1.0f, 0.0f, 1.0f}, 100.0f},
  };
  for (const dial_case& d : cases) {
    const raster_canvas_class c = DATAGEN_paint_instrument(d.type);
    const std::vector<datagen_face_label_struct> labels = DATAGEN_face_numerals(d.type);
    // The square gauges turn about the pivot their specification file holds (the handler reads
    // it as cus_dat_1, cus_dat_2); the others about the centre.
    float px = c.width() / 2.0f, py = c.height() / 2.0f;
    if (d.type == 373)
      for (int i = 0; i < INS_SPEC_FILES; ++i) {
        const ins_spec_file_struct& f = INS_spec_files()[i];
        if (f.kind != INS_SPEC_CUSTOM || f.index != d.type) continue;
        const ins_spec_record_struct r = DATAGEN_ins_spec_values(f);
        px += r.row[0][0];
        py += r.row[0][1];
      }
    for (float v : d.values) {
      SCOPED_TRACE(testing::Message() << d.name << " at " << v);
      const int want = static_cast<int>(std::lround(v * d.label_scale));
      const auto it = std::find_if(labels.begin(), labels.end(),
                                   [want](const datagen_face_label_struct& l) { return l.value == want; });
      ASSERT_NE(it, labels.end()) << "no numeral for the value";
      // The numeral's centre lies on the needle's line for the value ...
      const float deg = d.needle(v);
      float at = std::atan2(it->x - px, it->y - py) * 180.0f / 3.14159265f;
      const float off = std::fabs(std::remainder(at - deg, 360.0f));
      EXPECT_LT(off, 3.0f) << "numeral at " << at << " degrees, needle at " << deg;
      // ... and the image has ink on that line where the numeral stands.
      const float dist = std::hypot(it->x - px, it->y - py);
      const float a = deg * 3.14159265f / 180.0f;
      int ink = 0;
      for (float r = dist - 4.0f; r <= dist + 4.0f; r += 0.5f)
        for (int w = -2; w <= 2; ++w) {
          const float x = px + r * std::sin(a) + w * std::cos(a), y = py + r * std::cos(a) - w * std::sin(a);
          ink += ift_ink(c, static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
        }
      EXPECT_GE(ink, 3) << "no numeral printed on the needle's line";
    }
  }
}

TEST(InstrumentFaces, LiveScaledDialsLeaveTheirScaleToTheProgram) {
  // Tachometer, manifold pressure, oil temperature and pressure, the adaptive airspeed dial: the
  // program builds their ticks and numbers from the aircraft's limits, so the face paints no
  // numerals, the specification file gives the radii that switch the live scale on, and the ring
  // where it is drawn stays clear of face ink.
  for (int type : {296, 299, 364, 365, 499, 570}) {
    SCOPED_TRACE(type);
    EXPECT_TRUE(DATAGEN_face_numerals(type).empty());
    float tick = 0, number = 0;
    ASSERT_TRUE(DATAGEN_dial_radii(type, &tick, &number));
    EXPECT_GE(tick, 1.0f);
    EXPECT_GE(number, 1.0f);
    const raster_canvas_class c = DATAGEN_paint_instrument(type);
    const float cx = c.width() / 2.0f, cy = c.height() / 2.0f;
    int ink = 0;
    for (int y = 0; y < c.height(); ++y)
      for (int x = 0; x < c.width(); ++x) {
        const float r = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
        if (r >= number - 6.0f && r <= tick + 2.0f) ink += ift_ink(c, x, y);
      }
    EXPECT_EQ(ink, 0);
  }
}

}  // namespace

// The map's layer buttons are drawn by the program only as on-state marks over the face: the face
// holds the six buttons themselves, each where its click box is (14 units square, 20 apart from
// x -58, y -9 about the centre), standing out from the display behind them.
TEST(InstrumentFaces, MapLayerButtonsArePaintedWhereTheyAreClicked) {
  const raster_canvas_class c = DATAGEN_paint_instrument(218);
  const int cx = c.width() / 2, cy = c.height() / 2;
  const rgba_struct back = c.get(cx - 62, cy - 2);  // the display left of the first button
  for (int k = 0; k < 6; ++k) {
    SCOPED_TRACE(k);
    const rgba_struct b = c.get(cx - 58 + 20 * k + 7, cy - 2);
    EXPECT_GT(std::abs(b.r - back.r) + std::abs(b.g - back.g) + std::abs(b.b - back.b), 60);
    // The gap between two buttons is the display's.
    const rgba_struct gap = c.get(cx - 58 + 20 * k + 17, cy - 2);
    EXPECT_EQ(gap.r, back.r);
  }
}

// The turn coordinator's ball is drawn over the face: wherever the flight model's slip can put it
// (8 degrees either way on its arc) it must stand out from the face under it, and so must the
// tube's two marks beside it.
TEST(InstrumentFaces, TurnCoordinatorBallAndMarksShowOnTheFace) {
  constexpr int kTurn = 546;
  const raster_canvas_class face = DATAGEN_paint_instrument(kTurn);
  const raster_canvas_class balls = DATAGEN_paint_instrument_layer(kTurn, 1);
  const raster_canvas_class marks = DATAGEN_paint_instrument_layer(kTurn, 2);
  ASSERT_GT(face.width(), 0);
  ASSERT_EQ(marks.width(), face.width());
  ASSERT_EQ(marks.height(), face.height());
  auto grey = [](rgba_struct p) { return 0.299 * p.r + 0.587 * p.g + 0.114 * p.b; };

  // The ball is frame 1 of the layer's two.
  double ball_sum = 0.0;
  int ball_px = 0;
  for (int y = 0; y < balls.height(); ++y)
    for (int x = balls.width() / 2; x < balls.width(); ++x)
      if (balls.get(x, y).a > 128) {
        ball_sum += grey(balls.get(x, y));
        ++ball_px;
      }
  ASSERT_GT(ball_px, 20);
  const double ball = ball_sum / ball_px;

  ins_spec_file_struct spec{INS_SPEC_CUSTOM, kTurn, 0, ""};
  for (int i = 0; i < INS_SPEC_FILES; ++i)
    if (INS_spec_files()[i].kind == INS_SPEC_CUSTOM && INS_spec_files()[i].index == kTurn) spec = INS_spec_files()[i];
  const ins_spec_record_struct r = DATAGEN_ins_spec_values(spec);
  const float arc_r = r.row[0][0], lowest = r.row[0][1];
  ASSERT_GT(arc_r, 0.0f);
  const float cx = face.width() / 2.0f, cy = face.height() / 2.0f;
  for (float slip : {-8.0f, -4.0f, 0.0f, 4.0f, 8.0f}) {
    const float s = slip * 3.14159265f / 180.0f;
    const float bx = cx - arc_r * std::sin(s), by = cy + lowest + arc_r * (1.0f - std::cos(s));
    for (int dx : {-4, 0, 4})
      for (int dy : {-4, 0, 4}) {
        const int x = static_cast<int>(bx) + dx, y = static_cast<int>(by) + dy;
        ASSERT_TRUE(face.inside(x, y));
        EXPECT_GT(std::fabs(grey(face.get(x, y)) - ball), 100.0)
            << "the ball at " << slip << " deg of slip hides in the face at (" << x << ", " << y << ")";
      }
  }
  int mark_px = 0;
  for (int y = 0; y < marks.height(); ++y)
    for (int x = 0; x < marks.width(); ++x) {
      const rgba_struct m = marks.get(x, y);
      if (m.a <= 128) continue;
      ++mark_px;
      EXPECT_GT(std::fabs(grey(face.get(x, y)) - grey(m)), 100.0)
          << "the tube's mark at (" << x << ", " << y << ") hides in the face";
    }
  EXPECT_GT(mark_px, 20);
}
