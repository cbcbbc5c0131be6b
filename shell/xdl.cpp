// Grouped vertex-array draw lists: building, upload, drawing and freeing.
#include "shell/xdl.h"

#include <GL/gl.h>

#include <cstddef>
#include <cstring>
#include <limits>

#include "core/alert.h"
#include "core/hl_types.h"
#include "core/ren_struct.h"

namespace {

// Packs the vertex records and 32-bit indices of many draw lists into one pair of byte buffers per
// group, and draws the lists through client vertex arrays. A list is opened with xdl_allocate,
// filled to exactly its declared size with xdl_add_command and closed with xdl_finish. Then
// xdl_finalize_group seals the group and, where buffer objects are available, moves the records
// into one; the indices stay in client memory. Finished lists are counted in their group, and
// destroying the last one frees it. Buffer bindings and array switches go through a cached copy of
// GL state, so changes made around that cache would mislead it.
constexpr const char* kSource = "xdl";

// Record size and part offsets by mode bits. The first coordinate set sits at offset 0 and the
// second at 8; a second set without a first is refused when a list is opened.
constexpr int vertex_size_table[16] = {12, 24, 16, 28, 20, 32, 24, 36,
                                       20, 32, 24, 36, 28, 40, 32, 44};
// Read only when the mode has the colour bit. Parts lie in a record in the order first texture
// set, second texture set, colour, normal, position.
constexpr int color_offset_table[16] = {0, 0, 0, 0, 8, 8, 8, 8, 8, 8, 8, 8, 16, 16, 16, 16};
constexpr int normal_offset_table[16] = {0, 0, 4, 4, 8, 8, 12, 12, 8, 8, 12, 12, 16, 16, 20, 20};
// The position comes last, so its offset is the record size less 12. With every part present a
// record takes 8 + 8 + 4 + 12 + 12 = 44 bytes and its position starts at 32. write_records packs
// in the same order, so the tables and that function must change together.
constexpr int vertex_offset_table[16] = {0, 12, 4, 16, 8, 20, 12, 24,
                                         8, 20, 12, 24, 16, 28, 20, 32};
constexpr int kTex1Offset = 8;

constexpr int kIndexBytes = 4;
constexpr int kTriBytes = 3 * kIndexBytes;
constexpr int kQuadBytes = 4 * kIndexBytes;
constexpr int kLineBytes = 2 * kIndexBytes;

// Buffer-object names and values, fixed by the buffer-object extension.
constexpr GLenum kArrayBuffer = 0x8892;
constexpr GLenum kElementArrayBuffer = 0x8893;
constexpr GLenum kStreamDraw = 0x88E0;
constexpr GLenum kStaticDraw = 0x88E4;
constexpr GLenum kTexture0 = 0x84C0;

using bind_buffer_fn = void (*)(GLenum target, GLuint buffer);
using gen_buffers_fn = void (*)(GLsizei n, GLuint* buffers);
using delete_buffers_fn = void (*)(GLsizei n, const GLuint* buffers);
using buffer_data_fn = void (*)(GLenum target, std::ptrdiff_t size, const void* data,
                                GLenum usage);
using client_active_texture_fn = void (*)(GLenum texture);
using get_buffer_sub_data_fn = void (*)(GLenum target, std::ptrdiff_t offset, std::ptrdiff_t size,
                                        void* data);

// What this module last set in the one context; GL starts with nothing bound and every client
// array off.
unsigned int s_bound_array = 0;
unsigned int s_bound_element = 0;
int s_client_vertex = 0, s_client_normal = 0, s_client_color = 0;
// One entry per texture unit; client_units never reports more than four, which keeps the loops
// inside this array.
int s_client_tex[4] = {0, 0, 0, 0};

// Callers pass their own line for the alert and return straight after, before they have changed
// the group.
void fatal(const char* text, int line) {
  __MACIBM_alert(0, text, "", "", "", ALERT_FATAL, kSource, line);
}

// Needs the entry point to be present. Callers get here only for units above 0, or to go back to
// unit 0 afterwards, and client_units allows neither without it.
void select_client_unit(int unit) {
  reinterpret_cast<client_active_texture_fn>(glext::glClientActiveTextureARB)(kTexture0 + unit);
}

// Texture units whose client arrays this module may touch: the units the card reports, up to
// four, and only unit 0 when the unit-selection entry point is missing.
int client_units() {
  if (!glext::glClientActiveTextureARB) return 1;
  int units = ren.num_tex_units;
  if (units < 1) units = 1;
  return units > 4 ? 4 : units;
}

void switch_client(GLenum array, int on) {
  if (on)
    glEnableClientState(array);
  else
    glDisableClientState(array);
}

// Indices a command of n vertices emits: only vertices that complete a primitive count.
long long command_index_count(int mode, long long n) {
  switch (mode) {
    // Integer division drops the vertices left over: 7 vertices give 6 indices as lines, 6 as
    // triangles and 4 as quads.
    case GL_LINES: return n / 2 * 2;
    case GL_TRIANGLES: return n / 3 * 3;
    case GL_QUADS: return n / 4 * 4;
    // Strips and fans are expanded into separate primitives, so 5 vertices give 8 indices as a
    // line strip and 9 as a triangle strip or fan.
    case GL_LINE_STRIP: return n >= 2 ? 2 * (n - 1) : 0;
    case GL_TRIANGLE_STRIP:
    case GL_TRIANGLE_FAN: return n >= 3 ? 3 * (n - 2) : 0;
    // After the first pair, each further pair closes one quad: 7 vertices make (7 - 2) / 2 = 2
    // quads, so 8 indices, and the odd vertex is ignored.
    case GL_QUAD_STRIP: return n >= 4 ? 4 * ((n - 2) / 2) : 0;
    // Negative rather than 0, so that xdl_add_command can tell an unknown mode from a valid
    // command too short to draw anything.
    default: return -1;
  }
}

// Copies through memcpy because the target is a plain byte buffer; returns the place for the next
// index.
inline unsigned char* put3(unsigned char* p, uint32_t a, uint32_t b, uint32_t c) {
  const uint32_t v[3] = {a, b, c};
  std::memcpy(p, v, sizeof v);
  return p + sizeof v;
}

inline unsigned char* put4(unsigned char* p, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  const uint32_t v[4] = {a, b, c, d};
  std::memcpy(p, v, sizeof v);
  return p + sizeof v;
}

// Writes the indices of a command whose first vertex gets index v0; n has been checked.
unsigned char* emit_indices(unsigned char* p, int mode, uint32_t v0, uint32_t n) {
  switch (mode) {
    case GL_LINES:
    case GL_TRIANGLES:
    case GL_QUADS: {
      // Uses the same count that the space check used, so the writes cannot outrun what was
      // checked.
      const uint32_t whole = static_cast<uint32_t>(command_index_count(mode, n));
      for (uint32_t i = 0; i < whole; ++i) {
        const uint32_t v = v0 + i;
        std::memcpy(p, &v, kIndexBytes);
        p += kIndexBytes;
      }
      break;
    }
    case GL_LINE_STRIP:
      for (uint32_t i = 1; i < n; ++i) {
        const uint32_t v[2] = {v0 + i - 1, v0 + i};
        std::memcpy(p, v, sizeof v);
        p += sizeof v;
      }
      break;
    case GL_TRIANGLE_STRIP: {
      // Every second triangle swaps its last two vertices to keep the strip's facing.
      uint32_t i = 2;
      // Works in pairs of triangles. With v0 = 10 and n = 5, the first pass writes 10 11 12 and 11
      // 13 12; the next would need a vertex 15, so the loop ends with i = 4.
      for (; i + 1 < n; i += 2) {
        const uint32_t v = v0 + i;
        p = put3(p, v - 2, v - 1, v);
        p = put3(p, v - 1, v + 1, v);
      }
      // An odd number of triangles leaves one unpaired, and it sits at an even position, so it
      // keeps its natural order: 12 13 14 in the example above.
      if (i < n) {
        const uint32_t v = v0 + i;
        p = put3(p, v - 2, v - 1, v);
      }
      break;
    }
    case GL_TRIANGLE_FAN:
      for (uint32_t i = 2; i < n; ++i) p = put3(p, v0, v0 + i - 1, v0 + i);
      break;
    case GL_QUAD_STRIP:
      // The strip zigzags between its two edges, so the last two corners are swapped to walk round
      // the quad: vertices 0 to 5 give 0 1 3 2 and then 2 3 5 4.
      for (uint32_t i = 3; i < n; i += 2) {
        const uint32_t v = v0 + i;
        p = put4(p, v - 3, v - 2, v, v - 1);
      }
      break;
    default:
      break;
  }
  return p;
}

void write_records(unsigned char* p, int mode, int n, const d3_struct* vertices,
                   const d3_struct* normals, const unsigned char* color, const d2_struct* tex0,
                   const d2_struct* tex1) {
  // Bare positions already have the record layout, so one block copy replaces the loop.
  if (mode == 0) {
    std::memcpy(p, vertices, static_cast<size_t>(n) * sizeof(d3_struct));
    return;
  }
  const int stride = vertex_size_table[mode];
  for (int i = 0; i < n; ++i, p += stride) {
    unsigned char* q = p;
    if (mode & XDL_TEX0) {
      std::memcpy(q, &tex0[i], sizeof(d2_struct));
      q += sizeof(d2_struct);
    }
    if (mode & XDL_TEX1) {
      std::memcpy(q, &tex1[i], sizeof(d2_struct));
      q += sizeof(d2_struct);
    }
    // The caller supplies one byte per vertex, which becomes the alpha of an otherwise white
    // colour.
    if (mode & XDL_COLOR) {
      q[0] = 255;
      q[1] = 255;
      q[2] = 255;
      q[3] = color[i];
      q += 4;
    }
    if (mode & XDL_NORMAL) {
      std::memcpy(q, &normals[i], sizeof(d3_struct));
      q += sizeof(d3_struct);
    }
    std::memcpy(q, &vertices[i], sizeof(d3_struct));
  }
}

}  // namespace

// ---- building ---------------------------------------------------------------------------------

xdl_group* xdl_allocate_group(int preallocate_bytes_geo, int preallocate_bytes_ind) {
  xdl_group* group = new xdl_group{};
  // The two buffers are separate heap objects so that xdl_finalize_group can drop the records and
  // keep the indices.
  group->geo_buffer = new std::vector<unsigned char>;
  group->ind_buffer = new std::vector<unsigned char>;
  // Only a hint to save regrowth; xdl_allocate still enlarges the buffers as lists need it.
  if (preallocate_bytes_geo > 0) group->geo_buffer->reserve(preallocate_bytes_geo);
  if (preallocate_bytes_ind > 0) group->ind_buffer->reserve(preallocate_bytes_ind);
  ++ren.num_total_xdl_group;
  return group;
}

xdl* xdl_allocate(xdl_group* group, int num_vertices, int num_tris, int num_quads, int num_lines,
                  int has_normal, int has_color, int has_tex0, int has_tex1,
                  unsigned char tex1_map, unsigned char tex2_map) {
  // One open list at a time: the group has a single set of write pointers, and opening another
  // list may move the buffers they point into.
  if (group->current_build) {
    fatal("second xdl started per group.", __LINE__);
    return nullptr;
  }
  if (group->finalized) {
    fatal("xdl_allocate called on a finalized group.", __LINE__);
    return nullptr;
  }
  if (num_vertices < 0 || num_tris < 0 || num_quads < 0 || num_lines < 0) {
    fatal("xdl_allocate called with a negative count.", __LINE__);
    return nullptr;
  }
  // The draw reads the second set at its own offset, which only exists after the first.
  if (has_tex1 && !has_tex0) {
    fatal("xdl_allocate called with a second texture set but no first.", __LINE__);
    return nullptr;
  }
  const int mode =
      (has_normal ? XDL_NORMAL : 0) | (has_color ? XDL_COLOR : 0) | (has_tex0 ? XDL_TEX0 : 0) |
      (has_tex1 ? XDL_TEX1 : 0);

  // Offsets into the arrays are ints, and indices 32-bit: refuse what would not fit.
  const long long geo_required = static_cast<long long>(num_vertices) * vertex_size_table[mode];
  // Sizes are worked out in 64 bits, so the limit check below sees the true sum before anything is
  // narrowed to int.
  const long long tri_bytes = static_cast<long long>(kTriBytes) * num_tris;
  const long long quad_bytes = static_cast<long long>(kQuadBytes) * num_quads;
  const long long line_bytes = static_cast<long long>(kLineBytes) * num_lines;
  const long long ind_required = tri_bytes + quad_bytes + line_bytes;
  const long long geo_size = static_cast<long long>(group->geo_buffer->size());
  const long long ind_size = static_cast<long long>(group->ind_buffer->size());
  constexpr long long kMaxBytes = std::numeric_limits<int>::max();
  if (geo_size + geo_required > kMaxBytes || ind_size + ind_required > kMaxBytes) {
    fatal("xdl_allocate called with counts too large for one group.", __LINE__);
    return nullptr;
  }

  xdl* dl = new xdl{};
  dl->group = group;
  dl->flags = static_cast<uint16_t>(mode);
  dl->tex1_map = tex1_map;
  dl->tex2_map = tex2_map;
  // Lists remember offsets, not addresses, so earlier lists stay valid when a later one makes the
  // buffers move.
  dl->geo_substart = static_cast<int>(geo_size);
  dl->geo_substop = static_cast<int>(geo_size + geo_required);
  dl->tri_substart = static_cast<int>(ind_size);
  // The index range is split into triangles, then quads, then lines. One triangle, one quad and
  // two lines take 12 + 16 + 16 bytes, so quads start at 12 and lines at 28 within the list.
  // xdl_add_command only appends, so commands must be added in that order to land in their own
  // sections.
  dl->quad_substart = static_cast<int>(ind_size + tri_bytes);
  dl->line_substart = static_cast<int>(ind_size + tri_bytes + quad_bytes);
  // These counts are in indices, as glDrawElements takes them, not in primitives. They fit an int
  // because the byte sizes were checked above.
  dl->tri_count = 3 * num_tris;
  dl->quad_count = 4 * num_quads;
  dl->line_count = 2 * num_lines;

  group->current_mode = static_cast<unsigned char>(mode);
  // Indices restart at 0 for each list, since the draw points the arrays at the list's own first
  // record.
  group->vertex_count = 0;
  group->current_build = dl;

  std::vector<unsigned char>& geo = *group->geo_buffer;
  std::vector<unsigned char>& ind = *group->ind_buffer;
  geo.resize(static_cast<size_t>(geo_size + geo_required));
  ind.resize(static_cast<size_t>(ind_size + ind_required));
  // Taken only after both resizes, which may have moved the storage.
  group->geo_limit = geo.data() + geo.size();
  group->command_limit = ind.data() + ind.size();
  // The new space is at the end of the buffer, so its start is found by stepping back from the
  // limit. Start and stop are equal while the list is empty.
  group->geo_start = group->geo_stop = group->geo_limit - geo_required;
  group->command_start = group->command_stop = group->command_limit - ind_required;

  ren.num_total_xdl_tri += num_tris;
  ren.num_total_xdl_quad += num_quads;
  ren.num_total_xdl_line += num_lines;
  ren.num_total_xdl += 1;
  return dl;
}

void xdl_add_command(xdl* dl, int mode, int num_vertices, const d3_struct* vertices,
                     const d3_struct* normals, const unsigned char* color, const d2_struct* tex0,
                     const d2_struct* tex1) {
  if (!dl || dl->group->current_build != dl) {
    fatal("xdl_add_command called on wrong dl.", __LINE__);
    return;
  }
  xdl_group* group = dl->group;
  // A negative vertex count is treated as an empty command, though its mode is still checked.
  const long long n = num_vertices > 0 ? num_vertices : 0;
  const long long index_count = command_index_count(mode, n);
  if (index_count < 0) {
    fatal("Polygon or unknown command in XDL.", __LINE__);
    return;
  }
  // Both checks come before either write: a command goes in whole or not at all.
  if (index_count * kIndexBytes > group->command_limit - group->command_stop) {
    fatal("xdl_add_command called with no command buffer left.", __LINE__);
    return;
  }
  if (n * vertex_size_table[group->current_mode] > group->geo_limit - group->geo_stop) {
    fatal("xdl_add_command called with no geo buffer left.", __LINE__);
    return;
  }
  // An empty command is accepted without touching the source arrays, so they may be null here.
  if (n == 0) return;

  group->command_stop = emit_indices(group->command_stop, mode,
                                     static_cast<uint32_t>(group->vertex_count),
                                     static_cast<uint32_t>(n));
  write_records(group->geo_stop, group->current_mode, static_cast<int>(n), vertices, normals,
                color, tex0, tex1);
  // Every vertex passed in uses up a record, even one that completes no primitive: 7 vertices
  // drawn as triangles take 7 records but yield 6 indices. The count given to xdl_allocate must
  // include such leftovers.
  group->geo_stop += n * vertex_size_table[group->current_mode];
  group->vertex_count += static_cast<int>(n);
}

void xdl_finish(xdl* dl) {
  if (!dl || dl->group->current_build != dl) {
    fatal("xdl_add_command called on wrong dl.", __LINE__);
    return;
  }
  xdl_group* group = dl->group;
  // The list must be filled exactly. Any gap would be drawn as the zero bytes left by the resize,
  // and a refused list stays open.
  if (group->command_stop != group->command_limit) {
    fatal("xdl_add_command called with no command buffer left.", __LINE__);
    return;
  }
  if (group->geo_stop != group->geo_limit) {
    fatal("xdl_add_command called with no geo buffer left.", __LINE__);
    return;
  }
  group->current_build = nullptr;
  // Only finished lists count towards the group's lifetime; xdl_destroy takes this back.
  group->ref_count += 1;
}

void xdl_finalize_group(xdl_group* group, int use_vram) {
  // A group without a finished list is freed on the spot, so the caller's pointer is dead after
  // this call.
  if (group->ref_count == 0) {
    xdl_destroy_group(group);
    return;
  }
  group->finalized = true;
  // The sizes are stored because the record buffer may be deleted below, and xdl_destroy_group
  // must subtract the same amounts from the totals.
  group->geo_mem = static_cast<int>(group->geo_buffer->size());
  group->ind_mem = static_cast<int>(group->ind_buffer->size());
  ren.num_total_xdl_geo_mem += group->geo_mem;
  ren.num_total_xdl_ind_mem += group->ind_mem;
  // Without buffer objects the records stay in client memory, and a zero geo_vbo_id tells the draw
  // so.
  if (!vbo_avail) return;

  GLuint id = 0;
  reinterpret_cast<gen_buffers_fn>(glext::glGenBuffersARB)(1, &id);
  group->geo_vbo_id = id;
  // Bound through the cache, so the next draw knows this buffer is already current.
  OGL_bind_vbo(id);
  reinterpret_cast<buffer_data_fn>(glext::glBufferDataARB)(
      kArrayBuffer, static_cast<std::ptrdiff_t>(group->geo_buffer->size()),
      group->geo_buffer->data(), use_vram ? kStaticDraw : kStreamDraw);
  // GL has its own copy after the upload. The index buffer is kept, because drawing and
  // xdl_read_triangles take the indices from it.
  delete group->geo_buffer;
  group->geo_buffer = nullptr;
}

// ---- drawing ----------------------------------------------------------------------------------

void OGL_bind_vbo(unsigned int buffer) {
  // Repeated binds cost nothing and are not counted; the counter shows real switches only.
  if (buffer == s_bound_array) return;
  reinterpret_cast<bind_buffer_fn>(glext::glBindBufferARB)(kArrayBuffer, buffer);
  s_bound_array = buffer;
  ++ren.num_xdl_group_bind;
}

void OGL_bind_vbo_ind(unsigned int buffer) {
  if (buffer == s_bound_element) return;
  reinterpret_cast<bind_buffer_fn>(glext::glBindBufferARB)(kElementArrayBuffer, buffer);
  s_bound_element = buffer;
  ++ren.num_xdl_group_bind;
}

void OGL_setclientstate(int vertices, int normals, int colors, unsigned char tex_mask) {
  // Callers pass mode bits such as XDL_COLOR, so the flags are reduced to 0 or 1 before being
  // compared with the cache.
  vertices = vertices ? 1 : 0;
  normals = normals ? 1 : 0;
  colors = colors ? 1 : 0;
  if (vertices != s_client_vertex) switch_client(GL_VERTEX_ARRAY, vertices);
  if (normals != s_client_normal) switch_client(GL_NORMAL_ARRAY, normals);
  if (colors != s_client_color) switch_client(GL_COLOR_ARRAY, colors);
  s_client_vertex = vertices;
  s_client_normal = normals;
  s_client_color = colors;

  // Unit 0 is switched without selecting it first, which relies on this module always leaving unit
  // 0 selected.
  const int want0 = tex_mask & 1;
  if (want0 != s_client_tex[0]) switch_client(GL_TEXTURE_COORD_ARRAY, want0);
  const int units = client_units();
  bool moved = false;
  for (int unit = 1; unit < units; ++unit) {
    const int want = (tex_mask >> unit) & 1;
    if (want == s_client_tex[unit]) continue;
    select_client_unit(unit);
    switch_client(GL_TEXTURE_COORD_ARRAY, want);
    moved = true;
  }
  // Restores the selection that the unit 0 code here and in draw_with depends on.
  if (moved) select_client_unit(0);
  for (int unit = 0; unit < 4; ++unit) s_client_tex[unit] = (tex_mask >> unit) & 1;
}

// Makes no GL calls: it only sets the cache to GL's starting state, so it is right only when the
// context is in that state, as a new one is. Otherwise later binds and switches would be skipped
// wrongly.
void OGL_forget_client_cache() {
  s_bound_array = 0;
  s_bound_element = 0;
  s_client_vertex = s_client_normal = s_client_color = 0;
  for (int& t : s_client_tex) t = 0;
}

namespace {

void draw_with(xdl* dl, const uint32_t* tris, int tri_count) {
  xdl_group* group = dl->group;
  const int mode = dl->flags & 15;
  const int stride = vertex_size_table[mode];

  // The group's own state says where its records live, so groups uploaded and groups kept in
  // client memory can be drawn side by side.
  // For an uploaded group the pointers GL takes are offsets into its buffer, not addresses, so
  // they are worked out as integers: an offset added to a null pointer is undefined.
  uintptr_t base_addr;
  if (group->geo_vbo_id != 0) {
    OGL_bind_vbo(group->geo_vbo_id);
    base_addr = static_cast<uintptr_t>(dl->geo_substart);
  } else {
    // While an array buffer is bound, GL reads pointers as offsets into it, so it must be unbound
    // before client addresses are given.
    if (s_bound_array != 0) OGL_bind_vbo(0);
    base_addr = reinterpret_cast<uintptr_t>(group->geo_buffer->data() + dl->geo_substart);
  }
  const auto at = [base_addr](uintptr_t offset) {
    return reinterpret_cast<const void*>(base_addr + offset);
  };
  const void* base = at(0);
  const unsigned char* ind_base = group->ind_buffer->data();

  // A unit needs its coordinate array if either texture set is mapped to it, hence the two maps
  // joined.
  OGL_setclientstate(1, mode & XDL_NORMAL, mode & XDL_COLOR, dl->tex1_map | dl->tex2_map);

  // GL ties each pointer to the array buffer bound at the time of the call, so the binding above
  // has to come first.
  glVertexPointer(3, GL_FLOAT, stride, at(vertex_offset_table[mode]));
  if (mode & XDL_NORMAL) glNormalPointer(GL_FLOAT, stride, at(normal_offset_table[mode]));
  if (mode & XDL_COLOR)
    glColorPointer(4, GL_UNSIGNED_BYTE, stride, at(color_offset_table[mode]));
  if (dl->tex1_map & 1) glTexCoordPointer(2, GL_FLOAT, stride, base);
  // If both maps name the same unit, the second set wins because its pointer is set last; the loop
  // below behaves alike.
  if (dl->tex2_map & 1) glTexCoordPointer(2, GL_FLOAT, stride, at(kTex1Offset));

  const int units = client_units();
  if (units > 1) {
    for (int unit = 1; unit < units; ++unit) {
      select_client_unit(unit);
      if ((dl->tex1_map >> unit) & 1) glTexCoordPointer(2, GL_FLOAT, stride, base);
      if ((dl->tex2_map >> unit) & 1) glTexCoordPointer(2, GL_FLOAT, stride, at(kTex1Offset));
    }
    select_client_unit(0);
  }

  // Empty sections are skipped, so a list of lines alone makes a single draw call.
  if (tri_count > 0) glDrawElements(GL_TRIANGLES, tri_count, GL_UNSIGNED_INT, tris);
  if (dl->quad_count > 0)
    glDrawElements(GL_QUADS, dl->quad_count, GL_UNSIGNED_INT, ind_base + dl->quad_substart);
  if (dl->line_count > 0)
    glDrawElements(GL_LINES, dl->line_count, GL_UNSIGNED_INT, ind_base + dl->line_substart);

  ren.num_xdl_draw += 1;
  // The drawn totals grow by index counts, unlike the num_total counters, which hold primitives.
  ren.num_tri_draw += tri_count;
  ren.num_quad_draw += dl->quad_count;
  ren.num_line_draw += dl->line_count;
}

}  // namespace

void xdl_draw(xdl* dl) {
  draw_with(dl,
            reinterpret_cast<const uint32_t*>(dl->group->ind_buffer->data() + dl->tri_substart),
            dl->tri_count);
}

// Replaces only the triangle indices; the list's quads and lines are still drawn. The indices
// count from the list's first vertex and index_count is in indices, three per triangle.
void xdl_draw_triangles(xdl* dl, const uint32_t* indices, int index_count) {
  draw_with(dl, indices, index_count);
}

// Gives back positions and triangle indices that fit together, since both count from the list's
// first vertex. Quads and lines are left out. On false the output vectors are unchanged.
bool xdl_read_triangles(const xdl* dl, std::vector<float>* xyz, std::vector<uint32_t>* tris) {
  const xdl_group* group = dl->group;
  const int mode = dl->flags & 15;
  const int stride = vertex_size_table[mode];
  const int bytes = dl->geo_substop - dl->geo_substart;
  // A range that is not a whole number of records does not match the mode, so it cannot be split
  // into vertices.
  if (bytes < 0 || bytes % stride != 0) return false;
  std::vector<unsigned char> records(static_cast<size_t>(bytes));
  if (group->geo_vbo_id != 0) {
    // Uploaded records have no client copy any more, so without this entry point they cannot be
    // read.
    if (!glext::glGetBufferSubDataARB) return false;
    OGL_bind_vbo(group->geo_vbo_id);
    reinterpret_cast<get_buffer_sub_data_fn>(glext::glGetBufferSubDataARB)(
        kArrayBuffer, dl->geo_substart, bytes, records.data());
  } else {
    if (!group->geo_buffer) return false;
    std::memcpy(records.data(), group->geo_buffer->data() + dl->geo_substart, records.size());
  }
  const size_t n = records.size() / static_cast<size_t>(stride);
  xyz->resize(n * 3);
  // Picks the 12 position bytes out of each record; with a normal and one texture set, for
  // example, they lie at byte 20 of every 32.
  for (size_t i = 0; i < n; ++i)
    std::memcpy(&(*xyz)[i * 3], records.data() + i * stride + vertex_offset_table[mode],
                3 * sizeof(float));
  tris->resize(static_cast<size_t>(dl->tri_count));
  if (dl->tri_count > 0)
    std::memcpy(tris->data(), group->ind_buffer->data() + dl->tri_substart,
                tris->size() * sizeof(uint32_t));
  return true;
}

// ---- freeing ----------------------------------------------------------------------------------

void xdl_destroy(xdl* dl) {
  // Fetched first, because the list is deleted before the group's count is lowered.
  xdl_group* group = dl->group;
  // Turns index counts back into primitives, to match what xdl_allocate added.
  ren.num_total_xdl_tri -= dl->tri_count / 3;
  ren.num_total_xdl_quad -= dl->quad_count / 4;
  ren.num_total_xdl_line -= dl->line_count / 2;
  ren.num_total_xdl -= 1;
  if (group->current_build == dl) {
    // An open list was never counted as finished; the group stays for its builder.
    group->current_build = nullptr;
    delete dl->coarse;
    delete dl;
    return;
  }
  delete dl->coarse;
  delete dl;
  group->ref_count -= 1;
  // The last finished list takes the group with it, so the group pointer must not be used after
  // that.
  if (group->ref_count == 0) xdl_destroy_group(group);
}

void xdl_destroy_group(xdl_group* group) {
  if (group->geo_vbo_id != 0 || (vbo_avail && glext::glBindBufferARB)) {
    // Unbinding first keeps the cache true: GL drops the binding of a deleted buffer by itself,
    // and a later buffer given the same id would then seem to be bound already.
    if (s_bound_array != 0) OGL_bind_vbo(0);
    if (s_bound_element != 0) OGL_bind_vbo_ind(0);
    if (group->geo_vbo_id != 0) {
      const GLuint id = group->geo_vbo_id;
      reinterpret_cast<delete_buffers_fn>(glext::glDeleteBuffersARB)(1, &id);
    }
  }
  // Null for an uploaded group, where deleting it does nothing.
  delete group->geo_buffer;
  delete group->ind_buffer;
  ren.num_total_xdl_geo_mem -= group->geo_mem;
  ren.num_total_xdl_ind_mem -= group->ind_mem;
  delete group;
  ren.num_total_xdl_group -= 1;
}
