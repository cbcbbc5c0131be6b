// Filing a loaded tile's roads and objects: the road network extruded into one render layer per
// road texture (collecting the objects the road types place), navaid objects placed at the
// navaids inside the tile, one object layer per object texture, and every placement filed at its
// height into its layer's object tree. The ZAD loader and the legacy tile loader call it once per
// tile. Main thread only.
#pragma once
#include <map>
#include <vector>

#include "scenery/build/xdeg_struct.h"
#include "scenery/build/zad_load_state.h"

// The object receiver of the road extrusion: appends the placement to the list (inRef, a
// std::vector<io_objct_struct>) and, for a model index inside vec_mod, registers its day texture
// with its lit texture in the map (inRef2, a std::map<int, int>).
void ReceiveObjFunc(double x, double y, double z, double r, bool calc_y, int obj, void* inRef,
                    void* inRef2);

// The tile's bounds are local metres. Placements whose model index lies outside vec_mod are
// skipped. The callback and its reference are not used.
void bucket_roads_and_objects(xdeg_struct& degree, int lat_file, float min_x, float max_x,
                              int lon_file, float min_z, float max_z,
                              std::vector<io_objct_struct>& object_instances,
                              std::map<int, int>& tex_refs, RoadDef_t& inDef, void (*callback)(),
                              void* ref);

// The navaid records scene assembly never places: the ships' on Earth in the simulator, none on
// Mars or in the editor.
int bucket_skipped_nav_records();
