// A window with an OpenGL 1.x compatibility context, over SDL2.
#include "platform/gl_window.h"

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/memory.h"
#include "platform/sdl_app.h"

namespace {
SDL_Window* g_window = nullptr;
SDL_GLContext g_gl_context = nullptr;
// Set by a failed PLAT_gl_open and cleared by a successful one. PLAT_gl_error_text hands out a
// pointer into this string, so the pointer holds only until the next open changes the text.
std::string g_error;
}  // namespace

bool PLAT_gl_open(int width, int height, bool hidden) {
  PLAT_gl_close();
  if (!PLAT_video_init()) {
    g_error = std::string("no display for the window: ") + SDL_GetError();
    return false;
  }
  // SDL reads these attributes when it creates the window and the context, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  Uint32 flags = SDL_WINDOW_OPENGL | (hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
  g_window = SDL_CreateWindow("Corvessa", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width,
                              height, flags);
  if (!g_window) {
    g_error = std::string("could not create the window: ") + SDL_GetError();
    return false;
  }
  g_gl_context = SDL_GL_CreateContext(g_window);
  // The window is destroyed again here, so a failed open leaves g_window null and PLAT_gl_is_open
  // answers false.
  if (!g_gl_context) {
    g_error = std::string("could not create the OpenGL context: ") + SDL_GetError();
    SDL_DestroyWindow(g_window);
    g_window = nullptr;
    return false;
  }
  SDL_GL_MakeCurrent(g_window, g_gl_context);
  PLAT_keep_freed_memory();
  g_error.clear();
  return true;
}

void PLAT_gl_pin_driver_modules() {
  std::vector<std::string> names;
  // The walk only collects names; the modules are reopened after it, so dlopen is not entered from
  // inside the loader's own iteration. Returning 0 from the callback continues the walk.
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* data) {
        const char* name = info->dlpi_name;
        // The main program is listed with an empty name and is passed over.
        if (!name || !*name) return 0;
        for (const char* part : {"dri", "gallium", "LLVM", "GLX_mesa", "EGL_mesa"})
          if (std::strstr(name, part)) {
            static_cast<std::vector<std::string>*>(data)->push_back(name);
            break;
          }
        return 0;
      },
      &names);
  // RTLD_NOLOAD only finds a module already loaded; RTLD_NODELETE then keeps it for good.
  for (const std::string& name : names) dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

void PLAT_gl_close() {
  // Pinning comes before the context is deleted, since deleting it may already unload the driver.
  // The context then goes before the window it draws to.
  if (g_gl_context) PLAT_gl_pin_driver_modules();
  if (g_gl_context) SDL_GL_DeleteContext(g_gl_context);
  if (g_window) SDL_DestroyWindow(g_window);
  g_gl_context = nullptr;
  g_window = nullptr;
}

bool PLAT_gl_is_open() { return g_window != nullptr; }

// Asked of the windows' own records rather than of SDL: SDL keeps the current context per thread
// in storage it makes on first use and never frees, and loader threads ask this too.
bool PLAT_gl_context_current() { return g_window != nullptr || PLAT_window_is_open(); }

// Without an open window both sizes come back as 0, so a caller never reads unset values.
void PLAT_gl_size(int* width, int* height) {
  *width = 0;
  *height = 0;
  if (g_window) SDL_GL_GetDrawableSize(g_window, width, height);
}

void PLAT_gl_swap() {
  if (g_window) SDL_GL_SwapWindow(g_window);
}

plat_gl_proc PLAT_gl_proc(const char* name) {
  return reinterpret_cast<plat_gl_proc>(SDL_GL_GetProcAddress(name));
}

const char* PLAT_gl_error_text() { return g_error.c_str(); }
