// Grouped vertex-array draw lists: static geometry built once into indexed vertex records,
// uploaded to one GL buffer object per group where the driver has them, drawn every frame.
//
// A group owns one byte array of vertex records and one of 32-bit indices for all its lists, so
// everything a scenery tile builds goes to the card in one upload. Building a list is three
// steps: xdl_allocate with the exact counts, xdl_add_command per primitive (all triangle
// commands, then all quad commands, then all line commands), xdl_finish. After the group's last
// list, xdl_finalize_group uploads it; lists are then drawn any number of times and destroyed one
// by one, and the group goes with its last list.
//
// Overfilling a list, a command on a list that is not its group's open one, an unknown primitive
// and impossible allocations are programming faults: each raises a fatal alert before anything
// is written, so the arrays never hold half a command. Main thread only (one GL context).
#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "core/vertex_structs.h"

// Mode bits: which parts a vertex record holds. A record lays them out as first coordinate set
// (2 floats), second set (2 floats), colour (4 bytes: red, green, blue always 255, then the
// caller's alpha), normal (3 floats), position (3 floats, always present).
enum {
  XDL_NORMAL = 1,
  XDL_COLOR = 2,
  XDL_TEX0 = 4,
  XDL_TEX1 = 8,
};

struct xdl;

struct xdl_group {
  std::vector<unsigned char>* geo_buffer;  // vertex records of every list; null once uploaded
  std::vector<unsigned char>* ind_buffer;  // indices of every list; stays in client memory
  unsigned int geo_vbo_id;                 // buffer object holding the records, 0 until uploaded
  unsigned int ind_vbo_id;                 // always 0: indices are never uploaded
  int ref_count;                           // finished lists still alive
  int geo_mem, ind_mem;                    // byte sizes recorded at finalisation
  xdl* current_build;                      // the open list, null when none
  // The open list's ranges; valid only while it is open, since the next xdl_allocate may move
  // the arrays.
  unsigned char *command_start, *command_stop, *command_limit;
  unsigned char *geo_start, *geo_stop, *geo_limit;
  unsigned char current_mode;
  int vertex_count;  // records written to the open list: the index the next vertex gets
  bool finalized;    // no more lists once set
};

struct xdl {
  int geo_substart, geo_substop;                    // the list's records, bytes into geo_buffer
  int tri_substart, quad_substart, line_substart;   // its index runs, bytes into ind_buffer
  int tri_count, quad_count, line_count;            // indices: 3 per triangle, 4 per quad, 2 per line
  xdl_group* group;
  uint16_t flags;  // mode bits
  // Texture units (bit 0 unit 0 .. bit 3 unit 3) reading the first, respectively the second,
  // coordinate set; where both name a unit, the second wins.
  unsigned char tex1_map, tex2_map;
  // Coarser triangle lists over the same records, which a drawer makes on demand for distant
  // views (xdl_draw_triangles), by the drawer's own level key; null until the first, freed with
  // the list.
  std::map<int, std::vector<uint32_t>>* coarse;
};

// A new empty group with the two arrays reserved to these byte sizes (0 reserves nothing).
xdl_group* xdl_allocate_group(int preallocate_bytes_geo, int preallocate_bytes_ind);

// Opens a list with room for exactly these counts. Any non-zero has_ flag counts as set. Fatal:
// another list of the group still open, a negative count, counts too large for the group's
// arrays, the second coordinate set without the first, a finalized group.
xdl* xdl_allocate(xdl_group* group, int num_vertices, int num_tris, int num_quads, int num_lines,
                  int has_normal, int has_color, int has_tex0, int has_tex1,
                  unsigned char tex1_map, unsigned char tex2_map);

// Appends one primitive of num_vertices vertices; mode is the GL primitive code: 1 lines,
// 3 line strip, 4 triangles, 5 triangle strip, 6 fan, 7 quads, 8 quad strip. The arrays are
// read only for the parts the list has (color: one alpha byte per vertex). Every vertex becomes
// a record; vertices that complete no primitive emit no indices. Fatal: another code, the wrong
// list, or more indices or records than the list has room for.
void xdl_add_command(xdl* dl, int mode, int num_vertices, const d3_struct* vertices,
                     const d3_struct* normals, const unsigned char* color, const d2_struct* tex0,
                     const d2_struct* tex1);

// Closes the open list. Fatal unless it is the group's open list and exactly filled.
void xdl_finish(xdl* dl);

// Ends building in the group. A group without a finished list is freed at once (the pointer is
// then dead); otherwise, where buffer objects exist, its records go to one buffer object
// (static usage when use_vram is set, stream usage otherwise) and leave client memory.
void xdl_finalize_group(xdl_group* group, int use_vram);

// Draws the list with the current GL state and textures: triangles, quads, lines.
void xdl_draw(xdl* dl);
// The same with `index_count` triangle indices into the list's own records instead of its
// triangles (a coarser list of the same ground); quads and lines as they are.
void xdl_draw_triangles(xdl* dl, const uint32_t* indices, int index_count);

// The list's positions (three floats a record) and its triangle indices, read from client memory
// or, once uploaded, from its buffer object. False when the driver cannot read the buffer back.
bool xdl_read_triangles(const xdl* dl, std::vector<float>* xyz, std::vector<uint32_t>* tris);

// Frees a list; the group and its buffer object go with its last finished list.
void xdl_destroy(xdl* dl);

// Frees a group, its arrays and its buffer object.
void xdl_destroy_group(xdl_group* group);

// Bind a buffer as array, respectively element-array, buffer unless it is already bound that way;
// each real bind counts in ren.num_xdl_group_bind.
void OGL_bind_vbo(unsigned int buffer);
void OGL_bind_vbo_ind(unsigned int buffer);

// Switches the client arrays that differ from the last ones set: vertices, normals, colours and
// the texture-coordinate arrays of units 0 to 3 (mask bit n for unit n). Leaves client unit 0
// selected.
void OGL_setclientstate(int vertices, int normals, int colors, unsigned char tex_mask);

// Forgets the remembered buffer bindings and client arrays, which then count as 0 and off. For
// a fresh GL context only; code that changes them behind this module's back must set them back.
void OGL_forget_client_cache();
