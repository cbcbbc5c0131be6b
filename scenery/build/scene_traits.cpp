// The render layers' bucket traits.
#include "scenery/build/scene_traits.h"

#include <cassert>

#include "core/alert.h"
#include "core/obj_model_struct.h"
#include "shell/xdl.h"

// Tells the bucket trees where each filed record lies on the ground and how to free it; a point's
// y holds the world's z, so height never enters.
float scene_patch_bucket_traits::X(const Point2& p) { return static_cast<float>(p.x); }
float scene_patch_bucket_traits::Y(const Point2& p) { return static_cast<float>(p.y); }
void scene_patch_bucket_traits::MakePoint(float x, float y, Point2& p) { p = Point2(x, y); }

void scene_patch_bucket_traits::GetObjectBounds(scene_patch_struct* patch, Point2& min,
                                                Point2& max) {
  const double r = patch->radius;
  min = Point2(patch->center_x - r, patch->center_z - r);
  max = Point2(patch->center_x + r, patch->center_z + r);
}

void scene_patch_bucket_traits::DestroyObject(scene_patch_struct* patch) {
  if (!patch) return;
  // Both the built mark and the list are required; a patch lacking either raises the alert and is
  // left undeleted.
  if (!patch->built || !patch->patch_DL) {
    __MACIBM_alert(0, "I am trying to destroy a patch that has no DL!", "This is annoying!", "", "",
                   ALERT_FATAL, "hl_types", 281);
    return;
  }
  // The list goes first, because its handle is read from the patch that is deleted below.
  xdl_destroy(patch->patch_DL);
  patch->patch_DL = nullptr;
  delete patch;
}

float scene_objct_bucket_traits::X(const Point2& p) { return static_cast<float>(p.x); }
float scene_objct_bucket_traits::Y(const Point2& p) { return static_cast<float>(p.y); }
void scene_objct_bucket_traits::MakePoint(float x, float y, Point2& p) { p = Point2(x, y); }

void scene_objct_bucket_traits::GetObjectBounds(scene_objct_struct* objct, Point2& min,
                                                Point2& max) {
  assert(objct->M_SIM >= 0 && static_cast<size_t>(objct->M_SIM) < vec_mod.size());
  const vec_mod_struct& m = vec_mod[static_cast<size_t>(objct->M_SIM)];
  // Widened before adding, so the sum is made in double. An instance at x 1000 with centre offset
  // 5 and radius 20 spans 985 to 1025.
  const double cx = double(objct->xyz[0]) + double(m.cull_center_xyz[0]);
  const double cz = double(objct->xyz[2]) + double(m.cull_center_xyz[2]);
  const double r = m.cull_radius;
  min = Point2(cx - r, cz - r);
  max = Point2(cx + r, cz + r);
}

// Only the instance goes; its model stays in vec_mod, which instances reach by index.
void scene_objct_bucket_traits::DestroyObject(scene_objct_struct* objct) { delete objct; }
