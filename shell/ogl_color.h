// The palette's start-up colours and the one routine that sends a palette colour to GL.
#pragma once

// Entries of the palette `col_rgb`.
inline constexpr int OGL_PALETTE_ENTRIES = 94;

// Highest entry dimmed by the cockpit's manual lighting; entries above it keep their colour.
inline constexpr int OGL_LIT_ENTRIES_MAX = 38;

// Entry every state change leaves current.
inline constexpr int OGL_NEUTRAL_COLOR = 43;

struct ogl_fixed_color_struct {
  int index;
  float r, g, b;
};

// The entries start-up assigns before anything is drawn; every other entry stays black until
// code assigns it (the interface colours, the pulsing and lighting colours).
extern const ogl_fixed_color_struct OGL_fixed_colors[];
extern const int OGL_fixed_color_count;

// Copies the fixed entries into col_rgb.
void OGL_set_fixed_colors();

// Makes palette entry `index` GL's current colour at opacity `a` (0..1): entries up to 38 are
// dimmed by the manual lighting, the opacity is scaled by ren.current_alpha, and night vision
// turns the colour into its green brightness. An index outside the palette is black.
// Needs the current GL context (main thread).
void OGL_setcolorINDEX(int index, float a);

// The colour OGL_setcolorRGBA sends, into out (r, g, b, a): with flag 0 the colour is dimmed by
// the manual lighting (a light passes 1 and keeps its own brightness); in the simulator the
// opacity is scaled by ren.current_alpha and night vision turns the colour into its green
// brightness (the sum limited to 0..1). The editors have neither step.
void OGL_colorRGBA_value(float r, float g, float b, float a, int flag, float out[4]);
// Makes that colour GL's current colour, always as four components. Main thread, GL current.
void OGL_setcolorRGBA(float r, float g, float b, float a, int flag);
