// The object-file reader and the model cache.
//
// build_obs reads an object file (version 700 or 2) once per path into the model list vec_mod
// (core/obj_model_struct.h) and returns its index: textures, action lists, normals, the
// culling sphere, a far distance when the file gives none, and a day and a night display list
// for every level of detail. build_obs_lib does the same for a path the scenery library exports.
// The reader core runs on any stream and touches no GL, for tests, the fuzz target and the data
// generator's checks. Main thread only; loads never overlap.
#pragma once
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>

// The primitive type and header position + 2 the normal pass is at (kept between loads).
extern int crt_typ, frs_vrt;

// Appends an empty model for `hard_path` with one level (near 0, no far limit given) and files
// the path in vec_mod_index unless it is there already; its index.
int OBJ_new_model(const std::string& hard_path);

// Reads the rest of an object file after its header (the stream stands after the version line)
// into model M, which has its one empty level: the texture line, the commands with the closing
// reset, the bounds, the culling sphere, the default far distance and the normals. Vertex
// coordinates of version 700 are multiplied by coord_factor. `after_texture` runs with the
// texture's base name as soon as it is read (the loader finds and loads the textures there).
// Returns the base name. A malformed file ends in its fatal alert naming hard_path: a number
// that cannot be read or is not finite, the end of the data before the end command, a bad word.
std::string OBJ_read_model(std::istream& in, int version, const std::string& hard_path,
                           float coord_factor, int M,
                           const std::function<void(const std::string&)>& after_texture = {});

// The header check of the program's text files on a stream: the letter "A" or "I", one byte
// skipped, the version, the rest of its line skipped. 700 or 2 when accepted, else 0.
int OBJ_read_header(std::istream& in);

// An object file held in memory (line ends as a file opened in text mode delivers them): the
// header checked, then read into a new model as build_obs reads a file, without textures or
// GL. The new model's index, or -1 (nothing added) when the header is refused. The texture's
// base name goes to *tex_word when given.
int OBJ_read_bytes(const char* data, size_t size, const std::string& hard_path, float coord_factor,
                   std::string* tex_word = nullptr);

// Far distance, metres, at which a model whose box measures dx, dy, dz spans 2/3 of a pixel of a
// window x_res pixels wide at a field of view of fov degrees; 0 for an empty box. A field of view
// outside 1..179 degrees (or not finite) counts as 45, a width of 0 or less as 1024; the result
// is finite.
float OBJ_default_far_dis(float dx, float dy, float dz, float fov, int x_res);

// The normals of every level of model M from its vertices.
void OBJ_make_normals(int M, const std::string& hard_path);

// Keeps of every level's list only the per-frame records (cmd_is_ACT), in order.
void OBJ_cut_to_per_frame(int M);

// The cache entry: the model of `hard_path`, relative to the program folder, loaded unless it is
// cached (force_load reads it again into a new model; the cache keeps the first). -1 when the
// file cannot be opened or is no object file of version 700 or 2. The int between them is not
// read. Needs the GL context: it loads textures and records display lists.
int build_obs(const std::string& hard_path, int unused, int force_load);
// The same for a path the scenery library exports; -1 when none does, or when the export lies
// outside the program folder.
int build_obs_lib(const std::string& hard_path);
