// A facade definition: everything about a facade building but its footprint. The scene loader
// keeps these in vectors and copies them as the vectors grow, so they are plain values that own
// their strings and vectors.
#pragma once

#include <string>
#include <utility>
#include <vector>

// One wall type of a level of detail. Texture coordinates are fractions of the texture's width
// (s) and height (t).
struct FacadeWall_t {
  double min_width = 0.0;   // shortest footprint edge this wall serves, metres
  double max_width = 0.0;   // edge length from which it no longer serves: min_width <= len < max
  double x_scale = 0.0;     // metres of wall per unit of texture s
  double y_scale = 0.0;     // metres of wall per unit of texture t
  double roof_slope = 0.0;  // inward slope of the top floor, degrees; 0 for none
  // s at the left and right edge of each panel: the left panels, then the centre panels, then
  // the right panels.
  std::vector<std::pair<float, float>> s_panels;
  int left = 0;
  int center = 0;
  int right = 0;
  // t at the lower and upper edge of each floor: the bottom floors, then the middle, then the
  // top floors.
  std::vector<std::pair<float, float>> t_floors;
  int bottom = 0;
  int middle = 0;
  int top = 0;
};

// One level of detail. roof_s and roof_t always have the same length; a level without roof
// points builds no roof.
struct FacadeLOD_t {
  float lod_near = 0.0f;  // view distances, metres, between which the level is shown
  float lod_far = 0.0f;
  std::vector<FacadeWall_t> walls;
  std::vector<double> roof_s;
  std::vector<double> roof_t;
};

struct FacadeObj_t {
  std::string texture;      // as written in the file: relative to the facade file's folder
  std::string texture_lit;  // night-lighting texture; empty for none
  bool is_ring = false;     // a closed loop; only rings get a roof
  bool two_sided = false;
  std::vector<FacadeLOD_t> lods;
};

// Reads a facade file (plain, or the single entry of a zip archive) into outObj in place. True
// when the file opened and its three header lines ("I" or "A", "800", "FACADE") were accepted,
// whatever its records held; false otherwise, with no message. Before reading, lods is emptied,
// is_ring set, two_sided cleared and texture_lit emptied; texture keeps its value until a
// TEXTURE line sets it. Unknown, short or misplaced records are skipped; an operand that is not
// a decimal number reads as 0.
bool ReadFacadeObjFile(const char* inPath, FacadeObj_t& outObj);

// The reader's token callback: appends the token to the std::vector<std::string> at inRef.
bool TokenizeVector(const char* inBegin, const char* inEnd, void* inRef);
