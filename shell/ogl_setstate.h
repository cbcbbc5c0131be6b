// The GL state cache: one call puts the fixed-function pipeline into a drawing configuration.
#pragma once

// State codes, numbered across the arguments so that a code also names its switch. The values
// are shared by every caller and never change.
enum ogl_state_code_enum {
  fog_on = 0,
  fog_off = 1,
  lit_on = 2,  // lighting and light 0
  lit_off = 3,
  blend_none = 4,        // blending off, alpha test off
  blend_on = 5,          // blending on, alpha test off
  alpha_test_on = 6,     // blending off, alpha test on
  blend_alpha_test = 7,  // both on
  depth_test_on = 8,
  depth_test_off = 9,
  depth_write_on = 10,
  depth_write_off = 11
};

// Texture units the cache ever switches (units 0 to 5), whatever GL offers.
inline constexpr int OGL_STATE_MAX_UNITS = 6;

// Sets fog, the number of enabled texture units (0 = no texturing), lighting, blending and alpha
// testing, depth testing and depth writing. GL is asked for the current switches and only those
// that differ are changed; the depth mask is always set. A fog, lighting or depth-test code
// outside its pair switches that feature off; a blend code outside 4..7 leaves blending and the
// alpha test alone; a negative unit count is 0, and a count above what GL offers enables what it
// offers. Ends with unit 0 active and palette entry 43 as the current colour.
// Keeps the count it enabled in the global num_units. Main thread, GL context current.
void OGL_setstate(int fog, int tex_units, int lighting, int blend_mode, int depth_test,
                  int depth_write);
