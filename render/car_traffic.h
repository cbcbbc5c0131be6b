// Road traffic: the vehicles that drive on the loaded tiles' roads, listed each frame into the
// car list `vec_any_car` for plot_cars (render/cars.h).
//
// Each road chain of a drivable type carries a fixed set of vehicles, chosen from the chain's
// seed (its tile and its index) through the fixed random ratios, so a region always has the same
// traffic and it draws nothing from the running generator. A vehicle's place depends only on the
// simulated time: it drives round its chain, wrapping from one end to the other, in the lane a
// quarter of the road's width right of its direction of travel. The chains' lengths and their
// vehicles are worked out once per region. Main thread.
#pragma once
#include <vector>

#include "scenery/formats/road_struct.h"

struct vec_any_car_struct;

// Most vehicles listed in one frame.
inline constexpr int CAR_TRAFFIC_MAX = 2000;

// Roads narrower than this carry no traffic (a footpath, a track), metres.
inline constexpr float CAR_ROAD_MIN_WIDTH = 5.0f;
// Roads narrower than this may carry tractors, metres.
inline constexpr float CAR_ROAD_RURAL_WIDTH = 8.0f;
// One vehicle per this much chain, metres; chains shorter than the minimum carry none.
inline constexpr float CAR_SPACING = 250.0f;
inline constexpr float CAR_CHAIN_MIN = 100.0f;
// Speeds, m/s.
inline constexpr float CAR_SPEED_MIN = 13.0f;
inline constexpr float CAR_SPEED_MAX = 30.0f;

// One vehicle of a chain.
struct car_vehicle_struct {
  float phase_m;    // distance along the chain at time 0, metres
  float speed_mps;  // along its direction of travel
  int dir;          // +1 from the start junction toward the end, -1 back
  int type;         // vehicle type 0..10
};

// A drivable chain as the traffic sees it: its points (start junction, shape points, end
// junction), the distance along it at each point, its lane offset and its vehicles.
struct car_path_struct {
  std::vector<float> pts;  // x, y, z triples
  std::vector<float> cum;  // metres from the start at each point; the last is the length
  float lane_m = 0.0f;     // lateral offset of the lane from the chain, metres
  float centre[3] = {0.0f, 0.0f, 0.0f};  // of the box round the points
  float radius = 0.0f;                   // half its diagonal
  std::vector<car_vehicle_struct> vehicles;
};

// The road type a chain is driven on: found in the definition, without wires, with at least one
// strip and at least 5 m wide. Null when the chain carries no traffic.
const RoadType* CAR_drivable_type(const RoadChain_t& chain, const RoadDef_t& def);

// The vehicles of a chain of this length and road width, from its seed. None below 100 m.
void CAR_chain_vehicles(int seed, float length_m, float width_m,
                        std::vector<car_vehicle_struct>& out);

// Appends the drivable chains of one tile's roads, each with its vehicles. Chains without both
// junctions, of an unknown type, or of no length are left out. tile_index makes the seeds.
void CAR_tile_paths(const RoadData& roads, const RoadDef_t& def, int tile_index,
                    std::vector<car_path_struct>& out);

// Where a vehicle of the path is at `time_s`: x, y, z (metres) and heading (degrees, 0..360).
void CAR_position(const car_path_struct& path, const car_vehicle_struct& v, double time_s,
                  float out[4]);

// Lists the vehicles of the paths strictly inside max_dis_sqr of view_xyz at `time_s` into
// out[0..room), in path order; each gets `lites` and no brakes or blinker. Returns the count.
int CAR_list(const std::vector<car_path_struct>& paths, double time_s, const float view_xyz[3],
             float max_dis_sqr, char lites, vec_any_car_struct* out, int room);

// The frame's producer: after car_reset, lists the loaded region's traffic at mnw.totl_time
// within scn.sqr_max_dis_moving of ren.view_xyz (at most CAR_TRAFFIC_MAX) behind the entries
// already listed and raises ren.car_size.
void car_traffic_fill();

// Forgets the region's paths, so the next fill works them out again.
void CAR_traffic_forget();
