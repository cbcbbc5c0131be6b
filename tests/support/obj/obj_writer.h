// Object files made in code: from a description (texture base name and commands with their
// values and vertices) the text of version 700 in the reader's layout (header, "OBJ" line, one
// command per line, one vertex per line, "end") or of version 2 (codes, 99), and broken variants.
// Free of GoogleTest: the tests, the fuzz target and the benchmarks use it.
#pragma once
#include <string>
#include <vector>

struct objw_cmd_struct {
  std::string head;                          // keyword (700) or code (2)
  std::vector<float> values;                 // numbers on the command's own line
  std::vector<std::vector<float>> vertices;  // one line each
  bool write_count = false;                  // the vertex count behind the keyword
  std::string comment;                       // after the command's line, when not empty
};

struct objw_desc_struct {
  std::string texture = "wall";
  std::vector<objw_cmd_struct> cmds;
};

// ---- version-700 commands -----------------------------------------------------------------------
objw_cmd_struct OBJW_light(float x, float y, float z, float r, float g, float b);
objw_cmd_struct OBJW_line(const std::vector<std::vector<float>>& xyz_rgb);
// A fixed-count primitive (tri, quad, quad_hard, quad_movie, quad_cockpit) of x, y, z, s, t rows.
objw_cmd_struct OBJW_prim(const std::string& word, const std::vector<std::vector<float>>& xyzst);
// polygon, quad_strip, tri_strip, tri_fan: the count follows the keyword.
objw_cmd_struct OBJW_counted(const std::string& word,
                             const std::vector<std::vector<float>>& xyzst);
// Attributes, smoke and levels: the word with its numbers.
objw_cmd_struct OBJW_attr(const std::string& word, const std::vector<float>& values = {});
// A unit quad in the plane y = h from (x0, z0) to (x1, z1), texture 0..1.
objw_cmd_struct OBJW_flat_quad(const std::string& word, float x0, float z0, float x1, float z1,
                               float h);

// ---- text -------------------------------------------------------------------------------------
std::string OBJW_write_700(const objw_desc_struct& d);
// Version 2: each command's head is its code; its values and vertex numbers as given.
std::string OBJW_write_2(const objw_desc_struct& d);

// Broken variants: the text cut after `keep` bytes; the first `from` replaced by `to`.
std::string OBJW_cut(const std::string& text, size_t keep);
std::string OBJW_replace(const std::string& text, const std::string& from, const std::string& to);

// A box object of `quads` textured quads (a stack of cubes' sides), for loads and benchmarks.
objw_desc_struct OBJW_box_object(int quads, float size);
