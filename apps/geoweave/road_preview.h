// The road preview's state and steps, open to the tests.
#pragma once
#include <string>

#include "scenery/formats/road_struct.h"

struct gw_road_preview_struct {
  RoadDef_t roads;              // the definitions of the open file; empty before one is read
  std::string road_path;        // full path of the definition file
  RoadData data;                // the test network: one straight chain
  RoadChain_t* chain = nullptr;  // the test chain; its type is the road type shown
  bool first_time = true;
  float l = 50.0f, b = 200.0f, r = 974.0f, t = 700.0f;  // the view box, logical units
  float model_min[3] = {0, 0, 0}, model_max[3] = {0, 0, 0};  // this frame's geometry
  float model_ctr[3] = {0, 0, 0};
  float model_radius_sqr = 10000.0f;
  float preview_psi = 10.0f, preview_the = 0.0f, preview_zoom = 1.0f;
  float lmx = 0.0f, lmy = 0.0f;
};
extern gw_road_preview_struct gw_road;

// The geometry callback of the extrusion: draws the primitive and widens the frame's box.
void extrude_DL_road(int polyType, int count, const float* xyz, const float* st, float inNearLOD,
                     float inFarLOD, void* ref);
// The object callback of the extrusion: objects along roads are not shown.
void dummy_obj_func(double x, double y, double z, double r, bool calc_y, int obj, void* ref,
                    void* ref2);

// Makes the test chain on the first call.
void GW_road_make_chain();
// Reads `path` again in preview mode after releasing the current definitions' textures; false,
// the definitions empty, when it cannot be read.
bool GW_road_read(const std::string& path);
// Opens the file the user chose: its definitions replace those shown and `road_path` becomes
// `path`; false, the definitions and `road_path` as they were, when it cannot be read.
bool GW_road_open(const std::string& path);
// Resets the frame's box, emits every texture's geometry through extrude_DL_road and refits the
// camera; a frame without geometry keeps the previous fit.
void GW_road_extrude_all();
