// Object files' command vocabulary and the command builder.
//
// Every command of an object file begins with its type: a whole number in version-2 files, a
// keyword in version-700 files. get_poly_type reads it and turns it into the command number the
// action lists use (OBJ_ACT_*), with the vertex count that follows. build_cmd appends each
// command, vertex, normal and end record to a level's action list: it joins runs of lights,
// lines, triangles, quads and cockpit quads into one batch, drops attributes that change
// nothing, expands resets into the attributes that restore the defaults, and brackets cockpit
// quads with texture switches. Main thread only; one file is read at a time.
#pragma once
#include <iosfwd>
#include <string>

// Action numbers of the object action lists.
enum obj_act_enum {
  OBJ_ACT_LIGHT = 1,
  OBJ_ACT_LINE = 2,
  OBJ_ACT_TRI = 3,
  OBJ_ACT_QUAD = 4,
  OBJ_ACT_QUAD_COCKPIT = 5,
  OBJ_ACT_QUAD_MOVIE = 6,
  OBJ_ACT_QUAD_HARD = 7,
  OBJ_ACT_POLYGON = 8,
  OBJ_ACT_QUAD_STRIP = 9,
  OBJ_ACT_TRI_STRIP = 10,
  OBJ_ACT_TRI_FAN = 11,
  OBJ_ACT_NORMAL = 12,
  OBJ_ACT_LIGHT_VRT = 13,
  OBJ_ACT_LINE_VRT = 14,
  OBJ_ACT_TEX_VRT = 15,
  OBJ_ACT_MOVIE_VRT = 16,
  OBJ_ACT_LIGHT_END = 17,
  OBJ_ACT_LINE_END = 18,
  OBJ_ACT_END = 19,
  OBJ_ACT_MOVIE_END = 20,
  OBJ_ACT_SMOKE_BLACK = 22,
  OBJ_ACT_SMOKE_WHITE = 23,
  OBJ_ACT_SHADE_FLAT = 24,
  OBJ_ACT_SHADE_SMOOTH = 25,
  OBJ_ACT_AMBIENT = 26,
  OBJ_ACT_DIFFUSE = 27,
  OBJ_ACT_SPECULAR = 28,
  OBJ_ACT_EMISSION = 29,
  OBJ_ACT_SHINY = 30,
  OBJ_ACT_NO_DEPTH = 31,
  OBJ_ACT_DEPTH = 32,
  OBJ_ACT_NO_CULL = 33,
  OBJ_ACT_CULL = 34,
  OBJ_ACT_POLY_OS = 35,
  OBJ_ACT_LOD = 36,
  OBJ_ACT_RESET = 37,
  OBJ_ACT_COCKPIT_OFF = 38,
  OBJ_ACT_COCKPIT_ON = 39,
  OBJ_ACT_ATTR_OTHER = 40,
  OBJ_ACT_EOF = 99
};

// ---- vocabulary -------------------------------------------------------------------------------

// The type of a version-700 word, 0 when it is none: the keywords compared whole and with the
// letters A to Z lowered on both sides; else 40 for a word whose first four characters are
// "ATTR" exactly. *count gets the vertex count of the fixed-count types (0 otherwise; polygons,
// strips and fans read theirs from the file after the word).
int OBJ_type_of_word(const std::string& label, int* count);
// The type of a version-2 code, never 0: codes map to their types and every other value n to a
// quad strip of -n vertex pairs.
int OBJ_type_of_code(int code, int* count);
// True for the four types whose vertex count follows the keyword in the file.
inline bool OBJ_type_reads_count(int type) { return type >= 8 && type <= 11; }

// Reads one command's type from the stream and its vertex count into *numverts. A word that is
// no command, the end of the data before "end", or a version other than 2 and 700 is the fatal
// "Bad polygon type in the following:" alert with `path` and the word; an unreadable code or
// count is the scanners' fatal "File-scanning error!" alert naming `path`.
int get_poly_type(std::istream& in, const std::string& path, int version, int* numverts);

// ---- command building -------------------------------------------------------------------------

// The attribute state of one file being read; default-made is the state every file starts in
// and a reset returns to (apart from is_coc_tex).
struct obj_build_state {
  int is_flat = 0;
  int is_twosided = 0;
  int is_nodepth = 0;
  int is_coc_tex = 0;
  int polyoffset = 0;
  float ambient[3] = {0.2f, 0.2f, 0.2f};
  float diffuse[3] = {0.8f, 0.8f, 0.8f};
  float specular[3] = {0.0f, 0.0f, 0.0f};
  float emission[3] = {0.0f, 0.0f, 0.0f};
  float shiny = 0.0f;
};

// The run memory: the last command that can open or continue a batch, and the model and level
// of the last call. They outlive the file.
extern int prev_cmd, prev_M, prev_L;
// All three back to 0, as at program start (for tests).
void OBJ_reset_build_memory();

// Appends command `cmd` with the first num_dat (0..6) values of dat to the action list of level
// L of model M, *C getting the index of the new action (after a join: the list's length before
// the end record was taken back). M and L must name an existing model and level.
void build_cmd(int M, int L, int* C, int cmd, const float* dat, int num_dat,
               obj_build_state* state);
