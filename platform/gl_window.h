// A window with an OpenGL 1.x compatibility context. The programs' full-screen window and display
// modes build on this; tests open it hidden.
#pragma once

// Opens the one window of the process with a double-buffered compatibility context (8-bit RGBA,
// 24-bit depth) and makes the context current. Replaces a window already open. False when no
// display or no context can be had; PLAT_gl_error_text() then says why.
bool PLAT_gl_open(int width, int height, bool hidden);

// Closes the window and its context; nothing happens when none is open.
void PLAT_gl_close();

// True while this hidden test window (PLAT_gl_open) is open. Whether GL work can be done at all
// is PLAT_gl_context_current's question, not this one's.
bool PLAT_gl_is_open();

// True while a window with a GL context is open, the program window (PLAT_window_create) or the
// test window (PLAT_gl_open); each makes its context current on the main thread as it opens.
// Everything that loads textures or issues GL calls outside the frame asks this, so a real start
// and a test start answer alike.
bool PLAT_gl_context_current();

// The drawable's size in pixels.
void PLAT_gl_size(int* width, int* height);

// Shows the back buffer.
void PLAT_gl_swap();

// A GL or extension entry point by name. The lookup answers for any name, so a non-null result
// says nothing about availability: that follows the version and the extension string.
using plat_gl_proc = void (*)();
plat_gl_proc PLAT_gl_proc(const char* name);

// Why the last open failed.
const char* PLAT_gl_error_text();

// Keeps the GL driver's modules that are loaded now mapped until the process ends. The driver
// unloads them when its last context or display goes, so a leak report written at exit could
// no longer name their frames, and a leak suppression could not match them. Called as a window
// and its context close.
void PLAT_gl_pin_driver_modules();
