// Drawing an aircraft changes nothing the flight model reads: a trainer flight with the aircraft
// drawn after every frame ends exactly where the same flight without drawing ends (the shadow's
// ground query and the flames' random draws included).
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "core/flt_struct.h"
#include "core/con_struct.h"
#include "core/hl_types.h"
#include "core/ren_struct.h"
#include "render/plane_draw.h"
#include "shell/macibm_init.h"
#include "tests/support/flight/flight_harness.h"
#include "tests/support/flight/flight_trainer.h"
#include "tests/support/gl/shell_gl_fixture.h"
#include "tests/support/test_support.h"

namespace {

constexpr const char* kTrainer = "Aircraft/Test/Trainer.acf";

class PlaneDrawFlightGl : public gl_shell_test_class {
 protected:
  // 20 s of cruise with a gentle bank; the aircraft drawn (render type 1) after each frame when
  // `draw` is set. The final flight record of slot 0.
  flt_struct fly(bool draw) {
    auto h = std::make_unique<flight_harness_class>(tmp_.path());
    EXPECT_TRUE(FLIGHT_write_trainer(kTrainer));
    EXPECT_EQ(h->load(kTrainer), 1);
    flight_place_struct where;
    where.y = 600.0;
    where.airspeed = 50.0f;
    where.throttle = 0.7f;
    where.engines = flight_engine_start::running;
    h->place(where);
    MACIBM_set_constants();
    ren.view_type_act = 1519;
    glViewport(0, 0, 64, 64);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-1, 1, -1, 1, 1, 5000);
    glMatrixMode(GL_MODELVIEW);
    h->run(
        1000, [](int, flt_struct& f) { f.FC_roll = 0.1f; }, 0.02f,
        [&](int, const flt_struct& f) {
          if (!draw) return;
          glLoadIdentity();
          ren.view_xyz[0] = static_cast<float>(f.dob_x);
          ren.view_xyz[1] = static_cast<float>(f.dob_y);
          ren.view_xyz[2] = static_cast<float>(f.dob_z) + 30.0f;
          glTranslated(-ren.view_xyz[0], -ren.view_xyz[1], -ren.view_xyz[2]);
          plot_plane_3D(0, PLANE_REN_FULL);
        });
    const flt_struct out = flt[0];
    h.reset();
    return out;
  }

  temp_folder_class tmp_;
};

TEST_F(PlaneDrawFlightGl, DrawingEveryFrameChangesNoFlightResult) {
  // The drawing's globals beside the records the harness and the guard look after.
  const ren_struct saved_ren = ren;
  const con_struct saved_con = con;
  float saved_palette[94][3], saved_sin[361], saved_cos[361];
  std::memcpy(saved_palette, col_rgb, sizeof saved_palette);
  std::memcpy(saved_sin, lookup_sin, sizeof saved_sin);
  std::memcpy(saved_cos, lookup_cos, sizeof saved_cos);
  const flt_struct plain = fly(false);
  const flt_struct drawn = fly(true);
  GL_TEST_expect_no_error();
  EXPECT_EQ(std::memcmp(&plain.dob_x, &drawn.dob_x, sizeof plain.dob_x), 0);
  EXPECT_EQ(std::memcmp(&plain.dob_y, &drawn.dob_y, sizeof plain.dob_y), 0);
  EXPECT_EQ(std::memcmp(&plain.dob_z, &drawn.dob_z, sizeof plain.dob_z), 0);
  EXPECT_EQ(plain.psi, drawn.psi);
  EXPECT_EQ(plain.the, drawn.the);
  EXPECT_EQ(plain.phi, drawn.phi);
  // And the flight went somewhere: 20 s at about 50 m/s.
  EXPECT_GT(std::abs(plain.dob_z), 500.0);
  // The whole plain part of the record, byte for byte.
  EXPECT_EQ(std::memcmp(static_cast<const flt_plain_struct*>(&plain),
                        static_cast<const flt_plain_struct*>(&drawn), sizeof(flt_plain_struct)),
            0);
  ren = saved_ren;
  con = saved_con;
  std::memcpy(col_rgb, saved_palette, sizeof saved_palette);
  std::memcpy(lookup_sin, saved_sin, sizeof saved_sin);
  std::memcpy(lookup_cos, saved_cos, sizeof saved_cos);
}

}  // namespace
