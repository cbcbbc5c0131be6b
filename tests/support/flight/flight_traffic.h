// Other aircraft for the flights: loading an aircraft into one of the other slots through the
// real loader, placing it (position, heading, speed, how it moves, its AI mode), and an airport
// with one runway for the AI traffic to fly to, with no scenery under it.
//
// Free of GoogleTest, so the benchmarks use it too. Works inside a running flight harness (which
// sets up the records and the installation); the airport puts back what it changed when it goes.
#pragma once
#include <string>
#include <vector>

#include "core/nav_data_struct.h"

// Loads the aircraft at `rel` (':' or '/' separators, under the installation) into slot p (1..9)
// through the real loader, and counts the slot in the flight (the flight model's num_acf raised
// to at least p + 1, as the loader does with its own). load_plane's result; 0 for a slot out of
// range, nothing loaded. The trainer writers of flight_trainer.h and fixture_engines.h use slot 9
// as their work slot: write fixtures before loading into slot 9.
int FLIGHT_load_slot(int p, const std::string& rel);

// Where and how another slot flies.
struct flight_slot_place_struct {
  double x = 0.0, y = 1000.0, z = 0.0;  // m, local frame
  bool y_above_ground = false;          // y is a height above the ground under (x, z)
  float psi = 0.0f, the = 0.0f, phi = 0.0f;  // deg
  float V_msc = 0.0f;                   // m/s along the heading, level
  int update_type = 1;                  // 0 full simulation, 1 AI, 2 network, 3 plug-in
  int ai_app_mode = 0;                  // 0 cruise, 1 pattern, 2 final, 3 tow plane
};

// Sets slot p (0..9) there: position, attitude with its quaternion and cached sines and cosines,
// speed and the level velocity along the heading, zero rates, the update type and the AI mode,
// then its geographic position. Nothing else of the slot changes.
void FLIGHT_place_slot(int p, const flight_slot_place_struct& where);

// One runway of the test airport.
struct flight_runway_struct {
  double lat = 0.0, lon = 0.0;  // midpoint, degrees; both 0: the centre of the loaded region
  float psi_true = 360.0f;      // heading from end 0 to end 1, degrees true
  float len = 2500.0f, width = 45.0f;  // m
};

// Appends one airport of elevation `ele` (m) with these runways to vec_apt and assigns the AI
// traffic its first runway, landing direction +1 (msc.ai_apt_wrl_use, ai_rwy_wrl_use,
// ai_directn_use). No strips are built: the ground query still answers the surface without
// tiles. On leaving, vec_apt and the three assignments are put back.
class flight_airport_class {
 public:
  explicit flight_airport_class(const std::vector<flight_runway_struct>& runways, float ele = 0.0f);
  ~flight_airport_class();
  flight_airport_class(const flight_airport_class&) = delete;
  flight_airport_class& operator=(const flight_airport_class&) = delete;

  int index() const { return index_; }
  // The runway's midpoint in the local frame (y at the airport elevation).
  void runway_xyz(int r, double* x, double* y, double* z) const;

 private:
  std::vector<vec_apt_struct> saved_apt_;
  int saved_use_[3] = {};
  int index_ = -1;
};
