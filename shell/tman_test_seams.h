// Seams for the tests only: no program calls these. A test swaps in recorders or fixed results
// through them and puts the defaults back when it ends; the program always runs the defaults.
#pragma once

// Sizes-only mode for headless tests: while on, load_texture reads and scales images exactly as
// before and fills the sizes of the reference as the GL path would (power-of-two padding,
// resolution scale), but makes no GL call and shows no progress line; bind_ref and unload_texture
// make none either (unload still empties the reference). Main thread.
void TMAN_set_sizes_only(bool on);
bool TMAN_sizes_only();
