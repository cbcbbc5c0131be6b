// Loading an aircraft into a slot other than the user's: the fixture aircraft's derived values
// worked out by hand, the guards against divisors and counts from the file, the network rule and
// the default-aircraft fall-back, and the small functions of the build-up.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "aircraft/acf_buildup.h"
#include "aircraft/acf_downwash.h"
#include "aircraft/files/acf_fields.h"
#include "aircraft/load_plane.h"
#include "core/hl_types.h"
#include "platform/files.h"
#include "shell/standins.h"
#include "tests/aircraft/loader_fixture.h"

using loader_fixture::tree_class;

namespace {

constexpr int kSlot = 1;
constexpr int kWork = 5;
const char* const kRel = "Aircraft/Fixture/Fixture.acf";

void expect_rel(float actual, float expected, const char* what) {
  SCOPED_TRACE(what);
  EXPECT_NEAR(actual, expected, std::fabs(expected) * 1e-4f + 1e-6f);
}

// Every float field (by the file's field tables) of slot p's records, and the flight state the
// loader writes.
bool all_finite(int p, std::string* where) {
  auto scan = [&](const void* rec, fld_table table, const char* name) {
    const unsigned char* b = static_cast<const unsigned char*>(rec);
    for (const fld_struct& fld : table) {
      if (fld.kind != FLD_FLT) continue;
      for (int at = fld.offset; at + 4 <= fld.offset + fld.size; at += 4) {
        float f;
        std::memcpy(&f, b + at, 4);
        if (!std::isfinite(f)) {
          *where = std::string(name) + " " + fld.name;
          return false;
        }
      }
    }
    return true;
  };
  const veh_struct& v = veh[p];
  if (!scan(static_cast<const veh_image_struct*>(&v), acf_image_fields, "veh")) return false;
  for (const auto& e : v.engn)
    if (!scan(&e, acf_engn_fields, "engn")) return false;
  for (const auto& w : v.wing)
    if (!scan(&w, acf_wing_fields, "wing")) return false;
  for (const auto& pt : v.part)
    if (!scan(&pt, acf_part_fields, "part")) return false;
  for (const auto& g : v.gear)
    if (!scan(&g, acf_gear_fields, "gear")) return false;
  const flt_struct& f = flt[p];
  for (float m : {f.m_fuel[0], f.m_fuel[1], f.m_fuel[2], f.m_fixed, f.m_jettison})
    if (!std::isfinite(m)) {
      *where = "flt masses";
      return false;
    }
  for (const auto& w : f.wing)
    for (float s : {w.sin_act_dihed, w.cos_act_dihed, w.sin_act_sweep, w.cos_act_sweep})
      if (!std::isfinite(s)) {
        *where = "flt wing";
        return false;
      }
  return true;
}

struct loaded_fixture {
  tree_class tree;
  alert_recorder_class alerts;
  int result = 0;

  // Builds the fixture in the work slot, lets `tweak` change it, writes it and loads it.
  template <class F>
  explicit loaded_fixture(F tweak) {
    loader_fixture::fill_fixture(kWork);
    tweak(veh[kWork]);
    tree.write(kWork, kRel);
    tree.request(kSlot, tree.acf(kRel));
    result = load_plane(kSlot, 0);
  }
  loaded_fixture() : loaded_fixture([](veh_struct&) {}) {}
};

}  // namespace

TEST(LoaderStages, FixtureAircraftGivesTheHandWorkedValues) {
  loaded_fixture f;
  ASSERT_EQ(f.result, 1);
  EXPECT_TRUE(f.alerts.alerts().empty());
  const veh_struct& v = veh[kSlot];

  for (int w : {8, 9}) {
    SCOPED_TRACE(w);
    const veh_wing_struct& s = v.wing[w];
    for (int k = 0; k < 5; ++k) {
      expect_rel(s.el_s[k], 1.39355f, "el_s");
      expect_rel(s.mac[k], 1.524f, "mac");
    }
    expect_rel(s.semilen_JND, 4.572f, "semilen_JND");
    expect_rel(s.AR, 6.0f, "AR");
    expect_rel(s.TR, 1.0f, "TR");
    expect_rel(s.e, 0.9816f, "e");
    expect_rel(s.cl_D_cl0, 0.91654f, "cl_D_cl0");
    expect_rel(s.al_D_al0, 0.83308f, "al_D_al0");
    expect_rel(s.cm_D_cm0, 0.75f, "cm_D_cm0");
    EXPECT_EQ(s.delta_fac, 0.0f);
  }
  // Strengths are the user's aircraft's alone; the stage run here gives them for this slot.
  ACF_downwash_strength(kSlot, nullptr);
  for (int w : {8, 9}) {
    SCOPED_TRACE(w);
    expect_rel(v.wing[w].spec_wash, 5.2778f, "spec_wash");
  }
  for (int w : {16, 17}) {
    SCOPED_TRACE(w);
    const veh_wing_struct& s = v.wing[w];
    expect_rel(s.AR, 4.0f, "AR");
    expect_rel(s.e, 0.98525f, "e");
    expect_rel(s.al_D_al0 * s.cl_D_cl0, 0.68363f, "lift slope");
    expect_rel(s.cm_D_cm0, 0.66667f, "cm_D_cm0");
  }

  // Downwash: only the stabiliser's elements behind the wing on the same side.
  for (int ee = 0; ee < ACF_WINGS; ++ee)
    for (int er = 0; er < ACF_WINGS; ++er)
      for (int k = 0; k < ACF_WING_ELS; ++k) {
        const bool want = k < 3 && ((ee == 16 && er == 8) || (ee == 17 && er == 9));
        ASSERT_EQ(v.in_downwash[ee][er][k] != 0, want) << ee << " " << er << " " << k;
      }

  const acf_centroid_struct c = ACF_centroids(kSlot, nullptr);
  expect_rel(c.centroid_025, 1.00781f, "centroid_025");
  expect_rel(c.centroid_delta, 1.00781f, "centroid_delta");
  expect_rel(v.average_MAC_acf, 1.2954f, "average_MAC_acf");

  const veh_engn_struct& e = v.engn[0];
  expect_rel(e.ringarea[0], 0.29186f, "ring 0");
  expect_rel(e.ringarea[1], 0.87559f, "ring 1");
  expect_rel(e.ringarea[2], 1.45932f, "ring 2");
  expect_rel(e.discarea, 2.62677f, "disc");
  expect_rel(e.prop_mass, 5.2846f, "prop_mass");
  expect_rel(e.mi_prop_rpm, 1.8669f, "mi_prop_rpm");
  expect_rel(e.engn_mass, 127.006f, "engn_mass");
  expect_rel(v.trq_max_eng, 421.98f, "trq_max_eng");
  expect_rel(e.mi_engn_rpm, 0.59698f, "mi_engn_rpm");

  const veh_part_struct& nac = v.part[77];
  expect_rel(nac.area_frnt, 0.37161f, "frontal");
  expect_rel(nac.area_side, 0.74322f, "side");
  expect_rel(nac.area_nrml, 0.74322f, "top");
  EXPECT_NEAR(nac.aero_x_os, 0.0f, 1e-6f);
  EXPECT_NEAR(nac.aero_y_os, 0.0f, 1e-6f);
  expect_rel(nac.aero_z_os, -1.2192f, "centroid z");

  expect_rel(v.Jxx_unitmass, 3.4235f, "Jxx");
  expect_rel(v.Jyy_unitmass, 7.4784f, "Jyy");
  expect_rel(v.Jzz_unitmass, 4.0981f, "Jzz");

  expect_rel(flt[kSlot].m_fuel[0], 34.0194f, "fuel 0");
  expect_rel(flt[kSlot].m_fuel[1], 34.0194f, "fuel 1");
  EXPECT_EQ(flt[kSlot].m_fuel[2], 0.0f);
  expect_rel(flt[kSlot].m_fixed, 113.398f, "m_fixed");
  expect_rel(v.V_ref_ms, 30.095f, "V_ref_ms");
  expect_rel(v.gear[0].tire_mi, 0.41105f, "tire_mi");
  expect_rel(v.tire_s_contact, 0.0016202f, "tire_s_contact");
  std::string where;
  EXPECT_TRUE(all_finite(kSlot, &where)) << where;
}

TEST(LoaderStages, OtherSlotsLeaveTheUserSideAlone) {
  STANDIN_record(true);
  const float hobs = mnw.hobs_time = 123.0f;
  loaded_fixture f;
  ASSERT_EQ(f.result, 1);
  EXPECT_EQ(mnw.hobs_time, hobs);
  EXPECT_GE(*LOAD_settings().num_acf, 2);
  EXPECT_TRUE(STANDIN_calls_of("SOUND_fill_buffer").empty());
  // Sounds stop at every load, whatever the slot.
  EXPECT_EQ(STANDIN_calls_of("SOUND_stop").size(), 1u);
  EXPECT_FALSE(PLAT_file_exists(f.tree.tmp / "Aviorna.out"));
  STANDIN_reset();
}

TEST(LoaderStages, ConversionCases) {
  struct case_struct {
    const char* what;
    void (*tweak)(veh_struct&);
    bool (*check)(const veh_struct&);
  };
  const case_struct cases[] = {
      {"equal Reynolds pairs spread to the table's ends",
       [](veh_struct&) {},
       [](const veh_struct& v) {
         const afl_struct& a = v.afl[9];
         return a.re_num[0][0] == 0.0f && a.re_num[0][1] == 99.9f && a.re_num[1][0] == 0.0f &&
                a.re_num[1][1] == 99.9f;
       }},
      {"centre-of-gravity limits at least 0.01 m from it",
       [](veh_struct& v) { v.cgZ_fwd = 10.0f, v.cgZ_aft = 10.0f; },
       [](const veh_struct& v) {
         return v.cgZ == 0.0f && std::fabs(v.cgZ_fwd + 0.01f) < 1e-6f &&
                std::fabs(v.cgZ_aft - 0.01f) < 1e-6f;
       }},
      {"Vso 0 gives 50 knots",
       [](veh_struct& v) { v.Vso_kts = 0; },
       [](const veh_struct& v) { return std::fabs(v.V_ref_ms - 25.722f) < 1e-3f; }},
      {"Vso 300 gives 250 knots",
       [](veh_struct& v) { v.Vso_kts = 300; },
       [](const veh_struct& v) { return std::fabs(v.V_ref_ms - 128.611f) < 1e-3f; }},
      {"engine type outside 0..8 keeps its consumption apart from the hours",
       [](veh_struct& v) { v.engn[1].engn_type = 9, v.engn[1].SFC_idle = 36, v.SFC_max[1] = 72; },
       [](const veh_struct& v) {
         return std::fabs(v.engn[1].SFC_idle - 0.01f) < 1e-7f &&
                std::fabs(v.SFC_max[1] - 0.02f) < 1e-7f;
       }},
      {"not in the general-aviation folder",
       [](veh_struct&) {},
       [](const veh_struct& v) { return v.is_ga == 0 && v.is_hm == 0; }},
  };
  for (const case_struct& c : cases) {
    SCOPED_TRACE(c.what);
    loaded_fixture f(c.tweak);
    ASSERT_EQ(f.result, 1);
    EXPECT_TRUE(c.check(veh[kSlot]));
  }
}

// Surfaces exist by their span, so a wingless craft is one whose wing and tail have none.
void wingless(veh_struct& v) {
  v.wing[9].semilen_SEG = 0, v.wing[17].semilen_SEG = 0, v.wing[0].semilen_SEG = 15;
}
void jet_without_red_line(veh_struct& v) {
  v.engn[0].engn_type = 4, v.thrust_max = 2000, v.face_jet = 2, v.RSC_redline_ENGN = 0;
}
void climbing_weapon_name(veh_struct& v) {
  loader_fixture::set_text(v.watt[0].watt_name, 40, "..:x.wpn");
}

TEST(LoaderStages, MalformedAircraftLoadWithoutOverrunOrNaN) {
  struct case_struct {
    const char* what;
    void (*tweak)(veh_struct&);
  };
  const case_struct cases[] = {
      {"11 elements", [](veh_struct& v) { v.wing[9].els = 11; }},
      {"no elements on the tail", [](veh_struct& v) { v.wing[17].els = 0; }},
      // Every propeller disc is a surface that needs its airfoils; the blades past the first
      // keep the cleared record's zero span.
      {"9 engines and thrust points, 4 tanks",
       [](veh_struct& v) {
         v.num_engines = 9, v.num_thrustpoints = 9, v.num_tanks = 4;
         for (int b = 1; b < 8; ++b) loader_fixture::foils(v.wing[b]);
       }},
      {"25 stations, 19 points",
       [](veh_struct& v) { v.part[77].s_dim = 25, v.part[77].r_dim = 19; }},
      {"no vectoring range",
       [](veh_struct& v) { v.vect_rate = 3, v.vect_min_disc = v.vect_max_disc = 0; }},
      {"jet without a red line", jet_without_red_line},
      {"gear ratio 0", [](veh_struct& v) { v.engn[0].prop_gear_rat = 0; }},
      {"zero-chord surface", [](veh_struct& v) { v.wing[17].Croot = 0, v.wing[17].Ctip = 0; }},
      {"washer without span", [](veh_struct& v) { v.wing[9].semilen_SEG = 0.06f; }},
      {"one-station body", [](veh_struct& v) { v.part[77].s_dim = 1; }},
      {"wingless rotorcraft", wingless},
      {"weapon name that climbs out", climbing_weapon_name},
  };
  for (const case_struct& c : cases) {
    SCOPED_TRACE(c.what);
    loaded_fixture f(c.tweak);
    EXPECT_EQ(f.result, 1);
    EXPECT_TRUE(f.alerts.alerts().empty());
    std::string where;
    EXPECT_TRUE(all_finite(kSlot, &where)) << where;
  }
  {
    loaded_fixture rotor(wingless);
    EXPECT_EQ(veh[kSlot].average_MAC_acf, 0.0f);
    EXPECT_EQ(ACF_centroids(kSlot, nullptr).centroid_025, 0.0f);
  }
  {
    loaded_fixture jet(jet_without_red_line);
    EXPECT_EQ(veh[kSlot].trq_max_eng, 0.0f);
  }
  {
    loaded_fixture weapon(climbing_weapon_name);
    EXPECT_EQ(veh[kSlot].wpn[0].type, 0);
  }
}

TEST(LoaderStages, NetworkPathRule) {
  tree_class tree;
  struct case_struct {
    std::string path;
    bool ok;
  };
  const case_struct cases[] = {
      {app_path + "Aircraft/Fixture/Fixture.acf", true},
      {app_path + "aircraft:Fixture:FIXTURE.ACF", true},
      {app_path + "Aircraft/../Weapons/x.acf", false},
      {app_path + "Aircraft//etc/x.acf", false},
      {app_path + "Weapons/x.acf", false},
      {app_path + "Aircraft/Fixture/Fixture.wpn", false},
      {app_path + "AircraftX/a.acf", false},
      {"/etc/passwd.acf", false},
      {"", false},
  };
  for (const case_struct& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(LOAD_net_path_ok(c.path.c_str()), c.ok);
  }
}

TEST(LoaderStages, RefusedOrMissingRequestsLoadTheDefaultWithoutAlert) {
  tree_class tree;
  alert_recorder_class alerts;
  // The fixture stands in as the default aircraft of this installation.
  loader_fixture::fill_fixture(kWork);
  tree.write(kWork, "Aircraft/General Aviation/Trainer/Trainer.acf");
  loader_fixture::fill_fixture(kWork);
  tree.write(kWork, kRel);
  struct case_struct {
    std::string path;
    int is_net;
  };
  const case_struct cases[] = {
      {"", 0},
      {app_path + "Aircraft/Fixture/Missing.acf", 0},
      {app_path + "Aircraft/Fixture/Missing.acf", 1},
      {app_path + "Aircraft/../" + kRel, 1},
      {"/tmp/Fixture.acf", 1},
      {app_path + "Weapons/Fixture.acf", 1},
      {app_path + "Aircraft/Fixture/Fixture", 1},
  };
  for (const case_struct& c : cases) {
    SCOPED_TRACE(c.path + " net " + std::to_string(c.is_net));
    tree.request(kSlot, c.path);
    EXPECT_EQ(load_plane(kSlot, c.is_net), 0);
    EXPECT_STREQ(veh[kSlot].name, "Trainer.acf");
    EXPECT_EQ(std::string(veh[kSlot].path), app_path + "Aircraft:General Aviation:Trainer:Trainer.acf");
    EXPECT_EQ(veh[kSlot].is_ga, 1);
    EXPECT_NEAR(veh[kSlot].m_empty, 1500 * 0.4535925f, 0.01f);
  }
  EXPECT_TRUE(alerts.alerts().empty());
  // A peer's request inside the aircraft folder is loaded.
  tree.request(kSlot, tree.acf(kRel));
  EXPECT_EQ(load_plane(kSlot, 1), 1);
  EXPECT_STREQ(veh[kSlot].name, "Fixture.acf");
}

TEST(LoaderStagesDeathTest, MissingDefaultIsFatal) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  tree_class tree;
  tree.request(kSlot, app_path + "Aircraft/Nothing.acf");
  EXPECT_DEATH(load_plane(kSlot, 0), "could also not find");
}

TEST(LoaderStages, LiftSlopeSplit) {
  CON_set_units(con);
  struct case_struct {
    float AR, e, slope;
  };
  for (const case_struct& c : {case_struct{7.5f, 0.8875f, 0.78493f}, case_struct{20, 0.9f, 0.90800f}}) {
    SCOPED_TRACE(c.AR);
    float al = 0, cl = 0;
    ACF_lift_slope_split(c.AR, c.e, &al, &cl);
    EXPECT_NEAR(al * cl, c.slope, 1e-4f);
    // The angle stretch is the smaller share: cl = (sqrt(8 ls + 1) + 1) / 4.
    EXPECT_NEAR(cl, (std::sqrt(8 * c.slope + 1) + 1) / 4, 1e-4f);
  }
}

TEST(LoaderStages, ElementBaseLocation) {
  CON_set_units(con);
  clear_acf(kWork);
  clear_flt(kWork);
  veh_struct& v = veh[kWork];
  // A wing: 4 elements of 1 m, swept 30 degrees, no dihedral, left side, root at (1, 2, 3).
  veh_wing_struct& w = v.wing[10];
  w.els = 4, w.element_len = 1.0f, w.lat_sign = -1;
  v.part[10].part_x = 1, v.part[10].part_y = 2, v.part[10].part_z = 3;
  flt[kWork].wing[10].sin_act_sweep = 0.5f;
  flt[kWork].wing[10].cos_act_sweep = std::sqrt(0.75f);
  flt[kWork].wing[10].cos_act_dihed = 1.0f;
  // A blade: 2 elements of 0.5 m, the outer swept 90 degrees.
  veh_wing_struct& b = v.wing[2];
  b.els = 2, b.element_len = 0.5f;
  v.engn[2].bladesweep[1] = 90.0f;
  struct case_struct {
    int en;
    float el;
    char xyz;
    float want;
  };
  const float c30 = std::sqrt(0.75f);
  const case_struct cases[] = {
      {10, 0, 'X', 1},          {10, 2, 'X', 1 - 2 * c30}, {10, 2, 'Z', 4},
      {10, 6, 'Z', 6},          {10, 2, 'Y', 2},           {10, 2, 'Q', 0},
      {2, 1, 'X', 0.5f},        {2, 2, 'X', 0.5f},         {2, 2, 'Z', 0.5f},
      {2, 5, 'Z', 0.5f},        {2, 1.5f, 'Q', 0.25f},     {2, 2, 'Y', 0},
  };
  for (const case_struct& c : cases) {
    SCOPED_TRACE(std::to_string(c.en) + " " + std::to_string(c.el) + " " + c.xyz);
    EXPECT_NEAR(get_el_base_loc(kWork, c.en, c.el, c.xyz), c.want, 1e-5f);
  }
  clear_acf(kWork);
}
