// The legacy EFIS moving map in the running simulator: the Trainer Classic is opened through the
// aircraft browser on KSBD's runway; its map shows KSBD's airport sprite where the airport lies
// from the aircraft, and the generated VOR PDZ when it lies in the map's view; a click on the
// airports switch takes the airport sprite off the next picture.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/geo_convert.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/nav_data_struct.h"
#include "core/nav_struct.h"
#include "core/ren_struct.h"
#include "core/win_ids.h"
#include "panel/legacy/old_art.h"
#include "panel/legacy/old_text.h"
#include "tests/sim/gl/e2e_panel_run.h"

namespace {

// Where the generated Classic has its map and layer switches (screen pixels, y up;
// tools/datagen), and the map's aircraft symbol 51 pixels below the map slot.
constexpr float kLmMapX = 426, kLmMapY = 552;
constexpr float kLmSwitchX = 150, kLmSwitchY = 470;
constexpr float kLmAcfX = kLmMapX, kLmAcfY = kLmMapY - 51;
// The 40 nm range spans the 136 pixels from the aircraft symbol to the map's top edge.
constexpr float kLmRangeNm = 40, kLmRangePix = 136;

bool lm_in_view() { return mnw.top_win == 0 && have_done_first_update; }

panel_recorder_class* g_lm_rec = nullptr;
e2e::shot_struct g_lm_first;
int g_lm_frames = 0;

// Centres (screen pixels) of the map sprites of one cell the recorder saw.
std::vector<std::pair<float, float>> lm_sprites(int cell) {
  std::vector<std::pair<float, float>> out;
  const old_map_cell_struct& c = OLD_MAP_CELLS[cell];
  for (int ref : {OLD_REF_NEAREST, OLD_REF_NEAREST_LIT})
    for (const panel_quad_struct& q : g_lm_rec->quads_on(ref)) {
      float s = 1e9f, t = 1e9f, x = 0, y = 0;
      for (const panel_vertex_struct& v : q.v) {
        s = std::min(s, v.s * OLD_SHEET_PIX);
        t = std::min(t, v.t * OLD_SHEET_PIX);
        x += v.x * 0.25f;
        y += v.y * 0.25f;
      }
      if (std::fabs(s - c.s1) < 0.01f && std::fabs(t - c.t1) < 0.01f) out.push_back({x, y});
    }
  return out;
}

// Where (lat, lon) lies on the map, from the aircraft and the map's scale: up is the heading.
void lm_expected(double lat, double lon, float* x, float* y) {
  double px, py, pz;
  xdob_xyz_with_latlonel(&px, &py, &pz, lat, lon, flt[0].dob_ele);
  const double dx = px - flt[0].dob_x, dz = pz - flt[0].dob_z;
  const double psi = flt[0].psi * M_PI / 180.0;
  const double right = dx * std::cos(psi) + dz * std::sin(psi);
  const double up = dx * std::sin(psi) - dz * std::cos(psi);
  const double pix = kLmRangePix / (kLmRangeNm * con.nmtomtrs);
  *x = static_cast<float>(kLmAcfX + right * pix);
  *y = static_cast<float>(kLmAcfY + up * pix);
}

// The small map's view: inside its rectangle and its upward wedge from the bottom edge's middle.
bool lm_in_view_of_map(float x, float y) {
  const float rx = x - kLmMapX, ry = y - kLmMapY;
  if (rx < -95 || rx > 95 || ry < -75 || ry > 85) return false;
  return std::fabs(rx) <= ry + 75;
}

const vec_apt_struct* lm_ksbd() {
  for (const vec_apt_struct& a : vec_apt)
    if (std::string(a.apt_id, strnlen(a.apt_id, APT_ID_CHARS)) == "KSBD" && !a.rwy.empty())
      return &a;
  return nullptr;
}
const vec_nav_struct* lm_pdz() {
  for (const vec_nav_struct& n : vec_nav)
    if (n.type == 3 && std::string(n.nav_id, strnlen(n.nav_id, sizeof n.nav_id)) == "PDZ") return &n;
  return nullptr;
}

class LegacyMapEndToEnd : public e2e::EndToEndTest {};

}  // namespace

TEST_F(LegacyMapEndToEnd, KsbdOnTheMapAndTheAirportsSwitch) {
  if (death_folder_class::in_parent()) e2e::write_res(tree_, 0);
  auto child = [&] {
    version_check_set_server("127.0.0.1", 1);
    e2e::state().frame_limit = 1500;
    e2e::state().each_frame = [] { ++g_lm_frames; };
    OLD_set_string_observer(e2e::record_string);
    e2e::open_classic_from_browser();
    e2e::add("the Classic loaded", e2e::classic_in_forward_view, [] {
      e2e::check(nav.EFIS_apt == 1 && nav.map_range_sel == 2, "the map's flight-start settings");
      g_lm_rec = new panel_recorder_class(true);
      g_lm_frames = 0;
    });
    e2e::add_shot(
        "the map", [] { return lm_in_view() && g_lm_frames > 3; },
        [](const e2e::shot_struct& shot, const std::vector<e2e::drawn_string_struct>&) {
          g_lm_first = shot;
          const vec_apt_struct* ksbd = lm_ksbd();
          e2e::check(ksbd != nullptr, "no KSBD with a runway in the region");
          if (!ksbd) return;
          float ex, ey;
          lm_expected(ksbd->rwy[0].lat, ksbd->rwy[0].lon, &ex, &ey);
          bool found = false;
          for (const auto& [x, y] : lm_sprites(OLD_MAP_APT))
            found = found || (std::fabs(x - ex) < 2.0f && std::fabs(y - ey) < 2.0f);
          e2e::check(found, "no airport sprite at the projected place of KSBD (" +
                                std::to_string(ex) + ", " + std::to_string(ey) + ")");
          // The sprite's white glass on the screen (tinted by the map's colour 43).
          e2e::check(e2e::shot_shows_colour(shot, ex - 7, ey - 7, ex + 7, ey + 7, 43),
                     "no map ink at KSBD's sprite");
          // The generated VOR: drawn where it lies when that is in the map's view.
          const vec_nav_struct* pdz = lm_pdz();
          e2e::check(pdz != nullptr, "no VOR PDZ among the generated navaids");
          if (!pdz) return;
          float vx, vy;
          lm_expected(pdz->lat, pdz->lon, &vx, &vy);
          bool vor = false;
          for (const auto& [x, y] : lm_sprites(OLD_MAP_VOR))
            vor = vor || (std::fabs(x - vx) < 2.0f && std::fabs(y - vy) < 2.0f);
          const bool visible = lm_in_view_of_map(vx, vy);
          // Within a pixel of the view's edge either answer is right.
          const bool edge = lm_in_view_of_map(vx - 1, vy + 1) != lm_in_view_of_map(vx + 1, vy - 1);
          if (!edge) {
            e2e::check(vor == visible, std::string("the VOR PDZ ") + (vor ? "drawn" : "not drawn") +
                                           " at (" + std::to_string(vx) + ", " +
                                           std::to_string(vy) + ")");
            if (visible)
              e2e::check(e2e::shot_shows_colour(shot, vx - 7, vy - 7, vx + 7, vy + 7, 43),
                         "no map ink at PDZ's sprite");
          }
          e2e::check(g_lm_rec->faults().empty(), "the panel's drawing left a fault");
        });
    // The airports switch: the third of the six buttons, box x -18..-4, y -9..5 from its slot.
    e2e::add("airports switch", lm_in_view,
             [] { e2e::click_on_screen(kLmSwitchX - 11, kLmSwitchY - 2); });
    e2e::add("airports off", lm_in_view, [] {
      e2e::check(nav.EFIS_apt == 0, "the airports layer is still on");
      delete g_lm_rec;
      g_lm_rec = new panel_recorder_class(true);
      g_lm_frames = 0;
    });
    e2e::add_shot(
        "the map without airports", [] { return lm_in_view() && g_lm_frames > 3; },
        [](const e2e::shot_struct& shot, const std::vector<e2e::drawn_string_struct>&) {
          e2e::check(lm_sprites(OLD_MAP_APT).empty(), "an airport sprite is still drawn");
          const vec_apt_struct* ksbd = lm_ksbd();
          if (!ksbd) return;
          float ex, ey;
          lm_expected(ksbd->rwy[0].lat, ksbd->rwy[0].lon, &ex, &ey);
          const int x0 = static_cast<int>(ex) - 7, y0 = static_cast<int>(ey) - 7;
          e2e::check(e2e::changed_pixels(g_lm_first, shot, x0, y0, x0 + 15, y0 + 15) > 0,
                     "the picture at KSBD's sprite did not change");
          delete g_lm_rec;
          g_lm_rec = nullptr;
        });
    e2e::quit_and_run(tree_);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
  e2e::expect_no_box(tree_);
}
