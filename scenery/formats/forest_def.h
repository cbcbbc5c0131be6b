// Forest definition files (".for"): the tree objects a forest polygon is planted with, all of one
// texture, and the spacing of the planting grid.
//
// Text, read in place: "A" or "I", then version 800, then "FOREST", then keyword lines (TREE with
// an object name and three numbers; DENSITY, NOISE_CURVE, X_SPACE, Y_SPACE with one number) up
// to the end of the data or a line "99". Tree objects are named relative to the definition's
// folder, which must lie inside the program folder, and are loaded through the scenery resource
// door.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

struct forest_info_struct {
  int tex_ref = 0;                    // day texture of the tree objects; 0 while no tree is read
  std::vector<int> tree_models;       // per TREE line: its model index in vec_mod
  std::vector<float> tree_sizes_min;  // per TREE line: its first number
  std::vector<float> tree_sizes_max;  // per TREE line: its second number
  std::vector<float> tree_percent;    // per TREE line: its third number
  // Each is written only by its keyword; a file without one leaves the value the record had.
  float density = 0.0f;
  float noise_curve = 0.0f;
  float x_spacing_m = 0.0f;  // metres between the trees of a row (local x)
  float y_spacing_m = 0.0f;  // metres between rows (local z)
};

// Reads the file at inPath (':' '/' or '\' separators). The four lists are emptied and tex_ref
// cleared first. False when the file is missing or empty or its header is refused, with nothing
// reported; true when the body was read. A tree object that does not load (or lies outside the
// program folder) and a tree whose texture differs from the first tree's are fatal alerts.
bool io_read_forest(const std::string& inPath, forest_info_struct& outForest);

// The same over `size` bytes that stand for the file at inPath.
bool io_read_forest_bytes(const unsigned char* data, size_t size, const std::string& inPath,
                          forest_info_struct& outForest);
