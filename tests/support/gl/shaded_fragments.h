// Counts the fragments a drawing has the rasteriser shade, for tests that check a drawing shades
// only what can show.
#pragma once
#include <GL/gl.h>

#include <cstring>
#include <functional>

#include "platform/gl_window.h"

// The fragments `draw` has the rasteriser shade: its fragment-shader invocations, which Mesa's
// software rasteriser counts (ARB_pipeline_statistics_query). Fragments the alpha test discards
// are shaded all the same; the scissor keeps them from being shaded at all.
class shaded_fragments_class {
 public:
  shaded_fragments_class() {
    const char* ext = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (!ext || !std::strstr(ext, "GL_ARB_pipeline_statistics_query")) return;
    gen_ = reinterpret_cast<void (*)(GLsizei, GLuint*)>(PLAT_gl_proc("glGenQueries"));
    del_ = reinterpret_cast<void (*)(GLsizei, const GLuint*)>(PLAT_gl_proc("glDeleteQueries"));
    begin_ = reinterpret_cast<void (*)(GLenum, GLuint)>(PLAT_gl_proc("glBeginQuery"));
    end_ = reinterpret_cast<void (*)(GLenum)>(PLAT_gl_proc("glEndQuery"));
    get_ = reinterpret_cast<void (*)(GLuint, GLenum, GLuint64*)>(
        PLAT_gl_proc("glGetQueryObjectui64v"));
    if (gen_ && del_ && begin_ && end_ && get_) gen_(1, &query_);
  }
  ~shaded_fragments_class() {
    if (query_) del_(1, &query_);
  }
  bool ok() const { return query_ != 0; }
  GLuint64 count(const std::function<void()>& draw) {
    begin_(kFragmentShaderInvocations, query_);
    draw();
    end_(kFragmentShaderInvocations);
    GLuint64 n = 0;
    get_(query_, GL_QUERY_RESULT, &n);
    return n;
  }

 private:
  static constexpr GLenum kFragmentShaderInvocations = 0x82F4;
  GLuint query_ = 0;
  void (*gen_)(GLsizei, GLuint*) = nullptr;
  void (*del_)(GLsizei, const GLuint*) = nullptr;
  void (*begin_)(GLenum, GLuint) = nullptr;
  void (*end_)(GLenum) = nullptr;
  void (*get_)(GLuint, GLenum, GLuint64*) = nullptr;
};
