// A bare carrier in slot 0 for the weapon-placing and released-flight tests: the harness started
// (constants, paths, the settings view unbound), the aircraft and flight records cleared, the
// carrier level at (100, 1000, -50) m, and helpers that hang or release a store in a slot.
#pragma once
#include <gtest/gtest.h>

#include <cmath>

#include "core/acf_parts_struct.h"
#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "core/records_reset.h"
#include "core/wpn_struct.h"
#include "flightmodel/state/fm_inline.h"
#include "flightmodel/state/quat.h"
#include "tests/flightmodel/flight_fixture.h"

namespace weapons_fixture {

class WeaponsCarrierTest : public flight_fixture::FlightTest {
 protected:
  void SetUp() override {
    start();
    clear_acf(0);
    clear_flt(0);
    flt_struct& f = flt[0];
    f.dob_x = 100.0;
    f.dob_y = 1000.0;
    f.dob_z = -50.0;
    set_carrier_attitude(0.0f, 0.0f, 0.0f);
    mnw.prd_FM = 0.02f;
  }

  // The carrier's attitude in degrees, with the sines and cosines the flight model keeps.
  void set_carrier_attitude(float psi, float the, float phi) {
    flt_struct& f = flt[0];
    f.psi = psi;
    f.the = the;
    f.phi = phi;
    set_attitude_trig(f, con.degtorad);
  }

  // Slot `en` carries a store of `kind` at attachment point (x, y, z) m with code `con_code`.
  wpn_struct& hang(int en, int kind, float x = 0.0f, float y = 0.0f, float z = 0.0f,
                   int con_code = 0) {
    veh_watt_struct& at = veh[0].watt[static_cast<size_t>(en)];
    at.watt_x = x;
    at.watt_y = y;
    at.watt_z = z;
    at.watt_con = con_code;
    wpn_struct& w = veh[0].wpn[static_cast<size_t>(en)];
    w.type = kind;
    w.free_flyer = (kind >= 1 && kind <= 4) ? 0 : 1;
    w.action_mode = 0;
    return w;
  }

  // Slot `en` holds a released store of `mass` kg and unit radii of gyration, at `pos` moving at
  // `vel`, with the attitude (deg) as quaternion, angles and cached sines; no forces.
  wpn_struct& release(int en, float mass, const float pos[3], const float vel[3], float psi,
                      float the, float phi) {
    wpn_struct& w = hang(en, 14);
    w.action_mode = 1;
    w.total_weapon_mass_now = mass;
    w.Jxx_unitmass = w.Jyy_unitmass = w.Jzz_unitmass = 1.0f;
    w.x = pos[0], w.y = pos[1], w.z = pos[2];
    w.vx = vel[0], w.vy = vel[1], w.vz = vel[2];
    w.psi_wrl = psi, w.the_wrl = the, w.phi_wrl = phi;
    init_quaternion(psi, the, phi, w.q);
    const float k = con.degtorad;
    w.sin_psi = std::sin(psi * k), w.cos_psi = std::cos(psi * k);
    w.sin_the = std::sin(the * k), w.cos_the = std::cos(the * k);
    w.sin_phi = std::sin(phi * k), w.cos_phi = std::cos(phi * k);
    return w;
  }
};

}  // namespace weapons_fixture
