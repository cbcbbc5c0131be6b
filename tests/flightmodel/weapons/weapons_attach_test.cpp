// Carried stores on their attachments: the deflection each connection code follows, and where a
// store ends up in the world for mounting angles, moving attachments, a swinging gun and the
// carrier's attitude.
#include "flightmodel/weapons/weapons_attach.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "core/wpn_struct.h"
#include "flightmodel/state/fm_settings.h"
#include "flightmodel/state/quat.h"
#include "tests/flightmodel/weapons_fixture.h"

namespace {

using weapons_fixture::WeaponsCarrierTest;

// Adds nothing to the carrier fixture. The expected positions below rest on that fixture's carrier
// standing at (100, 1000, -50) in the world.
class WeaponsAttachTest : public WeaponsCarrierTest {};

// Sets up every deflection first, then asks for each code's three angles separately. Rudder codes
// answer in psi, the other surface codes in the, and gear codes in all three. The sign is part of
// the contract: codes 1 to 6 come back negated, while the flaps and the stabiliser keep theirs.
TEST_F(WeaponsAttachTest, DeflectionFollowsTheConnectionCode) {
  flt_struct& f = flt[0];
  // Attachment part n reads wing entry 8 + n, so part 3 is entry 11.
  flt_wing_struct& wing = f.wing[8 + 3];  // part 3
  // Each deflection gets its own value, so a code that reads the wrong field yields a recognisably
  // wrong angle.
  wing.ail1_def = 1.0f, wing.ail2_def = 2.0f, wing.spo1_def = 3.0f, wing.spo2_def = 4.0f;
  wing.yawb_def = 5.0f, wing.elev_def = 6.0f, wing.rud1_def = 7.0f, wing.rud2_def = 8.0f;
  wing.fla1_def = 9.0f, wing.fla2_def = 10.0f;
  f.slat_rat = 0.5f;
  f.sbrk_rat = 0.25f;
  // The speed-brake angle is the ratio times the full travel, negated: 0.25 x 60 gives -15.
  veh[0].sbrk_up = 60.0f;
  f.stab_def = -2.5f;
  f.gear[0].gear_psi = 11.0f, f.gear[0].gear_the = 12.0f, f.gear[0].gear_phi = 13.0f;
  // Gear codes are 14 plus the leg, so code 14 reads leg 0 and code 23 reads leg 9. Setting both
  // ends of the range catches an index that is off by one.
  f.gear[9].gear_psi = 21.0f, f.gear[9].gear_the = 22.0f, f.gear[9].gear_phi = 23.0f;

  struct {
    const char* name;
    int prt, con;
    float psi, the, phi;
  } cases[] = {
      {"nothing", 3, 0, 0, 0, 0},
      {"aileron 1", 3, 1, 0, -1, 0},
      {"aileron 2", 3, 2, 0, -2, 0},
      {"spoiler 1", 3, 3, 0, -3, 0},
      {"spoiler 2", 3, 4, 0, -4, 0},
      {"yaw brake", 3, 5, 0, -5, 0},
      {"elevator", 3, 6, 0, -6, 0},
      {"rudder 1", 3, 7, 7, 0, 0},
      {"rudder 2", 3, 8, 8, 0, 0},
      {"flap 1", 3, 9, 0, 9, 0},
      {"flap 2", 3, 10, 0, 10, 0},
      {"slats", 3, 11, 0, -60, 0},
      {"speed brakes", 3, 12, 0, -15, 0},
      {"stabiliser", 3, 13, 0, -2.5f, 0},
      {"gear leg 0", 3, 14, 11, 12, 13},
      {"gear leg 9", 3, 23, 21, 22, 23},
      {"unknown code", 3, 30, 0, 0, 0},
      {"negative code", 3, -1, 0, 0, 0},
      {"part past the wings", 60, 1, 0, 0, 0},
      {"part past the wings, rudder", 60, 7, 0, 0, 0},
      {"part past the wings, flap", 48, 9, 0, 0, 0},
      {"negative part", -1, 1, 0, 0, 0},
      {"slats whatever the part", 60, 11, 0, -60, 0},
      {"gear whatever the part", 60, 14, 11, 12, 13},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FLOAT_EQ(att_psi(0, c.prt, c.con), c.psi);
    EXPECT_FLOAT_EQ(att_the(0, c.prt, c.con), c.the);
    // Roll takes no part number: in the table only the gear codes produce it, and they pick their
    // leg from the code alone.
    EXPECT_FLOAT_EQ(att_phi(0, c.con), c.phi);
  }
  // The last part an attachment may name is wing entry 55.
  f.wing[55].fla1_def = 4.0f;
  // 8 + 47 = 55, the upper end of the range; part 48 in the table above already counts as past the
  // wings.
  EXPECT_FLOAT_EQ(att_the(0, 47, 9), 4.0f);
}

TEST_F(WeaponsAttachTest, FixedAttachmentOnALevelCarrier) {
  flt_struct& f = flt[0];
  f.vx = 60.0f, f.vy = -2.0f, f.vz = -80.0f;
  f.Prad = 0.1f, f.Qrad = -0.2f, f.Rrad = 0.3f;
  wpn_struct& w = hang(5, 14, 1.5f, -0.8f, 2.0f);
  w.part.part_x = 0.2f, w.part.part_y = 0.1f, w.part.part_z = -0.5f;
  attach_weapon(0, 5);

  // Zero is required here, not its equivalent 360, so a heading that rounds slightly below zero
  // and wraps would fail.
  for (float a : {w.psi_acf, w.the_acf, w.phi_acf, w.psi_wrl, w.the_wrl, w.phi_wrl})
    EXPECT_NEAR(a, 0.0f, 1e-4f);
  EXPECT_NEAR(w.q[0], 1.0f, 1e-6f);
  for (int i = 1; i < 4; ++i) EXPECT_NEAR(w.q[i], 0.0f, 1e-6f);
  // Carrier position + attachment point - the body's reference point.
  EXPECT_NEAR(w.x, 100.0f + 1.5f - 0.2f, 1e-4f);
  EXPECT_NEAR(w.y, 1000.0f - 0.8f - 0.1f, 1e-4f);
  // The reference point is subtracted, so its negative z moves the store aft: -50 + 2 - (-0.5) =
  // -47.5.
  EXPECT_NEAR(w.z, -50.0f + 2.0f + 0.5f, 1e-4f);
  // The store takes the carrier's velocity unchanged. Although the carrier is rotating and the
  // store hangs off its centre, no velocity from rotation is added.
  EXPECT_FLOAT_EQ(w.vx, 60.0f);
  EXPECT_FLOAT_EQ(w.vy, -2.0f);
  EXPECT_FLOAT_EQ(w.vz, -80.0f);
  EXPECT_FLOAT_EQ(w.Prad, 0.1f);
  EXPECT_FLOAT_EQ(w.Qrad, -0.2f);
  EXPECT_FLOAT_EQ(w.Rrad, 0.3f);
}

// Turns one axis at a time in most rows, so that carrier and mounting angles simply add and can be
// checked by hand: 300 + 90 = 390 wraps to 30.
TEST_F(WeaponsAttachTest, WorldAttitudeAndPositionFollowTheCarrier) {
  struct {
    const char* name;
    float c_psi, c_the, c_phi;          // carrier
    float m_psi, m_the, m_phi;          // mounting
    // x points right, y up and z aft, so a point ahead has negative z. With the carrier pitched up
    // 30 degrees, a point 2 m ahead rises 2 sin 30 = 1 m and lies 2 cos 30 = 1.732 m north, which
    // is negative world z.
    float at[3];                        // attachment point, aircraft axes
    float psi_acf, psi_wrl, the_wrl, phi_wrl;
    float offset[3];                    // world position minus the carrier's
  } cases[] = {
      {"mounted at 90", 0, 0, 0, 90, 0, 0, {0, 0, 0}, 90, 90, 0, 0, {0, 0, 0}},
      {"mounted at 90 on a carrier at 30", 30, 0, 0, 90, 0, 0, {0, 0, 0}, 90, 120, 0, 0, {0, 0, 0}},
      {"wraps past 360", 300, 0, 0, 90, 0, 0, {0, 0, 0}, 90, 30, 0, 0, {0, 0, 0}},
      {"never negative", 0, 0, 0, -10, 0, 0, {0, 0, 0}, 350, 350, 0, 0, {0, 0, 0}},
      {"carrier heading east, point ahead", 90, 0, 0, 0, 0, 0, {0, 0, -1}, 0, 90, 0, 0,
       {1, 0, 0}},
      {"carrier rolled right, point below", 0, 0, 90, 0, 0, 0, {0, -1, 0}, 0, 0, 0, 90,
       {-1, 0, 0}},
      {"carrier pitched up, point ahead", 0, 30, 0, 0, 0, 0, {0, 0, -2}, 0, 0, 30, 0,
       {0, 1.0f, -1.7320508f}},
      {"mounted nose down on a climbing carrier", 0, 30, 0, 0, -10, 0, {0, 0, 0}, 0, 0, 20, 0,
       {0, 0, 0}},
      {"mounted rolled on a banked carrier", 0, 0, 20, 0, 0, 15, {0, 0, 0}, 0, 0, 0, 35,
       {0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    set_carrier_attitude(c.c_psi, c.c_the, c.c_phi);
    wpn_struct& w = hang(2, 15, c.at[0], c.at[1], c.at[2]);
    veh_watt_struct& at = veh[0].watt[2];
    at.watt_psi = c.m_psi, at.watt_the = c.m_the, at.watt_phi = c.m_phi;
    attach_weapon(0, 2);
    EXPECT_NEAR(w.psi_acf, c.psi_acf, 1e-3f);
    EXPECT_NEAR(w.psi_wrl, c.psi_wrl, 1e-3f);
    EXPECT_NEAR(w.the_wrl, c.the_wrl, 1e-3f);
    EXPECT_NEAR(w.phi_wrl, c.phi_wrl, 1e-3f);
    // Taking the carrier's position off leaves only the rotated attachment point to compare.
    EXPECT_NEAR(w.x - 100.0f, c.offset[0], 1e-4f);
    EXPECT_NEAR(w.y - 1000.0f, c.offset[1], 1e-4f);
    EXPECT_NEAR(w.z + 50.0f, c.offset[2], 1e-4f);
  }
}

// Sweeps carrier and mounting angles together, where they no longer just add, and checks the
// ranges and the agreement of quaternion and angles instead of fixed results.
TEST_F(WeaponsAttachTest, AnglesStayInRangeAndTheQuaternionIsTheAttitude) {
  wpn_struct& w = hang(0, 14);
  veh_watt_struct& at = veh[0].watt[0];
  const float angles[] = {-170, -95, -30, 0, 45, 89, 135, 250, 359};
  int n = 0;
  for (float a : angles)
    for (float b : angles) {
      // The remainder keeps the carrier's pitch within 90 degrees either way, 250 becoming 70,
      // while heading and roll take the full list.
      set_carrier_attitude(b, std::fmod(a, 90.0f), a);
      at.watt_psi = a, at.watt_the = b * 0.5f, at.watt_phi = -b;
      attach_weapon(0, 0);
      SCOPED_TRACE(::testing::Message() << "a " << a << " b " << b);
      EXPECT_GE(w.psi_wrl, 0.0f);
      EXPECT_LE(w.psi_wrl, 360.0f);
      EXPECT_GE(w.psi_acf, 0.0f);
      EXPECT_LE(w.psi_acf, 360.0f);
      EXPECT_GE(w.the_wrl, -90.0f);
      EXPECT_LE(w.the_wrl, 90.0f);
      EXPECT_GE(w.phi_wrl, -180.0f);
      EXPECT_LE(w.phi_wrl, 180.0f);
      // The quaternion turns the nose where the angles say it points.
      float nx, ny, nz;
      // The nose is -z in body axes. At heading 90 and level pitch it must come out as (1, 0, 0),
      // due east. Roll turns about the nose itself, so this comparison does not test it.
      rot_quat(w.q, 0.0f, 0.0f, -1.0f, &nx, &ny, &nz);
      const float k = con.degtorad;
      EXPECT_NEAR(nx, std::sin(w.psi_wrl * k) * std::cos(w.the_wrl * k), 1e-4f);
      EXPECT_NEAR(ny, std::sin(w.the_wrl * k), 1e-4f);
      EXPECT_NEAR(nz, -std::cos(w.psi_wrl * k) * std::cos(w.the_wrl * k), 1e-4f);
      ++n;
    }
  // 9 x 9 combinations; the count shows that the sweep really ran.
  EXPECT_EQ(n, 81);
}

// Checks that attach_weapon itself applies the deflections tested singly above, with the mounting
// angles at zero.
TEST_F(WeaponsAttachTest, MovingAttachmentsTurnTheStore) {
  flt_struct& f = flt[0];
  f.wing[8 + 2].fla1_def = 20.0f;
  f.wing[8 + 2].rud1_def = 15.0f;
  f.gear[1].gear_phi = 25.0f;
  struct {
    const char* name;
    int prt, con;
    float psi, the, phi;
  } cases[] = {
      {"flap", 2, 9, 0, 20, 0},
      {"rudder", 2, 7, 15, 0, 0},
      {"gear leg 1", 0, 15, 0, 0, 25},
      {"part out of range", 70, 9, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    wpn_struct& w = hang(3, 14, 0, 0, 0, c.con);
    // The part is set directly on the attachment, since the connection code is passed to hang but
    // the part is not. It must be in place before attach_weapon reads it.
    veh[0].watt[3].watt_prt = c.prt;
    attach_weapon(0, 3);
    EXPECT_NEAR(w.psi_acf, c.psi, 1e-3f);
    EXPECT_NEAR(w.the_acf, c.the, 1e-3f);
    EXPECT_NEAR(w.phi_acf, c.phi, 1e-3f);
  }
}

// The swing is stick times the gun's limit, added to the mounting angle: roll 1 gives 5 + 1 x 10 =
// 15, roll -1 gives -5, and pitch 1 gives 2 + 1 x 4 = 6. Unarmed guns and other kinds stay at 5
// and 2.
TEST_F(WeaponsAttachTest, AGunSwingsWithTheStickOnlyWhileArmed) {
  struct {
    const char* name;
    int kind, armed;
    float roll, pitch;
    float psi_con, the_con;
  } cases[] = {
      {"armed, roll right", 3, 1, 1, 0, 15, 2},
      {"armed, roll left", 3, 1, -1, 0, -5, 2},
      {"armed, pitch up", 3, 1, 0, 1, 5, 6},
      {"not armed", 3, 0, 1, 1, 5, 2},
      {"not a gun", 2, 1, 1, 1, 5, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    *FM_settings().gun_armed = c.armed;
    mnw.YK_roll = c.roll;
    mnw.YK_ptch = c.pitch;
    wpn_struct& w = hang(1, c.kind);
    veh[0].watt[1].watt_psi = 5.0f;
    veh[0].watt[1].watt_the = 2.0f;
    w.gun_del_psi_deg_max = 10.0f;
    w.gun_del_the_deg_max = 4.0f;
    attach_weapon(0, 1);
    EXPECT_FLOAT_EQ(w.psi_con, c.psi_con);
    EXPECT_FLOAT_EQ(w.the_con, c.the_con);
    // psi_con keeps its sign, but the heading in aircraft axes is wrapped: -5 becomes 355.
    EXPECT_NEAR(w.psi_acf, std::fmod(c.psi_con + 360.0f, 360.0f), 1e-3f);
  }
  FM_reset_settings();
  mnw.YK_roll = 1.0f;
  // The attachment still has the mounting heading of 5 set in the loop, which is where the
  // expected value comes from.
  wpn_struct& w = hang(1, 3);
  attach_weapon(0, 1);
  EXPECT_FLOAT_EQ(w.psi_con, 5.0f);  // unbound settings never swing a gun
}

TEST_F(WeaponsAttachTest, SlotsOutsideTheAircraftsAreLeftAlone) {
  wpn_struct& design = veh[0].wpn[24];
  // A type that attaches normally in the tests above, so the slot is skipped for its index and not
  // for being empty.
  design.type = 14;
  // A marker far from the carrier's x of 100: attaching this slot would overwrite it.
  design.x = 7.0f;
  attach_weapon(0, 24);
  // These three calls have no expectation of their own; they must return without touching the
  // marker or indexing outside the arrays.
  attach_weapon(0, -1);
  attach_weapon(-1, 0);
  attach_weapon(ACF_SLOTS, 0);
  EXPECT_FLOAT_EQ(design.x, 7.0f);
}

}  // namespace
