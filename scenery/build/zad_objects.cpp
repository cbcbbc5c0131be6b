// The ZAD load's object and polygon callbacks: placements thinned by the object-density setting
// and stored in file order. Objects are kept by the shared ratio table indexed by their running
// count, so pass 1 keeps exactly what pass 0 counted and every load keeps the same ones; polygons
// are kept by a fresh draw from the project generator, recorded in pass 1 only. The scenery
// editor keeps everything.
#include <cmath>
#include <string>

#include "core/geo_convert.h"
#include "core/hl_types.h"
#include "core/program.h"
#include "platform/random.h"
#include "scenery/build/scn_settings.h"
#include "scenery/build/zad_load_state.h"

namespace {

// The object-density setting; the editor behaves as at full density.
int zad_object_density() { return is_sim() ? *SCN_settings().draw_objs_06 : 6; }

}  // namespace

void ZAD_AddObject(unsigned int inObjectType, double* inCoordinates, double inRotation,
                   void* inRef) {
  ZAD_LoadState& ls = *static_cast<ZAD_LoadState*>(inRef);
  if (ls.refused || ls.pass > 1) return;
  // An index past the definition table would name no model: the tile is damaged.
  if (inObjectType >= ls.ZAD_to_SIM.size()) {
    ZAD_Refuse(ls, "an object names definition " + std::to_string(inObjectType) + " of " +
                       std::to_string(ls.ZAD_to_SIM.size()));
    return;
  }
  if (!std::isfinite(inCoordinates[0]) || !std::isfinite(inCoordinates[1]) ||
      !std::isfinite(inRotation)) {
    ZAD_Refuse(ls, "an object has a coordinate that is not a number");
    return;
  }
  ls.obj_pure_count += 1;
  const int k = ls.obj_pure_count % 10000;
  const int n = static_cast<int>(randrat[k] * 36.0f) + 1;
  const double d = zad_object_density();
  if (!(n <= d * d)) return;
  if (ls.pass == 0) {
    ls.obj_count += 1;
    return;
  }
  if (ls.obj_count >= static_cast<int>(ls.object_instances.size())) {
    ZAD_Refuse(ls, "pass 1 delivers more objects than pass 0 counted");
    return;
  }
  double x, y, z;
  xdob_xyz_with_latlonel(&x, &y, &z, inCoordinates[1], inCoordinates[0], 0.0);
  // A finite but huge coordinate or rotation still overflows the stored floats.
  const float fx = static_cast<float>(x), fz = static_cast<float>(z);
  const float fpsi = static_cast<float>(inRotation);
  if (!std::isfinite(fx) || !std::isfinite(fz) || !std::isfinite(fpsi)) {
    ZAD_Refuse(ls, "an object lies outside the world's coordinates");
    return;
  }
  io_objct_struct& o = ls.object_instances[static_cast<size_t>(ls.obj_count)];
  o.M_ZAD = static_cast<int32_t>(inObjectType);
  o.xyz[0] = fx;
  o.xyz[2] = fz;
  o.psi = fpsi;
  o.calc_y = 1;
  ls.obj_count += 1;
}

void ZAD_BeginPolygon(unsigned int inPolygonType, uint16_t inParam, void* inRef) {
  ZAD_LoadState& ls = *static_cast<ZAD_LoadState*>(inRef);
  if (ls.refused) return;
  ls.cur_poly_info = nullptr;
  ls.cur_poly_winding = nullptr;
  if (ls.pass > 1) return;
  // Checked in pass 0 already, so a damaged tile is refused before anything is stored.
  if (inPolygonType >= ls.is_forest.size()) {
    ZAD_Refuse(ls, "a polygon names definition " + std::to_string(inPolygonType) + " of " +
                       std::to_string(ls.is_forest.size()));
    return;
  }
  if (ls.pass != 1) return;
  if (is_sim()) {
    const int r = PLAT_rand() * 6 / 32768 + 1;
    if (r > *SCN_settings().draw_objs_06) return;
  }
  ls.polygons.emplace_back();
  ZAD_PolygonInfo& info = ls.polygons.back();
  info.type = static_cast<int32_t>(inPolygonType);
  info.param = static_cast<int16_t>(inParam);
  ls.cur_poly_info = &info;
}

void ZAD_BeginPolygonWinding(void* inRef) {
  ZAD_LoadState& ls = *static_cast<ZAD_LoadState*>(inRef);
  if (ls.refused || ls.pass != 1 || !ls.cur_poly_info) return;
  ls.cur_poly_info->windings.emplace_back();
  ls.cur_poly_winding = &ls.cur_poly_info->windings.back();
}

void ZAD_AddPolygonPoint(double* inCoordinates, void* inRef) {
  ZAD_LoadState& ls = *static_cast<ZAD_LoadState*>(inRef);
  if (ls.refused || ls.pass != 1 || !ls.cur_poly_winding) return;
  if (!std::isfinite(inCoordinates[0]) || !std::isfinite(inCoordinates[1])) {
    ZAD_Refuse(ls, "a polygon point has a coordinate that is not a number");
    return;
  }
  Point3 p;
  p.x = inCoordinates[1];
  p.y = inCoordinates[0];
  p.z = 0.0;
  ls.cur_poly_winding->push_back(p);
}

void ZAD_EndPolygonWinding(void* inRef) { (void)inRef; }

void ZAD_EndPolygon(void* inRef) {
  ZAD_LoadState& ls = *static_cast<ZAD_LoadState*>(inRef);
  ls.cur_poly_info = nullptr;
  ls.cur_poly_winding = nullptr;
}
