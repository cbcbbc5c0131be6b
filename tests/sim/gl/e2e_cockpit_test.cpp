// The cockpit a new user meets: the simulator started on the generated tree shows the trainer's
// own panel in the forward view, every instrument box of its layout holding art on the class
// panel's face; a click on the landing-light switch turns the light on and shows it; with the head
// turned the panel becomes the 3-D cockpit's texture (texture 341 holds the altimeter's needle),
// drawn without a GL error and deaf to clicks; File -> Quit ends the run.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "aircraft/files/acf_defaults.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "panel/panel_text.h"
#include "core/ren_struct.h"
#include "core/tex_refs.h"
#include "core/zoom.h"
#include "panel/panel_loop.h"
#include "render/view_class.h"
#include "render/world_scene.h"
#include "shell/tman.h"
#include "tests/sim/gl/e2e_panel_run.h"
#include "tools/datagen/panel_layouts.h"

namespace {

const datagen_panel_layout_struct& ck_trainer() {
  return *DATAGEN_panel_layout(ACF_DEFAULT_AIRCRAFT);
}

const datagen_panel_slot_struct& ck_slot_of(int type) {
  for (const datagen_panel_slot_struct& s : ck_trainer().slots)
    if (s.type == type) return s;
  return ck_trainer().slots.front();
}

// A point of the panel's face that no box covers: between the flight instruments' last column
// and the throttle, above the starter key's placard.
constexpr int kCkFaceX = 417, kCkFaceY = 100;

int ck_slot_index(int type) {
  const std::vector<datagen_panel_slot_struct>& s = ck_trainer().slots;
  for (size_t k = 0; k < s.size(); ++k)
    if (s[k].type == type) return static_cast<int>(k);
  return -1;
}

// An angle brought into -180..180.
float ck_turn(float a) {
  float d = std::fmod(a, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d < -180.0f) d += 360.0f;
  return d;
}

bool ck_differs(const std::array<int, 3>& a, const std::array<int, 3>& b) {
  return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 30;
}

e2e::shot_struct ck_light_off;
int ck_frames = 0;

class CockpitEndToEnd : public e2e::PanelEndToEndTest {
 protected:
  // English at 1024 x 768; the trainer as generated.
  void prepare() {
    if (death_folder_class::in_parent()) e2e::write_res(tree_, 0);
  }
};

}  // namespace

TEST_F(CockpitEndToEnd, TheTrainersPanelShowsAndAnswers) {
  prepare();
  auto child = [&] {
    e2e::wait_for_forward_view();
    e2e::add("landing light off", [] { return true; }, [] { flt[0].lan_lite = 0; });
    e2e::add("a few frames", [] { return ++ck_frames >= 10; });
    e2e::fresh_panel_frame("the forward view");
    e2e::add_shot(
        "the trainer's panel", [] { return true; },
        [](const e2e::shot_struct& shot, const std::vector<e2e::drawn_string_struct>&) {
          e2e::check(glGetError() == GL_NO_ERROR, "a GL error in the forward view");
          const auto face = shot.rgb(kCkFaceX, kCkFaceY);
          // The face is the class panel's, the same at another free point.
          e2e::check(!ck_differs(face, shot.rgb(810, 40)),
                     "the panel's face differs between two free points");
          for (const datagen_panel_slot_struct& s : ck_trainer().slots) {
            const datagen_slot_box_struct b = DATAGEN_slot_box(s);
            int art = 0, all = 0;
            for (int y = static_cast<int>(b.y1) + 1; y < static_cast<int>(b.y2) - 1; ++y)
              for (int x = static_cast<int>(b.x1) + 1; x < static_cast<int>(b.x2) - 1; ++x, ++all)
                art += ck_differs(shot.rgb(x, y), face) ? 1 : 0;
            e2e::check(art * 10 >= all, "type " + std::to_string(s.type) + " at " +
                                            std::to_string(s.x) + ", " + std::to_string(s.y) +
                                            ": " + std::to_string(art) + " of " +
                                            std::to_string(all) + " pixels show art");
          }
          ck_light_off = shot;

          // What the instruments show, read from the frame at the layout's slots: the
          // altimeter's 100-ft needle at the indicated altitude (0.36 degree a foot), the DG's
          // card turned so the heading is at the top, the transponder's code.
          const int alt = ck_slot_index(536), dg = ck_slot_index(556), xp = ck_slot_index(200);
          float needle = NAN;
          for (const panel_frame_struct& f : e2e::panel_rec->frames_of(alt, 1))
            if (f.frame == 0) needle = f.angle;
          const float want = std::fmod(0.36f * flt[0].ind_h_ft[0], 360.0f);
          e2e::check(std::isfinite(needle) && std::fabs(ck_turn(needle - want)) <= 0.5f,
                     "the 100-ft needle at " + std::to_string(needle) + ", the altitude " +
                         std::to_string(flt[0].ind_h_ft[0]) + " ft");
          float card = NAN;
          for (const panel_frame_struct& f : e2e::panel_rec->frames_of(dg, 0)) card = f.angle;
          e2e::check(std::isfinite(card) && std::fabs(ck_turn(card + flt[0].ind_psi_mag[2])) <= 1.0f,
                     "the DG card at " + std::to_string(card) + " with the heading " +
                         std::to_string(flt[0].ind_psi_mag[2]));
          std::vector<panel_cell_struct> cells = e2e::panel_rec->cells_of(xp, 3);
          std::sort(cells.begin(), cells.end(),
                    [](const panel_cell_struct& a, const panel_cell_struct& b) { return a.x < b.x; });
          // A frame may draw the panel in more than one pass: each place is read once.
          std::string code;
          float last_x = -1e9f;
          for (const panel_cell_struct& c : cells) {
            if (std::fabs(c.x - last_x) < 0.5f) continue;
            last_x = c.x;
            code += c.cell == static_cast<int>(NUM_lead_zero) ? '0' : static_cast<char>('0' + c.cell);
          }
          // The code's four digits are kept as a decimal number (1200 is code 1200).
          char want_code[16];
          std::snprintf(want_code, sizeof want_code, "%04d", nav.transponder);
          e2e::check(code == want_code, "the transponder shows " + code + ", its code is " +
                                            want_code);
        });
    const datagen_panel_slot_struct& light = ck_slot_of(5);
    e2e::add("click the landing-light switch", [] { return true; },
             [&light] { e2e::click_on_screen(light.x, light.y); });
    e2e::add("the light comes on", [] { return flt[0].lan_lite != 0; });
    e2e::add_shot(
        "the switch on", [] { return true; },
        [&light](const e2e::shot_struct& shot, const std::vector<e2e::drawn_string_struct>&) {
          const int x = static_cast<int>(light.x), y = static_cast<int>(light.y);
          const int changed = e2e::changed_pixels(ck_light_off, shot, x - 16, y - 16, x + 16, y + 16);
          e2e::check(changed >= 20, "the switch's box changed in " + std::to_string(changed) +
                                        " pixels");
        });
    // The head turned ten degrees, as the rendering settings' lateral offset sets it: the panel
    // is the 3-D cockpit's texture, its switches dead; looking ahead again brings the flat panel
    // back.
    e2e::add("turn the head", [] { return true; }, [] {
      ren.off_lat_deg = 10.0f;
      ck_frames = 0;
    });
    e2e::add("frames with the head turned", [] { return ++ck_frames >= 5; });
    e2e::add("click the switch in the 3-D cockpit", [] { return true; },
             [&light] { e2e::click_on_screen(light.x, light.y); });
    e2e::add_shot(
        "the cockpit with the head turned", [] { return true; },
        [](const e2e::shot_struct&, const std::vector<e2e::drawn_string_struct>&) {
          e2e::check(plot_AV3D_cock() == 1, "no 3-D panel with the head turned");
          e2e::check(is_3dc == 1, "the panel pass was not the 3-D cockpit's");
          e2e::check(flt[0].lan_lite != 0, "a click reached the switch in the 3-D cockpit");
          e2e::check(glGetError() == GL_NO_ERROR, "a GL error with the head turned");
          // The panel copied into the 3-D cockpit's texture holds the altimeter's 100-ft needle:
          // white 38 pixels from its pivot along it (scaled with the slot), at the texel the
          // copy took from that screen pixel.
          const int alt = ck_slot_index(536);
          float px = NAN, py = NAN;
          for (const panel_frame_struct& f : e2e::panel_rec->frames_of(alt, 1))
            if (f.frame == 0) {
              const float r = 38.0f * ck_trainer().slots[static_cast<size_t>(alt)].size;
              const float rad = f.angle * 3.14159265f / 180.0f;
              px = f.x + r * std::sin(rad);
              py = f.y + r * std::cos(rad);
            }
          e2e::check(std::isfinite(px) && std::isfinite(py), "no altimeter needle drawn");
          if (!std::isfinite(px) || !std::isfinite(py)) return;
          const world_copy_rect_struct c =
              WORLD_panel_copy_rect(zoom.Pscroll_pix, mnw.x_off, mnw.x_res_now, mnw.y_res_now);
          tman.bind_ref(TEX_REF_PANEL_COPY, 0, 0);
          GLint tw = 0, th = 0;
          glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &tw);
          glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &th);
          std::vector<unsigned char> tex(static_cast<size_t>(tw) * static_cast<size_t>(th) * 4);
          glPixelStorei(GL_PACK_ALIGNMENT, 1);
          glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, tex.data());
          const int tx = static_cast<int>(std::lround(px)) - c.win_x + c.tex_x;
          const int ty = static_cast<int>(std::lround(py)) - c.win_y + c.tex_y;
          // The needle is a few pixels wide: the brightest texel of the 3 x 3 about the tip.
          int best = 0;
          for (int y = ty - 1; y <= ty + 1; ++y)
            for (int x = tx - 1; x <= tx + 1; ++x)
              if (x >= 0 && y >= 0 && x < tw && y < th) {
                const size_t k = (static_cast<size_t>(y) * static_cast<size_t>(tw) +
                                  static_cast<size_t>(x)) * 4;
                best = std::max(best, tex[k] + tex[k + 1] + tex[k + 2]);
              }
          e2e::check(best > 3 * 150, "texture 341 at the needle's tip (" + std::to_string(tx) +
                                         ", " + std::to_string(ty) + ") holds " +
                                         std::to_string(best) + ", not the needle's white");
          e2e::check(glGetError() == GL_NO_ERROR, "a GL error reading texture 341");
        });
    e2e::add("look ahead", [] { return true; }, [] { ren.off_lat_deg = 0.0f; });
    e2e::add_shot(
        "the flat panel again", [] { return true; },
        [](const e2e::shot_struct&, const std::vector<e2e::drawn_string_struct>&) {
          e2e::check(plot_AV3D_cock() == 0 && is_3dc == 0, "still the 3-D panel");
          e2e::check(glGetError() == GL_NO_ERROR, "a GL error back in the flat panel");
        });
    e2e::remove_panel_recorder();
    e2e::quit_and_run(tree_);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
  e2e::expect_nothing_missing(tree_);
  e2e::expect_no_box(tree_);
}
