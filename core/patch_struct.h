// The items a tile files into its bucket trees: terrain patches with their build data,
// height-test patches and placed object instances.
//
// Ownership: a scene patch owns its build data while it is built and its draw list afterwards.
// Once filed, every item belongs to the bucket tree that holds it; the trees' own destructors
// leave items alone.
#pragma once

#include <cstdint>
#include <vector>

#include "core/vertex_structs.h"
#include "core/xbuckets.h"

// A draw list (shell/xdl.h): the patches only hold pointers to theirs.
struct xdl;

// One primitive run of a patch built from runs (legacy tiles, the default tile, extruded roads,
// facades and forests).
struct scene_pol_struct {
  // OpenGL primitive mode: 3 line strip, 4 triangles, 5 triangle strip, 6 fan, 7 quads,
  // 8 quad strip.
  int pol_type;
  std::vector<d3_struct> geo;
  std::vector<d3_struct> nrm;
  std::vector<d2_struct> color;  // first texture coordinate set
  std::vector<d2_struct> alpha;  // second texture coordinate set
  std::vector<char> level;       // blend level per vertex, 0..255
};

// Build-time data of a scene patch, freed by the draw-list builder once the list exists.
struct scene_patch_struct_temp {
  // Runs still to become a draw list; stays empty when the geometry went straight to pre_dl.
  std::vector<scene_pol_struct> scene_pol;
  float min_x, min_y, min_z;  // bounding box, local metres
  float max_x, max_y, max_z;
  xdl* pre_dl;  // draw list filled while the patch is read, or null
};

// One drawable terrain patch.
struct scene_patch_struct {
  float radius;                        // bounding sphere, metres
  float center_x, center_y, center_z;  // bounding sphere centre, local metres
  float dis_near_sqr;                  // squared near level-of-detail distance; -1 no limit
  float dis_far_sqr;                   // squared far level-of-detail distance; -1 no limit
  // One slot: the build data until the draw-list builder has run, the finished list after.
  union {
    xdl* patch_DL;
    scene_patch_struct_temp* temp;
  };
  // Which of the two the slot holds: set by the draw-list builder, so a patch destroyed before
  // it was built is told apart from one with a list.
  bool built = false;
};

// Positions read three at a time, each three one triangle.
struct ytest_pol_struct {
  std::vector<d3_struct> geo;
};

// One patch of the ground-height query.
struct ytest_patch_struct {
  // All ones marks water; else bits 24-31 wave 1 frequency (rad/m), 16-23 wave 1 amplitude
  // (1/256 m), 8-15 wave 2 frequency, 0-7 wave 2 amplitude.
  unsigned int patch_surface;
  float min_x, min_y, min_z;  // bounding box, local metres
  float max_x, max_y, max_z;
  std::vector<ytest_pol_struct> ytest_pol;
};

// One placed object instance in a render layer.
struct scene_objct_struct {
  int32_t M_SIM;  // object model index into vec_mod
  float xyz[3];   // local position, metres
  float psi;      // heading, degrees
  float the;      // pitch, degrees
  float phi;      // roll, degrees
};

// The traits of the three bucket trees: terrain patches, object instances, height-test patches.
// The first two are scene assembly's (scenery/build/scene_traits.h): they reach draw lists and
// model records, which the flight model, reading this header, must not need.
struct scene_patch_bucket_traits;
struct scene_objct_bucket_traits;

// Height-test patches are filed by their box (x, z) and tested against a point by it, bounds
// included.
struct ytest_patch_bucket_traits {
  static float X(const Point2& p) { return static_cast<float>(p.x); }
  static float Y(const Point2& p) { return static_cast<float>(p.y); }
  static void GetObjectBounds(ytest_patch_struct* patch, Point2& min, Point2& max) {
    min = Point2(patch->min_x, patch->min_z);
    max = Point2(patch->max_x, patch->max_z);
  }
  // Frees the patch with its polygons; a null patch is nothing to free.
  static void DestroyObject(ytest_patch_struct* patch) { delete patch; }
  static void MakePoint(float x, float y, Point2& p) { p = Point2(x, y); }
  static bool ObjectTouchesPoint(ytest_patch_struct* patch, const Point2& p) {
    const float x = X(p), z = Y(p);
    return patch->min_x <= x && x <= patch->max_x && patch->min_z <= z && z <= patch->max_z;
  }
};
