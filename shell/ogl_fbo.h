// Framebuffer objects: whether the driver offers them and their entry points, looked up with the
// other extension entry points at start-up (MACIBM_resolve_gl_procs, shell/ogl_start.h).
#pragma once

#include "core/hl_types.h"

// 1 when framebuffer objects can be drawn into: the extension or GL 3 is offered and all five
// entry points below were found.
extern int fbo_avail;

// Untyped like the other entry points; null when absent. The extension's names where it is
// offered, else GL's own, which take the same arguments.
namespace glext {
extern gl_proc glGenFramebuffersEXT, glDeleteFramebuffersEXT, glBindFramebufferEXT,
    glFramebufferTexture2DEXT, glCheckFramebufferStatusEXT;
}  // namespace glext
