// The aircraft's derived values, recomputed after every frame and every command.
#pragma once

// Recomputes veh[0]'s derived settings.
void update_plane_specs();
