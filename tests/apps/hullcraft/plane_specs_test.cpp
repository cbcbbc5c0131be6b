// The editor's derived values without a window: the texture view's mapping, which parts are
// edited, and the per-frame recompute on new aircraft, small records and the generated trainer.
#include "apps/hullcraft/plane_specs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "aircraft/files/acf_defaults.h"
#include "aircraft/files/acf_fields.h"
#include "aircraft/files/acf_io.h"
#include "aircraft/geometry/engine_kinds.h"
#include "apps/hullcraft/stg_struct.h"
#include "core/acf_parts_struct.h"
#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/con_units.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "core/program.h"
#include "core/records_reset.h"
#include "tests/support/global_guard.h"

namespace {

constexpr float kPsStep = 0.05f;  // the most one call moves the resting height (ft) or pitch
constexpr float kPsRad = 0.017453292f;

class PlaneSpecs : public ::testing::Test {
 protected:
  global_guard_class guard_;
  float prd_before_ = 0.0f;
  void SetUp() override {
    app_program = PROG_HULLCRAFT;
    CON_set_units(con);
    prd_before_ = mnw.prd_FM;
    mnw.prd_FM = 0.02f;
    clear_acf(0);
    clear_flt(0);
    std::memset(static_cast<void*>(&stg), 0, sizeof(stg));
    stg.tex_zoom = 1.0f;
  }
  void TearDown() override {
    mnw.prd_FM = prd_before_;
    clear_acf(0);
    clear_flt(0);
    std::memset(static_cast<void*>(&stg), 0, sizeof(stg));
  }

  // The generated trainer through the aircraft reader, as the editor opens it.
  static bool read_trainer() {
    const std::string path =
        std::string(CORVESSA_TREE) + "/Aircraft/General Aviation/Trainer/Trainer.acf";
    if (!std::filesystem::exists(path)) {
      ADD_FAILURE() << "build the default_data target";
      return false;
    }
    clear_acf(0);
    std::snprintf(veh[0].path, sizeof(veh[0].path), "%s", path.c_str());
    std::snprintf(veh[0].name, sizeof(veh[0].name), "%s", "Trainer.acf");
    return IO_acf(0, 0, 1) == 1;
  }

  // A record of 2,000 lb with these gear (legs of no length) and its centre of gravity at the
  // origin.
  struct gear_def {
    int type;
    float x, y, z, radius;
  };
  static veh_struct& make(std::initializer_list<gear_def> gear) {
    veh_struct& v = veh[0];
    v.m_max = 2000.0f;
    v.gear_EQ = 1;
    int g = 0;
    for (const gear_def& d : gear) {
      veh_gear_struct& gr = v.gear[g++];
      gr.gear_type = d.type;
      gr.gear_x = d.x, gr.gear_y = d.y, gr.gear_z = d.z;
      gr.tire_radius = d.radius;
    }
    return v;
  }
};

// ---- the small functions ------------------------------------------------------------------------

TEST_F(PlaneSpecs, TextureViewMapsBothWaysAndAZeroSpanGivesZero) {
  const float pans[] = {0.0f, 37.0f, -120.0f};
  const float zooms[] = {1.0f, 2.5f, 100.0f};
  const float spans[][2] = {{400.0f, 900.0f}, {120.0f, 20.0f}};
  for (float pan : pans)
    for (float zoom : zooms)
      for (const auto& span : spans) {
        SCOPED_TRACE(::testing::Message() << "pan " << pan << " zoom " << zoom << " span "
                                          << span[0] << ".." << span[1]);
        stg.tex_osx = pan, stg.tex_osy = -pan, stg.tex_zoom = zoom;
        const float a = span[0], b = span[1];
        for (float s : {0.0f, 0.25f, 1.0f, -0.5f, 3.0f}) {
          const float px = ret_pix_x(a, b, s), py = ret_pix_y(a, b, s);
          EXPECT_FLOAT_EQ(px, a + pan + s * zoom * (b - a));
          EXPECT_FLOAT_EQ(py, a - pan + s * zoom * (b - a));
          EXPECT_NEAR(ret_rat_s(a, b, px), s, 1e-5f);
          EXPECT_NEAR(ret_rat_t(a, b, py), s, 1e-5f);
        }
        // An image of no size.
        EXPECT_EQ(ret_rat_s(a, a, 500.0f), 0.0f);
        EXPECT_EQ(ret_rat_t(b, b, 500.0f), 0.0f);
      }
  // A zoom of 0 or one that is not a number spans nothing either.
  for (float zoom : {0.0f, NAN, INFINITY}) {
    SCOPED_TRACE(zoom);
    stg.tex_osx = stg.tex_osy = 10.0f, stg.tex_zoom = zoom;
    EXPECT_EQ(ret_rat_s(400.0f, 900.0f, 650.0f), 0.0f);
    EXPECT_EQ(ret_rat_t(120.0f, 20.0f, 70.0f), 0.0f);
  }
}

TEST_F(PlaneSpecs, EditedPartsAndSign) {
  const auto derived = [](int n) {
    return (n >= 1 && n <= 7) || n == 8 || n == 10 || n == 12 || n == 14 || n == 16 ||
           (n >= 41 && n <= 47) || (n >= 49 && n <= 55);
  };
  int derived_count = 0;
  for (int n = 0; n <= 94; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(edit_part(0, n), derived(n) ? 0 : 1);
    EXPECT_EQ(edit_part(1, n), 1);
    derived_count += derived(n) ? 1 : 0;
  }
  EXPECT_EQ(derived_count, 26);  // the left halves, the engine surfaces after the first
  EXPECT_EQ(sign(-0.0f), 1.0f);
  EXPECT_EQ(sign(0.0f), 1.0f);
  EXPECT_EQ(sign(2.0f), 1.0f);
  EXPECT_EQ(sign(-3.0f), -1.0f);
}

// ---- a new aircraft ----------------------------------------------------------------------------

TEST_F(PlaneSpecs, ANewAircraftStaysFiniteAsItIsEdited) {
  setup_base_acf_record(0);
  // Its wheels have tyres of no size: the reader's floor on them is never applied in memory.
  ASSERT_EQ(veh[0].gear[0].gear_type, 2);
  ASSERT_EQ(veh[0].gear[0].tire_radius, 0.0f);
  update_plane_specs();
  EXPECT_EQ(FLD_first_non_finite(0), "");
  for (int i = 0; i < 300; ++i) update_plane_specs();
  EXPECT_EQ(FLD_first_non_finite(0), "");
  // Given a weight, every wheel gets its whole spring.
  veh[0].m_max = 2000.0f;
  update_plane_specs();
  EXPECT_EQ(FLD_first_non_finite(0), "");
  for (int g = 0; g < 3; ++g) EXPECT_GT(veh[0].gear[g].scon, 0.0f) << g;

  // A piston engine and a propeller chosen, before any design point is typed in, then a design
  // rpm; at a design speed of 0 the helix is flat everywhere.
  veh_struct& v = veh[0];
  v.num_engines = v.num_thrustpoints = 1;
  v.engn[0].engn_type = 0;
  v.engn[0].prop_type = 0;
  v.engn[0].des_rpm_prp = 0.0f;
  v.engn[0].des_kts_acf = 0.0f;
  ASSERT_EQ(has_this_thru(0, 0, THRU_DISC), 1);
  for (int i = 0; i < 10; ++i) update_plane_specs();
  EXPECT_EQ(FLD_first_non_finite(0), "");
  v.engn[0].des_rpm_prp = 2400.0f;
  for (int i = 0; i < 10; ++i) update_plane_specs();
  EXPECT_EQ(FLD_first_non_finite(0), "");
  for (int el = 0; el < 10; ++el) EXPECT_EQ(v.wing[0].incidence[el], 0.0f) << el;
  // With a design speed but still no rpm the blade stands across the flow.
  v.engn[0].des_rpm_prp = 0.0f;
  v.engn[0].des_kts_acf = 120.0f;
  update_plane_specs();
  EXPECT_EQ(FLD_first_non_finite(0), "");
  for (int el = 0; el < 10; ++el) EXPECT_EQ(v.wing[0].incidence[el], 90.0f) << el;
}

TEST_F(PlaneSpecs, EveryCallDerivesTheMirroredHalfFirst) {
  setup_base_acf_record(0);
  update_plane_specs();
  veh[0].wing[9].semilen_SEG = 13.5f;
  veh[0].wing[9].Croot = 6.25f;
  ASSERT_NE(veh[0].wing[8].semilen_SEG, 13.5f);
  update_plane_specs();
  EXPECT_EQ(veh[0].wing[8].semilen_SEG, 13.5f);
  EXPECT_EQ(veh[0].wing[8].Croot, 6.25f);
  EXPECT_EQ(veh[0].part[8].part_eq, 1);
}

// ---- the propeller blades ------------------------------------------------------------------

// The trainer's propeller with a design blade speed of 250 kt: its outer elements move faster
// than that, its inner ones slower.
TEST_F(PlaneSpecs, BladeSweepMovesAtFiveDegreesPerSecondOfFrame) {
  ASSERT_TRUE(read_trainer());
  veh_struct& v = veh[0];
  veh_engn_struct& e = v.engn[0];
  ASSERT_EQ(has_this_thru(0, 0, THRU_DISC), 1);
  e.des_kts_prp = 250.0f;
  for (float& s : e.bladesweep) s = 0.0f;
  v.wing[0].els = 4;
  const auto element_speed = [&](int el) {
    const float r = con.rpmtorsc * e.des_rpm_prp * (el + 0.5f) * v.wing[0].element_len *
                    con.fttomtrs;
    return std::hypot(r, con.ktstomsc * e.des_kts_acf);
  };
  ASSERT_LT(element_speed(0), con.ktstomsc * e.des_kts_prp);

  struct period_row {
    float prd, step;
  };
  for (const period_row row : {period_row{0.02f, 0.1f}, period_row{0.04f, 0.2f},
                               period_row{0.0f, 0.0f}}) {
    SCOPED_TRACE(row.prd);
    mnw.prd_FM = row.prd;
    int sweeping = 0;
    for (int call = 0; call < 60; ++call) {
      float before[10];
      std::memcpy(before, e.bladesweep, sizeof(before));
      update_plane_specs();
      for (int el = 0; el < 10; ++el) {
        const float d = e.bladesweep[el] - before[el];
        // Each element moves one step either way, or stays at a bound.
        const bool one_step = std::fabs(std::fabs(d) - row.step) < 1e-4f;
        const bool at_bound = d == 0.0f && (e.bladesweep[el] == 0.0f || e.bladesweep[el] == 90.0f);
        EXPECT_TRUE(one_step || at_bound || row.prd == 0.0f) << "element " << el << " moved " << d;
        if (row.prd == 0.0f) { EXPECT_EQ(d, 0.0f) << el; }
        EXPECT_GE(e.bladesweep[el], 0.0f);
        EXPECT_LE(e.bladesweep[el], 90.0f);
        if (d > 0.0f) ++sweeping;
      }
    }
    if (row.prd > 0.0f) { EXPECT_GT(sweeping, 0); }
    // The slow element at the hub never sweeps.
    EXPECT_EQ(e.bladesweep[0], 0.0f);
  }
  EXPECT_EQ(v.wing[0].els, 10);

  // The bounds: a step past 90 stops at 90, one past 0 at 0.
  mnw.prd_FM = 0.02f;
  e.des_kts_prp = 0.0f;
  for (float& s : e.bladesweep) s = 89.95f;
  update_plane_specs();
  for (int el = 0; el < 10; ++el) EXPECT_EQ(e.bladesweep[el], 90.0f) << el;
  e.des_kts_prp = 900.0f;
  for (float& s : e.bladesweep) s = 0.05f;
  update_plane_specs();
  for (int el = 0; el < 10; ++el) EXPECT_EQ(e.bladesweep[el], 0.0f) << el;
}

TEST_F(PlaneSpecs, PitchRangeAndTwistByPropellerKind) {
  for (int kind = 0; kind <= 6; ++kind) {
    SCOPED_TRACE(kind);
    ASSERT_TRUE(read_trainer());
    veh_engn_struct& e = veh[0].engn[0];
    e.prop_type = kind;
    e.min_pitch = 5.0f, e.max_pitch = 25.0f;
    update_plane_specs();
    const float tip = veh[0].wing[0].incidence[9];
    const bool fixed = kind == 0 || kind == 6;
    EXPECT_EQ(e.min_pitch, fixed ? 0.0f : 5.0f);
    EXPECT_EQ(e.max_pitch, fixed ? 0.0f : 25.0f);
    if (fixed) {
      // The absolute helix: steeper at the hub, still pitched at the tip.
      EXPECT_GT(tip, 5.0f);
      EXPECT_GT(veh[0].wing[0].incidence[0], tip);
    } else {
      EXPECT_EQ(tip, 0.0f);
      EXPECT_GT(veh[0].wing[0].incidence[0], 5.0f);
    }
  }
}

TEST_F(PlaneSpecs, AThrustPointWithoutADiscKeepsItsBlade) {
  ASSERT_TRUE(read_trainer());
  veh_struct& v = veh[0];
  v.engn[0].engn_type = 4;  // a jet: no disc at its point
  ASSERT_EQ(has_this_thru(0, 0, THRU_DISC), 0);
  v.wing[0].els = 4;
  v.wing[0].incidence[2] = 7.0f;
  v.engn[0].bladesweep[2] = 12.0f;
  v.engn[0].min_pitch = 3.0f;
  update_plane_specs();
  EXPECT_EQ(v.wing[0].els, 4);
  EXPECT_EQ(v.wing[0].incidence[2], 7.0f);
  EXPECT_EQ(v.engn[0].bladesweep[2], 12.0f);
  EXPECT_EQ(v.engn[0].min_pitch, 3.0f);
}

// ---- the resting attitude -----------------------------------------------------------------------

// From nothing, as the batch re-save starts, the trainer settles a small step per call and
// stays; where it rests its weight is carried and there is no pitching moment.
TEST_F(PlaneSpecs, TheTrainerSettlesFromNothingWithinFourHundredCalls) {
  ASSERT_TRUE(read_trainer());
  veh_struct& v = veh[0];
  const float h_gen = v.h_eqlbm, the_gen = v.the_eqlbm;
  ASSERT_GT(h_gen, 1.0f);
  v.h_eqlbm = v.the_eqlbm = 0.0f;
  for (veh_gear_struct& g : v.gear) g.stat_def = 0.0f;

  // Far past the 400 calls: the last values are where it rests, which is where the generator
  // stored it.
  constexpr int kCalls = 2000;
  std::vector<float> h(kCalls + 1), the(kCalls + 1);
  h[0] = the[0] = 0.0f;
  for (int call = 1; call <= kCalls; ++call) {
    update_plane_specs();
    h[call] = v.h_eqlbm, the[call] = v.the_eqlbm;
    ASSERT_LE(std::fabs(h[call] - h[call - 1]), kPsStep + 1e-5f) << "call " << call;
    ASSERT_LE(std::fabs(the[call] - the[call - 1]), kPsStep + 1e-5f) << "call " << call;
  }
  ASSERT_LT(std::fabs(h[kCalls] - h[kCalls - 1]), 1e-5f);
  ASSERT_LT(std::fabs(the[kCalls] - the[kCalls - 1]), 1e-4f);
  int settled_at = kCalls;
  while (settled_at > 0 && std::fabs(h[settled_at - 1] - h_gen) <= 0.01f &&
         std::fabs(the[settled_at - 1] - the_gen) <= 0.05f)
    --settled_at;
  EXPECT_LE(settled_at, 400) << "rests at " << h[kCalls] << " ft, " << the[kCalls] << " deg";
  EXPECT_NEAR(h[kCalls], h_gen, 0.001f);
  EXPECT_NEAR(the[kCalls], the_gen, 0.01f);

  // Weight and pitching moment about the centre of gravity, from the wheels' places turned to
  // the resting pitch: each tyre pushes straight up below its wheel.
  const float th = v.the_eqlbm * kPsRad;
  float force = 0.0f, moment = 0.0f, z_lo = 1e9f, z_hi = -1e9f;
  for (int g = 0; g < ACF_GEAR; ++g) {
    if (!has_this_gear(0, g)) continue;
    const float y = ret_gear_y_nodef(0, g, 0) - v.cgY, z = ret_gear_z_nodef(0, g) - v.cgZ;
    const float aft_of_cg = z * std::cos(th) + y * std::sin(th);
    const float push = v.gear[g].stat_def * v.gear[g].scon;
    force += push;
    moment += push * aft_of_cg;
    z_lo = std::min(z_lo, z), z_hi = std::max(z_hi, z);
  }
  EXPECT_NEAR(force, v.m_max, 0.02f * v.m_max);
  EXPECT_LT(std::fabs(moment), 0.01f * v.m_max * (z_hi - z_lo));
}

TEST_F(PlaneSpecs, AnAircraftOpenedWhileAnotherSettlesStartsFromItsOwnValues) {
  ASSERT_TRUE(read_trainer());
  veh[0].h_eqlbm = veh[0].the_eqlbm = 0.0f;
  for (int i = 0; i < 20; ++i) update_plane_specs();
  ASSERT_TRUE(read_trainer());
  const float h = veh[0].h_eqlbm, the = veh[0].the_eqlbm;
  update_plane_specs();
  EXPECT_NEAR(veh[0].h_eqlbm, h, 0.001f);
  EXPECT_NEAR(veh[0].the_eqlbm, the, 0.01f);
}

TEST_F(PlaneSpecs, ATailSitterRestsOnItsTail) {
  for (float before : {0.0f, 12.0f, -40.0f, NAN}) {
    SCOPED_TRACE(before);
    clear_acf(0);
    veh_struct& v = make({{2, -3, -1, 10, 0.5f}, {2, 3, -1, 10, 0.5f}, {2, 0, -20, 10, 0.5f}});
    v.cgZ = 2.0f;
    v.h_eqlbm = v.the_eqlbm = before;
    update_plane_specs();
    EXPECT_EQ(v.the_eqlbm, 90.0f);
    EXPECT_FLOAT_EQ(v.h_eqlbm, 10.0f - 2.0f);
  }
}

TEST_F(PlaneSpecs, RestingEdgeCases) {
  // Four skids rest without deflection, however deep the record stands.
  {
    veh_struct& v = make({{1, -2, -3, -2, 0.1f}, {1, 2, -3, -2, 0.1f}, {1, -2, -3, 2, 0.1f},
                          {1, 2, -3, 2, 0.1f}});
    v.h_eqlbm = 1.0f;
    update_plane_specs();
    for (int g = 0; g < 4; ++g) EXPECT_EQ(v.gear[g].stat_def, 0.0f) << g;
    EXPECT_GT(v.gear[0].scon, 0.0f);
  }
  // Without gear only the bodies count: a fairing hanging lower does not, and the pitch stays.
  {
    clear_acf(0);
    veh_struct& v = veh[0];
    v.m_max = 2000.0f;
    v.the_eqlbm = 0.0f;
    veh_part_struct& body = v.part[56];
    body.part_eq = 1;
    body.part_y = -1.0f;
    body.geo_xyz[2][5][1] = -2.0f;  // 3 ft below the reference
    veh_part_struct& fairing = v.part[86];
    fairing.part_eq = 1;
    fairing.part_y = -8.0f;
    update_plane_specs();
    EXPECT_FLOAT_EQ(v.h_eqlbm, 3.0f);
    EXPECT_EQ(v.the_eqlbm, 0.0f);
  }
  // Tyres of no size (a record made in memory skips the reader's floor): whole springs, no NaN.
  {
    clear_acf(0);
    veh_struct& v = make({{2, 0, -3, -5, 0}, {2, -4, -3, 1, 0}, {2, 4, -3, 1, 0}});
    update_plane_specs();
    for (int g = 0; g < 3; ++g) {
      EXPECT_TRUE(std::isfinite(v.gear[g].scon) && v.gear[g].scon > 0.0f) << g;
      EXPECT_TRUE(std::isfinite(v.gear[g].damp)) << g;
    }
    EXPECT_EQ(FLD_first_non_finite(0), "");
  }
}

}  // namespace
