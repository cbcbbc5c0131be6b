// The panel art of the user's aircraft (slot 0): the picture of each of the nine panel views
// (the aircraft's own, else for the forward view its class panel with every instrument's base
// picture composited), each view's scroll limits, the forward view's overlay and the alpha mask
// the 3-D cockpit shows the panel through, and up to four texture layers per instrument. The
// aircraft's own files are always preferred to the defaults. Needs the GL context.
#pragma once

// Loads the panel art of slot 0 and shifts its instrument slots and HUD centres by how much the
// forward picture is taller than the logical screen. An instrument slot whose type is outside
// the instrument table is treated as empty here (logged once per load); the record keeps it.
void ACF_panel_images();
