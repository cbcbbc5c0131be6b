// How the render layers' two bucket trees measure and destroy what they file: terrain patches by
// the square around their bounding sphere, object instances by the square around their model's
// cull sphere. Filing or emptying a layer's trees needs this header; only reading the records
// does not (core/patch_struct.h).
#pragma once
#include "core/geometry.h"
#include "core/patch_struct.h"

struct scene_patch_bucket_traits {
  static float X(const Point2& p);
  static float Y(const Point2& p);
  static void MakePoint(float x, float y, Point2& p);
  // The square of half side `radius` around (center_x, center_z).
  static void GetObjectBounds(scene_patch_struct* patch, Point2& min, Point2& max);
  // Frees the patch with its draw list. A patch that never got its list is an internal error:
  // the fatal alert, before anything is freed.
  static void DestroyObject(scene_patch_struct* patch);
};

struct scene_objct_bucket_traits {
  static float X(const Point2& p);
  static float Y(const Point2& p);
  static void MakePoint(float x, float y, Point2& p);
  // The square around the model's cull sphere, its centre offset added unrotated; heights play
  // no part. The instance's model index is inside vec_mod (its filers check that).
  static void GetObjectBounds(scene_objct_struct* objct, Point2& min, Point2& max);
  static void DestroyObject(scene_objct_struct* objct);
};
