// What tests and benchmarks put in the shell's place: the frame's input, its output, the keys'
// modifiers, the file browser and the value widgets' drawing. The programs never call these; each
// setting stays until it is set back.
#pragma once
#include <string>

#include "platform/sdl_app.h"

// ---- the frame -------------------------------------------------------------------------------

// Where the frame takes its input events from; null restores the platform's queue.
void MACIBM_set_event_source(bool (*poll)(plat_event_struct* ev));

// False: frames, clicks and window switches decide everything as usual but draw nothing, swap
// nothing and leave the system cursor alone (for tests without a GL context). True by default.
void MACIBM_set_frame_output(bool on);

// Shift and Control as MACIBM_handlekey sees them, for a key handed to it directly.
void MACIBM_set_key_modifiers(int shift, int control);

// ---- the value widgets -----------------------------------------------------------------------

// The browser the file selector opens; tests plug in their own. Returns the one it replaces.
using btn_file_browser_fn = int (*)(int open_save, int file_type, std::string* file,
                                    std::string* path);
btn_file_browser_fn BTN_set_file_browser(btn_file_browser_fn browser);

// What the value widgets draw through besides the quads of BTN_set_backend. A null member uses the
// real one: OGL_string, OGL_number, OGL_line, OGL_fillrect, OGL_framerect, OGL_grayrect.
struct btn_values_backend_struct {
  void (*string)(int color, float x, float y, const std::string& input, float dx, int charset);
  void (*number)(int color, float x, float y, float input, int dig, int dec, int charset);
  void (*line)(int color, float alpha, float x1, float y1, float x2, float y2);
  void (*fillrect)(int color, float alpha, float x, float y, float dx, float dy);
  void (*framerect)(int color, float alpha, float x, float y, float dx, float dy);
  void (*grayrect)(float x1, float y1, float x2, float y2, float rat);
};
btn_values_backend_struct BTN_set_values_backend(const btn_values_backend_struct& backend);
