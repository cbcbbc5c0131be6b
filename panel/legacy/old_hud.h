// The legacy head-up symbology, the highway-in-the-sky display (227) and the TV weapon guide (229).
//
// Called by the legacy loop (old_loop.h) with the current-instrument globals set and the origin on
// the slot. The highway display's page choice (HITS_mode) is one static per slot index, shared by
// every slot called with that index. Main thread, inside the panel pass.
#pragma once

// The highway display 227 (index 0 and 1 alternately in slot order) and the TV guide 229 (0).
void OLD_update_HITS(int index);

// The compact head-up symbology in the box (x1, y1)..(x2, y2), panel pixels from the origin, not
// scaled: airspeed and altitude tapes with readouts and pointers, and the boresight cross.
void OLD_plot_nrml_hud(float HUD_x1, float HUD_y1, float HUD_x2, float HUD_y2, int is_HITS);

// Sets up the scene camera of this frame (the projection and model-view the world pass drew
// with) for the highway display's runway lines and answers true; false when the panel pass has
// none, and the lines are then left out. The display puts the panel's 2-D projection back after
// the lines. Null (the default) means none.
using OLD_scene_camera_fn = bool (*)();
void OLD_set_scene_camera(OLD_scene_camera_fn enter);

// The pages both highway-display indices start on again (tests).
void OLD_hud_reset_statics();
